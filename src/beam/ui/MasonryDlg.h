// The masonry strength dialog: works out the local design strength of the masonry under a beam
// bearing from the BS5628-1 choices (mortar, unit type and strength, enhancement, construction and
// manufacturing control) and encodes the choices as the 14-character masonry reference that the
// bearings keep.
#pragma once

#include <QDialog>
#include <string>

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;

class TBrickDialog : public QDialog {
  Q_OBJECT

public:
  explicit TBrickDialog(QWidget* Parent = nullptr);

  // Sets the choices from a reference (unknown characters take the first choice).
  void SetReference(const std::string& Ref);
  // The reference of the current choices.
  std::string MasonryRefOfDialog() const;
  // The strength list of the unit type chosen; a strength below the list's first is raised to it.
  void FillStrengthList();

private:
  void UnitTypeChanged();
  void Recalculate();
  int UnitType() const;

  QButtonGroup* rgMortar;
  QRadioButton* rbBrick;
  QRadioButton* rbHollowBlock;
  QRadioButton* rbSolidBlock;
  QComboBox* coBlockThk;
  QComboBox* coUnitStrength;
  QButtonGroup* gEnhancement;
  QButtonGroup* rgConstControl;
  QButtonGroup* rgMfrControl;
  QLabel* lResult;
  bool BrickSel = true;
  bool fFilling = false;
};

// The unit strength as the reference writes it: 3 decimals below 1, 2 below 10, 1 below 100 and
// none from 100 up, padded on the left with blanks to 4 characters.
std::string MasonryUnitStrengthText(double Strength);

// Runs the dialog on Ref (a reference of 10 characters or fewer takes the default-masonry setting,
// or the program's default). Ref always comes back normalised to the dialog's choices; on OK it
// and the default-masonry setting take the choices made. Answers the modal result.
int MasonryStrengthWizard(std::string& Ref, QWidget* Owner = nullptr);
