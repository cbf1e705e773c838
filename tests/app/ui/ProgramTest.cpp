// The program as the user starts it: the real main window, built by TProgram exactly as main()
// builds it, on empty settings and data folders, with the demonstration project on the command
// line and the program's own dialog service.
//
// The test runs the program in child processes of this same executable, each in the same sandbox:
// - "startup": checks what the start-up does (output fonts set, page heading read, the version of
//   the build, the user's initials in a saved project's header, the reopen list and the last
//   project after a restart);
// - "sweep": opens every item's output windows and every beam's diagram windows, then triggers
//   every enabled command of the main menus, the toolbar and its popup, and of every output,
//   diagram and OLE page window's menu and popup, one after the other; a modal closer records every
//   dialog and closes it with its cancel or default button;
// - "exit": File > Exit with the exit question answered, and what it saves.
// A watchdog thread ends a child whose command takes longer than CommandLimitMs; the child's
// report file names the command, and the parent starts the next child after it, so that a hang
// or a crash in one command never hides the report of the others. The parent fails on a hang, a
// crash, or a dialog that reports an error, unless the message is one of ExpectedMessages.
// Nothing leaves the sandbox: addresses handed to the desktop (browser, file manager, mail) are
// recorded, not opened; no printer outside can be reached, so printing goes to PDF files, and a
// Print command that leaves neither a file nor a message fails.
//
// The refusals a user meets in the running program are then reached in this process, the program
// started in a user's session of the C, German or French locale (ProgramHarness.h): a file opened
// with Ctrl+O, menus chosen by their letters, rows and buttons clicked, keys typed into the focused
// box; each refusal's message, where the focus goes and that the project is left as it was.
#include "app/Program.h"

#include "app/ui/ProgramHarness.h"
#include "app/ui/ProgramSweep.h"
#include "beam/ChartOptions.h"
#include "beam/KVBeam.h"
#include "beam/ui/KVBeamEdit.h"
#include "design/DataTimberBeam.h"
#include "foundation/Config.h"
#include "foundation/GenMsg.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "foundation/ui/SmallDialogs.h"
#include "foundation/ui/TaskBox.h"
#include "projects/Brand.h"
#include "projects/ItemManager.h"
#include "projects/ItemTypes.h"
#include "shell/AdvHeading.h"
#include "shell/KVMessages.h"
#include "shell/MainHost.h"
#include "shell/ui/ExitYNDlg.h"
#include "shell/ui/Main.h"
#include "shell/ui/PrjMgr.h"
#include "shell/ui/QuerySave.h"
#include "shell/ui/Viewer.h"
#include "support/EditorTyping.h"
#include "support/QtWhenShown.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using kvtest::Caption;
using kvtest::MenuCommands;
using kvtest::Settle;

// A build with the address sanitizer runs the program's commands far slower: its slowest command
// took 3.4 s on a quiet machine and 4.2 s with the whole suite running at once, against 0.3 s in a
// plain build on a quiet machine (about 2 s on a busy one). Its limits are three times as long:
// seven times its slowest command with the whole suite at once, where the plain build's limit is
// five times its slowest on a busy machine.
#if defined(__SANITIZE_ADDRESS__)
constexpr int SlowBuild = 3;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int SlowBuild = 3;
#else
constexpr int SlowBuild = 1;
#endif
#else
constexpr int SlowBuild = 1;
#endif
// One command may take this long before the watchdog calls it a hang (in a plain build on a busy
// machine the slowest takes about 2 s).
constexpr int CommandLimitMs = 10000 * SlowBuild;
// Starting the program (start-up setup and the demonstration project) may take this long.
constexpr int StartLimitMs = 20000 * SlowBuild;
// The parent's last guard around one child: a child whose report has not grown for this long is
// ended (its own watchdog normally ends it first). The guard watches progress, not the child's
// whole run, which takes as long as its commands do: over a minute in a plain build on a busy
// machine, several times that under the sanitizers, with no command near its limit.
constexpr int ChildStallMs = 120000;

// Messages that look like failures but are the expected answer of the command that shows them.
struct TExpectedMessage {
  const char* Text; // a part of the dialog's text
  const char* Why;
};
const std::vector<TExpectedMessage> ExpectedMessages = {};

// The build's version, from its one source: the project's CMakeLists.txt.
QString BuildVersion() {
  std::ifstream in(kvtest::TestDataPath("../../CMakeLists.txt"));
  std::string line;
  static const QRegularExpression version("project\\s*\\(\\s*\\w+\\s+VERSION\\s+([0-9.]+)");
  while (std::getline(in, line)) {
    const auto m = version.match(QString::fromStdString(line));
    if (m.hasMatch())
      return m.captured(1);
  }
  return {};
}

// ---- report lines ----------------------------------------------------------------------------
// The child writes one line per event, fields separated by tabs, to its report file; the parent
// reads them back. Each line goes out in one write, so that the watchdog thread and the signal
// handler can add theirs at any moment.

QString Field(QString s) {
  s.replace('\t', ' ').replace("\r\n", " | ").replace('\r', " | ").replace('\n', " | ");
  return s.trimmed();
}

int gReportFd = -1;
std::atomic<int> gCase{-1};

void ReportLine(const QStringList& Fields) {
  QStringList clean;
  for (const QString& f : Fields)
    clean << Field(f);
  const QByteArray line = clean.join('\t').toUtf8() + '\n';
  if (gReportFd >= 0) {
    const ssize_t written = ::write(gReportFd, line.constData(), static_cast<size_t>(line.size()));
    (void)written;
  }
}

// "<Kind>\t<case>\t<n>\n" without allocating: the watchdog thread and signal handlers use it.
void RawLine(const char* Kind, int Case, int N) {
  char buf[64];
  int len = 0;
  const auto put = [&](const char* s) {
    while (*s && len < 60)
      buf[len++] = *s++;
  };
  const auto putInt = [&](int v) {
    char digits[16];
    int n = 0;
    bool negative = v < 0;
    unsigned u = negative ? static_cast<unsigned>(-v) : static_cast<unsigned>(v);
    do {
      digits[n++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u && n < 15);
    if (negative && len < 60)
      buf[len++] = '-';
    while (n && len < 60)
      buf[len++] = digits[--n];
  };
  put(Kind);
  put("\t");
  putInt(Case);
  put("\t");
  putInt(N);
  buf[len++] = '\n';
  if (gReportFd >= 0) {
    const ssize_t written = ::write(gReportFd, buf, static_cast<size_t>(len));
    (void)written;
  }
}

void CrashHandler(int Signal) {
  RawLine("CRASH", gCase.load(), Signal);
  _exit(4);
}

// ---- texts -----------------------------------------------------------------------------------

QString Plain(const QString& Text) {
  return Qt::mightBeRichText(Text) ? QTextDocumentFragment::fromHtml(Text).toPlainText() : Text;
}

// A task dialog's title is its heading; its window caption is the program's name.
QString DialogTitle(QWidget* Dialog) {
  if (qobject_cast<TQRATaskDialog*>(Dialog))
    if (const auto* title = Dialog->findChild<QLabel*>("lbTitle"))
      return Plain(title->text());
  return Dialog->windowTitle();
}

QString DialogText(QWidget* Dialog) {
  QStringList parts;
  if (auto* box = qobject_cast<QMessageBox*>(Dialog)) {
    for (const QString& t : {box->text(), box->informativeText(), box->detailedText()})
      if (!t.isEmpty())
        parts << Plain(t);
    return parts.join(" | ");
  }
  for (const QLabel* label : Dialog->findChildren<QLabel*>())
    if (!label->text().isEmpty() && label->objectName() != "lbTitle")
      parts << Plain(label->text());
  return parts.join(" | ");
}

// A dialog that reports a failure: titled as an error, or a command's failure text ("... error:
// ..."), or a virtual operation a kind does not supply ("TBaseItem.Edit called").
bool LooksLikeError(const QString& Title, const QString& Text) {
  static const QRegularExpression called("\\bcalled\\b");
  return Title.contains("error", Qt::CaseInsensitive) ||
         Text.contains("error:", Qt::CaseInsensitive) || called.match(Text).hasMatch();
}

const char* ExpectedWhy(const QString& Text) {
  for (const TExpectedMessage& m : ExpectedMessages)
    if (Text.contains(QString::fromUtf8(m.Text)))
      return m.Why;
  return nullptr;
}

// ---- the child: the program under test --------------------------------------------------------

// Records and closes every modal dialog, every 50 ms; runs inside the dialogs' own event loops.
class TModalCloser : public QObject {
public:
  // Answers a dialog with a button of its own choice; nullptr: the cancel or default button.
  std::function<QAbstractButton*(QDialog&, const QString& Title, const QString& Text)> Answer;
  QString PdfFolder;
  int Seen = 0;

  TModalCloser() {
    fTimer.setInterval(50);
    connect(&fTimer, &QTimer::timeout, this, [this] { Tick(); });
    fTimer.start();
  }

  void Tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal() && qobject_cast<QDialog*>(w))
          modal = w;
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (dialog == nullptr || !dialog->isVisible())
      return;
    if (fLast != dialog) {
      fLast = dialog;
      fTries = 0;
      const QString title = DialogTitle(dialog);
      const QString text = DialogText(dialog);
      ++Seen;
      ReportLine({"DIALOG", QString::number(gCase.load()), title,
                  QString(dialog->metaObject()->className()) + ": " + text});
      fAnswer = Answer ? QPointer<QAbstractButton>(Answer(*dialog, title, text)) : nullptr;
    }
    // A dialog that ignores its button is made to go after a few tries.
    if (++fTries > 3) {
      dialog->done(QDialog::Rejected);
      return;
    }
    if (auto* print = qobject_cast<QPrintDialog*>(dialog)) {
      // No printer leaves the sandbox: the job goes to a PDF file in the test's folder.
      print->printer()->setOutputFormat(QPrinter::PdfFormat);
      print->printer()->setOutputFileName(
          QDir(PdfFolder).filePath(QString("printed-%1.pdf").arg(Seen)));
      print->accept();
      return;
    }
    if (fAnswer) {
      fAnswer->click();
      return;
    }
    if (QAbstractButton* b = CancelOrDefault(*dialog)) {
      b->click();
      return;
    }
    dialog->reject();
  }

  static QAbstractButton* ButtonCaptioned(QDialog& Dialog, const QString& Text) {
    for (QAbstractButton* b : Dialog.findChildren<QAbstractButton*>())
      if (b->isVisible() && Caption(b->text()).compare(Text, Qt::CaseInsensitive) == 0)
        return b;
    return nullptr;
  }

private:
  static QAbstractButton* CancelOrDefault(QDialog& Dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&Dialog)) {
      if (box->escapeButton())
        return box->escapeButton();
      if (box->defaultButton())
        return box->defaultButton();
      return box->buttons().isEmpty() ? nullptr : box->buttons().front();
    }
    if (auto* task = qobject_cast<TQRATaskDialog*>(&Dialog)) {
      if (QPushButton* cancel = task->Button(tcbCancel))
        return cancel;
      return task->DefaultButton();
    }
    if (auto* cancel = Dialog.findChild<QPushButton*>("btnCancel"))
      return cancel;
    return nullptr;
  }

  QTimer fTimer;
  QPointer<QDialog> fLast;
  QPointer<QAbstractButton> fAnswer;
  int fTries = 0;
};

// One command of the sweep: where it lives and how to find it again in a program restarted from
// the same baseline.
struct TCommand {
  enum TKind { Main, Toolbar, Viewer } Kind = Main;
  QString Path; // Main: "File > Save As"; Toolbar: the action's object name
  int Tag = 0;  // Toolbar and Viewer: the output window that is active
  int Content = 0;
  QString Menu;    // Viewer: "Menu" or "Popup"
  int Ordinal = 0; // Viewer: position among the menu's commands
  QString Text;    // Viewer: the command's caption
  QString Name;    // as reported
};

struct TWindowKey {
  int Tag = 0;
  int Content = 0;
  QString Caption;
  bool operator<(const TWindowKey& o) const {
    return std::tie(Tag, Content) < std::tie(o.Tag, o.Content);
  }
};

class TChild {
public:
  TChild(const QString& Work) : fWork(Work) {
    fCopy = QDir(Work).filePath("DEMO.kvw").toStdString();
    fCloser.PdfFolder = Work;
    MainFileDialogs.Open = [this](const TProjectFileChoice&) { return fCopy; };
    MainFileDialogs.Save = [this](const TProjectFileChoice&) {
      return QDir(fWork).filePath(QString("saved-%1.kvw").arg(++fSaved)).toStdString();
    };
  }
  ~TChild() { MainFileDialogs = {}; }

  int Startup();
  int Sweep(int From);
  int Exit();

private:
  // ---- the program
  std::unique_ptr<TProgram> Start(const std::vector<std::string>& Files, const QString& What) {
    Begin(What);
    fDog.Arm(StartLimitMs);
    // The start-here prompt of a start without a named file reloads the last project, as a user
    // who wants to carry on would answer.
    fCloser.Answer = [](QDialog& d, const QString&, const QString&) -> QAbstractButton* {
      if (qobject_cast<TStartHereDlg*>(&d)) {
        if (auto* reload = d.findChild<QAbstractButton*>("btReload"))
          return reload;
        return d.findChild<QAbstractButton*>("btClose");
      }
      return nullptr;
    };
    auto program = std::make_unique<TProgram>();
    std::string commandLine = QCoreApplication::applicationFilePath().toStdString();
    for (const std::string& f : Files)
      commandLine += " " + f;
    program->Start(commandLine, Files);
    TMainWin& win = program->Window();
    while (!win.TimerAttached())
      QTest::qWait(10);
    fCloser.Answer = nullptr;
    Settle();
    fDog.Disarm();
    End();
    return program;
  }

  void Close(std::unique_ptr<TProgram>& Program, const QString& What) {
    Begin(What);
    fDog.Arm(CommandLimitMs);
    // Not the command under test: the exit question answers Yes, the save-changes question No.
    fCloser.Answer = ExitAnswers(nullptr, nullptr);
    const bool closed = Program->Window().close();
    Settle();
    Check("the program closes: " + What, closed && !Program->Window().isVisible(),
          closed ? "" : "the main window refused to close");
    fCloser.Answer = nullptr;
    Program.reset();
    Settle();
    fDog.Disarm();
    End();
  }

  // Answers the exit question Yes and the save-changes question No, noting that they were asked.
  using TAnswer = std::function<QAbstractButton*(QDialog&, const QString&, const QString&)>;
  static TAnswer ExitAnswers(bool* AskedExit, bool* AskedSave) {
    return [AskedExit, AskedSave](QDialog& d, const QString&, const QString&) -> QAbstractButton* {
      if (qobject_cast<TQuerySaveDlg*>(&d)) {
        if (AskedSave)
          *AskedSave = true;
        return d.findChild<QPushButton*>("btnNo");
      }
      if (qobject_cast<TExitYNDialog*>(&d)) {
        if (AskedExit)
          *AskedExit = true;
        return d.findChild<QPushButton*>("btYes");
      }
      return nullptr;
    };
  }

  void CopyDemo() { kvtest::CopyDemoProject(fs::path(fCopy).parent_path()); }

  // ---- the report
  void Begin(const QString& Name) {
    gCase = fNext++;
    fTimer.start();
    ReportLine({"CASE", QString::number(gCase.load()), Name});
  }
  void End() {
    ReportLine({"DONE", QString::number(gCase.load()), QString::number(fTimer.elapsed())});
  }
  void Note(const QString& Text) { ReportLine({"NOTE", QString::number(gCase.load()), Text}); }
  void Fail(const QString& Text) { ReportLine({"FAIL", QString::number(gCase.load()), Text}); }
  void Check(const QString& Name, bool Ok, const QString& Detail) {
    ReportLine({"CHECK", Name, Ok ? "1" : "0", Detail});
  }

  // ---- windows
  std::set<QWidget*> fKnownTopLevels;

  // Non-modal windows that a command opened (tool windows, editors) are recorded and closed, so
  // that the next command starts from the main window alone.
  void CloseStrayWindows(TMainWin& Win) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w == &Win || !w->isVisible() || fKnownTopLevels.count(w) ||
          w->objectName() == "TFlashMessage" || qobject_cast<QMenu*>(w) ||
          w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
        continue;
      ReportLine({"WINDOW", QString::number(gCase.load()),
                  QString(w->metaObject()->className()) + " \"" + w->windowTitle() + "\""});
      w->close();
    }
    Settle(2);
  }

  // An item's window with commands of its own: an output window, a diagram window or an OLE
  // page's window.
  static bool ItemWindowKey(const QWidget* W, int& Tag, int& Content) {
    if (const auto* v = qobject_cast<const TViewer*>(W)) {
      Tag = v->Tag();
      Content = static_cast<int>(v->Content);
      return true;
    }
    const QVariant kind = W ? W->property("WindowKind") : QVariant();
    if (!kind.isValid() || (kind.toInt() != static_cast<int>(TItemWindowKind::Chart) &&
                            kind.toInt() != static_cast<int>(TItemWindowKind::OleDoc)))
      return false;
    Tag = W->property("Tag").toInt();
    Content = W->property("Content").toInt();
    return true;
  }

  // The window's own menu or pop-up menu.
  static QMenu* MenuOf(QWidget* W, bool Popup) {
    return W->findChild<QMenu*>(Popup ? "Popup1" : "View1");
  }

  static std::vector<TWindowKey> Windows(TMainWin& Win) {
    std::vector<TWindowKey> keys;
    for (QMdiSubWindow* sub : Win.MdiArea()->subWindowList()) {
      int tag = 0, content = 0;
      if (ItemWindowKey(sub->widget(), tag, content))
        keys.push_back({tag, content, sub->windowTitle()});
    }
    std::sort(keys.begin(), keys.end());
    return keys;
  }

  static QMdiSubWindow* WindowOf(TMainWin& Win, int Tag, int Content) {
    for (QMdiSubWindow* sub : Win.MdiArea()->subWindowList()) {
      int tag = 0, content = 0;
      if (ItemWindowKey(sub->widget(), tag, content) && tag == Tag && content == Content)
        return sub;
    }
    return nullptr;
  }

  static bool Activate(TMainWin& Win, QMdiSubWindow* Sub) {
    if (Sub == nullptr)
      return false;
    if (Sub->isMinimized())
      Sub->showNormal();
    Win.MdiArea()->setActiveSubWindow(Sub);
    Settle(2);
    return Win.MdiArea()->activeSubWindow() == Sub;
  }

  // Every item's output windows: its own page, the steel and timber pages of a beam, their
  // analysis pages, and the diagrams. With Missing, only the items that own one of those windows
  // (every item owns the window numbers from its own up to the next item's).
  void OpenAllWindows(TMainWin& Win, const std::vector<TWindowKey>* Missing = nullptr) {
    const auto wanted = [Missing](int WinNo) {
      if (Missing == nullptr)
        return true;
      for (const TWindowKey& k : *Missing)
        if (k.Tag >= WinNo && k.Tag < WinNo + 20)
          return true;
      return false;
    };
    std::vector<int> items;
    for (int i = 0; i < ProjectItems().Count(); ++i) {
      TBaseItem* item = ProjectItems().ItemAt(i);
      if (item == nullptr || !wanted(item->WinNo()))
        continue;
      items.push_back(item->WinNo());
      kvtest::ShowItemPages(*item);
      Settle(1);
    }
    for (const TWindowKey& k : Windows(Win)) {
      const bool steelPage =
          k.Content == vcLoads || k.Content == vcStlBeam || k.Content == vcStlABeam;
      const bool timberPage = k.Content == vcTimBeam || k.Content == vcTimABeam;
      const bool ofItem = std::any_of(items.begin(), items.end(),
                                      [&k](int w) { return k.Tag >= w && k.Tag < w + 20; });
      if ((!steelPage && !timberPage) || !ofItem || !Activate(Win, WindowOf(Win, k.Tag, k.Content)))
        continue;
      SendToMainWindow(steelPage ? WM_SHOWANALYSIS : WM_SHOWTIMANALYSIS, 0, 0);
      // Every beam page opens the beam's two diagrams.
      Activate(Win, WindowOf(Win, k.Tag, k.Content));
      Win.ClickToolButton(TToolButton::LoadDiagram);
      Activate(Win, WindowOf(Win, k.Tag, k.Content));
      Win.ClickToolButton(TToolButton::BMSFDiagram);
      Settle(1);
    }
    Settle();
  }

  // The demonstration project as the sweep's commands start from it: a fresh copy, opened, every
  // window open, nothing modified.
  void Reset(TMainWin& Win) {
    CloseStrayWindows(Win);
    CopyDemo();
    QuerySaveChangesHook = [](const std::string&) { return int(mrNo); };
    Win.OpenFile(fCopy);
    QuerySaveChangesHook = nullptr;
    Settle();
    OpenAllWindows(Win);
  }

  // The commands each output window offers; a command that switches a page's view changes them.
  std::map<std::pair<int, int>, QStringList> MenuTexts(TMainWin& Win) {
    std::map<std::pair<int, int>, QStringList> texts;
    for (const TWindowKey& k : Windows(Win)) {
      QWidget* w = WindowOf(Win, k.Tag, k.Content)->widget();
      QStringList& list = texts[{k.Tag, k.Content}];
      for (QMenu* menu : {MenuOf(w, false), MenuOf(w, true)})
        for (const QAction* a : MenuCommands(menu))
          list << a->text();
    }
    return texts;
  }

  std::vector<TWindowKey> MissingWindows(TMainWin& Win, const std::vector<TWindowKey>& Baseline) {
    const std::vector<TWindowKey> now = Windows(Win);
    std::vector<TWindowKey> missing;
    std::set_difference(Baseline.begin(), Baseline.end(), now.begin(), now.end(),
                        std::back_inserter(missing));
    return missing;
  }

  // Brings the program back to the baseline: the project reopened when a command changed or
  // closed it, else only the windows a command closed.
  void Restore(TMainWin& Win, const std::vector<TWindowKey>& Baseline) {
    if (Win.ProjectFile() != fCopy || Win.Modified() || ProjectItems().Count() != fBaseItems) {
      Reset(Win);
      return;
    }
    std::vector<TWindowKey> missing = MissingWindows(Win, Baseline);
    if (!missing.empty())
      OpenAllWindows(Win, &missing);
    if (!MissingWindows(Win, Baseline).empty() || !SameMenus(Win))
      Reset(Win);
  }

  bool SameMenus(TMainWin& Win) {
    const auto now = MenuTexts(Win);
    for (const auto& [key, texts] : fBaseMenus) {
      const auto it = now.find(key);
      if (it == now.end() || it->second != texts)
        return false;
    }
    return true;
  }

  // ---- commands
  static void CollectMenu(QMenu* Menu, const QString& Prefix, std::vector<TCommand>& Out,
                          std::set<QAction*>& Seen) {
    for (QAction* a : Menu->actions()) {
      if (a->isSeparator() || !a->isVisible())
        continue;
      const QString path = Prefix + " > " + Caption(a->text());
      if (a->menu() != nullptr) {
        CollectMenu(a->menu(), path, Out, Seen);
        continue;
      }
      if (!Seen.insert(a).second)
        continue;
      TCommand c;
      c.Kind = TCommand::Main;
      c.Path = path;
      c.Name = "Menu " + path;
      Out.push_back(c);
    }
  }

  // Finds a main-window command by its path; false when it or a menu on its way is disabled.
  static QAction* MainAction(TMainWin& Win, const QString& Path, bool& Reachable) {
    Reachable = true;
    const QStringList parts = Path.split(" > ");
    QList<QAction*> level;
    if (parts.front() == "Toolbar popup") {
      for (QMenu* m :
           Win.findChild<QToolBar*>("ToolBar1")->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        level += m->actions();
    } else {
      level = Win.menuBar()->actions();
    }
    for (int i = parts.front() == "Toolbar popup" ? 1 : 0; i < parts.size(); ++i) {
      QAction* found = nullptr;
      for (QAction* a : level)
        if (!a->isSeparator() && a->isVisible() && Caption(a->text()) == parts[i])
          found = a;
      if (found == nullptr)
        return nullptr;
      Reachable = Reachable && found->isEnabled();
      if (i + 1 == parts.size())
        return found;
      if (found->menu() == nullptr)
        return nullptr;
      level = found->menu()->actions();
    }
    return nullptr;
  }

  std::vector<TCommand> ListCommands(TMainWin& Win, const std::vector<TWindowKey>& Baseline) {
    static const QStringList activeWindowButtons = {
        "actShowLoads",   "actShowSteel",   "actShowTimber", "actStlCheck",
        "actLoadDiagram", "actBMSFDiagram", "actEdit",       "actPrint"};
    std::vector<TCommand> main, perWindow, viewers, closing;
    std::set<QAction*> seen;
    for (QAction* top : Win.menuBar()->actions())
      if (top->menu() != nullptr)
        CollectMenu(top->menu(), Caption(top->text()), main, seen);
    auto* toolbar = Win.findChild<QToolBar*>("ToolBar1");
    for (QAction* a : toolbar->actions()) {
      if (a->isSeparator() || seen.count(a) || activeWindowButtons.contains(a->objectName()))
        continue;
      seen.insert(a);
      TCommand c;
      c.Kind = TCommand::Toolbar;
      c.Path = a->objectName();
      c.Name = "Toolbar " + Caption(a->iconText()) + " (" + a->objectName() + ")";
      main.push_back(c);
    }
    for (QMenu* m : toolbar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
      CollectMenu(m, "Toolbar popup", main, seen);
    // File > Exit ends the program: the exit child runs it last. The window-closing commands run
    // after everything else.
    std::vector<TCommand> kept;
    for (TCommand& c : main) {
      if (c.Path == "File > Exit")
        continue;
      if (c.Path == "Window > Close" || c.Path == "Window > Close all")
        closing.push_back(c);
      else
        kept.push_back(c);
    }
    for (const TWindowKey& w : Baseline) {
      const QString where =
          QString("[%1, window %2, content %3]").arg(w.Caption).arg(w.Tag).arg(w.Content);
      for (const QString& button : activeWindowButtons) {
        TCommand c;
        c.Kind = TCommand::Toolbar;
        c.Path = button;
        c.Tag = w.Tag;
        c.Content = w.Content;
        c.Name =
            "Toolbar " + Caption(Win.Action(button)->iconText()) + " (" + button + ") " + where;
        perWindow.push_back(c);
      }
      QWidget* window = WindowOf(Win, w.Tag, w.Content)->widget();
      for (const auto& [menuName, menu] :
           {std::pair<QString, QMenu*>{"Menu", MenuOf(window, false)},
            {"Popup", MenuOf(window, true)}}) {
        const QList<QAction*> list = MenuCommands(menu);
        for (int i = 0; i < list.size(); ++i) {
          TCommand c;
          c.Kind = TCommand::Viewer;
          c.Tag = w.Tag;
          c.Content = w.Content;
          c.Menu = menuName;
          c.Ordinal = i;
          c.Text = list[i]->text();
          c.Name = "Output window " + menuName + " > " + Caption(c.Text) + " " + where;
          (Caption(c.Text) == "Close" ? closing : viewers).push_back(c);
        }
      }
    }
    std::vector<TCommand> all = kept;
    all.insert(all.end(), perWindow.begin(), perWindow.end());
    all.insert(all.end(), viewers.begin(), viewers.end());
    all.insert(all.end(), closing.begin(), closing.end());
    return all;
  }

  static int PdfCount(const QString& Root) {
    int n = 0;
    QDirIterator it(Root, {"*.pdf", "*.PDF"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      it.next();
      ++n;
    }
    return n;
  }

  // Runs one command from the baseline; false when it could not be found or was disabled.
  void Run(TMainWin& Win, const TCommand& C, const std::vector<TWindowKey>& Baseline) {
    fDog.Arm(CommandLimitMs);
    Restore(Win, Baseline);
    QAction* action = nullptr;
    bool reachable = true;
    if (C.Kind == TCommand::Main) {
      Activate(Win, WindowOf(Win, fMainTag, fMainContent));
      action = MainAction(Win, C.Path, reachable);
    } else {
      const bool own = C.Tag != 0;
      if (!Activate(Win, own ? WindowOf(Win, C.Tag, C.Content)
                             : WindowOf(Win, fMainTag, fMainContent)) &&
          own) {
        Fail("the output window could not be brought back from the demonstration project");
        fDog.Disarm();
        return;
      }
      if (C.Kind == TCommand::Toolbar) {
        action = Win.Action(C.Path);
        reachable = action != nullptr && action->isEnabled() &&
                    Win.findChild<QToolBar*>("ToolBar1")->isEnabled();
      } else {
        QWidget* window = Win.MdiArea()->activeSubWindow()->widget();
        const QList<QAction*> list = MenuCommands(MenuOf(window, C.Menu != "Menu"));
        if (C.Ordinal < list.size() && list[C.Ordinal]->text() == C.Text)
          action = list[C.Ordinal];
        else
          for (QAction* a : list)
            if (a->text() == C.Text)
              action = a;
        reachable = action != nullptr && action->isEnabled() && MenuOf(window, false)->isEnabled();
      }
    }
    if (action == nullptr) {
      Fail("the command is no longer offered after a restart from the same project");
    } else if (!reachable) {
      Note("disabled");
    } else {
      // The command may take its own menu away (Close, a page that rebuilds its commands).
      const bool print = Caption(action->text()).remove("...").trimmed() == "Print";
      const QString root = QDir::homePath();
      const int pdfsBefore = PdfCount(root) + PdfCount(fWork);
      const int dialogsBefore = fCloser.Seen;
      action->trigger();
      Settle();
      CloseStrayWindows(Win);
      if (print && fCloser.Seen == dialogsBefore && PdfCount(root) + PdfCount(fWork) == pdfsBefore)
        Fail("Print did nothing: no printer job, no PDF file and no message");
    }
    fDog.Disarm();
  }

  QString fWork;
  std::string fCopy;
  int fSaved = 0;
  int fNext = 0;
  int fBaseItems = 0;
  int fMainTag = 0;
  int fMainContent = 0;
  std::map<std::pair<int, int>, QStringList> fBaseMenus;
  QElapsedTimer fTimer;
  TModalCloser fCloser;
  // Nothing leaves the sandbox: the addresses are reported instead.
  kvtest::TUrlSink fUrls{[](const QUrl& Url) {
    ReportLine({"URL", QString::number(gCase.load()), Url.toString()});
  }};
  kvtest::TWatchdog fDog{[](int LimitMs) { RawLine("HANG", gCase.load(), LimitMs); }};
};

int TChild::Startup() {
  CopyDemo();
  // 1. Empty configuration and data folders, the demonstration project on the command line.
  auto program = Start({fCopy}, "start with empty settings and the demonstration project");
  TMainWin& win = program->Window();
  const QStringList fontNames = {"ConnDwg", "Dialog", "Editor",  "Emphasis", "Normal", "Note",
                                 "PrjMgr",  "ECRef",  "Section", "Subhead",  "Toolbar"};
  QStringList emptyFonts;
  for (int id = cvFontConnDwg; id <= cvFontToolbar; ++id)
    if (SettingFontText(id).empty())
      emptyFonts << fontNames[id - cvFontConnDwg];
  Check("output and dialog fonts set", emptyFonts.isEmpty(), "empty: " + emptyFonts.join(", "));
  Check("page heading read", ConfigHooks.LoadCurrentHeading && !DefaultHeading().Items.empty(),
        QString("heading hooks %1, %2 elements")
            .arg(ConfigHooks.LoadCurrentHeading ? "installed" : "missing")
            .arg(DefaultHeading().Items.size()));
  std::string answer;
  SendMainMsgGetStr(WM_GETPROGRAMVERSION, 0, answer);
  const QString buildVersion = BuildVersion();
  const QString ver = QString::fromStdString(Brand.VerStr);
  Check("version text is the build's",
        !ver.isEmpty() && (buildVersion == ver || buildVersion.startsWith(ver + ".")) &&
            answer == "Korvantis " + Brand.VerStr,
        QString("build %1, Brand.VerStr \"%2\", WM_GETPROGRAMVERSION \"%3\"")
            .arg(buildVersion, ver, QString::fromStdString(answer)));
  Check("build date and compiler filled", !Brand.BuildDate.empty() && !Brand.Compiler.empty(),
        QString("BuildDate \"%1\", Compiler \"%2\"")
            .arg(QString::fromStdString(Brand.BuildDate), QString::fromStdString(Brand.Compiler)));
  Check("demonstration project opened",
        ProjectItems().Count() == 9 && win.ProjectFile() == fCopy && !win.Modified(),
        QString("%1 items, file \"%2\", modified %3")
            .arg(ProjectItems().Count())
            .arg(QString::fromStdString(win.ProjectFile()))
            .arg(win.Modified()));
  Close(program, "exit after the first start");

  // 2. The user's initials in the user INI file: a saved project's header names them.
  {
    TQRAIniFile ini(UserIniFileName());
    ini.WriteString("Korvantis 7", "Initials", "AB");
    ini.UpdateFile();
  }
  program = Start({fCopy}, "start with the initials AB");
  {
    TMainWin& again = program->Window();
    Begin("File > Save");
    fDog.Arm(CommandLimitMs);
    again.Action("actFileSave")->trigger();
    Settle();
    fDog.Disarm();
    End();
    std::ifstream in(fCopy, std::ios::binary);
    std::string header, version;
    std::getline(in, header);
    std::getline(in, version);
    if (!header.empty() && header.back() == '\r')
      header.pop_back();
    if (!version.empty() && version.back() == '\r')
      version.pop_back();
    Check("initials in the saved header", QString::fromLatin1(header).contains(" by AB "),
          "header: " + QString::fromLatin1(header));
    Check("version in the saved header", version == "{Version " + Brand.VerStr + "}",
          "line 2: " + QString::fromLatin1(version));
  }
  Close(program, "exit after saving");

  // 3. A restart without a file: the last project is in the reopen list and is reopened.
  program = Start({}, "restart without a file");
  {
    TMainWin& last = program->Window();
    const bool listed = !RecentFiles.empty() && RecentFiles.front() == fCopy;
    bool inMenu = false;
    if (auto* reopen = last.findChild<QMenu*>("mnuReopen"))
      for (QAction* a : reopen->actions())
        inMenu = inMenu || a->text().contains("DEMO.kvw");
    Check("reopen list kept after a restart", listed && inMenu,
          QString("history %1 entries, first \"%2\", in the Reopen menu: %3")
              .arg(RecentFiles.size())
              .arg(RecentFiles.empty() ? QString() : QString::fromStdString(RecentFiles.front()))
              .arg(inMenu ? "yes" : "no"));
    Check("last project reopened", !SettingFlag(cvReloadLast) || last.ProjectFile() == fCopy,
          "project file: \"" + QString::fromStdString(last.ProjectFile()) + "\"");
  }
  Close(program, "exit after the restart");
  ReportLine({"END"});
  return 0;
}

int TChild::Sweep(int From) {
  fNext = -100; // the set-up is numbered apart from the commands
  auto program = Start({fCopy}, "start for the sweep");
  TMainWin& win = program->Window();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible())
      fKnownTopLevels.insert(w);
  fKnownTopLevels.erase(&win);
  Begin("open every item's windows");
  fDog.Arm(CommandLimitMs);
  Reset(win);
  fDog.Disarm();
  End();
  fBaseItems = ProjectItems().Count();
  const std::vector<TWindowKey> baseline = Windows(win);
  fBaseMenus = MenuTexts(win);
  for (const TWindowKey& k : baseline) {
    if (fMainTag == 0 || (k.Content == vcStlBeam && fMainContent != vcStlBeam)) {
      fMainTag = k.Tag;
      fMainContent = k.Content;
    }
    ReportLine({"BASEWINDOW", QString::number(k.Tag), QString::number(k.Content), k.Caption});
  }
  const std::vector<TCommand> commands = ListCommands(win, baseline);
  QStringList names;
  for (const TCommand& c : commands)
    names << c.Name;
  ReportLine(
      {"TOTAL", QString::number(commands.size()),
       QString::fromLatin1(
           QCryptographicHash::hash(names.join('\n').toUtf8(), QCryptographicHash::Md5).toHex())});
  for (int i = From; i < static_cast<int>(commands.size()); ++i) {
    gCase = i;
    fTimer.start();
    ReportLine({"CASE", QString::number(i), commands[static_cast<std::size_t>(i)].Name});
    Run(win, commands[static_cast<std::size_t>(i)], baseline);
    ReportLine({"DONE", QString::number(i), QString::number(fTimer.elapsed())});
  }
  gCase = -1;
  // The sweep's last commands may leave anything behind: the program is ended without questions.
  QuerySaveChangesHook = [](const std::string&) { return int(mrNo); };
  SetSettingFlag(cvExitPrompt, false);
  win.close();
  Settle();
  QuerySaveChangesHook = nullptr;
  program.reset();
  ReportLine({"END"});
  return 0;
}

int TChild::Exit() {
  CopyDemo();
  auto program = Start({fCopy}, "start for File > Exit");
  TMainWin& win = program->Window();
  SetSettingFlag(cvExitPrompt, true);
  // A size of its own, which the settings saved at exit must hold.
  win.showNormal();
  win.resize(1013, 707);
  Settle();
  Begin("Project > ... Text (so that the project has changes)");
  fDog.Arm(CommandLimitMs);
  win.Action("actText")->trigger();
  Settle();
  CloseStrayWindows(win);
  fDog.Disarm();
  End();
  const bool modified = win.Modified();

  Begin("File > Exit");
  fDog.Arm(CommandLimitMs);
  bool askedExit = false, askedSave = false;
  fCloser.Answer = ExitAnswers(&askedExit, &askedSave);
  bool reachable = false;
  QAction* exitAction = MainAction(win, "File > Exit", reachable);
  if (exitAction != nullptr && reachable)
    exitAction->trigger();
  Settle();
  fCloser.Answer = nullptr;
  fDog.Disarm();
  End();
  Check("File > Exit offered", exitAction != nullptr && reachable, "");
  Check("exit question asked", askedExit, "");
  Check("save-changes question asked for the changed project", !modified || askedSave,
        modified ? "" : "(the project had no changes)");
  Check("the main window closed", !win.isVisible(), "");
  Check("the project was left as last saved (No to the save question)",
        kvtest::ReadBytes(fCopy) == kvtest::ReadBytes(kvtest::DemoProjectPath()), "");
  TQRAIniFile ini(UserIniFileName());
  const int width = ini.ReadInteger("Korvantis 7", "Width", 0);
  const int height = ini.ReadInteger("Korvantis 7", "Height", 0);
  Check("settings saved at exit (the window's last size)", width == 1013 && height == 707,
        QString("%1 x %2 in %3").arg(width).arg(height).arg(UserIniFileName().c_str()));
  program.reset();
  Settle();
  ReportLine({"END"});
  return 0;
}

// ---- the parent: the test ----------------------------------------------------------------------

struct TCaseResult {
  QString Name;
  QString Status = "not finished";
  QStringList Dialogs, Windows, Urls, Notes, Failures;
  int Ms = 0; // how long the command took
};

struct TChildRun {
  int Total = -1;
  bool Ended = false;
  int LastCase = -1;
  QString ListHash; // of the names of the commands, in order
  QStringList Checks;
  QStringList BaseWindows;
};

} // namespace

class ProgramTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<kvtest::XdgSandbox> sandbox;
  std::unique_ptr<kvtest::TempDir> work;
  int runs = 0;

  // Runs one child; answers what its report says. A child that ends without "END" stopped in
  // its last case: a hang (its watchdog) or a crash.
  TChildRun RunChild(const QString& Phase, int From, std::map<int, TCaseResult>& Results) {
    const QString report = QString::fromStdString((work->path() / "report").string()) +
                           QString::number(++runs) + ".txt";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const fs::path tmp = sandbox->home() / "tmp";
    fs::create_directories(tmp);
    env.insert("TMPDIR", QString::fromStdString(tmp.string())); // the single-instance socket too
    env.insert("QT_QPA_PLATFORM", "offscreen");
    const fs::path runtime = sandbox->home() / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
    // No printer outside the sandbox can be reached: printing goes to PDF files.
    env.insert("CUPS_SERVER", QString::fromStdString((sandbox->home() / "no-cups").string()));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--program-test-child", Phase, report,
                 QString::fromStdString(work->path().string()), QString::number(From)});
    bool finished = false;
    QElapsedTimer stalled;
    stalled.start();
    for (qint64 reported = -1; !finished;) {
      finished = child.waitForFinished(1000);
      const qint64 size = QFileInfo(report).size();
      if (size != reported) {
        reported = size;
        stalled.restart();
      } else if (!finished && stalled.elapsed() > ChildStallMs) {
        break;
      }
    }
    if (!finished) {
      child.kill();
      child.waitForFinished();
    }
    // What the child wrote, without the offscreen platform's notes about what it cannot do.
    QStringList lines;
    for (const QString& l : QString::fromLocal8Bit(child.readAll()).split('\n'))
      if (!l.startsWith("This plugin does not support") && !l.trimmed().isEmpty())
        lines << l;
    const QString output = lines.join('\n');

    TChildRun run;
    QFile file(report);
    if (file.open(QIODevice::ReadOnly))
      for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QStringList f = line.split('\t');
        const QString kind = f.value(0);
        const int i = f.value(1).toInt();
        if (kind == "TOTAL") {
          run.Total = i;
          run.ListHash = f.value(2);
        } else if (kind == "END")
          run.Ended = true;
        else if (kind == "CHECK")
          run.Checks << line;
        else if (kind == "BASEWINDOW")
          run.BaseWindows << f.mid(1).join(" ");
        else if (kind == "CASE") {
          Results[i].Name = f.value(2);
          Results[i].Status = "not finished";
          run.LastCase = i;
        } else if (kind == "DONE") {
          Results[i].Status = "done";
          Results[i].Ms = f.value(2).toInt();
        } else if (kind == "HANG")
          Results[i].Status =
              QString("HANG (no answer within %1 s)").arg(f.value(2).toInt() / 1000);
        else if (kind == "CRASH")
          Results[i].Status = "CRASH (signal " + f.value(2) + ")";
        else if (kind == "DIALOG")
          Results[i].Dialogs << "\"" + f.value(2) + "\": " + f.value(3);
        else if (kind == "WINDOW")
          Results[i].Windows << f.value(2);
        else if (kind == "URL")
          Results[i].Urls << f.value(2);
        else if (kind == "NOTE")
          Results[i].Notes << f.value(2);
        else if (kind == "FAIL")
          Results[i].Failures << f.value(2);
      }
    if (!run.Ended && run.LastCase >= 0 && Results[run.LastCase].Status == "not finished")
      Results[run.LastCase].Status =
          !finished ? QString("HANG (no progress for %1 s: the child was killed)")
                          .arg(ChildStallMs / 1000)
          : child.exitStatus() == QProcess::CrashExit
              ? QString("CRASH (%1)").arg(child.errorString())
              : QString("ended the program (exit code %1)").arg(child.exitCode());
    if (!run.Ended && run.LastCase < 0) {
      Results[-1].Name = Phase + " child";
      Results[-1].Status = "the child reported nothing: " + output.right(2000);
    } else if (!run.Ended && !output.isEmpty())
      Results[run.LastCase].Notes << "output: " + output.right(1500);
    return run;
  }

  // The failures of a set of cases, one text per failing case.
  static QStringList Failures(const std::map<int, TCaseResult>& Results) {
    QStringList failures;
    for (const auto& [i, r] : Results) {
      QStringList why;
      if (r.Status != "done")
        why << r.Status;
      why << r.Failures;
      for (const QString& d : r.Dialogs) {
        const QString title = d.section("\": ", 0, 0).mid(1);
        const QString text = d.section("\": ", 1);
        if (LooksLikeError(title, text) && ExpectedWhy(text) == nullptr)
          why << "error message " + d;
      }
      if (!why.isEmpty())
        failures << QString("#%1 %2: %3").arg(i).arg(r.Name, why.join("; "));
    }
    return failures;
  }

  // Every case that showed something or did not end plainly; a plain, silent case is left out.
  static void Print(const std::map<int, TCaseResult>& Results) {
    for (const auto& [i, r] : Results) {
      if (r.Status == "done" && r.Dialogs.isEmpty() && r.Windows.isEmpty() && r.Urls.isEmpty() &&
          r.Failures.isEmpty() && (r.Notes.isEmpty() || r.Notes == QStringList{"disabled"}))
        continue;
      QString line = QString("#%1 %2: %3").arg(i).arg(r.Name, r.Status);
      for (const QString& n : r.Notes)
        line += " [" + n + "]";
      for (const QString& d : r.Dialogs) {
        line += "\n      dialog " + d;
        if (const char* why = ExpectedWhy(d))
          line += QString(" (expected: %1)").arg(why);
      }
      for (const QString& w : r.Windows)
        line += "\n      window " + w;
      for (const QString& u : r.Urls)
        line += "\n      address " + u;
      for (const QString& f : r.Failures)
        line += "\n      FAILED: " + f;
      qInfo().noquote() << line;
    }
  }

  // The failures in full (a failing check's own message is cut short by the test framework).
  static void Report(const QStringList& Failures) {
    if (Failures.isEmpty())
      return;
    QString text = QString("FAILURES (%1):").arg(Failures.size());
    for (const QString& f : Failures)
      text += "\n  " + f;
    qWarning().noquote() << text;
  }

  // Runs a child that checks what it did; answers every failure, of its checks and its cases.
  QStringList RunCheckingChild(const QString& Phase) {
    std::map<int, TCaseResult> results;
    const TChildRun run = RunChild(Phase, 0, results);
    Print(results);
    QStringList failures = Failures(results);
    for (const QString& c : run.Checks) {
      const QStringList f = c.split('\t');
      const bool ok = f.value(2) == "1";
      qInfo().noquote() << "check" << f.value(1) << (ok ? "ok" : "FAILED") << f.value(3);
      if (!ok)
        failures << "check failed: " + f.value(1) +
                        (f.value(3).isEmpty() ? "" : " (" + f.value(3) + ")");
    }
    if (!run.Ended)
      failures << "the " + Phase + " child did not finish";
    Report(failures);
    return failures;
  }

  // ---- the refusals, in this process

  kvtest::ProgramHarness running;

  static void AddLocales(std::initializer_list<const char*> Names) {
    QTest::addColumn<QString>("locale");
    for (const char* name : Names)
      QTest::newRow(name) << QString(name);
  }

  // The program started under the row's locale; false when the machine has no such locale.
  bool StartUnderRowLocale() {
    const QByteArray locale = QTest::currentDataTag();
    return running.StartUnder(locale.constData());
  }

  std::string SaidSince(std::size_t Told) const {
    return kvtest::MessagesSince(*running.dialogs, Told);
  }

  static bool HasFocus(QWidget* W) {
    QWidget* focus = QApplication::focusWidget();
    return W != nullptr && focus != nullptr && (focus == W || W->isAncestorOf(focus));
  }

  // Row of the project manager's list clicked, the manager shown by Project > Project Manager
  // chosen by its letters; the manager, or nullptr.
  TProjectManager* ClickProjectManagerRow(int Row) {
    if (!running.MenuKeys("mnuProject", Qt::Key_J, Qt::Key_M))
      return nullptr;
    Settle();
    TProjectManager* m = ProjectManagerExists() ? ProjectManagerInstance() : nullptr;
    if (m == nullptr || !m->isVisible() || Row >= m->ListBox1->count())
      return nullptr;
    const QRect r = m->ListBox1->visualItemRect(m->ListBox1->item(Row));
    QTest::mouseClick(m->ListBox1->viewport(), Qt::LeftButton, {}, r.center());
    Settle();
    return m->ListBox1->currentRow() == Row ? m : nullptr;
  }

  // The project as File > Save As writes it to Name, less its first line (the time of saving);
  // "" when nothing was written.
  std::string SavedAs(const std::string& Name) {
    const fs::path file = running.dir->path() / Name;
    MainFileDialogs.Save = [file](const TProjectFileChoice&) { return file.string(); };
    running.Win().Action("actFileSaveAs")->trigger();
    Settle();
    MainFileDialogs.Save = {};
    if (!fs::is_regular_file(file))
      return "";
    const std::string bytes = kvtest::ReadBytes(file);
    const std::size_t head = bytes.find('\n');
    return head == std::string::npos ? "" : bytes.substr(head + 1);
  }

  TKVBeamEditDlg* BeamEditor() {
    return qobject_cast<TKVBeamEditDlg*>(
        reinterpret_cast<QWidget*>(running.Win().FindEditor(TEditorKind::BeamEdit)));
  }

private slots:
  void initTestCase() {
    sandbox = std::make_unique<kvtest::XdgSandbox>();
    work = std::make_unique<kvtest::TempDir>();
    QVERIFY(fs::exists(kvtest::DemoProjectPath()));
    QVERIFY(!BuildVersion().isEmpty());
  }

  void cleanupTestCase() {
    work.reset();
    sandbox.reset();
  }

  void startUpStepsTakeEffect() {
    const QStringList failures = RunCheckingChild("startup");
    QVERIFY2(failures.isEmpty(), qPrintable(QString("%1 failures").arg(failures.size())));
  }

  void everyEnabledCommandRunsWithoutHangCrashOrError() {
    std::map<int, TCaseResult> results;
    int from = 0;
    int total = -1;
    QString listHash;
    QStringList baseWindows;
    // Every sweep child starts from the same settings (the reopen list among them), so that each
    // lists the same commands under the same numbers.
    const fs::path saved = work->path() / "settings";
    const auto copyTree = [](const fs::path& From, const fs::path& To) {
      fs::remove_all(To);
      fs::create_directories(To.parent_path());
      if (fs::exists(From))
        fs::copy(From, To, fs::copy_options::recursive);
    };
    copyTree(sandbox->configHome(), saved / "config");
    copyTree(sandbox->dataHome(), saved / "data");
    for (int restarts = 0; restarts < 100; ++restarts) {
      copyTree(saved / "config", sandbox->configHome());
      copyTree(saved / "data", sandbox->dataHome());
      std::map<int, TCaseResult> run;
      const TChildRun r = RunChild("sweep", from, run);
      // The child's own start and set-up cases are numbered apart from the sweep's commands.
      for (auto& [i, c] : run)
        results[i < 0 ? -1000 - restarts * 200 + (i + 100) : i] = c;
      if (total < 0) {
        total = r.Total;
        listHash = r.ListHash;
        baseWindows = r.BaseWindows;
      } else if (r.Total >= 0 && (r.Total != total || r.ListHash != listHash)) {
        results[-1].Name = "restarted sweep";
        results[-1].Status = "a restarted child listed other commands than the first";
        break;
      }
      if (r.Ended || r.Total < 0 || r.LastCase < from)
        break;
      from = r.LastCase + 1;
      if (from >= r.Total)
        break;
    }
    qInfo().noquote() << "output windows of the demonstration project:\n  " +
                             baseWindows.join("\n  ");
    Print(results);
    QVERIFY2(total > 0, "the sweep child listed no commands");
    int disabled = 0;
    for (const auto& [i, r] : results)
      disabled += r.Notes.contains("disabled");
    qInfo().noquote()
        << QString("%1 commands, %2 disabled, %3 child runs").arg(total).arg(disabled).arg(runs);
    // The slowest commands, against the limit of one command (a sanitizer build on a busy machine
    // takes several times as long as a plain one).
    std::vector<std::pair<int, int>> slowest;
    for (const auto& [i, r] : results)
      if (i >= 0)
        slowest.push_back({r.Ms, i});
    std::sort(slowest.rbegin(), slowest.rend());
    QStringList slow;
    for (std::size_t k = 0; k < std::min<std::size_t>(5, slowest.size()); ++k)
      slow << QString("#%1 %2 ms").arg(slowest[k].second).arg(slowest[k].first);
    qInfo().noquote()
        << QString("slowest commands (limit %1 ms): %2").arg(CommandLimitMs).arg(slow.join(", "));
    const QStringList failures = Failures(results);
    Report(failures);
    QVERIFY2(failures.isEmpty(), qPrintable(QString("%1 failing commands").arg(failures.size())));
  }

  void exitAsksAndSavesTheSettings() {
    const QStringList failures = RunCheckingChild("exit");
    QVERIFY2(failures.isEmpty(), qPrintable(QString("%1 failures").arg(failures.size())));
  }

  void cleanup() {
    if (running.program == nullptr)
      return;
    // An editor left with changes would ask about them as it closes.
    if (TKVBeamEditDlg* b = BeamEditor()) {
      for (int g = 0; g < TKVBeamEditDlg::grCount; ++g)
        b->SetChanged(static_cast<TKVBeamEditDlg::TGroup>(g), false);
      b->close();
    }
    Settle();
    running.Stop();
  }

  // G2 of the glulam project is held 75 x 220 mm with 6 laminations of 45 mm, which make 270 mm.
  // Opened with Ctrl+O, chosen in the project manager and edited from the toolbar, its width typed
  // over on the timber page and applied: the depth is named, the laminations box (where the depth
  // is mended) takes the focus, and the beam and the project are as they were.
  void aGlulamDepthItsLaminationsDoNotMakeIsRefusedAtApply_data() {
    AddLocales({"C", "de_DE.UTF-8", "fr_FR.UTF-8"});
  }
  void aGlulamDepthItsLaminationsDoNotMakeIsRefusedAtApply() {
    if (!StartUnderRowLocale())
      QSKIP("the locale is not installed on this machine");
    const fs::path file = running.dir->path() / "build-up.kvw";
    fs::copy_file(kvtest::TestDataPath("projects/glulam/build-up.kvw"), file);
    QVERIFY(running.OpenByKeys(file));
    QCOMPARE(ProjectItems().Count(), 4);
    QVERIFY(ClickProjectManagerRow(1) != nullptr);
    auto* edit = running.Win().findChild<QToolButton*>("tbEdit");
    QVERIFY(edit != nullptr && edit->isEnabled());
    QTest::mouseClick(edit, Qt::LeftButton);
    Settle();
    TKVBeamEditDlg* dlg = BeamEditor();
    QVERIFY(dlg != nullptr && dlg->ItemId() == 2);
    QVERIFY(kvtest::ShowBeamEditorPage(dlg, "Timber"));
    auto* beam = dynamic_cast<TBeam*>(ItemId(2));
    QVERIFY(beam != nullptr && beam->GetTimBeam() != nullptr);
    const TBeamTimberData& held = *beam->GetTimBeam()->Data();
    const auto heldText = [&held] {
      return held.bXP + " x " + held.dXP + ", " + std::to_string(held.GlulamLamCt) + " x " +
             std::to_string(held.GlulamLamThk);
    };
    QCOMPARE(heldText(), std::string("75 x 220, 6 x 45"));
    auto* lams = dlg->findChild<QComboBox*>("acoTimGlulamlLams");
    QVERIFY(lams != nullptr);

    const std::size_t told = running.dialogs->messages.size();
    kvtest::TypeOver(dlg->findChild<QComboBox*>("acoTimGlulamWidth"), "90");
    QTest::mouseClick(dlg->btApply, Qt::LeftButton);
    Settle();
    const std::string said = SaidSince(told);
    QVERIFY2(said.starts_with("Depth \"220\": 6 laminations of 45 mm make 270 mm: a glulam "
                              "member's depth is that of its laminations"),
             said.c_str());
    QVERIFY2(HasFocus(lams), QApplication::focusWidget() == nullptr
                                 ? "no focus"
                                 : qPrintable(QApplication::focusWidget()->objectName()));
    QVERIFY(BeamEditor() == dlg && dlg->isVisible());
    QCOMPARE(heldText(), std::string("75 x 220, 6 x 45"));
    QVERIFY(!running.Win().Modified());
  }

  // The number boxes of Configuration > Fonts and Configuration > Beam Diagram Options, each
  // dialog opened by the menu's letters: a text that could be read as two numbers typed into a box
  // of a later page, an earlier page shown and OK clicked, is named; the dialog stays open on the
  // box's page with the focus and the text in the box, and the setting is as it was. (Where "."
  // is the decimal point no text reads as two numbers: C has no row.)
  void aNumberBoxRefusesATextThatCouldBeTwoNumbers_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("dialog");
    for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8"})
      for (int dialog : {0, 1})
        QTest::addRow("%s %s", dialog == 0 ? "fonts" : "diagram options", locale)
            << QString(locale) << dialog;
  }
  void aNumberBoxRefusesATextThatCouldBeTwoNumbers() {
    QFETCH(QString, locale);
    QFETCH(int, dialog);
    const std::string name = locale.toStdString();
    if (!running.StartUnder(name.c_str()))
      QSKIP("the locale is not installed on this machine");
    const struct {
      Qt::Key Letter;
      const char* Class;
      const char* Box;
      int Page;
      const char* Said;
      std::function<int()> Held;
    } dialogs[] = {
        {Qt::Key_O, "TChangeFontDlg", "sePercent4", 2, "PDF line spacing",
         [] { return SettingInteger(cvPDFLineSpacing); }},
        {Qt::Key_B, "TChartOpsDlg", "seHeightPDF", ChartPDF, "Diagram height (PDF)",
         [] { return ChartOptions(ChartPDF).HeightMM; }},
    };
    const auto d = dialogs[dialog];
    const QLocale shown;
    const QString typed =
        shown.groupSeparator() == "." ? QString("1.000") : "1.000" + shown.decimalPoint() + "5";
    const int before = d.Held();

    // What the dialog showed after OK, taken while it is open.
    struct TSeen {
      bool Reached = false, Open = false, Focus = false;
      int Page = -1;
      QString Text;
      std::string Said;
    };
    auto seen = std::make_shared<TSeen>();
    kvtest::WhenShown<QDialog>([this, d, typed, seen](QDialog* w) {
      auto* pages = w->findChild<QTabWidget*>();
      auto* box = w->findChild<QAbstractSpinBox*>(d.Box);
      seen->Reached = w->metaObject()->className() == QString(d.Class) && pages && box;
      if (seen->Reached) {
        const auto tab = [pages](int Page) {
          QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                            pages->tabBar()->tabRect(Page).center());
        };
        tab(d.Page);
        kvtest::TypeOver(box, typed);
        tab(0);
        const std::size_t told = running.dialogs->messages.size();
        QTest::mouseClick(w->findChild<QPushButton*>("btOK"), Qt::LeftButton);
        seen->Said = SaidSince(told);
        seen->Open = w->isVisible();
        seen->Page = pages->currentIndex();
        seen->Focus = HasFocus(box);
        seen->Text = box->text();
      }
      if (w->isVisible())
        QTest::mouseClick(w->findChild<QPushButton*>("btCancel"), Qt::LeftButton);
    });
    QVERIFY(running.MenuKeys("mnuConfig", Qt::Key_N, d.Letter));
    Settle();
    QVERIFY2(seen->Reached, d.Class);
    const std::string want =
        d.Said + (" \"" + typed.toStdString() + "\" could be read as two numbers");
    QVERIFY2(seen->Said.starts_with(want), (want + "\n  was told as\n" + seen->Said).c_str());
    QVERIFY(seen->Open);
    QCOMPARE(seen->Page, d.Page);
    QVERIFY(seen->Focus);
    QCOMPARE(seen->Text, typed);
    QCOMPARE(d.Held(), before);
  }

  // Item 1 of the demonstration project written to carry twice item 2's first reaction, a
  // reference to a later item that a file may hold (no other item names item 2). Item 2 chosen in
  // the project manager and its Cut clicked: the cut is refused and names item 1; the project keeps
  // its nine items under their numbers and its reference, is saved as before the cut, and nothing
  // is put on the clipboard to paste.
  void aCutOfAnItemThatAnEarlierItemNamesIsRefused_data() {
    AddLocales({"C", "de_DE.UTF-8", "fr_FR.UTF-8"});
  }
  void aCutOfAnItemThatAnEarlierItemNamesIsRefused() {
    if (!StartUnderRowLocale())
      QSKIP("the locale is not installed on this machine");
    const fs::path file = kvtest::CopyDemoProject(running.dir->path());
    std::string bytes = kvtest::ReadBytes(file);
    const std::size_t item = bytes.find("Item 1=");
    const std::size_t at = bytes.find("ld1w1 [load]=4.0\r\n", item);
    QVERIFY(item != std::string::npos && at != std::string::npos && at < bytes.find("Item 2="));
    bytes.replace(at, std::string("ld1w1 [load]=4.0").size(), "ld1w1 [load]=2*#2R1");
    kvtest::WriteBytes(file, bytes);
    QVERIFY(running.OpenByKeys(file));
    QCOMPARE(ProjectItems().Count(), 9);
    TBaseItem* named = ProjectItems().ItemAt(1);
    QVERIFY(ProjectItems().ItemAt(0)->UsesId(2));
    const std::string before = SavedAs("before-cut.kvw");
    QVERIFY(before.find("\r\nld1w1 [load]=2*#2R1\r\n") != std::string::npos);

    TProjectManager* m = ClickProjectManagerRow(1);
    QVERIFY(m != nullptr);
    auto* paste = m->findChild<QPushButton*>("btPaste");
    QVERIFY(!paste->isEnabled());
    const std::size_t told = running.dialogs->tasks.size();
    QTest::mouseClick(m->findChild<QPushButton*>("btCut"), Qt::LeftButton);
    Settle();
    QCOMPARE(running.dialogs->tasks.size(), told + 1);
    const TTaskDialogRequest& said = running.dialogs->tasks.back();
    QCOMPARE(said.Title, std::string("Cannot cut item 2"));
    QVERIFY2(said.Text.find("referenced by item(s) 1 (") != std::string::npos, said.Text.c_str());
    QCOMPARE(ProjectItems().Count(), 9);
    QCOMPARE(ProjectItems().ItemAt(1), named);
    QCOMPARE(named->Id(), 2);
    QVERIFY(ProjectItems().ItemAt(0)->UsesId(2));
    QCOMPARE(m->ListBox1->count(), 9);
    QVERIFY(!paste->isEnabled());
    QVERIFY(SavedAs("after-cut.kvw") == before);
  }
};

int main(int argc, char* argv[]) {
  if (argc >= 5 && std::string(argv[1]) == "--program-test-child") {
    // The program under test, as main() starts it.
    gReportFd = ::open(argv[3], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
      std::signal(s, CrashHandler);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const std::string phase = argv[2];
    TChild child(QString::fromLocal8Bit(argv[4]));
    if (phase == "startup")
      return child.Startup();
    if (phase == "exit")
      return child.Exit();
    return child.Sweep(argc > 5 ? std::atoi(argv[5]) : 0);
  }
  QApplication app(argc, argv);
  ProgramTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ProgramTest.moc"
