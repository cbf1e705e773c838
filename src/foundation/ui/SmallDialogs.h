// The small settings dialogs: the user initials, the copy allocations, the user documents, and
// the two start-here prompts. The rules they apply are in foundation/UserPrompts.h.
#pragma once

#include "foundation/Config.h"

#include <QDialog>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "USER INITIALS": the initials (at most four characters) and the status "I am ...". It has no
// Cancel: OK with an empty text warns and stays open.
class TInitialDlg : public QDialog {
  Q_OBJECT
public:
  TInitialDlg(const std::string& Initials, int Status, QWidget* Parent = nullptr);
  std::string Initials() const;
  int Status() const;
  void accept() override;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  QLineEdit* fEdit = nullptr;
  QButtonGroup* fStatus = nullptr;
};

// "Copy Allocations": the eight texts cvCopyAlloc1 to cvCopyAlloc8.
class TAllocDlg : public QDialog {
  Q_OBJECT
public:
  explicit TAllocDlg(QWidget* Parent = nullptr);
  void accept() override; // stores the texts

protected:
  void keyPressEvent(QKeyEvent* Event) override;

private:
  std::vector<QLineEdit*> fEdits;
};

// "User Documents": 20 rows of title and file name (or web address).
class TWebDocDlg : public QDialog {
  Q_OBJECT
public:
  explicit TWebDocDlg(QWidget* Parent = nullptr);
  // Puts the user documents into the grid and clears the changed mark.
  void FillGrid();
  bool Changed() const { return fChanged; }
  // The grid's rows, in order.
  std::vector<TUserDocument> Rows() const;
  void accept() override; // stores the titled rows
  void reject() override; // asks "Lose changes" when there are changes

private:
  void Browse();
  void PasteUrl();
  void UpdateButtons();

  QTableWidget* fGrid = nullptr;
  QPushButton* fBrowse = nullptr;
  QPushButton* fPaste = nullptr;
  QTimer fClipboardTimer;
  bool fChanged = false;
  bool fFilling = false;
};

// The start-up prompt: four command buttons (the reload one only with a last project) and the
// "Don't show this again" box. Esc and the close box count as "Close this dialog".
class TStartHereDlg : public QDialog {
  Q_OBJECT
public:
  TStartHereDlg(const std::string& LastProject, QWidget* Parent = nullptr);
  int Choice() const { return fChoice; }
  bool DontShowAgain() const;

private:
  QCheckBox* fDontShow = nullptr;
  int fChoice = 0;
};

// The file chooser of the documents dialog's Browse; tests replace it. Answers the chosen file or
// an empty text.
extern std::function<std::string(QWidget* Parent, const std::string& Start)> ChooseDocumentFileHook;

// The dialogs as the dialog service runs them.
bool RunUserInitialsDialog(QWidget* Owner, std::string& Initials, int& Status);
int RunStartHereDialog(QWidget* Owner, const std::string& LastProject, bool& DontShowAgain);
bool RunAddItemsHint(QWidget* Owner, bool& DontShowAgain);

// The main window's commands: answer the dialog's result.
int EditCopyAllocations(QWidget* Owner);
int EditDocList(QWidget* Owner);
