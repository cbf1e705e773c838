// Hostile and damaged project files given to the running program as a user gives them: opened
// through the main window's Open, imported through Project > Import into an open project, and
// shown in every window that reads them (output pages, HTML and OLE pages, the beam editor's
// notes Output tab). Each step must leave the event loop answering, hand nothing to the desktop's
// opener, and an import must leave the open project, its file and its storage file as they were.
// A watchdog ends the run when a step hangs; how long each step took is printed, not asserted.
#include "ProgramHarness.h"
#include "ProgramSweep.h"
#include "beam/ui/BeamLoadsPage.h"
#include "beam/ui/KVBeamEdit.h"
#include "foundation/AppName.h"
#include "foundation/GenMsg.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "platform/Paths.h"
#include "projects/HtmlText.h"
#include "projects/ItemManager.h"
#include "projects/ProjectFile.h"
#include "projects/ui/HTMLPageViewer.h"
#include "projects/ui/HtmlBrowser.h"
#include "projects/ui/KVHLImportItems.h"
#include "script/ScriptEngine.h"
#include "shell/KVMessages.h"
#include "shell/ui/HXViewPane.h"
#include "shell/ui/Main.h"
#include "shell/ui/ViewerPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A step that has not finished after this long is a hang: the run ends with its name. It is far
// above any step's time and is no measure of speed.
constexpr int HangLimitMs = 120'000;

// The step under way, for the watchdog's report (a buffer: the report must not allocate).
char HangingStep[512] = {};

void ReportHang(int LimitMs) {
  std::fprintf(stderr, "HANG: %s did not finish in %d ms\n", HangingStep, LimitMs);
  std::fflush(stderr);
}

using kvtest::Settle;

fs::path Fixture(const std::string& Name) {
  return kvtest::TestDataPath("projects/" + Name);
}

std::vector<std::string> FixturesIn(const std::string& Folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(Fixture(Folder)))
    if (e.path().extension() == ".kvw")
      names.push_back(Folder + "/" + e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A copy of a fixture in Folder, with "@DIR@" standing for that folder.
fs::path Placed(const std::string& Name, const fs::path& Folder) {
  std::string bytes = kvtest::ReadBytes(Fixture(Name));
  for (std::size_t at; (at = bytes.find("@DIR@")) != std::string::npos;)
    bytes.replace(at, 5, Folder.string());
  const fs::path to = Folder / fs::path(Name).filename();
  kvtest::WriteBytes(to, bytes);
  return to;
}

// A copy of the column fixture with Loads more loads on its first column: a file of megabytes.
fs::path ManyLoads(const fs::path& Folder, int Loads) {
  TStrings lines = FileBytesToLines(kvtest::ReadBytes(Fixture("dump/columns/input.kvw")));
  const auto at = std::find(lines.begin(), lines.end(), "alb [length]=3.500");
  if (at == lines.end())
    return {};
  TStrings more;
  for (int i = 0; i < Loads; ++i)
    more.insert(more.end(), {"aln [load name]=Floor " + std::to_string(i), "ald [dead]=1.5",
                             "alo [offset]=", "alp [position]=A"});
  lines.insert(at, more.begin(), more.end());
  while (!lines.empty() && lines.back().empty())
    lines.pop_back();
  lines.back() = "- END OF FILE - [" + std::to_string(lines.size()) + " lines written]";
  const fs::path to = Folder / "many-loads.kvw";
  kvtest::WriteBytes(to, LinesToFileBytes(lines));
  return to;
}

// What the open project holds as it would be saved: its data block and each item's lines.
struct TProjectImage {
  TStrings data;
  std::vector<TStrings> items;
};

TProjectImage ImageOfProject() {
  TProjectImage image;
  TStrings all;
  ProjectItems().AddSaveLines(all);
  bool in = false;
  for (const std::string& l : all) {
    if (l == "{PROJECT DATA}")
      in = true;
    else if (l == "{ ITEMS }" || l.starts_with("{ITEM DATA"))
      break;
    else if (in)
      image.data.push_back(l);
  }
  for (int i = 0; i < ProjectItems().Count(); ++i) {
    image.items.emplace_back();
    ProjectItems().AddItemSaveLines(i, image.items.back());
  }
  return image;
}

std::string Joined(const TStrings& Lines) {
  std::string s;
  for (const std::string& l : Lines)
    s += l + "\n";
  return s;
}

} // namespace

class HostileFilesTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

private:
  kvtest::TWatchdog dog{ReportHang};
  QStringList opened; // every address handed to the desktop's opener
  std::unique_ptr<kvtest::TUrlSink> urls;
  QElapsedTimer clock;
  std::string step;
  int stopsClicked = 0;

  // Starts a timed step under the watchdog.
  void Begin(const std::string& Step) {
    step = Step;
    std::snprintf(HangingStep, sizeof HangingStep, "%s", Step.c_str());
    dog.Arm(HangLimitMs);
    clock.start();
  }
  // Ends the step: the event loop must answer a zero timer, and the step's time is printed.
  void End() {
    const qint64 ms = clock.elapsed();
    bool answered = false;
    QTimer::singleShot(0, [&answered] { answered = true; });
    QTRY_VERIFY2_WITH_TIMEOUT(answered, step.c_str(), 10'000);
    dog.Disarm();
    qInfo("%6lld ms  %s", static_cast<long long>(ms), step.c_str());
  }

  std::string AllTold() const {
    std::string all;
    // As the project dump tool tells them, whose expectations the damaged files carry.
    for (const auto& m : dialogs->messages)
      all += "message: " + m.Msg + "\n";
    for (const auto& t : dialogs->tasks)
      all += "task: " + t.Title + " | " + t.Text + " | " + t.Footer + "\n";
    return all;
  }

  void NothingOpened() {
    QVERIFY2(opened.isEmpty(), qPrintable(QString::fromStdString(step) + ": " + opened.join(", ")));
    QVERIFY2(dialogs->webSites.empty(), step.c_str());
  }

  // Opens a project through the main window, as File > Open does with a chosen file.
  void OpenProject(const fs::path& File) {
    QuerySaveChangesHook = [](const std::string&) { return int(mrNo); };
    Begin("open " + File.filename().string());
    Win().OpenFile(File.string());
    Settle();
    End();
    QuerySaveChangesHook = nullptr;
  }

  QMdiSubWindow* ActiveSub() { return Win().MdiArea()->activeSubWindow(); }

  // Every item's windows: its page (output, HTML or OLE page), a beam's steel and timber pages,
  // and for a beam its editor with the notes' Output tab chosen.
  void ShowEveryItem(const std::string& What) {
    for (int i = 0; i < ProjectItems().Count(); ++i) {
      TBaseItem* item = ProjectItems().ItemAt(i);
      const std::string name = What + " item " + std::to_string(i + 1);
      Begin("show " + name);
      kvtest::ShowItemPages(*item);
      const TItemTypes kind = item->What();
      Settle();
      End();
      if (kind == whLdOnlyBeam || kind == whStlBeam || kind == whTimBeam || kind == whStlTimBeam)
        ShowNotesOutput(*item, name);
      else if (kind == whStlCol || kind == whTimPost)
        ShowEditor(*item, name);
    }
  }

  // Opens the item's editor from its window, as Edit does, and closes it again.
  void ShowEditor(TBaseItem& Item, const std::string& Name) {
    Item.Disp(true);
    Settle(1);
    Begin("edit " + Name);
    Win().EditCmd();
    Settle();
    End();
    int editors = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
        ++editors;
        d->reject();
      }
    Settle();
    QVERIFY2(editors == 1, Name.c_str());
  }

  // Opens the beam editor on the item's window and chooses the notes' Output tab, which runs the
  // notes' script in full; a run that offers Stop is stopped, as a user would.
  TStrings ShowNotesOutput(TBaseItem& Item, const std::string& Name) {
    Item.Disp(true);
    Settle(1);
    Begin("edit " + Name);
    Win().EditCmd();
    Settle(1);
    TKVBeamEditDlg* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* e = qobject_cast<TKVBeamEditDlg*>(w); e && e->isVisible())
        editor = e;
    End();
    if (editor == nullptr) {
      QTest::qFail(Name.c_str(), __FILE__, __LINE__);
      return {};
    }
    QTabBar* tabs = editor->Page0->pcLoadNotes->tabBar();
    QTimer stopper;
    connect(&stopper, &QTimer::timeout, this, [this] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* stop = w->findChild<QPushButton*>("btStopScript"); stop && stop->isVisible()) {
          ++stopsClicked;
          stop->click();
        }
    });
    stopper.start(1500);
    Begin("notes Output tab of " + Name);
    if (editor->Page0->pcLoadNotes->currentIndex() != 1)
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    Settle();
    End();
    stopper.stop();
    if (editor->Page0->pcLoadNotes->currentIndex() != 1)
      QTest::qFail("the Output tab did not show", __FILE__, __LINE__);
    const TStrings shown = editor->Page0->vpLoadNoteOutput->TextLines();
    qInfo("        shows %zu lines: %s", shown.size(),
          shown.empty() ? "" : shown.front().substr(0, 100).c_str());
    Begin("close editor of " + Name);
    editor->reject();
    Settle();
    End();
    return shown;
  }

  // Clicks every link of the HTML pages on show, answering Yes wherever the program asks.
  int ClickEveryLink() {
    int clicked = 0;
    for (QMdiSubWindow* sub : Win().MdiArea()->subWindowList()) {
      auto* page = qobject_cast<THTMLPageViewer*>(sub->widget());
      if (page == nullptr)
        continue;
      Win().MdiArea()->setActiveSubWindow(sub);
      sub->showMaximized();
      Settle();
      THtmlBrowser* browser = page->HTMLViewer1;
      QTextDocument* doc = browser->document();
      for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
          const QTextFragment f = it.fragment();
          if (!f.isValid() || !f.charFormat().isAnchor())
            continue;
          QTextCursor c(doc);
          c.setPosition(f.position() + f.length() / 2);
          browser->setTextCursor(c);
          browser->ensureCursorVisible();
          Settle(1);
          const QPoint at = browser->cursorRect(c).center();
          Begin("click link " + f.charFormat().anchorHref().toStdString());
          QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
          Settle();
          End();
          ++clicked;
        }
    }
    return clicked;
  }

  // Imports every item of File into the open project through Project > Import.
  int ImportAll(const fs::path& File) {
    int listed = -1;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
      auto* form = qobject_cast<TImportForm*>(QApplication::activeModalWidget());
      if (form == nullptr)
        return;
      poll.stop();
      form->LoadFile(File.string());
      listed = form->AdvListBox1->count();
      for (int i = 0; i < form->AdvListBox1->count(); ++i)
        form->AdvListBox1->item(i)->setCheckState(Qt::Checked);
      if (form->btAdd->isEnabled())
        form->btAdd->click();
      form->btClose->click();
    });
    poll.start(20);
    Begin("import " + File.filename().string());
    Win().findChild<QAction*>("actImport")->trigger();
    Settle();
    End();
    return listed;
  }

private slots:
  void initTestCase() {
    // The offscreen platform's notes on every window raised would fill the log that carries
    // the steps' times.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
          if (!Text.startsWith("This plugin does not support"))
            previous(Type, Context, Text);
        });
  }

  void init() {
    Start();
    urls =
        std::make_unique<kvtest::TUrlSink>([this](const QUrl& Url) { opened << Url.toString(); });
    stopsClicked = 0;
  }

  void cleanup() {
    QuerySaveChangesHook = nullptr;
    urls.reset();
    Stop();
  }

  // Each damaged or hostile file opens, and every item's windows open, without a hang or an
  // opened program; a damaged frame is told with what is wrong.
  void everyHostileFileOpensAndShowsWithoutHangOrOpener() {
    std::vector<std::string> names = FixturesIn("damaged");
    for (const std::string& n : FixturesIn("hostile"))
      names.push_back(n);
    for (const std::string& n : FixturesIn("import"))
      names.push_back(n);
    names.push_back("many loads");
    const fs::path pipe = dir->path() / "pipe.png";
    QCOMPARE(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& name : names) {
      dialogs->tasks.clear();
      dialogs->messages.clear();
      const fs::path file =
          name == "many loads" ? ManyLoads(dir->path(), 32'000) : Placed(name, dir->path());
      OpenProject(file);
      QVERIFY2(Win().ProjectFile() == file.string() || !AllTold().empty(), name.c_str());
      // What the frame of a damaged file gets wrong is told.
      fs::path expect = Fixture(name);
      expect.replace_extension(".expect");
      if (fs::exists(expect)) {
        TStrings lines = FileBytesToLines(kvtest::ReadBytes(expect));
        for (std::size_t i = 1; i < lines.size(); ++i)
          if (!lines[i].empty())
            QVERIFY2(AllTold().find(lines[i]) != std::string::npos,
                     qPrintable(
                         QString::fromStdString(name + ": " + lines[i] + " not in\n" + AllTold())));
      }
      ShowEveryItem(name);
      NothingOpened();
      Win().CloseAllItemWindows();
      Settle();
    }
  }

  // The links of an HTML page, clicked with every question answered Yes: a program, a launcher
  // of any kind, a scheme other than web, mail and file, is refused however its link is spelt;
  // a plain document beside it opens, as the file that was checked, also when the page names it
  // relative to its own folder (the project's), whatever the program's working folder holds.
  void linksToProgramsOpenNothingWhateverTheirSpelling() {
    const fs::path folder = dir->path();
    kvtest::WriteBytes(folder / "run.desktop", "[Desktop Entry]\nType=Application\nExec=sh\n");
    kvtest::WriteBytes(folder / "old.kdelnk", "[KDE Desktop Entry]\nExec=sh\n");
    kvtest::WriteBytes(folder / "start.jnlp", "<?xml version=\"1.0\"?>\n<jnlp spec=\"1.0\"/>\n");
    kvtest::WriteBytes(folder / "app.flatpakref", "[Flatpak Ref]\nName=org.example.App\n");
    fs::create_symlink("/bin/sh", folder / "link-to-sh");
    kvtest::WriteBytes(folder / "notes.txt", "plain notes\n");
    std::string bytes = kvtest::ReadBytes(Fixture("hostile/pictures-and-links.kvw"));
    // The page's last paragraphs become more links: a plain document by its full name and by a
    // name relative to the page, and more spellings of what must never open.
    const std::string last = "</BODY></HTML>";
    std::string more = "<P><A HREF=\"@DIR@/notes.txt\">plain</A></P>"
                       "<P><A HREF=\"notes.txt\">relative</A></P>";
    for (const char* link : {"@DIR@/link-to-sh/", "file:///bin/sh/", "file:///bin/sh//#x",
                             "@DIR@/old.kdelnk", "@DIR@/start.jnlp", "@DIR@/app.flatpakref",
                             "javascript:alert(1)", "data:text/html,hello", "smb://server/share"})
      more += std::string("<P><A HREF=\"") + link + "\">more</A></P>";
    bytes.replace(bytes.find(last), last.size(), more + last);
    // The frame's line count still holds: the new text is on the page's last line.
    for (std::size_t at; (at = bytes.find("@DIR@")) != std::string::npos;)
      bytes.replace(at, 5, folder.string());
    const fs::path file = folder / "links.kvw";
    kvtest::WriteBytes(file, bytes);
    QCOMPARE(mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    // A document of the same name in the working folder is not the page's.
    const fs::path work = folder / "work";
    fs::create_directories(work);
    kvtest::WriteBytes(work / "notes.txt", "other notes\n");
    const fs::path before = fs::current_path();
    fs::current_path(work);
    OpenProject(file);
    QCOMPARE(ProjectItems().Count(), 1);
    Begin("show the HTML page");
    ProjectItems().ItemAt(0)->Disp(true);
    Settle();
    End();
    const int clicked = ClickEveryLink();
    fs::current_path(before);
    QCOMPARE(clicked, 18);
    int refused = 0;
    for (const auto& t : dialogs->tasks)
      if (t.Title == "Link not opened")
        ++refused;
    QCOMPARE(refused, 16);
    const std::string notes = FileLinkOfPath((folder / "notes.txt").string());
    QCOMPARE(dialogs->webSites, (std::vector<std::string>{notes, notes}));
  }

  // Print reads a page's pictures as the screen does: a device or a pipe gives the missing-picture
  // mark at once, and a picture named relative to the page is the one beside the project.
  void printingAPageReadsItsPicturesAsTheScreenDoes() {
    const fs::path folder = dir->path();
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(QString::fromStdString((folder / "beside.png").string())));
    std::string bytes = kvtest::ReadBytes(Fixture("hostile/pictures-and-links.kvw"));
    const std::string last = "</BODY></HTML>";
    bytes.replace(bytes.find(last), last.size(), "<P><IMG SRC=\"beside.png\"></P>" + last);
    for (std::size_t at; (at = bytes.find("@DIR@")) != std::string::npos;)
      bytes.replace(at, 5, folder.string());
    const fs::path file = folder / "pictures.kvw";
    kvtest::WriteBytes(file, bytes);
    QCOMPARE(mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    OpenProject(file);
    QCOMPARE(ProjectItems().Count(), 1);
    TBaseItem* page = ProjectItems().ItemAt(0);
    page->Disp(true);
    Settle();

    const fs::path pdfs = folder / "pdfs";
    SetSettingText(cvPDFDir, pdfs.string());
    const auto oldPrinters = PrintersAvailable;
    PrintersAvailable = [] { return false; };
    Begin("print the HTML page's window");
    Win().Action("actPrint")->trigger();
    Settle();
    End();
    QVERIFY(fs::exists(pdfs) && !fs::is_empty(pdfs));

    page->PrtPrjOps = 256;
    Begin("lay out the project's HTML page for print");
    std::vector<TPrintJob> jobs = Win().ProjectPrintJobs();
    QImage sheet(800, 1100, QImage::Format_RGB32);
    const auto html =
        std::find_if(jobs.begin(), jobs.end(), [](const TPrintJob& j) { return !j.Html.empty(); });
    QVERIFY(html != jobs.end());
    const TPrintLayout layout = LayoutPrintJob(*html, &sheet, sheet.rect());
    End();
    PrintersAvailable = oldPrinters;
    QVERIFY(layout.Document);
    const auto picture = [&layout](const char* Name) {
      return layout.Document->resource(QTextDocument::ImageResource, QUrl(Name)).value<QImage>();
    };
    QCOMPARE(picture("beside.png").size(), QSize(8, 8));
    QCOMPARE(picture("/dev/zero"), THtmlBrowser::MissingPicture());
    QCOMPARE(picture(qPrintable(QString::fromStdString((folder / "pipe.png").string()))),
             THtmlBrowser::MissingPicture());
  }

  // A script stopped by its budget keeps its lines cut to a length a sheet can show: the beam
  // editor's Output tab shows them, marked as cut, without freezing.
  // The program starts with a settings file, a page heading file or a heading picture that is a
  // pipe: each is told in the program, naming the file and what it is, not only on the standard
  // output, not passed over without a word, and not called missing.
  void aPipeNamedAsASettingsOrHeadingFileIsToldInTheProgram() {
    const struct {
      const char* Case;
      const char* Told; // the title of the warning, or how its text starts
      const char* What; // what it says the file is
    } cases[] = {
        {"settings file", "Config read error: Cannot read the INI file ", "not a regular file"},
        {"page heading file", "Page heading not read", "a named pipe (FIFO), not a regular file"},
        {"heading picture", "Heading image not read", "a named pipe (FIFO), not a regular file"},
    };
    for (const auto& c : cases) {
      Stop();
      fs::path pipe;
      Start({}, [&] {
        const fs::path ini = ToFsPath(FindUserIniFile());
        fs::create_directories(ini.parent_path());
        const fs::path folder = dir->path();
        const std::string which = c.Case;
        if (which == "settings file") {
          pipe = ini;
        } else if (which == "page heading file") {
          pipe = folder / "heading.svg";
        } else {
          pipe = folder / "logo.png";
          kvtest::WriteBytes(folder / "heading.svg",
                             "<svg width=\"1000\" height=\"200\" name=\"Logo\">\r\n"
                             "<image xlink:href=\"" +
                                 pipe.string() +
                                 "\" x=\"10\" y=\"10\" height=\"50\" "
                                 "fill-opacity=\"1.0\" />\r\n</svg>\r\n");
        }
        if (which != "settings file")
          kvtest::WriteBytes(ini, std::string("[") + AppIniSection + "]\r\nPageHeading=" +
                                      (folder / "heading.svg").string() + "\r\n");
        QCOMPARE(mkfifo(pipe.c_str(), 0600), 0);
      });
      const std::string told = AllTold();
      QVERIFY2(told.find(c.Told) != std::string::npos,
               qPrintable(QString::fromStdString(c.Case + std::string(":\n") + told)));
      QVERIFY2(told.find(pipe.string()) != std::string::npos,
               qPrintable(QString::fromStdString(told)));
      QVERIFY2(told.find(c.What) != std::string::npos, qPrintable(QString::fromStdString(told)));
      QVERIFY2(told.find("Heading image not found") == std::string::npos,
               qPrintable(QString::fromStdString(told)));
      QVERIFY(fs::is_fifo(fs::symlink_status(pipe)));
    }
  }

  // Under a comma-decimal locale in the environment the program computes, shows and saves what
  // it does under any other: a span substituted for "L" in a load position, and the numbers
  // written back to the file, keep their "." (span 5.5 m: 11 kN at L/5.5 = 1.0 m and 2.5 kN/m
  // from 0.5 m to L-2.5 = 3.0 m give R1 = 17.25 - 21.9375/5.5 = 13.26 kN, the largest shear).
  void aCommaDecimalLocaleChangesNoNumberReadShownOrSaved() {
    const auto sheetOf = [this](const std::string& Saved) {
      OpenProject(Placed("hostile/comma-locale.kvw", dir->path()));
      TStrings lines;
      if (ProjectItems().Count() == 1) {
        TBaseItem& beam = *ProjectItems().ItemAt(0);
        lines = beam.GetPrintLines(beam.DefPrint());
        ProjectItems().SaveFile(dir->path() / Saved);
      }
      return lines;
    };
    const TStrings plain = sheetOf("plain.kvw");
    QVERIFY(!plain.empty());
    const auto shear = std::find_if(plain.begin(), plain.end(), [](const std::string& Line) {
      return Line.starts_with("Maximum S.F. = ");
    });
    QVERIFY(shear != plain.end());
    // The sheet writes the shear in the screen's form, as the system's locale writes numbers.
    const std::string point = QLocale().decimalPoint().toStdString();
    QVERIFY2(shear->starts_with("Maximum S.F. = 13" + point + "26 kN"), shear->c_str());

    const std::string before = std::setlocale(LC_ALL, nullptr);
    const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr &&
                       std::localeconv()->decimal_point[0] == ',';
    std::setlocale(LC_ALL, before.c_str());
    if (!comma)
      QSKIP("no comma-decimal locale de_DE.UTF-8 on this machine (scripts/setup makes one)");
    Stop();
    Start({}, [] { std::setlocale(LC_ALL, "de_DE.UTF-8"); });
    const TStrings underComma = sheetOf("comma.kvw");
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_ALL, before.c_str());
    for (std::size_t i = 0; i < std::min(plain.size(), underComma.size()); ++i)
      QVERIFY2(underComma[i] == plain[i],
               (underComma[i] + "\n  not as elsewhere:\n" + plain[i]).c_str());
    QCOMPARE(underComma.size(), plain.size());
    QCOMPARE(numeric, std::string("C"));
    const std::string saved = kvtest::ReadBytes(dir->path() / "comma.kvw");
    for (const char* line : {"L: [span]=5.500\r\n", "x1 [start pos]=L/5.5\r\n", "w1 [load]=2.5\r\n",
                             "x2 [end pos]=L-2.5\r\n"})
      QVERIFY2(saved.find(line) != std::string::npos, line);
    QVERIFY(saved.find("5,5") == std::string::npos);
  }

  void aScriptsLongLinesAreCutWhereTheyAreShown() {
    OpenProject(Placed("hostile/long-lines.kvw", dir->path()));
    QCOMPARE(ProjectItems().Count(), 1);
    const TStrings shown = ShowNotesOutput(*ProjectItems().ItemAt(0), "long-lines");
    // How many long lines the run makes before its budget or the Stop ends it depends on the
    // machine's speed (64 under the sanitizers alone, 7 among the other tests run at once): one is
    // enough to see the cut, beside the short heading line.
    QVERIFY(shown.size() >= 2);
    int cut = 0;
    for (const std::string& line : shown) {
      QVERIFY2(line.size() <= TScriptBudget{}.MaxKeptLineBytes + 40, line.substr(0, 80).c_str());
      cut += line.ends_with(ScriptLineCutMark);
    }
    QVERIFY(cut >= 1);
  }

  // Importing every damaged and hostile file into the demonstration project adds only items:
  // the project's data, its items, its file and its storage file stay as they were.
  void importsLeaveTheOpenProjectAndItsFilesAsTheyWere() {
    const fs::path here = dir->path() / "here";
    const fs::path other = dir->path() / "other";
    fs::create_directories(here);
    fs::create_directories(other);
    const fs::path project = kvtest::CopyDemoProject(here);
    // The other project's OLE page asks for its document to be stored as this project's.
    const fs::path withStore = kvtest::CopyDemoProject(other);
    TStrings lines = FileBytesToLines(kvtest::ReadBytes(withStore));
    for (std::string& l : lines)
      if (l.starts_with("xh "))
        l += ";xr [store]=2";
    kvtest::WriteBytes(withStore, LinesToFileBytes(lines));

    std::vector<fs::path> files = {withStore};
    for (const std::string& n : FixturesIn("import"))
      files.push_back(Fixture(n));
    for (const std::string& n : FixturesIn("damaged"))
      files.push_back(Fixture(n));
    for (const std::string& n : FixturesIn("hostile"))
      files.push_back(Placed(n, dir->path()));

    const std::string projectBytes = kvtest::ReadBytes(project);
    const fs::path storage = fs::path(project).replace_extension(".OLE");
    const std::string storageBytes = kvtest::ReadBytes(storage);
    for (const fs::path& file : files) {
      OpenProject(project);
      QCOMPARE(Win().ProjectFile(), project.string());
      const TProjectImage before = ImageOfProject();
      const int listed = ImportAll(file);
      QVERIFY2(listed >= 0, file.c_str());
      const TProjectImage after = ImageOfProject();
      qInfo("        %zu items added of %d listed", after.items.size() - before.items.size(),
            listed);
      QVERIFY2(Joined(after.data) == Joined(before.data),
               qPrintable(QString::fromStdString(file.string() + "\n" + Joined(after.data))));
      QVERIFY2(after.items.size() >= before.items.size(), file.c_str());
      QVERIFY2(after.items.size() <= before.items.size() + std::size_t(std::max(listed, 0)),
               file.c_str());
      for (std::size_t i = 0; i < before.items.size(); ++i)
        QVERIFY2(
            Joined(after.items[i]) == Joined(before.items[i]),
            qPrintable(QString::fromStdString(file.string() + " item " + std::to_string(i + 1))));
      ShowEveryItem("imported from " + file.filename().string());
      NothingOpened();
      QVERIFY2(kvtest::ReadBytes(project) == projectBytes, file.c_str());
      QVERIFY2(kvtest::ReadBytes(storage) == storageBytes, file.c_str());
      Win().SetModified(false);
      Win().CloseAllItemWindows();
      Settle();
    }
  }
};

QTEST_MAIN(HostileFilesTest)
#include "HostileFilesTest.moc"
