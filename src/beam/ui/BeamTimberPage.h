// The timber design page of the beam editor: the design settings of the beam's timber member
// (sizes, deflection limits, members, solid grade or glulam, wet exposure, E value, load duration,
// flitch plate and bolts with the assumed load split, live-load class, flag level, details and
// notes).
#pragma once

#include "beam/ui/BeamEditPage.h"

#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class TNoteButtons;
class QPushButton;
class QSpinBox;
class TWholeBox;
class QTabWidget;
class TBeamTimberData;

class TBeamTimberPage : public TBeamEditPage {
  Q_OBJECT

public:
  explicit TBeamTimberPage(QWidget* Parent = nullptr);

  // Item -> controls; an item without timber settings reports the failure and leaves the page.
  void Gather(int ItemId) override;
  // Controls -> item (a flitch beam in a totals project also sets its timber bearings' factor).
  void Scatter(int ItemId) override;
  std::string CheckInput() override;
  // Separate dead and live loads hide the flitch beam's assumed load split.
  void SetDeadLive(bool DeadLive) override;
  QWidget* FirstFocus() const override;

public slots:
  // The timber bearings page changed its assumed dead percentage (the user edited it there): the
  // flitch split follows without marking the page changed.
  void SetFlitchDeadPercent(int DeadPercent);

signals:
  // The flitch split changed here, or the page was scattered: the timber bearings page shows the
  // dead percentage (without marking its own page changed).
  void FlitchDeadSplitChanged(int DeadPercent);

private:
  // The page's parts, each made with its connections; the constructor makes them in tab order.
  QGroupBox* MakeSizes();
  QGroupBox* MakeDeflectionLimits();
  QGroupBox* MakeMembers();
  void MakeGrades();
  QGroupBox* MakeGlulam();
  void MakeWetAndE();
  QGroupBox* MakeK3();
  void MakeFlitch();
  void ConnectFlitchSplit();
  void MakeOptionsAndNotes();
  void LayOut(QGroupBox* sizes, QGroupBox* limits, QGroupBox* members, QGroupBox* k3);

  void FillStdTimberSizes();
  void StdDimsClicked();
  void EValue();
  void SizeChanged();
  void DepthChanged();
  void WidthChanged();
  void ShowHints();
  void GradeTabChanged();
  // BuildUp: the laminations or their thickness changed, which gives the depth.
  void GlulamChanged(bool BuildUp);
  void ShowGlulam(bool BuildUp);
  void FlitchClicked();
  void Mark();
  bool Glulam() const;

  QComboBox* coTimWidth;
  QComboBox* coTimDepth;
  QComboBox* coTimMaxDefSpan;
  QComboBox* coTimMaxDefCantR1;
  QComboBox* coTimMaxDefCantR2;
  QButtonGroup* rgTimMembers;
  QTabWidget* pcTimGrade;
  QListWidget* lbTimSpecies;
  QComboBox* acoTimGlulamlLams;
  QComboBox* acoTimGlulamLamThk;
  QComboBox* acoTimGlulamWidth;
  QComboBox* acoTimGlulamGrade;
  QCheckBox* cbTimWet;
  TWholeBox* aseTimEvalue;
  QButtonGroup* rgTimK3;
  QCheckBox* cbTimFlitch;
  QGroupBox* gbFlitch;
  QLineEdit* aeTimFlitchThick;
  QLineEdit* aeTimFlitchHeight;
  QComboBox* acoFlitchBolts;
  TWholeBox* aseTimFlitchOffset;
  QComboBox* acoTimLLClass;
  TWholeBox* aseTimFlitchDeadPC;
  TWholeBox* aseTimFlitchLivePC;
  // Their labels, shown with them (a project of dead and live loads shows neither).
  QLabel* lTimFlitchDeadPC;
  QLabel* lTimFlitchLivePC;
  QCheckBox* cbTimDetails;
  TWholeBox* enTimFlag;
  QPlainTextEdit* memTimNotes;
  TNoteButtons* TimNotes;
  QPushButton* btStdTimDims;

  // The held load factor's fault when the page was gathered, and whether the flitch split was
  // edited since (here or on the timber bearings page): only an edited split gives the timber
  // bearings a factor.
  std::string fFactorFault;
  bool fSplitEdited = false;
  TBeamTimberData* TimData = nullptr;
  int fItemId = 0;
  bool fDeadLive = false;
  bool fFilling = false;
  // The depth box of a glulam member shows the depth as the item holds it, not yet one made of
  // the laminations shown.
  bool fGlulamDepthHeld = false;
};
