// The calculator's register against the worked cases of its command line.
#include "shell/Calculator.h"

#include "foundation/Config.h"
#include "foundation/StrUtils.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The separators and the VAT rate live outside the register, and VatRateOnlyWithinItsRange leaves
// the rate at .175, so SetUp sets them again before each test.
class CalculatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetDecimalSeparator(U'.');
    SetThousandSeparator(U',');
    ConfigShared.CalcVatRate = "0.20";
  }
  kvtest::ScriptedDialogs dialogs;
  TCalcRegister reg;
};

TEST_F(CalculatorTest, ExpressionsAndPlainNumbers) {
  struct Case {
    const char* Text;
    int DecPl;
    const char* Line;
  };
  // A lone number gets no "=" part and is only tidied, so ".5" shows as 0.5 and "5." as 5; a
  // result is padded to DecPl, 2*2 giving 4.00 at 2 places but plain 4 at 15.
  const Case cases[] = {
      {"1/3", 15, "1/3 = 0.333333333333333"},
      {"2*2", 2, "2*2 = 4.00"},
      {"2*2", 15, "2*2 = 4"},
      {"2*2", 0, "2*2 = 4"},
      {"12", 2, "12"},
      {".5", 2, "0.5"},
      {"5.", 2, "5"},
      {"-.5", 2, "-0.5"},
      {"1,000*2", 0, "1000*2 = 2000"},
      {"sin30", 3, "sin30 = 0.500"}, // degrees; zeros are kept below six places
  };
  for (const Case& c : cases) {
    reg.Clear();
    reg.DecPl = c.DecPl;
    reg.Evaluate(c.Text);
    ASSERT_EQ(reg.Lines.size(), 1u) << c.Text;
    EXPECT_EQ(reg.Lines[0], c.Line) << c.Text << " with " << c.DecPl;
    EXPECT_EQ(reg.Selected, 0);
  }
  // Empty text adds no line: the one counted here is left from the last case.
  reg.Evaluate("");
  EXPECT_EQ(reg.Lines.size(), 1u);
}

TEST_F(CalculatorTest, InterpolationMarksAValueBetweenItsPoints) {
  // The pairs are (0,0) and (10,100), and the last number is the point sought: 100 * 2.5 / 10 =
  // 25.
  reg.Evaluate("~0,0,10,100,2.5");
  EXPECT_EQ(reg.Lines, (Lines{"~0,0,10,100,2.5", "     0: 0", "   2.5: 25 <<", "    10: 100"}));
  EXPECT_EQ(reg.Selected, 0);
  reg.Clear();
  // Past the last point the value is held at 100, not carried on to 120, and the line has no "<<"
  // mark.
  reg.Evaluate("~0,0,10,100,12");
  EXPECT_EQ(reg.Lines, (Lines{"~0,0,10,100,12", "     0: 0", "    12: 100", "    10: 100"}));
}

TEST_F(CalculatorTest, VatRateOnlyWithinItsRange) {
  // Values on either side of the accepted range leave both the register and the stored rate as
  // they were.
  reg.Evaluate("++0.6");
  reg.Evaluate("++0.005");
  EXPECT_TRUE(reg.Lines.empty());
  EXPECT_EQ(ConfigShared.CalcVatRate, "0.20");
  reg.Evaluate("++0.175");
  EXPECT_EQ(reg.Lines, Lines{"VAT rate is now 17.5%"});
  EXPECT_EQ(ConfigShared.CalcVatRate, ".175");
  EXPECT_EQ(TCalcRegister::VatRatePercent(2), "17.5%");
}

TEST_F(CalculatorTest, VatGivesNetVatAndTotal) {
  reg.Vat("100");
  ASSERT_EQ(reg.Lines.size(), 3u);
  EXPECT_EQ(reg.Lines[0], "100");
  EXPECT_EQ(reg.Lines[1], "VAT 100 x 00.20 = 20.00");
  EXPECT_EQ(reg.Lines[2], "Total 100+20.00 = 120.00");
  EXPECT_TRUE(dialogs.corrections.empty());
  // Recalled, a VAT line gives back the sum without its label, ready to evaluate again.
  reg.Selected = 1;
  EXPECT_EQ(reg.RecallExpression(), "100 x 00.20");
}

TEST_F(CalculatorTest, RecallTakesTheValueOrTheExpression) {
  EXPECT_EQ(reg.RecallValue(), "");
  EXPECT_EQ(reg.RecallExpression(), "");
  reg.Evaluate("2*3");
  reg.Evaluate("7");
  reg.Selected = -1;
  EXPECT_EQ(reg.RecallValue(), "");
  EXPECT_EQ(reg.RecallExpression(), "2*3"); // the first line when none is selected
  // RecallValue gave "" before RecallExpression fell back to the first line and now gives that
  // line's result, so the order of these checks matters.
  EXPECT_EQ(reg.RecallValue(), "6.00");
  reg.Selected = 1;
  EXPECT_EQ(reg.RecallExpression(), "7");
}

TEST_F(CalculatorTest, AFaultyExpressionIsCorrectedIntoTheRegister) {
  // The answer has to be queued before Evaluate, which asks for the correction while it runs.
  dialogs.AnswerCorrection("2*4");
  reg.Evaluate("2*(4");
  ASSERT_EQ(dialogs.corrections.size(), 1u);
  EXPECT_EQ(reg.Lines, Lines{"2*4 = 8.00"});
}

} // namespace
