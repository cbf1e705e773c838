// The steel column editor: a modeless window, at most one in the program, over the column's own
// load list and settings. The "Loads" page holds the location, lengths, the load grid, the
// additional moments and the load buttons around the section picture; "Section" the notes, the
// section families, grade and choice; "Base" the base plate. The controls hold the pending values
// until Apply writes them into the item and the main window recalculates it.
#pragma once

#include <QDialog>
#include <functional>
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
class TPageControl;
class QWidget;
class TColLoadList;
class TColumnData;
class TColLoadGrid;
class TDecimalBox;
class THXSteelCrossSection;
class TWholeBox;

class TKVHLStanchEditDlg : public QDialog {
  Q_OBJECT

public:
  explicit TKVHLStanchEditDlg(QWidget* Parent = nullptr);
  ~TKVHLStanchEditDlg() override;

  // The grid shows at least this many load rows and grows to hold more: a load is never dropped
  // or written over for want of a row.
  static constexpr int GridLoads = 25;

  int ItemId() const { return FItemId; }
  // Shows item Id: pending changes of the item shown so far are offered first. An item without
  // loads or settings is reported and closes the editor.
  void SetItemId(int Id);
  bool Changed() const { return fChanged; }

  // Item -> controls, and controls -> item.
  void LoadGather();
  // False, with a message naming the field and nothing stored, when a field holds a word or a
  // value no column can have. A value the user did not edit is stored as it was, never rounded
  // or held to the field's range.
  bool LoadScatter();
  // The message for the first field the design could not use; empty when all are fine.
  std::string InputFault();
  // Commits, has the item recalculated and shows what the design found.
  void Apply();

  // Answers of the editor to the main window's and its own requests.
  Q_INVOKABLE int wmGetCanClose();
  Q_INVOKABLE void wmItemIdChanged(int Id);
  Q_INVOKABLE void wmForceGridCellEdit(int Col, int Row);
  Q_INVOKABLE void wmReloadEditDlg();

  // The load buttons and grid commands. Rows are 0-based here.
  void ChoosePosition(char Pos);
  int AddLoad(bool Live);
  // Adds the reaction ReactNo of item SourceId as loads at the chosen position.
  int AddBroughtForward(int SourceId, int ReactNo, const std::string& Desc);
  void CopyLoad();
  void DeleteLoad();
  int NextFreeRow();
  std::string Cell(int Row, int Col) const;

  TColLoadGrid* Grid() const;
  // Esc closes the editor as Close does: pending changes are offered first.
  void reject() override;

protected:
  void closeEvent(QCloseEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void moveEvent(QMoveEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void BuildLoadsPage(QWidget* Page);
  void BuildSectionPage(QWidget* Page);
  void BuildBasePage(QWidget* Page);
  void SetChanged(bool Value);
  void MarkChanged();
  void PageChanged(int Page);
  void UpdateCaption();
  void UpdatePictures();
  void SectionChoiceChanged();
  // Ticks UC when a section choice is switched on with no section type ticked.
  void TickUCWhenNoneTicked();
  void BaseChoiceChanged();
  void BearingPercentChanged(bool LiveChanged);
  void AboveTicked();
  void StlCheckClicked();
  void BFClicked();
  // The result panel and the base page's section and plate sizes, as the design left them.
  void ShowSumStress();
  bool ItemStillThere();
  // Offers the pending changes; false when the user stays.
  bool ConfirmPending();

  TColumnData* Data = nullptr;
  TColLoadList* Loads = nullptr;
  int FItemId = -1;
  int fLastMonitorNo = -1;
  bool DeadLive = false;
  bool fChanged = false;
  bool fFilling = false;
  // What the number boxes showed after the last gather: a box still showing it was not edited.
  double fShownLength = 0, fShownLenAbove = 0;
  int fShownBaseB = 0, fShownBaseD = 0, fShownBaseT = 0;
  char fNextLoadPosCh = 'A';
  std::string DlgShowList;

  TPageControl* PageControl = nullptr;
  QPushButton* btHelp = nullptr;
  QPushButton* btApply = nullptr;
  QPushButton* btUndo = nullptr;
  QPushButton* btClose = nullptr;

  QLineEdit* edLocation = nullptr;
  TDecimalBox* aseLength = nullptr;
  QComboBox* coLexXP = nullptr;
  QComboBox* coLeyXP = nullptr;
  QCheckBox* cbAbove = nullptr;
  TDecimalBox* enLengthAbove = nullptr;
  TColLoadGrid* Grid1 = nullptr;
  QLineEdit* aeMxxXP = nullptr;
  QLineEdit* aeMyyXP = nullptr;
  QLineEdit* edAddMomentDesc = nullptr;
  QButtonGroup* fPositions = nullptr;
  THXSteelCrossSection* XSec = nullptr;
  QPushButton* btBFReact = nullptr;
  QPushButton* btAddDeadLoad = nullptr;
  QPushButton* btAddLiveLoad = nullptr;

  QPlainTextEdit* Memo1 = nullptr;
  TNoteButtons* Notes = nullptr;
  QLabel* lLocation2 = nullptr;
  QGroupBox* gbSections = nullptr;
  std::vector<QCheckBox*> cbStlUse;
  QRadioButton* rbS275 = nullptr;
  QRadioButton* rbS355 = nullptr;
  QRadioButton* rbMinWeight = nullptr;
  QRadioButton* rbMinDepth = nullptr;
  QRadioButton* rbStlCheck = nullptr;
  QPushButton* btStlCheck = nullptr;
  QCheckBox* cbDetails = nullptr;
  QLabel* pnSumStress = nullptr;

  QLabel* lLocation3 = nullptr;
  QLabel* lCopyOfSectionName = nullptr;
  QRadioButton* rbBaseYes = nullptr;
  QRadioButton* rbBaseNo = nullptr;
  QWidget* pnBaseFields = nullptr;
  THXSteelCrossSection* BaseXSec = nullptr;
  TWholeBox* enBaseB = nullptr;
  TWholeBox* enBaseD = nullptr;
  TWholeBox* enBaseT = nullptr;
  QLabel* lMinBaseB = nullptr;
  QLabel* lMinBaseD = nullptr;
  QLabel* lMinBaseT = nullptr;
  QComboBox* acoBaseConcfcu = nullptr;
  QPushButton* btBaseReset = nullptr;
  QWidget* pnBaseFactors = nullptr;
  TWholeBox* enBearDead = nullptr;
  TWholeBox* enBearLive = nullptr;
};

// Opens the column editor on item Id, or switches the open one to it. Another item editor that
// holds no changes is closed first; one with changes keeps the focus and nothing opens. True when
// the editor was created.
bool OpenStanchionEditor(int Id);
// Makes a column's Edit open this editor, owned by MainWindow.
void InstallStanchionEditor(QWidget* MainWindow);
void UninstallStanchionEditor();

// The bring-forward dialog for item ItemId: SourceId (0 when nothing was chosen), ReactNo, Desc
// and Pos out. The beam windows provide it; without it the editor's B/F button is disabled.
extern std::function<void(int ItemId, int& SourceId, int& ReactNo, std::string& Desc,
                          std::string& Pos)>
    ColumnBroughtForwardDialog;
