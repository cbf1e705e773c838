// The program as main() starts it: the core wiring, the Qt services, the main window and its
// output windows. The program-level test builds the same object, so that what it checks is what
// the user runs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TBaseItem;
class TMainWin;
class TQtDialogService;
class TQtViewerHost;

class TProgram {
public:
  // Installs the core and the Qt services and creates the main window (not yet shown). Needs a
  // QApplication.
  TProgram();
  ~TProgram();
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  // Chooses the project to open from the command line (or the last project) and shows the window.
  void Start(const std::string& CommandLine, const std::vector<std::string>& Args);

  TMainWin& Window() { return *fWindow; }

private:
  std::unique_ptr<TMainWin> fWindow;
  std::unique_ptr<TQtDialogService> fDialogs;
  std::unique_ptr<TQtViewerHost> fViewerHost;
  std::function<void(TBaseItem&, bool)> fPreviousShow;
};
