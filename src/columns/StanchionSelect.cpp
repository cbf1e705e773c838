// Section choice of a steel column over the chains of the section list.
#include "columns/StanchionSelect.h"

#include "design/BaseSteelSec.h"
#include "design/SteelSectionList.h"

#include <algorithm>

TStanchionChoice ChooseStanchionSection(TStlOrder Order, const std::string& UseWhat,
                                        TUseAdvSteel Adv,
                                        const std::function<bool(TBaseStlSection&)>& Check) {
  TStanchionChoice choice;
  const std::string families = UseWhat.empty() ? std::string(1, 'C') : UseWhat;
  TBaseStlSection* last = nullptr;
  for (TBaseStlSection* cur = SectionChainHead[Order]; cur != nullptr; cur = cur->Next[Order]) {
    last = cur;
    if (families.find(cur->SecCode()) == std::string::npos)
      continue;
    if (cur->IsAdvance() && Adv == uAdvIgnore)
      continue;
    if (!Check(*cur))
      continue;
    if (cur->IsAdvance() && Adv == uAdvFlag) {
      choice.SkippedAdvance.push_back(cur);
      continue;
    }
    choice.Section = cur;
    choice.Adequate = true;
    return choice;
  }
  // Nothing allowed passes: the heaviest (or deepest) section of the chain, of whatever family,
  // so that the sheet shows how far the loads are beyond the list.
  choice.Section = last;
  return choice;
}

std::string AdvanceSkippedNote(const TBaseStlSection& Sec) {
  return "<n>Non BS4 Advance section " + Sec.LongName() + " would also be suitable";
}

void InsertNoteAfterSectionLine(std::vector<std::string>& Lines, const std::string& Note) {
  const auto it = std::find_if(Lines.begin(), Lines.end(), [](const std::string& s) {
    return s.find("<s>") != std::string::npos;
  });
  if (it != Lines.end())
    Lines.insert(it + 1, {"", Note});
}

bool S275HollowWarningDue(unsigned& LastTime, unsigned Now) {
  // More than 2000 hundredths past the last question; a clock that passed midnight starts again.
  if (Now >= LastTime && Now - LastTime <= 2000)
    return false;
  LastTime = Now;
  return true;
}
