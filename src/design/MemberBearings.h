// The bearings at the two ends of a beam's design member, as the member sees them. The bearing
// design builds on the beam design units, so a member reaches its bearings through this interface
// and a factory that the program's start-up (InstallCore) installs; without a factory a member has
// no bearings and skips everything about them.
#pragma once

#include "projects/ItemBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pugi {
class xml_node;
}

class TBearings;

class TMemberBearings {
public:
  virtual ~TMemberBearings() = default;

  // The bearing design object itself, which the beam edit dialog edits through the main window;
  // nullptr when the bearings are not of that kind (test doubles).
  virtual TBearings* Native() { return nullptr; }

  // The number of the beam the bearings ask the main window about.
  virtual void SetId(int Id) = 0;

  // Per end (1 or 2): the bearing type (0 none, 1 user-defined, 2 padstone, 3 bearing plate).
  virtual int BearingType(int End) const = 0;
  virtual void SetBearingType(int End, int Typ) = 0;

  // Redoes the design from the beam's present reactions; replaces both line lists.
  virtual void Redo() = 0;
  // Leaves the bearings undesigned (no lines, no summary lines, no end failing): a member does so
  // before each design run, so that a run that designs nothing (no length, a length that is not
  // valid, no section) leaves no result of an earlier one. Bearings that keep no results have
  // nothing to clear.
  virtual void ClearDesign() {}
  virtual const TStrings& DispLines() const = 0;
  virtual const TStrings& PrintLines() const = 0;
  virtual std::string SummaryLine(int End) const = 0;
  // End 1 or 2 failed its check on the masonry in the last Redo (or could not be designed).
  virtual bool Fails(int /*End*/) const { return false; }
  virtual TStrings Details(int End) const = 0;

  // The four additional-load expressions (dead and live of each end), for renumbering.
  virtual std::string AddLoadXP(int End, bool Dead) const = 0;
  virtual void SetAddLoadXP(int End, bool Dead, const std::string& XP) = 0;

  // Values of the quality-assurance lines.
  virtual float MasonryStress(int End) const = 0;
  virtual int BearLen(int End) const = 0;
  virtual int BearWid(int End) const = 0;
  virtual float ReqdThk(int End) const = 0;
  virtual int BearHt(int End) const = 0;

  // The bearing blocks of both ends in the member's project-file block, each opened by an empty
  // line, its comment line "{bearing R" + end + "}" and an empty line; and the reader of a bearing
  // line (emptied when taken).
  virtual void AddSaveLines(bool DeadLive, TStrings& Lines) const = 0;
  virtual bool ProcessLine(std::string& Line, bool DeadLive, int ItemId) = 0;
  // The first number of the bearing lines read as no number, named; "" when there is none. The
  // member is not designed with it.
  virtual std::string ReadFault() const { return ""; }

  // One child element per end.
  virtual void XMLSaveToNode(pugi::xml_node& Node) const = 0;

  // Of a timber member's bearings: the stress under the timber at end 1 or 2 after the last
  // Redo (N/mm2, 0 when not checked), and the overall load factor on unfactored reactions of a
  // project that enters total loads (the flitch creep check takes its dead share from it).
  virtual float TimberStress(int /*End*/) const { return 0; }
  virtual float LoadFactor() const { return 0; }
  virtual void SetLoadFactor(float /*Factor*/) {}
};

// Makes the bearings of a member of beam type Type for item ItemNo, started from the default
// bearing record of that type.
using TMemberBearingsFactory =
    std::function<std::unique_ptr<TMemberBearings>(TBeamType Type, int ItemNo)>;

// Whether either end of the bearings (none: no) fails, and the text that says which: "Bearing R1
// fails", "Bearing R2 fails", "Bearings R1 and R2 fail", or "" when none does.
bool BearingsFail(const TMemberBearings* Bearings);
std::string BearingFailMsg(const TMemberBearings* Bearings);
// A member's lines of the project summary for its bearings: "<!>Bearing R1: " + the summary line
// of each end that has one, marked FAIL when the end fails, each followed by the end's notes when
// WithNotes is set.
void AddBearingSummaryLines(const TMemberBearings* Bearings, bool WithNotes, TStrings& ts);

// Installs the factory (an empty one for none) and answers the one installed before.
TMemberBearingsFactory SetMemberBearingsFactory(TMemberBearingsFactory Factory);
// New bearings from the installed factory; nullptr without one.
std::unique_ptr<TMemberBearings> MakeMemberBearings(TBeamType Type, int ItemNo);
