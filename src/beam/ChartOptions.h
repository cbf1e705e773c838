// The options with which the loading and bending-moment and shear-force diagrams are drawn: one
// record per output device (screen, printer, PDF) and the current record a diagram draws with.
// The screen and PDF records keep their INI-file fields in the configuration's chart values, so
// that reading and saving the INI files and the options dialog work on the same values.
#pragma once

#include "foundation/ColourFont.h"

#include <array>

inline constexpr int ChartScreen = 0;
inline constexpr int ChartPrinter = 1;
inline constexpr int ChartPDF = 2;
inline constexpr int ChartCurrent = 3;

struct TDiagramOptions {
  TColor TotalFill = clWhite;
  TColor DeadHatch = clBlack;
  TColor LiveHatch = clBlack;
  TColor SFLine = clBlack;
  TColor BMLine = clBlack;
  TColor LoadBack = clWhite;
  TColor BMSFBack = clWhite;
  int Device = ChartScreen;
  TFont TitleFont;
  TFont LegendFont;
  int SFLineWidth = 1; // 1 to 9
  int BMLineWidth = 1; // 1 to 9
  int AuxWidth = 0;
  bool Tile = false;   // print both diagrams side by side, else one above the other
  int BorderWidth = 0; // pixels, 0 for none; drawn on printed and PDF diagrams only
  int DotsPerInch = 96;
  int WidthMM = 0;
  int HeightMM = 0;

  bool operator==(const TDiagramOptions&) const = default;
};

// Sets the defaults of the screen, printer and PDF records (and the current record as a copy of
// the screen record); ScreenDpi is the screen's pixels per inch.
void InitChartOptions(int ScreenDpi = 96);

// The record of a device (ChartScreen to ChartCurrent), with the INI fields of the screen and PDF
// records as the configuration holds them now.
TDiagramOptions ChartOptions(int Device);
// Stores a device's record (for the screen and PDF records also the INI fields).
void SetChartOptions(int Device, const TDiagramOptions& Options);
// The current record becomes a copy of the screen record (a diagram window is opening).
void UseScreenChartOptions();

// The colour a colour selector's "Default" entry stands for; Tag 1 to 12 as in the options dialog
// (1-5 and 11-12 the screen's fill, hatching, line and background colours, 6-10 the printed ones).
TColor DefaultChartColour(int Tag);

// Keeps a line width within 1 to 9.
int ClampChartLineWidth(int Width);
