// The load grid shared by the column and post editors: how the description, load and offset
// columns share the width, that a sizing asked for within the sizing interval is not lost, that
// each column fits its widest text wherever it stands, and the gold of a wanted cell left empty.
#include "columns/ColumnLoads.h"
#include "columns/ui/ColLoadGrid.h"

#include <QHeaderView>
#include <QtTest>
#include <string>

class ColLoadGridUiTest : public QObject {
  Q_OBJECT

private slots:
  // Each column gets its need plus its share (the rest divided by the divisor, truncated as an
  // integer division); short of room the description is first held to its cap; none goes below
  // the least width.
  void columnsShareTheRoomLeftOver() {
    const struct {
      std::array<int, 3> Need;
      int Room, Cap, Divisor, Min;
      std::array<int, 3> Widths;
      const char* Why;
    } cases[] = {
        {{60, 50, 40}, 300, 80, 4, 10, {97, 87, 77}, "150 spare / 4 = 37 each"},
        {{120, 50, 40}, 180, 72, 4, 10, {76, 54, 44}, "210 > 180: desc 72, 18 / 4 = 4 each"},
        {{60, 20, 20}, 200, 40, 3, 10, {93, 53, 53}, "100 spare / 3 = 33 each"},
        {{100, 80, 60}, 150, 40, 3, 35, {35, 70, 50}, "desc 40, -30 / 3 = -10, desc held to 35"},
        {{30, 80, 60}, 100, 40, 4, 10, {13, 63, 43}, "cap above need: -70 / 4 = -17 each"},
    };
    for (const auto& c : cases)
      QVERIFY2(ShareLoadColumns(c.Need, c.Room, c.Cap, c.Divisor, c.Min) == c.Widths, c.Why);
  }

  // The grid is sized on show; a wider grid at once after is sized when the interval is up, so
  // the columns follow the last size rather than the first.
  void sizingWithinTheIntervalWaitsButIsNotLost() {
    TColLoadGridRules rules;
    rules.FixedUnits = {3, 4, 4};
    rules.MinTexts = {"  Load  ", nullptr, nullptr};
    rules.MinUnits = {0, 2, 2};
    rules.Divisor = 3;
    TColLoadGrid grid(rules, nullptr);
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const int narrow = grid.columnWidth(TColLoadGrid::gcDesc);
    QVERIFY(narrow > 0);
    grid.resize(800, 300);
    QApplication::processEvents();
    QTRY_VERIFY_WITH_TIMEOUT(grid.columnWidth(TColLoadGrid::gcDesc) > narrow + 100,
                             TColLoadGrid::SizingIntervalMs + 1500);
    // The three last columns fill the room after the fixed ones, less the part not shared out.
    int used = 0;
    for (int col = 0; col < TColLoadGrid::gcCount; ++col)
      used += grid.columnWidth(col);
    QVERIFY(used <= grid.viewport()->width());
    QVERIFY(used > grid.viewport()->width() * 3 / 4);
  }

  // Among thousands of loads, the widest description, load and offset (one far down the list,
  // one of characters outside ASCII, one of narrow and wide letters) each fit their column when
  // there is room.
  void everyColumnFitsItsWidestTextWhereverItStands() {
    TColLoadGridRules rules;
    rules.FixedUnits = {3, 4, 4};
    rules.MinUnits = {2, 2, 2};
    rules.DescCap = 100;
    TColLoadGrid grid(rules, nullptr);
    grid.resize(1800, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    TColLoadList loads;
    const struct {
      int row, col;
      const char* text;
    } widest[] = {
        {2998, TColLoadGrid::gcDesc, "Plant room WWWW MMMM"},
        {1500, TColLoadGrid::gcLoad, "\u00c5\u00c6\u00d8 12.5*\u00d7 3"},
        {7, TColLoadGrid::gcOffset, "iWiW"},
    };
    for (int i = 0; i < 3000; ++i) {
      std::array<std::string, 3> texts{"Floor " + std::to_string(i), "1.5", "50"};
      for (const auto& w : widest)
        if (w.row == i)
          texts[static_cast<std::size_t>(w.col - TColLoadGrid::gcDesc)] =
              QString::fromUtf8(w.text).toStdString();
      loads.AddLoad()->SetslData({'1', duTotal, texts[0], texts[1], texts[2]});
    }
    grid.Gather(loads);
    QCOMPARE(grid.rowCount(), 3000);
    const QFontMetrics fm(grid.font());
    for (const auto& w : widest) {
      const QString text = QString::fromUtf8(w.text);
      QCOMPARE(QString::fromStdString(grid.Cell(w.row, w.col)), text);
      QVERIFY2(grid.columnWidth(w.col) > fm.horizontalAdvance(text), w.text);
    }
  }

  // A wanted cell left empty is gold, except in the row being typed in: stepping off the row
  // turns it gold, stepping back clears it again.
  void anEmptyWantedCellIsGoldOnceTheCursorLeavesItsRow() {
    TColLoadGrid grid(TColLoadGridRules{}, nullptr);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    grid.setCurrentCell(0, TColLoadGrid::gcPos);
    QTest::keyClick(&grid, Qt::Key_A);
    if (QWidget* cell = QApplication::focusWidget(); cell && cell != &grid)
      QTest::keyClick(cell, Qt::Key_Escape);
    QCOMPARE(grid.Cell(0, TColLoadGrid::gcPos), std::string("A"));
    const auto gold = [&grid](int Row) {
      return grid.model()
                 ->index(Row, TColLoadGrid::gcDesc)
                 .data(Qt::BackgroundRole)
                 .value<QBrush>() == QBrush(QColor(255, 215, 0));
    };
    QVERIFY(!gold(0));
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.currentRow(), 1);
    QVERIFY(gold(0));
    QVERIFY(!gold(1));
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(grid.currentRow(), 0);
    QVERIFY(!gold(0));
  }
};

QTEST_MAIN(ColLoadGridUiTest)
#include "ColLoadGridUiTest.moc"
