// Fixed sheet texts in the screen's number form.
#include "design/SheetNumbers.h"

#include "foundation/Codepage.h"
#include "foundation/StrUtils.h"

namespace {

bool IsDigitChar(char c) {
  return c >= '0' && c <= '9';
}

} // namespace

std::string ScreenDecimals(std::string_view Text) {
  // Kept as a string, since a separator outside ASCII takes more than one byte in UTF-8.
  const std::string point = CodePointsToUtf8(std::u32string(1, DecimalSeparator()));
  std::string out;
  out.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size(); ++i) {
    // The index tests come first so neither neighbour is read outside Text; the "." of ".5" or
    // "5." therefore stays, while "1.25" changes.
    if (Text[i] == '.' && i > 0 && i + 1 < Text.size() && IsDigitChar(Text[i - 1]) &&
        IsDigitChar(Text[i + 1]))
      out += point;
    else
      out += Text[i];
  }
  return out;
}
