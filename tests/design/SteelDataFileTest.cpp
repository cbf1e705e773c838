// The shipped default section data file, checked section by section against its own dimensions,
// so that a transcription slip in a future edit of the file is caught.
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct Properties {
  double A;  // mm2
  double Ix; // mm4
  double Iy; // mm4
};

// The corner region between an R x R square and its inscribed quarter circle: area, distance of
// its centroid from each straight edge, second moment about its own centroidal axis.
struct Spandrel {
  double a, e, i;
};
Spandrel SpandrelOf(double R) {
  const double pi = std::numbers::pi;
  const double a = (1 - pi / 4) * R * R;
  const double e = (10 - 3 * pi) / (12 - 3 * pi) * R;
  const double iEdge = std::pow(R, 4) * (1 - 5 * pi / 16);
  return {a, e, iEdge - a * e * e};
}

// Rolled I section with four root fillets.
Properties ISection(double D, double B, double t, double T, double r) {
  const Spandrel f = SpandrelOf(r);
  const double yf = D / 2 - T - f.e, xf = t / 2 + f.e;
  return {2 * B * T + (D - 2 * T) * t + 4 * f.a,
          (B * D * D * D - (B - t) * std::pow(D - 2 * T, 3)) / 12 + 4 * (f.i + f.a * yf * yf),
          2 * T * B * B * B / 12 + (D - 2 * T) * t * t * t / 12 + 4 * (f.i + f.a * xf * xf)};
}

// Parallel flange channel with two root fillets; Iy about the centroid.
Properties Channel(double D, double B, double t, double T, double r) {
  const Spandrel f = SpandrelOf(r);
  const double A = 2 * B * T + (D - 2 * T) * t + 2 * f.a;
  const double cy = (B * B * T + (D - 2 * T) * t * t / 2 + 2 * f.a * (t + f.e)) / A;
  const double yf = D / 2 - T - f.e;
  const double iyBack =
      2 * T * B * B * B / 3 + (D - 2 * T) * t * t * t / 3 + 2 * (f.i + f.a * (t + f.e) * (t + f.e));
  return {A, (B * D * D * D - (B - t) * std::pow(D - 2 * T, 3)) / 12 + 2 * (f.i + f.a * yf * yf),
          iyBack - A * cy * cy};
}

// Hot-finished RHS or SHS with the corner radii of EN 10210-2: 1.5t outside, 1.0t inside.
Properties Box(double D, double B, double t) {
  const Spandrel o = SpandrelOf(1.5 * t), in = SpandrelOf(t);
  const double bi = B - 2 * t, hi = D - 2 * t;
  const double yo = D / 2 - o.e, yi = hi / 2 - in.e, xo = B / 2 - o.e, xi = bi / 2 - in.e;
  return {B * D - bi * hi - 4 * o.a + 4 * in.a,
          (B * D * D * D - bi * hi * hi * hi) / 12 - 4 * (o.i + o.a * yo * yo) +
              4 * (in.i + in.a * yi * yi),
          (D * B * B * B - hi * bi * bi * bi) / 12 - 4 * (o.i + o.a * xo * xo) +
              4 * (in.i + in.a * xi * xi)};
}

Properties Tube(double D, double t) {
  const double pi = std::numbers::pi, di = D - 2 * t;
  const double I = pi * (std::pow(D, 4) - std::pow(di, 4)) / 64;
  return {pi * (D * D - di * di) / 4, I, I};
}

// The start of the one warning that tells the lines whose sections are left out.
const std::string RefusedLinesHead =
    "These lines of the steel section data file below have a value that cannot be read or lies "
    "outside the range its meaning allows, or more or fewer items than a section line has; their "
    "sections are left out:";

Properties FromDimensions(const TBaseStlSection& s) {
  const double D = s.Depth, B = s.Width, t = s.WebT, T = s.FlangeT, r = s.RootRad;
  if (s.IsChannel()) {
    return Channel(D, B, t, T, r);
  }
  if (s.IsCHS()) {
    return Tube(D, t);
  }
  if (s.IsHollow()) {
    return Box(D, B, t);
  }
  return ISection(D, B, t, T, r);
}

} // namespace

TEST(DefaultSteelDataFile, EverySectionsAreaAndSecondMomentsAgreeWithItsDimensions) {
  kvtest::ScriptedDialogs dialogs;
  ResetSettingsToStart(1920, 1080);
  FreeSteelSections();
  std::string file = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
  LoadSteelDataFile(file);
  ASSERT_TRUE(SteelDataLoaded);
  ASSERT_EQ(SteelSectionCount(), 854);
  int checked = 0;
  for (int i = 0; i < SteelSectionCount(); ++i) {
    const TBaseStlSection& s = *SteelSectionAt(i);
    const Properties p = FromDimensions(s);
    // Published properties use the exact fillet and corner geometry: 1 % on area, 1.5 % on I.
    EXPECT_NEAR(s.CSA, p.A / 1e2, 0.01 * p.A / 1e2) << s.Name() << " area (cm2)";
    EXPECT_NEAR(s.IMajor, p.Ix / 1e4, 0.015 * p.Ix / 1e4) << s.Name() << " Ix (cm4)";
    EXPECT_NEAR(s.IMinor, p.Iy / 1e4, 0.015 * p.Iy / 1e4) << s.Name() << " Iy (cm4)";
    EXPECT_NEAR(s.Wt, s.CSA * 0.785f, 1e-4) << s.Name();
    ++checked;
  }
  EXPECT_EQ(checked, 854);
  EXPECT_TRUE(dialogs.tasks.empty());
  FreeSteelSections();
}

TEST(DefaultSteelDataFile, GeometryCheckCatchesASlipInASingleFigure) {
  // 305x165x40 UB as published, then with Ix typed as 8050 instead of 8500.
  const Properties p = ISection(303.4, 165, 6, 10.2, 8.9);
  EXPECT_NEAR(8500, p.Ix / 1e4, 0.015 * p.Ix / 1e4);
  EXPECT_GT(std::fabs(8050 - p.Ix / 1e4), 0.015 * p.Ix / 1e4);
  EXPECT_NEAR(51.3, p.A / 1e2, 0.01 * p.A / 1e2);
  EXPECT_GT(std::fabs(53.1 - p.A / 1e2), 0.01 * p.A / 1e2);
}

// A value of a section line that cannot be read, or a size or property of 0 or less, is told in
// one warning naming each such line and field, and its section is left out; the good lines read.
TEST(SteelDataFile, ALineWithAValueThatCannotBeReadOrIsNotAbove0IsToldAndLeftOut) {
  // 305x165x40 UB as shipped, and the same line with one item (1-based) replaced.
  const std::string good =
      "UB,305,165,40,303.4,165,6,10.2,8.9,265.2,51.3,8500,764,12.9,3.86,560,623,0.889,31,0";
  const auto with = [&good](int item, const std::string& text, const std::string& nomD) {
    std::vector<std::string> items;
    std::string rest = good;
    for (std::size_t comma; (comma = rest.find(',')) != std::string::npos;
         rest.erase(0, comma + 1)) {
      items.push_back(rest.substr(0, comma));
    }
    items.push_back(rest);
    items[1] = nomD; // a designation of its own, so that no line is dropped as a repeat
    items[static_cast<std::size_t>(item - 1)] = text;
    std::string line;
    for (const std::string& i : items) {
      line += (line.empty() ? "" : ",") + i;
    }
    return line;
  };
  struct Case {
    int item;
    const char* text;
    const char* told;
  };
  const Case cases[] = {
      {4, "4O", "the nominal weight \"4O\" is not a number"},
      {5, "303.4mm", "the depth D \"303.4mm\" is not a number"},
      {6, "1.65e2", "the width B \"1.65e2\" is not a number"},
      // An extra comma makes 21 items: no section, but told.
      {7, "6,0", "21 items where a section line has 20 (a \",\" inside a value?)"},
      {8, "", "the thickness T \"\" is not a number"},
      {9, "x", "the root radius r \"x\" is not a number"},
      {11, "0", "the area \"0\" is not above 0"},
      {12, "-8500", "the second moment Ix \"-8500\" is not above 0"},
      {13, "0.0", "the second moment Iy \"0.0\" is not above 0"},
      {15, "0", "the radius of gyration ry \"0\" is not above 0"},
      {16, "0", "the elastic modulus Zx \"0\" is not above 0"},
      {17, "-1", "the plastic modulus Sx \"-1\" is not above 0"},
      {18, "inf", "the buckling parameter \"inf\" is not a number"},
      {20, "3.1.2", "the centroid distance \"3.1.2\" is not a number"},
  };
  std::string text = "# sections\n" + good + "\n";
  std::string expected = RefusedLinesHead;
  int lineNo = 2;
  for (const Case& c : cases) {
    const std::string line = with(c.item, c.text, std::to_string(400 + lineNo));
    text += line + "\n";
    ++lineNo;
    if (*c.told != '\0') {
      // Named by its family and nominal size: the first four items.
      std::size_t end = 0;
      for (int i = 0; i < 4; ++i) {
        end = line.find(',', end + (i > 0 ? 1 : 0));
      }
      expected += "\nLine " + std::to_string(lineNo) + " (" + line.substr(0, end) + "): " + c.told;
    }
  }
  // A root radius, a depth between fillets and a buckling parameter of 0 are real (hollow
  // sections): this line reads.
  text += "SHS,100,100,14.7,100,100,5,5,0,0,18.7,279,279,3.86,3.86,55.9,66.4,0,0,0\n";

  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
  ResetSettingsToStart(1920, 1080);
  FreeSteelSections();
  std::string file = (dir / "sections.dta").string();
  kvtest::WriteBytes(file, text);
  LoadSteelDataFile(file);
  ASSERT_TRUE(SteelDataLoaded);
  EXPECT_EQ(SteelSectionCount(), 2);
  EXPECT_NE(FindSteelSection("305x165x40 UB"), nullptr);
  EXPECT_NE(FindSteelSection("100x100x5 SHS"), nullptr);
  ASSERT_EQ(dialogs.tasks.size(), 1U);
  EXPECT_EQ(dialogs.tasks[0].Title, "Steel section data file");
  EXPECT_EQ(dialogs.tasks[0].Text, expected);
  EXPECT_EQ(dialogs.tasks[0].Footer, "File: " + file);
  FreeSteelSections();
}

namespace {

// One item (1-based) of a data line replaced by Text.
std::string WithItem(const std::string& Line, int Item, const std::string& Text) {
  std::vector<std::string> items;
  std::string rest = Line;
  for (std::size_t comma; (comma = rest.find(',')) != std::string::npos; rest.erase(0, comma + 1)) {
    items.push_back(rest.substr(0, comma));
  }
  items.push_back(rest);
  items[static_cast<std::size_t>(Item - 1)] = Text;
  std::string line;
  for (const std::string& i : items) {
    line += (line.empty() ? "" : ",") + i;
  }
  return line;
}

} // namespace

// Every field has the range its meaning allows, alone and against the fields it is part of, and
// none too small or too large to design with: a section outside it is told, naming line and field,
// and left out. Rolled sections need their root fillets and the web between them; a hollow section
// may write its root radius and depth between fillets as 0, and a channel's centroid lies off its
// web.
TEST(SteelDataFile, AFieldOutsideTheRangeItsMeaningAllowsIsToldAndItsSectionLeftOut) {
  // 305x165x40 UB, 150x75x18 PFC, 100x100x5 SHS and 168.3x6.3 CHS as shipped.
  const std::string ub =
      "UB,305,165,40,303.4,165,6,10.2,8.9,265.2,51.3,8500,764,12.9,3.86,560,623,0.889,31,0";
  const std::string pfc =
      "PFC,150,75,18,150,75,5.5,10,10,110,22.6,861,131,6.17,2.41,115,132,0.944,13.1,2.3";
  const std::string shs =
      "SHS,100,100,14.7,100,100,5,5,0,85,18.7,279,279,3.86,3.86,55.9,66.4,0,0,0";
  const std::string chs =
      "CHS,168.3,168.3,25.2,168.3,168.3,6.3,6.3,0,0,32.1,1050,1050,5.73,5.73,125,165,0,0,0";
  const std::string tiny = "0.0000000000000000000000000000000000000000001"; // 1e-43
  struct Case {
    const std::string* line;
    int item;
    std::string text;
    std::string told;
  };
  const Case cases[] = {
      {&ub, 2, "", "the nominal depth \"\" is empty"},
      {&ub, 3, "-165", "the nominal width \"-165\" is not above 0"},
      {&ub, 4, "-5", "the nominal weight \"-5\" is not above 0.5"},
      {&ub, 4, "0.5", "the nominal weight \"0.5\" is not above 0.5"},
      {&ub, 4, "12000", "the nominal weight \"12000\" is above 10000"},
      {&ub, 5, tiny, "the depth D \"" + tiny + "\" is below 1"},
      {&ub, 6, "20000", "the width B \"20000\" is above 10000"},
      {&ub, 7, "0.05", "the thickness t \"0.05\" is below 0.1"},
      {&ub, 7, "165", "the thickness t \"165\" is not below the width B (165)"},
      {&ub, 8, "152", "the thickness T \"152\" is not below half the depth D (151.7)"},
      {&ub, 9, "-5", "the root radius r \"-5\" is not above 0"},
      {&ub, 9, "0", "the root radius r \"0\" is not above 0"},
      {&ub, 9, tiny, "the root radius r \"" + tiny + "\" is below 0.1"},
      {&ub, 9, "80", "the root radius r \"80\" is not below (B - t)/2 (79.5)"},
      {&ub, 10, "-5", "the depth between fillets d \"-5\" is not above 0"},
      {&ub, 10, "303.4", "the depth between fillets d \"303.4\" is above D - 2T (283)"},
      {&ub, 10, "200", "the depth between fillets d \"200\" is below 0.9 (D - 2T - 2r) (238.68)"},
      {&ub, 11, tiny, "the area \"" + tiny + "\" is below 0.01"},
      {&ub, 11, "600", "the area \"600\" is above D x B / 100 (500.61)"},
      {&ub, 12, "85000", "the second moment Ix \"85000\" is above A (D/20)^2 (11805.61)"},
      {&ub, 13, "7640", "the second moment Iy \"7640\" is above A (B/20)^2 (3491.61)"},
      {&ub, 14, "15.2", "the radius of gyration rx \"15.2\" is above D/20 (15.17)"},
      {&ub, 15, "8.3", "the radius of gyration ry \"8.3\" is above B/20 (8.25)"},
      {&ub, 16, "624", "the elastic modulus Zx \"624\" is above the plastic modulus Sx (623)"},
      {&ub, 17, "800", "the plastic modulus Sx \"800\" is above A D/20 (778.22)"},
      {&ub, 18, "1.5", "the buckling parameter \"1.5\" is above 1"},
      {&ub, 19, "-31", "the torsional index \"-31\" is below 0"},
      {&ub, 19, "5000", "the torsional index \"5000\" is above 1000"},
      {&ub, 20, "-" + tiny, "the centroid distance \"-" + tiny + "\" is below 0"},
      {&ub, 20, "17", "the centroid distance \"17\" is not below B/10 (16.5)"},
      {&pfc, 9, "70", "the root radius r \"70\" is not below B - t (69.5)"},
      {&pfc, 15, "7.6", "the radius of gyration ry \"7.6\" is above B/10 (7.5)"},
      {&pfc, 20, "0", "the centroid distance \"0\" is not above 0"},
      {&shs, 7, "50", "the thickness t \"50\" is not below half the depth D (50)"},
      {&shs, 8, "-5", "the thickness T \"-5\" is not above 0"},
      {&shs, 9, "-5", "the root radius r \"-5\" is below 0"},
      {&shs, 10, "95", "the depth between fillets d \"95\" is above D - 2t (90)"},
      {&chs, 10, "168.3", "the depth between fillets d \"168.3\" is not below the depth D (168.3)"},
  };
  const std::string& head = RefusedLinesHead;
  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
  for (const Case& c : cases) {
    // A designation of its own (the nominal depth), so that the line is no repeat.
    std::string line = WithItem(*c.line, 2, "400");
    line = WithItem(line, c.item, c.text);
    SCOPED_TRACE(line);
    std::size_t end = 0;
    for (int i = 0; i < 4; ++i) {
      end = line.find(',', end + (i > 0 ? 1 : 0));
    }
    dialogs.tasks.clear();
    ResetSettingsToStart(1920, 1080);
    FreeSteelSections();
    std::string file = (dir / "sections.dta").string();
    kvtest::WriteBytes(file, "# sections\n" + ub + "\n" + pfc + "\n" + shs + "\n" + chs + "\n" +
                                 line + "\n");
    LoadSteelDataFile(file);
    ASSERT_TRUE(SteelDataLoaded);
    EXPECT_EQ(SteelSectionCount(), 4) << "only the sections as shipped";
    ASSERT_EQ(dialogs.tasks.size(), 1U);
    EXPECT_EQ(dialogs.tasks[0].Text, head + "\nLine 6 (" + line.substr(0, end) + "): " + c.told);
  }
  FreeSteelSections();
}

// A section line cut short, with a field or its family left out, or with a nominal size that is no
// number above 0 (which would name the section "nan x 171 x 51 UB") is told in the one warning,
// naming line and field, and its section left out: a member must never quietly choose another
// section because one disappeared from the file. Notes and Euro designations, whose nominal sizes
// carry their series letters, still read.
TEST(SteelDataFile, ALineShortOfItsFormOrANominalSizeThatIsNoNumberIsToldAndLeftOut) {
  // 305x165x40 UB as shipped, under a designation of its own.
  const std::string ub =
      "UB,400,165,40,303.4,165,6,10.2,8.9,265.2,51.3,8500,764,12.9,3.86,560,623,0.889,31,0";
  const auto firstItems = [](const std::string& Line, int Count) {
    std::size_t end = 0;
    for (int i = 0; i < Count && end != std::string::npos; ++i) {
      end = Line.find(',', end + (i > 0 ? 1 : 0));
    }
    return Line.substr(0, end);
  };
  const auto without = [&ub](int Item) {
    std::string line = WithItem(ub, Item, "<cut>");
    const std::size_t at = line.find("<cut>");
    return line.erase(at == 0 ? 0 : at - 1, 6);
  };
  const std::string zeros(300, '0');
  struct Case {
    std::string line;
    std::string told; // empty: the section reads
  };
  const Case cases[] = {
      {without(10), "19 items where a section line has 20: the centroid distance or a field before "
                    "it is missing"},
      {firstItems(ub, 12), "12 items where a section line has 20: the second moment Iy or a field "
                           "before it is missing"},
      {"UB,400", "2 items where a section line has 20: the nominal width or a field before it is "
                 "missing"},
      {">,UC,400,152,30,157.6,152.9,6.5,9.4,7.6,123.6,38.3,1750,560,6.76,3.83,222,248,0.849,16,"
       "11.1,0.7,0.2",
       "23 items where a section line has 24: the centroid distance or a field before it is "
       "missing"},
      {without(1), "the family \"400\" is not a family name"},
      {ub.substr(2), "the family \"\" is empty"},
      {WithItem(ub, 1, "U,B"), "21 items where a section line has 20 (a \",\" inside a value?)"},
      {WithItem(ub, 2, "nan"), "the nominal depth \"nan\" is not a number"},
      {WithItem(ub, 2, "inf"), "the nominal depth \"inf\" is not a number"},
      {WithItem(ub, 2, "abc"), "the nominal depth \"abc\" is not a number"},
      {WithItem(ub, 2, "1e300"), "the nominal depth \"1e300\" is not a number"},
      {WithItem(ub, 2, "1" + zeros), "the nominal depth \"1" + zeros + "\" is above 10000"},
      {WithItem(ub, 3, "nan"), "the nominal width \"nan\" is not a number"},
      {WithItem(ub, 3, "0"), "the nominal width \"0\" is not above 0"},
      {"HE,nan,A,42,190,200,6.5,10,18,134,53.8,3690,1340,8.28,4.98,389,430,0.997,21.3,0",
       "the nominal depth \"nan\" is not a number"},
      {"HE,300,inf,42,190,200,6.5,10,18,134,53.8,3690,1340,8.28,4.98,389,430,0.997,21.3,0",
       "the nominal width \"inf\" is not a number"},
      // What reads: a circular section's diameter, an HE series and an IPE A size, and notes.
      {"CHS,168.3,168.3,25.2,168.3,168.3,6.3,6.3,0,0,32.1,1050,1050,5.73,5.73,125,165,0,0,0", ""},
      {"HE,300,AA,42,190,200,6.5,10,18,134,53.8,3690,1340,8.28,4.98,389,430,0.997,21.3,0", ""},
      {"IPE,A_200,100,22,200,100,5.6,8.5,12,159,28.5,1940,142,8.26,2.24,194,221,0.9,30,0", ""},
      {"# Universal beams, BS 4-1, sizes in mm", "-"},
      {",,,,,,,,,,,,,,,,,,,", "-"},
  };
  const std::string& head = RefusedLinesHead;
  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    dialogs.tasks.clear();
    ResetSettingsToStart(1920, 1080);
    FreeSteelSections();
    std::string file = (dir / "sections.dta").string();
    kvtest::WriteBytes(file, "# sections\n" + WithItem(ub, 2, "305") + "\n" + c.line + "\n");
    LoadSteelDataFile(file);
    ASSERT_TRUE(SteelDataLoaded);
    if (c.told.empty() || c.told == "-") {
      EXPECT_EQ(SteelSectionCount(), c.told.empty() ? 2 : 1);
      EXPECT_TRUE(dialogs.tasks.empty());
      continue;
    }
    EXPECT_EQ(SteelSectionCount(), 1) << "only the section as shipped";
    EXPECT_EQ(dialogs.tasks.size(), 1U);
    if (dialogs.tasks.empty()) {
      continue;
    }
    const std::string record = c.line.starts_with(">,") ? c.line.substr(2) : c.line;
    EXPECT_EQ(dialogs.tasks[0].Text, head + "\nLine 3 (" + firstItems(record, 4) + "): " + c.told);
  }
  FreeSteelSections();
}
