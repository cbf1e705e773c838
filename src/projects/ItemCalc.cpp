// Failed and flagged modes of a design and the base design operations.
#include "ItemCalc.h"

#include <string>
#include <string_view>
#include <vector>

bool TCalcItem::Calc(bool) {
  return true;
}
void TCalcItem::SetStlGrade(TStlGrade) {}

// Sets only the dead, live, total and BF entries to zero; any other duration in the array keeps
// what the caller left there.
void TCalcItem::FillReacts(int, TDurValueArray& a) {
  for (TLoadDur d : {duDead, duLive, duTotal, duBF})
    a.SetDurVal(d, 0);
}

std::string TCalcItem::ExtSectName() {
  return {};
}

std::string TCalcItem::FailMsg(int) {
  // An empty set ends here, so the prefix never stands without a mode after it; Op plays no part.
  if (FailModes.Empty())
    return {};
  return "Member fails: " + FailModeList(FailModes);
}

// The base holds no grade, so StlGrade() on a kind without its own override ends in Fail.
TStlGrade TCalcItem::GetStlGrade() {
  Fail("TCalcItem.SteelGrade called");
}
float TCalcItem::NetWidth() {
  return 0;
}
float TCalcItem::OAWidth() {
  return 0;
}
float TCalcItem::OWkgm() {
  return 0;
}
bool TCalcItem::Recalc(bool) {
  return false;
}
std::string TCalcItem::ShortSectName() {
  return {};
}

std::string TOwnedCalcItem::PrjMgrLine() {
  return "Item " + std::to_string(fId);
}

void TCalcItem::AddFailMode(TFailMode fm) {
  // A mode outside 0 to 31 is dropped without notice, and MemberFails() stays as it was.
  if (fm >= 0 && fm < 32)
    FailModes.Include(fm);
}

void TCalcItem::AddFlagMode(TFailMode fm) {
  if (fm >= 0 && fm < 32)
    FlagModes.Include(fm);
}

void TCalcItem::ClearFailModes() {
  FailModes.Clear();
  FlagModes.Clear();
}

std::string TCalcItem::FlagMsg(int FlagPC) const {
  if (FlagModes.Empty())
    return {};
  // More than one mode flagged exceed their values; one mode, whatever its words ("combined
  // bending and shear"), exceeds its value.
  int flagged = 0;
  // Counts modes rather than looking for " and " in the joined text, since one mode's own words
  // may hold it.
  for (int m = 0; m < FailModeCount; ++m)
    flagged += FlagModes.Contains(static_cast<TFailMode>(m)) ? 1 : 0;
  const std::string s = FailModeList(FlagModes);
  if (flagged > 1)
    return s + " exceed " + std::to_string(FlagPC) + "% of allowable values";
  return s + " exceeds " + std::to_string(FlagPC) + "% of allowable value";
}

std::string FailModeList(const TFailModes& modes) {
  std::vector<std::string_view> texts;
  for (int m = 0; m < FailModeCount; ++m)
    if (modes.Contains(static_cast<TFailMode>(m)))
      texts.push_back(FailModeText(static_cast<TFailMode>(m)));
  // "a", "a and b", "a, b and c".
  std::string s;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // With three texts, i = 1 gives ", " (2 is not 3) and i = 2 gives " and " (3 is 3).
    if (i > 0)
      s += i + 1 == texts.size() ? " and " : ", ";
    s += texts[i];
  }
  // The empty test must come first, as s[0] is read next; only a to z is shifted.
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z')
    s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}
