// The project details and options dialog.
#include "projects/ui/ProjectInfo.h"

#include "foundation/Config.h"
#include "foundation/DateFunc.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/FormFuncs.h"
#include "platform/Paths.h"
#include "projects/ProjectEnv.h"
#include "projects/ui/ProjectDialogSupport.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

namespace {

// Stops at one character so that the root "/" survives: "/a/b//" becomes "/a/b", while "/" and an
// empty text stay as they are.
std::string WithoutTrailingDelimiter(std::string s) {
  while (s.size() > 1 && (s.back() == '/' || s.back() == '\\'))
    s.pop_back();
  return s;
}

// Only a dot after the last slash of either kind counts: "a.b/c" has no extension, "a/c.d" has
// one. A name ending in a dot also counts as having one.
bool HasExtension(const std::string& name) {
  const auto slash = name.find_last_of("/\\");
  const auto dot = name.rfind('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

QGroupBox* Group(const QString& Title, const QString& Name, QWidget* Parent) {
  auto* g = new QGroupBox(Title, Parent);
  g->setObjectName(Name);
  return g;
}

} // namespace

// Takes the text before the first semicolon, trims it and removes one leading dot: " .abc;.xyz"
// gives abc. The trimming comes first, or a space would hide the dot. An empty result falls back
// to kvw, so callers can always append "." and this text.
std::string DefaultPrjExtn() {
  std::string ext = SettingText(cvPrjExtn);
  ext = ext.substr(0, ext.find(';'));
  ext = TrimStr(ext);
  if (ext.starts_with("."))
    ext.erase(0, 1);
  return ext.empty() ? std::string("kvw") : ext;
}

// Builds the controls only; Load must run before the dialog is shown, as it supplies the values
// and hides the file controls that do not apply.
TPRJDetailsDlg::TPRJDetailsDlg(QWidget* Parent) : TProjectDialog(Parent) {
  setObjectName("PRJDetailsDlg");
  setWindowTitle("Project details and options");
  auto* layout = new QVBoxLayout(this);

  auto* fields = new QGridLayout;
  // The arrays count from 0 but the object names from 1, so edField[0] is named "edField1". Load
  // finds the caption labels by these names, so they must stay in step.
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QString("lbField%1").arg(i + 1));
    label->setTextFormat(Qt::PlainText); // a caption from the settings file
    edField[i] = new QLineEdit(this);
    edField[i]->setObjectName(QString("edField%1").arg(i + 1));
    label->setBuddy(edField[i]);
    btField[i] = new QToolButton(this);
    btField[i]->setObjectName(QString("btField%1").arg(i + 1));
    btField[i]->setText("...");
    // Tab goes from field to field: a space typed after Tab must not press the button and
    // replace the file name.
    btField[i]->setFocusPolicy(Qt::NoFocus);
    connect(btField[i], &QToolButton::clicked, this, [this, i] { FieldToFileName(i); });
    // The hint appears only while the field has text, matching FieldToFileName, which does nothing
    // for an empty field.
    connect(edField[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      btField[i]->setToolTip(t.isEmpty() ? QString() : "Use field content as project filename");
    });
    fields->addWidget(label, i, 0);
    fields->addWidget(edField[i], i, 1);
    fields->addWidget(btField[i], i, 2);
  }
  edStarted = new QLineEdit(this);
  edStarted->setObjectName("edStarted");
  auto* startedLabel = new QLabel("Started:", this);
  startedLabel->setBuddy(edStarted);
  fields->addWidget(startedLabel, 4, 0);
  fields->addWidget(edStarted, 4, 1);
  layout->addLayout(fields);

  auto* options = new QHBoxLayout;
  auto* equation = Group("Load entry:", "rgEquation", this);
  auto* eqLayout = new QVBoxLayout(equation);
  // The order is fixed by Load and Store: button 0 means total loads and button 1 separate dead
  // and live loads.
  const char* eqItems[] = {"Total loads", "Separate dead and live loads"};
  for (int i = 0; i < 2; ++i) {
    rbEquation[i] = new QRadioButton(eqItems[i], equation);
    rbEquation[i]->setObjectName(QString("rbEquation%1").arg(i));
    eqLayout->addWidget(rbEquation[i]);
  }
  auto* advance = Group("Additional Advance steel sections", "rgAdvance", this);
  auto* advLayout = new QVBoxLayout(advance);
  // Load selects a button by the numeric value of UseAdvSteel, and Store maps buttons 0, 1 and 2
  // to uAdvUse, uAdvFlag and uAdvIgnore. Reordering the captions alone would change what is saved.
  const char* advItems[] = {"Include with standard sections", "Show any Advance alternative",
                            "Skip when selecting sections"};
  for (int i = 0; i < 3; ++i) {
    rbAdvance[i] = new QRadioButton(advItems[i], advance);
    rbAdvance[i]->setObjectName(QString("rbAdvance%1").arg(i));
    advLayout->addWidget(rbAdvance[i]);
  }
  options->addWidget(equation);
  options->addWidget(advance);
  layout->addLayout(options);

  auto* checks = new QHBoxLayout;
  auto* beams = Group("Defaults for new beams", "gbNewBeams", this);
  auto* beamLayout = new QVBoxLayout(beams);
  cbPrintLoadDiagram = new QCheckBox("Print beam loading diagram", beams);
  cbPrintLoadDiagram->setObjectName("cbPrintLoadDiagram");
  // The doubled ampersand shows as a single one; alone it would mark a shortcut letter.
  cbPrintBMSFDiagram = new QCheckBox("Print B.M. && S.F. diagram", beams);
  cbPrintBMSFDiagram->setObjectName("cbPrintBMSFDiagram");
  cbAutoOW = new QCheckBox("Automatically calculate beam o.w.", beams);
  cbAutoOW->setObjectName("cbAutoOW");
  for (QCheckBox* c : {cbPrintLoadDiagram, cbPrintBMSFDiagram, cbAutoOW})
    beamLayout->addWidget(c);
  auto* summary = Group("Project summary", "gbSummary", this);
  auto* sumLayout = new QVBoxLayout(summary);
  cbSummaryNotes = new QCheckBox("Show notes in project summary", summary);
  cbSummaryNotes->setObjectName("cbSummaryNotes");
  cbPPincSummary = new QCheckBox("Print Project includes summary", summary);
  cbPPincSummary->setObjectName("cbPPincSummary");
  sumLayout->addWidget(cbSummaryNotes);
  sumLayout->addWidget(cbPPincSummary);
  checks->addWidget(beams);
  checks->addWidget(summary);
  layout->addLayout(checks);

  auto* notesLabel = new QLabel("Notes:", this);
  notesLabel->setToolTip("These notes are not used by Dravenko but are saved in the project file");
  memNotes = new QPlainTextEdit(this);
  memNotes->setObjectName("memNotes");
  notesLabel->setBuddy(memNotes);
  layout->addWidget(notesLabel);
  layout->addWidget(memNotes);

  auto* file = Group("Project file folder and file name", "gbFile", this);
  auto* fileLayout = new QGridLayout(file);
  adeFolder = new QLineEdit(file);
  adeFolder->setObjectName("adeFolder");
  btFolder = new QToolButton(file);
  btFolder->setObjectName("btFolder");
  btFolder->setText("...");
  btFolder->setFocusPolicy(Qt::NoFocus);
  connect(btFolder, &QToolButton::clicked, this, [this] {
    const QString dir =
        QFileDialog::getExistingDirectory(this, "Project file folder", adeFolder->text());
    // A cancelled folder dialog returns an empty string, and the folder already entered then
    // stays.
    if (!dir.isEmpty()) {
      adeFolder->setText(dir);
      adeFolder->setToolTip(dir);
    }
  });
  aeFileName = new QLineEdit(file);
  aeFileName->setObjectName("aeFileName");
  stFileName = new QLabel(file);
  stFileName->setObjectName("stFileName");
  // A file name is shown as it is: a name holding markup is never read as a page.
  stFileName->setTextFormat(Qt::PlainText);
  stFileName->setMinimumWidth(475);
  stFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
  fileLayout->addWidget(adeFolder, 0, 0);
  fileLayout->addWidget(btFolder, 0, 1);
  fileLayout->addWidget(aeFileName, 1, 0, 1, 2);
  // Shares the grid cells of the folder field and its button on purpose: Load shows either the
  // label for an existing project or the edit controls for a new one, never both.
  fileLayout->addWidget(stFileName, 0, 0, 1, 2);
  layout->addWidget(file);

  QDialogButtonBox* buttons = AddButtons("Help", 100009);
  layout->addWidget(buttons);
  SetDefFont(this);
  ApplyEnterEscPreference(this);
}

// Copies the record into the controls and fixes, through IsNew, whether Store will later build a
// file name. The record's fields are used from index 1 to 4, so control i belongs to Field[i + 1].
void TPRJDetailsDlg::Load(const TPRJInfo& Info, const TStrings& Notes,
                          const std::string& FileName) {
  for (int i = 0; i < 4; ++i) {
    findChild<QLabel*>(QString("lbField%1").arg(i + 1))
        ->setText(QString::fromStdString(SettingText(cvProjectField1 + i) + ":"));
    edField[i]->setText(QString::fromStdString(Info.Field[static_cast<std::size_t>(i + 1)]));
  }
  // Only the dialog's copy gets today's date: Cancel leaves the record as it was.
  edStarted->setText(QString::fromStdString(
      Info.Started.empty() ? TodayText() + " by " + PrjUserInitials() : Info.Started));
  cbSummaryNotes->setChecked(Info.SummaryNotes);
  cbPPincSummary->setChecked(Info.PrtPrjIncSummary);
  cbPrintLoadDiagram->setChecked(Info.PrtLoadDiagram);
  cbPrintBMSFDiagram->setChecked(Info.PrtBMSFDiagram);
  cbAutoOW->setChecked(Info.NewBeamAutoOW);
  rbEquation[Info.DeadLive() ? 1 : 0]->setChecked(true);
  // The clamp keeps an out-of-range value from indexing past the three buttons: 5 selects the last
  // and -1 the first.
  rbAdvance[std::clamp(static_cast<int>(Info.UseAdvSteel), 0, 2)]->setChecked(true);
  QStringList notes;
  for (const std::string& n : Notes)
    notes << QString::fromStdString(n);
  memNotes->setPlainText(notes.join('\n'));

  // An empty file name is the only mark of a new project.
  IsNew = FileName.empty();
  if (IsNew) {
    // The setting is stored with a trailing delimiter, which is removed for display; Store adds
    // one again when it builds the path.
    std::string folder = WithoutTrailingDelimiter(SettingText(cvPrjDir));
    if (folder.empty()) {
      // The folder of the most recent project that names one.
      for (const std::string& recent : RecentFiles) {
        // A recent entry that is a bare file name has an empty parent path and is passed over for
        // the next one. If none names a folder, the field stays empty.
        const std::string f = std::filesystem::path(ToFsPath(recent)).parent_path().string();
        if (f.empty())
          continue;
        // Stored as the project folder only when the dialog is closed with OK.
        folder = f;
        break;
      }
    }
    adeFolder->setText(QString::fromStdString(folder));
    adeFolder->setToolTip(adeFolder->text());
    // The time stamp gives each new project a name of its own to start from, so OK works without
    // typing one.
    aeFileName->setText(
        QString::fromStdString("NoName-" + TimeStampText() + "." + DefaultPrjExtn()));
    stFileName->hide();
  } else {
    stFileName->setText(QString::fromStdString(FileName));
    stFileName->show();
    // An existing project cannot be renamed or moved here, so these controls are disabled as well
    // as hidden. The casts give the list one common element type.
    for (QWidget* w : {static_cast<QWidget*>(adeFolder), static_cast<QWidget*>(btFolder),
                       static_cast<QWidget*>(aeFileName)}) {
      w->setEnabled(false);
      w->hide();
    }
    // Without an editable file name there is nothing for these buttons to fill.
    for (QToolButton* b : btField)
      b->hide();
  }
}

// The counterpart of Load, meant to run once the dialog was accepted. For an existing project
// FileName is left as it was; for a new one the folder used is also remembered in the settings.
void TPRJDetailsDlg::Store(TPRJInfo& Info, TStrings& Notes, std::string& FileName) const {
  for (int i = 0; i < 4; ++i)
    Info.Field[static_cast<std::size_t>(i + 1)] = edField[i]->text().toStdString();
  Info.Started = edStarted->text().toStdString();
  if (IsNew) {
    const std::string name = TrimStr(aeFileName->text().toStdString());
    // With a blank name FileName stays unchanged and the folder setting is not touched.
    if (!name.empty()) {
      // With the default extension kvw, "beam" becomes "beam.kvw", while "beam.v2" is kept because
      // it already holds a dot.
      std::string full = AddTrailingBackslash(adeFolder->text().toStdString()) +
                         (HasExtension(name) ? name : name + "." + DefaultPrjExtn());
      FileName = full;
      // The folder is taken from the complete path rather than from the folder field, so a name
      // such as "sub/beam" makes the subfolder the one that Load offers for the next new project.
      const auto folder = std::filesystem::path(ToFsPath(full)).parent_path().string();
      if (!folder.empty())
        SetSettingText(cvPrjDir, AddTrailingBackslash(folder));
    }
  }
  Info.SummaryNotes = cbSummaryNotes->isChecked();
  Info.PrtPrjIncSummary = cbPPincSummary->isChecked();
  Info.PrtLoadDiagram = cbPrintLoadDiagram->isChecked();
  Info.PrtBMSFDiagram = cbPrintBMSFDiagram->isChecked();
  Info.NewBeamAutoOW = cbAutoOW->isChecked();
  // Total loads is the fallback if button 1 is not checked.
  Info.LoadEntry = rbEquation[1]->isChecked() ? leDeadLive : leTotal;
  // Tested from the last button down, so uAdvUse also covers the case that no button is checked.
  Info.UseAdvSteel = rbAdvance[2]->isChecked()   ? uAdvIgnore
                     : rbAdvance[1]->isChecked() ? uAdvFlag
                                                 : uAdvUse;
  // Cleared first, so an emptied memo leaves no notes. Unlike MemoLines this keeps an empty last
  // line: "a\n" gives a and an empty string, which Load joins back to the same text.
  Notes.clear();
  const QString text = memNotes->toPlainText();
  if (!text.isEmpty())
    for (const QString& l : text.split('\n'))
      Notes.push_back(l.toStdString());
}

// Turns a field's text into a file name and replaces the one entered. Text that is empty after
// cleaning changes nothing. Any dot counts as the start of an extension, so "Job 1.2" would not
// get the default one if cleaning leaves it as it is.
void TPRJDetailsDlg::FieldToFileName(int Index) {
  std::string name = CleanFileName(edField[Index]->text().toStdString());
  if (name.empty())
    return;
  if (!HasExtension(name))
    name += "." + DefaultPrjExtn();
  aeFileName->setText(QString::fromStdString(name));
  aeFileName->setToolTip(QString());
}

void TPRJDetailsDlg::showEvent(QShowEvent* Event) {
  // The saved position is applied before the base class runs, because its CheckPos then corrects a
  // place that no longer fits the monitor.
  move(SettingInteger(cvPrjInfLeft), SettingInteger(cvPrjInfTop));
  TProjectDialog::showEvent(Event);
}

// OK and Cancel both end here, so the position is remembered either way. x() and y() include the
// window frame, as move() in showEvent expects, so the window does not creep between openings.
void TPRJDetailsDlg::done(int Result) {
  SetSettingInteger(cvPrjInfLeft, x());
  SetSettingInteger(cvPrjInfTop, y());
  QDialog::done(Result);
}

// The caller's data is read by Load and written only by Store after OK.
int EditProjectDetails(TPRJInfo& Info, TStrings& Notes, std::string& FileName, QWidget* Parent) {
  TPRJDetailsDlg dlg(Parent);
  dlg.Load(Info, Notes, FileName);
  const int result = dlg.exec();
  if (result == QDialog::Accepted) {
    dlg.Store(Info, Notes, FileName);
    // Sent after Store, so whoever handles the message finds the new values in place.
    PostToMainWindow(WM_PROJECTMODIFIED, 264, 0);
  }
  return result;
}
