// The notes of an item editor: a memo with a drop-down of the library's standard notes, "Use this
// note" (the note replaces the memo's lines), "Add this note" (appended to them) and a button that
// edits the memo in the large editor. Every item editor binds its notes through TNoteButtons, so
// the pages behave alike. The memos also get TMemoPopup, the editors' Cut/Copy/Paste menu.
#pragma once

#include "projects/StdNotes.h"

#include <QMenu>
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The lines of a memo (a last line without text is no line) and back.
std::vector<std::string> MemoLines(const QPlainTextEdit* Memo);
void SetMemoLines(QPlainTextEdit* Memo, const std::vector<std::string>& Lines);

class TNoteButtons : public QObject {
  Q_OBJECT

public:
  // The object names of the note box and its three buttons.
  struct TNames {
    QString NoteBox;
    QString UseNote;
    QString AddNote;
    QString Editor;
  };
  // The large editor of the notes: edits the lines in place, true when the user accepted them.
  using TLargeEditor = std::function<bool(std::vector<std::string>& Lines)>;

  // Creates the note box and buttons as children of Parent and fills the box with the library's
  // notes of the formats given (text only, or text and scripts); an empty box leaves the box and
  // its Use/Add buttons disabled. By default the large editor is the text editor, titled with
  // the caption of the memo's window + " notes".
  TNoteButtons(QPlainTextEdit* Memo, QWidget* Parent, const TNames& Names,
               const TNoteFormats& Formats);

  // The box and buttons in a row for the page's layout, after a label when one is given.
  QHBoxLayout* NewRow(const QString& Label = QString()) const;
  void SetLargeEditor(TLargeEditor Editor) { fEditor = std::move(Editor); }

  // The library offered at least one note when the box was filled.
  bool HasNotes() const;
  // Enables the memo and the Use/Add buttons (these only when there are notes).
  void SetNotesEnabled(bool On);

  // "Use this note" (Append false) and "Add this note" (Append true) with the note in the box.
  void TakeNote(bool Append);
  // The large editor on the memo's lines: true (and the memo takes them) when accepted.
  bool EditLarge();

  QPlainTextEdit* Memo;
  QComboBox* NoteBox;
  QPushButton* UseNote;
  QPushButton* AddNote;
  QPushButton* Editor;

signals:
  // A standard note was put into the memo.
  void NoteTaken();
  // The large editor was accepted and the memo holds what it returned.
  void LargeEditAccepted();

private:
  TLargeEditor fEditor;
};

// The popup menu of the editors' memos: "Cut" and "Copy" need a selection in the active memo,
// "Paste" text on the clipboard; the commands act on the memo that has the focus, and on nothing
// when the focus is not in a memo.
class TMemoPopup : public QMenu {
  Q_OBJECT

public:
  explicit TMemoPopup(QWidget* Parent = nullptr);

  // Gives the memo this menu instead of its own; a right click focuses the memo first.
  void Attach(QPlainTextEdit* Memo);
  // The memo the commands act on: the focused widget when it is a memo.
  static QPlainTextEdit* ActiveMemo();
  // Enables the commands for the active memo and the clipboard (run before the menu shows).
  void UpdateCommands();

  QAction* acCut;
  QAction* acCopy;
  QAction* acPaste;
  QAction* acSelectAll;
};
