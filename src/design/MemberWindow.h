// The page a beam's design member shows in its window, and prints from it: the steel and the
// timber member build it by one rule, so that their sheets stand alike below the beam's lines.
#pragma once

#include "projects/ItemBase.h"

class TCalcItem;

// Lines (the member's summary or its details) below a blank line, with the display lines of beam
// BeamNo (its loads and reactions) in front of them, and, when Member is flagged, its flag line
// at FlagIf per cent and a blank line on top. The blank line keeps the member's first heading, a
// line of the larger heading font, as far below the beam's last line in both members' windows.
TStrings MemberViewerLines(const TCalcItem& Member, int BeamNo, TStrings Lines, int FlagIf);
