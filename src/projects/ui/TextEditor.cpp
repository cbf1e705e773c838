// The text editor: see TextEditor.h.
#include "projects/ui/TextEditor.h"

#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/FormFuncs.h"
#include "projects/ProjectRequests.h"
#include "projects/StdNotes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Drives one dialog in two roles: a modeless editor over the lines of a project item, and a modal
// editor over a private copy of note lines. Text comes in through Revert and goes back through
// Apply, and both ask TextPtr where the lines live. FTextChanged is the shared state: typing sets
// it, a successful Apply or a Revert clears it, and callers read it after Apply to learn whether
// the text was really stored. Closing runs through done, which settles pending changes before the
// window settings are saved.
constexpr int kHelpContext = 100037;

// The one modeless editor of a text page.
QPointer<TTextEditor>& OpenEditor() {
  // A QPointer turns null by itself when the dialog is deleted on close, so the next EditTextPage
  // sees that it has to build a new one.
  static QPointer<TTextEditor> editor;
  return editor;
}

QString QStr(const std::string& s) {
  return QString::fromStdString(s);
}

QString JoinLines(const TStrings& Lines) {
  QStringList list;
  for (const std::string& l : Lines)
    list << QStr(l);
  return list.join('\n');
}

// The text with trailing blanks removed from every line and empty lines removed from the end;
// the first line always stays.
TStrings TidiedLines(const QString& Text) {
  // Example: "a  ", "", "" becomes the single line "a". Only spaces are cut, so a trailing tab
  // stays; an empty text gives one empty line, because split returns one empty part.
  TStrings lines;
  for (QString line : Text.split('\n')) {
    while (!line.isEmpty() && line.back() == ' ')
      line.chop(1);
    lines.push_back(line.toStdString());
  }
  while (lines.size() > 1 && lines.back().empty())
    lines.pop_back();
  return lines;
}

QToolButton* NewToolButton(QWidget* Parent, const char* Name, const QString& Caption,
                           const QString& Hint) {
  auto* b = new QToolButton(Parent);
  b->setObjectName(Name);
  b->setText(Caption);
  b->setToolTip(Hint);
  b->setAutoRaise(true);
  return b;
}

} // namespace

TTextEditor::TTextEditor(QWidget* Parent) : QDialog(Parent) {
  setObjectName("TextEditor");
  setWindowTitle("TEXT EDITOR");
  setSizeGripEnabled(true);
  SetDefFont(this);

  auto* layout = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  sbCut = NewToolButton(this, "sbCut", "Cut", "Cut");
  sbCopy = NewToolButton(this, "sbCopy", "Copy", "Copy");
  sbPaste = NewToolButton(this, "sbPaste", "Paste", "Paste");
  cbMergeLines = new QCheckBox("Link lines", this);
  cbMergeLines->setObjectName("cbMergeLines");
  cbMergeLines->setToolTip("If checked consecutive untagged lines will be linked into paragraphs");
  sbUseNote = NewToolButton(this, "sbUseNote", "Use this note", "Use this note");
  sbAddNote = NewToolButton(this, "sbAddNote", "Add this note", "Add this note");
  acoStdNotes = new QComboBox(this);
  acoStdNotes->setObjectName("acoStdNotes");
  acoStdNotes->setMinimumContentsLength(24);
  header->addWidget(sbCut);
  header->addWidget(sbCopy);
  header->addWidget(sbPaste);
  header->addWidget(cbMergeLines);
  header->addStretch(1);
  header->addWidget(sbUseNote);
  header->addWidget(sbAddNote);
  header->addWidget(acoStdNotes);
  layout->addLayout(header);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TFont font;
  ApplyFontSetting(cvFontEditor, &font);
  Memo1->setFont(ToQFont(font));
  QPalette palette = Memo1->palette();
  // A QFont carries no colour, so the colour of the setting goes in through the palette;
  // StoreSettings reads it back from there.
  palette.setColor(QPalette::Text, ToQColor(font.Color));
  Memo1->setPalette(palette);
  layout->addWidget(Memo1, 1);

  auto* footer = new QHBoxLayout;
  lbCursor = new QLabel(" 1:1 ", this);
  lbCursor->setObjectName("lbCursor");
  lbCursor->setToolTip("Row/column");
  sbFont = NewToolButton(this, "sbFont", "Font", "Change editor font");
  btHelp = new QPushButton("Help", this);
  btHelp->setObjectName("btHelp");
  btApply = new QPushButton("Apply", this);
  btApply->setObjectName("btApply");
  btUndo = new QPushButton("Undo", this);
  btUndo->setObjectName("btUndo");
  btClose = new QPushButton("Close", this);
  btClose->setObjectName("btClose");
  for (QPushButton* b : {btHelp, btApply, btUndo, btClose})
    b->setAutoDefault(false);
  footer->addWidget(lbCursor);
  footer->addWidget(sbFont);
  footer->addStretch(1);
  footer->addWidget(btHelp);
  footer->addWidget(btApply);
  footer->addWidget(btUndo);
  footer->addWidget(btClose);
  layout->addLayout(footer);

  PopupMenu = new QMenu(this);
  PopupMenu->addAction("Cut", QKeySequence("Ctrl+X"), Memo1, &QPlainTextEdit::cut);
  PopupMenu->addAction("Copy", QKeySequence("Ctrl+C"), Memo1, &QPlainTextEdit::copy);
  PopupMenu->addAction("Paste", QKeySequence("Ctrl+V"), Memo1, &QPlainTextEdit::paste);
  PopupMenu->addAction("Select All", QKeySequence("Ctrl+A"), Memo1, &QPlainTextEdit::selectAll);
  Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Memo1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& At) { PopupMenu->popup(Memo1->mapToGlobal(At)); });

  connect(sbCut, &QToolButton::clicked, Memo1, &QPlainTextEdit::cut);
  connect(sbCopy, &QToolButton::clicked, Memo1, &QPlainTextEdit::copy);
  connect(sbPaste, &QToolButton::clicked, Memo1, &QPlainTextEdit::paste);
  // Revert also fires textChanged through setPlainText; fLoading keeps such a load from counting
  // as an edit.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
    if (!fLoading)
      SetChanged(true);
  });
  connect(Memo1, &QPlainTextEdit::cursorPositionChanged, this, &TTextEditor::ShowCursorPos);
  // The clicked signal, unlike toggled, is not emitted by setChecked, so Revert and BeginNote can
  // set the box without marking a change.
  connect(cbMergeLines, &QCheckBox::clicked, this, [this] { SetChanged(true); });
  connect(sbUseNote, &QToolButton::clicked, this, [this] { UseNote(false); });
  connect(sbAddNote, &QToolButton::clicked, this, [this] { UseNote(true); });
  connect(sbFont, &QToolButton::clicked, this, &TTextEditor::ChangeFont);
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(kHelpContext); });
  connect(btApply, &QPushButton::clicked, this, &TTextEditor::ApplyClicked);
  connect(btUndo, &QPushButton::clicked, this, &TTextEditor::Revert);
  // QDialog::reject ends in done, so Close asks about pending changes as the window's own close
  // button does.
  connect(btClose, &QPushButton::clicked, this, &QDialog::reject);

  setGeometry(SettingInteger(cvEditorLeft), SettingInteger(cvEditorTop),
              SettingInteger(cvEditorWidth), SettingInteger(cvEditorHeight));
  CheckPos(this);
  fLastMonitorNo = MonitorNo(this);
  FillNotes();
  SetChanged(false);
}

TTextEditor::~TTextEditor() {
  DetachFromChildren(this);
}

// A note uses the editor's own copy, whatever the item number. For an item the number must be
// positive, and null means there is nowhere to read from or write to; Revert then shows an empty
// memo and Apply warns.
TStrings* TTextEditor::TextPtr() {
  if (fNote)
    return &fNoteText;
  if (FItemId <= 0)
    return nullptr;
  return reinterpret_cast<TStrings*>(SendToMainWindow(WM_GETCORETEXT, FItemId, 0));
}

void TTextEditor::SetChanged(bool Changed) {
  FTextChanged = Changed;
  btApply->setEnabled(Changed);
  btUndo->setEnabled(Changed);
}

// Setting the current number again returns at once, so pending typing stays in the memo.
void TTextEditor::SetItemId(int Value) {
  if (Value == FItemId)
    return;
  // Asked while FItemId still names the old item, because Apply writes to the item of that number.
  // After No, the Revert below discards the typing.
  if (FTextChanged &&
      ShowTaskQuestion("Save changes?", "Save changes?", "", 0, "", 0, tcbYes | tcbNo) == mrYes)
    Apply();
  FItemId = Value;
  Revert();
}

void TTextEditor::wmItemIdChanged(int Id) {
  // The items were renumbered: the same text now goes by another number, so nothing typed is
  // lost or asked about.
  FItemId = Id;
}

// Leaves early with FTextChanged still set when no text is found; ApplyClicked and done rely on
// that to keep the editor open. The tidied lines go to the text alone: the memo shows the typing
// as it was until the next Revert.
void TTextEditor::Apply() {
  TStrings* text = TextPtr();
  if (!text) {
    ShowTaskWarning("Text editor", "Item " + std::to_string(FItemId) +
                                       " is no longer in the project: the text was not applied");
    return;
  }
  *text = TidiedLines(Memo1->toPlainText());
  // The box is disabled for a note, which has no item that could hold the link setting.
  if (cbMergeLines->isEnabled())
    SendToMainWindow(WM_SETLINKLINES, FItemId, cbMergeLines->isChecked() ? 1 : 0);
  SetChanged(false);
  if (FItemId > 0) {
    SendToMainWindow(WM_REDISPLAYITEM, FItemId, 0);
    SendToMainWindow(WM_SAVEUTPTEXT, FItemId, 0);
  }
  PostToMainWindow(WM_PRJMGRUPDATE, 0, 0);
}

void TTextEditor::ApplyClicked() {
  Apply();
  if (FTextChanged) // the text had nowhere to go
    return;
  PostToMainWindow(WM_PRJMGRUPDATE, 0, 0);
  // Accepting a note ends its modal loop, while a page editor stays open for more typing.
  // FTextChanged is already clear, so done asks nothing.
  if (FItemId < 0)
    done(QDialog::Accepted);
}

void TTextEditor::Revert() {
  fLoading = true;
  const TStrings* text = TextPtr();
  Memo1->setPlainText(text ? JoinLines(*text) : QString());
  if (cbMergeLines->isEnabled())
    cbMergeLines->setChecked(SendToMainWindow(WM_GETLINKLINES, FItemId, 0) == 1);
  fLoading = false;
  SetChanged(false);
  ShowCursorPos();
}

// The order matters: the box is disabled and fNote set before Revert, which would otherwise
// request the link setting of item -1 and find no lines to show.
void TTextEditor::BeginNote(const TStrings& Lines, const std::string& Caption) {
  cbMergeLines->setEnabled(false);
  cbMergeLines->setChecked(true);
  SetChanged(false);
  fNote = true;
  fNoteText = Lines;
  btApply->setText("OK");
  if (!Caption.empty())
    setWindowTitle(QStr("Editing " + Caption));
  FItemId = -1;
  Revert();
}

void TTextEditor::FillNotes() {
  std::vector<TNoteEntry> notes;
  ListStdNotes(notes, {nfText});
  acoStdNotes->clear();
  for (const TNoteEntry& n : notes)
    acoStdNotes->addItem(QStr(n.Title), n.Index);
  const bool any = !notes.empty();
  acoStdNotes->setEnabled(any);
  sbUseNote->setEnabled(any);
  sbAddNote->setEnabled(any);
  if (any)
    acoStdNotes->setCurrentIndex(0);
}

// Replaces the memo, or with Append adds at its end. The change signal arrives with fLoading
// false, so a note put in counts as an edit. Example: "a" plus the note "b", "c" gives "a", "b",
// "c".
void TTextEditor::UseNote(bool Append) {
  if (acoStdNotes->currentIndex() < 0)
    return;
  std::string title;
  TStrings lines;
  GetStdNote(acoStdNotes->currentData().toInt(), title, lines);
  if (!Append || Memo1->document()->isEmpty()) {
    Memo1->setPlainText(JoinLines(lines));
    return;
  }
  QTextCursor end = Memo1->textCursor();
  end.movePosition(QTextCursor::End);
  end.insertText("\n" + JoinLines(lines));
  Memo1->setTextCursor(end);
}

void TTextEditor::ShowCursorPos() {
  const QTextCursor c = Memo1->textCursor();
  // Qt counts blocks and positions from 0, the label from 1. Lines do not wrap, so a block is a
  // row.
  lbCursor->setText(
      QString(" %1:%2 ").arg(c.block().blockNumber() + 1).arg(c.positionInBlock() + 1));
}

void TTextEditor::ChangeFont() {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, Memo1->font(), this, "Change editor font");
  if (ok)
    Memo1->setFont(chosen);
}

void TTextEditor::FocusMemo() {
  raise();
  activateWindow();
  Memo1->setFocus();
}

void TTextEditor::moveEvent(QMoveEvent* Event) {
  QDialog::moveEvent(Event);
  const int monitor = MonitorNo(this);
  if (monitor != fLastMonitorNo) {
    // Stored before CheckPos, because a move made there would enter moveEvent again and must find
    // the number already current.
    fLastMonitorNo = monitor;
    CheckPos(this);
  }
}

void TTextEditor::StoreSettings() {
  // The size of a maximized or minimized window is not its normal one, so the earlier values stay.
  if (!isMaximized() && !isMinimized()) {
    SetSettingInteger(cvEditorLeft, x());
    SetSettingInteger(cvEditorTop, y());
    SetSettingInteger(cvEditorWidth, width());
    SetSettingInteger(cvEditorHeight, height());
  }
  StoreFontSetting(cvFontEditor, FromQFont(Memo1->font(), Memo1->palette().color(QPalette::Text)));
}

// Cancel returns without calling QDialog::done, so the dialog stays open. Yes goes on only if
// Apply cleared FTextChanged, and any other answer drops the flag and closes.
void TTextEditor::done(int Result) {
  if (FTextChanged) {
    const int answer = ConfirmChanges(this, windowTitle().toStdString(), "Text has changed", 0);
    if (answer == mrCancel)
      return;
    if (answer == mrYes) {
      Apply();
      if (FTextChanged)
        return; // the text had nowhere to go: keep it in the editor
      // The user chose to keep the changes: a note hands them back.
      if (fNote)
        Result = QDialog::Accepted;
    } else {
      SetChanged(false);
    }
  }
  StoreSettings();
  PostToMainWindow(WM_PRTPRJLISTCHANGED, 0, 0);
  QDialog::done(Result);
}

TTextEditor* OpenTextEditor() {
  return OpenEditor().data();
}

void EditTextPage(const std::string& FileName, int ItemNo, QWidget* Owner) {
  if (!OtherItemEditorsGiveWay(
          {WM_GETBEAMEDITDLG, WM_GETCOLUMNEDITDLG, WM_GETSTLCHECKDLG, WM_GETPOSTEDITDLG}))
    return;
  QPointer<TTextEditor>& editor = OpenEditor();
  if (!editor) {
    editor = new TTextEditor(Owner);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setModal(false);
  }
  // Runs before the new title is set, so a question about unsaved typing appears while the window
  // still names the old item.
  editor->SetItemId(ItemNo);
  editor->setWindowTitle(FileName.empty() ? QStr("ITEM " + std::to_string(ItemNo) + " PROJECT TEXT")
                                          : QStr("EDITING USER TEXT PAGE FILE " + FileName));
  editor->show();
  editor->raise();
  editor->activateWindow();
}

int EditNoteTextModal(QWidget* Owner, const std::string& Caption, TStrings& Lines) {
  // Closing goes through done, where the user may cancel; the second test then finds the window
  // still visible and gives up without touching Lines.
  if (TTextEditor* open = OpenEditor(); open && open->isVisible())
    open->close();
  if (TTextEditor* open = OpenEditor(); open && open->isVisible())
    return mrCancel; // its changes are still to be decided
  // Lives on the stack and is not entered in OpenEditor, so OpenTextEditor does not report it.
  TTextEditor editor(Owner);
  editor.BeginNote(Lines, Caption);
  const int result = editor.exec() == QDialog::Accepted ? mrOk : mrCancel;
  if (result == mrOk)
    Lines = editor.NoteText();
  return result;
}
