// The small settings dialogs and the start-here prompts.
#include "foundation/ui/SmallDialogs.h"

#include "foundation/AppName.h"
#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "foundation/UserPrompts.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/FormFuncs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCommandLinkButton>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Empty unless something assigns it. Browse tests it before the call, because calling an empty
// std::function throws.
std::function<std::string(QWidget* Parent, const std::string& Start)> ChooseDocumentFileHook;

namespace {

constexpr int InitialsHelp = 100058;
constexpr int DocumentsHelp = 100061;
// FillGrid indexes ConfigShared.UserDocuments with every row number below this, so that container
// must hold at least this many entries.
constexpr int DocumentRows = 20;

QPushButton* Button(QWidget* Parent, const char* Name, const char* Caption) {
  auto* b = new QPushButton(Caption, Parent);
  b->setObjectName(Name);
  // Push buttons in a QDialog are auto-default, so Enter in a text field would click one of them,
  // possibly Help. With this off, Enter is left to the dialogs' own key handling.
  b->setAutoDefault(false);
  return b;
}

// Help, OK and Cancel, right-aligned after the help button.
QHBoxLayout* HelpOkCancel(QDialog* Dialog, int HelpCtx, const char* HelpCaption) {
  // Made without a parent: the caller's addLayout passes it to the dialog's layout, which then
  // owns it.
  auto* row = new QHBoxLayout;
  QPushButton* help = Button(Dialog, "btHelp", HelpCaption);
  QPushButton* ok = Button(Dialog, "btOK", "&OK");
  QPushButton* cancel = Button(Dialog, "btCancel", "Ca&ncel");
  QObject::connect(help, &QPushButton::clicked, Dialog, [HelpCtx] { ShowHelpContext(HelpCtx); });
  // accept and reject are virtual, so the buttons reach the dialog's own overrides: the storing in
  // TAllocDlg and TWebDocDlg, and the question TWebDocDlg asks before it closes.
  QObject::connect(ok, &QPushButton::clicked, Dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, Dialog, &QDialog::reject);
  row->addWidget(help);
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

void StandardDialog(QDialog* Dialog) {
  SetDefFont(Dialog);
  if (ConfigShared.DialogsUseEnterEsc)
    UseEnterEscKeys(Dialog);
}

} // namespace

// ---- user initials -----------------------------------------------------------------------------

TInitialDlg::TInitialDlg(const std::string& Initials, int Status, QWidget* Parent)
    : QDialog(Parent) {
  setObjectName("InitialDlg");
  setWindowTitle("USER INITIALS");
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox("I am ...", this);
  group->setObjectName("rgStatus");
  auto* groupLayout = new QVBoxLayout(group);
  fStatus = new QButtonGroup(this);
  const char* items[] = {"1. the only user of this program", "2. the usual user of this program",
                         "3. one of a number of users"};
  // The button's id is the status itself, 0 to 2, while the caption and object name count from 1.
  // Status() and the digit keys in eventFilter both rely on these ids.
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(items[i], group);
    r->setObjectName(QString("rbStatus%1").arg(i + 1));
    // The filter sits on the radio buttons as well as the edit field, so Enter and the digits 1 to
    // 3 work whichever of them has the focus.
    r->installEventFilter(this);
    fStatus->addButton(r, i);
    groupLayout->addWidget(r);
  }
  // StatusForDialog has to answer 0, 1 or 2: button() gives null for an id that is not in the
  // group.
  fStatus->button(StatusForDialog(Status))->setChecked(true);
  fEdit = new QLineEdit(this);
  fEdit->setObjectName("edInitials");
  fEdit->setMaxLength(static_cast<int>(MaxInitialsLength));
  fEdit->setAlignment(Qt::AlignCenter);
  fEdit->setPlaceholderText("Initials");
  fEdit->setStyleSheet("QLineEdit:focus { border: 2px solid red; }");
  fEdit->setText(QString::fromStdString(InitialsForDialog(Initials)));
  fEdit->installEventFilter(this);
  // textEdited comes only from the user's typing, not from setText, so putting the filtered text
  // back does not call this again.
  connect(fEdit, &QLineEdit::textEdited, this, [this](const QString& Text) {
    const QString clean = QString::fromStdString(FilterInitialsTyping(Text.toStdString()));
    if (clean != Text)
      fEdit->setText(clean);
    // The cursor goes to the end after each edit, also when the user typed in the middle of the
    // text.
    fEdit->setCursorPosition(static_cast<int>(fEdit->text().size()));
  });
  auto* row = new QHBoxLayout;
  QPushButton* help = Button(this, "btHelp", "Help");
  QPushButton* ok = Button(this, "btOK", "&OK");
  connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(InitialsHelp); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  row->addWidget(help);
  row->addStretch();
  row->addWidget(ok);
  layout->addWidget(fEdit);
  layout->addWidget(group);
  layout->addLayout(row);
  SetDefFont(this);
  // In the middle of the screen when the main window is maximised, else of the main window.
  if (Parent != nullptr && !Parent->isMaximized()) {
    // The size must be final before the move, since rect().center() is half of it. With the
    // owner's centre at (500, 400) and a dialog of 200 by 100, rect().center() is (99, 49) and the
    // dialog goes to (401, 351).
    adjustSize();
    move(Parent->geometry().center() - rect().center());
  } else if (const QScreen* s = QGuiApplication::primaryScreen()) {
    adjustSize();
    move(s->availableGeometry().center() - rect().center());
  }
  fEdit->setFocus();
}

std::string TInitialDlg::Initials() const {
  return fEdit->text().toStdString();
}

int TInitialDlg::Status() const {
  // checkedId is -1 when no button is checked; that is answered as 0, the only user.
  return fStatus->checkedId() < 0 ? 0 : fStatus->checkedId();
}

// Reached from the OK button. The Enter key goes through eventFilter instead, which tests for an
// empty text itself and calls QDialog::accept directly, so a new condition for closing belongs in
// both.
void TInitialDlg::accept() {
  if (fEdit->text().isEmpty()) {
    WarningMessage("You must enter your initials");
    fEdit->setFocus();
    return;
  }
  QDialog::accept();
}

// Sees the keys before the edit field or radio button does. Returning true consumes the key: it is
// neither typed into the field nor passed on to the dialog.
bool TInitialDlg::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(Event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      // Enter with no initials is swallowed without the warning that OK gives, and the dialog
      // stays open.
      if (!fEdit->text().isEmpty())
        QDialog::accept();
      return true;
    }
    // These digits choose a status and so cannot be typed into the initials. Key_2 less Key_1 is
    // 1, the id of "2. the usual user of this program".
    if (key->key() >= Qt::Key_1 && key->key() <= Qt::Key_3) {
      fStatus->button(key->key() - Qt::Key_1)->setChecked(true);
      return true;
    }
  }
  return QDialog::eventFilter(Watched, Event);
}

// Initials and Status are written only when the dialog is accepted; after Esc or the close box the
// caller's values are as they were.
bool RunUserInitialsDialog(QWidget* Owner, std::string& Initials, int& Status) {
  TInitialDlg dialog(Initials, Status, Owner);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  Initials = dialog.Initials();
  Status = dialog.Status();
  return true;
}

// ---- copy allocations --------------------------------------------------------------------------

TAllocDlg::TAllocDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("AllocDlg");
  setWindowTitle("Copy Allocations");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  const std::array<std::string, 8> texts = CopyAllocations();
  for (int i = 0; i < 8; ++i) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString("edAlloc%1").arg(i + 1));
    e->setMaxLength(MaxCopyAllocLength);
    e->setText(QString::fromStdString(texts[static_cast<std::size_t>(i)]));
    // The caption "&1:" makes Alt+1 a shortcut, and the buddy set below is the field that then
    // gets the focus.
    auto* label = new QLabel(QString("&%1:").arg(i + 1), this);
    label->setBuddy(e);
    form->addRow(label, e);
    // Kept in the order of the texts: accept() writes fEdits[i] back to place i, so the fields
    // must be added in that order and there must be eight.
    fEdits.push_back(e);
  }
  layout->addLayout(form);
  layout->addLayout(HelpOkCancel(this, 0, "&Help"));
  StandardDialog(this);
}

void TAllocDlg::accept() {
  std::array<std::string, 8> texts;
  for (std::size_t i = 0; i < texts.size(); ++i)
    texts[i] = fEdits[i]->text().toStdString();
  StoreCopyAllocations(texts);
  QDialog::accept();
}

// A line edit passes Enter on to its dialog, so the key arrives here from any of the fields. With
// the setting off it goes to QDialog, which clicks only a default button.
void TAllocDlg::keyPressEvent(QKeyEvent* Event) {
  if (ConfigShared.DialogsUseEnterEsc &&
      (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter)) {
    accept();
    return;
  }
  QDialog::keyPressEvent(Event);
}

// The texts are already stored when this returns an accepted result; the caller has nothing left
// to save.
int EditCopyAllocations(QWidget* Owner) {
  TAllocDlg dialog(Owner);
  return dialog.exec();
}

// ---- user documents ----------------------------------------------------------------------------

TWebDocDlg::TWebDocDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("WebDocDlg");
  setWindowTitle("User Documents");
  auto* layout = new QVBoxLayout(this);
  fGrid = new QTableWidget(DocumentRows, 3, this);
  fGrid->setObjectName("sgDocs");
  fGrid->setHorizontalHeaderLabels({"", "Title", "File name or web address"});
  fGrid->verticalHeader()->hide();
  fGrid->setFont(ThemedDialogFont());
  QFont header = EmphasisDialogFont();
  // Keeps the header smaller than the rows: with a grid font of 9 points an emphasis font of 10
  // becomes 8, while one of 8 is left alone. The floor of 1 is there because a point size must be
  // above zero, and pointSizeF is -1 for a font sized in pixels.
  if (header.pointSizeF() >= fGrid->font().pointSizeF())
    header.setPointSizeF(std::max(1.0, fGrid->font().pointSizeF() - 1));
  fGrid->horizontalHeader()->setFont(header);
  fGrid->horizontalHeader()->setStretchLastSection(true);
  fGrid->setColumnWidth(1, 200);
  fGrid->setMinimumSize(640, 360);
  layout->addWidget(fGrid, 1);

  auto* tools = new QHBoxLayout;
  fBrowse = Button(this, "btBrowse", "Browse");
  fPaste = Button(this, "btPasteURL", "Paste URL");
  QPushButton* undo = Button(this, "btUndo", "Undo changes");
  tools->addWidget(fBrowse);
  tools->addWidget(fPaste);
  tools->addWidget(undo);
  tools->addStretch();
  layout->addLayout(tools);
  layout->addLayout(HelpOkCancel(this, DocumentsHelp, "Help"));
  connect(fBrowse, &QPushButton::clicked, this, [this] { Browse(); });
  connect(fPaste, &QPushButton::clicked, this, [this] { PasteUrl(); });
  connect(undo, &QPushButton::clicked, this, [this] { FillGrid(); });
  // Catches typing as well as the texts Browse and PasteUrl set. FillGrid's own writes are kept
  // out by fFilling, else the dialog would ask about lost changes as soon as it opened. Typing the
  // old text back does not clear the mark.
  connect(fGrid, &QTableWidget::itemChanged, this, [this] {
    if (!fFilling)
      fChanged = true;
  });
  connect(fGrid, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });
  // Another program can change the clipboard while the dialog is open, so the state of Paste URL
  // is worked out again every second.
  fClipboardTimer.setInterval(1000);
  connect(&fClipboardTimer, &QTimer::timeout, this, [this] { UpdateButtons(); });
  fClipboardTimer.start();
  StandardDialog(this);
  // Comes last because it ends in UpdateButtons, which needs both the grid and the two buttons.
  FillGrid();
}

// Serves the first fill and "Undo changes" alike: it reads ConfigShared again and drops whatever
// was typed since. The grid owns its items, and setItem deletes the one it replaces, so no item
// pointer may be kept across a call.
void TWebDocDlg::FillGrid() {
  fFilling = true;
  for (int r = 0; r < DocumentRows; ++r) {
    const TUserDocument& d = ConfigShared.UserDocuments[static_cast<std::size_t>(r)];
    auto* number = new QTableWidgetItem(QString::number(r + 1));
    // Enabled but neither selectable nor editable, so the row number cannot be overwritten.
    number->setFlags(Qt::ItemIsEnabled);
    number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fGrid->setItem(r, 0, number);
    fGrid->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(d.Title)));
    fGrid->setItem(r, 2, new QTableWidgetItem(QString::fromStdString(d.File)));
  }
  fFilling = false;
  fChanged = false;
  UpdateButtons();
}

// Blank rows are included, so the result has DocumentRows entries and an entry's place is its grid
// row. A cell without an item reads as an empty text.
std::vector<TUserDocument> TWebDocDlg::Rows() const {
  std::vector<TUserDocument> rows;
  for (int r = 0; r < DocumentRows; ++r) {
    const auto text = [this, r](int c) {
      const QTableWidgetItem* i = fGrid->item(r, c);
      return i ? i->text().toStdString() : std::string();
    };
    rows.push_back({text(1), text(2)});
  }
  return rows;
}

void TWebDocDlg::UpdateButtons() {
  const bool fileColumn = fGrid->currentColumn() == 2;
  fBrowse->setEnabled(fileColumn);
  // The clipboard is read only while the file column is current. The prefix is matched with case
  // and covers both http and https.
  fPaste->setEnabled(fileColumn && QGuiApplication::clipboard()->text().startsWith("http"));
}

void TWebDocDlg::Browse() {
  const int row = fGrid->currentRow();
  // currentRow is -1 while no cell is current.
  if (row < 0 || fGrid->currentColumn() != 2)
    return;
  const std::string start = fGrid->item(row, 2) ? fGrid->item(row, 2)->text().toStdString() : "";
  std::string chosen;
  if (ChooseDocumentFileHook) {
    chosen = ChooseDocumentFileHook(this, start);
  } else {
    QFileDialog dialog(this, "Find Document File", QString::fromStdString(start),
                       "All files (*.*);;PDF files (*.pdf);;HTML files (*.htm *.html)");
    dialog.setDefaultSuffix("pdf");
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().front().toStdString();
  }
  // A cancelled chooser leaves the cell, and with it the changed mark, alone.
  if (chosen.empty())
    return;
  fGrid->item(row, 2)->setText(QString::fromStdString(chosen));
  // Moves on to the title so that the user can name the document. Leaving the file column also
  // disables Browse and Paste URL through currentCellChanged.
  fGrid->setCurrentCell(row, 1);
}

void TWebDocDlg::PasteUrl() {
  const QString text = QGuiApplication::clipboard()->text();
  const int row = fGrid->currentRow();
  // The clipboard is tested again because it may have changed since the timer last set the button.
  if (row < 0 || !text.startsWith("http"))
    return;
  fGrid->item(row, 2)->setText(text);
  fGrid->setCurrentCell(row, 1);
}

void TWebDocDlg::accept() {
  StoreUserDocuments(Rows());
  QDialog::accept();
}

// Cancel, Esc and the close box all arrive here. Any answer but Yes keeps the dialog open with its
// edits.
void TWebDocDlg::reject() {
  if (fChanged && ConfirmMessage("Lose changes", mbYesNo) != mrYes)
    return;
  QDialog::reject();
}

int EditDocList(QWidget* Owner) {
  TWebDocDlg dialog(Owner);
  return dialog.exec();
}

// ---- start-here prompts ------------------------------------------------------------------------

TStartHereDlg::TStartHereDlg(const std::string& LastProject, QWidget* Parent) : QDialog(Parent) {
  setObjectName("StartHereDlg");
  setWindowTitle(QString::fromStdString(TaskCaption));
  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  auto* title = new QLabel("Start here", this);
  title->setObjectName("lbTitle");
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  title->setFont(big);
  head->addWidget(icon);
  head->addWidget(title, 1);
  layout->addLayout(head);
  layout->addWidget(new QLabel("Please choose an option", this));
  // Each button closes the dialog as accepted, so the dialog's result does not tell them apart;
  // fChoice does. It is set before done(), which ends exec(). Result is captured by value because
  // the click comes long after this call.
  const auto command = [this, layout](const char* Name, const QString& Caption, int Result) {
    auto* b = new QCommandLinkButton(Caption, this);
    b->setObjectName(Name);
    connect(b, &QCommandLinkButton::clicked, this, [this, Result] {
      fChoice = Result;
      done(QDialog::Accepted);
    });
    layout->addWidget(b);
  };
  command("btOpen", "Open a saved project", StartHereOpen);
  command("btNew", "Start a new project", StartHereNew);
  if (!LastProject.empty())
    command("btReload", "Reload " + QString::fromStdString(LastProject), StartHereReload);
  command("btClose", "Close this dialog", StartHereClose);
  auto* more = new QToolButton(this);
  more->setObjectName("btMore");
  more->setText("More information");
  more->setCheckable(true);
  more->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  more->setArrowType(Qt::RightArrow);
  auto* expanded = new QLabel(
      "If starting a new project, enter the project details in the dialog that appears next, "
      "then the file name under which it is to be saved. Then add beams and columns using the "
      "toolbar buttons or Project menu options",
      this);
  expanded->setObjectName("lbExpanded");
  expanded->setWordWrap(true);
  expanded->hide();
  connect(more, &QToolButton::toggled, this, [more, expanded](bool On) {
    more->setArrowType(On ? Qt::DownArrow : Qt::RightArrow);
    expanded->setVisible(On);
  });
  fDontShow = new QCheckBox("Don't show this again", this);
  fDontShow->setObjectName("cbDontShow");
  layout->addWidget(more);
  layout->addWidget(expanded);
  layout->addWidget(fDontShow);
  SetDefFont(this);
  // Set a second time so that the title stays large and bold whatever font SetDefFont gave the
  // dialog's widgets.
  title->setFont(big);
  adjustSize();
  if (Parent != nullptr)
    move(Parent->geometry().center() - rect().center());
}

bool TStartHereDlg::DontShowAgain() const {
  return fDontShow->isChecked();
}

// The result of exec() is not needed: fChoice is still 0 when no command was clicked, and that
// becomes StartHereClose. DontShowAgain is written however the prompt ends, so a tick counts even
// with Esc.
int RunStartHereDialog(QWidget* Owner, const std::string& LastProject, bool& DontShowAgain) {
  TStartHereDlg dialog(LastProject, Owner);
  dialog.exec();
  DontShowAgain = dialog.DontShowAgain();
  return dialog.Choice() == 0 ? StartHereClose : dialog.Choice();
}

bool RunAddItemsHint(QWidget* Owner, bool& DontShowAgain) {
  QMessageBox box(QMessageBox::Information, QString::fromStdString(TaskCaption), "Start here",
                  QMessageBox::Ok, Owner);
  box.setObjectName("AddItemsHint");
  box.setInformativeText("To add beams, columns or other items to your project, close this "
                         "message box then use the toolbar 'Add ...' buttons or menu options");
  auto* check = new QCheckBox("Don't show this again", &box);
  check->setObjectName("cbDontShow");
  box.setCheckBox(check);
  box.exec();
  // The box owns the check box and lives until the function returns, so it can still be read after
  // exec().
  DontShowAgain = check->isChecked();
  return true;
}
