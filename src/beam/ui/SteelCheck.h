// The select-section-to-check dialog: the user picks one steel section of the loaded section data,
// listed by class and in weight, depth or table order, and for a beam the number of members side
// by side (x1, x2, x3). The lists come from the main window's section requests.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// A section found by any written form of its name: its class letter and its long name (the
// caption of its row). The program installs the finder over the steel section list.
struct TCheckSection {
  char Letter = '\0';
  std::string LongName;
};
extern std::function<bool(const std::string& Name, TCheckSection& Found)> FindCheckSection;

class TStlCheckDlg : public QDialog {
  Q_OBJECT

public:
  explicit TStlCheckDlg(QWidget* Parent = nullptr);
  ~TStlCheckDlg() override;

  int Count() const { return fCount; }
  void SetCount(int Value) { fCount = Value; }
  bool Show3Buttons() const { return fShow3Buttons; }
  void SetShow3Buttons(bool Value);
  // The caption of the selected row without its trailing "#" and blanks; empty when none.
  std::string SelectedSectionName() const;
  // The section to select when shown.
  std::string InitSecName;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Result) override;

private:
  void FillSectionTypes(char Letter);
  void FillSectionList(char Letter, const std::string& Name);
  void SectionTypeClicked();
  void SectionClicked();
  void OrderChosen(int Order);
  void ShowAllClicked();
  void Choose(int Members);
  std::string& SelOf(char Letter);

  QRadioButton* rbWeight;
  QRadioButton* rbDepth;
  QRadioButton* rbTable;
  QLabel* stAdvance;
  QListWidget* lbSecTypes;
  QPushButton* btShow;
  QTreeWidget* lvSections;
  QPushButton* btx1;
  QPushButton* btx2;
  QPushButton* btx3;
  QPushButton* btApply;
  QPushButton* btClose;
  QPushButton* btHelp;

  int fCount = 0;
  bool fShow3Buttons = true;
  char chCurSel = '\0';
  std::string LBSecList;
  std::array<std::string, 26> Sel;
};

// Runs the dialog on Name and Count (Count above 0 for a beam: its member count, and the x1, x2, x3
// buttons; -1 for a column: "OK"). On OK, Count takes the members chosen and Name the chosen
// section without a leading "!" or blanks. Answers the modal result.
int SelectSteelSection(std::string& Name, int& Count);
