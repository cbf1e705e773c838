// The page margins of printed and PDF pages and the paper of PDF files, chosen in the page setup
// dialog and kept in the user INI file (section "Printing", margins in millimetres).
#pragma once

#include <string>

struct TPageMargins {
  double Left = 15, Top = 15, Right = 15, Bottom = 15; // millimetres
  std::string Paper; // the paper's name ("A4", "Letter"); empty: the locale's
  bool operator==(const TPageMargins&) const = default;
};

// The largest margin taken from the file; a value outside 0 to this, or not a number, gives the
// standard 15 mm for that side.
inline constexpr double MaxPageMargin = 100;

// The stored margins (the standard ones when nothing is stored or the file cannot be read).
TPageMargins ReadPageMargins();
// Stores the margins; false after reporting a file that could not be written.
bool SavePageMargins(const TPageMargins& Margins);
