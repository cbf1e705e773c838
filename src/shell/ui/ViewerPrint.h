// Printed output of markup lines: each page carries the page heading at its top and the lines
// that fit below it. The same routine prints to a printer, writes a PDF file, or paints into an
// image for tests.
#pragma once

#include "shell/ViewerLayout.h"
#include "shell/ui/QtMarkupCanvas.h"

#include <QRect>

#include <string>

class QPagedPaintDevice;
class QPainter;
class QWidget;
class TAdvHeading;

struct TPrintJob {
  TStrings Lines;
  const TAdvHeading* Heading = nullptr; // none: pages without a heading
  std::string ItemCaption;              // the heading's %A
  std::string ProjectFile;              // the heading's %F
  TMarkupFonts Fonts;
  int LineSpacingPC = 100;
  int BlankLinePC = 30;
};

// The pages of a job on a page of PageRect's size (device pixels of Device).
struct TPrintLayout {
  TViewerMetrics Metrics;
  TLineLayout Lines;
  std::vector<TPrintPage> Pages;
  int HeadingHeight = 0;
  int BodyTop = 0;
};
TPrintLayout LayoutPrintJob(const TPrintJob& Job, QPaintDevice* Device, const QRect& PageRect);

// Paints page PageIndex (0-based) of a laid-out job into PageRect.
void PaintPrintPage(QPainter& Painter, const TPrintJob& Job, const TPrintLayout& Layout,
                    const QRect& PageRect, int PageIndex);

// Paints every page onto a paged device (a printer or a PDF writer); answers the number of pages.
int PrintJobPages(QPagedPaintDevice& Device, const TPrintJob& Job);

// Prints to the default printer in the standard printed fonts, or, when the system has none,
// writes the PDF file PdfFile in the PDF fonts. Answers false after reporting a failure.
bool PrintOrWritePdf(const TPrintJob& Job, const std::string& PdfFile);

// The standard print fonts of a set of PrintFontTable: 0 printed output, 1 PDF files.
TMarkupFonts PrintSetFonts(int Set);
