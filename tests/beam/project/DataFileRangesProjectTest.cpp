// The demonstration project designed from a steel section file or a timber grade file with one
// value outside the range its meaning allows: the section or grade is told and left out, so that
// every sheet comes out as if the file had never held it, never designed with the value.
#include "design/KVTimberGradeData.h"
#include "design/SteelSectionList.h"
#include "projects/ItemManager.h"
#include "support/WholeProjectFixture.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using ::testing::HasSubstr;

class DataFileRanges : public WholeProjectFixture {
protected:
  void SetUp() override {
    WholeProjectFixture::SetUp();
    kvtest::FixUserAndClock();
  }
  void TearDown() override {
    ProjectItems().ZapItems();
    FreeTimberGrades();
    WholeProjectFixture::TearDown();
  }

  // Every sheet of the demonstration project, designed with the sections of SteelFile and the
  // grades of TimberFile ("DEFAULT": the built-in table), as the program opens it.
  std::string DemoSheets(std::string SteelFile, std::string TimberFile) {
    ProjectItems().ZapItems();
    DispatchPostedMessages();
    FreeSteelSections();
    LoadSteelDataFile(SteelFile);
    ReadTimberGrades(TimberFile);
    EXPECT_TRUE(Load(kvtest::DemoProjectPath()));
    wholeproject::RecalcAll();
    std::string all;
    for (int i = 0; i < ProjectItems().Count(); ++i) {
      TBaseItem* item = ProjectItems().ItemAt(i);
      for (const std::string& line : item->GetPrintLines(item->DefPrint()))
        all += line + "\n";
    }
    return all;
  }

  // The text with its line that begins Start replaced by Line (empty: the line taken out).
  static std::string WithLine(const std::string& Text, const std::string& Start,
                              const std::string& Line) {
    const std::size_t at = Text.find("\n" + Start) + 1;
    const std::size_t end = Text.find('\n', at);
    EXPECT_NE(at, 0u) << Start;
    return Text.substr(0, at) + (Line.empty() ? "" : Line + "\n") + Text.substr(end + 1);
  }

  // The 1-based number of the line that begins Start.
  static int LineNumberOf(const std::string& Text, const std::string& Start) {
    const std::size_t at = Text.find("\n" + Start);
    return 2 + static_cast<int>(std::count(Text.begin(), Text.begin() + at, '\n'));
  }

  static std::string Shipped() {
    return kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
  }

  // A data line named by its first four items (family and nominal size), as the warning names it.
  static std::string FirstFourItems(const std::string& Line) {
    std::size_t end = 0;
    for (int i = 0; i < 4; ++i)
      end = Line.find(',', end + (i > 0 ? 1 : 0));
    return Line.substr(0, end);
  }

  kvtest::TempDir dir;
};

// B3 chooses 356x171x51 UB. A depth between fillets of -5 or 1e-43 made its web look stockier
// (buckling capacity 156 kN became 223 kN), a root radius of -5 cut its bearing capacity, and a
// weight of -5 named it "356 x 171 x -5 UB".
TEST_F(DataFileRanges, ASectionWithAFieldOutsideItsRangeDesignsAsIfTheFileLackedIt) {
  const std::string shipped = kvtest::ReadBytes(Shipped());
  const std::string start = "UB,356,171,51,";
  const std::string good =
      "UB,356,171,51,355,171.5,7.4,11.5,10.2,311.6,64.9,14100,968,14.8,3.86,796,896,0.88,32.1,0";
  ASSERT_NE(shipped.find("\n" + good + "\n"), std::string::npos);
  const int lineNo = LineNumberOf(shipped, start);

  const std::string without = (dir / "without.dta").string();
  kvtest::WriteBytes(without, WithLine(shipped, start, ""));
  const std::string expected = DemoSheets(without, "DEFAULT");
  const std::string designed = DemoSheets(Shipped(), "DEFAULT");
  ASSERT_THAT(designed, HasSubstr("356 x 171 x 51 UB"));
  ASSERT_NE(designed, expected) << "B3 rests on 356x171x51 UB";

  const std::string tiny = "0.0000000000000000000000000000000000000000001";
  struct Case {
    std::string line;
    std::string told;
  } cases[] = {
      {"UB,356,171,51,355,171.5,7.4,11.5,10.2,-5,64.9,14100,968,14.8,3.86,796,896,0.88,32.1,0",
       "the depth between fillets d \"-5\" is not above 0"},
      {"UB,356,171,51,355,171.5,7.4,11.5,10.2," + tiny +
           ",64.9,14100,968,14.8,3.86,796,896,0.88,32.1,0",
       "the depth between fillets d \"" + tiny + "\" is below 0.1"},
      {"UB,356,171,51,355,171.5,7.4,11.5,-5,311.6,64.9,14100,968,14.8,3.86,796,896,0.88,32.1,0",
       "the root radius r \"-5\" is not above 0"},
      {"UB,356,171,-5,355,171.5,7.4,11.5,10.2,311.6,64.9,14100,968,14.8,3.86,796,896,0.88,32.1,0",
       "the nominal weight \"-5\" is not above 0.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    dialogs.tasks.clear();
    const std::string file = (dir / "sections.dta").string();
    kvtest::WriteBytes(file, WithLine(shipped, start, c.line));
    const std::string sheets = DemoSheets(file, "DEFAULT");
    EXPECT_EQ(sheets, expected);
    EXPECT_THAT(sheets, ::testing::Not(HasSubstr("-5 UB")));
    const std::string named = FirstFourItems(c.line);
    EXPECT_THAT(
        TaskTexts("Steel section data file"),
        HasSubstr("\nLine " + std::to_string(lineNo) + " (" + named + "): " + c.told + "\n"));
  }
}

// B5, a flitch beam, and the post are of C24. A K9 of -5 designed B5 with E = -35,999 and no
// deflection; a density of -5 gave its bolts "NAN kN" each; an Emin of 2,000,000,000 overflowed
// E x K9.
TEST_F(DataFileRanges, AGradeWithAValueOutsideItsRangeDesignsAsIfTheFileLackedIt) {
  const std::string grades = (dir / "grades.dta").string();
  ASSERT_TRUE(SaveTimberGrades(grades));
  const std::string saved = kvtest::ReadBytes(grades);
  const std::string start = "C24 ";
  const int lineNo = LineNumberOf(saved, start);
  const std::string good = "C24                           , 7.50, 0.71,  7200, 10800,1.14,1.21,"
                           "1.24, 2.40, 7.90,    350,    420";
  ASSERT_THAT(saved, HasSubstr("\n" + good + "\r\n"));

  const std::string without = (dir / "without.dta").string();
  kvtest::WriteBytes(without, WithLine(saved, start, ""));
  std::string name = without;
  const std::string expected = DemoSheets(Shipped(), name);
  name = grades;
  ASSERT_NE(DemoSheets(Shipped(), name), expected) << "B5 rests on C24";

  struct Case {
    std::string line;
    std::string told;
  } cases[] = {
      {"C24,7.50,0.71,7200,10800,-5,1.21,1.24,2.40,7.90,350,420", "the K9[2] \"-5\" is below 1"},
      {"C24,7.50,0.71,7200,10800,1.14,1.21,1.24,2.40,7.90,-5,420",
       "the CharDens \"-5\" is not above 0"},
      {"C24,7.50,0.71,2000000000,2000000000,1.14,1.21,1.24,2.40,7.90,350,420",
       "the Emin \"2000000000\" is above 100000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    dialogs.tasks.clear();
    const std::string file = (dir / "bad.dta").string();
    kvtest::WriteBytes(file, WithLine(saved, start, c.line + "\r"));
    name = file;
    const std::string sheets = DemoSheets(Shipped(), name);
    EXPECT_EQ(name, file);
    EXPECT_EQ(sheets, expected);
    EXPECT_THAT(sheets, ::testing::Not(HasSubstr("NAN")));
    EXPECT_THAT(TaskTexts("Timber data file"), HasSubstr("\nLine " + std::to_string(lineNo) +
                                                         ", grade \"C24\": " + c.told + "\n"));
  }
}

} // namespace
