// Printed sheets of whole projects, through the running program: every page of the
// demonstration project (which holds every item kind) and of text pages too wide for the paper
// stays inside the heading's frame on A4 and on Letter; each item's pages are numbered from 1
// with its pictures after them; the heading's item box names the page as its window does; the
// PDF file carries the project's title. Print Project's Edit opens the choice of sheets, and its
// list follows an import. A new user's heading file is made from the built-in one, edited in
// their editor and shown on the next sheet.
#include "ProgramHarness.h"
#include "platform/SafeFile.h"
#include "projects/TextPage.h"
#include "projects/ui/KVHLImportItems.h"
#include "shell/AdvHeading.h"
#include "shell/KVMessages.h"
#include "shell/PageMargins.h"
#include "shell/ui/HeadingDesigner.h"
#include "shell/ui/HeadingPainter.h"
#include "shell/ui/PrintItemsDlg.h"
#include "shell/ui/Viewer.h"
#include "shell/ui/ViewerPrint.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

bool NoPrinters() {
  return false;
}

// A page's printable area at 100 dots per inch: the paper less the standard 15 mm margins.
QImage PageImage(QPageSize::PageSizeId Paper) {
  const QSizeF mm = QPageSize(Paper).size(QPageSize::Millimeter) - QSizeF(30, 30);
  QImage image(static_cast<int>(mm.width() / 25.4 * 100),
               static_cast<int>(mm.height() / 25.4 * 100), QImage::Format_RGB32);
  image.setDotsPerMeterX(3937);
  image.setDotsPerMeterY(3937);
  return image;
}

// The smallest rectangle holding every pixel that is not white.
QRect Drawn(const QImage& Image) {
  QRect box;
  const QRgb white = qRgb(255, 255, 255);
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x)
      if (Image.pixel(x, y) != white)
        box |= QRect(x, y, 1, 1);
  return box;
}

std::string FileText(const fs::path& File) {
  std::ifstream in(File, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The item caption's first words on each sheet.
bool StartsWith(const std::string& Text, const std::string& Head) {
  return Text.rfind(Head, 0) == 0;
}

// A line of words far wider than any paper, and a table whose last column stands past it.
const TStrings kWideText = {
    "<h>Notes on the work",
    "The contractor shall verify every dimension on site before fabrication begins and shall "
    "report any discrepancy to the engineer in writing; no member is to be cut, drilled or "
    "welded other than as shown on the drawings without the engineer's written consent.",
    "!2,40,90,130", "<!>Member<!>Section<!>Load<!>Remarks about this member that run on",
    "<!>B1<!>203x133x25 UB<!>12.5 kN<!>Check bearing on the existing wall"};

// The texts a heading prints, its placeholders filled in as the sheet fills them.
class HeadingTexts : public THeadingCanvas {
public:
  explicit HeadingTexts(const THeadingFields& Fields) : fFields(Fields) {}
  std::vector<std::string> Texts;
  void DrawLine(THeadPoint, THeadPoint, const THeadPen&) override {}
  void DrawRectangle(const THeadRect&, const THeadPen&, const THeadBrush&, int) override {}
  void DrawEllipse(const THeadRect&, const THeadPen&, const THeadBrush&) override {}
  void DrawPolygon(const std::vector<THeadPoint>&, const THeadPen&, const THeadBrush&) override {}
  void DrawImage(const THeadingImage&, const THeadRect&, bool) override {}
  void DrawText(const THeadItemText& Item, THeadPoint, int) override {
    Texts.push_back(ExpandHeadingText(Item.Data.Caption, fFields));
  }

private:
  THeadingFields fFields;
};

bool Holds(const std::vector<std::string>& Texts, const std::string& Text) {
  return std::find(Texts.begin(), Texts.end(), Text) != Texts.end();
}

} // namespace

class PrintedSheetsTest : public QObject {
  Q_OBJECT

private:
  kvtest::ProgramHarness harness;
  TMainWin& Win() { return harness.Win(); }
  fs::path pdfDir;

  // The project holding one item of every kind (beams of each kind, three printing their
  // diagrams, one with a padstone and a bearing plate, a column with a base plate, a post, text
  // pages from the project, from a file and in HTML, an OLE page), copied with its storage file
  // and the text page's file; it opens without a message.
  void OpenAllKinds() {
    const fs::path from = kvtest::TestDataPath("projects/all-kinds");
    const fs::path to = harness.dir->path() / "kinds";
    fs::create_directories(to);
    fs::copy_file(from / "ALLKINDS.OLE", to / "ALLKINDS.OLE");
    fs::copy_file(from / "site-notes.txt", to / "site-notes.txt");
    std::string project = kvtest::ReadBytes(from / "ALLKINDS.kvw");
    const std::string mark = "@DIR@";
    project.replace(project.find(mark), mark.size(), to.string());
    kvtest::WriteBytes(to / "ALLKINDS.kvw", project);
    const std::size_t asked = harness.dialogs->ModalCount();
    QVERIFY(Win().OpenFile((to / "ALLKINDS.kvw").string()));
    QCOMPARE(ProjectItems().Count(), 13);
    QTest::qWait(50);
    QVERIFY(!ShellBusy);
    QCOMPARE(harness.dialogs->ModalCount(), asked);
  }

  // Runs a modal dialog's steps once it is showing (looked for every 20 ms, for four seconds).
  template <class Dialog>
  static void WhenShown(std::function<void(Dialog&)> Steps, int Tries = 200) {
    QTimer::singleShot(20, [Steps, Tries] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible()) {
          Steps(*d);
          return;
        }
      if (Tries > 0)
        WhenShown<Dialog>(Steps, Tries - 1);
    });
  }

  // Print Project, then Print with its list active; the PDF file written, empty unless one.
  fs::path PrintProjectToPdf() {
    fs::remove_all(pdfDir);
    Win().Action("actPrintProject")->trigger();
    Win().Action("actPrint")->trigger();
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(pdfDir))
      files.push_back(e.path());
    return files.size() == 1 ? files.front() : fs::path();
  }

  TViewer* PrintList() {
    QMdiSubWindow* sub = Win().SubWindowWithTag(17);
    return sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr;
  }

private slots:
  void init() {
    harness.Start();
    pdfDir = harness.dir->path() / "pdfs";
    SetSettingText(cvPDFDir, pdfDir.string());
    PrintersAvailable = NoPrinters;
  }

  void cleanup() {
    OpenHeadingFileHook = nullptr;
    harness.Stop();
  }

  void everySheetStaysInsideTheFrameOnA4AndLetter_data() {
    QTest::addColumn<bool>("kinds");
    QTest::newRow("demonstration and a wide text") << false;
    QTest::newRow("every item kind") << true;
  }

  void everySheetStaysInsideTheFrameOnA4AndLetter() {
    QFETCH(bool, kinds);
    TTextPage* wide = nullptr;
    if (kinds) {
      OpenAllKinds();
    } else {
      QVERIFY(!harness.OpenDemo().empty());
      wide = dynamic_cast<TTextPage*>(Win().AddItem(PTP));
      QVERIFY(wide);
      wide->CoreText = kWideText;
      SendToMainWindow(WM_CLOSETEXTEDITOR, 0, 0);
    }
    const std::vector<TPrintJob> jobs = Win().ProjectPrintJobs();
    QVERIFY(jobs.size() >= 10);
    for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
      QImage sheet = PageImage(paper);
      const QRect page = sheet.rect();
      for (std::size_t j = 0; j < jobs.size(); ++j) {
        TPrintJob job = jobs[j];
        job.Fonts = PrintSetFonts(1);
        const TPrintLayout layout = LayoutPrintJob(job, &sheet, page);
        const QString where =
            QString("%1 on %2").arg(job.ItemCaption.c_str(), QPageSize(paper).key());
        // Nothing is cut at the border: only tables wider than the smallest scale allows are.
        if (layout.Scale > MinPrintScale)
          QVERIFY2(layout.Reach * layout.Scale <= layout.Body.width() + 1, qPrintable(where));
        // A word wider than the page runs on over rows; the page is not drawn smaller for it.
        if (StartsWith(job.ItemCaption, "11: USER TEXT PAGE")) {
          QCOMPARE(layout.Scale, 1.0);
          QVERIFY(std::any_of(layout.Text.begin(), layout.Text.end(), [](const std::string& l) {
            return l.find(std::string(60, 'A') + " A") != std::string::npos;
          }));
        }
        // A path that fits the page as it is drawn (smaller, for its table) is left whole.
        if (StartsWith(job.ItemCaption, "13: PROJECT TEXT")) {
          QVERIFY(layout.Scale < 1);
          QVERIFY(std::any_of(layout.Text.begin(), layout.Text.end(), [](const std::string& l) {
            return l.find("/issued-for-construction/first-floor-framing-plan-revision-C.pdf") !=
                   std::string::npos;
          }));
        }
        // An HTML page prints as it shows, not its source.
        if (StartsWith(job.ItemCaption, "12: PROJECT TEXT")) {
          for (const std::string& line : job.Lines)
            QVERIFY2(line.find("<p>") == std::string::npos, line.c_str());
          QVERIFY(layout.Document);
          const QString shown = layout.Document->toPlainText();
          QVERIFY(shown.contains("Site visit notes") && shown.contains("solid brickwork,"));
          QVERIFY(!shown.contains("<"));
          // In black on the paper, whatever the screen style's text colour.
          const QPalette screen = QGuiApplication::palette();
          QPalette dark = screen;
          dark.setColor(QPalette::Text, Qt::white);
          QGuiApplication::setPalette(dark);
          sheet.fill(Qt::white);
          QPainter painter(&sheet);
          TPrintJob bare = job;
          bare.Heading = nullptr;
          PaintPrintPage(painter, bare, layout, page, 0);
          painter.end();
          QGuiApplication::setPalette(screen);
          int black = 0;
          for (int y = layout.Body.top(); y <= layout.Body.bottom(); ++y)
            for (int x = layout.Body.left(); x <= layout.Body.right(); ++x)
              black += qGray(sheet.pixel(x, y)) < 64 ? 1 : 0;
          QVERIFY2(black > 100, qPrintable(QString::number(black)));
        }
        // The body lies inside the frame, clear of its stroke.
        int stroke = 0;
        const QRect border = PageBorderRect(DefaultHeading(), page, page.bottom(), &stroke);
        QVERIFY(border.adjusted(stroke, stroke, -stroke, -stroke).contains(layout.Body));
        // Each page's own drawing (the page less its heading and frame) stays in the body.
        TPrintJob bare = job;
        bare.Heading = nullptr;
        for (int i = 0; i < static_cast<int>(layout.Pages.size()); ++i) {
          sheet.fill(Qt::white);
          QPainter painter(&sheet);
          PaintPrintPage(painter, bare, layout, page, i);
          painter.end();
          const QRect drawn = Drawn(sheet);
          QVERIFY2(!drawn.isEmpty() || job.Lines.empty(), job.ItemCaption.c_str());
          QVERIFY2(drawn.isEmpty() || layout.Body.contains(drawn),
                   qPrintable(QString("%1 page %2 on %3: drawn %4,%5 %6x%7")
                                  .arg(job.ItemCaption.c_str())
                                  .arg(i + 1)
                                  .arg(QPageSize(paper).key())
                                  .arg(drawn.x())
                                  .arg(drawn.y())
                                  .arg(drawn.width())
                                  .arg(drawn.height())));
        }
        if (const char* keep = std::getenv("KV_PRINT_SAMPLES");
            keep && wide && j + 1 == jobs.size()) {
          sheet.fill(Qt::white);
          QPainter painter(&sheet);
          PaintPrintPage(painter, job, layout, page, 0);
          painter.end();
          sheet.save(QString("%1/wide-%2.png").arg(keep, QPageSize(paper).key()));
        }
        if (wide != nullptr && job.ItemCaption == wide->GetCaption()) {
          // The sentence wraps; the table is drawn smaller, as far as it must.
          QVERIFY(layout.Text[1].find("<@>") != std::string::npos);
          QVERIFY(layout.Scale < 1 && layout.Scale >= MinPrintScale);
        }
      }
    }
  }

  void longHeadingFieldsKeepClearOfTheirNeighboursAndTheFrame() {
    // A deep project folder and a long site address, against the same heading with them empty.
    const std::string file = "/home/engineer/Documents/Projects/2021/07 Loft conversion at 12 "
                             "Mill Lane for Mrs Smith/Structural calculations/Issue C/LOFT.kvw";
    const std::string address = "Flat 4, The Old Maltings, 12-14 Mill Lane, Lower Upton-on-the-"
                                "Marsh, Demonstration Town, Countyshire, DT12 3AB, United Kingdom";
    for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
      const auto paint = [&](const std::string& Address, const std::string& File) {
        QImage sheet = PageImage(paper);
        sheet.fill(Qt::white);
        PrjInfo.Field[1] = Address; // the site address, %1
        QPainter painter(&sheet);
        THeadingFields fields = StandardHeadingFields(1, "3: STEEL DESIGN", File);
        fields['D'] = "15 Dec 2026"; // the same moment for both
        fields['T'] = "10:15:00";
        PaintHeading(painter, DefaultHeading(), sheet.rect(), fields, sheet.rect().bottom());
        return sheet;
      };
      const QImage plain = paint("", "");
      const QImage full = paint(address, file);
      const int w = plain.width();
      const auto unit = [w](int c) { return c * w / 1000; };
      // What is drawn in a region is the same with the long fields as without them.
      const auto same = [&](const QRect& Region) {
        for (int y = Region.top(); y <= Region.bottom(); ++y)
          for (int x = Region.left(); x <= Region.right(); ++x)
            if (plain.pixel(x, y) != full.pixel(x, y))
              return false;
        return true;
      };
      const QString where = QPageSize(paper).key();
      // The item box (835 to 975 across, 60 to 145 down) holds only its own texts.
      QVERIFY2(same(QRect(QPoint(unit(835), unit(60)), QPoint(unit(975), unit(145)))),
               qPrintable(where));
      // "Printed ..." at the right of the foot line, and the frame's right side, stay as they are.
      int printed = w;
      for (int y = unit(155); y <= unit(175); ++y)
        for (int x = unit(500); x < w; ++x)
          if (qGray(plain.pixel(x, y)) < 128)
            printed = std::min(printed, x);
      QVERIFY(printed < w);
      QVERIFY2(same(QRect(QPoint(printed - 1, unit(155)), QPoint(w - 1, unit(175)))),
               qPrintable(where));
      // Nothing lies past the frame.
      int stroke = 0;
      const QRect border =
          PageBorderRect(DefaultHeading(), full.rect(), full.rect().bottom(), &stroke);
      QVERIFY(same(QRect(QPoint(border.right() + stroke, 0), QPoint(w - 1, unit(200)))));
      if (const char* keep = std::getenv("KV_PRINT_SAMPLES"))
        full.copy(0, 0, w, unit(200)).save(QString("%1/long-fields-%2.png").arg(keep, where));
    }
    PrjInfo.Field[1].clear();
  }

  void eachItemsPagesAreNumberedAndNamedAsOnScreen() {
    QVERIFY(!harness.OpenDemo().empty());
    std::vector<TPrintJob> jobs = Win().ProjectPrintJobs();
    std::vector<std::string> captions;
    for (const TPrintJob& job : jobs)
      captions.push_back(job.ItemCaption);
    // Every item is there; the steel, timber and flitch sheets carry their design windows'
    // captions, not the beam's loads caption.
    const auto has = [&](const std::string& Text) {
      return std::any_of(captions.begin(), captions.end(),
                         [&](const std::string& c) { return c.find(Text) != std::string::npos; });
    };
    for (const char* text : {"ITEM 1: BEAM LOADS", "ITEM 2: BEAM LOADS", "3: STEEL DESIGN",
                             "4: TIMBER DESIGN", "5: TIMBER DESIGN", "6: PROJECT TEXT",
                             "7: COLUMN DESIGN", "8: TIMBER POST", "9: OLE object"})
      QVERIFY2(has(text), text);
    for (const char* text : {"ITEM 3", "ITEM 4", "ITEM 5"})
      QVERIFY2(!has(text), text);

    // Pages: each item's from 1, its pictures going on from its sheets.
    QPdfWriter pdf(QString::fromStdString((harness.dir->path() / "numbers.pdf").string()));
    pdf.setResolution(100);
    for (TPrintJob& job : jobs)
      job.Fonts = PrintSetFonts(1);
    std::vector<int> numbers;
    PrintJobPages(pdf, jobs, &numbers);
    std::vector<int> expected;
    int n = 0;
    for (const TPrintJob& job : jobs) {
      n = job.ContinuesNumbering ? n : 0;
      QPdfWriter probe(QString::fromStdString((harness.dir->path() / "probe.pdf").string()));
      probe.setResolution(100);
      const int pages = static_cast<int>(
          LayoutPrintJob(job, &probe, QRect(0, 0, probe.width(), probe.height())).Pages.size());
      for (int p = 0; p < pages; ++p)
        expected.push_back(++n);
    }
    QCOMPARE(numbers, expected);
    // The column's and the post's section drawings are their page 2.
    for (const char* head : {"7: COLUMN", "8: TIMBER POST"}) {
      std::vector<std::size_t> at;
      for (std::size_t j = 0; j < jobs.size(); ++j)
        if (StartsWith(jobs[j].ItemCaption, head))
          at.push_back(j);
      QCOMPARE(at.size(), std::size_t{2});
      QVERIFY(!jobs[at[0]].ContinuesNumbering);
      QVERIFY(jobs[at[1]].ContinuesNumbering && !jobs[at[1]].Picture.isNull());
    }
    // The flitch beam's calculation runs over two pages, numbered 1 and 2.
    const auto flitch = std::find_if(jobs.begin(), jobs.end(), [](const TPrintJob& j) {
      return StartsWith(j.ItemCaption, "5: TIMBER DESIGN");
    });
    QVERIFY(flitch != jobs.end() && !flitch->ContinuesNumbering);
    const auto at = static_cast<std::size_t>(flitch - jobs.begin());
    std::size_t page = 0;
    for (std::size_t j = 0; j < at; ++j) {
      QPdfWriter probe(QString::fromStdString((harness.dir->path() / "probe.pdf").string()));
      probe.setResolution(100);
      page +=
          LayoutPrintJob(jobs[j], &probe, QRect(0, 0, probe.width(), probe.height())).Pages.size();
    }
    QCOMPARE(numbers.at(page), 1);
    QCOMPARE(numbers.at(page + 1), 2);
  }

  void thePdfFileCarriesTheProjectsTitle() {
    QVERIFY(!harness.OpenDemo().empty());
    PrjInfo.Field[2] = "";
    QCOMPARE(PdfDocumentTitle(Win().ProjectFile()), std::string("DEMO"));
    PrjInfo.Field[2] = "Loft conversion";
    QCOMPARE(PdfDocumentTitle(Win().ProjectFile()), std::string("Loft conversion"));
    const fs::path file = PrintProjectToPdf();
    QVERIFY(!file.empty());
    // The title is written as UTF-16 text after its byte-order mark.
    std::string utf16 = "/Title (\xFE\xFF";
    for (char c : std::string("Loft conversion"))
      utf16 += std::string(1, '\0') + c;
    QVERIFY2(FileText(file).find(utf16 + ")") != std::string::npos, "title not found");
  }

  void pdfPagesTakeThePaperChosenInPageMargins() {
    TPageMargins m = ReadPageMargins();
    m.Paper = "Letter";
    QVERIFY(SavePageMargins(m));
    QCOMPARE(PdfPaperSize().id(), QPageSize::Letter);
    m.Paper = "A4";
    QVERIFY(SavePageMargins(m));
    QCOMPARE(PdfPaperSize().id(), QPageSize::A4);
  }

  void theProjectPrintsOnA4AndOnLetter_data() {
    QTest::addColumn<bool>("kinds");
    QTest::addColumn<int>("least"); // pages
    QTest::newRow("demonstration") << false << 12;
    QTest::newRow("every item kind") << true << 19;
  }

  void theProjectPrintsOnA4AndOnLetter() {
    QFETCH(bool, kinds);
    QFETCH(int, least);
    if (kinds)
      OpenAllKinds();
    else
      QVERIFY(!harness.OpenDemo().empty());
    // Print Project lists every item.
    Win().Action("actPrintProject")->trigger();
    QVERIFY(PrintList());
    const TStrings listed = PrintList()->Lines();
    for (int i = 1; i <= ProjectItems().Count(); ++i) {
      const std::string number = std::to_string(i) + ":";
      QVERIFY2(std::any_of(listed.begin(), listed.end(),
                           [&](const std::string& l) { return StartsWith(l, number); }),
               number.c_str());
    }
    const char* keep = std::getenv("KV_PRINT_SAMPLES"); // a folder to keep the files for review
    for (const auto& [paper, box] :
         {std::pair<std::string, std::string>{"A4", "0 0 595.0"}, {"Letter", "0 0 612.0"}}) {
      TPageMargins m = ReadPageMargins();
      m.Paper = paper;
      QVERIFY(SavePageMargins(m));
      const fs::path file = PrintProjectToPdf();
      QVERIFY(!file.empty());
      if (keep != nullptr)
        fs::copy_file(file, fs::path(keep) / ((kinds ? "kinds-" : "demo-") + paper + ".pdf"),
                      fs::copy_options::overwrite_existing);
      const std::string pdf = FileText(file);
      QVERIFY2(pdf.find("/MediaBox [" + box) != std::string::npos, paper.c_str());
      int pages = 0;
      for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
           at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0 ? 1 : 0;
      // Every item: the beams' sheets and diagrams, the texts, the column's and the post's
      // sheets and drawings, the OLE page.
      QVERIFY2(pages >= least, qPrintable(QString::number(pages)));
    }
  }

  // Print Project of every sheet, from the toolbar's Print with the list active: a window names
  // each page as it is printed, with its sheet. Its Cancel, clicked while the third page is named,
  // stops the run there: no PDF file, whole or part, and no temporary file beside it, and no
  // word of a file written. Printed to the end, the file is there, whole, and every page was named;
  // when the disk fails as the file takes its name, the user is told and nothing is left.
  void printingNamesEachPageAndCancelStopsCleanly_data() {
    QTest::addColumn<int>("cancelAt"); // the page whose naming the user cancels at; 0: none
    QTest::addColumn<bool>("diskFails");
    QTest::newRow("cancelled at page 3") << 3 << false;
    QTest::newRow("printed to the end") << 0 << false;
    QTest::newRow("the disk fails at the end") << 0 << true;
  }

  void printingNamesEachPageAndCancelStopsCleanly() {
    QFETCH(int, cancelAt);
    QFETCH(bool, diskFails);
    QVERIFY(!harness.OpenDemo().empty());
    int pages = 0;
    for (int i = 0; i < ProjectItems().Count(); ++i) {
      TBaseItem* item = ProjectItems().ItemAt(i);
      item->PrtPrjOps = item->ValidPrtOps();
    }
    Win().Action("actPrintProject")->trigger();
    QVERIFY(PrintList());
    fs::remove_all(pdfDir);
    const std::size_t told = harness.dialogs->tasks.size();
    QStringList named;
    bool clicked = false;
    // A timer of no interval runs on every pass of the event loop, so it sees each label the
    // progress window shows before the next one replaces it.
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, [&] {
      QProgressDialog* box = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "PrintProgress" && w->isVisible())
          box = qobject_cast<QProgressDialog*>(w);
      if (!box || clicked)
        return;
      const QString text = box->findChild<QLabel*>("lbPrintPage")->text();
      if (named.isEmpty() || named.back() != text)
        named << text;
      if (cancelAt > 0 && text.startsWith(QString("Printing page %1 of ").arg(cancelAt))) {
        clicked = true;
        QTest::mouseClick(box->findChild<QPushButton*>("btCancelPrint"), Qt::LeftButton);
      }
    });
    watch.start();
    if (diskFails)
      SetReplaceFaultHook(
          [](TSaveStep Step) { return Step == TSaveStep::ReplaceTarget ? EIO : 0; });
    QTest::mouseClick(Win().findChild<QToolButton*>("tbPrint"), Qt::LeftButton);
    SetReplaceFaultHook({});
    watch.stop();
    QTest::qWait(20);
    // The window shows from the start, while the items' sheets and pictures are made; then the
    // pages are named, in order, each with its sheet's caption below.
    QVERIFY(!named.isEmpty());
    QVERIFY2(named.front().startsWith("Preparing item 1 of 9\n"), qPrintable(named.front()));
    const QRegularExpression form("^Printing page (\\d+) of (\\d+)\n\\S");
    int last = 0;
    for (const QString& text : named) {
      if (text.startsWith("Preparing"))
        continue;
      const QRegularExpressionMatch m = form.match(text);
      QVERIFY2(m.hasMatch(), qPrintable(text));
      QCOMPARE(m.captured(1).toInt(), last + 1);
      last = m.captured(1).toInt();
      pages = m.captured(2).toInt();
    }
    QVERIFY(pages >= 20);
    for (QWidget* w : QApplication::topLevelWidgets())
      QVERIFY(!(w->objectName() == "PrintProgress" && w->isVisible()));
    std::vector<fs::path> files;
    if (fs::exists(pdfDir))
      for (const auto& e : fs::directory_iterator(pdfDir))
        files.push_back(e.path());
    if (cancelAt > 0) {
      QVERIFY(clicked);
      QCOMPARE(last, cancelAt);
      QVERIFY2(files.empty(), files.empty() ? "" : files.front().c_str());
      QCOMPARE(harness.dialogs->tasks.size(), told);
    } else if (diskFails) {
      QCOMPARE(last, pages);
      QVERIFY2(files.empty(), files.empty() ? "" : files.front().c_str());
      QCOMPARE(harness.dialogs->tasks.size(), told + 1);
      QCOMPARE(harness.dialogs->tasks.back().Title, std::string("Print failed"));
    } else {
      QCOMPARE(last, pages);
      QCOMPARE(files.size(), std::size_t(1));
      const std::string pdf = FileText(files.front());
      QVERIFY(StartsWith(pdf, "%PDF-"));
      QVERIFY(pdf.find("%%EOF") != std::string::npos);
      QCOMPARE(harness.dialogs->tasks.size(), told + 1);
      QCOMPARE(harness.dialogs->tasks.back().Title, std::string("Printed to PDF file"));
    }
  }

  void editOnThePrintListChoosesTheSheets() {
    QVERIFY(!harness.OpenDemo().empty());
    for (int i = 0; i < ProjectItems().Count(); ++i)
      ProjectItems().ItemAt(i)->PrtPrjOps = 0; // as in files that mark nothing
    Win().SetModified(false);
    Win().Action("actPrintProject")->trigger();
    TViewer* list = PrintList();
    QVERIFY(list);
    QCOMPARE(QString::fromStdString(list->Lines().front()),
             QString("Nothing has been marked for printing"));
    // The toolbar's Edit with the list active: tick all, then leave out the post.
    WhenShown<TPrintItemsDlg>([](TPrintItemsDlg& d) {
      QVERIFY(d.tvSheets->topLevelItemCount() >= 10);
      d.btAll->click();
      for (int i = 0; i < d.tvSheets->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = d.tvSheets->topLevelItem(i);
        if (node->text(0).contains("Post"))
          node->setCheckState(0, Qt::Unchecked);
      }
      d.btOK->click();
    });
    QVERIFY(Win().Action("actEdit")->isEnabled());
    Win().Action("actEdit")->trigger();
    QVERIFY(Win().Modified());
    for (int i = 0; i < ProjectItems().Count(); ++i) {
      TBaseItem* item = ProjectItems().ItemAt(i);
      QCOMPARE(item->PrtPrjOps, item->What() == whTimPost ? 0 : item->DefPrint());
    }
    QVERIFY(PrjInfo.PrtPrjIncSummary);
    QVERIFY(list == PrintList());
    QVERIFY(list->Lines() == ProjectItems().PrtPrjListLines());
    QVERIFY(list->Lines().front().find("have been marked for printing") != std::string::npos);
    // The list's own menu entry opens the same choice; Cancel changes nothing.
    WhenShown<TPrintItemsDlg>([](TPrintItemsDlg& d) {
      d.btNone->click();
      d.btCancel->click();
    });
    SendToMainWindow(WM_VIEWERCOMMAND, WM_EDITACTIVEITEM, 17);
    QCOMPARE(ProjectItems().ItemAt(2)->PrtPrjOps, 4);
  }

  void theListFollowsAnImport() {
    QVERIFY(!harness.OpenDemo().empty());
    Win().Action("actPrintProject")->trigger();
    TViewer* list = PrintList();
    QVERIFY(list);
    const TStrings before = list->Lines();
    fs::create_directories(harness.dir->path() / "other");
    const std::string source = kvtest::CopyDemoProject(harness.dir->path() / "other").string();
    WhenShown<TImportForm>([source](TImportForm& f) {
      f.LoadFile(source);
      QVERIFY(f.AdvListBox1->count() == 9);
      f.AdvListBox1->item(2)->setCheckState(Qt::Checked); // the steel beam
      f.btAdd->click();
      f.btClose->click();
    });
    Win().Action("actImport")->trigger();
    QCOMPARE(ProjectItems().Count(), 10);
    QVERIFY(PrintList() == list);
    QVERIFY(list->Lines() != before);
    QVERIFY(list->Lines() == ProjectItems().PrtPrjListLines());
    QVERIFY(std::any_of(list->Lines().begin(), list->Lines().end(),
                        [](const std::string& l) { return l.find("10:") != std::string::npos; }));
  }

  void aNewUserPutsThePracticeNameInTheHeading() {
    // No heading file yet: the built-in heading is in use.
    QVERIFY(DefaultHeading().FileName.empty() || !fs::exists(DefaultHeading().FileName));
    std::string edited;
    OpenHeadingFileHook = [&edited](const std::string& File) {
      std::string text = FileText(File);
      const std::string from = "Substitute your name here";
      const auto at = text.find(from);
      if (at == std::string::npos)
        return false;
      text.replace(at, from.size(),
                   "Hartley & Rowe Consulting Engineers"); // as a text editor saves
      std::ofstream(File, std::ios::binary) << text;
      edited = File;
      return true;
    };
    WhenShown<THeadingDesignerDlg>([](THeadingDesignerDlg& d) {
      // The user's own file, made from the built-in heading, is listed and chosen.
      QVERIFY(d.lbHeadings->count() >= 2);
      QCOMPARE(d.lbHeadings->currentItem()->text(), QString("SampleHeading1"));
      QVERIFY(d.btEdit->isEnabled());
      d.btEdit->click();
      d.btOK->click();
    });
    Win().Action("actHeadingDesigner")->trigger();
    QVERIFY(!edited.empty());
    QCOMPARE(fs::path(edited).filename().string(), std::string("SampleHeading1.svg"));
    QCOMPARE(DefaultHeading().FileName, edited);
    bool shown = false;
    for (const auto& item : DefaultHeading().Items)
      shown = shown || item->Data.Caption == "Hartley & Rowe Consulting Engineers";
    QVERIFY(shown);

    // Edited again while the program runs: the next printed sheet reads it.
    std::string text = FileText(edited);
    text.replace(text.find("Hartley & Rowe"), 14, "Hartley and Rowe");
    std::ofstream(edited, std::ios::binary) << text;
    // A stamp the earlier write cannot share, however coarse the file system's clock.
    fs::last_write_time(edited, fs::last_write_time(edited) + std::chrono::seconds(5));
    QVERIFY(!harness.OpenDemo().empty());
    QVERIFY(!PrintProjectToPdf().empty());
    shown = false;
    for (const auto& item : DefaultHeading().Items)
      shown = shown || item->Data.Caption == "Hartley and Rowe Consulting Engineers";
    QVERIFY(shown);

    // User Setup's heading box lists it.
    QStringList names;
    WhenShown<QDialog>([&names](QDialog& d) {
      auto* box = d.findChild<QComboBox*>("coHeading");
      QVERIFY(box);
      for (int i = 0; i < box->count(); ++i)
        names << box->itemText(i);
      d.reject();
    });
    Win().Action("actUserSetup")->trigger();
    QVERIFY2(names.contains("SampleHeading1"), qPrintable(names.join(",")));
  }

  // The practice types its lines into the designer: the picture shows them as they print, OK
  // writes the user's heading file, and the next sheet's heading carries them.
  void thePracticeTypesItsLinesInTheHeadingDesigner() {
    // A user who never set the heading: the built-in one in use, no heading file of their own.
    std::error_code ec;
    fs::remove(HeadingFolderWithSlash() + "SampleHeading1.svg", ec);
    QVERIFY(UseHeadingFile(""));
    QVERIFY(!harness.OpenDemo().empty());
    const std::vector<std::string> typed = {"Hartley & Rowe <Consulting>", "1 Mill Lane, Leeds",
                                            "Tel 0113 496 0000"};
    int previewInk = 0;
    bool shown = false;
    WhenShown<THeadingDesignerDlg>([&](THeadingDesignerDlg& d) {
      shown = true;
      QCOMPARE(d.edName->text(), QString("Substitute your name here"));
      QCOMPARE(d.edAddress->text(), QString("Substitute your address here"));
      QVERIFY(d.edPhone->text().isEmpty());
      const QImage before = d.pbPreview->grab().toImage();
      // Each line as the user types it: a click into the box, all of it selected, typed over.
      QLineEdit* edits[] = {d.edName, d.edAddress, d.edPhone};
      for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(edits[i], Qt::LeftButton);
        QTest::keyClick(edits[i], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edits[i], QString::fromStdString(typed[i]));
      }
      QVERIFY(PracticeLines(d.PreviewHeading()) == typed);
      // The picture changed where the name stands: it draws the typed lines, not the old ones.
      const QImage now = d.pbPreview->grab().toImage();
      QCOMPARE(now.size(), before.size());
      for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
          previewInk += now.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
      // KV_SCREEN_SHOTS names a folder for the whole screen with the dialog at its least size and
      // at a large one (run on a display, as Xvfb with QT_QPA_PLATFORM=xcb, to look at it).
      if (const char* shots = std::getenv("KV_SCREEN_SHOTS")) {
        for (const QSize size : {d.minimumSizeHint(), QSize(800, 600)}) {
          d.resize(size);
          QTest::qWait(500);
          QGuiApplication::primaryScreen()->grabWindow(0).save(
              QString("%1/heading-designer-%2x%3.png")
                  .arg(shots)
                  .arg(size.width())
                  .arg(size.height()));
        }
      }
      // Enter in the last box is OK.
      QTest::keyClick(d.edPhone, Qt::Key_Return);
    });
    Win().Action("actHeadingDesigner")->trigger();
    QVERIFY(shown);
    QVERIFY2(previewInk > 50, qPrintable(QString::number(previewInk)));
    const std::string file = DefaultHeading().FileName;
    QCOMPARE(fs::path(file).filename().string(), std::string("SampleHeading1.svg"));
    QVERIFY(PracticeLines(DefaultHeading()) == typed);
    QVERIFY(FileText(file).find("Hartley &amp; Rowe &lt;Consulting&gt;") == std::string::npos);
    QVERIFY(FileText(file).find("Hartley & Rowe &lt;Consulting&gt;") != std::string::npos);

    // The next sheet: its heading prints the practice's lines and no "Substitute".
    const std::vector<TPrintJob> jobs = Win().ProjectPrintJobs();
    QVERIFY(!jobs.empty() && jobs.front().Heading);
    HeadingTexts page(StandardHeadingFields(1, jobs.front().ItemCaption, jobs.front().ProjectFile));
    jobs.front().Heading->Render({&page, nullptr, {0, 0, 2000, 366}});
    for (const std::string& line : typed)
      QVERIFY2(Holds(page.Texts, line), line.c_str());
    for (const std::string& t : page.Texts)
      QVERIFY2(t.find("Substitute") == std::string::npos, t.c_str());
    QVERIFY(!PrintProjectToPdf().empty());

    // Opened again, the designer shows the lines; typing and Cancel change nothing.
    const std::string before = FileText(file);
    WhenShown<THeadingDesignerDlg>([](THeadingDesignerDlg& d) {
      QCOMPARE(d.edAddress->text(), QString("1 Mill Lane, Leeds"));
      QTest::mouseClick(d.edAddress, Qt::LeftButton);
      QTest::keyClicks(d.edAddress, " and Bradford");
      QTest::keyClick(d.edAddress, Qt::Key_Escape);
    });
    Win().Action("actHeadingDesigner")->trigger();
    QCOMPARE(FileText(file), before);
    QVERIFY(PracticeLines(DefaultHeading()) == typed);
  }
};

QTEST_MAIN(PrintedSheetsTest)
#include "PrintedSheetsTest.moc"
