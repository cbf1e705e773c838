// Fonts and colours of dialogs in Qt terms: the core's font and colour values turned into QFont
// and QColor, the themed and emphasis dialog fonts that follow the dialog font setting and the
// visual style, and the style's colour for a focused button.
#pragma once

#include "foundation/ColourFont.h"

#include <QColor>
#include <QFont>

// A core font as a QFont (face, points, bold, italic, underline); its colour is ToQColor of
// Font.Color. Faces the system lacks are left to fontconfig's substitution (Arial, Times New Roman
// and Courier New map to the metric-compatible Liberation faces).
QFont ToQFont(const TFont& Font);
QColor ToQColor(TColor Colour);
TColor FromQColor(const QColor& Colour);
TFont FromQFont(const QFont& Font, const QColor& Colour);

// The dialog font setting (cvFontDialog), coloured in the style's window-text colour and one point
// smaller than the setting; read again at every call so that a changed setting takes effect at the
// next dialog.
const QFont& ThemedDialogFont();

// A copy of the current themed font, one point smaller when above 8 points, bold; its colour navy
// on a light button face and yellow on a dark one. Ask for ThemedDialogFont first.
const QFont& EmphasisDialogFont();

// The active style's colour for a focused button.
QColor StyleFocusColour();

// Frees the cached dialog fonts (the core's default dialog font as well).
void FreeQtDialogFonts();
