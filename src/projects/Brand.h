// The brand record: the version text the project file, the QA file, the program information and
// the program-version request show. It holds the texts this build was made with from the start
// of the process; the core start-up fills it again, so nothing can leave another version behind.
#pragma once

#include <string>

struct TBrand {
  std::string VerStr; // such as "7.21"
  std::string BuildDate;
  std::string Compiler;
};

extern TBrand Brand;

// The texts of this build: the version of the build description, the day the build was
// configured ("28 Sep 2021") and the compiler.
TBrand BuildBrand();
