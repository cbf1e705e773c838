// The modeless editor of a timber post or stud: location, lengths, loads and additional moments on
// the "Loads" tab; section, grade, members, duration, exposure, flagging, details and notes on the
// "Section" tab. It works on the item's own load list and settings, holds pending values in its
// controls and commits them as one change that the main window recalculates and shows.
#pragma once

#include <QDialog>
#include <QRect>
#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TNoteButtons;
class QPushButton;
class TColLoadGrid;
class TPageControl;
class TColLoadList;
class TDecimalBox;
class TTimPostData;
class TWholeBox;

class TKVPostEditDlg : public QDialog {
  Q_OBJECT

public:
  explicit TKVPostEditDlg(QWidget* Parent = nullptr);
  ~TKVPostEditDlg() override;

  // The grid holds at least this many loads, and grows to hold every load of the item.
  static constexpr int GridLoads = 25;

  int ItemId() const { return FItemId; }
  // Shows the item Id; pending changes of the item shown so far are offered first. False when
  // the user chose to stay (or the item has no post data).
  bool SetItemId(int Id);
  bool Changed() const { return FChanged; }
  // Asked by another item editor that wants to open: 1 when nothing is waiting to be applied.
  Q_INVOKABLE int wmGetCanClose() const { return FChanged ? 0 : 1; }

  // Item to controls, and controls to item.
  void LoadGather();
  // False, with a message naming the field and nothing stored, when a field holds a word or a
  // value no post can have. A length the user did not edit is stored as it was.
  bool LoadScatter();
  // The message for the first field the design could not use; empty when all are fine.
  std::string InputFault();
  // Commits the controls, recalculates and shows what the design stored.
  void Apply();
  // Adds a load at the next free row (a new row when every row is used): position Pos, duration
  // "D", "L" or "T".
  int AddLoadRow(char Pos, const std::string& Dur);
  // Adds reaction ReactNo of item SourceId at the chosen position (a dead and a live row in a
  // dead and live project); -1 when SourceId names no item.
  int AddBroughtForward(int SourceId, int ReactNo, const std::string& Desc);
  void DeleteSelectedLoad();
  // The position the add and bring-forward buttons give a new load: 'A' or '1' to '4'.
  void ChoosePosition(char Pos);

  TColLoadGrid* Grid() const;
  // Shows the editor; the first time where it was last closed, at the height it had then, within
  // what its controls need and the work area of its monitor allows, and kept inside that area.
  void ShowOnScreen();
  // Esc does what Close does: pending changes are offered, and the editor closes.
  void reject() override;

protected:
  bool event(QEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void moveEvent(QMoveEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  QRect WorkArea() const;
  // The most height: down to 20 pixels above the bottom of the work area, never below the least
  // height the controls need.
  void KeepMaximumHeight();
  void BuildLoadsPage(QWidget* Page);
  void BuildSectionPage(QWidget* Page);
  void SetChanged(bool Value);
  void SetChangedFlag() { SetChanged(true); }
  void BFClicked();
  void StdDimsClicked();
  // The width and depth lists from the settings, the texts shown kept.
  void FillSizeLists();
  void CheckEffectiveLength(QComboBox* Box);
  bool ConfirmPending();
  bool ItemStillThere();

  bool DeadLive = false;
  TTimPostData* Data = nullptr;
  TColLoadList* Loads = nullptr;
  int FItemId = -1;
  int fLastMonitorNo = -1;
  bool FChanged = false;
  bool fPlaced = false;
  bool fFilling = false;
  double fShownLength = 0; // what the length box showed after the last gather
  char fNextLoadPosCh = 'A';

  TPageControl* Tabs = nullptr;
  QLineEdit* edLocation = nullptr;
  TDecimalBox* aseLength = nullptr;
  QComboBox* coEffLx = nullptr;
  QComboBox* coEffLy = nullptr;
  TColLoadGrid* Grid1 = nullptr;
  QLineEdit* aeAddMomentDesc = nullptr;
  QLineEdit* aeAddXmoment = nullptr;
  QLineEdit* aeAddYmoment = nullptr;
  QButtonGroup* fPositions = nullptr;
  QPushButton* btBFReact = nullptr;
  QPushButton* btAddDeadLoad = nullptr;
  QPushButton* btAddLiveLoad = nullptr;
  QComboBox* coWidth = nullptr;
  QComboBox* coDepth = nullptr;
  QPushButton* btStdTimDims = nullptr;
  QComboBox* coGrade = nullptr;
  QButtonGroup* rgMembers = nullptr;
  QButtonGroup* rgDuration = nullptr;
  QCheckBox* cbWet = nullptr;
  TWholeBox* seFlag = nullptr;
  QCheckBox* cbShowDetails = nullptr;
  QPlainTextEdit* meNotes = nullptr;
  TNoteButtons* Notes = nullptr;
  QPushButton* btApply = nullptr;
  QPushButton* btUndo = nullptr;
  QPushButton* btClose = nullptr;
};

// Opens the one post editor on item Id, or switches it to that item.
void EditPostItem(int Id);
// The open post editor, or nullptr.
TKVPostEditDlg* PostEditor();
// Makes the post's Edit open this editor, owned by MainWindow.
void InstallPostEditor(QWidget* MainWindow);

// The standard timber sizes dialog over the comma lists Widths and Depths (changed on OK, true
// then), its defaults button giving DefaultWidths and DefaultDepths. The beam windows provide it;
// without it the post editor's "Change std dims" button is disabled.
extern std::function<bool(QWidget* Owner, std::string& Widths, std::string& Depths,
                          const std::string& DefaultWidths, const std::string& DefaultDepths)>
    PostStdDimsDialog;
