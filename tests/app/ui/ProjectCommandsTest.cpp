// The project commands that open the project dialogs and windows, through the program's wiring:
// Project Details changing the load entry, the project catalogue of a folder, and a text page
// holding an HTML document shown in its HTML page window.
#include "ProgramHarness.h"
#include "design/SteelSectionList.h"
#include "foundation/Config.h"
#include "foundation/Settings.h"
#include "projects/CatalogueBuild.h"
#include "projects/ItemManager.h"
#include "projects/TextPage.h"
#include "projects/ui/CatView.h"
#include "projects/ui/HTMLPageViewer.h"
#include "projects/ui/HtmlBrowser.h"
#include "shell/ui/Main.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QMenu>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The caption the desktop shows for a window, kept up as its title changes: on X11 and Windows Qt
// writes the title followed by the application's display name, when one is set, as the title stood
// at that moment; a later change of the display name alone does not write it again.
class TShownCaption : public QObject {
public:
  explicit TShownCaption(QWidget* Window) : fWindow(Window) { Window->installEventFilter(this); }
  QString Shown;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched == fWindow && Event->type() == QEvent::WindowTitleChange) {
      const QString title = fWindow->windowTitle();
      const QString app = QGuiApplication::applicationDisplayName();
      const bool set = !app.isEmpty() && app != QCoreApplication::applicationName();
      Shown = set && !title.endsWith(app) ? title + QString::fromUtf8(" \u2014 ") + app : title;
    }
    return false;
  }

private:
  QWidget* fWindow;
};

} // namespace

class ProjectCommandsTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

private:
  const TTaskDialogRequest* Task(const std::string& Title) const {
    const auto t = std::find_if(dialogs->tasks.begin(), dialogs->tasks.end(),
                                [&Title](const TTaskDialogRequest& r) { return r.Title == Title; });
    return t == dialogs->tasks.end() ? nullptr : &*t;
  }

  // Project Details as if the user chose the other load entry and pressed OK.
  static void ChooseLoadEntry(TLoadEntry Entry) {
    ProjectDetailsHook = [Entry](TPRJInfo& Info, std::vector<std::string>&, std::string&) {
      Info.LoadEntry = Entry;
      return int(QDialog::Accepted);
    };
  }

private slots:
  void init() {
    Start();
    Win().EnableSteelCommands();
    dialogs->tasks.clear();
  }

  void cleanup() {
    ProjectDetailsHook = nullptr;
    CatalogueHooks = {};
    CatalogueSearchText.clear();
    ProjectFileMask.clear();
    MainFileDialogs = {};
    Stop();
  }

  void changingTheLoadEntryAsksTwiceForSixItemsRecalculatesAndSaysWhatChanged() {
    QVERIFY(!OpenDemo().empty());
    dialogs->tasks.clear();
    QVERIFY(PrjInfo.DeadLive());
    ChooseLoadEntry(leTotal);
    dialogs->Answer(mrYes);
    dialogs->Answer(mrYes);
    Win().Action("actProjectDetails")->trigger();
    QVERIFY(PrjInfo.TotLoads());
    QVERIFY(Task("About to change load entry option"));
    QVERIFY(Task("About to change load entry option")->Text.ends_with(" CONTINUE?"));
    QVERIFY(Task("About to change load entry: ARE YOU SURE?"));
    const TTaskDialogRequest* report = Task("Load entry changed");
    QVERIFY(report);
    QVERIFY(report->Text.starts_with("Every item was recalculated for total loads."));
    // Whatever changed is listed item by item with its reactions before and after.
    if (report->Text.find("changed their reactions") != std::string::npos)
      QVERIFY(report->Expanded.starts_with("Item "));
    QTRY_VERIFY(Win().Modified());
  }

  void answeringNoKeepsTheLoadEntryAndChangesNoItem() {
    QVERIFY(!OpenDemo().empty());
    dialogs->tasks.clear();
    TStrings before;
    ProjectItems().AddSaveLines(before);
    ChooseLoadEntry(leTotal);
    dialogs->Answer(mrYes);
    dialogs->Answer(mrNo);
    Win().Action("actProjectDetails")->trigger();
    QVERIFY(PrjInfo.DeadLive());
    QVERIFY(!Task("Load entry changed"));
    TStrings after;
    ProjectItems().AddSaveLines(after);
    // The header line carries the time of writing to the second: the items are compared.
    QVERIFY(!before.empty() && !after.empty());
    before.erase(before.begin());
    after.erase(after.begin());
    QVERIFY(before == after);
  }

  void cancelledDetailsChangeNothing() {
    QVERIFY(!OpenDemo().empty());
    dialogs->tasks.clear();
    Win().SetModified(false);
    const std::string file = Win().ProjectFile();
    ProjectDetailsHook = [](TPRJInfo&, std::vector<std::string>&, std::string&) {
      return int(QDialog::Rejected);
    };
    Win().Action("actProjectDetails")->trigger();
    QApplication::processEvents();
    QVERIFY(dialogs->tasks.empty());
    QVERIFY(!Win().Modified());
    QCOMPARE(Win().ProjectFile(), file);
  }

  // Cancel on the details at File > New ends New: no file name is asked for, no hint shown.
  void cancellingTheDetailsCancelsNew() {
    ProjectDetailsHook = [](TPRJInfo&, std::vector<std::string>&, std::string&) {
      return int(QDialog::Rejected);
    };
    int asked = 0;
    MainFileDialogs.Save = [&asked](const TProjectFileChoice&) {
      ++asked;
      return std::string();
    };
    SetSettingFlag(cvShowNewPrjDlg, true);
    dialogs->tasks.clear();
    Win().Action("actFileNew")->trigger();
    MainFileDialogs = {};
    QCOMPARE(asked, 0);
    QVERIFY(Win().ProjectFile().empty());
    QVERIFY(Task("Start here") == nullptr);
    QVERIFY(!Win().Modified());
  }

  // The caption names the project opened through the loader; File > Close, typed as its menu
  // mnemonics, leaves the program's title alone. Creating a missing project and taking a new name
  // at Save As write the name after a colon with a blank each side.
  void theCaptionFollowsTheProjectThroughOpenCloseCreateAndRename() {
    TShownCaption caption(&Win());
    const fs::path copy = OpenDemo();
    QVERIFY(!copy.empty());
    const QString demo = QString::fromStdString(copy.filename().string());
    QCOMPARE(Win().windowTitle(), "Korvantis 7: " + demo);
    QCOMPARE(caption.Shown, "Korvantis 7: " + demo);

    Win().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Win()));
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : &Win();
    QTest::keySequence(keys, QKeySequence("Alt+F"));
    QMenu* file = Win().findChild<QMenu*>("mnuFile");
    QTRY_VERIFY(file && file->isVisible());
    QTest::keyClick(file, 'C');
    QTRY_COMPARE(ProjectItems().Count(), 0);
    QVERIFY(Win().ProjectFile().empty());
    QCOMPARE(Win().windowTitle(), QString("Korvantis 7"));
    QCOMPARE(caption.Shown, QString("Korvantis 7"));

    const fs::path created = dir->path() / "created.kvw";
    dialogs->Answer(mrYes); // "File ... not found: CREATE?"
    QVERIFY(Win().OpenFile(created.string()));
    QVERIFY(fs::exists(created));
    QCOMPARE(Win().windowTitle(), QString("Korvantis 7 : created.kvw"));
    QCOMPARE(caption.Shown, QString("Korvantis 7 : created.kvw"));

    QVERIFY(Win().AddItem(PTP) != nullptr);
    QVERIFY(Win().Modified());
    const fs::path renamed = dir->path() / "renamed.kvw";
    MainFileDialogs.Save = [&renamed](const TProjectFileChoice&) { return renamed.string(); };
    dialogs->Answer(mrYes); // "Change project name?"
    QVERIFY(Win().FileSaveAsCmd());
    QCOMPARE(Win().ProjectFile(), renamed.string());
    QCOMPARE(Win().windowTitle(), QString("Korvantis 7 : renamed.kvw"));
    QCOMPARE(caption.Shown, QString("Korvantis 7 : renamed.kvw"));
  }

  void theCatalogueListsTheProjectsOfAFolderAndALinkOpensOne() {
    QVERIFY(!OpenDemo().empty());
    dialogs->tasks.clear();
    Win().FileCloseCmd();
    const std::string mask = (dir->path() / "*.kvw").string();
    CatalogueHooks.AskOptions = [&mask](std::string& Mask, std::string&) {
      Mask = mask;
      return true;
    };
    Win().Action("actCatalogue")->trigger();
    QMdiSubWindow* sub = Win().SubWindowWithTag(16);
    QVERIFY(sub);
    auto* viewer = qobject_cast<TCatViewer*>(sub->widget());
    QVERIFY(viewer);
    const QString text = viewer->HTMLViewer1->toPlainText();
    QVERIFY(text.contains("1 files found"));
    QVERIFY(text.contains("DEMO.kvw"));
    QVERIFY(text.contains("Demonstration project: beams, a column and a post"));
    // A click on the file opens it as the project and closes the catalogue.
    viewer->HTMLViewer1->OnLink("file://" + (dir->path() / "DEMO.kvw").string());
    QTRY_COMPARE(ProjectItems().Count(), 9);
    QTRY_VERIFY(!Win().SubWindowWithTag(16));
  }

  void aTextPageHoldingHtmlShowsInTheHtmlPageWindow() {
    auto* page = static_cast<TTextPage*>(ProjectItems().CreateItem(PTP));
    page->CoreText = {"<html><body><p>Hello <b>page</b></p>", "</body></html>"};
    page->Disp(true);
    QMdiSubWindow* sub = Win().SubWindowWithTag(page->WinNo());
    QVERIFY(sub);
    auto* viewer = qobject_cast<THTMLPageViewer*>(sub->widget());
    QVERIFY(viewer);
    QVERIFY(viewer->HTMLViewer1->toPlainText().contains("Hello page"));
    QCOMPARE(viewer->AssocObj, static_cast<TBaseItem*>(page));
    // The text size commands reach it.
    const int size = viewer->DefFontSize();
    Win().OutputFontLarger();
    QCOMPARE(viewer->DefFontSize(), size + 1);
  }
};

QTEST_MAIN(ProjectCommandsTest)
#include "ProjectCommandsTest.moc"
