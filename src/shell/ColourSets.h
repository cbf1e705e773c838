// The colour choices behind the window colours and fonts dialogs, kept apart from the dialogs so
// that what is loaded, defaulted and stored can be checked without a window: the output-window,
// notice, hint and tab colours with their light and dark sets, and the two colour sets of the
// output fonts that follow a light or dark choice.
#pragma once

#include "foundation/ColourFont.h"

#include <array>

// ---- output font colours -----------------------------------------------------------------------

// Gives a font setting the colour when its brightness differs from the font's present colour by
// more than 30; otherwise the setting stays as it is.
void AdjustFontSettingColour(int Id, TColor Colour);
// Light fonts for dark output backgrounds, and dark fonts for light ones.
void LightOutputFontColours();
void DarkOutputFontColours();

// ---- window colours ----------------------------------------------------------------------------

struct TItemColourEntry {
  const char* Name;  // the selector's object name
  const char* Label; // its caption
  int Id;            // the colour setting
  TColor Light;      // "Light defaults"
  TColor Dark;       // "Dark defaults"
};
inline constexpr int ItemColourCount = 9;
extern const std::array<TItemColourEntry, ItemColourCount> ItemColourEntries;

inline constexpr int TabColourCount = 8;
// The colour a tab gets from the selector's "Automatic" item.
TColor DefaultTabColour(int Tab);

// A working copy of every colour the window colours dialog edits.
struct TWindowColours {
  std::array<TColor, ItemColourCount> Items{};
  TColor Flash1 = 0;
  TColor Flash2 = 0;
  TColor Hint1 = 0;
  TColor Hint2 = 0;
  std::array<TColor, TabColourCount> Tabs{};
  bool ThemeTabs = false;
  // The last set loaded was the light or the dark one; any manual choice clears both.
  bool LightSet = false;
  bool DarkSet = false;

  // From the settings. A first hint colour of black is first replaced in the settings by silver
  // and white, so that hints stay readable.
  void Load();
  // Into the settings; then the output fonts follow a light or dark set just loaded.
  void Store() const;
  void SetLightDefaults();
  void SetDarkDefaults();
  // "Use defaults" of the tabs: the automatic colours, but tab 8 silver.
  void UseDefaultTabColours();
  void ManualChoice() { LightSet = DarkSet = false; }
};
