// A bearing page of the beam editor: see BeamBearingPage.h.
#include "beam/ui/BeamBearingPage.h"

#include "beam/ui/MasonryDlg.h"
#include "design/BS5628.h"
#include "design/BaseSteelSec.h"
#include "design/BeamSteelData.h"
#include "design/Bearings.h"
#include "design/SteelSectionList.h"
#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/RangeFault.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/StoredTextFields.h"
#include "foundation/ui/TypedNumbers.h"
#include "projects/ui/NoteButtons.h"
#include "shell/KVMessages.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Shows and edits the bearings of a beam's two ends, for either its steel or its timber member.
// Gather fetches the member's bearing data from the main window and fills the fields from it,
// CheckInput names the first field that cannot be used, and Scatter writes the fields back into
// the same data. Between them user edits go through Mark, which signals a change unless fFilling
// says the page itself is setting fields. The pointer to the data is kept from Gather to Scatter
// and is not owned here. Ends are numbered 1 and 2 and index the arrays of the data and of the
// page directly.
constexpr double MostMasonryStrength = 999.0;
// A bearing plate thicker than this is no plate the timber page offers.
constexpr int ThickestTimberPlate = 70;
// Background of a masonry strength that still stands for a masonry reference; ShowMasonry sets it
// and MasonryLeft takes it away.
const char* const MoneyGreen = "background-color: rgb(192, 220, 192);";
const QString Gap = QString(QChar(0xA0)).repeated(3);

QString QStr(const std::string& s) {
  return QString::fromStdString(s);
}

// The non-breaking space keeps the number and its unit together on one line.
QString Reaction(float kN) {
  return QStr(FloatStrFixed(static_cast<double>(kN), 2, false)) + QChar(0xA0) + "kN";
}

// A text a box cannot take, kept in it as typed text is: its Fault names it.
void ShowHeldText(TWholeBox* Box, const QString& Text) {
  // The box's own line edit (the spin box keeps its accessor to itself).
  if (auto* edit = Box->findChild<QLineEdit*>())
    edit->setText(Text);
  Box->interpretText();
}

} // namespace

// Shows the load factor as a split in whole percent and returns the factor's fault, empty when it
// has none. The factor runs from 1.4 (all dead) to 1.6 (all live), so each percent of live load is
// worth 0.002.
std::string ShowLoadFactorSplit(const TBearingData& Data, TWholeBox* Dead, TWholeBox* Live) {
  const std::string fault = Data.LoadFactorFault();
  if (fault.empty()) {
    // 1.4 all dead, 1.6 all live.
    const float factor = Data.Factor == 0 ? 1.4f : Data.Factor;
    // A factor of 1.5 gives 0.1 * 500 = 50 % live and so 50 % dead. Rounding is needed because 1.4
    // and 1.5 are not exact as floats, and cutting off could lose a percent.
    const int live = static_cast<int>(std::lround((factor - 1.4f) * 500.0f));
    Live->Show(live);
    Dead->Show(100 - live);
    return fault;
  }
  // A faulty factor that is still a number is shown as the split it would mean, even outside 0 to
  // 100: 1.7 gives 150 live and -50 dead. The bound of 1e6 keeps the product within what lround
  // can return as a long.
  long double factor = 0;
  if (TryDotStrToExtended(TrimStr(Data.LoadFactorText()), factor) && std::fabs(factor) < 1e6L) {
    const long live = std::lround(static_cast<double>((factor - 1.4L) * 500.0L));
    ShowHeldText(Live, QString::number(live));
    ShowHeldText(Dead, QString::number(100 - live));
  } else {
    // A text that is no number has no split to show, so both boxes are left empty and stay
    // unreadable until the user types a share.
    ShowHeldText(Live, QString());
    ShowHeldText(Dead, QString());
  }
  return fault;
}

// Builds an object name from a stem: %1 becomes Tim or Stl and the end's number is added when
// there is one, so "ase%1BearWid" for end 1 of the timber page is "aseTimBearWid1".
QString TBeamBearingPage::Name(const char* Stem, int End) const {
  QString name = QString(Stem).arg(fTimber ? "Tim" : "Stl");
  return End > 0 ? name + QString::number(End) : name;
}

TBeamBearingPage::TBeamBearingPage(bool Timber, QWidget* Parent)
    : TBeamEditPage(Parent), fTimber(Timber) {
  setObjectName(Timber ? "Page4" : "Page2");

  lReactions = new QLabel(this);
  lReactions->setObjectName(Name("l%1BearReactStr"));
  lSection = new QLabel(this);
  lSection->setTextFormat(Qt::PlainText); // a section name from the data file
  lSection->setObjectName(Name("l%1BearSection"));

  gbLoadSplit = new QGroupBox("Assumed load split", this);
  gbLoadSplit->setObjectName(Name("gb%1LoadSplit"));
  aseBearDead = new TWholeBox(gbLoadSplit, qPrintable(Name("ase%1BearDead")), 0, 100, 1);
  aseBearLive = new TWholeBox(gbLoadSplit, qPrintable(Name("ase%1BearLive")), 0, 100, 1);
  auto* split = new QHBoxLayout(gbLoadSplit);
  split->addWidget(new QLabel("Dead", gbLoadSplit));
  split->addWidget(aseBearDead);
  split->addWidget(new QLabel("% Live", gbLoadSplit));
  split->addWidget(aseBearLive);
  split->addWidget(new QLabel("%", gbLoadSplit));
  // Either box edited gives the other its share, also when the number typed is the one the box
  // held before a text it could not take was shown in it.
  const auto deadEdited = [this](int Dead) {
    // Gather and SetDeadSplit set both boxes themselves; without this test their values would
    // count as a split the user gave.
    if (fFilling)
      return;
    // From here on Scatter writes the factor from the boxes, and CheckInput no longer reports the
    // fault of the factor that was held.
    fSplitEdited = true;
    // Blocks the other box's signals while it takes its share, or its own handler would answer and
    // set this box again.
    const QSignalBlocker quiet(aseBearLive);
    aseBearLive->Show(100 - Dead);
    if (fTimber)
      emit DeadSplitChanged(Dead);
    Mark();
  };
  const auto liveEdited = [this](int Live) {
    if (fFilling)
      return;
    fSplitEdited = true;
    const QSignalBlocker quiet(aseBearDead);
    aseBearDead->Show(100 - Live);
    if (fTimber)
      emit DeadSplitChanged(100 - Live);
    Mark();
  };
  connect(aseBearDead, &QSpinBox::valueChanged, this, deadEdited);
  connect(aseBearLive, &QSpinBox::valueChanged, this, liveEdited);
  // valueChanged stays silent when the number typed equals the value the box already had. This
  // handler steps in only while the other box is unreadable; otherwise valueChanged has done the
  // work.
  connect(aseBearDead, &TWholeBox::TextEdited, this, [this, deadEdited] {
    if (aseBearDead->Readable() && !aseBearLive->Readable())
      deadEdited(aseBearDead->value());
    Mark();
  });
  connect(aseBearLive, &TWholeBox::TextEdited, this, [this, liveEdited] {
    if (aseBearLive->Readable() && !aseBearDead->Readable())
      liveEdited(aseBearLive->value());
    Mark();
  });

  btCopyToR2 = new QPushButton("Copy values to R2", this);
  btCopyToR2->setObjectName(Name("bt%1CopyToR2"));
  // In a dialog a push button is an auto-default button, so Enter pressed in a field could trigger
  // it; the page's other plain buttons are set the same way.
  btCopyToR2->setAutoDefault(false);
  connect(btCopyToR2, &QPushButton::clicked, this, [this] { CopyToR2(); });

  auto* top = new QHBoxLayout;
  top->addWidget(lReactions, 1);
  top->addWidget(gbLoadSplit);
  auto* ends = new QHBoxLayout;
  auto* endsHolder = new QWidget(this);
  // The layout has to be installed before BuildEnd runs, which adds each end's group through the
  // holder's layout.
  endsHolder->setLayout(ends);
  BuildEnd(1, endsHolder);
  BuildEnd(2, endsHolder);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lSection, 1);
  bottom->addWidget(btCopyToR2);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(endsHolder, 1);
  layout->addLayout(bottom);
}

// Builds the widgets of one end and connects them. Handlers capture the end's number, so the same
// code serves both ends.
void TBeamBearingPage::BuildEnd(int End, QWidget* Into) {
  TEnd& e = EndAt(End);
  e.Group = new QGroupBox(QString("R%1").arg(End), Into);
  e.Group->setObjectName(Name("gb%1Bear", End));
  Into->layout()->addWidget(e.Group);
  auto* grid = new QGridLayout(e.Group);

  // The position in these lists is the bearing type itself: BearTypeOfEnd returns it and it is
  // compared with the bt constants, so the order may not change on its own.
  const QStringList captions = {"None", "User defined", "Padstone", "Bearing plate"};
  const char* stems[] = {"rb%1BearNone", "rb%1BearUser", "rb%1BearPadstone", "rb%1BearPlate"};
  auto* types = new QHBoxLayout;
  for (int t = 0; t < 4; ++t) {
    e.Types[static_cast<std::size_t>(t)] = new QRadioButton(captions[t], e.Group);
    e.Types[static_cast<std::size_t>(t)]->setObjectName(Name(stems[t], End));
    types->addWidget(e.Types[static_cast<std::size_t>(t)]);
    // clicked comes from the user only, not from setChecked, so ShowBearType can set the buttons
    // without running TypeChosen again.
    connect(e.Types[static_cast<std::size_t>(t)], &QRadioButton::clicked, this,
            [this, End, t] { TypeChosen(End, t); });
  }
  grid->addLayout(types, 0, 0, 1, 4);

  e.Masonry = new TDecimalBox(e.Group, qPrintable(Name("ase%1BearMasonry", End)), 3, 0,
                              MostMasonryStrength);
  e.Masonry->setSingleStep(0.1);
  e.Wizard = new QPushButton("...", e.Group);
  e.Wizard->setObjectName(Name("bt%1BearMasonry", End));
  e.Wizard->setToolTip("Masonry strength wizard");
  e.Wizard->setAutoDefault(false);
  // A width of 0 is no bearing: the project file refuses it, and the beam would reopen with its
  // bearing not designed.
  e.Width = new TWholeBox(e.Group, qPrintable(Name("ase%1BearWid", End)), 1, MostBearingSize, 1);
  // Unlike the width, a length of 0 is allowed: it asks the bearing design to work the length out.
  e.Length = new TWholeBox(e.Group, qPrintable(Name("ase%1BearLen", End)), 0, MostBearingSize, 1);
  e.Length->setToolTip("Double click to reset to zero");
  e.Plate = new TWholeBox(e.Group, qPrintable(Name("ase%1BearPlate", End)), 0, MostBearingSize, 1);
  e.PlateCaption = new QLabel("Plate thickness", e.Group);
  e.ReqdLen = new QLabel(e.Group);
  e.ReqdLen->setObjectName(Name("l%1ReqdLen", End));
  e.ReqdLen->setToolTip("Minimum length required");
  e.ReqdThk = new QLabel(e.Group);
  e.ReqdThk->setObjectName(Name("l%1ReqdThk", End));
  e.ReqdThk->setToolTip("Minimum plate thk required");
  e.Recalc = new QPushButton("Recalc", e.Group);
  e.Recalc->setObjectName(Name("bt%1Recalc", End));
  e.Recalc->setToolTip("Calculate");
  e.Recalc->setAutoDefault(false);
  e.Unreinforced = new QCheckBox("Unreinforced padstone", e.Group);
  e.Unreinforced->setObjectName(Name("cb%1Unreinforced", End));

  grid->addWidget(new QLabel("Masonry (N/mm2)", e.Group), 1, 0);
  grid->addWidget(e.Masonry, 1, 1);
  grid->addWidget(e.Wizard, 1, 2);
  grid->addWidget(new QLabel("Width (mm)", e.Group), 2, 0);
  grid->addWidget(e.Width, 2, 1);
  grid->addWidget(new QLabel("Length (mm)", e.Group), 3, 0);
  grid->addWidget(e.Length, 3, 1);
  grid->addWidget(e.ReqdLen, 3, 2);
  grid->addWidget(e.PlateCaption, 4, 0);
  grid->addWidget(e.Plate, 4, 1);
  grid->addWidget(e.ReqdThk, 4, 2);
  grid->addWidget(e.Unreinforced, 5, 0, 1, 2);
  grid->addWidget(e.Recalc, 5, 2);

  auto* add = new QGroupBox("Additional load", e.Group);
  add->setObjectName(Name("gb%1AddLoad", End));
  e.IncAddLoad = new QCheckBox("Desc:", add);
  e.IncAddLoad->setObjectName(Name("cb%1AddLoad", End));
  e.AddDesc = new QLineEdit(add);
  e.AddDesc->setObjectName(Name("ed%1AddLoadDesc", End));
  e.AddDead = new QLineEdit(add);
  e.AddDead->setObjectName(Name("ae%1AddLoadDead", End));
  // The grey 0.00 is only a hint. A field left empty is refused by CheckInput while the additional
  // load is in use.
  e.AddDead->setPlaceholderText("0.00");
  e.AddLive = new QLineEdit(add);
  e.AddLive->setObjectName(Name("ae%1AddLoadLive", End));
  e.AddLive->setPlaceholderText("0.00");
  e.BFLoad = new QPushButton("B/F load", add);
  e.BFLoad->setObjectName(Name("bt%1BFLoad", End));
  e.BFLoad->setAutoDefault(false);
  auto* al = new QGridLayout(add);
  al->addWidget(e.IncAddLoad, 0, 0);
  al->addWidget(e.AddDesc, 0, 1, 1, 2);
  al->addWidget(e.AddDead, 1, 1);
  al->addWidget(e.AddLive, 1, 2);
  al->addWidget(e.BFLoad, 1, 0);
  grid->addWidget(add, 6, 0, 1, 4);

  e.Details = new QPlainTextEdit(e.Group);
  e.Details->setObjectName(Name("mem%1BearDetails", End));
  e.Notes = new TNoteButtons(e.Details, e.Group,
                             {Name("aco%1BearStdNotes", End), Name("bt%1BearUseNote", End),
                              Name("bt%1BearAddNote", End), Name("bt%1BearEditor", End)},
                             {nfText});
  connect(e.Notes, &TNoteButtons::LargeEditAccepted, this, [this, End] { DetailsEdited(End); });
  grid->addLayout(e.Notes->NewRow(), 7, 0, 1, 4);
  grid->addWidget(e.Details, 8, 0, 1, 4);
  grid->setRowStretch(8, 1);

  // Every edit marks the bearings changed.
  for (TWholeBox* s : {e.Width, e.Length, e.Plate}) {
    connect(s, &QSpinBox::valueChanged, this, [this] { Mark(); });
    connect(s, &TWholeBox::TextEdited, this, [this] { Mark(); });
  }
  connect(e.Masonry, &TDecimalBox::TextEdited, this, [this] { Mark(); });
  for (QLineEdit* l : {e.AddDesc, e.AddDead, e.AddLive})
    connect(l, &QLineEdit::textChanged, this, [this] { Mark(); });
  connect(e.Details, &QPlainTextEdit::textChanged, this, [this] { Mark(); });
  connect(e.Unreinforced, &QCheckBox::toggled, this, [this] { Mark(); });
  // The fields are switched before the change is signalled, so a listener finds them already in
  // their new state.
  connect(e.IncAddLoad, &QCheckBox::toggled, this, [this, End] {
    AddLoadToggled(End);
    Mark();
  });
  // MasonryLeft runs at each change of the value and drops the masonry reference once the strength
  // no longer matches it.
  connect(e.Masonry, &QDoubleSpinBox::valueChanged, this, [this, End] {
    MasonryLeft(End);
    Mark();
  });
  connect(e.Wizard, &QPushButton::clicked, this, [this, End] { MasonryWizard(End); });
  connect(e.Recalc, &QPushButton::clicked, this, [this, End] { RecalcEnd(End); });
  connect(e.BFLoad, &QPushButton::clicked, this,
          [this, End] { emit BroughtForwardRequested(End); });
  // A double click lands on the line edit inside the spin box, not on the box, so the filter goes
  // there and eventFilter recognises the box as the parent.
  for (TWholeBox* s : {e.Length, e.Plate})
    if (auto* edit = s->findChild<QLineEdit*>())
      edit->installEventFilter(this);
}

bool TBeamBearingPage::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::MouseButtonDblClick)
    for (int end = 1; end <= 2; ++end) {
      TEnd& e = EndAt(end);
      if (Watched->parent() == e.Length) {
        // The length goes back to the smallest length of the gathered data, the same floor Gather
        // applies, while the plate below goes to 0. Returning true keeps the line edit from
        // selecting a word.
        e.Length->Show(fMinLen);
        return true;
      }
      if (Watched->parent() == e.Plate) {
        e.Plate->Show(0);
        return true;
      }
    }
  return TBeamEditPage::eventFilter(Watched, Event);
}

// Switches between separate dead and live loads and a single load with an assumed split. Gather
// and Scatter both branch on this mode, so it has to be set before the page is filled.
void TBeamBearingPage::SetDeadLive(bool DeadLive) {
  fDeadLive = DeadLive;
  gbLoadSplit->setVisible(!DeadLive);
  // Disabling matters besides hiding: CheckInput skips split boxes that are not enabled.
  gbLoadSplit->setEnabled(!DeadLive);
  const QString hint =
      DeadLive ? "Additional live load on bearing (kN)" : "Additional load on bearing (kN)";
  for (int end = 1; end <= 2; ++end) {
    EndAt(end).AddLive->setToolTip(hint);
    AddLoadToggled(end);
  }
}

void TBeamBearingPage::Mark() {
  if (!fFilling)
    emit Changed();
}

// Reads the type from the radio buttons, which are its only store on the page; none of 1 to 3
// checked means 0, no bearing.
int TBeamBearingPage::BearTypeOfEnd(int End) const {
  const TEnd& e = fEnds[static_cast<std::size_t>(End)];
  for (int t = 3; t >= 1; --t)
    if (e.Types[static_cast<std::size_t>(t)]->isChecked())
      return t;
  return 0;
}

// Answers from the steel member's present section, asked for each time, so a section changed
// elsewhere is seen. Without an item, steel data or a section the answer is false.
bool TBeamBearingPage::SectionIsCHS() const {
  if (fTimber || fItemId <= 0)
    return false;
  const auto* steel =
      reinterpret_cast<TBeamSteelData*>(SendToMainWindow(WM_GETSTLBEAMDATA, fItemId, 0));
  const TBaseStlSection* section = steel ? SteelSectionAt(steel->StlSecIdx()) : nullptr;
  return section != nullptr && section->IsCHS();
}

void TBeamBearingPage::ShowBearType(int End, int Type) {
  // A circular hollow section sits on no padstone or plate: those ends are user defined.
  const bool chs = SectionIsCHS();
  // Both ends are switched whichever one is shown, because the two bearings carry the same
  // section.
  for (int end = 1; end <= 2; ++end)
    for (int t : {btPadstone, btBearingPlate})
      EndAt(end).Types[static_cast<std::size_t>(t)]->setEnabled(!chs);
  if (chs && (Type == btPadstone || Type == btBearingPlate))
    Type = btUserDefined;
  TEnd& e = EndAt(End);
  const bool onMasonry = Type == btPadstone || Type == btBearingPlate;
  for (QWidget* w : {static_cast<QWidget*>(e.Masonry), static_cast<QWidget*>(e.Width),
                     static_cast<QWidget*>(e.Length), static_cast<QWidget*>(e.Plate),
                     static_cast<QWidget*>(e.Wizard), static_cast<QWidget*>(e.IncAddLoad),
                     static_cast<QWidget*>(e.Recalc)})
    w->setEnabled(onMasonry);
  e.Unreinforced->setEnabled(Type == btPadstone);
  e.Notes->SetNotesEnabled(Type >= btUserDefined && Type <= btBearingPlate);
  // Radio buttons of one group cannot be unchecked by setChecked(false); it is checking the chosen
  // one that clears the others.
  for (int t = 0; t < 4; ++t)
    e.Types[static_cast<std::size_t>(t)]->setChecked(t == Type);
  if (Type == btPadstone) {
    e.PlateCaption->setText("Padstone height");
    e.Plate->setSingleStep(10);
    e.Plate->setToolTip(fTimber ? "Unreinforced padstones only" : "");
  } else {
    e.PlateCaption->setText("Plate thickness");
    e.Plate->setSingleStep(1);
    e.Plate->setToolTip("");
  }
  // The timber page looks at the type of R2, the steel page at that of R1 through its wizard
  // button, which is enabled above just for padstones and plates. Both read state set earlier in
  // this method, so this has to stay below it.
  btCopyToR2->setEnabled(
      fTimber ? (BearTypeOfEnd(2) == btPadstone || BearTypeOfEnd(2) == btBearingPlate)
              : EndAt(1).Wizard->isEnabled());
  // Needed after the tick box was enabled or disabled above, since the additional load's fields
  // depend on that as well as on the tick.
  AddLoadToggled(End);
  // Showing the type already shown is no change on the steel page; the timber page signals one
  // each time.
  if (Type != e.ShownType || fTimber) {
    e.ShownType = Type;
    Mark();
  }
}

void TBeamBearingPage::TypeChosen(int End, int Type) {
  TEnd& e = EndAt(End);
  // These types take no additional load. The tick is removed while it can still be seen, as
  // ShowBearType disables the box and Scatter stores the tick without looking at that.
  if (Type == btNone || Type == btUserDefined)
    e.IncAddLoad->setChecked(false);
  // The same box holds a padstone's height and a plate's thickness. A height of 150 left from a
  // padstone is no plate thickness, so it becomes 0, which leaves the size to the design.
  if (fTimber && Type == btBearingPlate && e.Plate->value() > ThickestTimberPlate)
    e.Plate->Show(0);
  ShowBearType(End, Type);
  e.Notes->Editor->setEnabled(Type != btNone);
  Mark();
}

void TBeamBearingPage::DetailsEdited(int End) {
  // Details written for an end without a bearing make it a user-defined bearing.
  if (BearTypeOfEnd(End) == btNone && !EndAt(End).Details->toPlainText().isEmpty())
    TypeChosen(End, btUserDefined);
}

void TBeamBearingPage::AddLoadToggled(int End) {
  TEnd& e = EndAt(End);
  // The tick may remain on a box that is disabled, so both are asked before the fields open.
  const bool on = e.IncAddLoad->isChecked() && e.IncAddLoad->isEnabled();
  e.AddDesc->setEnabled(on);
  e.AddLive->setEnabled(on);
  e.BFLoad->setEnabled(on);
  e.AddDead->setEnabled(on && fDeadLive);
  e.AddDead->setVisible(fDeadLive);
}

// Shows a strength together with the masonry reference it came from, or forgets the reference when
// the strength does not match it.
void TBeamBearingPage::ShowMasonry(int End, float Stress, const std::string& Ref) {
  TEnd& e = EndAt(End);
  const bool wasFilling = fFilling;
  // Without this, the box's valueChanged would reach MasonryLeft, which would compare the new
  // strength with the old reference. The earlier state is put back rather than false, because
  // Gather calls this in the middle of its own filling.
  fFilling = true;
  e.Masonry->Show(static_cast<double>(Stress));
  fFilling = wasFilling;
  // The value came from the masonry calculator when it is that reference's strength.
  const bool fromWizard = Stress > 0.1f && StandsForMasonryReference(Ref, Stress);
  fMasRef[static_cast<std::size_t>(End)] = fromWizard ? Ref : std::string();
  e.Masonry->setToolTip(fromWizard ? QStr(StripTextCodes(MasonryDescription(Ref))) : QString());
  e.Masonry->setStyleSheet(fromWizard ? MoneyGreen : "");
}

void TBeamBearingPage::MasonryWizard(int End) {
  // The wizard works on a copy, so leaving it without OK keeps the end's reference as it was.
  std::string ref = fMasRef[static_cast<std::size_t>(End)];
  if (MasonryStrengthWizard(ref, this) != mrOk)
    return;
  ShowMasonry(End, MasonryDesignStrength(ref), ref);
  // ShowMasonry is silent, so the change has to be signalled here.
  Mark();
}

void TBeamBearingPage::MasonryLeft(int End) {
  if (fFilling)
    return;
  TEnd& e = EndAt(End);
  // A strength typed over the calculator's value no longer stands for its masonry.
  if (!StandsForMasonryReference(fMasRef[static_cast<std::size_t>(End)], e.Masonry->value())) {
    fMasRef[static_cast<std::size_t>(End)].clear();
    e.Masonry->setToolTip("");
    e.Masonry->setStyleSheet("");
  }
}

void TBeamBearingPage::RecalcEnd(int End) {
  // Zero sizes make the bearing design work them out again. The design sizes a plate's thickness
  // and an unreinforced padstone's height, but takes a reinforced padstone's height as given:
  // a height the user gave stays, or the sheet would lose it and its reinforcement note.
  TEnd& e = EndAt(End);
  // Read before the apply below, which may fill the page again; the type is then asked once more,
  // and the height is only added when the end was a padstone before and still is one.
  const bool padstone = BearTypeOfEnd(End) == btPadstone;
  e.Length->Show(0);
  if (!padstone || e.Unreinforced->isChecked())
    e.Plate->Show(0);
  Mark();
  // The lines below use the design's results, so whoever handles this signal must have stored the
  // fields, run the design and refilled the page by the time it returns.
  emit ApplyRequested();
  // A padstone still without a height gets the one that spreads its load beyond the projection
  // the design has just worked out, as an unreinforced padstone's is sized: a padstone is never
  // left on the sheet without its height.
  if (padstone && fBearings != nullptr && BearTypeOfEnd(End) == btPadstone &&
      e.Plate->value() == 0) {
    e.Plate->Show(PadstoneHeightFor(fBearings->Data.ReqdThk[static_cast<std::size_t>(End)]));
    Mark();
    // The second apply carries the new height into the design and onto the sheet; the first one
    // ran without it.
    emit ApplyRequested();
  }
}

// Copies the masonry strength with its reference, the width and the unreinforced tick. R2 keeps
// its own bearing type, and its length is not copied but worked out by RecalcEnd, since its
// reaction may differ from that of R1.
void TBeamBearingPage::CopyToR2() {
  TEnd& r1 = EndAt(1);
  TEnd& r2 = EndAt(2);
  ShowMasonry(2, static_cast<float>(r1.Masonry->value()), fMasRef[1]);
  r2.Width->Show(r1.Width->value());
  r2.Unreinforced->setChecked(r1.Unreinforced->isChecked());
  Mark();
  RecalcEnd(2);
}

// Takes a split from outside without answering it: fFilling keeps the boxes' handlers from
// emitting DeadSplitChanged in return. Those handlers are then skipped, so fSplitEdited is set
// here by hand, or Scatter would not store the split.
void TBeamBearingPage::SetDeadSplit(int DeadPercent) {
  const bool wasFilling = fFilling;
  fFilling = true;
  fSplitEdited = true;
  aseBearDead->Show(DeadPercent);
  aseBearLive->Show(100 - DeadPercent);
  fFilling = wasFilling;
}

void TBeamBearingPage::SetBroughtForward(int End, int SourceId, int ReactNo,
                                         const std::string& Desc) {
  // An id of 0 means that nothing was picked, and the fields stay as they are.
  if (SourceId <= 0)
    return;
  TEnd& e = EndAt(End);
  const std::string ref = "#" + std::to_string(SourceId) + "R" + std::to_string(ReactNo);
  e.AddDesc->setText(QStr(Desc));
  // Reaction 1 of item 12 becomes "#12R1D" and "#12R1L" in the two fields, or plain "#12R1" in the
  // one field that a single load uses. The texts are references, not numbers, so the load can
  // follow the source item.
  if (fDeadLive) {
    e.AddDead->setText(QStr(ref + "D"));
    e.AddLive->setText(QStr(ref + "L"));
  } else {
    e.AddLive->setText(QStr(ref));
  }
  Mark();
}

void TBeamBearingPage::Gather(int ItemId) {
  fItemId = ItemId;
  if (ItemId <= 0) {
    // With the pointer dropped, a later Scatter or RecalcEnd cannot write to or read from the data
    // of an item shown before.
    fBearings = nullptr;
    return;
  }
  fBearings = reinterpret_cast<TBearings*>(
      SendToMainWindow(fTimber ? WM_GETTIMBEAMBEARINGS : WM_GETSTLBEAMBEARINGS, ItemId, 0));
  if (fBearings == nullptr) {
    ShowTaskWarning("Error", fTimber ? "No timber bearing data for item " + std::to_string(ItemId)
                                     : std::string("StlBearGather no data"));
    return;
  }
  // Set only after the early returns above, so none of them can leave the page silent; it is
  // cleared again at the very end.
  fFilling = true;
  // Fault and edit mark belong to the data shown last. Left standing, they would make Scatter
  // overwrite the new item's factor with a split nobody gave.
  fFactorFault.clear();
  fSplitEdited = false;
  TBearingData& d = fBearings->Data;
  fMinLen = d.MinLen;
  for (int end = 1; end <= 2; ++end)
    ShowBearType(end, d.BTyp[static_cast<std::size_t>(end)]);

  if (fDeadLive) {
    lReactions->setText("Factored reactions:  R1: " + Reaction(d.FactReact[1]) + Gap +
                        "R2: " + Reaction(d.FactReact[2]));
  } else {
    fFactorFault = ShowLoadFactorSplit(d, aseBearDead, aseBearLive);
    lReactions->setText("Unfactored reactions: R1: " + Reaction(d.UFReact[1]) + Gap +
                        "R2: " + Reaction(d.UFReact[2]));
  }

  for (int end = 1; end <= 2; ++end) {
    const auto n = static_cast<std::size_t>(end);
    TEnd& e = EndAt(end);
    ShowMasonry(end, d.MasonryStress[n], d.MasRef[n]);
    // A stored length below the data's smallest, such as 0, is shown as that smallest length.
    e.Length->Show(std::max(d.BearLen[n], d.MinLen));
    e.Width->Show(d.BearWid[n]);
    e.Plate->Show(d.BearHt[n]);
    e.Unreinforced->setChecked(d.UnreinfPS[n]);
    SetMemoLines(e.Details, d.Details[n]);
    e.ReqdLen->setText("(" + QString::number(d.ReqdLen[n]) + ")");
    e.ReqdThk->setText("(" + QStr(GradedNumberText(static_cast<double>(d.ReqdThk[n]))) + ")");
    e.IncAddLoad->setChecked(d.IncAddLoad[n]);
    e.AddDesc->setText(QStr(d.AddLoadDesc[n]));
    ShowStoredText(e.AddDead, fDeadLive ? d.AddLoadDeadXP[n] : std::string());
    ShowStoredText(e.AddLive, d.AddLoadLiveXP[n]);
    // toggled is emitted only when the tick changes, so the fields are set here for the case where
    // it stays the same.
    AddLoadToggled(end);
  }
  emit SummaryLines(QStr("R1: " + d.SummaryLine[1]), QStr("R2: " + d.SummaryLine[2]));

  std::string section;
  if (fTimber) {
    SendMainMsgGetStr(WM_GETTIMBEAMNAME, ItemId, section);
    lSection->setText(section.empty() ? QString() : QStr("Section size: " + section));
  } else {
    const auto* steel =
        reinterpret_cast<TBeamSteelData*>(SendToMainWindow(WM_GETSTLBEAMDATA, ItemId, 0));
    const TBaseStlSection* s = steel ? SteelSectionAt(steel->StlSecIdx()) : nullptr;
    lSection->setText(QStr("Section: " + (s ? s->Name() : std::string())));
  }
  fFilling = false;
}

// Returns the fault of the first field that cannot be used and puts the cursor there, or an empty
// text when there is none. It changes no data. Disabled fields are passed over, because the
// bearing type or load mode in force does not use them.
std::string TBeamBearingPage::CheckInput() {
  // A load factor held as read (refused, or outside 1.4 to 1.6) is none the bearings are designed
  // with: it stays as it is until the user gives a split.
  if (!fDeadLive && !fSplitEdited && !fFactorFault.empty()) {
    aseBearDead->setFocus();
    return fFactorFault;
  }
  // A whole number typed as a decimal or not a number stays as typed and is named here.
  for (const auto& [box, name] :
       {std::pair<TWholeBox*, const char*>{aseBearDead, "Dead load"}, {aseBearLive, "Live load"}})
    if (box->isEnabled())
      if (std::string fault = box->Fault(name, "%"); !fault.empty()) {
        box->setFocus();
        return fault;
      }
  for (int end = 1; end <= 2; ++end) {
    TEnd& e = EndAt(end);
    const std::string at = "Bearing R" + std::to_string(end) + " ";
    for (const auto& [box, name] : {std::pair<TWholeBox*, const char*>{e.Width, "width"},
                                    {e.Length, "length"},
                                    {e.Plate, "plate thickness"}})
      if (box->isEnabled())
        if (std::string fault = box->Fault(at + name, " mm"); !fault.empty()) {
          box->setFocus();
          return fault;
        }
    if (e.Masonry->isEnabled()) {
      std::string fault = e.Masonry->Fault(at + "masonry strength", " N/mm2");
      // No masonry to design on, which the project file refuses: a strength not above 0.
      if (fault.empty() && !(e.Masonry->value() > 0))
        fault = RangeFaultText(at + "masonry strength", e.Masonry->value(), 0, e.Masonry->maximum(),
                               " N/mm2", true);
      if (!fault.empty()) {
        e.Masonry->setFocus();
        return fault;
      }
    }
  }
  for (int end = 1; end <= 2; ++end) {
    TEnd& e = EndAt(end);
    if (!e.IncAddLoad->isChecked() || !e.IncAddLoad->isEnabled())
      continue;
    // References and expressions are allowed here as well as numbers, so these are text fields,
    // checked by evaluating them and not by a box's range.
    for (QLineEdit* edit : {e.AddDead, e.AddLive}) {
      // The dead field is hidden for a single load and Scatter stores it empty, so a text left in
      // it must not stop the user.
      if (edit == e.AddDead && !fDeadLive)
        continue;
      // Checked as the bearing will hold it; a typed text that could mean two numbers is told.
      const std::string typed = edit->text().toStdString();
      const std::string stored = StoredTextOf(edit);
      // When the two differ, the field holds a stored text that is not simply what it shows. The
      // question of what was typed does not arise then, and only the stored text is evaluated.
      std::string fault = stored == TypedTextToStored(typed) ? TypedTextFault(typed) : "";
      if (fault.empty() && TrimStr(stored).empty())
        fault = "no value is given"; // not designed as 0, as the project file does not read it
      if (!fault.empty())
        fault = "Bearing R" + std::to_string(end) + " additional load \"" + typed + "\": " + fault;
      else if (stored == TypedTextToStored(typed))
        fault = AdditionalLoadFault(end, stored, typed); // quoted as the field shows it
      else
        fault = AdditionalLoadFault(end, stored);
      if (!fault.empty()) {
        edit->setFocus();
        return fault;
      }
    }
  }
  return {};
}

// Writes the fields into the data as they stand, without checking them; finding faults is left to
// CheckInput, which belongs before it.
void TBeamBearingPage::Scatter(int ItemId) {
  if (ItemId <= 0 || fBearings == nullptr) {
    if (ItemId > 0)
      ShowTaskWarning("Error", fTimber ? "No timber bearing data for item " + std::to_string(ItemId)
                                       : std::string("StlBearGather no data"));
    return;
  }
  TBearingData& d = fBearings->Data;
  // An untouched split leaves the factor alone. The boxes hold whole percents only, so writing
  // them back each time could change a factor the user never edited.
  if (!fDeadLive && fSplitEdited) {
    // Taken to the 2 decimals the file keeps (a 67 % live share is 1.53): the page shows the
    // split of that factor once it is gathered again.
    d.Factor = static_cast<float>(aseBearLive->value()) * 0.2f / 100.0f + 1.4f;
    fFactorFault.clear();
  }
  for (int end = 1; end <= 2; ++end) {
    const auto n = static_cast<std::size_t>(end);
    TEnd& e = EndAt(end);
    const int type = BearTypeOfEnd(end);
    d.BTyp[n] = static_cast<std::uint8_t>(type);
    d.BearLen[n] = e.Length->value();
    d.BearWid[n] = e.Width->value();
    d.BearHt[n] = e.Plate->value();
    d.UnreinfPS[n] = e.Unreinforced->isChecked();
    if (type == btNone)
      e.Details->clear();
    // Read after the clearing above, so an end without a bearing stores no details.
    d.Details[n] = MemoLines(e.Details);
    // A strength that stands for its masonry reference is the reference's, as the project file
    // reads it back: the bearing designs the same before a save and after it.
    const std::string& ref = fMasRef[n];
    const bool byRef = StandsForMasonryReference(ref, e.Masonry->value());
    d.MasRef[n] = byRef ? ref : std::string();
    d.MasonryStress[n] =
        byRef ? MasonryDesignStrength(ref) : static_cast<float>(e.Masonry->value());
    d.IncAddLoad[n] = e.IncAddLoad->isChecked();
    d.AddLoadDesc[n] = e.AddDesc->text().toStdString();
    // For a single load the dead text is stored empty, so none from the other mode remains beside
    // the live text.
    d.AddLoadDeadXP[n] = fDeadLive ? StoredTextOf(e.AddDead) : std::string();
    d.AddLoadLiveXP[n] = StoredTextOf(e.AddLive);
  }
  // The page has set every number of both ends: none read from the file is kept any more.
  d.Unread.Clear();
}
