// Printed pages of markup lines under the page heading.
#include "shell/ui/ViewerPrint.h"

#include "foundation/ColourFont.h"
#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"
#include "shell/AdvHeading.h"
#include "shell/PageMargins.h"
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

namespace {

bool SystemHasPrinters() {
  return !QPrinterInfo::availablePrinters().isEmpty();
}

} // namespace

bool (*PrintersAvailable)() = SystemHasPrinters;

QPrinter& SharedPrinter() {
  static QPrinter printer(QPrinterInfo::defaultPrinter());
  return printer;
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
  if (!Job.Picture.isNull()) {
    L.Pages = {TPrintPage{}}; // one page: the picture
    return L;
  }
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
  if (!Job.Picture.isNull()) {
    const QRect body(PageRect.left(), PageRect.top() + Layout.BodyTop, PageRect.width(),
                     PageRect.height() - Layout.BodyTop);
    const QSize size = Job.Picture.size().scaled(body.size(), Qt::KeepAspectRatio);
    Painter.drawImage(QRect(body.topLeft(), size), Job.Picture);
    return;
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

int PrintJobPages(QPagedPaintDevice& Device, const std::vector<TPrintJob>& Jobs) {
  QPainter painter;
  if (!painter.begin(&Device)) {
    throw std::runtime_error("The printer could not be started");
  }
  const QRect pageRect(0, 0, Device.width(), Device.height());
  int total = 0;
  for (const TPrintJob& job : Jobs) {
    const TPrintLayout layout = LayoutPrintJob(job, &Device, pageRect);
    const int pages = static_cast<int>(layout.Pages.size());
    for (int i = 0; i < pages; ++i) {
      if (total > 0) {
        Device.newPage();
      }
      PaintPrintPage(painter, job, layout, pageRect, i);
      ++total;
    }
  }
  painter.end();
  return total;
}

int PrintJobPages(QPagedPaintDevice& Device, const TPrintJob& Job) {
  return PrintJobPages(Device, std::vector<TPrintJob>{Job});
}

void ApplyPageMargins(QPagedPaintDevice& Device) {
  const TPageMargins m = ReadPageMargins();
  Device.setPageMargins(QMarginsF(m.Left, m.Top, m.Right, m.Bottom), QPageLayout::Millimeter);
}

bool PrintOrWritePdf(const std::vector<TPrintJob>& Jobs, const std::string& PdfFile) {
  // Each destination has its own fonts and spacing settings.
  const auto restyle = [&Jobs](int FontSet, int SpacingId, int BlankId) {
    std::vector<TPrintJob> jobs = Jobs;
    for (TPrintJob& job : jobs) {
      job.Fonts = PrintSetFonts(FontSet);
      job.LineSpacingPC = SettingInteger(SpacingId);
      job.BlankLinePC = SettingInteger(BlankId);
    }
    return jobs;
  };
  try {
    if (PrintersAvailable()) {
      QPrinter& printer = SharedPrinter();
      printer.setOutputFormat(QPrinter::NativeFormat);
      ApplyPageMargins(printer);
      PrintJobPages(printer, restyle(0, cvPrinterLineSpacing, cvPrinterBlankLine));
      return true;
    }
    QPdfWriter writer(QString::fromStdString(PdfFile));
    writer.setPageSize(QPageSize(QPageSize::A4));
    ApplyPageMargins(writer);
    writer.setResolution(300);
    writer.setTitle(QString::fromStdString(Jobs.empty() ? "" : Jobs.front().ItemCaption));
    const int pages = PrintJobPages(writer, restyle(1, cvPDFLineSpacing, cvPDFBlankLine));
    ShowTaskInfo(
        "Printed to PDF file",
        "No printer is set up on this computer, so the " +
            (pages == 1 ? std::string("page was") : std::to_string(pages) + " pages were") +
            " written to a PDF file",
        "File: " + PdfFile);
    return true;
  } catch (const std::exception& e) {
    ShowTaskWarning("Print failed", e.what(), "File: " + PdfFile);
    return false;
  }
}

bool PrintOrWritePdf(const TPrintJob& Job, const std::string& PdfFile) {
  return PrintOrWritePdf(std::vector<TPrintJob>{Job}, PdfFile);
}
