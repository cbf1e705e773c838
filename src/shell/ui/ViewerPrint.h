// Printed output of markup lines: each page carries the page heading at its top and the lines
// that fit below it, inside the heading's page border. Lines wider than the page are wrapped
// where they are plain text and the page is drawn smaller where they are not (tables), as far as
// stays readable. The same routine prints to a printer, writes a PDF file, or paints into an
// image for tests.
#pragma once

#include "shell/ViewerLayout.h"
#include "shell/ui/QtMarkupCanvas.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QByteArray;
class QPageSize;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QProgressDialog;
class QTextDocument;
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
  // An HTML page prints its text laid out as a browser lays it out, at the body's width, page by
  // page; its lines are then ignored. Its pictures are read as the screen reads them (plain
  // files of a bounded size, relative names in HtmlFolder, the page's own folder).
  std::string Html;
  std::string HtmlFolder;
  // The pages go on from the page numbers of the job before (an item's further sheets and its
  // pictures); otherwise they start again at 1.
  bool ContinuesNumbering = false;
};

// The pages of a job on a page of PageRect's size (device pixels of Device).
struct TPrintLayout {
  TViewerMetrics Metrics;
  TStrings Text;     // the job's lines, over-wide plain lines marked to wrap
  TLineLayout Lines; // laid out at the body's width divided by Scale
  std::vector<TPrintPage> Pages;
  QRect Body;       // where lines and pictures go: inside the page border, below the heading
  double Scale = 1; // below 1 when the widest lines are drawn smaller to fit the body
  int Reach = 0;    // how far right the widest line reaches, before Scale
  std::shared_ptr<QTextDocument> Document; // an HTML page, laid out in pages of the body's size
};
// The smallest scale a page is drawn at so that its widest lines fit; what is wider still is cut
// at the page border.
inline constexpr double MinPrintScale = 0.6;
TPrintLayout LayoutPrintJob(const TPrintJob& Job, QPaintDevice* Device, const QRect& PageRect);

// Paints page PageIndex (0-based) of a laid-out job into PageRect; the heading shows the page
// number PageNo (PageIndex + 1 when 0).
void PaintPrintPage(QPainter& Painter, const TPrintJob& Job, const TPrintLayout& Layout,
                    const QRect& PageRect, int PageIndex, int PageNo = 0);

// Where a print run stands, told to whoever watches it: each sheet as it is laid out (Page 0),
// then each page before it is painted, as one of all the run's pages.
struct TPrintStep {
  // Gathering: the sheets of item Sheet (from 1, of Sheets items) are being made, its pictures
  // drawn, before any sheet is laid out.
  bool Gathering = false;
  int Sheet = 0; // from 1, of Sheets
  int Sheets = 0;
  int Page = 0; // from 1, of Pages; 0 while the sheets are laid out
  int Pages = 0;
  std::string Caption; // the sheet's (the heading's item caption)
};
// Answers false to stop the run there: no further page is painted, and a printer's job is
// aborted.
using TPrintWatch = std::function<bool(const TPrintStep&)>;

// Paints every page onto a paged device (a printer or a PDF writer); answers the number of pages
// painted. Several jobs follow each other, each starting on a new page; its page numbers start at
// 1 or go on from the job before (ContinuesNumbering). Every job is laid out before the first page
// is painted, so that the watcher knows how many pages there are.
int PrintJobPages(QPagedPaintDevice& Device, const TPrintJob& Job);
// PageNumbers, when given, receives the number each page shows.
int PrintJobPages(QPagedPaintDevice& Device, const std::vector<TPrintJob>& Jobs,
                  std::vector<int>* PageNumbers = nullptr, const TPrintWatch& Watch = {});

// The printer that printing uses, the system's default until Printer Setup chooses another.
QPrinter& SharedPrinter();
// Whether the system has a printer; tests may replace the answer.
extern bool (*PrintersAvailable)();

// Gives a printer or PDF writer the page margins chosen in Page Margins.
void ApplyPageMargins(QPagedPaintDevice& Device);

// The paper of PDF files: the one chosen in Page Margins, else the locale's (Letter where the
// locale measures in US units, A4 elsewhere).
QPageSize PdfPaperSize();

// The title a PDF file of the project carries: the project's job field, else the project file's
// name without folder and extension, else the program's title.
std::string PdfDocumentTitle(const std::string& ProjectFile);

// Writes the jobs as a PDF file into Bytes (emptied first) as printing without a printer writes
// one: in the fonts and spacing of PDF files, on the paper and margins of PDF files, at 300 dots
// per inch, titled after the project. Answers the number of pages painted.
int WritePdfPages(const std::vector<TPrintJob>& Jobs, QByteArray& Bytes,
                  const TPrintWatch& Watch = {});

// Prints the jobs on the shared printer in the standard printed fonts and spacing, or, when the
// system has no printer, writes the PDF file PdfFile in the PDF fonts and tells the user where it
// is. A modal window shows the page being printed, with a Cancel that stops the run: the
// printer's job is aborted, and a PDF file is not written at all (it is written whole beside its
// name and renamed to it only once every page is in it). Answers false when cancelled, and after
// reporting a failure.
class TPrintProgress;
bool PrintOrWritePdf(const std::vector<TPrintJob>& Jobs, const std::string& PdfFile,
                     TPrintProgress* Progress = nullptr);
bool PrintOrWritePdf(const TPrintJob& Job, const std::string& PdfFile);

// The window that shows which page is being printed (or which item's sheets are being made), with
// the Cancel that stops the run. It is modal, so that while the run lets events through (to paint
// it and to take the click on Cancel) the user can reach nothing else: no edit of the project being
// printed, no second print. A run that gathers its sheets first shows it from the start and hands
// it on to PrintOrWritePdf.
class TPrintProgress {
public:
  TPrintProgress();
  ~TPrintProgress();
  TPrintProgress(const TPrintProgress&) = delete;
  TPrintProgress& operator=(const TPrintProgress&) = delete;
  // Shows the step; answers false once the user has cancelled.
  bool Show(const TPrintStep& Step);
  bool Stopped() const { return fStopped; }
  void Close();

private:
  std::unique_ptr<QProgressDialog> fBox;
  bool fStopped = false;
};

// The diagrams an item prints with its calculation, drawn for the printer (Pdf false) or for a
// PDF file; a null image when it prints none. Installed by the program.
class TBaseItem;
extern std::function<QImage(TBaseItem& Item, bool Pdf)> ItemDiagramPicture;

// The standard print fonts of a set of PrintFontTable: 0 printed output, 1 PDF files.
TMarkupFonts PrintSetFonts(int Set);
