// The program: a small main over the libraries that the tests link too.
#include "foundation/ui/QtDialogs.h"
#include "foundation/ui/QtPlatformHooks.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Korvantis");
  InstallQtPlatformHooks();

  QMainWindow window;
  window.setObjectName("MainWindow");
  window.setWindowTitle("Korvantis");
  window.resize(1024, 720);
  TQtDialogService dialogs(&window);
  window.show();
  return QApplication::exec();
}
