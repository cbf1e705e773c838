// The load grid of the column and post editors: see ColLoadGrid.h.
#include "columns/ui/ColLoadGrid.h"

#include "columns/ColumnInputs.h"
#include "columns/ColumnLoads.h"
#include "foundation/ColourFont.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/FormFuncs.h"
#include "projects/ItemTypes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {

using TCol = TColLoadGrid::TCol;

// Cells that lack data: gold (the colour value 55295).
const QColor MissingData(255, 215, 0);
const QChar NoBreakSpace(0x00A0);

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
std::string S(const QString& s) {
  return s.toStdString();
}

bool IsLoadPos(const std::string& p) {
  return p.size() == 1 && std::string("A1234").find(p[0]) != std::string::npos;
}
bool IsFacePos(const std::string& p) {
  return p.size() == 1 && p[0] >= '1' && p[0] <= '4';
}

// The shade of a cell that cannot be edited: the row's band colour moved towards grey (3 tenths
// on odd rows, 5 on even ones), or emphasised by a tenth where that would hardly show.
QColor NoEditColour(int LoadRow) {
  const TColor band = FromQColor(GridBandColour(LoadRow, true));
  TColor shade = NearGreyScale(band, LoadRow % 2 == 1 ? 3 : 5);
  if (ColoursClose(shade, band, 576))
    shade = EmphasiseByTenths(band, 1);
  return ToQColor(shade);
}

// Cell editors: the texts keep the lengths the project file and the sheet allow; the description
// offers the names of the standard load library, and picking one moves on to the load (or to the
// position of a row that has none yet).
class TLoadCellDelegate : public QStyledItemDelegate {
public:
  explicit TLoadCellDelegate(TColLoadGrid* Grid) : QStyledItemDelegate(Grid), fGrid(Grid) {}

  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                        const QModelIndex& Index) const override {
    if (Index.column() == TColLoadGrid::gcDesc) {
      auto* box = new QComboBox(Parent);
      box->setEditable(true);
      box->setInsertPolicy(QComboBox::NoInsert);
      box->setMaxVisibleItems(12);
      for (int n = 0; n < 40; ++n)
        if (const std::string name = StdLoadName(n); !name.empty())
          box->addItem(Q(name));
      if (box->count() == 0)
        box->addItem("o.w.");
      box->lineEdit()->setMaxLength(20);
      auto* self = const_cast<TLoadCellDelegate*>(this);
      TColLoadGrid* grid = fGrid;
      const int row = Index.row();
      connect(box, &QComboBox::activated, self, [self, box, grid, row] {
        emit self->commitData(box);
        emit self->closeEditor(box);
        const bool placed = grid->Cell(row, TColLoadGrid::gcPos) != "-";
        QMetaObject::invokeMethod(
            grid,
            [grid, row, placed] {
              grid->ForceCellEdit(placed ? TColLoadGrid::gcLoad : TColLoadGrid::gcPos, row + 1);
            },
            Qt::QueuedConnection);
      });
      return box;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(Parent, Option, Index);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      line->setMaxLength(Index.column() == TColLoadGrid::gcLoad     ? 24
                         : Index.column() == TColLoadGrid::gcOffset ? 4
                                                                    : 2);
    return editor;
  }
  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override {
    if (auto* box = qobject_cast<QComboBox*>(Editor)) {
      box->setEditText(Index.data().toString());
      return;
    }
    QStyledItemDelegate::setEditorData(Editor, Index);
  }
  void setModelData(QWidget* Editor, QAbstractItemModel* Model,
                    const QModelIndex& Index) const override {
    if (auto* box = qobject_cast<QComboBox*>(Editor)) {
      Model->setData(Index, box->currentText());
      return;
    }
    QStyledItemDelegate::setModelData(Editor, Model, Index);
  }

private:
  TColLoadGrid* fGrid;
};

} // namespace

std::array<int, 3> ShareLoadColumns(std::array<int, 3> Need, int Room, int DescCap, int Divisor,
                                    int MinWidth) {
  int sum = Need[0] + Need[1] + Need[2];
  if (sum > Room && DescCap < Need[0]) {
    sum -= Need[0] - DescCap;
    Need[0] = DescCap;
  }
  const int share = (Room - sum) / std::max(1, Divisor);
  std::array<int, 3> widths{};
  for (std::size_t i = 0; i < 3; ++i)
    widths[i] = std::max(MinWidth, Need[i] + share);
  return widths;
}

TColLoadGrid::TColLoadGrid(const TColLoadGridRules& Rules, QWidget* Parent)
    : QTableWidget(GridLoads, gcCount, Parent), fRules(Rules) {
  setObjectName("Grid1");
  setHorizontalHeaderLabels({"#", "Pos", "Dur", "Desc", "Load kN", "Offset"});
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // The rows never all fit: a steady scroll bar keeps the width the columns are sized to.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setItemDelegate(new TLoadCellDelegate(this));
  // About ten rows in view: the loads are the heart of the page.
  setMinimumHeight(verticalHeader()->defaultSectionSize() * 11);
  StyleGridBands(this);
  for (int row = 0; row < rowCount(); ++row)
    ClearRow(row);

  fSizingTimer = new QTimer(this);
  fSizingTimer->setSingleShot(true);
  connect(fSizingTimer, &QTimer::timeout, this, [this] { DoSizeColumns(); });
  connect(this, &QTableWidget::currentCellChanged, this,
          [this](int Row, int Col, int PreviousRow, int) { CellEntered(Row, Col, PreviousRow); });
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    if (fFilling)
      return;
    // A position written into the cell follows the rules of a typed one.
    if (Item->column() == gcPos)
      SetPosition(Item->row(), S(Item->text().trimmed().toUpper().left(2)));
    else
      ShadeRow(Item->row());
    emit Edited();
  });
  connect(model(), &QAbstractItemModel::rowsMoved, this, [this] {
    for (int row = 0; row < rowCount(); ++row)
      SetCell(row, gcNo, std::to_string(row + 1));
    emit Edited();
  });
}

QWidget* TColLoadGrid::BuildHintRow(QWidget* Parent) {
  fHintRow = new QWidget(Parent);
  fHintRow->setObjectName(fRules.HintRowName);
  auto* hints = new QHBoxLayout(fHintRow);
  hints->setContentsMargins(0, 0, 0, 0);
  fHint = new QLabel("Load", fHintRow);
  fHint->setObjectName("lLoadHint");
  fCopy = new QToolButton(fHintRow);
  fCopy->setObjectName("sbCopyLoad");
  fCopy->setText("Copy");
  fCopy->setToolTip("Copy selected load");
  fCut = new QToolButton(fHintRow);
  fCut->setObjectName("sbCutLoad");
  fCut->setText("Delete");
  fCut->setToolTip("Delete selected load");
  // The buttons act on the grid's current row: they never take the focus from it.
  fCopy->setFocusPolicy(Qt::NoFocus);
  fCut->setFocusPolicy(Qt::NoFocus);
  hints->addWidget(fHint, 1);
  hints->addWidget(fCopy);
  hints->addWidget(fCut);
  fHintRow->setVisible(false);
  connect(fCopy, &QToolButton::clicked, this, [this] { CopyLoad(); });
  connect(fCut, &QToolButton::clicked, this, [this] { DeleteLoad(); });
  return fHintRow;
}

// ---- cells ------------------------------------------------------------------------------------

std::string TColLoadGrid::Cell(int Row, int Col) const {
  const QTableWidgetItem* it = item(Row, Col);
  return it ? S(it->text()) : std::string();
}

void TColLoadGrid::SetCell(int Row, int Col, const std::string& Text) {
  const bool filling = fFilling;
  fFilling = true;
  if (QTableWidgetItem* it = item(Row, Col)) {
    it->setText(Q(Text));
  } else {
    // A new cell is made whole before the grid holds it, so that the view hears of it once.
    it = new QTableWidgetItem(Q(Text));
    const bool centred = Col == gcPos || (Col == gcDur && fRules.DurCentred);
    it->setTextAlignment(Col == gcNo ? Qt::AlignRight | Qt::AlignVCenter
                         : centred   ? Qt::AlignCenter
                                     : Qt::AlignLeft | Qt::AlignVCenter);
    setItem(Row, Col, it);
  }
  fFilling = filling;
}

void TColLoadGrid::SetRow(int Row, const std::array<std::string, 5>& Cells) {
  for (int col = gcPos; col < gcCount; ++col)
    SetCell(Row, col, Cells[static_cast<std::size_t>(col - gcPos)]);
  SetCell(Row, gcNo, std::to_string(Row + 1));
  ShadeRow(Row);
}

std::array<std::string, 5> TColLoadGrid::RowCells(int Row) const {
  return {Cell(Row, gcPos), Cell(Row, gcDur), Cell(Row, gcDesc), Cell(Row, gcLoad),
          Cell(Row, gcOffset)};
}

void TColLoadGrid::ClearRow(int Row) {
  SetRow(Row, {"-", "", "", "", ""});
}

void TColLoadGrid::SetPosition(int Row, const std::string& Pos) {
  if (Pos == "-" || Pos.empty()) {
    ClearRow(Row);
    return;
  }
  SetCell(Row, gcPos, Pos);
  if (Pos == "A")
    SetCell(Row, gcOffset, "N/A");
  else if (IsFacePos(Pos) && Cell(Row, gcOffset) == "N/A")
    SetCell(Row, gcOffset, "");
  if (!fDeadLive)
    SetCell(Row, gcDur, "T");
  else if (Cell(Row, gcDur).empty())
    SetCell(Row, gcDur, "D");
  ShadeRow(Row);
}

void TColLoadGrid::ShadeRow(int Row) {
  const std::string pos = Cell(Row, gcPos);
  const bool filling = fFilling;
  fFilling = true;
  const QColor noEdit = NoEditColour(Row + 1);
  for (int col = 0; col < gcCount; ++col) {
    QTableWidgetItem* it = item(Row, col);
    if (!it)
      continue;
    // Position and duration are typed key by key (keyPressEvent), never in a cell editor.
    const bool editable = ((col == gcDesc || col == gcLoad) && (pos == "-" || IsLoadPos(pos))) ||
                          (col == gcOffset && IsFacePos(pos));
    const Qt::ItemFlags flags =
        editable ? (it->flags() | Qt::ItemIsEditable) : (it->flags() & ~Qt::ItemIsEditable);
    // Setting the same flags still tells the view the cell changed: a refill of thousands of
    // unchanged rows would repaint each.
    if (flags != it->flags())
      it->setFlags(flags);
    const bool shaded = (col == gcDur && !fDeadLive) || (col == gcOffset && !IsFacePos(pos));
    const bool wanted =
        (IsLoadPos(pos) && (col == gcDesc || col == gcLoad)) || (IsFacePos(pos) && col == gcOffset);
    const bool missing =
        (wanted && it->text().isEmpty() && Row != currentRow()) || it->text().contains('?');
    if (missing)
      it->setBackground(MissingData);
    else if (shaded)
      it->setBackground(noEdit);
    else
      it->setBackground(QBrush());
  }
  fFilling = filling;
}

// ---- the item's loads -------------------------------------------------------------------------

void TColLoadGrid::Gather(const TColLoadList& Loads) {
  const bool filling = fFilling;
  fFilling = true;
  // Every load of the item has its row: the grid grows beyond its rows when the item has more.
  setRowCount(std::max(GridLoads, Loads.Count()));
  {
    // Each cell set would tell the view on its own, and an item can have a hundred thousand
    // loads: the view hears once, when every row is filled.
    const QSignalBlocker quiet(model());
    for (int row = 0; row < rowCount(); ++row) {
      if (row < Loads.Count()) {
        const TBaseColLoad* l = Loads.Load(row);
        const std::string pos(1, l->ActsAt());
        SetRow(row, {pos, fDeadLive ? l->DurStr() : "T", l->LdName(), l->LoadXP(),
                     pos == "A" ? "N/A" : l->OffsetXP()});
      } else {
        ClearRow(row);
      }
    }
  }
  emit model()->dataChanged(model()->index(0, 0), model()->index(rowCount() - 1, gcCount - 1));
  fFilling = filling;
  setCurrentCell(0, gcPos);
  SizeColumns();
}

void TColLoadGrid::Scatter(TColLoadList& Loads) const {
  std::vector<TColumnLoadRec> rows;
  for (char pos : std::string("A1234"))
    for (int row = 0; row < rowCount(); ++row) {
      if (Cell(row, gcPos) != std::string(1, pos))
        continue;
      TColumnLoadRec r;
      r.ActsAt = pos;
      r.Dur = fDeadLive ? LoadDurOfText(Cell(row, gcDur)) : duTotal;
      r.LdName = Cell(row, gcDesc);
      r.LoadXP = Cell(row, gcLoad);
      // "N/A" only marks the axial row on screen: an axial load has no offset.
      r.OffsetXP = pos == 'A' ? std::string() : Cell(row, gcOffset);
      rows.push_back(r);
    }
  Loads.ZapLoads();
  for (const TColumnLoadRec& r : rows)
    Loads.AddLoad()->SetslData(r);
}

std::string TColLoadGrid::InputFault() {
  for (int row = 0; row < rowCount(); ++row) {
    const std::string pos = Cell(row, gcPos);
    if (!IsLoadPos(pos))
      continue;
    const std::string which = "Load row " + std::to_string(row + 1);
    const std::string load = TrimStr(Cell(row, gcLoad));
    std::string fault;
    int col = gcLoad;
    if (!load.starts_with('#') && !load.starts_with('?') && ExprHasUnknownWord(load))
      fault = NotANumberText(which + ", Load kN", load);
    const std::string offset = TrimStr(Cell(row, gcOffset));
    if (fault.empty() && IsFacePos(pos) && offset != "N/A") {
      col = gcOffset;
      if (ExprHasUnknownWord(offset))
        fault = NotANumberText(which + ", Offset", offset);
      else if (offset.starts_with('-'))
        fault = which + ", Offset " + offset +
                ": offsets are measured outwards from the face of the member and cannot be "
                "negative";
    }
    if (!fault.empty()) {
      setCurrentCell(row, col);
      return fault;
    }
  }
  return {};
}

// ---- commands ---------------------------------------------------------------------------------

int TColLoadGrid::NextFreeRow() {
  for (int row = 0; row < rowCount(); ++row)
    if (Cell(row, gcPos) == "-")
      return row;
  // Every row holds a load: the grid grows rather than write over the last one.
  const int row = rowCount();
  setRowCount(row + 1);
  ClearRow(row);
  return row;
}

void TColLoadGrid::OpenCell(int Row, int Col) {
  setFocus();
  setCurrentCell(Row, Col);
  if (QTableWidgetItem* it = item(Row, Col); it && (it->flags() & Qt::ItemIsEditable))
    editItem(it);
}

void TColLoadGrid::ForceCellEdit(int Col, int Row) {
  setFocus();
  const int col = Col != 0 ? Col : currentColumn();
  const int row = Row > 0 ? Row - 1 : currentRow();
  if (row < 0 || row >= rowCount() || col < 0 || col >= gcCount)
    return;
  OpenCell(row, col);
}

int TColLoadGrid::AddLoad(char Pos, bool Live) {
  const int row = NextFreeRow();
  const std::string pos(1, Pos);
  SetRow(row, {pos,
               Live        ? "L"
               : fDeadLive ? "D"
                           : "T",
               "", "", Pos == 'A' ? "N/A" : fRules.AddOffset});
  emit Edited();
  OpenCell(row, gcDesc);
  return row;
}

int TColLoadGrid::AddBroughtForward(char Pos, int SourceId, int ReactNo, const std::string& Desc) {
  if (SourceId <= 0)
    return -1;
  const std::string pos(1, Pos);
  const std::string name = Desc.empty() ? "React B/F" : Desc;
  const std::string offset = Pos == 'A' ? "N/A" : fRules.BFOffset;
  const std::string ref = "#" + std::to_string(SourceId) + "R" + std::to_string(ReactNo);
  const int first = NextFreeRow();
  if (fDeadLive) {
    SetRow(first, {pos, "D", name, ref + "D", offset});
    SetRow(NextFreeRow(), {pos, "L", name, ref + "L", offset});
  } else {
    SetRow(first, {pos, "T", name, ref, offset});
  }
  emit Edited();
  OpenCell(first, gcDesc);
  return first;
}

int TColLoadGrid::CopyLoad() {
  const int from = currentRow();
  if (from < 0 || !IsLoadPos(Cell(from, gcPos)))
    return -1;
  const std::array<std::string, 5> cells = RowCells(from);
  const int row = NextFreeRow();
  SetRow(row, cells);
  emit Edited();
  OpenCell(row, gcLoad);
  return row;
}

void TColLoadGrid::DeleteLoad() {
  const int row = currentRow();
  if (row < 0)
    return;
  // The rows below move up one and the last row becomes free, so that no load is left twice.
  const int last = rowCount() - 1;
  for (int r = row; r < last; ++r)
    SetRow(r, RowCells(r + 1));
  ClearRow(last);
  emit Edited();
  setFocus();
  setCurrentCell(row, gcPos);
}

// ---- keys, focus and hints --------------------------------------------------------------------

void TColLoadGrid::keyPressEvent(QKeyEvent* Event) {
  const int row = currentRow();
  const int col = currentColumn();
  const QString text = Event->text();
  if (row < 0 || (col != gcPos && col != gcDur) || text.isEmpty() || !text[0].isPrint()) {
    QTableWidget::keyPressEvent(Event);
    return;
  }
  // Position and duration take single upper-case letters and move the cursor on; other keys
  // are not typed into the cell.
  Event->accept();
  const QString up = text.toUpper();
  if (col == gcPos) {
    if (up == "-") {
      ClearRow(row);
      emit Edited();
      CellEntered(row, col, -1);
      return;
    }
    if (up.size() != 1 || !QString("A1234").contains(up))
      return;
    SetPosition(row, S(up));
    emit Edited();
    if (fDeadLive)
      setCurrentCell(row, gcDur);
    else
      OpenCell(row, gcDesc);
    return;
  }
  if (!fDeadLive) {
    OpenCell(row, gcDesc);
  } else if ((up == "D" || up == "L") && IsLoadPos(Cell(row, gcPos))) {
    SetCell(row, gcDur, S(up));
    emit Edited();
    OpenCell(row, gcDesc);
  }
}

void TColLoadGrid::CellEntered(int Row, int Col, int PreviousRow) {
  const bool used = Row >= 0 && Cell(Row, gcPos) != "-";
  QString hint;
  switch (Col) {
  case gcPos:
    hint = fRules.PosHint;
    if (used)
      hint += QString("; '-':") + NoBreakSpace + "Delete";
    break;
  case gcDur:
    hint = fDeadLive ? fRules.DurHint : QString();
    break;
  case gcDesc:
    hint = "Load description";
    break;
  case gcLoad:
    hint = "Load kN";
    break;
  case gcOffset:
    hint = "Load offset mm. from face of member";
    break;
  default:
    break;
  }
  if (fHint)
    fHint->setText(hint);
  if (fCopy)
    fCopy->setEnabled(Row >= 0 && IsLoadPos(Cell(Row, gcPos)));
  // Only the row left and the row entered change their shading (a wanted cell is gold except
  // in the current row): reshading every row made each step of the cursor cost the whole grid.
  if (PreviousRow >= 0 && PreviousRow < rowCount() && PreviousRow != Row)
    ShadeRow(PreviousRow);
  if (Row >= 0)
    ShadeRow(Row);
}

void TColLoadGrid::ShowFocus(bool Focused) {
  if (fHintRow)
    fHintRow->setVisible(Focused);
  QPalette p = palette();
  const QPalette style = QApplication::palette();
  p.setColor(QPalette::Highlight, Focused ? fRules.Selection : style.color(QPalette::Highlight));
  p.setColor(QPalette::HighlightedText,
             Focused ? QColor(Qt::black) : style.color(QPalette::HighlightedText));
  setPalette(p);
}

void TColLoadGrid::focusInEvent(QFocusEvent* Event) {
  QTableWidget::focusInEvent(Event);
  ShowFocus(true);
}

void TColLoadGrid::focusOutEvent(QFocusEvent* Event) {
  QTableWidget::focusOutEvent(Event);
  // Leaving the grid hides its hints, except for the bring-forward button and the cell editors.
  QWidget* next = QApplication::focusWidget();
  if (next && (next == fKeepHintsFor || isAncestorOf(next)))
    return;
  ShowFocus(false);
}

// ---- column sizing ----------------------------------------------------------------------------

void TColLoadGrid::resizeEvent(QResizeEvent* Event) {
  QTableWidget::resizeEvent(Event);
  SizeColumns();
}

void TColLoadGrid::showEvent(QShowEvent* Event) {
  QTableWidget::showEvent(Event);
  SizeColumns();
}

void TColLoadGrid::SizeColumns() {
  // At most once per interval; a sizing asked for sooner is not lost but waits for the interval,
  // so that the columns always fit the grid's last size.
  if (!fLastSizing.isValid() || fLastSizing.elapsed() >= SizingIntervalMs) {
    DoSizeColumns();
    return;
  }
  if (!fSizingTimer->isActive())
    fSizingTimer->start(static_cast<int>(SizingIntervalMs - fLastSizing.elapsed()));
}

int TColLoadGrid::WidestText(const QFontMetrics& Metrics, int Col, TCharAdvances& Advances) const {
  // Laying out the text of every cell took seconds on an item with a hundred thousand loads.
  // The sum of a text's character advances is as wide as the laid-out text or wider (kerning
  // and ligatures only draw it in), and it costs a table look-up per character: the widest sum
  // bounds every text of the column, and the text that gives it is laid out as well, so that
  // the column is never narrower than its widest text as drawn.
  const auto advance = [&](QChar c) {
    const char16_t code = c.unicode();
    if (code < Advances.Ascii.size()) {
      int& a = Advances.Ascii[code];
      if (a < 0)
        a = Metrics.horizontalAdvance(c);
      return a;
    }
    auto found = Advances.Other.find(code);
    if (found == Advances.Other.end())
      found = Advances.Other.insert(code, Metrics.horizontalAdvance(c));
    return found.value();
  };
  int widest = 0;
  const QTableWidgetItem* widestItem = nullptr;
  for (int row = 0; row < rowCount(); ++row) {
    const QTableWidgetItem* it = item(row, Col);
    if (!it)
      continue;
    const QString text = it->text();
    int sum = 0;
    for (const QChar c : text)
      sum += advance(c);
    if (sum > widest || !widestItem) {
      widest = sum;
      widestItem = it;
    }
  }
  return widestItem ? std::max(widest, Metrics.horizontalAdvance(widestItem->text())) : 0;
}

void TColLoadGrid::DoSizeColumns() {
  fSizingTimer->stop();
  fLastSizing.start();
  const QFontMetrics fm(font());
  const int unit = fm.horizontalAdvance('X');
  // Room for the cell's margins beside its text.
  const int pad = unit / 2 + 6;
  std::array<int, 3> fixed{};
  for (std::size_t i = 0; i < 3; ++i) {
    const int col = static_cast<int>(i);
    fixed[i] = fRules.FixedUnits[i] > 0
                   ? fRules.FixedUnits[i] * unit
                   : fm.horizontalAdvance(" " + horizontalHeaderItem(col)->text() + " ") + pad;
    setColumnWidth(col, fixed[i]);
  }
  std::array<int, 3> need{};
  TCharAdvances advances;
  for (std::size_t i = 0; i < 3; ++i) {
    const int col = gcDesc + static_cast<int>(i);
    const int least = std::max(fRules.MinUnits[i] * unit,
                               fRules.MinTexts[i] ? fm.horizontalAdvance(fRules.MinTexts[i]) : 0);
    need[i] = std::max(least, WidestText(fm, col, advances)) + pad;
  }
  const int room = viewport()->width() - fixed[0] - fixed[1] - fixed[2];
  const int cap = fRules.DescCap * (fRules.DescCapByColumn0 ? fixed[0] : unit);
  const std::array<int, 3> widths = ShareLoadColumns(need, room, cap, fRules.Divisor, 2 * unit);
  for (std::size_t i = 0; i < 3; ++i)
    setColumnWidth(gcDesc + static_cast<int>(i), widths[i]);
}

// ---- load buttons -----------------------------------------------------------------------------

void CaptionLoadButtons(char Pos, bool DeadLive, QButtonGroup* Positions, QAbstractButton* Dead,
                        QAbstractButton* Live, QAbstractButton* BroughtForward) {
  if (QAbstractButton* b = Positions->button(Pos))
    b->setChecked(true);
  const std::string p(1, Pos);
  const bool axial = Pos == 'A';
  if (DeadLive) {
    Dead->setToolTip(Q(axial ? "Add axial dead load" : "Add dead load, position " + p));
    Live->setToolTip(Q(axial ? "Add axial live load" : "Add live load, position " + p));
    Dead->setText(Q(p + "D"));
    Live->setText(Q(p + "L"));
  } else {
    Dead->setToolTip(Q(axial ? "Add axial load" : "Add load, position " + p));
    Dead->setText(Q("Add [" + p + "]"));
  }
  Live->setVisible(DeadLive);
  BroughtForward->setText(Q("B/F [" + p + "]"));
}

// ---- placement --------------------------------------------------------------------------------

void KeepOnMonitor(QWidget* Form, int& LastMonitorNo) {
  const int monitor = MonitorNo(Form);
  if (monitor == LastMonitorNo)
    return;
  LastMonitorNo = monitor;
  CheckPos(Form);
}
