// The user setup dialog: the preferences and the names of the data, help, notes, heading and INI
// files in one modal dialog of two pages, with the registration of the project file extensions,
// the desktop shortcut, and a look at (and a check of) the INI files and the setup log.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class TWholeBox;
class TPageControl;

// What the units above the settings give the dialog; an empty one is skipped.
struct TUserSetupHooks {
  // The current page heading's file, and the known headings as name and file, sorted by name.
  std::function<std::string()> HeadingFile;
  std::function<std::vector<std::pair<std::string, std::string>>()> Headings;
  // Takes a new heading file name (then offers its folder as the heading folder).
  std::function<void(const std::string& File)> SetHeadingFile;
  // The class letters of the loaded steel sections, and the check boxes for them in Box (names
  // Prefix + 1, 2, ...). Without the second, plain boxes captioned with the letters.
  std::function<std::string()> SectionLetters;
  std::function<std::vector<QCheckBox*>(QGroupBox* Box, const std::string& Prefix,
                                        std::string& Letters)>
      SectionBoxes;
  // Clears the cached steel section names after the naming options changed.
  std::function<void()> ZapSectionNames;
  // Shows a file in a report window: Kind 0 the program INI file, 1 the user INI file, 2 any
  // other file with the caption given.
  std::function<void(int Kind, const std::string& File, const std::string& Caption)> ViewFile;
  // Writes the current timber grades to a new timber data file; false on failure.
  std::function<bool(const std::string& File)> SaveTimberGrades;
  // The program title of the shortcut question.
  std::function<std::string()> ProgramTitle;
};
extern TUserSetupHooks UserSetupHooks;

// The file chooser for "Copy to file ..."; tests replace it. Answers the chosen name or "".
extern std::function<std::string(QWidget* Parent, const std::string& Title,
                                 const std::string& Proposed)>
    UserSetupSaveFileHook;

class TSetupDlg : public QDialog {
  Q_OBJECT
public:
  explicit TSetupDlg(QWidget* Parent = nullptr);

  // Fills every control from the settings and the process-wide values.
  void Fill();
  // Stores every control back, in the order the stores depend on.
  void Store();

  // The register button's hint for the extensions now in the edit.
  QString RegisterHint() const;
  void RegisterExtensions();
  void CreateShortcut();
  // The popup commands on the focused (or given) file edit.
  void CopyToFile(QLineEdit* Edit);
  void CheckIniFile(QLineEdit* Edit);
  void ViewFile(QLineEdit* Edit);

protected:
  void showEvent(QShowEvent* Event) override;

private:
  QWidget* BuildPreferences();
  QWidget* BuildFiles();
  QLineEdit* FileEdit(const char* Name, const QString& Filter, bool Popup);
  void HeadingChosen(int Index);
  void FileEditChanged(QLineEdit* Edit);
  void Browse(QLineEdit* Edit);

  TPageControl* fTabs = nullptr;
  TWholeBox* epHistory = nullptr;
  TWholeBox* epAutoSave = nullptr;
  TWholeBox* aseFlashTime = nullptr;
  QComboBox* coTileCount = nullptr;
  QComboBox* acoMultSectDesc = nullptr;
  QComboBox* coHeading = nullptr;
  QCheckBox* cbReloadLast = nullptr;
  QCheckBox* cbFullPath = nullptr;
  QCheckBox* cbExitPrompt = nullptr;
  QCheckBox* cbAdvance = nullptr;
  QCheckBox* cbShowS235 = nullptr;
  QCheckBox* cbInvertBM = nullptr;
  QCheckBox* cbEnterEsc = nullptr;
  QCheckBox* cbAltDesc = nullptr;
  QCheckBox* cbStartupDlg = nullptr;
  QRadioButton* rbS275 = nullptr;
  QRadioButton* rbS355 = nullptr;
  QGroupBox* gbSections = nullptr;
  std::vector<QCheckBox*> fSectionBoxes;
  std::string fSectionLetters;
  QLineEdit* afeStlFile = nullptr;
  QLineEdit* afneHelpFile = nullptr;
  QLineEdit* afneTimFile = nullptr;
  QLineEdit* afneStdNotesFile = nullptr;
  QLineEdit* afneUserINIFile = nullptr;
  QLineEdit* afneCurrHeading = nullptr;
  QLineEdit* afneMasterINIFile = nullptr;
  QLineEdit* edPRJextn = nullptr;
  QLineEdit* aeSetupLog = nullptr;
  QPushButton* btRegister = nullptr;
  QMenu* fPopup = nullptr;
  QLineEdit* fPopupEdit = nullptr;
  std::vector<std::pair<std::string, std::string>> fHeadings;
};

// Runs the dialog: filled from the settings, stored back only on OK. Answers the dialog's result.
int ShowUserSetup(QWidget* Owner);
