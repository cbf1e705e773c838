// Every dialog and editor of the program fits a 1024x768 screen. The program starts as main()
// starts it, with its own dialog service, on an offscreen screen of that size, and opens the
// demonstration project. Then every command of the main menus, every item's Edit, Stl Check and
// Print and the commands of its output window run, and inside each item editor every button that
// leads on (standard sizes, masonry, brought-forward loads, the notes editor, ...) is pressed on
// every page. Each window that shows is checked once it has settled: its minimum size, frame
// included, leaves room for a task bar, it lies inside the screen's work area with every button
// it shows, and F1 in it opens the page its Help button opens. Modal dialogs are closed with their
// cancel button; a watchdog ends the test when a step hangs.
#include "app/Program.h"
#include "app/ui/ProgramSweep.h"
#include "beam/ui/MasonryDlg.h"
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "foundation/ui/FormFuncs.h"
#include "foundation/ui/TaskBox.h"
#include "projects/ItemBase.h"
#include "projects/ItemManager.h"
#include "script/ui/ScriptEditor.h"
#include "shell/ui/ExitYNDlg.h"
#include "shell/ui/Main.h"
#include "shell/ui/QuerySave.h"
#include "shell/ui/Viewer.h"
#include "support/SmallScreen.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QtTest>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using kvtest::Caption;
using kvtest::MenuCommands;
using kvtest::Settle;

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
// Room left for a task bar or panel along one edge of the screen.
constexpr int TaskBar = 40;
// A window manager's title bar and borders, where the platform reports no frame.
constexpr QSize TitleAndBorders(8, 34);
// One step (a command, a button, closing what it opened) may take this long.
constexpr int StepLimitMs = 20000;

std::atomic<const char*> gStep{"start"};
char gStepText[256];

void SetStep(const QString& Step) {
  const QByteArray b = Step.toUtf8().left(250);
  std::snprintf(gStepText, sizeof gStepText, "%s", b.constData());
  gStep = gStepText;
}

void ReportHang(int) {
  std::fprintf(stderr, "FAIL: the step \"%s\" hangs\n", gStep.load());
  std::fflush(stderr);
}

QString Describe(const QWidget* W) {
  return QString("%1 \"%2\"").arg(W->metaObject()->className(), W->windowTitle());
}

// A window the user sees and can move: not the main window, a menu, a tool tip or a notice.
bool IsDialogWindow(const QWidget* W, const QWidget* Main) {
  return W != nullptr && W != Main && W->isWindow() && W->isVisible() &&
         W->windowType() != Qt::ToolTip && W->windowType() != Qt::Popup &&
         W->windowType() != Qt::SplashScreen && qobject_cast<const QMenu*>(W) == nullptr &&
         W->objectName() != "TFlashMessage";
}

// The smallest the window can be made, frame included.
QSize MinimumFrameSize(const QWidget* W) {
  const QSize set = W->minimumSize();
  const QSize hint = W->minimumSizeHint();
  QSize least(set.width() > 0 ? set.width() : std::max(hint.width(), 0),
              set.height() > 0 ? set.height() : std::max(hint.height(), 0));
  // A fixed-size window is as large as it is.
  if (W->minimumSize() == W->maximumSize())
    least = W->size();
  // The offscreen platform draws no frame: a title bar and borders are allowed for.
  const QSize frame = W->frameGeometry().size() - W->geometry().size();
  return least + frame.expandedTo(TitleAndBorders);
}

} // namespace

class DialogFitTest : public QObject {
  Q_OBJECT

public:
  // Every window seen, and the faults found, by window.
  std::set<QString> Seen;
  QStringList Faults;

private:
  std::unique_ptr<kvtest::XdgSandbox> fSandbox;
  std::unique_ptr<kvtest::TempDir> fDir;
  std::unique_ptr<TProgram> fProgram;
  std::string fCopy;
  std::string fOldTmp;
  QTimer fCloser;
  QTimer fInnerCloser;
  QPointer<QDialog> fModal;
  QPointer<QDialog> fPressing; // the modal dialog whose buttons are being pressed
  int fModalTicks = 0;
  std::set<QWidget*> fChecked;
  kvtest::TWatchdog fDog{ReportHang};
  // The addresses the program hands to the browser (help pages), in order.
  QList<QUrl> fOpened;
  kvtest::TUrlSink fUrls{[this](const QUrl& Url) { fOpened << Url; }};

  TMainWin& Win() { return fProgram->Window(); }

  // Checks a window once: its least size and its place on the screen.
  void CheckWindow(QWidget* W) {
    if (!fChecked.insert(W).second)
      return;
    const QString name = Describe(W);
    Seen.insert(name);
    if (qEnvironmentVariableIsSet("KV_FIT_LIST"))
      qInfo("%s least %dx%d frame %dx%d at %d,%d", qPrintable(name), MinimumFrameSize(W).width(),
            MinimumFrameSize(W).height(), W->frameGeometry().width(), W->frameGeometry().height(),
            W->frameGeometry().x(), W->frameGeometry().y());
    QScreen* screen = W->screen() ? W->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen->availableGeometry();
    const QSize least = MinimumFrameSize(W);
    if (least.width() > ScreenWidth || least.height() > ScreenHeight - TaskBar)
      Faults << QString("%1 (%2): needs at least %3x%4")
                    .arg(name, QString::fromUtf8(gStep.load()))
                    .arg(least.width())
                    .arg(least.height());
    const QRect frame = W->frameGeometry();
    // Every button the window shows can be reached with the mouse.
    for (QAbstractButton* b : W->findChildren<QAbstractButton*>())
      if (b->isVisible() && b->window() == W) {
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (!work.contains(r))
          Faults << QString("%1 (%2): button \"%3\" at %4,%5 %6x%7, outside the screen")
                        .arg(name, QString::fromUtf8(gStep.load()), Caption(b->text()))
                        .arg(r.x())
                        .arg(r.y())
                        .arg(r.width())
                        .arg(r.height());
      }
    CheckHelpKey(W, name);
    if (!work.contains(frame))
      Faults << QString("%1 (%2): shown at %3,%4 %5x%6, outside the screen's %7x%8")
                    .arg(name, QString::fromUtf8(gStep.load()))
                    .arg(frame.x())
                    .arg(frame.y())
                    .arg(frame.width())
                    .arg(frame.height())
                    .arg(work.width())
                    .arg(work.height());
  }

  // F1, wherever the focus is in a window with a Help button, opens what the button opens.
  void CheckHelpKey(QWidget* W, const QString& Name) {
    QAbstractButton* help = nullptr;
    for (QAbstractButton* b : W->findChildren<QAbstractButton*>("btHelp"))
      if (b->window() == W && b->isVisible() && b->isEnabled())
        help = b;
    if (help == nullptr)
      return;
    fOpened.clear();
    help->click();
    const QList<QUrl> byButton = fOpened;
    fOpened.clear();
    QWidget* focus = W->focusWidget() ? W->focusWidget() : W;
    QTest::keyClick(focus, Qt::Key_F1);
    // A Help button that opens no page is the button's fault, not the key's.
    if (!byButton.isEmpty() && fOpened != byButton)
      Faults << QString("%1 (%2): Help opens %3, F1 in %4 opens %5")
                    .arg(Name, QString::fromUtf8(gStep.load()),
                         byButton.isEmpty() ? QString("nothing") : byButton.last().fileName(),
                         focus->metaObject()->className(),
                         fOpened.isEmpty() ? QString("nothing") : fOpened.last().fileName());
    fOpened.clear();
  }

  // Runs in every modal loop: a modal dialog is checked once it has settled, then cancelled.
  void CloseModal() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr)
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal() && qobject_cast<QDialog*>(w))
          dialog = qobject_cast<QDialog*>(w);
    if (dialog == nullptr || !dialog->isVisible())
      return;
    if (fModal != dialog) {
      fModal = dialog;
      fModalTicks = 0;
      return;
    }
    if (dialog == fPressing)
      return;
    if (++fModalTicks == 1) {
      CheckWindow(dialog);
      // The buttons of a dialog that the program opened on its own (not a question) lead on to
      // further dialogs: one level of them is pressed too.
      if (!fPressing && !IsQuestion(dialog)) {
        QPointer<QDialog> pressing(dialog);
        fPressing = dialog;
        PressButtons(dialog, QString::fromUtf8(gStep.load()) + " > " + Describe(dialog));
        fPressing = nullptr;
        if (!pressing)
          return;
        fModal = pressing.data();
        fModalTicks = 1;
      }
    } else if (fModalTicks > 4) {
      dialog->done(QDialog::Rejected);
      return;
    }
    if (QAbstractButton* b = CancelButton(*dialog)) {
      b->click();
      return;
    }
    dialog->reject();
  }

  // A question or notice, or a dialog of Qt's own: its buttons answer, they lead nowhere.
  static bool IsQuestion(const QDialog* Dialog) {
    const QString kind = Dialog->metaObject()->className();
    return !kind.startsWith('T') ||
           QStringList{"TQRATaskDialog", "TConfirmDlg", "TQuerySaveDlg", "TExitYNDialog",
                       "TStartHereDlg",  "TInitialDlg", "TEvalErrDlg"}
               .contains(kind);
  }

  // The button that leaves a modal dialog without doing anything: Cancel, No to saving, Abandon
  // to an editor's pending changes.
  static QAbstractButton* CancelButton(QDialog& Dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&Dialog))
      return box->escapeButton() ? box->escapeButton() : box->defaultButton();
    if (auto* task = qobject_cast<TQRATaskDialog*>(&Dialog))
      return task->Button(tcbCancel) ? task->Button(tcbCancel) : task->DefaultButton();
    if (auto* confirm = qobject_cast<TConfirmDlg*>(&Dialog))
      return confirm->btAbandon;
    if (qobject_cast<TQuerySaveDlg*>(&Dialog))
      return Dialog.findChild<QPushButton*>("btnNo");
    if (qobject_cast<QPrintDialog*>(&Dialog))
      return nullptr;
    for (const char* name : {"btnCancel", "btCancel"})
      if (auto* b = Dialog.findChild<QPushButton*>(name); b && b->isVisible())
        return b;
    return nullptr;
  }

  // Checks and closes every window that is up besides Keep; pending changes are abandoned.
  void CloseWindows(const std::set<QWidget*>& Keep = {}) {
    Settle();
    QList<QPointer<QWidget>> up;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (IsDialogWindow(w, &Win()) && !Keep.count(w)) {
        CheckWindow(w);
        up << w;
      }
    for (const QPointer<QWidget>& w : up)
      if (w && w->isVisible()) {
        w->close();
        Settle(2);
        // A window that refuses to close goes anyway: the next step starts without it.
        if (w && w->isVisible())
          w->hide();
      }
    Settle();
    fChecked.clear();
  }

  // Steps nest (a button of a dialog that a button of an editor opened): each has its own time.
  void Step(const QString& Name, const std::function<void()>& Act) {
    SetStep(Name);
    ++fDepth;
    fDog.Arm(StepLimitMs);
    Act();
    Settle();
    --fDepth;
    if (fDepth == 0)
      fDog.Disarm();
    else
      fDog.Arm(StepLimitMs);
  }
  int fDepth = 0;

  // The demonstration project as each step starts from it: open, unmodified, every item there.
  void Reopen() {
    Step("reopen the demonstration project", [this] {
      CloseWindows();
      kvtest::CopyDemoProject(fs::path(fCopy).parent_path());
      Win().SetModified(false);
      QVERIFY(Win().OpenFile(fCopy));
      Settle();
      fItems = ProjectItems().Count();
    });
  }
  int fItems = 0;

  void Restore() {
    if (Win().ProjectFile() != fCopy || Win().Modified() || ProjectItems().Count() != fItems)
      Reopen();
  }

  // The output window of item Index, shown and active.
  QWidget* ShowItem(int Index) {
    TBaseItem* item = ProjectItems().ItemAt(Index);
    if (item == nullptr)
      return nullptr;
    item->Disp(true);
    Settle();
    QMdiSubWindow* sub = Win().MdiArea()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
  }

  // Runs Act on each item of the demonstration project, its output window active; Where names it.
  void ForEachItem(const std::function<void(int Index, const QString& Where)>& Act) {
    Restore();
    const int count = ProjectItems().Count();
    for (int i = 0; i < count; ++i) {
      Restore();
      if (QWidget* window = ShowItem(i))
        Act(i, QString("item %1 (%2)").arg(i + 1).arg(window->windowTitle()));
    }
  }

  // Presses, on every page of the window W, each button that is not one of its own commit, close
  // or help buttons, checking the windows each one opens and closing them again.
  void PressButtons(QWidget* W, const QString& Where) {
    static const QStringList own = {"OK",   "Cancel", "Close",   "Apply",
                                    "Undo", "Help",   "Abandon", "?"};
    QPointer<QWidget> window(W);
    const auto press = [&] {
      QList<QPointer<QAbstractButton>> buttons;
      for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        buttons << b;
      for (const QPointer<QAbstractButton>& b : buttons) {
        if (!window || !window->isVisible())
          return;
        if (!b || !b->isVisible() || !b->isEnabled() || b->isCheckable() ||
            qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) ||
            own.contains(Caption(b->text()), Qt::CaseInsensitive) ||
            b->objectName().startsWith("qt_"))
          continue;
        // What was up before the press stays; what the press opened is checked and closed.
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
          if (IsDialogWindow(w, &Win()))
            before.insert(w);
        Step(Where + " > button " +
                 (b->objectName().isEmpty() ? Caption(b->text()) : b->objectName()),
             [&] {
               b->click();
               Settle();
               CloseWindows(before);
             });
      }
    };
    QList<QPointer<QTabWidget>> tabs;
    for (QTabWidget* t : W->findChildren<QTabWidget*>())
      tabs << t;
    if (tabs.isEmpty()) {
      press();
      return;
    }
    for (const QPointer<QTabWidget>& t : tabs)
      for (int p = 0; t && window && window->isVisible() && p < t->count(); ++p) {
        if (t->isTabEnabled(p)) {
          t->setCurrentIndex(p);
          Settle(1);
          press();
        }
      }
  }

private slots:
  void initTestCase() {
    fSandbox = std::make_unique<kvtest::XdgSandbox>();
    fDir = std::make_unique<kvtest::TempDir>();
    fOldTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", fDir->path().c_str(), 1);
    fCopy = (fDir->path() / "DEMO.kvw").string();
    kvtest::CopyDemoProject(fDir->path());
    // A timer does not fire again while its own handler runs: while one presses the buttons of a
    // dialog, the other closes the dialogs that those open.
    for (QTimer* t : {&fCloser, &fInnerCloser}) {
      connect(t, &QTimer::timeout, this, [this] { CloseModal(); });
      t->start(40);
    }
    Step("start the program", [this] {
      fProgram = std::make_unique<TProgram>();
      fProgram->Start("", {});
      while (!Win().TimerAttached())
        QTest::qWait(10);
    });
    SetSettingInteger(cvAutoSave, 0);
    SetSettingFlag(cvExitPrompt, false);
    ConfigShared.HelpFile = kvtest::TestDataPath("../../resources/help/index.html").string();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(screen.size(), QSize(ScreenWidth, ScreenHeight));
    Reopen();
  }

  void cleanupTestCase() {
    if (qEnvironmentVariableIsSet("KV_FIT_LIST"))
      for (const QString& s : Seen)
        qInfo("%s", qPrintable(s));
    Step("close the program", [this] {
      CloseWindows();
      Win().SetModified(false);
      Win().CloseAllItemWindows();
      ProjectItems().ZapItems();
      fProgram.reset();
    });
    fCloser.stop();
    fInnerCloser.stop();
    if (fOldTmp.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", fOldTmp.c_str(), 1);
    fDir.reset();
    fSandbox.reset();
  }

  void cleanup() {
    if (QTest::currentTestFailed())
      return;
    const QStringList faults = Faults;
    Faults.clear();
    QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join("\n")));
  }

  // The post editor keeps its buttons on the screen whatever height it was closed at.
  // The item editors keep their buttons on the screen whatever height they were closed at; the
  // post editor opens at the stored height when that fits.
  void itemEditorsFitAtAnyStoredHeight() {
    const struct {
      TItemTypes Kind;
      const char* Editor;
      int Height, Top, Left;
      bool KeepsFittingHeight;
    } editors[] = {
        {whTimPost, "TKVPostEditDlg", cvPostEditHeight, cvPostEditTop, cvPostEditLeft, true},
        {whStlCol, "TKVHLStanchEditDlg", cvStanchionEditHeight, cvStanchionEditTop,
         cvStanchionEditLeft, false},
        {whStlBeam, "TKVBeamEditDlg", cvBeamEditHeight, cvBeamEditTop, cvBeamEditLeft, false},
    };
    for (const auto& e : editors)
      for (const int stored : {5000, 820, 660, 100}) {
        const QString where = QString("%1 at a stored height of %2").arg(e.Editor).arg(stored);
        Restore();
        SetSettingInteger(e.Height, stored);
        SetSettingInteger(e.Top, 60);
        SetSettingInteger(e.Left, 40);
        int index = 0;
        while (index < ProjectItems().Count() && ProjectItems().ItemAt(index)->What() != e.Kind)
          ++index;
        QVERIFY2(ShowItem(index) != nullptr, qPrintable(where + ": no such item"));
        Step(where, [this] { Win().Action("actEdit")->trigger(); });
        QWidget* editor = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w->isVisible() && QString(w->metaObject()->className()) == e.Editor)
            editor = w;
        QVERIFY2(editor != nullptr, qPrintable(where + ": Edit opened no editor"));
        const QRect work = editor->screen()->availableGeometry();
        QVERIFY2(
            work.contains(editor->frameGeometry()),
            qPrintable(where +
                       QString(": the editor reaches %1").arg(editor->frameGeometry().bottom())));
        const int least = editor->minimumSizeHint().height();
        if (e.KeepsFittingHeight && stored >= least && stored + 20 <= work.height())
          QCOMPARE(editor->height(), stored);
        for (QPushButton* b : editor->findChildren<QPushButton*>())
          if (b->isVisible()) {
            const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
            QVERIFY2(work.contains(r),
                     qPrintable(where +
                                QString(": \"%1\" at %2").arg(Caption(b->text())).arg(r.bottom())));
          }
        CloseWindows();
      }
  }

  void mainCommandsOpenWindowsThatFit() {
    // The commands that end the program, close the project or only resize fonts are left out.
    static const QStringList skip = {"actExit",        "actFileClose", "actWinClose",
                                     "actWinCloseAll", "actLarger",    "actSmaller"};
    QList<QAction*> all;
    for (QAction* top : Win().menuBar()->actions())
      if (top->menu() != nullptr)
        all << MenuCommands(top->menu());
    for (QAction* a : Win().findChild<QToolBar*>("ToolBar1")->actions())
      if (!a->isSeparator() && !all.contains(a))
        all << a;
    // Menus that list files or documents are rebuilt as commands run.
    QList<QPointer<QAction>> actions;
    for (QAction* a : all)
      actions << a;
    for (const QPointer<QAction>& action : actions) {
      Restore();
      ShowItem(0);
      if (!action || skip.contains(action->objectName()) || !action->isEnabled())
        continue;
      QAction* a = action.data();
      Step("Main " + Caption(a->text()) + " (" + a->objectName() + ")", [&] {
        action->trigger();
        Settle();
        // An item editor that a command opened shows its pages and its buttons' dialogs too.
        for (QWidget* w : QApplication::topLevelWidgets())
          if (IsDialogWindow(w, &Win()) && w->objectName().endsWith("EditDlg"))
            CheckWindow(w);
        CloseWindows();
      });
    }
  }

  void itemEditorsAndTheirDialogsFit() {
    ForEachItem([this](int Index, const QString& Where) {
      for (const char* command : {"actEdit", "actStlCheck", "actPrint"}) {
        Restore();
        QAction* a = ShowItem(Index) ? Win().Action(command) : nullptr;
        if (a == nullptr || !a->isEnabled())
          continue;
        Step(Where + " " + command, [&] { a->trigger(); });
        // The editors are modeless: each one's buttons are pressed while it is up.
        QList<QPointer<QWidget>> up;
        for (QWidget* w : QApplication::topLevelWidgets())
          if (IsDialogWindow(w, &Win()))
            up << w;
        for (const QPointer<QWidget>& w : up)
          if (w && w->isVisible()) {
            CheckWindow(w);
            PressButtons(w, Where + " " + Describe(w));
          }
        Step(Where + " close " + command, [this] { CloseWindows(); });
      }
    });
  }

  void outputWindowCommandsFit() {
    ForEachItem([this](int Index, const QString& Where) {
      QStringList texts;
      if (auto* menu = Win().MdiArea()->activeSubWindow()->widget()->findChild<QMenu*>("View1"))
        for (QAction* a : MenuCommands(menu))
          if (a->data().toInt() > 0)
            texts << a->text();
      for (const QString& text : texts) {
        Restore();
        QWidget* window = ShowItem(Index);
        QMenu* menu = window ? window->findChild<QMenu*>("View1") : nullptr;
        if (menu == nullptr)
          return;
        for (QAction* a : MenuCommands(menu))
          if (a->text() == text && a->isEnabled()) {
            Step(Where + " > " + Caption(text), [&] {
              a->trigger();
              Settle();
              CloseWindows();
            });
            break;
          }
      }
    });
  }

  // Dialogs that the sweep above reaches only on particular data (a beam with a masonry bearing,
  // a script load, a faulty expression) or at the end (the exit and save questions), opened
  // through the routines the program calls.
  void dialogsOnParticularDataFit() {
    Restore();
    Step("masonry strength wizard", [] {
      std::string ref;
      MasonryStrengthWizard(ref, nullptr);
    });
    Step("script editor", [] {
      std::vector<std::string> lines = {"begin", "end."};
      EditScript(nullptr, "Item 1 script", lines, whStlBeam, 1);
    });
    Step("expression correction", [] {
      CorrectExpressionDialog("Beam 1, steel member: span effective length", "Unknown word", "2*x+",
                              24);
    });
    Step("exit question", [] {
      bool ask = true;
      ConfirmExit(nullptr, "Korvantis 7", ask);
    });
    Step("save changes question", [] { QuerySaveChanges("/home/user/Project.kvw"); });
    for (const char* shown :
         {"TBrickDialog", "TScriptEditor", "TEvalErrDlg", "TExitYNDialog", "TQuerySaveDlg"}) {
      const bool seen = std::any_of(Seen.begin(), Seen.end(),
                                    [shown](const QString& s) { return s.startsWith(shown); });
      QVERIFY2(seen, shown);
    }
  }
};

// The offscreen platform shows one 1024x768 screen.
int main(int argc, char** argv) {
  return kvtest::RunOnScreenOf<DialogFitTest>(ScreenWidth, ScreenHeight, argc, argv);
}

#include "DialogFitTest.moc"
