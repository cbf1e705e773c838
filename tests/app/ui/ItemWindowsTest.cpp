// Item output windows on the offscreen platform: opening the demonstration project and showing a
// beam and a text page gives each an output window (TViewer) with the item's lines under the page
// heading, its caption, content kind and colour.
#include "beam/ui/QtViewerHost.h"
#include "core/InstallCore.h"
#include "design/BeamDesignMembers.h"
#include "design/SteelSectionList.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "shell/ui/Main.h"
#include "shell/ui/Viewer.h"
#include "support/CoreSession.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>
#include <memory>

// Each test runs against its own core session and main window: init builds the sandbox, scripted
// dialogs, core, window and viewer host in that order, and cleanup takes them down again. The
// tests open the demonstration project, clear the item windows, show the items at indexes 0 and 5,
// and find each one's subwindow by using the item's WinNo as its tag. They then check window state
// and geometry, or the viewer's content and painted pixels.
class ItemWindowsTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<kvtest::XdgSandbox> sandbox;
  std::unique_ptr<kvtest::ScriptedDialogs> dialogs;
  std::unique_ptr<TMainWin> win;
  std::unique_ptr<TQtViewerHost> host;

  // Gives null both when no subwindow carries the item's number and when its widget is not a
  // TViewer, so callers check the result first.
  TViewer* ViewerOf(TBaseItem* Item) const {
    QMdiSubWindow* sub = win->SubWindowWithTag(Item->WinNo());
    return sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr;
  }

private slots:
  void init() {
    sandbox = std::make_unique<kvtest::XdgSandbox>();
    dialogs = std::make_unique<kvtest::ScriptedDialogs>();
    kvtest::StartCoreInSandbox(); // as the program does, inside the sandbox
    // The process id keeps the name different between test processes running at the same time.
    win = std::make_unique<TMainWin>(
        nullptr, QString("TKorvantis7ItemWin%1").arg(QCoreApplication::applicationPid()));
    host = std::make_unique<TQtViewerHost>(*win);
    SetViewerHost(host.get());
    SetSettingInteger(cvAutoSave, 0);
    SetSettingFlag(cvExitPrompt, false);
    win->show();
    // Runs the event loop until the timer is attached, so no test body starts before that.
    QTRY_VERIFY(win->TimerAttached());
  }

  void cleanup() {
    // Item windows close while the main window and the host still exist; the host is then
    // unregistered before it is destroyed, so no dangling pointer stays registered.
    win->CloseAllItemWindows();
    SetViewerHost(nullptr);
    win.reset();
    host.reset();
    kvtest::EndCoreInSandbox();
    dialogs.reset();
    sandbox.reset();
  }

  void aWindowOpenedWhileAnotherIsMaximisedIsAnOrdinaryFramedWindow() {
    QVERIFY(win->OpenFile(kvtest::DemoProjectPath().string()));
    TBaseItem* beam = ProjectItems().ItemAt(0);
    TBaseItem* text = ProjectItems().ItemAt(5);
    win->CloseAllItemWindows();
    beam->Disp(true);
    QMdiSubWindow* first = win->SubWindowWithTag(beam->WinNo());
    QVERIFY(first != nullptr);
    first->showMaximized();
    QVERIFY(first->isMaximized());

    text->Disp(true);
    QMdiSubWindow* second = win->SubWindowWithTag(text->WinNo());
    QVERIFY(second != nullptr);
    // Neither is maximised: the new window has its frame and title, and both take part in tiling.
    QVERIFY(!second->isMaximized());
    // Showing the second window must also have taken the first out of its maximised state.
    QVERIFY(!first->isMaximized());
    QVERIFY(second->windowTitle().contains(QString::fromStdString(text->GetCaption())));
    // One smaller dimension is enough: only a window that fills the viewport both ways fails.
    QVERIFY(second->geometry().width() < win->MdiArea()->viewport()->width() ||
            second->geometry().height() < win->MdiArea()->viewport()->height());
    win->MdiArea()->tileSubWindows();
    QVERIFY(!first->geometry().intersects(second->geometry()));
  }

  void beamAndTextPageShowTheirLinesUnderTheHeading() {
    QVERIFY(win->OpenFile(kvtest::DemoProjectPath().string()));
    QCOMPARE(ProjectItems().Count(), 9);
    TBaseItem* beam = ProjectItems().ItemAt(0);
    TBaseItem* text = ProjectItems().ItemAt(5);
    win->CloseAllItemWindows();
    beam->Disp(true);
    text->Disp(true);

    TViewer* bv = ViewerOf(beam);
    QVERIFY(bv != nullptr);
    QCOMPARE(bv->Content, vcLoads);
    QCOMPARE(bv->ColorNo(), 21);
    QVERIFY(bv->AssocObj == beam);
    QCOMPARE(bv->windowTitle().toStdString(), beam->GetCaption());
    QVERIFY(bv->Lines() == beam->DispLines);
    bool namesBeam = false;
    for (const std::string& l : bv->Lines())
      namesBeam = namesBeam || l.find("B1 Trimmer to stair opening") != std::string::npos;
    QVERIFY(namesBeam);

    TViewer* tv = ViewerOf(text);
    QVERIFY(tv != nullptr);
    QCOMPARE(tv->Content, vcPrjText);
    QCOMPARE(tv->ColorNo(), 31);
    QVERIFY(tv->Lines() == text->ViewText());
    // The text page was shown last, so its window must be the active one.
    QVERIFY(win->MdiArea()->activeSubWindow() == win->SubWindowWithTag(text->WinNo()));

    // Painted, the window shows the heading above the lines, not an empty background.
    QVERIFY(bv->HeadingOffset() > 0);
    const QImage image = bv->grab().toImage();
    // One pixel near the bottom right corner stands for the background; in an 800 by 600 image it
    // is (770, 595).
    const QRgb background = image.pixel(image.width() - 30, image.height() - 5);
    int inked = 0;
    // Samples every second pixel both ways: 800 by 600 gives 400 × 300 = 120000 samples, of which
    // more than 500 must differ from the background.
    for (int y = 0; y < image.height(); y += 2)
      for (int x = 0; x < image.width(); x += 2)
        inked += image.pixel(x, y) != background ? 1 : 0;
    QVERIFY(inked > 500);
    // Logged before the count is compared, so a failure there shows which dialogs appeared.
    for (const auto& t : dialogs->tasks)
      qWarning("task: %s | %s | %s", t.Title.c_str(), t.Text.c_str(), t.Footer.c_str());
    for (const auto& m : dialogs->messages)
      qWarning("message: %s", m.Msg.c_str());
    QCOMPARE(dialogs->ModalCount(), std::size_t{0});
  }
};

QTEST_MAIN(ItemWindowsTest)
#include "ItemWindowsTest.moc"
