// The numbers of the sheets follow the screen's decimal separator at the time they are printed:
// fixed sheet texts (formula constants, limits) and the section texts that were once kept from the
// first time they were asked for, under whatever separator was in force then.
#include "design/SheetNumbers.h"

#include "design/KVSteelSec.h"
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

const char* const kUB305 = "UB,305,165,40,303.4,165,6,10.2,8.9,265.2,51.3,8500,764,12.9,3.86,560,"
                           "623,0.889,31,0";
const char* const kCHS168 = "CHS,168.3,168.3,25.2,168.3,168.3,6.3,6.3,0,0,32.1,1050,1050,5.73,5.73,"
                            "125,165,0,0,0";

template <class Kind> std::unique_ptr<Kind> Section(const std::string& record) {
  auto s = std::make_unique<Kind>();
  s->ProcessFileDataLine(SDF20, record);
  return s;
}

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
  auto ub = Section<TStlSectionI>(kUB305);
  auto chs = Section<TStlSectionCHS>(kCHS168);
  Screen(U'.', U',');
  const std::string ubInfo = ub->InfoLine();
  const std::string chsName = chs->GetExtendedName(S275);
  EXPECT_EQ(ubInfo, "D=303.4 mm   B=165.0 mm   t=6.0 mm   T=10.2 mm   I<\\>x</>=8,500 "
                    "cm<4>   r<\\>y</>=3.86 cm   Z<\\>x</>=560 cm<3>   ");
  EXPECT_EQ(chsName, "168.3 x 6.3 HF CHS<-> S275<-><I>  (25.2kg/m)");
  EXPECT_EQ(chs->ShearAreaXP(), "0.5 x 32.1 x 100");

  Screen(U',', U'.');
  EXPECT_EQ(ub->InfoLine(), "D=303,4 mm   B=165,0 mm   t=6,0 mm   T=10,2 mm   I<\\>x</>=8.500 "
                            "cm<4>   r<\\>y</>=3,86 cm   Z<\\>x</>=560 cm<3>   ");
  EXPECT_EQ(chs->GetExtendedName(S275), "168.3 x 6.3 HF CHS<-> S275<-><I>  (25,2kg/m)");
  EXPECT_EQ(chs->InfoLine(), "I<\\>x</> = 1.050 cm<4>   r<\\>y</> = 5,73 cm   Z<\\>x</> = 125 "
                             "cm<3>   A = 32,1 cm<2>");
  EXPECT_EQ(chs->ShearAreaXP(), "0,5 x 32,1 x 100");
  EXPECT_EQ(chs->Name(), "168.3x6.3 CHS");
  EXPECT_EQ(ub->WeightStr(), "(40,3 kg/m) ");

  Screen(U'.', U',');
  EXPECT_EQ(ub->InfoLine(), ubInfo);
  EXPECT_EQ(chs->GetExtendedName(S275), chsName);
}
