// The calculator under the screen formats of a "," locale: "." and the screen's separator are
// both the decimal point, a line shows its numbers in the screen's format only, a grouping mark
// that groups is read as grouping, and a text that could mean two numbers is told, not worked out.
#include "foundation/Config.h"
#include "foundation/StrUtils.h"
#include "shell/Calculator.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

struct Case {
  char32_t Decimal, Group;
  const char* Text;
  int DecPl;
  const char* Line; // "" when the text is told and nothing is worked out
};

class CalculatorLocaleTest : public ::testing::TestWithParam<Case> {
protected:
  void SetUp() override {
    SetDecimalSeparator(GetParam().Decimal);
    SetThousandSeparator(GetParam().Group);
    ConfigShared.CalcVatRate = "0.20";
  }
  void TearDown() override {
    SetDecimalSeparator(U'.');
    SetThousandSeparator(U',');
  }
  kvtest::ScriptedDialogs dialogs;
  TCalcRegister reg;
};

TEST_P(CalculatorLocaleTest, TypedNumbersReadAsShown) {
  const Case& c = GetParam();
  reg.DecPl = c.DecPl;
  reg.Evaluate(c.Text);
  if (*c.Line) {
    EXPECT_EQ(reg.Lines, Lines{c.Line}) << c.Text;
    EXPECT_TRUE(dialogs.messages.empty()) << c.Text;
  } else {
    EXPECT_TRUE(reg.Lines.empty()) << c.Text;
    ASSERT_EQ(dialogs.messages.size(), 1u) << c.Text;
    EXPECT_NE(dialogs.messages[0].Msg.find("could be read as two numbers"), std::string::npos)
        << dialogs.messages[0].Msg;
  }
  EXPECT_TRUE(dialogs.corrections.empty()) << c.Text;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CalculatorLocaleTest,
    ::testing::Values(Case{U',', U'.', "1,5+1.5", 2, "1,5+1,5 = 3,00"},
                      Case{U',', U'.', "2.5", 2, "2,5"}, Case{U',', U'.', ",5", 2, "0,5"},
                      Case{U',', U'.', "1.000*2", 0, ""}, // a thousand or 1.0
                      Case{U',', U'.', "1.000,5", 2, ""},
                      Case{U',', U'\u202F', "1\u202F000*2", 0, "1000*2 = 2000"},
                      Case{U',', U'\u202F', "2.5*2", 2, "2,5*2 = 5,00"},
                      Case{U'.', U',', "1,000,000/4", 0, "1000000/4 = 250000"},
                      Case{U'.', U',', "2.5*2", 2, "2.5*2 = 5.00"}));

// A VAT rate typed with either decimal point is the same rate, kept as the settings keep numbers.
TEST(CalculatorVatRate, TakesEitherDecimalPoint) {
  kvtest::ScriptedDialogs dialogs;
  SetDecimalSeparator(U',');
  SetThousandSeparator(U'.');
  for (const char* typed : {"++0.175", "++0,175"}) {
    ConfigShared.CalcVatRate = "0.20";
    TCalcRegister reg;
    reg.Evaluate(typed);
    EXPECT_EQ(reg.Lines, Lines{"VAT rate is now 17,5%"}) << typed;
    EXPECT_EQ(ConfigShared.CalcVatRate, ".175") << typed;
  }
  SetDecimalSeparator(U'.');
  SetThousandSeparator(U',');
  ConfigShared.CalcVatRate = "0.20";
}

// A "," that is no decimal point and groups nothing is refused, never deleted: the correction
// asked for shows the text.
TEST(CalculatorRefusal, ACommaThatGroupsNothingIsShownForCorrection) {
  kvtest::ScriptedDialogs dialogs;
  dialogs.AnswerCorrection("1.5*2");
  TCalcRegister reg;
  reg.DecPl = 2;
  reg.Evaluate("1,5*2");
  ASSERT_EQ(dialogs.corrections.size(), 1u);
  EXPECT_EQ(dialogs.corrections[0].Expr, "1,5*2");
  EXPECT_EQ(reg.Lines, Lines{"1.5*2 = 3.00"});
}

} // namespace
