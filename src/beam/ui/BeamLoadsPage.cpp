// The loads page of the beam editor: see BeamLoadsPage.h.
#include "beam/ui/BeamLoadsPage.h"

#include "beam/BeamLoadList.h"
#include "beam/DataBeam.h"
#include "beam/ui/BFBeam.h"
#include "beam/ui/EditControls.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/FormFuncs.h"
#include "foundation/ui/StoredTextFields.h"
#include "foundation/ui/TypedNumbers.h"
#include "projects/ItemTypes.h"
#include "projects/StdNotes.h"
#include "projects/ui/LibraryDlg.h"
#include "projects/ui/NoteButtons.h"
#include "script/ScriptEngine.h"
#include "script/ui/ScriptEditor.h"
#include "script/ui/ScriptRunWatch.h"
#include "shell/KVMessages.h"
#include "shell/ui/HXViewPane.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr int LibraryLines = 40;
const QColor MissingDataColour(255, 215, 0); // gold: a cell the load needs is empty

QString QStr(const std::string& s) {
  return QString::fromStdString(s);
}

bool IsLoadLetter(char c) {
  return c == 'U' || c == 'R' || c == 'V' || c == 'P';
}

// The cells a load letter uses besides the letter itself and the description.
bool UsesStart(char c) {
  return c == 'R' || c == 'V' || c == 'P';
}
bool UsesW2(char c) {
  return c == 'V';
}
bool UsesEnd(char c) {
  return c == 'R' || c == 'V';
}

// Whether a cell of a row with this letter can be selected (and so edited).
bool CellSelectable(char Letter, int Col, bool DeadLive) {
  switch (Col) {
  case lgType:
  case lgDesc:
    return true;
  case lgDur:
    return DeadLive;
  case lgW1:
    return IsLoadLetter(Letter);
  case lgStart:
    return UsesStart(Letter);
  case lgW2:
    return UsesW2(Letter);
  case lgEnd:
    return UsesEnd(Letter);
  default:
    return false;
  }
}

int MaxCellLength(int Col) {
  switch (Col) {
  case lgType:
  case lgDur:
    return 2;
  case lgStart:
  case lgEnd:
    return 14;
  default:
    return LoadNameLength;
  }
}

// A not-editable cell: the band colour moved towards grey, so that it stands back.
QColor NotEditableColour(const QColor& Band, int Tenths) {
  const int grey = qGray(Band.rgb());
  const auto towards = [&](int c) { return c + (grey - c) * Tenths / 10; };
  QColor c(towards(Band.red()), towards(Band.green()), towards(Band.blue()));
  const int dr = c.red() - Band.red(), dg = c.green() - Band.green(), db = c.blue() - Band.blue();
  if (dr * dr + dg * dg + db * db < 576) // too close to tell apart: darken instead
    c = Band.darker(100 + Tenths * 4);
  return c;
}

// Tells whether the entry a combo box reports as activated came from its drop-down list (a click
// on an entry or Enter on the list, which the list takes as early as the shortcut check), not
// from a name typed or completed in its box: the list's events are seen before the box handles
// them, and the mark lasts until they are handled.
class TListPickWatch : public QObject {
public:
  explicit TListPickWatch(QComboBox* Box) : QObject(Box), fView(Box->view()) {
    fView->installEventFilter(this);
    fView->viewport()->installEventFilter(this);
  }
  // Whether the activation being handled is a pick from the list; asking uses the mark up.
  bool Picked() { return std::exchange(fPicked, false); }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    bool pick = false;
    if (Event->type() == QEvent::MouseButtonRelease)
      pick = fView->viewport()->rect().contains(
          static_cast<QMouseEvent*>(Event)->position().toPoint());
    else if (Event->type() == QEvent::KeyPress || Event->type() == QEvent::ShortcutOverride)
      pick = static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Return ||
             static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Enter;
    if (pick && fView->currentIndex().isValid() && !fPicked) {
      fPicked = true;
      QTimer::singleShot(0, this, [this] { fPicked = false; });
    }
    return QObject::eventFilter(Watched, Event);
  }

private:
  QAbstractItemView* fView;
  bool fPicked = false;
};

// The editors of the load grid: upper-case letters in the type and duration columns, the load
// library in the description column, and value texts checked while they are typed.
class TLoadGridDelegate : public QStyledItemDelegate {
public:
  TLoadGridDelegate(TBeamLoadsPage* Page) : QStyledItemDelegate(Page), fPage(Page) {}

  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                        const QModelIndex& Index) const override {
    const int col = Index.column();
    const int row = Index.row() + 1;
    if (col == lgDesc) {
      auto* box = new QComboBox(Parent);
      box->setObjectName("edLoadDesc");
      box->setEditable(true);
      box->setMaxVisibleItems(12);
      box->setInsertPolicy(QComboBox::NoInsert);
      box->lineEdit()->setMaxLength(LoadNameLength);
      bool any = false;
      for (int n = 0; n < LibraryLines; ++n)
        if (const std::string name = StdLoadName(n); !name.empty()) {
          box->addItem(QStr(name), n);
          any = true;
        }
      if (!any)
        box->addItem("o.w.", -1);
      box->completer()->setCompletionMode(QCompleter::InlineCompletion);
      box->setMinimumContentsLength(12);
      // Only an entry the user picks in the drop-down (a click, or Enter on the list) is a pick
      // from the library; a name typed or completed in the box is the description and nothing
      // more, so that it never rewrites the value typed after it.
      auto* pick = new TListPickWatch(box);
      QObject::connect(box, &QComboBox::activated, box, [this, box, row, pick](int i) {
        const int line = box->itemData(i).toInt();
        if (line < 0 || !pick->Picked())
          return;
        // Tab may have closed the box already (and opened the next cell).
        QTableWidget* grid = fPage->Grid1;
        if (grid->indexWidget(grid->model()->index(row - 1, lgDesc)) == box) {
          auto* self = const_cast<TLoadGridDelegate*>(this);
          emit self->commitData(box);
          emit self->closeEditor(box);
        }
        QTimer::singleShot(0, fPage,
                           [page = fPage, row, line] { page->PickLibraryEntry(row, line); });
      });
      return box;
    }
    auto* edit = new QLineEdit(Parent);
    edit->setObjectName(QString("edCell%1").arg(col));
    edit->setMaxLength(MaxCellLength(col));
    if (col == lgType || col == lgDur) {
      QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        if (t != t.toUpper()) {
          const int pos = edit->cursorPosition();
          edit->setText(t.toUpper());
          edit->setCursorPosition(pos);
        }
      });
    } else {
      QObject::connect(edit, &QLineEdit::textChanged, edit, [this, edit, col](const QString& t) {
        const std::string fault = fPage->CellFaultHere(t.toStdString(), col);
        edit->setStyleSheet(fault.empty() ? QString() : QString("background: #ffb0b0;"));
        edit->setToolTip(QStr(fault));
        fPage->MemoLoadHint->setText(fault.empty() ? QString() : QStr("Not accepted: " + fault));
      });
    }
    return edit;
  }

  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override {
    const QString text = Index.data(Qt::EditRole).toString();
    if (auto* box = qobject_cast<QComboBox*>(Editor)) {
      box->setEditText(text);
      // A key that opens the cell replaces its text, as in every other cell ("o.w." typed over
      // is the typed description, not "o.w." with it appended).
      box->lineEdit()->selectAll();
    } else if (auto* edit = qobject_cast<QLineEdit*>(Editor))
      edit->setText(text);
  }

  void setModelData(QWidget* Editor, QAbstractItemModel* Model,
                    const QModelIndex& Index) const override {
    QString text;
    if (auto* box = qobject_cast<QComboBox*>(Editor))
      text = box->currentText();
    else if (auto* edit = qobject_cast<QLineEdit*>(Editor))
      text = edit->text();
    if (Index.column() >= lgW1 &&
        !fPage->CellFaultHere(text.toStdString(), Index.column(), Index.row() + 1).empty())
      return; // a faulty value is never taken into the grid
    if (Index.column() == lgType || Index.column() == lgDur)
      text = text.toUpper();
    if (Index.column() == lgDur && fPage->DeadLive() && text != "D" && text != "L")
      return; // a pasted text is no duration either: only dead or live
    Model->setData(Index, text, Qt::EditRole);
  }

protected:
  // A faulty value keeps its editor open: Enter, Tab and leaving the cell do not take it.
  bool eventFilter(QObject* Object, QEvent* Event) override {
    auto* edit = qobject_cast<QLineEdit*>(Object);
    if (edit && Event->type() == QEvent::KeyPress &&
        edit->objectName() == QString("edCell%1").arg(lgDur) && fPage->DeadLive()) {
      // The duration cell takes every typed key: D or L sets the duration and the description
      // opens for what follows; any other character is refused. Moving and closing keys work as
      // in any cell.
      const auto* key = static_cast<QKeyEvent*>(Event);
      const bool typed = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
      if (typed && !key->text().isEmpty() && key->text().at(0).isPrint()) {
        const char c = static_cast<char>(key->text().toUpper().at(0).toLatin1());
        if (c == 'D' || c == 'L') {
          emit const_cast<TLoadGridDelegate*>(this)->closeEditor(edit, NoHint);
          fPage->DurationKey(c);
        }
        return true;
      }
      if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
        return true;
    }
    if (edit && edit->objectName().startsWith("edCell") &&
        edit->objectName() != QString("edCell%1").arg(lgType) &&
        edit->objectName() != QString("edCell%1").arg(lgDur) &&
        !fPage->CellFaultHere(edit->text().toStdString(), edit->objectName().mid(6).toInt())
             .empty()) {
      if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
            key == Qt::Key_Backtab)
          return true;
      }
      if (Event->type() == QEvent::FocusOut)
        return true;
    }
    return QStyledItemDelegate::eventFilter(Object, Event);
  }

private:
  TBeamLoadsPage* fPage;
};

} // namespace

// ---- construction -------------------------------------------------------------------------------

TBeamLoadsPage::TBeamLoadsPage(QWidget* Parent) : TBeamEditPage(Parent) {
  setObjectName("Page0");
  QGridLayout* header = BuildHeader();
  BuildGrid();
  QVBoxLayout* gridButtons = BuildGridButtons();
  MemoLoadHint = new QLabel(this);
  MemoLoadHint->setTextFormat(Qt::PlainText); // quotes what was typed
  MemoLoadHint->setObjectName("MemoLoadHint");
  MemoLoadHint->setWordWrap(true);

  auto* gridRow = new QHBoxLayout;
  gridRow->addWidget(Grid1, 1);
  gridRow->addLayout(gridButtons);

  auto* top = new QWidget(this);
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  topLayout->addLayout(header);
  topLayout->addLayout(gridRow, 1);
  topLayout->addWidget(MemoLoadHint);

  QWidget* notes = BuildNotes();

  LoadSplitter = new QSplitter(Qt::Vertical, this);
  LoadSplitter->setObjectName("LoadSplitter");
  LoadSplitter->addWidget(top);
  LoadSplitter->addWidget(notes);
  LoadSplitter->setStretchFactor(0, 3);
  LoadSplitter->setStretchFactor(1, 1);
  LoadSplitter->setChildrenCollapsible(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(LoadSplitter);

  ConnectControls();
  SetDeadLive(false);
}

// The beam's location, span, kind and print options above the grid.
QGridLayout* TBeamLoadsPage::BuildHeader() {
  edBeamLocation = new QLineEdit(this);
  edBeamLocation->setObjectName("edBeamLocation");
  edBeamLocation->setToolTip("Beam reference and location");
  edSpan = new QLineEdit(this);
  edSpan->setObjectName("edSpan");
  edSpan->setMaximumWidth(80);
  edSpan->setToolTip("Span in metres (0 for a cantilever only)");
  edSpan->installEventFilter(this);
  UpDown1 = new TUpDownButtons(this);
  UpDown1->setObjectName("UpDown1");
  acoBeamType = new QComboBox(this);
  acoBeamType->setObjectName("acoBeamType");
  acoBeamType->addItems({"Loads only", "Steel", "Timber", "Steel/timber"});
  cbAutoOW = new QCheckBox("Auto o.w.", this);
  cbAutoOW->setObjectName("cbAutoOW");
  cbPrintBMdiagram = new QCheckBox("Print B.M. && S.F. diagram", this);
  cbPrintBMdiagram->setObjectName("cbPrintBMdiagram");
  cbPrintLoadingDiagram = new QCheckBox("Print loading diagram", this);
  cbPrintLoadingDiagram->setObjectName("cbPrintLoadingDiagram");

  auto* header = new QGridLayout;
  header->addWidget(new QLabel("Location", this), 0, 0);
  header->addWidget(edBeamLocation, 0, 1, 1, 5);
  header->addWidget(new QLabel("Span (m.)", this), 1, 0);
  auto* spanBox = new QHBoxLayout;
  spanBox->setSpacing(1);
  spanBox->addWidget(edSpan);
  spanBox->addWidget(UpDown1);
  header->addLayout(spanBox, 1, 1);
  header->addWidget(acoBeamType, 1, 2);
  header->addWidget(cbAutoOW, 1, 3);
  header->addWidget(cbPrintBMdiagram, 2, 1, 1, 2);
  header->addWidget(cbPrintLoadingDiagram, 2, 3, 1, 2);
  header->setColumnStretch(5, 1);
  return header;
}

// The buttons beside the grid that add, copy and delete loads and bring reactions forward.
QVBoxLayout* TBeamLoadsPage::BuildGridButtons() {
  const auto button = [this](const char* Name, const QString& Caption, const QString& Hint) {
    QPushButton* b = NewDialogButton(this, Name, Caption, Hint);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMaximumWidth(44);
    return b;
  };
  sbAddUDL = button("sbAddUDL", "U", "Add UDL");
  sbAddPartUDL = button("sbAddPartUDL", "R", "Add part UDL");
  sbAddVarLoad = button("sbAddVarLoad", "V", "Add variable load");
  sbAddPointLoad = button("sbAddPointLoad", "P", "Add point load");
  sbCopyLoad = button("sbCopyLoad", "Copy", "Copy the current load to the next free row");
  sbCutLoad = button("sbCutLoad", "Del", "Delete the current load");
  btBFLoad = button("btBFLoad", "B/F", "Bring a reaction of another item forward as a load");
  auto* gridButtons = new QVBoxLayout;
  for (QPushButton* b :
       {sbAddUDL, sbAddPartUDL, sbAddVarLoad, sbAddPointLoad, sbCopyLoad, sbCutLoad, btBFLoad})
    gridButtons->addWidget(b);
  gridButtons->addStretch();
  sbCopyLoad->setEnabled(false);
  sbCutLoad->setEnabled(false);
  return gridButtons;
}

// The notes below the grid: the source lines and, on the Output tab, the note as the sheet shows
// it, with the note format and the library's note buttons.
QWidget* TBeamLoadsPage::BuildNotes() {
  pcLoadNotes = new QTabWidget(this);
  pcLoadNotes->setObjectName("pcLoadNotes");
  memLoadNotes = new QPlainTextEdit(pcLoadNotes);
  memLoadNotes->setObjectName("memLoadNotes");
  memLoadNotes->setPlaceholderText("Click here to enter notes or select script");
  vpLoadNoteOutput = new THXViewPane(pcLoadNotes);
  vpLoadNoteOutput->setObjectName("vpLoadNoteOutput");
  pcLoadNotes->addTab(memLoadNotes, "Source");
  pcLoadNotes->addTab(vpLoadNoteOutput, "Output");
  acoBeamNoteFormat = new QComboBox(this);
  acoBeamNoteFormat->setObjectName("acoBeamNoteFormat");
  acoBeamNoteFormat->addItems({"Text", "Script"});
  // The note box lists the library's text and script notes; the large editor is the script
  // editor for a script and the text editor for a text.
  LoadNotes = new TNoteButtons(memLoadNotes, this,
                               {"acoLoadStdNotes", "btUseNote", "btAddNote", "btEditor"},
                               {nfText, nfPascal});
  acoLoadStdNotes = LoadNotes->NoteBox;
  btUseNote = LoadNotes->UseNote;
  btAddNote = LoadNotes->AddNote;
  btEditor = LoadNotes->Editor;
  LoadNotes->SetLargeEditor([this](TStrings& Lines) { return EditNotesLarge(Lines); });
  connect(LoadNotes, &TNoteButtons::NoteTaken, this, [this] { pcLoadNotes->setCurrentIndex(0); });
  connect(LoadNotes, &TNoteButtons::LargeEditAccepted, this, [this] {
    if (pcLoadNotes->currentWidget() == vpLoadNoteOutput)
      ShowNotesOutput(false);
  });
  auto* noteButtons = new QHBoxLayout;
  noteButtons->addWidget(new QLabel("Notes", this));
  noteButtons->addWidget(acoBeamNoteFormat);
  noteButtons->addStretch();
  noteButtons->addLayout(LoadNotes->NewRow());
  auto* notes = new QWidget(this);
  auto* notesLayout = new QVBoxLayout(notes);
  notesLayout->setContentsMargins(0, 0, 0, 0);
  notesLayout->addLayout(noteButtons);
  notesLayout->addWidget(pcLoadNotes, 1);
  return notes;
}

// Every editing control marks the loads changed; the buttons and tabs run their commands.
void TBeamLoadsPage::ConnectControls() {
  connect(edBeamLocation, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
  connect(edSpan, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
  connect(edSpan, &QLineEdit::editingFinished, this, [this] {
    // A button of the editor's frame (Apply, Undo, Close) decides for itself what a span that
    // cannot be read means, and Apply tells it: told here too, as the click takes the focus from
    // the box, it would be told twice.
    const auto* to = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (to != nullptr && to->window() == window() && !isAncestorOf(to))
      return;
    CheckSpan();
  });
  connect(UpDown1, &TUpDownButtons::Up, this, [this] { StepSpan(1, false); });
  connect(UpDown1, &TUpDownButtons::Down, this, [this] { StepSpan(-1, false); });
  connect(acoBeamType, &QComboBox::activated, this, [this](int i) { emit KindChosen(i + 1); });
  for (QCheckBox* c : {cbAutoOW, cbPrintBMdiagram, cbPrintLoadingDiagram})
    connect(c, &QCheckBox::clicked, this, [this] { MarkChanged(); });
  connect(sbAddUDL, &QPushButton::pressed, this,
          [this] { AddLoad('U', QApplication::keyboardModifiers() & Qt::ControlModifier); });
  connect(sbAddPartUDL, &QPushButton::pressed, this,
          [this] { AddLoad('R', QApplication::keyboardModifiers() & Qt::ControlModifier); });
  connect(sbAddVarLoad, &QPushButton::pressed, this,
          [this] { AddLoad('V', QApplication::keyboardModifiers() & Qt::ControlModifier); });
  connect(sbAddPointLoad, &QPushButton::pressed, this,
          [this] { AddLoad('P', QApplication::keyboardModifiers() & Qt::ControlModifier); });
  connect(sbCopyLoad, &QPushButton::clicked, this, [this] { CopyLoad(); });
  connect(sbCutLoad, &QPushButton::clicked, this, [this] { CutLoad(); });
  connect(btBFLoad, &QPushButton::clicked, this, [this] { BringForward(); });
  connect(memLoadNotes, &QPlainTextEdit::textChanged, this, [this] { NotesChanged(); });
  connect(acoBeamNoteFormat, &QComboBox::activated, this, [this] { MarkChanged(); });
  connect(pcLoadNotes, &QTabWidget::currentChanged, this, [this](int Tab) {
    if (Tab == 1)
      ShowNotesOutput(true);
    else
      memLoadNotes->setFocus();
  });
  // Clicking the Output tab while it is on show runs the script again, in full.
  connect(pcLoadNotes, &QTabWidget::tabBarClicked, this, [this](int Tab) {
    if (Tab == 1 && pcLoadNotes->currentIndex() == 1)
      ShowNotesOutput(true);
  });
}

void TBeamLoadsPage::BuildGrid() {
  Grid1 = new QTableWidget(MaxBeamLoads, lgColCount, this);
  Grid1->setObjectName("Grid1");
  Grid1->setHorizontalHeaderLabels({"#", "T", "D", "Desc", "W1", "Start/Pos", "W2", "End"});
  Grid1->verticalHeader()->setVisible(false);
  Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 6);
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  Grid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  Grid1->setItemDelegate(new TLoadGridDelegate(this));
  Grid1->setToolTip("Click here to enter loads");
  Grid1->installEventFilter(this);
  fGridViewport = Grid1->viewport();
  fGridViewport->installEventFilter(this);
  const int x = Grid1->fontMetrics().horizontalAdvance('X');
  QHeaderView* h = Grid1->horizontalHeader();
  for (int c = 0; c < lgColCount; ++c) {
    h->setSectionResizeMode(c, c == lgDesc ? QHeaderView::Stretch : QHeaderView::Interactive);
    Grid1->setColumnWidth(c, c <= lgDur ? 3 * x : 8 * x);
  }
  Grid1->setColumnWidth(lgStart,
                        std::max(6 * x, Grid1->fontMetrics().horizontalAdvance("Start/Posxx")));
  Grid1->setMinimumWidth(Grid1->columnWidth(0) * 3 + 14 * x + 4 * 8 * x);
  for (int r = 1; r <= MaxBeamLoads; ++r)
    for (int c = 0; c < lgColCount; ++c) {
      auto* item = new QTableWidgetItem;
      if (c == lgNo)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grid1->setItem(r - 1, c, item);
    }
  NumberRows();
  connect(Grid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    if (fFilling || Item->column() == lgNo)
      return;
    // A letter typed on a row leaves its duration as it is: a load of a dead and live project
    // without a duration is live (the heavier factor) until the user types D.
    MarkChanged();
    RefreshRow(Item->row() + 1);
  });
  connect(Grid1, &QTableWidget::currentCellChanged, this, [this](int Row, int Col) {
    if (Row >= 0) {
      ShowColumnHint(Col, Row + 1);
      sbCopyLoad->setEnabled(IsLoadLetter(Cell(lgType, Row + 1).c_str()[0]));
    }
  });
}

void TBeamLoadsPage::SetDeadLive(bool DeadLive) {
  fDeadLive = DeadLive;
  const bool fill = fFilling;
  fFilling = true;
  for (int r = 1; r <= MaxBeamLoads; ++r) {
    if (!fDeadLive)
      SetCell(lgDur, r, "T");
    RefreshRow(r);
  }
  fFilling = fill;
  if (fDeadLive) {
    sbAddUDL->setToolTip("Add dead UDL\r(Ctrl-click for live)");
    sbAddPartUDL->setToolTip("Add dead part UDL\r(Ctrl-click for live)");
    sbAddVarLoad->setToolTip("Add dead variable load\r(Ctrl-click for live)");
    sbAddPointLoad->setToolTip("Add dead point load\r(Ctrl-click for live)");
  } else {
    sbAddUDL->setToolTip("Add UDL");
    sbAddPartUDL->setToolTip("Add part UDL");
    sbAddVarLoad->setToolTip("Add variable load");
    sbAddPointLoad->setToolTip("Add point load");
  }
}

QWidget* TBeamLoadsPage::FirstFocus() const {
  return edBeamLocation;
}

// ---- cells --------------------------------------------------------------------------------------

std::string TBeamLoadsPage::Cell(int Col, int Row) const {
  const QTableWidgetItem* item = Grid1->item(Row - 1, Col);
  return item ? item->text().toStdString() : std::string();
}

void TBeamLoadsPage::SetCell(int Col, int Row, const std::string& Text) {
  if (QTableWidgetItem* item = Grid1->item(Row - 1, Col)) {
    item->setText(QStr(Text));
    ForgetStoredText(item);
  }
}

void TBeamLoadsPage::CopyCell(int Col, int FromRow, int ToRow) {
  const QTableWidgetItem* from = Grid1->item(FromRow - 1, Col);
  QTableWidgetItem* to = Grid1->item(ToRow - 1, Col);
  if (from != nullptr && to != nullptr && from != to)
    CopyStoredText(from, to);
}

std::string TBeamLoadsPage::StoredCell(int Col, int Row) const {
  const QTableWidgetItem* item = Grid1->item(Row - 1, Col);
  return item ? StoredTextOf(item) : std::string();
}

void TBeamLoadsPage::SetStoredCell(int Col, int Row, const std::string& Stored) {
  if (QTableWidgetItem* item = Grid1->item(Row - 1, Col))
    ShowStoredText(item, Stored);
}

int TBeamLoadsPage::CurrentRow() const {
  return Grid1->currentRow() + 1;
}
int TBeamLoadsPage::CurrentCol() const {
  return Grid1->currentColumn();
}
void TBeamLoadsPage::SetCurrentCell(int Col, int Row) {
  Grid1->setCurrentCell(Row - 1, Col);
}

namespace {

const char* const ColumnHeads[] = {"#", "T", "D", "Desc", "W1", "Start/Pos", "W2", "End"};

} // namespace

std::string TBeamLoadsPage::CellFault(const std::string& Text, int Col, double Span, char Letter) {
  const std::string fault = ValueFault(Text, Col, Span, Letter);
  if (fault.empty())
    return "";
  return std::string(Col >= 0 && Col < lgColCount ? ColumnHeads[Col] : "Value") + ": " + fault;
}

std::string TBeamLoadsPage::ValueFault(const std::string& Text, int Col, double Span, char Letter,
                                       bool Held) {
  const std::string t = TrimStr(Text);
  // A reaction brought forward ("#3R1D") is read from its item, not evaluated; one the loads
  // refused is marked "?" and counts 0.
  if (t.starts_with('#') || t.starts_with('?'))
    return "";
  // "L" stands for the span as the loads evaluate it: a leading "L" is the span, any other one
  // multiplies ("2L/3"). The span is written in file form, as the text is evaluated.
  const std::string span = FloatStrFixedDot(Span, 3, false);
  const auto withSpan = [&span](const std::string& Stored) {
    std::string work = Stored;
    if (work.starts_with("L"))
      work = span + work.substr(1);
    return ReplaceAllStr("L", "*" + span, work);
  };
  // A unit after a number must be the column's: m or mm for a position, kN for a point load,
  // kN/m run for the other loads.
  const bool position = Col == lgStart || Col == lgEnd;
  const TExprUnit unit = position               ? euMetres
                         : Letter == 'P'        ? euKN
                         : IsLoadLetter(Letter) ? euKNperM
                                                : euAny;
  double v = 0;
  // The message quotes the text as typed or as the load holds it, never as evaluated.
  std::string fault =
      Held ? HeldExprFault(Text, v, unit, withSpan) : TypedExprFault(Text, v, unit, withSpan);
  if (fault.empty() && position && !(v >= -LongestCantilever && v <= Span + LongestCantilever))
    fault = "the load lies more than 50 m. beyond a support";
  if (fault.empty() && !position && !(std::fabs(v) <= LargestLoadValue))
    fault = "more than 100,000 kN or kN/m.";
  return fault;
}

double TBeamLoadsPage::SpanHere() const {
  double span = 0;
  return SpanMetres(span) ? span : 0;
}

std::string TBeamLoadsPage::CellFaultHere(const std::string& Text, int Col, int Row) const {
  const std::string t = Cell(lgType, Row > 0 ? Row : CurrentRow());
  return CellFault(Text, Col, SpanHere(), t.empty() ? ' ' : t[0]);
}

// A load is designed only on values the user gave: a row with a load letter needs every value
// its letter uses, each one the loads can evaluate, and a value without a letter would be
// dropped unseen. The text of a cell whose editor is still open (a value the grid refused) is
// the one checked, so that the message names what the user sees.
std::string TBeamLoadsPage::CheckInput() {
  QWidget* openEditor = nullptr;
  int openCol = -1, openRow = -1;
  if (CurrentRow() >= 1) {
    openRow = CurrentRow();
    openCol = CurrentCol();
    openEditor = Grid1->indexWidget(Grid1->currentIndex());
  }
  const auto textOf = [&](int Col, int Row) {
    if (openEditor != nullptr && Col == openCol && Row == openRow)
      if (auto* edit = qobject_cast<QLineEdit*>(openEditor))
        return edit->text().toStdString();
    return Cell(Col, Row);
  };
  const auto refuse = [&](int Col, int Row, const std::string& Message) {
    if (openEditor != nullptr && Col == openCol && Row == openRow) {
      openEditor->setFocus();
    } else {
      Grid1->setFocus();
      SetCurrentCell(Col, Row);
    }
    return "Load row " + std::to_string(Row) + ", " + Message;
  };
  const double span = SpanHere();
  for (int r = 1; r <= MaxBeamLoads; ++r) {
    const std::string t = Cell(lgType, r);
    const char letter = t.empty() ? ' ' : t[0];
    if (!IsLoadLetter(letter)) {
      if ((letter == ' ' || letter == '-') && !TrimStr(textOf(lgW1, r)).empty())
        return refuse(lgType, r,
                      "T: no load letter (U, R, V or P) for the load \"" + textOf(lgW1, r) + "\"");
      continue;
    }
    for (int c = lgW1; c <= lgEnd; ++c) {
      if (!CellSelectable(letter, c, fDeadLive))
        continue;
      const std::string text = textOf(c, r);
      const std::string head = ColumnHeads[c];
      if (TrimStr(text).empty())
        return refuse(c, r, head + ": no value entered");
      // A cell not typed in is checked as the load will hold it.
      const bool open = openEditor != nullptr && c == openCol && r == openRow;
      const std::string stored = StoredCell(c, r);
      const bool held = !open && stored != TypedTextToStored(text);
      if (const std::string fault = ValueFault(held ? stored : text, c, span, letter, held);
          !fault.empty())
        return refuse(c, r, head + " \"" + text + "\": " + fault);
    }
  }
  return "";
}

int TBeamLoadsPage::NextFreeLoadRow() const {
  for (int r = MaxBeamLoads; r >= 1; --r) {
    const std::string t = Cell(lgType, r);
    if (!t.empty() && std::string("OURPV").find(t[0]) != std::string::npos)
      return r + 1;
  }
  return 1;
}

// The grid's header is not one of its rows, so row r of the user's count is table row r - 1.
void TBeamLoadsPage::NumberRows() {
  for (int r = 1; r <= MaxBeamLoads; ++r)
    SetCell(lgNo, r, std::to_string(r));
}

void TBeamLoadsPage::ClearRow(int Row) {
  SetCell(lgType, Row, "-");
  SetCell(lgDur, Row, fDeadLive ? "" : "T");
  for (int c = lgDesc; c <= lgEnd; ++c)
    SetCell(c, Row, "");
}

void TBeamLoadsPage::SetLetter(int Row, char Letter) {
  SetCell(lgType, Row, std::string(1, Letter));
  if (Letter == 'U') {
    SetCell(lgStart, Row, "0");
    SetCell(lgEnd, Row, "L");
  } else if (Letter == 'R') {
    SetCell(lgW2, Row, "");
  } else if (Letter == 'P') {
    SetCell(lgW2, Row, "");
    SetCell(lgEnd, Row, "");
  }
}

// Flags and colours of a row by its letter: cells the load does not use cannot be selected and
// stand back in a greyed band colour; an empty cell the load needs shows gold.
void TBeamLoadsPage::RefreshRow(int Row) {
  const bool fill = fFilling;
  fFilling = true;
  const std::string t = Cell(lgType, Row);
  const char letter = t.empty() ? ' ' : t[0];
  const QColor band = GridBandColour(Row, true);
  const QColor notEditable = NotEditableColour(band, Row % 2 == 1 ? 3 : 5);
  const bool noLetterButLoad = (t.empty() || t == "-") && !Cell(lgW1, Row).empty();
  for (int c = 0; c < lgColCount; ++c) {
    QTableWidgetItem* item = Grid1->item(Row - 1, c);
    if (!item)
      continue;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (c != lgNo && CellSelectable(letter, c, fDeadLive))
      flags |= Qt::ItemIsSelectable | Qt::ItemIsEditable;
    item->setFlags(flags);
    const bool unused = (c == lgDur && !fDeadLive) || (c == lgStart && !UsesStart(letter)) ||
                        (c == lgW2 && !UsesW2(letter)) || (c == lgEnd && !UsesEnd(letter));
    const bool needed =
        IsLoadLetter(letter) && (c == lgDesc || c == lgW1 || (c == lgStart && UsesStart(letter)) ||
                                 (c == lgW2 && UsesW2(letter)) || (c == lgEnd && UsesEnd(letter)));
    QColor colour = band;
    if (c != lgNo && noLetterButLoad)
      colour = MissingDataColour;
    else if (needed && item->text().isEmpty() && Row != CurrentRow())
      colour = MissingDataColour;
    else if (unused)
      colour = notEditable;
    item->setBackground(colour);
  }
  fFilling = fill;
}

void TBeamLoadsPage::RefreshGrid() {
  for (int r = 1; r <= MaxBeamLoads; ++r)
    RefreshRow(r);
}

void TBeamLoadsPage::ShowColumnHint(int Col, int Row) {
  const std::string t = Cell(lgType, Row);
  const char letter = t.empty() ? ' ' : t[0];
  std::string hint;
  switch (Col) {
  case lgType:
    hint = "Load type: U: UDL; R: Part UDL; P: PL; V: VL";
    if (t != "-")
      hint += "; '-' Delete row";
    break;
  case lgDur:
    hint = "Load duration: D: Dead; L:Live";
    break;
  case lgDesc:
    hint = "Load description";
    break;
  case lgW1:
    hint = letter == 'P'                    ? "Load kN"
           : letter == 'R' || letter == 'U' ? "Load kN/m run"
           : letter == 'V'                  ? "Start load kN/m run"
                                            : "";
    break;
  case lgStart:
    hint = std::string("Load") + (letter == 'P' ? "" : " start") + " position m. from R1";
    break;
  case lgW2:
    hint = letter == 'V' ? "End load kN/m" : "";
    break;
  case lgEnd:
    hint = "Load end position m. from R1";
    break;
  default:
    break;
  }
  MemoLoadHint->setText(QStr(hint));
  MemoLoadHint->setToolTip(QStr(hint));
}

// ---- gather and scatter -------------------------------------------------------------------------

void TBeamLoadsPage::Gather(int ItemId) {
  fItemId = ItemId;
  if (ItemId <= 0)
    return;
  auto* data = reinterpret_cast<TBeamData*>(SendToMainWindow(WM_GETBEAMDATA, ItemId, 0));
  if (!data) {
    WarningMessage("Cannot find beam data [" + std::to_string(ItemId) + "]");
    emit DataMissing();
    return;
  }
  auto* loads = reinterpret_cast<TBeamLoadList*>(SendToMainWindow(WM_GETBEAMLOADS, ItemId, 0));
  if (!loads) {
    WarningMessage("Cannot find beam load buffer [" + std::to_string(ItemId) + "]");
    emit DataMissing();
    return;
  }
  fFilling = true;
  edSpan->setText(QStr(FloatStrMin1Dec(SendMainMsgGetFloat(WM_GETBEAMSPAN, ItemId, 0))));
  ShowKind(static_cast<int>(SendToMainWindow(WM_GETITEMKIND, ItemId, 0)));
  const int n = std::min(loads->Count(), MaxBeamLoads);
  for (int i = 0; i < n; ++i) {
    const TBeamLoadRec rec = loads->GetLoad(i)->DataRec();
    const int r = i + 1;
    SetCell(lgType, r, std::string(1, rec.TypChr));
    SetCell(lgDur, r, fDeadLive ? std::string(LoadDurText(rec.Dur)) : "T");
    SetCell(lgDesc, r, rec.LdName);
    SetStoredCell(lgW1, r, rec.Ld1XP);
    SetStoredCell(lgStart, r, rec.FromXP);
    SetStoredCell(lgW2, r, rec.Ld2XP);
    SetStoredCell(lgEnd, r, rec.ThruXP);
  }
  for (int r = n + 1; r <= MaxBeamLoads; ++r)
    ClearRow(r);
  cbPrintBMdiagram->setChecked(SendToMainWindow(WM_GETPRINTBMSF, ItemId, 0) != 0);
  cbPrintLoadingDiagram->setChecked(SendToMainWindow(WM_GETPRINTLOADDIAG, ItemId, 0) != 0);
  cbAutoOW->setChecked(SendToMainWindow(WM_GETAUTOOW, ItemId, 0) != 0);
  std::string location;
  if (SendMainMsgGetStr(WM_GETBEAMLOCATION, ItemId, location) == 0)
    edBeamLocation->setText(QStr(location));
  memLoadNotes->clear();
  if (auto* notes = reinterpret_cast<TStrings*>(SendToMainWindow(WM_GETBEAMLOADNOTES, ItemId, 0)))
    SetMemoLines(memLoadNotes, *notes);
  acoBeamNoteFormat->setCurrentIndex(ScriptHasOutput(MemoLines(memLoadNotes)) ? 1 : 0);
  NumberRows();
  fFilling = false;
  RefreshGrid();
  SetCurrentCell(lgType, 1);
  if (pcLoadNotes->currentIndex() == 1)
    ShowNotesOutput(false);
}

void TBeamLoadsPage::Scatter(int ItemId) {
  if (ItemId <= 0)
    return;
  double metres = 0;
  if (!SpanMetres(metres)) // the frame checks the span first; a leading number is no span in mm
    metres =
        static_cast<double>(DotStrToExtendedLoose(TypedTextToStored(edSpan->text().toStdString())));
  const auto span = static_cast<float>(metres);
  SendToMainWindow(WM_SETBEAMSPAN, ItemId, FloatResult(span));
  SendMainMsgWithStr(WM_SETBEAMLOCATION, ItemId, edBeamLocation->text().toStdString());
  SendToMainWindow(WM_SETITEMKIND, ItemId, acoBeamType->currentIndex() + 1);
  SendToMainWindow(WM_SETPRINTLOADDIAG, ItemId, cbPrintLoadingDiagram->isChecked() ? 1 : 0);
  SendToMainWindow(WM_SETPRINTBMSF, ItemId, cbPrintBMdiagram->isChecked() ? 1 : 0);
  if (auto* notes = reinterpret_cast<TStrings*>(SendToMainWindow(WM_GETBEAMLOADNOTES, ItemId, 0)))
    *notes = MemoLines(memLoadNotes);
  auto* loads = reinterpret_cast<TBeamLoadList*>(SendToMainWindow(WM_GETBEAMLOADS, ItemId, 0));
  if (!loads) {
    WarningMessage("Cannot find beam load buffer [" + std::to_string(ItemId) + "]");
    emit DataMissing();
    return;
  }
  loads->ZapLoads();
  bool ownWeight = cbAutoOW->isChecked();
  // The list holds its loads grouped by letter, each group in grid order; other rows are dropped.
  for (const char letter : std::string("OURVP"))
    for (int r = 1; r <= MaxBeamLoads; ++r) {
      const std::string t = Cell(lgType, r);
      if (t.empty() || t[0] != letter)
        continue;
      ownWeight = ownWeight || letter == 'O';
      TBeamLoadRec rec;
      rec.TypChr = letter;
      rec.Dur = LoadDurOfText(Cell(lgDur, r));
      rec.LdName = Cell(lgDesc, r);
      rec.Ld1XP = StoredCell(lgW1, r);
      rec.FromXP = StoredCell(lgStart, r);
      rec.Ld2XP = StoredCell(lgW2, r);
      rec.ThruXP = StoredCell(lgEnd, r);
      loads->AddLoad(rec);
    }
  if (ownWeight != cbAutoOW->isChecked())
    cbAutoOW->setChecked(ownWeight);
  SendToMainWindow(WM_SETAUTOOW, ItemId, ownWeight ? 1 : 0);
}

void TBeamLoadsPage::ShowKind(int Kind) {
  if (Kind >= whLdOnlyBeam && Kind <= whStlTimBeam) {
    const QSignalBlocker block(acoBeamType);
    acoBeamType->setCurrentIndex(Kind - 1);
  }
}

// ---- span -------------------------------------------------------------------------------------

// The span is a number of metres, or of millimetres with "mm" after it, as positions are. No
// building member spans more than LongestSpan: a longer span is refused as a slip of the keys.
// A number in the exponent form ("1e8") is a number of metres, not "1" and a unit "e8". The
// screen's separator and "." are both the decimal point; a text that could mean two numbers
// ("1.000" where "." groups thousands) is no span until the user says which.
static bool SpanNumber(const std::string& Text, std::string& Number, double& Factor,
                       std::string& Fault) {
  if (std::string ambiguous = TypedTextFault(Text); !ambiguous.empty()) {
    Number.clear();
    Fault = std::move(ambiguous);
    return false;
  }
  const std::string stored = TypedTextToStored(TrimStr(Text));
  long double whole = 0;
  if (!stored.empty() && TryDotStrToExtended(stored, whole)) {
    Number = stored;
    Factor = 1;
    Fault.clear();
    return true;
  }
  return LengthInMetres(stored, Number, Factor, Fault);
}

bool TBeamLoadsPage::SpanMetres(double& Metres, std::string* Fault) const {
  std::string number, unitFault;
  double factor = 1;
  Metres = 0;
  const bool read = SpanNumber(edSpan->text().toStdString(), number, factor, unitFault);
  if (Fault != nullptr)
    *Fault = unitFault;
  long double value = 0;
  if (!read || !TryDotStrToExtended(number, value) || value < 0 ||
      static_cast<double>(value) * factor > LongestSpan)
    return false;
  Metres = static_cast<double>(value) * factor;
  return true;
}

bool TBeamLoadsPage::SpanTextValid() const {
  double span = 0;
  return SpanMetres(span);
}

std::string TBeamLoadsPage::SpanFault() const {
  double span = 0;
  std::string unitFault;
  if (SpanMetres(span, &unitFault))
    return "";
  if (!unitFault.empty())
    return "Invalid span entered: " + unitFault;
  const std::string text = TrimStr(edSpan->text().toStdString());
  std::string number, fault;
  double factor = 1;
  long double v = 0;
  if (SpanNumber(text, number, factor, fault) && !number.empty() &&
      TryDotStrToExtended(number, v)) {
    if (v < 0)
      return "Invalid span entered: \"" + text + "\" is negative; a span is 0 (a cantilever " +
             "only) or more";
    if (v * factor > LongestSpan)
      return "Invalid span entered: a span is at most 100 m";
  }
  // The example in the screen's own format: the user types it as it is shown.
  return "Invalid span entered: \"" + text + "\" is not a number; enter the span in m " +
         "(such as " + FloatStrMin1Dec(4.5) + ") or in mm (such as 4500 mm)";
}

bool TBeamLoadsPage::CheckSpan() {
  double span = 0;
  if (SpanMetres(span)) {
    // Written as the item will hold it: metres with one to three decimals, on screen.
    const std::string s = FloatStrMin1Dec(span);
    if (QStr(s) != edSpan->text())
      edSpan->setText(QStr(s));
    return true;
  }
  WarningMessage(CorrectAndApplyAgain(SpanFault()));
  edSpan->setFocus();
  return false;
}

// Tenths of a metre up or down, never below 0.
void TBeamLoadsPage::StepSpan(int Tenths, bool ByKey) {
  double span = 0;
  if (!SpanMetres(span))
    span =
        static_cast<double>(DotStrToExtendedLoose(TypedTextToStored(edSpan->text().toStdString())));
  if (ByKey) {
    const long n = std::lround(span * 10);
    const long next = std::max(0L, n + Tenths);
    edSpan->setText(QStr(FloatStrFixed(next / 10.0, 1, false)));
  } else {
    const long n = static_cast<long>(span * 10 + 0.5);
    if (Tenths < 0 && n <= 0)
      return;
    edSpan->setText(QStr(FloatStrMin1Dec((n + Tenths) / 10.0)));
  }
  MarkChanged();
}

// ---- grid commands ------------------------------------------------------------------------------

void TBeamLoadsPage::AddLoad(char Letter, bool Live) {
  const int row = NextFreeLoadRow();
  if (row > MaxBeamLoads) {
    ShowTaskInfo("Cannot add any more loads",
                 "The limit is " + std::to_string(MaxBeamLoads) + " loads", "", 10);
    return;
  }
  SetLetter(row, Letter);
  SetCell(lgDur, row, fDeadLive ? (Live ? "L" : "D") : "T");
  RefreshRow(row);
  MarkChanged();
  ForceGridCellEdit(lgDesc, row);
}

void TBeamLoadsPage::CopyLoad() {
  const int from = CurrentRow();
  if (from < 1 || !IsLoadLetter(Cell(lgType, from).c_str()[0]))
    return;
  const int to = NextFreeLoadRow();
  if (to > MaxBeamLoads) {
    WarningMessage("No room to append extra loads");
    return;
  }
  for (int c = lgType; c <= lgEnd; ++c)
    CopyCell(c, from, to);
  RefreshRow(to);
  SetCurrentCell(lgType, to);
  MarkChanged();
}

void TBeamLoadsPage::MoveLoadRow(int From, int To) {
  if (From == To || From < 1 || To < 1 || From > MaxBeamLoads || To > MaxBeamLoads)
    return;
  std::array<QTableWidgetItem, lgColCount> moved;
  for (int c = lgType; c <= lgEnd; ++c)
    if (const QTableWidgetItem* item = Grid1->item(From - 1, c))
      CopyStoredText(item, &moved[static_cast<std::size_t>(c)]);
  fFilling = true;
  const int step = From < To ? 1 : -1;
  for (int r = From; r != To; r += step)
    for (int c = lgType; c <= lgEnd; ++c)
      CopyCell(c, r + step, r);
  for (int c = lgType; c <= lgEnd; ++c)
    if (QTableWidgetItem* item = Grid1->item(To - 1, c))
      CopyStoredText(&moved[static_cast<std::size_t>(c)], item);
  fFilling = false;
  SetCurrentCell(lgType, To);
  RefreshGrid();
  MarkChanged();
}

// Every row below the current one moves up one row. The last row is then cleared: with 50 loads
// the last load would otherwise stand in rows 49 and 50 and be stored twice.
void TBeamLoadsPage::CutLoad() {
  const int row = CurrentRow();
  if (row < 1)
    return;
  fFilling = true;
  for (int r = row; r < MaxBeamLoads; ++r)
    for (int c = lgType; c <= lgEnd; ++c)
      CopyCell(c, r + 1, r);
  ClearRow(MaxBeamLoads);
  fFilling = false;
  RefreshGrid();
  MarkChanged();
  ForceGridCellEdit(lgType, row);
}

void TBeamLoadsPage::BringForward() {
  int source = 0;
  int react = 0;
  std::string desc;
  std::string pos;
  SelectBroughtForwardLoad(fItemId, source, react, desc, pos, window());
  if (source == 0)
    return;
  const int row = NextFreeLoadRow();
  if (row > MaxBeamLoads || (fDeadLive && row == MaxBeamLoads)) {
    WarningMessage("No room to append extra loads"); // dead and live need two rows
    return;
  }
  if (desc.empty())
    desc = "Load B/F";
  const std::string ref = "#" + std::to_string(source) + "R" + std::to_string(react);
  const auto write = [&](int Row, const std::string& Dur, const std::string& Suffix) {
    SetCell(lgType, Row, "P");
    SetCell(lgDur, Row, Dur);
    SetCell(lgDesc, Row, desc);
    SetCell(lgW1, Row, ref + Suffix);
    SetStoredCell(lgStart, Row, pos); // the dialog gives it in file form
    SetCell(lgW2, Row, "");
    SetCell(lgEnd, Row, "");
    RefreshRow(Row);
  };
  int last = row;
  if (fDeadLive) {
    write(row, "D", "D");
    write(row + 1, "L", "L");
    last = row + 1;
  } else {
    write(row, "T", "");
  }
  Grid1->setFocus();
  if (last < MaxBeamLoads)
    QMetaObject::invokeMethod(this, "ForceGridCellEdit", Qt::QueuedConnection, Q_ARG(int, lgType),
                              Q_ARG(int, last + 1));
  MarkChanged();
}

void TBeamLoadsPage::PickLibraryEntry(int Row, int Index) {
  if (Row < 1 || Row > MaxBeamLoads || Index < 0 || Index >= LibraryLines)
    return;
  const auto parts = SplitStr4(SettingText(cvLoadDesc0 + Index), U'|');
  const std::string& name = parts[0];
  const std::string letter = TrimStr(parts[1]);
  const std::string dur = TrimStr(parts[2]);
  const std::string value = TrimStr(parts[3]);
  SetCell(lgDesc, Row, name);
  const std::string t = Cell(lgType, Row);
  if (!letter.empty() && IsLoadLetter(letter[0]) && (t.empty() || !IsLoadLetter(t[0])))
    SetLetter(Row, letter[0]);
  if (fDeadLive && !dur.empty()) {
    const char d = static_cast<char>(std::toupper(static_cast<unsigned char>(dur[0])));
    if (d == 'D' || d == 'G')
      SetCell(lgDur, Row, "D");
    else if (d == 'L' || d == 'Q')
      SetCell(lgDur, Row, "L");
  }
  if (!value.empty())
    SetCell(lgW1, Row, value);
  RefreshRow(Row);
  MarkChanged();
  QMetaObject::invokeMethod(this, "ForceGridCellEdit", Qt::QueuedConnection, Q_ARG(int, lgW1),
                            Q_ARG(int, Row));
}

void TBeamLoadsPage::ForceGridCellEdit(int Col, int Row) {
  const int col = Col == 0 ? CurrentCol() : Col;
  const int row = Row <= 0 ? CurrentRow() : Row;
  if (row < 1 || row > MaxBeamLoads || col < 1) {
    Grid1->setFocus();
    return;
  }
  SetCurrentCell(col, row);
  QTableWidgetItem* item = Grid1->item(row - 1, col);
  if (!item || !(item->flags() & Qt::ItemIsEditable)) {
    Grid1->setFocus();
    return;
  }
  // The cell's editor may be open already (Tab out of the description opens the next cell): it
  // keeps the focus, so that the keys typed next reach it; focusing the grid would leave them
  // nowhere.
  QWidget* editor = Grid1->indexWidget(Grid1->model()->index(row - 1, col));
  if (editor == nullptr) {
    Grid1->setFocus();
    Grid1->editItem(item);
    editor = Grid1->indexWidget(Grid1->model()->index(row - 1, col));
  }
  if (editor == nullptr)
    return;
  editor->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && col == lgW1) {
    const int p = edit->text().indexOf('!');
    if (p >= 0)
      edit->setSelection(p, 1);
  }
}

bool TBeamLoadsPage::GridKey(int Key, const QString& Text) {
  const int row = CurrentRow();
  const int col = CurrentCol();
  // Esc, Tab and Return are the dialog's and the grid's own, whichever cell has the focus.
  if (row < 1 || Text.isEmpty() || !Text.at(0).isPrint())
    return false;
  const char c = static_cast<char>(Text.toUpper().at(0).toLatin1());
  if (col == lgType) {
    if (IsLoadLetter(c)) {
      SetLetter(row, c);
      RefreshRow(row);
      MarkChanged();
      ForceGridCellEdit(fDeadLive ? lgDur : lgDesc, row);
      return true;
    }
    if (c == '-') {
      ClearRow(row);
      RefreshRow(row);
      MarkChanged();
      return true;
    }
    return false;
  }
  if (col == lgDur && fDeadLive) {
    DurationKey(c);
    return true;
  }
  (void)Key;
  return false;
}

void TBeamLoadsPage::DurationKey(char Key) {
  const int row = CurrentRow();
  if (row < 1 || (Key != 'D' && Key != 'L'))
    return;
  // Leaving the cell first closes an editor still open on it, so that its text cannot be taken
  // over the key's duration.
  SetCurrentCell(lgDesc, row);
  SetCell(lgDur, row, std::string(1, Key));
  MarkChanged();
  ForceGridCellEdit(lgDesc, row);
}

bool TBeamLoadsPage::eventFilter(QObject* Watched, QEvent* Event) {
  const QEvent::Type type = Event->type();
  if (Watched == fGridViewport &&
      (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)) {
    // A row is dragged by its number: pressed in the "#" column, let go over another row.
    auto* mouse = static_cast<QMouseEvent*>(Event);
    const QModelIndex at = Grid1->indexAt(mouse->position().toPoint());
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
      fDragRow = at.isValid() && at.column() == lgNo ? at.row() + 1 : 0;
      if (fDragRow > 0) {
        fGridViewport->setCursor(Qt::SizeVerCursor);
        return true;
      }
    } else if (type == QEvent::MouseButtonRelease && fDragRow > 0) {
      const int from = std::exchange(fDragRow, 0);
      fGridViewport->unsetCursor();
      if (at.isValid())
        MoveLoadRow(from, at.row() + 1);
      return true;
    } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
               mouse->modifiers() == Qt::NoModifier && at.isValid() && at.column() >= lgDesc &&
               at == Grid1->currentIndex() && (Grid1->model()->flags(at) & Qt::ItemIsEditable) &&
               Grid1->indexWidget(at) == nullptr) {
      // A click on a cell that takes text opens its editor, so that what the user types next
      // goes into the cell under the mouse. The letter and duration take their keys without one.
      Grid1->edit(at);
    }
  } else if (Watched == Grid1) {
    if (Event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(Event);
      if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
          GridKey(key->key(), key->text()))
        return true;
    } else if (Event->type() == QEvent::FocusIn) {
      Grid1->setToolTip("Press F2 or double click\ron a cell to edit contents");
      sbCutLoad->setEnabled(true);
    } else if (Event->type() == QEvent::FocusOut) {
      Grid1->setToolTip("Click here to enter loads");
      if (!btBFLoad->underMouse())
        sbCutLoad->setEnabled(sbCutLoad->underMouse());
    }
  } else if (Watched == edSpan && Event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(Event)->key()) {
    case Qt::Key_PageUp:
      StepSpan(10, true);
      return true;
    case Qt::Key_PageDown:
      StepSpan(-10, true);
      return true;
    case Qt::Key_Up:
      StepSpan(1, true);
      return true;
    case Qt::Key_Down:
      StepSpan(-1, true);
      return true;
    default:
      break;
    }
  }
  return TBeamEditPage::eventFilter(Watched, Event);
}

// ---- notes ------------------------------------------------------------------------------------

void TBeamLoadsPage::NotesChanged() {
  if (fFilling)
    return;
  acoBeamNoteFormat->setCurrentIndex(ScriptHasOutput(MemoLines(memLoadNotes)) ? 1 : 0);
  MarkChanged();
}

void TBeamLoadsPage::ShowNotesOutput(bool UserAsked) {
  const TStrings lines = MemoLines(memLoadNotes);
  vpLoadNoteOutput->Clear();
  if (!ScriptHasOutput(lines)) {
    vpLoadNoteOutput->SetLines(&lines);
    return;
  }
  TScriptEngine engine;
  SendToMainWindow(WM_SETSCRIPTERVARS, fItemId, reinterpret_cast<std::intptr_t>(&engine));
  TStrings output;
  TStrings summary;
  const TScriptRunResult result = WatchedScriptRun(
      window(), engine, UserAsked, [&] { return TestRunScript(engine, lines, output, summary); });
  if (!result.Ok) {
    output.push_back("Script error: " + result.Error.Message);
    if (result.OutOfTime && !UserAsked)
      output.push_back("Click the Output tab to run the script in full.");
  }
  vpLoadNoteOutput->SetLines(&output);
}

// The large editor of the notes: the script editor for a script, else the text editor.
bool TBeamLoadsPage::EditNotesLarge(TStrings& Lines) {
  const std::string item = "Item " + std::to_string(fItemId);
  if (acoBeamNoteFormat->currentIndex() == 1) {
    const auto kind = static_cast<TItemTypes>(SendToMainWindow(WM_GETITEMKIND, fItemId, 0));
    return EditScript(window(), item, Lines, kind, fItemId) == mrOk;
  }
  return EditNoteText(window(), item + " beam load notes", Lines);
}

void TBeamLoadsPage::MarkChanged() {
  if (!fFilling)
    emit Changed();
}
