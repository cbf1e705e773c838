// The timber post editor: its controls, the load grid and the commit of the item's loads and
// settings.
#include "columns/ui/PostEdit.h"

#include "columns/ColumnInputs.h"
#include "columns/ColumnLoads.h"
#include "columns/DataTimPost.h"
#include "columns/KVTimberPost.h"
#include "columns/ui/ColLoadGrid.h"
#include "columns/ui/KVHLStanchEdit.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/FormFuncs.h"
#include "foundation/ui/TypedNumbers.h"
#include "projects/ui/NoteButtons.h"
#include "shell/KVMessages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int gcPos = TColLoadGrid::gcPos;

const char* const DefaultWidths = "38,47,50,63,75,100";
const char* const DefaultDepths = "72mm,97mm,100mm,122mm,125mm,147mm,150mm,170mm,175mm,195mm,200mm,"
                                  "220mm,225mm,300mm";
QPointer<TKVPostEditDlg> TheEditor;
QPointer<QWidget> TheOwner;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
std::string S(const QString& s) {
  return s.toStdString();
}

// The post's grid: new loads at a face leave the offset to be typed, brought-forward ones stand
// at the face (offset 0).
TColLoadGridRules PostGridRules() {
  TColLoadGridRules r;
  r.PosHint = "Load position: A: Axial; 1/2: Offset from major axis; 3/4: do. minor";
  r.DurHint = "Load duration: D:Dead; L:Live";
  r.DurCentred = false;
  r.AddOffset = "";
  r.BFOffset = "0";
  r.Selection = QColor(0, 255, 0); // lime
  // Column 0 three widths of "X", position and duration four; the description at least
  // "  Load  " wide, held to four widths of "X" when space is short; each column gets a third of
  // what is left over.
  r.FixedUnits = {3, 4, 4};
  r.MinTexts = {"  Load  ", nullptr, nullptr};
  r.MinUnits = {0, 2, 2};
  r.DescCap = 4;
  r.DescCapByColumn0 = false;
  r.Divisor = 3;
  r.HintRowName = "pnLoadHint";
  return r;
}

// The sizes of a setting's comma list, each shown with the screen's decimal separator.
QStringList SizeList(int Setting, const char* Default) {
  std::string s = SettingText(Setting);
  if (s.empty()) {
    s = Default;
  }
  QStringList sizes;
  for (const QString& size : Q(s).split(',', Qt::SkipEmptyParts))
    sizes << Q(StoredTextOnScreen(S(size)));
  return sizes;
}

// The message for the text of an expression field that the design cannot read, naming the field
// and quoting the text as typed; empty when it reads.
std::string ExprFieldFault(const std::string& Field, const QString& Typed, TExprUnit Unit,
                           const char* Symbols) {
  const std::string fault = TypedTextFault(S(Typed), [Unit, Symbols](const std::string& Stored) {
    return ExprReadFaultOf(Stored, Unit, Symbols);
  });
  return fault.empty() ? fault : Field + " " + fault;
}

// Each editable numeric text takes its own width; the combo boxes of sizes take any text.
QComboBox* EditableCombo(QWidget* Parent, const char* Name, const QStringList& Items, int MaxLen) {
  auto* c = new QComboBox(Parent);
  c->setObjectName(Name);
  c->setEditable(true);
  c->addItems(Items);
  c->lineEdit()->setMaxLength(MaxLen);
  c->setInsertPolicy(QComboBox::NoInsert);
  return c;
}

} // namespace

std::function<bool(QWidget*, std::string&, std::string&, const std::string&, const std::string&)>
    PostStdDimsDialog;

TKVPostEditDlg::TKVPostEditDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("PostEditDlg");
  setWindowTitle("TIMBER POST/STUD");
  setModal(false);
  DeadLive = PrjInfo.DeadLive();

  auto* layout = new QVBoxLayout(this);
  Tabs = new TPageControl(this);
  Tabs->setObjectName("Tabs");
  auto* loads = new QWidget(Tabs);
  auto* section = new QWidget(Tabs);
  Tabs->addTab(loads, "Loads");
  Tabs->addTab(section, "Section");
  if (SettingFlag(cvTabsUseTheme))
    UseThemedTabs(Tabs);
  else
    UseColouredTabs(Tabs);
  layout->addWidget(Tabs);
  BuildLoadsPage(loads);
  BuildSectionPage(section);
  SayWhenBoxesFull(this);

  auto* buttons = new QHBoxLayout;
  auto* btHelp = new QPushButton("Help", this);
  btHelp->setObjectName("btHelp");
  btApply = new QPushButton("&Apply", this);
  btApply->setObjectName("btApply");
  btApply->setToolTip("Commits changes withour closing dialog");
  btUndo = new QPushButton("&Undo", this);
  btUndo->setObjectName("btUndo");
  btUndo->setToolTip("Drops the changes not yet applied");
  btClose = new QPushButton("Close", this);
  btClose->setObjectName("btClose");
  buttons->addWidget(btHelp);
  buttons->addStretch();
  buttons->addWidget(btApply);
  buttons->addWidget(btUndo);
  buttons->addWidget(btClose);
  layout->addLayout(buttons);
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(100035); });
  connect(btApply, &QPushButton::clicked, this, [this] { Apply(); });
  connect(btUndo, &QPushButton::clicked, this, [this] { LoadGather(); });
  connect(btClose, &QPushButton::clicked, this, [this] {
    if (Grid1->rowCount() > 0) {
      const int row = Grid1->currentRow() + 1;
      Grid1->setCurrentCell(row >= Grid1->rowCount() ? 0 : row, Grid1->currentColumn());
    }
    close();
  });
  SetChanged(true);
  SetChanged(false);
}

TKVPostEditDlg::~TKVPostEditDlg() {
  DetachFromChildren(this);
  SetSettingInteger(cvPostEditLeft, x());
  SetSettingInteger(cvPostEditTop, y());
  SetSettingInteger(cvPostEditHeight, height());
}

void TKVPostEditDlg::BuildLoadsPage(QWidget* Page) {
  auto* v = new QVBoxLayout(Page);
  // The location on one line, the length and both effective lengths on the next two: the fields
  // take as little height as they can, so that the grid has the room the window has.
  auto* form = new QGridLayout;
  edLocation = new QLineEdit(Page);
  edLocation->setObjectName("edLocation");
  edLocation->setMaxLength(60);
  form->addWidget(new QLabel("Location:", Page), 0, 0);
  form->addWidget(edLocation, 0, 1, 1, 3);
  // A wide range: a length no post can have is refused with a message on Apply, not clipped.
  aseLength = new TDecimalBox(Page, "aseLength", 3, -99999, 99999);
  aseLength->setSingleStep(0.1);
  form->addWidget(new QLabel("Length (m):", Page), 1, 0);
  form->addWidget(aseLength, 1, 1);
  QStringList eff;
  for (const char* xp : {"0", "0.7L", "0.85L", "1.0L", "1.2L", "1.5L", "2.0L"})
    eff << Q(StoredTextOnScreen(xp));
  coEffLx = EditableCombo(Page, "coEffLx", eff, 12);
  coEffLy = EditableCombo(Page, "coEffLy", eff, 12);
  form->addWidget(new QLabel("Effective length (m) major axis:", Page), 1, 2, Qt::AlignRight);
  form->addWidget(coEffLx, 1, 3);
  form->addWidget(new QLabel("Effective length (m) minor axis:", Page), 2, 2, Qt::AlignRight);
  form->addWidget(coEffLy, 2, 3);
  form->setColumnStretch(1, 1);
  form->setColumnStretch(3, 1);
  v->addLayout(form);

  Grid1 = new TColLoadGrid(PostGridRules(), Page);
  Grid1->SetDeadLive(DeadLive);
  // The page holds the moments and the new-load box below the grid and must still fit a small
  // screen with the buttons in reach: the grid is what gives way (it scrolls), down to a few rows.
  Grid1->setMinimumHeight(Grid1->horizontalHeader()->sizeHint().height() +
                          Grid1->verticalHeader()->defaultSectionSize() * 3 +
                          2 * Grid1->frameWidth());
  v->addWidget(Grid1, 1);
  // The hint row keeps its place while hidden: the page does not jump, nor its least height grow,
  // when the grid takes the focus.
  QWidget* hintRow = Grid1->BuildHintRow(Page);
  QSizePolicy hintPolicy = hintRow->sizePolicy();
  hintPolicy.setRetainSizeWhenHidden(true);
  hintRow->setSizePolicy(hintPolicy);
  v->addWidget(hintRow);

  auto* moments = new QGroupBox("Additional moments (kNm)", Page);
  auto* mf = new QFormLayout(moments);
  aeAddMomentDesc = new QLineEdit("None", moments);
  aeAddMomentDesc->setObjectName("aeAddMomentDesc");
  aeAddMomentDesc->setMaxLength(40);
  aeAddMomentDesc->setToolTip("Description (optional)");
  aeAddXmoment = new QLineEdit(moments);
  aeAddXmoment->setObjectName("aeAddXmoment");
  aeAddXmoment->setMaxLength(24);
  aeAddXmoment->setPlaceholderText(Q(FloatStrFixed(0, 2, false)));
  aeAddYmoment = new QLineEdit(moments);
  aeAddYmoment->setObjectName("aeAddYmoment");
  aeAddYmoment->setMaxLength(24);
  aeAddYmoment->setPlaceholderText(Q(FloatStrFixed(0, 2, false)));
  mf->addRow("Desc:", aeAddMomentDesc);
  mf->addRow("Mxx (kNm):", aeAddXmoment);
  mf->addRow("Myy (kNm):", aeAddYmoment);
  // The moments and the new-load buttons stand side by side below the grid.
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(moments, 1);

  // New load: the positions around a square that stands for the section.
  auto* newLoad = new QGroupBox("New load", Page);
  auto* g = new QGridLayout(newLoad);
  fPositions = new QButtonGroup(newLoad);
  const struct {
    char pos;
    int row, col;
  } places[] = {{'1', 0, 1}, {'3', 1, 0}, {'A', 1, 1}, {'4', 1, 2}, {'2', 2, 1}};
  for (const auto& p : places) {
    auto* b = new QToolButton(newLoad);
    b->setObjectName(QString("sbPos") + p.pos);
    b->setText(QString(p.pos));
    b->setCheckable(true);
    b->setChecked(p.pos == 'A');
    fPositions->addButton(b, p.pos);
    g->addWidget(b, p.row, p.col);
  }
  btBFReact = new QPushButton(newLoad);
  btBFReact->setObjectName("btBFReact");
  btBFReact->setToolTip("Bring forward beam reaction as post load");
  btBFReact->setAutoDefault(false);
  btBFReact->setEnabled(static_cast<bool>(ColumnBroughtForwardDialog));
  Grid1->KeepHintsFor(btBFReact);
  g->addWidget(btBFReact, 2, 4);
  btAddDeadLoad = new QPushButton(newLoad);
  btAddDeadLoad->setObjectName("btAddDeadLoad");
  btAddLiveLoad = new QPushButton(newLoad);
  btAddLiveLoad->setObjectName("btAddLiveLoad");
  g->addWidget(btAddDeadLoad, 0, 4);
  g->addWidget(btAddLiveLoad, 1, 4);
  bottom->addWidget(newLoad);
  v->addLayout(bottom);
  btAddDeadLoad->setAutoDefault(false);
  btAddLiveLoad->setAutoDefault(false);
  ChoosePosition('A');
  connect(fPositions, &QButtonGroup::idClicked, this,
          [this](int Id) { ChoosePosition(static_cast<char>(Id)); });
  connect(btAddDeadLoad, &QPushButton::clicked, this,
          [this] { AddLoadRow(fNextLoadPosCh, DeadLive ? "D" : "T"); });
  connect(btAddLiveLoad, &QPushButton::clicked, this, [this] { AddLoadRow(fNextLoadPosCh, "L"); });
  connect(btBFReact, &QPushButton::clicked, this, [this] { BFClicked(); });
  connect(Grid1, &TColLoadGrid::Edited, this, [this] { SetChangedFlag(); });

  connect(edLocation, &QLineEdit::textEdited, this, [this] { SetChangedFlag(); });
  // A length the post holds as no number (one the file gave so) differs from any typed.
  connect(aseLength, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    if (!fFilling && Loads != nullptr && !(std::abs(v - Loads->Lengthm) <= 0.001)) {
      SetChangedFlag();
    }
  });
  // A text that is no number leaves the value as it was: it is a change all the same.
  connect(aseLength, &TDecimalBox::TextEdited, this, [this] {
    if (!fFilling && !aseLength->Readable()) {
      SetChangedFlag();
    }
  });
  for (QComboBox* box : {coEffLx, coEffLy}) {
    connect(box, &QComboBox::editTextChanged, this, [this] {
      if (!fFilling) {
        SetChangedFlag();
      }
    });
    connect(box->lineEdit(), &QLineEdit::editingFinished, this,
            [this, box] { CheckEffectiveLength(box); });
  }
  for (QLineEdit* e : {aeAddMomentDesc, aeAddXmoment, aeAddYmoment}) {
    connect(e, &QLineEdit::textEdited, this, [this] { SetChangedFlag(); });
  }
}

void TKVPostEditDlg::BuildSectionPage(QWidget* Page) {
  auto* v = new QVBoxLayout(Page);
  auto* form = new QFormLayout;
  coWidth = EditableCombo(Page, "coWidth", SizeList(cvTimPostWidths, DefaultWidths), 7);
  coDepth = EditableCombo(Page, "coDepth", SizeList(cvTimPostDepths, DefaultDepths), 7);
  form->addRow("Overall width:", coWidth);
  form->addRow("Depth:", coDepth);
  btStdTimDims = new QPushButton("Change std dims", Page);
  btStdTimDims->setObjectName("btStdTimDims");
  btStdTimDims->setAutoDefault(false);
  btStdTimDims->setEnabled(static_cast<bool>(PostStdDimsDialog));
  form->addRow("", btStdTimDims);
  connect(btStdTimDims, &QPushButton::clicked, this, [this] { StdDimsClicked(); });
  coGrade = new QComboBox(Page);
  coGrade->setObjectName("coGrade");
  TStrings grades;
  SendToMainWindow(WM_LISTTIMBERGRADES, 0, reinterpret_cast<std::intptr_t>(&grades));
  for (const std::string& g : grades) {
    coGrade->addItem(Q(g));
  }
  form->addRow("Species/grade:", coGrade);
  v->addLayout(form);

  const auto radios = [Page, v](const char* Title, const char* Name, const QStringList& Captions) {
    auto* box = new QGroupBox(Title, Page);
    box->setObjectName(Name);
    auto* h = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    int id = 0;
    for (const QString& c : Captions) {
      auto* r = new QRadioButton(c, box);
      r->setObjectName(QString(Name) + QString::number(id));
      group->addButton(r, id++);
      h->addWidget(r);
    }
    v->addWidget(box);
    return group;
  };
  rgMembers = radios("Members", "rgMembers", {"Load sharing", "1", "2", "3", "4"});
  // The factors in the screen's form, as every other number in the editor.
  rgDuration = radios("Duration", "rgDuration",
                      {QString::fromStdString(StoredTextOnScreen("1.00") + " (long term)"),
                       QString::fromStdString(StoredTextOnScreen("1.25") + " (medium term)"),
                       QString::fromStdString(StoredTextOnScreen("1.50") + " (short term)"),
                       QString::fromStdString(StoredTextOnScreen("1.75") + " (very short term)")});

  cbWet = new QCheckBox("Service Class 3 (wet)", Page);
  cbWet->setObjectName("cbWet");
  v->addWidget(cbWet);
  auto* flag = new QFormLayout;
  seFlag = new TWholeBox(Page, "seFlag", 0, 100, 1);
  seFlag->setSuffix("%");
  seFlag->setToolTip("Highlight values rhat exceed this percentage of permissible");
  flag->addRow("Flag values >", seFlag);
  v->addLayout(flag);
  cbShowDetails = new QCheckBox("Show details", Page);
  cbShowDetails->setObjectName("cbShowDetails");
  v->addWidget(cbShowDetails);
  meNotes = new QPlainTextEdit(Page);
  meNotes->setObjectName("meNotes");
  Notes = new TNoteButtons(meNotes, Page, {"coStdNotes", "sbUseNote", "sbAddNote", "sbFullEdit"},
                           {nfText});
  v->addLayout(Notes->NewRow("Notes:"));
  v->addWidget(meNotes, 1);

  for (QComboBox* c : {coWidth, coDepth}) {
    connect(c, &QComboBox::editTextChanged, this, [this] {
      if (!fFilling) {
        SetChangedFlag();
      }
    });
  }
  connect(coGrade, &QComboBox::currentIndexChanged, this, [this] {
    if (!fFilling) {
      SetChangedFlag();
    }
  });
  for (QButtonGroup* g : {rgMembers, rgDuration}) {
    connect(g, &QButtonGroup::idClicked, this, [this] { SetChangedFlag(); });
  }
  for (QCheckBox* c : {cbWet, cbShowDetails}) {
    connect(c, &QCheckBox::clicked, this, [this] { SetChangedFlag(); });
  }
  connect(seFlag, &QSpinBox::valueChanged, this, [this] {
    if (!fFilling) {
      SetChangedFlag();
    }
  });
  connect(seFlag, &TWholeBox::TextEdited, this, [this] {
    if (!fFilling) {
      SetChangedFlag();
    }
  });
  connect(meNotes, &QPlainTextEdit::textChanged, this, [this] {
    if (!fFilling) {
      SetChangedFlag();
    }
  });
}

// ---- grid -------------------------------------------------------------------------------------

TColLoadGrid* TKVPostEditDlg::Grid() const {
  return Grid1;
}

void TKVPostEditDlg::ChoosePosition(char Pos) {
  fNextLoadPosCh = Pos;
  CaptionLoadButtons(Pos, DeadLive, fPositions, btAddDeadLoad, btAddLiveLoad, btBFReact);
}

int TKVPostEditDlg::AddLoadRow(char Pos, const std::string& Dur) {
  return Grid1->AddLoad(Pos, Dur == "L");
}

int TKVPostEditDlg::AddBroughtForward(int SourceId, int ReactNo, const std::string& Desc) {
  return Grid1->AddBroughtForward(fNextLoadPosCh, SourceId, ReactNo, Desc);
}

void TKVPostEditDlg::DeleteSelectedLoad() {
  Grid1->DeleteLoad();
}

void TKVPostEditDlg::BFClicked() {
  if (!ColumnBroughtForwardDialog)
    return;
  int source = 0;
  int react = 0;
  std::string desc;
  // A post takes the reaction where the position buttons say, not at a point along it.
  std::string pos = "N/A";
  ColumnBroughtForwardDialog(FItemId, source, react, desc, pos);
  AddBroughtForward(source, react, desc);
}

void TKVPostEditDlg::FillSizeLists() {
  const bool filling = fFilling;
  fFilling = true;
  for (QComboBox* box : {coWidth, coDepth}) {
    const bool widths = box == coWidth;
    const QStringList items = SizeList(widths ? cvTimPostWidths : cvTimPostDepths,
                                       widths ? DefaultWidths : DefaultDepths);
    const QString shown = box->currentText();
    box->clear();
    box->addItems(items);
    box->setMaxVisibleItems(std::max<int>(1, static_cast<int>(items.size())));
    box->setEditText(shown);
  }
  fFilling = filling;
}

void TKVPostEditDlg::StdDimsClicked() {
  if (!PostStdDimsDialog)
    return;
  std::string widths = SettingText(cvTimPostWidths);
  std::string depths = SettingText(cvTimPostDepths);
  PostStdDimsDialog(this, widths, depths, DefaultWidths, DefaultDepths);
  // An emptied list stands for the defaults.
  SetSettingText(cvTimPostWidths, widths.empty() ? DefaultWidths : widths);
  SetSettingText(cvTimPostDepths, depths.empty() ? DefaultDepths : depths);
  FillSizeLists();
}

// ---- item and controls ------------------------------------------------------------------------

void TKVPostEditDlg::SetChanged(bool Value) {
  FChanged = Value;
  btApply->setEnabled(Value);
  btUndo->setEnabled(Value);
}

bool TKVPostEditDlg::ItemStillThere() {
  // The editor keeps the item's own objects: they are used only while the main window still
  // hands out the same ones for the item's number (an item deleted or replaced meanwhile is not).
  if (Loads == nullptr || Data == nullptr ||
      SendToMainWindow(WM_GETCOLUMNLOADS, FItemId, 0) != reinterpret_cast<std::intptr_t>(Loads) ||
      SendToMainWindow(WM_GETCOLUMNDATA, FItemId, 0) != reinterpret_cast<std::intptr_t>(Data)) {
    Loads = nullptr;
    Data = nullptr;
    return false;
  }
  return true;
}

bool TKVPostEditDlg::ConfirmPending() {
  if (!FChanged || !ItemStillThere()) {
    return true;
  }
  const int answer = ConfirmChanges(this, S(windowTitle()), "Post/stud design data has changed", 0);
  if (answer == mrCancel) {
    return false;
  }
  if (answer == mrYes) {
    // A field that cannot be stored keeps the editor open on it.
    if (!LoadScatter()) {
      return false;
    }
    SendToMainWindow(WM_ITEMCHANGED, FItemId, 0);
  }
  SetChanged(false);
  return true;
}

bool TKVPostEditDlg::SetItemId(int Id) {
  if (Id == FItemId && Data != nullptr) {
    return true;
  }
  if (!ConfirmPending()) {
    return false;
  }
  auto* loads = reinterpret_cast<TColLoadList*>(SendToMainWindow(WM_GETCOLUMNLOADS, Id, 0));
  auto* data = reinterpret_cast<TBaseColData*>(SendToMainWindow(WM_GETCOLUMNDATA, Id, 0));
  auto* post = dynamic_cast<TTimPostData*>(data);
  if (loads == nullptr || post == nullptr) {
    WarningMessage(
        std::string(loads == nullptr ? "Cannot find post loads [" : "Cannot find post data [") +
        std::to_string(Id) + "]");
    // The editor has nothing to show: it closes once this request is done.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return false;
  }
  FItemId = Id;
  Loads = loads;
  Data = post;
  setWindowTitle(Q("ITEM " + std::to_string(Id) + " TIMBER POST/STUD"));
  DeadLive = PrjInfo.DeadLive();
  Grid1->SetDeadLive(DeadLive);
  ChoosePosition(fNextLoadPosCh);
  LoadGather();
  return true;
}

void TKVPostEditDlg::LoadGather() {
  if (!ItemStillThere()) {
    return;
  }
  fFilling = true;
  edLocation->setText(Q(Loads->Location));
  // A length the file gave as no number is shown as none, as one it did not give, not as the box's
  // largest value; it is kept until a length is typed.
  aseLength->Show(std::isnan(Loads->Lengthm) ? 0 : Loads->Lengthm);
  fShownLength = aseLength->value();
  // Texts are held in the file's form and shown with the screen's decimal separator.
  coWidth->setEditText(Q(StoredTextOnScreen(Data->TimbXP)));
  coDepth->setEditText(Q(StoredTextOnScreen(Data->TimdXP)));
  coEffLx->setEditText(Q(StoredTextOnScreen(Loads->EffLenXPMajor())));
  coEffLy->setEditText(Q(StoredTextOnScreen(Loads->EffLenXPMinor())));
  // Every load of the item is shown: the grid grows beyond its 25 rows when the item has more.
  Grid1->Gather(*Loads);
  fFilling = true;
  aeAddMomentDesc->setText(Q(Loads->AddMomDesc));
  aeAddXmoment->setText(Q(StoredTextOnScreen(Loads->AddMxxXP)));
  aeAddYmoment->setText(Q(StoredTextOnScreen(Loads->AddMyyXP)));
  if (QAbstractButton* b = rgMembers->button(std::clamp(Data->TimMembers, 0, 4))) {
    b->setChecked(true);
  }
  if (QAbstractButton* b = rgDuration->button(std::clamp(Data->TimK3idx, 0, 3))) {
    b->setChecked(true);
  }
  coGrade->setCurrentIndex(Data->TimGradeNo < coGrade->count() ? Data->TimGradeNo : 0);
  seFlag->Show(Data->FlagIf());
  cbWet->setChecked(Data->TimWet);
  QStringList notes;
  for (const std::string& n : Data->Notes) {
    notes << Q(n);
  }
  meNotes->setPlainText(notes.join('\n'));
  cbShowDetails->setChecked(Data->ShowDetails());
  fFilling = false;
  Grid1->setCurrentCell(0, gcPos);
  SetChanged(false);
}

std::string TKVPostEditDlg::InputFault() {
  QWidget* loadsPage = Tabs->widget(0);
  QWidget* sectionPage = Tabs->widget(1);
  std::string fault = Grid1->InputFault();
  QWidget* page = loadsPage;
  QWidget* field = Grid1;
  const auto check = [&](std::string text, QWidget* Page, QWidget* Field) {
    if (fault.empty() && !text.empty()) {
      fault = std::move(text);
      page = Page;
      field = Field;
    }
  };
  // A text a box could not read is named as typed.
  check(aseLength->Fault("Length (m)", " m"), loadsPage, aseLength);
  if (aseLength->value() != fShownLength)
    check(RangeFaultText("Length (m)", aseLength->value(), 0, MaxColumnLengthm, " m", false),
          loadsPage, aseLength);
  // A post of no length whose effective lengths are multiples of it, or of an effective length
  // of 0, is not designed: Apply says which value is missing rather than storing it. A length of
  // 0 is fine where both effective lengths are given in metres: the design takes the longer.
  const double length = aseLength->value() != fShownLength ? aseLength->value()
                        : std::isnan(Loads->Lengthm)       ? 0
                                                           : Loads->Lengthm;
  const auto usesLength = [this](QComboBox* Box) {
    return NormalisePostEffLen(TrimStr(TypedTextToStored(S(Box->currentText())))).find('L') !=
           std::string::npos;
  };
  if (length == 0 && (usesLength(coEffLx) || usesLength(coEffLy)))
    check(LengthMissingText("Length (m)"), loadsPage, aseLength);
  for (auto [box, name] : {std::pair{coEffLx, "Effective length (m) major axis"},
                           {coEffLy, "Effective length (m) minor axis"}}) {
    const std::string typed = S(box->currentText());
    if (const std::string f = ExprFieldFault(name, box->currentText(), euMetres, "L"); !f.empty())
      check(f, loadsPage, box);
    else
      check(EffLenMissingFault(name, typed,
                               PostEffLenExpr(NormalisePostEffLen(TypedTextToStored(typed)),
                                              static_cast<float>(length)),
                               static_cast<float>(length)),
            loadsPage, box);
  }
  for (auto [edit, name] : {std::pair{aeAddXmoment, "Mxx (kNm)"}, {aeAddYmoment, "Myy (kNm)"}})
    check(ExprFieldFault(name, edit->text(), euKNm, "W"), loadsPage, edit);
  for (auto [box, name] : {std::pair{coWidth, "Overall width"}, {coDepth, "Depth"}}) {
    const QString typed = box->currentText().trimmed();
    const std::string xp = TypedTextToStored(S(typed));
    double size = 0;
    if (const std::string f = ExprFieldFault(name, typed, euMillimetres, ""); !f.empty())
      check(f, sectionPage, box);
    else if (TryDotStrToFloat(xp, size))
      check(RangeFaultText(name, size, 0, MaxPostSizemm, " mm", false), sectionPage, box);
  }
  check(seFlag->Fault("Flag values >", "%"), sectionPage, seFlag);
  if (!fault.empty()) {
    Tabs->setCurrentWidget(page);
    field->setFocus();
  }
  return fault;
}

bool TKVPostEditDlg::LoadScatter() {
  if (!ItemStillThere()) {
    ShowTaskWarning("Error", "TPostEditDlg.LoadScatter no data");
    return false;
  }
  if (const std::string fault = InputFault(); !fault.empty()) {
    WarningMessage(CorrectAndApplyAgain(fault), mbOK);
    return false;
  }
  if (!Grid1->ConfirmRowsDropped()) {
    Tabs->setCurrentIndex(0);
    Grid1->setFocus();
    return false;
  }
  Loads->Location = S(edLocation->text());
  // A box that still shows what was gathered leaves the stored length as it was, unrounded.
  const bool lengthTyped = aseLength->value() != fShownLength;
  if (lengthTyped)
    Loads->Lengthm = static_cast<float>(aseLength->value());
  // Texts are held in the form of the project file: "." the decimal point.
  Data->TimbXP = TypedTextToStored(S(coWidth->currentText()));
  Data->TimdXP = TypedTextToStored(S(coDepth->currentText()));
  Loads->SetEffLenXPMinor(TypedTextToStored(S(coEffLy->currentText())));
  Loads->SetEffLenXPMajor(TypedTextToStored(S(coEffLx->currentText())));
  // Axial loads first, then the loads at faces 1 to 4, each group in row order.
  Grid1->Scatter(*Loads);
  Loads->AddMxxXP = TypedTextToStored(S(aeAddXmoment->text()));
  Loads->AddMyyXP = TypedTextToStored(S(aeAddYmoment->text()));
  Loads->AddMomDesc = S(aeAddMomentDesc->text());
  Data->TimMembers = std::max(rgMembers->checkedId(), 0);
  Data->TimK3idx = std::max(rgDuration->checkedId(), 0);
  Data->TimGradeNo = std::max(coGrade->currentIndex(), 0);
  Data->TimWet = cbWet->isChecked();
  Data->SetFlagIf(seFlag->value());
  // Every number of the post read from the file is set here: none is kept any more, but for a
  // length the file gave as none or as no length, which is kept until a length is typed.
  for (const TStoredField& f : PostStoredFields())
    if (lengthTyped || f.Key != "tl")
      Data->Unread.Forget(f.Key);
  for (const char* key : {"tq", "t?", "tg"})
    Loads->ReadAs.erase(key);
  Data->Notes.clear();
  const QString notes = meNotes->toPlainText();
  if (!notes.isEmpty()) {
    for (const QString& line : notes.split('\n')) {
      Data->Notes.push_back(S(line));
    }
  }
  Data->SetShowDetails(cbShowDetails->isChecked());
  SendToMainWindow(WM_PROJECTMODIFIED, 0, 0);
  SetChanged(false);
  return true;
}

void TKVPostEditDlg::Apply() {
  if (!LoadScatter())
    return;
  SendToMainWindow(WM_ITEMCHANGED, FItemId, 0);
  LoadGather();
  SendToMainWindow(WM_PROJECTMODIFIED, 0, 0);
  raise();
}

void TKVPostEditDlg::CheckEffectiveLength(QComboBox* Box) {
  // Checked in the form the item holds it, with the length as typed in that form too.
  std::string text = ReplaceChar(U'l', U'L', TypedTextToStored(S(Box->currentText())));
  const std::string length = TrimStr(TypedTextToStored(S(aseLength->cleanText())));
  if (!length.empty()) {
    text = ReplaceAllStr("L", "x" + length, text);
  }
  if (ExprSyntaxFlags(text) != 0) {
    // Which box, and what in it is wrong: a word, or a fault of the expression.
    const std::string typed = S(Box->currentText());
    const std::string name =
        Box == coEffLx ? "Effective length (m) major axis" : "Effective length (m) minor axis";
    // Quoted as typed, never with the length written in.
    std::string why = TypedTextFault(
        typed, [](const std::string& Stored) { return ExprReadFaultOf(Stored, euMetres, "L"); });
    if (why.empty())
      why = "\"" + typed + "\" is no expression";
    // Worded as every number message of the editors, which say what to do next.
    WarningMessage(CorrectAndApplyAgain("Invalid effective length entered: " + name + " " + why));
    Box->setFocus();
  }
}

void TKVPostEditDlg::reject() {
  // As Close: a dialog's Esc would only hide the editor, keeping its changes unasked while
  // another editor opens.
  btClose->click();
}

void TKVPostEditDlg::closeEvent(QCloseEvent* Event) {
  if (!ConfirmPending()) {
    Event->ignore();
    return;
  }
  SendToMainWindow(WM_MAINTOFRONT, 0, 0);
  PostToMainWindow(WM_PRTPRJLISTCHANGED, 0, 0);
  Event->accept();
  deleteLater();
}

void TKVPostEditDlg::changeEvent(QEvent* Event) {
  QDialog::changeEvent(Event);
  // Changes made elsewhere show when the editor comes back, unless it holds changes of its own.
  if (Event->type() != QEvent::ActivationChange || !isActiveWindow()) {
    return;
  }
  if (!FChanged) {
    LoadGather();
  }
  // Coming back, the editor is placed on its monitor again.
  fLastMonitorNo = -1;
  KeepOnMonitor(this, fLastMonitorNo);
}

void TKVPostEditDlg::moveEvent(QMoveEvent* Event) {
  QDialog::moveEvent(Event);
  // Moved onto another monitor, the editor is kept inside it.
  if (isVisible()) {
    KeepOnMonitor(this, fLastMonitorNo);
  }
}

void TKVPostEditDlg::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  // Grown by what it shows, the editor stays on the screen.
  KeepInsideWorkArea(this);
}

QRect TKVPostEditDlg::WorkArea() const {
  QScreen* screen = FormMonitor(this);
  if (screen == nullptr)
    screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

void TKVPostEditDlg::ShowOnScreen() {
  if (fPlaced) {
    show();
    return;
  }
  fPlaced = true;
  const int left = static_cast<int>(SettingInteger(cvPostEditLeft));
  const int top = static_cast<int>(SettingInteger(cvPostEditTop));
  if (left > 0 || top > 0)
    move(left, top);
  // The least height holds every control of the tallest page; the stored height is kept within
  // it and the work area.
  const int least = minimumSizeHint().height();
  const int stored = static_cast<int>(SettingInteger(cvPostEditHeight));
  int h = stored > 0 ? stored : sizeHint().height();
  if (const QRect work = WorkArea(); work.isValid())
    h = std::min(h, work.height() - 20);
  resize(sizeHint().width(), std::max(least, h));
  show();
  // Moved up or in when it reaches past the work area; then it may grow down to 20 pixels above
  // the work area's bottom, never less than its least height.
  fLastMonitorNo = -1;
  KeepOnMonitor(this, fLastMonitorNo);
  KeepMaximumHeight();
  // A stored height that cannot hold the editor (the fresh settings' on a small screen) would
  // leave the grid its least few rows: the editor takes the room the screen has instead.
  if (stored < least)
    resize(width(), maximumHeight());
}

void TKVPostEditDlg::KeepMaximumHeight() {
  const QRect work = WorkArea();
  if (!work.isValid())
    return;
  // The least height as the shown editor's layout has it: it may have grown, once the controls
  // were polished for the screen, beyond the size hint worked out before showing.
  if (QLayout* l = layout())
    l->activate();
  const int least = std::max(minimumHeight(), minimumSizeHint().height());
  const int frame = frameGeometry().height() - height();
  const int most = work.y() + work.height() - frameGeometry().top() - frame - 20;
  setMaximumHeight(std::max(least, most));
}

bool TKVPostEditDlg::event(QEvent* Event) {
  const bool done = QDialog::event(Event);
  // A layout that grows its least height never leaves the most height below it.
  if (Event->type() == QEvent::LayoutRequest && fPlaced && isVisible() &&
      maximumHeight() < minimumHeight())
    KeepMaximumHeight();
  return done;
}

// ---- the one editor -----------------------------------------------------------------------------

TKVPostEditDlg* PostEditor() {
  return TheEditor.data();
}

void EditPostItem(int Id) {
  // Only one item editor is open at a time: another one gives way, unless it holds changes.
  if (!OtherItemEditorsGiveWay(
          {WM_GETBEAMEDITDLG, WM_GETCOLUMNEDITDLG, WM_GETSTLCHECKDLG, WM_GETTEXTEDITOR})) {
    return;
  }
  if (!TheEditor) {
    TheEditor = new TKVPostEditDlg(TheOwner.data());
    TheEditor->setAttribute(Qt::WA_DeleteOnClose, false);
    TheEditor->setWindowFlag(Qt::Window, true);
  }
  if (!TheEditor->SetItemId(Id)) {
    TheEditor->raise();
    return;
  }
  TheEditor->ShowOnScreen();
  TheEditor->raise();
  TheEditor->activateWindow();
}

void InstallPostEditor(QWidget* MainWindow) {
  TheOwner = MainWindow;
  PostWindowHooks.EditPostItem = [](int Id) { EditPostItem(Id); };
}
