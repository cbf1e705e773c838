// The numbers of the sheets follow the screen's decimal separator at the time they are printed:
// fixed sheet texts (formula constants, limits) and the section texts that were once kept from the
// first time they were asked for, under whatever separator was in force then.
#include "design/SheetNumbers.h"

#include "design/KVSteelSec.h"
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

// The screen's separators for the length of a test, then "." and "," again.
class SheetNumbers : public ::testing::Test {
protected:
  SheetNumbers() {
    ResetSettingsToStart(1920, 1080);
    SetSettingFlag(cvAdvanceSections, false);
  }
  ~SheetNumbers() override {
    Screen(U'.', U',');
    FreeSteelSections();
    ResetSettingsToStart(1920, 1080);
  }
  static void Screen(char32_t Decimal, char32_t Group) {
    SetDecimalSeparator(Decimal);
    SetThousandSeparator(Group);
  }
};

} // namespace

TEST_F(SheetNumbers, FixedTextsTakeTheScreensDecimalSeparatorBetweenDigitsOnly) {
  struct TCase {
    const char* Text;
    const char* Comma; // under a "," screen
  };
  const TCase cases[] = {
      {"t + 1.6r + 2T = ", "t + 1,6r + 2T = "},
      {"K <`>(3 x 0.6.f<\\>cu</>/p<\\>yp</>) = ", "K <`>(3 x 0,6.f<\\>cu</>/p<\\>yp</>) = "},
      {" (SF>2.0)", " (SF>2,0)"},
      {"/3.5", "/3,5"},
      {"Effective length 2.", "Effective length 2."}, // a sentence's end
      {".5 and 5.", ".5 and 5."},                     // no digit on both sides
      {"Table 17", "Table 17"},
      {"", ""},
  };
  for (const TCase& c : cases) {
    Screen(U'.', U',');
    EXPECT_EQ(ScreenDecimals(c.Text), c.Text);
    Screen(U',', U'.');
    EXPECT_EQ(ScreenDecimals(c.Text), c.Comma) << c.Text;
    Screen(U',', 0x202F);
    EXPECT_EQ(ScreenDecimals(c.Text), c.Comma) << c.Text;
  }
}

// A section asked for its texts under one separator and printed later under another: the texts
// follow the screen, and its name, the key of the section list, stays as the data file names it.
TEST_F(SheetNumbers, SectionTextsFollowTheScreenFromOneCallToTheNext) {
  std::string file = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
  LoadSteelDataFile(file);
  const TBaseStlSection* ub = FindSteelSection("305x165x40 UB");
  const TBaseStlSection* chs = FindSteelSection("114.3x3.6 CHS");
  ASSERT_NE(ub, nullptr);
  ASSERT_NE(chs, nullptr);
  Screen(U'.', U',');
  const std::string ubInfo = ub->InfoLine();
  const std::string chsName = chs->GetExtendedName(S275);
  EXPECT_EQ(ubInfo, "D=303.4 mm   B=165.0 mm   t=6.0 mm   T=10.2 mm   I<\\>x</>=8,500 "
                    "cm<4>   r<\\>y</>=3.86 cm   Z<\\>x</>=560 cm<3>   ");
  EXPECT_EQ(chsName, "114.3 x 3.6 HF CHS<-> S275<-><I>  (9.81kg/m)");
  EXPECT_EQ(chs->ShearAreaXP(), "0.5 x 12.5 x 100");

  Screen(U',', U'.');
  EXPECT_EQ(ub->InfoLine(), "D=303,4 mm   B=165,0 mm   t=6,0 mm   T=10,2 mm   I<\\>x</>=8.500 "
                            "cm<4>   r<\\>y</>=3,86 cm   Z<\\>x</>=560 cm<3>   ");
  EXPECT_EQ(chs->GetExtendedName(S275), "114.3 x 3.6 HF CHS<-> S275<-><I>  (9,81kg/m)");
  EXPECT_EQ(chs->InfoLine(), "I<\\>x</> = 192 cm<4>   r<\\>y</> = 3,92 cm   Z<\\>x</> = 33,6 "
                             "cm<3>   A = 12,5 cm<2>");
  EXPECT_EQ(chs->ShearAreaXP(), "0,5 x 12,5 x 100");
  EXPECT_EQ(chs->Name(), "114.3x3.6 CHS");
  EXPECT_EQ(ub->WeightStr(), "(40,3 kg/m) ");

  Screen(U'.', U',');
  EXPECT_EQ(ub->InfoLine(), ubInfo);
  EXPECT_EQ(chs->GetExtendedName(S275), chsName);
}
