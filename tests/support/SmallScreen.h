// Runs a Qt test class on the offscreen platform showing one screen of the given size, described
// in a file the platform reads at start: dialogs that must fit a small monitor are tried on one,
// and what follows the screen's resolution on a screen of another (Dpi, the pixels per inch the
// window system gives).
#pragma once

#include <QApplication>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace kvtest {

template <class TTest>
int RunOnScreenOf(int Width, int Height, int argc, char** argv, int Dpi = 96) {
  namespace fs = std::filesystem;
  const fs::path config =
      fs::temp_directory_path() / ("kv-screen-" + std::to_string(::getpid()) + ".json");
  {
    std::ofstream out(config);
    out << "{ \"screens\": [ { \"name\": \"Small\", \"x\": 0, \"y\": 0, \"width\": " << Width
        << ", \"height\": " << Height << ", \"logicalDpi\": " << Dpi
        << ", \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }\n";
  }
  const std::string platform = "offscreen:configfile=" + config.string();
  setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
  int result = 0;
  {
    QApplication app(argc, argv);
    TTest test;
    result = QTest::qExec(&test, argc, argv);
  }
  std::error_code ignored;
  fs::remove(config, ignored);
  return result;
}

} // namespace kvtest
