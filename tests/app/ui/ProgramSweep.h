// What the tests that sweep the running program through its commands share: letting the event loop
// run what a step posted, reading captions as the user reads them, listing a menu's commands, a
// watchdog that ends a test whose step hangs, and a sink for the addresses the program hands to the
// desktop, so that nothing leaves the test.
#pragma once

#include "projects/ItemBase.h"
#include "projects/ItemTypes.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QObject>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <unistd.h>

namespace kvtest {

// Lets the event loop run what the last step posted (main-window messages, deferred deletes).
inline void Settle(int Rounds = 4) {
  for (int i = 0; i < Rounds; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A caption as the user reads it: without the accelerator marks.
inline QString Caption(QString Text) {
  Text.replace("&&", "\x01").remove('&').replace('\x01', '&');
  return Text.trimmed();
}

// The commands of a menu, those of its submenus in their place.
inline QList<QAction*> MenuCommands(QMenu* Menu) {
  QList<QAction*> list;
  for (QAction* a : Menu->actions()) {
    if (a->isSeparator() || !a->isVisible())
      continue;
    if (a->menu() != nullptr)
      list << MenuCommands(a->menu());
    else
      list << a;
  }
  return list;
}

// Shows an item's page and, for a beam, its steel and timber design pages as well.
inline void ShowItemPages(TBaseItem& Item) {
  Item.Disp(true);
  const TItemTypes kind = Item.What();
  if (kind == whStlBeam || kind == whStlTimBeam)
    Item.StlDisp(doDefault);
  if (kind == whTimBeam || kind == whStlTimBeam)
    Item.TimDisp(doDefault);
}

// Ends the process (exit code 3) when an armed step outlives its limit; OnHang, called from the
// watchdog's own thread with the limit, says which step it was and must not allocate.
class TWatchdog {
public:
  explicit TWatchdog(void (*OnHang)(int LimitMs))
      : fOnHang(OnHang), fThread([this] {
          while (!fStop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const long long deadline = fDeadline;
            if (deadline != 0 && NowMs() > deadline) {
              fOnHang(fLimit.load());
              _exit(3);
            }
          }
        }) {}
  ~TWatchdog() {
    fStop = true;
    fThread.join();
  }
  TWatchdog(const TWatchdog&) = delete;
  TWatchdog& operator=(const TWatchdog&) = delete;

  void Arm(int LimitMs) {
    fLimit = LimitMs;
    fDeadline = NowMs() + LimitMs;
  }
  void Disarm() { fDeadline = 0; }

private:
  static long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void (*fOnHang)(int);
  std::atomic<long long> fDeadline{0};
  std::atomic<int> fLimit{0};
  std::atomic<bool> fStop{false};
  std::thread fThread;
};

// Takes every address the program hands to the desktop (browser, file manager, mail) and passes
// it to Record, when given, instead of opening it.
class TUrlSink : public QObject {
  Q_OBJECT
public:
  explicit TUrlSink(std::function<void(const QUrl&)> Record = {}) : fRecord(std::move(Record)) {
    for (const char* scheme : {"http", "https", "file", "mailto", "ftp"})
      QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  ~TUrlSink() override {
    for (const char* scheme : {"http", "https", "file", "mailto", "ftp"})
      QDesktopServices::unsetUrlHandler(scheme);
  }
public slots:
  void Open(const QUrl& Url) {
    if (fRecord)
      fRecord(Url);
  }

private:
  std::function<void(const QUrl&)> fRecord;
};

} // namespace kvtest
