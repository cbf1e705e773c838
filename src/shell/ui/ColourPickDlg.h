// The window colours dialog: the background colours of the output windows by item kind, the
// colours of notices and hints, and the colours of page-control tabs (or tabs in the visual
// style's colours). Two buttons load a light or a dark set of output colours; confirming stores
// everything and lets the output fonts follow the set.
#pragma once

#include "shell/ColourSets.h"

#include <QDialog>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QMenu;
class QTabBar;

// The colour chooser behind every selector's "More colours ...": answers false when the user
// cancelled. Empty: the platform's colour dialog. Tests replace it.
extern std::function<bool(TColor& Colour, QWidget* Parent)> ChooseColourHook;

// How the selectors offer colours in their drop-down (the setting cvColourPicker): a palette of
// discrete colours, a colour cube, or a spectrum of hues and shades.
enum TPickerStyle { psPalette = 0, psHexPicker = 1, psSpectrum = 2 };
// The colours a picker style offers, in the order they are laid out (rows of PickerColumns).
std::vector<TColor> PickerColours(int Style);
int PickerColumns(int Style);
// The right-click menu that chooses the picker style: "Palette", "Hex Picker" and "Spectrum",
// one checkable at a time, each calling Chosen with its style. MarkPickerStyle checks the one
// in use.
QMenu* NewPickerMenu(QWidget* Parent, const std::function<void(int Style)>& Chosen);
void MarkPickerStyle(QMenu* Menu, int Style);

// A colour selector: shows its colour; a click chooses another, its menu offers "Automatic", the
// colours of its picker style and more colours.
class TColourSelector : public QToolButton {
  Q_OBJECT

public:
  TColourSelector(const QString& Name, TColor Automatic, QWidget* Parent = nullptr);
  TColor Colour() const { return fColour; }
  void SetColour(TColor Colour);
  // What the "Automatic" item chooses.
  void SetAutomatic(TColor Colour) { fAutomatic = Colour; }
  void SetPickerStyle(int Style);
  int PickerStyle() const { return fStyle; }
  // The swatch that offers Colour in the drop-down; nullptr when there is none.
  QToolButton* Swatch(int Index) const;

signals:
  // The user chose a colour (not emitted by SetColour).
  void Chosen(TColor Colour);

private:
  void Choose(TColor Colour);
  TColor fColour = clWhite;
  TColor fAutomatic;
  int fStyle = -1;
  QWidget* fSwatches = nullptr;
  class QWidgetAction* fSwatchAction = nullptr;
};

class TWinColorDialog : public QDialog {
  Q_OBJECT

public:
  explicit TWinColorDialog(QWidget* Parent = nullptr);

  // The selected colour of the selector of that name; a missing name is an internal error
  // (std::logic_error).
  TColor GetColor(const std::string& Name) const;
  void SetColor(const std::string& Name, TColor Colour);

  TWindowColours& Colours() { return fColours; }
  // Shows the working copy in the controls.
  void ShowColours();
  // The dialog's controls into the working copy.
  void TakeColours();
  QTabBar* TabColours() const { return pcTabColours; }
  // The right-click menu's choice: the style becomes the setting and every selector takes it.
  void SetPickerStyle(int Style);
  QMenu* PickerMenu() const { return AdvPopupMenu1; }

private:
  TColourSelector* Selector(const std::string& Name) const;
  void ThemeTabsChanged(bool Themed);
  void TabChosen(TColor Colour);

  TWindowColours fColours;
  QTabBar* pcTabColours;
  TColourSelector* acsTabs;
  QCheckBox* cbThemeTabs;
  QToolButton* btSetTabColours;
  QMenu* AdvPopupMenu1;
};

// Runs the dialog; answers its modal result (QDialog::Accepted when confirmed).
int PickWindowColours(QWidget* Parent);
