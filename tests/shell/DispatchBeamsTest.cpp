// Requests about beams and reactions, steel sections, columns, posts and timber.
#include "DispatchTestSupport.h"
#include "foundation/Settings.h"
#include "projects/SteelFuncs.h"

using namespace dispatchtest;

namespace {

// Sends requests about beams, columns, steel sections and timber to the main window, with fake
// items behind it, and compares each answer with a known value. Items are numbered from 1 in the
// order they are added, and item requests carry that number in wParam. Floats travel as their bits
// in lParam and in the result, lists as pointers, and texts through the main mailbox.
// SteelMessages also installs global section letters and service functions, which its TearDown
// removes again.
class BeamMessages : public DispatchTest {};

// Every float request for an item of the wrong kind, or no item, gives its documented answer.
TEST_F(BeamMessages, MissingAndWrongKindAnswers) {
  AddTextPage(PTP);            // 1
  Add<FakeTimberPost>();       // 2
  Add<FakeBeam>(whLdOnlyBeam); // 3
  // A request that an item cannot serve answers a NaN, -1 or 0, and the caller has to know which
  // one applies. A 0 read as a float is 0.0, which looks the same as a real zero.
  const std::intptr_t nan = NoSuchItemResult();
  struct Row {
    unsigned msg;
    std::intptr_t missing;
    std::intptr_t textPage;
    std::intptr_t post;
  };
  // The post has reactions and column data but no beam, so it answers 12 dead + 8 live = 20 total
  // at both ends and 2 loads, and falls back to the fixed values elsewhere. Its picture answer,
  // 0x8000 + 64, carries the 64 that the loop sends in lParam.
  const Row rows[] = {
      {WM_GETR1TOTAL, nan, nan, FloatResult(20)},
      {WM_GETR1DEAD, nan, nan, FloatResult(12)},
      {WM_GETR1LIVE, nan, nan, FloatResult(8)},
      {WM_GETR2TOTAL, nan, nan, FloatResult(20)},
      {WM_GETR2DEAD, nan, nan, FloatResult(12)},
      {WM_GETR2LIVE, nan, nan, FloatResult(8)},
      {WM_GETR1FACTMIN, nan, nan, nan},
      {WM_GETR2FACTMIN, nan, nan, nan},
      {WM_GETLHCANTLEN, -1, -1, -1},
      {WM_GETRHCANTLEN, -1, -1, -1},
      {WM_GETBEAMSPAN, nan, nan, nan},
      {WM_SETBEAMSPAN, -1, -1, -1},
      {WM_GETBMAT, 0, 0, 0},
      {WM_GETCHARTBMAT, 0, 0, 0},
      {WM_GETCHARTSFAT, 0, 0, 0},
      {WM_GETMAXBMAT, 0, 0, 0},
      {WM_GETSFAT, 0, 0, 0},
      {WM_GETPOINTLOAD, 0, 0, 0},
      {WM_GETPLPERCENT, 0, 0, 0},
      {WM_GETPOINTLOADCOUNT, 0, 0, 0},
      {WM_GETBEAMLOADCOUNT, 0, 0, 0},
      {WM_GETBEAMDATA, 0, 0, 0},
      {WM_GETBEAMLOADS, 0, 0, 0},
      {WM_GETBEAMLOADNOTES, 0, 0, 0},
      {WM_GETAUTOOW, 0, 0, 0},
      {WM_GETPRINTBMSF, 0, 0, 0},
      {WM_GETPRINTLOADDIAG, 0, 0, 0},
      {WM_GETBEAMLOCATION, -1, -1, -1},
      {WM_SETBEAMLOCATION, -1, -1, -1},
      {WM_GETCOLSUMSTRESS, -1, -1, -1},
      {WM_GETSTLCOLUMNDATA, -1, -1, -1},
      {WM_GETSTLSECINDEX, -1, -1, -1},
      {WM_GETSTLSECNAME, -1, -1, 0},
      {WM_GETSTLBEAMDATA, 0, 0, 0},
      {WM_GETSTLBEAMBEARINGS, 0, 0, 0},
      {WM_STLBEAMAUTOSELECT, 0, 0, 0},
      {WM_GETRESTCOND, 0, 0, 0},
      {WM_GETTHISSTL, 0, 0, 0},
      {WM_GETNOOFSECS, 0, 0, 0},
      {WM_GETSTLSECDEPTH, 0, 0, 0},
      {WM_GETSTLSECWIDTH, 0, 0, 0},
      {WM_GETTIMBEAMDATA, 0, 0, 0},
      {WM_GETTIMBEAMBEARINGS, 0, 0, 0},
      {WM_GETTIMBERGRADE, 0, 0, 0},
      {WM_GETPCOMP, 0, 0, 0},
      {WM_GETTIMBEAMNETWIDTH, 0, 0, 0},
      {WM_GETTIMBEAMOAWIDTH, 0, 0, 0},
      {WM_GETTIMBEAMDEPTH, 0, 0, 0},
      {WM_GETCOLUMNLOADCOUNT, 0, 0, 2},
      {WM_GETCOLUMNDATAOF, 0, 0, 0x8200},
      {WM_GETCOLUMNDATA, 0, 0, 0x8200},
      {WM_GETCOLUMNLOADS, 0, 0, 0x8100},
      {WM_GETCOLUMNPICTURE, 0, 0, 0x8000 + 64},
      {WM_GETOLEPICTURE, 0, 0, 0},
      {WM_GETBEAMPICTURE1, 0, 0, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Send(r.msg, 99, 64), r.missing) << r.msg << " missing";
    EXPECT_EQ(Send(r.msg, 1, 64), r.textPage) << r.msg << " text page";
    EXPECT_EQ(Send(r.msg, 2, 64), r.post) << r.msg << " post";
  }
  EXPECT_TRUE(std::isnan(SendMainMsgGetFloat(WM_GETR1TOTAL, 1, 0)));
  EXPECT_EQ(Bits(Send(WM_GETR1TOTAL, 1)), NoSuchItemBits);
  // -1 has every bit set, and those bits read as a 32-bit float are a NaN, so a float caller sees
  // no number here either.
  EXPECT_TRUE(std::isnan(SendMainMsgGetFloat(WM_GETLHCANTLEN, 2, 0)));
  // A loads-only beam has no steel or timber member.
  EXPECT_EQ(Send(WM_GETSTLBEAMDATA, 3), 0);
  EXPECT_EQ(Send(WM_GETTIMBEAMDATA, 3), 0);
  EXPECT_EQ(Send(WM_GETSTLSECINDEX, 3), -1);
}

TEST_F(BeamMessages, BeamAnswersComeFromTheBeam) {
  Add<FakeBeam>(whStlTimBeam);
  const float x = 2.5f;
  struct Row {
    unsigned msg;
    std::intptr_t l;
    float expected;
  };
  // The moments and shears are different multiples of x = 2.5, for instance 25 = 10x, 5 = 2x and
  // 7.5 = 3x, so a request wired to the wrong method shows up. The R2 total of 12.5 is not 7.5 +
  // 5.5 = 13, so a handler that added dead and live instead of asking for the total would fail.
  // Point loads count from 1: with two of them, 0 and 3 lie outside and give 0.
  const Row rows[] = {
      {WM_GETBMAT, FloatParam(x), 25.0f}, // all durations, live on all parts, unfactored
      {WM_GETCHARTBMAT, FloatParam(x), 5.0f},
      {WM_GETCHARTSFAT, FloatParam(x), 7.5f},
      {WM_GETMAXBMAT, FloatParam(x), 10.0f},
      {WM_GETSFAT, FloatParam(x), 12.5f},
      {WM_GETR1TOTAL, 0, 11.5f},
      {WM_GETR1DEAD, 0, 6.5f},
      {WM_GETR1LIVE, 0, 5.0f},
      {WM_GETR2TOTAL, 0, 12.5f},
      {WM_GETR2DEAD, 0, 7.5f},
      {WM_GETR2LIVE, 0, 5.5f},
      {WM_GETR1FACTMIN, 0, -0.75f},
      {WM_GETR2FACTMIN, 0, 1.25f},
      {WM_GETLHCANTLEN, 0, 0.0f},
      {WM_GETRHCANTLEN, 0, 1.2f},
      {WM_GETBEAMSPAN, 0, 4.5f},
      {WM_GETPLPERCENT, 0, 40.0f},
      {WM_GETPOINTLOAD, 1, 1.25f},
      {WM_GETPOINTLOAD, 2, 3.0f},
      {WM_GETPOINTLOAD, 3, 0.0f},
      {WM_GETPOINTLOAD, 0, 0.0f},
      {WM_GETPCOMP, 0, 2.4f},
      {WM_GETTIMBEAMNETWIDTH, 0, 94.0f},
      {WM_GETTIMBEAMOAWIDTH, 0, 100.0f},
      {WM_GETTIMBEAMDEPTH, 0, 200.0f},
  };
  for (const Row& r : rows)
    EXPECT_EQ(SendMainMsgGetFloat(r.msg, 1, r.l), r.expected) << r.msg << " " << r.l;
  struct IntRow {
    unsigned msg;
    std::intptr_t expected;
  };
  const IntRow ints[] = {
      {WM_GETBEAMDATA, 0x4100},    {WM_GETBEAMLOADS, 0x4200},
      {WM_GETBEAMLOADCOUNT, 3},    {WM_GETPOINTLOADCOUNT, 2},
      {WM_GETSTLBEAMDATA, 0x5100}, {WM_GETSTLBEAMBEARINGS, 0x5200},
      {WM_GETTIMBEAMDATA, 0x6100}, {WM_GETTIMBEAMBEARINGS, 0x6200},
      {WM_GETTIMBERGRADE, 3},      {WM_GETRESTCOND, srcSome},
      {WM_GETNOOFSECS, 1},         {WM_GETPRINTBMSF, 1},
      {WM_GETPRINTLOADDIAG, 0},    {WM_GETAUTOOW, 0},
      {WM_GETBEAMPICTURE2, 0},
  };
  for (const IntRow& r : ints)
    EXPECT_EQ(Send(r.msg, 1), r.expected) << r.msg;
  EXPECT_EQ(SendGetStr(WM_GETPCOMPLINE, 1), "pc = 2.4 N/mm<2>");
  EXPECT_EQ(SendGetStr(WM_GETTIMBEAMNAME, 1), "2 No. 47 x 200 C24");
  EXPECT_EQ(SendGetStr(WM_GETBEAMFAILMSG, 1), "Fails in bending");
  EXPECT_EQ(SendGetStr(WM_GETSTLSECNAME, 1), "254x146x31 UB");
  EXPECT_EQ(SendGetStr(WM_GETBEAMLOCATION, 1), "Kitchen");
}

TEST_F(BeamMessages, MailboxIsLeftAloneForItemsOfTheWrongKind) {
  Add<FakeBeam>(whLdOnlyBeam);
  Add<FakeSteelColumn>();
  const std::pair<unsigned, std::intptr_t> rows[] = {{WM_GETTIMBEAMNAME, 1},
                                                     {WM_GETBEAMFAILMSG, 2},
                                                     {WM_GETBEAMLOCATION, 2},
                                                     {WM_GETSTLSECNAME, 1}};
  for (const auto& [msg, id] : rows) {
    // Text left by an earlier request must survive, so a handler that clears the mailbox before it
    // checks the item would fail.
    SetMainMailbox("previous");
    Send(msg, id);
    EXPECT_EQ(TakeMainMailbox(), "previous") << msg;
  }
  EXPECT_EQ(Send(WM_GETSTLSECNAME, 1), 0);
  EXPECT_EQ(SendGetStr(WM_GETPCOMPLINE, 1), "");
  EXPECT_EQ(SendGetStr(WM_GETSTLSECNAME, 2), "203x203x46 UC");
}

TEST_F(BeamMessages, SettersChangeTheBeam) {
  FakeBeam* beam = Add<FakeBeam>(whStlBeam);
  EXPECT_EQ(Send(WM_SETBEAMSPAN, 1, FloatParam(6.0f)), FloatParam(6.0f));
  EXPECT_EQ(beam->span, 6.0f);
  EXPECT_EQ(SendMainMsgWithStr(WM_SETBEAMLOCATION, 1, "Landing"), 0);
  EXPECT_EQ(beam->location, "Landing");
  // The flag already as asked leaves the edited state alone; a change marks the beam edited.
  Send(WM_SETAUTOOW, 1, 0);
  EXPECT_FALSE(beam->Edited());
  Send(WM_SETAUTOOW, 1, 1);
  EXPECT_TRUE(beam->autoOW);
  EXPECT_TRUE(beam->Edited());
  // Cleared so that the check after the two print setters does not pass on the mark left by
  // WM_SETAUTOOW.
  beam->SetEdited(false);
  Send(WM_SETPRINTBMSF, 1, 0);
  Send(WM_SETPRINTLOADDIAG, 1, 5);
  EXPECT_FALSE(beam->printBMSF);
  EXPECT_TRUE(beam->printLoadDiag);
  EXPECT_TRUE(beam->Edited());
  Send(WM_SETNOOFSECS, 1, 3);
  EXPECT_EQ(Send(WM_GETNOOFSECS, 1), 3);
  Send(WM_SETNOOFSECS, 1, 4);
  EXPECT_EQ(Send(WM_GETNOOFSECS, 1), 3);
  // The answer is the address of the steel member seen as its TShellSteelBeam base. The
  // static_cast must come before the reinterpret_cast, because a base part can lie at a different
  // address from the whole object.
  EXPECT_EQ(Send(WM_STLBEAMAUTOSELECT, 1),
            reinterpret_cast<std::intptr_t>(static_cast<TShellSteelBeam*>(&beam->steel)));
  EXPECT_TRUE(beam->steel.autoSelected);
}

TEST_F(BeamMessages, BendingMomentFailureIsReportedAndAnswersZero) {
  FakeBeam* beam = Add<FakeBeam>(whStlBeam);
  beam->failBMat = true;
  // The failure stops at the handler: the caller gets 0, which looks like a moment of zero, and
  // the reason goes to a dialog.
  EXPECT_EQ(Send(WM_GETBMAT, 1, FloatParam(1.0f)), 0);
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Text, "MainWin wmGetBMat error: no loads");
  beam->failPrint = true;
  Send(WM_PRINTBMDIAG, 1);
  // Index 1, because the moment error is still in the list. Printing puts the reason in the
  // footer, whereas the moment error adds it to its text.
  EXPECT_EQ(dialogs.tasks[1].Text, "Error encountered when printing bending moment diagram");
  EXPECT_EQ(dialogs.tasks[1].Footer, "printer jammed");
}

TEST_F(BeamMessages, ReactionsByDurationZeroTheFourDurationsFirst) {
  Add<FakeBeam>(whStlBeam);
  Add<FakeSteelColumn>();
  AddTextPage(PTP);
  // Fills four entries with 9 before a request, so that an entry the handler zeroed differs from
  // one it did not touch.
  auto fresh = [] {
    TDurValueArray a;
    for (TLoadDur d : {duDead, duLive, duTotal, duNone})
      a.SetDurVal(d, 9.0f);
    return a;
  };
  TDurValueArray a = fresh();
  Send(WM_GETR2BYDURATION, 1, reinterpret_cast<std::intptr_t>(&a));
  EXPECT_EQ(a.GetDurVal(duDead), 200.0f);
  EXPECT_EQ(a.GetDurVal(duLive), 0.0f);
  EXPECT_EQ(a.GetDurVal(duTotal), 400.0f);
  EXPECT_EQ(a.GetDurVal(duNone), 9.0f);
  a = fresh();
  Send(WM_GETR1BYDURATION, 2, reinterpret_cast<std::intptr_t>(&a));
  EXPECT_EQ(a.GetDurVal(duDead), 10.0f);
  EXPECT_EQ(a.GetDurVal(duLive), 5.0f);
  // The total is not worked out as 10 + 5; an entry that is not supplied stays at the 0 it was
  // cleared to.
  EXPECT_EQ(a.GetDurVal(duTotal), 0.0f);
  a = fresh();
  Send(WM_GETR2BYDURATION, 2, reinterpret_cast<std::intptr_t>(&a));
  EXPECT_EQ(a.GetDurVal(duDead), 0.0f);
  a = fresh();
  // A text page has no reactions, yet the array is cleared because the item exists. An unknown id,
  // as in the next request, leaves it as it was.
  Send(WM_GETR1BYDURATION, 3, reinterpret_cast<std::intptr_t>(&a));
  EXPECT_EQ(a.GetDurVal(duLive), 0.0f);
  a = fresh();
  Send(WM_GETR1BYDURATION, 9, reinterpret_cast<std::intptr_t>(&a));
  EXPECT_EQ(a.GetDurVal(duDead), 9.0f); // no item: untouched
  EXPECT_EQ(Send(WM_GETR1BYDURATION, 1, 0), 0);
}

TEST_F(BeamMessages, DisplayLinesGoToTheTopInTheirOrder) {
  FakeBeam* beam = Add<FakeBeam>(whStlBeam);
  beam->DispLines = {"a", "b"};
  TStrings list{"z"};
  // The caller's list is changed in place. Inserting each line at the front in turn would give b,
  // a, z, so the order of the beam's lines has to be kept on the way in.
  Send(WM_COPYDISPLINES, 1, reinterpret_cast<std::intptr_t>(&list));
  EXPECT_EQ(list, (TStrings{"a", "b", "z"}));
}

// Gives the tests a small set of section classes. B, C and X are loaded, while the setting offers
// B, C, P and K, so X and P tell the two sets apart. The listing functions build their answers
// from their arguments, which shows what the handlers passed on.
class SteelMessages : public DispatchTest {
protected:
  void SetUp() override {
    DispatchTest::SetUp();
    SectionClassLetters = "BCX";
    SetSettingText(cvSteelSecs, "BCPK");
    TSteelSectionServices s;
    s.ListNames = [](char letter, TSectionListOrder order, TStrings& list) {
      list.push_back(std::string(1, letter) + std::to_string(order));
    };
    s.TableText = [](char letter, int order) {
      return TStrings{"header", std::string(1, letter) + std::to_string(order)};
    };
    s.SectionAt = [this](int i) { return i == 7 ? Section(0) : nullptr; };
    // Sections are told apart by address alone. The fields are index, depth, width and two flags;
    // the first flag leads to the cold-formed grade warning and the second to the ASB one.
    s.Facts = [this](const TBaseStlSection& sec) {
      return &sec == Section(0)   ? TSectionFacts{7, 254.0f, 146.1f, false, false}
             : &sec == Section(1) ? TSectionFacts{12, 100, 100, true, false}
                                  : TSectionFacts{15, 280, 300, false, true};
    };
    SetSteelSectionServices(s);
    SetTimberGradeServices({[](TStrings& l) { l.push_back("C16 softwood"); }});
  }
  void TearDown() override {
    // These settings are global, and two of the service functions capture this fixture, so they
    // must go before it is destroyed.
    SectionClassLetters.clear();
    SetSteelSectionServices({});
    SetTimberGradeServices({});
    DispatchTest::TearDown();
  }
  // Stand-ins for loaded sections: only their addresses are used.
  TBaseStlSection* Section(int i) const {
    // Each section has one char of its own, which gives it a distinct address for as long as the
    // fixture lives; i has to be 0 to 2.
    return reinterpret_cast<TBaseStlSection*>(const_cast<char*>(&sections_[i]));
  }

private:
  char sections_[3] = {};
};

TEST_F(SteelMessages, SectionNamesAreListedOnlyForLoadedClasses) {
  const std::pair<unsigned, std::string> rows[] = {
      {WM_LISTSECTIONNAMESA, "C0"}, {WM_LISTSECTIONNAMESB, "C1"}, {WM_LISTCHECKSECTIONS, "C2"}};
  for (const auto& [msg, name] : rows) {
    TStrings list{"kept"};
    Send(msg, 'C', reinterpret_cast<std::intptr_t>(&list));
    EXPECT_EQ(list, (TStrings{"kept", name})) << msg;
    TStrings none;
    Send(msg, 'P', reinterpret_cast<std::intptr_t>(&none)); // offered, not loaded
    EXPECT_TRUE(none.empty()) << msg;
  }
}

TEST_F(SteelMessages, ClassNamesByPosition) {
  struct Row {
    unsigned msg;
    std::intptr_t position;
    std::string expected;
  };
  // Positions count from 1. The SECCLASS requests index the loaded letters BCX and the GRADECLASS
  // ones the setting BCPK, so position 4 is outside the first but gives K in the second. Of 0x102
  // only the low byte counts, which is 2 and gives C.
  const Row rows[] = {
      {WM_GETSECCLASSNAME2, 1, SectionClassAbbrev('B')},
      {WM_GETSECCLASSNAME2, 0x102, SectionClassAbbrev('C')}, // low byte
      {WM_GETSECCLASSNAME, 2, SectionClassName('C')},
      {WM_GETSECCLASSNAME, 0, ""},
      {WM_GETSECCLASSNAME, 4, ""},
      {WM_GETGRADECLASSNAME2, 3, SectionClassAbbrev('P')},
      {WM_GETGRADECLASSNAME, 4, SectionClassName('K')},
      {WM_GETGRADECLASSNAME, 5, ""},
  };
  for (const Row& r : rows) {
    SetMainMailbox("stale");
    EXPECT_EQ(SendGetStr(r.msg, r.position), r.expected) << r.msg << " " << r.position;
  }
}

TEST_F(SteelMessages, SectionTablesOutsideTheLoadedLettersAreEmpty) {
  struct Row {
    unsigned msg;
    std::intptr_t position;
    TStrings expected;
  };
  // The position picks the letter and the message fixes the order: position 2 is C in BCX, and
  // WM_GETSECTIONTABLE2 asks for order 2, hence C2.
  const Row rows[] = {
      {WM_GETSECTIONTABLE1, 1, {"header", "B1"}},
      {WM_GETSECTIONTABLE2, 2, {"header", "C2"}},
      {WM_GETSECTIONTABLE3, 3, {"header", "X3"}},
      {WM_GETSECTIONTABLE1, 0, {}},
      {WM_GETSECTIONTABLE2, 4, {}},
      {WM_GETSECTIONTABLE3, -1, {}},
  };
  for (const Row& r : rows) {
    // The caller has to delete the list it is given, even an empty one, so the pointer is owned at
    // once and a failed check cannot leak it.
    std::unique_ptr<TStrings> table(reinterpret_cast<TStrings*>(Send(r.msg, r.position)));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(*table, r.expected) << r.msg << " " << r.position;
  }
}

TEST_F(SteelMessages, CurrentSectionOfBeamsAndColumns) {
  FakeBeam* beam = Add<FakeBeam>(whStlBeam);
  Add<FakeSteelColumn>();
  beam->steel.section = Section(0);
  EXPECT_EQ(Send(WM_GETTHISSTL, 1), reinterpret_cast<std::intptr_t>(Section(0)));
  // No section is set on the column here, yet it answers Section(0), the one SectionAt gives for
  // the index 7 that the column reports below.
  EXPECT_EQ(Send(WM_GETTHISSTL, 2), reinterpret_cast<std::intptr_t>(Section(0)));
  EXPECT_EQ(SendMainMsgGetFloat(WM_GETSTLSECDEPTH, 1, 0), 254.0f);
  EXPECT_EQ(SendMainMsgGetFloat(WM_GETSTLSECWIDTH, 1, 0), 146.1f);
  EXPECT_EQ(Send(WM_GETSTLSECINDEX, 1), 7);
  EXPECT_EQ(Send(WM_GETSTLSECINDEX, 2), 7);
  EXPECT_EQ(Send(WM_GETSTLCOLUMNDATA, 2), 0x7200);
  EXPECT_EQ(SendMainMsgGetFloat(WM_GETCOLSUMSTRESS, 2, 0), 0.85f);
  beam->steel.section = nullptr;
  EXPECT_EQ(Send(WM_GETSTLSECINDEX, 1), -1);
  EXPECT_EQ(Send(WM_GETSTLSECDEPTH, 1), 0);
}

TEST_F(SteelMessages, SettingASectionRaisesTheGradeWhereS275IsNotMade) {
  FakeBeam* beam = Add<FakeBeam>(whStlBeam);
  FakeSteelColumn* column = Add<FakeSteelColumn>();
  struct Row {
    int section;
    TStlGrade before;
    TStlGrade after;
    std::string warning;
  };
  // The grade is raised only from S275, and only where a flag in Facts rules that grade out.
  // Section(1) at S275 becomes S355 with a warning, while the same section already at S355 passes
  // in silence.
  const Row rows[] = {
      {0, S275, S275, ""},
      {1, S275, S355,
       "The steel grade has been changed to S355 (Dravenko only supports S355 cold-formed "
       "sections)"},
      {1, S355, S355, ""},
      {2, S275, S355,
       "The steel grade has been changed to S355 (ASB sections are not rolled in "
       "S275 steel)"},
  };
  for (const Row& r : rows) {
    dialogs.tasks.clear();
    beam->steel.grade = r.before;
    beam->steel.order = soWeight;
    beam->SetEdited(false);
    Send(WM_SETSTLSECTION, 1, reinterpret_cast<std::intptr_t>(Section(r.section)));
    EXPECT_EQ(beam->steel.grade, r.after) << r.section;
    EXPECT_EQ(beam->steel.order, soCheck);
    EXPECT_TRUE(beam->Edited());
    EXPECT_TRUE(beam->Called("Refresh"));
    if (r.warning.empty()) {
      EXPECT_TRUE(dialogs.tasks.empty()) << r.section;
    } else {
      ASSERT_EQ(dialogs.tasks.size(), 1u) << r.section;
      EXPECT_EQ(dialogs.tasks[0].Title, "Steel grade changed");
      EXPECT_EQ(dialogs.tasks[0].Text, r.warning);
    }
  }
  EXPECT_EQ(beam->steel.secIdx, 15);
  Send(WM_SETSTLSECTION, 2, reinterpret_cast<std::intptr_t>(Section(1)));
  EXPECT_EQ(column->secIdx, 12);
  EXPECT_EQ(column->order, soCheck);
  EXPECT_TRUE(column->Edited());
  EXPECT_TRUE(host.Logged("Repaint"));
}

TEST_F(SteelMessages, TimberGradesAreListedFromTheGradeList) {
  TStrings list;
  Send(WM_LISTTIMBERGRADES, 0, reinterpret_cast<std::intptr_t>(&list));
  EXPECT_EQ(list, TStrings{"C16 softwood"});
}

} // namespace
