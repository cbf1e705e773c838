// The colour sets of the window colours and fonts dialogs: what is loaded, defaulted and stored,
// and which output-font colour set the main window is asked to apply.
#include "shell/ColourSets.h"

#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "shell/KVMessages.h"
#include "shell/RecordingMainWindow.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The settings and the main window handler are shared by the whole program. SetUp puts the
// settings back to their start values and installs fMain to record messages; TearDown must restore
// the earlier handler, since fMain is destroyed with the fixture.
class ColourSetsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettingsToStart(1920, 1080);
    fPrevious = SetMainWindow(&fMain);
  }
  void TearDown() override { SetMainWindow(fPrevious); }

  // Reads the colour by applying the setting to a fresh font, so the tests need not parse the
  // colour field of the stored text.
  static TColor FontColour(int Id) {
    TFont f;
    ApplyFontSetting(Id, &f);
    return f.Color;
  }

  kvtest::RecordingMainWindow fMain;
  TMainMsgHandler* fPrevious = nullptr;
};

TEST_F(ColourSetsTest, FontColourChangesOnlyWhenBrightnessDiffersByMoreThan30) {
  SetSettingFontText(cvFontNormal, "Arial,10,B,0");
  // RGB(16,16,80): sqrt(0.241*256 + 0.691*256 + 0.068*6400) = 25.96 -> 26, within 30 of black.
  AdjustFontSettingColour(cvFontNormal, RGB(16, 16, 80));
  EXPECT_EQ(SettingFontText(cvFontNormal), "Arial,10,B,0");
  // RGB(40,40,40): brightness 40, more than 30 above black.
  AdjustFontSettingColour(cvFontNormal, RGB(40, 40, 40));
  EXPECT_EQ(FontColour(cvFontNormal), RGB(40, 40, 40));
  // The first ten characters are exactly "Arial,10,B", which leaves the changed colour field out
  // of the comparison.
  EXPECT_EQ(SettingFontText(cvFontNormal).substr(0, 10), "Arial,10,B") << "face and style kept";
}

TEST_F(ColourSetsTest, LightAndDarkSetsColourTheSixOutputFonts) {
  // The order matters: light[] below is matched to these ids by index.
  const int ids[] = {cvFontNormal,  cvFontNote,    cvFontEmphasis,
                     cvFontSection, cvFontSubhead, cvFontECRef};
  for (int id : ids)
    SetSettingFontText(id, "Arial,10,,0");
  // This font is in neither set and acts as the control: it must still be black after the light
  // set is applied.
  SetSettingFontText(cvFontEditor, "Courier New,10,B,0");
  // On black fonts the dark set changes only the section font: RGB(48,16,80) has brightness
  // sqrt(0.241*48^2 + 0.691*16^2 + 0.068*80^2) = 34.2 -> 34 (more than 30 above black), while
  // RGB(32,16,80) gives 29.3 -> 29 and RGB(16,16,80) 26.
  DarkOutputFontColours();
  for (int id : ids)
    EXPECT_EQ(FontColour(id), id == cvFontSection ? RGB(48, 16, 80) : clBlack) << id;
  // Every light colour is far more than 30 brighter than the fonts' present ones, so all six
  // change. RGB(192,192,255), for example, has brightness sqrt(0.932*192^2 + 0.068*255^2) = 196.9,
  // against 34 at most before.
  LightOutputFontColours();
  const TColor light[] = {RGB(216, 216, 255), RGB(192, 192, 255), RGB(192, 216, 255),
                          RGB(180, 216, 255), RGB(216, 192, 255), RGB(192, 192, 255)};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(FontColour(ids[i]), light[i]) << ids[i];
  EXPECT_EQ(FontColour(cvFontEditor), clBlack) << "only the output fonts follow";
  // The same call now reaches fonts it left black earlier, because the change is measured from the
  // current colour: the normal font goes from brightness 219 to 26.
  DarkOutputFontColours();
  EXPECT_EQ(FontColour(cvFontNormal), RGB(16, 16, 80));
  EXPECT_EQ(FontColour(cvFontSection), RGB(48, 16, 80));
  EXPECT_EQ(FontColour(cvFontSubhead), RGB(32, 16, 80));
}

TEST_F(ColourSetsTest, BlackFirstHintColourIsReplacedOnLoading) {
  SetSettingColour(cvColourHint1, clBlack);
  // This colour is not black, yet it is replaced too: a black first hint resets the pair.
  SetSettingColour(cvColourHint2, RGB(1, 2, 3));
  TWindowColours c;
  c.Load();
  EXPECT_EQ(c.Hint1, RGB(192, 192, 192));
  EXPECT_EQ(c.Hint2, RGB(255, 255, 255));
  // Load has corrected the stored setting as well as its own copy, without any call to Store.
  EXPECT_EQ(SettingColour(cvColourHint1), RGB(192, 192, 192));
}

TEST_F(ColourSetsTest, StoringWritesEveryColourWhereItBelongs) {
  TWindowColours c;
  // Loading first gives the fields not assigned below, such as the other tabs, their current
  // settings before Store runs.
  c.Load();
  for (std::size_t i = 0; i < c.Items.size(); ++i)
    c.Items[i] = RGB(10, 20, static_cast<int>(i));
  c.Flash1 = RGB(1, 1, 1);
  c.Flash2 = RGB(2, 2, 2);
  c.Hint1 = RGB(3, 3, 3);
  c.Hint2 = RGB(4, 4, 4);
  c.Tabs[7] = RGB(5, 5, 5);
  c.ThemeTabs = true;
  c.Store();
  // Listed in the order of Items, and the ids have gaps: Items[5] goes to 4043 and Items[7] to
  // 4046, so an id cannot be had by adding the index to 4036.
  const int itemIds[] = {4036, 4037, 4038, 4039, 4040, 4043, 4044, 4046, 4047};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(SettingColour(itemIds[i]), RGB(10, 20, i)) << itemIds[i];
  EXPECT_EQ(SettingColour(4041), RGB(241, 216, 218)) << "colour 26 is not the dialog's";
  // One field feeds several settings: Flash1 goes to 4048, 4050 and cvFlashColour, and Flash2 to
  // 4049 and cvFlashColourTo. These have to stay in step.
  EXPECT_EQ(SettingColour(4048), RGB(1, 1, 1)) << "output colour 33";
  EXPECT_EQ(SettingColour(4050), RGB(1, 1, 1)) << "output colour 35";
  EXPECT_EQ(SettingColour(cvFlashColour), RGB(1, 1, 1));
  EXPECT_EQ(SettingColour(4049), RGB(2, 2, 2)) << "output colour 34";
  EXPECT_EQ(SettingColour(cvFlashColourTo), RGB(2, 2, 2));
  EXPECT_EQ(SettingColour(cvColourHint1), RGB(3, 3, 3));
  EXPECT_EQ(SettingColour(cvColourHint2), RGB(4, 4, 4));
  EXPECT_EQ(SettingColour(4078), RGB(5, 5, 5));
  EXPECT_TRUE(SettingFlag(cvTabsUseTheme));
  EXPECT_TRUE(fMain.Messages.empty()) << "no set loaded, no font colours asked for";
}

TEST_F(ColourSetsTest, OnlyAnUntouchedDefaultSetAsksForTheMatchingFontColours) {
  struct Row {
    bool Dark;
    bool ThenManual;
    std::vector<unsigned> Expected;
  };
  const Row rows[] = {{false, false, {WM_FONTSHELPERA}},
                      {true, false, {WM_FONTSHELPERB}},
                      {false, true, {}},
                      {true, true, {}}};
  for (const Row& r : rows) {
    // The recording window serves all rows, so messages from the previous row must be dropped
    // before comparing.
    fMain.Messages.clear();
    TWindowColours c;
    c.Load();
    r.Dark ? c.SetDarkDefaults() : c.SetLightDefaults();
    // A manual choice after a default set cancels the request for matching fonts, whichever set
    // was chosen.
    if (r.ThenManual)
      c.ManualChoice();
    c.Store();
    EXPECT_EQ(fMain.Messages, r.Expected) << r.Dark << r.ThenManual;
  }
}

TEST_F(ColourSetsTest, DefaultSetsAndTabDefaults) {
  TWindowColours c;
  c.Load();
  // A colour that neither set uses for this hint shows whether a set wrote to it: it survives the
  // dark set, while the light set overwrites it with RGB(192,192,192).
  c.Hint1 = RGB(9, 9, 9);
  c.SetDarkDefaults();
  EXPECT_EQ(c.Items[0], RGB(24, 0, 48));
  EXPECT_EQ(c.Items[8], RGB(48, 48, 64));
  EXPECT_EQ(c.Hint1, RGB(9, 9, 9)) << "the dark set leaves hints alone";
  c.SetLightDefaults();
  EXPECT_EQ(c.Items[1], RGB(217, 238, 245));
  EXPECT_EQ(c.Flash2, RGB(194, 180, 254));
  EXPECT_EQ(c.Hint1, RGB(192, 192, 192));
  // For the eighth tab this function and UseDefaultTabColours give different colours,
  // RGB(128,125,128) here and RGB(192,192,192) below, so one cannot simply stand in for the other.
  EXPECT_EQ(DefaultTabColour(7), RGB(128, 125, 128));
  c.UseDefaultTabColours();
  EXPECT_EQ(c.Tabs[0], RGB(255, 32, 32));
  EXPECT_EQ(c.Tabs[7], RGB(192, 192, 192)) << "Use defaults makes tab 8 silver";
}

} // namespace
