// A beam member's design when the user cancels the correction of one of its texts: there is no
// value to design with, so the member is left not designed, says why on its sheet and names no
// section, plate or grade it was not designed with. The steel and the timber member go through
// the same steps here, so that both read and behave alike.
#pragma once

#include "foundation/Evaluator.h"
#include "projects/ItemCalc.h"

#include <functional>
#include <string>
#include <vector>

// What a member that is not designed shows wherever its section would be named: its window's
// caption and page heading, the project manager, the print list and the analysis page.
inline constexpr const char* NotDesignedName = "NOT DESIGNED";

// Runs Design for Member, with the corrections the user cancelled for it in force (a text
// cancelled once is not asked about again). Texts: the texts of the member's settings that Design
// evaluates, each named as the held text of its field's context (TExprContext). When the user
// cancels a correction: every text of Texts is put back as it was before Design; the member's
// lines become Heading and the line "Not designed: " with the reason; the member fails as outside
// the program's limits; and the reason is answered. The reason names the field and quotes the
// text as the user typed it (the settings' text for that field, not the form the design evaluated
// with lengths and depths written in). Nothing else is said: the sheet tells it. "" when Design
// ran to its end.
std::string DesignUnlessCancelled(TCalcItem& Member, TCancelledExprs& Cancelled,
                                  const std::string& Heading,
                                  const std::vector<std::string*>& Texts,
                                  const std::function<void()>& Design);
