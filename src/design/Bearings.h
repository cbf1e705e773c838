// The bearing design at the two ends of a steel or timber beam member: factored reactions and
// additional loads, the local bearing stress on masonry (BS5628-1:2005), padstone heights and
// steel bearing plate thicknesses (BS5950-1:2000), the stress under a timber beam at a bearing,
// and the calculation lines, summary lines and XML of both ends.
//
// Everything the design needs of its beam is asked of the main window with the bearings' item
// number (reactions, span, cantilevers, member widths, the steel section, the timber's permissible
// compression perpendicular to the grain).
#pragma once

#include "design/DataBearings.h"

#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

// The height a padstone needs to spread its load at 45 degrees beyond a projection (mm): at
// least the projection, in steps of 25 mm, and never below 50 mm.
int PadstoneHeightFor(float Projection);

class TBearings {
public:
  TBearings(TBeamType bt, int idNo);
  virtual ~TBearings();
  TBearings(const TBearings&) = delete;
  TBearings& operator=(const TBearings&) = delete;

  int Id() const { return fId; }
  void SetId(int id) {
    if (id != fId) {
      fId = id;
    }
  }
  // False after a Redo in which the stress under a timber beam exceeded the permissible stress, or
  // an end failed on the masonry (EndFails).
  bool OK() const { return fOK; }
  // End 1 or 2 was not shown to pass on the masonry after the last Redo: the stress under the
  // padstone or plate exceeds the local design strength, the masonry gives no usable strength,
  // or the end could not be designed. Any other end number reads false.
  bool EndFails(int end) const { return end >= 1 && end <= 2 && fEndFails[end]; }

  TBearingData Data;
  std::vector<std::string> DispLines;
  std::vector<std::string> PrintLines;

  // Copies the other bearings' data (not the item number, not the lines).
  void Assign(const TBearings& src);
  // Redoes the design from the beam's present reactions; replaces both line lists.
  void Redo();
  // Leaves the bearings undesigned, as a project read afresh has them until its first design: no
  // lines, no summary lines, no timber stress and no end failing. The inputs and the sizes of
  // earlier runs stay.
  void ClearDesign();
  // The description of an end for its heading line.
  std::string BearDesc(int bearNo) const;
  // One child element "BEARING_R1" / "BEARING_R2" per end.
  void XMLSaveToNode(pugi::xml_node node) const;

private:
  int fId = 0;
  bool fOK = true;
  TBearingEnds<bool> fEndFails{};
};
