// Printed pages of markup lines under the page heading.
#include "shell/ui/ViewerPrint.h"

#include "foundation/ColourFont.h"
#include "foundation/Dialogs.h"
#include "foundation/ui/DialogFonts.h"
#include "shell/AdvHeading.h"
#include "shell/ui/HeadingPainter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

TMarkupFonts PrintSetFonts(int Set) {
  TMarkupFonts fonts;
  for (int i = 0; i < PrintFontsPerSet; ++i) {
    fonts.Font[i] = ToQFont(PrintFontTable[Set][i]);
    fonts.Colour[i] = ToQColor(PrintFontTable[Set][i].Color);
  }
  return fonts;
}

TPrintLayout LayoutPrintJob(const TPrintJob& Job, QPaintDevice* Device, const QRect& PageRect) {
  TPrintLayout L;
  TQtMarkupCanvas canvas(Device, nullptr, Job.Fonts);
  L.Metrics = ViewerMetrics(canvas.LineHeight(), canvas.TextWidth(ViewerCharWidthSample),
                            Job.LineSpacingPC, Job.BlankLinePC);
  L.HeadingHeight = Job.Heading != nullptr ? HeadingHeight(*Job.Heading, PageRect.width()) : 0;
  // The heading is followed by one line's gap; the lines start below it.
  L.BodyTop = L.HeadingHeight > 0 ? L.HeadingHeight + L.Metrics.LineSpacePix : 0;
  TArrayTabs tabs{};
  L.Lines = LayoutViewerLines(Job.Lines, canvas, L.Metrics, PageRect.width(), tabs);
  L.Pages = PaginateViewerLines(Job.Lines, L.Lines, PageRect.height() - L.BodyTop);
  return L;
}

void PaintPrintPage(QPainter& Painter, const TPrintJob& Job, const TPrintLayout& Layout,
                    const QRect& PageRect, int PageIndex) {
  if (PageIndex < 0 || PageIndex >= static_cast<int>(Layout.Pages.size())) {
    return;
  }
  if (Job.Heading != nullptr) {
    const THeadingFields fields =
        StandardHeadingFields(PageIndex + 1, Job.ItemCaption, Job.ProjectFile);
    PaintHeading(Painter, *Job.Heading, PageRect, fields, PageRect.bottom());
  }
  const TPrintPage& page = Layout.Pages[PageIndex];
  Painter.save();
  Painter.setRenderHint(QPainter::TextAntialiasing, true);
  Painter.setClipRect(QRect(PageRect.left(), PageRect.top() + Layout.BodyTop, PageRect.width(),
                            PageRect.height() - Layout.BodyTop));
  TQtMarkupCanvas canvas(Painter.device(), &Painter, Job.Fonts);
  TMarkupPlace place;
  place.Flavour = TMarkupFlavour::Viewer;
  place.AreaLeft = PageRect.left();
  place.Origin = PageRect.left() + 5;
  place.ClientWidth = PageRect.width();
  place.CharWidth = Layout.Metrics.CharWidPix;
  place.LongestLine = Layout.Lines.LongestLine;
  place.LineSpacing = Layout.Metrics.LineSpacePix;
  place.BlankLine = Layout.Metrics.BlankLinePix;
  TArrayTabs tabs{};
  ApplyTabLinesBefore(Job.Lines, page.Lines.First, TMarkupFlavour::Viewer,
                      Layout.Metrics.CharWidPix, tabs);
  PaintMarkupLines(canvas, Job.Lines, Layout.Lines, place, tabs, page.Lines,
                   page.YOffset - PageRect.top() - Layout.BodyTop);
  Painter.restore();
}

int PrintJobPages(QPagedPaintDevice& Device, const TPrintJob& Job) {
  QPainter painter;
  if (!painter.begin(&Device)) {
    throw std::runtime_error("The printer could not be started");
  }
  const QRect pageRect(0, 0, Device.width(), Device.height());
  const TPrintLayout layout = LayoutPrintJob(Job, &Device, pageRect);
  const int pages = static_cast<int>(layout.Pages.size());
  for (int i = 0; i < pages; ++i) {
    if (i > 0) {
      Device.newPage();
    }
    PaintPrintPage(painter, Job, layout, pageRect, i);
  }
  painter.end();
  return pages;
}

bool PrintOrWritePdf(const TPrintJob& Job, const std::string& PdfFile) {
  try {
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
      TPrintJob printJob = Job;
      printJob.Fonts = PrintSetFonts(0);
      QPrinter printer(QPrinterInfo::defaultPrinter());
      printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
      PrintJobPages(printer, printJob);
      return true;
    }
    TPrintJob pdfJob = Job;
    pdfJob.Fonts = PrintSetFonts(1);
    QPdfWriter writer(QString::fromStdString(PdfFile));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setResolution(300);
    PrintJobPages(writer, pdfJob);
    FlashOnMainForm("PDF file written", PdfFile);
    return true;
  } catch (const std::exception& e) {
    ShowTaskWarning("Print failed", e.what(), "File: " + PdfFile);
    return false;
  }
}
