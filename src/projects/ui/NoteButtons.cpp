// The notes of an item editor: see NoteButtons.h.
#include "projects/ui/NoteButtons.h"

#include "foundation/ui/FormFuncs.h"
#include "projects/ui/LibraryDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

// Splits on line breaks and drops one empty last piece, so "a\nb\n" gives a and b, while "a\n\n"
// gives a and one empty line. An empty memo gives no lines at all.
std::vector<std::string> MemoLines(const QPlainTextEdit* Memo) {
  std::vector<std::string> lines;
  const QString text = Memo->toPlainText();
  if (text.isEmpty())
    return lines;
  for (const QString& line : text.split('\n'))
    lines.push_back(line.toStdString());
  // split gives at least one piece, so back() is valid here even for a text of a single line
  // break.
  if (lines.back().empty())
    lines.pop_back();
  return lines;
}

// Replaces the whole text, and setPlainText also resets the memo's undo history. A list ending in
// an empty line does not survive the round trip: {"a", ""} becomes "a\n", which MemoLines reads
// back as just a.
void SetMemoLines(QPlainTextEdit* Memo, const std::vector<std::string>& Lines) {
  QStringList lines;
  for (const std::string& line : Lines)
    lines << QString::fromStdString(line);
  Memo->setPlainText(lines.join('\n'));
}

// Parent owns this object as well as the box and the buttons, so nothing here is deleted by hand.
// The box must be filled before HasNotes is asked, because that answer comes from the box's item
// count.
TNoteButtons::TNoteButtons(QPlainTextEdit* Memo, QWidget* Parent, const TNames& Names,
                           const TNoteFormats& Formats)
    : QObject(Parent), Memo(Memo) {
  NoteBox = new QComboBox(Parent);
  NoteBox->setObjectName(Names.NoteBox);
  UseNote = NewDialogButton(Parent, Names.UseNote, "Use this note", "Use this note");
  AddNote = NewDialogButton(Parent, Names.AddNote, "Add this note", "Add this note");
  Editor = NewDialogButton(Parent, Names.Editor, "Editor", "Use large window editor");
  if (StdNoteCount() > 0) {
    std::vector<TNoteEntry> notes;
    ListStdNotes(notes, Formats);
    // Each item carries the note's library index as its data. The list may be filtered by Formats,
    // so a position in the box need not be the note's index; TakeNote reads the data instead.
    for (const TNoteEntry& n : notes)
      NoteBox->addItem(QString::fromStdString(n.Title), n.Index);
    NoteBox->setCurrentIndex(0);
  }
  NoteBox->setEnabled(HasNotes());
  SetNotesEnabled(true);

  // The window and its title are looked up when the editor opens, not now, so later changes of
  // either are seen. this->Memo names the member; the bare name would mean the constructor's
  // parameter, which the lambda does not capture.
  fEditor = [this](std::vector<std::string>& Lines) {
    QWidget* owner = this->Memo->window();
    return EditNoteText(owner, owner->windowTitle().toStdString() + " notes", Lines);
  };
  connect(UseNote, &QPushButton::clicked, this, [this] { TakeNote(false); });
  connect(AddNote, &QPushButton::clicked, this, [this] { TakeNote(true); });
  connect(Editor, &QPushButton::clicked, this, [this] { EditLarge(); });
  (new TMemoPopup(Memo))->Attach(Memo);
}

// Places the existing box and buttons, which can sit in only one layout, so one row per object is
// the rule. The row has no parent until the caller adds it to the page's layout.
QHBoxLayout* TNoteButtons::NewRow(const QString& Label) const {
  auto* row = new QHBoxLayout;
  if (!Label.isEmpty())
    row->addWidget(new QLabel(Label, NoteBox->parentWidget()));
  row->addWidget(NoteBox, 1);
  row->addWidget(UseNote);
  row->addWidget(AddNote);
  row->addWidget(Editor);
  return row;
}

bool TNoteButtons::HasNotes() const {
  return NoteBox->count() > 0;
}

// Turning notes on with an empty box still leaves "Use this note" disabled, as there is nothing to
// take. The box and the large editor's button keep their own state.
void TNoteButtons::SetNotesEnabled(bool On) {
  Memo->setEnabled(On);
  UseNote->setEnabled(On && HasNotes());
  AddNote->setEnabled(UseNote->isEnabled());
}

void TNoteButtons::TakeNote(bool Append) {
  // An empty box has the current index -1 and no data to look up.
  if (NoteBox->currentIndex() < 0)
    return;
  std::string title;
  std::vector<std::string> note;
  GetStdNote(NoteBox->currentData().toInt(), title, note);
  // With a and b in the memo and the note c, appending gives a, b, c and using gives c alone. The
  // signal follows the memo's update, so a receiver already reads the new lines.
  std::vector<std::string> lines = Append ? MemoLines(Memo) : std::vector<std::string>{};
  lines.insert(lines.end(), note.begin(), note.end());
  SetMemoLines(Memo, lines);
  emit NoteTaken();
}

// Works on a copy of the lines, so a declined edit leaves the memo and its undo history alone.
bool TNoteButtons::EditLarge() {
  std::vector<std::string> lines = MemoLines(Memo);
  // An empty std::function throws when called, so it is tested first; SetLargeEditor can install
  // an empty one.
  if (!fEditor || !fEditor(lines))
    return false;
  SetMemoLines(Memo, lines);
  emit LargeEditAccepted();
  return true;
}

// ---- the memos' popup menu ----------------------------------------------------------------------

TMemoPopup::TMemoPopup(QWidget* Parent) : QMenu(Parent) {
  setObjectName("pmMemo");
  acCut = addAction("Cut");
  acCopy = addAction("Copy");
  acPaste = addAction("Paste");
  acSelectAll = addAction("Select all");
  acCut->setObjectName("acMemoCut");
  acCopy->setObjectName("acMemoCopy");
  acPaste->setObjectName("acMemoPaste");
  acSelectAll->setObjectName("acMemoSelectAll");
  // Makes a slot that finds the focused memo when the command is triggered, not when it is
  // connected. Command is captured by value because the parameter is gone by then.
  const auto onActive = [](void (QPlainTextEdit::*Command)()) {
    return [Command] {
      if (QPlainTextEdit* memo = ActiveMemo())
        (memo->*Command)();
    };
  };
  connect(acCut, &QAction::triggered, this, onActive(&QPlainTextEdit::cut));
  connect(acCopy, &QAction::triggered, this, onActive(&QPlainTextEdit::copy));
  connect(acPaste, &QAction::triggered, this, onActive(&QPlainTextEdit::paste));
  connect(acSelectAll, &QAction::triggered, this, onActive(&QPlainTextEdit::selectAll));
  // aboutToShow comes before the menu is visible, so the enabled states match the selection and
  // clipboard of that moment.
  connect(this, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
}

void TMemoPopup::Attach(QPlainTextEdit* Memo) {
  Memo->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Memo, &QWidget::customContextMenuRequested, this, [this, Memo](const QPoint& At) {
    // The focus must move before popup, because both UpdateCommands and the commands find their
    // memo through the focus.
    Memo->setFocus(Qt::PopupFocusReason);
    // For a scroll area such as this memo the requested position is in viewport coordinates, hence
    // the mapping from the viewport.
    popup(Memo->viewport()->mapToGlobal(At));
  });
}

QPlainTextEdit* TMemoPopup::ActiveMemo() {
  // The cast gives null both for no focused widget and for one of another kind.
  return qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
}

void TMemoPopup::UpdateCommands() {
  const QPlainTextEdit* memo = ActiveMemo();
  const bool selection = memo != nullptr && memo->textCursor().hasSelection();
  // selection is false when there is no memo, so the null pointer is never followed here.
  acCut->setEnabled(selection && !memo->isReadOnly());
  acCopy->setEnabled(selection);
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  acPaste->setEnabled(clip != nullptr && clip->hasText() && !clip->text().isEmpty());
}
