// The numbers an item reads from its project-file lines, read whole; see StoredNumbers.h.
#include "projects/StoredNumbers.h"

#include "foundation/StrUtils.h"

#include <algorithm>
#include <limits>

namespace {
// Digits that make a whole number beyond the range of int.
bool TooLarge(const std::string& Text) {
  double d = 0;
  return TryDotStrToFloat(Text, d) && TrimStr(Text).find('.') == std::string::npos;
}
} // namespace

bool TStoredNumbers::Keep(const std::string& Key, const std::string& Field, const std::string& Text,
                          bool Whole) {
  Forget(Key);
  fKept.push_back({Key, Field, Text, Whole});
  return false;
}

bool TStoredNumbers::ReadWhole(const std::string& Key, const std::string& Field,
                               const std::string& Text, int& Value) {
  int v = 0;
  if (!TrimStr(Text).empty() && !TryStrToWholeInt(Text, v)) {
    // A whole number too large to hold is held at the nearest one it can, for the range checks
    // to name; it is kept as read all the same.
    if (TooLarge(Text))
      Value = TrimStr(Text).starts_with('-') ? std::numeric_limits<int>::min()
                                             : std::numeric_limits<int>::max();
    return Keep(Key, Field, Text, true);
  }
  Forget(Key);
  Value = v;
  return true;
}

bool TStoredNumbers::ReadNumber(const std::string& Key, const std::string& Field,
                                const std::string& Text, float& Value) {
  double v = 0;
  if (!TrimStr(Text).empty() && !TryDotStrToFloat(Text, v))
    return Keep(Key, Field, Text, false);
  Forget(Key);
  Value = static_cast<float>(v);
  return true;
}

std::string TStoredNumbers::Saved(const std::string& Key, const std::string& Written) const {
  for (const TKept& k : fKept)
    if (k.Key == Key)
      return k.Text;
  return Written;
}

bool TStoredNumbers::Holds(const std::string& Key) const {
  return std::any_of(fKept.begin(), fKept.end(), [&](const TKept& k) { return k.Key == Key; });
}

void TStoredNumbers::Forget(const std::string& Key) {
  std::erase_if(fKept, [&](const TKept& k) { return k.Key == Key; });
}

std::string TStoredNumbers::Sentence(const TKept& k) {
  return k.Field + " \"" + k.Text + "\" is " +
         (!k.Whole           ? "not a number"
          : TooLarge(k.Text) ? "too large a whole number"
                             : "not a whole number");
}

std::vector<std::string> TStoredNumbers::Faults(const std::string& Only) const {
  std::vector<std::string> faults;
  for (const TKept& k : fKept)
    if (Only.empty() || (!k.Key.empty() && Only.find(k.Key[0]) != std::string::npos))
      faults.push_back(Sentence(k));
  return faults;
}

std::string TStoredNumbers::FaultOf(const std::string& Key) const {
  for (const TKept& k : fKept)
    if (k.Key == Key)
      return Sentence(k);
  return {};
}

std::string TStoredNumbers::Fault(const std::string& Only) const {
  const std::vector<std::string> faults = Faults(Only);
  return faults.empty() ? std::string() : faults.front();
}
