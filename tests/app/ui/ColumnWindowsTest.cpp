// The steel column's and timber post's output windows through the program's own wiring on the
// offscreen platform: their hints, help topics and commands, the section pictures they hand out,
// and the page of the section drawing printed after their calculation.
#include "ProgramHarness.h"
#include "columns/KVHLBaseStanch.h"
#include "columns/KVTimberPost.h"
#include "columns/ui/SectionPictures.h"
#include "foundation/JPEGImage.h"
#include "shell/KVMessages.h"
#include "shell/ui/Viewer.h"
#include "shell/ui/ViewerPrint.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

bool NoPrinters() {
  return false;
}

// The command of a menu that posts this message, nullptr when there is none.
QAction* Command(const QMenu* Menu, unsigned Message) {
  for (QAction* a : Menu->actions())
    if (a->objectName() == QString("cmd%1").arg(Message))
      return a;
  return nullptr;
}

bool HasCommand(const QMenu* Menu, unsigned Message) {
  return Command(Menu, Message) != nullptr;
}

// Pages of every PDF file in a folder: page objects, not the page tree ("/Pages").
int PdfPageCount(const fs::path& Folder) {
  int pages = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(Folder, ec)) {
    QFile file(QString::fromStdString(e.path().string()));
    if (e.path().extension() == ".pdf" && file.open(QIODevice::ReadOnly))
      pages += static_cast<int>(
          QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page(?!s)")));
  }
  return pages;
}

bool Dark(const QImage& Image, int X, int Y) {
  return qGray(Image.pixel(X, Y)) < 100;
}
bool Light(const QImage& Image, int X, int Y) {
  return qGray(Image.pixel(X, Y)) > 200;
}

// The length of the run of dark pixels through (X, Y), along the row or down the column.
int DarkRun(const QImage& Image, int X, int Y, bool AlongRow) {
  if (!Dark(Image, X, Y))
    return 0;
  int lo = AlongRow ? X : Y;
  int hi = lo;
  const auto dark = [&](int v) { return AlongRow ? Dark(Image, v, Y) : Dark(Image, X, v); };
  const int end = AlongRow ? Image.width() : Image.height();
  while (lo > 0 && dark(lo - 1))
    --lo;
  while (hi + 1 < end && dark(hi + 1))
    ++hi;
  return hi - lo + 1;
}

} // namespace

class ColumnWindowsTest : public QObject {
  Q_OBJECT

private:
  kvtest::ProgramHarness harness;

  TMainWin& Win() { return harness.Win(); }

  TViewer* ViewerOf(TBaseItem* Item) {
    QMdiSubWindow* sub = Win().SubWindowWithTag(Item->WinNo());
    return sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr;
  }

  // Shows the item in its window and makes that the active one.
  TViewer* Show(TBaseItem* Item) {
    Item->Disp(true);
    Win().MdiArea()->setActiveSubWindow(Win().SubWindowWithTag(Item->WinNo()));
    Win().ActiveFormChanged();
    return ViewerOf(Item);
  }

  // The demonstration project's column C1 (item 7) and post (item 8).
  TBaseStanchion* Column() { return dynamic_cast<TBaseStanchion*>(ProjectItems().ItemAt(6)); }
  TKVTimberPost* Post() { return dynamic_cast<TKVTimberPost*>(ProjectItems().ItemAt(7)); }

  // Prints into a fresh folder (the active window, or the project) and counts the pages written.
  int PrintedPages(bool Project) {
    static int run = 0;
    const fs::path pdfs = harness.dir->path() / ("pdf" + std::to_string(++run));
    SetSettingText(cvPDFDir, pdfs.string());
    if (Project)
      Win().PrintProject();
    else
      Win().PrintActiveWindow();
    return PdfPageCount(pdfs);
  }

private slots:
  void init() {
    harness.Start();
    QVERIFY(!harness.OpenDemo().empty());
    QVERIFY(Column() != nullptr);
    QVERIFY(Post() != nullptr);
  }
  void cleanup() { harness.Stop(); }

  void columnWindowShowsItsHintHelpTopicAndCommands() {
    TBaseStanchion* column = Column();
    TViewer* v = Show(column);
    QVERIFY(v != nullptr);
    QCOMPARE(v->Content, vcStanchion);
    QCOMPARE(v->HelpContext(), 100031);
    // The location, the section to use and the base plate under it, one to a line; the
    // project-manager line is the long hint.
    const QString tip = v->toolTip();
    QVERIFY2(tip.startsWith("C1 Stanchion under B3\nUse 152 x 152 x 23 UC"), qPrintable(tip));
    QVERIFY2(tip.contains("\non 175 x 175 x 5mm base plate"), qPrintable(tip));
    QCOMPARE(v->statusTip().toStdString(), column->PrjMgrLine());
    for (unsigned c : {WM_EDITACTIVEITEM, WM_STEELCHECK, WM_PRINTACTIVE, WM_TOGGLEDETAILS})
      QVERIFY2(HasCommand(v->View1(), c), qPrintable(QString::number(c)));
    for (unsigned c : {WM_EDITACTIVEITEM, WM_STEELCHECK, WM_TOGGLEDETAILS})
      QVERIFY2(HasCommand(v->Popup1(), c), qPrintable(QString::number(c)));
    QVERIFY(!HasCommand(v->Popup1(), WM_PRINTACTIVE));
  }

  void postWindowHasTheTimberMenuAndSwitchesItsView() {
    TKVTimberPost* post = Post();
    post->Data->SetShowDetails(true);
    TViewer* v = Show(post);
    QVERIFY(v != nullptr);
    QCOMPARE(v->Content, vcTimPost);
    QCOMPARE(v->ColorNo(), 29);
    QCOMPARE(v->HelpContext(), 100035);
    QCOMPARE(v->View1()->title(), QString("&Timber"));
    const std::string hint = post->ViewerHint();
    QCOMPARE(v->toolTip(),
             QString::fromStdString(hint.substr(0, hint.find('|'))).replace('\r', '\n'));
    QVERIFY(v->toolTip().contains("\nAxial load = "));
    QCOMPARE(v->statusTip().toStdString(), post->PrjMgrLine());
    QVERIFY(v->Lines() == post->PrintLines);
    for (unsigned c : {WM_EDITACTIVEITEM, WM_PRINTACTIVE, WM_SHOWSUMMARYONLY})
      QVERIFY2(HasCommand(v->View1(), c), qPrintable(QString::number(c)));
    QVERIFY(!HasCommand(v->View1(), WM_SHOWDETAILED));
    QVERIFY(HasCommand(v->Popup1(), WM_EDITACTIVEITEM));
    QVERIFY(!HasCommand(v->Popup1(), WM_PRINTACTIVE));

    // "Show summary only" shows the summary, and the menu then offers the details.
    Command(v->View1(), WM_SHOWSUMMARYONLY)->trigger();
    QTRY_VERIFY(!post->Data->ShowDetails());
    QTRY_VERIFY(v->Lines() == post->DispLines);
    QVERIFY(HasCommand(v->View1(), WM_SHOWDETAILED));
    QVERIFY(HasCommand(v->Popup1(), WM_SHOWDETAILED));
    QVERIFY(!HasCommand(v->View1(), WM_SHOWSUMMARYONLY));
    Command(v->Popup1(), WM_SHOWDETAILED)->trigger();
    QTRY_VERIFY(post->Data->ShowDetails());
    QTRY_VERIFY(v->Lines() == post->PrintLines);
  }

  // A 152x152x23 UC (D 152.4, B 152.2, t 5.8, T 6.8, r 7.6 mm) on the printed page of 2400 x 1800
  // pixels: the drawing's frame is the middle three quarters of the height, 1350 pixels for D, so
  // 8.858 pixels a mm: B 1348, T 60.2, t 51.4 and r 67.3 pixels.
  void printedSectionIsDrawnAtPrintResolutionAndTrueProportion() {
    const QImage page = PrintedSectionPicture(*Column());
    if (const char* shots = std::getenv("KV_SECTION_SHOTS"))
      page.save(QString("%1/printed.png").arg(shots));
    QCOMPARE(page.size(), QSize(2400, 1800));
    QVERIFY(std::abs(page.dotsPerMeterX() * 0.0254 - 300) < 1); // 300 pixels an inch
    const double mm = 1350 / 152.4;
    const auto near = [](int Measured, double Expected) {
      return std::abs(Measured - Expected) <= 2.0;
    };
    int left = page.width(), right = -1, top = page.height(), bottom = -1;
    for (int y = 0; y < page.height(); y += 1)
      for (int x = 0; x < page.width(); x += 1)
        if (Dark(page, x, y)) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    QVERIFY2(near(bottom - top + 1, 152.4 * mm), qPrintable(QString::number(bottom - top + 1)));
    QVERIFY2(near(right - left + 1, 152.2 * mm), qPrintable(QString::number(right - left + 1)));
    QCOMPARE(top, 225);
    const int flange = DarkRun(page, left + 20, top + 5, false);
    QVERIFY2(near(flange, 6.8 * mm), qPrintable(QString::number(flange)));
    const int web = DarkRun(page, (left + right) / 2, (top + bottom) / 2, true);
    QVERIFY2(near(web, 5.8 * mm), qPrintable(QString::number(web)));
    QVERIFY(Light(page, (left + right) / 2 - 200, (top + bottom) / 2)); // the space by the web
    // Two pixels below the flange the root radii widen the web by r - sqrt(r^2 - (r - 2)^2),
    // 51 pixels, on each side.
    const double r = 7.6 * mm;
    const double root = r - std::sqrt(r * r - (r - 2) * (r - 2));
    const int rooted = DarkRun(page, (left + right) / 2, top + flange + 2, true);
    QVERIFY2(std::abs(rooted - (5.8 * mm + 2 * root)) <= 4, qPrintable(QString::number(rooted)));

    // A beam prints no section page.
    QVERIFY(PrintedSectionPicture(*ProjectItems().ItemAt(0)).isNull());
  }

  void columnAndPostHandOutTheirSectionPicturesAsJpeg() {
    std::unique_ptr<TJPEGImage> picture(
        dynamic_cast<TShellColumn*>(Column())->JPEG(1, 800 | (600 << 16)));
    QVERIFY(picture != nullptr);
    QImage column;
    QVERIFY(column.loadFromData(QByteArray::fromStdString(picture->Bytes), "JPG"));
    QCOMPARE(column.size(), QSize(800, 600));
    // Frame 75 to 525 (450 pixels for D, 2.953 a mm): the top flange 20 pixels deep, the web 17
    // wide at the centre, white beside the web and above the frame.
    QVERIFY(Dark(column, 400, 80));
    QVERIFY(Dark(column, 400, 300));
    QVERIFY(Dark(column, 220, 520));
    QVERIFY(Light(column, 340, 300));
    QVERIFY(Light(column, 400, 60));
    if (const char* shots = std::getenv("KV_SECTION_SHOTS"))
      column.save(QString("%1/column.jpg").arg(shots));

    // The demonstration post, two members 2*47 = 94 by 100 mm, in 700 x 600: its frame is 100 to
    // 600 across and 100 to 500 down, so 4 pixels a mm: a timber face 376 by 400 about the centre,
    // the joint of the two members down its middle.
    TKVTimberPost* post = Post();
    QCOMPARE(post->b, 94.0f);
    QCOMPARE(post->d, 100.0f);
    picture.reset(dynamic_cast<TShellColumn*>(post)->JPEG(1, 700 | (600 << 16)));
    QVERIFY(picture != nullptr);
    QImage timber;
    QVERIFY(timber.loadFromData(QByteArray::fromStdString(picture->Bytes), "JPG"));
    QCOMPARE(timber.size(), QSize(700, 600));
    const QColor face = timber.pixelColor(350 - 94, 300);
    QVERIFY2(std::abs(face.red() - 222) < 12 && std::abs(face.blue() - 135) < 12,
             qPrintable(face.name()));
    QVERIFY(Light(timber, 350 - 188 - 10, 300)); // left of the face
    QVERIFY(Light(timber, 350, 300 - 200 - 10)); // above it
    QVERIFY(Dark(timber, 350 - 188 + 1, 300));   // its outline
    QVERIFY(Dark(timber, 350, 300));             // the joint
    if (const char* shots = std::getenv("KV_SECTION_SHOTS"))
      timber.save(QString("%1/post.jpg").arg(shots));
  }

  // Printing a column's or post's window adds the page of its section after the calculation;
  // printing the project adds it only where the calculation itself is marked.
  void printingAddsTheSectionPageAfterTheCalculation() {
    const auto printers = PrintersAvailable;
    PrintersAvailable = NoPrinters;
    const auto pictures = ItemDiagramPicture;
    for (TBaseItem* item : {static_cast<TBaseItem*>(Column()), static_cast<TBaseItem*>(Post())}) {
      Show(item);
      ItemDiagramPicture = nullptr;
      const int sheet = PrintedPages(false);
      QVERIFY(sheet >= 1);
      ItemDiagramPicture = pictures;
      QCOMPARE(PrintedPages(false), sheet + 1);
    }

    PrjInfo.PrtPrjIncSummary = false;
    for (int i = 0; i < ProjectItems().Count(); ++i)
      ProjectItems().ItemAt(i)->PrtPrjOps = 0;
    TBaseItem* column = Column();
    Show(column);
    ItemDiagramPicture = nullptr;
    const int sheet = PrintedPages(false);
    ItemDiagramPicture = pictures;
    column->PrtPrjOps = 64;
    QCOMPARE(PrintedPages(true), sheet + 1);
    column->PrtPrjOps = 1; // the page heading alone
    QCOMPARE(PrintedPages(true), 1);
    PrintersAvailable = printers;
  }
};

QTEST_MAIN(ColumnWindowsTest)
#include "ColumnWindowsTest.moc"
