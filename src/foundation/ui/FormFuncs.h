// Routines every dialog and tool window uses to look and behave alike: keeping a window on its
// monitor, the dialog font, Enter and Esc buttons, control geometry, striped grids in the style's
// colours, coloured page-control tabs, the Apply / Abandon / Cancel question of a changed editor,
// the glyph size for a button height, and screen and printer queries.
#pragma once

#include <QColor>
#include <QDialog>
#include <QRect>
#include <QTabBar>
#include <QTabWidget>
#include <initializer_list>
#include <string>

class QAbstractItemView;
class QLabel;
class QPainter;
class QPushButton;
class QScreen;
class QTableWidget;

// ---- windows -----------------------------------------------------------------------------------

// Where CheckPos puts a window: Form its frame, Monitor and WorkArea those of its monitor,
// MainWindow the main window's frame (nullptr when there is none or Form is the main window).
QRect CheckedFormRect(QRect Form, const QRect& Monitor, const QRect& WorkArea, bool Sizeable,
                      bool IsMain, const QRect* MainWindow);
// Keeps a window usable on its monitor (a maximised window is left alone).
void CheckPos(QWidget* Form);
QScreen* FormMonitor(const QWidget* Form);
// Keeps a shown window, frame and all, inside its monitor's work area: one that grew past an edge
// (a long text laid out in it) moves back in, and one larger than the work area is made to fit,
// so that its buttons stay in reach.
void KeepInsideWorkArea(QWidget* Form);
// 0 for the first monitor (and when none matches), else the monitor's index.
int MonitorNo(const QWidget* Form);
// The dialog font setting, in the style's window-text colour.
void SetDefFont(QWidget* Form);
// "btOK" becomes the default button and "btCancel" the one Esc presses; true when either exists.
bool UseEnterEscKeys(QWidget* Form);
// The "DialogsUseEnterEsc" preference on a dialog: on, UseEnterEscKeys; off, Enter presses no
// button and Esc does not close the dialog (both then only act in the control that has the focus).
void ApplyEnterEscPreference(QWidget* Form);
// The height of "x" in the form's font x N / 10, rounded.
int xHeight10(const QWidget* Form, int N);
// A push button named Name (for tests and the program-level test) that Enter does not press.
QPushButton* NewDialogButton(QWidget* Parent, const QString& Name, const QString& Caption,
                             const QString& Hint = QString());
// F1 in any window but the main window presses that window's Help button (the visible, enabled
// button named "btHelp"), whichever of its controls has the focus: one key for every editor and
// dialog, so that F1 and Help always open the same page. Installed once for the application (the
// program's dialog service does it); a window without such a button handles F1 itself.
void InstallHelpKey();
void UninstallHelpKey();
// A text as a label may wrap it: a break opportunity (a zero-width space) after each path or
// name separator of a run longer than a line can hold, and every MaxRun characters of a run
// without one, so that a long file name or reference wraps instead of widening its window.
QString BreakableText(const QString& Text, int MaxRun = 40);

// ---- control geometry (halves rounded toward zero) ---------------------------------------------

int ControlBottom(const QWidget* C);
int ControlRight(const QWidget* C);
int ControlCentreX(const QWidget* C);
int ControlCentreY(const QWidget* C);
void SetControlRight(QWidget* C, int X);
void SetControlCentreX(QWidget* C, int X);
void SetControlCentreY(QWidget* C, int Y);

// ---- grids -------------------------------------------------------------------------------------

QColor GridPrimaryBandColour();
QColor GridSecondaryBandColour();
// Row 0 (the header) and every row of an unbanded grid take the primary colour darkened (or, when
// dark, lightened) by three tenths; other rows alternate primary (odd) and secondary (even).
QColor GridBandColour(int Row, bool Banded);
void StyleGridBands(QAbstractItemView* Grid);
// Writes 1, 2, ... into the first column of rows 1 onward.
void NumberGridRows(QTableWidget* Grid);

// ---- coloured tabs -----------------------------------------------------------------------------

// Draws one tab in the tab colour setting of TabIndex (0 to 7).
void DrawColouredTab(QPainter& Painter, int TabIndex, const QRect& Rect, const QString& Caption,
                     bool Active);

// A tab bar that draws its tabs with DrawColouredTab.
class TColouredTabBar : public QTabBar {
  Q_OBJECT
public:
  explicit TColouredTabBar(QWidget* Parent = nullptr);

protected:
  void paintEvent(QPaintEvent* Event) override;
};

// A page control whose tab bar can be exchanged for a coloured one or the visual style's; the
// pages it holds move over to the new bar.
class TPageControl : public QTabWidget {
  Q_OBJECT
public:
  explicit TPageControl(QWidget* Parent = nullptr);
  // Coloured tabs, unless the "Tabs use theme" setting asks for themed ones.
  void UseColouredTabs();
  // Hands the tabs back to the visual style.
  void UseThemedTabs();

private:
  void ExchangeTabBar(QTabBar* Bar);
};

// Gives a page control coloured tabs, unless the "Tabs use theme" setting asks for themed ones.
void UseColouredTabs(TPageControl* Pages);
// Hands the tabs back to the visual style.
void UseThemedTabs(TPageControl* Pages);
// Has no visible effect: every tab is always drawn in its own colour.
void ResetTabColours();

// ---- teardown ----------------------------------------------------------------------------------

// Cuts every connection from the form's children to the form itself. A form's destructor calls it
// first: a form deleted while shown is hidden only after its own part is gone, and a box that
// loses the focus then (and says its text changed) would otherwise call into that part.
void DetachFromChildren(QObject* Form);

// ---- confirmation ------------------------------------------------------------------------------

class TConfirmDlg : public QDialog {
  Q_OBJECT
public:
  explicit TConfirmDlg(QWidget* Parent = nullptr);
  QLabel* pnBody = nullptr;
  QPushButton* btApply = nullptr;
  QPushButton* btAbandon = nullptr;
  QPushButton* btCancel = nullptr;
};

// Only one item editor is open at a time. Each editor that the main-window requests find is asked
// whether it can close (its invokable "wmGetCanClose"; one that cannot answer counts as holding
// changes): one that can is closed; one that cannot is brought forward with the "edit dialog open"
// warning and the answer is false.
bool OtherItemEditorsGiveWay(std::initializer_list<unsigned> Requests);

// Asks whether to apply the changes of an editor that closes: mrYes apply, mrNo abandon, mrCancel
// stay in the editor.
int ConfirmChanges(QWidget* Owner, const std::string& Caption, const std::string& Question,
                   int HelpCtx);

// ---- glyphs, screen and printers ---------------------------------------------------------------

// The button glyph size for a button height: 48 from 57 pixels, 24 below 39, else 32.
int GlyphSizeForHeight(int ButtonHeight);
bool PrinterAvailable();
// A printer's name as shown: cut before " on ", then after the last "\".
std::string PrinterDisplayName(const std::string& Name);
// Empty without printers; "No default printer selected" without a default one.
std::string DefaultPrinterName();
