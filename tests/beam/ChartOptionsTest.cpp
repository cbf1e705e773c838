// The diagram option records: their defaults per device and the configuration's INI values they
// share with the screen and PDF records.
#include "beam/ChartOptions.h"

#include "foundation/Config.h"

#include <gtest/gtest.h>

TEST(ChartOptions, DefaultsPerDevice) {
  InitChartOptions(96);
  const TDiagramOptions scr = ChartOptions(ChartScreen);
  const TDiagramOptions prt = ChartOptions(ChartPrinter);
  const TDiagramOptions pdf = ChartOptions(ChartPDF);
  EXPECT_EQ(scr.TotalFill, RGB(255, 255, 128));
  EXPECT_EQ(scr.BMSFBack, RGB(250, 242, 251));
  EXPECT_EQ(scr.LegendFont.Size, 8);
  EXPECT_TRUE(scr.TitleFont.Bold);
  EXPECT_EQ(prt.TotalFill, RGB(216, 216, 216));
  EXPECT_EQ(prt.SFLineWidth, 3);
  EXPECT_EQ(prt.BMLineWidth, 5);
  EXPECT_EQ(prt.DotsPerInch, 600);
  EXPECT_EQ(pdf.TotalFill, RGB(192, 192, 192));
  EXPECT_EQ(pdf.DotsPerInch, 72);
  EXPECT_EQ(pdf.WidthMM, 80);
  EXPECT_EQ(pdf.HeightMM, 60);
  // The screen's border width and resolution are its pixels per inch (it draws no frame); the
  // printed records have none. The current copy is the screen record.
  EXPECT_EQ(scr.BorderWidth, 96);
  EXPECT_EQ(scr.DotsPerInch, 96);
  EXPECT_EQ(prt.BorderWidth, 0);
  EXPECT_EQ(pdf.BorderWidth, 0);
  EXPECT_EQ(ChartOptions(ChartCurrent), scr);
  InitChartOptions(120);
  EXPECT_EQ(ChartOptions(ChartScreen).BorderWidth, 120);
  InitChartOptions(96);
  // "Default" of the printed fill is the printer's grey, not the PDF's first grey.
  EXPECT_EQ(DefaultChartColour(6), RGB(216, 216, 216));
  EXPECT_EQ(DefaultChartColour(10), RGB(128, 0, 128));
}

TEST(ChartOptions, ScreenAndPdfRecordsAreTheConfigurationsValues) {
  InitChartOptions(96);
  EXPECT_EQ(ConfigShared.PdfChart.WidthMM, 80);
  // A value the INI file read shows in the record...
  ConfigShared.ScreenChart.Colour[3] = RGB(1, 2, 3);
  ConfigShared.ScreenChart.LineWidth = {4, 4, 4};
  EXPECT_EQ(ChartOptions(ChartScreen).SFLine, RGB(1, 2, 3));
  EXPECT_EQ(ChartOptions(ChartScreen).BMLineWidth, 4);
  // ...and what the dialog stores is what the configuration saves.
  TDiagramOptions pdf = ChartOptions(ChartPDF);
  pdf.Tile = true;
  pdf.BorderWidth = 2;
  pdf.LegendFont.Size = 11;
  SetChartOptions(ChartPDF, pdf);
  EXPECT_TRUE(ConfigShared.PdfChart.Tile);
  EXPECT_EQ(ConfigShared.PdfChart.BorderWidth, 2);
  EXPECT_EQ(ConfigShared.PdfChart.LegendFont, FontToText(pdf.LegendFont));
  // A diagram window opening takes the screen record as it is now.
  UseScreenChartOptions();
  EXPECT_EQ(ChartOptions(ChartCurrent).SFLine, RGB(1, 2, 3));
  InitChartOptions(96);
}

TEST(ChartOptions, LineWidthsKeepWithinOneToNine) {
  EXPECT_EQ(ClampChartLineWidth(12), 9);
  EXPECT_EQ(ClampChartLineWidth(0), 1);
  EXPECT_EQ(ClampChartLineWidth(5), 5);
}
