// The page margins of printed and PDF pages, chosen in the page setup dialog and kept in the user
// INI file (section "Printing", in millimetres).
#pragma once

struct TPageMargins {
  double Left = 15, Top = 15, Right = 15, Bottom = 15; // millimetres
  bool operator==(const TPageMargins&) const = default;
};

// The largest margin taken from the file; a value outside 0 to this, or not a number, gives the
// standard 15 mm for that side.
inline constexpr double MaxPageMargin = 100;

// The stored margins (the standard ones when nothing is stored or the file cannot be read).
TPageMargins ReadPageMargins();
// Stores the margins; false after reporting a file that could not be written.
bool SavePageMargins(const TPageMargins& Margins);
