// Automatic choice of a steel column section: walk the weight or depth chain of the section list
// and take the first section of an allowed family that passes the column check; with no such
// section, the last section of the chain.
#pragma once

#include "projects/SteelFuncs.h"

#include <functional>
#include <string>
#include <vector>

class TBaseStlSection;

struct TStanchionChoice {
  TBaseStlSection* Section = nullptr; // the adequate section, or the chain's last one
  bool Adequate = false;              // false when the chain ran out
  // Adequate Advance sections passed over under uAdvFlag, in chain order.
  std::vector<TBaseStlSection*> SkippedAdvance;
};

// Check answers whether a candidate is adequate (the quiet column check). UseWhat holds the
// family letters allowed ("" means "C"). Order is soWeight or soDepth.
TStanchionChoice ChooseStanchionSection(TStlOrder Order, const std::string& UseWhat,
                                        TUseAdvSteel Adv,
                                        const std::function<bool(TBaseStlSection&)>& Check);

// The note that names an adequate Advance section passed over.
std::string AdvanceSkippedNote(const TBaseStlSection& Sec);

// Inserts an empty line and Note after the first line that holds "<s>" (the section line).
void InsertNoteAfterSectionLine(std::vector<std::string>& Lines, const std::string& Note);

// The question about hollow sections in S275 is asked at most once in 20 s per column: true when
// it is due at Now (hundredths of a second of the day), and then LastTime becomes Now.
bool S275HollowWarningDue(unsigned& LastTime, unsigned Now);
