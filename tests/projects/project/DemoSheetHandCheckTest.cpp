// The printed sheets of the demonstration project read as an engineer checks them: a moment, a
// shear, a deflection and a column and a post stress, each taken from the sheet's own text and
// compared with the textbook formula worked from the loads of the file.
#include "foundation/StrUtils.h"
#include "projects/ItemCalc.h"
#include "support/IsNear.h"
#include "support/WholeProjectFixture.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

class DemoSheetHandCheck : public WholeProjectFixture {
protected:
  void SetUp() override {
    WholeProjectFixture::SetUp();
    ASSERT_TRUE(Load(kvtest::DemoProjectPath()));
    for (int i = 0; i < ProjectItems().Count(); ++i)
      if (auto* calc = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(i)))
        calc->Recalc(true);
  }
  // The plain text of the first line of item's printed sheet that holds label.
  static std::string SheetLine(int item, const std::string& label) {
    TBaseItem* it = ProjectItems().ItemAt(item - 1);
    for (const std::string& l : it->GetPrintLines(it->DefPrint())) {
      const std::string plain = StripTextCodes(l);
      if (plain.find(label) != std::string::npos)
        return plain;
    }
    throw std::runtime_error("item " + std::to_string(item) + " prints no line with " + label);
  }
  // The number that follows text in line (thousands separators of the C locale dropped).
  static double NumberAfter(const std::string& line, const std::string& text, bool last = false) {
    const std::size_t at = last ? line.rfind(text) : line.find(text);
    if (at == std::string::npos)
      throw std::runtime_error("no \"" + text + "\" in: " + line);
    std::string digits;
    for (std::size_t i = at + text.size(); i < line.size(); ++i) {
      const char c = line[i];
      if (c == ',' || (c == ' ' && digits.empty()))
        continue;
      if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && digits.empty()))
        digits += c;
      else
        break;
    }
    return std::strtod(digits.c_str(), nullptr);
  }
  static double Reaction(const std::string& ref) {
    std::string text = ref;
    return LinkedReactionValue(text);
  }
};

TEST_F(DemoSheetHandCheck, BeamMomentShearAndDeflectionAreTheTextbookValues) {
  // B1: 4 kN/m dead + 3 kN/m live over a simple span of 5 m.
  const double w = 7.0, L = 5.0;
  EXPECT_THAT(NumberAfter(SheetLine(1, "Maximum B.M. ="), "="),
              kvtest::IsNear(w * L * L / 8, 0.006))
      << "wL^2/8";
  EXPECT_THAT(NumberAfter(SheetLine(1, "Maximum S.F. ="), "="), kvtest::IsNear(w * L / 2, 0.006))
      << "wL/2";
  // The sheet's deflection coefficient is 5wL^4/384 in kN m^3, read with E in N/mm2 and I in cm4
  // as x 10^8/EI mm.
  EXPECT_THAT(NumberAfter(SheetLine(1, "Total:"), "Total:"),
              kvtest::IsNear(5 * w * L * L * L * L / 384, 0.05))
      << "5wL^4/384";
  // B3's live deflection line divides its coefficient by E.I of the section it names and says
  // the millimetres that quotient is.
  const std::string live = SheetLine(3, "Live load deflection =");
  const double coefficient = NumberAfter(live, "=");
  const double E = NumberAfter(live, "/(");
  const double I = NumberAfter(live, " x ", true);
  const double mm = NumberAfter(live, ") =");
  EXPECT_THAT(mm, kvtest::IsNear(coefficient * 1e8 / (E * I), 0.05)) << live;
}

TEST_F(DemoSheetHandCheck, ColumnAndPostStressesAreTheirLoadOverTheirArea) {
  // C1: roof 40 + 15 kN and beam B3's right reaction on a 152 x 152 x 23 UC of 29.2 cm2.
  const double P = 40.0 + 15.0 + Reaction("#3R2");
  EXPECT_THAT(NumberAfter(SheetLine(7, "Gross area"), "="), kvtest::IsNear(29.2, 0.05));
  EXPECT_THAT(NumberAfter(SheetLine(7, "Actual compressive stress"), "=", true),
              kvtest::IsNear(P * 1000 / (29.2 * 100), 0.05))
      << "P/A";
  // P1: beam B4's left reaction on two 47 x 100 studs side by side, 9,400 mm2.
  EXPECT_THAT(NumberAfter(SheetLine(8, "Applied compressive stress"), "=", true),
              kvtest::IsNear(Reaction("#4R1") * 1000 / (2 * 47 * 100), 0.005))
      << "P/A";
}

} // namespace
