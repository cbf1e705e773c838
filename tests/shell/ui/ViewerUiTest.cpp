// The output window, its markup canvas, the heading painter and printed pages, on the offscreen
// platform; painters draw into images.
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "shell/AdvHeading.h"
#include "shell/KVMessages.h"
#include "shell/ViewerLayout.h"
#include "shell/ui/HeadingPainter.h"
#include "shell/ui/QtMarkupCanvas.h"
#include "shell/ui/Viewer.h"
#include "shell/ui/ViewerPrint.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QProgressDialog>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct TRecordedMsg {
  unsigned Msg;
  std::intptr_t W;
  std::intptr_t L;
};

// Records what reaches the main window; answers the item-window area's size.
class TRecordingMain : public TMainMsgHandler {
public:
  std::vector<TRecordedMsg> Messages;
  std::intptr_t HandleMainMessage(unsigned Msg, std::intptr_t W, std::intptr_t L) override {
    Messages.push_back({Msg, W, L});
    if (Msg == WM_GETCLIENTWIDTH) {
      return 700;
    }
    if (Msg == WM_GETCLIENTHEIGHT) {
      return 500;
    }
    return 0;
  }
  bool Got(unsigned Msg, std::intptr_t W, std::intptr_t L) const {
    for (const auto& m : Messages) {
      if (m.Msg == Msg && m.W == W && m.L == L) {
        return true;
      }
    }
    return false;
  }
  bool Got(unsigned Msg) const {
    for (const auto& m : Messages) {
      if (m.Msg == Msg) {
        return true;
      }
    }
    return false;
  }
};

QImage PaintViewer(TViewer& v) {
  QImage image(v.width(), v.height(), QImage::Format_RGB32);
  QPainter painter(&image);
  v.PaintArea(painter, image.rect());
  return image;
}

// Pixels darker than mid-grey: drawn text.
int DarkPixels(const QImage& image, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) {
        ++n;
      }
    }
  }
  return n;
}

TStrings Page(int n, const std::string& prefix = "Line ") {
  TStrings lines = {"!4,-40", "<h>Calculation", ""};
  for (int i = 0; i < n; ++i) {
    lines.push_back(prefix + std::to_string(i) + "<!>M<!>" + std::to_string(i * 3) + " kNm");
  }
  return lines;
}

} // namespace

class ViewerUiTest : public QObject {
  Q_OBJECT

private slots:
  void init() {
    ResetSettingsToStart(1920, 1080);
    SetViewerDefaults();
    SetSettingFontText(cvFontNormal, "Arial,10,,0");
    main = std::make_unique<TRecordingMain>();
    SetMainWindow(main.get());
  }
  void cleanup() {
    SetMainWindow(nullptr);
    main.reset();
  }

  void colourNumbersOutsideTheTableAreRejected() {
    TViewer v;
    v.SetColorNo(21);
    v.SetShowHeading(false);
    v.resize(300, 200);
    QCOMPARE(PaintViewer(v).pixelColor(150, 150), QColor(249, 231, 249));
    try {
      v.SetColorNo(40);
      QFAIL("colour 40 accepted");
    } catch (const std::invalid_argument& e) {
      QCOMPARE(QString(e.what()), QString("Invalid Viewer colour 40"));
    }
    QCOMPARE(v.ColorNo(), 21);
  }

  // The window keeps what it learned of its lines between layouts; every way of changing the
  // lines must make it look again at the lines that changed. Each step is painted as the user
  // would see it, and the layout checked against the lines as they now are.
  void layoutFollowsEveryChangeOfTheLines() {
    TViewer v;
    v.SetShowHeading(false);
    v.resize(600, 400);
    const auto shown = [&v](int longest, std::size_t lines) {
      PaintViewer(v);
      return v.LineLayout().LongestLine == longest && v.LineLayout().Baselines.size() == lines;
    };
    TStrings lines = {"!50", "x"};
    v.AddLines(&lines, true, true);
    QVERIFY(shown(50, 2)); // the tab stop at column 50 is the widest, and has no height
    const int bottom = v.LineLayout().Bottom;

    lines = {"!50", "short"};
    v.AddLines(&lines, true, true);
    QVERIFY(shown(50, 2));
    lines = {"ab", "x"}; // the first line is no longer a tab-stop line
    v.AddLines(&lines, true, true);
    QVERIFY(shown(2, 2));
    QCOMPARE(v.LineLayout().Bottom, bottom + v.Metrics().LineSpacePix);

    lines = {std::string(25, 'w')};
    v.AddLines(&lines, false, true);
    QVERIFY(shown(25, 3));
    v.InsertLine(std::string(30, 'i'));
    QVERIFY(shown(30, 4));
    v.AppendFrom({std::string(35, 'f')});
    QVERIFY(shown(35, 5));
    v.AddLine(std::string(40, 'g'));
    QVERIFY(shown(40, 6));
    v.Clear();
    v.AddLine("abc");
    QVERIFY(shown(3, 1));

    QTemporaryDir dir;
    const QString file = dir.filePath("sheet.txt");
    {
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write("twelve chars\r\n!7\r\n");
    }
    QVERIFY(v.ReadFromFile(file.toStdString()));
    QVERIFY(shown(12, 2));
    v.AddLines(nullptr, true, true);
    QVERIFY(shown(1, 1));
  }

  // A long text of wrapped paragraphs is shown at once with most of them estimated, and measured
  // in rounds while the window answers. Each round lays the whole text out again, so a long text
  // must take a handful of rounds, not one per few hundred paragraphs.
  void aLongTextIsMeasuredInAHandfulOfRounds() {
    TStrings lines;
    for (int i = 0; i < 10000; ++i) {
      lines.push_back("<@>Paragraph " + std::to_string(i) + " of a long note that wraps " +
                      std::string(static_cast<std::size_t>(i % 90), 'i') + " at the edge");
    }
    TViewer v;
    v.SetShowHeading(false);
    v.resize(400, 300);
    v.show();
    v.AddLines(&lines, true, true);
    QVERIFY(v.LineLayout().Estimated > 0);
    int rounds = 0;
    while (v.LineLayout().Estimated > 0 && rounds < 100) {
      QApplication::processEvents();
      ++rounds;
    }
    QCOMPARE(v.LineLayout().Estimated, std::size_t{0});
    QVERIFY2(rounds <= 20, qPrintable(QString("%1 rounds").arg(rounds)));
  }

  void paintsTheHeadingAboveTheLines() {
    TViewer v;
    v.resize(600, 500);
    v.AddLines(nullptr, true, true);
    QCOMPARE(v.Lines(), TStrings{" "}); // no list: one line of a single space
    TStrings lines = Page(5);
    v.AddLines(&lines, true, true);
    const QImage image = PaintViewer(v);
    const int headingHeight = HeadingHeight(DefaultHeading(), v.width());
    QVERIFY(v.HeadingOffset() > headingHeight);
    // The heading's panel colour, clear of its texts, and the first line below the heading.
    QCOMPARE(image.pixelColor(v.width() * 300 / 1000, v.width() * 140 / 1000),
             QColor(249, 247, 235));
    QVERIFY(DarkPixels(image, QRect(0, v.HeadingOffset(), 300, 40)) > 20);
    QCOMPARE(DarkPixels(image, QRect(0, v.HeadingOffset() - 8, 600, 6)), 0);
  }

  void horizontalPanelFollowsTheWidestLine() {
    TViewer v;
    v.SetShowHeading(false); // a heading keeps a readable width of its own
    v.resize(300, 300);
    v.show();
    TStrings wide = {std::string(200, 'W')};
    v.AddLines(&wide, true, true);
    QVERIFY(v.HorzPanel()->isVisibleTo(&v));
    v.HorzBar()->setValue(100);
    TStrings narrow = {"short"};
    v.AddLines(&narrow, true, true);
    QVERIFY(!v.HorzPanel()->isVisibleTo(&v));
    QCOMPARE(v.HorzBar()->value(), 0);
  }

  void keysAndWheelScrollOrAskTheMainWindow() {
    TViewer v;
    v.resize(400, 300);
    v.show();
    TStrings lines = Page(200);
    v.AddLines(&lines, true, true);
    QVERIFY(v.VertBar()->isVisibleTo(&v));
    QTest::keyClick(&v, Qt::Key_Up);
    QCOMPARE(v.VertBar()->value(), 0); // below one line spacing: nothing
    QTest::keyClick(&v, Qt::Key_Down);
    QCOMPARE(v.VertBar()->value(), v.Metrics().LineSpacePix);
    QTest::keyClick(&v, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(v.VertBar()->value(), v.VertBar()->maximum() - v.VertBar()->pageStep());
    QTest::keyClick(&v, Qt::Key_Home);
    QCOMPARE(v.VertBar()->value(), 0);

    const auto wheel = [&v](int delta, Qt::KeyboardModifiers mods) {
      QWheelEvent e(QPointF(10, 10), v.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                    Qt::NoButton, mods, Qt::NoScrollPhase, false);
      QApplication::sendEvent(&v, &e);
    };
    wheel(-120, Qt::NoModifier);
    QCOMPARE(v.VertBar()->value(), v.VertBar()->singleStep());
    wheel(120, Qt::ShiftModifier);
    QVERIFY(!main->Got(WM_OUTPUTFONTLARGER) && !main->Got(WM_OUTPUTFONTSMALLER));
    wheel(120, Qt::ControlModifier);
    QVERIFY(main->Got(WM_OUTPUTFONTLARGER));
  }

  void itemCommandsArePostedWithTheWindowsTag() {
    TViewer v;
    v.SetTag(140);
    QCOMPARE(v.View1()->actions().size(), 5);
    QVERIFY(v.View1()->isEnabled());
    v.AddMenuLine("-", "", -1, 0, 0, "");
    v.AddMenuLine("Show &loading diagram", "Ctrl+L", 3, WM_SHOWLOADDIAG, 0, "Loading diagram");
    v.AddMenuLine("", "", -1, 99, 0, ""); // no caption: nothing
    v.AddPopupLine("Copy to Clipboard", WM_COPYVIEWERTEXT, -1);
    QCOMPARE(v.View1()->actions().size(), 7);
    v.View1()->actions().back()->trigger();
    v.Popup1()->actions().back()->trigger();
    QVERIFY(!main->Got(WM_VIEWERCOMMAND)); // posted, not sent
    DispatchPostedMessages();
    QVERIFY(main->Got(WM_VIEWERCOMMAND, WM_SHOWLOADDIAG, 140));
    QVERIFY(main->Got(WM_VIEWERCOMMAND, WM_COPYVIEWERTEXT, 140));

    v.RebuildMenu(); // items' commands go; the five fixed ones stay
    QCOMPARE(v.View1()->actions().size(), 5);
    v.findChild<QAction*>("miNext")->trigger();
    QVERIFY(main->Got(WM_SHOWNEXTITEM, 1, 140));
    v.findChild<QAction*>("piPrint")->trigger();
    QVERIFY(main->Got(WM_PRINT, 140, 0));
  }

  void expandFillsTheItemAreaAndCollapseRestores() {
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    auto* v = new TViewer;
    QMdiSubWindow* sub = area.addSubWindow(v);
    sub->show();
    QCOMPARE(sub->geometry(), QRect(50, 40, 400, 300)); // NextViewerRect
    sub->setGeometry(30, 40, 300, 200);
    v->SetActivated(true);
    v->SetExpanded(true);
    QCOMPARE(sub->geometry(), QRect(1, 1, 698, 498));
    v->SetExpanded(false);
    QCOMPARE(sub->geometry(), QRect(30, 40, 300, 200));
  }

  void doubleClickEditsOnlyTheActiveWindow() {
    TViewer v;
    v.resize(300, 200);
    v.show();
    QWidget* areaWidget = v.findChild<QWidget*>("ViewerArea");
    QTest::mouseDClick(areaWidget, Qt::LeftButton);
    QVERIFY(!main->Got(WM_EDITACTIVEITEM));
    v.SetActivated(true);
    QTest::mouseDClick(areaWidget, Qt::LeftButton);
    QVERIFY(main->Got(WM_EDITACTIVEITEM));
  }

  void closingFreesOnlyWindowsWithANonNegativeTag() {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto* kept = new TViewer;
    kept->SetTag(-117);
    QPointer<QMdiSubWindow> keptSub = area.addSubWindow(kept);
    keptSub->show();
    auto* freed = new TViewer;
    freed->SetTag(120);
    QPointer<QMdiSubWindow> freedSub = area.addSubWindow(freed);
    freedSub->show();

    keptSub->close();
    freedSub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!keptSub.isNull());
    QVERIFY(keptSub->isMinimized());
    QVERIFY(freedSub.isNull());
  }

  void textCopiesStripTheMarkup() {
    TViewer v;
    TStrings lines = {"!5,10", "<e>Area<!>A = 12 cm<2>",
                      "\xE2\x82\xAC"
                      "shown only"};
    v.AddLines(&lines, true, false);
    QCOMPARE(QString::fromStdString(v.TextAsString()),
             QString::fromUtf8("\r\nArea A = 12 cm\xC2\xB2\r\n\r\n"));
    QCOMPARE(v.CopyOfViewerText(), lines);
  }

  void symbolFaceShowsGreekLetters() {
    QVERIFY(SymbolToUnicode(U's') == U'σ');
    QVERIFY(SymbolToUnicode(U'D') == U'Δ');
    QVERIFY(SymbolToUnicode(0xAC) == U'←');
    QVERIFY(SymbolToUnicode(U'1') == U'1');
    // Drawn through the canvas: the Symbol "s" measures as a sigma, not as an "s".
    QImage image(100, 50, QImage::Format_RGB32);
    TQtMarkupCanvas canvas(&image, nullptr, OutputSettingFonts());
    const int sigma = canvas.Metrics().horizontalAdvance(QString::fromUtf8("\xCF\x83"));
    canvas.SetSymbolFont();
    QCOMPARE(canvas.TextWidth(U"s"), sigma);
  }

  void headingBorderRunsToThePageFoot() {
    QImage image(1000, 1400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintHeading(painter, DefaultHeading(), QRect(0, 0, 1000, 1400), {}, 1400);
    painter.end();
    // The border is 10 px wide at 10 units in from each edge, in RGB(197,228,241).
    QCOMPARE(image.pixelColor(500, 1390), QColor(197, 228, 241));
    QCOMPARE(image.pixelColor(10, 700), QColor(197, 228, 241));
    QCOMPARE(image.pixelColor(500, 700), QColor(Qt::white));
    // Without a page the border is left out.
    QImage window(1000, 400, QImage::Format_RGB32);
    window.fill(Qt::white);
    QPainter wp(&window);
    PaintHeading(wp, DefaultHeading(), QRect(0, 0, 1000, 400), {});
    wp.end();
    QCOMPARE(window.pixelColor(10, 300), QColor(Qt::white));
  }

  void printedPagesCarryTheHeadingAndAllLines() {
    TPrintJob job;
    job.Lines = Page(150);
    job.Heading = &DefaultHeading();
    job.ItemCaption = "Beam 1";
    job.Fonts = PrintSetFonts(1);
    QImage image(800, 1130, QImage::Format_RGB32);
    const TPrintLayout layout = LayoutPrintJob(job, &image, image.rect());
    QVERIFY(layout.Pages.size() >= 3);
    int lines = 0;
    for (const TPrintPage& p : layout.Pages) {
      lines += p.Lines.Last - p.Lines.First;
    }
    QCOMPARE(lines, static_cast<int>(job.Lines.size()));

    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPrintPage(painter, job, layout, image.rect(), 1);
    painter.end();
    QCOMPARE(image.pixelColor(240, 800 * 140 / 1000), QColor(249, 247, 235));
    QVERIFY(DarkPixels(image, QRect(0, layout.Body.top(), 300, 40)) > 20);

    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("out.pdf"));
    pdf.setResolution(150);
    QCOMPARE(PrintJobPages(pdf, job),
             static_cast<int>(
                 LayoutPrintJob(job, &pdf, QRect(0, 0, pdf.width(), pdf.height())).Pages.size()));
  }

  // The print progress window stays while the run goes on when the window that was active as the
  // run began closes under it (the run lets events through to paint and to take Cancel).
  void printProgressOutlivesTheWindowActiveWhenItBegan() {
    auto* active = new QWidget;
    active->show();
    active->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(active));
    TPrintProgress progress;
    TPrintStep step;
    step.Page = 1;
    step.Pages = 2;
    step.Caption = "Beam 1";
    QVERIFY(progress.Show(step));
    delete active;
    QProgressDialog* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "PrintProgress")
        box = qobject_cast<QProgressDialog*>(w);
    QVERIFY(box);
    QVERIFY(box->isVisible());
    step.Page = 2;
    QVERIFY(progress.Show(step));
    QCOMPARE(box->findChild<QLabel*>("lbPrintPage")->text(),
             QString("Printing page 2 of 2\nBeam 1"));
    progress.Close();
    QVERIFY(!box->isVisible());
  }

private:
  std::unique_ptr<TRecordingMain> main;
};

QTEST_MAIN(ViewerUiTest)
#include "ViewerUiTest.moc"
