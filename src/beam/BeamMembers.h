// The steel and timber design members of a beam, as the beam sees them. The design units build
// on the beam units, so the beam reaches its members through this interface and through the
// member makers that the design library installs at start (RegisterBeamDesignMembers); without
// a maker a beam of that material has no member and skips everything about it.
#pragma once

#include "projects/ItemCalc.h"

#include <functional>
#include <memory>
#include <string>

class TBeamLoadList;

class TBeamMember {
public:
  virtual ~TBeamMember() = default;

  // The member as an item: its lines, file lines, QA and XML, summary, numbers, windows, edited
  // mark, fail and flag modes, section block and own weight.
  virtual TCalcItem& Item() = 0;

  // Checks the given section or chooses one, then runs the full check.
  virtual void AutoSelect() = 0;

  // Design settings: make them the default of new members, take the default, copy another's.
  virtual void MakeDefault() = 0;
  virtual void CopyDefaults() = 0;
  virtual void AssignSettings(TBeamMember& Src) = 0;
  // The settings' item number (the member's links to its beam).
  virtual void SetSettingsId(int Id) = 0;
  // Whether the member window shows the full calculation or the summary.
  virtual bool ShowDetails() = 0;
  virtual void SetShowDetails(bool Value) = 0;

  // Bearings at the two ends: copy another member's, set the beam number they ask about, and
  // the four additional-load expressions (dead and live of each end).
  virtual void AssignBearings(TBeamMember& Src) = 0;
  virtual void SetBearingsId(int Id) = 0;
  virtual std::vector<std::string> BearingLoadXPs() = 0;
  // Either bearing failed its check on the masonry in the member's last design run.
  virtual bool BearingsFail() { return false; }
  // The member's last design chose or checked a section: false while it says why it is not
  // designed (a text it could not evaluate, lengths or loads the beam cannot calculate with).
  virtual bool Designed() { return false; }

  // The first text of the member's design settings that the design could not evaluate, named
  // with the text and the fault; "" when there is none. L stands for the lengths of the list.
  virtual std::string SettingsFault(const TBeamLoadList& /*Loads*/) { return ""; }

  // The section's name as the analysis page shows it (steel: extended name; timber: name), and
  // whether the member has a section at all.
  virtual std::string SectionName() = 0;
  virtual bool HasSection() = 0;

  // Steel only (a timber member ignores them): check the given section instead of choosing one,
  // the number of sections side by side, and the section by name (a warning when the name is
  // not in the section list); the section's index in the list, -1 for none.
  virtual void SetCheckGivenSection() {}
  virtual void SetNoOfSecs(int) {}
  virtual void SetStlSection(const std::string& /*Name*/, int /*ItemId*/) {}
  virtual int SectionIndex() { return -1; }
};

// Makes the member of a beam of kind Kind: the beam's number, the member's window number, the
// beam's unique id and its load list (shared, never freed by the member).
using TBeamMemberMaker = std::function<std::unique_ptr<TBeamMember>(
    TItemTypes Kind, int Id, int WinNo, int UniqueId, TBeamLoadList* Loads)>;

struct TBeamMemberMakers {
  TBeamMemberMaker Steel;
  TBeamMemberMaker Timber;
};

// Installs the makers (empty ones for none) and answers those installed before.
TBeamMemberMakers SetBeamMemberMakers(TBeamMemberMakers Makers);
const TBeamMemberMakers& BeamMemberMakers();

inline bool KindHasSteel(TItemTypes k) {
  return k == whStlBeam || k == whStlTimBeam;
}
inline bool KindHasTimber(TItemTypes k) {
  return k == whTimBeam || k == whStlTimBeam;
}
