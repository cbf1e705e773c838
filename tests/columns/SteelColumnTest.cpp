// The steel column item: its settings and their default, caption and names, renumbering and
// references, converting its loads between total and dead-and-live entry, its project-file
// lines read back, XML and QA lines, and a whole project in which columns take beams' reactions.
#include "columns/KVStanch.h"
#include "design/BaseSteelSec.h"
#include "foundation/Config.h"
#include "foundation/JPEGImage.h"
#include "projects/ProjectFile.h"
#include "shell/KVMessages.h"
#include "support/IsNear.h"
#include "support/WholeProjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using kvtest::IsNear;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Fixture for tests on a column that sits in a real project list. Columns are created through the
// list, so each has a number and can be reached by references and main window messages. ReadBack
// and SaveLines both start from AddSaveLines, so a round trip and a look at single lines test the
// same text.
class SteelColumn : public WholeProjectFixture {
protected:
  // PrjInfo is shared by the whole program. Without the reset here and in TearDown, a test that
  // sets LoadEntry to leDeadLive would change what later tests write, convert and report.
  void SetUp() override {
    WholeProjectFixture::SetUp();
    PrjInfo.Reset();
  }
  void TearDown() override {
    WholeProjectFixture::TearDown();
    PrjInfo.Reset();
  }
  // New items go to the end of the list, so a test that refers to a beam as #1 must create the
  // beam before it calls this.
  TStanchionItem& NewColumn() {
    auto* c = dynamic_cast<TStanchionItem*>(ProjectItems().CreateItem(whStlCol));
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // The column's block written and read back into a new column of the list, as the line queue
  // hands its lines over.
  TStanchionItem& ReadBack(TStanchionItem& c) {
    TStrings lines;
    c.AddSaveLines(lines);
    TStanchionItem& r = NewColumn();
    for (std::size_t i = 1; i < lines.size(); ++i) {
      // The queue cuts every line at its first ";".
      std::string line = lines[i].substr(0, lines[i].find(';'));
      // Process takes its line by reference and empties it once it has used it. A line that still
      // starts with "a" afterwards is therefore a column line the reader did not accept; lines
      // with other first letters may be left over.
      r.Process(line);
      EXPECT_TRUE(line.empty() || line[0] != 'a') << "not taken: " << lines[i];
    }
    return r;
  }
  static TStrings SaveLines(TBaseItem& item) {
    TStrings lines;
    item.AddSaveLines(lines);
    return lines;
  }
};

// These values hold only while no designed column has handed its own settings on as the new
// default, which is what the next test does on purpose.
TEST_F(SteelColumn, NewColumnStartsFromTheDefaultSettings) {
  TStanchionItem& c = NewColumn();
  const TColumnData& d = *c.TKVStanchion::Data;
  EXPECT_EQ(c.What(), whStlCol);
  EXPECT_EQ(d.StlGrade(), S355);
  EXPECT_EQ(d.UseWhat(), "BC");
  EXPECT_EQ(d.StlSort(), soWeight);
  EXPECT_TRUE(d.ShowDetails());
  EXPECT_FALSE(d.Base());
  EXPECT_EQ(c.GetStlSecName(), "152 x 152 x 30 UC");
  EXPECT_EQ(d.Id(), c.Id());
  EXPECT_TRUE(c.IsNew);
  // A column that has not been calculated shows its heading and a prompt for loads in place of
  // results.
  EXPECT_EQ(c.DispLines, (TStrings{std::to_string(c.Id()) + " - COLUMN CALCULATION",
                                   "Press [Alt-E] to enter loads"}));
}

TEST_F(SteelColumn, DesignedColumnPassesItsSettingsButNotItsNotesToTheNext) {
  TStanchionItem& a = NewColumn();
  TColumnData& d = *a.TKVStanchion::Data;
  d.SetStlGrade(S275);
  d.SetUseWhat("CR");
  d.SetStlSort(soDepth);
  d.SetBase(true);
  d.Basefcu = C3037;
  d.Notes = {"a note"};
  // The design run has to come before the second column is created, since it is a designed column
  // whose settings carry over. The notes describe one particular column and stay behind.
  a.AutoSelect();
  TStanchionItem& b = NewColumn();
  const TColumnData& e = *b.TKVStanchion::Data;
  EXPECT_EQ(e.StlGrade(), S275);
  EXPECT_EQ(e.UseWhat(), "CR");
  EXPECT_EQ(e.StlSort(), soDepth);
  EXPECT_TRUE(e.Base());
  EXPECT_EQ(e.Basefcu, C3037);
  EXPECT_TRUE(e.Notes.empty());

  // File New with the S275 preference: the grade and the selection reset, the base plate stays.
  ConfigShared.DefaultStlGradeS355 = false;
  // The hook carries the changed preference into the column defaults. It replaces the grade S275
  // and the "CR" selection left by the first column, while the base plate switch set there
  // survives.
  ConfigHooks.DefaultSteelGradeRead();
  TStanchionItem& c = NewColumn();
  EXPECT_EQ(c.TKVStanchion::Data->StlGrade(), S275);
  EXPECT_EQ(c.TKVStanchion::Data->UseWhat(), "BC");
  EXPECT_TRUE(c.TKVStanchion::Data->Base());
  // The preference is global too, so it is put back and the hook run again; otherwise later tests
  // would find S275 where they expect S355.
  ConfigShared.DefaultStlGradeS355 = true;
  ConfigHooks.DefaultSteelGradeRead();
}

TEST_F(SteelColumn, AssignBetweenSettingsKeepsTheTargetsOwnerAndConcreteStrength) {
  TColumnData a, b;
  a.SetBasefck(40);
  a.SetId(3);
  a.SetBaseMinT(12.5f);
  a.BaseFactor = 1.5f;
  b.SetBasefck(25);
  b.SetId(9);
  // Of the two sides, b keeps its number 9 and strength 25 although a holds 3 and 40, but takes
  // the thickness 12.5 and the factor 1.5. Copying the number would tie the settings to the wrong
  // column.
  b.Assign(&a);
  EXPECT_EQ(b.Basefck(), 25);
  EXPECT_EQ(b.Id(), 9);
  EXPECT_FLOAT_EQ(b.BaseMinT(), 12.5f);
  EXPECT_FLOAT_EQ(b.BaseFactor, 1.5f);
}

TEST_F(SteelColumn, CaptionNamesTheOrderSectionAndGrade) {
  TStanchionItem& c = NewColumn();
  c.TKVStanchion::Loads->Lengthm = 3.0f;
  c.Calc(true);
  const std::string id = std::to_string(c.Id());
  EXPECT_EQ(c.GetCaption(), id + ": COLUMN DESIGN [152 x 152 x 30 UC S355]");
  // Value 1001 is the check switch. False on a column that is already designing leaves the order
  // at soWeight; true turns the caption from DESIGN to CHECK. SetVal returns false for 1003, which
  // the column does not take.
  c.SetVal(1001, false);
  EXPECT_EQ(c.TKVStanchion::Data->StlSort(), soWeight);
  EXPECT_TRUE(c.SetVal(1001, true));
  EXPECT_FALSE(c.SetVal(1003, true));
  // Compared from the colon on, so neither the number nor a mark in front of it matters here.
  EXPECT_EQ(c.GetCaption().substr(c.GetCaption().find(':')),
            ": COLUMN CHECK [152 x 152 x 30 UC S355]");
  EXPECT_EQ(c.PrintDesc(64), "Steel column calculation");
  EXPECT_EQ(c.ValidPrtOps(), 65);
}

TEST_F(SteelColumn, FlagLevelMarksTheHintCaptionAndProjectManagerLine) {
  TStanchionItem& c = NewColumn();
  c.TKVStanchion::Loads->Location = "C7";
  c.TKVStanchion::Loads->Lengthm = 3.25f;
  c.TKVStanchion::Data->SetFlagIf(90);
  c.Calc(true);
  c.TKVStanchion::SumStress = 0.95f;
  const std::string hint = c.ViewerHint();
  const std::string id = std::to_string(c.Id());
  EXPECT_TRUE(c.MemberFlagged());
  // The hint is made of lines parted by \r, then "|" and the project manager line with its own
  // mark. The number is padded to three places there, so item 1 gets two spaces before it.
  EXPECT_EQ(hint, "C7\rUse 152 x 152 x 30 UC S355\rN.B: Sum of stresses > 0.90|? " +
                      std::string(3 - id.size(), ' ') + id +
                      ": Column: C7 [3.25 m.] 152 x 152 x 30 UC");
  EXPECT_TRUE(c.GetCaption().starts_with("??? " + id + ": COLUMN"));
  // A sum above 1, or one that is not a number, marks the line as failing.
  c.TKVStanchion::SumStress = std::nanf("");
  // Every ordering comparison with NaN is false, so a plain "greater than 1" test would let a
  // failed calculation through as a passing column.
  EXPECT_TRUE(c.PrjMgrLine().starts_with("!!! "));
}

TEST_F(SteelColumn, SectionByNameOrAWarningThatChangesNothing) {
  TStanchionItem& c = NewColumn();
  // The name is found although it is typed without the spaces that the section's own name has.
  EXPECT_TRUE(c.SetVal(1002, std::string("203x203x46 UC")));
  EXPECT_THAT(c.GetStlSecName(), HasSubstr("203 x 203 x 46"));
  EXPECT_TRUE(c.Edited());
  c.SetVal(1002, std::string("999x999x1 UC"));
  EXPECT_THAT(c.GetStlSecName(), HasSubstr("203 x 203 x 46"));
  // Exactly one message: the valid name raised none, and the unknown one is reported while the 203
  // x 203 x 46 stays in place.
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Text, "Could not set steel section to 999x999x1 UC");
}

// The number after "#" has to match as a whole. With 3 becoming 5, "#3R2L" turns into "#5R2L" and
// the second term of "#4R1*2+#3R1" changes, but "#13R1" must stay, though it contains a 3.
TEST_F(SteelColumn, RenumberAndUsesIdFollowReferencesInsideExpressions) {
  TStanchionItem& c = NewColumn();
  c.TKVStanchion::Loads->AddLoad()->SetslData({'A', duTotal, "a", "#3R2L", ""});
  c.TKVStanchion::Loads->AddLoad()->SetslData({'A', duTotal, "b", "#13R1", ""});
  c.TKVStanchion::Loads->AddLoad()->SetslData({'A', duTotal, "c", "#4R1*2+#3R1", ""});
  EXPECT_TRUE(c.UsesId(3));
  EXPECT_FALSE(c.UsesId(5));
  EXPECT_TRUE(c.Renumber(3, 5));
  EXPECT_EQ(c.TKVStanchion::Loads->Load(0)->LoadXP(), "#5R2L");
  EXPECT_EQ(c.TKVStanchion::Loads->Load(1)->LoadXP(), "#13R1");
  EXPECT_EQ(c.TKVStanchion::Loads->Load(2)->LoadXP(), "#4R1*2+#5R1");
  EXPECT_TRUE(c.TKVStanchion::Loads->Load(1)->Edited);
  // Renumbering another item leaves the settings with this column's own number.
  EXPECT_EQ(c.TKVStanchion::Data->Id(), c.Id());
}

TEST_F(SteelColumn, LoadsConvertBetweenTotalAndDeadAndLiveEntry) {
  TStanchionItem& c = NewColumn();
  TColLoadList& l = *c.TKVStanchion::Loads;
  l.AddLoad()->SetslData({'A', duTotal, "beam", "#4R1", ""});
  l.AddLoad()->SetslData({'A', duTotal, "roof", "25", ""});
  // A reference can be split, so "#4R1" becomes "#4R1D" in its own row and "#4R1L" in a row added
  // at the end, which makes three rows of two. A plain 25 has no known parts and goes over whole
  // as live load.
  c.SetDeadLive(true);
  ASSERT_EQ(l.Count(), 3);
  EXPECT_EQ(l.Load(0)->slData(), (TColumnLoadRec{'A', duDead, "beam", "#4R1D", ""}));
  EXPECT_EQ(l.Load(1)->slData(), (TColumnLoadRec{'A', duLive, "roof", "25", ""}));
  EXPECT_EQ(l.Load(2)->slData(), (TColumnLoadRec{'A', duLive, "Added load", "#4R1L", ""}));
  c.SetDeadLive(false);
  EXPECT_EQ(l.Load(0)->LoadXP(), "#4R1");
  // The first row already holds the beam's total again. Turning "#4R1L" into a second plain "#4R1"
  // would bring the same reaction in twice, so the added row is marked with "?" instead.
  EXPECT_EQ(l.Load(2)->LoadXP(), "?#4R1");
  for (int i = 0; i < l.Count(); ++i)
    EXPECT_EQ(l.Load(i)->Dur(), duTotal);
}

TEST_F(SteelColumn, FileLinesReadBackToTheSameColumn) {
  PrjInfo.LoadEntry = leDeadLive;
  TStanchionItem& c = NewColumn();
  TColLoadList& l = *c.TKVStanchion::Loads;
  // The semicolon is deliberate, here and in the notes: the reader cuts a line at its first one,
  // so the text survives only if the writer replaces it.
  l.Location = "C1; grid 4";
  l.Lengthm = 3.25f;
  l.SetEffLenXPMajor("0.85L");
  l.SetEffLenXPMinor("2.8");
  l.ExtendsAbove = true;
  l.LenAbove = 2.75f;
  l.AddMomDesc = "Frame";
  l.AddMxxXP = "W*0.02";
  l.AddMyyXP = "1.5";
  l.AddLoad()->SetslData({'A', duDead, "Roof", "40", ""});
  l.AddLoad()->SetslData({'2', duLive, "Floor", "12.5", "100"});
  TColumnData& d = *c.TKVStanchion::Data;
  // Reading the block back starts a design run. A column set to check keeps its section in that
  // run, whereas a designing one could choose another and the comparison of sections would fail.
  d.SetStlSort(soCheck);
  d.SetStlSecIdx(SteelSectionIndex("203x203x46 UC"));
  d.SetBase(true);
  d.Basefcu = C3240;
  d.SetBaseT(20);
  d.SetBaseB(300);
  d.SetBaseD(320);
  d.SetFlagIf(90);
  d.SetShowDetails(false);
  d.Notes = {"Base; see detail 4", "", "end"};
  c.PrtPrjOps = 65;

  const TStrings lines = SaveLines(c);
  // The file uses codes of its own: S355 is written as 50 and the check order as 0.
  EXPECT_THAT(lines, Contains("ag [steel grade]=50"));
  EXPECT_THAT(lines, Contains("ao [check]=0"));
  EXPECT_THAT(lines, Contains("an [user size]=203x203x46 UC"));
  EXPECT_THAT(lines, Contains("ab [base]=1"));
  // A semicolon is stored as a backquote and turned back on reading, which is why the notes
  // compare equal further down.
  EXPECT_THAT(lines, Contains("a/=Base` see detail 4"));
  EXPECT_THAT(lines, Contains("ala [length above]=2.750"));
  // With dead and live loads entered separately there is no single factor to store. The next test
  // covers the total load project, where the line is written.
  EXPECT_THAT(lines, Not(Contains(HasSubstr("aw [factor loads]"))));

  TStanchionItem& r = ReadBack(c);
  const TColLoadList& m = *r.TKVStanchion::Loads;
  const TColumnData& e = *r.TKVStanchion::Data;
  EXPECT_EQ(m.Location, "C1; grid 4");
  EXPECT_FLOAT_EQ(m.Lengthm, 3.25f);
  // The major length comes back as typed because "L" ties it to the column's length. The minor one
  // was entered as a bare 2.8 and comes back with its unit.
  EXPECT_EQ(m.EffLenXPMajor(), "0.85L");
  // An effective length is read as typed: an expression keeps its case, and the evaluator reads
  // a unit in either case.
  EXPECT_EQ(m.EffLenXPMinor(), "2.8 m");
  EXPECT_TRUE(m.ExtendsAbove);
  EXPECT_FLOAT_EQ(m.LenAbove, 2.75f);
  EXPECT_EQ(m.AddMomDesc, "Frame");
  EXPECT_EQ(m.AddMxxXP, "W*0.02");
  EXPECT_EQ(m.AddMyyXP, "1.5");
  // Each load block read as two rows, the empty one removed by the design run that "ac" starts.
  ASSERT_EQ(m.Count(), 2);
  EXPECT_EQ(m.Load(0)->slData(), (TColumnLoadRec{'A', duDead, "Roof", "40", ""}));
  EXPECT_EQ(m.Load(1)->slData(), (TColumnLoadRec{'2', duLive, "Floor", "12.5", "100"}));
  EXPECT_EQ(e.StlSort(), soCheck);
  EXPECT_EQ(e.StlSecIdx(), d.StlSecIdx());
  EXPECT_EQ(e.StlGrade(), d.StlGrade());
  EXPECT_TRUE(e.Base());
  EXPECT_EQ(e.Basefcu, C3240);
  EXPECT_EQ(e.BaseT(), 20);
  EXPECT_EQ(e.BaseB(), 300);
  EXPECT_EQ(e.BaseD(), 320);
  EXPECT_EQ(e.FlagIf(), 90);
  EXPECT_FALSE(e.ShowDetails());
  EXPECT_EQ(e.Notes, d.Notes);
  EXPECT_EQ(r.PrtPrjOps, 65);
  EXPECT_FALSE(r.IsNew);
}

TEST_F(SteelColumn, TotalLoadProjectWritesTheBasePlateFactor) {
  TStanchionItem& c = NewColumn();
  c.TKVStanchion::Data->BaseFactor = 1.5f;
  EXPECT_THAT(SaveLines(c), Contains("aw [factor loads]=1.500"));
}

// Each row pairs one line with the condition the settings must meet after it. Strengths between
// two classes go down to the lower one, as 22 does to 20, and those past the end of the range take
// its last class.
TEST_F(SteelColumn, OlderAndDamagedLinesReadAsTheFormatSays) {
  struct Row {
    std::string line;
    std::function<bool(const TColumnData&)> holds;
    const char* why;
  };
  const Row rows[] = {
      {"af [conc fcu]=40", [](auto& d) { return d.Basefcu == C3240; }, "40 is C32/40"},
      {"af [conc fcu]=45", [](auto& d) { return d.Basefcu == C3545; }, "45 is C35/45"},
      {"af [conc fcu]=22", [](auto& d) { return d.Basefcu == C1620; }, "22 rounds down to C16/20"},
      {"af [conc fcu]=55", [](auto& d) { return d.Basefcu == C4050; }, "55 takes the strongest"},
      {"au [use section types]=3", [](auto& d) { return d.UseWhat() == "BC"; }, "bits 1+2"},
      {"au [use section types]=96", [](auto& d) { return d.UseWhat() == "RS"; }, "bits 32+64"},
      // None given is UC, as the column's editor writes a choice with no type ticked.
      {"au [use section types]=", [](auto& d) { return d.UseWhat() == "C"; }, "empty is UC"},
      {"ag [steel grade]=50", [](auto& d) { return d.StlGrade() == S355; }, "50 is S355"},
      {"ao [check]=2", [](auto& d) { return d.StlSort() == soDepth; }, "2 is by depth"},
      {"aaf [factor]=1.2", [](auto& d) { return d.BaseFactor == 1.4f; }, "1.2 takes 1.4"},
      {"aaf [factor]=0", [](auto& d) { return d.BaseFactor == 1.6f; }, "none is the default"},
  };
  for (const Row& r : rows) {
    // A fresh column for each row, so that a value left by an earlier row cannot satisfy a later
    // one.
    TStanchionItem& c = NewColumn();
    std::string line = r.line;
    c.Process(line);
    EXPECT_TRUE(line.empty()) << r.line;
    EXPECT_TRUE(r.holds(*c.TKVStanchion::Data)) << r.line << ": " << r.why;
  }
  // Load lines before any load block and keys the reader does not know are handed back.
  TStanchionItem& c = NewColumn();
  // A load value needs a load block to go into, so "ald" on its own is refused. Refused lines must
  // come back unchanged, because an emptied line counts as taken.
  for (std::string line : {"ald [dead]=5", "alx [what]=1", "a", "aaz [what]=1", "ak [what]=1"}) {
    const std::string before = line;
    c.Process(line);
    EXPECT_EQ(line, before);
  }
  std::string other = "lz";
  c.Process(other);
  EXPECT_EQ(other, "lz");
}

TEST_F(SteelColumn, UnknownSectionInTheFileIsReplacedWithAWarning) {
  TStanchionItem& c = NewColumn();
  std::string line = "an [user size]=999x999x1 UC";
  c.Process(line);
  // The line puts the column into check even though its section is unknown, so the substitute is
  // checked as it stands and not designed anew.
  EXPECT_EQ(c.TKVStanchion::Data->StlSort(), soCheck);
  EXPECT_EQ(c.GetStlSecName(), "152 x 152 x 30 UC");
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Column item " + std::to_string(c.Id()));
  EXPECT_EQ(dialogs.tasks[0].Text,
            "Could not find 999x999x1 UC; 152 x 152 x 30 UC has been substituted");
  EXPECT_EQ(dialogs.tasks[0].TTL, 5);
}

TEST_F(SteelColumn, XmlExportsEveryEnteredLoadAndSkipsEmptyRows) {
  TStanchionItem& c = NewColumn();
  TColLoadList& l = *c.TKVStanchion::Loads;
  l.AddLoad()->SetslData({'A', duDead, "Roof", "40", ""});
  l.AddLoad()->SetslData({'A', duDead, "empty", "0.00", ""});
  // Item 99 does not exist; a reference whose source is 0 just now is still the engineer's load.
  l.AddLoad()->SetslData({'A', duLive, "Beam", "#1R1", ""});
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("ITEM");
  c.XMLSaveToNode(node);
  EXPECT_STREQ(node.attribute("ItemType").value(), "Column");
  // Two of the three rows count. The "0.00" row is dropped and the numbering closes up behind it,
  // so the third row is exported as LOAD_2 and there is no LOAD_3.
  EXPECT_EQ(node.attribute("Loads").as_int(), 2);
  EXPECT_STREQ(node.child("LOAD_1").attribute("LoadName").value(), "Roof");
  EXPECT_STREQ(node.child("LOAD_1").attribute("LoadDur").value(), "G");
  EXPECT_STREQ(node.child("LOAD_2").attribute("LoadXP").value(), "#1R1");
  EXPECT_STREQ(node.child("LOAD_2").attribute("LoadDur").value(), "QA");
  EXPECT_FALSE(node.child("LOAD_3"));
}

TEST_F(SteelColumn, QaLinesOfATotalLoadProjectHaveNoDeadAndLiveLines) {
  TStanchionItem& c = NewColumn();
  c.TKVStanchion::Loads->AddLoad()->SetslData({'A', duTotal, "Roof", "120.5", ""});
  c.TKVStanchion::Loads->Lengthm = 3.0f;
  // Checking keeps the default section, so the section line below has a known text whatever the
  // load would have led a design to choose.
  c.SetVal(1001, true);
  // 120.5 kN from 100 up has no decimals and rounds half away from zero: 121.
  TStrings qa;
  c.AddQALines(qa);
  const std::string P = std::to_string(c.UniqueId()) + ",";
  EXPECT_EQ(qa.front(), "");
  EXPECT_THAT(qa, Contains(P + "ItemType,Steel column"));
  EXPECT_THAT(qa, Contains(P + "Col load total,121"));
  EXPECT_THAT(qa, Contains(P + "Col section,152 x 152 x 30 UC S355"));
  EXPECT_THAT(qa, Not(Contains(HasSubstr("Col load dead"))));
  // No base plate was switched on, so its lines are left out as well.
  EXPECT_THAT(qa, Not(Contains(HasSubstr("Col base"))));
}

TEST_F(SteelColumn, WholeProjectColumnsTakeTheBeamsReactions) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/dump/columns/input.kvw")));
  EXPECT_EQ(dialogs.ModalCount(), 0u);
  TItemList& items = ProjectItems();
  ASSERT_EQ(items.Count(), 4);
  // ItemAt counts from 0 while item numbers start at 1: C1 is at index 2 but is item 3 in
  // references and messages.
  auto* c1 = dynamic_cast<TStanchionItem*>(items.ItemAt(2));
  auto* c2 = dynamic_cast<TStanchionItem*>(items.ItemAt(3));
  ASSERT_TRUE(c1 && c2);
  // B1: 4 m, 5 kN/m dead and 3 kN/m live: each end 10 kN dead, 6 kN live. B2: 6 m, 4 and 2 kN/m:
  // 12 and 6. C1 adds its roof, 50 dead and 20 live: 72 dead, 32 live.
  EXPECT_THAT(c1->TotDeadUnf(), IsNear(72.0, 1e-4));
  EXPECT_THAT(c1->TotLiveUnf(), IsNear(32.0, 1e-4));
  // 152x152x30 UC, D = 157.6 mm: lever arms 78.8 + 100 mm on faces 1 and 2.
  // (10 + 6) x 0.1788 - (12 + 6) x 0.1788 = -0.3576 kNm.
  EXPECT_THAT(c1->TotMomentMaj(eqNoFactor), IsNear(-0.3576, 1e-4));
  // C2 takes C1's total dead and live loads.
  EXPECT_THAT(c2->TotDeadUnf(), IsNear(72.0, 1e-4));
  EXPECT_THAT(c2->TotLiveUnf(), IsNear(32.0, 1e-4));
  // The main window answers a column's reactions with its totals.
  EXPECT_FLOAT_EQ(SendMainMsgGetFloat(WM_GETR1TOTAL, 3, 0), 104.0f);
  // A column gives its totals for R1 and R2 alike: 72 + 32 = 104 for the total and 32 for the live
  // part, so a column below may refer to either.
  EXPECT_FLOAT_EQ(SendMainMsgGetFloat(WM_GETR2LIVE, 3, 0), 32.0f);
  EXPECT_EQ(c1->TKVStanchion::Data->Notes,
            (TStrings{"Base on pad F3; see drawing 12", "", "Grout 25 mm"}));
  EXPECT_EQ(c1->Location(), "C1 grid B2; level 1");
}

TEST_F(SteelColumn, DesignRunKeepsABroughtForwardLoadWhoseSourceIsZeroJustNow) {
  // Item 1 is a beam with no loads yet: its reaction is 0 until the engineer loads it.
  ASSERT_NE(ProjectItems().CreateItem(whLdOnlyBeam), nullptr);
  TStanchionItem& c = NewColumn();
  TColLoadList& l = *c.TKVStanchion::Loads;
  l.AddLoad()->SetslData({'A', duTotal, "Beam 1", "#1R1", ""});
  l.AddLoad()->SetslData({'A', duTotal, "empty row", "0.00", ""});
  c.SetEdited(true);
  c.AutoSelect();
  // Rows are removed by what was typed, not by their present value. Both rows come to 0 kN here,
  // but dropping "#1R1" would cut the link before the beam gets its loads.
  ASSERT_EQ(l.Count(), 1);
  EXPECT_EQ(l.Load(0)->LoadXP(), "#1R1");
  EXPECT_FLOAT_EQ(l.Load(0)->LoadkN(eqNoFactor), 0.0f);
  EXPECT_EQ(dialogs.ModalCount(), 0u);
}

TEST_F(SteelColumn, PastedCopyTakesTheSameLoadsUnderItsOwnNumber) {
  PrjInfo.LoadEntry = leDeadLive;
  ASSERT_NE(ProjectItems().CreateItem(whLdOnlyBeam), nullptr);
  TStanchionItem& c = NewColumn();
  c.TKVStanchion::Loads->Location = "C1";
  c.TKVStanchion::Loads->AddLoad()->SetslData({'1', duDead, "Beam 1", "#1R1D", "50"});
  c.TKVStanchion::Data->SetBase(true);
  // The argument is an index from 0, so 1 is the column behind the beam. The copy is added at
  // index 2 and becomes item 3.
  ProjectItems().CopyItem(1);
  ProjectItems().PasteItem();
  ASSERT_EQ(ProjectItems().Count(), 3);
  auto* p = dynamic_cast<TStanchionItem*>(ProjectItems().ItemAt(2));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Id(), 3);
  // The load list holds the number of its column separately, so it has to follow the copy as well.
  // The loads themselves still refer to beam 1.
  EXPECT_EQ(p->TKVStanchion::Loads->OwnerId, 3);
  EXPECT_EQ(p->Location(), "C1");
  EXPECT_TRUE(p->TKVStanchion::Data->Base());
  ASSERT_EQ(p->TKVStanchion::Loads->Count(), 1);
  EXPECT_EQ(p->TKVStanchion::Loads->Load(0)->LoadXP(), "#1R1D");
  EXPECT_FLOAT_EQ(p->TotDeadUnf(), 0.0f);
  EXPECT_EQ(dialogs.ModalCount(), 0u);
}

TEST_F(SteelColumn, MainWindowRequestsAnswerForAColumn) {
  PrjInfo.LoadEntry = leDeadLive;
  TStanchionItem& c = NewColumn();
  const int id = c.Id();
  c.TKVStanchion::Loads->AddLoad()->SetslData({'A', duDead, "Roof", "40", ""});
  c.TKVStanchion::Loads->AddLoad()->SetslData({'A', duLive, "Floor", "15", ""});
  TColumnData* data = c.TKVStanchion::Data.get();
  auto send = [id](unsigned msg, std::intptr_t l = 0) { return SendToMainWindow(msg, id, l); };
  // Objects are returned as addresses cast to an integer. They remain the column's own, so a
  // caller must not free them.
  EXPECT_EQ(send(WM_GETCOLUMNLOADS), reinterpret_cast<std::intptr_t>(c.TKVStanchion::Loads.get()));
  EXPECT_EQ(send(WM_GETCOLUMNLOADCOUNT), 2);
  // Three different requests lead to the same settings object, not to copies of it.
  EXPECT_EQ(send(WM_GETSTLCOLUMNDATA), reinterpret_cast<std::intptr_t>(data));
  EXPECT_EQ(send(WM_GETCOLUMNDATAOF), reinterpret_cast<std::intptr_t>(data));
  EXPECT_EQ(send(WM_GETCOLUMNDATA), reinterpret_cast<std::intptr_t>(data));
  EXPECT_EQ(send(WM_GETSTLSECINDEX), DefaultColumnSectionIdx);
  EXPECT_EQ(send(WM_GETTHISSTL),
            reinterpret_cast<std::intptr_t>(SteelSectionAt(DefaultColumnSectionIdx)));
  std::string name;
  EXPECT_EQ(SendMainMsgGetStr(WM_GETSTLSECNAME, id, name), 0);
  EXPECT_EQ(name, "152 x 152 x 30 UC");
  EXPECT_FLOAT_EQ(SendMainMsgGetFloat(WM_GETCOLSUMSTRESS, id, 0), 0.0f);
  TDurValueArray byDuration;
  // The caller supplies the array and passes its address; the column's loads are added up into it
  // by duration, 40 dead and 15 live.
  send(WM_GETR1BYDURATION, reinterpret_cast<std::intptr_t>(&byDuration));
  EXPECT_FLOAT_EQ(byDuration.GetDurVal(duDead), 40.0f);
  EXPECT_FLOAT_EQ(byDuration.GetDurVal(duLive), 15.0f);
  // A section picked in the section table: the column checks it from now on.
  TBaseStlSection* other = FindSteelSection("203x203x46 UC");
  ASSERT_NE(other, nullptr);
  send(WM_SETSTLSECTION, reinterpret_cast<std::intptr_t>(other));
  // The pointer fetched earlier is still good, because the new section is set in the existing
  // settings object.
  EXPECT_EQ(data->StlSecIdx(), other->IdxNo());
  EXPECT_EQ(data->StlSort(), soCheck);
  EXPECT_TRUE(c.Edited());
}

// The column draws its current section, for a picture or on the print canvas, through the hooks
// the program installs; a column without a section draws nothing.
TEST_F(SteelColumn, SectionDrawingIsAskedOnlyForAColumnWithASection) {
  std::vector<std::string> drawn;
  // Both hooks hold a reference to the local list, so they must not stay installed after this
  // test.
  SectionPictureHooks.JPEG = [&drawn](TBaseColumn& Item, int W, int H) {
    drawn.push_back(Item.GetStlSecName() + " " + std::to_string(W) + "x" + std::to_string(H));
    return std::string("jpeg");
  };
  SectionPictureHooks.Print = [&drawn](TBaseColumn& Item) {
    drawn.push_back("print " + Item.GetStlSecName());
  };
  TStanchionItem& c = NewColumn();
  c.SetVal(1002, std::string("152x152x23 UC"));
  c.SetVal(1001, true);
  c.TKVStanchion::Loads->Lengthm = 3.0f;
  // Width and height share one argument: 640 in the low 16 bits and 480 in the bits above, which
  // the hook receives as 640x480. The caller owns the returned picture.
  std::unique_ptr<TJPEGImage> pic(c.JPEG(1, 640 | (480 << 16)));
  ASSERT_NE(pic, nullptr);
  c.PrintDiag(1);
  EXPECT_EQ(drawn,
            (std::vector<std::string>{"152 x 152 x 23 UC 640x480", "print 152 x 152 x 23 UC"}));
  // Index -1 means no section. JPEG then returns null and neither hook is called, so the list
  // stays at two entries.
  c.TKVStanchion::Data->SetStlSecIdx(-1);
  EXPECT_EQ(c.JPEG(1, 640), nullptr);
  c.PrintDiag(1);
  EXPECT_EQ(drawn.size(), 2u);
  SectionPictureHooks = {};
}

} // namespace
