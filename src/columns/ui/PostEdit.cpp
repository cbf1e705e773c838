// The timber post editor: its controls, the load grid and the commit of the item's loads and
// settings.
#include "columns/ui/PostEdit.h"

#include "columns/ColumnLoads.h"
#include "columns/DataTimPost.h"
#include "columns/KVTimberPost.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/FormFuncs.h"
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
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

enum TGridCol { gcNo, gcPos, gcDur, gcDesc, gcLoad, gcOffset, gcCount };

const char* const DefaultWidths = "38,47,50,63,75,100";
const char* const DefaultDepths = "72mm,97mm,100mm,122mm,125mm,147mm,150mm,170mm,175mm,195mm,200mm,"
                                  "220mm,225mm,300mm";
// The shade of an empty cell that wants a value (red 255, green 215, blue 0).
const QColor MissingData(255, 215, 0);

QPointer<TKVPostEditDlg> TheEditor;
QPointer<QWidget> TheOwner;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
std::string S(const QString& s) {
  return s.toStdString();
}

bool IsLoadPos(const std::string& p) {
  return p.size() == 1 && std::string("A1234").find(p[0]) != std::string::npos;
}
bool IsFacePos(const std::string& p) {
  return p.size() == 1 && p[0] >= '1' && p[0] <= '4';
}

QStringList SizeList(int Setting, const char* Default) {
  std::string s = SettingText(Setting);
  if (s.empty()) {
    s = Default;
  }
  return Q(s).split(',', Qt::SkipEmptyParts);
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

TKVPostEditDlg::TKVPostEditDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("PostEditDlg");
  setWindowTitle("TIMBER POST/STUD");
  setModal(false);
  DeadLive = PrjInfo.DeadLive();

  auto* layout = new QVBoxLayout(this);
  Tabs = new QTabWidget(this);
  Tabs->setObjectName("Tabs");
  auto* loads = new QWidget(Tabs);
  auto* section = new QWidget(Tabs);
  Tabs->addTab(loads, "Loads");
  Tabs->addTab(section, "Section");
  layout->addWidget(Tabs);
  BuildLoadsPage(loads);
  BuildSectionPage(section);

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
  SetSettingInteger(cvPostEditLeft, x());
  SetSettingInteger(cvPostEditTop, y());
  SetSettingInteger(cvPostEditHeight, height());
}

void TKVPostEditDlg::BuildLoadsPage(QWidget* Page) {
  auto* v = new QVBoxLayout(Page);
  auto* form = new QFormLayout;
  edLocation = new QLineEdit(Page);
  edLocation->setObjectName("edLocation");
  edLocation->setMaxLength(60);
  form->addRow("Location:", edLocation);
  aseLength = new QDoubleSpinBox(Page);
  aseLength->setObjectName("aseLength");
  aseLength->setDecimals(3);
  aseLength->setRange(0, 99.999);
  aseLength->setSingleStep(0.1);
  form->addRow("Length (m):", aseLength);
  const QStringList eff{"0", "0.7L", "0.85L", "1.0L", "1.2L", "1.5L", "2.0L"};
  coEffLx = EditableCombo(Page, "coEffLx", eff, 12);
  coEffLy = EditableCombo(Page, "coEffLy", eff, 12);
  form->addRow("Effective length (m) major axis:", coEffLx);
  form->addRow("Effective length (m) minor axis:", coEffLy);
  v->addLayout(form);

  Grid1 = new QTableWidget(GridLoads, gcCount, Page);
  Grid1->setObjectName("Grid1");
  Grid1->setHorizontalHeaderLabels({"#", "Pos", "Dur", "Desc", "Load kN", "Offset"});
  Grid1->verticalHeader()->hide();
  Grid1->horizontalHeader()->setSectionResizeMode(gcDesc, QHeaderView::Stretch);
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  // About ten rows in view: the loads are the heart of the page.
  Grid1->setMinimumHeight(Grid1->verticalHeader()->defaultSectionSize() * 11);
  v->addWidget(Grid1, 1);

  auto* hint = new QHBoxLayout;
  lLoadHint = new QLabel("Load", Page);
  lLoadHint->setObjectName("lLoadHint");
  sbCopyLoad = new QToolButton(Page);
  sbCopyLoad->setObjectName("sbCopyLoad");
  sbCopyLoad->setText("Copy");
  sbCopyLoad->setToolTip("Copy selected load");
  sbCutLoad = new QToolButton(Page);
  sbCutLoad->setObjectName("sbCutLoad");
  sbCutLoad->setText("Delete");
  sbCutLoad->setToolTip("Delete selected load");
  hint->addWidget(lLoadHint, 1);
  hint->addWidget(sbCopyLoad);
  hint->addWidget(sbCutLoad);
  v->addLayout(hint);

  auto* moments = new QGroupBox("Additional moments (kNm)", Page);
  auto* mf = new QFormLayout(moments);
  aeAddMomentDesc = new QLineEdit("None", moments);
  aeAddMomentDesc->setObjectName("aeAddMomentDesc");
  aeAddMomentDesc->setMaxLength(40);
  aeAddMomentDesc->setToolTip("Description (optional)");
  aeAddXmoment = new QLineEdit(moments);
  aeAddXmoment->setObjectName("aeAddXmoment");
  aeAddXmoment->setMaxLength(24);
  aeAddXmoment->setPlaceholderText("0.00");
  aeAddYmoment = new QLineEdit(moments);
  aeAddYmoment->setObjectName("aeAddYmoment");
  aeAddYmoment->setMaxLength(24);
  aeAddYmoment->setPlaceholderText("0.00");
  mf->addRow("Desc:", aeAddMomentDesc);
  mf->addRow("Mxx (kNm):", aeAddXmoment);
  mf->addRow("Myy (kNm):", aeAddYmoment);
  v->addWidget(moments);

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
  btAddDeadLoad = new QPushButton(newLoad);
  btAddDeadLoad->setObjectName("btAddDeadLoad");
  btAddLiveLoad = new QPushButton(newLoad);
  btAddLiveLoad->setObjectName("btAddLiveLoad");
  g->addWidget(btAddDeadLoad, 0, 4);
  g->addWidget(btAddLiveLoad, 1, 4);
  v->addWidget(newLoad);
  const auto captionButtons = [this] {
    const std::string p(1, fNextLoadPosCh);
    const bool axial = fNextLoadPosCh == 'A';
    if (DeadLive) {
      btAddDeadLoad->setText(Q(p + "D"));
      btAddLiveLoad->setText(Q(p + "L"));
      btAddDeadLoad->setToolTip(axial ? "Add axial dead load" : Q("Add dead load, position " + p));
      btAddLiveLoad->setToolTip(axial ? "Add axial live load" : Q("Add live load, position " + p));
    } else {
      btAddDeadLoad->setText(Q("Add [" + p + "]"));
      btAddDeadLoad->setToolTip(axial ? "Add axial load" : Q("Add load, position " + p));
    }
  };
  btAddLiveLoad->setVisible(DeadLive);
  captionButtons();
  connect(fPositions, &QButtonGroup::idClicked, this, [this, captionButtons](int id) {
    fNextLoadPosCh = static_cast<char>(id);
    captionButtons();
  });
  connect(btAddDeadLoad, &QPushButton::clicked, this,
          [this] { AddLoadRow(fNextLoadPosCh, DeadLive ? "D" : "T"); });
  connect(btAddLiveLoad, &QPushButton::clicked, this, [this] { AddLoadRow(fNextLoadPosCh, "L"); });
  connect(sbCopyLoad, &QToolButton::clicked, this, [this] { CopySelectedLoad(); });
  connect(sbCutLoad, &QToolButton::clicked, this, [this] { DeleteSelectedLoad(); });

  connect(Grid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (fFilling) {
      return;
    }
    const int row = item->row();
    if (item->column() == gcPos || item->column() == gcDur) {
      const std::string up = S(item->text().trimmed().toUpper().left(2));
      fFilling = true;
      item->setText(Q(up));
      if (item->column() == gcPos) {
        if (up == "-" || up.empty()) {
          ClearRow(row);
        } else if (up == "A") {
          SetCell(row, gcOffset, "N/A");
        } else if (IsFacePos(up) && Cell(row, gcOffset) == "N/A") {
          SetCell(row, gcOffset, "");
        }
        if (!DeadLive && Cell(row, gcPos) != "-") {
          SetCell(row, gcDur, "T");
        }
      }
      fFilling = false;
    }
    UpdateRowState(row);
    SetChangedFlag();
  });
  connect(Grid1, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    const bool used = row >= 0 && Cell(row, gcPos) != "-";
    QString hint;
    switch (col) {
    case gcPos:
      hint = "Load position: A: Axial; 1/2: Offset from major axis; 3/4: do. minor";
      if (used) {
        hint += QString("; '-':") + QChar(0x00A0) + "Delete";
      }
      break;
    case gcDur:
      hint = DeadLive ? "Load duration: D:Dead; L:Live" : "";
      break;
    case gcDesc:
      hint = "Load description";
      break;
    case gcLoad:
      hint = "Load kN";
      break;
    case gcOffset:
      hint = "Load offset mm. from face of member";
      break;
    default:
      break;
    }
    lLoadHint->setText(hint);
    const bool copyable = row >= 0 && IsLoadPos(Cell(row, gcPos));
    sbCopyLoad->setEnabled(copyable);
  });

  connect(edLocation, &QLineEdit::textEdited, this, [this] { SetChangedFlag(); });
  connect(aseLength, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    if (!fFilling && Loads != nullptr && std::abs(v - Loads->Lengthm) > 0.001) {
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
  form->addRow("Width (mm):", coWidth);
  form->addRow("Depth (mm):", coDepth);
  coGrade = new QComboBox(Page);
  coGrade->setObjectName("coGrade");
  TStrings grades;
  SendToMainWindow(WM_LISTTIMBERGRADES, 0, reinterpret_cast<std::intptr_t>(&grades));
  for (const std::string& g : grades) {
    coGrade->addItem(Q(g));
  }
  form->addRow("Strength class:", coGrade);
  v->addLayout(form);

  const auto radios = [Page, v](const char* Title, const char* Name,
                                const std::initializer_list<const char*>& Captions) {
    auto* box = new QGroupBox(Title, Page);
    box->setObjectName(Name);
    auto* h = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    int id = 0;
    for (const char* c : Captions) {
      auto* r = new QRadioButton(c, box);
      r->setObjectName(QString(Name) + QString::number(id));
      group->addButton(r, id++);
      h->addWidget(r);
    }
    v->addWidget(box);
    return group;
  };
  rgMembers = radios("Members", "rgMembers", {"Load-sharing system", "1", "2", "3", "4"});
  rgDuration = radios("Load duration", "rgDuration",
                      {"Long term", "Medium term", "Short term", "Very short term"});

  cbWet = new QCheckBox("Wet exposure (service class 3)", Page);
  cbWet->setObjectName("cbWet");
  v->addWidget(cbWet);
  auto* flag = new QFormLayout;
  seFlag = new QSpinBox(Page);
  seFlag->setObjectName("seFlag");
  seFlag->setRange(0, 100);
  flag->addRow("Flag if over (%):", seFlag);
  v->addLayout(flag);
  cbShowDetails = new QCheckBox("Show detailed calculation", Page);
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
  connect(meNotes, &QPlainTextEdit::textChanged, this, [this] {
    if (!fFilling) {
      SetChangedFlag();
    }
  });
}

// ---- grid -------------------------------------------------------------------------------------

std::string TKVPostEditDlg::Cell(int Row, int Col) const {
  const QTableWidgetItem* item = Grid1->item(Row, Col);
  return item ? S(item->text()) : std::string();
}

void TKVPostEditDlg::SetCell(int Row, int Col, const std::string& Text) {
  QTableWidgetItem* item = Grid1->item(Row, Col);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    if (Col == gcNo) {
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else if (Col == gcPos) {
      item->setTextAlignment(Qt::AlignCenter);
    }
    Grid1->setItem(Row, Col, item);
  }
  item->setText(Q(Text));
}

void TKVPostEditDlg::SetRow(int Row, const std::string& Pos, const std::string& Dur,
                            const std::string& Desc, const std::string& Load,
                            const std::string& Offset) {
  const bool filling = fFilling;
  fFilling = true;
  SetCell(Row, gcNo, std::to_string(Row + 1));
  SetCell(Row, gcPos, Pos);
  SetCell(Row, gcDur, Dur);
  SetCell(Row, gcDesc, Desc);
  SetCell(Row, gcLoad, Load);
  SetCell(Row, gcOffset, Offset);
  fFilling = filling;
  UpdateRowState(Row);
}

void TKVPostEditDlg::ClearRow(int Row) {
  SetRow(Row, "-", "", "", "", "");
}

void TKVPostEditDlg::UpdateRowState(int Row) {
  const std::string pos = Cell(Row, gcPos);
  const bool used = pos != "-" && !pos.empty();
  const bool filling = fFilling;
  fFilling = true;
  for (int col = 0; col < gcCount; ++col) {
    QTableWidgetItem* item = Grid1->item(Row, col);
    if (item == nullptr) {
      continue;
    }
    bool editable = true;
    switch (col) {
    case gcNo:
      editable = false;
      break;
    case gcDur:
      editable = DeadLive;
      break;
    case gcDesc:
    case gcLoad:
      editable = pos == "-" || IsLoadPos(pos);
      break;
    case gcOffset:
      editable = IsFacePos(pos);
      break;
    default:
      break;
    }
    item->setFlags(editable ? (item->flags() | Qt::ItemIsEditable)
                            : (item->flags() & ~Qt::ItemIsEditable));
    const bool wanted = col == gcDesc || col == gcLoad || (col == gcOffset && IsFacePos(pos));
    const bool missing = used && wanted && item->text().isEmpty();
    if (!editable && col != gcNo) {
      item->setBackground(palette().color(QPalette::Window));
    } else if (missing) {
      item->setBackground(MissingData);
    } else {
      item->setBackground(QBrush());
    }
  }
  fFilling = filling;
}

int TKVPostEditDlg::NextFreeRow() {
  for (int row = 0; row < Grid1->rowCount(); ++row) {
    if (Cell(row, gcPos) == "-") {
      return row;
    }
  }
  // Every row holds a load: the grid grows rather than write over one.
  const int row = Grid1->rowCount();
  Grid1->setRowCount(row + 1);
  ClearRow(row);
  return row;
}

int TKVPostEditDlg::AddLoadRow(char Pos, const std::string& Dur) {
  const int row = NextFreeRow();
  const std::string pos(1, Pos);
  SetRow(row, pos, Dur, "", "", Pos == 'A' ? "N/A" : "");
  SetChangedFlag();
  Grid1->setFocus();
  Grid1->setCurrentCell(row, gcDesc);
  if (QTableWidgetItem* item = Grid1->item(row, gcDesc)) {
    Grid1->editItem(item);
  }
  return row;
}

void TKVPostEditDlg::CopySelectedLoad() {
  const int from = Grid1->currentRow();
  if (from < 0 || !IsLoadPos(Cell(from, gcPos))) {
    return;
  }
  const int row = NextFreeRow();
  SetRow(row, Cell(from, gcPos), Cell(from, gcDur), Cell(from, gcDesc), Cell(from, gcLoad),
         Cell(from, gcOffset));
  SetChangedFlag();
  Grid1->setCurrentCell(row, gcLoad);
}

void TKVPostEditDlg::DeleteSelectedLoad() {
  const int row = Grid1->currentRow();
  if (row < 0) {
    return;
  }
  for (int r = row; r < Grid1->rowCount() - 1; ++r) {
    SetRow(r, Cell(r + 1, gcPos), Cell(r + 1, gcDur), Cell(r + 1, gcDesc), Cell(r + 1, gcLoad),
           Cell(r + 1, gcOffset));
    SetCell(r, gcNo, std::to_string(r + 1));
  }
  ClearRow(Grid1->rowCount() - 1);
  SetChangedFlag();
  Grid1->setCurrentCell(row, gcPos);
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
    LoadScatter();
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
    ShowTaskWarning("Error", "TPostEditDlg.LoadGather no data", "Item " + std::to_string(Id));
    return false;
  }
  FItemId = Id;
  Loads = loads;
  Data = post;
  DeadLive = PrjInfo.DeadLive();
  LoadGather();
  return true;
}

void TKVPostEditDlg::LoadGather() {
  if (!ItemStillThere()) {
    return;
  }
  fFilling = true;
  edLocation->setText(Q(Loads->Location));
  aseLength->setValue(Loads->Lengthm);
  coWidth->setEditText(Q(Data->TimbXP));
  coDepth->setEditText(Q(Data->TimdXP));
  coEffLx->setEditText(Q(Loads->EffLenXPMajor()));
  coEffLy->setEditText(Q(Loads->EffLenXPMinor()));
  // Every load of the item is shown: the grid grows beyond its 25 rows when the item has more.
  Grid1->setRowCount(std::max(GridLoads, Loads->Count()));
  for (int row = 0; row < Grid1->rowCount(); ++row) {
    if (row < Loads->Count()) {
      const TBaseColLoad* l = Loads->Load(row);
      const char at = l->ActsAt();
      SetRow(row, std::string(1, at), DeadLive ? l->DurStr() : "T", l->LdName(), l->LoadXP(),
             at == 'A' ? "N/A" : l->OffsetXP());
    } else {
      ClearRow(row);
    }
  }
  fFilling = true;
  aeAddMomentDesc->setText(Q(Loads->AddMomDesc));
  aeAddXmoment->setText(Q(Loads->AddMxxXP));
  aeAddYmoment->setText(Q(Loads->AddMyyXP));
  if (QAbstractButton* b = rgMembers->button(std::clamp(Data->TimMembers, 0, 4))) {
    b->setChecked(true);
  }
  if (QAbstractButton* b = rgDuration->button(std::clamp(Data->TimK3idx, 0, 3))) {
    b->setChecked(true);
  }
  coGrade->setCurrentIndex(Data->TimGradeNo < coGrade->count() ? Data->TimGradeNo : 0);
  seFlag->setValue(Data->FlagIf());
  cbWet->setChecked(Data->TimWet);
  QStringList notes;
  for (const std::string& n : Data->Notes) {
    notes << Q(n);
  }
  meNotes->setPlainText(notes.join('\n'));
  cbShowDetails->setChecked(Data->ShowDetails());
  fFilling = false;
  Grid1->setCurrentCell(0, gcPos);
  Grid1->resizeColumnToContents(gcNo);
  SetChanged(false);
}

void TKVPostEditDlg::LoadScatter() {
  if (!ItemStillThere()) {
    ShowTaskWarning("Error", "TPostEditDlg.LoadScatter no data");
    return;
  }
  Loads->Location = S(edLocation->text());
  Loads->Lengthm = static_cast<float>(StrToFloatLoose(S(aseLength->text())));
  Data->TimbXP = S(coWidth->currentText());
  Data->TimdXP = S(coDepth->currentText());
  Loads->SetEffLenXPMinor(S(coEffLy->currentText()));
  Loads->SetEffLenXPMajor(S(coEffLx->currentText()));
  // Axial loads first, then the loads at faces 1 to 4, each group in row order.
  std::vector<TColumnLoadRec> rows;
  for (char pos : std::string("A1234")) {
    for (int row = 0; row < Grid1->rowCount(); ++row) {
      const std::string p = Cell(row, gcPos);
      if (p.size() != 1 || p[0] != pos) {
        continue;
      }
      const TLoadDur dur = DeadLive ? LoadDurOfText(Cell(row, gcDur)) : duTotal;
      rows.push_back(
          {pos, dur, Cell(row, gcDesc), Cell(row, gcLoad), pos == 'A' ? "" : Cell(row, gcOffset)});
    }
  }
  Loads->ZapLoads();
  for (const TColumnLoadRec& r : rows) {
    Loads->AddLoad()->SetslData(r);
  }
  Loads->AddMxxXP = S(aeAddXmoment->text());
  Loads->AddMyyXP = S(aeAddYmoment->text());
  Loads->AddMomDesc = S(aeAddMomentDesc->text());
  Data->TimMembers = std::max(rgMembers->checkedId(), 0);
  Data->TimK3idx = std::max(rgDuration->checkedId(), 0);
  Data->TimGradeNo = std::max(coGrade->currentIndex(), 0);
  Data->TimWet = cbWet->isChecked();
  Data->SetFlagIf(seFlag->value());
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
}

void TKVPostEditDlg::Apply() {
  LoadScatter();
  SendToMainWindow(WM_ITEMCHANGED, FItemId, 0);
  LoadGather();
  SendToMainWindow(WM_PROJECTMODIFIED, 0, 0);
  raise();
}

void TKVPostEditDlg::CheckEffectiveLength(QComboBox* Box) {
  std::string text = ReplaceChar(U'l', U'L', S(Box->currentText()));
  const std::string length = S(aseLength->text());
  if (!length.empty()) {
    text = ReplaceAllStr("L", "x" + length, text);
  }
  if (ExprSyntaxFlags(text) != 0) {
    WarningMessage("Invalid effective length entered");
    Box->setFocus();
  }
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
  if (Event->type() == QEvent::ActivationChange && isActiveWindow() && !FChanged) {
    LoadGather();
  }
}

// ---- the one editor -----------------------------------------------------------------------------

TKVPostEditDlg* PostEditor() {
  return TheEditor.data();
}

void EditPostItem(int Id) {
  if (!TheEditor) {
    TheEditor = new TKVPostEditDlg(TheOwner.data());
    TheEditor->setAttribute(Qt::WA_DeleteOnClose, false);
    TheEditor->setWindowFlag(Qt::Window, true);
    const int left = static_cast<int>(SettingInteger(cvPostEditLeft));
    const int top = static_cast<int>(SettingInteger(cvPostEditTop));
    if (left > 0 || top > 0) {
      TheEditor->move(left, top);
    }
    if (const int h = static_cast<int>(SettingInteger(cvPostEditHeight)); h > 0) {
      TheEditor->resize(TheEditor->sizeHint().width(), h);
    }
  }
  if (!TheEditor->SetItemId(Id)) {
    TheEditor->raise();
    return;
  }
  TheEditor->show();
  TheEditor->raise();
  TheEditor->activateWindow();
}

void InstallPostEditor(QWidget* MainWindow) {
  TheOwner = MainWindow;
  PostWindowHooks.EditPostItem = [](int Id) { EditPostItem(Id); };
}
