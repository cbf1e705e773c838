// The timber post item in a project: its design run through the item, captions, the project-file
// block read back, the dead/live switch, renumbering, the XML export and the sound handling of
// invalid sizes and of loads brought forward that are 0 for the moment.
#include "columns/KVTimberPost.h"
#include "design/KVTimberGradeData.h"
#include "foundation/JPEGImage.h"
#include "support/IsNear.h"
#include "support/WholeProjectFixture.h"

#include <gmock/gmock.h>
#include <pugixml.hpp>

using kvtest::IsNear;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Fixture for posts that live in a project. A test makes a post, writes its section and length
// straight into Data and Loads, adds loads and calls AutoSelect, which designs the post and fills
// its display and print lines. Project settings and timber grades are shared by the whole program,
// so they are set back before each test; messages and task dialogs are collected in dialogs, where
// a test can read them.
class TimberPost : public WholeProjectFixture {
protected:
  // The base fixture is set up first. The load entry mode is part of PrjInfo, so without the reset
  // a test that chose dead and live loads would change how the next one reads its loads.
  void SetUp() override {
    WholeProjectFixture::SetUp();
    PrjInfo.Reset();
    TimberGrades().Defaults();
  }
  // The item is made through the project's list, so it gets the next free number there: the first
  // post of a test is item 1. Tests that check captions or references rely on this.
  TKVTimberPost& NewPost() {
    TBaseItem* item = ProjectItems().CreateItem(whTimPost);
    auto* post = dynamic_cast<TKVTimberPost*>(item);
    EXPECT_NE(post, nullptr);
    return *post;
  }
  // The duration asked for is stored only if the post takes dead and live loads; otherwise the row
  // is stored as total. A test that wants separate durations must therefore set PrjInfo.LoadEntry
  // before it adds loads.
  static void AddLoad(TKVTimberPost& p, char at, TLoadDur dur, const std::string& name,
                      const std::string& xp, const std::string& offset = "") {
    TPostLoad* l = p.AddLoad(dur);
    l->SetslData({at, p.DeadLive() ? dur : duTotal, name, xp, offset});
  }
  // The published 47 x 72 C16 post: wet, medium term, 1 m, 5.5 kN dead and 2.1 kN imposed.
  TKVTimberPost& PublishedPost() {
    // Set before the post is made and loaded, because AddLoad would otherwise store both rows as
    // total loads.
    PrjInfo.LoadEntry = leDeadLive;
    TKVTimberPost& p = NewPost();
    p.Data->TimbXP = "47";
    p.Data->TimdXP = "72";
    p.Data->TimGradeNo = TimberGrades().ListPos("C16");
    p.Data->TimK3idx = 1;
    p.Data->TimWet = true;
    p.Data->TimMembers = 1;
    p.Loads->Location = "Store wall";
    p.Loads->Lengthm = 1.0F;
    AddLoad(p, 'A', duDead, "Roof", "5.5");
    AddLoad(p, 'A', duLive, "Snow", "2.1");
    // The values above were written directly into the fields, so the post is marked as edited by
    // hand before it is designed.
    p.SetEdited(true);
    p.AutoSelect();
    return p;
  }
  // Gives saved lines to a post that already exists, so the line that starts with "Item " is left
  // out. Process takes its line by reference and may alter it, which is why the loop works on a
  // copy.
  static void Feed(TKVTimberPost& p, const TStrings& lines) {
    for (std::string line : lines) {
      if (!line.starts_with("Item ")) {
        p.Process(line);
      }
    }
  }
  int Warnings() const { return static_cast<int>(dialogs.messages.size()); }
};

// With no load there is nothing to design, so Recalc returns false, and the notice must still
// stand in both views after it.
TEST_F(TimberPost, NewPostShowsNoLoadEnteredInBothViews) {
  TKVTimberPost& p = NewPost();
  EXPECT_THAT(p.DispLines, Contains("NO LOAD ENTERED"));
  EXPECT_THAT(p.PrintLines, Contains("NO LOAD ENTERED"));
  EXPECT_FALSE(p.Recalc(true));
  EXPECT_THAT(p.DispLines, Contains("NO LOAD ENTERED"));
  EXPECT_THAT(p.PrintLines, Contains("NO LOAD ENTERED"));
  EXPECT_EQ(p.Data->TimbXP, "100"); // from the default settings
}

TEST_F(TimberPost, PublishedExampleThroughTheItem) {
  TKVTimberPost& p = PublishedPost();
  EXPECT_TRUE(p.MemberOK());
  EXPECT_FLOAT_EQ(p.b, 47);
  EXPECT_FLOAT_EQ(p.d, 72);
  // The ratio is worked from the hand figures: 7600/3384 = 2.2459 applied and 5.1 x 0.568 = 2.8968
  // permissible, about 0.775.
  EXPECT_THAT(p.RatioA, IsNear(2.2459 / 2.8968, 0.0006));
  EXPECT_FLOAT_EQ(p.E, 4640);
  EXPECT_EQ(p.GradeName, "C16");
  EXPECT_EQ(p.Name(), "47 x 72 C16");
  EXPECT_EQ(p.GetCaption(), std::to_string(p.Id()) + ": TIMBER POST/STUD");
  EXPECT_EQ(p.PrjMgrLine(), "  1: Timber post/stud: Store wall [1.0 m.] 47 x 72 C16");
  EXPECT_THAT(p.PrintLines, Contains("<e>Use<->: <s>47 x 72 C16"));
  EXPECT_THAT(p.DispLines,
              Contains("Applied compressive stress, <*>s<-><\\>c,a</> = 7.60 x 1000/3,384 = 2.25 "
                       "N/mm<2> OK"));
  // The settings of the post designed last are the default of the next one.
  EXPECT_EQ(DefaultTimPostData().TimbXP, "47");
  EXPECT_TRUE(DefaultTimPostData().TimWet);
}

// Failure and flag are independent. Slenderness fails the post while compression, within its limit
// but above 90 %, only flags it, so the caption carries both marks, the failure mark first.
TEST_F(TimberPost, FailingAndFlaggedPostShowsBothMarks) {
  // 47 x 100 C16 at 2.7 m: lambda 199 fails; 3.7 kN gives 0.787/0.830 = 95% of the permissible.
  TKVTimberPost& p = NewPost();
  p.Data->TimbXP = "47";
  p.Data->TimdXP = "100";
  p.Data->TimGradeNo = TimberGrades().ListPos("C16");
  p.Data->SetFlagIf(90);
  p.Loads->Lengthm = 2.7F;
  AddLoad(p, 'A', duTotal, "Floor", "3.7");
  p.AutoSelect();
  EXPECT_TRUE(p.FailedModes().Contains(fmSlenderness));
  EXPECT_TRUE(p.FlaggedModes().Contains(fmCompression));
  EXPECT_EQ(p.GetCaption(), "!!! ??? 1: TIMBER POST/STUD");
  EXPECT_THAT(p.DispLines, Contains("<e>Member fails: Slenderness"));
}

// Saves a post with as many settings as possible away from their plain values, reads the lines
// into a second post and saves that again. Semicolons in the location, load name and notes check
// that such text comes back uncut.
TEST_F(TimberPost, SavedDeadLivePostReadsBackTheSame) {
  PrjInfo.LoadEntry = leDeadLive;
  TKVTimberPost& p = NewPost();
  p.Data->TimbXP = "2*47";
  p.Data->TimdXP = "150";
  p.Data->TimGradeNo = TimberGrades().ListPos("C24");
  p.Data->TimK3idx = 3;
  p.Data->TimMembers = 2;
  p.Data->TimWet = true;
  p.Data->SetFlagIf(85);
  p.Data->Notes = {"Bolted pair; see detail 4", "second line"};
  p.Loads->Location = "Gable; north";
  p.Loads->Lengthm = 2.4F;
  p.Loads->SetEffLenXPMinor("0.85L");
  p.Loads->AddMomDesc = "Wind";
  p.Loads->AddMxxXP = "0.4";
  AddLoad(p, 'A', duDead, "Roof", "6.5");
  AddLoad(p, '1', duLive, "Floor; east", "3", "50");
  AddLoad(p, 'A', duLive, "Snow", "1.2");
  p.AutoSelect();
  TStrings saved;
  p.AddSaveLines(saved);

  // The second post starts from the defaults, so what matches below must have come through the
  // saved lines or those defaults.
  TKVTimberPost& q = NewPost();
  Feed(q, saved);
  ASSERT_EQ(q.Loads->Count(), 3);
  const TColumnLoadRec expected[] = {{'A', duDead, "Roof", "6.5", ""},
                                     {'1', duLive, "Floor; east", "3", "50"},
                                     {'A', duLive, "Snow", "1.2", ""}};
  // The rows are compared by position, since their order has to survive as well as their content.
  for (int i = 0; i < 3; ++i) {
    const TColumnLoadRec& r = q.Loads->Load(i)->slData();
    EXPECT_EQ(r.ActsAt, expected[i].ActsAt) << i;
    EXPECT_EQ(r.Dur, expected[i].Dur) << i;
    EXPECT_EQ(r.LdName, expected[i].LdName) << i;
    EXPECT_EQ(r.LoadXP, expected[i].LoadXP) << i;
    EXPECT_EQ(r.OffsetXP, expected[i].OffsetXP) << i;
  }
  // The width comes back as the expression typed, not as its value of 94.
  EXPECT_EQ(q.Data->TimbXP, "2*47");
  EXPECT_EQ(q.Data->TimdXP, "150");
  EXPECT_EQ(q.Data->TimGradeNo, TimberGrades().ListPos("C24"));
  EXPECT_EQ(q.Data->TimK3idx, 3);
  EXPECT_EQ(q.Data->TimMembers, 2);
  EXPECT_TRUE(q.Data->TimWet);
  EXPECT_EQ(q.Data->FlagIf(), 85);
  EXPECT_EQ(q.Data->Notes, p.Data->Notes);
  EXPECT_EQ(q.Location(), "Gable; north");
  EXPECT_FLOAT_EQ(q.Lengthm(), 2.4F);
  EXPECT_EQ(q.EffLenXPMinor(), "0.85L");
  EXPECT_EQ(q.AddMomDesc(), "Wind");
  EXPECT_EQ(q.AddMxxXP(), "0.4");
  // AutoSelect is not called on the second post: reading the block is enough to design it, and the
  // equal ratio shows it was designed from the same values.
  EXPECT_FLOAT_EQ(q.Ratio, p.Ratio);
  TStrings again;
  q.AddSaveLines(again);
  again[0] = saved[0];
  again[1] = saved[1]; // item number and unique id differ
  // Comparing the full text also catches saved fields that have no check of their own above.
  EXPECT_EQ(again, saved);
}

// The default is made wet first, so a dry post after reading can only be the work of the block.
// Without that, a reader that ignored the absent line would pass as well.
TEST_F(TimberPost, ReadingTheBlock) {
  DefaultTimPostData().TimWet = true;
  TKVTimberPost& p = NewPost();
  // The K3 value is stored as an index, so 1.75 becomes 3, and 1.00 further down becomes 0.
  Feed(p, {"tj [location]=Shed", "tk [k3 value]=1.75", "tn [grade]=No such grade", "t!"});
  EXPECT_FALSE(p.Data->TimWet) << "a block without tw reads as dry";
  EXPECT_EQ(p.Data->TimK3idx, 3);
  EXPECT_EQ(p.Data->TimGradeNo, 0) << "an unknown grade name keeps the grade number";
  // The first block also holds an unknown grade, so its messages are dropped before the second one
  // is counted.
  dialogs.tasks.clear();
  Feed(p, {"tg [grade number]=1", "tn [grade]=Unknown", "tk [k3 value]=1.00"});
  EXPECT_EQ(p.Data->TimGradeNo, 1);
  // The engineer is told the name is no grade; the post is not designed until it is corrected.
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Post " + std::to_string(p.Id()) + " error");
  EXPECT_EQ(dialogs.tasks[0].Text, "The grade \"Unknown\" is not in the timber grade list in the "
                                   "project file: the item is not designed until it is corrected");
  EXPECT_EQ(p.Data->TimK3idx, 0);
  std::string other = "zz [other]=1";
  p.Process(other);
  EXPECT_EQ(other, "zz [other]=1") << "a line of another key is left for the caller";
}

// A reference to a whole reaction has to become two when the project changes to dead and live
// loads. The existing row turns into the dead part, #3R1D, and a new live row, #3R1L, goes to the
// end of the list so that the other rows keep their places. The plain load of 4 is not split and
// becomes live.
TEST_F(TimberPost, SwitchingLoadEntrySplitsAndJoinsWholeReactions) {
  TKVTimberPost& p = NewPost();
  AddLoad(p, 'A', duTotal, "Beam", "#3R1");
  AddLoad(p, 'A', duTotal, "Roof", "4");
  PrjInfo.LoadEntry = leDeadLive;
  // The project setting and the post are changed separately, and the setting goes first in both
  // directions.
  p.SetDeadLive(true);
  ASSERT_EQ(p.Loads->Count(), 3);
  EXPECT_EQ(p.Loads->Load(0)->LoadXP(), "#3R1D");
  EXPECT_EQ(p.Loads->Load(0)->Dur(), duDead);
  EXPECT_EQ(p.Loads->Load(1)->Dur(), duLive);
  EXPECT_EQ(p.Loads->Load(2)->LoadXP(), "#3R1L");
  EXPECT_EQ(p.Loads->Load(2)->LdName(), "Added load");
  EXPECT_EQ(p.Loads->Load(2)->Dur(), duLive);
  PrjInfo.LoadEntry = leTotal;
  p.SetDeadLive(false);
  EXPECT_EQ(p.Loads->Load(0)->LoadXP(), "#3R1");
  // Row 0 already stands for the whole reaction again. The added row is kept, but its text is
  // marked with a question mark instead of becoming a second plain #3R1, which would count the
  // reaction twice.
  EXPECT_EQ(p.Loads->Load(2)->LoadXP(), "?#3R1");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p.Loads->Load(i)->Dur(), duTotal);
  }
  EXPECT_TRUE(p.Edited());
}

// A reference must be matched by its full item number. Item 3 is found inside 2.5+#3R1, while
// #13R1, which also contains 3R1, stays as it is. The first post is there only to make the one
// under test item 2.
TEST_F(TimberPost, RenumberingRewritesReferencesAnywhereInTheText) {
  NewPost();
  TKVTimberPost& p = NewPost(); // item 2
  AddLoad(p, 'A', duTotal, "Beam", "2.5+#3R1");
  AddLoad(p, 'A', duTotal, "Other", "#13R1");
  EXPECT_TRUE(p.Renumber(3, 4));
  EXPECT_EQ(p.Loads->Load(0)->LoadXP(), "2.5+#4R1");
  EXPECT_EQ(p.Loads->Load(1)->LoadXP(), "#13R1");
  EXPECT_EQ(p.Id(), 2);
  TStrings summary;
  p.AddSummaryLines(summary);
  EXPECT_THAT(summary.at(0), HasSubstr("  2:<!>Timber post/stud"));
  // No reference to item 3 is left and the two numbers are equal, so nothing changes and false is
  // returned.
  EXPECT_FALSE(p.Renumber(3, 3));
  EXPECT_TRUE(p.UsesId(4));
  EXPECT_FALSE(p.UsesId(3));
}

// The settings and the loads each keep the number of their owner, so SetId on the copy has to
// reach both. The copy is held by the test and not added to the project.
TEST_F(TimberPost, PastedCopyTakesItsOwnNumberWithTheSettingsAndLoads) {
  TKVTimberPost& p = NewPost();
  p.Data->TimbXP = "63";
  AddLoad(p, 'A', duTotal, "Roof", "4");
  std::unique_ptr<TBaseItem> copy = p.CreateCopy();
  ASSERT_NE(copy, nullptr);
  copy->SetId(7);
  auto& q = dynamic_cast<TKVTimberPost&>(*copy);
  EXPECT_EQ(q.Data->Id(), 7);
  EXPECT_EQ(q.Loads->OwnerId, 7);
  EXPECT_EQ(q.Data->TimbXP, "63");
  ASSERT_EQ(q.Loads->Count(), 1);
  EXPECT_EQ(q.Loads->Load(0)->LoadXP(), "4");
}

// The dead and live parts of one reaction are exported as a pair: the first row names the whole
// reaction, #3R1, and the second keeps its place with 0.00. Writing the reference in both would
// count it twice. The row with load 0 is left out, so the count is 2 although the post has three
// rows.
TEST_F(TimberPost, XmlExportsReferencePairsAndSkipsEmptyRows) {
  PrjInfo.LoadEntry = leDeadLive;
  TKVTimberPost& p = NewPost();
  AddLoad(p, 'A', duDead, "Beam", "#3R1D");
  AddLoad(p, 'A', duLive, "Beam", "#3R1L");
  AddLoad(p, 'A', duDead, "Empty", "0");
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("ITEM");
  p.XMLSaveToNode(node);
  EXPECT_STREQ(node.attribute("ItemType").value(), "Post or stud");
  EXPECT_EQ(node.attribute("Loads").as_int(), 2);
  EXPECT_STREQ(node.child("LOAD_1").attribute("LoadXP").value(), "#3R1");
  EXPECT_STREQ(node.child("LOAD_1").attribute("LoadDur").value(), "G");
  EXPECT_STREQ(node.child("LOAD_2").attribute("LoadXP").value(), "0.00");
  EXPECT_STREQ(node.child("LOAD_2").attribute("LoadDur").value(), "QA");
  // An absent child comes back from pugixml as an empty node, so this states that no third load
  // was written.
  EXPECT_TRUE(node.child("LOAD_3").empty());
  EXPECT_FALSE(node.child("NOTES").empty());
}

// A size of 0 or below is no size: the post is not designed, never designed at a size put in its
// place, and the text stays as the engineer gave it.
TEST_F(TimberPost, SizeOfZeroOrBelowIsNotDesigned) {
  // The text is evaluated before it is judged: 20-40 comes to -20 and is refused like -50. 0x10
  // must not pass as the hexadecimal number 16.
  for (const char* width : {"0", "-50", "20-40", "0x10"}) {
    TKVTimberPost& p = NewPost();
    p.Data->TimbXP = width;
    p.Data->TimdXP = "150";
    p.Loads->Lengthm = 2;
    AddLoad(p, 'A', duTotal, "Floor", "10");
    p.AutoSelect();
    EXPECT_EQ(p.Data->TimbXP, width);
    EXPECT_FALSE(p.Designed()) << width;
    EXPECT_THAT(p.NotDesignedText(), HasSubstr(std::string("Width \"") + width + "\" comes to"))
        << width;
  }
}

// A row goes when its load is plainly 0 or when it acts nowhere, as the one at '-' does in spite
// of its 5 kN. The reference to the beam also comes to 0 here, but it must stay, because the beam
// may be given loads later.
TEST_F(TimberPost, OnlyEmptyRowsAreRemovedByTheDesign) {
  TBaseItem* beam = ProjectItems().CreateItem(whLdOnlyBeam); // item 1, no loads: reactions 0
  ASSERT_NE(beam, nullptr);
  TKVTimberPost& p = NewPost();
  AddLoad(p, 'A', duTotal, "From beam", "#1R1");
  AddLoad(p, 'A', duTotal, "Placeholder", "0");
  AddLoad(p, '-', duTotal, "Unused", "5");
  AddLoad(p, 'A', duTotal, "Floor", "10");
  p.Loads->Lengthm = 2;
  p.AutoSelect();
  ASSERT_EQ(p.Loads->Count(), 2);
  EXPECT_EQ(p.Loads->Load(0)->LoadXP(), "#1R1") << "a reference that is 0 just now stays";
  EXPECT_EQ(p.Loads->Load(1)->LoadXP(), "10");
}

// With no length entered, the larger of the two absolute effective lengths is taken, here 3 over
// 2.4, and the engineer is told so. The second post has no such lengths of its own, so its length
// stays 0 and no message is added.
TEST_F(TimberPost, ZeroLengthIsTakenFromAbsoluteEffectiveLengths) {
  TKVTimberPost& p = NewPost();
  p.Loads->SetEffLenXPMajor("2.4");
  p.Loads->SetEffLenXPMinor("3");
  AddLoad(p, 'A', duTotal, "Floor", "10");
  p.AutoSelect();
  EXPECT_FLOAT_EQ(p.Lengthm(), 3.0F);
  EXPECT_EQ(p.EffLenXPMinor(), "3.0 m");
  ASSERT_FALSE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.messages.back().Msg, "Item 1 post/stud length has been taken as 3.00m");

  TKVTimberPost& q = NewPost();
  AddLoad(q, 'A', duTotal, "Floor", "10");
  const auto before = dialogs.messages.size();
  q.AutoSelect();
  EXPECT_FLOAT_EQ(q.Lengthm(), 0);
  EXPECT_EQ(dialogs.messages.size(), before);
}

// The hint has two parts divided by a bar: lines separated by carriage returns, then the project
// manager line. A failure or flag adds a line to the first part and a mark in front of the second.
TEST_F(TimberPost, WindowHintAddsTheFailOrElseTheFlagMessageBeforeTheProjectManagerLine) {
  TKVTimberPost& p = PublishedPost();
  const std::string line = "  1: Timber post/stud: Store wall [1.0 m.] 47 x 72 C16";
  // 5.5 + 2.1 = 7.60 kN unfactored.
  EXPECT_EQ(p.ViewerHint(), "Store wall\rAxial load = 7.60 kN\rUse: 47 x 72 C16|" + line);
  // 2.25 of 2.90 N/mm2 is 77 % of the permissible: flagged at 50 %.
  p.Data->SetFlagIf(50);
  p.SetEdited(true);
  p.AutoSelect();
  ASSERT_TRUE(p.MemberFlagged());
  EXPECT_EQ(p.ViewerHint(), "Store wall\rAxial load = 7.60 kN\rUse: 47 x 72 C16\rCompression "
                            "exceeds 50% of allowable value|? " +
                                line);
  // At 2.7 m too slender (lambda 2700 / 13.57 = 199 > 180) and overstressed: the fail message,
  // not the flag message.
  p.Loads->Lengthm = 2.7F;
  // The flag limit of 50 % is still set, so this also checks that a failure takes precedence when
  // both could be reported.
  p.SetEdited(true);
  p.AutoSelect();
  ASSERT_TRUE(p.MemberFails());
  const std::string hint = p.ViewerHint();
  EXPECT_THAT(hint, HasSubstr("Use: 47 x 72 C16\rMember fails: Compression and slenderness|"));
  EXPECT_THAT(hint, Not(HasSubstr("allowable value")));
  EXPECT_THAT(hint, HasSubstr("|!!!   1: Timber post/stud:"));
}

TEST_F(TimberPost, WindowCommandsSwitchBetweenDetailsAndSummary) {
  TKVTimberPost& p = PublishedPost();
  // If both views held the same lines, the comparisons below could not tell which one is shown.
  ASSERT_NE(p.DispLines, p.PrintLines);
  p.TimDisp(doSummary);
  EXPECT_FALSE(p.Data->ShowDetails());
  EXPECT_EQ(p.ViewText(), p.DispLines);
  p.TimDisp(doDetails);
  EXPECT_TRUE(p.Data->ShowDetails());
  EXPECT_EQ(p.ViewText(), p.PrintLines);
  // doOpp turns round the current choice, so after details it gives the summary.
  p.TimDisp(doOpp);
  EXPECT_FALSE(p.Data->ShowDetails());
}

// The picture's size comes as one number: the width in its low 16 bits, the height in its high
// 16 bits (none: square). A size of no width, or one too large to hold, gives no picture.
TEST_F(TimberPost, SectionPictureTakesItsSizeFromOneNumber) {
  std::vector<std::pair<int, int>> asked;
  // Takes the place of the real drawing and notes the size it was asked for, so the test can check
  // how the number was taken apart. The hook is shared by the program and this function refers to
  // a local variable, so it must not stay in place after the test.
  SectionPictureHooks.JPEG = [&asked](TBaseColumn&, int W, int H) {
    asked.emplace_back(W, H);
    return std::string("\xFF\xD8 picture");
  };
  TKVTimberPost& p = PublishedPost();
  // 200 | (100 << 16) is 6553800 and must come apart as 200 by 100. A plain 300 has no height bits
  // and gives a square. 65535 fills the low 16 bits, which shows that the width is read without a
  // sign.
  const struct {
    int Size, W, H;
  } drawn[] = {{300, 300, 300}, {200 | (100 << 16), 200, 100}, {65535 | (10 << 16), 65535, 10}};
  for (const auto& row : drawn) {
    // The caller owns the returned picture, so it is put in a unique_ptr at once.
    std::unique_ptr<TJPEGImage> pic(p.JPEG(1, row.Size));
    ASSERT_NE(pic, nullptr) << row.Size;
    EXPECT_EQ(pic->Width, row.W);
    EXPECT_EQ(pic->Height, row.H);
    EXPECT_EQ(pic->Bytes, "\xFF\xD8 picture");
  }
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{300, 300}, {200, 100}, {65535, 10}}));
  // Refused are no size at all, a height without a width, and 65535 by 65535, which arrives as -1
  // in a signed int.
  for (int refused : {0, 100 << 16, static_cast<int>(0xFFFFFFFFu)})
    EXPECT_EQ(p.JPEG(1, refused), nullptr) << refused;
  // Still three requests: a refused size is turned down before the drawing is asked for.
  EXPECT_EQ(asked.size(), 3u);
  // A drawing that could not be made is no picture.
  SectionPictureHooks.JPEG = [](TBaseColumn&, int, int) { return std::string(); };
  EXPECT_EQ(p.JPEG(1, 300), nullptr);
  // Clears the hook for later tests. With none set, JPEG must give no picture instead of trying to
  // call it.
  SectionPictureHooks = {};
  EXPECT_EQ(p.JPEG(1, 300), nullptr);
}

} // namespace
