// Column settings base: the settings every column kind shares, and the abstract-call errors of
// those that only some kinds hold.
#include "columns/DataBaseCol.h"

#include "projects/ItemBase.h"

namespace {

// Guards the settings that a column kind may not hold: each base accessor passes its own name to
// Abstract, which throws EItemAssert and does not return. That is why the bodies with a result
// type need no return statement. A kind that holds a setting has to override both its reader and
// its writer. Assign does real work instead, and the overrides call it before copying settings of
// their own.
[[noreturn]] void Abstract(const char* Name) {
  throw EItemAssert(std::string("Abstract error: TBaseColData.") + Name + " called");
}

} // namespace

bool TBaseColData::Base() const {
  Abstract("Base");
}
int TBaseColData::BaseB() const {
  Abstract("BaseB");
}
int TBaseColData::BaseD() const {
  Abstract("BaseD");
}
int TBaseColData::Basefck() const {
  Abstract("Basefck");
}
int TBaseColData::BaseMinB() const {
  Abstract("BaseMinB");
}
int TBaseColData::BaseMinD() const {
  Abstract("BaseMinD");
}
float TBaseColData::BaseMinT() const {
  Abstract("BaseMinT");
}
int TBaseColData::BaseT() const {
  Abstract("BaseT");
}
TStlGrade TBaseColData::StlGrade() const {
  Abstract("StlGrade");
}
int TBaseColData::StlSecIdx() const {
  Abstract("StlSecIdx");
}
TStlOrder TBaseColData::StlSort() const {
  Abstract("StlSort");
}
std::string TBaseColData::UseWhat() const {
  Abstract("UseWhat");
}
void TBaseColData::SetBase(bool) {
  Abstract("SetBase");
}
void TBaseColData::SetBaseB(int) {
  Abstract("SetBaseB");
}
void TBaseColData::SetBaseD(int) {
  Abstract("SetBaseD");
}
void TBaseColData::SetBasefck(int) {
  Abstract("SetBasefck");
}
void TBaseColData::SetBaseMinB(int) {
  Abstract("SetBaseMinB");
}
void TBaseColData::SetBaseMinD(int) {
  Abstract("SetBaseMinD");
}
void TBaseColData::SetBaseMinT(float) {
  Abstract("SetBaseMinT");
}
void TBaseColData::SetBaseT(int) {
  Abstract("SetBaseT");
}
void TBaseColData::SetStlGrade(TStlGrade) {
  Abstract("SetStlGrade");
}
void TBaseColData::SetStlSecIdx(int) {
  Abstract("SetStlSecIdx");
}
void TBaseColData::SetStlSort(TStlOrder) {
  Abstract("SetStlSort");
}
void TBaseColData::SetUseWhat(const std::string&) {
  Abstract("SetUseWhat");
}

// Unread is not copied at this level: the overrides copy it once their cast has shown the source
// to be of the same kind.
void TBaseColData::Assign(const TBaseColData* Source) {
  if (!Source || Source == this)
    return;
  fFlagIf = Source->fFlagIf;
  fShowDetails = Source->fShowDetails;
  Notes = Source->Notes;
}
