// The load grid that the steel column and the timber post editors share: one row per load
// (position, duration, description, load and offset), position and duration typed key by key,
// shading of cells that cannot be edited or still want a value, the hint row under the grid with
// its copy and delete buttons, new loads from the add and bring-forward buttons, and column sizing.
// A load is never dropped or written over for want of a row: the grid grows past its 25 rows.
// The grid is a view over a model of its own that holds each row's texts: an item can have a
// hundred thousand loads, and a cell object per text made filling the grid take a second.
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QTableView>
#include <array>
#include <string>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QFontMetrics;
class QLabel;
class QTimer;
class QToolButton;
class TColLoadList;
class TColLoadModel;

// How the description, load and offset columns share the width left of the first three: each gets
// what it needs plus its share of the rest (the rest divided by Divisor, so that a shortfall is
// shared too); when they need more than Room, the description first gives way down to DescCap.
// No column becomes narrower than MinWidth.
std::array<int, 3> ShareLoadColumns(std::array<int, 3> Need, int Room, int DescCap, int Divisor,
                                    int MinWidth);

// What differs between the two editors' grids.
struct TColLoadGridRules {
  // The hint for the position column (the "; '-': Delete" tail of a used row is added) and for
  // the duration column in a dead and live project.
  QString PosHint;
  QString DurHint;
  bool DurCentred = true;
  // Offset text of a new load at a face, from the add buttons and from a brought-forward reaction.
  std::string AddOffset;
  std::string BFOffset;
  // The selection while the grid has the focus.
  QColor Selection;
  // Column sizing: the first three columns in units of the width of "X" (0: the width of the
  // header's text between blanks); the least width of the last three, as a text or a unit count;
  // the description's width when space is short, in units or (DescCapByColumn0) in widths of
  // column 0; and the divisor of the room left over.
  std::array<int, 3> FixedUnits{};
  std::array<const char*, 3> MinTexts{};
  std::array<int, 3> MinUnits{};
  int DescCap = 4;
  bool DescCapByColumn0 = false;
  int Divisor = 4;
  const char* HintRowName = "pnLoadHints";
};

class TColLoadGrid : public QTableView {
  Q_OBJECT

public:
  enum TCol { gcNo, gcPos, gcDur, gcDesc, gcLoad, gcOffset, gcCount };
  // The grid shows at least this many load rows.
  static constexpr int GridLoads = 25;
  // Columns are sized again for the same width at most this often; a sizing asked for sooner runs
  // when the time is up. A new width is sized at once, so that no column is ever shown squeezed.
  static constexpr int SizingIntervalMs = 2000;

  TColLoadGrid(const TColLoadGridRules& Rules, QWidget* Parent);

  // The row under the grid with the hint label and the copy and delete buttons; shown only while
  // the grid has the focus.
  QWidget* BuildHintRow(QWidget* Parent);
  // Leaving the grid for this widget (the bring-forward button) keeps the hint row.
  void KeepHintsFor(QWidget* Widget) { fKeepHintsFor = Widget; }

  void SetDeadLive(bool Value);
  bool DeadLive() const { return fDeadLive; }

  // The item's loads into the rows, and the rows back: axial loads first, then those at faces 1
  // to 4, each group in row order; free rows are dropped. Rows that already show the item's loads
  // are left as they are.
  void Gather(const TColLoadList& Loads);
  void Scatter(TColLoadList& Loads) const;

  int rowCount() const;
  // The current cell, -1 when there is none.
  int currentRow() const;
  int currentColumn() const;
  void setCurrentCell(int Row, int Col);

  std::string Cell(int Row, int Col) const;
  // The first load row whose load or offset cell the design could not read (a word, or an offset
  // below 0, which would put the load inside the member): a message naming the row and the cell,
  // with the cell made current; empty when every row is fine.
  std::string InputFault();
  // The load rows that the design drops when they are applied, as "Load row 3 (Snow)": a
  // position but no load, or a load of "0".
  std::vector<std::string> RowsDropped() const;
  // Names the rows that applying drops and asks whether to go on; Cancel (the answer Enter gives)
  // makes the first one's load cell current and answers false. True when no row is dropped.
  bool ConfirmRowsDropped();
  // The first free row; when every row holds a load, a new row.
  int NextFreeRow();
  // A new load at Pos in the next free row, its description opened for typing.
  int AddLoad(char Pos, bool Live);
  // Reaction ReactNo of item SourceId at Pos: a dead and a live row, or one total row. -1 when
  // SourceId names no item.
  int AddBroughtForward(char Pos, int SourceId, int ReactNo, const std::string& Desc);
  // The current row into the next free row; -1 when the current row holds no load.
  int CopyLoad();
  // The rows below the current one move up and the last row becomes free.
  void DeleteLoad();
  // Focuses the grid on Col (when not 0) of the 1-based Row (when above 0) and opens its editor.
  void ForceCellEdit(int Col, int Row);
  // Sizes the columns now, or when the sizing interval is up.
  void SizeColumns();
  // Says in the hint line that the cell being typed in holds no more than Most characters and did
  // not take what was typed past them.
  void TellCellFull(int Most);

signals:
  // The user changed a cell, a row or a position.
  void Edited();

protected:
  void currentChanged(const QModelIndex& Current, const QModelIndex& Previous) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

private:
  void SetCell(int Row, int Col, const std::string& Text);
  void SetRow(int Row, const std::array<std::string, 5>& Cells);
  std::array<std::string, 5> RowCells(int Row) const;
  void ClearRow(int Row);
  void SetPosition(int Row, const std::string& Pos);
  // A cell the user (or a cell editor) wrote into.
  void CellEdited(int Row, int Col);
  void CellEntered(int Row, int Col, int PreviousRow);
  void OpenCell(int Row, int Col);
  void ShowFocus(bool Focused);
  // The advances of the characters met while sizing, each measured once.
  struct TCharAdvances {
    std::array<int, 128> Ascii = MakeUnmeasured();
    QHash<char16_t, int> Other;
    static std::array<int, 128> MakeUnmeasured() {
      std::array<int, 128> a{};
      a.fill(-1);
      return a;
    }
  };
  // The width of the widest text in column Col.
  int WidestText(const QFontMetrics& Metrics, int Col, TCharAdvances& Advances) const;
  void DoSizeColumns();

  TColLoadGridRules fRules;
  TColLoadModel* fModel = nullptr;
  bool fDeadLive = false;
  QWidget* fHintRow = nullptr;
  QLabel* fHint = nullptr;
  QToolButton* fCopy = nullptr;
  QToolButton* fCut = nullptr;
  QWidget* fKeepHintsFor = nullptr;
  QElapsedTimer fLastSizing;
  // The viewport width the columns were last sized for.
  int fSizedWidth = -1;
  QTimer* fSizingTimer = nullptr;
};

// The load buttons for new loads at Pos: the position button (Positions holds them by their
// character) pressed, the add buttons captioned and hinted for a dead and live project (Dead and
// Live) or a totals one (Dead alone, "Add [" + Pos + "]"), the bring-forward button "B/F [" + Pos +
// "]".
void CaptionLoadButtons(char Pos, bool DeadLive, QButtonGroup* Positions, QAbstractButton* Dead,
                        QAbstractButton* Live, QAbstractButton* BroughtForward);

// Every text box of Form that holds at most some number of characters says so, beside the box, when
// a key typed (or a text pasted) does not fit, instead of dropping it without a word.
void SayWhenBoxesFull(QWidget* Form);
// What a full box or cell says: "This <Noun> holds at most <Most> characters: ...".
QString FullBoxText(int Most, const char* Noun = "box");

// Keeps a dialog inside the monitor it has moved to: CheckPos when its monitor is another than
// LastMonitorNo (-1 forces the check), which then takes the monitor's number.
void KeepOnMonitor(QWidget* Form, int& LastMonitorNo);
