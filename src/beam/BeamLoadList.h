// The concrete load list of a member: creates loads of the right class from input records (a
// member without span gets the cantilever kinds), reads and writes the load lines of the project
// file, writes the loads as XML, copies lists, keeps the member's own weight and produces the
// load-table lines of the output pages.
#pragma once

#include "beam/CustomBeamLoad.h"
#include "projects/ItemTypes.h"
#include "projects/StoredFields.h"

#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

class TBeamLoadList : public TCustomBeamLoadList {
public:
  TBeamLoadList() = default;

  // Creates, appends and returns a load for the record; nullptr for an unknown type letter.
  TCustomBeamLoad* AddLoad(const TBeamLoadRec& Src);

  // ---- project file and XML -----------------------------------------------------------------
  // Consumes one "ld" line of a beam block (Line is emptied when used); other lines are left.
  // A value or position text that is none (longer than the file writes) is told naming the beam,
  // the load and the field, and kept whole on the load: the beam is not designed while a load
  // holds it, and it is saved back as read.
  // A load's line that comes before any load line belongs to no load: it is told naming the beam
  // and the line, kept as read and saved back before the loads, and the beam is not designed
  // while the list holds it (its load may be missing); new loads (ZapLoads) forget it.
  void Process(std::string& Line);
  // The span as a beam block gives it. A load takes its class by the span when it is read; one
  // read before the span line takes the class it would have taken after it, keeping what was
  // read of it, so that the block means what it says in whatever order its lines come.
  // Given false: the block gave the span no text; it is held as 0, but the member is no
  // cantilever, so its loads keep the classes of a member with a span (and are saved as read).
  void SetSpanRead(float Span, bool Given = true);
  // A span entered (or read) is given.
  void SetSpan(float x) override;
  // The first line that belongs to no load, else the first text of a load refused when read that
  // the load still holds, as told; "" for none.
  std::string UnreadTextsFault() const;
  // Fault is of a load's field that holds such a text.
  bool FaultOfUnreadLoad(const TLengthsFault& Fault) const;
  void ForgetUnreadTexts() { fUnread.clear(); }
  void ZapLoads() override;
  void AddSaveLines(std::vector<std::string>& Strings) const;
  void XMLSaveToNode(pugi::xml_node& Node) const;

  // ---- copies -------------------------------------------------------------------------------
  void Assign(const TBeamLoadList* Src);
  std::unique_ptr<TBeamLoadList> CopyOfLoadList() const;
  void FillBuffer(TBeamLoadBuffer& Buffer, int Start) const;

  // ---- output -------------------------------------------------------------------------------
  void AddTableLines(std::vector<std::string>& Strings) const;
  void AddCantLines(std::vector<std::string>& Strings) const;
  std::string LoadTypesLegend() const;
  std::string LoadDurationsLegend() const { return "Load durations: D: Dead; L: Live"; }
  int LoadNameMaxLength() const;
  TNoteFormat GetNoteFormat() const;

  // ---- own weight ---------------------------------------------------------------------------
  // The own-weight load ("o.w."), created when AutoCreate is set and there is none.
  TCustomBeamLoad* OWLoad(bool AutoCreate);
  // Raises the own weight to the member's self weight (kg/m) rounded up to 0.05 kN/m; true when
  // the load changed.
  bool SetOWkgm(float kgm);
  float OWLoadkNm();

  // ---- references and edits -----------------------------------------------------------------
  bool RemoveCants();
  // The list's owner takes NewOwnerId and the loads' references follow the table (old item number
  // to new, sorted by the old); Renumber (OldId, NewId) changes one number.
  bool Renumber(int NewOwnerId, const std::vector<std::pair<int, int>>& NewNumbers);
  bool Renumber(int OldId, int NewId);
  bool UsesId(int Id);

private:
  // The loads take the cantilever-only classes: the member has a span of 0, given as such.
  bool CantKinds() const { return fSpan == 0 && fSpanGiven; }
  bool fSpanGiven = true;
  struct TUnreadText {
    const TCustomBeamLoad* Load; // compared, never followed, until found among the loads
    std::string Key;             // "w1", "w2", "x1" or "x2"
    std::string Text;
    std::string Fault;
  };
  // The text the load holds for the field keyed Key.
  static const std::string& LoadText(const TCustomBeamLoad& Load, const std::string& Key);
  static void SetText(TCustomBeamLoad& Load, const std::string& Key, const std::string& Text);
  // The load's kind designs with the field keyed Key ("w1", "w2", "x1" or "x2").
  static bool KindUses(const TCustomBeamLoad& Load, const std::string& Key);
  // The place of the load among the loads while it still holds the text; -1 otherwise.
  int UnreadAt(const TUnreadText& U) const;
  std::vector<TUnreadText> fUnread;
  // Lines of the loads section read before any load line, as read, with what was told of each.
  struct TStrayLine {
    std::string Line;
    std::string Fault;
  };
  std::vector<TStrayLine> fStray;
};

// The fields of a load's lines of a project file, keyed by what follows "ld" and the load's
// number: "w1" of the line "ld2w1 [load]=5". "%" in a field's name is the load's number and name.
const TStoredFieldTable& BeamLoadStoredFields();
// The same rows with the load's member each reads and writes.
const TItemFieldTable<TCustomBeamLoad>& BeamLoadFields();
