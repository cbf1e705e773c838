// The demonstration project opened in the running program, for the Qt tests that drive it through
// its windows: a copy (so that the test may change it) read through the main window's Open, with
// what the opening posts (the tiling of its windows, the project manager's update) run before the
// test goes on.
#pragma once

#include "foundation/GenMsg.h"
#include "projects/ItemManager.h"
#include "shell/ui/Main.h"
#include "support/TestData.h"

#include <QCoreApplication>
#include <QtTest>
#include <filesystem>

namespace kvtest {

// Whether the main window is made the active window once the project is open, for tests whose
// keys and clicks go to it.
enum class TDemoWindow { AsOpened, Activated };

// Copies the demonstration project into Folder and opens the copy in Win. Answers the copy, or an
// empty path once the failure is recorded: the project did not open, not with its nine items, the
// opening left requests posted or the shell busy, or the window did not become active.
// How long the opening's posted requests may take to run: a sanitized build on a busy machine
// takes seconds where a plain one takes milliseconds, and the wait ends as soon as they have run.
inline constexpr int kOpeningSettles = 60'000;

[[nodiscard]] inline std::filesystem::path OpenDemo(TMainWin& Win,
                                                    const std::filesystem::path& Folder,
                                                    TDemoWindow Window = TDemoWindow::AsOpened) {
  const auto holds = [](bool Ok, const char* What, int Line) {
    return QTest::qVerify(Ok, What, "", __FILE__, Line);
  };
  const std::filesystem::path copy = CopyDemoProject(Folder);
  if (!holds(Win.OpenFile(copy.string()), "Win.OpenFile(copy)", __LINE__) ||
      !QTest::qCompare(ProjectItems().Count(), 9, "ProjectItems().Count()", "9", __FILE__,
                       __LINE__) ||
      !holds(QTest::qWaitFor([] { return PostedMessageCount() == 0; }, kOpeningSettles),
             "no request left posted by the opening", __LINE__))
    return {};
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  if (!holds(!ShellBusy, "!ShellBusy", __LINE__))
    return {};
  if (Window == TDemoWindow::Activated) {
    Win.activateWindow();
    if (!holds(QTest::qWaitForWindowActive(&Win), "the main window is active", __LINE__))
      return {};
  }
  return copy;
}

} // namespace kvtest
