// The diagram windows: each beam can show its loading diagram and its bending-moment and
// shear-force diagram in a child window of the main window, redrawn at every size, copied to the
// clipboard or saved as a JPEG picture. The window's tag is the beam's window number plus 6
// (loading diagram) or plus 7 (moment and shear), by which the main window finds and closes it.
#pragma once

#include "beam/Diagram.h"
#include "beam/ui/DiagramPaint.h"
#include "shell/ui/ExpandableWindow.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class QMenu;
class QMenuBar;
class QAction;
class TMainWin;

class TChartForm : public QWidget, public TExpandableWindow {
  Q_OBJECT
public:
  // BMSF: the moment and shear diagram, else the loading diagram.
  TChartForm(bool BMSF, int Tag, QWidget* Parent = nullptr);
  ~TChartForm() override;

  bool IsBMSF() const { return fBMSF; }
  int Tag() const { return property("Tag").toInt(); }
  int ChartId() const { return fChartId; }
  void SetChartId(int Id);
  // The chart, made on first use for the drawing area's size.
  TBaseChart* GetChart();
  // The beam's loads changed: refill, lay out again, redraw.
  void NoteLoadsChanged();
  // Draws with the screen options as they are now (after the options dialog).
  void ApplyScreenOptions();
  // Lays the chart out again for the drawing area's size.
  void Relayout();
  // The drawing area as a picture, drawn by the same painter as the window.
  QImage Picture();
  void CopyToClipboard();
  void SaveAsJPEG();
  std::string Caption() const;
  // Expanded, the window fills the item-window area from its top left corner; no longer
  // expanded, it goes back to the bounds it had before. A maximised window is made normal first.
  // An expanded window keeps the stored place of its kind as it was.
  bool Expanded() const override { return fExpanded; }
  void SetExpanded(bool Value) override;

  QMenu* View1() const { return fView1; }
  QMenu* Popup1() const { return fPopup1; }
  QWidget* Area() const { return fArea; }

protected:
  void closeEvent(QCloseEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

private:
  void TogglePrint(QAction* Chosen, QAction* Other);
  void SendCommand(unsigned Command);

  bool fBMSF;
  int fChartId = 0;
  bool fExpanded = false;
  QRect fDiagRect; // the bounds to go back to when the window stops being expanded
  std::unique_ptr<TQtChartMetrics> fMetrics;
  std::unique_ptr<TBaseChart> fChart;
  QMenuBar* fMenu = nullptr;
  QMenu* fView1 = nullptr;
  QMenu* fPopup1 = nullptr;
  QWidget* fArea = nullptr;
  QAction* fOtherMenu = nullptr;
  QAction* fOtherPopup = nullptr;
  QAction* fPrintMenu = nullptr;
  QAction* fPrintPopup = nullptr;
};

// Opens the window of a beam (Id the beam's number, Tag its window number plus 6 or 7), freeing
// an open window of the same tag first.
void ShowLoadDiagram(TMainWin& Main, int Id, int Tag);
void ShowBMSFDiagram(TMainWin& Main, int Id, int Tag);
// Tells the open diagram window of this tag that the beam's loads changed.
void NoteDiagramLoadsChanged(TMainWin& Main, int Tag);
// Gives the open diagram window of OldTag the tag NewTag and the beam number Id.
void RetagDiagramWindow(TMainWin& Main, int OldTag, int NewTag, int Id);
// Redraws every open diagram window with the screen options.
void RefreshDiagramWindows(TMainWin& Main);

// Writes a picture as a JPEG file, keeping an existing file of that name under its backup name
// first (nothing is written when the file is in use or the user keeps it); true when written.
bool WriteDiagramJPEG(const QImage& Picture, const std::string& FileName);

// The save-file question: title, folder and proposed name in; the chosen full name out, empty
// when cancelled. Tests replace it.
extern std::function<std::string(const std::string& Title, const std::string& Folder,
                                 const std::string& Proposed)>
    DiagramSaveFileName;
