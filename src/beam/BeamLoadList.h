// The concrete load list of a member: creates loads of the right class from input records (a
// member without span gets the cantilever kinds), reads and writes the load lines of the project
// file, writes the loads as XML, copies lists, keeps the member's own weight and produces the
// load-table lines of the output pages.
#pragma once

#include "beam/CustomBeamLoad.h"
#include "projects/ItemTypes.h"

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
  void Process(std::string& Line);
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
  bool CheckHash(int Id) const;
};
