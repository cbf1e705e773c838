// The brought-forward load dialog: the user picks a beam, column or post listed before the item
// being edited and one of its support reactions, which the caller then carries as a reaction
// reference ("#" + item + "R" + reaction) onto the item: as point loads on a beam, as an
// additional bearing load, or as a column or post load.
#pragma once

#include "projects/ItemTypes.h"

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QGroupBox;
class TUpDownButtons;

class TBFBeamDialog : public QDialog {
  Q_OBJECT

public:
  explicit TBFBeamDialog(QWidget* Parent = nullptr);

  // The item being edited: the list shows the reaction sources listed before it.
  int StopAt = 0;

  // Fills the list (done when shown) and selects the first entry.
  void FillSources();
  // Hides and disables the position edit, for callers that need no position.
  void HidePosition();
  // The chosen entry's item id (0 when none is selected), reaction (1 or 2), description and
  // position text.
  int SourceId() const;
  int ReactNo() const;
  std::string Description() const;
  std::string Position() const;

  QListWidget* ListBox1;
  QGroupBox* rgReact;
  QRadioButton* rbR1;
  QRadioButton* rbR2;
  QLabel* lbAt;
  QLineEdit* aeFrom;
  TUpDownButtons* UpDown1;
  QPushButton* btHelp;
  QPushButton* btOK;
  QPushButton* btCancel;

public slots:
  // A position the loads could not evaluate ("abc") is refused, naming the field; the dialog
  // stays open with it.
  void accept() override;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void EntryClicked();
  void StepPosition(double By, int Decimals);
  bool fFilled = false;
};

// The short description of reaction ReactNo of a source item of kind Kind at Location: a beam's
// gives its location and ": R" + the reaction, a column's and a post's their location; any other
// kind gives an empty text. It holds at most 24 characters, the length a load's description is
// stored in: a longer location is cut after its last whole word that fits, and "Beam: " and
// "Column: " are shortened to "Bm: " and "Col: " to leave the location more room.
std::string BroughtForwardDescription(TItemTypes Kind, const std::string& Location, int ReactNo);
// The same of item SourceId of the open project; empty when there is no such item.
std::string BroughtForwardDescriptionOf(int SourceId, int ReactNo);

// Runs the dialog for item ItemId. On OK with an entry chosen, SourceId and ReactNo take the
// source item and reaction, Desc the description and Pos the position text; otherwise SourceId
// and ReactNo are 0 and Desc and Pos stay. A position "N/A" hides the position edit and comes back
// unchanged.
void SelectBroughtForwardLoad(int ItemId, int& SourceId, int& ReactNo, std::string& Desc,
                              std::string& Pos, QWidget* Owner = nullptr);
