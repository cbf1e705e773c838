// The bearing values a beam is designed with are the values its project file keeps, read through
// the loader: a load factor, a masonry strength, a factor in a project that uses none and the web
// capacities of the QA file. Each project is opened, designed, saved, opened and saved again: the
// two files are the same bytes and the sheets of the two openings the same lines; a copy of a beam
// designs and saves as the beam does.
#include "design/BS5628.h"
#include "design/Bearings.h"
#include "foundation/StrUtils.h"
#include "projects/ProjectEnv.h"
#include "shell/KVMessages.h"
#include "support/BeamProjectFixture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Four beams of a project entering total loads: S1, a steel beam on a padstone with a masonry
// reference (R1) and a plate on masonry of 1.5 N/mm2 (R2); S2, a steel beam with an older bearing
// line; T1, a timber beam on a padstone with a block masonry reference; F1, a flitch beam on a
// plate. Every bearing factor there is 1.50 or 1.45.
const char* const Input = "projects/dump/bearings/input.kvw";

class BearingValuesRoundTrip : public beamproject::BeamProjectFixture {
protected:
  // The project with each line given in place of the line of its key in the block of its item.
  std::string With(const std::vector<std::pair<int, std::string>>& Lines,
                   const std::string& Base = "") {
    std::string text = Base.empty() ? kvtest::ReadBytes(kvtest::TestDataPath(Input)) : Base;
    for (const auto& [item, line] : Lines)
      text = beamproject::WithLine(text, item, line);
    // The end line counts the lines again, as a saved file's does.
    const std::string end = "- END OF FILE - [";
    if (const auto last = text.rfind(end); last != std::string::npos) {
      const auto count = std::count(text.begin(), text.begin() + last, '\n') + 1;
      text.replace(last, std::string::npos, end + std::to_string(count) + " lines written]\r\n");
    }
    return text;
  }
  fs::path Write(const std::string& Name, const std::string& Bytes) {
    const fs::path file = dir / Name;
    kvtest::WriteBytes(file, Bytes);
    return file;
  }
  static void DesignAll() {
    for (int i = 0; i < ProjectItems().Count(); ++i)
      if (auto* calc = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(i)))
        calc->Recalc(true);
  }
  static std::vector<std::string> Sheets() {
    std::vector<std::string> sheets;
    for (int i = 1; i <= ProjectItems().Count(); ++i)
      sheets.push_back(BeamSheet(i));
    return sheets;
  }
  struct TRoundTrip {
    std::vector<std::string> Sheets, SheetsAgain;
    std::string Saved, SavedAgain;
  };
  // The open project designed and saved, that file opened, designed and saved again.
  TRoundTrip SaveOpenSave() {
    TRoundTrip r;
    SetFixedProjectClock("14 Dec 2026", "093015", " 9:30:15 a.m.");
    DesignAll();
    r.Sheets = Sheets();
    EXPECT_TRUE(ProjectItems().SaveFile(dir / "a.kvw"));
    EXPECT_TRUE(Load(dir / "a.kvw"));
    DispatchPostedMessages();
    DesignAll();
    r.SheetsAgain = Sheets();
    EXPECT_TRUE(ProjectItems().SaveFile(dir / "b.kvw"));
    SetFixedProjectClock("", "", "");
    r.Saved = kvtest::ReadBytes(dir / "a.kvw");
    r.SavedAgain = kvtest::ReadBytes(dir / "b.kvw");
    return r;
  }
  static void ExpectUnchanged(const TRoundTrip& r) {
    EXPECT_EQ(r.Saved, r.SavedAgain);
    ASSERT_EQ(r.Sheets.size(), r.SheetsAgain.size());
    for (std::size_t i = 0; i < r.Sheets.size(); ++i)
      EXPECT_EQ(r.Sheets[i], r.SheetsAgain[i]) << "item " << i + 1;
  }
  static TBearings& BearingsOf(int Item, bool Timber) {
    auto* b = reinterpret_cast<TBearings*>(
        SendToMainWindow(Timber ? WM_GETTIMBEAMBEARINGS : WM_GETSTLBEAMBEARINGS, Item, 0));
    if (b == nullptr)
      throw std::runtime_error("no bearings of item " + std::to_string(Item));
    return *b;
  }
  static std::string Lines(const std::vector<std::string>& L) {
    std::string all;
    for (const std::string& l : L)
      all += l + "\n";
    return all;
  }
  kvtest::TempDir dir;
};

// The factored reactions a sheet prints, each "Factored reaction = F x R = P kN", with F x R (as
// printed) against P: equal to within the rounding of the printed R and P.
void ExpectProductsAsPrinted(const std::string& Sheet, int Least) {
  std::string text = Sheet;
  for (char& c : text)
    if (c == ',')
      c = '.'; // the screen's decimal separator
  const auto halfUnit = [](const std::string& n) {
    const auto point = n.find('.');
    return 0.5 * std::pow(10.0, -(point == std::string::npos ? 0.0 : double(n.size() - point - 1)));
  };
  // The number at From (digits and "."), and where it ends.
  const auto number = [&text](std::size_t From, std::size_t& End) {
    End = From;
    while (End < text.size() && ((text[End] >= '0' && text[End] <= '9') || text[End] == '.'))
      ++End;
    return text.substr(From, End - From);
  };
  const auto value = [](const std::string& n) {
    double v = std::nan("");
    std::from_chars(n.data(), n.data() + n.size(), v);
    return v;
  };
  const std::string head = "Factored reaction = ";
  int seen = 0;
  for (std::size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
    std::size_t end = 0;
    const std::string f = number(at + head.size(), end);
    if (f.empty() || text.compare(end, 3, " x ") != 0)
      continue;
    const std::string r = number(end + 3, end);
    if (r.empty() || text.compare(end, 3, " = ") != 0)
      continue;
    const std::string p = number(end + 3, end);
    if (p.empty() || text.compare(end, 3, " kN") != 0)
      continue;
    ++seen;
    EXPECT_LE(std::fabs(value(f) * value(r) - value(p)),
              halfUnit(p) + value(f) * halfUnit(r) + 1e-9)
        << text.substr(at, end + 3 - at);
  }
  EXPECT_GE(seen, Least) << Sheet;
}

// A factor a file gives with more decimals than the program writes is the factor the bearings are
// designed with: the sheet prints it whole, so that the factored reaction is the product printed,
// the file keeps it whole, and the project reopens to the same sheets.
TEST_F(BearingValuesRoundTrip, AFactorReadWithMoreDecimalsIsDesignedPrintedAndSavedAsRead) {
  ASSERT_TRUE(Load(Write("factor.kvw", With({{1, "bb1f [load factor]=1.4567"},
                                             {1, "bb2f [load factor]=1.4567"},
                                             {3, "tb1f [load factor]=1.4567"},
                                             {3, "tb2f [load factor]=1.4567"}}))));
  DispatchPostedMessages();
  EXPECT_EQ(Said(), "");
  const TRoundTrip r = SaveOpenSave();
  ExpectUnchanged(r);
  EXPECT_THAT(r.Saved, HasSubstr("bb1f [load factor]=1.4567\r\n"));
  EXPECT_THAT(r.Saved, HasSubstr("tb1f [load factor]=1.4567\r\n"));
  // S1's padstone and plate, T1's padstone.
  EXPECT_THAT(r.Sheets[0], HasSubstr("Factored reaction = " + FloatStrFixed(1.4567, 4, false)));
  ExpectProductsAsPrinted(r.Sheets[0], 2);
  ExpectProductsAsPrinted(r.Sheets[2], 1);
  EXPECT_FLOAT_EQ(BearingsOf(1, false).Data.Factor, 1.4567f);
  EXPECT_EQ(Said(), "");
}

// A factor set from a load split, as the bearing pages and the timber page set one (67 % live is
// 1.534), is taken up to the 2 decimals the file holds (1.54, never the lighter 1.53): what is
// designed is what reopens.
TEST_F(BearingValuesRoundTrip, AFactorSetFromASplitIsDesignedAsTheFileKeepsIt) {
  ASSERT_TRUE(Load(kvtest::TestDataPath(Input)));
  DispatchPostedMessages();
  // The steel bearing page: the live share x 0.2 / 100 + 1.4; the timber page: the dead and live
  // shares of 1.4 and 1.6.
  BearingsOf(1, false).Data.Factor = static_cast<float>(67) * 0.2f / 100.0f + 1.4f;
  BearingsOf(4, true).Data.Factor = (static_cast<float>(33) * 1.4f + 67 * 1.6f) / 100.0f;
  EXPECT_EQ(BearingsOf(1, false).Data.Factor, 1.54f);
  EXPECT_EQ(BearingsOf(4, true).Data.Factor, 1.54f);
  for (int item : {1, 4})
    ProjectItems().ItemAt(item - 1)->SetEdited(true);
  const TRoundTrip r = SaveOpenSave();
  ExpectUnchanged(r);
  EXPECT_THAT(r.Saved, HasSubstr("bb1f [load factor]=1.54\r\n"));
  EXPECT_THAT(r.Saved, HasSubstr("tb1f [load factor]=1.54\r\n"));
  EXPECT_THAT(r.Sheets[0], HasSubstr("unfactored reactions x " + FloatStrFixed(1.54, 2, false) +
                                     "  (user selected value)"));
  ExpectProductsAsPrinted(r.Sheets[0], 2);
  ExpectProductsAsPrinted(r.Sheets[3], 1);
  // The flitch takes its dead share from the same factor: 30 %, as the file gives it.
  EXPECT_THAT(r.Sheets[3], HasSubstr("Loads are assumed to be 30% dead; 70% live"));
  // Setting the factor held changes nothing; a factor read is kept whole.
  TBearingData d;
  d.Factor.SetAsRead(1.4567f);
  d.Factor = 1.4567f;
  EXPECT_EQ(d.Factor, 1.4567f);
}

// A copy of a beam is made from its bearing data, not from file lines: the copy of a beam whose
// factor and entered strength have more decimals than the program writes designs and saves as
// the beam, and tells nothing.
TEST_F(BearingValuesRoundTrip, ACopiedBeamDesignsAndSavesAsItsOriginal) {
  ASSERT_TRUE(Load(Write("copy.kvw", With({{1, "bb1f [load factor]=1.4567"},
                                           {1, "bb2f [load factor]=1.4567"},
                                           {1, "bb2s [masonry strength]=0.8175"},
                                           {3, "tb1f [load factor]=1.4567"},
                                           {3, "tb2f [load factor]=1.4567"}}))));
  DispatchPostedMessages();
  DesignAll();
  dialogs.tasks.clear();
  dialogs.messages.clear();
  for (int position : {0, 2}) { // S1, then T1
    SendToMainWindow(WM_ITEMDUPLICATE, position, 0);
    DispatchPostedMessages();
  }
  ASSERT_EQ(ProjectItems().Count(), 6);
  DesignAll();
  EXPECT_EQ(Said(), "");
  const struct {
    int Item, Copy;
    bool Timber;
  } pairs[] = {{1, 5, false}, {3, 6, true}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.Item);
    const TBearings& item = BearingsOf(p.Item, p.Timber);
    const TBearings& copy = BearingsOf(p.Copy, p.Timber);
    EXPECT_EQ(copy.Data.Factor, item.Data.Factor);
    EXPECT_EQ(Lines(copy.PrintLines), Lines(item.PrintLines));
    // The member's block, but for the item's own number, id and location.
    const auto block = [](int Id) {
      std::string all;
      for (const std::string& l : wholeproject::SavedLines(Id))
        if (!l.starts_with("Item ") && !l.starts_with("l# ") && !l.starts_with("lj "))
          all += l + "\n";
      return all;
    };
    EXPECT_EQ(block(p.Copy), block(p.Item));
  }
  EXPECT_THAT(wholeproject::SavedLines(5), Contains("bb2s [masonry strength]=0.8175"));
  const TRoundTrip r = SaveOpenSave();
  ExpectUnchanged(r);
  // Reopened, each copy still designs its bearings as its original.
  for (const auto& p : pairs)
    EXPECT_EQ(Lines(BearingsOf(p.Copy, p.Timber).PrintLines),
              Lines(BearingsOf(p.Item, p.Timber).PrintLines));
}

// A strength entered with more decimals than the program writes is designed with and kept whole.
TEST_F(BearingValuesRoundTrip, AnEnteredStrengthIsSavedAsDesigned) {
  ASSERT_TRUE(Load(Write("strength.kvw", With({{1, "bb2s [masonry strength]=0.8175"},
                                               {4, "tb1s [masonry strength]=12.345"}}))));
  DispatchPostedMessages();
  EXPECT_EQ(Said(), "");
  const TRoundTrip r = SaveOpenSave();
  ExpectUnchanged(r);
  EXPECT_THAT(r.Saved, HasSubstr("bb2s [masonry strength]=0.8175\r\n"));
  EXPECT_THAT(r.Saved, HasSubstr("tb1s [masonry strength]=12.345\r\n"));
  EXPECT_FLOAT_EQ(BearingsOf(1, false).Data.MasonryStress[2], 0.8175f);
  EXPECT_FLOAT_EQ(BearingsOf(4, true).Data.MasonryStress[1], 12.345f);
  // A strength a masonry reference gives is written as ever.
  EXPECT_THAT(r.Saved, HasSubstr("bb1s [masonry strength]=0.817\r\n"));
}

// A strength stored with a masonry reference stands for the reference's strength within the
// 0.01 N/mm2 the bearing page keeps a reference for: the beam is designed with the reference's
// strength, without a word. One further from it is told, as read, and the beam is not designed.
TEST_F(BearingValuesRoundTrip, AStrengthWithAReferenceIsReadAsTheBearingPageKeepsIt) {
  const std::string brick = "20000_7.00_000"; // S1 R1: 2.86/3.5 = 0.8171 N/mm2
  const std::string block = "22000_7.30_100"; // T1 R1
  const double fromBrick = MasonryDesignStrength(brick);
  const double fromBlock = MasonryDesignStrength(block);
  EXPECT_NEAR(fromBrick, 0.8171, 0.0001);
  const struct {
    int Item;
    std::string Line;
    bool Kept;
  } cases[] = {
      {1, "bb1s [masonry strength]=0.820", true}, // 0.0029 apart
      {1, "bb1s [masonry strength]=" + FloatStrFixedDot(fromBrick + 0.0095, 4, false), true},
      {1, "bb1s [masonry strength]=" + FloatStrFixedDot(fromBrick - 0.0095, 4, false), true},
      {1, "bb1s [masonry strength]=0.828", false},
      {3, "tb1s [masonry strength]=" + FloatStrFixedDot(fromBlock + 0.009, 4, false), true},
      {3, "tb1s [masonry strength]=" + FloatStrFixedDot(fromBlock - 0.011, 4, false), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    dialogs.tasks.clear();
    dialogs.messages.clear();
    ASSERT_TRUE(Load(Write("masonry.kvw", With({{c.Item, c.Line}}))));
    DispatchPostedMessages();
    const std::string told = TaskTexts("Beam " + std::to_string(c.Item) + " error");
    const TRoundTrip r = SaveOpenSave();
    ExpectUnchanged(r);
    const std::string key = c.Line.substr(0, c.Line.find('=') + 1);
    if (c.Kept) {
      EXPECT_EQ(told, "");
      EXPECT_EQ(Said(), "");
      const std::string ref = c.Item == 1 ? brick : block;
      // Designed with the reference's strength, and saved with it.
      EXPECT_THAT(r.Sheets[c.Item - 1], HasSubstr(MasonryDesignStrengthLine(ref)));
      const TBearings& b = BearingsOf(c.Item, c.Item != 1);
      EXPECT_FLOAT_EQ(b.Data.MasonryStress[1], MasonryDesignStrength(ref));
      EXPECT_EQ(b.Data.MasRef[1], ref);
      EXPECT_THAT(r.Saved, HasSubstr(key + (c.Item == 1 ? "0.817" : "")));
      EXPECT_THAT(r.Saved, Not(HasSubstr(c.Line)));
    } else {
      EXPECT_THAT(told, HasSubstr("the strength of its masonry reference")) << Said();
      EXPECT_THAT(r.Saved, HasSubstr(c.Line + "\r\n"));
      EXPECT_THAT(r.Sheets[c.Item - 1], Not(HasSubstr("Factored stress under")));
    }
  }
}

// A masonry reference whose strength line the file leaves out, or gives before it, holds the
// strength the reference gives, as the design takes it, also where the beam is not designed far
// enough to size its bearings (a span of 0): the save writes that strength after the reference,
// and reopens to it without a word.
TEST_F(BearingValuesRoundTrip, AReferenceWithoutItsStrengthLineAfterItHoldsItsOwnStrength) {
  std::string base = kvtest::ReadBytes(kvtest::TestDataPath(Input));
  const auto replace = [&base](const std::string& From, const std::string& To) {
    const auto at = base.find(From);
    ASSERT_NE(at, std::string::npos) << From;
    base.replace(at, From.size(), To);
  };
  // T1 R1 without its strength line; S1 R1 with its strength, of other masonry, before it.
  replace("tb1s [masonry strength]=0.0\r\n", "");
  replace("bb1m [masonry desc]=20000_7.00_000\r\nbb1s [masonry strength]=0.817\r\n",
          "bb1s [masonry strength]=0.5\r\nbb1m [masonry desc]=20000_7.00_000\r\n");
  ASSERT_TRUE(
      Load(Write("reference.kvw", With({{1, "L: [span]=0.000"}, {3, "L: [span]=0.000"}}, base))));
  DispatchPostedMessages();
  const TRoundTrip r = SaveOpenSave();
  EXPECT_EQ(Said(), "");
  ExpectUnchanged(r);
  EXPECT_THAT(r.Saved, HasSubstr("bb1m [masonry desc]=20000_7.00_000\r\n"
                                 "bb1s [masonry strength]=0.817\r\n"));
  EXPECT_THAT(r.Saved, HasSubstr("tb1m [masonry desc]=22000_7.30_100\r\n"
                                 "tb1s [masonry strength]=1.829\r\n"));
}

// At an end of no bearing, a strength refused against its masonry reference goes back as read
// with the reference it was refused against, so that the save reopens to the same refusal and the
// same file; the end's other lines, which it does not use, are not written.
TEST_F(BearingValuesRoundTrip, AStrengthRefusedAtAnEndOfNoBearingGoesBackWithItsReference) {
  const struct {
    int Item;
    std::vector<std::pair<int, std::string>> Lines;
    std::string Strength, Reference;
  } cases[] = {
      // S1's padstone end made none: its reference and strength lines stand after the type.
      {1,
       {{1, "bb1t [bearing type]=0 [none]"}, {1, "bb1s [masonry strength]=0.828"}},
       "bb1s [masonry strength]=0.828",
       "bb1m [masonry desc]=20000_7.00_000"},
      // F1's second end, none, given both lines after its notes.
      {4,
       {{4, "tb2m [masonry desc]=22000_7.30_100"}, {4, "tb2s [masonry strength]=0.1"}},
       "tb2s [masonry strength]=0.1",
       "tb2m [masonry desc]=22000_7.30_100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Strength);
    dialogs.tasks.clear();
    dialogs.messages.clear();
    ASSERT_TRUE(Load(Write("none.kvw", With(c.Lines))));
    DispatchPostedMessages();
    EXPECT_THAT(TaskTexts("Beam " + std::to_string(c.Item) + " error"),
                HasSubstr("the strength of its masonry reference"));
    const TRoundTrip r = SaveOpenSave();
    ExpectUnchanged(r);
    EXPECT_THAT(r.Saved, HasSubstr(c.Reference + "\r\n" + c.Strength + "\r\n"));
    EXPECT_THAT(r.Saved, Not(HasSubstr(c.Strength.substr(0, 4) + "w [width]")));
  }
}

// An unreinforced padstone the design makes long is made as high as its projection: far above
// 500 mm under a heavy steel beam (S1 R1) and above 999 mm under a timber one (T1 R1). The sizes
// the design chose are saved, and the project reopens to the same sheets without a word.
TEST_F(BearingValuesRoundTrip, APadstoneDesignedLargeReopensAsDesigned) {
  ASSERT_TRUE(Load(Write("large.kvw", With({{1, "ld1w1 [load]=60"},
                                            {3, "ld1w1 [load]=45"},
                                            {3, "tb1m [masonry desc]="},
                                            {3, "tb1s [masonry strength]=0.5"},
                                            {3, "tb1u [unreinf]=1"},
                                            {3, "tb1p [pad ht]=0"}}))));
  DispatchPostedMessages();
  const TRoundTrip r = SaveOpenSave();
  EXPECT_EQ(Said(), "");
  ExpectUnchanged(r);
  const TBearingData& steel = BearingsOf(1, false).Data;
  const TBearingData& timber = BearingsOf(3, true).Data;
  EXPECT_GT(steel.BearLen[1], 500);
  EXPECT_GT(steel.BearHt[1], 500);
  EXPECT_GT(timber.BearHt[1], 999);
  EXPECT_THAT(r.SavedAgain, HasSubstr("bb1p [pad ht]=" + std::to_string(steel.BearHt[1]) + "\r\n"));
  EXPECT_THAT(r.SavedAgain,
              HasSubstr("tb1p [pad ht]=" + std::to_string(timber.BearHt[1]) + "\r\n"));
  EXPECT_THAT(r.SheetsAgain[0], HasSubstr(std::to_string(steel.BearLen[1]) + " x 100 x " +
                                          std::to_string(steel.BearHt[1]) + " mm Padstone"));
}

// A padstone or plate that would need to be longer or thicker than any the project file reads is
// not designed: the end fails on the sheet, its sizes stay as held, and it reopens as saved.
TEST_F(BearingValuesRoundTrip, ABearingBeyondTheLargestSizeIsNotDesigned) {
  ASSERT_TRUE(Load(Write("huge.kvw", With({{1, "ld1w1 [load]=300"}, {1, "bb2w [width]=25"}}))));
  DispatchPostedMessages();
  const TRoundTrip r = SaveOpenSave();
  ExpectUnchanged(r);
  const TBearingData& steel = BearingsOf(1, false).Data;
  for (int end : {1, 2}) {
    SCOPED_TRACE(end);
    EXPECT_GT(steel.ReqdLen[end], 5000);
    EXPECT_LE(steel.BearLen[end], 5000);
  }
  EXPECT_THAT(r.Sheets[0],
              HasSubstr("Required padstone length = " + std::to_string(steel.ReqdLen[1]) +
                        " mm: more than 5000 mm, "
                        "not designed <e>FAIL<->"));
  EXPECT_THAT(r.Sheets[0], HasSubstr("Required plate length = " + std::to_string(steel.ReqdLen[2]) +
                                     " mm: more than 5000 mm, not designed <e>FAIL<->"));
  // Each end keeps the least length, the beam's width, it was raised to before it was sized.
  EXPECT_EQ(steel.BearLen[1], steel.MinLen);
  EXPECT_EQ(steel.BearLen[2], steel.MinLen);
  for (int end : {1, 2})
    EXPECT_THAT(r.Saved, HasSubstr("bb" + std::to_string(end) +
                                   "l [length]=" + std::to_string(steel.BearLen[end]) + "\r\n"));
  EXPECT_TRUE(BearingsOf(1, false).EndFails(1));
  EXPECT_TRUE(BearingsOf(1, false).EndFails(2));
}

// A project of dead and live loads uses no bearing load factor: a text that is no number is told as
// not used and kept as read, and the beam is designed; a number is ignored, as ever.
TEST_F(BearingValuesRoundTrip, AFactorInADeadAndLiveProjectIsToldAsNotUsedAndKept) {
  std::string base = kvtest::ReadBytes(kvtest::TestDataPath(Input));
  const std::string total = "jl [load entry]=total";
  ASSERT_NE(base.find(total), std::string::npos);
  base.replace(base.find(total), total.size(), "jl [load entry]=dead/live");
  ASSERT_TRUE(Load(Write("deadlive.kvw", With({{1, "bb1f [load factor]=1,5"},
                                               {1, "bb2f [load factor]=1.8"},
                                               {3, "tb1f [load factor]=abc"},
                                               {3, "tb2f [load factor]=1.50"}},
                                              base))));
  DispatchPostedMessages();
  ASSERT_TRUE(PrjInfo.DeadLive());
  const std::string s1 = TaskTexts("Beam 1 error");
  EXPECT_THAT(s1, HasSubstr("Bearing R1 load factor \"1,5\" is not a number in the project file: "
                            "it is not used, and is kept as read"));
  EXPECT_THAT(s1, Not(HasSubstr("1.8")));
  EXPECT_THAT(TaskTexts("Beam 3 error"),
              HasSubstr("Bearing R1 load factor \"abc\" is not a number in the project file: it "
                        "is not used, and is kept as read"));
  const std::size_t told = dialogs.tasks.size();
  const TRoundTrip r = SaveOpenSave();
  ExpectUnchanged(r);
  // Designed all the same: the padstones and the plate are sized on the sheets.
  EXPECT_THAT(r.Sheets[0], HasSubstr("Factored stress under padstone"));
  EXPECT_THAT(r.Sheets[0], HasSubstr("Factored stress under plate"));
  EXPECT_THAT(r.Sheets[2], HasSubstr("Factored stress under padstone"));
  EXPECT_EQ(BearingsOf(1, false).Data.ReadFault(), "");
  for (const char* line : {"bb1f [load factor]=1,5\r\n", "tb1f [load factor]=abc\r\n"})
    EXPECT_THAT(r.Saved, HasSubstr(line));
  EXPECT_THAT(r.Saved, Not(HasSubstr("bb2f [load factor]")));
  EXPECT_THAT(r.Saved, Not(HasSubstr("tb2f [load factor]")));
  // The reopened project tells them again, and nothing else.
  for (std::size_t i = told; i < dialogs.tasks.size(); ++i)
    EXPECT_THAT(dialogs.tasks[i].Text, HasSubstr("it is not used, and is kept as read"));
}

// A QA line holds one number: the web's C1 of end 1 on its line, and end 2's, where the web runs
// on into a cantilever at one end only, on a line of its own.
TEST_F(BearingValuesRoundTrip, WebCapacitiesOfTheQAFileHoldOneNumberALine) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/dump/beams/input.kvw")));
  DispatchPostedMessages();
  TStrings qa; // every item's; 1003 has a cantilever beyond R2 only
  for (int i = 0; i < ProjectItems().Count(); ++i)
    ProjectItems().ItemAt(i)->AddQALines(qa);
  // Numbers in the screen's form.
  const auto n = [](double v, int decimals) { return FloatStrFixed(v, decimals, false); };
  EXPECT_THAT(qa,
              ::testing::IsSupersetOf(
                  {"1003,Stl web bear C1," + n(31.0, 1), "1003,Stl web bear C1 R2," + n(62.0, 1),
                   "1003,Stl web buck C1," + n(64.2, 1), "1003,Stl web buck C1 R2," + n(128, 0)}));
  for (int i = 0; i < ProjectItems().Count(); ++i) {
    TStrings lines;
    ProjectItems().ItemAt(i)->AddQALines(lines);
    for (const std::string& l : lines)
      if (const auto key = l.find(",Stl web "); key != std::string::npos) {
        const std::string value = l.substr(l.find(',', key + 1) + 1);
        EXPECT_FALSE(value.empty()) << l;
        EXPECT_EQ(value.find_first_not_of("0123456789.,-"), std::string::npos) << l;
      }
  }
}

} // namespace
