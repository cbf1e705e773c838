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
#include <cctype>

namespace {

constexpr int BFLoadHelpContext = 100022;

// 1-based position of the last blank of S, 0 when there is none.
std::size_t LastBlank(const std::string& S) {
  const std::size_t p = S.rfind(' ');
  return p == std::string::npos ? 0 : p + 1;
}

} // namespace

std::string BroughtForwardDescription(const std::string& PrjMgrLine, int ReactNo) {
  std::string s = PrjMgrLine;
  if (const std::size_t b = s.rfind('['); b != std::string::npos)
    s.erase(b);
  if (const std::size_t p = s.find("Beam:"); p != std::string::npos) {
    std::string t = s.substr(p, 23);
    std::size_t d = LastBlank(t);
    if (d < 7 || d == 23)
      d = 22;
    t = t.substr(0, d);
    if (t.size() > 20)
      t.erase(1, 2); // "Beam:" -> "Bm:" keeps a long name within the grid's description cell
    return t + ": R" + std::to_string(ReactNo);
  }
  if (const std::size_t p = s.find("Column:"); p != std::string::npos) {
    std::string t = s.substr(p, 28);
    std::size_t b = LastBlank(t);
    if (b < 9 || b == 28)
      b = 27;
    if (b > 24)
      t.erase(3, 3); // "Column:" -> "Col:"
    return t;
  }
  if (const std::size_t p = s.find("post/stud:"); p != std::string::npos) {
    std::string t = s.substr(p, 28);
    t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    std::size_t g = LastBlank(t);
    if (g < 9 || g > 24)
      g = 24;
    return t.substr(0, g);
  }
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
  rbR1->setChecked(true);
  auto* reactLayout = new QHBoxLayout(rgReact);
  reactLayout->addWidget(rbR1);
  reactLayout->addWidget(rbR2);

  auto* atLabel = new QLabel("&at", this);
  aeFrom = new QLineEdit("0.00", this);
  aeFrom->setObjectName("aeFrom");
  aeFrom->setMaxLength(5);
  aeFrom->setMaximumWidth(60);
  aeFrom->setToolTip("Position where load acts on supporting member ");
  atLabel->setBuddy(aeFrom);
  aeFrom->installEventFilter(this);
  UpDown1 = new TUpDownButtons(this);
  UpDown1->setObjectName("UpDown1");

  auto* row = new QHBoxLayout;
  row->addWidget(rgReact);
  row->addStretch();
  row->addWidget(atLabel);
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
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(UpDown1, &TUpDownButtons::Up, this, [this] { StepPosition(0.1, 1); });
  connect(UpDown1, &TUpDownButtons::Down, this, [this] { StepPosition(-0.1, 1); });
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(BFLoadHelpContext); });
}

void TBFBeamDialog::FillSources() {
  fFilled = true;
  ListBox1->clear();
  TIdLineList sources;
  SendToMainWindow(WM_LISTREACTIONSOURCES, StopAt, reinterpret_cast<std::intptr_t>(&sources));
  for (const TIdLine& s : sources) {
    auto* entry = new QListWidgetItem(QString::fromStdString(s.Line), ListBox1);
    entry->setData(Qt::UserRole, s.Id);
  }
  if (ListBox1->count() > 0)
    ListBox1->setCurrentRow(0);
}

void TBFBeamDialog::HidePosition() {
  aeFrom->setText("N/A");
  for (QWidget* w : {static_cast<QWidget*>(aeFrom), static_cast<QWidget*>(UpDown1)}) {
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
  if (!beam)
    rbR1->setChecked(true); // a column or post has one reaction
}

int TBFBeamDialog::SourceId() const {
  const QListWidgetItem* entry = ListBox1->currentItem();
  return entry && entry->isSelected() ? entry->data(Qt::UserRole).toInt() : 0;
}

int TBFBeamDialog::ReactNo() const {
  return rbR2->isChecked() ? 2 : 1;
}

std::string TBFBeamDialog::Description() const {
  const QListWidgetItem* entry = ListBox1->currentItem();
  return entry ? BroughtForwardDescription(entry->text().toStdString(), ReactNo()) : "";
}

void TBFBeamDialog::accept() {
  if (aeFrom->isEnabled()) {
    // The span is not known here: the widest one lets every position of any beam through, and
    // the load itself holds the position to its own beam.
    const std::string fault = TBeamLoadsPage::CellFault(Position(), lgStart, LongestSpan);
    if (!fault.empty()) {
      WarningMessage("Brought forward load position \"" + Position() +
                     "\": " + fault.substr(fault.find(": ") + 2));
      aeFrom->setFocus();
      return;
    }
  }
  QDialog::accept();
}

std::string TBFBeamDialog::Position() const {
  return aeFrom->text().toStdString();
}

void TBFBeamDialog::StepPosition(double By, int Decimals) {
  const double x = StrToFloatLoose(aeFrom->text().toStdString()) + By;
  aeFrom->setText(QString::fromStdString(FloatStrFixed(x, Decimals, false)));
}

bool TBFBeamDialog::eventFilter(QObject* Watched, QEvent* Event) {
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
  dlg.StopAt = ItemId;
  if (Pos == "N/A")
    dlg.HidePosition();
  SourceId = 0;
  ReactNo = 0;
  if (dlg.exec() != QDialog::Accepted || dlg.SourceId() == 0)
    return;
  SourceId = dlg.SourceId();
  ReactNo = dlg.ReactNo();
  Desc = dlg.Description();
  Pos = dlg.Position();
}
