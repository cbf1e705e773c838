#include "foundation/Evaluator.h"

#include "foundation/Codepage.h"
#include "foundation/StrUtils.h"
#include "support/IsNear.h"
#include "support/ScriptedDialogs.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

// Runs a test body under a screen decimal separator and puts the default back.
class Separator {
public:
  explicit Separator(char32_t dec) {
    SetDecimalSeparator(dec);
    SetThousandSeparator(dec == U'.' ? U',' : U'.');
  }
  ~Separator() {
    SetDecimalSeparator(U'.');
    SetThousandSeparator(U',');
  }
};

std::string Operators(int count) {
  std::string s = "1";
  for (int i = 0; i < count; ++i) {
    s += "+1";
  }
  return s;
}

struct ValueCase {
  std::string expr;
  double expected;
};

// Texts are evaluated in file form: "." is the decimal point under either screen separator, so
// every row runs under both.
const ValueCase kValueCases[] = {
    {"", 0},
    {"   ", 0},
    {"N/A", 0},
    {"n/a", 0},
    {" N/A", 0},
    {"1.5", 1.5},
    {"2 No. 3", 6},
    {"2 no 3", 6},
    {"2no 47", 94},
    {"2.5 m.", 2.5},
    {"3.0 m.", 3},
    {"72mm", 72},
    {"3 kN", 3}, // units beside a number say nothing the number does not
    // The units of the quantities a member is designed from, as engineers write them, in any case.
    {"10 kN/m", 10},
    {"5 kNm", 5},
    {"4.5 KN per m", 4.5},
    {"1.5 kN/m2", 1.5},
    {"275 N/mm2", 275},
    {"3 per m", 3},
    {"12 kN.", 12},
    {"4 No", 4},
    {"3 No.", 3},
    {"2 x 4.5 kN/m", 9},
    {"10 kN/m x 2", 20},
    {"(2+3) kN", 5},
    {"2 No (3+4)", 14}, // "No" before a number is still a product
    {"?", 0},
    {"1\u00BD", 1.5},
    {"\u00BC", 0.25},
    {"2x3", 6},
    {"2X3", 6},
    {"0.85x2.400", 0.85 * 2.4},
    {"2PI", 2 * kPi},
    {"pi/2", kPi / 2},
    {"-PI", -kPi},
    {"SQRT16", 4},
    {"\u00AC16", 4},
    {"sin30", 0.5},
    {"SIN30", 0.5},
    {"cos60", 0.5},
    {"2 SIN 30", 1},
    {"arctan1", 45},
    {"arcsin0.5", 30},
    {"tan45", 1},
    {"3-1", 2},
    {"2 * -3", -6},
    {"(-3)", -3},
    {"5 * (-3+1)", -10},
    {"-3^2", 9}, // the sign belongs to the number
    {"2^0.5", std::sqrt(2.0)},
    {"if 3>2 then 5 else 7", 5},
    {"if 3>2 then 0 else 7", 7},
    {"if 2>=2 then 1 else 0", 1},
    {"IF 1<=0 THEN 1 ELSE 2", 2},
    {"2<>2", 0},
    {"3>2 & 1=1", 1},
    {"/2", 0},
    {"0/0", 0},
    {"(-8)^3", -512},
    {"[2+3]*2", 10},
    {"2(3+4)", 27}, // a "(" does not end a number: 23+4
    {Operators(20), 21},
    // Precedences that stored expressions rely on.
    {"6 / 2 * 3", 1},
    {"8/4/2", 1},
    {"10-2^2+1", 5},
    {"10-(2)+3", 5},
    {"-(3+1)", -2},
    {"IF 1 THEN 0 ELSE 5", 5},
    {"2+3*4", 14},
    {"(2+3)*4", 20},
};

struct FaultCase {
  std::string expr;
  std::string message; // the character the dialog shows bold written between <B> and </B>
};

// The message a correction dialog was given, its marked character written between <B> and </B>
// as the table above writes it.
std::string WithMarkShown(const kvtest::ScriptedDialogs::Correction& c) {
  const TMarkedMessage m(c.Message, c.MarkAt, c.MarkLength);
  if (m.Marked().empty())
    return c.Message;
  return std::string(m.Before()) + "<B>" + std::string(m.Marked()) + "</B>" +
         std::string(m.After());
}

const FaultCase kFaultCases[] = {
    {"COS60", "Expression cannot contain upper case 'O'"},
    {"5/0", "Division by zero"},
    {"tan90", "Out of range error"},
    {"(-8)^(1/3)", "Out of range error"},
    {"arcsin2", "Out of range error"},
    {"SQRT(-4)", "Square root of negative number not valid"},
    {"((2)", "Missing ')' in expression"},
    {"(2))", "Missing '(' in expression"},
    {"2^", "Expression cannot end with an operator"},
    {">3", "Expression cannot start with an operator"},
    {"2 * / 3", "Consecutive operators not permitted (*/)"},
    {"2>PI", "Consecutive operators not permitted (>*)"},
    // The number is named whole, as it was written.
    {"1.2.3", "Multiple decimal points found (1.2.3)"},
    {"2..5", "Multiple decimal points found (2..5)"},
    {"1+2..5*3", "Multiple decimal points found (2..5)"},
    {Operators(21), "Expression too complex"},
    {"1E3", "Numbers with an exponent are not read (1E3): write the number out in full"},
    {"2k3", "Invalid character found (2<B>K</B>3)"},
    {"PI2", "Invalid character found (<B>\u00DE</B>2)"},
    // A word is not read as 0, nor a number with a word after it as the number.
    {"two", "Invalid character found (<B>T</B>WO)"},
    {"abc", "Invalid character found (<B>A</B>BC)"},
    {"2 kg", "Invalid character found (2<B>K</B>G)"},
    {"10 t", "Invalid character found (10<B>T</B>)"}, // a tonne is not a kilonewton
    {"3 kN/kg", "Invalid character found (3/<B>K</B>G)"},
    {"kN", "Invalid character found (<B>K</B>N)"},   // a unit without a number is no number
    {"2m4", "Invalid character found (2<B>M</B>4)"}, // not 24
    // A grouping mark is never dropped: it is refused, and one that cannot be seen is named.
    {"2\t0", "Invalid character found (2<B>\t</B>0): a tab"},
    {"1\u202F000", "Invalid character found (1<B>\u202F</B>000): a narrow no-break space"},
    {"1\u00A0000", "Invalid character found (1<B>\u00A0</B>000): a no-break space"},
    {"10 kN/m y", "Invalid character found (10<B>Y</B>)"},
    {"L/360", "Invalid character found (<B>L</B>/360)"}, // callers write the length in
    {"10^400", "Overflow"},
    // Beyond what a member's single-precision number can hold, typed or computed.
    {"9^9^9", "Overflow"},
    {"1000000000000000000000000000000000000000", "Overflow"},
    {"-", "Expression cannot end with an operator"},
};

class EvaluatorUnderSeparator : public ::testing::TestWithParam<char32_t> {};

TEST_P(EvaluatorUnderSeparator, EvaluatesTheEdgeCases) {
  Separator sep(GetParam());
  kvtest::ScriptedDialogs dialogs;
  for (const auto& c : kValueCases) {
    std::string expr = c.expr;
    EXPECT_THAT(EvalExpr(expr, 40, "Beam 1: load"), kvtest::IsNear(c.expected, 1e-12)) << c.expr;
    EXPECT_EQ(expr, c.expr) << "the caller's text is left alone";
  }
  EXPECT_EQ(dialogs.ModalCount(), 0u);
}

TEST_P(EvaluatorUnderSeparator, TrigonometryIsExactWhereTheValueIs) {
  Separator sep(GetParam());
  for (const char* text : {"sin30", "cos60", "SIN 150"}) {
    std::string expr = text;
    EXPECT_EQ(EvalExpr(expr, 20, "Beam 1: load"), 0.5) << text;
  }
}

TEST_P(EvaluatorUnderSeparator, ReportsEachFaultAndTakesTheCorrection) {
  Separator sep(GetParam());
  for (const auto& c : kFaultCases) {
    kvtest::ScriptedDialogs dialogs;
    dialogs.AnswerCorrection("7");
    std::string expr = c.expr;
    EXPECT_EQ(EvalExpr(expr, 60, "Beam 1: load"), 7.0) << c.expr;
    EXPECT_EQ(expr, "7");
    ASSERT_EQ(dialogs.corrections.size(), 1u) << c.expr;
    EXPECT_EQ(WithMarkShown(dialogs.corrections[0]), c.message) << c.expr;
    EXPECT_EQ(dialogs.corrections[0].Expr, c.expr);
    EXPECT_EQ(dialogs.corrections[0].MaxLen, 60);
  }
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, EvaluatorUnderSeparator, ::testing::Values(U'.', U','),
                         [](const auto& info) { return info.param == U'.' ? "Dot" : "Comma"; });

} // namespace

namespace {

// A locale as the program runs under it: the C library's locale of that name (its own number
// conversions localised too, so that nothing here leans on them) and the screen's separators
// taken from it.
class LocaleFormat {
public:
  explicit LocaleFormat(const char* Name) : fBefore(std::setlocale(LC_ALL, nullptr)) {
    fAvailable = std::setlocale(LC_ALL, Name) != nullptr;
    if (!fAvailable)
      return;
    const lconv* conv = std::localeconv();
    const std::u32string dec = Utf8ToCodePoints(conv->decimal_point);
    const std::u32string thou = Utf8ToCodePoints(conv->thousands_sep);
    SetDecimalSeparator(dec.empty() ? U'.' : dec[0]);
    SetThousandSeparator(thou.empty() ? 0 : thou[0]);
  }
  ~LocaleFormat() {
    std::setlocale(LC_ALL, fBefore.c_str());
    SetDecimalSeparator(U'.');
    SetThousandSeparator(U',');
  }
  LocaleFormat(const LocaleFormat&) = delete;
  LocaleFormat& operator=(const LocaleFormat&) = delete;
  bool Available() const { return fAvailable; }

private:
  std::string fBefore;
  bool fAvailable = false;
};

constexpr const char* kLocales[] = {"C", "de_DE.UTF-8", "fr_FR.UTF-8"};

} // namespace

// A held text is read in file form under every locale: "." is the decimal point, and a "," is
// refused and named, never read as a decimal point where the screen writes one.
TEST(EvalExpr, AHeldTextIsReadInFileFormUnderEveryLocale) {
  const std::string comma = ": a comma (the decimal point is \".\")";
  for (const char* name : kLocales) {
    LocaleFormat locale(name);
    ASSERT_TRUE(locale.Available()) << "no locale " << name << " (scripts/setup makes it)";
    if (std::string(name) != "C") {
      ASSERT_EQ(DecimalSeparator(), U',') << name;
    }
    for (const auto& [text, value] :
         {std::pair{"1.5", 1.5}, std::pair{"2 x 0.75", 1.5}, std::pair{"-0.5+2", 1.5}}) {
      kvtest::ScriptedDialogs dialogs;
      std::string expr = text;
      EXPECT_EQ(EvalExpr(expr, 20, "Beam 1: load"), value) << name << " " << text;
      double silent = -1;
      EXPECT_EQ(EvalExprSilently(text, silent), "") << name << " " << text;
      EXPECT_EQ(silent, value) << name << " " << text;
      EXPECT_EQ(dialogs.ModalCount(), 0u) << name << " " << text;
    }
    const struct {
      const char* held;
      const char* marked; // as the correction dialog shows the fault
    } faults[] = {
        {"1,5", "1<B>,</B>5"},
        {"5,", "5<B>,</B>"},
        {"2 x 0,75", "2*0<B>,</B>75"},
        {"1.000,5", "1.000<B>,</B>5"},
    };
    for (const auto& f : faults) {
      double v = -1;
      EXPECT_EQ(EvalExprSilently(f.held, v),
                "Invalid character found (" +
                    ReplaceAllStr("</B>", "", ReplaceAllStr("<B>", "", f.marked)) + ")" + comma)
          << name << " " << f.held;
      EXPECT_EQ(v, 0.0) << name << " " << f.held;
      EXPECT_NE(ExprSyntaxFlags(f.held), 0) << name << " " << f.held;

      kvtest::ScriptedDialogs dialogs;
      dialogs.AnswerCorrection("1.25");
      std::string expr = f.held;
      EXPECT_EQ(EvalExpr(expr, 20, "Beam 1: load"), 1.25) << name << " " << f.held;
      ASSERT_EQ(dialogs.corrections.size(), 1u) << name << " " << f.held;
      EXPECT_EQ(WithMarkShown(dialogs.corrections[0]),
                std::string("Invalid character found (") + f.marked + ")" + comma)
          << name << " " << f.held;
      // Shown as held: its "," could not be typed back as the same text.
      EXPECT_EQ(dialogs.corrections[0].Expr, f.held) << name;
      EXPECT_EQ(expr, "1.25");
    }
  }
}

// The correction box takes the screen's separator or "." as the decimal point and holds the
// correction in file form; a correction that could be read as two numbers is put back to the user
// with that fault.
TEST(EvalExpr, TheCorrectionIsTypedInTheScreenFormatAndHeldInFileForm) {
  for (const char* name : kLocales) {
    LocaleFormat locale(name);
    ASSERT_TRUE(locale.Available()) << "no locale " << name << " (scripts/setup makes it)";
    const bool commaScreen = std::string(name) != "C";
    kvtest::ScriptedDialogs dialogs;
    if (commaScreen)
      dialogs.AnswerCorrection("1.000,5"); // "." and the screen's separator in one number
    dialogs.AnswerCorrection(commaScreen ? "2,5 x 2" : "2.5 x 2");
    std::string expr = "1.5/0";
    EXPECT_EQ(EvalExpr(expr, 20, "Beam 1: load"), 5.0) << name;
    EXPECT_EQ(expr, "2.5 x 2") << name;
    ASSERT_EQ(dialogs.corrections.size(), commaScreen ? 2u : 1u) << name;
    EXPECT_EQ(dialogs.corrections[0].Expr, "1.5/0") << name; // shown as held
    EXPECT_EQ(dialogs.corrections[0].Message, "Division by zero") << name;
    if (commaScreen) {
      EXPECT_EQ(dialogs.corrections[1].Expr, "1.000,5") << name;
      EXPECT_NE(dialogs.corrections[1].Message.find("could be read as two numbers"),
                std::string::npos)
          << dialogs.corrections[1].Message;
    }
  }
}

// A text typed into a field is put in file form first: the screen's "," is the decimal point
// there, and a "," where the screen writes "." is named.
TEST(TypedExprFault, ReadsTheScreensSeparatorAndNamesAStrayComma) {
  for (const char* name : kLocales) {
    LocaleFormat locale(name);
    ASSERT_TRUE(locale.Available()) << "no locale " << name << " (scripts/setup makes it)";
    double v = -1;
    if (std::string(name) == "C") {
      EXPECT_EQ(TypedExprFault("1,5", v),
                "Invalid character found (1,5): a comma (the decimal point is \".\")");
      EXPECT_EQ(v, 0.0);
    } else {
      EXPECT_EQ(TypedExprFault("1,5", v), "") << name;
      EXPECT_EQ(v, 1.5) << name;
    }
    EXPECT_EQ(TypedExprFault("1.5", v), "") << name;
    EXPECT_EQ(v, 1.5) << name;
  }
}

// A field of a known quantity shows a unit of another for correction, as any fault, and reads
// its own units: a moment typed as a load is not 5 kN, and 2500 mm in a field of metres is 2.5.
TEST(EvalExpr, AUnitOfAnotherQuantityIsShownForCorrection) {
  kvtest::ScriptedDialogs dialogs;
  dialogs.AnswerCorrection("5 kN");
  std::string expr = "5 kNm";
  EXPECT_EQ(EvalExpr(expr, 8, "Beam 1: load", euKN), 5.0);
  EXPECT_EQ(expr, "5 kN");
  ASSERT_EQ(dialogs.corrections.size(), 1u);
  EXPECT_EQ(dialogs.corrections[0].Message, "Unit kNm does not fit this value: enter it in kN");
  std::string length = "2500 mm";
  EXPECT_EQ(EvalExpr(length, 15, "Beam 1: load", euMetres), 2.5);
  EXPECT_EQ(dialogs.corrections.size(), 1u);
}

TEST(EvalExpr, KeepsAskingUntilTheCorrectionIsValidAndCutsItToMaxLen) {
  kvtest::ScriptedDialogs dialogs;
  dialogs.AnswerCorrection("6/0");
  dialogs.AnswerCorrection("6/3+10000");
  std::string expr = "5/0";
  EXPECT_EQ(EvalExpr(expr, 5, "Beam 1: load"), 3.0); // the correction cut to "6/3+1"
  EXPECT_EQ(expr, "6/3+1");
  ASSERT_EQ(dialogs.corrections.size(), 2u);
  EXPECT_EQ(dialogs.corrections[1].Expr, "6/0");
}

TEST(EvalExpr, APlainNumberThatDoesNotConvertIsReportedOnceThenEvaluated) {
  Separator sep(U'.');
  kvtest::ScriptedDialogs dialogs;
  std::string expr = "1 2";
  EXPECT_EQ(EvalExpr(expr, 20, "Beam 1: load"), 12.0);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].Msg, "Bad expression >1 2<");
  EXPECT_TRUE(dialogs.corrections.empty());

  std::string plain = " -12.25 ";
  EXPECT_EQ(EvalExpr(plain, 20, "Beam 1: load"), -12.25);
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST(TokenizeExpr, RewritesWordsAndSignsIntoTokens) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"3-1", "3+-1"},
      {"a-b", "A+-B"},
      {"10-2^2", "10-2^2"},
      {"10-(2)", "10-(2)"},
      {"2*-3", "2*-3"},
      {"(-3)", "(-3)"},
      {"---3", "-+3"}, // pairs of minus signs are taken from the end
      {"if 2>=2 then 1 else 0", "1i2\u00D92:1|0"},
      {"2<>3 & 1<=2", "2\u00F73&1\u00DA2"},
      {"2 SIN 30", "2*1s30"},
      {"sqrt 2 + arccos 1", "1\u00AC2+1\u00DC1"},
      {"2 PI", "2*\u00DE"},
      {"/4", "0/4"},
      {"+4", "4"},
      {"1E3", "1e3"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string s = c.in;
    TokenizeExpr(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
  Separator sep(U',');
  std::string s = "1\u00BD x 2.5 m.";
  TokenizeExpr(s);
  EXPECT_EQ(s, "1.5*2.5"); // "." under every screen separator
}

TEST(ExpressionQueries, PlainNumbersAndPrefixes) {
  for (const char32_t dec : {U'.', U','}) {
    Separator sep(dec);
    EXPECT_FALSE(NeedsEvaluation(""));
    EXPECT_FALSE(NeedsEvaluation("-"));
    EXPECT_FALSE(NeedsEvaluation("-12.5"));
    EXPECT_FALSE(NeedsEvaluation("1 2"));
    EXPECT_TRUE(NeedsEvaluation("1.2.3"));
    EXPECT_TRUE(NeedsEvaluation("1,5"));
    EXPECT_TRUE(NeedsEvaluation("2*3"));
    EXPECT_TRUE(NeedsEvaluation("--2"));

    EXPECT_FALSE(IsPlainNumber(""));
    EXPECT_TRUE(IsPlainNumber("-"));
    EXPECT_TRUE(IsPlainNumber("-0.5"));
    EXPECT_TRUE(IsPlainNumber(".5"));
    EXPECT_FALSE(IsPlainNumber("1 2"));
    EXPECT_FALSE(IsPlainNumber("1.2."));
    EXPECT_FALSE(IsPlainNumber("1,2"));

    // Printed beside the sheet's numbers, in the screen's format.
    EXPECT_EQ(ExprPrefix(" 3 * 2.4 "), dec == U'.' ? "3 * 2.4 = " : "3 * 2,4 = ");
    EXPECT_EQ(ExprPrefix("#12R1D"), "");
    EXPECT_EQ(ExprPrefix("12.5"), "");
    EXPECT_EQ(ExprPrefix("   "), "");
  }
  EXPECT_TRUE(IsIntegral(3.0f));
  EXPECT_TRUE(IsIntegral(-2.0f));
  EXPECT_FALSE(IsIntegral(1.0f / 3.0f));
  EXPECT_FALSE(IsIntegral(std::numeric_limits<float>::infinity()));
}

TEST(ExpressionQueries, FilterAndExponentMarks) {
  EXPECT_EQ(FilterExprChars("2a(3)\u00DE;x\u00F7 1"), "2(3)\u00DE\u00F71");
  std::string s = "1E3+2E";
  NormaliseExponent(s);
  EXPECT_EQ(s, "1e3+2e");
}

TEST(ExprSyntaxFlags, FindsFaultsSilently) {
  kvtest::ScriptedDialogs dialogs;
  struct Case {
    const char* text;
    int flags;
  };
  const Case cases[] = {
      {"", 0},        {"2+3", 0},      {"2*-3", 0},    {"0.85*2.4", 0},
      {"2+", 0x02},   {"1.2.3", 0x08}, {"2*/3", 0x10}, {"(2))", 0x40},
      {"((2)", 0x80}, {"(2+", 0x82},   {"sin30", 0},   {"PI/2", 0},
      {"abc", 0x20},  {"two", 0x20},   {"72mm", 0},    {"2 No. 47", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExprSyntaxFlags(c.text), c.flags) << c.text;
  }
  Separator sep(U',');
  EXPECT_EQ(ExprSyntaxFlags("1,2,3"), 0x20); // a "," is no decimal point in a held text
  EXPECT_EQ(ExprSyntaxFlags("1.2.3"), 0x08);
  EXPECT_EQ(ExprSyntaxFlags("1.5*2"), 0);
  EXPECT_EQ(dialogs.ModalCount(), 0u);
}

// Texts that no user is there to correct (read from a file) and checks while the user types are
// evaluated without a dialog: the value, or the message the dialog would have shown, plainly.
TEST(EvalExprSilently, GivesTheValueOrTheFaultWithoutADialog) {
  kvtest::ScriptedDialogs dialogs;
  const struct {
    const char* text;
    double value;
    const char* fault;
  } cases[] = {
      {"2No 47", 94, ""},
      {"6.000*0.8+2*0.3", 5.4, ""},
      {"N/A", 0, ""},
      {"", 0, ""},
      {"two", 0, "Invalid character found (TWO)"},
      {"6/0", 0, "Division by zero"},
      {"(4+2", 0, "Missing ')' in expression"},
      {"1e39", 0, "Numbers with an exponent are not read (1e39): write the number out in full"},
      {"1000000000000000000000000000000000000000", 0, "Overflow"},
  };
  for (const auto& c : cases) {
    double v = -1;
    EXPECT_EQ(EvalExprSilently(c.text, v), c.fault) << c.text;
    EXPECT_THAT(v, kvtest::IsNear(c.value, 1e-9)) << c.text;
    EXPECT_EQ(ExprFault(c.text), c.fault) << c.text;
  }
  EXPECT_EQ(dialogs.ModalCount(), 0u);
}

// A unit after a number is read only in a field of its quantity; any other is refused naming the
// unit the field takes. Millimetres in a field of metres are metres: 4000 mm = 4 m.
TEST(EvalExprSilently, AUnitIsReadOnlyInAFieldOfItsQuantity) {
  kvtest::ScriptedDialogs dialogs;
  const std::string perM = "does not fit this value: enter it in kN/m";
  const std::string kN = "does not fit this value: enter it in kN";
  const std::string metres = "does not fit this value: enter it in m or mm";
  const std::string mm = "does not fit this value: enter it in mm";
  const std::string kNm = "does not fit this value: enter it in kNm";
  const struct {
    const char* text;
    TExprUnit unit;
    double value;
    std::string fault;
  } cases[] = {
      {"10 kN/m", euKNperM, 10, ""},
      {"4.5 KN per m", euKNperM, 4.5, ""},
      {"3 per m", euKNperM, 3, ""},
      {"2 x 4.5 kN/m", euKNperM, 9, ""},
      {"2 No 47", euKNperM, 94, ""}, // a count fits every field
      {"5 kNm", euKNperM, 0, "Unit kNm " + perM},
      {"5 kN", euKNperM, 0, "Unit kN " + perM},
      {"1.5 kN/m2", euKNperM, 0, "Unit kN/m2 " + perM},
      {"2 m", euKNperM, 0, "Unit m " + perM},
      {"12 kN", euKN, 12, ""},
      {"12 kN/m", euKN, 0, "Unit kN/m " + kN},
      {"12 kNm", euKN, 0, "Unit kNm " + kN},
      {"4.0 m", euMetres, 4, ""},
      {"2.5 m.", euMetres, 2.5, ""},
      {"4000 mm", euMetres, 4, ""},
      {"1.5 + 500mm", euMetres, 2, ""},
      {"2 x 1250 mm", euMetres, 2.5, ""},
      {"(1000+500) mm", euMetres, 1.5, ""},
      {"-500 mm", euMetres, -0.5, ""},
      {"3 kN", euMetres, 0, "Unit kN " + metres},
      {"100 mm", euMillimetres, 100, ""},
      {"2 x 47mm", euMillimetres, 94, ""},
      {"0.1 m", euMillimetres, 0, "Unit m " + mm}, // not 0.1 mm
      {"5 kNm", euMillimetres, 0, "Unit kNm " + mm},
      {"12 kNm", euKNm, 12, ""},
      {"12 kN", euKNm, 0, "Unit kN " + kNm},
      {"12 kN/m", euKNm, 0, "Unit kN/m " + kNm},
      {"5 kNm", euAny, 5, ""}, // a field of no known quantity reads units as before
      {"72mm", euAny, 72, ""},
  };
  for (const auto& c : cases) {
    double v = -1;
    EXPECT_EQ(EvalExprSilently(c.text, v, c.unit), c.fault) << c.text;
    EXPECT_THAT(v, kvtest::IsNear(c.value, 1e-9)) << c.text;
  }
  EXPECT_EQ(dialogs.ModalCount(), 0u);
}

// A length box that takes a number alone reads "m" and "mm" after it, and names the unit it
// takes when another follows.
TEST(LengthInMetres, SplitsTheNumberFromItsLengthUnit) {
  const struct {
    const char* text;
    bool read;
    const char* number;
    double factor;
    const char* fault;
  } cases[] = {
      {"4.0", true, "4.0", 1, ""},
      {"4.0 m", true, "4.0", 1, ""},
      {"4.0m.", true, "4.0", 1, ""},
      {"4000 mm", true, "4000", 0.001, ""},
      {"4000MM", true, "4000", 0.001, ""},
      {"4 kN", false, "4", 1, "Unit kN does not fit this value: enter it in m or mm"},
      {"mm", false, "", 0.001, ""},
  };
  for (const auto& c : cases) {
    std::string number, fault;
    double factor = -1;
    EXPECT_EQ(LengthInMetres(c.text, number, factor, fault), c.read) << c.text;
    EXPECT_EQ(number, c.number) << c.text;
    EXPECT_EQ(factor, c.factor) << c.text;
    EXPECT_EQ(fault, c.fault) << c.text;
  }
}

// A word typed where a number belongs is put to the user, not read as 0.
TEST(EvalExpr, AWordIsPutToTheUserAndTheCorrectionTaken) {
  kvtest::ScriptedDialogs dialogs;
  dialogs.AnswerCorrection("2");
  std::string text = "two";
  EXPECT_EQ(EvalExpr(text, 20, "Beam 1: load"), 2.0);
  ASSERT_EQ(dialogs.corrections.size(), 1u);
  EXPECT_EQ(dialogs.corrections[0].Message, "Invalid character found (TWO)");
  EXPECT_EQ(dialogs.corrections[0].MarkAt, 25u);
  EXPECT_EQ(dialogs.corrections[0].Marked(), "T");
  EXPECT_EQ(text, "2");
}

// A "<B>" the user typed is text like any other: a plain message quotes it as typed, and the
// correction dialog is given the message as it reads with only the refused character marked.
TEST(EvalFault, MarkupTheUserTypedIsQuotedAsTypedAndOnlyTheRefusedCharacterMarked) {
  kvtest::ScriptedDialogs dialogs;
  const struct {
    const char* typed;
    const char* plain;  // EvalExprSilently: the text tokenized (upper-cased)
    const char* quoted; // the fault quoting the text as typed
    const char* shown;  // the correction dialog's message
    std::size_t markAt; // where the refused character stands in it
    const char* marked; // and which it is
  } cases[] = {
      {"2<b>3", "Invalid character found (2<B>3)", "Invalid character found (2<b>3)",
       "Invalid character found (2<B>3)", 27, "B"},
      {"2<B>3", "Invalid character found (2<B>3)", "Invalid character found (2<B>3)",
       "Invalid character found (2<B>3)", 27, "B"},
      {"2k<B>", "Invalid character found (2K<B>)", "Invalid character found (2k<B>)",
       "Invalid character found (2K<B>)", 26, "K"},
      {"</b>x2", "Invalid character found (</B>*2)", "Invalid character found (</b>x2)",
       "Invalid character found (</B>*2)", 27, "B"},
  };
  for (const auto& c : cases) {
    double v = -1;
    EXPECT_EQ(EvalExprSilently(c.typed, v), c.plain) << c.typed;
    std::optional<TEvalFault> fault = EvalExprFault(c.typed, v);
    ASSERT_TRUE(fault.has_value()) << c.typed;
    QuoteFaultAs(*fault, c.typed, true);
    EXPECT_EQ(fault->Message(), c.quoted) << c.typed;

    dialogs.corrections.clear();
    dialogs.AnswerCorrection("7");
    std::string text = c.typed;
    EXPECT_EQ(EvalExpr(text, 20, "Beam 1: load"), 7.0) << c.typed;
    ASSERT_EQ(dialogs.corrections.size(), 1u) << c.typed;
    EXPECT_EQ(dialogs.corrections[0].Message, c.shown) << c.typed;
    EXPECT_EQ(dialogs.corrections[0].MarkAt, c.markAt) << c.typed;
    EXPECT_EQ(dialogs.corrections[0].Marked(), c.marked) << c.typed;
    // The mark stood in the text as evaluated: quoting another text leaves nothing marked.
    EXPECT_EQ(fault->MarkedMessage().Marked(), "") << c.typed;
  }
}
