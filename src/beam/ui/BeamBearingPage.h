// A bearing page of the beam editor: the bearings at the two ends of the beam's steel member or
// of its timber member (none, user defined, padstone or steel bearing plate on masonry), the
// reactions, the sizes the bearing design requires and the additional loads on each bearing.
#pragma once

#include "beam/ui/BeamEditPage.h"

#include <array>
#include <cstdint>
#include <string>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TDecimalBox;
class TWholeBox;
class TBearings;
class TNoteButtons;
struct TBearingData;

// Shows the load factor of a totals project that Data holds as the assumed dead and live split,
// leaving the record as it is: a factor of 1.4 to 1.6 (or the 0 of a record given none, as 1.4)
// as its whole percentages; any other, or one refused when the file was read, as the percentages
// it stands for, held in the boxes as texts they cannot take (left empty when it is no number).
// Answers that factor's fault, "" when there is none: Apply names it until the split is edited.
std::string ShowLoadFactorSplit(const TBearingData& Data, TWholeBox* Dead, TWholeBox* Live);

class TBeamBearingPage : public TBeamEditPage {
  Q_OBJECT

public:
  TBeamBearingPage(bool Timber, QWidget* Parent = nullptr);

  // Item -> controls. A beam without bearings of this member is an internal failure (reported).
  void Gather(int ItemId) override;
  // Controls -> item.
  void Scatter(int ItemId) override;
  // An additional load whose unit is not kN, or a held load factor outside 1.4 to 1.6 while the
  // split is not edited, named; "" when every one is read as the user meant.
  std::string CheckInput() override;
  // Separate dead and live loads hide the assumed load split and show the dead-load expressions.
  void SetDeadLive(bool DeadLive) override;

  // The bearing type chosen for an end (1 or 2): 3 plate, 2 padstone, 1 user defined, else 0.
  int BearTypeOfEnd(int End) const;
  // Shows a type for one end (the steel page disables padstone and plate under a circular hollow
  // section and shows them as user defined).
  void ShowBearType(int End, int Type);
  // The masonry reference kept for an end; empty when the strength was typed.
  const std::string& MasonryRef(int End) const { return fMasRef[static_cast<std::size_t>(End)]; }
  // Takes a brought-forward reaction as the additional load of an end (the frame runs the
  // brought-forward dialog when BroughtForwardRequested arrives). SourceId 0 changes nothing.
  void SetBroughtForward(int End, int SourceId, int ReactNo, const std::string& Desc);

public slots:
  // The assumed dead percentage of a totals project, set by the flitch split of the timber page
  // (the user edited it there): the page is not marked changed.
  void SetDeadSplit(int DeadPercent);

protected:
  // A double click on a length or plate field sets it to its least value.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

signals:
  // "Recalc" and "Copy values to R2": the frame applies the page at once.
  void ApplyRequested();
  // "B/F load" of an end was pressed.
  void BroughtForwardRequested(int End);
  // The bearing summary lines after a gather ("R1: " + line, "R2: " + line), for the steel page.
  void SummaryLines(const QString& R1, const QString& R2);
  // The user changed the assumed dead percentage (the timber page's flitch split follows).
  void DeadSplitChanged(int DeadPercent);

private:
  struct TEnd {
    QGroupBox* Group = nullptr;
    std::array<QRadioButton*, 4> Types{};
    TDecimalBox* Masonry = nullptr;
    QPushButton* Wizard = nullptr;
    TWholeBox* Width = nullptr;
    TWholeBox* Length = nullptr;
    TWholeBox* Plate = nullptr;
    QLabel* PlateCaption = nullptr;
    QCheckBox* Unreinforced = nullptr;
    QCheckBox* IncAddLoad = nullptr;
    QLineEdit* AddDesc = nullptr;
    QLineEdit* AddDead = nullptr;
    QLineEdit* AddLive = nullptr;
    QPushButton* BFLoad = nullptr;
    QPlainTextEdit* Details = nullptr;
    TNoteButtons* Notes = nullptr;
    QLabel* ReqdLen = nullptr;
    QLabel* ReqdThk = nullptr;
    QPushButton* Recalc = nullptr;
    int ShownType = -1;
  };

  TEnd& EndAt(int End) { return fEnds[static_cast<std::size_t>(End)]; }
  void BuildEnd(int End, QWidget* Into);
  void TypeChosen(int End, int Type);
  void AddLoadToggled(int End);
  void DetailsEdited(int End);
  void ShowMasonry(int End, float Stress, const std::string& Ref);
  void MasonryWizard(int End);
  void MasonryLeft(int End);
  void RecalcEnd(int End);
  void CopyToR2();
  void Mark();
  bool SectionIsCHS() const;
  QString Name(const char* Stem, int End = 0) const;

  bool fTimber;
  bool fDeadLive = false;
  // The held load factor's fault when the page was gathered, and whether the split was edited
  // since (here or on the timber page): only an edited split gives the bearings a factor.
  std::string fFactorFault;
  bool fSplitEdited = false;
  bool fFilling = false;
  int fItemId = 0;
  int fMinLen = 0;
  TBearings* fBearings = nullptr;
  std::array<TEnd, 3> fEnds;
  std::array<std::string, 3> fMasRef;
  QLabel* lReactions;
  QLabel* lSection;
  QGroupBox* gbLoadSplit;
  TWholeBox* aseBearDead;
  TWholeBox* aseBearLive;
  QPushButton* btCopyToR2;
};
