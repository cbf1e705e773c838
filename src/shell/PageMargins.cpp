// Page margins kept in the user INI file.
#include "shell/PageMargins.h"

#include "foundation/Dialogs.h"
#include "foundation/IniFiles.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace {

constexpr const char* Section = "Printing";
// Index i pairs each key with the member Side returns for i, so both lists must keep the order
// left, top, right, bottom.
constexpr const char* Keys[] = {"Margin left", "Margin top", "Margin right", "Margin bottom"};

// Points into M itself, so callers read or write the margin in place; i must be 0 to 3, as nothing
// checks it.
double* Side(TPageMargins& M, int i) {
  double* sides[] = {&M.Left, &M.Top, &M.Right, &M.Bottom};
  return sides[i];
}

// Numbers in files use "." whatever the locale.
std::string MmText(double Mm) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", Mm);
  std::string s = buf;
  // snprintf takes the decimal sign from the C locale, while from_chars in ParseMm accepts only a
  // point: "12,5" would stop at the comma and be rejected.
  for (char& c : s)
    if (c == ',')
      c = '.';
  return s;
}

bool ParseMm(const std::string& Text, double& Mm) {
  double v = 0;
  const auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), v);
  // The whole text must be a number, so "12.5 mm" fails; the negated range test also turns away
  // NaN, which from_chars can parse.
  if (ec != std::errc() || end != Text.data() + Text.size() || !(v >= 0 && v <= MaxPageMargin))
    return false;
  Mm = v;
  return true;
}

} // namespace

TPageMargins ReadPageMargins() {
  TPageMargins m;
  try {
    const TQRAIniFile ini(UserIniFileName());
    // ParseMm writes only on success, so a rejected value leaves that side at its default.
    for (int i = 0; i < 4; ++i)
      ParseMm(ini.ReadString(Section, Keys[i], ""), *Side(m, i));
    m.Paper = ini.ReadString(Section, "Paper", "");
  } catch (const std::exception&) {
    // An unreadable file is reported where the settings are read; printing goes on.
  }
  return m;
}

bool SavePageMargins(const TPageMargins& Margins) {
  try {
    TQRAIniFile ini(UserIniFileName());
    // Side needs a non-const object, hence the copy.
    TPageMargins m = Margins;
    for (int i = 0; i < 4; ++i)
      ini.SaveString(Section, Keys[i], MmText(*Side(m, i)));
    ini.SaveString(Section, "Paper", m.Paper);
    ini.Commit();
    return true;
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("Page margins save error: ") + e.what(),
                    "File: " + UserIniFileName());
    return false;
  }
}
