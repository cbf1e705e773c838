// The steel column editor: see KVHLStanchEdit.h.
#include "columns/ui/KVHLStanchEdit.h"

#include "columns/BasePlate.h"
#include "columns/ColumnInputs.h"
#include "columns/ColumnLoads.h"
#include "columns/DataSteelCol.h"
#include "columns/KVHLBaseStanch.h"
#include "columns/StanchionDesign.h"
#include "columns/ui/ColLoadGrid.h"
#include "columns/ui/HXStlxsec.h"
#include "design/BaseSteelSec.h"
#include "design/SteelSectionList.h"
#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/FormFuncs.h"
#include "foundation/ui/TypedNumbers.h"
#include "projects/ItemManager.h"
#include "projects/ItemTypes.h"
#include "projects/SteelFuncs.h"
#include "projects/ui/NoteButtons.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

std::function<void(int, int&, int&, std::string&, std::string&)> ColumnBroughtForwardDialog;

namespace {

constexpr int gcPos = TColLoadGrid::gcPos;

constexpr int HelpLoads = 100032;
constexpr int HelpSection = 100033;
constexpr int HelpBase = 100034;
constexpr int HelpContexts[] = {HelpLoads, HelpSection, HelpBase};
const char* const PageCaptions[] = {"COLUMN LOADING", "COLUMN DETAILS", "COLUMN BASEPLATE DETAILS"};

QPointer<TKVHLStanchEditDlg> TheEditor;
QPointer<QWidget> TheOwner;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
std::string S(const QString& s) {
  return s.toStdString();
}

// The column's grid: new face loads stand 100 mm off the face; the position hint keeps
// "do. minor" together.
TColLoadGridRules ColumnGridRules() {
  TColLoadGridRules r;
  r.PosHint = QString("Load position: A: Axial; 1/2: Offset from major axis; 3/4: do.") +
              QChar(0x00A0) + "minor";
  r.DurHint = "Load duration: D: Dead; L:Live";
  r.DurCentred = true;
  r.AddOffset = "100";
  r.BFOffset = "100";
  r.Selection = Qt::yellow;
  // Column 0 three widths of "X", then " Pos " and " Dur "; the description held to four times
  // column 0 when space is short; each column gets a quarter of what is left over.
  r.FixedUnits = {3, 0, 0};
  r.MinTexts = {" Desc ", " Load kN ", " Offset "};
  r.MinUnits = {0, 0, 0};
  r.DescCap = 4;
  r.DescCapByColumn0 = true;
  r.Divisor = 4;
  r.HintRowName = "pnLoadHints";
  return r;
}

TDecimalBox* LengthBox(QWidget* Parent, const char* Name) {
  // Millimetres are kept, and the range is wide: a value out of a column's range is refused with
  // a message on Apply, not clipped silently by the box.
  auto* box = new TDecimalBox(Parent, Name, 3, -99999, 99999);
  box->setSingleStep(0.1);
  return box;
}

TWholeBox* WholeBox(QWidget* Parent, const char* Name, int Max, int Step) {
  // Plate sizes take any whole number typed, and a stored size of any magnitude shows as it is:
  // Apply refuses what a plate cannot be (Max < 0), instead of the box clipping it.
  return new TWholeBox(Parent, Name, Max < 0 ? -999999999 : 0,
                       Max < 0 ? std::numeric_limits<int>::max() : Max, Step);
}

QComboBox* EffLenBox(QWidget* Parent, const char* Name) {
  auto* box = new QComboBox(Parent);
  box->setObjectName(Name);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  for (const char* xp : {"0", "0.5L", "0.7L", "0.85L", "1.0L", "1.2L", "1.5L", "2.0L"})
    box->addItem(Q(StoredTextOnScreen(xp)));
  return box;
}

// The message for the text of an expression field (a moment, an effective length) that the design
// cannot read, naming the field and quoting the text as typed; empty when it reads.
std::string ExprFieldFault(const std::string& Field, const QString& Typed, TExprUnit Unit,
                           const char* Symbols) {
  const std::string fault = TypedTextFault(S(Typed), [Unit, Symbols](const std::string& Stored) {
    return ExprReadFaultOf(Stored, Unit, Symbols);
  });
  return fault.empty() ? fault : Field + " " + fault;
}

std::string AdvanceRuleHint() {
  switch (PrjInfo.UseAdvSteel) {
  case uAdvFlag:
    return "Additional Advance section will be shown as an alternative where suitable";
  case uAdvIgnore:
    return "Additional Advance sections will be skipped";
  case uAdvUse:
  default:
    return "Additional Advance sections will be included";
  }
}

} // namespace

TKVHLStanchEditDlg::TKVHLStanchEditDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("ColumnEditDlg");
  setWindowTitle("COLUMN");
  setModal(false);
  DeadLive = PrjInfo.DeadLive();

  PageControl = new TPageControl(this);
  PageControl->setObjectName("PageControl");
  auto* page1 = new QWidget(PageControl);
  page1->setObjectName("Page1");
  auto* page2 = new QWidget(PageControl);
  page2->setObjectName("Page2");
  auto* page3 = new QWidget(PageControl);
  page3->setObjectName("Page3");
  PageControl->addTab(page1, "Loads");
  PageControl->addTab(page2, "Section");
  PageControl->addTab(page3, "Base");
  if (SettingFlag(cvTabsUseTheme))
    UseThemedTabs(PageControl);
  else
    UseColouredTabs(PageControl);
  BuildLoadsPage(page1);
  BuildSectionPage(page2);
  BuildBasePage(page3);
  SayWhenBoxesFull(this);

  auto* pnButtons = new QHBoxLayout;
  const auto button = [this](const char* Name, const char* Caption) {
    auto* b = new QPushButton(Caption, this);
    b->setObjectName(Name);
    b->setAutoDefault(false);
    return b;
  };
  btHelp = button("btHelp", "Help");
  btApply = button("btApply", "&Apply");
  btApply->setToolTip("Commits changes withour closing dialog");
  btUndo = button("btUndo", "&Undo");
  btClose = button("btClose", "Close");
  pnButtons->addWidget(btHelp);
  pnButtons->addStretch();
  pnButtons->addWidget(btApply);
  pnButtons->addWidget(btUndo);
  pnButtons->addWidget(btClose);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl, 1);
  layout->addLayout(pnButtons);

  connect(btHelp, &QPushButton::clicked, this,
          [this] { ShowHelpContext(HelpContexts[std::clamp(PageControl->currentIndex(), 0, 2)]); });
  connect(btApply, &QPushButton::clicked, this, [this] { Apply(); });
  connect(btUndo, &QPushButton::clicked, this, [this] {
    LoadGather();
    Grid1->viewport()->update();
  });
  connect(btClose, &QPushButton::clicked, this, [this] { close(); });
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int Page) { PageChanged(Page); });

  // Placed as when last closed; the height may grow to the screen.
  const int left = SettingInteger(cvStanchionEditLeft);
  const int top = SettingInteger(cvStanchionEditTop);
  if (left > 0 || top > 0)
    move(left, top);
  resize(sizeHint().width(),
         std::max<int>(sizeHint().height(), SettingInteger(cvStanchionEditHeight)));
  ChoosePosition('A');
  SetChanged(false);
  edLocation->setFocus();
}

TKVHLStanchEditDlg::~TKVHLStanchEditDlg() {
  DetachFromChildren(this);
}

// ---- pages ------------------------------------------------------------------------------------

void TKVHLStanchEditDlg::BuildLoadsPage(QWidget* Page) {
  auto* v = new QVBoxLayout(Page);
  auto* top = new QGridLayout;
  edLocation = new QLineEdit(Page);
  edLocation->setObjectName("edLocation");
  edLocation->setMaxLength(60);
  top->addWidget(new QLabel("Location:", Page), 0, 0);
  top->addWidget(edLocation, 0, 1, 1, 5);
  aseLength = LengthBox(Page, "aseLength");
  aseLength->setSingleStep(0.1);
  top->addWidget(new QLabel("Length (m):", Page), 1, 0);
  top->addWidget(aseLength, 1, 1);
  coLexXP = EffLenBox(Page, "coLexXP");
  coLeyXP = EffLenBox(Page, "coLeyXP");
  top->addWidget(new QLabel("Eff. len  Major axis:", Page), 1, 2);
  top->addWidget(coLexXP, 1, 3);
  top->addWidget(new QLabel("Minor:", Page), 1, 4);
  top->addWidget(coLeyXP, 1, 5);
  cbAbove = new QCheckBox("Continues above:", Page);
  cbAbove->setObjectName("cbAbove");
  enLengthAbove = LengthBox(Page, "enLengthAbove");

  top->addWidget(cbAbove, 2, 2, 1, 2, Qt::AlignRight);
  top->addWidget(new QLabel("Length (m):", Page), 2, 4);
  top->addWidget(enLengthAbove, 2, 5);
  v->addLayout(top);

  Grid1 = new TColLoadGrid(ColumnGridRules(), Page);
  Grid1->SetDeadLive(DeadLive);
  v->addWidget(Grid1, 1);
  v->addWidget(Grid1->BuildHintRow(Page));

  auto* bottom = new QHBoxLayout;
  auto* moments = new QGroupBox("Additional moments (kNm)", Page);
  auto* mf = new QFormLayout(moments);
  aeMxxXP = new QLineEdit(moments);
  aeMxxXP->setObjectName("aeMxxXP");
  aeMxxXP->setMaxLength(14);
  aeMyyXP = new QLineEdit(moments);
  aeMyyXP->setObjectName("aeMyyXP");
  aeMyyXP->setMaxLength(14);
  edAddMomentDesc = new QLineEdit(moments);
  edAddMomentDesc->setObjectName("edAddMomentDesc");
  edAddMomentDesc->setMaxLength(40);
  edAddMomentDesc->setToolTip("Description (optional)");
  mf->addRow("Mxx (kNm):", aeMxxXP);
  mf->addRow("Myy (kNm):", aeMyyXP);
  mf->addRow("Desc:", edAddMomentDesc);
  bottom->addWidget(moments, 1);

  // The position buttons stand about the section picture as the positions stand about the
  // column: 1 and 2 on the major axis (above and below), 3 and 4 on the minor axis.
  auto* buttons = new QGroupBox(Page);
  buttons->setObjectName("gbLoadButtons");
  auto* g = new QGridLayout(buttons);
  fPositions = new QButtonGroup(buttons);
  fPositions->setExclusive(true);
  const struct {
    char Pos;
    const char* Name;
    int Row, Col;
  } places[] = {{'A', "sbLoadPosA", 0, 0},
                {'1', "sbLoadPos1", 0, 2},
                {'3', "sbLoadPos3", 1, 1},
                {'4', "sbLoadPos4", 1, 3},
                {'2', "sbLoadPos2", 2, 2}};
  for (const auto& p : places) {
    auto* b = new QToolButton(buttons);
    b->setObjectName(p.Name);
    b->setText(QString(QChar(p.Pos)));
    b->setCheckable(true);
    fPositions->addButton(b, p.Pos);
    g->addWidget(b, p.Row, p.Col, Qt::AlignCenter);
  }
  XSec = new THXSteelCrossSection(buttons);
  XSec->setObjectName("XSec");
  g->addWidget(XSec, 1, 2, Qt::AlignCenter);
  btBFReact = new QPushButton("B/F", buttons);
  btBFReact->setObjectName("btBFReact");
  btBFReact->setToolTip("Add B/F load");
  btBFReact->setAutoDefault(false);
  btBFReact->setEnabled(static_cast<bool>(ColumnBroughtForwardDialog));
  Grid1->KeepHintsFor(btBFReact);
  btAddDeadLoad = new QPushButton("D", buttons);
  btAddDeadLoad->setObjectName("btAddDeadLoad");
  btAddDeadLoad->setToolTip("Add dead load");
  btAddDeadLoad->setAutoDefault(false);
  btAddLiveLoad = new QPushButton("L", buttons);
  btAddLiveLoad->setObjectName("btAddLiveLoad");
  btAddLiveLoad->setToolTip("Add live load");
  btAddLiveLoad->setAutoDefault(false);
  g->addWidget(btBFReact, 0, 4);
  g->addWidget(btAddDeadLoad, 1, 4);
  g->addWidget(btAddLiveLoad, 2, 4);
  bottom->addWidget(buttons);
  v->addLayout(bottom);

  connect(fPositions, &QButtonGroup::idClicked, this,
          [this](int Id) { ChoosePosition(static_cast<char>(Id)); });
  connect(btAddDeadLoad, &QPushButton::clicked, this, [this] { AddLoad(false); });
  connect(btAddLiveLoad, &QPushButton::clicked, this, [this] { AddLoad(true); });
  connect(btBFReact, &QPushButton::clicked, this, [this] { BFClicked(); });
  connect(Grid1, &TColLoadGrid::Edited, this, [this] { MarkChanged(); });

  connect(edLocation, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
  // A text typed is a change also while it is no number yet (its value is then not changed).
  for (TDecimalBox* box : {aseLength, enLengthAbove}) {
    connect(box, &QDoubleSpinBox::valueChanged, this, [this] { MarkChanged(); });
    connect(box, &TDecimalBox::TextEdited, this, [this] { MarkChanged(); });
  }
  for (QComboBox* box : {coLexXP, coLeyXP})
    connect(box, &QComboBox::editTextChanged, this, [this] { MarkChanged(); });
  connect(cbAbove, &QCheckBox::clicked, this, [this] { AboveTicked(); });
  for (QLineEdit* e : {aeMxxXP, aeMyyXP, edAddMomentDesc})
    connect(e, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
}

void TKVHLStanchEditDlg::BuildSectionPage(QWidget* Page) {
  auto* v = new QVBoxLayout(Page);
  lLocation2 = new QLabel("Location: ", Page);
  lLocation2->setTextFormat(Qt::PlainText); // the item's name
  lLocation2->setObjectName("lLocation2");
  v->addWidget(lLocation2);
  Memo1 = new QPlainTextEdit(Page);
  Memo1->setObjectName("Memo1");
  Notes = new TNoteButtons(Memo1, Page, {"coStdNotes", "sbUseNote", "sbAddNote", "sbFullEdit"},
                           {nfText});
  v->addLayout(Notes->NewRow("Notes"));
  v->addWidget(Memo1, 1);

  auto* row = new QHBoxLayout;
  gbSections = new QGroupBox("Consider", Page);
  gbSections->setObjectName("gbSections");
  gbSections->setToolTip("Sections types shown here are selected in Config, User Setup");
  auto* types = new QGridLayout(gbSections);
  DlgShowList = SettingText(cvSteelSecs);
  RemoveSpecialSectionTypes(DlgShowList);
  for (char letter : DlgShowList) {
    auto* box = new QCheckBox(Q(SectionClassAbbrev(letter)), gbSections);
    box->setObjectName(QString("cbStlUse") + QChar(letter));
    box->setToolTip(Q(ReplaceAllStr("\r", "\n", SectionClassName(letter))));
    const int n = static_cast<int>(cbStlUse.size());
    types->addWidget(box, n / 3, n % 3);
    cbStlUse.push_back(box);
    connect(box, &QCheckBox::clicked, this, [this] { MarkChanged(); });
  }
  row->addWidget(gbSections);

  auto* grade = new QGroupBox("Grade", Page);
  grade->setObjectName("rgStlGrade");
  auto* gl = new QVBoxLayout(grade);
  rbS275 = new QRadioButton("S275", grade);
  rbS275->setObjectName("rbS275");
  rbS355 = new QRadioButton("S355", grade);
  rbS355->setObjectName("rbS355");
  gl->addWidget(rbS275);
  gl->addWidget(rbS355);
  row->addWidget(grade);
  v->addLayout(row);

  auto* gbSelect = new QGroupBox("Section choice:", Page);
  gbSelect->setObjectName("gbSelect");
  auto* sl = new QGridLayout(gbSelect);
  rbMinWeight = new QRadioButton("Select lightest section", gbSelect);
  rbMinWeight->setObjectName("rbMinWeight");
  rbMinDepth = new QRadioButton("Select shallowest section", gbSelect);
  rbMinDepth->setObjectName("rbMinDepth");
  const QString advance = Q(AdvanceRuleHint());
  rbMinWeight->setToolTip(advance);
  rbMinDepth->setToolTip(advance);
  rbStlCheck = new QRadioButton("Check->", gbSelect);
  rbStlCheck->setObjectName("rbStlCheck");
  btStlCheck = new QPushButton(gbSelect);
  btStlCheck->setObjectName("btStlCheck");
  btStlCheck->setAutoDefault(false);
  sl->addWidget(rbMinWeight, 0, 0, 1, 2);
  sl->addWidget(rbMinDepth, 1, 0, 1, 2);
  sl->addWidget(rbStlCheck, 2, 0);
  sl->addWidget(btStlCheck, 2, 1);
  v->addWidget(gbSelect);

  cbDetails = new QCheckBox("Details", Page);
  cbDetails->setObjectName("cbDetails");
  v->addWidget(cbDetails);
  pnSumStress = new QLabel(Page);
  pnSumStress->setObjectName("pnSumStress");
  pnSumStress->setAlignment(Qt::AlignCenter);
  pnSumStress->setTextFormat(Qt::PlainText);
  // Why a column is not designed can be long (a missing item's reference): it wraps within the
  // editor's width rather than widening the editor past the screen.
  pnSumStress->setWordWrap(true);
  pnSumStress->setAutoFillBackground(true);
  QFont bold = pnSumStress->font();
  bold.setPointSize(bold.pointSize() + 2);
  bold.setBold(true);
  pnSumStress->setFont(bold);
  v->addWidget(pnSumStress);

  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { MarkChanged(); });
  for (QRadioButton* r : {rbS275, rbS355})
    connect(r, &QRadioButton::clicked, this, [this] { MarkChanged(); });
  for (QRadioButton* r : {rbMinWeight, rbMinDepth, rbStlCheck})
    connect(r, &QRadioButton::clicked, this, [this] {
      SectionChoiceChanged();
      TickUCWhenNoneTicked();
      MarkChanged();
    });
  connect(btStlCheck, &QPushButton::clicked, this, [this] { StlCheckClicked(); });
  connect(cbDetails, &QCheckBox::clicked, this, [this] { MarkChanged(); });
}

void TKVHLStanchEditDlg::BuildBasePage(QWidget* Page) {
  auto* v = new QVBoxLayout(Page);
  lLocation3 = new QLabel("Location: ", Page);
  lLocation3->setTextFormat(Qt::PlainText);
  lLocation3->setObjectName("lLocation3");
  v->addWidget(lLocation3);
  lCopyOfSectionName = new QLabel(Page);
  lCopyOfSectionName->setTextFormat(Qt::PlainText);
  lCopyOfSectionName->setObjectName("lCopyOfSectionName");
  v->addWidget(lCopyOfSectionName);
  auto* rg = new QGroupBox("Include baseplate calculation", Page);
  rg->setObjectName("rgAddBaseplate");
  auto* rl = new QHBoxLayout(rg);
  rbBaseYes = new QRadioButton("Yes", rg);
  rbBaseYes->setObjectName("rbBaseYes");
  rbBaseNo = new QRadioButton("No", rg);
  rbBaseNo->setObjectName("rbBaseNo");
  rl->addWidget(rbBaseYes);
  rl->addWidget(rbBaseNo);
  v->addWidget(rg);

  pnBaseFields = new QWidget(Page);
  pnBaseFields->setObjectName("pnBaseFields");
  auto* g = new QGridLayout(pnBaseFields);
  BaseXSec = new THXSteelCrossSection(pnBaseFields);
  BaseXSec->setObjectName("BaseXSec");
  enBaseB = WholeBox(pnBaseFields, "enBaseB", -1, 10);
  enBaseD = WholeBox(pnBaseFields, "enBaseD", -1, 10);
  enBaseT = WholeBox(pnBaseFields, "enBaseT", -1, 1);
  lMinBaseB = new QLabel(pnBaseFields);
  lMinBaseB->setObjectName("lMinBaseB");
  lMinBaseD = new QLabel(pnBaseFields);
  lMinBaseD->setObjectName("lMinBaseD");
  lMinBaseT = new QLabel(pnBaseFields);
  lMinBaseT->setObjectName("lMinBaseT");
  g->addWidget(BaseXSec, 0, 0, 2, 1);
  g->addWidget(new QLabel("B", pnBaseFields), 0, 1);
  g->addWidget(enBaseB, 0, 2);
  g->addWidget(lMinBaseB, 0, 3);
  g->addWidget(new QLabel("D", pnBaseFields), 1, 1);
  g->addWidget(enBaseD, 1, 2);
  g->addWidget(lMinBaseD, 1, 3);
  g->addWidget(new QLabel("Plate thickness (mm):", pnBaseFields), 2, 0, 1, 2);
  g->addWidget(enBaseT, 2, 2);
  g->addWidget(lMinBaseT, 2, 3);
  acoBaseConcfcu = new QComboBox(pnBaseFields);
  acoBaseConcfcu->setObjectName("acoBaseConcfcu");
  acoBaseConcfcu->setToolTip("Cylinder/cube strength");
  for (int c = C1620; c <= C4050; ++c)
    acoBaseConcfcu->addItem(Q(std::string(ConcGradeName(static_cast<TConcGrade>(c)))));
  g->addWidget(new QLabel("Base concrete grade:", pnBaseFields), 3, 0, 1, 2);
  g->addWidget(acoBaseConcfcu, 3, 2);
  btBaseReset = new QPushButton("Reset dimensions to minimum required.", pnBaseFields);
  btBaseReset->setObjectName("btBaseReset");
  btBaseReset->setAutoDefault(false);
  g->addWidget(btBaseReset, 4, 0, 1, 4);
  g->setColumnStretch(4, 1);
  v->addWidget(pnBaseFields);

  pnBaseFactors = new QWidget(Page);
  pnBaseFactors->setObjectName("pnBaseFactors");
  auto* f = new QHBoxLayout(pnBaseFactors);
  enBearDead = WholeBox(pnBaseFactors, "enBearDead", 100, 5);
  enBearLive = WholeBox(pnBaseFactors, "enBearLive", 100, 5);
  f->addWidget(new QLabel("Loading taken as: ", pnBaseFactors));
  f->addWidget(enBearDead);
  f->addWidget(new QLabel("% Dead", pnBaseFactors));
  f->addWidget(enBearLive);
  f->addWidget(new QLabel("% Live", pnBaseFactors));
  v->addWidget(pnBaseFactors);
  v->addStretch();
  // The load factor of the plate matters only when the project's loads are totals.
  pnBaseFactors->setVisible(!DeadLive);
  pnBaseFactors->setEnabled(!DeadLive);

  for (QRadioButton* r : {rbBaseYes, rbBaseNo})
    connect(r, &QRadioButton::clicked, this, [this] {
      BaseChoiceChanged();
      MarkChanged();
    });
  for (TWholeBox* box : {enBaseB, enBaseD, enBaseT}) {
    connect(box, &QSpinBox::valueChanged, this, [this] { MarkChanged(); });
    connect(box, &TWholeBox::TextEdited, this, [this] { MarkChanged(); });
  }
  connect(acoBaseConcfcu, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(); });
  connect(btBaseReset, &QPushButton::clicked, this, [this] {
    for (TWholeBox* box : {enBaseB, enBaseD, enBaseT})
      box->Show(0);
    Apply();
  });
  connect(enBearDead, &QSpinBox::valueChanged, this, [this] { BearingPercentChanged(false); });
  connect(enBearLive, &QSpinBox::valueChanged, this, [this] { BearingPercentChanged(true); });
  for (TWholeBox* box : {enBearDead, enBearLive})
    connect(box, &TWholeBox::TextEdited, this, [this] { MarkChanged(); });
}

// ---- changed flag, caption and pictures ---------------------------------------------------------

void TKVHLStanchEditDlg::SetChanged(bool Value) {
  fChanged = Value;
  btApply->setEnabled(Value);
  btUndo->setEnabled(Value);
}

void TKVHLStanchEditDlg::MarkChanged() {
  if (!fFilling)
    SetChanged(true);
}

void TKVHLStanchEditDlg::UpdateCaption() {
  const int page = std::clamp(PageControl->currentIndex(), 0, 2);
  setWindowTitle(Q("ITEM " + std::to_string(FItemId) + ": " + PageCaptions[page]));
}

void TKVHLStanchEditDlg::UpdatePictures() {
  const auto* section =
      reinterpret_cast<const TBaseStlSection*>(SendToMainWindow(WM_GETTHISSTL, FItemId, 0));
  const TSteelCrossSectionType shape = CrossSectionShapeOf(section);
  // Navy steel on a light face, yellow on a dark one.
  const QColor face = palette().color(QPalette::Button);
  const QColor steel = face.lightness() < 128 ? QColor(Qt::yellow) : QColor(0, 0, 128);
  for (THXSteelCrossSection* x : {XSec, BaseXSec}) {
    x->SetShape(shape);
    x->SetBackground(face);
    x->SetSectionColor(steel);
  }
}

void TKVHLStanchEditDlg::PageChanged(int Page) {
  UpdateCaption();
  Page = std::clamp(Page, 0, 2);
  setWhatsThis(QString::number(HelpContexts[Page]));
  QWidget* first = Page == 0 ? static_cast<QWidget*>(edLocation)
                   : Page == 1
                       ? static_cast<QWidget*>(gbSections)
                       : static_cast<QWidget*>(rbBaseYes->isChecked() ? rbBaseYes : rbBaseNo);
  first->setFocus();
  if (Page == 0)
    UpdatePictures();
}

// ---- the item ---------------------------------------------------------------------------------

bool TKVHLStanchEditDlg::ItemStillThere() {
  // The editor refers to the item's own objects: they are used only while the main window still
  // hands out the same ones for the item's number (an item deleted meanwhile is not).
  if (Loads == nullptr || Data == nullptr ||
      SendToMainWindow(WM_GETCOLUMNLOADS, FItemId, 0) != reinterpret_cast<std::intptr_t>(Loads) ||
      SendToMainWindow(WM_GETCOLUMNDATA, FItemId, 0) != reinterpret_cast<std::intptr_t>(Data)) {
    Loads = nullptr;
    Data = nullptr;
    return false;
  }
  return true;
}

bool TKVHLStanchEditDlg::ConfirmPending() {
  if (!fChanged || !ItemStillThere())
    return true;
  const int answer = ConfirmChanges(this, S(windowTitle()), "Column data has changed", 0);
  if (answer == mrCancel)
    return false;
  if (answer == mrYes) {
    // A field that cannot be stored keeps the editor open on it.
    if (!LoadScatter())
      return false;
    SendToMainWindow(WM_ITEMCHANGED, FItemId, 0);
  }
  SetChanged(false);
  return true;
}

void TKVHLStanchEditDlg::SetItemId(int Id) {
  if (Id == FItemId)
    return;
  if (fChanged && FItemId > 0 && ItemStillThere() &&
      ConfirmMessage("Item " + std::to_string(FItemId) + " has changed: commit changes?",
                     mbYesNo) == mrYes) {
    // A field that cannot be stored keeps the editor on this item.
    if (!LoadScatter())
      return;
    SendToMainWindow(WM_ITEMCHANGED, FItemId, 0);
  }
  SetChanged(false);
  FItemId = Id;
  setWindowTitle(Q("ITEM " + std::to_string(Id) + " COLUMN"));
  Loads = nullptr;
  Data = nullptr;
  if (Id > 0) {
    Loads = reinterpret_cast<TColLoadList*>(SendToMainWindow(WM_GETCOLUMNLOADS, Id, 0));
    if (!Loads) {
      WarningMessage("Cannot find column load list [" + std::to_string(Id) + "]", mbOK);
      close();
      return;
    }
    Data = dynamic_cast<TColumnData*>(
        reinterpret_cast<TBaseColData*>(SendToMainWindow(WM_GETCOLUMNDATA, Id, 0)));
    if (!Data) {
      Loads = nullptr;
      WarningMessage("Cannot find column load data [" + std::to_string(Id) + "]", mbOK);
      close();
      return;
    }
    LoadGather();
  }
  UpdateCaption();
}

void TKVHLStanchEditDlg::LoadGather() {
  if (!ItemStillThere()) {
    if (FItemId > 0)
      WarningMessage("No column data found", mbOK);
    return;
  }
  fFilling = true;
  // 1. Every load of the item has its row.
  Grid1->Gather(*Loads);
  // 2. Location, notes, lengths and moments.
  edLocation->setText(Q(Loads->Location));
  lLocation2->setText(Q("Location: " + Loads->Location));
  lLocation3->setText(Q("Location: " + Loads->Location));
  QStringList notes;
  for (const std::string& n : Data->Notes)
    notes << Q(n);
  Memo1->setPlainText(notes.join('\n'));
  cbDetails->setChecked(Data->ShowDetails());
  // A length the file gave as no number is shown as none, as one it did not give, not as the box's
  // largest value; it is kept until a length is typed.
  aseLength->Show(std::isnan(Loads->Lengthm) ? 0 : Loads->Lengthm);
  fShownLength = aseLength->value();
  // Texts are held in the file's form and shown with the screen's decimal separator.
  coLexXP->setEditText(Q(StoredTextOnScreen(Loads->EffLenXPMajor())));
  coLeyXP->setEditText(Q(StoredTextOnScreen(Loads->EffLenXPMinor())));
  cbAbove->setChecked(Loads->ExtendsAbove);
  enLengthAbove->Show(Loads->LenAbove);
  fShownLenAbove = enLengthAbove->value();
  enLengthAbove->setEnabled(Loads->ExtendsAbove);
  edAddMomentDesc->setText(Q(Loads->AddMomDesc));
  aeMxxXP->setText(Q(StoredTextOnScreen(Loads->AddMxxXP)));
  aeMyyXP->setText(Q(StoredTextOnScreen(Loads->AddMyyXP)));
  // 3. and 4. Families, grade and choice.
  const std::string use = Data->UseWhat();
  for (std::size_t i = 0; i < cbStlUse.size(); ++i)
    cbStlUse[i]->setChecked(cbStlUse[i]->isEnabled() &&
                            use.find(DlgShowList[i]) != std::string::npos);
  (Data->StlGrade() == S355 ? rbS355 : rbS275)->setChecked(true);
  (Data->StlSort() == soCheck   ? rbStlCheck
   : Data->StlSort() == soDepth ? rbMinDepth
                                : rbMinWeight)
      ->setChecked(true);
  SectionChoiceChanged();
  // 5. The plate's load factor, held to 1.4..1.6, as the per cent of live load it stands for.
  Data->BaseFactor = BasePlateLoadFactor(Data->BaseFactor);
  const int live = std::min(100, static_cast<int>(std::lround((Data->BaseFactor - 1.4) * 500)));
  enBearLive->Show(live);
  enBearDead->Show(100 - live);
  // 6. Plate sizes.
  enBaseB->Show(Data->BaseB());
  enBaseD->Show(Data->BaseD());
  enBaseT->Show(Data->BaseT());
  fShownBaseB = enBaseB->value();
  fShownBaseD = enBaseD->value();
  fShownBaseT = enBaseT->value();
  acoBaseConcfcu->setCurrentIndex(
      Data->Basefcu >= C1620 && Data->Basefcu <= C4050 ? static_cast<int>(Data->Basefcu) : 0);
  // 7. The section's name.
  std::string name;
  SendMainMsgGetStr(WM_GETSTLSECNAME, FItemId, name);
  if (!name.empty())
    btStlCheck->setText(Q(CompactSectionName(name)));
  // 8. to 10.
  (Data->Base() ? rbBaseYes : rbBaseNo)->setChecked(true);
  BaseChoiceChanged();
  ShowSumStress();
  UpdatePictures();
  fFilling = false;
  // 11.
  SetChanged(false);
  Grid1->setCurrentCell(0, gcPos);
}

void TKVHLStanchEditDlg::ShowSumStress() {
  const float sum = SendMainMsgGetFloat(WM_GETCOLSUMSTRESS, FItemId, 0);
  std::string name;
  SendMainMsgGetStr(WM_GETSTLSECNAME, FItemId, name);
  // The panel says what the design says. A column not designed has no sum to show, nor has one
  // whose section the design refused as too slender before any stress was worked out (the sum
  // held then is an earlier run's): the panel says why, as a failure does.
  auto* column = dynamic_cast<TBaseStanchion*>(::ItemId(FItemId));
  const bool designed = column == nullptr || column->Designed();
  const bool slender =
      designed && column != nullptr && column->FailedModes().Contains(fmSlenderness);
  // A sum of 1 or more (or none that is a number) shows as a failure here, on the safe side; the
  // checks of compression and bending fail only with a sum above 1.
  const bool fails = !designed || slender || !(sum < 1);
  std::string text;
  if (!designed) {
    text = std::string(NotDesignedWord) + ": " + column->NotDesignedText();
  } else if (slender) {
    const TBaseStlSection* section = column->Section();
    const std::string slenderness =
        std::isfinite(column->SR) ? FloatStrFixed(column->SR, 0, false) : std::string("unknown");
    text = "ERROR: " + (section != nullptr ? section->LongName() : name) +
           " cannot be used: slenderness " + slenderness + " > " +
           FloatStrFixed(MaxStanchionSlenderness, 0, false) + " FAIL";
  } else {
    text = "Sum of stress ratios = " + GradedNumberText(sum) + (fails ? " FAIL" : " OK");
  }
  QPalette p = pnSumStress->palette();
  p.setColor(QPalette::Window, fails ? QColor(Qt::red) : QColor(192, 220, 192));
  p.setColor(QPalette::WindowText, fails ? QColor(Qt::white) : QColor(Qt::black));
  pnSumStress->setPalette(p);
  pnSumStress->setText(Q(text));

  // The base page: the section and the least plate sizes of this run. A run that stopped before
  // the plate leaves no sizes, and none of an earlier run is shown as if it were this one's.
  const bool plate = designed && !slender;
  if (!designed)
    lCopyOfSectionName->setText(Q(std::string("SECTION SIZE: ") + NotDesignedWord));
  else if (!name.empty())
    lCopyOfSectionName->setText(Q("SECTION SIZE: " + name + (slender ? " cannot be used" : "")));
  else
    lCopyOfSectionName->clear();
  lMinBaseB->setText(plate ? Q("(" + std::to_string(Data->BaseMinB()) + ")") : QString());
  lMinBaseD->setText(plate ? Q("(" + std::to_string(Data->BaseMinD()) + ")") : QString());
  lMinBaseT->setText(plate ? Q("(" + FloatStrFixed(Data->BaseMinT(), 1, false) + ")") : QString());
}

std::string TKVHLStanchEditDlg::InputFault() {
  const auto focus = [this](QWidget* Page, QWidget* Field) {
    PageControl->setCurrentWidget(Page);
    Field->setFocus();
  };
  QWidget* loadsPage = PageControl->widget(0);
  QWidget* basePage = PageControl->widget(2);
  std::string fault = Grid1->InputFault();
  if (!fault.empty()) {
    focus(loadsPage, Grid1);
    return fault;
  }
  const auto check = [&](std::string text, QWidget* Page, QWidget* Field) {
    if (fault.empty() && !text.empty()) {
      fault = std::move(text);
      focus(Page, Field);
    }
  };
  // A text a box could not read is named as typed.
  check(aseLength->Fault("Length (m)", " m"), loadsPage, aseLength);
  if (aseLength->value() != fShownLength)
    check(RangeFaultText("Length (m)", aseLength->value(), 0, MaxColumnLengthm, " m", false),
          loadsPage, aseLength);
  // The length to be stored: a column of no length, or of an effective length of 0, is not
  // designed, so Apply says which of them is missing rather than storing it.
  const double length = aseLength->value() != fShownLength ? aseLength->value()
                        : std::isnan(Loads->Lengthm)       ? 0
                                                           : Loads->Lengthm;
  if (length == 0)
    check(LengthMissingText("Length (m)"), loadsPage, aseLength);
  for (auto [box, name] :
       {std::pair{coLexXP, "Eff. len Major axis"}, {coLeyXP, "Eff. len Minor"}}) {
    const std::string typed = S(box->currentText());
    if (const std::string f = ExprFieldFault(name, box->currentText(), euMetres, "L"); !f.empty())
      check(f, loadsPage, box);
    else
      check(
          EffLenMissingFault(name, typed,
                             StanchionEffLenExpr(NormaliseStanchionEffLen(TypedTextToStored(typed)),
                                                 static_cast<float>(length)),
                             static_cast<float>(length)),
          loadsPage, box);
  }
  if (cbAbove->isChecked()) {
    check(enLengthAbove->Fault("Length above (m)", " m"), loadsPage, enLengthAbove);
    if (enLengthAbove->value() != fShownLenAbove)
      check(RangeFaultText("Length above (m)", enLengthAbove->value(), 0, MaxColumnLengthm, " m",
                           false),
            loadsPage, enLengthAbove);
  }
  for (auto [edit, name] : {std::pair{aeMxxXP, "Mxx (kNm)"}, {aeMyyXP, "Myy (kNm)"}})
    check(ExprFieldFault(name, edit->text(), euKNm, "W"), loadsPage, edit);
  const auto plate = [&](TWholeBox* box, int shown, const char* name, int hi) {
    check(box->Fault(name, " mm"), basePage, box);
    if (box->value() != shown)
      check(RangeFaultText(name, box->value(), 0, hi, " mm", false), basePage, box);
  };
  plate(enBaseB, fShownBaseB, "Base plate B", MaxBasePlateSizemm);
  plate(enBaseD, fShownBaseD, "Base plate D", MaxBasePlateSizemm);
  plate(enBaseT, fShownBaseT, "Plate thickness", MaxBasePlateThicknessmm);
  if (!DeadLive) {
    check(enBearDead->Fault("Loading taken as % Dead", "%"), basePage, enBearDead);
    check(enBearLive->Fault("Loading taken as % Live", "%"), basePage, enBearLive);
  }
  return fault;
}

bool TKVHLStanchEditDlg::LoadScatter() {
  if (!ItemStillThere())
    return false;
  if (const std::string fault = InputFault(); !fault.empty()) {
    WarningMessage(CorrectAndApplyAgain(fault), mbOK);
    return false;
  }
  if (!Grid1->ConfirmRowsDropped()) {
    PageControl->setCurrentIndex(0);
    Grid1->setFocus();
    return false;
  }
  // 1.
  Loads->Location = TrimStr(S(edLocation->text()));
  Data->Notes.clear();
  if (const QString notes = Memo1->toPlainText(); !notes.isEmpty())
    for (const QString& line : notes.split('\n'))
      Data->Notes.push_back(S(line));
  Data->SetShowDetails(cbDetails->isChecked());
  // 2. Axial loads first, then those at faces 1 to 4, each in row order; free rows are dropped.
  Grid1->Scatter(*Loads);
  // 3.
  // A box that still shows what was gathered leaves the stored value as it was, unrounded.
  const bool lengthTyped = aseLength->value() != fShownLength;
  if (lengthTyped)
    Loads->Lengthm = static_cast<float>(aseLength->value());
  // Texts are held in the form of the project file: "." the decimal point.
  Loads->SetEffLenXPMajor(TypedTextToStored(S(coLexXP->currentText())));
  Loads->SetEffLenXPMinor(TypedTextToStored(S(coLeyXP->currentText())));
  const bool keepAbove = Loads->ExtendsAbove && enLengthAbove->value() == fShownLenAbove;
  Loads->ExtendsAbove = cbAbove->isChecked();
  if (!cbAbove->isChecked())
    Loads->LenAbove = 0;
  else if (!keepAbove)
    Loads->LenAbove = static_cast<float>(enLengthAbove->value());
  Loads->AddMxxXP = TypedTextToStored(S(aeMxxXP->text()));
  Loads->AddMyyXP = TypedTextToStored(S(aeMyyXP->text()));
  Loads->AddMomDesc = S(edAddMomentDesc->text());
  // 4.
  std::string use;
  for (std::size_t i = 0; i < cbStlUse.size(); ++i)
    if (cbStlUse[i]->isEnabled() && cbStlUse[i]->isChecked())
      use += DlgShowList[i];
  Data->SetUseWhat(use);
  // 5.
  Data->SetStlGrade(rbS355->isChecked() ? S355 : S275);
  if (rbStlCheck->isChecked()) {
    Data->SetStlSort(soCheck);
    Data->SetStlSecIdx(SteelSectionIndex(S(btStlCheck->text())));
  } else {
    Data->SetStlSort(rbMinDepth->isChecked() ? soDepth : soWeight);
  }
  // 6.
  Data->SetBase(rbBaseYes->isChecked());
  // A size read from the file as no number stays so until its box is changed. The other numbers
  // of the file are set here (the flag percentage, which no box shows, keeps its value; the
  // load factor serves only a project of total loads).
  TStoredNumbers& unread = Data->Unread;
  // The moments are the boxes' texts, which evaluate, so an older moment line the file gave as no
  // expression is replaced by them.
  for (const char* key :
       {"ab", "af", "aw", "a?", "an", "amx", "amy", TBaseStanchion::NoCheckSectionKey})
    unread.Forget(key);
  // A length the file gave as none or as no length is replaced by the length typed.
  if (lengthTyped)
    unread.Forget("alb");
  if (!keepAbove)
    unread.Forget("ala");
  // The types and the details choice are set here: a line the file gave without them is written
  // with what the editor set.
  for (const char* key : {"au", "aq"})
    Loads->ReadAs.erase(key);
  if (enBaseB->value() != fShownBaseB) {
    Data->SetBaseB(enBaseB->value());
    unread.Forget("ax");
  }
  if (enBaseD->value() != fShownBaseD) {
    Data->SetBaseD(enBaseD->value());
    unread.Forget("ay");
  }
  if (enBaseT->value() != fShownBaseT) {
    Data->SetBaseT(enBaseT->value());
    unread.Forget("at");
  }
  const int grade = acoBaseConcfcu->currentIndex();
  Data->Basefcu = grade >= 0 && grade <= 7 ? static_cast<TConcGrade>(grade) : C2025;
  // 7. 0 % live is 1.4, 100 % live 1.6.
  if (!DeadLive)
    Data->BaseFactor = enBearLive->value() * 0.002f + 1.4f;
  // 8.
  SetChanged(false);
  PostToMainWindow(WM_PRJMGRUPDATE, 0, 0);
  return true;
}

void TKVHLStanchEditDlg::Apply() {
  if (!LoadScatter())
    return;
  SendToMainWindow(WM_ITEMCHANGED, FItemId, 0);
  LoadGather();
  PostToMainWindow(WM_PROJECTMODIFIED, 0, 0);
  SendToMainWindow(WM_REDISPLAYITEM, FItemId, 0);
  PostToMainWindow(WM_PRJMGRUPDATE, 0, 0);
  if (PageControl->currentIndex() == 0) {
    Grid1->setFocus();
    Grid1->setCurrentCell(NextFreeRow(), gcPos);
  }
  raise();
}

// ---- messages ---------------------------------------------------------------------------------

int TKVHLStanchEditDlg::wmGetCanClose() {
  return fChanged ? 0 : 1;
}

void TKVHLStanchEditDlg::wmItemIdChanged(int Id) {
  SetItemId(Id);
}

void TKVHLStanchEditDlg::wmForceGridCellEdit(int Col, int Row) {
  Grid1->ForceCellEdit(Col, Row);
}

void TKVHLStanchEditDlg::wmReloadEditDlg() {
  LoadGather();
}

// ---- grid -------------------------------------------------------------------------------------

TColLoadGrid* TKVHLStanchEditDlg::Grid() const {
  return Grid1;
}

std::string TKVHLStanchEditDlg::Cell(int Row, int Col) const {
  return Grid1->Cell(Row, Col);
}

int TKVHLStanchEditDlg::NextFreeRow() {
  return Grid1->NextFreeRow();
}

void TKVHLStanchEditDlg::ChoosePosition(char Pos) {
  fNextLoadPosCh = Pos;
  CaptionLoadButtons(Pos, DeadLive, fPositions, btAddDeadLoad, btAddLiveLoad, btBFReact);
}

int TKVHLStanchEditDlg::AddLoad(bool Live) {
  return Grid1->AddLoad(fNextLoadPosCh, Live);
}

int TKVHLStanchEditDlg::AddBroughtForward(int SourceId, int ReactNo, const std::string& Desc) {
  return Grid1->AddBroughtForward(fNextLoadPosCh, SourceId, ReactNo, Desc);
}

void TKVHLStanchEditDlg::BFClicked() {
  if (!ColumnBroughtForwardDialog)
    return;
  int source = 0;
  int react = 0;
  std::string desc;
  // The load stands where the position buttons say, not at a point along another member.
  std::string pos = "N/A";
  ColumnBroughtForwardDialog(FItemId, source, react, desc, pos);
  AddBroughtForward(source, react, desc);
}

void TKVHLStanchEditDlg::CopyLoad() {
  Grid1->CopyLoad();
}

void TKVHLStanchEditDlg::DeleteLoad() {
  Grid1->DeleteLoad();
}

// ---- page controls ----------------------------------------------------------------------------

void TKVHLStanchEditDlg::SectionChoiceChanged() {
  const bool choose = !rbStlCheck->isChecked();
  for (QCheckBox* box : cbStlUse)
    box->setEnabled(choose && !box->text().isEmpty());
}

void TKVHLStanchEditDlg::TickUCWhenNoneTicked() {
  // A choice among no section types would be stored as an empty types line, which is read as UC:
  // the box shows it ticked rather than storing what the engineer does not see.
  if (rbStlCheck->isChecked())
    return;
  QCheckBox* uc = nullptr;
  for (std::size_t i = 0; i < cbStlUse.size(); ++i) {
    if (cbStlUse[i]->isEnabled() && cbStlUse[i]->isChecked())
      return;
    if (DlgShowList[i] == 'C')
      uc = cbStlUse[i];
  }
  if (uc != nullptr && uc->isEnabled())
    uc->setChecked(true);
}

void TKVHLStanchEditDlg::BaseChoiceChanged() {
  pnBaseFields->setVisible(rbBaseYes->isChecked());
  pnBaseFields->setEnabled(rbBaseYes->isChecked());
}

void TKVHLStanchEditDlg::BearingPercentChanged(bool LiveChanged) {
  if (fFilling)
    return;
  // The two shares always make 100 %.
  fFilling = true;
  if (LiveChanged)
    enBearDead->Show(100 - enBearLive->value());
  else
    enBearLive->Show(100 - enBearDead->value());
  fFilling = false;
  MarkChanged();
}

void TKVHLStanchEditDlg::AboveTicked() {
  if (cbAbove->isChecked() && enLengthAbove->value() == 0)
    enLengthAbove->Show(aseLength->value());
  enLengthAbove->setEnabled(cbAbove->isChecked());
  MarkChanged();
}

void TKVHLStanchEditDlg::StlCheckClicked() {
  rbStlCheck->setChecked(true);
  SectionChoiceChanged();
  if (!LoadScatter())
    return;
  std::string name = S(btStlCheck->text());
  const std::string before = name;
  int count = -1;
  if (!MainServices.SelectSteelSection || !MainServices.SelectSteelSection(name, count))
    return;
  if (name != before && !name.empty()) {
    btStlCheck->setText(Q(CompactSectionName(name)));
    pnSumStress->clear();
    SetChanged(true);
  }
}

// ---- window -----------------------------------------------------------------------------------

void TKVHLStanchEditDlg::reject() {
  // As Close: a dialog's Esc would only hide the editor, its changes dropped unasked.
  close();
}

void TKVHLStanchEditDlg::closeEvent(QCloseEvent* Event) {
  SetSettingInteger(cvStanchionEditTop, y());
  SetSettingInteger(cvStanchionEditLeft, x());
  SetSettingInteger(cvStanchionEditHeight, height());
  if (!ConfirmPending()) {
    Event->ignore();
    return;
  }
  ResetTabColours();
  PostToMainWindow(WM_PRTPRJLISTCHANGED, 0, 0);
  Event->accept();
  deleteLater();
}

void TKVHLStanchEditDlg::changeEvent(QEvent* Event) {
  QDialog::changeEvent(Event);
  // The item may have changed meanwhile: it shows again when the editor comes back, unless the
  // editor holds changes of its own.
  if (Event->type() != QEvent::ActivationChange || !isActiveWindow())
    return;
  if (!fChanged && FItemId > 0)
    LoadGather();
  // Coming back, the editor is placed on its monitor again.
  fLastMonitorNo = -1;
  KeepOnMonitor(this, fLastMonitorNo);
}

void TKVHLStanchEditDlg::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  // Grown by what it shows (a page, a long reason), the editor stays on the screen.
  KeepInsideWorkArea(this);
}

void TKVHLStanchEditDlg::moveEvent(QMoveEvent* Event) {
  QDialog::moveEvent(Event);
  // Moved onto another monitor, the editor is kept inside it.
  if (isVisible())
    KeepOnMonitor(this, fLastMonitorNo);
}

// ---- the one editor ---------------------------------------------------------------------------

bool OpenStanchionEditor(int Id) {
  if (!OtherItemEditorsGiveWay(
          {WM_GETBEAMEDITDLG, WM_GETSTLCHECKDLG, WM_GETTEXTEDITOR, WM_GETPOSTEDITDLG}))
    return false;
  SendToMainWindow(WM_REDISPLAYITEM, Id, 0);
  if (auto* open = qobject_cast<TKVHLStanchEditDlg*>(
          reinterpret_cast<QWidget*>(SendToMainWindow(WM_GETCOLUMNEDITDLG, 0, 0)))) {
    open->SetItemId(Id);
    return false;
  }
  auto* dlg = new TKVHLStanchEditDlg(TheOwner.data());
  dlg->setWindowFlag(Qt::Window, true);
  TheEditor = dlg;
  dlg->SetItemId(Id);
  // An item without loads or settings was reported and the editor closed itself.
  if (SendToMainWindow(WM_GETCOLUMNLOADS, Id, 0) == 0)
    return false;
  dlg->show();
  dlg->raise();
  dlg->activateWindow();
  return true;
}

void InstallStanchionEditor(QWidget* MainWindow) {
  TheOwner = MainWindow;
  ColumnWindowHooks.OpenStanchionEditor = [](int Id) { return OpenStanchionEditor(Id); };
}

void UninstallStanchionEditor() {
  ColumnWindowHooks.OpenStanchionEditor = nullptr;
  if (TheEditor)
    delete TheEditor.data();
  TheOwner = nullptr;
}
