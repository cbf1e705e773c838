// The brand record: the version text the project file, the QA file and the program information
// show. The program fills it before the main window is created.
#pragma once

#include <string>

struct TBrand {
  std::string VerStr = "7.0"; // such as "7.21"
  std::string BuildDate;
  std::string Compiler;
};

extern TBrand Brand;

// The current user's initials as written into project files; the configuration sets them.
extern std::string UserInitials;
