// The load grid shared by the column and post editors: how the description, load and offset
// columns share the width, that a sizing asked for within the sizing interval is not lost, that
// each column fits its widest text wherever it stands, the gold of a wanted cell left empty, the
// shades and editors that follow from a row's texts, that awkward texts show and go back as they
// came, and that a refill shows every text changed meanwhile and tells the view of nothing else.
#include "columns/ColumnLoads.h"
#include "columns/ui/ColLoadGrid.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>
#include <string>
#include <vector>

namespace {

// The texts a cell holds in its grid's model, as a view paints them.
QString Shown(const TColLoadGrid& Grid, int Row, int Col) {
  return Grid.model()->index(Row, Col).data().toString();
}

// Awkward load texts, each as the item holds it and as the cell must show it.
struct TAwkward {
  const char* Stored;
  const char* ShownUtf8;
  const char* Why;
};
const TAwkward AwkwardTexts[] = {
    {"", "", "empty"},
    {"  ", "  ", "blanks only"},
    {"D\xc3\xa9"
     "cor \xc2\xbd",
     "D\xc3\xa9"
     "cor \xc2\xbd",
     "non-ASCII UTF-8"},
    {"\xe2\x82\xac"
     "5 \xe2\x80\x93 net",
     "\xe2\x82\xac"
     "5 \xe2\x80\x93 net",
     "three-byte characters"},
    {"<b>Roof</b> &amp; \\par", "<b>Roof</b> &amp; \\par", "markup codes"},
    {"#7R1", "#7R1", "a reference"},
    {"-2.5", "-2.5", "negative number"},
    {"1,5;2.5", "1,5;2.5", "separators"},
    {"0.125", "0.125", "rounding half"},
    {"\xe9t\xe9", "\xef\xbf\xbdt\xef\xbf\xbd", "bytes that are not UTF-8 show replaced"},
};

} // namespace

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

  // Each awkward text as description, load and offset of a face load shows as it should, and the
  // grid writes back what it shows: the stored text itself whenever that is UTF-8.
  void awkwardTextsShowAndGoBackAsTheyCame() {
    TColLoadGrid grid(TColLoadGridRules{}, nullptr);
    TColLoadList loads;
    for (const TAwkward& a : AwkwardTexts)
      loads.AddLoad()->SetslData({'2', duTotal, a.Stored, a.Stored, a.Stored});
    grid.Gather(loads);
    for (int row = 0; row < loads.Count(); ++row) {
      const TAwkward& a = AwkwardTexts[row];
      for (int col : {TColLoadGrid::gcDesc, TColLoadGrid::gcLoad, TColLoadGrid::gcOffset}) {
        QVERIFY2(Shown(grid, row, col) == QString::fromUtf8(a.ShownUtf8), a.Why);
        QVERIFY2(grid.Cell(row, col) == a.ShownUtf8, a.Why);
      }
      QCOMPARE(Shown(grid, row, TColLoadGrid::gcNo), QString::number(row + 1));
      QCOMPARE(Shown(grid, row, TColLoadGrid::gcDur), QString("T"));
    }
    TColLoadList back;
    grid.Scatter(back);
    QCOMPARE(back.Count(), loads.Count());
    for (int row = 0; row < back.Count(); ++row) {
      const TAwkward& a = AwkwardTexts[row];
      const TColumnLoadRec expected{'2', duTotal, a.ShownUtf8, a.ShownUtf8, a.ShownUtf8};
      QVERIFY2(back.Load(row)->slData() == expected, a.Why);
    }
  }

  // Filled again from loads that did not change, the grid tells its view of nothing; after one
  // text of one load changed in any way (one character, a blank, a non-ASCII character for
  // another, bytes that are not UTF-8), it shows the new text and tells the view of that row.
  void aRefillShowsEveryChangeAndTellsTheViewOfNothingElse() {
    TColLoadGrid grid(TColLoadGridRules{}, nullptr);
    TColLoadList loads;
    for (int i = 0; i < 40; ++i)
      loads.AddLoad()->SetslData({i % 2 ? 'A' : '1', duDead, "Floor \xc3\xa9", "1.5", "50"});
    grid.SetDeadLive(true);
    grid.Gather(loads);
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy added(grid.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(grid.model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(grid.model(), &QAbstractItemModel::modelReset);
    grid.Gather(loads);
    QCOMPARE(changed.count() + added.count() + removed.count() + reset.count(), 0);

    const struct {
      int Row;
      TColumnLoadRec Rec;
      int Col;
      const char* ShownUtf8;
    } edits[] = {
        {3, {'A', duDead, "Floor \xc3\xa9", "1.6", ""}, TColLoadGrid::gcLoad, "1.6"},
        {4, {'1', duDead, "Floor \xc3\xa9 ", "1.5", "50"}, TColLoadGrid::gcDesc, "Floor \xc3\xa9 "},
        {10, {'1', duDead, "Floor \xc3\xa8", "1.5", "50"}, TColLoadGrid::gcDesc, "Floor \xc3\xa8"},
        {12, {'1', duDead, "Floor \xe9", "1.5", "50"}, TColLoadGrid::gcDesc, "Floor \xef\xbf\xbd"},
        {20, {'1', duLive, "Floor \xc3\xa9", "1.5", "50"}, TColLoadGrid::gcDur, "L"},
        {21, {'2', duDead, "Floor \xc3\xa9", "1.5", ""}, TColLoadGrid::gcPos, "2"},
        {39, {'1', duDead, "Floor \xc3\xa9", "1.5", "-50"}, TColLoadGrid::gcOffset, "-50"},
    };
    for (const auto& e : edits) {
      loads.Load(e.Row)->SetslData(e.Rec);
      changed.clear();
      grid.Gather(loads);
      QCOMPARE(Shown(grid, e.Row, e.Col), QString::fromUtf8(e.ShownUtf8));
      QCOMPARE(changed.count(), 1);
      QCOMPARE(changed[0][0].toModelIndex().row(), e.Row);
      QCOMPARE(changed[0][1].toModelIndex().row(), e.Row);
    }
    // A load more and a load less: the rows follow the count.
    loads.AddLoad()->SetslData({'3', duLive, "Tank", "12", "75"});
    grid.Gather(loads);
    QCOMPARE(grid.rowCount(), 41);
    QCOMPARE(grid.Cell(40, TColLoadGrid::gcDesc), std::string("Tank"));
    loads.DeleteLoad(0);
    grid.Gather(loads);
    QCOMPARE(grid.rowCount(), 40);
    QCOMPARE(grid.Cell(39, TColLoadGrid::gcDesc), std::string("Tank"));
    QCOMPARE(grid.Cell(0, TColLoadGrid::gcPos), std::string("A"));
  }

  // What a cell may do and its shade follow from its row: description and load are typed into
  // in a free or a load row, the offset only at a face; a wanted cell left empty or a "?" is
  // gold (but an empty one in the current row); the duration of a totals project and the offset
  // of a row that is not at a face are grey; a face load's offset and the number are plain.
  void editorsAndShadesFollowTheRowsTexts() {
    TColLoadGrid grid(TColLoadGridRules{}, nullptr);
    TColLoadList loads;
    loads.AddLoad()->SetslData({'A', duTotal, "Roof", "", ""});
    loads.AddLoad()->SetslData({'1', duTotal, "", "5?", ""});
    loads.AddLoad()->SetslData({'2', duTotal, "Wall", "4", "50"});
    grid.Gather(loads); // the cursor on row 1
    enum TShade { None, Gold, Grey };
    const struct {
      int Row, Col;
      bool Editable;
      TShade Shade;
      const char* Why;
    } cells[] = {
        {0, TColLoadGrid::gcNo, false, None, "number"},
        {0, TColLoadGrid::gcPos, false, None, "position"},
        {0, TColLoadGrid::gcDur, false, Grey, "totals duration"},
        {0, TColLoadGrid::gcLoad, true, None, "empty load in the current row"},
        {0, TColLoadGrid::gcOffset, false, Grey, "axial offset"},
        {1, TColLoadGrid::gcDesc, true, Gold, "empty description"},
        {1, TColLoadGrid::gcLoad, true, Gold, "a \"?\""},
        {1, TColLoadGrid::gcOffset, true, Gold, "empty offset at a face"},
        {2, TColLoadGrid::gcOffset, true, None, "offset at a face"},
        {3, TColLoadGrid::gcDesc, true, None, "free row description"},
        {3, TColLoadGrid::gcOffset, false, Grey, "free row offset"},
    };
    const QBrush gold(QColor(255, 215, 0));
    for (const auto& c : cells) {
      const QModelIndex cell = grid.model()->index(c.Row, c.Col);
      QVERIFY2(bool(cell.flags() & Qt::ItemIsEditable) == c.Editable, c.Why);
      const QVariant shade = cell.data(Qt::BackgroundRole);
      const QBrush brush = shade.value<QBrush>();
      const TShade got = brush.style() == Qt::NoBrush ? None : brush == gold ? Gold : Grey;
      QVERIFY2(got == c.Shade, c.Why);
    }
    // In a dead and live project the duration is plain.
    grid.SetDeadLive(true);
    QCOMPARE(grid.model()->index(0, TColLoadGrid::gcDur).data(Qt::BackgroundRole).value<QBrush>(),
             QBrush());
  }
};

QTEST_MAIN(ColLoadGridUiTest)
#include "ColLoadGridUiTest.moc"
