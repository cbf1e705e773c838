// The loads page of the beam editor: the beam's location, span, kind, own-weight and diagram
// options, the grid of up to 50 loads and the load notes. Gather fills it from the item, Scatter
// writes it back; both go through the main window's beam requests. Each grid row becomes one load
// input record of the beam's load list.
#pragma once

#include "beam/ui/BeamEditPage.h"

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTabWidget;
class QVBoxLayout;
class THXViewPane;
class TNoteButtons;
class TUpDownButtons;

// The grid's limits and columns.
inline constexpr int MaxBeamLoads = 50;
enum TLoadGridCol : int { lgNo, lgType, lgDur, lgDesc, lgW1, lgStart, lgW2, lgEnd, lgColCount };

class TBeamLoadsPage : public TBeamEditPage {
  Q_OBJECT

public:
  explicit TBeamLoadsPage(QWidget* Parent = nullptr);

  void Gather(int ItemId) override;
  void Scatter(int ItemId) override;
  // Names the first load row whose letter lacks a value it uses or has one the loads cannot
  // evaluate (also a value refused in a cell editor still open), or a value without a letter.
  std::string CheckInput() override;
  void SetDeadLive(bool DeadLive) override;
  QWidget* FirstFocus() const override;

  // Shows the kind in the kind box without telling the frame.
  void ShowKind(int Kind);
  // The span text is a number from 0 up (a span of 0 is a cantilever-only member), of metres, or
  // of millimetres with "mm" after it.
  bool SpanTextValid() const;
  // The span the box holds in metres; false when it holds none (Fault: a unit that is no length).
  bool SpanMetres(double& Metres, std::string* Fault = nullptr) const;
  // Why the span text is refused ("" when it is valid): not a number, or beyond LongestSpan.
  std::string SpanFault() const;
  // Checks the span on leaving its box: rewrites it, or warns and keeps the focus there.
  bool CheckSpan();

  // Grid rows are numbered 1 to 50 as the user sees them.
  std::string Cell(int Col, int Row) const;
  void SetCell(int Col, int Row, const std::string& Text);
  // A value cell's text as the load is to hold it (file form): the held text while the cell shows
  // what it was given, else what was typed (StoredTextOf).
  std::string StoredCell(int Col, int Row) const;
  void SetStoredCell(int Col, int Row, const std::string& Stored);
  // Row FromRow's cell of column Col, text and held text, put into row ToRow.
  void CopyCell(int Col, int FromRow, int ToRow);
  // The row after the last load row (1 when there is none, 51 when row 50 holds a load).
  int NextFreeLoadRow() const;
  int CurrentRow() const;
  int CurrentCol() const;
  void SetCurrentCell(int Col, int Row);

  // The buttons' commands, also for tests.
  void AddLoad(char Letter, bool Live);
  void CopyLoad();
  void CutLoad();
  void BringForward();
  // Takes line Index of the load library into the row (name, letter, duration and value).
  void PickLibraryEntry(int Row, int Index);
  // Focuses the grid on a cell (Col 0 keeps the column, Row 0 or less keeps the row) and opens
  // its editor; in the W1 column a "!" in the text is selected so that typing replaces it.
  Q_INVOKABLE void ForceGridCellEdit(int Col, int Row);
  // Keys typed on the grid outside a cell editor; true when taken.
  bool GridKey(int Key, const QString& Text);
  // A key typed in the duration cell of the current row (dead and live loads): D or L sets the
  // duration and opens the description; any other key changes nothing.
  void DurationKey(char Key);
  bool DeadLive() const { return fDeadLive; }
  // The message of a faulty text of column Col (W1, start, W2, end) on a beam of span Span (m),
  // naming the column: a text the loads could not evaluate ("two", "L/0") or a position or value
  // beyond what a building member has, or a unit the value is not in ("5 kNm" for a UDL). Letter:
  // the row's load letter, which decides the unit of a value (kN for "P", kN/m for the others).
  // Empty when the loads would take it.
  static std::string CellFault(const std::string& Text, int Col = lgW1, double Span = 1,
                               char Letter = ' ');
  // The same without the column's name. Text is as typed (the screen's separator or "." the
  // decimal point); Held: Text is the text the load holds (file form), as the grid keeps it for a
  // cell not typed in.
  static std::string ValueFault(const std::string& Text, int Col = lgW1, double Span = 1,
                                char Letter = ' ', bool Held = false);
  // The same for a cell of this page (of row Row, 0 for the current row), with the span the page
  // shows.
  std::string CellFaultHere(const std::string& Text, int Col, int Row = 0) const;
  // Shows the notes, or what a note script adds to its output, on the Output tab. A script runs
  // in full, with a way to stop it, when the user asked for it (by choosing the tab); a refresh
  // of the tab on show is held to a moment and then says how to run the script in full.
  void ShowNotesOutput(bool UserAsked);
  // Moves the load of row From to row To (1 to 50), the rows between moving up or down one, as
  // dragging a row by its number does; the loads become changed.
  void MoveLoadRow(int From, int To);

  QLineEdit* edBeamLocation;
  QLineEdit* edSpan;
  TUpDownButtons* UpDown1;
  QComboBox* acoBeamType;
  QCheckBox* cbAutoOW;
  QCheckBox* cbPrintBMdiagram;
  QCheckBox* cbPrintLoadingDiagram;
  QTableWidget* Grid1;
  QLabel* MemoLoadHint;
  QPushButton* sbAddUDL;
  QPushButton* sbAddPartUDL;
  QPushButton* sbAddVarLoad;
  QPushButton* sbAddPointLoad;
  QPushButton* sbCopyLoad;
  QPushButton* sbCutLoad;
  QPushButton* btBFLoad;
  QTabWidget* pcLoadNotes;
  QPlainTextEdit* memLoadNotes;
  THXViewPane* vpLoadNoteOutput;
  QComboBox* acoBeamNoteFormat;
  TNoteButtons* LoadNotes;
  QComboBox* acoLoadStdNotes;
  QPushButton* btUseNote;
  QPushButton* btAddNote;
  QPushButton* btEditor;
  QSplitter* LoadSplitter;

signals:
  // The user chose another beam kind (1 to 4) in the kind box.
  void KindChosen(int Kind);
  // The item's beam data or load list is missing: the editor closes.
  void DataMissing();

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  // The page's parts, built in the order they stand.
  QGridLayout* BuildHeader();
  void BuildGrid();
  QVBoxLayout* BuildGridButtons();
  QWidget* BuildNotes();
  void ConnectControls();
  void NumberRows();
  void ClearRow(int Row);
  void RefreshRow(int Row);
  void RefreshGrid();
  void ShowColumnHint(int Col, int Row);
  void SetLetter(int Row, char Letter);
  void StepSpan(int Tenths, bool ByKey);
  void NotesChanged();
  bool EditNotesLarge(std::vector<std::string>& Lines);
  void MarkChanged();
  // The span the page shows, 0 when it is not a span.
  double SpanHere() const;

  int fItemId = 0;
  bool fDeadLive = false;
  bool fFilling = false;
  QWidget* fGridViewport = nullptr; // where the grid's mouse events arrive
  int fDragRow = 0;                 // the row being dragged by its number, 0 when none
};
