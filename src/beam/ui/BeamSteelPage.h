// The steel design page of the beam editor: the design settings of the beam's steel member
// (width limits, effective lengths, deflection limits, members side by side, the section to check
// or the order of the automatic choice, the section classes it may use, table, grade, details,
// flag level and notes) and the summary lines of its two bearings.
#pragma once

#include "beam/ui/BeamEditPage.h"

#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TNoteButtons;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TWholeBox;
class TBeamSteelData;

class TBeamSteelPage : public TBeamEditPage {
  Q_OBJECT

public:
  explicit TBeamSteelPage(QWidget* Parent = nullptr);

  // Item -> controls; an item without steel settings reports the failure and leaves the page.
  void Gather(int ItemId) override;
  // Controls -> item; an item without steel settings gets "Cannot scatter" and keeps its own.
  void Scatter(int ItemId) override;
  std::string CheckInput() override;
  QWidget* FirstFocus() const override;

  // The section chosen on the page (compact form), as the bearing page names it.
  const std::string& StlSecName() const { return fStlSecName; }

public slots:
  // The two bearing summary lines under the settings ("R1: " + line, "R2: " + line).
  void SetBearingLines(const QString& R1, const QString& R2);

signals:
  // "check" was chosen: the frame applies the page at once when the steel group has no pending
  // change (the switch to checking then takes effect); when it does not apply, the page reports
  // the click as an ordinary change.
  void ApplyIfUnchanged();

private:
  void SortChosen(bool Check);
  void SectionButtonClicked();
  void ShowSectionButton();
  int Members() const;

  TWholeBox* aseStlMinW;
  TWholeBox* aseStlMaxW;
  QLineEdit* aseStlSpanEffL;
  QLineEdit* aeStlCantR1EffL;
  QLineEdit* aeStlCantR2EffL;
  QComboBox* coStlSpanMaxDef;
  QComboBox* acoStlCantR1MaxDef;
  QComboBox* acoStlCantR2MaxDef;
  QButtonGroup* rgMembers;
  QRadioButton* rbStlCheck;
  QPushButton* btStlCheck;
  QRadioButton* rbStlByWeight;
  QRadioButton* rbStlByDepth;
  QGroupBox* gbSecTypes;
  std::vector<QCheckBox*> cbStlUse;
  std::string fSecLetters; // the letters of the section-type boxes, in box order
  QButtonGroup* rgStlTable;
  QButtonGroup* rgStlGrade;
  QCheckBox* cbStlDetails;
  TWholeBox* aseStlFlag;
  QPlainTextEdit* memStlNotes;
  TNoteButtons* StlNotes;
  QLabel* lStlR1;
  QLabel* lStlR2;

  TBeamSteelData* StlData = nullptr;
  std::string fStlSecName;
  bool fFilling = false;
  bool fScattered = false; // set by Scatter: tells a click whether the frame applied the page
};
