// The plain-text editor: modeless on a text page (its Apply writes straight into the page's text,
// and a user text page writes it back to its file), or modal on a note text that it hands back.
// Only one runs at a time; the main window finds it by its object name "TextEditor".
#pragma once

#include "projects/ItemBase.h"

#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TTextEditor : public QDialog {
  Q_OBJECT

public:
  explicit TTextEditor(QWidget* Parent = nullptr);
  ~TTextEditor() override;

  // The item whose text is edited; -1 while a note is edited. Moving to another item first asks
  // whether to apply pending changes; the memo then shows the new item's text.
  int ItemId() const { return FItemId; }
  void SetItemId(int Value);
  bool TextChanged() const { return FTextChanged; }

  // Writes the memo into the text (trailing empty lines and blanks dropped), stores "Link lines"
  // and has the page shown again (and a user text page saved to its file).
  void Apply();
  // The memo takes the text again; pending changes are dropped.
  void Revert();
  // Makes the editor a modal note editor over Lines.
  void BeginNote(const TStrings& Lines, const std::string& Caption);
  const TStrings& NoteText() const { return fNoteText; }

  // The main window's requests.
  Q_INVOKABLE int wmGetCanClose() { return FTextChanged ? 0 : 1; }
  Q_INVOKABLE void wmItemIdChanged(int Id);
  Q_INVOKABLE void FocusMemo();

  void done(int Result) override;

  QPlainTextEdit* Memo1 = nullptr;
  QToolButton* sbCut = nullptr;
  QToolButton* sbCopy = nullptr;
  QToolButton* sbPaste = nullptr;
  QCheckBox* cbMergeLines = nullptr;
  QComboBox* acoStdNotes = nullptr;
  QToolButton* sbUseNote = nullptr;
  QToolButton* sbAddNote = nullptr;
  QLabel* lbCursor = nullptr;
  QToolButton* sbFont = nullptr;
  QPushButton* btHelp = nullptr;
  QPushButton* btApply = nullptr;
  QPushButton* btUndo = nullptr;
  QPushButton* btClose = nullptr;
  QMenu* PopupMenu = nullptr;

protected:
  void moveEvent(QMoveEvent* Event) override;

private:
  // The text edited: the item's own lines (looked up at each use, so an item that has gone is
  // never written), or the note's lines.
  TStrings* TextPtr();
  void SetChanged(bool Changed);
  void FillNotes();
  void UseNote(bool Append);
  void ShowCursorPos();
  void ChangeFont();
  void ApplyClicked();
  void StoreSettings();

  int FItemId = 0;
  bool FTextChanged = false;
  bool fLoading = false;
  bool fNote = false;
  TStrings fNoteText;
  int fLastMonitorNo = -1;
};

// Opens the editor (the open one or a new one) on a text page: FileName is the user text file, or
// empty for a project text. Refuses while another item editor holds changes.
void EditTextPage(const std::string& FileName, int ItemNo, QWidget* Owner);
// Edits note lines modally under "Editing " + Caption; answers the modal result (mrOk or mrYes:
// Lines hold the edited text; otherwise they are unchanged).
int EditNoteTextModal(QWidget* Owner, const std::string& Caption, TStrings& Lines);
// The modeless editor when one is open, else nullptr.
TTextEditor* OpenTextEditor();
