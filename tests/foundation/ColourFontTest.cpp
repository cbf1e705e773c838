/*
 * Checks colour arithmetic, the text forms of colours and fonts, and the choice of default fonts.
 * Most cases are table rows holding an input and its expected result, which a loop compares while
 * naming the row that failed. The later tests also work on program-wide state: the system colour
 * resolver, the installed-font query, the kept dialog font, the settings and the print font table.
 * They put that state into a known condition first and hand back empty callbacks at the end, so
 * that one test's choices do not leak into the next.
 */
#include "foundation/ColourFont.h"

#include "foundation/Settings.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(ColourArithmetic, ChannelFormulasGiveTheExpectedColours) {
  struct Case {
    const char* what;
    TColor actual;
    TColor expected;
  };
  // The colours are computed while this table is built, so the loop below only compares them, and
  // "what" is the only clue to the formula behind a failing row.
  const Case cases[] = {
      // (a + b) / 2 per channel, integer division
      {"blend", BlendColours(RGB(10, 21, 255), RGB(11, 20, 0)), RGB(10, 20, 127)},
      // (p a + (100 - p) b) / 100
      {"mix 25", MixColours(RGB(200, 0, 100), RGB(0, 200, 100), 25), RGB(50, 150, 100)},
      {"mix p above 100 is the first", MixColours(RGB(1, 2, 3), RGB(9, 9, 9), 150), RGB(1, 2, 3)},
      {"mix p below 0 is the first", MixColours(RGB(1, 2, 3), RGB(9, 9, 9), -1), RGB(1, 2, 3)},
      {"dominant red on a tie", DominantColour(RGB(90, 90, 90)), RGB(255, 0, 0)},
      {"dominant blue", DominantColour(RGB(10, 20, 30)), RGB(0, 0, 255)},
      {"dominant green when green equals blue above red", DominantColour(RGB(10, 50, 50)),
       RGB(0, 128, 0)},
      // round(c (10 - t) / 10), halves to even: 25 * 0.5 = 12.5 -> 12, 75 * 0.5 = 37.5 -> 38
      {"darken 5", DarkenByTenths(RGB(25, 75, 200), 5), RGB(12, 38, 100)},
      {"darken 0", DarkenByTenths(RGB(25, 75, 200), 0), RGB(25, 75, 200)},
      // c + (255 - c) t / 10: 0 -> 76.5 -> 76, 100 -> 146.5 -> 146, 255 stays
      {"lighten 3", LightenByTenths(RGB(0, 100, 255), 3), RGB(76, 146, 255)},
      // grey (10 + 20 + 31) / 3 = 20, then 20 + 235 * 0.7 = 184.5 -> 184
      {"greyscale 7", GreyscaleByTenths(RGB(10, 20, 31), 7), RGB(184, 184, 184)},
      // mix(grey 40, c, 50): (40 + 100) / 2 = 70, (40 + 0) / 2 = 20, (40 + 20) / 2 = 30
      {"near grey 5", NearGreyScale(RGB(100, 0, 20), 5), RGB(70, 20, 30)},
      {"near grey 0 keeps the colour", NearGreyScale(RGB(100, 0, 20), 0), RGB(100, 0, 20)},
      {"contrast on light", ContrastTextColour(clWhite, RGB(200, 200, 200)), clBlack},
      {"contrast on dark", ContrastTextColour(clNavy, clBlack), clWhite},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.actual, c.expected) << c.what;
  }
}

// The limit is inclusive: 130 is already light and 129 is still dark. A grey has its own channel
// value as brightness, which makes greys the simplest way to hit the limit exactly.
TEST(ColourArithmetic, BrightnessDecidesLightnessAt130) {
  EXPECT_EQ(ColourBrightness(RGB(130, 130, 130)), 130);
  EXPECT_TRUE(IsLightColour(RGB(130, 130, 130)));
  EXPECT_FALSE(IsLightColour(RGB(129, 129, 129)));
  // sqrt(0.241 * 255^2) = 125.18
  EXPECT_EQ(ColourBrightness(RGB(255, 0, 0)), 125);
  // Pure red has a full channel yet a brightness of only 125, below 130, so it counts as dark.
  EXPECT_FALSE(IsLightColour(clRed));
  EXPECT_TRUE(IsLightColour(clYellow));
}

// Light and dark colours take different formulas, and the results are then held to limits: 255 at
// the top, and at the bottom 25 for red and 50 for blue. That floor is why white gives blue 50
// although its formula yields 43.
TEST(ColourArithmetic, EmphasiseDarkensLightColoursAndLightensDarkOnes) {
  // Light white, t = 10: s = 766, red 255 (1 - 2.5 * 255/766) = 42.77 -> 43,
  // green 255 (1 - 4 * 255/766) = -84.6 -> limited to 0, blue like red -> 43.
  EXPECT_EQ(EmphasiseByTenths(clWhite, 10), RGB(43, 0, 50));
  // Dark navy (0,0,128), t = 5: s = 129, blue 128 (1 + 3.5 * 0.5 * 128/129) = 350.3 -> 255;
  // red 0 is raised to 25.
  EXPECT_EQ(EmphasiseByTenths(clNavy, 5), RGB(25, 0, 255));
  // Black has nothing to scale, so only the floors remain: red 25, green 0, blue 50. They apply
  // even at zero tenths. The divisor s is the channel sum plus one (766 for white, 129 for navy),
  // hence 1 here and not zero.
  EXPECT_EQ(EmphasiseByTenths(clBlack, 0), RGB(25, 0, 50));
}

TEST(ColourArithmetic, TenthsAboveTenAreAProgrammingError) {
  // Returns the text of the error, or "no error" when the call goes through, so a missing check
  // shows up as a plain text difference. An exception of another kind is not caught here and fails
  // the test.
  const auto message = [](auto&& call) {
    try {
      call();
    } catch (const std::logic_error& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([] { DarkenByTenths(clRed, 11); }), "DarkTenths cannot exceed 10");
  EXPECT_EQ(message([] { LightenByTenths(clRed, 11); }), "LightTenths cannot exceed 10");
  EXPECT_EQ(message([] { GreyscaleByTenths(clRed, 11); }), "Greyscale tenths cannot exceed 10");
  EXPECT_EQ(message([] { NearGreyScale(clRed, 11); }), "NearGreyScale tenths cannot exceed 10");
  EXPECT_EQ(message([] { EmphasiseByTenths(clRed, 11); }), "EmphTenths cannot exceed 10");
}

// The limit is compared with the squared distance, not the distance itself, and a distance equal
// to the limit still counts as close: 25 passes at 25 and fails at 24.
TEST(ColourArithmetic, ColoursCloseComparesTheSquaredDistance) {
  // 3^2 + 4^2 = 25
  EXPECT_TRUE(ColoursClose(RGB(10, 10, 10), RGB(13, 14, 10), 25));
  EXPECT_FALSE(ColoursClose(RGB(10, 10, 10), RGB(13, 14, 10), 24));
}

TEST(ColourArithmetic, SystemColoursAreResolvedBeforeUse) {
  // The high bit marks a system colour and the low part is its index, so the resolver below is
  // asked for index 5. Without a resolver this colour comes out white.
  const TColor clWindow = static_cast<TColor>(0x80000005);
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
  SetSystemColourResolver([](int index) { return index == 5 ? RGB(1, 2, 3) : clBlack; });
  EXPECT_EQ(BlendColours(clWindow, clWindow), RGB(1, 2, 3));
  // An empty resolver brings back the built-in answer, which the next line confirms. Leaving the
  // lambda in place would change system colours for tests that run later.
  SetSystemColourResolver({});
  EXPECT_EQ(ColourToRGBText(clWindow), "RGB(255,255,255)");
}

TEST(ColourText, IsRgbWithChannelsInDecimalAndReadsBack) {
  EXPECT_EQ(ColourToRGBText(RGB(10, 20, 30)), "RGB(10,20,30)");
  EXPECT_EQ(ColourToRGBText(clBlack), "RGB(0,0,0)");
  struct Case {
    const char* text;
    TColor colour;
  };
  // Text that cannot be read gives black, the same result as a genuine "RGB(0,0,0)", so a caller
  // cannot tell the two apart. A missing channel counts as 0, and 257 wraps to 257 - 256 = 1.
  const Case cases[] = {
      {"RGB(10,20,30)", RGB(10, 20, 30)}, {"RGB(255,255,255)", clWhite},
      {"rgb(10,20,30)", clBlack},         // letter case matters
      {"RGB(x,20,30)", RGB(0, 20, 30)},   // a channel that is no number counts as 0
      {"RGB(256,257,20)", RGB(0, 1, 20)}, // only the low eight bits count
      {"RGB(10,20", RGB(10, 20, 0)},      {"", clBlack},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RGBTextToColour(c.text), c.colour) << c.text;
  }
}

TEST(FontText, RoundTripsThroughTheFontText) {
  TFont arial;
  arial.Name = "Arial";
  arial.Size = 10;
  arial.Bold = true;
  EXPECT_EQ(FontToText(arial), "Arial,10,B,0");

  // Starts with a different face, size, style and colour, so equality afterwards proves that
  // reading replaces old values and also clears a style the text does not name.
  TFont other;
  other.Name = "Courier New";
  other.Size = 7;
  other.Italic = true;
  other.Color = clRed;
  FontFromText(other, FontToText(arial));
  EXPECT_EQ(other, arial);

  // The colour is written as one decimal number with red in the lowest byte: 128 + 128 * 256 + 128
  // * 65536 = 8421504.
  TFont all{"Times New Roman", 12, true, true, true, RGB(128, 128, 128)};
  EXPECT_EQ(FontToText(all), "Times New Roman,12,BIU,8421504");
  TFont back;
  FontFromText(back, FontToText(all));
  EXPECT_EQ(back, all);
}

TEST(FontText, BadFieldsFallBackAndMissingFieldsCountAsEmpty) {
  struct Case {
    const char* text;
    TFont expected;
  };
  // A size that is no number becomes 10, and a negative or unreadable colour becomes black. Style
  // letters count only in upper case, so "iu" sets nothing. Whatever stands before the last "=" is
  // dropped, which is why "a=b=Tahoma" yields Tahoma.
  const Case cases[] = {
      {"Verdana,big,BI,255", {"Verdana", 10, true, true, false, clRed}},
      {"Verdana", {"Verdana", 10, false, false, false, clBlack}},
      {"Verdana,12,iu,-5", {"Verdana", 12, false, false, false, clBlack}},
      {"Verdana,12,IU,blue", {"Verdana", 12, false, true, true, clBlack}},
      {"Arial,12,,", {"Arial", 12, false, false, false, clBlack}},
      // a whole INI line: key, "=", font text
      {"Normal font=Tahoma,9,B,128", {"Tahoma", 9, true, false, false, 128}},
      {"a=b=Tahoma,11,U,0", {"Tahoma", 11, false, false, true, clBlack}},
  };
  for (const auto& c : cases) {
    // Every style is set and the size is unusual, so a field that reading fails to reset stands
    // out.
    TFont font{"Old", 30, true, true, true, clBlue};
    FontFromText(font, c.text);
    EXPECT_EQ(font, c.expected) << c.text;
  }

  // Wholly empty text is the exception to the fallbacks: it changes nothing, whereas a lone face
  // name resets size, styles and colour.
  TFont untouched{"Old", 30, true, true, true, clBlue};
  FontFromText(untouched, "");
  EXPECT_EQ(untouched, (TFont{"Old", 30, true, true, true, clBlue}));
}

TEST(FontText, DescriptionAndCssTexts) {
  const TFont boldArial{"Arial", 10, true, false, false, clBlack};
  EXPECT_EQ(FontDescription(boldArial), "10pt Arial bold");
  EXPECT_EQ(FontDescription(TFont{"Arial", 9, true, true, false, clBlack}),
            "9pt Arial bold+italic");
  EXPECT_EQ(FontDescription(TFont{"Arial", 9, false, true, true, clBlack}),
            "9pt Arial italic+underline");
  // Bold maps to 700 and other fonts to 500. The CSS style reflects italic only.
  EXPECT_EQ(CssFontWeight(boldArial), "700");
  EXPECT_EQ(CssFontStyle(boldArial), "normal");
  EXPECT_EQ(CssFontWeight(TFont{"Arial", 9, false, true, false, 0}), "500");
  EXPECT_EQ(CssFontStyle(TFont{"Arial", 9, false, true, false, 0}), "italic");
}

TEST(DialogFont, FollowsTheInstalledFacesAndIsKeptUntilFreed) {
  // An earlier test may have left a dialog font behind, and the query would then not be asked.
  FreeDialogFonts();
  SetFontInstalledQuery([](std::string_view face) { return face == "Tahoma"; });
  EXPECT_EQ(DefaultDialogFont(), (TFont{"Tahoma", 8, false, false, false, clBlack}));
  SetFontInstalledQuery([](std::string_view face) { return face == "Segoe UI"; });
  // The query has changed, but the font chosen before is still returned. Only FreeDialogFonts
  // makes the next call choose again.
  EXPECT_EQ(DefaultDialogFont().Name, "Tahoma");
  FreeDialogFonts();
  EXPECT_EQ(DefaultDialogFont(), (TFont{"Segoe UI", 9, false, false, false, clBlack}));
  SetFontInstalledQuery({});
  FreeDialogFonts();
  EXPECT_EQ(DefaultDialogFont(), (TFont{"Arial", 8, false, false, false, clBlack}));
}

TEST(DefaultFonts, StoreTheStandardFontsAndBuildThePrintTable) {
  ResetSettingsToStart(1920, 1080);
  FreeDialogFonts();
  // Reports just two faces as installed: one becomes the base face, the other serves the toolbar.
  // Tahoma and Segoe UI are absent, so the dialog font falls back to Arial 8.
  SetFontInstalledQuery([](std::string_view face) {
    return face == "Trebuchet MS" || face == "QuickType II Condensed";
  });
  SetDefaultFonts();
  EXPECT_EQ(BaseFontFace(), "Trebuchet MS");
  struct Case {
    int id;
    const char* text;
  };
  const Case cases[] = {
      {cvFontNormal, "Trebuchet MS,10,,0"},
      {cvFontNote, "Trebuchet MS,9,I,0"},
      {cvFontEmphasis, "Trebuchet MS,9,B,0"},
      {cvFontSection, "Trebuchet MS,10,B,0"},
      {cvFontSubhead, "Trebuchet MS,11,B,0"},
      {cvFontECRef, "Trebuchet MS,8,,0"},
      {cvFontToolbar, "QuickType II Condensed,11,B,0"},
      // the face stays as the toolbar step left it
      {cvFontPrjMgr, "QuickType II Condensed,10,,0"},
      {cvFontEditor, "Courier New,10,B,0"},
      {cvFontDialog, "Arial,8,,0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SettingFontText(c.id), c.text) << c.id;
  }

  // The print table uses Arial although the base face is Trebuchet MS. Its second set equals the
  // first, and its third is one point smaller throughout, so 11 becomes 10.
  EXPECT_EQ(PrintFontTable[0][0], (TFont{"Arial", 9, false, false, false, clBlack}));
  EXPECT_EQ(PrintFontTable[0][1], (TFont{"Arial", 8, false, true, false, clBlack}));
  EXPECT_EQ(PrintFontTable[0][4], (TFont{"Arial", 11, true, false, false, clBlack}));
  EXPECT_EQ(PrintFontTable[0][5], (TFont{"Arial", 7, false, false, false, RGB(128, 128, 128)}));
  EXPECT_EQ(PrintFontTable[1], PrintFontTable[0]);
  for (int i = 0; i < PrintFontsPerSet; ++i) {
    TFont smaller = PrintFontTable[0][i];
    smaller.Size -= 1;
    EXPECT_EQ(PrintFontTable[2][i], smaller) << i;
  }

  // Drops the query before the kept fonts, so a dialog font chosen later cannot come from this
  // test's answers.
  SetFontInstalledQuery({});
  FreeDialogFonts();
  FreeFontTable();
  EXPECT_EQ(BaseFontFace(), "");
  ResetSettingsToStart(1920, 1080);
}
