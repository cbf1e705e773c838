// The beam editor's tests run in the real main window over the demonstration project (a dead and
// live project: two loads-only beams, a steel, a timber and a flitch beam). The main window's
// requests pass through a counter, and the editor's commit questions are answered from a queue
// as they show.
#pragma once

#include "beam/BeamWindows.h"
#include "beam/ui/KVBeamEdit.h"
#include "beam/ui/QtViewerHost.h"
#include "core/InstallCore.h"
#include "design/SteelSectionList.h"
#include "foundation/GenMsg.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "foundation/ui/FormFuncs.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"
#include "support/EditorTyping.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>

namespace beamedittest {

// Counts every request that reaches the main window, then hands it on.
class CountingHandler : public TMainMsgHandler {
public:
  TMainMsgHandler* Inner = nullptr;
  std::map<unsigned, int> Counts;
  std::intptr_t HandleMainMessage(unsigned Msg, std::intptr_t WParam,
                                  std::intptr_t LParam) override {
    ++Counts[Msg];
    return Inner ? Inner->HandleMainMessage(Msg, WParam, LParam) : 0;
  }
  void MessagePosted() override {
    if (Inner)
      Inner->MessagePosted();
  }
};

// Answers the commit questions ("&Apply changes", "Abandon changes", "Cancel") in the order
// queued, and records the question of each.
class QuestionAnswerer : public QObject {
public:
  std::deque<QString> Answers;
  QStringList Asked;

  QuestionAnswerer() {
    fTimer.setInterval(10);
    connect(&fTimer, &QTimer::timeout, this, [this] { Tick(); });
    fTimer.start();
  }

private:
  void Tick() {
    auto* dlg = qobject_cast<TConfirmDlg*>(QApplication::activeModalWidget());
    if (!dlg || !dlg->isVisible() || dlg == fLast)
      return;
    fLast = dlg;
    Asked << dlg->pnBody->text();
    const QString answer = Answers.empty() ? QString("Cancel") : Answers.front();
    if (!Answers.empty())
      Answers.pop_front();
    QPushButton* b = answer == "Apply"     ? dlg->btApply
                     : answer == "Abandon" ? dlg->btAbandon
                                           : dlg->btCancel;
    b->click();
  }
  QTimer fTimer;
  QPointer<TConfirmDlg> fLast;
};

// Each character is one key press sent to the widget that has the focus at that moment, with
// the events it queues handled before the next key, as typing does; "\n" is Return, "\t" Tab.
inline void Type(const QString& Keys) {
  for (const QChar c : Keys) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY2(target != nullptr, "no widget has the focus");
    if (c == '\n')
      QTest::keyClick(target, Qt::Key_Return);
    else if (c == '\t')
      QTest::keyClick(target, Qt::Key_Tab);
    else
      QTest::keyClick(target, c.toLatin1());
    QCoreApplication::processEvents();
  }
}

class Fixture {
public:
  Fixture() {
    sandbox = std::make_unique<kvtest::XdgSandbox>();
    dialogs = std::make_unique<kvtest::ScriptedDialogs>();
    InitIniLocations();
    InstallCore();
    std::string sections = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
    LoadSteelDataFile(sections);
    win = std::make_unique<TMainWin>(
        nullptr, QString("TKorvantis7BeamEdit%1").arg(QCoreApplication::applicationPid()));
    host = std::make_unique<TQtViewerHost>(*win);
    SetViewerHost(host.get());
    SetSettingInteger(cvAutoSave, 0);
    SetSettingFlag(cvExitPrompt, false);
    BeamWindowHooks.EditBeamItem = [this](int Id, int Page) { EditBeamItem(Id, Page, win.get()); };
    win->show();
    QVERIFY(win->OpenFile(kvtest::DemoProjectPath().string()));
    // What opening the project posted (tiling the windows, which closes item editors) is done
    // before the test starts.
    for (int i = 0; i < 100 && PostedMessageCount() > 0; ++i) {
      DispatchPostedMessages();
      QCoreApplication::processEvents();
    }
    counter.Inner = SetMainWindow(&counter);
  }

  ~Fixture() {
    if (TKVBeamEditDlg* dlg = Editor()) {
      dlg->SetChanged(TKVBeamEditDlg::grLoads, false);
      for (int g = 0; g < TKVBeamEditDlg::grCount; ++g)
        dlg->SetChanged(static_cast<TKVBeamEditDlg::TGroup>(g), false);
      delete dlg;
    }
    SetMainWindow(counter.Inner);
    BeamWindowHooks.EditBeamItem = nullptr;
    win->CloseAllItemWindows();
    SetViewerHost(nullptr);
    win.reset();
    host.reset();
    FreeSteelSections();
    ShellClosing = false;
    ShellBusy = false;
    ProjectLoading = false;
    dialogs.reset();
    sandbox.reset();
  }

  // The open beam editor, found as the main window finds it.
  static TKVBeamEditDlg* Editor() {
    return qobject_cast<TKVBeamEditDlg*>(
        reinterpret_cast<QWidget*>(SendToMainWindow(WM_GETBEAMEDITDLG, 0, 0)));
  }
  TKVBeamEditDlg* Open(int Id, int Page = 0) {
    EditBeamItem(Id, Page, win.get());
    return Editor();
  }
  // The project file Project opened as the Open command opens it (what the opening posted done),
  // and beam Id in the editor on the page whose tab reads Page; null when a step fails.
  TKVBeamEditDlg* OpenOnPage(const std::filesystem::path& Project, int Id, const QString& Page) {
    win->CloseAllItemWindows();
    if (!win->OpenFile(Project.string()))
      return nullptr;
    for (int i = 0; i < 100 && PostedMessageCount() > 0; ++i) {
      DispatchPostedMessages();
      QCoreApplication::processEvents();
    }
    TKVBeamEditDlg* dlg = Open(Id);
    if (dlg == nullptr || !kvtest::ShowBeamEditorPage(dlg, Page))
      return nullptr;
    return dlg;
  }
  // Apply clicked: what the program said ("" when nothing).
  std::string Apply(TKVBeamEditDlg* Dlg) {
    const std::size_t told = dialogs->messages.size();
    QTest::mouseClick(Dlg->btApply, Qt::LeftButton);
    QCoreApplication::processEvents();
    return kvtest::MessagesSince(*dialogs, told);
  }
  // A new beam by Ctrl+B in the main window, as the user makes one: the editor opens on it and
  // the user's click into it makes it the active window. Null when it did not open.
  TKVBeamEditDlg* NewBeamByKeys() {
    win->activateWindow();
    if (!QTest::qWaitForWindowActive(win.get()))
      return nullptr;
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : win.get(), Qt::Key_B, Qt::ControlModifier);
    TKVBeamEditDlg* dlg = Editor();
    if (dlg == nullptr)
      return nullptr;
    QTest::qWait(50); // what adding the item posted (the project manager's selection) is done
    dlg->activateWindow();
    return QTest::qWaitForWindowActive(dlg) ? dlg : nullptr;
  }
  int Count(unsigned Msg) const {
    const auto it = counter.Counts.find(Msg);
    return it == counter.Counts.end() ? 0 : it->second;
  }

  std::unique_ptr<kvtest::XdgSandbox> sandbox;
  std::unique_ptr<kvtest::ScriptedDialogs> dialogs;
  std::unique_ptr<TMainWin> win;
  std::unique_ptr<TQtViewerHost> host;
  CountingHandler counter;
  QuestionAnswerer answers;
};

} // namespace beamedittest
