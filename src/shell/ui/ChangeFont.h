// The fonts dialog: the fonts of the output windows, the toolbar, the project manager and the
// dialogs, the line spacing and blank-line height of screen, printer and PDF output, and the
// fonts, print width and blank-line height of RTF copies. It works on copies; nothing is stored
// until the user confirms.
#pragma once

#include "foundation/ColourFont.h"
#include "foundation/ui/FormFuncs.h"

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class TDecimalBox;
class TWholeBox;

// The last confirmed RTF values, in the unit RTFUnitsCm names; they last while the program runs.
extern float RTFPrintWidth;
extern float RTFBlankLine;
extern bool RTFUnitsCm;

// The font chooser of a slot button: answers false when the user cancelled. Empty: the platform's
// font dialog. Tests replace it.
extern std::function<bool(TFont& Font, QWidget* Parent)> ChooseSlotFontHook;

// How a slot's font is chosen: printer, PDF and RTF fonts are scalable ones; the screen's five
// output fonts have an Apply button that shows the font in the output windows at once (ApplyNo is
// the font's number for the main window, -1 without Apply).
struct TFontChoice {
  bool ScalableOnly = false;
  int ApplyNo = -1;
  bool operator==(const TFontChoice&) const = default;
};

// Font sizes offered by the slot buttons.
inline constexpr int MinSlotFontSize = 6;
inline constexpr int MaxSlotFontSize = 24;

class TChangeFontDlg : public QDialog {
  Q_OBJECT

public:
  static constexpr int PageCount = 4;
  static constexpr int SlotsPerPage = 9;

  explicit TChangeFontDlg(QWidget* Parent = nullptr);

  // Slot s of page p (0 Screen, 1 Printer, 2 PDF, 3 RTF export).
  TFont& Slot(int Page, int Slot) { return BufferFont[Index(Page, Slot)]; }
  QLabel* Sample(int Page, int Slot) const { return FontLab[Index(Page, Slot)]; }
  QTabWidget* Pages() const { return fPages; }
  // A slot button: the font chooser on that slot's font.
  void ChangeSlotFont(int Page, int Slot);
  static TFontChoice FontChoiceFor(int Page, int Slot);
  // The font chooser's Apply: the font goes to the output windows now; Cancel of this dialog
  // takes it back.
  void ApplySlotFont(int Slot, const TFont& Font);
  bool FontsApplied() const { return fApplied; }
  // "Reset": the six output fonts to the base face at their standard sizes, the dialog font to
  // the default dialog font; colours stay.
  void ResetFonts();
  // Ctrl + keypad plus / minus: the six screen output fonts one point larger or smaller.
  void StepScreenFonts(int Step);
  // Makes the samples show their slot's fonts.
  void RefreshSamples();
  // A sample dropped on another: the target slot takes the dragged slot's face name; its size,
  // style and colour stay.
  void DropSample(int FromIndex, int ToIndex);

  // Loads the working copies from the settings, and stores them back.
  void LoadFromSettings();
  void StoreToSettings();

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  static int Index(int Page, int Slot) { return Page * SlotsPerPage + Slot; }
  QWidget* BuildPage(int Page);
  void UnitChanged(int Index);

  std::array<TFont, PageCount * SlotsPerPage> BufferFont;
  std::array<QLabel*, PageCount * SlotsPerPage> FontLab{};
  TPageControl* fPages;
  // What a number box holds that it could not read, named as the start of a message, its page
  // shown and the box focused; "" when every box holds a number.
  std::string InputFault();

  std::array<TWholeBox*, 6> fPercent{}; // line spacing, blank line of screen, printer, PDF
  TDecimalBox* edPrintWidth = nullptr;
  TDecimalBox* edBlankLine = nullptr;
  QComboBox* cbWidthUnits = nullptr;
  QComboBox* cbBlankUnits = nullptr;
  bool fUnitsSyncing = false;
  bool fApplied = false;
};

// Runs the dialog; answers its modal result (QDialog::Accepted when confirmed).
int ChangeFonts(QWidget* Parent);
