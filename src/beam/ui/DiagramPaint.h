// One painter for the beam diagrams: it draws a laid-out chart (Diagram.h) with QPainter on a
// window, an image for the clipboard or a JPEG file, or a printed page, and measures text for the
// layout on the same device.
#pragma once

#include "beam/Diagram.h"

#include <QFont>
#include <QImage>
#include <QSize>
#include <memory>

class QPainter;
class QPaintDevice;

// Text measures of the options' title and legend fonts on a paint device.
class TQtChartMetrics : public TChartMetrics {
public:
  TQtChartMetrics(const TDiagramOptions& Options, QPaintDevice* Device)
      : fOptions(Options), fDevice(Device) {}
  int TextWidth(TChartFont Font, int Size, const std::string& Text) override;
  int TextHeight(TChartFont Font, int Size, const std::string& Text) override;
  int AverageCharWidth(TChartFont Font, int Size) override;
  QFont FontOf(TChartFont Font, int Size) const;

private:
  TDiagramOptions fOptions;
  QPaintDevice* fDevice;
};

// Draws the whole chart: background, grid, series, axes, loads and reactions, legend, title and
// frame.
void PaintChart(QPainter& Painter, TBaseChart& Chart, const TQtChartMetrics& Metrics);

// A diagram of a beam (loading diagram, or with BMSF the bending-moment and shear-force diagram)
// drawn into an image of the given size with the given options.
QImage RenderDiagram(int BeamId, bool BMSF, QSize Size, const TDiagramOptions& Options);

// The diagrams a beam prints with its calculation (those it is marked for), drawn with the
// options of Device (ChartPrinter or ChartPDF) at their printed size: side by side or one above
// the other as the options say. A null image when the beam prints none.
QImage PrintedDiagrams(int BeamId, bool LoadDiagram, bool BMSFDiagram, int Device);
