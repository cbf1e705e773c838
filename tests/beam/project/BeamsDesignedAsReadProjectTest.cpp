// A beam read through the loader is designed from everything its block holds, whether or not the
// block ends with its end line, and whatever lines come after that line: the project manager names
// the member so designed and the save writes it so, as the same beam read from a whole block does.
// Values the file never gave, or gave as what the beam cannot read, are saved so that the saved
// file reads back as the first reading held them.
#include "design/KVTimberGradeData.h"
#include "support/BeamProjectFixture.h"
#include "support/TestData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using Lines = std::vector<std::string>;

// A project entering total loads holding the one item Block, the end line counting the lines as
// a saved file's does.
std::string Project(const Lines& Block) {
  Lines lines = {"\xFA Korvantis 7 project file created 1 Jan 2000 120000 by KV [KV4.53]",
                 "{Version 7.21}",
                 "",
                 "{PROJECT DATA}",
                 "",
                 "jt2 [Job]=Designed as read",
                 "jl [load entry]=total",
                 "",
                 "{ITEM DATA [1 items] }",
                 "",
                 "{==================================================}",
                 ""};
  lines.insert(lines.end(), Block.begin(), Block.end());
  lines.insert(lines.end(), {"", "{==================================================}", ""});
  std::string text;
  for (const std::string& l : lines)
    text += l + "\r\n";
  return text + "- END OF FILE - [" + std::to_string(lines.size() + 1) + " lines written]\r\n";
}

// The head of a beam's block, its span and the given load lines.
Lines Head(const std::string& Kind, const Lines& Loads) {
  Lines b = {"Item 1=" + Kind + ": B1", "lz", "l# [Unique ID]=1001", "lj [location]=B1",
             "L: [span]=4.000",         "",   "{*** LOADS ***}",     ""};
  b.insert(b.end(), Loads.begin(), Loads.end());
  b.insert(b.end(), {"", "lg [options]="});
  return b;
}

Lines Joined(std::initializer_list<Lines> Parts) {
  Lines all;
  for (const Lines& p : Parts)
    all.insert(all.end(), p.begin(), p.end());
  return all;
}

const Lines Udl = {"ld1UT [new load]", "ld1de [load desc]=Roof", "ld1w1 [load]=8"};
const Lines LateUdl = {"ld2UT [new load]", "ld2de [load desc]=Floor", "ld2w1 [load]=6"};
const Lines PointLoad = {"ld1PT [new load]", "ld1de [load desc]=Trimmer", "ld1w1 [load]=4",
                         "ld1x1 [start pos]=2.0"};
const Lines PartUdl = {"ld1RT [new load]", "ld1de [load desc]=Plant", "ld1w1 [load]=2",
                       "ld1x1 [start pos]=1.0", "ld1x2 [end pos]=3.0"};
const Lines SteelData = {
    "",    "{steel data}", "", "bg [steel grade]=50", "b1 [members]=1", "bu [sections]=BC", "",
    "b/=", "{load notes}", "", "lp [print ops]=4"};
const Lines TimberData = {"", "tn [grade]=C16", "", "t/=", "{load notes}", "", "lp [print ops]=16"};
const Lines LoadsOnly = {"{load notes}", "", "lp [print ops]=2"};
const Lines EndLine = {"lv [recalculate]"};

class BeamsDesignedAsRead : public beamproject::BeamProjectFixture {
protected:
  struct TRead {
    std::string ManagerLine, Saved, Told;
  };
  // The lines the beam saves, a line each.
  static std::string SavedBeam() {
    std::string all;
    for (const std::string& l : wholeproject::SavedLines(1))
      all += l + "\n";
    return all;
  }
  // The project holding Block opened: its manager line, the beam as saved and what was told.
  TRead Open(const std::string& Name, const Lines& Block) {
    const fs::path file = dir.path() / Name;
    kvtest::WriteBytes(file, Project(Block));
    dialogs.tasks.clear();
    dialogs.messages.clear();
    EXPECT_TRUE(Load(file)) << Said();
    DispatchPostedMessages();
    TRead r;
    r.ManagerLine = ProjectItems().ItemIndexLine(0);
    r.Saved = SavedBeam();
    r.Told = Said();
    return r;
  }
  // The open project saved, and that file opened.
  TRead Reopened(const std::string& Name) {
    EXPECT_TRUE(ProjectItems().SaveFile(dir.path() / Name));
    DispatchPostedMessages();
    dialogs.tasks.clear();
    dialogs.messages.clear();
    EXPECT_TRUE(Load(dir.path() / Name)) << Said();
    DispatchPostedMessages();
    return {ProjectItems().ItemIndexLine(0), SavedBeam(), Said()};
  }

  // A damaged block and the whole block it should read as.
  struct TCase {
    const char* Name;
    Lines Damaged, Whole;
  };
  // The whole block opened, then the damaged one, which must be listed and saved as the whole
  // one is; the damaged one's reading.
  TRead ReadAsWhole(const TCase& C) {
    const TRead whole = Open("whole.kvw", C.Whole);
    const TRead damaged = Open("damaged.kvw", C.Damaged);
    EXPECT_EQ(damaged.ManagerLine, whole.ManagerLine);
    EXPECT_EQ(damaged.Saved, whole.Saved);
    return damaged;
  }

  kvtest::TempDir dir;
};

// A block cut short before its end line, or with load lines after it, is designed and saved as the
// whole block holding the same lines is.
TEST_F(BeamsDesignedAsRead, ABlockWithoutItsEndLineOrWithLinesAfterItIsDesignedAsTheWholeBlock) {
  const TCase cases[] = {
      {"steel beam without its end line", Joined({Head("Steel beam", Udl), SteelData}),
       Joined({Head("Steel beam", Udl), SteelData, EndLine})},
      {"timber beam without its end line", Joined({Head("Timber beam", Udl), TimberData}),
       Joined({Head("Timber beam", Udl), TimberData, EndLine})},
      {"steel beam with a load after its end line",
       Joined({Head("Steel beam", PointLoad), SteelData, EndLine, LateUdl}),
       Joined({Head("Steel beam", Joined({PointLoad, LateUdl})), SteelData, EndLine})},
      {"loads only beam with a load after its end line",
       Joined({Head("Loads only beam", PartUdl), LoadsOnly, EndLine, LateUdl}),
       Joined({Head("Loads only beam", Joined({PartUdl, LateUdl})), LoadsOnly, EndLine})},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRead damaged = ReadAsWhole(c);
    // Designed from every load: the member is no lighter than the whole block's.
    EXPECT_THAT(damaged.ManagerLine, Not(HasSubstr("NOT DESIGNED")));
  }
}

// Loads read before the span line are the loads of the member the span makes: a UDL on a beam
// is the span's UDL, not the part UDL of a cantilever, so that the block designs, and its save
// reads back, as the same lines in the order the program writes them.
TEST_F(BeamsDesignedAsRead, LoadsReadBeforeTheSpanAreTheLoadsOfTheSpan) {
  const auto spanLast = [](const std::string& Kind, const Lines& Loads) {
    Lines b = {"Item 1=" + Kind + ": B1", "lz", "l# [Unique ID]=1001", "lj [location]=B1", "",
               "{*** LOADS ***}",         ""};
    b.insert(b.end(), Loads.begin(), Loads.end());
    b.insert(b.end(), {"", "L: [span]=4.000", "", "lg [options]="});
    return b;
  };
  const Lines udlAndPoint = Joined({Udl,
                                    {"ld2PT [new load]", "ld2de [load desc]=Trimmer",
                                     "ld2w1 [load]=4", "ld2x1 [start pos]=2.0"}});
  const TCase cases[] = {
      {"loads only beam", Joined({spanLast("Loads only beam", udlAndPoint), LoadsOnly, EndLine}),
       Joined({Head("Loads only beam", udlAndPoint), LoadsOnly, EndLine})},
      {"steel beam", Joined({spanLast("Steel beam", udlAndPoint), SteelData, EndLine}),
       Joined({Head("Steel beam", udlAndPoint), SteelData, EndLine})},
      {"timber beam", Joined({spanLast("Timber beam", Udl), TimberData, EndLine}),
       Joined({Head("Timber beam", Udl), TimberData, EndLine})},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRead damaged = ReadAsWhole(c);
    const TRead again = Reopened("saved.kvw");
    EXPECT_EQ(again.ManagerLine, damaged.ManagerLine);
    EXPECT_EQ(again.Saved, damaged.Saved);
  }
}

// A bearing given only by an older bearing line has no load factor of its own: it is designed with
// the least factor, and saved with it, so that the save reads back without a refusal even where
// the beam has nothing yet to design.
TEST_F(BeamsDesignedAsRead, ABearingFactorNeverGivenIsSavedAsTheFactorItIsDesignedWith) {
  const Lines block = {"Item 1=Steel beam: B1", "lz",
                       "l# [Unique ID]=1001",   "lj [location]=B1",
                       "lb1 [bearing]=3",       "lv [recalculate]"};
  const TRead read = Open("older.kvw", block);
  EXPECT_THAT(read.Saved, HasSubstr("bb1f [load factor]=1.40\n"));
  const TRead again = Reopened("saved.kvw");
  EXPECT_THAT(again.Told, Not(HasSubstr("load factor"))) << again.Told;
  EXPECT_EQ(again.ManagerLine, read.ManagerLine);
  EXPECT_EQ(again.Saved, read.Saved);
}

// A grade number that is no number keeps a timber beam undesigned until it is corrected, at every
// reading: the grade name the save writes beside it (the one the file gave, or none) does not
// decide the grade in its place.
TEST_F(BeamsDesignedAsRead, ATimberGradeNumberRefusedStaysRefusedOnceSaved) {
  struct TCase {
    const char* Name;
    Lines Grade;
  };
  const TCase cases[] = {
      {"no grade name", {"tg [grade number]=S1 padstone"}},
      {"a grade name before it", {"tn [grade]=C24", "tg [grade number]=S1 padstone"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const Lines block = Joined({Head("Timber beam", Udl),
                                {""},
                                c.Grade,
                                {"", "t/=", "{load notes}", "", "lp [print ops]=16"},
                                EndLine});
    const TRead read = Open("grade.kvw", block);
    EXPECT_THAT(read.Told, HasSubstr("S1 padstone"));
    EXPECT_THAT(read.Saved, HasSubstr("tg [grade number]=S1 padstone\n"));
    const TRead again = Reopened("saved.kvw");
    EXPECT_THAT(again.Told, HasSubstr("S1 padstone"));
    EXPECT_EQ(again.ManagerLine, read.ManagerLine);
    EXPECT_EQ(again.Saved, read.Saved);
  }
}

// A grade number line without a number, or with a text that is none, leaves the grade to the name
// that follows it: the beam is designed as with the grade's own number, nothing is told, and the
// line goes back as read at every saving.
TEST_F(BeamsDesignedAsRead, AGradeNumberTheNameDecidesIsSavedAsRead) {
  const auto block = [](const std::string& Number) {
    return Joined({Head("Timber beam", Udl),
                   {"", "tg [grade number]=" + Number, "tn [grade]=C24"},
                   {"", "t/=", "{load notes}", "", "lp [print ops]=16"},
                   EndLine});
  };
  const TRead numbered = Open("numbered.kvw", block(std::to_string(TimberGrades().ListPos("C24"))));
  for (const char* number : {"", "S1 padstone"}) {
    SCOPED_TRACE(number);
    const TRead read = Open("grade.kvw", block(number));
    EXPECT_EQ(read.Told, "");
    EXPECT_EQ(read.ManagerLine, numbered.ManagerLine);
    EXPECT_THAT(read.Saved,
                HasSubstr("\ntg [grade number]=" + std::string(number) + "\ntn [grade]=C24\n"));
    const TRead again = Reopened("saved.kvw");
    EXPECT_EQ(again.Told, "");
    EXPECT_EQ(again.ManagerLine, read.ManagerLine);
    EXPECT_EQ(again.Saved, read.Saved);
  }
}

} // namespace
