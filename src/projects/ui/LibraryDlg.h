// The library dialog: the 40 standard load names and the standard notes and scripts.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;

// The large-window editor that the "Editor" button opens on a note: answers true when the user
// accepted the edited lines. The program installs the text editor here; without one a plain modal
// editor is used.
using TNoteTextEditor = std::function<bool(QWidget* Owner, const std::string& Caption,
                                           std::vector<std::string>& Lines)>;
void SetNoteTextEditor(TNoteTextEditor Editor);
// Edits note lines in the installed large-window editor (or the plain one); true when accepted.
bool EditNoteText(QWidget* Owner, const std::string& Caption, std::vector<std::string>& Lines);

class TNoteEditDlg : public QDialog {
  Q_OBJECT
public:
  explicit TNoteEditDlg(QWidget* Parent = nullptr);
  ~TNoteEditDlg() override;

  // Load name lines in and out of the grid: up to four fields separated by "|".
  void SetLoadNameLines(const std::vector<std::string>& Lines);
  // The described rows in order, each as description|type|duration|value without trailing "|".
  std::vector<std::string> LoadNameLines() const;
  // Applies the type and duration rules to every row.
  void NormaliseGrid();

  void RefreshTitles(int Select);

  QTabBar* TabControl = nullptr;
  QStackedWidget* PageControl1 = nullptr;
  QTableWidget* Grid1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QListWidget* lbStdNoteTitles = nullptr;
  QLineEdit* edNoteTitle = nullptr;
  QPlainTextEdit* memNoteText = nullptr;
  QPushButton* btCut = nullptr;
  QPushButton* btMoveUp = nullptr;
  QPushButton* btMoveDown = nullptr;
  QPushButton* btImport = nullptr;
  QPushButton* btExport = nullptr;
  QPushButton* btEditor = nullptr;
  QPushButton* btSave = nullptr;
  QPushButton* btAdd = nullptr;
  QLabel* stFileName = nullptr;
  QPushButton* btHelp = nullptr;
  QPushButton* btClose = nullptr;

  void done(int Result) override;

protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  bool fShowingNote = false;
  bool fClosing = false;

  int SelectedNote() const;
  void ShowNote();
  void SetEdited(bool Edited);
  void SaveNote();
  void AddNote();
  void DeleteNote();
  void MoveNote(int Step);
  void EditInEditor();
  void ExportNote();
  void ImportNote();
  void RenumberRows();
  bool CloseQuery();
};

// Runs the library dialog on the library and the load names, then saves both.
void EditStdNotes(QWidget* Parent = nullptr);
