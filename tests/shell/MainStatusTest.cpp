// Autosave countdown, bar colour, hints, the reopen captions and the start-up file rule.
#include "shell/MainStatus.h"

#include <gtest/gtest.h>
#include <set>

// Checks the main window's status helpers as plain calls: times, counts and paths go in as
// arguments and text, colours or numbers are compared. Only the clock keeps state between calls,
// its restart time. Its ticks are hundredths of a second, so a restart at 8,639,000 read at
// 8,659,500 is 205 seconds on and leaves 95 of 300.
TEST(AutosaveClock, CountsOnTheMonotonicClockAndIsOffWhenUnmodifiedOrDisabled) {
  TAutosaveClock clock;
  clock.Restart(8'640'000 - 1000); // ten seconds before a "midnight" of the old time-of-day clock
  EXPECT_EQ(clock.SecondsToAutosave(5, true, 8'640'000 + 19'500), 300 - 205);
  EXPECT_EQ(clock.SecondsToAutosave(5, true, 8'640'000 - 1000 - 500), 300); // earlier counts 0
  EXPECT_EQ(clock.SecondsToAutosave(5, false, 8'640'000), -1);
  EXPECT_EQ(clock.SecondsToAutosave(0, true, 8'640'000), -1);
}

TEST(AutosaveHints, SecondsBelowOneHundredMinutesAboveRoundedUp) {
  EXPECT_EQ(AutosaveCountdownHint(95),
            "Autosave on: 95 seconds to next autosave\r\nClick on progress bar to cancel autosave");
  // 100 seconds is 1.67 minutes and shows as 2; 181 shows as 4. The 40 characters compared end at
  // the carriage return, leaving out the second line.
  EXPECT_EQ(AutosaveCountdownHint(100).substr(0, 40), "Autosave on: 2 minutes to next autosave\r");
  EXPECT_EQ(AutosaveCountdownHint(181).substr(0, 40), "Autosave on: 4 minutes to next autosave\r");
}

TEST(AutosaveHints, BarColourRunsFromLimeGreenThroughDarkOrangeToRed) {
  EXPECT_EQ(AutosaveBarColour(30), RGB(50, 205, 50));
  // Halfway between the colours at 30 and 20; integer division turns 152.5 into 152, giving 152,
  // 172, 25.
  EXPECT_EQ(AutosaveBarColour(25),
            RGB((50 * 50 + 50 * 255) / 100, (50 * 205 + 50 * 140) / 100, (50 * 50 + 50 * 0) / 100));
  EXPECT_EQ(AutosaveBarColour(20), RGB(255, 140, 0));
  EXPECT_EQ(AutosaveBarColour(15), RGB(255, 70, 0));
  EXPECT_EQ(AutosaveBarColour(9), RGB(255, 0, 0));
}

TEST(TileHint, NamesTheNextBatch) {
  EXPECT_EQ(TileAllHint(2000, 5, 1, 12), "Tile windows for items 1-5");
  EXPECT_EQ(TileAllHint(500, 5, 1, 12), "Tile windows for items 6-10");
  // The batch after 11 would start at 16, past the 12 items, so it wraps to the first.
  EXPECT_EQ(TileAllHint(500, 5, 11, 12), "Tile windows for items 1-5");
  EXPECT_EQ(TileAllHint(2000, 5, 1, 1), "Show item 1");
  EXPECT_EQ(TileAllHint(2000, 5, 1, 0), "");
}

TEST(ReopenList, TenthEntryIsNumberedWithA) {
  EXPECT_EQ(ReopenCaption(1, "/p/a.kvw", false), "&1. a.kvw");
  EXPECT_EQ(ReopenCaption(9, "/p/a.kvw", true), "&9. /p/a.kvw");
  EXPECT_EQ(ReopenCaption(10, "/p/b.kvw", false), "&A. b.kvw");
  EXPECT_EQ(ReopenCaption(11, "/p/c.kvw", false), "&B. c.kvw");
  EXPECT_EQ(DefaultProjectExt(".kvw; kvx"), "kvw");
  // The closing semicolon adds no empty extension.
  EXPECT_EQ(ProjectExts("kvw;kvx;"), (std::vector<std::string>{"kvw", "kvx"}));
}

TEST(StartupFile, FollowsTheCommandLineThenArgumentsThenReloadThenDefault) {
  const std::set<std::string> files = {"/home/u/My Job.kvw", "/a/one.kvw", "/a/two.kvw",
                                       "/prj/DEFAULT.kvw"};
  // Stands in for the disk, so no case depends on real files.
  const auto exists = [&](const std::string& f) { return files.count(f) != 0; };
  // A quoted program path, a blank and an unquoted name with a blank.
  EXPECT_EQ(ChooseStartupFile("\"/opt/kv/KV7.EXE\" /home/u/My Job.kvw", {}, "", "", "kvw", exists),
            "/home/u/My Job.kvw");
  // Only the first argument exists; then both.
  EXPECT_EQ(ChooseStartupFile("kv7.exe /x /a/one.kvw", {"/a/one.kvw", "/a/none.kvw"}, "", "", "kvw",
                              exists),
            "/a/one.kvw");
  // With both arguments present the last one wins.
  EXPECT_EQ(ChooseStartupFile("kv7 /a/one.kvw /a/two.kvw", {"/a/one.kvw", "/a/two.kvw"}, "", "",
                              "kvw", exists),
            "/a/two.kvw");
  // The reload path is not among the existing files, yet it is returned.
  EXPECT_EQ(ChooseStartupFile("kv7", {}, "/r/last.kvw", "/prj/", "kvw", exists), "/r/last.kvw");
  EXPECT_EQ(ChooseStartupFile("kv7", {}, "", "/prj/", "kvw", exists), "/prj/DEFAULT.kvw");
  // /other/DEFAULT.kvw does not exist, so the result is empty.
  EXPECT_EQ(ChooseStartupFile("kv7", {}, "", "/other/", "kvw", exists), "");
}
