// Printed pages of markup lines under the page heading.
#include "shell/ui/ViewerPrint.h"

#include "foundation/ColourFont.h"
#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "projects/ItemTypes.h"
#include "projects/ui/HtmlBrowser.h"
#include "shell/AdvHeading.h"
#include "shell/PageMargins.h"
#include "shell/ui/HeadingPainter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>
#include <filesystem>
#include <limits>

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

namespace {

// Measures how far right the lines reach when drawn, drawing nothing.
class TExtentCanvas : public TQtMarkupCanvas {
public:
  TExtentCanvas(QPaintDevice* Device, const TMarkupFonts& Fonts)
      : TQtMarkupCanvas(Device, nullptr, Fonts) {}
  int Right = 0;

  void DrawText(int x, int, std::u32string_view text, Anchor anchor) override {
    const int w = TextWidth(text);
    Reach(anchor == Anchor::Left ? x + w : anchor == Anchor::Center ? x + (w + 1) / 2 : x);
  }
  void DrawLine(int x1, int, int x2, int, Pen) override { Reach(std::max(x1, x2)); }
  void DrawPolyline(const std::vector<Point>& points) override {
    for (const Point& p : points)
      Reach(p.X);
  }
  void DrawBox(int, int, int right, int) override { Reach(right); }

private:
  void Reach(int x) { Right = std::max(Right, x); }
};

TMarkupPlace PrintPlace(const TPrintLayout& L, int Width) {
  TMarkupPlace place;
  place.Flavour = TMarkupFlavour::Viewer;
  place.AreaLeft = 0;
  place.Origin = 5;
  place.ClientWidth = Width;
  place.CharWidth = L.Metrics.CharWidPix;
  place.LongestLine = L.Lines.LongestLine;
  place.LineSpacing = L.Metrics.LineSpacePix;
  place.BlankLine = L.Metrics.BlankLinePix;
  return place;
}

// The right end of each line as drawn Width pixels wide, from the body's left edge.
std::vector<int> LineReach(const TPrintJob& Job, const TPrintLayout& L, QPaintDevice* Device,
                           int Width) {
  TExtentCanvas canvas(Device, Job.Fonts);
  const TMarkupPlace place = PrintPlace(L, Width);
  TArrayTabs tabs{};
  std::vector<int> reach(L.Text.size(), 0);
  for (std::size_t i = 0; i < L.Text.size(); ++i) {
    canvas.Right = 0;
    const int at = static_cast<int>(i);
    PaintMarkupLines(canvas, L.Text, L.Lines, place, tabs, TLineRange{at, at + 1}, 0);
    reach[i] = canvas.Right;
  }
  return reach;
}

// A text line of one run of text, with no tab codes: it can wrap as a paragraph.
bool CanWrap(const std::string& Line) {
  const TMarkupLine ml = ClassifyMarkupLine(Line, TMarkupFlavour::Viewer);
  if (ml.Kind != TMarkupLineKind::Text)
    return false;
  const std::u32string& s = ml.Text;
  int runs = 0;
  bool inRun = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == U'<' && i + 2 < s.size() && s[i + 2] == U'>' &&
        IsMarkupCode(s[i + 1], TMarkupFlavour::Viewer)) {
      const char32_t c = s[i + 1];
      if (c == U'!' || c == U'#' || c == U'<' || c == U'>' || c == U'c')
        return false;
      inRun = false;
      i += 2;
      continue;
    }
    if (!inRun)
      ++runs;
    inRun = true;
  }
  return runs == 1;
}

// How far right one line reaches, laid out and drawn Width pixels wide.
int OneLineReach(const TPrintJob& Job, const TPrintLayout& L, QPaintDevice* Device,
                 const std::string& Line, int Width) {
  TPrintLayout one;
  one.Metrics = L.Metrics;
  one.Text = {Line};
  TQtMarkupCanvas canvas(Device, nullptr, Job.Fonts);
  TArrayTabs tabs{};
  one.Lines = LayoutViewerLines(one.Text, canvas, one.Metrics, Width, tabs);
  return LineReach(Job, one, Device, Width).front();
}

// The length of the start of Text (whole characters) that reaches no further than Width when
// drawn after Prefix (the line's leading style codes); at least one character.
std::size_t FittingStart(const TPrintJob& Job, const TPrintLayout& L, QPaintDevice* Device,
                         const std::string& Prefix, const std::string& Text, int Width) {
  std::vector<std::size_t> ends; // ends of whole UTF-8 characters
  for (std::size_t i = 1; i <= Text.size(); ++i)
    if (i == Text.size() || (static_cast<unsigned char>(Text[i]) & 0xC0) != 0x80)
      ends.push_back(i);
  std::size_t lo = 0; // ends[lo] fits (the first character stands whatever its width)
  std::size_t hi = ends.size();
  while (hi - lo > 1) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (OneLineReach(Job, L, Device, Prefix + Text.substr(0, ends[mid]), Width) <= Width)
      lo = mid;
    else
      hi = mid;
  }
  return ends[lo];
}

// A paragraph line (marked to wrap) whose words are wider than the page: each such word is cut
// into pieces that fit, so that it runs on over rows as a wrapping editor shows it, rather than
// being cut at the page border or shrinking the whole page.
std::string BreakLongWords(const TPrintJob& Job, const TPrintLayout& L, QPaintDevice* Device,
                           const std::string& Line, int Width) {
  // The leading style codes set the font the words are measured in.
  std::size_t at = 0;
  while (at + 2 < Line.size() && Line[at] == '<' && Line[at + 2] == '>' &&
         IsMarkupCode(static_cast<unsigned char>(Line[at + 1]), TMarkupFlavour::Viewer))
    at += 3;
  const std::string prefix = Line.substr(0, at);
  std::string out = prefix;
  while (at < Line.size()) {
    const std::size_t space = Line.find(' ', at);
    const std::size_t end = space == std::string::npos ? Line.size() : space;
    std::string word = Line.substr(at, end - at);
    // Words holding codes (the wrap mark among them) are left as they are.
    while (!word.empty() && word.find('<') == std::string::npos &&
           OneLineReach(Job, L, Device, prefix + word, Width) > Width) {
      const std::size_t n = FittingStart(Job, L, Device, prefix, word, Width);
      out += word.substr(0, n) + ' ';
      word.erase(0, n);
    }
    out += word;
    if (space == std::string::npos)
      break;
    out += ' ';
    at = space + 1;
  }
  return out;
}

} // namespace

TPrintLayout LayoutPrintJob(const TPrintJob& Job, QPaintDevice* Device, const QRect& PageRect) {
  TPrintLayout L;
  TQtMarkupCanvas canvas(Device, nullptr, Job.Fonts);
  L.Metrics = ViewerMetrics(canvas.LineHeight(), canvas.TextWidth(ViewerCharWidthSample),
                            Job.LineSpacingPC, Job.BlankLinePC);
  // The heading is followed by one line's gap; the lines start below it (a page without a
  // heading is all body).
  L.Body = PageBodyRect(Job.Heading, PageRect, L.Metrics.LineSpacePix);
  if (!Job.Picture.isNull()) {
    L.Pages = {TPrintPage{}}; // one page: the picture
    return L;
  }
  if (!Job.Html.empty()) {
    // Laid out with the device's metrics, so that its pages break where the device's lines do.
    // Never the toolkit's own document: it reads whatever file a picture names, a device or a
    // pipe for ever.
    L.Document = std::make_shared<TPageDocument>(QString::fromStdString(Job.HtmlFolder));
    L.Document->documentLayout()->setPaintDevice(Device);
    L.Document->setDefaultFont(Job.Fonts.Font[0]);
    L.Document->setDocumentMargin(0);
    L.Document->setHtml(QString::fromStdString(Job.Html));
    L.Document->setPageSize(QSizeF(std::max(1, L.Body.width()), std::max(1, L.Body.height())));
    L.Pages.resize(static_cast<std::size_t>(std::max(1, L.Document->pageCount())));
    return L;
  }
  const int width = std::max(1, L.Body.width());
  const auto layOut = [&](int Width) {
    TArrayTabs tabs{};
    L.Lines = LayoutViewerLines(L.Text, canvas, L.Metrics, Width, tabs);
  };
  L.Text = Job.Lines;
  layOut(width);
  // Plain lines wider than the page wrap as paragraphs do on screen.
  std::vector<int> reach = LineReach(Job, L, Device, width);
  bool wrapped = false;
  for (std::size_t i = 0; i < L.Text.size(); ++i) {
    if (reach[i] > width && CanWrap(L.Text[i])) {
      L.Text[i] += "<@>";
      wrapped = true;
    }
  }
  if (wrapped) {
    layOut(width);
    reach = LineReach(Job, L, Device, width);
  }
  // Lines that cannot wrap and are wider still (tables) draw the whole page smaller. Paragraphs
  // do not count: they wrap at whatever width the page is drawn.
  const auto isParagraph = [&L](std::size_t i) {
    return L.Text[i].find("<@>") != std::string::npos;
  };
  int widest = 0;
  for (std::size_t i = 0; i < L.Text.size(); ++i)
    if (!isParagraph(i))
      widest = std::max(widest, reach[i]);
  int drawn = width; // the body's width in the lines' own pixels
  if (widest > width) {
    L.Scale = std::max(MinPrintScale, static_cast<double>(width) / widest);
    drawn = static_cast<int>(width / L.Scale);
    layOut(drawn);
    reach = LineReach(Job, L, Device, drawn);
  }
  // Paragraphs that still run past the page hold words wider than it.
  bool broken = false;
  for (std::size_t i = 0; i < L.Text.size(); ++i) {
    if (reach[i] <= drawn || !isParagraph(i))
      continue;
    std::string line = L.Text[i];
    for (std::size_t at = line.find("<@>"); at != std::string::npos; at = line.find("<@>"))
      line.erase(at, 3);
    L.Text[i] = BreakLongWords(Job, L, Device, line, drawn) + "<@>";
    broken = true;
  }
  if (broken) {
    layOut(drawn);
    reach = LineReach(Job, L, Device, drawn);
  }
  L.Reach = reach.empty() ? 0 : *std::max_element(reach.begin(), reach.end());
  L.Pages = PaginateViewerLines(L.Text, L.Lines,
                                static_cast<int>(std::max(1, L.Body.height()) / L.Scale));
  return L;
}

void PaintPrintPage(QPainter& Painter, const TPrintJob& Job, const TPrintLayout& Layout,
                    const QRect& PageRect, int PageIndex, int PageNo) {
  if (PageIndex < 0 || PageIndex >= static_cast<int>(Layout.Pages.size())) {
    return;
  }
  if (Job.Heading != nullptr) {
    const THeadingFields fields = StandardHeadingFields(PageNo > 0 ? PageNo : PageIndex + 1,
                                                        Job.ItemCaption, Job.ProjectFile);
    PaintHeading(Painter, *Job.Heading, PageRect, fields, PageRect.bottom());
  }
  const QRect body = Layout.Body;
  if (!Job.Picture.isNull()) {
    // As large as the body allows, centred across it.
    const QSize size = Job.Picture.size().scaled(body.size(), Qt::KeepAspectRatio);
    Painter.save();
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    Painter.drawImage(
        QRect(QPoint(body.left() + (body.width() - size.width()) / 2, body.top()), size),
        Job.Picture);
    Painter.restore();
    return;
  }
  if (Layout.Document) {
    const QSizeF size = Layout.Document->pageSize();
    const QRectF shown(0, size.height() * PageIndex, size.width(), size.height());
    Painter.save();
    Painter.setRenderHint(QPainter::TextAntialiasing, true);
    Painter.translate(body.left(), body.top() - shown.top());
    Painter.setClipRect(shown);
    // Text without a colour of its own takes the printed text colour, never the screen style's
    // (a dark style's light text would not show on paper).
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = shown;
    context.palette.setColor(QPalette::Text, Job.Fonts.Colour[0]);
    Layout.Document->documentLayout()->draw(&Painter, context);
    Painter.restore();
    return;
  }
  const TPrintPage& page = Layout.Pages[PageIndex];
  Painter.save();
  Painter.setRenderHint(QPainter::TextAntialiasing, true);
  Painter.setClipRect(body);
  Painter.translate(body.topLeft());
  Painter.scale(Layout.Scale, Layout.Scale);
  TQtMarkupCanvas canvas(Painter.device(), &Painter, Job.Fonts);
  TMarkupPlace place =
      PrintPlace(Layout, static_cast<int>(std::max(1, body.width()) / Layout.Scale));
  // A paragraph broken across pages draws here only its rows of this page.
  const auto drawn = [&page](int ContentY) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(ContentY) - page.YOffset,
                                                  std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
  };
  place.RowsFrom = drawn(page.RowsFrom);
  place.RowsTo = drawn(page.RowsTo);
  TArrayTabs tabs{};
  ApplyTabLinesBefore(Layout.Text, page.Lines.First, TMarkupFlavour::Viewer,
                      Layout.Metrics.CharWidPix, tabs);
  PaintMarkupLines(canvas, Layout.Text, Layout.Lines, place, tabs, page.Lines, page.YOffset);
  Painter.restore();
}

int PrintJobPages(QPagedPaintDevice& Device, const std::vector<TPrintJob>& Jobs,
                  std::vector<int>* PageNumbers, const TPrintWatch& Watch) {
  QPainter painter;
  if (!painter.begin(&Device)) {
    throw std::runtime_error("The printer could not be started");
  }
  const QRect pageRect(0, 0, Device.width(), Device.height());
  const int sheets = static_cast<int>(Jobs.size());
  TPrintStep step;
  step.Sheets = sheets;
  const auto goOn = [&](int Sheet) {
    step.Sheet = Sheet + 1;
    step.Caption = Jobs[static_cast<std::size_t>(Sheet)].ItemCaption;
    return !Watch || Watch(step);
  };
  bool stopped = false;
  std::vector<TPrintLayout> layouts;
  layouts.reserve(Jobs.size());
  for (int j = 0; j < sheets && !stopped; ++j) {
    stopped = !goOn(j);
    if (!stopped)
      layouts.push_back(LayoutPrintJob(Jobs[static_cast<std::size_t>(j)], &Device, pageRect));
  }
  for (const TPrintLayout& layout : layouts)
    step.Pages += static_cast<int>(layout.Pages.size());
  int total = 0;
  int pageNo = 0;
  for (int j = 0; j < static_cast<int>(layouts.size()) && !stopped; ++j) {
    const TPrintJob& job = Jobs[static_cast<std::size_t>(j)];
    const TPrintLayout& layout = layouts[static_cast<std::size_t>(j)];
    if (!job.ContinuesNumbering) {
      pageNo = 0;
    }
    for (int i = 0; i < static_cast<int>(layout.Pages.size()); ++i) {
      step.Page = total + 1;
      if (!goOn(j)) {
        stopped = true;
        break;
      }
      if (total > 0) {
        Device.newPage();
      }
      PaintPrintPage(painter, job, layout, pageRect, i, ++pageNo);
      if (PageNumbers != nullptr) {
        PageNumbers->push_back(pageNo);
      }
      ++total;
    }
  }
  // A printer's job stops where it is, rather than printing the pages painted so far.
  if (stopped) {
    if (auto* printer = dynamic_cast<QPrinter*>(&Device)) {
      printer->abort();
    }
  }
  painter.end();
  return total;
}

int PrintJobPages(QPagedPaintDevice& Device, const TPrintJob& Job) {
  return PrintJobPages(Device, std::vector<TPrintJob>{Job});
}

QPageSize PdfPaperSize() {
  const std::string paper = ReadPageMargins().Paper;
  if (!paper.empty()) {
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
      const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
      if (size.key().toStdString() == paper) {
        return size;
      }
    }
  }
  return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                              : QPageSize::A4);
}

std::string PdfDocumentTitle(const std::string& ProjectFile) {
  const std::string& job = PrjInfo.Field[2];
  if (job.find_first_not_of(' ') != std::string::npos) {
    return job;
  }
  if (!ProjectFile.empty()) {
    return std::filesystem::path(ToFsPath(ProjectFile)).stem().string();
  }
  return "Korvantis 7";
}

void ApplyPageMargins(QPagedPaintDevice& Device) {
  const TPageMargins m = ReadPageMargins();
  Device.setPageMargins(QMarginsF(m.Left, m.Top, m.Right, m.Bottom), QPageLayout::Millimeter);
}

// The window has no parent, so that it is this object's alone: a window that was active when the
// run began and closes while the run lets events through must not take it along.
TPrintProgress::TPrintProgress() : fBox(std::make_unique<QProgressDialog>()) {
  fBox->setObjectName("PrintProgress");
  fBox->setWindowTitle("Printing");
  auto* label = new QLabel;
  label->setObjectName("lbPrintPage");
  label->setTextFormat(Qt::PlainText);
  fBox->setLabel(label);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("btCancelPrint");
  fBox->setCancelButton(cancel);
  fBox->setAutoClose(false);
  fBox->setAutoReset(false);
  fBox->setMinimumDuration(0);
  fBox->setWindowModality(Qt::ApplicationModal);
  fBox->setMinimumWidth(360);
  QObject::connect(fBox.get(), &QProgressDialog::canceled, [this] { fStopped = true; });
}

TPrintProgress::~TPrintProgress() = default;

bool TPrintProgress::Show(const TPrintStep& Step) {
  if (fStopped)
    return false;
  const QString caption = QString::fromStdString(Step.Caption);
  if (Step.Page > 0) {
    fBox->setLabelText(
        QString("Printing page %1 of %2\n%3").arg(Step.Page).arg(Step.Pages).arg(caption));
    fBox->setRange(0, Step.Pages);
    fBox->setValue(Step.Page - 1);
  } else {
    fBox->setLabelText(
        QString(Step.Gathering ? "Preparing item %1 of %2\n%3" : "Preparing sheet %1 of %2\n%3")
            .arg(Step.Sheet)
            .arg(Step.Sheets)
            .arg(caption));
    fBox->setRange(0, 0);
  }
  if (!fBox->isVisible())
    fBox->show();
  QApplication::processEvents(QEventLoop::AllEvents, 20);
  return !fStopped;
}

void TPrintProgress::Close() {
  fBox->hide();
}

namespace {

// The jobs in one destination's fonts and spacing (each destination has its own settings).
std::vector<TPrintJob> Restyled(const std::vector<TPrintJob>& Jobs, int FontSet, int SpacingId,
                                int BlankId) {
  std::vector<TPrintJob> jobs = Jobs;
  for (TPrintJob& job : jobs) {
    job.Fonts = PrintSetFonts(FontSet);
    job.LineSpacingPC = SettingInteger(SpacingId);
    job.BlankLinePC = SettingInteger(BlankId);
  }
  return jobs;
}

} // namespace

int WritePdfPages(const std::vector<TPrintJob>& Jobs, QByteArray& Bytes, const TPrintWatch& Watch) {
  Bytes.clear();
  QBuffer buffer(&Bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageSize(PdfPaperSize());
  ApplyPageMargins(writer);
  writer.setResolution(300);
  writer.setTitle(
      QString::fromStdString(PdfDocumentTitle(Jobs.empty() ? "" : Jobs.front().ProjectFile)));
  writer.setCreator("Korvantis 7");
  return PrintJobPages(writer, Restyled(Jobs, 1, cvPDFLineSpacing, cvPDFBlankLine), nullptr, Watch);
}

bool PrintOrWritePdf(const std::vector<TPrintJob>& Jobs, const std::string& PdfFile,
                     TPrintProgress* Progress) {
  RefreshCurrentHeading(); // edited in the user's editor since it was read
  std::unique_ptr<TPrintProgress> own;
  if (Progress == nullptr) {
    own = std::make_unique<TPrintProgress>();
    Progress = own.get();
  }
  TPrintProgress& progress = *Progress;
  const TPrintWatch watch = [&progress](const TPrintStep& Step) { return progress.Show(Step); };
  try {
    if (PrintersAvailable()) {
      QPrinter& printer = SharedPrinter();
      printer.setOutputFormat(QPrinter::NativeFormat);
      ApplyPageMargins(printer);
      PrintJobPages(printer, Restyled(Jobs, 0, cvPrinterLineSpacing, cvPrinterBlankLine), nullptr,
                    watch);
      return !progress.Stopped();
    }
    // The file is made whole in memory and only then written, beside its name and renamed to it:
    // a cancelled or failed run leaves no part of a PDF file behind.
    QByteArray bytes;
    const int pages = WritePdfPages(Jobs, bytes, watch);
    if (progress.Stopped())
      return false;
    progress.Close();
    if (const int error = ReplaceFileBytes(ToFsPath(PdfFile),
                                           std::string_view(bytes.constData(), bytes.size()))) {
      ShowTaskWarning("Print failed",
                      "The PDF file could not be written: " +
                          WriteErrorText(ToFsPath(PdfFile), error),
                      "File: " + PdfFile);
      return false;
    }
    ShowTaskInfo(
        "Printed to PDF file",
        "No printer is set up on this computer, so the " +
            (pages == 1 ? std::string("page was") : std::to_string(pages) + " pages were") +
            " written to a PDF file",
        "File: " + PdfFile);
    return true;
  } catch (const std::exception& e) {
    progress.Close();
    ShowTaskWarning("Print failed", e.what(), "File: " + PdfFile);
    return false;
  }
}

bool PrintOrWritePdf(const TPrintJob& Job, const std::string& PdfFile) {
  return PrintOrWritePdf(std::vector<TPrintJob>{Job}, PdfFile);
}
