// Beams whose blocks do not end where the writer ends them, read through the loader: blocks cut
// short before their end line ("lv"), and lines of a block after it (a damaged file goes on with
// the beam's lines). Each beam is designed with all it was given and named, in the project and
// in the saved list of items, by the members its loads need: the ones it gets when the whole
// block, end line last, is read; never the first section of the list or a depth of 0 it held
// before it was designed.
#include "beam/KVBeam.h"
#include "support/BeamProjectFixture.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using beamproject::TempProject;
using ::testing::HasSubstr;
using ::testing::Not;

// A steel beam choosing a universal beam for a 20 kN/m load on 5 m, and a timber beam choosing
// its depth for 5 kN/m on 4.8 m; each block ends with its end line.
std::string Beams(const std::string& steelLoad = "ld1w1 [load]=20") {
  const std::string sep = "\r\n{==================================================}\r\n\r\n";
  return "\xfa Korvantis 7 project file created 14 Dec 2026 120000 by KV [KV4.53]\r\n"
         "{Version 7.0}\r\n\r\n"
         "\xe0  [project started]=14 Dec 2026 by KV\r\n\r\n"
         "{PROJECT DATA}\r\n\r\njl [load entry]=total\r\n\r\n"
         "{ ITEMS }\r\n\r\n{ITEM DATA [2 items] }\r\n" +
         sep +
         "Item 1=Steel beam: S1\r\nlz\r\nl# [Unique ID]=1001\r\nlj [location]=S1\r\n"
         "L: [span]=5.000\r\n\r\n{*** LOADS ***}\r\n\r\nld1UT [new load]\r\n"
         "ld1de [load desc]=Floor\r\n" +
         steelLoad +
         "\r\n\r\nlg [options]=\r\n\r\n{steel data}\r\n\r\nbg [steel grade]=43\r\n"
         "b1 [members]=1\r\nbu [sections]=B\r\nbe [span eff len]=1.0L\r\n"
         "bl [span max def]=L/360\r\nbo [check order]=1\r\nbt [pbc table]=3\r\n\r\n"
         "{load notes}\r\n\r\nlp [print ops]=4\r\nlv [recalculate]\r\n" +
         sep +
         "Item 2=Timber beam: T1\r\nlz\r\nl# [Unique ID]=1002\r\nlj [location]=T1\r\n"
         "L: [span]=4.800\r\n\r\n{*** LOADS ***}\r\n\r\nld1UT [new load]\r\n"
         "ld1de [load desc]=Roof\r\nld1w1 [load]=5\r\n\r\nlg [options]=\r\n\r\n"
         "tb [width]=47\r\ntd [depth]=?\r\ntg [grade number]=0\r\ntn [grade]=C16\r\n"
         "tl [span max def]=0.003L\r\n\r\n{load notes}\r\n\r\nlp [print ops]=16\r\n"
         "lv [recalculate]\r\n" +
         sep + "- END OF FILE - [60 lines written]\r\n";
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// The items' lines of the saved project's list of items, a line each.
std::string SavedList() {
  std::string list;
  const std::string saved = wholeproject::SavedProject();
  for (std::size_t at = 0; (at = saved.find("\n{", at)) != std::string::npos; ++at)
    if (saved.compare(at + 2, 1, "1") == 0 || saved.compare(at + 2, 1, "2") == 0)
      list += saved.substr(at + 1, saved.find('\n', at + 1) - at) + "\n";
  return list;
}

class BeamEndLine : public beamproject::BeamProjectFixture {
protected:
  // The project text read through the loader; the beams' project lines, asked first as the
  // project manager asks them once the project is open, and the saved list of items.
  struct TRead {
    std::string Lines;
    std::string List;
  };
  TRead Read(const std::string& text) {
    const std::string file = TempProject("beam-end-line");
    std::ofstream(file, std::ios::binary) << text;
    EXPECT_TRUE(Load(file)) << Said();
    TRead read;
    for (int item = 1; item <= ProjectItems().Count(); ++item)
      read.Lines += ProjectItems().ItemAt(item - 1)->PrjMgrLine() + "\n";
    read.List = SavedList();
    std::filesystem::remove(file);
    return read;
  }
};

TEST_F(BeamEndLine, BeamsAreNamedByTheMembersTheirLoadsNeedWhereverTheirBlocksEnd) {
  const TRead whole = Read(Beams());
  // The whole blocks name what their sheets design, and no section or depth held before.
  const std::string listed = whole.List.substr(whole.List.find("m.] ") + 4);
  const std::string section = listed.substr(0, listed.find(" UB}"));
  EXPECT_THAT(BeamSheet(1),
              HasSubstr("SECTION SIZE<-> : <s>" + Replaced(section, "x", " x ") + " UB"));
  EXPECT_THAT(whole.List, Not(HasSubstr("127x76x13")));
  EXPECT_THAT(whole.List, Not(HasSubstr(" x 0 ")));
  EXPECT_THAT(whole.List, HasSubstr("{2: Beam: T1 [4.8 m.] 47 x "));

  const struct {
    const char* What;
    std::string Text;
  } cases[] = {
      {"every block cut short before its end line", Replaced(Beams(), "lv [recalculate]\r\n", "")},
      {"the file cut short in the last block",
       Beams().substr(0, Beams().rfind("lv [recalculate]"))},
      {"the steel beam's load given after its end line",
       Replaced(Beams("ld1w1 [load]=1"), "lp [print ops]=4\r\nlv [recalculate]\r\n",
                "lp [print ops]=4\r\nlv [recalculate]\r\nld1w1 [load]=20\r\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const TRead read = Read(c.Text);
    EXPECT_EQ(read.Lines, whole.Lines);
    EXPECT_EQ(read.List, whole.List);
  }
}

// A steel member whose widths admit no section, with a check order refused: the choice made at
// the end line leaves no section, and the member is listed as not designed wherever the refused
// line comes, before the end line or after it.
TEST_F(BeamEndLine, AMemberLeftWithoutASectionIsListedNotDesignedWhereverARefusedLineComes) {
  const std::string narrow =
      Replaced(Beams(), "bu [sections]=B\r\n", "bu [sections]=B\r\nb\xf3 [max width]=3\r\n");
  const TRead before = Read(Replaced(narrow, "bo [check order]=1", "bo [check order]=9"));
  EXPECT_THAT(before.List, HasSubstr("{1: Beam: S1 [5.0 m.] NOT DESIGNED}"));
  const TRead after = Read(Replaced(narrow, "lp [print ops]=4\r\nlv [recalculate]\r\n",
                                    "lp [print ops]=4\r\nlv [recalculate]\r\n"
                                    "bo [check order]=9\r\n"));
  EXPECT_EQ(after.Lines, before.Lines);
  EXPECT_EQ(after.List, before.List);
}

TEST_F(BeamEndLine, APointLoadAddedAfterTheEndLineIsToldAndPlacedAsAnyBlankPosition) {
  // A loads-only beam, whose save chooses no member that would recalculate it on the way.
  const std::string block = "Item 1=Loads only beam: B1\r\nlz\r\nl# [Unique ID]=1001\r\n"
                            "lj [location]=B1\r\nL: [span]=5.000\r\n\r\n{*** LOADS ***}\r\n\r\n"
                            "ld1PT [new load]\r\nld1de [load desc]=Plant\r\nld1w1 [load]=3 kg\r\n"
                            "ld1x1 [start pos]=2.5\r\n\r\nlg [options]=\r\n{load notes}\r\n\r\n"
                            "lp [print ops]=2\r\nlv [recalculate]\r\n"
                            "ld2PT [new load]\r\nld2de [load desc]=Tank\r\n";
  const std::string beams = Beams();
  const std::size_t from = beams.find("Item 1=");
  const std::size_t to = beams.find("\r\n{====", from);
  Read(beams.substr(0, from) + block + beams.substr(to));
  EXPECT_THAT(TaskTexts("Invalid load position"),
              HasSubstr("Tank: PL position was blank: changed to L/2"));
  EXPECT_THAT(wholeproject::SavedProject(), HasSubstr("ld2x1 [start pos]=L/2 ?"));
}

} // namespace
