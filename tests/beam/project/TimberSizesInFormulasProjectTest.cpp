// A timber or flitch member sized to a half millimetre: the sheet's formulas carry the size the
// member was designed with, so that an engineer who works a formula by hand gets the result printed
// beside it. A width of 97.5 mm printed as 98 would not.
#include "beam/KVBeam.h"
#include "design/TimberBeamDesign.h"
#include "support/TestData.h"
#include "support/WholeProjectFixture.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class TimberSizesInFormulas : public WholeProjectFixture {
protected:
  kvtest::TempDir dir;

  // The timber-widths project with T1's width and the flitch beam F1's timber width changed.
  std::filesystem::path WithHalfMillimetreWidths() {
    std::ifstream in(kvtest::TestDataPath("projects/dump/timber-widths/input.kvw"),
                     std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    const auto replaceAfter = [&text](const std::string& Item, const std::string& From,
                                      const std::string& To) {
      const auto at = text.find(From, text.find(Item));
      ASSERT_NE(at, std::string::npos) << From;
      text.replace(at, From.size(), To);
    };
    replaceAfter("Item 1=", "tb [width]=47\r", "tb [width]=97.5\r");
    replaceAfter("Item 5=", "tb [width]=94\r", "tb [width]=94.5\r");
    const auto file = dir.path() / "half-millimetres.kvw";
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  static TFlitchBeam* Timber(int n) {
    auto* beam = dynamic_cast<TBeam*>(ProjectItems().ItemAt(n - 1));
    EXPECT_NE(beam, nullptr);
    if (beam == nullptr)
      return nullptr;
    beam->Recalc(true);
    auto* t = dynamic_cast<TFlitchBeam*>(&beam->TimMember()->Item());
    EXPECT_NE(t, nullptr);
    return t;
  }
  static std::string Sheet(int n) {
    std::string all;
    if (TFlitchBeam* t = Timber(n))
      for (const std::string& l : t->PrintLines)
        all += l + "\n";
    return all;
  }
};

TEST_F(TimberSizesInFormulas, TheFormulasCarryTheSizeTheMemberWasDesignedWith) {
  ASSERT_TRUE(Load(WithHalfMillimetreWidths()));
  const std::string timber = Sheet(1);
  EXPECT_THAT(timber, HasSubstr("3/(2 x 97.5 x 200)"));
  EXPECT_THAT(timber, HasSubstr("/16) x 97.5 x 200)"));
  EXPECT_THAT(timber, Not(HasSubstr(" x 98 x ")));
  const std::string flitch = Sheet(5);
  EXPECT_THAT(flitch, HasSubstr("3/(2 x 94.5 x 200)"));
  EXPECT_THAT(flitch, Not(HasSubstr(" x 95 x ")));
}

// A screen that writes "97,5": the caption and the sheet name the member in the screen's form, as
// the editor shows its width; the QA file keeps file form.
TEST_F(TimberSizesInFormulas, EveryWindowNamesTheMemberInTheScreensFormAndTheQAFileInFileForm) {
  struct CommaScreen {
    CommaScreen() {
      SetDecimalSeparator(U',');
      SetThousandSeparator(U'.');
    }
    ~CommaScreen() {
      SetDecimalSeparator(U'.');
      SetThousandSeparator(U',');
    }
  } screen;
  ASSERT_TRUE(Load(WithHalfMillimetreWidths()));
  TFlitchBeam* t = Timber(1);
  ASSERT_NE(t, nullptr);
  EXPECT_THAT(t->GetCaption(), HasSubstr("[97,5x200 C24]"));
  EXPECT_THAT(Sheet(1), HasSubstr("97,5 x 200 C24"));
  EXPECT_THAT(Sheet(1), HasSubstr("3/(2 x 97,5 x 200)"));
  TStrings qa;
  t->AddQALines(qa);
  ASSERT_FALSE(qa.empty());
  EXPECT_THAT(qa.front(), ::testing::EndsWith(",Tim size,97.5 x 200 C24"));
}

} // namespace
