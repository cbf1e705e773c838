// The timber post editor of the program on a 1024x768 screen with fresh settings, opened on the
// demonstration project's post by the Edit command: it may be made taller down to 20 pixels above
// the screen's bottom, and never has a most height below its least height.
#include "app/ui/ProgramHarness.h"
#include "columns/KVTimberPost.h"
#include "columns/ui/PostEdit.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "shell/ui/Main.h"
#include "support/SmallScreen.h"
#include "support/TestData.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;

} // namespace

class PostEditSmallScreenUiTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

private slots:
  void init() {
    Start();
    QVERIFY(!OpenDemo().empty());
  }
  void cleanup() {
    if (TKVPostEditDlg* d = PostEditor()) {
      d->LoadGather();
      d->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Stop();
  }

  // At the fresh settings' top (a fifth of the screen down) the room left is less than the
  // editor needs: its most height is its least. Placed higher, it may grow to 20 pixels above
  // the bottom of the screen.
  void mostHeightIsNeverBelowTheLeastAndReachesTheScreensFoot() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, ScreenWidth, ScreenHeight));
    int post = 0;
    while (post < ProjectItems().Count() && ProjectItems().ItemAt(post)->What() != whTimPost)
      ++post;
    QVERIFY(post < ProjectItems().Count());
    for (const int top : {static_cast<int>(SettingInteger(cvPostEditTop)), 40}) {
      SetSettingInteger(cvPostEditTop, top);
      ProjectItems().ItemAt(post)->Disp(true);
      QTRY_COMPARE(PostedMessageCount(), std::size_t{0});
      Win().Action("actEdit")->trigger();
      TKVPostEditDlg* d = PostEditor();
      QVERIFY(d != nullptr && d->isVisible());
      QApplication::setActiveWindow(d);
      QTest::qWait(50);
      const QString at = QString("top %1: least %2, most %3")
                             .arg(d->frameGeometry().top())
                             .arg(d->minimumHeight())
                             .arg(d->maximumHeight());
      QVERIFY2(d->maximumHeight() >= d->minimumHeight(), qPrintable(at));
      QVERIFY2(d->maximumHeight() >= d->minimumSizeHint().height(), qPrintable(at));
      const int frame = d->frameGeometry().height() - d->height();
      const int foot = ScreenHeight - d->frameGeometry().top() - frame - 20;
      QCOMPARE(d->maximumHeight(), std::max(d->minimumHeight(), foot));
      // Made as tall as it may be, it is that tall.
      d->resize(d->width(), d->maximumHeight());
      QApplication::processEvents();
      QCOMPARE(d->height(), d->maximumHeight());
      d->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
};

// The offscreen platform shows one 1024x768 screen.
int main(int argc, char** argv) {
  return kvtest::RunOnScreenOf<PostEditSmallScreenUiTest>(ScreenWidth, ScreenHeight, argc, argv);
}

#include "PostEditSmallScreenUiTest.moc"
