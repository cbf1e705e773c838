#include "foundation/PassFail.h"

#include <gtest/gtest.h>

// These texts end up in calculation sheets and stored files, so they are checked character for
// character.
TEST(PassFail, BooleanTextsAreTheStoredAndPrintedForms) {
  const double applied = 165.0;
  const double permissible = 165.0;
  EXPECT_EQ("Shear OK?" + PassFailMark(permissible >= applied), "Shear OK? OK");
  EXPECT_EQ(PassFailMark(false), " <e>FAIL<->");
  EXPECT_EQ(BoolText(true), "Y");
  EXPECT_EQ(BoolText(false), "N");
}
