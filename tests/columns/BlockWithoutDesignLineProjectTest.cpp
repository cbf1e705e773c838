// A column's or a post's block that a project file gives without its design line ("ac", "t!"),
// or with loads after it (a file cut short, or one edited by hand), read as the program reads a
// project, through the loader. The member is read as its lines give it and is not designed: a
// save writes its block as it was read (no design line, no section the file never named, the
// loads in the order given), so that opening the save gives the same member and saving it again
// the same file, rather than a member designed (its loads sorted, its index line changed) by the
// reopening. Shown, the member is designed as an edited one is, and is saved as designed.
#include "ProjectMember.h"
#include "columns/BaseColumn.h"
#include "support/RoundTrip.h"
#include "support/StoredFieldWalk.h"
#include "support/TestData.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class BlockWithoutDesignLine : public storedwalk::StoredFieldProject {
protected:
  static TBaseColumn& Member(int Item) { return columntest::ProjectMember(Item); }
  // The project as saved to the file, without its first line, which holds the time of the save.
  std::string SavedFile() {
    EXPECT_TRUE(ProjectItems().SaveFile(file));
    const std::string all = kvtest::ReadBytes(file);
    return all.substr(all.find('\n'));
  }
  static std::string Seed(const std::string& Name) {
    return kvtest::ReadBytes(kvtest::TestDataPath("../fuzz/seeds/project/" + Name));
  }
};

// What a save holds: whole lines and parts of lines of the project (its index lines among
// them), line beginnings the member's block lacks, and the values of its loads' position lines.
struct TSaved {
  std::vector<std::string> Lines;
  std::vector<std::string> Parts;
  std::vector<std::string> Lacks;
  std::string PositionKey;
  TStrings Positions;
};

void ExpectSaved(int Item, const TSaved& Want) {
  TStrings project;
  ProjectItems().AddSaveLines(project);
  const TStrings block = wholeproject::SavedLines(Item);
  for (const std::string& l : Want.Lines)
    EXPECT_THAT(project, Contains(l));
  for (const std::string& p : Want.Parts)
    EXPECT_THAT(project, Contains(HasSubstr(p)));
  for (const std::string& s : Want.Lacks)
    EXPECT_THAT(block, Not(Contains(StartsWith(s))));
  if (!Want.PositionKey.empty()) {
    TStrings values;
    for (const std::string& l : block)
      if (l.starts_with(Want.PositionKey + " ["))
        values.push_back(l.substr(l.find('=') + 1));
    EXPECT_EQ(values, Want.Positions);
  }
}

// How the member is shown: its page asked for as the print and the output windows ask, or its
// calculation refreshed as an item window's is.
enum class TShow { Page, Refreshed };

std::string Shown(int Item, TShow How) {
  TBaseColumn& m = columntest::ProjectMember(Item);
  if (How == TShow::Refreshed)
    m.Refresh(0);
  const TStrings lines = How == TShow::Page ? m.GetPrintLines(m.DefPrint()) : m.PrintLines;
  std::string all;
  for (const std::string& l : lines)
    all += l + "\n";
  return all;
}

// The demonstration project's column C1 (item 7) carries 88.79 kN; its post P1 (item 8) carries
// beam B4's 2.16 kN dead and 3.30 kN live. In the seed projects, column C1 is item 1 and post P1
// item 2: in the one without design lines each has a face load, then an axial one (20 kN and
// 12 kN, 4 kN and 3 kN), the column a check order and no section; in the other each has an
// axial load, the design line, then a face load and an axial one (the column 12, 20 and 6 kN).
TEST_F(BlockWithoutDesignLine, IsSavedAsReadUntilShownThenDesigned) {
  const std::string noDesignLine = "column-and-post-check-order-without-design-line.kvw";
  const std::string loadsAfter = "column-and-post-loads-after-design-line.kvw";
  const struct {
    const char* Name;
    std::function<std::string()> Project;
    int Items; // the items the project holds (0: not counted)
    int Item;
    std::string DesignLine;
    TSaved AsRead;
    TShow How;
    std::string Figure; // on the page shown
    TSaved Designed;
    bool Designs = true; // once shown (a column whose check order has no section to check is not)
  } rows[] = {
      {"demonstration column without its design line",
       [&] { return Replaced(7, "ac [recalc now]", ""); },
       0,
       7,
       "ac [recalc now]",
       {},
       TShow::Refreshed,
       "88.79",
       {}},
      {"demonstration post without its design line",
       [&] { return Replaced(8, "t!", ""); },
       0,
       8,
       "t!",
       {},
       TShow::Refreshed,
       "5.46",
       {}},
      // Not sorted by a design that never ran: the face load stays first. A column's section
      // that no line gave is not written as one the file named, nor checked in its place when
      // shown: the column says what is missing and is saved as read.
      {"column in check order without its design line",
       [&] { return Seed(noDesignLine); },
       2,
       1,
       "ac [recalc now]",
       {{"{1: Column: C1 [3.0 m.] NOT DESIGNED}", "ao [check]=0"}, {}, {"an ["}, "alp", {"1", "A"}},
       TShow::Page,
       "The section is not given for the check order 0",
       {{"{1: Column: C1 [3.0 m.] NOT DESIGNED}", "ao [check]=0"}, {}, {"an ["}, "alp", {"A", "1"}},
       false},
      {"post without its design line",
       [&] { return Seed(noDesignLine); },
       2,
       2,
       "t!",
       {{}, {"Timber post/stud: P1 [2.4 m.] NOT DESIGNED"}, {"an ["}, "tlp", {"1", "A"}},
       TShow::Page,
       "Floor",
       {}},
      // Loads read after the design line are loads the design never saw: the block is saved as
      // read, without a design line that would sort and design them on reopening. Shown, the
      // column is designed with all three loads (38 kN).
      {"column with loads after its design line",
       [&] { return Seed(loadsAfter); },
       2,
       1,
       "ac [recalc now]",
       {{"{1: Column: C1 [3.0 m.] NOT DESIGNED}"}, {}, {}, "alp", {"A", "1", "A"}},
       TShow::Page,
       "38.00",
       {}},
      {"post with loads after its design line",
       [&] { return Seed(loadsAfter); },
       2,
       2,
       "t!",
       {{}, {"Timber post/stud: P1 [2.4 m.] NOT DESIGNED"}, {}, "tlp", {"A", "1", "A"}},
       TShow::Page,
       "Floor",
       {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    Open(r.Project());
    if (r.Items > 0) {
      ASSERT_EQ(ProjectItems().Count(), r.Items);
    }
    EXPECT_FALSE(Member(r.Item).Designed());
    // No line of the design line's key, whatever follows it.
    TSaved asRead = r.AsRead;
    asRead.Lacks.push_back(r.DesignLine.substr(0, 2));
    ExpectSaved(r.Item, asRead);
    // Opening the save gives the same member, and saving it again the same file.
    const std::string first = SavedFile();
    Open(kvtest::ReadBytes(file));
    EXPECT_FALSE(Member(r.Item).Designed());
    const std::string second = SavedFile();
    EXPECT_TRUE(second == first) << kvtest::FirstDifference(first, second);
    // Shown, the member is designed as its design line would have designed it, and saved with it:
    // read back from its save, and as the project first gave it.
    for (const bool reopened : {true, false}) {
      SCOPED_TRACE(reopened ? "read back from its save" : "as first read");
      if (!reopened)
        Open(r.Project());
      EXPECT_THAT(Shown(r.Item, r.How), HasSubstr(r.Figure));
      EXPECT_EQ(Member(r.Item).Designed(), r.Designs) << Member(r.Item).NotDesignedText();
      EXPECT_THAT(wholeproject::SavedLines(r.Item), Contains(r.DesignLine));
      ExpectSaved(r.Item, r.Designed);
    }
  }
}

} // namespace
