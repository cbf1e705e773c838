// The load grid of the column and post editors: see ColLoadGrid.h.
#include "columns/ui/ColLoadGrid.h"

#include "columns/ColumnInputs.h"
#include "columns/ColumnLoads.h"
#include "foundation/ColourFont.h"
#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/FormFuncs.h"
#include "foundation/ui/TypedNumbers.h"
#include "projects/ItemTypes.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

using TCol = TColLoadGrid::TCol;

// The longest load text and offset text a cell editor takes. An offset takes as many characters
// as a load: a shorter cell would drop the keys typed past it ("1.000" would become "1.00", one
// millimetre), where the text as typed is named at Apply when it cannot be read.
constexpr int LoadTextLength = 24;
constexpr int OffsetTextLength = LoadTextLength;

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

bool IsAscii(const std::string& s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A text as a cell holds it: what the cell shows, in UTF-8. Plain ASCII is that already; other
// bytes go through the screen's text, so that bytes that are not UTF-8 read back as shown.
std::string CellText(std::string s) {
  if (!IsAscii(s))
    s = S(Q(s));
  return s;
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
      // As long as the beam grid's: a brought-forward description ("Bm: B1 Steel beam: R2")
      // keeps the reaction it names; a longer text read from a file is not cut by opening it.
      box->lineEdit()->setMaxLength(
          std::max(LoadNameLength, static_cast<int>(Index.data().toString().size())));
      TellWhenFull(box->lineEdit());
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
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      line->setMaxLength(Index.column() == TColLoadGrid::gcLoad     ? LoadTextLength
                         : Index.column() == TColLoadGrid::gcOffset ? OffsetTextLength
                                                                    : 2);
      TellWhenFull(line);
    }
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

  // A key the cell cannot hold (or a pasted text cut at the cell's length) is said in the hint
  // line, not dropped without a word.
  void TellWhenFull(QLineEdit* Line) const {
    TColLoadGrid* grid = fGrid;
    connect(Line, &QLineEdit::inputRejected, grid, [grid, Line] {
      if (Line->text().size() >= Line->maxLength())
        grid->TellCellFull(Line->maxLength());
    });
  }
};

} // namespace

// The grid's rows: position, duration, description, load and offset texts; the number column is
// the row's number. A view asks only for the cells it paints, so that filling a hundred thousand
// rows costs no more than copying their texts. What a cell may do and its shade follow from its
// row's texts, the load entry and the current row, worked out when asked for.
class TColLoadModel : public QAbstractTableModel {
public:
  using TRow = std::array<std::string, 5>;

  TColLoadModel(const TColLoadGridRules& Rules, QObject* Parent)
      : QAbstractTableModel(Parent), fRows(TColLoadGrid::GridLoads, FreeRow()) {
    for (int col = 0; col < TColLoadGrid::gcCount; ++col) {
      const bool centred =
          col == TColLoadGrid::gcPos || (col == TColLoadGrid::gcDur && Rules.DurCentred);
      fAlign[static_cast<std::size_t>(col)] = col == TColLoadGrid::gcNo
                                                  ? Qt::AlignRight | Qt::AlignVCenter
                                              : centred ? Qt::AlignCenter
                                                        : Qt::AlignLeft | Qt::AlignVCenter;
    }
  }

  static TRow FreeRow() { return {"-", "", "", "", ""}; }

  // Set by the grid: its current row, and what it does when a cell is written from outside.
  std::function<int()> CurrentRow;
  std::function<void(int Row, int Col)> Edited;

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override {
    return Parent.isValid() ? 0 : static_cast<int>(fRows.size());
  }
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override {
    return Parent.isValid() ? 0 : TColLoadGrid::gcCount;
  }

  QVariant data(const QModelIndex& Index, int Role) const override {
    if (!Index.isValid())
      return {};
    const int row = Index.row();
    const int col = Index.column();
    switch (Role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return col == TColLoadGrid::gcNo ? QString::number(row + 1) : Q(Text(row, col));
    case Qt::TextAlignmentRole:
      return static_cast<int>(fAlign[static_cast<std::size_t>(col)]);
    case Qt::BackgroundRole:
      return Background(row, col);
    default:
      return {};
    }
  }

  // A text written into a cell from outside (a cell editor): a position follows the rules of a
  // typed one. Writing what the cell holds already changes nothing.
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override {
    if (!Index.isValid() || Index.column() == TColLoadGrid::gcNo ||
        (Role != Qt::EditRole && Role != Qt::DisplayRole))
      return false;
    std::string text = S(Value.toString());
    if (text == Text(Index.row(), Index.column()))
      return true;
    SetText(Index.row(), Index.column(), std::move(text));
    if (Edited)
      Edited(Index.row(), Index.column());
    return true;
  }

  Qt::ItemFlags flags(const QModelIndex& Index) const override {
    if (!Index.isValid())
      return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled |
                      Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    // Position and duration are typed key by key (keyPressEvent), never in a cell editor.
    const int col = Index.column();
    const std::string& pos = Text(Index.row(), TColLoadGrid::gcPos);
    if (((col == TColLoadGrid::gcDesc || col == TColLoadGrid::gcLoad) &&
         (pos == "-" || IsLoadPos(pos))) ||
        (col == TColLoadGrid::gcOffset && IsFacePos(pos)))
      f |= Qt::ItemIsEditable;
    return f;
  }

  QVariant headerData(int Section, Qt::Orientation Orientation,
                      int Role = Qt::DisplayRole) const override {
    static const char* const Captions[] = {"#", "Pos", "Dur", "Desc", "Load kN", "Offset"};
    if (Role != Qt::DisplayRole)
      return {};
    if (Orientation == Qt::Horizontal && Section >= 0 && Section < TColLoadGrid::gcCount)
      return QString(Captions[Section]);
    return Section + 1;
  }

  const std::string& Text(int Row, int Col) const {
    return fRows[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Col - 1)];
  }
  const std::vector<TRow>& Rows() const { return fRows; }

  void SetText(int Row, int Col, std::string Text) {
    fRows[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Col - 1)] = std::move(Text);
    RowChanged(Row, Row);
  }
  void SetRow(int Row, TRow Texts) {
    fRows[static_cast<std::size_t>(Row)] = std::move(Texts);
    RowChanged(Row, Row);
  }
  // Rows Row + 1 onwards move up one and the last row becomes free.
  void MoveUp(int Row) {
    const auto first = fRows.begin() + Row;
    std::rotate(first, first + 1, fRows.end());
    fRows.back() = FreeRow();
    RowChanged(Row, rowCount() - 1);
  }
  void AddFreeRow() {
    beginInsertRows(QModelIndex(), rowCount(), rowCount());
    fRows.push_back(FreeRow());
    endInsertRows();
  }
  // The rows of Loads, then free rows up to Count. Rows are added or removed at the end, so that
  // the current cell and the scroll position stay where they are when they still exist, and the
  // view hears only of the rows whose texts changed: a refill with the rows it shows already
  // costs a comparison of their texts.
  void Gather(const TColLoadList& Loads, int Count) {
    const int was = rowCount();
    if (Count < was) {
      beginRemoveRows(QModelIndex(), Count, was - 1);
      fRows.resize(static_cast<std::size_t>(Count));
      endRemoveRows();
    } else if (Count > was) {
      beginInsertRows(QModelIndex(), was, Count - 1);
      fRows.resize(static_cast<std::size_t>(Count));
      endInsertRows();
    }
    int first = Count;
    int last = -1;
    TRow texts;
    for (int row = 0; row < Count; ++row) {
      if (row < Loads.Count())
        LoadTexts(*Loads.Load(row), texts);
      else
        texts = FreeRow();
      TRow& shown = fRows[static_cast<std::size_t>(row)];
      if (shown == texts)
        continue;
      shown = texts;
      first = std::min(first, row);
      last = row;
    }
    if (last >= 0)
      RowChanged(first, last);
  }
  // The shades of every row follow the load entry.
  void SetDeadLive(bool Value) {
    if (fDeadLive == Value)
      return;
    fDeadLive = Value;
    if (rowCount() > 0)
      RowChanged(0, rowCount() - 1);
  }
  // A row whose shades may have changed (the current row left or entered).
  void RowChanged(int First, int Last) {
    emit dataChanged(index(First, 0), index(Last, TColLoadGrid::gcCount - 1));
  }

private:
  // The texts of the row of load L; the buffers of Texts are used again.
  void LoadTexts(const TBaseColLoad& L, TRow& Texts) const {
    const char pos = L.ActsAt();
    Texts[0].assign(1, pos);
    if (fDeadLive)
      Texts[1] = L.DurStr();
    else
      Texts[1] = "T";
    Texts[2] = L.LdName();
    // Loads and offsets show with the screen's decimal separator; a name is shown as it is.
    Texts[3] = StoredTextOnScreen(L.LoadXP());
    if (pos == 'A')
      Texts[4] = "N/A";
    else
      Texts[4] = StoredTextOnScreen(L.OffsetXP());
    for (std::string& t : Texts)
      t = CellText(std::move(t));
  }

  // Gold where a wanted cell is empty (but in the row being typed in) or holds a "?"; grey where
  // the cell cannot be edited; nothing otherwise.
  QVariant Background(int Row, int Col) const {
    if (Col == TColLoadGrid::gcNo)
      return {};
    const std::string& pos = Text(Row, TColLoadGrid::gcPos);
    const std::string& text = Text(Row, Col);
    const bool shaded = (Col == TColLoadGrid::gcDur && !fDeadLive) ||
                        (Col == TColLoadGrid::gcOffset && !IsFacePos(pos));
    const bool wanted =
        (IsLoadPos(pos) && (Col == TColLoadGrid::gcDesc || Col == TColLoadGrid::gcLoad)) ||
        (IsFacePos(pos) && Col == TColLoadGrid::gcOffset);
    const bool missing = (wanted && text.empty() && (!CurrentRow || Row != CurrentRow())) ||
                         text.find('?') != std::string::npos;
    if (missing)
      return QBrush(MissingData);
    if (shaded)
      return QBrush(NoEditColour(Row + 1));
    return {};
  }

  std::vector<TRow> fRows;
  std::array<Qt::Alignment, TColLoadGrid::gcCount> fAlign{};
  bool fDeadLive = false;
};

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
    : QTableView(Parent), fRules(Rules) {
  setObjectName("Grid1");
  fModel = new TColLoadModel(fRules, this);
  fModel->CurrentRow = [this] { return currentRow(); };
  fModel->Edited = [this](int Row, int Col) { CellEdited(Row, Col); };
  setModel(fModel);
  verticalHeader()->hide();
  // Rows of one line of text: as many loads in view as the grid's height allows.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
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

  fSizingTimer = new QTimer(this);
  fSizingTimer->setSingleShot(true);
  connect(fSizingTimer, &QTimer::timeout, this, [this] { DoSizeColumns(); });
}

QWidget* TColLoadGrid::BuildHintRow(QWidget* Parent) {
  fHintRow = new QWidget(Parent);
  fHintRow->setObjectName(fRules.HintRowName);
  auto* hints = new QHBoxLayout(fHintRow);
  hints->setContentsMargins(0, 0, 0, 0);
  fHint = new QLabel("Load", fHintRow);
  fHint->setTextFormat(Qt::PlainText); // quotes what was typed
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

int TColLoadGrid::rowCount() const {
  return fModel->rowCount();
}

int TColLoadGrid::currentRow() const {
  return currentIndex().row();
}

int TColLoadGrid::currentColumn() const {
  return currentIndex().column();
}

void TColLoadGrid::setCurrentCell(int Row, int Col) {
  setCurrentIndex(fModel->index(Row, Col));
}

void TColLoadGrid::SetDeadLive(bool Value) {
  fDeadLive = Value;
  fModel->SetDeadLive(Value);
}

std::string TColLoadGrid::Cell(int Row, int Col) const {
  if (Row < 0 || Row >= rowCount() || Col < 0 || Col >= gcCount)
    return {};
  return Col == gcNo ? std::to_string(Row + 1) : fModel->Text(Row, Col);
}

void TColLoadGrid::SetCell(int Row, int Col, const std::string& Text) {
  fModel->SetText(Row, Col, CellText(Text));
}

void TColLoadGrid::SetRow(int Row, const std::array<std::string, 5>& Cells) {
  TColLoadModel::TRow row;
  for (std::size_t i = 0; i < row.size(); ++i)
    row[i] = CellText(Cells[i]);
  fModel->SetRow(Row, std::move(row));
}

std::array<std::string, 5> TColLoadGrid::RowCells(int Row) const {
  return {Cell(Row, gcPos), Cell(Row, gcDur), Cell(Row, gcDesc), Cell(Row, gcLoad),
          Cell(Row, gcOffset)};
}

void TColLoadGrid::ClearRow(int Row) {
  fModel->SetRow(Row, TColLoadModel::FreeRow());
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
}

void TColLoadGrid::CellEdited(int Row, int Col) {
  // A position written into the cell follows the rules of a typed one.
  if (Col == gcPos)
    SetPosition(Row, S(Q(Cell(Row, gcPos)).trimmed().toUpper().left(2)));
  emit Edited();
}

// ---- the item's loads -------------------------------------------------------------------------

void TColLoadGrid::Gather(const TColLoadList& Loads) {
  // Every load of the item has its row: the grid grows beyond its rows when the item has more.
  fModel->Gather(Loads, std::max(GridLoads, Loads.Count()));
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
      // The item holds its texts in the form of the project file.
      r.LoadXP = TypedTextToStored(Cell(row, gcLoad));
      // "N/A" only marks the axial row on screen: an axial load has no offset.
      r.OffsetXP = pos == 'A' ? std::string() : TypedTextToStored(Cell(row, gcOffset));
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
    // A text is checked as the design reads it, and named as it was typed.
    const std::string load = TrimStr(Cell(row, gcLoad));
    std::string fault;
    int col = gcLoad;
    if (!load.starts_with('#') && !load.starts_with('?'))
      if (const std::string f = TypedTextFault(load, LoadTextFaultOf); !f.empty())
        fault = which + ", Load kN " + f;
    const std::string offset = TrimStr(Cell(row, gcOffset));
    if (fault.empty() && IsFacePos(pos) && offset != "N/A") {
      col = gcOffset;
      const auto offsetFault = [](const std::string& Stored) {
        return ExprReadFaultOf(Stored, euMillimetres);
      };
      if (const std::string f = TypedTextFault(offset, offsetFault); !f.empty())
        fault = which + ", Offset " + f;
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

// What the design drops (TColLoadList::SortLoads): a load row without a load, or with a load of 0.
static bool DroppedLoad(const std::string& Pos, const std::string& Load) {
  return IsLoadPos(Pos) && (Load.empty() || TypedTextToStored(Load) == "0");
}

std::vector<std::string> TColLoadGrid::RowsDropped() const {
  std::vector<std::string> rows;
  for (int row = 0; row < rowCount(); ++row)
    if (DroppedLoad(Cell(row, gcPos), Cell(row, gcLoad))) {
      const std::string desc = Cell(row, gcDesc);
      rows.push_back("Load row " + std::to_string(row + 1) +
                     (desc.empty() ? std::string() : " (" + desc + ")"));
    }
  return rows;
}

bool TColLoadGrid::ConfirmRowsDropped() {
  const std::vector<std::string> rows = RowsDropped();
  if (rows.empty())
    return true;
  std::string text = rows.size() == 1 ? "This load row has no load and is removed when applied:"
                                      : "These load rows have no load and are removed when "
                                        "applied:";
  for (const std::string& r : rows)
    text += "\n" + r;
  text += "\n\nApply anyway? Cancel keeps the rows to enter their loads.";
  if (ConfirmMessageDefault(text, mbYes | mbCancel, mbCancel) == mrYes)
    return true;
  for (int row = 0; row < rowCount(); ++row)
    if (DroppedLoad(Cell(row, gcPos), Cell(row, gcLoad))) {
      setFocus();
      setCurrentCell(row, gcLoad);
      break;
    }
  return false;
}

// ---- commands ---------------------------------------------------------------------------------

int TColLoadGrid::NextFreeRow() {
  for (int row = 0; row < rowCount(); ++row)
    if (Cell(row, gcPos) == "-")
      return row;
  // Every row holds a load: the grid grows rather than write over the last one.
  const int row = rowCount();
  fModel->AddFreeRow();
  return row;
}

void TColLoadGrid::OpenCell(int Row, int Col) {
  setFocus();
  setCurrentCell(Row, Col);
  if (const QModelIndex cell = fModel->index(Row, Col); fModel->flags(cell) & Qt::ItemIsEditable)
    edit(cell);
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
  fModel->MoveUp(row);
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
    QTableView::keyPressEvent(Event);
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

void TColLoadGrid::mousePressEvent(QMouseEvent* Event) {
  QTableView::mousePressEvent(Event);
  // A click on a cell that takes text opens its editor, so that what the user types next goes
  // into the cell under the mouse. Position and duration take their keys without an editor.
  if (Event->button() != Qt::LeftButton || Event->modifiers() != Qt::NoModifier ||
      state() == EditingState)
    return;
  const QModelIndex at = indexAt(Event->position().toPoint());
  if (at.isValid() && at == currentIndex() && (fModel->flags(at) & Qt::ItemIsEditable))
    edit(at);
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
  // in the current row).
  if (PreviousRow >= 0 && PreviousRow < rowCount() && PreviousRow != Row)
    fModel->RowChanged(PreviousRow, PreviousRow);
  if (Row >= 0)
    fModel->RowChanged(Row, Row);
}

void TColLoadGrid::currentChanged(const QModelIndex& Current, const QModelIndex& Previous) {
  QTableView::currentChanged(Current, Previous);
  CellEntered(Current.row(), Current.column(), Previous.row());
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
  QTableView::focusInEvent(Event);
  ShowFocus(true);
}

void TColLoadGrid::focusOutEvent(QFocusEvent* Event) {
  QTableView::focusOutEvent(Event);
  // Leaving the grid hides its hints, except for the bring-forward button and the cell editors.
  QWidget* next = QApplication::focusWidget();
  if (next && (next == fKeepHintsFor || isAncestorOf(next)))
    return;
  ShowFocus(false);
}

// ---- column sizing ----------------------------------------------------------------------------

void TColLoadGrid::resizeEvent(QResizeEvent* Event) {
  QTableView::resizeEvent(Event);
  SizeColumns();
}

void TColLoadGrid::showEvent(QShowEvent* Event) {
  QTableView::showEvent(Event);
  SizeColumns();
}

QString FullBoxText(int Most, const char* Noun) {
  return QString("This ") + Noun + " holds at most " + QString::number(Most) +
         " characters: what was typed past them is not in it";
}

void SayWhenBoxesFull(QWidget* Form) {
  const int unlimited = QLineEdit().maxLength();
  for (QLineEdit* line : Form->findChildren<QLineEdit*>())
    if (line->maxLength() < unlimited)
      QObject::connect(line, &QLineEdit::inputRejected, line, [line] {
        if (line->text().size() >= line->maxLength())
          QToolTip::showText(line->mapToGlobal(QPoint(0, line->height())),
                             FullBoxText(line->maxLength()), line);
      });
}

void TColLoadGrid::TellCellFull(int Most) {
  if (fHint)
    fHint->setText(FullBoxText(Most, "cell"));
}

void TColLoadGrid::SizeColumns() {
  // A grid of a new width (shown, laid out, resized) is sized at once: the columns never show
  // squeezed to a few pixels, where a click would land on another cell than the one the user
  // aims at. For the same width, at most once per interval; a sizing asked for sooner is not lost
  // but waits for the interval, so that the columns always fit the grid's last texts.
  if (!fLastSizing.isValid() || fLastSizing.elapsed() >= SizingIntervalMs ||
      viewport()->width() != fSizedWidth) {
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
  const std::string* widestText = nullptr;
  for (const TColLoadModel::TRow& row : fModel->Rows()) {
    const std::string& text = row[static_cast<std::size_t>(Col - 1)];
    // An ASCII byte is the character itself; a text with other bytes is read as the cell shows it.
    int sum = 0;
    if (IsAscii(text)) {
      for (const char c : text)
        sum += advance(QChar(c));
    } else {
      for (const QChar c : Q(text))
        sum += advance(c);
    }
    if (sum > widest || !widestText) {
      widest = sum;
      widestText = &text;
    }
  }
  return widestText ? std::max(widest, Metrics.horizontalAdvance(Q(*widestText))) : 0;
}

void TColLoadGrid::DoSizeColumns() {
  fSizingTimer->stop();
  fLastSizing.start();
  fSizedWidth = viewport()->width();
  const QFontMetrics fm(font());
  const int unit = fm.horizontalAdvance('X');
  // Room for the cell's margins beside its text.
  const int pad = unit / 2 + 6;
  std::array<int, 3> fixed{};
  for (std::size_t i = 0; i < 3; ++i) {
    const int col = static_cast<int>(i);
    fixed[i] =
        fRules.FixedUnits[i] > 0
            ? fRules.FixedUnits[i] * unit
            : fm.horizontalAdvance(" " + fModel->headerData(col, Qt::Horizontal).toString() + " ") +
                  pad;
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
