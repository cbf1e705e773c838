// Printed output of markup lines: each page carries the page heading at its top and the lines
// that fit below it. The same routine prints to a printer, writes a PDF file, or paints into an
// image for tests.
#pragma once

#include "shell/ViewerLayout.h"
#include "shell/ui/QtMarkupCanvas.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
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
  // A window that shows a picture rather than lines (a diagram) prints the picture below the
  // heading, as large as the page allows; its lines are then ignored.
  QImage Picture;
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
// Several jobs follow each other, each starting on a new page with its own page numbers.
int PrintJobPages(QPagedPaintDevice& Device, const TPrintJob& Job);
int PrintJobPages(QPagedPaintDevice& Device, const std::vector<TPrintJob>& Jobs);

// The printer that printing uses, the system's default until Printer Setup chooses another.
QPrinter& SharedPrinter();
// Whether the system has a printer; tests may replace the answer.
extern bool (*PrintersAvailable)();

// Gives a printer or PDF writer the page margins chosen in Page Margins.
void ApplyPageMargins(QPagedPaintDevice& Device);

// Prints the jobs on the shared printer in the standard printed fonts and spacing, or, when the
// system has no printer, writes the PDF file PdfFile in the PDF fonts and tells the user where it
// is. Answers false after reporting a failure.
bool PrintOrWritePdf(const std::vector<TPrintJob>& Jobs, const std::string& PdfFile);
bool PrintOrWritePdf(const TPrintJob& Job, const std::string& PdfFile);

// The diagrams an item prints with its calculation, drawn for the printer (Pdf false) or for a
// PDF file; a null image when it prints none. Installed by the program.
class TBaseItem;
extern std::function<QImage(TBaseItem& Item, bool Pdf)> ItemDiagramPicture;

// The standard print fonts of a set of PrintFontTable: 0 printed output, 1 PDF files.
TMarkupFonts PrintSetFonts(int Set);
