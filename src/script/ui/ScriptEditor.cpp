/*
 * Runs the modal editor in which a note script is written, tested and exchanged with disk files,
 * along with its line-numbered memo, syntax colouring and find dialog. EditScript copies the
 * caller's lines into Buffer, the first showEvent puts Buffer into the memo, and done reads the
 * memo back into Buffer; the caller's lines change only when the result is accepted. Until fShown
 * is set, text changes do not count as edits. Routine tree clicks and script errors both reach the
 * memo through GoTo, with lines and columns counted from 1.
 */
#include "script/ui/ScriptEditor.h"

#include "foundation/Codepage.h"
#include "foundation/ColourFont.h"
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/FormFuncs.h"
#include "platform/RegularFile.h"
#include "platform/SafeFile.h"
#include "projects/ProjectFile.h"
#include "projects/StdNotes.h"
#include "script/ScriptHelp.h"
#include "script/ui/ScriptRunWatch.h"
#include "shell/KVMessages.h"
#include "shell/ui/HXViewPane.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int ScriptEditorHelp = 100071;

QString QStr(const std::string& s) {
  return QString::fromStdString(s);
}

// The counterpart of JoinLines. "a\nb\n" gives two lines, "a\n\n" gives "a" and an empty line, and
// an empty text gives one empty line.
std::vector<std::string> SplitLines(const QString& Text) {
  std::vector<std::string> lines;
  for (const QString& line : Text.split('\n'))
    lines.push_back(line.toStdString());
  // A text that ends with a line break has no further line.
  if (!lines.empty() && lines.back().empty() && Text.endsWith('\n'))
    lines.pop_back();
  return lines;
}

// Breaks stand only between lines, with none after the last; an empty list gives an empty text.
QString JoinLines(const std::vector<std::string>& Lines) {
  QStringList list;
  for (const std::string& line : Lines)
    list << QStr(line);
  return list.join('\n');
}

// MaxPoints only lowers the size: with 11, a 14 point setting becomes 11 and a 9 point one stays
// 9. Zero means no cap.
QFont SettingQFont(int Id, int MaxPoints = 0) {
  TFont font;
  ApplyFontSetting(Id, &font);
  if (MaxPoints > 0)
    font.Size = std::min(font.Size, MaxPoints);
  return ToQFont(font);
}

QColor SettingQColour(int Id) {
  return ToQColor(SettingColour(Id));
}

// The strip with the line numbers. It is a child of the memo and hands its painting back to it,
// because the positions of the text blocks are known through the memo's own protected functions.
class TGutter : public QWidget {
public:
  explicit TGutter(TScriptMemo* Memo) : QWidget(Memo), fMemo(Memo) {}
  QSize sizeHint() const override { return {fMemo->GutterWidth(), 0}; }

protected:
  void paintEvent(QPaintEvent* Event) override { fMemo->PaintGutter(Event); }

private:
  TScriptMemo* fMemo;
};

} // namespace

// ---- highlighter -------------------------------------------------------------------------------

TScriptHighlighter::TScriptHighlighter(QTextDocument* Document) : QSyntaxHighlighter(Document) {}

// Qt calls this for each changed line with that line's text alone. No block state is passed on, so
// a line is coloured without regard to the lines around it. The first pass colours strings and
// comments and marks their characters in taken; the second colours the keywords outside them.
void TScriptHighlighter::highlightBlock(const QString& Text) {
  // Static, so the pattern is compiled once and not for each line.
  static const QRegularExpression words(
      "\\b(and|array|begin|case|class|const|div|do|downto|else|end|except|finally|for|function|if|"
      "in|interface|mod|not|of|or|procedure|record|repeat|shl|shr|then|to|try|type|until|uses|var|"
      "while|with|xor)\\b",
      QRegularExpression::CaseInsensitiveOption);
  QTextCharFormat keyword;
  keyword.setFontWeight(QFont::Bold);
  keyword.setForeground(QColor(0, 0, 128));
  QTextCharFormat text;
  text.setForeground(QColor(128, 0, 0));
  QTextCharFormat comment;
  comment.setForeground(QColor(0, 128, 0));
  comment.setFontItalic(true);

  // Strings and comments first: a keyword inside either is not a keyword.
  std::vector<bool> taken(static_cast<std::size_t>(Text.size()), false);
  for (qsizetype i = 0; i < Text.size(); ++i) {
    if (Text[i] == '\'') {
      // A string without a closing quote is coloured to the end of the line. A doubled quote, as
      // in 'it''s', reads as two strings side by side, which colours the same characters.
      qsizetype end = Text.indexOf('\'', i + 1);
      end = end < 0 ? Text.size() : end + 1;
      setFormat(static_cast<int>(i), static_cast<int>(end - i), text);
      std::fill(taken.begin() + i, taken.begin() + end, true);
      // The loop adds one, so scanning goes on just behind the closing quote. This also keeps a //
      // inside a string from starting a comment.
      i = end - 1;
    } else if (Text[i] == '/' && i + 1 < Text.size() && Text[i + 1] == '/') {
      setFormat(static_cast<int>(i), static_cast<int>(Text.size() - i), comment);
      std::fill(taken.begin() + i, taken.end(), true);
      break;
    }
  }
  for (auto it = words.globalMatch(Text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // Testing the first character is enough: strings and comments start with a quote or a slash,
    // which no keyword contains, so a keyword lies wholly inside or wholly outside.
    if (!taken[static_cast<std::size_t>(m.capturedStart())])
      setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), keyword);
  }
}

// ---- memo with line numbers
// ----------------------------------------------------------------------

TScriptMemo::TScriptMemo(QWidget* Parent) : QPlainTextEdit(Parent), fGutter(new TGutter(this)) {
  // Without wrapping each text block takes one row, so the numbers in the gutter run one to a row.
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setObjectName("ScriptMemo1");
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateGutterWidth(); });
  // This signal reports both scrolling and repainting of the text area, which the gutter has to
  // follow.
  connect(this, &QPlainTextEdit::updateRequest, this, &TScriptMemo::UpdateGutter);
  UpdateGutterWidth();
}

int TScriptMemo::GutterWidth() const {
  const int digits = static_cast<int>(QString::number(std::max(1, blockCount())).size());
  return 8 + QFontMetrics(fGutter->font()).horizontalAdvance('9') * std::max(3, digits);
}

void TScriptMemo::SetGutterFont(const QFont& Font) {
  // The font has to be set before the width is worked out, since GutterWidth measures with it.
  fGutter->setFont(Font);
  UpdateGutterWidth();
}

void TScriptMemo::UpdateGutterWidth() {
  // The left margin keeps the text clear of the gutter, which lies over the freed strip.
  setViewportMargins(GutterWidth(), 0, 0, 0);
}

// Dy is the distance scrolled. A scroll moves the pixels already drawn, and Qt asks for painting
// of the uncovered part only; otherwise the rows beside the changed text are repainted.
void TScriptMemo::UpdateGutter(const QRect& Rect, int Dy) {
  if (Dy != 0)
    fGutter->scroll(0, Dy);
  else
    fGutter->update(0, Rect.y(), fGutter->width(), Rect.height());
}

void TScriptMemo::resizeEvent(QResizeEvent* Event) {
  // The base class lays out the text area first; the gutter is then placed at the left edge inside
  // the frame, over its full height.
  QPlainTextEdit::resizeEvent(Event);
  const QRect r = contentsRect();
  fGutter->setGeometry(QRect(r.left(), r.top(), GutterWidth(), r.height()));
}

// Walks the blocks from the first visible one down to the lower edge of the area to be painted, so
// the cost depends on the rows on screen and not on the length of the script.
void TScriptMemo::PaintGutter(QPaintEvent* Event) {
  QPainter painter(fGutter);
  painter.fillRect(Event->rect(), palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::PlaceholderText));
  QTextBlock block = firstVisibleBlock();
  // Block positions are in document coordinates; contentOffset turns them into positions on
  // screen. From here on each block starts where the one before it ended.
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  int bottom = top + qRound(blockBoundingRect(block).height());
  while (block.isValid() && top <= Event->rect().bottom()) {
    // Blocks above the area to be painted are stepped over, but their height still counts towards
    // the next top. Row height comes from the memo's font, so the numbers keep in step with the
    // text, and block numbers start at 0.
    if (block.isVisible() && bottom >= Event->rect().top())
      painter.drawText(0, top, fGutter->width() - 4, fontMetrics().height(), Qt::AlignRight,
                       QString::number(block.blockNumber() + 1));
    block = block.next();
    top = bottom;
    bottom = top + qRound(blockBoundingRect(block).height());
  }
}

// Accepts places outside the text: a line below 1 means the first line and a line past the end
// means the last.
void TScriptMemo::GoTo(int Line, int Column) {
  QTextBlock block = document()->findBlockByNumber(std::max(0, Line - 1));
  if (!block.isValid())
    block = document()->lastBlock();
  QTextCursor c(block);
  // block.length() counts the line's end mark as well, so one less is the furthest position. In
  // "abc", length 4, column 10 is limited to 3 steps and the caret stands behind the c.
  c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                 std::clamp(Column - 1, 0, std::max(0, block.length() - 1)));
  setTextCursor(c);
  ensureCursorVisible();
}

int TScriptMemo::CaretLine() const {
  return textCursor().blockNumber() + 1;
}

int TScriptMemo::CaretColumn() const {
  return textCursor().positionInBlock() + 1;
}

// ---- find and replace
// ----------------------------------------------------------------------------

TScriptFindDialog::TScriptFindDialog(TScriptMemo* Memo, QWidget* Parent)
    : QDialog(Parent), fMemo(Memo), edFind(new QLineEdit), edReplace(new QLineEdit),
      cbCase(new QCheckBox("Match &case")), cbWhole(new QCheckBox("&Whole words only")),
      lbResult(new QLabel) {
  setWindowTitle("Find and replace");
  auto* grid = new QVBoxLayout(this);
  auto* row1 = new QHBoxLayout;
  row1->addWidget(new QLabel("Find:"));
  row1->addWidget(edFind);
  auto* row2 = new QHBoxLayout;
  row2->addWidget(new QLabel("Replace with:"));
  row2->addWidget(edReplace);
  grid->addLayout(row1);
  grid->addLayout(row2);
  grid->addWidget(cbCase);
  grid->addWidget(cbWhole);
  auto* buttons = new QHBoxLayout;
  auto* btFind = new QPushButton("&Find next");
  auto* btReplace = new QPushButton("&Replace");
  auto* btAll = new QPushButton("Replace &all");
  auto* btDone = new QPushButton("Close");
  // Enter in either edit field then searches.
  btFind->setDefault(true);
  for (QPushButton* b : {btFind, btReplace, btAll, btDone})
    buttons->addWidget(b);
  grid->addLayout(buttons);
  grid->addWidget(lbResult);
  lbResult->setTextFormat(Qt::PlainText); // quotes the text looked for
  connect(btFind, &QPushButton::clicked, this, [this] { FindNext(); });
  connect(btReplace, &QPushButton::clicked, this, [this] { ReplaceOne(); });
  connect(btAll, &QPushButton::clicked, this, [this] { ReplaceAll(); });
  connect(btDone, &QPushButton::clicked, this, &QDialog::reject);
  // Starts with the text selected in the memo. The editor keeps this dialog after its first use,
  // so on later openings the last search text is still there.
  edFind->setText(Memo->textCursor().selectedText());
}

QTextDocument::FindFlags TScriptFindDialog::Flags() const {
  QTextDocument::FindFlags flags;
  if (cbCase->isChecked())
    flags |= QTextDocument::FindCaseSensitively;
  if (cbWhole->isChecked())
    flags |= QTextDocument::FindWholeWords;
  return flags;
}

// A match is left selected in the memo, which is what ReplaceOne looks at. An empty search text
// returns false without a message.
bool TScriptFindDialog::FindNext() {
  const QString what = edFind->text();
  if (what.isEmpty())
    return false;
  if (fMemo->find(what, Flags())) {
    lbResult->clear();
    return true;
  }
  // Once round from the top.
  const QTextCursor keep = fMemo->textCursor();
  fMemo->moveCursor(QTextCursor::Start);
  if (fMemo->find(what, Flags())) {
    lbResult->clear();
    return true;
  }
  // The jump to the top lost the caret and selection, so a failed search puts them back.
  fMemo->setTextCursor(keep);
  lbResult->setText("\"" + what + "\" not found");
  return false;
}

// Replaces only when the selection already equals the search text. The first click therefore just
// finds a match, and the next one replaces it and moves on to the following match.
bool TScriptFindDialog::ReplaceOne() {
  QTextCursor c = fMemo->textCursor();
  const Qt::CaseSensitivity cs = cbCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  if (c.hasSelection() && c.selectedText().compare(edFind->text(), cs) == 0) {
    c.insertText(edReplace->text());
    emit TextReplaced();
  }
  return FindNext();
}

// Works from the top in one pass. Each search starts behind the text just inserted and does not
// wrap, so replacing "a" with "aa" still comes to an end.
int TScriptFindDialog::ReplaceAll() {
  if (edFind->text().isEmpty())
    return 0;
  int count = 0;
  QTextCursor edit = fMemo->textCursor();
  // Groups all replacements into one undo step. The edit block belongs to the document, so it also
  // covers the insertions made through other cursors below, and it must be closed on every way
  // out.
  edit.beginEditBlock();
  fMemo->moveCursor(QTextCursor::Start);
  while (fMemo->find(edFind->text(), Flags())) {
    fMemo->textCursor().insertText(edReplace->text());
    ++count;
  }
  edit.endEditBlock();
  lbResult->setText(QString::number(count) + (count == 1 ? " replacement" : " replacements"));
  if (count > 0)
    emit TextReplaced();
  return count;
}

// ---- the editor
// ----------------------------------------------------------------------------------

TScriptEditor::TScriptEditor(QWidget* Owner) : QDialog(Owner) {
  setObjectName("TScriptEditor");
  setWindowTitle(QStr(CoreCaption));
  setSizeGripEnabled(true);
  SetDefFont(this);
  if (ConfigShared.DialogsUseEnterEsc)
    UseEnterEscKeys(this);

  // A tool bar, so that on a narrow screen the commands that do not fit go behind its extension
  // button instead of widening the editor past the screen.
  auto* top = new QToolBar;
  top->setObjectName("tbTools");
  // The buttons given no slot here are connected further down, when the memo they act on exists.
  AddToolButton(top, "Cut", nullptr)->setObjectName("btCut");
  AddToolButton(top, "Copy", nullptr)->setObjectName("btCopy");
  AddToolButton(top, "Paste", nullptr)->setObjectName("btPaste");
  acoStdNotes = new QComboBox;
  acoStdNotes->setObjectName("acoStdNotes");
  acoStdNotes->setMinimumWidth(180);
  top->addWidget(acoStdNotes);
  btUseNote = AddToolButton(top, "Use this note", nullptr);
  btAddNote = AddToolButton(top, "Add this note", nullptr);
  AddToolButton(top, "Find and replace", &TScriptEditor::FindReplace);
  btRedo = AddToolButton(top, "Redo", nullptr);
  btUndo = AddToolButton(top, "Undo", nullptr);
  btFont1 = AddToolButton(top, "Change editor font", &TScriptEditor::ChangeFont);
  AddToolButton(top, "Load file from disk", &TScriptEditor::LoadFromDisk);
  AddToolButton(top, "Save text to disk", &TScriptEditor::SaveToDisk);

  ScriptMemo1 = new TScriptMemo;
  // The document becomes the owner of the highlighter, so no pointer is kept.
  new TScriptHighlighter(ScriptMemo1->document());
  SourceExplorer = new QTreeWidget;
  SourceExplorer->setObjectName("SourceExplorer");
  SourceExplorer->setHeaderHidden(true);

  pcOutput = new TPageControl;
  pcOutput->setObjectName("pcOutput");
  vpOutput = new THXViewPane;
  vpVars = new THXViewPane;
  memCodeExamples = new QPlainTextEdit;
  memCodeExamples->setReadOnly(true);
  memCodeExamples->setLineWrapMode(QPlainTextEdit::NoWrap);
  vpLibFuncs = new THXViewPane;
  pcOutput->addTab(vpOutput, "Script output");
  pcOutput->addTab(vpVars, "Script variables");
  pcOutput->addTab(memCodeExamples, "Useful functions");
  pcOutput->addTab(vpLibFuncs, "Library functions");
  if (SettingFlag(cvTabsUseTheme))
    UseThemedTabs(pcOutput);
  else
    UseColouredTabs(pcOutput);

  fSplitTree = new QSplitter(Qt::Horizontal);
  fSplitTree->addWidget(SourceExplorer);
  fSplitTree->addWidget(ScriptMemo1);
  // When the window grows, the extra width goes to the memo and the tree keeps its size; the
  // output pages below likewise keep their height.
  fSplitTree->setStretchFactor(1, 1);
  fSplitOutput = new QSplitter(Qt::Vertical);
  fSplitOutput->addWidget(fSplitTree);
  fSplitOutput->addWidget(pcOutput);
  fSplitOutput->setStretchFactor(0, 1);

  lbCursor = new QLabel("1:1");
  lbCursor->setObjectName("lbCursor");
  btFont2 = new QPushButton("Change editor font");
  btTest = new QPushButton("Test script");
  btTest->setObjectName("btTest");
  btHelp = new QPushButton("Help");
  btOK = new QPushButton("&OK");
  btOK->setObjectName("btOK");
  btClose = new QPushButton("Close");
  btClose->setObjectName("btClose");
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lbCursor);
  bottom->addStretch();
  for (QPushButton* b : {btFont2, btTest, btHelp, btOK, btClose}) {
    // Push buttons in a dialog would otherwise react to Enter when they have the focus or become
    // the default.
    b->setAutoDefault(false);
    bottom->addWidget(b);
  }

  auto* layout = new QVBoxLayout(this);
  // Adding the tool bar to the layout makes it a child of this dialog. The findChild calls below
  // find its buttons only after that.
  layout->addWidget(top);
  layout->addWidget(fSplitOutput, 1);
  layout->addLayout(bottom);

  connect(findChild<QToolButton*>("btCut"), &QToolButton::clicked, this,
          [this] { ScriptMemo1->cut(); });
  connect(findChild<QToolButton*>("btCopy"), &QToolButton::clicked, ScriptMemo1,
          &QPlainTextEdit::copy);
  connect(findChild<QToolButton*>("btPaste"), &QToolButton::clicked, this,
          [this] { ScriptMemo1->paste(); });
  connect(btUndo, &QToolButton::clicked, ScriptMemo1, &QPlainTextEdit::undo);
  connect(btRedo, &QToolButton::clicked, ScriptMemo1, &QPlainTextEdit::redo);
  // Both buttons are set from the document's state whenever either side changes.
  connect(ScriptMemo1, &QPlainTextEdit::undoAvailable, this, [this] { UpdateUndoRedo(); });
  connect(ScriptMemo1, &QPlainTextEdit::redoAvailable, this, [this] { UpdateUndoRedo(); });
  connect(ScriptMemo1, &QPlainTextEdit::textChanged, this, [this] {
    // Filling the memo in showEvent also raises this signal; before fShown is set it is ignored,
    // so a freshly opened script does not count as edited.
    if (fShown) {
      SetTextChanged(true);
      BuildRoutineTree();
    }
  });
  connect(ScriptMemo1, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    lbCursor->setText(QString::number(ScriptMemo1->CaretLine()) + ":" +
                      QString::number(ScriptMemo1->CaretColumn()));
  });
  connect(SourceExplorer, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* Item) { RoutineChosen(Item); });
  connect(btFont2, &QPushButton::clicked, this, &TScriptEditor::ChangeFont);
  connect(btTest, &QPushButton::clicked, this, [this] { TestScript(); });
  connect(btHelp, &QPushButton::clicked, this, &TScriptEditor::Help);
  // OK and Close both end in done, where unsaved changes are asked about and the text is
  // collected.
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btClose, &QPushButton::clicked, this, &QDialog::reject);

  // The note box lists every note of the library, text and script.
  std::vector<TNoteEntry> notes;
  ListStdNotes(notes, {nfText, nfPascal});
  // Each entry carries the note's library index as its data; UseNote fetches the note by that and
  // not by the position in the box.
  for (const TNoteEntry& n : notes)
    acoStdNotes->addItem(QStr(n.Title), n.Index);
  for (QWidget* w : {static_cast<QWidget*>(acoStdNotes), static_cast<QWidget*>(btUseNote),
                     static_cast<QWidget*>(btAddNote)})
    w->setEnabled(!notes.empty());
  connect(btUseNote, &QToolButton::clicked, this, [this] { UseNote(false); });
  connect(btAddNote, &QToolButton::clicked, this, [this] { UseNote(true); });

  QFont editorFont = SettingQFont(cvFontEditor);
  ScriptMemo1->setFont(editorFont);
  // The gutter is one point smaller than the text, but never below 1, as Qt does not accept a
  // point size of zero or less.
  editorFont.setPointSize(std::max(1, editorFont.pointSize() - 1));
  ScriptMemo1->SetGutterFont(editorFont);
  btFont1->setToolTip(
      QStr("Change font from " + FontDescription(FromQFont(ScriptMemo1->font(), Qt::black))));
  btFont2->setToolTip(btFont1->toolTip());

  std::vector<std::string> examples = UsefulFunctionsPage();
  memCodeExamples->setPlainText(JoinLines(examples));
  // The window size has to be restored before the library page is built, since the page is laid
  // out for the current width.
  RestoreWindowSettings();
  BuildLibraryPage();
  UpdateUndoRedo();
}

TScriptEditor::~TScriptEditor() {
  DetachFromChildren(this);
}

// Creates a caption-only button that the bar takes over. With a null Slot the caller connects the
// button itself.
QToolButton* TScriptEditor::AddToolButton(QToolBar* Bar, const QString& Caption,
                                          void (TScriptEditor::*Slot)()) {
  auto* b = new QToolButton;
  b->setText(Caption);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  Bar->addWidget(b);
  if (Slot)
    connect(b, &QToolButton::clicked, this, Slot);
  return b;
}

// Everything that shows the edited state is set here together: the star in the title, whether OK
// can be pressed, and the caption of the close button. Calling it with an unchanged value is
// useful too, since it renews the title from CoreCaption.
void TScriptEditor::SetTextChanged(bool Value) {
  FTextChanged = Value;
  setWindowTitle(QStr((Value ? "* " : "") + CoreCaption));
  btOK->setEnabled(Value);
  btClose->setText(Value ? "Cancel" : "Close");
}

void TScriptEditor::UpdateUndoRedo() {
  btUndo->setEnabled(ScriptMemo1->document()->isUndoAvailable());
  btRedo->setEnabled(ScriptMemo1->document()->isRedoAvailable());
}

// Loads the editor on the first showing only, so hiding and showing it again does not overwrite
// the user's text with Buffer.
void TScriptEditor::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (fShown)
    return;
  ScriptMemo1->setPlainText(JoinLines(Buffer));
  // Undo must not lead back beyond the text as it was loaded.
  ScriptMemo1->document()->clearUndoRedoStacks();
  pcOutput->setCurrentWidget(vpOutput);
  SetOutputFonts();
  // The page depends on fWhat, which EditScript sets only after the constructor has finished, so
  // it cannot be built there.
  BuildVariablesPage();
  BuildRoutineTree();
  // Set after the memo is filled, so that from now on text changes count as edits.
  fShown = true;
  SetTextChanged(false);
  UpdateUndoRedo();
  ScriptMemo1->setFocus();
}

void TScriptEditor::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  BuildLibraryPage();
}

// Body fonts are capped at 11 points and headings at 12, so large font settings do not crowd the
// output pane.
void TScriptEditor::SetOutputFonts() {
  vpOutput->setFont(SettingQFont(cvFontNormal, 11));
  vpOutput->SetNoteFont(SettingQFont(cvFontNote, 11));
  vpOutput->SetEmpFont(SettingQFont(cvFontEmphasis, 11));
  vpOutput->SetSecFont(SettingQFont(cvFontSection, 12));
  vpOutput->SetHeadFont(SettingQFont(cvFontSubhead, 12));
  vpOutput->SetBackground(SettingQColour(4037));
}

void TScriptEditor::BuildVariablesPage() {
  const std::vector<std::string> page = ScriptVariablesPage(fWhat);
  vpVars->SetLines(&page);
  vpVars->SetBackground(QColor(255, 251, 240)); // cream
}

void TScriptEditor::BuildLibraryPage() {
  // One column for each 150 pixels, from 1 to 7: a width of 900 gives 6 and 1100 gives 7. The page
  // is rebuilt only when this number changes, not on every step of a resize.
  const int columns = std::clamp(width() / 150, 1, 7);
  if (columns == fLibColumns)
    return;
  fLibColumns = columns;
  const std::vector<std::string> page = LibraryFunctionsPage(width());
  vpLibFuncs->SetLines(&page);
}

// Rebuilds the whole tree by matching each line of the memo against a pattern; the script is not
// parsed, so this also works while it has syntax errors. It runs on every edit, which keeps the
// stored line numbers in step with the text.
void TScriptEditor::BuildRoutineTree() {
  // The word must be the first on its line, in any case. Dots belong to the name, so a routine
  // written as Owner.Name is listed whole.
  static const QRegularExpression routine("^\\s*(procedure|function)\\s+([A-Za-z_][A-Za-z0-9_.]*)",
                                          QRegularExpression::CaseInsensitiveOption);
  SourceExplorer->clear();
  auto* procedures = new QTreeWidgetItem(SourceExplorer, QStringList("Procedures"));
  auto* functions = new QTreeWidgetItem(SourceExplorer, QStringList("Functions"));
  int line = 0;
  for (QTextBlock b = ScriptMemo1->document()->begin(); b.isValid(); b = b.next(), ++line) {
    const QRegularExpressionMatch m = routine.match(b.text());
    if (!m.hasMatch())
      continue;
    auto* parent =
        m.captured(1).compare("function", Qt::CaseInsensitive) == 0 ? functions : procedures;
    auto* item = new QTreeWidgetItem(parent, QStringList(m.captured(2)));
    // Stored counted from 1, as GoTo expects.
    item->setData(0, Qt::UserRole, line + 1);
  }
  SourceExplorer->expandAll();
}

void TScriptEditor::RoutineChosen(QTreeWidgetItem* Item) {
  // The two headings carry no line, so their data reads as 0 and a click on them does nothing.
  const int line = Item->data(0, Qt::UserRole).toInt();
  if (line > 0) {
    ScriptMemo1->GoTo(line, 1);
    ScriptMemo1->setFocus();
  }
}

// Runs the text as it stands in the memo, accepted or not, and returns whether the run succeeded.
// Output and summary go into two lists that are emptied first, so nothing of an earlier test
// remains.
bool TScriptEditor::TestScript() {
  pcOutput->setCurrentWidget(vpOutput);
  // Clearing comes before the message, so that each test begins without the registrations of the
  // last one. The main window then receives the engine's address, as an integer, together with
  // ItemId, and this must precede the run.
  IDEScripter1.ClearRegistrations();
  SendToMainWindow(WM_SETSCRIPTERVARS, ItemId, reinterpret_cast<std::intptr_t>(&IDEScripter1));
  vpOutput->Clear();
  tsScriptOut.clear();
  tsScriptSummary.clear();
  const std::vector<std::string> source = SplitLines(ScriptMemo1->toPlainText());
  const TScriptRunResult result = WatchedScriptRun(this, IDEScripter1, true, [&] {
    return TestRunScript(IDEScripter1, source, tsScriptOut, tsScriptSummary);
  });
  // Shown before the result is looked at, so that after a failed run the user still sees what the
  // script had written up to the error.
  vpOutput->SetLines(&tsScriptOut);
  vpOutput->Refresh();
  for (const std::string& message : IDEScripter1.Messages())
    InfoMessage(message);
  if (result.Ok)
    return true;
  ShowTaskWarning("Script error", "Editor run error: " + result.Error.Text());
  // The caret goes where the run stopped, when the engine knows the place.
  if (result.Error.Line > 0) {
    ScriptMemo1->GoTo(result.Error.Line, result.Error.Col);
    ScriptMemo1->setFocus();
  }
  return false;
}

// Append puts the note's lines behind the current script; otherwise they replace it. Either way
// the memo's textChanged signal marks the script as edited and rebuilds the tree.
void TScriptEditor::UseNote(bool Append) {
  // The index is -1 when nothing is chosen, as with an empty note library.
  if (acoStdNotes->currentIndex() < 0)
    return;
  std::string title;
  std::vector<std::string> lines;
  GetStdNote(acoStdNotes->currentData().toInt(), title, lines);
  if (Append) {
    std::vector<std::string> script = SplitLines(ScriptMemo1->toPlainText());
    script.insert(script.end(), lines.begin(), lines.end());
    lines = std::move(script);
  }
  // setPlainText also resets the memo's undo history.
  ScriptMemo1->setPlainText(JoinLines(lines));
}

void TScriptEditor::FindReplace() {
  // Created on first use and then kept as a child of the editor. It is shown without blocking, so
  // the user can go on editing between searches.
  if (!fFind) {
    fFind = new TScriptFindDialog(ScriptMemo1, this);
    connect(fFind, &TScriptFindDialog::TextReplaced, this, [this] { SetTextChanged(true); });
  }
  fFind->show();
  fFind->raise();
}

// Changes only the memo and its gutter. The choice reaches the settings when done stores the
// memo's font.
void TScriptEditor::ChangeFont() {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, ScriptMemo1->font(), this, "Editor font");
  if (!ok)
    return;
  ScriptMemo1->setFont(chosen);
  QFont gutter = chosen;
  gutter.setPointSize(std::max(1, chosen.pointSize() - 1));
  ScriptMemo1->SetGutterFont(gutter);
  btFont1->setToolTip(QStr("Change font from " + FontDescription(FromQFont(chosen, Qt::black))));
  btFont2->setToolTip(btFont1->toolTip());
}

bool TScriptEditor::LoadScriptFile(const std::string& FileName) {
  std::string bytes;
  std::string why;
  // A file that cannot be read leaves the memo as it was; the user gets the reason and the caller
  // gets false.
  if (!ReadRegularFileBytes(FileName, MaxReadFileBytes, bytes, why)) {
    WarningMessage("Could not read " + FileName + ": " + why);
    return false;
  }
  // Script files hold Windows-1252 text with CR LF line ends, as SaveScriptFile writes them.
  // Dropping each CR leaves the single LF that the memo and SplitLines work with.
  std::string text = Win1252ToUtf8(bytes);
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  ScriptMemo1->setPlainText(QStr(text));
  PostToMainWindow(WM_PROJECTMODIFIED, 0, 0);
  // The output shown came from the text that has just been replaced.
  vpOutput->Clear();
  return true;
}

// Writes the memo to a file and nothing more: the edited mark stays, because the caller's lines
// still differ from the text until the dialog is accepted.
bool TScriptEditor::SaveScriptFile(const std::string& FileName) {
  std::string bytes;
  // Every line gets CR LF, the last one too. SplitLines ignores one final break, so saving and
  // loading again gives the same lines.
  for (const std::string& line : SplitLines(ScriptMemo1->toPlainText()))
    bytes += Utf8ToWin1252(line) + "\r\n";
  // The file being replaced is kept as its backup.
  const TReplaceResult r = ReplaceFileKeepingBackup(FileName, bytes, BackupFileName(FileName));
  if (r.Error != 0) {
    WarningMessage("Could not save " + FileName + ": " + WriteErrorText(FileName, r));
    return false;
  }
  return true;
}

void TScriptEditor::LoadFromDisk() {
  const QString name =
      QFileDialog::getOpenFileName(this, "SELECT SCRIPT FILE", QStr(ConfigShared.ScriptFolder),
                                   "Common script files (*.hxpas);;Korvantis script "
                                   "(*.hxkpas);;All files (*);;Text file (*.txt)");
  // An empty name means the user cancelled. The result needs no check, as LoadScriptFile reports
  // its own failures.
  if (!name.isEmpty())
    LoadScriptFile(name.toStdString());
}

void TScriptEditor::SaveToDisk() {
  QString name = QFileDialog::getSaveFileName(this, "SAVE SCRIPT", QStr(ConfigShared.ScriptFolder),
                                              "Korvantis script (*.hxkpas);;Common script files "
                                              "(*.hxpas);;Text file (*.txt);;All files (*)");
  if (name.isEmpty())
    return;
  // A name typed without an ending gets the editor's own: "report" becomes "report.hxkpas", while
  // "report.txt" stays as it is.
  if (QFileInfo(name).suffix().isEmpty())
    name += ".hxkpas";
  SaveScriptFile(name.toStdString());
}

void TScriptEditor::Help() {
  ShowHelpContext(ScriptEditorHelp);
}

// Every way of closing passes through here. Leaving with unaccepted changes asks first: Cancel
// returns without calling the base class, so the dialog stays open; Yes turns the result into
// acceptance; any other answer keeps the rejection.
void TScriptEditor::done(int Result) {
  if (FTextChanged && Result != QDialog::Accepted) {
    switch (ConfirmChanges(this, windowTitle().toStdString(), "Script has changed", 0)) {
    case mrCancel:
      return;
    case mrYes:
      Result = QDialog::Accepted;
      break;
    default:
      break;
    }
  }
  // Window layout and font are stored whatever the result. Buffer is filled as well, but
  // EditScript reads it only after acceptance.
  StoreWindowSettings();
  Buffer = SplitLines(ScriptMemo1->toPlainText());
  TFont font = FromQFont(ScriptMemo1->font(), Qt::black);
  StoreFontSetting(cvFontEditor, font);
  QDialog::done(Result);
}

void TScriptEditor::RestoreWindowSettings() {
  const int w = SettingInteger(cvScriptEditorWidth);
  const int h = SettingInteger(cvScriptEditorHeight);
  // Stored sizes of 200 or less are taken as not usable, and the window gets its default size.
  if (w > 200 && h > 200) {
    setGeometry(SettingInteger(cvScriptEditorLeft), SettingInteger(cvScriptEditorTop), w, h);
  } else {
    resize(900, 700);
  }
  const int outputHeight = SettingInteger(cvScriptEditorOutputHeight);
  const int treeWidth = SettingInteger(cvScriptEditorLeftPanelWidth);
  // Worked out from the window size just set. The output gets at least 80 pixels and the part
  // above at least 100: with a height of 700 and a stored 50, they get 80 and 620. The tree is
  // treated the same way, with a minimum of 60.
  fSplitOutput->setSizes(
      {std::max(100, height() - std::max(80, outputHeight)), std::max(80, outputHeight)});
  fSplitTree->setSizes({std::max(60, treeWidth), std::max(100, width() - std::max(60, treeWidth))});
  CheckPos(this);
}

// Saves the values RestoreWindowSettings reads; the splitter positions are taken from the output
// pages' height and the tree's width.
void TScriptEditor::StoreWindowSettings() {
  SetSettingInteger(cvScriptEditorLeft, x());
  SetSettingInteger(cvScriptEditorTop, y());
  SetSettingInteger(cvScriptEditorWidth, width());
  SetSettingInteger(cvScriptEditorHeight, height());
  SetSettingInteger(cvScriptEditorOutputHeight, pcOutput->height());
  SetSettingInteger(cvScriptEditorLeftPanelWidth, SourceExplorer->width());
}

// Blocks until the editor is closed. Lines is replaced only when the user pressed OK or answered
// Yes to keeping the changes; otherwise it is untouched and mrCancel is returned.
int EditScript(QWidget* Owner, const std::string& Caption, std::vector<std::string>& Lines,
               TItemTypes Kind, int ItemId) {
  TScriptEditor editor(Owner);
  // These fields have to be set before exec: the first showing reads Buffer and fWhat, and a test
  // run passes on ItemId.
  editor.fWhat = Kind;
  editor.ItemId = ItemId;
  editor.Buffer = Lines;
  if (!Caption.empty()) {
    editor.CoreCaption = "Editing " + Caption;
    // Nothing has been edited yet; the call puts the new caption into the window title. With an
    // empty Caption the title from the constructor stays.
    editor.SetTextChanged(false);
  }
  const int result = editor.exec();
  if (result == QDialog::Accepted)
    Lines = editor.Buffer;
  return result == QDialog::Accepted ? mrOk : mrCancel;
}
