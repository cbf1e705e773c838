/*
 * Runs the library dialog, where one page edits a grid of load names kept in the settings and the
 * other edits the list of standard notes. EditStdNotes loads both, shows the dialog modally, and
 * writes both back once it has closed. On the notes page, saving, adding, deleting and moving
 * change the shared list at once; RefreshTitles then rebuilds the titles and ShowNote brings the
 * fields and buttons in line with the selected row. The enabled state of btSave doubles as the
 * mark of unsaved text, which CloseQuery reads before the dialog may close.
 */
#include "projects/ui/LibraryDlg.h"

#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/FormFuncs.h"
#include "platform/CompoundFile.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SafeFile.h"
#include "projects/ProjectFile.h"
#include "projects/StdNotes.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <iterator>

namespace {

// Both the number of grid rows and the number of consecutive settings from cvLoadDesc0 on, so a
// change here also needs that many settings.
constexpr int kLoadNameCount = 40;
constexpr int kCellMaxChars = 24;
constexpr int kHelpContext = 100046;

// Remembered between openings within one run.
int gLastPage = 0;
// The row selected at the last close; showEvent checks it against the current count, as the list
// may have become shorter.
int gLastNote = 0;

// A static inside a function is built on first use, so an editor can be installed however early
// SetNoteTextEditor is called.
TNoteTextEditor& NoteTextEditor() {
  static TNoteTextEditor editor;
  return editor;
}

QString QStr(const std::string& s) {
  return QString::fromStdString(s);
}
std::string Str(const QString& s) {
  return s.toStdString();
}

// An empty memo gives no lines, where split alone would give one empty line. A closing line break
// counts: "a\n" gives "a" and "".
std::vector<std::string> MemoLines(const QPlainTextEdit* memo) {
  std::vector<std::string> lines;
  const QString text = memo->toPlainText();
  if (text.isEmpty()) {
    return lines;
  }
  for (const QString& line : text.split('\n')) {
    lines.push_back(Str(line));
  }
  return lines;
}

QString LinesText(const std::vector<std::string>& lines) {
  QStringList list;
  for (const auto& line : lines) {
    list << QStr(line);
  }
  return list.join('\n');
}

// The caller's lines are replaced only on OK; Cancel returns false and leaves them as they were.
bool PlainEditor(QWidget* owner, const std::string& caption, std::vector<std::string>& lines) {
  QDialog dlg(owner);
  dlg.setWindowTitle(QStr(caption));
  auto* memo = new QPlainTextEdit(&dlg);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setPlainText(LinesText(lines));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dlg);
  layout->addWidget(memo);
  layout->addWidget(buttons);
  dlg.resize(700, 500);
  if (dlg.exec() != QDialog::Accepted) {
    return false;
  }
  lines = MemoLines(memo);
  return true;
}

// Cells take at most 24 characters while they are typed.
class TCellDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The limit belongs to the editor, not to the cell: a longer text from the settings is shown
  // whole until the cell is opened for editing, when the line edit cuts it to the limit.
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                        const QModelIndex& Index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(Parent, Option, Index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      line->setMaxLength(kCellMaxChars);
    }
    return editor;
  }
};

// Keeps the first letter as a capital if it is one of U, P, R and V, and drops the rest: "uniform"
// gives "U", "x" gives an empty text.
std::string NormalType(const std::string& s) {
  if (!s.empty() && std::string_view("UPRVuprv").find(s[0]) != std::string_view::npos) {
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(s[0]))));
  }
  return "";
}

// Q keeps the character after it, the other letters stand alone: "q12" gives "Q1", "dead" gives
// "D", "x" gives an empty text. A result put through again comes out unchanged, so NormaliseGrid
// can run any number of times.
std::string NormalDuration(const std::string& s) {
  if (s.empty()) {
    return "";
  }
  const auto up = [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  };
  if (s[0] == 'q' || s[0] == 'Q') {
    std::string out;
    for (std::size_t i = 0; i < s.size() && i < 2; ++i) {
      out += up(s[i]);
    }
    return out;
  }
  if (std::string_view("DLGdlg").find(s[0]) != std::string_view::npos) {
    return std::string(1, up(s[0]));
  }
  return "";
}

// The file name proposed for an exported note: the title without characters that file names
// cannot hold.
std::string ExportName(const std::string& title) {
  // "A/B: 1" becomes "AB 1.txt". The cast to unsigned char keeps the bytes of non-ASCII letters,
  // which would be below a space as negative chars and be dropped.
  std::string name;
  for (char c : title) {
    if (std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos &&
        static_cast<unsigned char>(c) >= ' ') {
      name += c;
    }
  }
  return name + ".txt";
}

} // namespace

bool EditNoteText(QWidget* Owner, const std::string& Caption, std::vector<std::string>& Lines) {
  const TNoteTextEditor& editor = NoteTextEditor();
  return editor ? editor(Owner, Caption, Lines) : PlainEditor(Owner, Caption, Lines);
}

// Installing an empty editor brings PlainEditor back.
void SetNoteTextEditor(TNoteTextEditor Editor) {
  NoteTextEditor() = std::move(Editor);
}

TNoteEditDlg::TNoteEditDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("NoteEditDlg");
  setWindowTitle("LIBRARY");
  SetDefFont(this);

  TabControl = new QTabBar(this);
  TabControl->setObjectName("TabControl");
  TabControl->addTab("Standard load names");
  TabControl->addTab("Standard notes and scripts");
  PageControl1 = new QStackedWidget(this);
  PageControl1->setObjectName("PageControl1");

  // Load names.
  auto* sheet1 = new QWidget;
  sheet1->setObjectName("TabSheet1");
  Grid1 = new QTableWidget(kLoadNameCount, 5, sheet1);
  Grid1->setObjectName("Grid1");
  Grid1->setHorizontalHeaderLabels({"#", "Desc", "Typ", "Dur", "Val"});
  // Dragging a row header changes the row's visual place but not its logical index. Code that
  // cares about the order on screen therefore goes through logicalIndex.
  Grid1->verticalHeader()->setSectionsMovable(true);
  Grid1->verticalHeader()->setVisible(true);
  // A view does not take ownership of its delegate, so the grid is also made its parent.
  Grid1->setItemDelegate(new TCellDelegate(Grid1));
  for (int r = 0; r < kLoadNameCount; ++r) {
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem;
      if (c == 0) {
        // RenumberRows owns the number column, so the user cannot type in it.
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      } else if (c == 2 || c == 3) {
        item->setTextAlignment(Qt::AlignCenter);
      }
      Grid1->setItem(r, c, item);
    }
  }
  // Needs the items made above, as it writes to column 0 of each row without testing for null.
  RenumberRows();
  StyleGridBands(Grid1);
  // "Typ" and "Dur" hold a letter or two; the description takes what is left.
  QHeaderView* columns = Grid1->horizontalHeader();
  const int narrow = 2 * fontMetrics().height();
  for (int c : {0, 2, 3}) {
    columns->setSectionResizeMode(c, QHeaderView::Fixed);
    columns->resizeSection(c, narrow);
  }
  columns->setSectionResizeMode(4, QHeaderView::ResizeToContents);
  columns->setSectionResizeMode(1, QHeaderView::Stretch);
  Memo1 = new QPlainTextEdit(sheet1);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setPlainText(
      "These descriptions appear in the load description drop-down lists in the beam and column "
      "edit dialogs. Double click on a cell or press [F2] to put it into editing mode. Optionally "
      "you can enter a load type, duration and value (!=user input here)");
  Memo1->setMaximumHeight(70);
  auto* layout1 = new QVBoxLayout(sheet1);
  layout1->addWidget(Grid1, 1);
  layout1->addWidget(Memo1);
  PageControl1->addWidget(sheet1);

  // Notes.
  auto* sheet2 = new QWidget;
  sheet2->setObjectName("TabSheet2");
  lbStdNoteTitles = new QListWidget(sheet2);
  lbStdNoteTitles->setObjectName("lbStdNoteTitles");
  edNoteTitle = new QLineEdit(sheet2);
  edNoteTitle->setObjectName("edNoteTitle");
  memNoteText = new QPlainTextEdit(sheet2);
  memNoteText->setObjectName("memNoteText");
  memNoteText->setLineWrapMode(QPlainTextEdit::NoWrap);
  const auto button = [this](const char* name, const char* caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // Otherwise Enter in the title field could press one of these buttons, as push buttons in a
    // dialog are auto-default.
    b->setAutoDefault(false);
    return b;
  };
  btCut = button("btCut", "Delete");
  btMoveUp = button("btMoveUp", "Move Up");
  btMoveDown = button("btMoveDown", "Move Down");
  btImport = button("btImport", "Import");
  btExport = button("btExport", "Export");
  btEditor = button("btEditor", "Editor");
  btEditor->setToolTip("Edit selected note in large window editor");
  btSave = button("btSave", "Save changes");
  btAdd = button("btAdd", "Add as new note");
  stFileName = new QLabel(sheet2);
  stFileName->setObjectName("stFileName");
  // A path is shown as it is, even if it holds characters that look like markup.
  stFileName->setTextFormat(Qt::PlainText);
  stFileName->setText(QStr("Notes file: " + ConfigShared.StdNotesFileName));
  stFileName->setToolTip(QStr(ConfigShared.StdNotesFileName));

  auto* listButtons = new QVBoxLayout;
  for (QPushButton* b : {btCut, btMoveUp, btMoveDown, btImport, btExport}) {
    listButtons->addWidget(b);
  }
  listButtons->addStretch();
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(lbStdNoteTitles, 1);
  listRow->addLayout(listButtons);
  auto* memoButtons = new QHBoxLayout;
  memoButtons->addWidget(btEditor);
  memoButtons->addStretch();
  memoButtons->addWidget(btSave);
  memoButtons->addWidget(btAdd);
  auto* layout2 = new QVBoxLayout(sheet2);
  layout2->addWidget(new QLabel("Standard notes:", sheet2));
  layout2->addLayout(listRow, 1);
  layout2->addWidget(new QLabel("Title:", sheet2));
  layout2->addWidget(edNoteTitle);
  layout2->addWidget(new QLabel("Text/Script:", sheet2));
  layout2->addWidget(memNoteText, 2);
  layout2->addLayout(memoButtons);
  layout2->addWidget(stFileName);
  PageControl1->addWidget(sheet2);

  btHelp = button("btHelp", "Help");
  btClose = button("btClose", "Close");
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(btHelp);
  bottom->addStretch();
  bottom->addWidget(btClose);
  auto* main = new QVBoxLayout(this);
  main->addWidget(TabControl);
  main->addWidget(PageControl1, 1);
  main->addLayout(bottom);

  // Only the height can be changed by the user, which is why CloseQuery stores no width. A stored
  // height under 480 is raised to 480.
  setFixedWidth(std::max(520, sizeHint().width()));
  resize(width(), std::max(SettingInteger(cvLibraryHeight), 480));

  connect(TabControl, &QTabBar::currentChanged, PageControl1, &QStackedWidget::setCurrentIndex);
  connect(Grid1->verticalHeader(), &QHeaderView::sectionMoved, this, [this] { RenumberRows(); });
  // Typed types and durations are tidied when the user moves to another cell.
  connect(Grid1, &QTableWidget::currentCellChanged, this, [this] { NormaliseGrid(); });
  connect(lbStdNoteTitles, &QListWidget::currentRowChanged, this, [this] { ShowNote(); });
  // textEdited fires for typing only, so ShowNote can set the title freely. The memo's textChanged
  // also fires for text set by code and needs the fShowingNote test.
  connect(edNoteTitle, &QLineEdit::textEdited, this, [this] { SetEdited(true); });
  connect(memNoteText, &QPlainTextEdit::textChanged, this, [this] {
    if (!fShowingNote) {
      SetEdited(true);
    }
  });
  connect(btSave, &QPushButton::clicked, this, [this] { SaveNote(); });
  connect(btAdd, &QPushButton::clicked, this, [this] { AddNote(); });
  connect(btCut, &QPushButton::clicked, this, [this] { DeleteNote(); });
  connect(btMoveUp, &QPushButton::clicked, this, [this] { MoveNote(-1); });
  connect(btMoveDown, &QPushButton::clicked, this, [this] { MoveNote(1); });
  connect(btEditor, &QPushButton::clicked, this, [this] { EditInEditor(); });
  connect(btExport, &QPushButton::clicked, this, [this] { ExportNote(); });
  connect(btImport, &QPushButton::clicked, this, [this] { ImportNote(); });
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(kHelpContext); });
  connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
  // Fills the list with nothing selected; showEvent picks the row later. All buttons must exist by
  // now, because ShowNote sets their state.
  RefreshTitles(-1);
  SetEdited(false);
}

TNoteEditDlg::~TNoteEditDlg() {
  DetachFromChildren(this);
}

// Numbers follow the order on screen: if the third row is dragged to the top, logical row 2 gets
// "1".
void TNoteEditDlg::RenumberRows() {
  for (int r = 0; r < kLoadNameCount; ++r) {
    Grid1->item(Grid1->verticalHeader()->logicalIndex(r), 0)->setText(QString::number(r + 1));
  }
}

// Line r goes to the row at visual place r. Its four fields fill columns 1 to 4, so "Snow|U|S|20"
// puts "Snow" in Desc and "20" in Val. Rows beyond the end of Lines are filled from an empty line,
// which clears old contents.
void TNoteEditDlg::SetLoadNameLines(const std::vector<std::string>& Lines) {
  for (int r = 0; r < kLoadNameCount; ++r) {
    const int row = Grid1->verticalHeader()->logicalIndex(r);
    const std::string line = r < static_cast<int>(Lines.size()) ? Lines[r] : "";
    const std::array<std::string, 4> fields = SplitStr4(line, U'|');
    for (int c = 0; c < 4; ++c) {
      Grid1->item(row, c + 1)->setText(QStr(fields[static_cast<std::size_t>(c)]));
    }
  }
}

// Reads the rows in the order on screen, so dragging a row changes the order that is saved. A row
// without a description is left out together with its other cells, and the rows after it move up.
std::vector<std::string> TNoteEditDlg::LoadNameLines() const {
  std::vector<std::string> lines;
  for (int r = 0; r < kLoadNameCount; ++r) {
    const int row = Grid1->verticalHeader()->logicalIndex(r);
    const std::string desc = TrimStr(Str(Grid1->item(row, 1)->text()));
    if (desc.empty()) {
      continue;
    }
    std::string line = desc + "|" + Str(Grid1->item(row, 2)->text()) + "|" +
                       Str(Grid1->item(row, 3)->text()) + "|" + Str(Grid1->item(row, 4)->text());
    // Empty cells at the end leave bars behind, as in "Snow|||".
    lines.push_back(TrimTrailingChar(U'|', line));
  }
  return lines;
}

// Goes by logical row, since the order does not matter here. Signals are blocked so that rewriting
// the cells is not announced as a change.
void TNoteEditDlg::NormaliseGrid() {
  const QSignalBlocker block(Grid1);
  for (int r = 0; r < kLoadNameCount; ++r) {
    QTableWidgetItem* type = Grid1->item(r, 2);
    QTableWidgetItem* duration = Grid1->item(r, 3);
    type->setText(QStr(NormalType(Str(type->text()))));
    duration->setText(QStr(NormalDuration(Str(duration->text()))));
  }
}

// clear and setCurrentRow would each fire currentRowChanged and run ShowNote on a half-built list.
// With signals blocked it runs once, at the end.
void TNoteEditDlg::RefreshTitles(int Select) {
  const QSignalBlocker block(lbStdNoteTitles);
  lbStdNoteTitles->clear();
  for (const auto& note : StdNotesList().Notes) {
    lbStdNoteTitles->addItem(QStr(note.Title));
  }
  // After the last of three notes is deleted, Select is 2 but two rows remain, so row 1 is taken.
  // A Select of -1 passes through and selects nothing.
  if (Select >= lbStdNoteTitles->count()) {
    Select = lbStdNoteTitles->count() - 1;
  }
  lbStdNoteTitles->setCurrentRow(Select);
  ShowNote();
}

// Returns -1 when nothing is selected or the row has no note behind it; callers use the result as
// an index into the notes.
int TNoteEditDlg::SelectedNote() const {
  const int row = lbStdNoteTitles->currentRow();
  return row >= 0 && row < StdNoteCount() ? row : -1;
}

void TNoteEditDlg::ShowNote() {
  const int index = SelectedNote();
  // Keeps the memo's textChanged from marking the note as edited while it is only being displayed.
  fShowingNote = true;
  if (index >= 0) {
    std::string title;
    std::vector<std::string> lines;
    GetStdNote(index, title, lines);
    edNoteTitle->setText(QStr(title));
    memNoteText->setPlainText(LinesText(lines));
  } else {
    edNoteTitle->clear();
    memNoteText->clear();
  }
  fShowingNote = false;
  const int count = StdNoteCount();
  // With three notes, the first can only move down and the last only up. Delete needs at least two
  // notes, so it cannot empty the list.
  btMoveUp->setEnabled(index > 0);
  btMoveDown->setEnabled(index >= 0 && index < count - 1);
  btCut->setEnabled(index >= 0 && count >= 2);
  btExport->setEnabled(index >= 0);
  SetEdited(false);
}

// Both buttons switch together. CloseQuery takes an enabled btSave to mean unsaved text, so do not
// enable it for any other reason.
void TNoteEditDlg::SetEdited(bool Edited) {
  btSave->setEnabled(Edited);
  btAdd->setEnabled(Edited);
}

// The index is taken before RefreshTitles rebuilds the list, so the same note stays selected;
// without a selection the first row is taken.
void TNoteEditDlg::SaveNote() {
  const int index = SelectedNote();
  SetStdNote(index, Str(edNoteTitle->text()), TNoteText(MemoLines(memNoteText)));
  RefreshTitles(index >= 0 ? index : 0);
}

// An index equal to the count is one past the last note. The count is read again afterwards to
// select the last row.
void TNoteEditDlg::AddNote() {
  SetStdNote(StdNoteCount(), Str(edNoteTitle->text()), TNoteText(MemoLines(memNoteText)));
  RefreshTitles(StdNoteCount() - 1);
}

void TNoteEditDlg::DeleteNote() {
  const int index = SelectedNote();
  // Repeats the condition that ShowNote sets on btCut, so the method holds however it is called.
  if (index < 0 || StdNoteCount() < 2) {
    return;
  }
  const std::string title = StdNotesList().Notes[static_cast<std::size_t>(index)].Title;
  if (ConfirmMessage("DELETE \"" + title + "\" from library", mbYesNo) != mrYes) {
    return;
  }
  DeleteStdNote(index);
  // The same index now belongs to the note that followed, or is brought back to the last row by
  // RefreshTitles.
  RefreshTitles(index);
}

void TNoteEditDlg::MoveNote(int Step) {
  const int index = SelectedNote();
  const int other = index + Step;
  // The index needs its own test: with nothing selected, -1 and a step of 1 give 0, which looks
  // like a valid place.
  if (index < 0 || other < 0 || other >= StdNoteCount()) {
    return;
  }
  SwapStdNotes(index, other);
  RefreshTitles(other);
}

void TNoteEditDlg::EditInEditor() {
  std::vector<std::string> lines = MemoLines(memNoteText);
  const std::string caption = "Standard note " + Str(edNoteTitle->text());
  if (EditNoteText(this, caption, lines)) {
    // fShowingNote is left off here on purpose: textChanged then marks the note as edited and
    // enables btSave. The list itself changes only when the user saves or adds.
    memNoteText->setPlainText(LinesText(lines));
  }
  raise();
  activateWindow();
}

void TNoteEditDlg::ExportNote() {
  const int index = SelectedNote();
  if (index < 0) {
    return;
  }
  // The stored note is exported, in its own encoding; text typed but not yet saved is not part of
  // it.
  const TStdNote& note = StdNotesList().Notes[static_cast<std::size_t>(index)];
  QString chosen = QFileDialog::getSaveFileName(
      this, "EXPORT FILE NAME", QStr(JoinPath(ConfigShared.ScriptFolder, ExportName(note.Title))),
      "Text files (*.txt);;All files (*)");
  if (chosen.isEmpty()) {
    return;
  }
  // The extension can change the name the user picked, so the checks below work on the final name.
  const std::string file = AddMissingExt(Str(chosen), "txt");
  // The order matters: a file in use ends the export before a backup is tried, and a failed backup
  // ends it before anything is overwritten.
  if (!CheckFileNotInUse(file) || !BackupBeforeOverwrite(file)) {
    return;
  }
  const std::string bytes = EncodeNoteStream(note.Text.Lines(), note.Text.Encoding);
  if (const int error = ReplaceFileBytes(ToFsPath(file), bytes); error != 0) {
    ShowTaskWarning("File write error",
                    "The note could not be exported: " + WriteErrorText(ToFsPath(file), error),
                    "File: " + file);
    return;
  }
  ShowTaskInfo("Export OK", "The note text has been exported to the file below", file);
}

void TNoteEditDlg::ImportNote() {
  const QString chosen = QFileDialog::getOpenFileName(
      this, "Import standard note or script from file", QStr(JoinPath(ProgramFolder(), "Scripts")),
      "Common scripts (*.hxpas);;All files (*)");
  if (chosen.isEmpty()) {
    return;
  }
  const std::filesystem::path path = ToFsPath(Str(chosen));
  std::string bytes;
  std::string why;
  // A failed read returns before the fields are touched, so the note on display stays.
  if (!ReadRegularFileBytes(path, MaxReadFileBytes, bytes, why)) {
    ShowTaskWarning("File read error", "The file could not be opened: " + why,
                    "File: " + Str(chosen));
    return;
  }
  TNoteEncoding encoding = TNoteEncoding::Ansi;
  fShowingNote = true;
  memNoteText->setPlainText(LinesText(DecodeNoteStream(bytes, encoding)));
  // The title is the file name without its extension: "Beam check.hxpas" gives "Beam check".
  edNoteTitle->setText(QStr(FromFsPath(path.stem())));
  fShowingNote = false;
  const std::string ext = FromFsPath(path.extension());
  // The extension starts with its dot, so the letters are at 1 and 2: ".hxpas" and ".HX" match,
  // ".txt" does not. The size test comes first to keep the indexes in range. The folder remembered
  // here is where ExportNote starts.
  if (ext.size() >= 3 && (ext[1] == 'h' || ext[1] == 'H') && (ext[2] == 'x' || ext[2] == 'X')) {
    ConfigShared.ScriptFolder = FromFsPath(path.parent_path());
  }
  // Takes title and text from the fields just filled, so they must be set before this call.
  AddNote();
}

// Asks about unsaved text and returns false only if the close is to be stopped. Page, note,
// position and height are recorded first, even if the user then cancels.
bool TNoteEditDlg::CloseQuery() {
  gLastPage = TabControl->currentIndex();
  // currentRow is -1 when nothing is selected; 0 is stored instead.
  gLastNote = std::max(0, lbStdNoteTitles->currentRow());
  SetSettingInteger(cvLibraryLeft, x());
  SetSettingInteger(cvLibraryTop, y());
  SetSettingInteger(cvLibraryHeight, height());
  if (!btSave->isEnabled()) {
    return true;
  }
  const int answer = ConfirmMessage("Save changes", mbYesNoCancel);
  if (answer == mrYes) {
    SaveNote();
  }
  // No gives up only the text in the fields. Notes already added, moved or deleted stay changed in
  // the list, and EditStdNotes still saves them.
  return answer == mrYes || answer == mrNo;
}

// Accept, reject and Escape all end here, so the question is asked on each of these ways out.
void TNoteEditDlg::done(int Result) {
  if (fClosing || CloseQuery()) {
    fClosing = true;
    QDialog::done(Result);
    return;
  }
  raise();
}

void TNoteEditDlg::closeEvent(QCloseEvent* Event) {
  if (!fClosing && !CloseQuery()) {
    Event->ignore();
    return;
  }
  // Must be set before the base call: QDialog::closeEvent calls reject, which comes back to done,
  // and the user would be asked a second time.
  fClosing = true;
  QDialog::closeEvent(Event);
}

void TNoteEditDlg::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // Lets the question be asked again if the same dialog is shown once more.
  fClosing = false;
  move(SettingInteger(cvLibraryLeft), SettingInteger(cvLibraryTop));
  CheckPos(this);
  const int count = StdNoteCount();
  // Returns to the last note if it still exists, otherwise to the middle one: with a last row of 7
  // and five notes, row 2 is selected. An empty list selects nothing.
  RefreshTitles(count == 0 ? -1 : (gLastNote < count ? gLastNote : count / 2));
  TabControl->setCurrentIndex(gLastPage);
  Grid1->setCurrentCell(0, 1);
  Grid1->setFocus();
}

void TNoteEditDlg::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  NormaliseGrid();
}

void EditStdNotes(QWidget* Parent) {
  LoadStdNotes();
  const std::string file = ConfigShared.StdNotesFileName;
  // Without a usable notes file the dialog does not open at all, so the load names cannot be
  // edited either.
  if (!IsCompoundFile(ToFsPath(file))) {
    ShowTaskWarning("Editing Standard Notes not possible",
                    "The Standard Notes file could not be opened", "File: " + file);
    return;
  }
  TNoteEditDlg dlg(Parent);
  std::vector<std::string> lines;
  for (int i = 0; i < kLoadNameCount; ++i) {
    lines.push_back(SettingText(cvLoadDesc0 + i));
  }
  dlg.SetLoadNameLines(lines);
  dlg.exec();
  // Text typed into the last cell may not have been followed by a move to another cell, so the
  // grid is tidied once more before it is read.
  dlg.NormaliseGrid();
  lines = dlg.LoadNameLines();
  // Every setting is written, not just the filled ones: with 12 lines, settings 0 to 11 get them
  // and 12 to 39 are blanked, which removes deleted rows. This happens however the dialog was
  // closed.
  for (int i = 0; i < kLoadNameCount; ++i) {
    SetSettingText(cvLoadDesc0 + i, i < static_cast<int>(lines.size()) ? lines[i] : "");
  }
  // The load names are already stored, so a failure to write the notes file does not lose them.
  try {
    SaveStdNotes();
  } catch (const std::exception& e) {
    ShowTaskWarning("File write error",
                    std::string("The standard notes could not be saved: ") + e.what(),
                    "File: " + file);
  }
}
