// Output-window lines as rich text (RTF) for the clipboard, so that a word processor keeps what the
// window shows: the six style fonts with their sizes, weights and colours, italics, underlining,
// boxes, raised and lowered text and small raised digits, tab stops with their alignment, line
// indents, centred lines and the double rule. Lines that are never copied as text (tab-stop lines,
// lines marked with "€", hidden lines) are left out, as in the plain-text copy.
#pragma once

#include "foundation/ColourFont.h"

#include <array>
#include <string>
#include <vector>

// What the rich text is written from: the style fonts in markup style order (normal, note,
// emphasis, section, heading, reference), the width of one tab-stop column in twips (a twentieth
// of a point) and the blank-line height in percent of a line.
struct TRtfSetup {
  std::array<TFont, 6> Fonts;
  double CharWidthTwips = 120;
  int BlankLinePC = 30;
};

// The lines as one RTF document.
std::string MarkupToRtf(const std::vector<std::string>& Lines, const TRtfSetup& Setup);
