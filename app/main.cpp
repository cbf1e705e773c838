// The program: a small main over the libraries that the tests link too.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Korvantis");
  QMainWindow window;
  window.setObjectName("MainWindow");
  window.setWindowTitle("Korvantis");
  window.resize(1024, 720);
  window.show();
  return QApplication::exec();
}
