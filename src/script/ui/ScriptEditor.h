// The script editor: edits an item's note script modally, with highlighting, a tree of the
// script's routines, find and replace, undo and redo, file load and save, and a test run that
// shows what the script writes, rendered from the output markup. A test run never changes the
// item: the engine binds the item's window title and project-manager line to variables of the run.
#pragma once

#include "foundation/ui/FormFuncs.h"
#include "projects/ItemTypes.h"
#include "script/ScriptEngine.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class THXViewPane;

// Block words, strings and "//" comments of the note-script language.
class TScriptHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

public:
  explicit TScriptHighlighter(QTextDocument* Document);

protected:
  void highlightBlock(const QString& Text) override;
};

// The script memo: a plain-text editor with a gutter of line numbers.
class TScriptMemo : public QPlainTextEdit {
  Q_OBJECT

public:
  explicit TScriptMemo(QWidget* Parent = nullptr);

  // Puts the caret on a line and column (both counted from 1), scrolled into view.
  void GoTo(int Line, int Column);
  // Line and column of the caret, both counted from 1.
  int CaretLine() const;
  int CaretColumn() const;
  void SetGutterFont(const QFont& Font);

  int GutterWidth() const;
  void PaintGutter(QPaintEvent* Event);

protected:
  void resizeEvent(QResizeEvent* Event) override;

private:
  void UpdateGutterWidth();
  void UpdateGutter(const QRect& Rect, int Dy);

  QWidget* fGutter;
};

// The find-and-replace box of the editor: finds forward from the caret, wrapping once.
class TScriptFindDialog : public QDialog {
  Q_OBJECT

public:
  explicit TScriptFindDialog(TScriptMemo* Memo, QWidget* Parent = nullptr);

  bool FindNext();
  bool ReplaceOne();
  int ReplaceAll();

signals:
  void TextReplaced();

private:
  QTextDocument::FindFlags Flags() const;

  TScriptMemo* fMemo;
  class QLineEdit* edFind;
  class QLineEdit* edReplace;
  class QCheckBox* cbCase;
  class QCheckBox* cbWhole;
  QLabel* lbResult;
};

class TScriptEditor : public QDialog {
  Q_OBJECT

public:
  explicit TScriptEditor(QWidget* Owner = nullptr);
  ~TScriptEditor() override;

  int ItemId = 0;
  TItemTypes fWhat = Nul;
  std::vector<std::string> Buffer;
  std::string CoreCaption = "SCRIPT EDITOR";

  // Any change since showing.
  bool TextChanged() const { return FTextChanged; }
  void SetTextChanged(bool Value);
  // Runs the script as "Test script" does; false when it failed (the warning was shown).
  bool TestScript();
  // Loads or saves the script from or to a named file; false (with a message) when that fails.
  bool LoadScriptFile(const std::string& FileName);
  bool SaveScriptFile(const std::string& FileName);

  TScriptMemo* Memo() const { return ScriptMemo1; }
  QTreeWidget* RoutineTree() const { return SourceExplorer; }
  THXViewPane* OutputPane() const { return vpOutput; }
  THXViewPane* VariablesPane() const { return vpVars; }
  THXViewPane* LibraryPane() const { return vpLibFuncs; }
  QPushButton* OkButton() const { return btOK; }
  QPushButton* CloseButton() const { return btClose; }
  QTabWidget* OutputPages() const { return pcOutput; }
  const std::vector<std::string>& ScriptOutput() const { return tsScriptOut; }
  // The engine of the test run, for its budget.
  TScriptEngine& Engine() { return IDEScripter1; }

protected:
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void done(int Result) override;

private:
  QToolButton* AddToolButton(QToolBar* Bar, const QString& Caption, void (TScriptEditor::*Slot)());
  void BuildRoutineTree();
  void RoutineChosen(QTreeWidgetItem* Item);
  void BuildLibraryPage();
  void BuildVariablesPage();
  void SetOutputFonts();
  void ShowCaret();
  // "Use this note" replaces the script with the library note chosen; "Add this note" appends it.
  void UseNote(bool Append);
  void FindReplace();
  void ChangeFont();
  void LoadFromDisk();
  void SaveToDisk();
  void Help();
  void StoreWindowSettings();
  void RestoreWindowSettings();
  void UpdateUndoRedo();

  bool FTextChanged = false;
  bool fShown = false;
  std::vector<std::string> tsScriptOut;
  std::vector<std::string> tsScriptSummary;
  TScriptEngine IDEScripter1;

  TScriptMemo* ScriptMemo1;
  QTreeWidget* SourceExplorer;
  QComboBox* acoStdNotes;
  QToolButton* btUseNote;
  QToolButton* btAddNote;
  QToolButton* btUndo;
  QToolButton* btRedo;
  QToolButton* btFont1;
  TPageControl* pcOutput;
  THXViewPane* vpOutput;
  THXViewPane* vpVars;
  QPlainTextEdit* memCodeExamples;
  THXViewPane* vpLibFuncs;
  QLabel* lbCursor;
  QPushButton* btFont2;
  QPushButton* btTest;
  QPushButton* btHelp;
  QPushButton* btOK;
  QPushButton* btClose;
  class QSplitter* fSplitOutput;
  class QSplitter* fSplitTree;
  TScriptFindDialog* fFind = nullptr;
  int fLibColumns = 0;
};

// Edits a script modally. A caption, when given, makes the window's caption "Editing " + caption.
// When the editor closes with OK (or Yes) the lines take the edited script. Returns the modal
// result.
int EditScript(QWidget* Owner, const std::string& Caption, std::vector<std::string>& Lines,
               TItemTypes Kind, int ItemId);
