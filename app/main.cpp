// The program: a small main over the libraries that the tests link too.
#include "app/Program.h"

#include <QApplication>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  TProgram program;
  std::string commandLine;
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) {
    commandLine += (i ? " " : "") + std::string(argv[i]);
    if (i > 0)
      args.emplace_back(argv[i]);
  }
  program.Start(commandLine, args);
  return QApplication::exec();
}
