// Beam members left not designed, read through the loader: a steel member designing by weight and
// a flitch member choosing its depth whose corrections the user cancels, and a steel member
// checking a given section on a beam refused as read (a bearing load in a unit it does not take).
// None of them is named with a section, plate or grade it was not designed with, wherever it is
// named; a cancel is told on the sheet alone, alike for both kinds; the sheet quotes the text as
// the user typed it; and the stored texts stay as typed, also while the correction is asked for.
#include "beam/KVBeam.h"
#include "design/TimberBeamDesign.h"
#include "foundation/GenMsg.h"
#include "projects/ItemCalc.h"
#include "shell/KVMessages.h"
#include "support/BeamProjectFixture.h"
#include "support/Lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using kvtest::Joined;

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

const char* const Fixture = "projects/audit/cancelled-corrections-design.kvw";

class NotDesignedMembers : public beamproject::BeamProjectFixture {
protected:
  static TFlitchBeam& Flitch() {
    TBeamMember* m = Beam(2).TimMember();
    if (m == nullptr)
      throw std::runtime_error("no timber member");
    return dynamic_cast<TFlitchBeam&>(m->Item());
  }
  // The beam's block of the project summary, from its numbered line to the next beam's.
  static std::string SummaryOf(int item) {
    TStrings all;
    ProjectItems().AddSummaryLines(all);
    const std::string head = std::to_string(item) + ":<!>Beam: ";
    std::string block;
    bool in = false;
    for (const std::string& l : all) {
      if (l.find(":<!>Beam: ") != std::string::npos)
        in = l.find(head) != std::string::npos;
      if (in)
        block += l + "\n";
    }
    return block;
  }
  static std::string PrintListLine(int item) {
    for (const std::string& l : ProjectItems().PrtPrjListLines())
      if (l.starts_with(std::to_string(item) + ": Beam:"))
        return l;
    return "(not listed)";
  }
  // Loads the fixture cancelling the correction of each member that asks for one.
  void LoadCancelled() {
    dialogs.CancelCorrection();
    dialogs.CancelCorrection();
    ASSERT_TRUE(Load(kvtest::TestDataPath(Fixture))) << Said();
    ASSERT_EQ(ProjectItems().Count(), 3);
    ASSERT_EQ(dialogs.corrections.size(), 2U) << Said();
  }
};

TEST_F(NotDesignedMembers, NoSectionPlateOrGradeIsNamedWhereverTheMemberIsNamed) {
  LoadCancelled();
  const struct {
    int Item;
    int Page; // the member's print page
    // A section of the steel list, or the timber's depth, grade and plate, as they were named.
    std::vector<const char*> Never;
  } cases[] = {
      {1, 4, {" UB", "UB<->", "S275"}},
      {2, 16, {"C24", "+ 10", "x0 flitch plate", "x 200", "x 0", "10 x"}},
      {3, 4, {" UB", "UB<->", "S275"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("beam " + std::to_string(c.Item));
    TBeam& beam = Beam(c.Item);
    TBeamMember* member = c.Page == 4 ? beam.StlMember() : beam.TimMember();
    ASSERT_NE(member, nullptr);
    const std::string caption = member->Item().GetCaption();
    const std::string named[] = {
        caption,
        beam.PrintCaption(c.Page), // the printed page's heading box
        ProjectItems().ItemIndexLine(c.Item - 1),
        PrintListLine(c.Item),
        SummaryOf(c.Item),
        Joined(c.Page == 4 ? beam.StlAnalysisLines() : beam.TimAnalysisLines())};
    for (const std::string& text : named)
      for (const char* never : c.Never)
        EXPECT_THAT(text, Not(HasSubstr(never))) << text;
    EXPECT_THAT(caption, HasSubstr("[NOT DESIGNED]"));
    EXPECT_TRUE(caption.starts_with("!!! ")) << caption;
    EXPECT_THAT(ProjectItems().ItemIndexLine(c.Item - 1), HasSubstr("NOT DESIGNED"));
    // Every member's summary says why instead of what to use.
    EXPECT_THAT(SummaryOf(c.Item), Not(HasSubstr("Use "))) << SummaryOf(c.Item);
    EXPECT_THAT(SummaryOf(c.Item), HasSubstr("Not "));
  }
  // The sections the members hold stay the settings saved: only the names shown change.
  TStrings saved;
  ProjectItems().AddSaveLines(saved);
  EXPECT_THAT(saved, Contains("bn [check section]=203x133x25 UB"));
}

TEST_F(NotDesignedMembers, TheSheetQuotesTheTextAsTyped) {
  LoadCancelled();
  const struct {
    int Item;
    bool Steel;
    const char* Line;
  } cases[] = {
      {1, true,
       "<e>Not designed: Beam 1, steel member: span effective length \"10^(100*D)\": correction "
       "cancelled, no value"},
      {2, false,
       "<e>Not designed: Beam 2, timber member: flitch plate depth \"1/(D-200)\": correction "
       "cancelled, no value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Item);
    TBeamMember* member = c.Steel ? Beam(c.Item).StlMember() : Beam(c.Item).TimMember();
    ASSERT_NE(member, nullptr);
    EXPECT_THAT(member->Item().PrintLines, Contains(c.Line)) << Joined(member->Item().PrintLines);
    EXPECT_THAT(member->Item().DispLines, Contains(c.Line));
  }
}

TEST_F(NotDesignedMembers, ACancelIsToldOnTheSheetAloneForEveryKind) {
  LoadCancelled();
  const std::size_t modal = dialogs.ModalCount();
  // What the user does next: Apply in each beam's editor, show each window, print each page.
  for (int item : {1, 2}) {
    SendToMainWindow(WM_ITEMCHANGED, item, 0);
    DispatchPostedMessages();
    Beam(item).Disp(true);
    Beam(item).GetPrintLines(4);
    Beam(item).GetPrintLines(16);
    ProjectItems().ItemIndexLine(item - 1);
  }
  // Neither correction is asked for again, and no box comes up for a cancel.
  EXPECT_EQ(dialogs.corrections.size(), 2U);
  EXPECT_EQ(dialogs.ModalCount(), modal) << Said();
  EXPECT_THAT(Said(), Not(HasSubstr("correction cancelled")));
  EXPECT_EQ(TaskTexts("Beam 1 error") + TaskTexts("Beam 2 error"), "");
}

// A dialog service that notes the flitch member's stored width and depth at the moment its
// correction is asked for (what an editor or a save meanwhile would show), then cancels.
class NotingDialogs : public kvtest::ScriptedDialogs {
public:
  std::vector<std::string> Seen;
  std::optional<std::string> CorrectExpression(const std::string& Context,
                                               const TMarkedMessage& Message,
                                               const std::string& Expr, int MaxLen) override {
    if (Context.starts_with("Beam 2,")) {
      const TBeamTimberData& d =
          *dynamic_cast<TFlitchBeam&>(
               dynamic_cast<TBeam*>(ProjectItems().ItemAt(1))->TimMember()->Item())
               .Data;
      Seen.push_back(d.bXP + " | " + d.dXP);
    }
    return ScriptedDialogs::CorrectExpression(Context, Message, Expr, MaxLen);
  }
};

TEST_F(NotDesignedMembers, StoredTextsStayAsTypedAlsoWhileACorrectionIsAsked) {
  NotingDialogs noting;
  noting.CancelCorrection();
  noting.CancelCorrection();
  ASSERT_TRUE(Load(kvtest::TestDataPath(Fixture)));
  ASSERT_EQ(noting.corrections.size(), 2U);
  SendToMainWindow(WM_ITEMCHANGED, 2, 0);
  DispatchPostedMessages();
  Beam(2).Disp(true);
  ASSERT_FALSE(noting.Seen.empty());
  EXPECT_THAT(noting.Seen, ::testing::Each(std::string("2No 47 | ? 300")));
  EXPECT_EQ(Flitch().Data->bXP, "2No 47");
  EXPECT_EQ(Flitch().Data->dXP, "? 300");
  TStrings saved;
  ProjectItems().AddSaveLines(saved);
  EXPECT_THAT(saved, Contains("tb [width]=2No 47"));
  EXPECT_THAT(saved, Contains("td [depth]=? 300"));
}

} // namespace
