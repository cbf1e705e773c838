// The settings store: one table per kind, filled with start values on first use.
#include "foundation/Settings.h"

#include "foundation/ColourFont.h"

#include <stdexcept>

namespace {

// Keeps the program's settings in one process-wide store with a fixed array per kind, addressed by
// numeric ids from which the kind's first id is subtracted. Store() builds it on first access with
// start values for the default screen size, and ResetSettingsToStart fills it again for a given
// size, dropping whatever was set before. The setting accessors turn ids into positions through
// Index, which throws for an id outside the kind's range. The section prefixes are derived from
// the cvMultSectDesc text, so SetSettingText rebuilds them whenever that text changes.
constexpr TColor RGB(int r, int g, int b) {
  return r | (g << 8) | (b << 16);
}

constexpr int kDefaultScreenWidth = 1920;
constexpr int kDefaultScreenHeight = 1080;

// Each array holds last - first + 1 elements, so both end ids have a place. The empty braces zero
// the flags, colours and integers, which is what entries without a listed start value rely on.
struct TSettingsStore {
  std::array<bool, cvLastFlag - cvFirstFlag + 1> Flags{};
  std::array<TColor, cvLastColour - cvFirstColour + 1> Colours{};
  std::array<std::string, cvLastFont - cvFirstFont + 1> Fonts{};
  std::array<std::int32_t, cvLastInteger - cvFirstInteger + 1> Integers{};
  std::array<std::string, cvLastText - cvFirstText + 1> Texts{};
  std::array<std::string, 3> MultSectPrefixes{};
};

// Position 0 stands for one section and stays empty; the word "No" would give "2No " and "3No ",
// with the trailing space included so that a caller can append directly.
void RebuildMultSectPrefixes(TSettingsStore& s, const std::string& word) {
  s.MultSectPrefixes[0].clear();
  s.MultSectPrefixes[1] = "2" + word + " ";
  s.MultSectPrefixes[2] = "3" + word + " ";
}

// Flags; every other flag starts false.
void FillStartFlags(TSettingsStore& s) {
  // The subtraction here bypasses Index, so an id outside the flag range would write past the
  // array instead of throwing; the same holds for the helpers of the other kinds below.
  auto flag = [&](int id, bool v) { s.Flags[id - cvFirstFlag] = v; };
  flag(4001, true);
  flag(cvExitPrompt, true);
  flag(cvShowPrjMgrButtons, true);
  flag(cvShowUpdateOption, true);
  flag(cvWebSiteAccess, true);
}

// Output-window colours 21 to 39, then the tab and flash colours; every other colour is black.
void FillStartColours(TSettingsStore& s) {
  auto colour = [&](int id, TColor v) { s.Colours[id - cvFirstColour] = v; };
  // Colours are matched to ViewerColourIds by position, so reordering or inserting in one list
  // without the other shifts colours to the wrong ids.
  constexpr std::array<TColor, 19> viewer = {
      RGB(249, 231, 249), RGB(217, 238, 245), RGB(245, 247, 244), RGB(238, 243, 201),
      RGB(225, 255, 255), RGB(241, 216, 218), RGB(244, 238, 234), RGB(233, 238, 252),
      RGB(226, 248, 227), RGB(254, 254, 224), RGB(190, 219, 250), RGB(240, 240, 255),
      RGB(224, 224, 255), RGB(194, 180, 254), RGB(190, 219, 250), RGB(245, 247, 244),
      RGB(192, 192, 192), RGB(255, 255, 255), RGB(255, 255, 255)};
  // The bound comes from the colour list, so ViewerColourIds needs at least as many entries, 19.
  for (std::size_t i = 0; i < viewer.size(); ++i) {
    colour(ViewerColourIds[i], viewer[i]);
  }
  // RGB puts red in the lowest byte: 255 + 165 * 256 + 0 gives 42495, or 0x00A5FF, the reverse of
  // the usual web order.
  colour(cvFlashColour, RGB(255, 165, 0));
  colour(cvFlashColourTo, RGB(255, 255, 0));
  constexpr std::array<TColor, 8> tabs = {RGB(255, 32, 32), RGB(96, 255, 255),  RGB(0, 255, 128),
                                          RGB(255, 255, 0), RGB(226, 137, 252), RGB(255, 153, 51),
                                          RGB(0, 0, 255),   RGB(0, 0, 0)};
  // TabColourIds is paired by position in the same way and must have at least 8 entries.
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    colour(TabColourIds[i], tabs[i]);
  }
}

// Fonts 4079-4084; the named fonts 4085-4094 are set by the default-font routine.
void FillStartFonts(TSettingsStore& s) {
  auto font = [&](int id, const char* v) { s.Fonts[id - cvFirstFont] = v; };
  font(4079, "Arial 10");
  font(4082, "Arial 12");
  font(4083, "Arial 11");
  font(cvFontConnDwg, "Arial,12,,");
}

// Integers, window places from the screen's width W and height H among them; the ones not listed
// start at 0.
void FillStartIntegers(TSettingsStore& s, int W, int H) {
  auto integer = [&](int id, std::int32_t v) { s.Integers[id - cvFirstInteger] = v; };
  // Multiplying before dividing matters in integer arithmetic, since 2 / 5 alone would be 0. A
  // width of 1920 gives 768, and a height of 1080 gives 216 for h5.
  const int w25 = (2 * W) / 5;
  const int h5 = H / 5;
  integer(cvBMSFDiagHeight, 400);
  integer(cvBMSFDiagLeft, 140);
  integer(cvBMSFDiagTop, 120);
  integer(cvBMSFDiagWidth, 500);
  integer(cvBeamEditHeight, 720);
  integer(cvBeamEditLeft, w25);
  integer(cvBeamEditTop, h5);
  integer(cvBeamEditSplit, 400);
  integer(4105, 330);
  integer(4106, 300);
  integer(4107, 200);
  integer(4109, 2);
  integer(4111, 50);
  integer(4113, 80);
  integer(cvConnDwgBorder, 1);
  integer(4116, 600);
  integer(4117, w25);
  integer(4118, h5);
  integer(4119, 600);
  integer(cvEditorHeight, 400);
  integer(cvEditorLeft, w25);
  integer(cvEditorTop, h5);
  integer(cvEditorWidth, 500);
  integer(4124, 600);
  integer(4125, 1000);
  integer(4126, 400);
  integer(4127, w25);
  integer(4128, h5);
  integer(4129, 5);
  integer(4130, 5);
  integer(cvHistoryLength, 10);
  integer(cvLibraryHeight, 200);
  integer(cvLibraryLeft, 140);
  integer(cvLibraryTop, 100);
  integer(cvLoadDiagHeight, 300);
  integer(cvLoadDiagLeft, w25);
  integer(cvLoadDiagTop, h5);
  integer(cvLoadDiagWidth, 400);
  // The main window's size follows the screen: 1920 by 1080 gives a height of 980 here and a width
  // of 1820 below.
  integer(cvMainHeight, H - 100);
  integer(cvMainLeft, 50);
  integer(cvMainTop, 40);
  integer(cvMainWidth, W - 100);
  integer(cvPDFBlankLine, 30);
  integer(cvPDFLineSpacing, 100);
  integer(cvPostEditHeight, 440);
  integer(cvPostEditLeft, w25);
  integer(cvPostEditTop, h5);
  integer(4148, 400);
  integer(4149, 400);
  // Leaves equal room on both sides of a width of 476: on a 1920 screen the left edge is 722, and
  // 1920 - 722 - 476 is 722 again.
  integer(cvPrjInfLeft, (W - 476) / 2); // integer division rounds towards zero
  integer(cvPrjInfTop, 200);
  integer(cvPrinterBlankLine, 30);
  integer(cvPrinterLineSpacing, 100);
  integer(cvBlankLine, 30);
  integer(cvLineSpacing, 100);
  integer(cvScriptEditorHeight, 650);
  integer(cvScriptEditorLeft, 100);
  integer(cvScriptEditorOutputHeight, 200);
  integer(cvScriptEditorLeftPanelWidth, 160);
  integer(cvScriptEditorTop, 110);
  integer(cvScriptEditorWidth, 800);
  integer(4164, 700);
  integer(4165, 100);
  integer(4166, 160);
  integer(4167, 200);
  integer(4168, 160);
  integer(4169, 100);
  integer(4170, 800);
  integer(4171, w25);
  integer(4172, 130);
  integer(cvStanchionEditHeight, 550);
  integer(cvStanchionEditLeft, w25);
  integer(cvStanchionEditTop, h5);
  integer(cvStlChkHeight, 400);
  integer(cvStlChkLeft, w25);
  integer(cvStlChkTop, h5);
  integer(cvStlDataViewerHeight, 400);
  integer(cvStlDataViewerLeft, 200);
  integer(cvStlDataViewerTop, 230);
  integer(cvStlDataViewerWidth, 400);
  integer(cvTileCount, 12);
}

// Texts; the ones not listed start empty.
void FillStartTexts(TSettingsStore& s) {
  auto text = [&](int id, const char* v) { s.Texts[id - cvFirstText] = v; };
  text(4185, "S355");
  text(4186, "QA");
  text(cvCopyAlloc1, "File copy");
  text(cvCopyAlloc2, "Client copy");
  text(cvCopyAlloc3, "L.A. copy");
  text(4216, "rqxd;dkx");
  text(4221, "0");
  constexpr std::array<const char*, 15> loadLines = {"o.w.|U|G|0.5",
                                                     "Cavity wall|U|G|3.0x!",
                                                     "Brick/TF wall|U|G|2.6x!",
                                                     "Floor dead|U|G|0.5x!/2",
                                                     "Floor live|U|QA|1.5x!/2",
                                                     "Roof",
                                                     "Stud partition|U|G|0.5x!",
                                                     "UDL|U",
                                                     "VL|V",
                                                     "PL|P",
                                                     "Column over",
                                                     "Beam",
                                                     "-",
                                                     "CHANGE THESE IN",
                                                     "CONFIG, LIBRARY"};
  // Line i goes to LoadDescIds[i], so the order of loadLines is the order of those ids, which must
  // number at least 15.
  for (std::size_t i = 0; i < loadLines.size(); ++i) {
    text(LoadDescIds[i], loadLines[i]);
  }
  text(4270, "rqxh;hl7;hlq");
  text(cvPrjExtn, "kvw;prj");
  text(cvProjectField1, "Site address");
  text(cvProjectField2, "Job");
  text(cvProjectField3, "Client");
  text(cvProjectField4, "Job number");
  text(4277, "rqxk;kvw;prj");
  text(4280, "S");
  // The two adjacent literals join into one string, so the comma ending the first keeps 195mm and
  // 200mm apart. Both depth settings start from this list but hold separate copies.
  const char* timDepths = "?,70mm,75mm,95mm,100mm,120mm,125mm,145mm,150mm,170mm,175mm,195mm,"
                          "200mm,220mm,225mm,245mm,250mm,300mm";
  text(cvTimDepths, timDepths);
  text(cvTimWidths, "?,38,45,47,50,63,75,100,2no 47,3no 47");
  text(cvTimPostDepths, timDepths);
  text(cvTimPostWidths, "?,38,45,47,50,63,75,100,2no 47,3no 47");
  text(cvSteelSecs, "BCPRSTUVWYZ");
  text(cvTimberDataFile, "DEFAULT");
  text(4291, "0.20");
  text(cvWebSiteCaption, "Tessaline website");
  text(cvWebSite, "0");
}

void FillStartValues(TSettingsStore& s, int W, int H) {
  // Clearing the whole store first makes unlisted settings return to false, 0 or empty on a reset;
  // without it they would keep their earlier values.
  s = TSettingsStore{};
  FillStartFlags(s);
  FillStartColours(s);
  FillStartFonts(s);
  FillStartIntegers(s, W, H);
  FillStartTexts(s);
  // Runs last because it reads the cvMultSectDesc text, which has its start value only once
  // FillStartTexts is done.
  RebuildMultSectPrefixes(s, s.Texts[cvMultSectDesc - cvFirstText]);
}

TSettingsStore& Store() {
  // The static is initialised once, on the first call, even when threads race for it. Later resets
  // assign into this same object, so references to it stay valid.
  static TSettingsStore store = [] {
    TSettingsStore s;
    FillStartValues(s, kDefaultScreenWidth, kDefaultScreenHeight);
    return s;
  }();
  return store;
}

// A kind is recognised by the first id of its range, and whatever matches no case is called text,
// so a new kind needs its own case.
const char* KindName(int first) {
  switch (first) {
  case cvFirstFlag:
    return "flag";
  case cvFirstColour:
    return "colour";
  case cvFirstFont:
    return "font";
  case cvFirstInteger:
    return "integer";
  default:
    return "text";
  }
}

// The index of Id in its kind's table, or a range-check error before anything is touched.
std::size_t Index(int Id, int first, int last) {
  // Both ends are allowed: first gives index 0 and last gives last - first, the final element. The
  // check also keeps the cast below from seeing a negative number.
  if (Id < first || Id > last) {
    throw std::out_of_range("Range check error: setting " + std::to_string(Id) + " is not a " +
                            KindName(first) + " setting (" + std::to_string(first) + "-" +
                            std::to_string(last) + ")");
  }
  return static_cast<std::size_t>(Id - first);
}

} // namespace

bool SettingFlag(int Id) {
  return Store().Flags[Index(Id, cvFirstFlag, cvLastFlag)];
}

void SetSettingFlag(int Id, bool Value) {
  Store().Flags[Index(Id, cvFirstFlag, cvLastFlag)] = Value;
}

TColor SettingColour(int Id) {
  return Store().Colours[Index(Id, cvFirstColour, cvLastColour)];
}

void SetSettingColour(int Id, TColor Value) {
  Store().Colours[Index(Id, cvFirstColour, cvLastColour)] = Value;
}

// Answers a copy, so a later change to the setting does not alter a string the caller already
// holds.
std::string SettingFontText(int Id) {
  return Store().Fonts[Index(Id, cvFirstFont, cvLastFont)];
}

void SetSettingFontText(int Id, const std::string& FontText) {
  Store().Fonts[Index(Id, cvFirstFont, cvLastFont)] = FontText;
}

// With a null Font nothing happens at all; even the id goes unchecked, so a wrong one throws only
// when a font is given.
void ApplyFontSetting(int Id, TFont* Font) {
  if (Font != nullptr) {
    FontFromText(*Font, Store().Fonts[Index(Id, cvFirstFont, cvLastFont)]);
  }
}

// Stores the font in the text form made by FontToText, in the same table that SettingFontText
// reads and ApplyFontSetting parses.
void StoreFontSetting(int Id, const TFont& Font) {
  Store().Fonts[Index(Id, cvFirstFont, cvLastFont)] = FontToText(Font);
}

std::int32_t SettingInteger(int Id) {
  return Store().Integers[Index(Id, cvFirstInteger, cvLastInteger)];
}

void SetSettingInteger(int Id, std::int32_t Value) {
  Store().Integers[Index(Id, cvFirstInteger, cvLastInteger)] = Value;
}

std::string SettingText(int Id) {
  return Store().Texts[Index(Id, cvFirstText, cvLastText)];
}

void SetSettingText(int Id, const std::string& Value) {
  auto& s = Store();
  // The id is checked before anything changes, so a wrong one throws with both the texts and the
  // prefixes untouched.
  const std::size_t i = Index(Id, cvFirstText, cvLastText);
  // MultSectPrefix reads the stored prefixes and never the text, so they would go stale if this
  // setting were written without the rebuild.
  if (Id == cvMultSectDesc) {
    RebuildMultSectPrefixes(s, Value);
  }
  s.Texts[i] = Value;
}

// Takes 1 to 3, where 1 answers the empty string. The reference points into the store, so its
// content changes with the next write of cvMultSectDesc or a reset; copy it to keep the old text.
const std::string& MultSectPrefix(int NoOfSecs) {
  if (NoOfSecs < 1 || NoOfSecs > 3) {
    throw std::out_of_range("Range check error: number of sections " + std::to_string(NoOfSecs) +
                            " is not 1 to 3");
  }
  return Store().MultSectPrefixes[static_cast<std::size_t>(NoOfSecs - 1)];
}

// Any settings loaded or changed earlier are lost, so call it before applying saved values. On a
// first use Store() fills the default screen size, and this then replaces it with the places for
// the given one.
void ResetSettingsToStart(int ScreenWidth, int ScreenHeight) {
  FillStartValues(Store(), ScreenWidth, ScreenHeight);
}
