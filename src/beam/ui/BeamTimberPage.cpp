// The timber design page of the beam editor: see BeamTimberPage.h.
#include "beam/ui/BeamTimberPage.h"

#include "beam/BeamLoadList.h"
#include "beam/ui/BeamBearingPage.h"
#include "beam/ui/StdTimberSizes.h"
#include "design/Bearings.h"
#include "design/DataTimberBeam.h"
#include "design/KVTimberGradeData.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/GenMsg.h"
#include "foundation/RangeFault.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/StoredTextFields.h"
#include "foundation/ui/TypedNumbers.h"
#include "projects/ItemBase.h"
#include "projects/ui/NoteButtons.h"
#include "shell/KVMessages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace {

const char* const DefaultTimWidths = "?,38,47,50,63,75,100,2no 47,2no 50";
const char* const DefaultTimDepths =
    "?,72mm,97mm,100mm,122mm,125mm,147mm,150mm,170mm,175mm,195mm,200mm,220mm,225mm,300mm";
const QStringList FlitchBolts = {"8", "10", "12", "16", "20", "24"};
const QStringList LLClassCaptions = {"Domestic", "Office", "Assembly", "Retail",
                                     "Storage",  "Roof",   "Snow"};
constexpr int MostEValue = 99999;
constexpr int NarrowestGlulam = 40;
constexpr int WidestGlulam = 400;
constexpr int DefaultGlulamWidth = 65;
// Beyond Table 24's counts no lamination factor applies; a lamination is at least 10 mm thick.
constexpr int MostLaminations = 99;
constexpr int ThinnestLamination = 10;
constexpr int ThickestLamination = 999;

QString QStr(const std::string& s) {
  return QString::fromStdString(s);
}

std::string Std(const QString& s) {
  return s.toStdString();
}

// The long part of a hint written as "short|long".
QString LongHint(const QString& Hint) {
  const int bar = Hint.indexOf('|');
  return bar < 0 ? Hint : Hint.mid(bar + 1);
}

QComboBox* EditBox(QWidget* Parent, const char* Name, const QStringList& Items) {
  auto* box = new QComboBox(Parent);
  box->setObjectName(Name);
  box->setEditable(true);
  // Offered as a typed text would be shown: in the screen's format.
  for (const QString& item : Items)
    box->addItem(QString::fromStdString(StoredTextOnScreen(item.toStdString())));
  return box;
}

void CapitaliseL(QComboBox* Box) {
  QLineEdit* edit = Box->lineEdit();
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& Text) {
    if (Text.contains('l')) {
      const int at = edit->cursorPosition();
      edit->setText(QString(Text).replace('l', 'L'));
      edit->setCursorPosition(at);
    }
  });
}

bool AutoSize(const QString& Text) {
  return Text.isEmpty() || Text.startsWith('?');
}

using TSubstitute = std::function<std::string(const std::string&)>;

// What a check found wrong with Typed, in a message that quotes the text as typed before it.
TTypedFault QuotingTyped(const std::string& Typed, const std::string& Fault) {
  if (Fault.empty())
    return {};
  return {Typed, "\"" + Typed + "\": " + Fault};
}

// The fault of a text the user typed into a field (Shown, which the item will hold as Stored),
// checked as every typed number is, the message quoting it as typed whatever the check reads in
// its place (the file form, the timber depth written in for D, the span for L). None for a text
// held as read (the design's own check tells it), for "?" or nothing, and for one that reads.
TTypedFault TypedFault(const QString& Shown, const std::string& Stored,
                       const TSubstitute& Substitute = {}) {
  const std::string typed = Std(Shown);
  if (Stored != TypedTextToStored(typed) || AutoSize(Shown))
    return {};
  if (TTypedFault fault = TypedControlChar(typed))
    return fault;
  if (TTypedFault fault = TypedTwoNumbers(typed))
    return fault;
  double v = 0;
  return QuotingTyped(typed, TypedExprFault(typed, v, euMillimetres, Substitute));
}

// The fault of a size text: as typed (TypedFault), else as the design reads it.
TTypedFault SizeFault(const QString& Shown, const std::string& Stored,
                      const TSubstitute& Substitute = {}) {
  if (TTypedFault fault = TypedFault(Shown, Stored, Substitute))
    return fault;
  return QuotingTyped(Std(Shown), TimberSizeFault(Stored, Substitute));
}

// Live-load class -> position in the class box (the traffic classes show as retail and office).
int LLClassPosition(TLLClass Class) {
  switch (Class) {
  case llDomestic:
    return 0;
  case llOffice:
  case llTraffic2:
    return 1;
  case llAssembly:
    return 2;
  case llShop:
  case llTraffic1:
    return 3;
  case llStorage:
    return 4;
  case llRoof:
    return 5;
  case llSnow:
    return 6;
  }
  return 0;
}

TLLClass LLClassOfPosition(int Position) {
  if (Position >= 0 && Position <= 4)
    return static_cast<TLLClass>(Position);
  return Position == 5 ? llRoof : Position == 6 ? llSnow : llDomestic;
}

} // namespace

TBeamTimberPage::TBeamTimberPage(QWidget* Parent) : TBeamEditPage(Parent) {
  setObjectName("Page3");
  // The parts are made in the order of the page's tab order, which is the order widgets are made.
  QGroupBox* sizes = MakeSizes();
  QGroupBox* limits = MakeDeflectionLimits();
  QGroupBox* members = MakeMembers();
  MakeGrades();
  MakeWetAndE();
  QGroupBox* k3 = MakeK3();
  MakeFlitch();
  MakeOptionsAndNotes();
  LayOut(sizes, limits, members, k3);
  gbFlitch->setVisible(false);
}

QGroupBox* TBeamTimberPage::MakeSizes() {
  auto* sizes = new QGroupBox("Dimensions (mm)  (? = recalculate)", this);
  sizes->setObjectName("gbTimSizes");
  coTimWidth = EditBox(sizes, "coTimWidth", {});
  coTimDepth = EditBox(sizes, "coTimDepth", {});
  btStdTimDims = new QPushButton("Change std dims", sizes);
  btStdTimDims->setObjectName("btStdTimDims");
  btStdTimDims->setAutoDefault(false);
  auto* sl = new QHBoxLayout(sizes);
  sl->addWidget(coTimWidth);
  sl->addWidget(new QLabel("x", sizes));
  sl->addWidget(coTimDepth);
  sl->addWidget(btStdTimDims);
  FillStdTimberSizes();
  connect(coTimWidth, &QComboBox::currentTextChanged, this, [this] { WidthChanged(); });
  connect(coTimDepth, &QComboBox::currentTextChanged, this, [this] { DepthChanged(); });
  for (QComboBox* box : {coTimWidth, coTimDepth}) {
    // A held size ("2No 47") is never swapped for a list entry that differs only in case
    // ("2no 47") when Return is pressed in it, nor added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    if (QCompleter* c = box->completer())
      c->setCaseSensitivity(Qt::CaseSensitive);
  }
  connect(btStdTimDims, &QPushButton::clicked, this, [this] { StdDimsClicked(); });
  return sizes;
}

QGroupBox* TBeamTimberPage::MakeDeflectionLimits() {
  auto* limits = new QGroupBox("Deflection limit", this);
  limits->setObjectName("gbTimDeflection");
  coTimMaxDefSpan = EditBox(limits, "coTimMaxDefSpan", {"0.003L", "0.002L", "14mm"});
  const QStringList cant = {"0.002L", "0.003L", "0.004L", "0.005L", "0.006L", "14mm", ""};
  coTimMaxDefCantR1 = EditBox(limits, "coTimMaxDefCantR1", cant);
  coTimMaxDefCantR2 = EditBox(limits, "coTimMaxDefCantR2", cant);
  auto* dl = new QGridLayout(limits);
  dl->addWidget(new QLabel("Span", limits), 0, 0);
  dl->addWidget(new QLabel("Cant. R1", limits), 0, 1);
  dl->addWidget(new QLabel("Cant. R2", limits), 0, 2);
  int column = 0;
  for (QComboBox* c : {coTimMaxDefSpan, coTimMaxDefCantR1, coTimMaxDefCantR2}) {
    CapitaliseL(c);
    connect(c, &QComboBox::currentTextChanged, this, [this] { SizeChanged(); });
    dl->addWidget(c, 1, column++);
  }
  return limits;
}

QGroupBox* TBeamTimberPage::MakeMembers() {
  auto* members = new QGroupBox("Number of members", this);
  members->setObjectName("rgTimMembers");
  auto* ml = new QHBoxLayout(members);
  rgTimMembers = new QButtonGroup(this);
  const QStringList memberCaptions = {"Load sharing", "1", "2", "3", "4"};
  for (int i = 0; i < memberCaptions.size(); ++i) {
    auto* rb = new QRadioButton(memberCaptions[i], members);
    rb->setObjectName(QString("rbTimMembers%1").arg(i));
    rgTimMembers->addButton(rb, i);
    ml->addWidget(rb);
  }
  rgTimMembers->button(0)->setChecked(true);
  connect(rgTimMembers, &QButtonGroup::idClicked, this, [this] { EValue(); });
  return members;
}

// The grade's tabs: a solid member's grade from the list of timber grades, or a glulam member.
void TBeamTimberPage::MakeGrades() {
  pcTimGrade = new QTabWidget(this);
  pcTimGrade->setObjectName("pcTimGrade");
  lbTimSpecies = new QListWidget;
  lbTimSpecies->setObjectName("lbTimSpecies");
  TStrings grades;
  SendToMainWindow(WM_LISTTIMBERGRADES, 0, reinterpret_cast<std::intptr_t>(&grades));
  for (const std::string& g : grades)
    lbTimSpecies->addItem(QStr(g));
  connect(lbTimSpecies, &QListWidget::itemClicked, this, [this] { EValue(); });
  pcTimGrade->addTab(lbTimSpecies, "Solid");
  pcTimGrade->addTab(MakeGlulam(), "Glulam");
  // A new count or thickness makes a new depth; the width and grade leave the depth as held.
  for (QComboBox* c : {acoTimGlulamlLams, acoTimGlulamLamThk})
    connect(c, &QComboBox::currentTextChanged, this, [this] { GlulamChanged(true); });
  for (QComboBox* c : {acoTimGlulamWidth, acoTimGlulamGrade})
    connect(c, &QComboBox::currentTextChanged, this, [this] { GlulamChanged(false); });
  connect(pcTimGrade, &QTabWidget::currentChanged, this, [this] { GradeTabChanged(); });
}

QGroupBox* TBeamTimberPage::MakeGlulam() {
  auto* glulam = new QGroupBox("Single grade member horiz. laminations");
  glulam->setObjectName("gbTimGlulam");
  QStringList lams;
  for (int n = 4; n <= 15; ++n)
    lams << QString::number(n);
  acoTimGlulamlLams = EditBox(glulam, "acoTimGlulamlLams", lams);
  acoTimGlulamLamThk = EditBox(glulam, "acoTimGlulamLamThk", {"33", "45"});
  acoTimGlulamWidth =
      EditBox(glulam, "acoTimGlulamWidth", {"65", "90", "115", "140", "165", "190", "215"});
  acoTimGlulamGrade = new QComboBox(glulam);
  acoTimGlulamGrade->setObjectName("acoTimGlulamGrade");
  for (const char* name : GlulamGradeNames)
    if (TimberGrades().ListPos(name) >= 0)
      acoTimGlulamGrade->addItem(name);
  auto* gl = new QGridLayout(glulam);
  gl->addWidget(new QLabel("Laminations", glulam), 0, 0);
  gl->addWidget(acoTimGlulamlLams, 0, 1);
  gl->addWidget(new QLabel("Lamination thk", glulam), 1, 0);
  gl->addWidget(acoTimGlulamLamThk, 1, 1);
  gl->addWidget(new QLabel("Width", glulam), 2, 0);
  gl->addWidget(acoTimGlulamWidth, 2, 1);
  gl->addWidget(new QLabel("Grade", glulam), 3, 0);
  gl->addWidget(acoTimGlulamGrade, 3, 1);
  gl->setRowStretch(4, 1);
  return glulam;
}

void TBeamTimberPage::MakeWetAndE() {
  cbTimWet = new QCheckBox("Wet", this);
  cbTimWet->setObjectName("cbTimWet");
  cbTimWet->setToolTip("Service class 3 conditions apply");
  connect(cbTimWet, &QCheckBox::clicked, this, [this] { EValue(); });
  aseTimEvalue = new TWholeBox(this, "aseTimEvalue", 0, MostEValue, 1);
  connect(aseTimEvalue, &QSpinBox::valueChanged, this, [this] { SizeChanged(); });
  connect(aseTimEvalue, &TWholeBox::TextEdited, this, [this] { SizeChanged(); });
}

QGroupBox* TBeamTimberPage::MakeK3() {
  auto* k3 = new QGroupBox("K3 loading duration factor", this);
  k3->setObjectName("rgTimK3");
  auto* kl = new QVBoxLayout(k3);
  rgTimK3 = new QButtonGroup(this);
  // The factors in the screen's form, as every other number on the page.
  const QStringList k3Captions = {
      QString::fromStdString(StoredTextOnScreen("1.00") + " (long term)"),
      QString::fromStdString(StoredTextOnScreen("1.25") + " (medium term)"),
      QString::fromStdString(StoredTextOnScreen("1.50") + " (short term)"),
      QString::fromStdString(StoredTextOnScreen("1.75") + " (very short term)")};
  for (int i = 0; i < k3Captions.size(); ++i) {
    auto* rb = new QRadioButton(k3Captions[i], k3);
    rb->setObjectName(QString("rbTimK3%1").arg(i));
    rgTimK3->addButton(rb, i);
    kl->addWidget(rb);
  }
  rgTimK3->button(0)->setChecked(true);
  connect(rgTimK3, &QButtonGroup::idClicked, this, [this] { SizeChanged(); });
  return k3;
}

// The flitch check box and the flitch beam's plate, bolts and assumed load split.
void TBeamTimberPage::MakeFlitch() {
  const auto changed = [this] { Mark(); };
  cbTimFlitch = new QCheckBox("Flitch beam", this);
  cbTimFlitch->setObjectName("cbTimFlitch");
  connect(cbTimFlitch, &QCheckBox::clicked, this, [this] { FlitchClicked(); });
  gbFlitch = new QGroupBox("Flitch beam data", this);
  gbFlitch->setObjectName("gbFlitch");
  aeTimFlitchThick = new QLineEdit(gbFlitch);
  aeTimFlitchThick->setObjectName("aeTimFlitchThick");
  aeTimFlitchHeight = new QLineEdit(gbFlitch);
  aeTimFlitchHeight->setObjectName("aeTimFlitchHeight");
  acoFlitchBolts = EditBox(gbFlitch, "acoFlitchBolts", FlitchBolts);
  aseTimFlitchOffset = new TWholeBox(gbFlitch, "aseTimFlitchOffset", 0, MostEValue, 1);
  aseTimFlitchOffset->setToolTip("Bolt centres offset from centre line of beam: D/4 recommended");
  aseTimFlitchDeadPC = new TWholeBox(gbFlitch, "aseTimFlitchDeadPC", 0, 100, 1);
  aseTimFlitchLivePC = new TWholeBox(gbFlitch, "aseTimFlitchLivePC", 0, 100, 1);
  for (TWholeBox* s : {aseTimFlitchOffset, aseTimFlitchDeadPC, aseTimFlitchLivePC})
    connect(s, &TWholeBox::TextEdited, this, changed);
  auto* fl = new QGridLayout(gbFlitch);
  fl->addWidget(new QLabel("Plate thickness", gbFlitch), 0, 0);
  fl->addWidget(aeTimFlitchThick, 0, 1);
  fl->addWidget(new QLabel("Plate height", gbFlitch), 1, 0);
  fl->addWidget(aeTimFlitchHeight, 1, 1);
  fl->addWidget(new QLabel("Bolts", gbFlitch), 2, 0);
  fl->addWidget(acoFlitchBolts, 2, 1);
  fl->addWidget(new QLabel("Offset", gbFlitch), 3, 0);
  fl->addWidget(aseTimFlitchOffset, 3, 1);
  lTimFlitchDeadPC = new QLabel("Dead %", gbFlitch);
  lTimFlitchDeadPC->setObjectName("lTimFlitchDeadPC");
  lTimFlitchDeadPC->setBuddy(aseTimFlitchDeadPC);
  lTimFlitchLivePC = new QLabel("Live %", gbFlitch);
  lTimFlitchLivePC->setObjectName("lTimFlitchLivePC");
  lTimFlitchLivePC->setBuddy(aseTimFlitchLivePC);
  fl->addWidget(lTimFlitchDeadPC, 4, 0);
  fl->addWidget(aseTimFlitchDeadPC, 4, 1);
  fl->addWidget(lTimFlitchLivePC, 5, 0);
  fl->addWidget(aseTimFlitchLivePC, 5, 1);
  for (QLineEdit* e : {aeTimFlitchThick, aeTimFlitchHeight})
    connect(e, &QLineEdit::textChanged, this, [this] { SizeChanged(); });
  connect(acoFlitchBolts, &QComboBox::currentTextChanged, this, changed);
  connect(aseTimFlitchOffset, &QSpinBox::valueChanged, this, changed);
  ConnectFlitchSplit();
}

// Either box of the flitch split edited gives the other its share, also when the number typed is
// the one the box held before a text it could not take was shown in it.
void TBeamTimberPage::ConnectFlitchSplit() {
  const auto deadEdited = [this](int Dead) {
    if (fFilling)
      return;
    fSplitEdited = true;
    const QSignalBlocker quiet(aseTimFlitchLivePC);
    aseTimFlitchLivePC->Show(100 - Dead);
    emit FlitchDeadSplitChanged(Dead);
    SizeChanged();
  };
  const auto liveEdited = [this](int Live) {
    if (fFilling)
      return;
    fSplitEdited = true;
    const QSignalBlocker quiet(aseTimFlitchDeadPC);
    aseTimFlitchDeadPC->Show(100 - Live);
    emit FlitchDeadSplitChanged(100 - Live);
    SizeChanged();
  };
  connect(aseTimFlitchDeadPC, &QSpinBox::valueChanged, this, deadEdited);
  connect(aseTimFlitchLivePC, &QSpinBox::valueChanged, this, liveEdited);
  connect(aseTimFlitchDeadPC, &TWholeBox::TextEdited, this, [this, deadEdited] {
    if (aseTimFlitchDeadPC->Readable() && !aseTimFlitchLivePC->Readable())
      deadEdited(aseTimFlitchDeadPC->value());
  });
  connect(aseTimFlitchLivePC, &TWholeBox::TextEdited, this, [this, liveEdited] {
    if (aseTimFlitchLivePC->Readable() && !aseTimFlitchDeadPC->Readable())
      liveEdited(aseTimFlitchLivePC->value());
  });
}

// The live-load class, the details and flag level, and the notes with their buttons.
void TBeamTimberPage::MakeOptionsAndNotes() {
  const auto changed = [this] { Mark(); };
  acoTimLLClass = new QComboBox(this);
  acoTimLLClass->setObjectName("acoTimLLClass");
  acoTimLLClass->addItems(LLClassCaptions);
  acoTimLLClass->setToolTip("Select primary live load: used to calculate creep deflection");
  connect(acoTimLLClass, &QComboBox::currentIndexChanged, this, [this] { SizeChanged(); });
  cbTimDetails = new QCheckBox("Show details", this);
  cbTimDetails->setObjectName("cbTimDetails");
  connect(cbTimDetails, &QCheckBox::toggled, this, changed);
  enTimFlag = new TWholeBox(this, "enTimFlag", 0, 999, 1);
  connect(enTimFlag, &TWholeBox::TextEdited, this, changed);
  enTimFlag->setToolTip(LongHint("|Highlight values that exceed this percentage of permissible"));
  connect(enTimFlag, &QSpinBox::valueChanged, this, changed);
  memTimNotes = new QPlainTextEdit(this);
  memTimNotes->setObjectName("memTimNotes");
  connect(memTimNotes, &QPlainTextEdit::textChanged, this, changed);
  TimNotes =
      new TNoteButtons(memTimNotes, this,
                       {"acoTimStdNotes", "btTimUseNote", "btTimAddNote", "btTimEditor"}, {nfText});
}

// Sizes, limits, members and grades stand on the left; the E value, K3, live-load class, flitch
// data and flag on the right; the notes below both.
void TBeamTimberPage::LayOut(QGroupBox* sizes, QGroupBox* limits, QGroupBox* members,
                             QGroupBox* k3) {
  auto* left = new QVBoxLayout;
  left->addWidget(sizes);
  left->addWidget(limits);
  left->addWidget(members);
  left->addWidget(pcTimGrade, 1);
  auto* right = new QVBoxLayout;
  auto* e = new QHBoxLayout;
  e->addWidget(cbTimWet);
  e->addWidget(new QLabel("E (N/mm2)", this));
  e->addWidget(aseTimEvalue);
  right->addLayout(e);
  right->addWidget(k3);
  right->addWidget(new QLabel("Live load class", this));
  right->addWidget(acoTimLLClass);
  right->addWidget(cbTimFlitch);
  right->addWidget(gbFlitch);
  auto* flag = new QHBoxLayout;
  flag->addWidget(cbTimDetails);
  flag->addWidget(new QLabel("Flag values >", this));
  flag->addWidget(enTimFlag);
  flag->addWidget(new QLabel("%", this));
  right->addLayout(flag);
  right->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 2);
  layout->addLayout(TimNotes->NewRow("Notes:"));
  layout->addWidget(memTimNotes, 1);
}

QWidget* TBeamTimberPage::FirstFocus() const {
  return Glulam() ? static_cast<QWidget*>(coTimMaxDefSpan) : static_cast<QWidget*>(coTimWidth);
}

bool TBeamTimberPage::Glulam() const {
  return pcTimGrade->currentIndex() == 1;
}

void TBeamTimberPage::Mark() {
  if (!fFilling)
    emit Changed();
}

void TBeamTimberPage::SetDeadLive(bool DeadLive) {
  fDeadLive = DeadLive;
  for (TWholeBox* s : {aseTimFlitchDeadPC, aseTimFlitchLivePC}) {
    s->setVisible(!DeadLive);
    s->setEnabled(!DeadLive);
  }
  // A label without its box would ask for a split the project does not take.
  for (QLabel* l : {lTimFlitchDeadPC, lTimFlitchLivePC})
    l->setVisible(!DeadLive);
}

void TBeamTimberPage::SetFlitchDeadPercent(int DeadPercent) {
  const bool wasFilling = fFilling;
  fFilling = true;
  fSplitEdited = true;
  aseTimFlitchDeadPC->Show(DeadPercent);
  aseTimFlitchLivePC->Show(100 - DeadPercent);
  fFilling = wasFilling;
}

void TBeamTimberPage::FillStdTimberSizes() {
  const bool wasFilling = fFilling;
  fFilling = true;
  for (auto [box, id] : {std::pair{coTimWidth, cvTimWidths}, std::pair{coTimDepth, cvTimDepths}}) {
    const QString shown = box->currentText();
    box->clear();
    const std::string list = SettingText(id);
    const int count = static_cast<int>(CommaItemCount(list));
    for (int i = 1; i <= count; ++i)
      box->addItem(QStr(CommaItem(list, i)));
    box->setMaxVisibleItems(std::max(1, count));
    box->setEditText(shown);
  }
  fFilling = wasFilling;
}

void TBeamTimberPage::StdDimsClicked() {
  TStdDims dims{SettingText(cvTimWidths), SettingText(cvTimDepths)};
  if (EditStdTimberDims(this, dims, {DefaultTimWidths, DefaultTimDepths}) != mrOk)
    return;
  SetSettingText(cvTimWidths, dims.Widths.empty() ? DefaultTimWidths : dims.Widths);
  SetSettingText(cvTimDepths, dims.Depths.empty() ? DefaultTimDepths : dims.Depths);
  FillStdTimberSizes();
}

void TBeamTimberPage::ShowHints() {
  coTimWidth->setToolTip(AutoSize(coTimWidth->currentText())
                             ? "? = width will be recalculated when necessary"
                             : "Enter overall width of members(s)\r\nmaking up this beam. "
                               "?=calculate");
  coTimDepth->setToolTip(
      AutoSize(coTimDepth->currentText()) ? "? = depth will be recalculated when necessary" : "");
}

void TBeamTimberPage::SizeChanged() {
  if (fFilling)
    return;
  ShowHints();
  Mark();
}

void TBeamTimberPage::DepthChanged() {
  if (fFilling)
    return;
  // Only a depth the user typed as "?..." becomes "?"; a held "? 300" stays as it is while
  // other fields change.
  if (AutoSize(coTimDepth->currentText()) && coTimDepth->currentText() != "?") {
    const QSignalBlocker quiet(coTimDepth);
    coTimDepth->setEditText("?");
  }
  SizeChanged();
}

void TBeamTimberPage::WidthChanged() {
  if (fFilling)
    return;
  const QString width = coTimWidth->currentText();
  if (AutoSize(width)) {
    if (width != "?") {
      const QSignalBlocker quiet(coTimWidth);
      coTimWidth->setEditText("?");
    }
  } else {
    // "2no 47" names two members of 47 mm.
    const QString head = width.left(3).toUpper();
    for (int n = 2; n <= 4; ++n)
      if (head == QString("%1NO").arg(n))
        rgTimMembers->button(n)->setChecked(true);
  }
  ShowHints();
  Mark();
}

void TBeamTimberPage::EValue() {
  if (!Glulam() && lbTimSpecies->currentRow() >= 0) {
    int e = TimberEValue(lbTimSpecies->currentRow(), std::max(0, rgTimMembers->checkedId()));
    if (cbTimWet->isChecked())
      e = WetTimberEValue(e);
    aseTimEvalue->Show(e);
  }
  SizeChanged();
}

void TBeamTimberPage::GlulamChanged(bool BuildUp) {
  if (fFilling || !Glulam())
    return;
  ShowGlulam(BuildUp);
  Mark();
}

void TBeamTimberPage::ShowGlulam(bool BuildUp) {
  {
    const QSignalBlocker quietWidth(coTimWidth);
    const QSignalBlocker quietDepth(coTimDepth);
    // The depth held stays shown as it is until the user gives a build-up: one its laminations
    // do not make is named at Apply, never shown or saved as theirs.
    if (BuildUp) {
      const int lams = StrToIntLoose(Std(acoTimGlulamlLams->currentText()));
      const int thk = StrToIntLoose(Std(acoTimGlulamLamThk->currentText()));
      coTimDepth->setEditText(QString::number(lams * thk) + "mm");
      fGlulamDepthHeld = false;
    }
    coTimWidth->setEditText(acoTimGlulamWidth->currentText());
  }
  coTimDepth->setEnabled(false);
  coTimWidth->setEnabled(false);
  // The grade shown, and its E, are the glulam grade's own entry of the grade list: the one
  // Apply stores and the design takes. A GL grade is never shown with the E of another class.
  // The glulam box lists only grades of that list, so the entry is there; were it not, the class
  // at the grade's position among the first three is shown.
  const QString grade = acoTimGlulamGrade->currentText();
  auto found = lbTimSpecies->findItems(grade, Qt::MatchExactly);
  if (found.isEmpty())
    found = lbTimSpecies->findItems(acoTimGlulamGrade->currentIndex() == 2   ? "C30"
                                    : acoTimGlulamGrade->currentIndex() == 1 ? "C24"
                                                                             : "C16",
                                    Qt::MatchExactly);
  if (!found.isEmpty())
    lbTimSpecies->setCurrentItem(found.first());
  if (lbTimSpecies->currentRow() >= 0)
    aseTimEvalue->Show(TimberEValue(lbTimSpecies->currentRow(), 0));
  aseTimEvalue->setEnabled(false);
}

void TBeamTimberPage::GradeTabChanged() {
  const bool glulam = Glulam();
  if (glulam) {
    // Gathering shows the item's own depth; the user turning a member into glulam gives it the
    // depth of its laminations.
    ShowGlulam(!fFilling);
    aseTimEvalue->setEnabled(false);
    cbTimFlitch->setChecked(false);
    FlitchClicked();
    cbTimFlitch->setEnabled(false);
    cbTimWet->setChecked(false);
    cbTimWet->setEnabled(false);
    gbFlitch->setEnabled(false);
    for (QAbstractButton* b : rgTimMembers->buttons())
      b->setEnabled(false);
  } else {
    for (QWidget* w : {static_cast<QWidget*>(coTimWidth), static_cast<QWidget*>(coTimDepth),
                       static_cast<QWidget*>(aseTimEvalue), static_cast<QWidget*>(cbTimWet),
                       static_cast<QWidget*>(cbTimFlitch), static_cast<QWidget*>(gbFlitch)})
      w->setEnabled(true);
    for (QAbstractButton* b : rgTimMembers->buttons())
      b->setEnabled(true);
    if (!fFilling)
      EValue();
  }
  Mark();
}

void TBeamTimberPage::FlitchClicked() {
  const bool on = cbTimFlitch->isChecked();
  const bool wasFilling = fFilling;
  fFilling = true;
  if (on) {
    if (aeTimFlitchThick->text().isEmpty() || aeTimFlitchThick->text() == "N/A")
      aeTimFlitchThick->setText("10");
    if (aeTimFlitchHeight->text().isEmpty() || aeTimFlitchHeight->text() == "N/A")
      aeTimFlitchHeight->setText("D-25");
    rgTimMembers->button(2)->setChecked(true);
    cbTimWet->setChecked(false);
    gbFlitch->setStyleSheet("QGroupBox#gbFlitch { border: 1px solid red; }");
  } else if (acoFlitchBolts->currentText().isEmpty()) {
    acoFlitchBolts->setEditText("12");
  }
  if (!on)
    gbFlitch->setStyleSheet("");
  fFilling = wasFilling;
  cbTimWet->setEnabled(!on && !Glulam());
  for (QWidget* w :
       {static_cast<QWidget*>(aeTimFlitchThick), static_cast<QWidget*>(aeTimFlitchHeight),
        static_cast<QWidget*>(acoFlitchBolts)})
    w->setEnabled(on);
  gbFlitch->setVisible(on);
  Mark();
}

void TBeamTimberPage::Gather(int ItemId) {
  fItemId = ItemId;
  if (ItemId <= 0) {
    TimData = nullptr;
    return;
  }
  TimData = reinterpret_cast<TBeamTimberData*>(SendToMainWindow(WM_GETTIMBEAMDATA, ItemId, 0));
  if (TimData == nullptr) {
    ShowTaskWarning("Error", "Could not find timber beam data for item " + std::to_string(ItemId));
    return;
  }
  fFilling = true;
  fFactorFault.clear();
  fSplitEdited = false;
  fGlulamDepthHeld = TimData->IsGlulam;
  const TBeamTimberData& d = *TimData;
  ShowStoredText(coTimWidth, d.bXP);
  ShowStoredText(coTimDepth, d.dXP);
  ShowStoredText(coTimMaxDefSpan, d.SpanMaxDefXP);
  ShowStoredText(coTimMaxDefCantR1, d.CantR1MaxDefXP);
  ShowStoredText(coTimMaxDefCantR2, d.CantR2MaxDefXP);
  enTimFlag->Show(d.FlagIf);

  cbTimFlitch->setChecked(d.Flitched);
  if (d.Flitched) {
    ShowStoredText(aeTimFlitchThick, d.fbXP);
    ShowStoredText(aeTimFlitchHeight, d.fdXP);
    // The factor is shown as held and left as it is until the split is edited.
    if (!fDeadLive)
      if (auto* bearings =
              reinterpret_cast<TBearings*>(SendToMainWindow(WM_GETTIMBEAMBEARINGS, ItemId, 0)))
        fFactorFault = ShowLoadFactorSplit(bearings->Data, aseTimFlitchDeadPC, aseTimFlitchLivePC);
    // A diameter the list does not offer (a file's, or none) and a text the file gave that was
    // refused are shown as held, never as M12: Apply names one that is no diameter, and an Apply
    // of another field does not put M12 in its place without a word.
    const QString bolts =
        d.Unread.Holds("fo") ? QStr(d.Unread.Saved("fo", "")) : QString::number(d.fBoltDiam);
    if (FlitchBolts.contains(bolts))
      acoFlitchBolts->setCurrentIndex(FlitchBolts.indexOf(bolts));
    else
      acoFlitchBolts->setEditText(bolts);
    aseTimFlitchOffset->setValue(d.fBoltOffset);
  } else {
    aeTimFlitchThick->setText("N/A");
    aeTimFlitchHeight->setText("N/A");
  }
  FlitchClicked();
  fFilling = true;

  if (d.Members >= 0 && d.Members <= 4)
    rgTimMembers->button(d.Members)->setChecked(true);
  lbTimSpecies->setCurrentRow(d.GradeNo >= 0 && d.GradeNo < lbTimSpecies->count() ? d.GradeNo : 0);
  cbTimWet->setChecked(d.Wet);
  aseTimEvalue->Show(d.ENet);
  if (d.K3value >= 0 && d.K3value <= 3)
    rgTimK3->button(d.K3value)->setChecked(true);
  acoTimLLClass->setCurrentIndex(LLClassPosition(d.LLClass));

  // A grade shown as held for the last member is no choice for this one.
  for (int i = acoTimGlulamGrade->count() - 1; i >= 0; --i)
    if (!GlulamGradeFault(Std(acoTimGlulamGrade->itemText(i))).empty())
      acoTimGlulamGrade->removeItem(i);
  if (acoTimGlulamGrade->currentIndex() < 0)
    acoTimGlulamGrade->setCurrentIndex(acoTimGlulamGrade->findText("C24"));
  if (d.IsGlulam) {
    pcTimGrade->setCurrentIndex(1);
    // The member's grade, or the glulam grade the file gave and was refused: one that is no
    // glulam grade is shown as held and named at Apply, never shown or applied as C24 without a
    // word. A glulam grade the grade list lacks was substituted (and said so): that one is shown.
    std::string held = d.Unread.Holds("tug") ? d.Unread.Saved("tug", "") : d.ListedGradeText();
    if (held.empty())
      held = GlulamGradeName(d.GlulamGrade);
    QString grade = QStr(held);
    if (acoTimGlulamGrade->findText(grade) < 0) {
      if (GlulamGradeFault(held).empty())
        grade = "C24";
      else
        acoTimGlulamGrade->addItem(grade);
    }
    acoTimGlulamGrade->setCurrentIndex(acoTimGlulamGrade->findText(grade));
    const auto found = lbTimSpecies->findItems(grade, Qt::MatchExactly);
    if (!found.isEmpty())
      lbTimSpecies->setCurrentItem(found.first());
    acoTimGlulamlLams->setEditText(QString::number(d.GlulamLamCt));
    acoTimGlulamLamThk->setEditText(QString::number(d.GlulamLamThk));
    // The width as held: one that is no glulam width is named at Apply, never shown as another.
    ShowStoredText(acoTimGlulamWidth, TrimStr(d.bXP));
  } else {
    pcTimGrade->setCurrentIndex(0);
  }
  cbTimDetails->setChecked(d.ShowDetails);
  SetMemoLines(memTimNotes, d.Notes);
  ShowHints();
  fFilling = false;
  if (d.IsGlulam) {
    fFilling = true; // the tab handling shows the glulam sizes without marking a change
    GradeTabChanged();
    fFilling = false;
  }
}

std::string TBeamTimberPage::CheckInput() {
  // A load factor held as read (refused, or outside 1.4 to 1.6) is none the flitch beam and its
  // bearings are designed with: it stays as it is until the user gives a split.
  if (cbTimFlitch->isChecked() && !fDeadLive && !fSplitEdited && !fFactorFault.empty()) {
    aseTimFlitchDeadPC->setFocus();
    return fFactorFault;
  }
  // A whole number typed as a decimal or not a number stays as typed and is named here.
  for (const auto& [box, name, unit] :
       {std::tuple<TWholeBox*, const char*, const char*>{aseTimEvalue, "E", " N/mm2"},
        {aseTimFlitchOffset, "Bolt offset", " mm"},
        {aseTimFlitchDeadPC, "Dead load", "%"},
        {aseTimFlitchLivePC, "Live load", "%"},
        {enTimFlag, "Highlight values above", "%"}})
    if (box->isEnabled())
      if (std::string fault = box->Fault(name, unit); !fault.empty()) {
        box->setFocus();
        return fault;
      }
  struct TField {
    QWidget* Field;
    QString Text;
    const char* Name;
    TTypedFault Fault;
    bool Whole = false; // the fault's message is the whole sentence, the field named in it
  };
  std::vector<TField> fields;
  // Each text is checked as the item will hold it (file form); a typed text that could mean two
  // numbers is told first. The message quotes the text as typed.
  const auto size = [&](QWidget* w, const QString& t, const std::string& stored, const char* name) {
    fields.push_back({w, t, name, SizeFault(t, stored)});
  };
  // A limit of a part the beam has (by its lengths as held) must be given: the design takes no
  // limit in place of an empty one.
  const auto hasPart = [this](unsigned LengthMsg) {
    return !(SendMainMsgGetFloat(LengthMsg, fItemId, 0) <= 0);
  };
  const auto limit = [&](QComboBox* w, const char* name, unsigned LengthMsg) {
    const std::string stored = StoredTextOf(w);
    // Read as the design reads a limit of a part 1 m long.
    const std::string typed = Std(w->currentText());
    TTypedFault fault = TypedFault(w->currentText(), stored, [](const std::string& Held) {
      return TBeamLoadList::LengthExpr(1.0, Held);
    });
    if (!fault && TrimStr(stored).empty() && hasPart(LengthMsg))
      fault = QuotingTyped(typed, "a deflection limit must be given");
    if (!fault)
      fault = QuotingTyped(typed, TimberLimitFault(stored, 0));
    fields.push_back({w, w->currentText(), name, fault});
  };
  // A glulam member's sizes are whole numbers of mm and laminations, within what a glulam member
  // is made of: a value outside is named, never replaced by another.
  // Told in the words of the page's number boxes ("E "12.5" is not a whole number", "... is
  // outside the range ...").
  const auto whole = [&](QComboBox* w, const char* name, int Least, int Most, const char* unit) {
    const std::string typed = Std(w->currentText());
    const std::string t = TrimStr(typed);
    const bool digits = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    const std::string quoted = std::string(name) + " \"" + typed + "\" ";
    std::string fault;
    double v = 0;
    if (t.empty())
      fault = std::string(name) + " not entered";
    else if (std::string c = ControlCharFault(typed); !c.empty())
      fault = std::string(name) + " " + c;
    else if (std::string two = TwoNumbersFault(typed); !two.empty())
      fault = std::string(name) + " " + two;
    else if (!TryDotStrToFloat(TypedTextToStored(typed), v))
      fault = quoted + "is not a number";
    else if (v != std::trunc(v))
      fault = quoted + "is not a whole number";
    else if (fault = RangeFaultText(name, v, Least, Most, unit, false); fault.empty() && !digits)
      fault = quoted + "is not a whole number"; // written with a sign, a point or an exponent
    fields.push_back({w, w->currentText(), name, {typed, fault}, true});
    return fault.empty() ? static_cast<int>(v) : -1;
  };
  if (Glulam()) {
    // The grade's check quotes the text it is given, here the text as typed.
    const std::string grade = Std(acoTimGlulamGrade->currentText());
    fields.push_back({acoTimGlulamGrade,
                      acoTimGlulamGrade->currentText(),
                      "Glulam grade",
                      {grade, GlulamGradeFault(grade)}});
    whole(acoTimGlulamWidth, "Glulam width", NarrowestGlulam, WidestGlulam, " mm");
    const int lams =
        whole(acoTimGlulamlLams, "Number of laminations", FewestLaminations, MostLaminations, "");
    const int thk = whole(acoTimGlulamLamThk, "Lamination thickness", ThinnestLamination,
                          ThickestLamination, " mm");
    // The depth is that of the laminations, by the design's own rule; the box cannot be typed
    // into, so the laminations are where the user mends it.
    if (lams > 0 && thk > 0) {
      const QString shown = coTimDepth->currentText();
      const std::string depth = StoredTextOf(coTimDepth);
      TTypedFault fault = SizeFault(shown, depth);
      if (!fault)
        fault = QuotingTyped(Std(shown), GlulamDepthFault(depth, lams, thk));
      fields.push_back({acoTimGlulamlLams, shown, "Depth", fault});
    }
  } else {
    size(coTimWidth, coTimWidth->currentText(), StoredTextOf(coTimWidth), "Width");
    size(coTimDepth, coTimDepth->currentText(), StoredTextOf(coTimDepth), "Depth");
  }
  limit(coTimMaxDefSpan, "Span deflection limit", WM_GETBEAMSPAN);
  limit(coTimMaxDefCantR1, "Cant. R1 deflection limit", WM_GETLHCANTLEN);
  limit(coTimMaxDefCantR2, "Cant. R2 deflection limit", WM_GETRHCANTLEN);
  if (cbTimFlitch->isChecked()) {
    size(aeTimFlitchThick, aeTimFlitchThick->text(), StoredTextOf(aeTimFlitchThick),
         "Flitch plate thickness");
    // The plate depth is an expression in the timber depth D, tried at a depth of 300 mm.
    fields.push_back(
        {aeTimFlitchHeight, aeTimFlitchHeight->text(), "Flitch plate depth",
         SizeFault(aeTimFlitchHeight->text(), StoredTextOf(aeTimFlitchHeight),
                   [](const std::string& Held) { return ReplaceAllStr("D", "300", Held); })});
    // Bolts left empty are M12; a text that is no whole diameter would be designed as no bolt
    // (the project file refuses the same text).
    if (!TrimStr(Std(acoFlitchBolts->currentText())).empty())
      whole(acoFlitchBolts, "Bolts", 1, MaxFlitchBoltDiameter, " mm");
  }
  for (const TField& f : fields)
    if (f.Fault) {
      f.Field->setFocus();
      if (f.Whole)
        return f.Fault.Message;
      // A fault that quotes the text as typed follows the field's name, as every number box
      // says it ("Depth "1.000" could be read as two numbers"); one that quotes a part of it
      // (the number at fault in a longer text) follows the text, quoted whole.
      const std::string typed = Std(f.Text);
      if (f.Fault.Quoted == typed)
        return std::string(f.Name) + " " + f.Fault.Message;
      return std::string(f.Name) + " \"" + typed + "\": " + f.Fault.Message;
    }
  return "";
}

void TBeamTimberPage::Scatter(int ItemId) {
  if (ItemId <= 0 || TimData == nullptr)
    return;
  TBeamTimberData& d = *TimData;
  d.bXP = StoredTextOf(coTimWidth);
  d.dXP = StoredTextOf(coTimDepth);
  // Held as shown: an empty limit stays empty (Apply has named it where the beam uses it).
  d.SpanMaxDefXP = StoredTextOf(coTimMaxDefSpan);
  d.CantR1MaxDefXP = StoredTextOf(coTimMaxDefCantR1);
  d.CantR2MaxDefXP = StoredTextOf(coTimMaxDefCantR2);
  d.Members = std::max(0, rgTimMembers->checkedId());
  d.GradeNo = lbTimSpecies->currentRow();
  d.ENet = aseTimEvalue->value();
  d.K3value = std::max(0, rgTimK3->checkedId());
  d.Wet = cbTimWet->isChecked();
  d.LLClass = LLClassOfPosition(acoTimLLClass->currentIndex());
  d.IsGlulam = Glulam();
  if (d.IsGlulam) {
    const QString grade = acoTimGlulamGrade->currentText();
    d.GlulamGrade = GlulamGradeOfName(Std(grade));
    const auto found = lbTimSpecies->findItems(grade, Qt::MatchExactly);
    d.GradeNo = found.isEmpty() ? d.GradeNo : lbTimSpecies->row(found.first());
    d.GlulamLamCt = std::max(3, StrToIntLoose(Std(acoTimGlulamlLams->currentText())));
    d.GlulamLamThk = StrToIntLoose(Std(acoTimGlulamLamThk->currentText()));
    if (d.GlulamLamThk < 10)
      d.GlulamLamThk = 33;
    const int width = StrToIntLoose(Std(acoTimGlulamWidth->currentText()));
    d.bXP = width > 37 ? std::to_string(width) : std::to_string(DefaultGlulamWidth);
    // A depth held is kept as held (Apply has found it is the laminations' own, or left to the
    // choice); a build-up given here is stored as its depth.
    if (!fGlulamDepthHeld)
      d.dXP = std::to_string(d.GlulamLamCt * d.GlulamLamThk);
  }
  d.FlagIf = enTimFlag->value();
  d.ShowDetails = cbTimDetails->isChecked();
  d.Flitched = cbTimFlitch->isChecked();
  if (d.Flitched) {
    d.fbXP = StoredTextOf(aeTimFlitchThick);
    d.fdXP = StoredTextOf(aeTimFlitchHeight);
    if (acoFlitchBolts->currentText().isEmpty())
      acoFlitchBolts->setEditText("12");
    d.fBoltDiam = StrToIntLoose(Std(acoFlitchBolts->currentText()));
    if (!fDeadLive && fSplitEdited) {
      fFactorFault.clear();
      const int dead = aseTimFlitchDeadPC->value();
      const int live = 100 - dead;
      SetFlitchDeadPercent(dead);
      if (auto* bearings =
              reinterpret_cast<TBearings*>(SendToMainWindow(WM_GETTIMBEAMBEARINGS, ItemId, 0))) {
        bearings->Data.Factor =
            (static_cast<float>(dead) * 1.4f + static_cast<float>(live) * 1.6f) / 100.0f;
        bearings->Data.Unread.Forget("1f");
        bearings->Data.Unread.Forget("2f");
      }
      emit FlitchDeadSplitChanged(dead);
    }
  }
  d.fBoltOffset = aseTimFlitchOffset->value();
  d.Notes = MemoLines(memTimNotes);
  // The page has set every number of the member: none read from the file is kept any more.
  d.Unread.Clear();
}
