// The brought-forward load dialog: see BFBeam.h.
#include "beam/ui/BFBeam.h"

#include "beam/CustomBeamLoad.h"
#include "beam/ui/BeamLoadsPage.h"
#include "beam/ui/EditControls.h"
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/FormFuncs.h"
#include "foundation/ui/StoredTextFields.h"
#include "projects/ItemBase.h"
#include "projects/ItemTypes.h"
#include "shell/KVMessages.h"
#include "shell/ShellItems.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Lets the user pick a reaction of an item listed before the one being edited and turns the choice
// into an item id, a reaction number, a short description and a position text.
// SelectBroughtForwardLoad drives it: it gives the dialog the item to stop at, hides the position
// when none is wanted, runs it and reads the choice back after OK. The list is filled from the
// main window at the first show, so the stop item has to be set before that. The description
// functions ask the main window for the source item and fit its location into the length a load
// description may have.
constexpr int BFLoadHelpContext = 100022;

// A load's description holds at most this many characters: the beam's load grid takes no more
// and the project file reads no more back, so a longer one would not read the same once stored.
constexpr std::size_t DescriptionLength = LoadNameLength;

// As many whole words of Name as fit in Room characters; the first word cut to Room only when
// even it does not fit.
std::string WholeWords(const std::string& Name, std::size_t Room) {
  if (Name.size() <= Room)
    return Name;
  std::string kept;
  std::size_t i = 0;
  while (i < Name.size()) {
    // find gives npos at the last word; min turns that into the text's end, so the last word is
    // taken like the others.
    const std::size_t end = std::min(Name.find(' ', i), Name.size());
    const std::string word = Name.substr(i, end - i);
    const std::string next = kept.empty() ? word : kept + " " + word;
    if (next.size() > Room)
      break;
    kept = next;
    i = Name.find_first_not_of(' ', end);
    if (i == std::string::npos)
      break;
  }
  // Nothing was kept when the first word alone is longer than Room; it is then cut, so the
  // location is not lost altogether.
  return kept.empty() ? Name.substr(0, Room) : kept;
}

// Prefix, as many words of the location as fit, and Suffix, within the description's length:
// the full prefix when the whole location fits with it, else the short one, which leaves more
// room for the location.
std::string Shortened(const std::string& Location, const std::string& Prefix,
                      const std::string& Short, const std::string& Suffix) {
  const std::string name = TrimStr(Location);
  // With the 24 characters a description holds, "Beam: " and ": R1" leave 14 for the location, so
  // "Kitchen window" just fits. "Kitchen rear wall" has 17: "Bm: " leaves it 16, and the result is
  // "Bm: Kitchen rear: R1".
  if (Prefix.size() + name.size() + Suffix.size() <= DescriptionLength)
    return Prefix + name + Suffix;
  return Short + WholeWords(name, DescriptionLength - Short.size() - Suffix.size()) + Suffix;
}

} // namespace

std::string BroughtForwardDescription(TItemTypes Kind, const std::string& Location, int ReactNo) {
  if (Kind >= whLdOnlyBeam && Kind <= whRCBeam)
    return Shortened(Location, "Beam: ", "Bm: ", ": R" + std::to_string(ReactNo));
  if (Kind == whStlCol)
    return Shortened(Location, "Column: ", "Col: ", "");
  if (Kind == whTimPost)
    return Shortened(Location, "Post/stud: ", "Post/stud: ", "");
  return "";
}

std::string BroughtForwardDescriptionOf(int SourceId, int ReactNo) {
  // The message's result is an item pointer carried as a number, so it must be cast back to
  // TBaseItem and to nothing else. The dynamic casts below then cross from the item to the shell
  // interface that knows its location.
  auto* item = reinterpret_cast<TBaseItem*>(SendToMainWindow(WM_GETITEM, SourceId, 0));
  if (item == nullptr)
    return "";
  if (auto* beam = dynamic_cast<TShellBeam*>(item))
    return BroughtForwardDescription(item->What(), beam->GetLocation(), ReactNo);
  if (auto* column = dynamic_cast<TShellColumn*>(item))
    return BroughtForwardDescription(item->What(), column->GetLocation(), ReactNo);
  return "";
}

TBFBeamDialog::TBFBeamDialog(QWidget* Parent) : QDialog(Parent) {
  setObjectName("BFBeamDialog");
  setWindowTitle("SELECT LOAD TO BRING FORWARD");
  SetDefFont(this);

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setToolTip("Choose the item whose reaction is carried onto this one");

  rgReact = new QGroupBox("Apply reaction", this);
  rgReact->setObjectName("rgReact");
  rgReact->setToolTip("Ignored if you select a column or timber post");
  rbR1 = new QRadioButton("R&1", rgReact);
  rbR1->setObjectName("rbR1");
  rbR2 = new QRadioButton("R&2", rgReact);
  rbR2->setObjectName("rbR2");
  // ReactNo reads these buttons, so one of them has to be checked from the start.
  rbR1->setChecked(true);
  auto* reactLayout = new QHBoxLayout(rgReact);
  reactLayout->addWidget(rbR1);
  reactLayout->addWidget(rbR2);

  lbAt = new QLabel("&at", this);
  lbAt->setObjectName("lbAt");
  aeFrom = new QLineEdit(this);
  aeFrom->setObjectName("aeFrom");
  ShowStoredText(aeFrom, "0.00");
  aeFrom->setMaxLength(5);
  aeFrom->setMaximumWidth(60);
  aeFrom->setToolTip("Position where load acts on supporting member ");
  lbAt->setBuddy(aeFrom);
  aeFrom->installEventFilter(this);
  UpDown1 = new TUpDownButtons(this);
  UpDown1->setObjectName("UpDown1");

  auto* row = new QHBoxLayout;
  row->addWidget(rgReact);
  row->addStretch();
  row->addWidget(lbAt);
  row->addWidget(aeFrom);
  row->addWidget(UpDown1);

  btHelp = NewDialogButton(this, "btHelp", "Help");
  btOK = NewDialogButton(this, "btOK", "&OK");
  btCancel = NewDialogButton(this, "btCancel", "Ca&ncel");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btHelp);
  buttons->addStretch();
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListBox1, 1);
  layout->addLayout(row);
  layout->addLayout(buttons);
  resize(420, 320);

  if (ConfigShared.DialogsUseEnterEsc)
    UseEnterEscKeys(this);

  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { EntryClicked(); });
  // accept is virtual, so a double click runs this dialog's own accept, position check included,
  // just as the OK button does.
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  // The buttons write one decimal and the keys in eventFilter two: from 1.22 the up button gives
  // 1.3, the Up key 1.32.
  connect(UpDown1, &TUpDownButtons::Up, this, [this] { StepPosition(0.1, 1); });
  connect(UpDown1, &TUpDownButtons::Down, this, [this] { StepPosition(-0.1, 1); });
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(BFLoadHelpContext); });
}

// Sets fFilled first, so that a list filled before the dialog is shown, or shown again later, is
// not filled anew and the user's selection is kept.
void TBFBeamDialog::FillSources() {
  fFilled = true;
  ListBox1->clear();
  TIdLineList sources;
  // The main window writes into this local list through the pointer, so the list must be complete
  // when the call returns.
  SendToMainWindow(WM_LISTREACTIONSOURCES, StopAt, reinterpret_cast<std::intptr_t>(&sources));
  for (const TIdLine& s : sources) {
    auto* entry = new QListWidgetItem(QString::fromStdString(s.Line), ListBox1);
    entry->setData(Qt::UserRole, s.Id);
  }
  // Selecting the first row also runs EntryClicked, which sets the reaction buttons for that item.
  // With no sources nothing is selected and SourceId stays 0.
  if (ListBox1->count() > 0)
    ListBox1->setCurrentRow(0);
}

// Disabling the edit does more than grey it out: accept checks the position only while the edit is
// enabled, so "N/A" passes.
void TBFBeamDialog::HidePosition() {
  ShowStoredText(aeFrom, "N/A");
  // The label goes with the box: "at" before nothing reads as a position still asked for.
  for (QWidget* w : {static_cast<QWidget*>(lbAt), static_cast<QWidget*>(aeFrom),
                     static_cast<QWidget*>(UpDown1)}) {
    w->setVisible(false);
    w->setEnabled(false);
  }
}

void TBFBeamDialog::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (!fFilled)
    FillSources();
}

void TBFBeamDialog::EntryClicked() {
  const int id = SourceId();
  if (id == 0)
    return;
  const auto kind = SendToMainWindow(WM_GETITEMKIND, id, 0);
  const bool beam = kind >= whLdOnlyBeam && kind <= whStlTimBeam;
  rgReact->setEnabled(beam);
  // ReactNo does not look at whether the group is enabled, so an R2 left from a beam chosen before
  // would otherwise go out with a column.
  if (!beam)
    rbR1->setChecked(true); // a column or post has one reaction
}

// A list can have a current row that is not selected, for instance after it was deselected with
// Ctrl; that counts as no choice.
int TBFBeamDialog::SourceId() const {
  const QListWidgetItem* entry = ListBox1->currentItem();
  return entry && entry->isSelected() ? entry->data(Qt::UserRole).toInt() : 0;
}

int TBFBeamDialog::ReactNo() const {
  return rbR2->isChecked() ? 2 : 1;
}

std::string TBFBeamDialog::Description() const {
  const int id = SourceId();
  return id == 0 ? "" : BroughtForwardDescriptionOf(id, ReactNo());
}

void TBFBeamDialog::accept() {
  if (aeFrom->isEnabled()) {
    // The span is not known here: the widest one lets every position of any beam through, and
    // the load itself holds the position to its own beam.
    const std::string typed = aeFrom->text().toStdString();
    const std::string fault = TBeamLoadsPage::ValueFault(typed, lgStart, LongestSpan);
    if (!fault.empty()) {
      WarningMessage("Brought forward load position \"" + typed + "\": " + fault);
      aeFrom->setFocus();
      return;
    }
  }
  QDialog::accept();
}

std::string TBFBeamDialog::Position() const {
  return StoredTextOf(aeFrom);
}

// Holds the result to no range of its own; accept judges the position when the dialog is closed.
void TBFBeamDialog::StepPosition(double By, int Decimals) {
  // From the number typed, "." or the screen's separator its decimal point.
  const double x =
      static_cast<double>(DotStrToExtendedLoose(TypedTextToStored(aeFrom->text().toStdString()))) +
      By;
  aeFrom->setText(QString::fromStdString(FloatStrFixed(x, Decimals, false)));
}

bool TBFBeamDialog::eventFilter(QObject* Watched, QEvent* Event) {
  // Returning true consumes the key, so the line edit does not act on it as well.
  if (Watched == aeFrom && Event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(Event)->key()) {
    case Qt::Key_Up:
      StepPosition(0.1, 2);
      return true;
    case Qt::Key_Down:
      StepPosition(-0.1, 2);
      return true;
    case Qt::Key_PageUp:
      StepPosition(1, 2);
      return true;
    case Qt::Key_PageDown:
      StepPosition(-1, 2);
      return true;
    default:
      break;
    }
  }
  return QDialog::eventFilter(Watched, Event);
}

void SelectBroughtForwardLoad(int ItemId, int& SourceId, int& ReactNo, std::string& Desc,
                              std::string& Pos, QWidget* Owner) {
  TBFBeamDialog dlg(Owner);
  // Must come before exec, because showing the dialog fills the list up to this item.
  dlg.StopAt = ItemId;
  if (Pos == "N/A")
    dlg.HidePosition();
  SourceId = 0;
  ReactNo = 0;
  // OK with nothing selected, as with an empty list, ends like Cancel: the zeros set above tell
  // the caller that no load was chosen.
  if (dlg.exec() != QDialog::Accepted || dlg.SourceId() == 0)
    return;
  SourceId = dlg.SourceId();
  ReactNo = dlg.ReactNo();
  Desc = dlg.Description();
  Pos = dlg.Position();
}
