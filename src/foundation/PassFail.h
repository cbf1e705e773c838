// Texts chosen by a Boolean that calculation lines, project-file lines, XML and QA lines share.
#pragma once

#include <string>

// Closes a check line of a calculation: " OK" when the check passes, else an emphasised " FAIL".
const std::string& PassFailMark(bool Passes);

// A Boolean as written in project-file lines, XML and QA lines: "Y" for true, "N" for false.
const std::string& BoolText(bool Value);
