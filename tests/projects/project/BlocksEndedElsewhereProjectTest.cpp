// Item blocks that do not end where the writer ends them, read through the loader: a refused line
// after the item's end line, and blocks cut short (no end line: the next item begins, the file's
// end line follows, or the file ends). What only the whole block shows, which the end line tells,
// is told at the first opening, once, naming the item, as the same line before the end line is;
// the item is not designed; and the save opens to tell the same and saves the same bytes again.
#include "projects/ItemManager.h"
#include "support/CoreSession.h"
#include "support/RoundTrip.h"
#include "support/TestData.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string Sep = "\r\n{==================================================}\r\n\r\n";

std::string Head() {
  return "\xfa Korvantis 7 project file created 14 Dec 2026 120000 by KV [KV4.53]\r\n"
         "{Version 7.0}\r\n\r\n\xe0  [project started]=14 Dec 2026 by KV\r\n\r\n"
         "{PROJECT DATA}\r\n\r\njl [load entry]=dead/live\r\n" +
         Sep;
}

// The item that follows the damaged one, when one does.
const std::string NextItem = "Item 2=Job specific text\r\n\xae [start over]\r\n\"Next\"\r\n"
                             "u# [Unique ID]=1002\r\n\xaf\r\n";

// One damaged item: its block up to its end line, the end line, and a line the whole block shows
// to be wrong (given before the end line, after it, or in a block without one).
struct TDamaged {
  const char* What;
  std::string Block;
  std::string End;
  std::string Refused;
  std::string Told; // the task "title | text" told for it
  bool Calculated;  // an item that is designed: the fault keeps it from being designed
};

std::string SteelBeam() {
  return "Item 1=Steel beam: S1\r\nlz\r\nl# [Unique ID]=1001\r\nlj [location]=S1\r\n"
         "L: [span]=5.000\r\n\r\n{*** LOADS ***}\r\n\r\nld1UD [new load]\r\n"
         "ld1de [load desc]=Floor\r\nld1w1 [load]=20\r\n\r\nlg [options]=\r\n\r\n"
         "bg [steel grade]=43\r\nb1 [members]=1\r\nbu [sections]=B\r\nbe [span eff len]=1.0L\r\n"
         "bl [span max def]=L/360\r\nbo [check order]=1\r\nbt [pbc table]=3\r\n\r\n"
         "{load notes}\r\n\r\nlp [print ops]=4\r\n";
}

std::string Column(const std::string& Dead) {
  return "Item 1=A column: C1\r\naz\r\na# [Unique ID]=1001\r\naj [location]=C1\r\n"
         "au [use section types]=C\r\nag [steel grade]=43\r\n\r\naln [load name]=Roof\r\n"
         "ald [dead]=" +
         Dead +
         "\r\nalo [offset]=\r\nalp [position]=A\r\n\r\nalb [length]=3.000\r\n"
         "aex [eff length x]=0.85L\r\naey [eff length y]=1.0L\r\naq [show details]=Y\r\n"
         "ao [sel min weight]=1\r\nap [printops]=64\r\nab [base]=0\r\n";
}

std::string Post(const std::string& Dead, const std::string& Grade) {
  return "Item 1=Post or stud\r\nt# [Unique ID]=1001\r\ntj [location]=P1\r\n"
         "tl [length]=2.400\r\ntln [load name]=Roof\r\ntld [dead]=" +
         Dead +
         "\r\ntlo [offset]=\r\ntlp [position]=A\r\ntb [width]=2*47\r\ntd [depth]=100\r\n"
         "tw [wet]=0\r\n" +
         Grade +
         "tk [k3 value]=1.25\r\ntx [le xx]=1.0L\r\nty [le yy]=1.0L\r\ntq [details]=1\r\n"
         "tp [print ops]=128\r\nt? [flag %]=0\r\n";
}

const char* const Undesigned =
    " in the project file: the item is not designed until it is corrected";

std::vector<TDamaged> Damaged() {
  const std::string grade = "tg [grade number]=0\r\ntn [grade]=C16\r\n";
  return {
      {"a beam's load", SteelBeam(), "lv [recalculate]\r\n", "ld1w1 [load]=abc\r\n",
       "Beam 1 error | Load 1 (Floor) W1 \"abc\": Invalid character found (abc) (read from the "
       "project file): the beam is not calculated until this is corrected",
       true},
      {"a steel member's effective length", SteelBeam(), "lv [recalculate]\r\n",
       "be [span eff len]=xyz\r\n",
       "Beam 1 error | Steel span effective length \"xyz\": Invalid character found (xyz) (read "
       "from the project file): the beam is not calculated until this is corrected",
       true},
      // A load line after a column's design line has no load to fill: the tension can only come
      // in a block that never reaches that line, as it can in a post's.
      {"a column's loads in tension", Column("-500"), "ac [recalc now]\r\n", "",
       "Column 1 error | The total axial load -500.0 kN is a tension: a column or post is "
       "designed in compression only" +
           std::string(Undesigned),
       true},
      {"a post's loads in tension", Post("-50", grade), "t!\r\n", "",
       "Post 1 error | The total axial load -50.0 kN is a tension: a column or post is designed "
       "in compression only" +
           std::string(Undesigned),
       true},
      {"a post's grade number", Post("5", ""), "t!\r\n", "tg [grade number]=x\r\n",
       "Post 1 error | The grade number \"x\" is not a whole number" + std::string(Undesigned),
       true},
      {"a text page's print options",
       "Item 1=Job specific text\r\n\xae [start over]\r\n\"Hello\"\r\nu# [Unique ID]=1001\r\n",
       "\xaf\r\n", "up [print ops]=\r\n",
       "Item 1 error | The print options are not given in the project file: the page keeps its "
       "print options 256",
       false},
  };
}

class BlocksEndedElsewhere : public ::testing::Test {
protected:
  void SetUp() override { kvtest::FixUserAndClock(); }

  // Opens the file Name of the folder as the Open command does: what it told, a task a line, and
  // the first item's project-manager line.
  std::string Open(const std::string& Name, std::string& Line) {
    ProjectItems().ZapItems();
    DispatchPostedMessages();
    session.dialogs.Forget();
    EXPECT_TRUE(kvtest::OpenAsTheProgramDoes(dir / Name));
    std::string told;
    for (const auto& t : session.dialogs.tasks)
      told += t.Title + " | " + t.Text + "\n";
    Line = ProjectItems().Count() > 0 ? ProjectItems().ItemAt(0)->PrjMgrLine() : "";
    return told;
  }
  void Save(const std::string& Name) {
    ASSERT_TRUE(ProjectItems().SaveFile(dir / Name));
    DispatchPostedMessages();
  }

  kvtest::CoreSession<kvtest::UnchangedAnswers> session;
  kvtest::TempDir dir;
};

int Occurrences(const std::string& Text, const std::string& Part) {
  int n = 0;
  for (std::size_t at = 0; (at = Text.find(Part, at)) != std::string::npos; at += Part.size())
    ++n;
  return n;
}

TEST_F(BlocksEndedElsewhere, WhatTheEndLineTellsIsToldAtTheFirstOpeningOnce) {
  for (const TDamaged& d : Damaged()) {
    const std::string end = "- END OF FILE - [3 lines written]\r\n";
    const struct {
      const char* How;
      std::string Text;
    } forms[] = {
        {"before the end line", Head() + d.Block + d.Refused + d.End + Sep + NextItem + end},
        {"after the end line", Head() + d.Block + d.End + d.Refused + Sep + NextItem + end},
        {"with no end line, the next item following",
         Head() + d.Block + d.Refused + Sep + NextItem + end},
        {"with no end line, the file's end line following", Head() + d.Block + d.Refused + end},
        {"with no end line, the file cut short", Head() + d.Block + d.Refused},
    };
    for (const auto& f : forms) {
      SCOPED_TRACE(std::string(d.What) + " " + f.How);
      kvtest::WriteBytes(dir / "read.kvw", f.Text);
      std::string line;
      const std::string told = Open("read.kvw", line);
      EXPECT_EQ(Occurrences(told, d.Told), 1) << told;
      EXPECT_EQ(line.find("NOT DESIGNED") != std::string::npos, d.Calculated) << line;
      Save("first.kvw");
      std::string reopenedLine;
      const std::string reopened = Open("first.kvw", reopenedLine);
      EXPECT_EQ(Occurrences(reopened, d.Told), 1) << reopened;
      EXPECT_EQ(reopenedLine, line);
      Save("second.kvw");
      const std::string first = kvtest::ReadBytes(dir / "first.kvw");
      const std::string second = kvtest::ReadBytes(dir / "second.kvw");
      EXPECT_TRUE(first == second) << kvtest::FirstDifference(first, second);
    }
  }
}

// A fault the end line told is not told again when the block goes on after it.
TEST_F(BlocksEndedElsewhere, AFaultToldAtTheEndLineIsNotToldAgainWhenTheBlockGoesOn) {
  const std::string text = Head() + SteelBeam() + "ld1w1 [load]=abc\r\nlv [recalculate]\r\n" +
                           "lp [print ops]=4\r\n" + Sep + NextItem;
  kvtest::WriteBytes(dir / "read.kvw", text);
  std::string line;
  const std::string told = Open("read.kvw", line);
  EXPECT_EQ(Occurrences(told, "Load 1 (Floor) W1 \"abc\""), 1) << told;
  EXPECT_NE(line.find("NOT DESIGNED"), std::string::npos) << line;
}

} // namespace
