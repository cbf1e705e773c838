// The user setup dialog.
#include "foundation/ui/UserSetup.h"

#include "foundation/Config.h"
#include "foundation/DateFunc.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "foundation/UserPrompts.h"
#include "foundation/ui/FormFuncs.h"
#include "foundation/ui/TypedNumbers.h"
#include "platform/Paths.h"
#include "platform/Shortcut.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <tuple>

// Shows the program's settings on two tabs and writes them back when the user accepts.
// ShowUserSetup drives it: the constructor builds the controls, Fill loads them from the settings
// and Store saves them, but only after OK, which first refuses number boxes holding text they
// could not read. Headings, section letters, file viewing and the like come through
// UserSetupHooks, whose members may be unset and are tested before each call. The file fields
// share one context menu, and fPopupEdit remembers which field it was opened on.
TUserSetupHooks UserSetupHooks;
// When set, it is asked for the target of CopyToFile in place of the file dialog, with the parent,
// the title and the proposed name; an empty answer means no copy.
std::function<std::string(QWidget*, const std::string&, const std::string&)> UserSetupSaveFileHook;

namespace {

// Help topics of the first and the second tab; the Help button picks one by the tab that is
// showing.
constexpr int PreferencesHelp = 100050;
constexpr int FilesHelp = 100051;

// The error_code overload makes a missing or unreadable path count as no file instead of throwing.
// An empty name is no file either.
bool IsFile(const std::string& Name) {
  std::error_code ec;
  return !Name.empty() && std::filesystem::is_regular_file(ToFsPath(Name), ec);
}

std::string FolderOfFile(const std::string& Name) {
  return QFileInfo(QString::fromStdString(Name)).absolutePath().toStdString();
}

QCheckBox* Check(QWidget* Parent, const char* Name, const char* Caption) {
  auto* c = new QCheckBox(Caption, Parent);
  c->setObjectName(Name);
  return c;
}

// A whole number typed as every editor takes one: a text it cannot read (or that could be read
// as two numbers, "1.000") stays as typed and OK names it.
TWholeBox* Spin(QWidget* Parent, const char* Name, int Max) {
  return new TWholeBox(Parent, Name, 0, Max, 1);
}

std::string Text(const QLineEdit* Edit) {
  return Edit->text().trimmed().toStdString();
}

// Adds the extension only where there is none: "office" becomes "office.ini", while "office.cfg"
// stays. An empty name stays empty rather than turning into a bare ".ini".
std::string WithIniExt(const std::string& Name) {
  if (Name.empty())
    return Name;
  const QFileInfo fi(QString::fromStdString(Name));
  return fi.suffix().isEmpty() ? Name + ".ini" : Name;
}

} // namespace

// The tabs are built before the context menu exists. That works because the fields' handlers use
// fPopup only when a menu is asked for, long after construction.
TSetupDlg::TSetupDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("SetupDlg");
  setWindowTitle(" User Setup");
  auto* layout = new QVBoxLayout(this);
  fTabs = new TPageControl(this);
  fTabs->setObjectName("Tabs");
  fTabs->addTab(BuildPreferences(), "Preferences");
  fTabs->addTab(BuildFiles(), "File names and folders");
  UseColouredTabs(fTabs);
  layout->addWidget(fTabs, 1);

  fPopup = new QMenu(this);
  fPopup->setObjectName("pmFiles");
  QAction* copy = fPopup->addAction("Copy to file ...");
  copy->setObjectName("miCopyToFile");
  QAction* view = fPopup->addAction("View");
  view->setObjectName("miView");
  QAction* check = fPopup->addAction("Check");
  check->setObjectName("miCheck");
  // The menu actions look up fPopupEdit when triggered, not when connected, so one menu serves
  // every field that has it.
  connect(copy, &QAction::triggered, this, [this] { CopyToFile(fPopupEdit); });
  connect(view, &QAction::triggered, this, [this] { ViewFile(fPopupEdit); });
  connect(check, &QAction::triggered, this, [this] { CheckIniFile(fPopupEdit); });
  // Set each time the menu opens, since the menu is shared: checking applies to the two INI file
  // fields alone, and CheckIniFile refuses other fields as well.
  connect(fPopup, &QMenu::aboutToShow, this, [this, check] {
    check->setEnabled(fPopupEdit == afneMasterINIFile || fPopupEdit == afneUserINIFile);
  });

  auto* row = new QHBoxLayout;
  auto* help = new QPushButton("Help", this);
  help->setObjectName("btHelp");
  auto* ok = new QPushButton("&OK", this);
  ok->setObjectName("btOK");
  auto* cancel = new QPushButton("Ca&ncel", this);
  cancel->setObjectName("btCancel");
  // With no auto-default button, Enter in a field does not press one by accident. Whether Enter
  // and Esc act at all is left to the user's setting, applied below.
  for (QPushButton* b : {help, ok, cancel})
    b->setAutoDefault(false);
  connect(help, &QPushButton::clicked, this,
          [this] { ShowHelpContext(fTabs->currentIndex() == 0 ? PreferencesHelp : FilesHelp); });
  // A box that could not read its text still returns its former value, so accepting would quietly
  // store that old number. The first faulty box therefore stops the OK; a cleared box held as
  // unread gives "History length not entered: correct it and press OK again".
  connect(ok, &QPushButton::clicked, this, [this] {
    for (const auto& [box, name, unit] :
         {std::tuple<TWholeBox*, const char*, const char*>{epHistory, "History length", ""},
          {epAutoSave, "Autosave", " mins."},
          {aseFlashTime, "Flash time", " ms"}})
      if (const std::string fault = box->Fault(name, unit); !fault.empty()) {
        // All three boxes stand on the first tab, which must be in front before the focus can show
        // the user the faulty one.
        fTabs->setCurrentIndex(0);
        box->setFocus();
        WarningMessage(fault + ": correct it and press OK again");
        return;
      }
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  row->addWidget(help);
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  // Font and key handling are applied to the dialog once all its controls exist. The Enter/Esc
  // setting is read here, so changing it in this dialog takes effect the next time the dialog is
  // built.
  SetDefFont(this);
  if (ConfigShared.DialogsUseEnterEsc)
    UseEnterEscKeys(this);
  fTabs->setCurrentIndex(0);
  epHistory->setFocus();
}

// The page has no parent yet; adding it to the tabs gives it one. Controls are only created here,
// and Fill gives them their values.
QWidget* TSetupDlg::BuildPreferences() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  epHistory = Spin(page, "epHistory", MaxRecentFiles);
  epAutoSave = Spin(page, "epAutoSave", 999);
  epAutoSave->setToolTip("0 disables autosaving");
  aseFlashTime = Spin(page, "aseFlashTime", MaxFlashTime);
  // Spin sets a step of 1, too fine for milliseconds. The arrows now move by 100, while a number
  // in between can still be typed.
  aseFlashTime->setSingleStep(100);
  auto* numbers = new QFormLayout;
  numbers->addRow("History length", epHistory);
  auto* autosave = new QHBoxLayout;
  autosave->addWidget(epAutoSave);
  autosave->addWidget(new QLabel("mins. (0=disable)", page));
  numbers->addRow("Autosave", autosave);
  auto* flash = new QHBoxLayout;
  flash->addWidget(aseFlashTime);
  flash->addWidget(new QLabel("ms", page));
  numbers->addRow("Flash time", flash);
  grid->addLayout(numbers, 0, 0);

  auto* reading = new QGroupBox("On reading in project", page);
  reading->setObjectName("gbReading");
  auto* tile = new QHBoxLayout(reading);
  coTileCount = new QComboBox(reading);
  coTileCount->setObjectName("coTileCount");
  // The list holds suggestions only: another count can be typed, which is why Store reads the text
  // and not the index.
  coTileCount->setEditable(true);
  for (const char* n : {"1", "2", "4", "6", "9", "12", "16", "20", "25", "30", "36", "42", "49"})
    coTileCount->addItem(n);
  // Makes the drop-down tall enough to show all the counts without scrolling.
  coTileCount->setMaxVisibleItems(coTileCount->count());
  tile->addWidget(new QLabel("Tile", reading));
  tile->addWidget(coTileCount);
  tile->addWidget(new QLabel("items", reading));
  grid->addWidget(reading, 1, 0);

  auto* checks = new QVBoxLayout;
  cbReloadLast = Check(page, "cbReloadLast", "Reload last project on startup");
  cbFullPath = Check(page, "cbFullPath", "Show full path in title bar");
  cbExitPrompt = Check(page, "cbExitPrompt", "Ask before closing program");
  cbAdvance = Check(page, "cbAdvance", "Use Tata Advance\u2122 designation");
  cbShowS235 = Check(page, "cbShowS235", "Show S235 steel grade ");
  cbInvertBM = Check(page, "cbInvertBM", "Invert BM diagram");
  cbEnterEsc = Check(page, "cbEnterEsc", "Dialogs handle Enter/Esc");
  cbAltDesc = Check(page, "cbAltDesc", "Use alt desc for HE/IPE secs");
  cbStartupDlg = Check(page, "cbStartupDlg", "Show startup dialog");
  for (QCheckBox* c : {cbReloadLast, cbFullPath, cbExitPrompt, cbAdvance, cbShowS235, cbInvertBM,
                       cbEnterEsc, cbAltDesc, cbStartupDlg})
    checks->addWidget(c);
  grid->addLayout(checks, 2, 0);

  auto* right = new QVBoxLayout;
  auto* names = new QFormLayout;
  acoMultSectDesc = new QComboBox(page);
  acoMultSectDesc->setObjectName("acoMultSectDesc");
  acoMultSectDesc->setEditable(true);
  acoMultSectDesc->addItems({"No", " x", " of"});
  names->addRow("Multiple sections", acoMultSectDesc);
  coHeading = new QComboBox(page);
  coHeading->setObjectName("coHeading");
  // activated comes only from a choice by the user. Fill also selects an entry from code, and a
  // signal that fired then would overwrite the heading file just loaded.
  connect(coHeading, &QComboBox::activated, this, [this](int i) { HeadingChosen(i); });
  names->addRow("Page heading", coHeading);
  right->addLayout(names);
  auto* grade = new QGroupBox("Default steel grade", page);
  grade->setObjectName("rgSteelGrade");
  auto* gradeLayout = new QHBoxLayout(grade);
  // Both radio buttons share the group box as parent, which makes them exclusive: Store needs to
  // look at rbS355 only.
  rbS275 = new QRadioButton("S275", grade);
  rbS275->setObjectName("rbS275");
  rbS355 = new QRadioButton("S355", grade);
  rbS355->setObjectName("rbS355");
  gradeLayout->addWidget(rbS275);
  gradeLayout->addWidget(rbS355);
  right->addWidget(grade);
  // Left empty here, because the boxes inside depend on the section letters that Fill gets.
  gbSections = new QGroupBox("Steel section types to be displayed:", page);
  gbSections->setObjectName("gbSections");
  gbSections->setMinimumHeight(80);
  right->addWidget(gbSections, 1);
  auto* shortcut = new QPushButton("Create shortcut", page);
  shortcut->setObjectName("btShortcut");
  shortcut->setAutoDefault(false);
  connect(shortcut, &QPushButton::clicked, this, [this] { CreateShortcut(); });
  right->addWidget(shortcut, 0, Qt::AlignLeft);
  // The right column spans the three rows of the left one: numbers, tiling and check boxes.
  grid->addLayout(right, 0, 1, 3, 1);
  return page;
}

// Makes a file field and wires its signals. A field given a Filter gets a folder button that opens
// Browse; an empty Filter leaves it out. The field has no parent until the form layout takes it
// in.
QLineEdit* TSetupDlg::FileEdit(const char* Name, const QString& Filter, bool Popup) {
  auto* e = new QLineEdit;
  e->setObjectName(Name);
  connect(e, &QLineEdit::textChanged, this, [this, e] { FileEditChanged(e); });
  if (!Filter.isEmpty()) {
    // Kept on the field itself so that Browse can serve every field without a table of filters.
    e->setProperty("Filter", Filter);
    QAction* pick =
        e->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    pick->setObjectName(QString(Name) + "Pick");
    connect(pick, &QAction::triggered, this, [this, e] { Browse(e); });
  }
  if (Popup) {
    e->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(e, &QWidget::customContextMenuRequested, this, [this, e](const QPoint& p) {
      // Fill switches the policy off for the timber field when it names no real file; no menu is
      // opened then.
      if (e->contextMenuPolicy() != Qt::CustomContextMenu)
        return;
      // Must be set before popup, which emits aboutToShow: that handler already reads the field to
      // enable or disable Check.
      fPopupEdit = e;
      fPopup->popup(e->mapToGlobal(p));
    });
  }
  return e;
}

QWidget* TSetupDlg::BuildFiles() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  afeStlFile = FileEdit("afeStlFile", "Data files (*.dta);;All files (*)", true);
  afneHelpFile = FileEdit("afneHelpFile", "Help files (*.chm *.html);;All files (*)", false);
  afneTimFile = FileEdit("afneTimFile", "DTA files (*.dta);;All files (*)", true);
  afneTimFile->setToolTip("Enter DEFAULT to use internal data");
  afneStdNotesFile = FileEdit("afneStdNotesFile", "Note files (StdNotes.*);;All files (*)", false);
  afneUserINIFile = FileEdit("afneUserINIFile", "INI files (*.ini);;All files (*)", true);
  afneCurrHeading = FileEdit("afneCurrHeading", "Heading files (*.svg);;All files (*)", false);
  // No filter and so no folder button: this field and the setup log can't be filled by browsing.
  afneMasterINIFile = FileEdit("afneMasterINIFile", "", true);
  // Made directly and not by FileEdit, as it holds a list of extensions: it gets no folder button,
  // no shared menu and no file tooltip.
  edPRJextn = new QLineEdit(page);
  edPRJextn->setObjectName("edPRJextn");
  edPRJextn->setToolTip("Separate extensions with semi-colons\rdefault extension first");
  aeSetupLog = FileEdit("aeSetupLog", "", true);
  form->addRow("Steel data file:", afeStlFile);
  form->addRow("Help file:", afneHelpFile);
  form->addRow("Timber data file:", afneTimFile);
  form->addRow("Standard notes file:", afneStdNotesFile);
  form->addRow("Current page heading:", afneCurrHeading);
  form->addRow("Program INI file:", afneMasterINIFile);
  form->addRow("User INI file:", afneUserINIFile);
  auto* ext = new QHBoxLayout;
  ext->addWidget(edPRJextn);
  btRegister = new QPushButton("Register extension(s)", page);
  btRegister->setObjectName("btRegister");
  btRegister->setAutoDefault(false);
  connect(btRegister, &QPushButton::clicked, this, [this] { RegisterExtensions(); });
  ext->addWidget(btRegister);
  form->addRow("Project file extensions:", ext);
  form->addRow("", new QLabel("Separate multiple extensions with semi-colons; default extension "
                              "first",
                              page));
  form->addRow("Setup log:", aeSetupLog);
  // The hint depends on the extensions typed, so the button's tooltip follows each change.
  connect(edPRJextn, &QLineEdit::textChanged, this,
          [this] { btRegister->setToolTip(RegisterHint()); });
  return page;
}

// Rights are looked up whenever the dialog is shown. A disabled master INI field keeps its text,
// so Store still hands over the name that Fill put there.
void TSetupDlg::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (!IsUserAdmin()) {
    afneMasterINIFile->setEnabled(false);
    afneMasterINIFile->setToolTip(
        "You need to have Administrator\nprivileges to change this entry");
  }
  // The box is out of reach but still carries its setting: Fill loads it and Store writes back the
  // same value.
  cbShowS235->hide();
  cbShowS235->setEnabled(false);
  btRegister->setToolTip(RegisterHint());
  btRegister->setEnabled(IsUserAdmin());
}

// Loads every control from the current settings. It must run before the dialog is shown, as Store
// writes back all controls, including those the user never touched.
void TSetupDlg::Fill() {
  afeStlFile->setText(QString::fromStdString(SettingText(cvSteelDataFile)));
  const std::string timber = SettingText(cvTimberDataFile);
  afneTimFile->setText(QString::fromStdString(timber));
  // The field may hold the word DEFAULT, meaning internal data, or a name with no file behind it.
  // There is nothing to view or copy then, so the context menu is turned off.
  afneTimFile->setContextMenuPolicy(timber != "DEFAULT" && IsFile(timber) ? Qt::CustomContextMenu
                                                                          : Qt::NoContextMenu);
  // Has to be set before the list of headings is filled, because the loop below compares each
  // heading's file with this text.
  afneCurrHeading->setText(
      QString::fromStdString(UserSetupHooks.HeadingFile ? UserSetupHooks.HeadingFile() : ""));
  afneHelpFile->setText(QString::fromStdString(ConfigShared.HelpFile));
  afneMasterINIFile->setText(QString::fromStdString(MasterIniFileName()));
  afneUserINIFile->setText(QString::fromStdString(UserIniFileName()));
  afneStdNotesFile->setText(QString::fromStdString(ConfigShared.StdNotesFileName));
  fHeadings = UserSetupHooks.Headings ? UserSetupHooks.Headings()
                                      : std::vector<std::pair<std::string, std::string>>{};
  // Emptied first so that a second Fill does not list the headings twice.
  coHeading->clear();
  for (const auto& [name, file] : fHeadings) {
    coHeading->addItem(QString::fromStdString(name));
    // Selects the heading whose file is the current one. Headings without a file are never
    // matched, and if several share the file the last one wins.
    if (!file.empty() && SameFileName(file, Text(afneCurrHeading)))
      coHeading->setCurrentIndex(coHeading->count() - 1);
  }
  coHeading->setToolTip(coHeading->currentText());
  epHistory->setValue(SettingInteger(cvHistoryLength));
  epAutoSave->setValue(SettingInteger(cvAutoSave));
  aseFlashTime->setValue(FlashTime);
  acoMultSectDesc->setCurrentText(QString::fromStdString(SettingText(cvMultSectDesc)));
  coTileCount->setCurrentText(QString::number(SettingInteger(cvTileCount)));
  edPRJextn->setText(QString::fromStdString(SettingText(cvPrjExtn)));
  cbStartupDlg->setChecked(SettingFlag(cvShowStartupDlg));
  cbReloadLast->setChecked(SettingFlag(cvReloadLast));
  cbFullPath->setChecked(SettingFlag(cvFullPath));
  cbEnterEsc->setChecked(ConfigShared.DialogsUseEnterEsc);
  cbInvertBM->setChecked(SettingFlag(cvInvertBMDiagram));
  cbExitPrompt->setChecked(SettingFlag(cvExitPrompt));
  cbShowS235->setChecked(SettingFlag(cvShowS235));
  cbAltDesc->setChecked(SettingFlag(cvAltEuronormDesc));
  cbAdvance->setChecked(SettingFlag(cvAdvanceSections));
  (ConfigShared.DefaultStlGradeS355 ? rbS355 : rbS275)->setChecked(true);

  // One box per section class letter of the loaded steel data.
  for (QCheckBox* c : fSectionBoxes)
    delete c;
  // The boxes were just deleted, so their pointers must go before the list is filled again.
  fSectionBoxes.clear();
  // A widget takes no new layout while it still has one, so the old one is deleted first. On the
  // first Fill there is none, and deleting null does nothing.
  delete gbSections->layout();
  fSectionLetters = UserSetupHooks.SectionLetters ? UserSetupHooks.SectionLetters() : "";
  if (!fSectionLetters.empty()) {
    // The hook may build the boxes in its own way, under the same name prefix. Without it, plain
    // boxes captioned with the letters are made.
    if (UserSetupHooks.SectionBoxes) {
      fSectionBoxes = UserSetupHooks.SectionBoxes(gbSections, "cbStlShow", fSectionLetters);
    } else {
      auto* boxes = new QGridLayout(gbSections);
      for (std::size_t i = 0; i < fSectionLetters.size(); ++i) {
        auto* c = new QCheckBox(QString(QChar(fSectionLetters[i])), gbSections);
        // Names count from 1 and the grid fills downwards, six to a column: the eighth letter has
        // i = 7, so it is named cbStlShow8 and stands in row 1 of column 1.
        c->setObjectName(QString("cbStlShow%1").arg(i + 1));
        boxes->addWidget(c, static_cast<int>(i % 6), static_cast<int>(i / 6));
        fSectionBoxes.push_back(c);
      }
    }
  }
  const std::string shown = SettingText(cvSteelSecs);
  // Box i belongs to letter i. With letters "ABC" and a stored "AC", the first and third boxes are
  // ticked. Both sizes are tested because a list built by the hook need not be as long as the
  // letters.
  for (std::size_t i = 0; i < fSectionBoxes.size() && i < fSectionLetters.size(); ++i)
    fSectionBoxes[i]->setChecked(shown.find(fSectionLetters[i]) != std::string::npos);

  const std::string log = SettingText(cvSetupLog);
  // Without a log file the field shows "None" and is disabled, so its menu cannot be opened on a
  // name that is no file.
  if (IsFile(log)) {
    aeSetupLog->setText(QString::fromStdString(log));
    aeSetupLog->setToolTip(QString::fromStdString(log));
    aeSetupLog->setEnabled(true);
  } else {
    aeSetupLog->setText("None");
    aeSetupLog->setToolTip("");
    aeSetupLog->setEnabled(false);
  }
  // textChanged does not fire when the text set equals the one already there, for instance when
  // both are empty, so the hint is also set directly.
  btRegister->setToolTip(RegisterHint());
}

// The reverse of Fill. It checks nothing itself and relies on the OK button having turned away
// boxes with unreadable text.
void TSetupDlg::Store() {
  SetSettingText(cvSteelDataFile, Text(afeStlFile));
  SetSettingText(cvTimberDataFile, Text(afneTimFile));
  ConfigShared.HelpFile = Text(afneHelpFile);
  ConfigShared.StdNotesFileName = Text(afneStdNotesFile);
  if (UserSetupHooks.SetHeadingFile)
    UserSetupHooks.SetHeadingFile(Text(afneCurrHeading));
  // A name typed without an extension gets ".ini" here, not while typing, so the field itself
  // still shows what was entered.
  ChangeMasterIniFile(WithIniExt(Text(afneMasterINIFile)));
  ChangeUserIniFile(WithIniExt(Text(afneUserINIFile)));
  SetSettingInteger(cvHistoryLength, epHistory->value());
  SetSettingInteger(cvAutoSave, epAutoSave->value());
  SetSettingText(cvMultSectDesc, acoMultSectDesc->currentText().toStdString());
  FlashTime = aseFlashTime->value();
  SetSettingFlag(cvExitPrompt, cbExitPrompt->isChecked());
  SetSettingFlag(cvShowS235, cbShowS235->isChecked());
  SetSettingFlag(cvAltEuronormDesc, cbAltDesc->isChecked());
  SetSettingText(cvPrjExtn, Text(edPRJextn));
  SetSettingFlag(cvShowStartupDlg, cbStartupDlg->isChecked());
  SetSettingFlag(cvReloadLast, cbReloadLast->isChecked());
  SetSettingFlag(cvFullPath, cbFullPath->isChecked());
  ConfigShared.DialogsUseEnterEsc = cbEnterEsc->isChecked();
  SetSettingFlag(cvInvertBMDiagram, cbInvertBM->isChecked());
  SetSettingFlag(cvAdvanceSections, cbAdvance->isChecked());
  SetSettingInteger(cvTileCount, StrToIntLoose(coTileCount->currentText().toStdString()));
  // The hook is called only when the grade really changes, and after the new value is stored, so
  // that whoever reads the setting from within it sees the new grade.
  if (ConfigShared.DefaultStlGradeS355 != rbS355->isChecked()) {
    ConfigShared.DefaultStlGradeS355 = rbS355->isChecked();
    if (ConfigHooks.DefaultSteelGradeChanged)
      ConfigHooks.DefaultSteelGradeChanged();
  }
  // Collects the letters of the ticked boxes in the order the boxes stand: with letters "ABC" and
  // the second box cleared, "AC" is stored, which Fill reads back the same way.
  std::string shown;
  for (std::size_t i = 0; i < fSectionBoxes.size() && i < fSectionLetters.size(); ++i)
    if (fSectionBoxes[i]->isChecked())
      shown += fSectionLetters[i];
  SetSettingText(cvSteelSecs, shown);
  // Called at the end, when the description and section settings it follows have all been stored.
  if (UserSetupHooks.ZapSectionNames)
    UserSetupHooks.ZapSectionNames();
}

QString TSetupDlg::RegisterHint() const {
  return QString::fromStdString(RegisterExtensionsHint(edPRJextn->text().toStdString()));
}

void TSetupDlg::RegisterExtensions() {
  const std::string exts = Text(edPRJextn);
  // The hint shown as the button's tooltip doubles as the question. An empty list registers
  // nothing, even after a Yes.
  if (ConfirmMessage(RegisterHint().toStdString(), mbYesNo) != mrYes || exts.empty())
    return;
  // Our own desktop entries only: each project extension, then its backup extension.
  RegisterFileTypes(exts, "Korvantis project file", true);
  RegisterFileTypes(BackupExtensions(exts), "Korvantis project backup", true);
  FlashOnMainForm("Extensions registered", "");
}

void TSetupDlg::CreateShortcut() {
  const std::string title =
      UserSetupHooks.ProgramTitle ? UserSetupHooks.ProgramTitle() : std::string("Korvantis 7");
  if (ConfirmMessage("Create " + title + " desktop shortcut", mbYesNo) != mrYes)
    return;
  std::string link;
  if (!CreateDesktopShortcut(title, "", link))
    WarningMessage("The desktop shortcut could not be created");
}

void TSetupDlg::CopyToFile(QLineEdit* Edit) {
  // No field is remembered until a context menu has been opened for the first time.
  if (Edit == nullptr)
    return;
  std::string kind = "user settings", ext = "ini";
  if (Edit == afneMasterINIFile) {
    kind = "program settings";
  } else if (Edit == aeSetupLog) {
    kind = "setup log";
    ext = "log";
  }
  const std::string source =
      Edit == afneMasterINIFile || Edit == aeSetupLog ? Text(Edit) : Text(afneUserINIFile);
  const std::string title = "Save copy of " + kind;
  const std::string proposed = "Tessaline " + kind + " " + TodayText() + "." + ext;
  std::string target;
  // Either way an empty target means that the user cancelled, and nothing is copied.
  if (UserSetupSaveFileHook) {
    target = UserSetupSaveFileHook(this, title, proposed);
  } else {
    target = QFileDialog::getSaveFileName(this, QString::fromStdString(title),
                                          QString::fromStdString(proposed),
                                          "All files (*);;INI files (*.ini);;Log files (*.log)")
                 .toStdString();
  }
  if (!target.empty())
    ShellFileCopy(source, target, "Copying file");
}

void TSetupDlg::CheckIniFile(QLineEdit* Edit) {
  if (Edit != afneMasterINIFile && Edit != afneUserINIFile)
    return;
  // Works on the file named in the field at this moment, even if that name has not been stored
  // yet. The count only shapes the message: 1 gives "1 error corrected", 3 gives "3 errors
  // corrected".
  const int removed = RemoveKeylessLines(Text(Edit));
  if (removed > 0)
    WarningMessage(std::to_string(removed) + " error" + (removed == 1 ? "" : "s") + " corrected");
  else
    InfoMessage("No errors found");
}

void TSetupDlg::ViewFile(QLineEdit* Edit) {
  if (Edit == nullptr || !UserSetupHooks.ViewFile)
    return;
  // Tells the viewer what it gets: 0 for the program INI file, 1 for the user INI file, 2 for any
  // other field.
  const int kind = Edit == afneMasterINIFile ? 0 : Edit == afneUserINIFile ? 1 : 2;
  std::string caption;
  // The caption is taken from the field's label in the form, so it cannot drift from what the user
  // sees. The colon is cut off: "Steel data file:" becomes "Steel data file". If no label is found
  // it stays empty.
  if (auto* form = qobject_cast<QFormLayout*>(Edit->parentWidget()->layout()))
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(Edit)))
      caption = label->text().toStdString();
  while (!caption.empty() && caption.back() == ':')
    caption.pop_back();
  UserSetupHooks.ViewFile(kind, Text(Edit), caption);
}

void TSetupDlg::HeadingChosen(int Index) {
  // Index is used on fHeadings, which runs parallel to the combo box entries; -1, for no choice,
  // is turned away here too.
  if (Index < 0 || static_cast<std::size_t>(Index) >= fHeadings.size())
    return;
  const std::string& file = fHeadings[static_cast<std::size_t>(Index)].second;
  // A heading without a file changes only the tooltip and leaves the file name in the field alone.
  if (!file.empty())
    afneCurrHeading->setText(QString::fromStdString(file));
  coHeading->setToolTip(coHeading->itemText(Index));
}

void TSetupDlg::FileEditChanged(QLineEdit* Edit) {
  // The log field's tooltip is set by Fill, empty when there is no log, and must not be replaced
  // by the general one.
  if (Edit == aeSetupLog)
    return;
  Edit->setToolTip(Edit->text() + "|Right click for options");
}

void TSetupDlg::Browse(QLineEdit* Edit) {
  const std::string name = Text(Edit);
  std::string folder;
  // Browsing starts beside the file already named, if it exists. Otherwise it starts where that
  // kind of file is kept: the user's data folder, the headings folder, or the program folder for
  // the rest.
  if (IsFile(name)) {
    folder = FolderOfFile(name);
  } else if (Edit == afneStdNotesFile || Edit == afneUserINIFile) {
    folder = UserDataFolder();
  } else if (Edit == afneCurrHeading) {
    folder = HeadingsFolder();
  } else {
    folder = ProgramFolder();
  }
  const QString chosen = QFileDialog::getOpenFileName(this, "", QString::fromStdString(folder),
                                                      Edit->property("Filter").toString());
  // Cancelling the file dialog returns an empty name, which must not wipe the field.
  if (!chosen.isEmpty())
    Edit->setText(chosen);
}

// Fill has to come before exec, and Store runs only after OK, so Cancel leaves the settings held
// by the controls as they were. The caller gets the dialog result either way.
int ShowUserSetup(QWidget* Owner) {
  TSetupDlg dialog(Owner);
  dialog.Fill();
  const int result = dialog.exec();
  if (result == QDialog::Accepted)
    dialog.Store();
  return result;
}
