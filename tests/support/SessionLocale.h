// The locale of a user's session for the Qt tests that run the program under de_DE, fr_FR and C:
// the environment, the C library and the toolkit's default all of one locale, and the locale the
// test process started with put back afterwards.
#pragma once

#include <QLocale>
#include <QString>
#include <clocale>
#include <cstdlib>
#include <string>

namespace kvtest {

// Whether the machine has the locale (scripts/setup makes de_DE and fr_FR).
inline bool LocaleAvailable(const char* Name) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  const bool there = std::setlocale(LC_ALL, Name) != nullptr;
  std::setlocale(LC_ALL, before.c_str());
  return there;
}

// The first of the comma-decimal locales the tests compare with C that the machine lacks, or
// nullptr when it has them all.
inline const char* MissingCommaLocale() {
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"})
    if (!LocaleAvailable(name))
      return name;
  return nullptr;
}

// The program's locale, as a user's session gives it: the environment, the C library and the
// toolkit's default all of one locale.
inline void UseSessionLocale(const char* Name) {
  setenv("LC_ALL", Name, 1);
  std::setlocale(LC_ALL, Name);
  QLocale::setDefault(std::string(Name) == "C" ? QLocale::c() : QLocale(QString(Name).left(5)));
}

// The locale the test process had when this was made (in initTestCase), put back by Restore.
class StartLocale {
public:
  void Restore() const {
    unsetenv("LC_ALL");
    std::setlocale(LC_ALL, fC.c_str());
    QLocale::setDefault(fQt);
  }

private:
  QLocale fQt;
  std::string fC = std::setlocale(LC_ALL, nullptr);
};

} // namespace kvtest
