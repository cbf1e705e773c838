// The numbers an item reads from its project-file lines, read whole; see StoredNumbers.h.
#include "projects/StoredNumbers.h"

#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"
#include "projects/ItemBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Digits that make a whole number beyond the range of int.
bool TooLarge(const std::string& Text) {
  double d = 0;
  return TryDotStrToFloat(Text, d) && TrimStr(Text).find('.') == std::string::npos;
}

// A number as the file writes one, and one a single-precision value holds: forty digits are a
// number, but none that can be designed with.
enum class TRead { Number, NoNumber, Beyond };
TRead ReadFloat(const std::string& Text, float& Value) {
  double v = 0;
  if (!TryDotStrToFloat(Text, v))
    return TRead::NoNumber;
  if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
    return TRead::Beyond;
  Value = static_cast<float>(v);
  return TRead::Number;
}

const char* const NotANumber = "is not a number";
const char* const BeyondANumber = "is beyond the range of a number";
} // namespace

std::string TFieldFault::Sentence() const {
  switch (Kind) {
  case TKind::Checked:
    return Field + " " + Why;
  case TKind::NotGiven:
    return Field + " is not given";
  case TKind::Refused:
    break;
  }
  return Field + " \"" + Text + "\" " + Why;
}

bool TStoredNumbers::Keep(TKept Kept) {
  Forget(Kept.Of.Key);
  fKept.push_back(std::move(Kept));
  return false;
}

bool TStoredNumbers::Refuse(const std::string& Key, const std::string& Field,
                            const std::string& Text, const std::string& Why) {
  return Refuse({Key, Field, Text, Why, TFieldFault::TKind::Refused});
}

bool TStoredNumbers::Refuse(TFieldFault Fault) {
  return Keep({std::move(Fault), 0.0f, true});
}

bool TStoredNumbers::ReadWhole(const std::string& Key, const std::string& Field,
                               const std::string& Text, int& Value) {
  int v = 0;
  if (!TrimStr(Text).empty() && !TryStrToWholeInt(Text, v)) {
    // A whole number too large to hold is held at the nearest one it can, for the range checks
    // to name; it is kept as read all the same.
    const bool large = TooLarge(Text);
    if (large)
      Value = TrimStr(Text).starts_with('-') ? std::numeric_limits<int>::min()
                                             : std::numeric_limits<int>::max();
    return Refuse(Key, Field, Text,
                  large ? "is too large a whole number" : "is not a whole number");
  }
  Forget(Key);
  Value = v;
  return true;
}

bool TStoredNumbers::ReadNumber(const std::string& Key, const std::string& Field,
                                const std::string& Text, float& Value) {
  float v = 0;
  if (!TrimStr(Text).empty()) {
    if (const TRead read = ReadFloat(Text, v); read != TRead::Number)
      return Refuse(Key, Field, Text, read == TRead::Beyond ? BeyondANumber : NotANumber);
  }
  Forget(Key);
  Value = v;
  return true;
}

float TStoredNumbers::ReadLength(const std::string& Key, const std::string& Text, double Most) {
  Forget(Key);
  if (TrimStr(Text).empty())
    return 0;
  float v = 0;
  // A number beyond what a single-precision value holds is held at the largest one of its sign:
  // it is a length, only one longer (or more negative) than any the item designs, and told so.
  if (const TRead read = ReadFloat(Text, v); read == TRead::Beyond)
    v = (TrimStr(Text).starts_with('-') ? -1 : 1) * std::numeric_limits<float>::max();
  else if (read != TRead::Number)
    v = std::numeric_limits<float>::quiet_NaN();
  if (!(v >= 0 && v <= Most))
    Keep({{Key, "", Text, NotANumber, TFieldFault::TKind::Refused}, v, false});
  return v;
}

bool TStoredNumbers::ReadSetting(const std::string& Key, const std::string& Field,
                                 const std::string& Text, int& Value) {
  if (ReadWhole(Key, Field, Text, Value))
    return true;
  fKept.back().Value = static_cast<float>(Value);
  fKept.back().Fault = false;
  return false;
}

void TStoredNumbers::KeepAsRead(const std::string& Key, const std::string& Field,
                                const std::string& Text) {
  Keep({{Key, Field, Text, {}, TFieldFault::TKind::Refused}, 0.0f, false});
}

std::string TStoredNumbers::Saved(const std::string& Key, const std::string& Written) const {
  for (const TKept& k : fKept)
    if (k.Of.Key == Key)
      return k.Of.Text;
  return Written;
}

std::string TStoredNumbers::SavedFor(const std::string& Key, float Now,
                                     const std::string& Written) const {
  for (const TKept& k : fKept)
    if (k.Of.Key == Key && (k.Value == Now || (std::isnan(k.Value) && std::isnan(Now))))
      return k.Of.Text;
  return Written;
}

bool TStoredNumbers::Holds(const std::string& Key) const {
  return std::any_of(fKept.begin(), fKept.end(), [&](const TKept& k) { return k.Of.Key == Key; });
}

void TStoredNumbers::Forget(const std::string& Key) {
  std::erase_if(fKept, [&](const TKept& k) { return k.Of.Key == Key; });
}

bool TStoredNumbers::Empty() const {
  return std::none_of(fKept.begin(), fKept.end(), [](const TKept& k) { return k.Fault; });
}

std::vector<std::string> TStoredNumbers::Faults(const std::string& Only) const {
  std::vector<std::string> faults;
  for (const TKept& k : fKept)
    if (k.Fault &&
        (Only.empty() || (!k.Of.Key.empty() && Only.find(k.Of.Key[0]) != std::string::npos)))
      faults.push_back(k.Of.Sentence());
  return faults;
}

std::string TStoredNumbers::FaultOf(const std::string& Key) const {
  for (const TKept& k : fKept)
    if (k.Of.Key == Key)
      return k.Of.Sentence();
  return {};
}

const TFieldFault* TStoredNumbers::RefusalOf(const std::string& Key) const {
  for (const TKept& k : fKept)
    if (k.Of.Key == Key)
      return &k.Of;
  return nullptr;
}

std::string TStoredNumbers::Fault(const std::string& Only) const {
  const std::vector<std::string> faults = Faults(Only);
  return faults.empty() ? std::string() : faults.front();
}

void ReadUniqueId(TBaseItem& Item, const std::string& Text) {
  // An id that is no whole number of 1 to 99999999 is not taken for another ("1e9" is not 1, which
  // another item may hold): it is told and written back as read, and the item takes an id of its
  // own once the whole file is read, above every id the file holds.
  constexpr int Highest = 99999999;
  TStoredNumbers read;
  int id = 0;
  std::string fault;
  if (!read.ReadWhole("#", "The unique id", Text, id))
    fault = read.Fault();
  else if (TrimStr(Text).empty())
    fault = "The unique id is not given";
  else if (id < 1 || id > Highest)
    fault = "The unique id \"" + TrimStr(Text) + "\" is outside the range 1 to " +
            std::to_string(Highest);
  if (fault.empty()) {
    Item.SetUniqueId(id);
    return;
  }
  Item.KeepRefusedUniqueId(Text);
  ShowTaskWarning("Item " + std::to_string(Item.Id()) + " error",
                  fault + " in the project file: it is kept as read, and the item is given an id "
                          "of its own");
}
