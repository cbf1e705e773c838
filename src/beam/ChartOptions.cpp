// The diagram options records and their defaults.
#include "beam/ChartOptions.h"

#include "foundation/Config.h"

#include <algorithm>

namespace {

// Keeps one drawing record per device plus a current one, and mirrors the INI-backed fields of the
// screen and PDF records in ConfigShared. InitChartOptions fills both sides; after that
// ChartOptions overlays the configuration's values on a copy of the record, and SetChartOptions
// writes them back. The printer and current records live only in this array, which is indexed by
// the Chart constants.
std::array<TDiagramOptions, 4> Records;

TFont Arial(int Size, bool Bold) {
  TFont f;
  f.Name = "Arial";
  f.Size = Size;
  f.Bold = Bold;
  return f;
}

TChartConfig& ConfigOf(int Device) {
  return Device == ChartPDF ? ConfigShared.PdfChart : ConfigShared.ScreenChart;
}

// The INI fields of a record from the configuration.
void FromConfig(TDiagramOptions& o, const TChartConfig& c) {
  // The Colour and LineWidth positions must match the order in which ToConfig writes them.
  o.TotalFill = c.Colour[0];
  o.DeadHatch = c.Colour[1];
  o.LiveHatch = c.Colour[2];
  o.SFLine = c.Colour[3];
  o.BMLine = c.Colour[4];
  // Only the screen takes its backgrounds from the configuration; a PDF record keeps the ones it
  // holds.
  if (o.Device == ChartScreen) {
    o.LoadBack = c.Colour[5];
    o.BMSFBack = c.Colour[6];
  }
  o.SFLineWidth = c.LineWidth[0];
  o.BMLineWidth = c.LineWidth[1];
  o.AuxWidth = c.LineWidth[2];
  FontFromText(o.TitleFont, c.HeadingFont);
  FontFromText(o.LegendFont, c.LegendFont);
  if (o.Device == ChartPDF) {
    o.WidthMM = c.WidthMM;
    o.HeightMM = c.HeightMM;
    o.BorderWidth = c.BorderWidth;
    o.Tile = c.Tile;
  }
}

void ToConfig(const TDiagramOptions& o, TChartConfig& c) {
  c.Colour = {o.TotalFill, o.DeadHatch, o.LiveHatch, o.SFLine, o.BMLine, o.LoadBack, o.BMSFBack};
  c.LineWidth = {o.SFLineWidth, o.BMLineWidth, o.AuxWidth};
  c.HeadingFont = FontToText(o.TitleFont);
  c.LegendFont = FontToText(o.LegendFont);
  c.WidthMM = o.WidthMM;
  c.HeightMM = o.HeightMM;
  c.BorderWidth = o.BorderWidth;
  c.Tile = o.Tile;
}

} // namespace

// Overwrites both chart configurations, so values read from the INI files survive only if they are
// read afterwards.
void InitChartOptions(int ScreenDpi) {
  TDiagramOptions scr;
  scr.TotalFill = RGB(255, 255, 128);
  scr.DeadHatch = RGB(0, 64, 128);
  scr.LiveHatch = RGB(255, 0, 0);
  scr.SFLine = RGB(255, 128, 255);
  scr.BMLine = RGB(255, 0, 0);
  scr.LoadBack = RGB(245, 254, 243);
  scr.BMSFBack = RGB(250, 242, 251);
  scr.Device = ChartScreen;
  scr.TitleFont = Arial(12, true);
  scr.LegendFont = Arial(8, false);
  scr.SFLineWidth = 1;
  scr.BMLineWidth = 1;
  scr.AuxWidth = 0;
  // The screen record keeps the screen's resolution here as well; a diagram on screen is drawn
  // without a frame (the options offer a border only for printed and PDF diagrams).
  scr.BorderWidth = ScreenDpi;
  scr.DotsPerInch = ScreenDpi;
  scr.WidthMM = 0;
  scr.HeightMM = 0;

  TDiagramOptions prt = scr;
  prt.TotalFill = RGB(216, 216, 216);
  prt.DeadHatch = RGB(255, 0, 0);
  prt.LiveHatch = RGB(0, 0, 255);
  prt.SFLine = RGB(0, 0, 128);
  prt.BMLine = RGB(128, 0, 128);
  prt.LoadBack = clWhite;
  prt.BMSFBack = clWhite;
  prt.Device = ChartPrinter;
  prt.SFLineWidth = 3;
  prt.BMLineWidth = 5;
  prt.AuxWidth = 3;
  prt.BorderWidth = 0;
  prt.DotsPerInch = 600;
  prt.WidthMM = 80;
  prt.HeightMM = 60;

  // Copied from the printer record, so the PDF also gets 80 by 60 mm, white backgrounds and line
  // widths 3, 5 and 3.
  TDiagramOptions pdf = prt;
  pdf.TotalFill = RGB(192, 192, 192);
  pdf.Device = ChartPDF;
  pdf.DotsPerInch = 72;

  Records = {scr, prt, pdf, scr};
  ToConfig(scr, ConfigShared.ScreenChart);
  ToConfig(pdf, ConfigShared.PdfChart);
}

TDiagramOptions ChartOptions(int Device) {
  // An index out of range falls to the nearest record: -1 gives the screen, 7 the current one.
  Device = std::clamp(Device, ChartScreen, ChartCurrent);
  TDiagramOptions o = Records[static_cast<std::size_t>(Device)];
  if (Device == ChartScreen || Device == ChartPDF)
    FromConfig(o, ConfigOf(Device));
  return o;
}

void SetChartOptions(int Device, const TDiagramOptions& Options) {
  Device = std::clamp(Device, ChartScreen, ChartCurrent);
  TDiagramOptions& r = Records[static_cast<std::size_t>(Device)];
  r = Options;
  // A device's slot always keeps its own number, whatever the caller passes; the current record
  // instead keeps the number of the device it draws for.
  r.Device = Device == ChartCurrent ? Options.Device : Device;
  if (Device == ChartScreen || Device == ChartPDF)
    ToConfig(r, ConfigOf(Device));
}

void UseScreenChartOptions() {
  // Read through ChartOptions, not straight from the array, so that changes made in the
  // configuration are picked up.
  Records[ChartCurrent] = ChartOptions(ChartScreen);
}

// These colours repeat the literals in InitChartOptions, so a changed default must be altered in
// both places.
TColor DefaultChartColour(int Tag) {
  switch (Tag) {
  case 1:
    return RGB(255, 255, 128);
  case 2:
    return RGB(0, 64, 128);
  case 3:
  case 5:
  case 7:
    return clRed;
  case 4:
    return RGB(255, 128, 255);
  case 6:
    return RGB(216, 216, 216);
  case 8:
    return clBlue;
  case 9:
    return clNavy;
  case 10:
    return RGB(128, 0, 128);
  case 11:
    return RGB(245, 254, 243);
  case 12:
    return RGB(250, 242, 251);
  default:
    return clBlack;
  }
}

int ClampChartLineWidth(int Width) {
  // For example, 0 becomes 1 and 12 becomes 9.
  return std::clamp(Width, 1, 9);
}
