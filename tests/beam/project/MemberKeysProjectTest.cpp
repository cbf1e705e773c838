// The lines of a beam's design members that name a section, a grade or a kind of member, and
// their notes, read as the program reads a project: the steel beam (item 1, its section chosen by
// weight), the flitch beam (item 2) and the glulam beam (item 3) of the stored-numbers project,
// with one line changed or added, opened through the loader, designed and saved back.
#include "design/DataTimberBeam.h"
#include "design/KVTimberGradeData.h"
#include "design/StlBeamDesign.h"
#include "design/TimberBeamDesign.h"
#include "support/BeamProjectFixture.h"
#include "support/CoreSession.h"
#include "support/RoundTrip.h"
#include "support/TestData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using namespace beamproject;

class MemberKeys : public BeamProjectFixture {
protected:
  void SetUp() override {
    BeamProjectFixture::SetUp();
    stored = FileText(kvtest::TestDataPath("projects/damaged/stored-numbers.kvw"));
    file = TempProject("member-keys");
  }
  void TearDown() override {
    std::filesystem::remove(file);
    TimberGrades().Defaults();
    BeamProjectFixture::TearDown();
  }
  // Opens the project text Text as the program opens a file; every question asked is recorded.
  void Open(const std::string& Text) {
    ProjectItems().ZapItems();
    std::ofstream(file, std::ios::binary) << Text;
    dialogs.tasks.clear();
    dialogs.messages.clear();
    ASSERT_TRUE(Load(file)) << Said();
  }
  // The project with the given lines of items (each replacing the line of its key, or added).
  std::string With(std::initializer_list<std::pair<int, std::string>> Lines) const {
    std::string text = stored;
    for (const auto& [item, line] : Lines)
      text = WithLine(text, item, line);
    return text;
  }
  // Text with the whole line Line of item Item's block taken out.
  static std::string Without(std::string Text, int Item, const std::string& Line) {
    const std::size_t item = Text.find("\nItem " + std::to_string(Item) + "=");
    Text.erase(Text.find(Line + "\r\n", item), Line.size() + 2);
    return Text;
  }
  // What the user was told, but for the end line's count of a file a line was added to.
  std::string Warned() const {
    std::string all;
    for (const auto& t : dialogs.tasks)
      if (t.Title != "Project file incomplete")
        all += t.Title + " | " + t.Text + "\n";
    for (const auto& m : dialogs.messages)
      all += m.Msg + "\n";
    return all;
  }
  std::string Told(int Item) const { return TaskTexts("Beam " + std::to_string(Item) + " error"); }
  static bool Designed(int Item) { return Beam(Item).Loads().LengthsValid(); }
  // The project as it would be saved, a line each.
  static std::string Saved() { return wholeproject::SavedProject(); }
  static std::string SteelSheet(int Item) { return Sheet(Beam(Item).StlMember()->Item()); }
  static TBaseStlBeam& Steel(int Item) {
    return dynamic_cast<TBaseStlBeam&>(Beam(Item).StlMember()->Item());
  }
  static TFlitchBeam& Timber(int Item) {
    return dynamic_cast<TFlitchBeam&>(Beam(Item).TimMember()->Item());
  }

  std::string stored;
  std::string file;
};

// A section to check that the section list holds is checked and written back by the name the file
// gave it; one the list lacks has 305x165x40 UB checked in its place with the warning that says
// so, and the file keeps the name it gave.
TEST_F(MemberKeys, ASectionToCheckIsCheckedAndSavedByTheNameTheFileGave) {
  const struct {
    std::string Name;
    const char* Checked;
    std::string Warned; // the substitution's warning, "" when none
  } rows[] = {
      {"127 x 76 x 13 UB", "127x76x13 UB", ""},
      {"127x76x13 UB", "127x76x13 UB", ""},
      {"999x999x999 UB", "305x165x40 UB",
       "Error: Beam 1 | Could not find 999x999x999 UB; 305x165x40 UB has been substituted"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    Open(With({{1, "bo [check order]=0"}, {1, "bn [check section]=" + r.Name}}));
    EXPECT_EQ(Told(1), "");
    if (r.Warned.empty())
      EXPECT_EQ(Warned(), "");
    else
      EXPECT_THAT(Warned(), HasSubstr(r.Warned));
    EXPECT_TRUE(Designed(1)) << SteelSheet(1);
    EXPECT_EQ(Steel(1).GetStlSecName(), r.Checked);
    EXPECT_THAT(Saved(), HasSubstr("\nbo [check order]=0\n"));
    EXPECT_THAT(Saved(), HasSubstr("\nbn [check section]=" + r.Name + "\n"));
  }
}

// A section to check read after an order that chooses one (by weight, by depth; older files wrote
// the order into the key, "so1") is checked whatever the order said: nothing is told, the steel is
// designed with that section and saved as the check it is, also once reopened. The writer never
// puts the section first: a file that gives an order that chooses after it contradicts itself, and
// is told once naming the beam and both fields; the steel is not designed, the other beams are,
// and both texts are saved as read.
TEST_F(MemberKeys, ASectionToCheckDecidesAfterAnOrderAndContradictsOneAfterIt) {
  const std::string section = "bn [check section]=127x76x13 UB";
  const struct {
    std::string Order;
    bool SectionFirst;
  } rows[] = {{"bo [check order]=1", false},
              {"bo [check order]=2", false},
              {"so1", false},
              {"so2", false},
              {"bo1", false},
              {"1", true},
              {"2", true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Order + (r.SectionFirst ? " after the section" : ""));
    std::string text = With({{1, section}});
    const std::size_t bo = text.find("\nbo [check order]=1\r");
    ASSERT_NE(bo, std::string::npos);
    const std::size_t end = text.find('\r', bo + 1);
    if (r.SectionFirst) {
      // The section's line moved before the order's.
      const std::string order = "bo [check order]=" + r.Order;
      const std::size_t at = text.find("\n" + section);
      text.erase(at, section.size() + 2);
      text.replace(bo + 1, end - bo - 1, section + "\r\n" + order);
      Open(text);
      const std::string told = Told(1);
      EXPECT_THAT(told, HasSubstr("Steel check order \"" + r.Order + "\""));
      EXPECT_THAT(told, HasSubstr("Steel check section \"127x76x13 UB\""));
      EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << Said();
      EXPECT_FALSE(Designed(1));
      EXPECT_THAT(SteelSheet(1), HasSubstr("not calculated"));
      EXPECT_TRUE(Designed(2));
      EXPECT_TRUE(Designed(3));
      // Without the first line, which holds the time of the save.
      const auto afterFirstLine = [](const std::string& Text) {
        return Text.substr(Text.find('\n'));
      };
      const std::string saved = afterFirstLine(Saved());
      EXPECT_THAT(saved, HasSubstr("\n" + section + "\n" + order + "\n"));
      // Saved as read, in the order read, so that it says the same once reopened.
      ASSERT_TRUE(ProjectItems().SaveFile(file));
      Open(FileText(file));
      EXPECT_EQ(Told(1), told);
      EXPECT_FALSE(Designed(1));
      EXPECT_EQ(afterFirstLine(Saved()), saved);
      continue;
    }
    text.replace(bo + 1, end - bo - 1, r.Order);
    for (bool reopened : {false, true}) {
      SCOPED_TRACE(reopened ? "saved and reopened" : "as read");
      Open(text);
      EXPECT_EQ(Told(1), "");
      EXPECT_EQ(Warned(), "");
      EXPECT_TRUE(Designed(1)) << SteelSheet(1);
      EXPECT_EQ(Steel(1).GetStlSecName(), "127x76x13 UB");
      EXPECT_TRUE(Steel(1).Chk);
      const std::string saved = Saved();
      EXPECT_THAT(saved, HasSubstr("\nbo [check order]=0\n"));
      EXPECT_THAT(saved, HasSubstr("\n" + section + "\n"));
      ASSERT_TRUE(ProjectItems().SaveFile(file));
      text = FileText(file);
    }
  }
}

// The order 0 checks the section the block names: a block that gives it and no section line has
// nothing to check. It is told once, naming the beam and the field, the steel is not designed (the
// section a new member starts with is not checked in its place) and the block is saved as read,
// with no section line, also once reopened. The order 0 read after the section line checks that
// section, as the writer's order does.
TEST_F(MemberKeys, AnOrderToCheckWithoutASectionIsToldNotCheckedWithAnother) {
  const std::string order = "bo [check order]=0";
  const std::string section = "bn [check section]=203x133x25 UB";
  Open(With({{1, order}}));
  const std::string told = Told(1);
  EXPECT_EQ(told, "Steel check section is not given for the check order 0 (read from "
                  "the project file): the beam is not calculated until this is corrected\n");
  EXPECT_FALSE(Designed(1));
  EXPECT_THAT(SteelSheet(1), HasSubstr("not calculated"));
  EXPECT_THAT(SteelSheet(1), Not(HasSubstr("SECTION SIZE")));
  EXPECT_TRUE(Designed(2));
  const std::string saved = Saved();
  EXPECT_THAT(saved, HasSubstr("\n" + order + "\n"));
  EXPECT_THAT(saved, Not(HasSubstr("bn [check section]")));
  ASSERT_TRUE(ProjectItems().SaveFile(file));
  Open(FileText(file));
  EXPECT_EQ(Told(1), told);
  EXPECT_FALSE(Designed(1));
  EXPECT_EQ(Saved().substr(Saved().find('\n')), saved.substr(saved.find('\n')));

  // The section line first, the order 0 after it.
  std::string text = With({{1, section}});
  const std::size_t bo = text.find("\nbo [check order]=1\r");
  ASSERT_NE(bo, std::string::npos);
  text.erase(bo + 1, text.find('\n', bo + 1) - bo);
  text = Without(text, 1, section);
  const std::size_t steelEnd = text.find("\r\n\r\n{steel notes}");
  ASSERT_NE(steelEnd, std::string::npos);
  text.insert(steelEnd, "\r\n" + section + "\r\n" + order);
  Open(text);
  EXPECT_EQ(Told(1), "");
  EXPECT_TRUE(Designed(1)) << SteelSheet(1);
  EXPECT_EQ(Steel(1).GetStlSecName(), "203x133x25 UB");
  EXPECT_THAT(Saved(), HasSubstr("\n" + order + "\n"));
  EXPECT_THAT(Saved(), HasSubstr("\n" + section + "\n"));
}

// A later order line gives the order anew: one that chooses, read after the order 0 with no
// section line, leaves no section missing, and the beam chooses its section without a word.
TEST_F(MemberKeys, AnOrderThatChoosesAfterTheOrderToCheckLeavesNoSectionMissing) {
  const std::string check = "\nbo [check order]=0\r\n";
  std::string text = With({{1, "bo [check order]=0"}});
  const std::size_t bo = text.find(check);
  ASSERT_NE(bo, std::string::npos);
  text.insert(bo + check.size(), "bo [check order]=1\r\n");
  Open(text);
  EXPECT_EQ(Told(1), "");
  EXPECT_THAT(SteelSheet(1), HasSubstr("SECTION SIZE"));
  EXPECT_THAT(SteelSheet(1), Not(HasSubstr("not calculated")));
}

// The members line: the key carries the number of sections side by side and the value repeats it.
// A value that does not is told naming the field, the steel is not designed, and the line is saved
// as read; the lines the writer writes are read without a word.
TEST_F(MemberKeys, AMembersLineWhoseValueIsNotItsNumberIsToldAndSavedAsRead) {
  const struct {
    std::string Line;
    bool Read;
  } rows[] = {
      {"b2 [members]=2", true},    {"b3 [members]=3", true},  {"b1 [members]=1", true},
      {"b2 [members]=7", false},   {"b2 [members]=3", false}, {"b3 [members]=x", false},
      {"b1 [members]=1.0", false}, {"b2 [members]=", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    Open(With({{1, r.Line}}));
    const std::string told = Told(1);
    if (r.Read) {
      EXPECT_EQ(told, "");
      EXPECT_TRUE(Designed(1)) << SteelSheet(1);
      EXPECT_EQ(Steel(1).NoOfSecs(), r.Line[1] - '0');
    } else {
      EXPECT_THAT(told, HasSubstr("Steel number of sections \"" +
                                  r.Line.substr(r.Line.find('=') + 1) + "\""));
      EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
      EXPECT_FALSE(Designed(1));
    }
    EXPECT_TRUE(Designed(3));
    EXPECT_THAT(Saved(), HasSubstr("\n" + r.Line + "\n"));
  }
}

// Notes of the older lines ("b(" starts them, "b)" and "t)" go on) are read whole, as the "b/" and
// "t/" lines are: a note longer than 255 characters is saved back whole, not cut.
TEST_F(MemberKeys, OlderNoteLinesAreReadWhole) {
  // In lower case: the loader lower-cases a line's key, the text before its first blank.
  const std::string note = "long note " + std::string(300, 'x') + " end";
  const struct {
    int Item;
    std::string Lines; // the older lines, added to the item's block
    std::string Saved;
  } rows[] = {
      {1, "b(" + note, "b/=" + note},
      {1, "b(first\r\nb)" + note, "b/=first\nb/=" + note},
      {3, "t(" + note, "t/=" + note},
      {3, "t(first\r\nt)" + note, "t/=first\nt/=" + note},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Lines.substr(0, 12));
    Open(WithLine(stored, r.Item, r.Lines));
    EXPECT_EQ(Warned(), "");
    EXPECT_TRUE(Designed(r.Item));
    EXPECT_THAT(Saved(), HasSubstr("\n" + r.Saved + "\n"));
  }
}

// The glulam and flitch lines: "tul [Glulam]=1" and "tf [is flitch beam]" are written so; any
// other value, and a glulam grade that is no glulam grade, is told naming the field, the member is
// not designed, and the line is saved as read (with the glulam lines that follow it).
TEST_F(MemberKeys, GlulamAndFlitchLinesOtherThanWrittenAreToldAndSavedAsRead) {
  const struct {
    int Item;
    std::string Line;
    const char* Told; // "" when read
  } rows[] = {
      {3, "tul [Glulam]=1", ""},
      {3, "tul [Glulam]=7", "Timber glulam flag \"7\""},
      {3, "tul [Glulam]=", "Timber glulam flag \"\""},
      {3, "tug [Grade]=GL28h", ""},
      {3, "tug [Grade]=C18", "Glulam grade \"C18\""},
      {3, "tug [Grade]=gl28h", "Glulam grade \"gl28h\""},
      {3, "tug [Grade]=GL99", "Glulam grade \"GL99\""},
      {2, "tf [is flitch beam]", ""},
      {2, "tf [is flitch beam]=", ""},
      {2, "tf [is flitch beam]=x", "Timber flitch beam flag \"x\""},
      {2, "tf [is flitch beam]=1", "Timber flitch beam flag \"1\""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    Open(With({{r.Item, r.Line}}));
    const std::string told = Told(r.Item);
    const std::string saved = Saved();
    if (*r.Told == '\0') {
      EXPECT_EQ(Warned(), "");
      EXPECT_TRUE(Designed(r.Item)) << Sheet(r.Item);
      EXPECT_THAT(saved, HasSubstr("\n" + r.Line.substr(0, r.Line.find(']') + 1)));
    } else {
      EXPECT_THAT(told, HasSubstr(r.Told)) << Said();
      EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
      EXPECT_EQ(Said().find("Timber grade data error"), std::string::npos) << Said();
      EXPECT_FALSE(Designed(r.Item));
      EXPECT_THAT(saved, HasSubstr("\n" + r.Line + "\n"));
    }
    EXPECT_TRUE(Designed(1));
    if (r.Item == 3) {
      // The glulam lines that follow the glulam line are kept.
      EXPECT_THAT(saved, HasSubstr("\ntuct [Lam count]=7\ntuthk [Lam thickness]=45\n"));
    }
  }
}

// A glulam grade the grade list lacks has C24 substituted, with the warning that says so; the
// file keeps the grade it named, so that a grade list that holds it designs with it again.
TEST_F(MemberKeys, AGlulamGradeTheListLacksIsSubstitutedAndSavedAsNamed) {
  TTimberList& grades = TimberGrades();
  grades.Items(grades.ListPos("GL28h")).GradeText = "GL28x";
  Open(With({{3, "tug [Grade]=GL28h"}}));
  EXPECT_THAT(Said(), HasSubstr("Item 3: Timber grade data error | Grade GL28h not found in timber "
                                "data file. C24 has been substituted"));
  EXPECT_EQ(Timber(3).Data->GlulamGrade, ggC24);
  EXPECT_THAT(Saved(), HasSubstr("\ntug [Grade]=GL28h\n"));
}

// A glulam block without its glulam grade line is of the grade its grade line names: it is
// designed and named with that grade, and saved with it as its glulam grade, so that the file,
// opened again, gives the same member. A glulam line refused keeps the grade read the same way.
TEST_F(MemberKeys, AGlulamBlockWithoutItsGradeLineIsOfTheGradeItNames) {
  const int c30 = TimberGrades().ListPos("C30");
  ASSERT_GT(c30, 1);
  const std::string gradeLines =
      "\ntg [grade number]=" + std::to_string(c30) + "\ntn [grade]=C30\n";

  Open(Without(With({{3, "tn [grade]=C30"}}), 3, "tug [Grade]=C24"));
  EXPECT_EQ(Warned(), "");
  ASSERT_TRUE(Designed(3)) << Sheet(3);
  EXPECT_EQ(Timber(3).Data->GradeNo, c30);
  EXPECT_EQ(Timber(3).Data->GlulamGrade, ggC30);
  EXPECT_THAT(Timber(3).Name(), HasSubstr("C30 Glulam"));
  std::string saved = Saved();
  EXPECT_THAT(saved, HasSubstr(gradeLines));
  EXPECT_THAT(saved, HasSubstr("\ntul [Glulam]=1\ntug [Grade]=C30\n"));

  Open(Without(With({{3, "tn [grade]=C30"}, {3, "tul [Glulam]=0"}}), 3, "tug [Grade]=C24"));
  EXPECT_THAT(Told(3), HasSubstr("Timber glulam flag \"0\""));
  EXPECT_FALSE(Designed(3));
  EXPECT_EQ(Timber(3).Data->GradeNo, c30);
  saved = Saved();
  EXPECT_THAT(saved, HasSubstr(gradeLines));
  EXPECT_THAT(saved, HasSubstr("\ntul [Glulam]=0\ntug [Grade]=C30\n"));
}

// A glulam member has one grade, whichever of its lines gives it last: a grade number read after
// the glulam grade line names the glulam grade too, and a grade that is no glulam grade leaves the
// member not designed (never designed with that grade's stresses under a glulam name), as the
// glulam grade line that its save writes is refused when opened.
TEST_F(MemberKeys, AGlulamMembersGradeIsOneGlulamGradeWhicheverLineGivesIt) {
  TTimberList& grades = TimberGrades();
  const auto number = [&](const char* Name) { return std::to_string(grades.ListPos(Name)); };
  const auto afterGlulamGrade = [](std::string Text, const std::string& Line) {
    const std::string count = "tuct [Lam count]=7";
    Text.insert(Text.find(count, Text.find("\nItem 3=")), Line + "\r\n");
    return Text;
  };
  const struct {
    const char* What;
    std::string Text;
    const char* Grade; // "" when not designed
    const char* Saved; // the glulam grade line's value
  } rows[] = {
      {"a grade number after the glulam grade",
       afterGlulamGrade(stored, "tg [grade number]=" + number("GL28h")), "GL28h", "GL28h"},
      {"a solid grade's number after the glulam grade",
       afterGlulamGrade(stored, "tg [grade number]=" + number("C18")), "", "C18"},
      {"a solid grade without a glulam grade line",
       Without(With({{3, "tn [grade]=C18"}}), 3, "tug [Grade]=C24"), "", "C18"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.What);
    Open(r.Text);
    if (*r.Grade != '\0') {
      ASSERT_TRUE(Designed(3)) << Sheet(3);
      EXPECT_EQ(GlulamGradeName(Timber(3).Data->GlulamGrade), r.Grade);
      EXPECT_THAT(Timber(3).Name(), HasSubstr(std::string(r.Grade) + " Glulam"));
    } else {
      EXPECT_FALSE(Designed(3));
      EXPECT_THAT(BeamSheet(3),
                  HasSubstr("Glulam grade \"" + std::string(r.Saved) + "\" is not a glulam grade"));
      EXPECT_THAT(BeamSheet(3), Not(HasSubstr("Glulam<-> (")));
    }
    EXPECT_THAT(Saved(), HasSubstr("\ntug [Grade]=" + std::string(r.Saved) + "\n"));
  }
}

// A flitch block without its bolt line gives no bolt, and one without its plate depth line no
// plate: the member is not designed with an M16 or with no plate in their place, as one whose line
// gives 0 or nothing is not, and its save holds the line without a value (a 0 would be told as a
// value the file gave).
TEST_F(MemberKeys, AFlitchBlockWithoutItsBoltOrPlateDepthLineIsNotDesigned) {
  const struct {
    const char* Line;
    const char* Fault;
    const char* Saved;
  } rows[] = {
      {"fo [bolt diameter]=12", "Flitch bolt diameter \"\" is not given", "fo [bolt diameter]="},
      {"fd [plate depth]=D-25", "Timber flitch plate depth \"\" is not given", "fd [plate depth]="},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    Open(Without(stored, 2, r.Line));
    EXPECT_FALSE(Designed(2));
    EXPECT_THAT(BeamSheet(2), HasSubstr(r.Fault));
    EXPECT_THAT(BeamSheet(2), Not(HasSubstr("\"0\"")));
    EXPECT_THAT(BeamSheet(2), Not(HasSubstr("Use M")));
    EXPECT_THAT(Saved(), HasSubstr("\n" + std::string(r.Saved) + "\n"));
    EXPECT_TRUE(Designed(1));
    EXPECT_TRUE(Designed(3));
  }
}

// A line of a flitch plate or of glulam laminations refused in a member that is neither (one whose
// width line started it again after those lines, or one without a flitch line) is told once naming
// the field, the member is not designed, and its save holds the line as read: the save, opened, is
// the same member, not designed, and saves as the same file.
TEST_F(MemberKeys, APlateOrLaminationLineRefusedInAMemberThatUsesNoneIsSavedAsRead) {
  // The two saves are compared byte for byte: the time of saving is not theirs to differ by.
  kvtest::FixUserAndClock();
  // Item's project text with Lines before the width line that starts its member.
  const auto beforeWidth = [&](int Item, const std::string& Lines) {
    std::string text = stored;
    text.insert(text.find("\ntb [width]=", text.find("\nItem " + std::to_string(Item) + "=")) + 1,
                Lines);
    return text;
  };
  const std::string plate = "tf [is flitch beam]\r\nfb [plate width]=10\r\n";
  const struct {
    const char* What;
    int Item;
    std::string Text;
    const char* Told;
    const char* Saved;
  } rows[] = {
      {"a plate depth before the width", 3, beforeWidth(3, plate + "fd [plate depth]=\r\n"),
       "Timber flitch plate depth \"\" is not given", "\nfd [plate depth]=\ntb [width]=90\n"},
      {"a plate width before the width", 3,
       beforeWidth(3, "tf [is flitch beam]\r\nfb [plate width]=\r\nfd [plate depth]=D-25\r\n"),
       "Timber flitch plate thickness \"\" is not given", "\nfb [plate width]=\ntb [width]=90\n"},
      {"a plate depth without a flitch line", 3, With({{3, "fd [plate depth]="}}),
       "Timber flitch plate depth \"\" is not given", "\nfd [plate depth]=\ntb [width]=90\n"},
      {"a bolt diameter before the width", 3,
       beforeWidth(3, plate + "fd [plate depth]=D-25\r\nfo [bolt diameter]=0\r\n"),
       "Flitch bolt diameter \"0\" must be greater than 0", "\nfo [bolt diameter]=0\n"},
      {"a lamination count before the width", 2,
       beforeWidth(2, "tul [Glulam]=1\r\ntuct [Lam count]=0\r\n"),
       "Glulam lamination count \"0\" must be greater than 0", "\ntuct [Lam count]=0\n"},
      {"a lamination thickness before the width", 2,
       beforeWidth(2, "tul [Glulam]=1\r\ntuthk [Lam thickness]=0\r\n"),
       "Glulam lamination thickness \"0\" must be greater than 0", "\ntuthk [Lam thickness]=0\n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.What);
    Open(r.Text);
    const std::string told = Told(r.Item);
    EXPECT_THAT(told, HasSubstr(r.Told)) << Said();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_FALSE(Designed(r.Item));
    EXPECT_THAT(Saved(), HasSubstr(r.Saved));
    ASSERT_TRUE(ProjectItems().SaveFile(file));
    const std::string first = kvtest::ReadBytes(file);

    Open(first);
    EXPECT_THAT(Told(r.Item), HasSubstr(r.Told)) << Said();
    EXPECT_FALSE(Designed(r.Item));
    ASSERT_TRUE(ProjectItems().SaveFile(file));
    EXPECT_EQ(kvtest::FirstDifference(first, kvtest::ReadBytes(file)), "none");
    EXPECT_TRUE(Designed(1));
  }
}

} // namespace
