// The page of a beam's design member window: see MemberWindow.h.
#include "design/MemberWindow.h"

#include "foundation/GenMsg.h"
#include "projects/ItemCalc.h"
#include "shell/KVMessages.h"

#include <cstdint>

TStrings MemberViewerLines(const TCalcItem& Member, int BeamNo, TStrings Lines, int FlagIf) {
  Lines.insert(Lines.begin(), std::string());
  // The beam puts its own display lines (its loads and reactions) in front.
  SendToMainWindow(WM_COPYDISPLINES, BeamNo, reinterpret_cast<std::intptr_t>(&Lines));
  if (Member.MemberFlagged()) { // the flag line on top, then an empty line
    Lines.insert(Lines.begin(), std::string());
    Lines.insert(Lines.begin(), "<n>" + Member.FlagMsg(FlagIf));
  }
  return Lines;
}
