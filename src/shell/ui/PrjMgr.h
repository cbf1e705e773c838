// The project manager: the narrow panel at the main window's left that lists the project's items
// one line each and lets the user show, copy, cut, paste and reorder them. It holds no project
// data: its lines come from the main window and each of its commands is a request to it.
#pragma once

#include <QListWidget>
#include <QWidget>
#include <cstdint>
#include <string>

class QCheckBox;
class QPushButton;
class QToolButton;

// The item list of the project manager: shows the whole line under the mouse as a hint, so that
// lines cut off by the narrow window can be read.
class THintList : public QListWidget {
  Q_OBJECT

public:
  explicit THintList(QWidget* Parent = nullptr);
  // The hint for a point of the list's viewport: the line of the row under it, empty beyond the
  // last line.
  QString HintAt(const QPoint& Pos) const;

protected:
  bool viewportEvent(QEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;

private:
  int FLastHintRow = -1;
};

class TProjectManager : public QWidget {
  Q_OBJECT

public:
  // Places itself in Panel, filling it (the main window's project-manager panel).
  explicit TProjectManager(QWidget* Panel);
  ~TProjectManager() override;

  // The requests addressed to the project manager (font change, double click, select, update).
  void HandleMessage(unsigned Msg, std::intptr_t WParam, std::intptr_t LParam);

  bool IsExpandChecked() const;
  void SetExpandChecked(bool Chk);
  bool ShowButtons() const { return fShowButtons; }
  void SetShowButtons(bool Value);
  int SelIndex() const;
  void SetColor(const QColor& NewColor);
  void UpdatePrjInfoHint();
  // Refills the list from the main window and selects NextSel (nothing while the items are being
  // renumbered, a project is loading or the main window is tiling).
  void RefreshList();

  int NextSel = 0;
  bool HandlingClick = false;
  bool Updating = false;
  bool Busy = false;
  bool BusyTiling = false; // the main window is tiling its windows

  THintList* ListBox1 = nullptr;

signals:
  // The user closed the window (it is deleted afterwards).
  void Closed();

protected:
  void closeEvent(QCloseEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void UpdateButtons();
  void UpdateMoveButtons();
  void ChangeFont();
  void DblClick();
  void CopyCmd();
  void CutCmd();
  void PasteCmd();
  void MoveCmd(bool Up);
  void ExpandBoxChanged(bool Ticked);
  void ListMouseDown(const QPoint& Pos);
  void Layout();

  bool fShowButtons = true;
  QPushButton* btPrjInfo = nullptr;
  QWidget* pnButtons = nullptr;
  QPushButton* btMoveUp = nullptr;
  QPushButton* btMoveDown = nullptr;
  QPushButton* btClose = nullptr;
  QPushButton* btCut = nullptr;
  QPushButton* btCopy = nullptr;
  QPushButton* btPaste = nullptr;
  QWidget* pnExpand = nullptr;
  QToolButton* sbExpand = nullptr;
  QCheckBox* cbExpand = nullptr;
  QPushButton* btHelp = nullptr;
};

// The single project manager: made on first use in the panel given by SetProjectManagerPanel,
// forgotten when it is destroyed.
void SetProjectManagerPanel(QWidget* Panel);
TProjectManager* ProjectManagerInstance();
bool ProjectManagerExists();
// The expand lock, kept as the flag setting; storing true ticks the window's box.
bool GetPrjMgrExpand();
void SetPrjMgrExpand(bool Value);
// At main-window creation: forgets the window and chooses the project-manager font.
void InitProjectManagerFont();
// The colour the list takes while the project manager is in use.
QColor PrjMgrCream();
