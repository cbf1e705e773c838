// The main window's looks and small commands through the program's own wiring: the visual styles
// of the style button, the toolbar's enabling rules, its captions, font and fitting, Page Margins
// and the page heading chooser, the support forum, and the progress form while the steel section
// file is read.
#include "app/Program.h"
#include "app/ui/ProgramHarness.h"
#include "design/SteelSectionList.h"
#include "foundation/Config.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "shell/AdvHeading.h"
#include "shell/PageMargins.h"
#include "shell/ViewerContent.h"
#include "shell/ui/HeadingDesigner.h"
#include "shell/ui/Main.h"
#include "shell/ui/SteelReaderProgress.h"
#include "shell/ui/Themes.h"
#include "shell/ui/ViewerPrint.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

class MainStylesTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

private:
  QToolBar* Toolbar() { return Win().findChild<QToolBar*>("ToolBar1"); }

  std::vector<int> TickedStyles() {
    std::vector<int> ticked;
    for (int i = 0; i < ThemeCount; ++i)
      if (Win().Action(QString("actTheme%1").arg(i))->isChecked())
        ticked.push_back(i);
    return ticked;
  }

  // An item window of the given content, made the active one.
  QMdiSubWindow* ActiveWindowOf(TViewerContent Content) {
    auto* w = new QWidget;
    w->setProperty("Tag", 90 + static_cast<int>(Content));
    w->setProperty("Content", static_cast<int>(Content));
    QMdiSubWindow* sub = Win().AddItemWindow(w, TRect{});
    Win().MdiArea()->setActiveSubWindow(sub);
    Win().UpdateToolbarButtons();
    return sub;
  }

  std::string Fixture(const char* Name, const std::vector<std::string>& Lines) {
    const fs::path file = dir->path() / Name;
    std::ofstream out(file, std::ios::binary);
    for (const std::string& l : Lines)
      out << l << "\r\n";
    return file.string();
  }

private slots:
  void init() {
    ConfigShared = TConfigShared{}; // the style a test chose is not the next one's
    Start();
  }

  void cleanup() {
    PageSetupHook = nullptr;
    ChooseToolbarFontHook = nullptr;
    QuerySaveChangesHook = nullptr;
    Stop();
    MainServices = {};
  }

  // A fresh install starts in "Sapphire", ticked in the style button's list of 24.
  void theStoredStyleAppliesAtStart() {
    QCOMPARE(CurrentStyleIndex, 14);
    QCOMPARE(TickedStyles(), std::vector<int>{14});
    QCOMPARE(Win().Action("actTheme")->toolTip(), QString("Change theme (currently Sapphire)"));
    auto* button = qobject_cast<QToolButton*>(Toolbar()->widgetForAction(Win().Action("actTheme")));
    QVERIFY(button && button->menu());
    QCOMPARE(button->menu()->actions().size(), 24);
    QCOMPARE(button->menu()->actions()[9]->text(), QString("Glow Black"));
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             ThemePalette(14).color(QPalette::Window));
  }

  void noStyleStoredSwitchesToWindowsGrey() {
    Win().ApplyTheme(NoThemeIndex);
    QCOMPARE(CurrentStyleIndex, 23);
    QCOMPARE(TickedStyles(), std::vector<int>{23});
    QCOMPARE(Win().Action("actTheme")->toolTip(), QString("Change theme (currently ?)"));
    QCOMPARE(ConfigShared.ThemeName, std::string("Windows Grey"));
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             ThemePalette(23).color(QPalette::Window));
  }

  // The same style keeps the item windows; another closes them, and Tile All shows the items in
  // new windows.
  void choosingTheStyleInUseClosesNoWindowsAnotherClosesThem() {
    QVERIFY(Win().AddItem(PTP) != nullptr);
    QVERIFY(Win().AddItem(PTP) != nullptr);
    const auto windows = Win().MdiArea()->subWindowList().size();
    QVERIFY(windows >= 2);
    QPointer<QMdiSubWindow> first = Win().MdiArea()->subWindowList().front();
    Win().Action(QString("actTheme%1").arg(CurrentStyleIndex))->trigger();
    Win().Action("actTheme")->trigger(); // the button as a command: the style in use again
    QVERIFY(first);
    QCOMPARE(Win().MdiArea()->subWindowList().size(), windows);
    QCOMPARE(TickedStyles(), std::vector<int>{14});

    Win().Action("actTheme22")->trigger();
    QVERIFY(!first);
    QCOMPARE(Win().MdiArea()->subWindowList().size(), windows);
    QCOMPARE(CurrentStyleIndex, 22);
    QCOMPARE(TickedStyles(), std::vector<int>{22});
    QCOMPARE(Win().Action("actTheme")->toolTip(), QString("Change theme (currently Tablet Dark)"));
    QCOMPARE(QApplication::palette().color(QPalette::Base), ThemePalette(22).color(QPalette::Base));
    // The desk is the style's background lightened by two tenths: lighter than the window.
    QVERIFY(Win().MdiArea()->background().color().lightness() >
            ThemePalette(22).color(QPalette::Window).lightness());
    // Kept as the stored name, and applied at the next start.
    Win().SaveMainSettings();
    QCOMPARE(ConfigShared.ThemeName, std::string("Tablet Dark"));
    // Restarted in the order the services were put in place: the scripted dialogs sit on the
    // program's dialog service and go first, or they would hand back a service already freed.
    dialogs.reset();
    program.reset();
    ConfigShared.ThemeName = "Sapphire";
    program = std::make_unique<TProgram>();
    dialogs = std::make_unique<kvtest::ScriptedDialogs>();
    QCOMPARE(CurrentStyleIndex, 22);
    QCOMPARE(TickedStyles(), std::vector<int>{22});
  }

  // The toolbar commands follow the content of the active item window (rules worked from the
  // content ranges, not from the code).
  void toolbarEnablingFollowsTheActiveWindow() {
    struct Row {
      TViewerContent Content;
      bool Loads, Steel, Timber, StlCheck, LoadDiagram, BMSF, Edit;
    };
    const Row rows[] = {
        // content          loads  steel  timber check  load   bmsf   edit
        {vcStlABeam, false, false, true, true, true, true, true},
        {vcTimABeam, false, true, false, false, true, true, true},
        {vcStlBeam, false, false, false, true, true, true, true},
        {vcStlAnalysis, true, false, false, false, true, true, true},
        {vcLoadDiagram, true, false, false, false, false, true, true},
        {vcBMSFDiagram, true, false, false, false, true, false, true},
        {vcStanchion, false, false, false, true, false, false, true},
        {vcWebHoles, true, true, false, false, false, false, true},
        {vcPrtPrj, false, false, false, false, false, false, true},
        {vcSummary, false, false, false, false, false, false, false},
        {vcEPBeamSplice, false, false, false, false, false, false, false},
        {vcPrjText, false, false, false, false, false, false, true},
    };
    for (const Row& r : rows) {
      QMdiSubWindow* sub = ActiveWindowOf(r.Content);
      const QString at = QString("content %1").arg(static_cast<int>(r.Content));
      QVERIFY2(Win().Action("actShowLoads")->isEnabled() == r.Loads, qPrintable(at));
      QVERIFY2(Win().Action("actShowSteel")->isEnabled() == r.Steel, qPrintable(at));
      QVERIFY2(Win().Action("actShowTimber")->isEnabled() == r.Timber, qPrintable(at));
      QVERIFY2(Win().Action("actStlCheck")->isEnabled() == r.StlCheck, qPrintable(at));
      QVERIFY2(Win().Action("actLoadDiagram")->isEnabled() == r.LoadDiagram, qPrintable(at));
      QVERIFY2(Win().Action("actBMSFDiagram")->isEnabled() == r.BMSF, qPrintable(at));
      QVERIFY2(Win().Action("actEdit")->isEnabled() == r.Edit, qPrintable(at));
      delete sub;
    }
    // Tile All, Print Project and Summary follow whether the project has items.
    Win().UpdateToolbarButtons();
    for (const char* n : {"actTileAll", "actPrintProject", "actSummary"})
      QVERIFY2(!Win().Action(n)->isEnabled(), n);
    QVERIFY(Win().AddItem(PTP) != nullptr);
    Win().UpdateToolbarButtons();
    for (const char* n : {"actTileAll", "actPrintProject", "actSummary"})
      QVERIFY2(Win().Action(n)->isEnabled(), n);
  }

  void toolbarPopupShowsCaptionsAndChangesTheFont() {
    QMenu* popup = nullptr;
    for (QMenu* m : Toolbar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
      popup = m;
    QVERIFY(popup);
    QAction* captions = Toolbar()->findChild<QAction*>("actShowCaptions");
    QVERIFY(captions);
    QWidget* open = Toolbar()->widgetForAction(Win().Action("actFileOpen"));
    captions->setChecked(true);
    QVERIFY(SettingFlag(cvToolbarCaptions));
    QCOMPARE(Toolbar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(open->minimumHeight() == 43);
    captions->setChecked(false);
    QVERIFY(!SettingFlag(cvToolbarCaptions));
    QCOMPARE(Toolbar()->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(open->minimumHeight(), 0);
    QVERIFY(!Win().Action("actFileOpen")->icon().isNull());

    ChooseToolbarFontHook = [](QFont& Font, QWidget*) {
      Font.setPointSize(9);
      Font.setBold(true);
      return true;
    };
    Toolbar()->findChild<QAction*>("actToolbarFont")->trigger();
    TFont stored;
    ApplyFontSetting(cvFontToolbar, &stored);
    QVERIFY(stored.Bold);
    QVERIFY(Toolbar()->font().bold());
  }

  // Too narrow: "Print Project" is shortened first, then the others, then the font shrinks, never
  // below 6 points. Wide again: the long captions come back and the font grows to at most 11.
  void aNarrowToolbarShortensCaptionsThenShrinksItsFont() {
    Toolbar()->findChild<QAction*>("actShowCaptions")->setChecked(true);
    Win().Action("actPrintProject")->setIconText("PrtPrj");
    Win().Action("actSummary")->setIconText("Summ");
    QFont f = Toolbar()->font();
    f.setPointSize(10);
    Toolbar()->setFont(f);
    Win().showNormal();
    Win().resize(1900, 700);
    QApplication::processEvents();
    Win().FitBarFonts();
    QCOMPARE(Win().Action("actPrintProject")->iconText(), QString("Print Project"));
    QCOMPARE(Win().Action("actSummary")->iconText(), QString("Summary"));
    QVERIFY(Toolbar()->font().pointSize() > 10 && Toolbar()->font().pointSize() <= 11);

    Win().resize(400, 700);
    QApplication::processEvents();
    Win().FitBarFonts();
    QCOMPARE(Win().Action("actPrintProject")->iconText(), QString("PrtPrj"));
    QCOMPARE(Win().Action("actAddBeam")->iconText(), QString("+Beam"));
    QCOMPARE(Toolbar()->font().pointSize(), 6);
    TFont stored;
    ApplyFontSetting(cvFontToolbar, &stored);
    QCOMPARE(stored.Size, 6);
  }

  void pageMarginsAreKeptAndUsedForPrinting() {
    PageSetupHook = [](QPageLayout& Layout, QWidget*) {
      Layout.setMargins(QMarginsF(20, 25, 30, 35));
      return true;
    };
    QVERIFY(Win().Action("actPageMargins")->isEnabled());
    Win().Action("actPageMargins")->trigger();
    // The paper is kept with them: the one the dialog showed.
    const std::string paper = PdfPaperSize().key().toStdString();
    QVERIFY(paper == "A4" || paper == "Letter");
    QCOMPARE(ReadPageMargins(), (TPageMargins{20, 25, 30, 35, paper}));
    QPdfWriter writer((dir->path() / "m.pdf").string().c_str());
    ApplyPageMargins(writer);
    const QMarginsF m = writer.pageLayout().margins(QPageLayout::Millimeter);
    QCOMPARE(m, QMarginsF(20, 25, 30, 35));
    // Cancel keeps them; a margin beyond reason is taken as at most 100 mm.
    PageSetupHook = [](QPageLayout&, QWidget*) { return false; };
    Win().Action("actPageMargins")->trigger();
    QCOMPARE(ReadPageMargins(), (TPageMargins{20, 25, 30, 35, paper}));
    PageSetupHook = [](QPageLayout& Layout, QWidget*) {
      Layout.setMode(QPageLayout::FullPageMode);
      Layout.setMargins(QMarginsF(150, 0, 5.5, 10));
      return true;
    };
    Win().Action("actPageMargins")->trigger();
    QCOMPARE(ReadPageMargins(), (TPageMargins{100, 0, 5.5, 10, paper}));
  }

  void unreadableStoredMarginsGiveTheStandardOnes() {
    {
      TQRAIniFile ini(UserIniFileName());
      ini.SaveString("Printing", "Margin left", "abc");
      ini.SaveString("Printing", "Margin top", "-3");
      ini.SaveString("Printing", "Margin right", "12.5");
      ini.SaveString("Printing", "Margin bottom", "1e9");
      ini.Commit();
    }
    // The paper is kept apart from the margins.
    const TPageMargins expected{15, 15, 12.5, 15, ReadPageMargins().Paper};
    QCOMPARE(ReadPageMargins(), expected);
  }

  void theHeadingChooserMakesTheChosenHeadingCurrent() {
    // Two heading files in the heading folder besides the built-in heading.
    std::vector<std::string> lines;
    FillDefaultHeading(lines);
    const fs::path folder = HeadingFolder();
    fs::create_directories(folder);
    const std::string first = (folder / "Alpha.svg").string();
    const std::string second = (folder / "Beta.svg").string();
    {
      TAdvHeading h;
      h.ReadFromStringList(lines);
      QVERIFY(h.SaveToSVGFile(first));
      h.Items.pop_back();
      QVERIFY(h.SaveToSVGFile(second));
    }
    const std::vector<TKnownHeading> known = KnownHeadings();
    QVERIFY(known.size() >= 3);
    QCOMPARE(known.front().File, std::string());
    const auto has = [&known](const std::string& f) {
      return std::any_of(known.begin(), known.end(),
                         [&f](const TKnownHeading& k) { return k.File == f; });
    };
    QVERIFY(has(first) && has(second));

    // Choose Beta in the dialog and confirm (looked for every 20 ms, for at most four seconds).
    std::function<void(int)> choose = [&choose](int Tries) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<THeadingDesignerDlg*>(w); dlg && dlg->isVisible()) {
          auto* list = dlg->findChild<QListWidget*>("lbHeadings");
          for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == "Beta")
              list->setCurrentRow(i);
          dlg->findChild<QPushButton*>("btOK")->click();
          return;
        }
      if (Tries > 0)
        QTimer::singleShot(20, [&choose, Tries] { choose(Tries - 1); });
    };
    QTimer::singleShot(20, [&choose] { choose(200); });
    Win().Action("actHeadingDesigner")->trigger();
    QCOMPARE(DefaultHeading().FileName, second);
    TAdvHeading beta;
    beta.ReadFromSVGFile(second);
    QCOMPARE(DefaultHeading().Items.size(), beta.Items.size());

    // A file that has gone is reported and the heading in use stays.
    fs::remove(first);
    QVERIFY(!UseHeadingFile(first));
    QCOMPARE(DefaultHeading().FileName, second);
    QVERIFY(!dialogs->tasks.empty());
    // The built-in heading.
    QVERIFY(UseHeadingFile(""));
    QCOMPARE(DefaultHeading().FileName, std::string());
    QCOMPARE(DefaultHeading().Items.size(), beta.Items.size() + 1);
  }

  void supportForumOpensTheForumAddress() {
    QVERIFY(Win().Action("actSupportForum")->isEnabled());
    Win().Action("actSupportForum")->trigger();
    QCOMPARE(dialogs->webSites.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(dialogs->webSites.front()).startsWith("https://"));
  }

  // The progress form shows while a steel section file is read and is gone afterwards.
  void theProgressFormFollowsTheReadingOfTheSteelFile() {
    // A small file written for the test: lines of the demonstration data.
    std::ifstream demo(kvtest::TestDataPath("../../resources/HXDemoSteel.dta"));
    std::vector<std::string> lines;
    for (std::string l; std::getline(demo, l) && lines.size() < 60;)
      if (!l.empty() && l[0] != '#')
        lines.push_back(l.substr(0, l.find_last_not_of('\r') + 1));
    QVERIFY(lines.size() >= 40);
    const std::string file = Fixture("fake.dta", lines);
    FreeSteelSections();
    struct Seen {
      bool Shown = false;
      QString Text;
      int Max = 0, Value = -1;
      QSize Size;
    };
    auto seen = std::make_shared<std::vector<Seen>>();
    // Runs when the reader lets the event loop breathe (every 25 lines).
    std::function<void()> look = [seen, &look] {
      TSteelReader* r = ActiveSteelReader();
      seen->push_back({r && r->isVisible(), r ? r->Label()->text() : QString(),
                       r ? r->Bar()->maximum() : 0, r ? r->Bar()->value() : -1,
                       r ? r->size() : QSize()});
      if (seen->size() < 3)
        QTimer::singleShot(0, look);
    };
    QTimer::singleShot(0, look);
    std::string name = file;
    LoadSteelDataFile(name);
    QVERIFY(SteelSectionCount() > 0);
    QVERIFY(ActiveSteelReader() == nullptr);
    QVERIFY(!seen->empty());
    const Seen& first = seen->front();
    QVERIFY(first.Shown);
    QCOMPARE(first.Text, QString::fromStdString("Reading " + file));
    QCOMPARE(first.Max, static_cast<int>(lines.size()));
    QCOMPARE(first.Size, QSize(335, 42));
    QVERIFY(seen->size() >= 2);
    // Looked at as line 25 is reached, before the bar moves to it.
    QCOMPARE((*seen)[1].Value, 24);
  }
};

QTEST_MAIN(MainStylesTest)
#include "MainStylesTest.moc"
