// Item kinds, durations, failure texts, the project id and the unique-id counter.
#include "projects/ItemTypes.h"

#include "foundation/Settings.h"

#include <gtest/gtest.h>

// Pins the values and texts that the rest of the program and its saved files rely on: enum
// numbers, letter and name lookups, project ids and the id counter. Most checks call a free
// function and compare the result with a literal. Some tests work on state shared by the whole
// process, namely PrjInfo, the settings texts and the unique-id counter. Those tests put the state
// back, or reset it, in their last lines, which are reached even after a failed EXPECT because
// EXPECT does not end the test.
TEST(ItemTypes, OrdinalsAreFixedBecauseFilesStoreThem) {
  EXPECT_EQ(whLdOnlyBeam, 1);
  EXPECT_EQ(whStlCol, 6);
  EXPECT_EQ(UTP, 8);
  EXPECT_EQ(PTP, 9);
  EXPECT_EQ(OLE, 20);
  EXPECT_EQ(woSplice, 14);
  EXPECT_EQ(duBF, 4);
  EXPECT_EQ(fmVierendeel, 24);
  EXPECT_EQ(eqFactored, 2);
  EXPECT_EQ(loAll, 3);
  EXPECT_EQ(S355, 1);
}

TEST(ItemTypes, KindLettersMapBothCasesAndUnknownGivesNul) {
  struct Row {
    char letter;
    TItemTypes kind;
  };
  const Row rows[] = {{'l', whLdOnlyBeam}, {'L', whLdOnlyBeam}, {'S', whStlBeam}, {'t', whTimBeam},
                      {'B', whStlTimBeam}, {'A', whStlCol},     {'p', whTimPost}, {'U', UTP},
                      {'j', PTP},          {'X', OLE},          {'Q', Nul},       {'\0', Nul}};
  for (const Row& r : rows) {
    EXPECT_EQ(ItemKindOfLetter(r.letter), r.kind) << r.letter;
    // Nul has no letter to go back to, so the round trip is checked for real kinds only. Comparing
    // kinds, not letters, leaves open which case ItemKindLetter returns.
    if (r.kind != Nul) {
      EXPECT_EQ(ItemKindOfLetter(ItemKindLetter(r.kind)), r.kind);
    }
  }
  EXPECT_EQ(ItemKindName(PTP), "Text page");
  EXPECT_EQ(ItemKindName(whStlTimBeam), "StlTim beam");
  EXPECT_EQ(ItemKindName(99), "???");
}

TEST(ItemTypes, DurationTextsAndLookupDependOnLoadEntry) {
  EXPECT_EQ(LoadDurText(duDead), "D");
  EXPECT_EQ(LoadDurText(duNone), "-");
  EXPECT_EQ(LoadDurText(duBF), "BF");

  const TPRJInfo saved = PrjInfo;
  PrjInfo.LoadEntry = leDeadLive;
  EXPECT_EQ(LoadDurOfText("d"), duDead);
  EXPECT_EQ(LoadDurOfText("DL"), duLive);
  EXPECT_EQ(LoadDurOfText("t"), duTotal);
  // The same text now gives another duration: "DL" was duLive under leDeadLive and is duTotal
  // here, while "D" stays duDead.
  PrjInfo.LoadEntry = leTotal;
  EXPECT_EQ(LoadDurOfText("DL"), duTotal);
  EXPECT_EQ(LoadDurOfText("t"), duTotal);
  EXPECT_EQ(LoadDurOfText("D"), duDead);
  PrjInfo = saved;
}

TEST(ItemTypes, FailModeTextsAndFactors) {
  EXPECT_EQ(FailModeText(fmBending), "bending");
  EXPECT_EQ(FailModeText(fmCantDef), "deflection (cantilever)");
  EXPECT_EQ(FailModeText(fmSN048limit), "outside SN048b design limits");
  EXPECT_EQ(FailModeText(fmVierendeel), "opening Vierendeel capacity inadequate");
  EXPECT_EQ(EquationName(eqNoFactorAllLoads), "unfactored (all loads applied)");
  EXPECT_EQ(ConcGradeName(C3037), "C30/37");
  // The grade's second number is the one returned, so C30/37 gives 37, not 30.
  EXPECT_EQ(ConcGradeFcu(C3037), 37);
  EXPECT_EQ(ConcGradeFcu(C4050), 50);
  EXPECT_DOUBLE_EQ(DeadLoadFactor, 1.4);
  EXPECT_DOUBLE_EQ(LiveLoadFactor, 1.6);
}

TEST(ItemTypes, DurValueArrayNeverReportsBroughtForward) {
  TDurValueArray a;
  EXPECT_EQ(a.GetDurVal(duLive), 0.0f);
  a.SetDurVal(duBF, 5);
  a.SetDurVal(duDead, 2.5f);
  EXPECT_EQ(a.GetDurVal(duBF), 0.0f);
  EXPECT_EQ(a.GetDurVal(duDead), 2.5f);
}

TEST(ItemTypes, SetsIncludeAndExclude) {
  TFailModes f;
  EXPECT_TRUE(f.Empty());
  // fmVierendeel has ordinal 24, so this also shows that the set holds members beyond the first
  // 16.
  f.Include(fmVierendeel);
  f.Include(fmBending);
  EXPECT_TRUE(f.Contains(fmVierendeel));
  EXPECT_FALSE(f.Contains(fmShear));
  f.Exclude(fmVierendeel);
  EXPECT_EQ(f, TFailModes{fmBending});
}

TEST(ItemTypes, ProjectIdTakesDateFromStartedText) {
  struct Row {
    const char* started;
    const char* expected;
  };
  // The number is padded to five digits, 42 giving 00042. An unknown month becomes 00 with day and
  // year kept, and an empty text falls back to the date argument.
  const Row rows[] = {
      {"1 Jan 2020 by AB", "KV-20200101-00042"},
      {"12 Mar 2021 by AB", "KV-20210312-00042"},
      {"28 Sep 2021 by XY", "KV-20210928-00042"},
      {"12 Foo 2021 by AB", "KV-20210012-00042"},
      {"", "KV-20240229-00042"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(MakeProjectId(r.started, 20240229, 42), r.expected) << r.started;
  EXPECT_EQ(MakeProjectId("", 20240229, 99999), "KV-20240229-99999");
}

TEST(ItemTypes, ProjectIdIsMadeOnceUntilReset) {
  TPRJInfo info;
  info.Started = "5 Jun 2019 by JS";
  const std::string first = info.ProjectId();
  // "KV-", eight date digits and a dash make 12 characters; the five-digit number brings the id to
  // 17. Its value is not fixed here, so only the length is checked.
  EXPECT_EQ(first.substr(0, 12), "KV-20190605-");
  EXPECT_EQ(first.size(), 17u);
  EXPECT_EQ(info.ProjectId(), first);
  info.SetProjectId("MY-ID");
  EXPECT_EQ(info.ProjectId(), "MY-ID");
  info.ResetProjectId();
  info.Started.clear();
  EXPECT_EQ(info.ProjectId().substr(0, 3), "KV-");
  EXPECT_NE(info.ProjectId(), "MY-ID");
}

TEST(ItemTypes, ProjectRecordResetClearsEverything) {
  TPRJInfo info;
  info.Field[2] = "Job";
  info.MakeQAFile = true;
  info.LoadEntry = leDeadLive;
  info.SetProjectId("X");
  info.Reset();
  EXPECT_EQ(info.Field[2], "");
  EXPECT_FALSE(info.MakeQAFile);
  EXPECT_TRUE(info.TotLoads());
  EXPECT_NE(info.ProjectId(), "X");
}

TEST(ItemTypes, UniqueIdsStartAt1001AndFollowRaisedIds) {
  ResetUniqueIds();
  EXPECT_EQ(NextUniqueId(), 1001);
  RaiseUniqueId(1500);
  EXPECT_EQ(NextUniqueId(), 1501);
  // Raising to an id below the last one given, 1501, must not move the counter back, or ids would
  // repeat.
  RaiseUniqueId(1200);
  EXPECT_EQ(NextUniqueId(), 1502);
  ResetUniqueIds();
  EXPECT_EQ(NextUniqueId(), 1001);
}

TEST(ItemTypes, StdLoadNameTakesTheNameFieldOfALibraryLine) {
  const std::string saved0 = SettingText(cvLoadDesc0);
  const std::string saved39 = SettingText(cvLoadDesc0 + 39);
  SetSettingText(cvLoadDesc0, "Floor|U|D|1.5");
  // Slot 39 is the highest that yields a name, and a line without a bar is taken whole.
  SetSettingText(cvLoadDesc0 + 39, "Roof tiles");
  EXPECT_EQ(StdLoadName(0), "Floor");
  EXPECT_EQ(StdLoadName(39), "Roof tiles");
  EXPECT_EQ(StdLoadName(40), "");
  EXPECT_EQ(StdLoadName(-1), "");
  SetSettingText(cvLoadDesc0, saved0);
  SetSettingText(cvLoadDesc0 + 39, saved39);
}
