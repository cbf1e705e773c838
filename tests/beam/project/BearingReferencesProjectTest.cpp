// A bearing's additional load and the refused fields of a bearing, read through the loader: an
// additional load is a reaction of another item only when its text is one whole reference (read
// by the one routine the loads and renumbering follow), and a beam copied by the duplicate command
// keeps what its bearings held as read without telling again what the beam told when it was read.
#include "design/Bearings.h"
#include "projects/ItemCalc.h"
#include "shell/KVMessages.h"
#include "support/WholeProjectFixture.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <string>

namespace fs = std::filesystem;

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class BearingReferences : public WholeProjectFixture {
protected:
  // The demonstration project (with its storage file) with bearing R1 of B3 (item 3, a steel
  // beam) replaced by Lines, or bearing R2 when End is 2; the end line counts the lines again.
  fs::path DemoWithBearing(int End, const std::string& Lines) {
    const fs::path file = kvtest::CopyDemoProject(dir.path());
    std::string bytes = kvtest::ReadBytes(file);
    const std::string p = "bb" + std::to_string(End);
    const std::string from = p + "t [bearing type]=0 [none]\r\n" + p + "/=";
    const auto at = bytes.find(from);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) {
      // The file's lines end in CR LF.
      std::string with;
      for (char c : Lines)
        with += c == '\n' ? std::string("\r\n") : std::string(1, c);
      bytes.replace(at, from.size(), with);
    }
    const std::string end = "- END OF FILE - [";
    const auto last = bytes.rfind(end);
    EXPECT_NE(last, std::string::npos);
    if (last != std::string::npos) {
      const auto lines = std::count(bytes.begin(), bytes.begin() + last, '\n') + 1;
      bytes.replace(last, std::string::npos, end + std::to_string(lines) + " lines written]\r\n");
    }
    kvtest::WriteBytes(file, bytes);
    return file;
  }
  // A padstone at R1 of B3 that carries B1's reaction as the additional dead load Ref.
  fs::path DemoWithAddedLoad(const std::string& Ref) {
    return DemoWithBearing(1, "bb1t [bearing type]=2 [padstone]\n"
                              "bb1+ [add desc]=B1\n"
                              "bb1+dead [add dead]=" +
                                  Ref +
                                  "\n"
                                  "bb1+live [add live]=0\n"
                                  "bb1m [masonry desc]=\n"
                                  "bb1s [masonry strength]=0.700\n"
                                  "bb1w [width]=100\n"
                                  "bb1l [length]=440\n"
                                  "bb1p [pad ht]=0\n"
                                  "bb1u [unreinf]=0\n"
                                  "bb1/=");
  }
  static void RecalcAll() {
    for (int i = 0; i < ProjectItems().Count(); ++i)
      if (auto* calc = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(i)))
        calc->Recalc(true);
  }
  static TStrings SavedLines(int id) {
    TStrings ts;
    ProjectItems().ItemAt(id - 1)->AddSaveLines(ts);
    return ts;
  }
  static TBearings* SteelBearings(int id) {
    return reinterpret_cast<TBearings*>(SendToMainWindow(WM_GETSTLBEAMBEARINGS, id, 0));
  }
  kvtest::TempDir dir;
};

// Each of these begins like B1's dead reaction 1: read by its start, the padstone under B3 would
// carry that reaction (or twice it, or item 1's for "#01R1D", which renumbering never follows).
// None is a reaction: the beam says so and is not designed, the text stays as written in the
// bearing and in the file, and the bearing design, run on it all the same, takes no reaction
// from it and leaves it as it is.
TEST_F(BearingReferences, AnAdditionalLoadThatOnlyBeginsLikeAReferenceIsToldAndKept) {
  for (const std::string ref : {"#01R1D", "#1R12D", "#1R1*2D"}) {
    SCOPED_TRACE(ref);
    dialogs.tasks.clear();
    ASSERT_TRUE(Load(DemoWithAddedLoad(ref)));
    ASSERT_EQ(ProjectItems().Count(), 9);
    RecalcAll();
    EXPECT_THAT(TaskTexts("Beam 3 error"),
                HasSubstr("\"" + ref + "\" is not a reaction of an item"))
        << Said();
    EXPECT_THAT(SavedLines(3), Contains("bb1+dead [add dead]=" + ref));

    TBearings* b = SteelBearings(3);
    ASSERT_NE(b, nullptr);
    dialogs.tasks.clear();
    b->Redo();
    EXPECT_EQ(b->Data.AddLoadDeadXP[1], ref);
    EXPECT_EQ(b->Data.AddLoadDead[1], 0.0f);
    EXPECT_THAT(Said(), HasSubstr("\"" + ref + "\" is not a reaction of an item")) << Said();
    EXPECT_FALSE(b->OK());
    EXPECT_TRUE(b->EndFails(1));
    EXPECT_THAT(SavedLines(3), Contains("bb1+dead [add dead]=" + ref));
  }
  // The reference as written is read: B1's dead reaction 1 is 10.0 kN.
  dialogs.tasks.clear();
  ASSERT_TRUE(Load(DemoWithAddedLoad("#1R1D")));
  RecalcAll();
  EXPECT_EQ(TaskTexts("Beam 3 error"), "") << Said();
  TBearings* b = SteelBearings(3);
  ASSERT_NE(b, nullptr);
  EXPECT_NEAR(b->Data.AddLoadDead[1], 10.0f, 1e-3f);
  EXPECT_TRUE(b->OK());
  EXPECT_EQ(Said(), "");
}

// A refused width at an end with no bearing is told once, when the project is read. The beam's
// copy made by the duplicate command tells it no more, and keeps it as read: it is saved back.
TEST_F(BearingReferences, ADuplicatedBeamTellsNoRefusedFieldAgainAndKeepsItAsRead) {
  const std::string line = "bb2w [width]=abc";
  ASSERT_TRUE(Load(DemoWithBearing(2, "bb2t [bearing type]=0 [none]\n" + line + "\nbb2/=")));
  ASSERT_EQ(ProjectItems().Count(), 9);
  DispatchPostedMessages();
  EXPECT_THAT(TaskTexts("Beam 3 error"), HasSubstr("\"abc\""));
  EXPECT_THAT(TaskTexts("Beam 3 error"), HasSubstr("it is not used, and is kept as read"));

  dialogs.tasks.clear();
  dialogs.messages.clear();
  SendToMainWindow(WM_ITEMDUPLICATE, 2, 0); // item 3, at position 2
  DispatchPostedMessages();
  ASSERT_EQ(ProjectItems().Count(), 10);
  EXPECT_THAT(Said(), Not(HasSubstr("abc"))) << Said();
  EXPECT_THAT(Said(), Not(HasSubstr("not used"))) << Said();
  EXPECT_THAT(SavedLines(10), Contains(line));
  EXPECT_THAT(SavedLines(3), Contains(line));
}

// A field of the beam's steel member refused when read keeps the beam undesigned. Its duplicate
// keeps that text as read too: it is saved back, and the copy is not designed with the value the
// member held in its place.
TEST_F(BearingReferences, ADuplicatedBeamKeepsItsMembersRefusedFieldsAsRead) {
  const fs::path file = DemoWithBearing(1, "bb1t [bearing type]=0 [none]\nbb1/=");
  std::string bytes = kvtest::ReadBytes(file);
  const std::string from = "bo [check order]=1";
  const auto at = bytes.find(from);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, from.size(), "bo [check order]=x");
  kvtest::WriteBytes(file, bytes);
  ASSERT_TRUE(Load(file));
  ASSERT_EQ(ProjectItems().Count(), 9);
  DispatchPostedMessages();
  RecalcAll();
  EXPECT_THAT(SavedLines(3), Contains("bo [check order]=x"));

  SendToMainWindow(WM_ITEMDUPLICATE, 2, 0);
  DispatchPostedMessages();
  ASSERT_EQ(ProjectItems().Count(), 10);
  RecalcAll();
  EXPECT_THAT(SavedLines(10), Contains("bo [check order]=x"));
  std::string copyR1 = "#10R1";
  EXPECT_TRUE(std::isnan(LinkedReactionValue(copyR1)));
}

} // namespace
