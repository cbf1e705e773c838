/*
 * Checks a process-wide table of settings addressed by integer id, where consecutive id ranges
 * hold flags, colours, fonts, integers and texts. Each kind has its own getter and setter, which
 * throw std::out_of_range for an id of another kind. ResetSettingsToStart fills the table with
 * start values, some worked out from the screen size it is given. Storing the section word also
 * rebuilds the prefixes that MultSectPrefix returns.
 */
#include "foundation/Settings.h"

#include "foundation/ColourFont.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The table outlives a test, so it is reset before each one for a known start and again afterwards
// so that no stored value leaks into tests run later. The screen size is fixed because window
// positions depend on it.
class Settings : public ::testing::Test {
protected:
  void SetUp() override { ResetSettingsToStart(1920, 1080); }
  void TearDown() override { ResetSettingsToStart(1920, 1080); }
};

TEST_F(Settings, EachAccessorRejectsAnIdOutsideItsOwnKind) {
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  // Every id lies just past one end of the range its accessor serves. Together they fix the
  // borders: flags end at 4023, colours run from 4024 to 4078, fonts from 4079 to 4094, integers
  // from 4095 to 4184 and texts from 4185 to 4293.
  const Case cases[] = {
      {"integer getter on the last font", [] { SettingInteger(4094); }},
      {"flag setter on the first colour", [] { SetSettingFlag(4024, true); }},
      {"flag getter below the table", [] { SettingFlag(3999); }},
      {"colour getter on the last flag", [] { SettingColour(4023); }},
      {"colour setter on the first font", [] { SetSettingColour(4079, 1); }},
      {"font getter on the first integer", [] { SettingFontText(4095); }},
      {"font setter on the last colour", [] { SetSettingFontText(4078, "Arial,10,,0"); }},
      {"integer setter on the first text", [] { SetSettingInteger(4185, 1); }},
      {"text getter on the last integer", [] { SettingText(4184); }},
      {"text setter above the table", [] { SetSettingText(4294, "x"); }},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(c.call(), std::out_of_range) << c.what;
  }
}

TEST_F(Settings, ARejectedStoreChangesNothing) {
  const auto before = SettingInteger(cvFirstInteger);
  EXPECT_THROW(SetSettingText(cvLastInteger, "7"), std::out_of_range);
  EXPECT_THROW(SetSettingFlag(cvFirstColour, true), std::out_of_range);
  EXPECT_EQ(SettingInteger(cvFirstInteger), before);
  // The id is tested before anything is stored, so the integer and the colour named in the
  // rejected calls still hold their start value 0.
  EXPECT_EQ(SettingInteger(cvLastInteger), 0);
  EXPECT_EQ(SettingColour(cvFirstColour), 0);
}

TEST_F(Settings, StoresAndReadsBackEveryKindAtTheEdgesOfItsRange) {
  // All ten stores come before the first read, so a value landing in a neighbour's place would be
  // noticed.
  SetSettingFlag(cvFirstFlag, true);
  SetSettingFlag(cvLastFlag, false);
  SetSettingColour(cvFirstColour, 0x00FF8040);
  SetSettingColour(cvLastColour, -16); // system colours are negative
  SetSettingFontText(cvFirstFont, "Tahoma,9,BI,255");
  SetSettingFontText(cvLastFont, "");
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would not give an int constant.
  SetSettingInteger(cvFirstInteger, -2147483647 - 1);
  SetSettingInteger(cvLastInteger, 2147483647);
  SetSettingText(cvFirstText, "caf\u00E9 \u00B2");
  SetSettingText(cvLastText, "");

  EXPECT_TRUE(SettingFlag(cvFirstFlag));
  EXPECT_FALSE(SettingFlag(cvLastFlag));
  EXPECT_EQ(SettingColour(cvFirstColour), 0x00FF8040);
  EXPECT_EQ(SettingColour(cvLastColour), -16);
  EXPECT_EQ(SettingFontText(cvFirstFont), "Tahoma,9,BI,255");
  EXPECT_EQ(SettingFontText(cvLastFont), "");
  EXPECT_EQ(SettingInteger(cvFirstInteger), -2147483647 - 1);
  EXPECT_EQ(SettingInteger(cvLastInteger), 2147483647);
  EXPECT_EQ(SettingText(cvFirstText), "caf\u00E9 \u00B2");
  EXPECT_EQ(SettingText(cvLastText), "");
}

TEST_F(Settings, FontSettingsGoThroughTheFontText) {
  TFont bold;
  bold.Name = "Courier New";
  bold.Bold = true;
  bold.Color = 0x000080;
  StoreFontSetting(cvFontEditor, bold);
  EXPECT_EQ(SettingFontText(cvFontEditor), FontToText(bold));
  TFont applied;
  // A size unlike the stored one makes sure that applying the setting replaces the whole font, not
  // just the name, weight and colour.
  applied.Size = 14;
  ApplyFontSetting(cvFontEditor, &applied);
  EXPECT_EQ(applied, bold);

  // Both helpers accept only font ids; the integer and the colour used here lie directly on either
  // side of that range.
  EXPECT_THROW(StoreFontSetting(cvFirstInteger, bold), std::out_of_range);
  EXPECT_THROW(ApplyFontSetting(cvLastColour, &applied), std::out_of_range);
  EXPECT_NO_THROW(ApplyFontSetting(cvLastColour, nullptr)); // a null font: the id is not tested
}

TEST_F(Settings, StartValuesBeforeTheIniFilesAreRead) {
  EXPECT_EQ(SettingText(4185), "S355");
  EXPECT_TRUE(SettingFlag(cvExitPrompt));
  EXPECT_FALSE(SettingFlag(cvReloadLast));
  EXPECT_TRUE(SettingFlag(cvWebSiteAccess));
  EXPECT_EQ(SettingColour(TabColourIds[7]), 0);
  for (int id : ConnColourIds) {
    EXPECT_EQ(SettingColour(id), 0) << id;
  }
  // Colours keep red in the lowest byte and blue in the third, so 255,165,0 becomes FF, A5, 00
  // read from the right.
  EXPECT_EQ(SettingColour(cvFlashColour), 0x0000A5FF); // RGB(255,165,0)
  EXPECT_EQ(SettingColour(cvTabColour0), 0x002020FF);  // RGB(255,32,32)
  EXPECT_EQ(SettingColour(cvColourPost), 0x00E3F8E2);  // RGB(226,248,227), output colour 29
  // The viewer list begins at output colour 21, so colour 29 is at index 8 and must agree with its
  // named setting.
  EXPECT_EQ(SettingColour(ViewerColourIds[29 - 21]), SettingColour(cvColourPost));
  // The fields are name, size, style and colour; the last two are left empty here.
  EXPECT_EQ(SettingFontText(cvFontConnDwg), "Arial,12,,");
  EXPECT_EQ(SettingInteger(cvTileCount), 12);
  EXPECT_EQ(SettingInteger(cvHistoryLength), 10);
  EXPECT_EQ(SettingText(cvSteelSecs), "BCPRSTUVWYZ");
  EXPECT_EQ(SettingText(cvTimberDataFile), "DEFAULT");
  EXPECT_EQ(SettingText(LoadDescIds[0]), "o.w.|U|G|0.5");
  EXPECT_EQ(SettingText(LoadDescIds[14]), "CONFIG, LIBRARY");
  EXPECT_EQ(SettingText(LoadDescIds[15]), "");
  EXPECT_EQ(SettingText(ProjectFieldIds[3]), "Job number");
  EXPECT_EQ(SettingText(CopyAllocIds[2]), "L.A. copy");
  EXPECT_EQ(SettingText(CopyAllocIds[3]), "");
}

TEST_F(Settings, WindowStartPositionsFollowTheScreenInIntegerArithmetic) {
  ResetSettingsToStart(1366, 768);
  EXPECT_EQ(SettingInteger(cvBeamEditLeft), 546); // 2 x 1366 / 5 = 546.4
  EXPECT_EQ(SettingInteger(cvBeamEditTop), 153);  // 768 / 5 = 153.6
  // The main window starts 100 pixels smaller than the screen each way: 1366 gives 1266 and 768
  // gives 668.
  EXPECT_EQ(SettingInteger(cvMainWidth), 1266);
  EXPECT_EQ(SettingInteger(cvMainHeight), 668);
  EXPECT_EQ(SettingInteger(cvPrjInfLeft), 445); // (1366 - 476) / 2
  ResetSettingsToStart(400, 300);
  // On a screen narrower than the 476 pixel window the left edge goes negative and is not held at
  // 0.
  EXPECT_EQ(SettingInteger(cvPrjInfLeft), -38); // -76 / 2, towards zero
}

TEST_F(Settings, StoringTheSectionWordRebuildsThePrefixesEveryTime) {
  SetSettingText(cvMultSectDesc, "No");
  // A single section never gets a prefix, whatever the word is.
  EXPECT_EQ(MultSectPrefix(1), "");
  EXPECT_EQ(MultSectPrefix(2), "2No ");
  EXPECT_EQ(MultSectPrefix(3), "3No ");

  SetSettingText(cvMultSectDesc, "");
  EXPECT_EQ(MultSectPrefix(1), "");
  // With no word only one blank follows the number, not two.
  EXPECT_EQ(MultSectPrefix(2), "2 ");
  EXPECT_EQ(MultSectPrefix(3), "3 ");
  EXPECT_EQ(SettingText(cvMultSectDesc), "");

  SetSettingText(cvMultSectDesc, " x");
  // The word is joined directly to the number, so its own leading blank is what separates them:
  // "2", " x" and a closing blank.
  EXPECT_EQ(MultSectPrefix(2), "2 x ");
  // Prefixes exist for one to three sections only, and a count on either side throws.
  EXPECT_THROW(MultSectPrefix(0), std::out_of_range);
  EXPECT_THROW(MultSectPrefix(4), std::out_of_range);
}

TEST_F(Settings, ResetBringsBackTheStartValues) {
  // Both values differ from their start values, so the checks below fail if the reset skips either
  // kind.
  SetSettingText(cvPrjDir, "/home/eng/projects");
  SetSettingFlag(cvExitPrompt, false);
  ResetSettingsToStart(1920, 1080);
  EXPECT_EQ(SettingText(cvPrjDir), "");
  EXPECT_TRUE(SettingFlag(cvExitPrompt));
}

} // namespace
