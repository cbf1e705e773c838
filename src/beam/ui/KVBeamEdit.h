// The beam editor: the one editor of a beam item (span, location, loads and notes, the steel and
// timber design settings and the bearings at both ends). It is modeless and there is at most one;
// it edits one item at a time and can be switched to another while open. It never holds the
// project: its pages read and write the item through the main window's requests.
//
// The data falls into five groups (loads, steel design, steel bearings, timber design, timber
// bearings), one per page, each with a changed flag. A changed group is committed (scatter) or
// restored from the item (gather) when the user applies, leaves the page, switches items or
// closes, after asking whether to apply.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

class QPushButton;
class QStackedWidget;
class QTabBar;
class TBeamEditPage;
class TBeamLoadsPage;

class TKVBeamEditDlg : public QDialog {
  Q_OBJECT

public:
  // The groups of data, numbered as the pages that show them.
  enum TGroup : int { grLoads, grStl, grStlBear, grTim, grTimBear, grCount };

  explicit TKVBeamEditDlg(QWidget* Owner = nullptr);
  ~TKVBeamEditDlg() override;

  int ItemId() const { return fItemId; }
  int What() const { return fWhat; }
  // Switches to another item (0: none) after asking, per changed group, whether to apply it.
  // False when the user cancelled: the editor stays on its item with its changes.
  bool SetItemId(int Id);
  // Makes a page active when its sheet is enabled (page modulo 4), else the loads page.
  void OpenOnPage(int Page);
  int ActivePage() const;
  // Connects what the steel, timber and bearing pages ask of the frame.
  void WireDesignPages();
  // The tab the user clicks: leaving the page asks about changed groups; true when it changed.
  bool SelectTab(int Tab);
  // The pages' beam kind: rebuilds the tabs and tells the item.
  void ChangeBeamKind(int Kind);

  bool Changed(TGroup Group) const { return fChanged[Group]; }
  void SetChanged(TGroup Group, bool Value);
  // Apply and Undo of the active page.
  void Apply();
  void Undo();

  // The editor's messages (sent to it rather than to the main window).
  Q_INVOKABLE int wmGetCanClose();
  Q_INVOKABLE void wmItemIdChanged(int Id);
  Q_INVOKABLE void wmForceGridCellEdit(int Col, int Row);

  QTabBar* TabsTop;
  QStackedWidget* PageControl;
  TBeamLoadsPage* Page0;
  std::array<TBeamEditPage*, grCount> Pages{};
  QPushButton* btHelp;
  QPushButton* btUndo;
  QPushButton* btApply;
  QPushButton* btClose;

  // Esc closes the editor as Close does, with the questions about changed groups.
  void reject() override;

protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

private:
  int AskCommit(TGroup Group);
  void Gather(TGroup Group);
  // False, with a message naming the field, when the page holds a text the design could not take.
  bool Scatter(TGroup Group);
  // The loads the page's span cannot carry are named and the user chooses: apply anyway, or
  // (false) keep the page as it is.
  bool ConfirmLoadsCarried();
  // Shows the item's values again on the pages of groups whose changes the user abandoned.
  void RestoreAbandoned(const std::vector<TGroup>& Groups);
  // The loads page from the item, with the item's kind shown.
  void LoadsGather();
  void LoadsScatter();
  // Applying the timber design of a flitch beam also commits the timber bearings, which share
  // its load split (only in totals projects).
  bool TimBearFollowsTim() const;
  void TabChanged(int Tab);
  int PageOfTab(int Tab) const;
  int TabOfPage(int Page) const;
  void UpdateCaption();
  void FetchBearings();
  void KindChosen(int Kind);
  void SyncButtons();

  int fItemId = 0;
  int fWhat = 0;
  bool fActivated = false;
  bool DeadLive = false;
  bool fSwitchingTab = false;
  bool fSplitPlaced = false;
  int fActiveTab = 0;
  int fHelpCtx = 100020;
  std::array<bool, grCount> fChanged{};
  std::array<bool, grCount> fSheetEnabled{};
};

// Opens the beam editor on a beam item at a page, after any other item editor that can close has
// closed; Owner is the main window.
void EditBeamItem(int Id, int Page, QWidget* Owner);
