// Acting on a modal dialog from a Qt test: a modal dialog runs its own event loop, so the test
// acts from a timer once the dialog is shown.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kvtest {

// Runs Act on the first visible top-level widget of type T once it is shown.
template <class T> void WhenShown(std::function<void(T*)> Act) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, Act] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* t = qobject_cast<T*>(w); t != nullptr && t->isVisible()) {
        timer->stop();
        timer->deleteLater();
        Act(t);
        return;
      }
    }
  });
  timer->start();
}

} // namespace kvtest
