// The stored fields of a beam's design members and of their bearings as the program reads a
// project: the steel beam (padstone at R1, plate at R2), the flitch beam (plate at R1, nothing at
// R2, loads as totals) and the glulam beam of the stored-numbers project, with one line changed or
// added, opened through the loader, designed and saved back.
#include "beam/KVBeam.h"
#include "design/DataBearings.h"
#include "design/DataTimberBeam.h"
#include "design/StlBeamDesign.h"
#include "support/StoredFieldWalk.h"

namespace {

using namespace storedwalk;

// Every text of the walk but the empty one.
std::set<std::string> AnyName() {
  std::set<std::string> names = All;
  names.erase("");
  return names;
}

bool BeamDesigned(int Item) {
  auto* b = dynamic_cast<TBeam*>(ProjectItems().ItemAt(Item - 1));
  return b != nullptr && b->Loads().LengthsValid();
}

// The timber member's rows of its plate and bolts ("f" keys, and the flitch line), or the others.
const TStoredFieldTable& TimberRows(bool Plate) {
  static const auto part = [](bool f) {
    TStoredFieldTable rows;
    for (const TStoredField& r : TimberMemberStoredFields())
      if ((r.Key[0] == 'f' || r.Key == "tf") == f)
        rows.push_back(r);
    return rows;
  };
  static const TStoredFieldTable plate = part(true), member = part(false);
  return Plate ? plate : member;
}

// The rules of a bearing's fields: Designs, the end is a padstone or plate; Reference, it has a
// masonry reference (a strength other than the reference's is none).
std::map<std::string, TKeyRule> BearingRules(const std::string& P, bool Designs, bool Reference) {
  // A project of total loads (this one) has no additional dead load: none given is no fault; an
  // additional load given no text is one.
  const std::set<std::string> additional = {"0x10", "-5", "3.9"};
  std::set<std::string> dead = additional;
  dead.insert("");
  const bool unused = !Designs;
  return {{P + "t", {}},
          {P + "+", {All}},
          {P + "+dead", {dead}},
          {P + "+live", {additional}},
          {P + "m", {{""}, unused}},
          {P + "s", {Reference ? std::set<std::string>{} : std::set<std::string>{"3.9"}, unused}},
          {P + "w", {{}, unused}},
          {P + "l", {{}, unused}},
          {P + "p", {{}, unused}},
          {P + "u", {{}, unused}},
          {P + "f", {{}, unused}}};
}

std::map<std::string, TKeyRule> Merged(std::map<std::string, TKeyRule> A,
                                       const std::map<std::string, TKeyRule>& B) {
  A.insert(B.begin(), B.end());
  return A;
}

const std::vector<TKind>& Kinds() {
  // A deflection limit of 0 or below of the steel is the steel design's to judge, as it always
  // was; a cantilever's limit of a member without one is not used. None given is no limit (nor an
  // effective length of the steel): told, and the member is not designed.
  const std::set<std::string> steelLimit = {"0x10", "-5", "3.9"};
  std::set<std::string> limit = steelLimit;
  limit.insert("");
  static const std::vector<TKind> kinds = {
      {1,
       3,
       SteelMemberStoredFields,
       "lv [recalculate]",
       {{"bg", {}},
        // The members line's value repeats the number its key carries.
        {"b1", {}},
        {"b2", {}},
        {"b3", {}},
        {"bmsn", {}},
        {"bu", {}},
        {"b\u00f2", {}},
        {"b\u00f3", {}},
        {"be", {{"0x10", "3.9"}}},
        {"bl", {steelLimit}},
        {"bf1", {steelLimit}},
        {"bf2", {steelLimit}},
        {"bm1", {steelLimit}},
        {"bm2", {steelLimit}},
        {"bo", {}},
        {"bt", {}},
        // Neither designs anything: given no value, told and designed with what the member holds.
        {"b?", {{"-5"}, false, "", {""}}},
        {"bq", {{}, false, "", {""}}},
        // The beam chooses its section by weight ("bo" 1): a section to check given after the
        // order decides, and is checked; one the list lacks has 305x165x40 UB checked in its
        // place, with a warning of its own. No name at all is told and not designed.
        {"bn", {AnyName()}},
        // Any text is a note.
        {"b/", {All}},
        {"b(", {All}},
        {"b)", {All}}},
       "Beam 1 error",
       BeamDesigned},
      {3,
       1,
       []() -> const TStoredFieldTable& { return TimberRows(false); },
       "lv [recalculate]",
       {{"tb", {{"3.9"}}},
        // The glulam member's depth is that of its 7 laminations of 45 mm: any other is told.
        {"td", {}},
        // The E-value is the design's result, written for the reader of the file.
        {"te", {{"-5"}}},
        // The grade's name that follows decides the grade.
        {"tg", {All, true}},
        {"tn", {}},
        {"tl", {{"3.9"}}},
        {"tm1", {limit}},
        {"tm2", {limit}},
        {"tk", {}},
        {"tllclass", {}},
        {"tw", {}},
        {"tq", {{}, false, "", {""}}},
        {"t\u00f0", {}},
        {"t?", {{"-5"}, false, "", {""}}},
        {"tul", {}},
        {"tug", {}},
        {"tuct", {}},
        {"tuthk", {}},
        {"t/", {All}},
        {"t(", {All}},
        {"t)", {All}}},
       "Beam 3 error",
       BeamDesigned},
      {2,
       1,
       []() -> const TStoredFieldTable& { return TimberRows(true); },
       "lv [recalculate]",
       // A plate depth of 0 leaves the depth's choice to find none that takes a plate; no depth
       // given is told.
       {{"tf", {{""}}}, {"fb", {{"3.9"}}}, {"fd", {{"0x10", "3.9"}}}, {"fo", {}}, {"fs", {}}},
       "Beam 2 error",
       BeamDesigned},
  };
  return kinds;
}

// The bearings of both beams, walked on ends whose additional load is given by its live line.
const std::vector<TKind>& BearingKinds() {
  static const std::vector<TKind> kinds = {
      {1, 3, []() -> const TStoredFieldTable& { return BearingStoredFields(btSteel); },
       "lv [recalculate]",
       Merged(BearingRules("bb1", true, true), BearingRules("bb2", true, false)), "Beam 1 error",
       BeamDesigned},
      {2, 1, []() -> const TStoredFieldTable& { return BearingStoredFields(btTimber); },
       "lv [recalculate]",
       Merged(BearingRules("tb1", true, false), BearingRules("tb2", false, false)), "Beam 2 error",
       BeamDesigned},
  };
  return kinds;
}

class MemberFields : public StoredFieldProject {
protected:
  void SetUp() override {
    StoredFieldProject::SetUp();
    Use(kvtest::TestDataPath("projects/damaged/stored-numbers.kvw"));
  }
};

// Every key of the steel member's, the timber member's (with its plate and bolts) and the
// bearings' tables with every hostile text: told once naming item and field or read as the format
// defines, the beam not designed where its design depends on the field, the other beam designed,
// and the text saved back byte for byte when it was not read.
TEST_F(MemberFields, EveryStoredFieldIsReadWholeToldOnceAndSavedAsRead) {
  for (const TKind& kind : Kinds())
    WalkStoredFields(kind);
  // An additional load's description or dead line alone starts a load whose live line, which the
  // bearing is designed with, the file does not give: told as that whatever the line holds. The
  // bearings' lines are walked beside a live line at every end, so that each line is judged.
  for (const char* type :
       {"bb1t [bearing type]=2 [padstone]", "bb2t [bearing type]=3 [bearing plate]"})
    demo = Inserted(1, type, std::string(type).substr(0, 3) + "+live [add live]=5");
  for (const char* type : {"tb1t [bearing type]=3 [bearing plate]", "tb2t [bearing type]=0 [none]"})
    demo = Inserted(2, type, std::string(type).substr(0, 3) + "+live [add live]=5");
  demo = Recounted(demo);
  for (const TKind& kind : BearingKinds())
    WalkStoredFields(kind);
}

// A value the design would not be given by the engineer is not made up in its place: a bearing
// load factor outside 1.4 to 1.6 is not held to the nearer end, and a timber deflection limit of 0
// or less (or none) of a part the member has is not replaced by a default limit. Each is told once
// naming the item and the field, the beam is not designed, and the text is saved back as read;
// the factors and limits the file writes are designed with as before.
TEST_F(MemberFields, AFactorOrLimitNotGivenIsToldNotDesignedAndSavedAsRead) {
  const struct {
    int Item;
    std::string Line;
    const char* Told; // "" when the line is read and designed with
  } rows[] = {
      {2, "tb1f [load factor]=1.8",
       "Bearing R1 load factor \"1.8\" is outside the range 1.4 to 1.6"},
      {2, "tb1f [load factor]=1.35", "Bearing R1 load factor \"1.35\" is outside the range"},
      {1, "bb2f [load factor]=1.61", "Bearing R2 load factor \"1.61\" is outside the range"},
      {1, "bb2f [load factor]=1.40", ""},
      {3, "tl [span max def]=0", "Timber span deflection limit \"0\": reads as 0.0 mm"},
      {3, "tl [span max def]=-0.003L", "Timber span deflection limit \"-0.003L\": reads as -12"},
      {3, "tl [span max def]=", "Timber span deflection limit \"\": reads as 0.0 mm"},
      {3, "tl [span max def]=L/250", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    const std::string key = r.Line.substr(0, r.Line.find('=') + 1);
    Open(Replaced(r.Item, key, r.Line));
    const std::string told = TaskTexts("Beam " + std::to_string(r.Item) + " error");
    EXPECT_EQ(Said().find("invalid load factor"), std::string::npos) << Said();
    if (*r.Told == '\0') {
      EXPECT_EQ(told, "");
      EXPECT_TRUE(BeamDesigned(r.Item)) << Sheet(r.Item);
    } else {
      EXPECT_THAT(told, ::testing::HasSubstr(r.Told));
      EXPECT_EQ(Count(told, "\n"), 1u) << told;
      EXPECT_FALSE(BeamDesigned(r.Item));
    }
    EXPECT_TRUE(BeamDesigned(r.Item == 1 ? 3 : 1));
    EXPECT_THAT(Saved(), ::testing::HasSubstr("\n" + r.Line + "\n"));
  }
}

} // namespace
