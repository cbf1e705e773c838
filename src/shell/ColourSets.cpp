// Colour sets of the window colours and fonts dialogs.
#include "shell/ColourSets.h"

#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "shell/KVMessages.h"

#include <cstdlib>

namespace {

// The output fonts in the order the sets are applied.
constexpr std::array<int, 6> OutputFontIds = {cvFontNormal,  cvFontNote,    cvFontEmphasis,
                                              cvFontSection, cvFontSubhead, cvFontECRef};

// Colours and OutputFontIds pair by position, from cvFontNormal to cvFontECRef. Reordering one
// list alone would give a font its neighbour's colour.
void ApplyFontColours(const std::array<TColor, 6>& Colours) {
  for (std::size_t i = 0; i < OutputFontIds.size(); ++i)
    AdjustFontSettingColour(OutputFontIds[i], Colours[i]);
}

// Output colours 33, 34 and 35 (the notice colours kept with the output colours).
constexpr int OutputColour33 = 4048;
constexpr int OutputColour34 = 4049;
constexpr int OutputColour35 = 4050;

} // namespace

void AdjustFontSettingColour(int Id, TColor Colour) {
  TFont font;
  ApplyFontSetting(Id, &font);
  // The direction of the difference does not matter and the limit itself does not count:
  // brightnesses of 100 and 130 leave the setting alone, 100 and 131 rewrite it. Only Color is
  // replaced in the loaded font, so its other attributes go back as they came.
  if (std::abs(ColourBrightness(Colour) - ColourBrightness(font.Color)) > 30) {
    font.Color = Colour;
    StoreFontSetting(Id, font);
  }
}

void LightOutputFontColours() {
  ApplyFontColours({RGB(216, 216, 255), RGB(192, 192, 255), RGB(192, 216, 255), RGB(180, 216, 255),
                    RGB(216, 192, 255), RGB(192, 192, 255)});
}

void DarkOutputFontColours() {
  ApplyFontColours({RGB(16, 16, 80), RGB(16, 16, 80), RGB(16, 16, 80), RGB(48, 16, 80),
                    RGB(32, 16, 80), RGB(16, 16, 80)});
}

// Row i belongs to TWindowColours::Items[i] in Load, Store and both default sets. A new row needs
// ItemColourCount raised with it: a surplus row does not compile, and a count that is too high
// leaves rows with a null Name.
const std::array<TItemColourEntry, ItemColourCount> ItemColourEntries = {{
    {"acsBeamLoads", "Beam loads", cvColourBeamLoads, RGB(249, 231, 249), RGB(24, 0, 48)},
    {"acsStlBeam", "Steel beams", cvColourStlBeam, RGB(217, 238, 245), RGB(24, 0, 4)},
    {"acsStlA", "Steel analysis", cvColourStlAnalysis, RGB(245, 247, 244), RGB(40, 16, 40)},
    {"acsTimBeam", "Timber beam", cvColourTimBeam, RGB(238, 243, 201), RGB(48, 0, 32)},
    {"acsTimA", "Timber analysis", cvColourTimAnalysis, RGB(225, 255, 255), RGB(40, 28, 80)},
    {"acsColumn", "Steel columns", cvColourColumn, RGB(233, 238, 252), RGB(24, 8, 48)},
    {"acsPost", "Timber posts", cvColourPost, RGB(226, 248, 227), RGB(32, 32, 64)},
    {"acsText", "Text pages", cvColourText, RGB(190, 219, 250), RGB(16, 16, 24)},
    {"acsOther", "Other", cvColourOther, RGB(240, 240, 255), RGB(48, 48, 64)},
}};

TColor DefaultTabColour(int Tab) {
  static constexpr std::array<TColor, TabColourCount> colours = {
      RGB(255, 32, 32),   RGB(96, 255, 255), RGB(0, 255, 128), RGB(255, 255, 0),
      RGB(226, 137, 252), RGB(255, 153, 51), RGB(0, 0, 255),   RGB(128, 125, 128)};
  // Tab counts from 0, so 7 is the last index with a colour; -1 or 8 gives black instead of
  // reading outside the array.
  return Tab >= 0 && Tab < TabColourCount ? colours[static_cast<std::size_t>(Tab)] : clBlack;
}

void TWindowColours::Load() {
  // Must run before Hint1 and Hint2 are read below, so that the working copy gets the replaced
  // pair. The second hint colour is overwritten too, whatever it held.
  if (SettingColour(cvColourHint1) == clBlack) {
    SetSettingColour(cvColourHint1, RGB(192, 192, 192));
    SetSettingColour(cvColourHint2, RGB(255, 255, 255));
  }
  for (std::size_t i = 0; i < Items.size(); ++i)
    Items[i] = SettingColour(ItemColourEntries[i].Id);
  Flash1 = SettingColour(OutputColour33);
  Flash2 = SettingColour(OutputColour34);
  Hint1 = SettingColour(cvColourHint1);
  Hint2 = SettingColour(cvColourHint2);
  for (std::size_t i = 0; i < Tabs.size(); ++i)
    Tabs[i] = SettingColour(TabColourIds[i]);
  ThemeTabs = SettingFlag(cvTabsUseTheme);
  LightSet = DarkSet = false;
}

void TWindowColours::Store() const {
  for (std::size_t i = 0; i < Items.size(); ++i)
    SetSettingColour(ItemColourEntries[i].Id, Items[i]);
  SetSettingColour(OutputColour33, Flash1);
  // Flash1 goes to three settings, but Load reads it back from OutputColour33 alone, so the three
  // must be written together to stay equal.
  SetSettingColour(OutputColour35, Flash1);
  SetSettingColour(cvFlashColour, Flash1);
  SetSettingColour(OutputColour34, Flash2);
  SetSettingColour(cvFlashColourTo, Flash2);
  SetSettingColour(cvColourHint1, Hint1);
  SetSettingColour(cvColourHint2, Hint2);
  for (std::size_t i = 0; i < Tabs.size(); ++i)
    SetSettingColour(TabColourIds[i], Tabs[i]);
  SetSettingFlag(cvTabsUseTheme, ThemeTabs);
  // Sent after the colours are stored, so that a handler reading the settings finds the new ones.
  // The default setters leave one flag true at a time. Store is const and keeps the flag, so a
  // second Store sends the message again.
  if (LightSet)
    SendToMainWindow(WM_FONTSHELPERA, 0, 0);
  if (DarkSet)
    SendToMainWindow(WM_FONTSHELPERB, 0, 0);
}

void TWindowColours::SetLightDefaults() {
  for (std::size_t i = 0; i < Items.size(); ++i)
    Items[i] = ItemColourEntries[i].Light;
  Flash1 = RGB(224, 224, 255);
  Flash2 = RGB(194, 180, 254);
  Hint1 = RGB(192, 192, 192);
  Hint2 = RGB(255, 255, 255);
  LightSet = true;
  DarkSet = false;
}

// Only Items changes here; the flash and hint colours keep their present values.
void TWindowColours::SetDarkDefaults() {
  for (std::size_t i = 0; i < Items.size(); ++i)
    Items[i] = ItemColourEntries[i].Dark;
  DarkSet = true;
  LightSet = false;
}

void TWindowColours::UseDefaultTabColours() {
  for (int i = 0; i < TabColourCount; ++i)
    Tabs[static_cast<std::size_t>(i)] = DefaultTabColour(i);
  // Must follow the loop, which has just given this last tab RGB(128, 125, 128).
  Tabs[TabColourCount - 1] = RGB(192, 192, 192);
}
