// The 24 named visual styles: each is Qt's Fusion style with a palette of its own, chosen so that
// every text stands out from the colour behind it. The main window switches between them; the
// configuration stores the chosen style by its stored name.
#pragma once

#include <QColor>
#include <QPalette>
#include <string>

// The named styles are 0 to 23; 24 stands for none (stored name "?").
inline constexpr int ThemeCount = 24;
inline constexpr int NoThemeIndex = 24;
// The platform's plain look, used for an index outside the named styles.
inline constexpr int WindowsThemeIndex = 23;
inline constexpr int DefaultThemeIndex = 14; // "Sapphire"

// The index of the style in use (process-wide), DefaultThemeIndex at start.
extern int CurrentStyleIndex;

// The menu caption, the stored (and shown) name and the name of the look switched to. An index
// outside 0 to 23 has the stored name "?" and no caption.
std::string ThemeCaption(int Index);
std::string ThemeStoredName(int Index);
std::string ThemeStyleName(int Index);
// The index of a stored name; DefaultThemeIndex for a name that is not one. Every lookup of a
// stored style name goes through here.
int ThemeIndexOfName(const std::string& Name);

// The palette of a named style (0 to 23).
QPalette ThemePalette(int Index);
// The style's colour of a hot (hovered) button, and its generic background colour.
QColor ThemeHotButtonColour(int Index);
QColor ThemeBackgroundColour(int Index);

// Switches the application to the style (Fusion with the style's palette); false when the
// platform has no Fusion style. An index outside 0 to 23 is not switched to.
bool SwitchToTheme(int Index);

// The contrast ratio of two colours as the accessibility guidelines define it (1 to 21).
double ContrastRatio(const QColor& A, const QColor& B);

// The colour a window title bar is drawn in: Bar itself when the caption and buttons of the bar
// (white on the active bar, black on an inactive one) stand out from it at 4.5:1, else Bar
// blended towards the other end until they do.
QColor TitleBarColour(const QColor& Bar, bool Active);
