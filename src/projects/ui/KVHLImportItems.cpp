// The import dialog.
#include "projects/ui/KVHLImportItems.h"

#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/FormFuncs.h"
#include "platform/Paths.h"
#include "projects/ProjectEnv.h"
#include "projects/ui/ProjectDialogSupport.h"
#include "projects/ui/ProjectInfo.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The widgets are children of the form and are deleted with it. LoadFile fills both lists,
// ItemChanged keeps btAdd in step with the check boxes, and AddSelected passes the checked
// positions to ImportEntries.
TImportForm::TImportForm(QWidget* Parent) : QDialog(Parent) {
  setObjectName("ImportForm");
  setWindowTitle("Add item(s) from another project");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  btOpen = new QPushButton("Choose project file to import from", this);
  btOpen->setObjectName("btOpen");
  AdvListBox1 = new QListWidget(this);
  AdvListBox1->setObjectName("AdvListBox1");
  AdvListBox1->setSelectionMode(QAbstractItemView::MultiSelection);
  lNowSelect = new QLabel("<-  Now select the required items from this list", this);
  lNowSelect->setObjectName("lNowSelect");
  btAdd = new QPushButton("Add selected items to current project", this);
  btAdd->setObjectName("btAdd");
  // Stays off until ItemChanged finds a checked box.
  btAdd->setEnabled(false);
  btHelp = new QPushButton("Help", this);
  btHelp->setObjectName("btHelp");
  btClose = new QPushButton("Close", this);
  btClose->setObjectName("btClose");

  auto* left = new QVBoxLayout;
  left->addWidget(AdvListBox1);
  auto* right = new QVBoxLayout;
  right->addWidget(ListBox1);
  right->addWidget(btOpen);
  right->addWidget(lNowSelect);
  right->addWidget(btAdd);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btHelp);
  buttons->addWidget(btClose);
  right->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right, 1);

  connect(btOpen, &QPushButton::clicked, this, &TImportForm::ChooseFile);
  connect(btAdd, &QPushButton::clicked, this, &TImportForm::AddSelected);
  connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(100013); });
  connect(AdvListBox1, &QListWidget::itemChanged, this, &TImportForm::ItemChanged);
  SetDefFont(this);
  ApplyEnterEscPreference(this);
  resize(760, 420);
}

void TImportForm::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // The captions shrink to fit their places, as far as they stay readable.
  QFont f = lNowSelect->font();
  // A font sized in pixels reports a point size of -1, so the loop does not start. A 10 point
  // caption can take two steps, to 9 and then 8, and stays at 8 even if it is still too wide.
  while (QFontMetrics(f).horizontalAdvance(lNowSelect->text()) > ListBox1->width() &&
         f.pointSize() > 8) {
    f.setPointSize(f.pointSize() - 1);
    lNowSelect->setFont(f);
  }
  QFont b = btAdd->font();
  // The caption has to fit in the button's width less its height: a button of 300 by 30 leaves it
  // 270 pixels.
  while (QFontMetrics(b).horizontalAdvance(btAdd->text()) > btAdd->width() - btAdd->height() &&
         b.pointSize() > 6) {
    b.setPointSize(b.pointSize() - 1);
    btAdd->setFont(b);
  }
  // The hint is for a form with nothing loaded. LoadFile can run before the form is shown, and a
  // second show must not add the hint twice.
  if (ImportFileData.Entries.empty() && ListBox1->count() == 0)
    ListBox1->addItem("Press button below to select file");
  CheckPos(this);
}

void TImportForm::ChooseFile() {
  ListBox1->clear();
  // Builds the file filter from the setting and two fixed extensions: "HL6" becomes "hl6;hl5;hl7"
  // and then "*.hl6 *.hl5 *.hl7". Empty parts are skipped, so a trailing or doubled semicolon does
  // no harm.
  std::string exts = SettingText(cvPrjExtn);
  // The cast to unsigned char is needed because tolower is undefined for negative values.
  for (char& c : exts)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!exts.empty() && !exts.ends_with(";"))
    exts += ";";
  exts += "hl5;hl7";
  QString masks;
  for (const QString& e : QString::fromStdString(exts).split(';', Qt::SkipEmptyParts))
    masks += (masks.isEmpty() ? "*." : " *.") + e.trimmed();
  const QString name = QFileDialog::getOpenFileName(this, "Select file to copy items from",
                                                    QString::fromStdString(SettingText(cvPrjDir)),
                                                    "Project files (" + masks + ");;All files (*)");
  if (!name.isEmpty())
    LoadFile(name.toStdString());
}

void TImportForm::LoadFile(const std::string& FileName) {
  // Everything shown for an earlier file goes first, so a refused file leaves both lists empty and
  // btAdd off.
  btAdd->setEnabled(false);
  ListBox1->clear();
  AdvListBox1->clear();
  ImportFileName = FileName;
  std::string why;
  const TImportRead read = ReadImportFile(ToFsPath(FileName), ImportFileData, &why);
  // The version goes into the message before ImportFileData is reset, since the reset would wipe
  // it.
  if (read == TImportRead::NotProjectFile) {
    ShowTaskWarning("Error", ProductNameWithVersion() + " cannot import items from this file",
                    "Error code " + std::to_string(ImportFileData.Version));
    ImportFileData = TImportFile{};
    return;
  }
  if (read == TImportRead::Unreadable) {
    ShowTaskWarning("Error", ProductNameWithVersion() + " cannot import items from this file",
                    "File: " + FileName + (why.empty() ? "" : "\n" + why));
    ImportFileData = TImportFile{};
    return;
  }
  for (const std::string& d : ImportFileData.Details)
    ListBox1->addItem(QString::fromStdString(d));
  // One row per entry, in the same order: AddSelected relies on a row number being the index of
  // its entry, so the list must not be sorted or filtered.
  for (const TImportEntry& e : ImportFileData.Entries) {
    auto* item = new QListWidgetItem(QString::fromStdString(e.Caption), AdvListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Qt draws a check box only once the item has a check state; the flag alone is not enough.
    item->setCheckState(Qt::Unchecked);
  }
  // A file without entries keeps btOpen visible, so another can be chosen.
  if (!ImportFileData.Entries.empty()) {
    setWindowTitle(QString::fromStdString(FileName));
    btOpen->hide();
    lNowSelect->setStyleSheet("background-color: yellow;");
    lNowSelect->setToolTip("Click on checkbox[es] to select");
  }
}

// The check boxes decide and the selection follows them. The whole list is read again on every
// change, so no count of checked rows has to be kept.
void TImportForm::ItemChanged() {
  bool any = false;
  const QSignalBlocker block(AdvListBox1);
  for (int i = 0; i < AdvListBox1->count(); ++i) {
    QListWidgetItem* item = AdvListBox1->item(i);
    const bool checked = item->checkState() == Qt::Checked;
    item->setSelected(checked);
    any = any || checked;
  }
  btAdd->setEnabled(any);
  btAdd->setToolTip(any ? "Press to add items" : "Select one or more items first");
}

void TImportForm::AddSelected() {
  std::vector<int> chosen;
  {
    // Without the block every uncheck would run ItemChanged in the middle of the loop. The
    // positions come out in ascending order.
    const QSignalBlocker block(AdvListBox1);
    for (int i = 0; i < AdvListBox1->count(); ++i) {
      QListWidgetItem* item = AdvListBox1->item(i);
      if (item->checkState() == Qt::Checked) {
        chosen.push_back(i);
        item->setCheckState(Qt::Unchecked);
        item->setSelected(false);
      }
    }
  }
  // ItemChanged did not run for the blocked changes, so the button is switched off here.
  btAdd->setEnabled(false);
  if (chosen.empty())
    return;
  // The boxes are already cleared by now; after a failed import the user has to check them again.
  try {
    ImportEntries(ImportFileData, chosen);
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("Import error: ") + e.what(), "File: " + ImportFileName);
  }
}

// The result of exec is not needed, as AddSelected has done its work while the form was open.
void ShowImportItems(QWidget* Parent) {
  TImportForm form(Parent);
  form.exec();
}
