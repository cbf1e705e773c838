// The Project Summary window as the user meets it, opened from the toolbar of the running program
// with the demonstration project: each item's line opens with its number and a colon, whatever the
// item's kind, and Ctrl+End typed into the window shows the end of the summary, not the blank
// beyond its widest line.
#include "ProgramHarness.h"
#include "ProgramSweep.h"
#include "foundation/ColourFont.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"
#include "projects/ItemManager.h"
#include "shell/ViewerLayout.h"
#include "shell/ui/Main.h"
#include "shell/ui/Viewer.h"
#include "support/TestData.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

namespace fs = std::filesystem;

class SummaryWindowTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

  // The toolbar's Summary button clicked; the window it opens.
  TViewer* ClickSummary() {
    auto* button = Win().findChild<QToolButton*>("tbSummary");
    if (!button || !button->isEnabled())
      return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    kvtest::Settle();
    QMdiSubWindow* sub = Win().MdiArea()->activeSubWindow();
    auto* viewer = sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr;
    return viewer && viewer->Content == vcSummary ? viewer : nullptr;
  }

private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  // Every item's first summary line, the one after its tab-stop line, reads "  n:" and the
  // kind's name, steel columns, posts and text pages alike.
  void everyItemsLineOpensWithItsNumberAndAColon() {
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    TViewer* summary = ClickSummary();
    QVERIFY(summary);
    const TStrings& lines = summary->Lines();
    const QRegularExpression form("^ *(\\d+):<!>[A-Z][A-Za-z /]+");
    int items = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      if (lines[i] != "!4,7,10")
        continue;
      std::string first = lines[i + 1];
      if (!first.empty() && first[0] == '\x1F') // the mark that keeps a beam's lines together
        first.erase(0, 2);
      const QRegularExpressionMatch m = form.match(QString::fromStdString(first));
      QVERIFY2(m.hasMatch(), first.c_str());
      QCOMPARE(m.captured(1).toInt(), ++items);
    }
    QCOMPARE(items, ProjectItems().Count());
  }

  // A summary window narrower than its widest line and shorter than its lines: Ctrl+End, typed
  // into the window after a click, shows its last lines from the left margin.
  void ctrlEndShowsTheEndOfTheSummary() {
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    TViewer* summary = ClickSummary();
    QVERIFY(summary);
    QMdiSubWindow* sub = Win().MdiArea()->activeSubWindow();
    sub->resize(360, 260);
    kvtest::Settle();
    QVERIFY(summary->HorzBar()->isEnabled());
    QVERIFY(summary->VertBar()->isEnabled());
    QWidget* area = summary->DrawingArea();
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(area->width() / 2, 10));
    kvtest::Settle();
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus == summary || summary->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_End, Qt::ControlModifier);
    kvtest::Settle();
    QScrollBar* vert = summary->VertBar();
    QCOMPARE(summary->HorzBar()->value(), 0);
    QVERIFY(vert->value() > 0);
    QVERIFY(vert->value() >= vert->maximum() - area->height());
    // The last lines are drawn where the user looks: text in the window, not only background.
    const QImage shown = area->grab().toImage();
    const QRgb background = ToQColor(SettingColour(ViewerColourId(32))).rgb();
    int ink = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        ink += (shown.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF) ? 1 : 0;
    QVERIFY2(ink > 100, qPrintable(QString::number(ink)));
  }
};

QTEST_MAIN(SummaryWindowTest)
#include "SummaryWindowTest.moc"
