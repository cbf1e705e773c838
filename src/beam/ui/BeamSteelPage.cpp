// The steel design page of the beam editor: see BeamSteelPage.h.
#include "beam/ui/BeamSteelPage.h"

#include "beam/ui/SectionTypeBoxes.h"
#include "beam/ui/SteelCheck.h"
#include "design/BaseSteelSec.h"
#include "design/BeamSteelData.h"
#include "design/Bearings.h"
#include "design/SteelSectionList.h"
#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/StoredTextFields.h"
#include "foundation/ui/TypedNumbers.h"
#include "projects/ItemTypes.h"
#include "projects/ui/NoteButtons.h"
#include "shell/KVMessages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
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
#include <exception>
#include <optional>
#include <string_view>

namespace {

// Upper end of both width boxes, in the millimetres their group title names.
constexpr int MostSectionWidth = 9999;

QString QStr(const std::string& s) {
  return QString::fromStdString(s);
}

// Typed letters of an expression box that stand for lengths are kept in capitals.
void CapitaliseLetters(QLineEdit* Edit, const QString& Letters) {
  // textEdited comes from the user's typing alone, so the setText below does not call this again
  // and texts put in by Gather keep their case. setText moves the cursor to the end, hence the
  // position is read first and put back; capitals do not change the length here, so the position
  // still fits.
  QObject::connect(Edit, &QLineEdit::textEdited, Edit, [Edit, Letters](const QString& Text) {
    QString upper = Text;
    for (QChar c : Letters)
      upper.replace(c, c.toUpper());
    if (upper != Text) {
      const int at = Edit->cursorPosition();
      Edit->setText(upper);
      Edit->setCursorPosition(at);
    }
  });
}

// An editable box for a deflection limit: the items are only suggestions and any other text can be
// typed. CheckInput judges the text later.
QComboBox* LimitBox(QWidget* Parent, const char* Name, const QStringList& Items) {
  auto* box = new QComboBox(Parent);
  box->setObjectName(Name);
  box->setEditable(true);
  // Offered as a typed text would be shown: in the screen's format.
  for (const QString& item : Items)
    box->addItem(QString::fromStdString(StoredTextOnScreen(item.toStdString())));
  // lineEdit() is null until the box has been made editable, so this has to follow setEditable.
  CapitaliseLetters(box->lineEdit(), "l");
  return box;
}

// Builds a titled box of radio buttons and adds it to the layout Into. Each button's id is its
// place in Captions, counted from 0, and Gather and Scatter translate between these ids and the
// item's values, so reordering captions changes what is stored. Captions must not be empty, as
// button 0 is checked at the end. Box and group belong to Parent.
QButtonGroup* RadioRow(QWidget* Parent, QLayout* Into, const char* Name, const QString& Title,
                       const QStringList& Captions) {
  auto* box = new QGroupBox(Title, Parent);
  box->setObjectName(Name);
  auto* layout = new QHBoxLayout(box);
  auto* group = new QButtonGroup(Parent);
  group->setObjectName(Name);
  for (int i = 0; i < Captions.size(); ++i) {
    auto* rb = new QRadioButton(Captions[i], box);
    rb->setObjectName(QString(Name) + QString::number(i));
    layout->addWidget(rb);
    group->addButton(rb, i);
  }
  group->button(0)->setChecked(true);
  Into->addWidget(box);
  return group;
}

// The letters of the section-type boxes: the setting less the classes absent from the steel data
// (all of them when nothing is left); the result is stored back.
std::string SectionTypeLetters() {
  // Letters keep the order of the setting, which becomes the order of the check boxes.
  std::string letters;
  for (char c : SettingText(cvSteelSecs))
    if (SectionClassLetters.find(c) != std::string::npos)
      letters += c;
  if (letters.empty())
    letters = SectionClassLetters;
  SetSettingText(cvSteelSecs, letters);
  return letters;
}

} // namespace

TBeamSteelPage::TBeamSteelPage(QWidget* Parent) : TBeamEditPage(Parent) {
  setObjectName("Page1");
  // Nearly every control reports through this. The fFilling test keeps Gather, which sets the same
  // controls, from announcing its own filling as an edit by the user.
  const auto changed = [this] {
    if (!fFilling)
      emit Changed();
  };

  auto* widths = new QGroupBox("Permissible O/A section width (mm)", this);
  widths->setObjectName("gbStlWidths");
  aseStlMinW = new TWholeBox(widths, "aseStlMinW", 0, MostSectionWidth, 1);
  aseStlMaxW = new TWholeBox(widths, "aseStlMaxW", 0, MostSectionWidth, 1);
  for (TWholeBox* s : {aseStlMinW, aseStlMaxW}) {
    // The text signal is joined as well as the number's, so that typing is reported even where it
    // yields no new whole number.
    connect(s, &QSpinBox::valueChanged, this, changed);
    connect(s, &TWholeBox::TextEdited, this, changed);
  }
  auto* wl = new QHBoxLayout(widths);
  wl->addWidget(new QLabel("Minimum:", widths));
  wl->addWidget(aseStlMinW);
  wl->addWidget(new QLabel("Maximum:", widths));
  wl->addWidget(aseStlMaxW);

  auto* lengths = new QGroupBox(this);
  lengths->setObjectName("gbStlLengths");
  aseStlSpanEffL = new QLineEdit(lengths);
  aseStlSpanEffL->setObjectName("aseStlSpanEffL");
  aeStlCantR1EffL = new QLineEdit(lengths);
  aeStlCantR1EffL->setObjectName("aeStlCantR1EffL");
  aeStlCantR2EffL = new QLineEdit(lengths);
  aeStlCantR2EffL->setObjectName("aeStlCantR2EffL");
  coStlSpanMaxDef = LimitBox(lengths, "coStlSpanMaxDef", {"L/360", "L/200"});
  acoStlCantR1MaxDef = LimitBox(lengths, "acoStlCantR1MaxDef", {"L/180"});
  acoStlCantR2MaxDef = LimitBox(lengths, "acoStlCantR2MaxDef", {"L/180"});
  auto* ll = new QGridLayout(lengths);
  ll->addWidget(new QLabel("Span", lengths), 0, 1);
  ll->addWidget(new QLabel("Cant. R1", lengths), 0, 2);
  ll->addWidget(new QLabel("Cant. R2", lengths), 0, 3);
  ll->addWidget(new QLabel("Effective length (m.)", lengths), 1, 0);
  ll->addWidget(new QLabel("Deflection limit", lengths), 2, 0);
  // Column 0 holds the row captions, so the fields start at 1, in the same order as the headings
  // Span, Cant. R1 and Cant. R2.
  int column = 1;
  for (QLineEdit* e : {aseStlSpanEffL, aeStlCantR1EffL, aeStlCantR2EffL}) {
    // Effective lengths have both d and l turned into capitals as they are typed; the deflection
    // limits, set up in LimitBox, only l.
    CapitaliseLetters(e, "dl");
    connect(e, &QLineEdit::textChanged, this, changed);
    ll->addWidget(e, 1, column++);
  }
  column = 1;
  for (QComboBox* c : {coStlSpanMaxDef, acoStlCantR1MaxDef, acoStlCantR2MaxDef}) {
    connect(c, &QComboBox::currentTextChanged, this, changed);
    ll->addWidget(c, 2, column++);
  }

  auto* choice = new QHBoxLayout;
  rgMembers = RadioRow(this, choice, "rgMembers", "", {"1 Single", "2 Twin", "3 Triple"});
  // RadioRow lays its buttons side by side; this group is turned to stand in a column. The cast
  // relies on RadioRow giving its box a QHBoxLayout.
  qobject_cast<QHBoxLayout*>(rgMembers->button(0)->parentWidget()->layout())
      ->setDirection(QBoxLayout::TopToBottom);
  // Switching buttons sends idToggled twice, once for the button going off and once for the one
  // coming on. Only the second is acted on, when Members() already gives the new count for the
  // section button's caption.
  connect(rgMembers, &QButtonGroup::idToggled, this, [this, changed](int, bool On) {
    if (On) {
      ShowSectionButton();
      changed();
    }
  });

  auto* consider = new QGroupBox("Consider ", this);
  consider->setObjectName("gbConsider");
  rbStlCheck = new QRadioButton(consider);
  rbStlCheck->setObjectName("rbStlCheck");
  btStlCheck = new QPushButton(consider);
  btStlCheck->setObjectName("btStlCheck");
  btStlCheck->setAutoDefault(false);
  rbStlByWeight = new QRadioButton(" by Weight", consider);
  rbStlByWeight->setObjectName("rbStlByWeight");
  rbStlByDepth = new QRadioButton(" by Depth", consider);
  rbStlByDepth->setObjectName("rbStlByDepth");
  const QString hints[] = {"Additional Advance sections will be included",
                           "Additional Advance section will be shown as an alternative where "
                           "suitable",
                           "Additional Advance sections will be skipped"};
  // The setting picks the hint by its number and is read once, while the page is built. A value
  // outside 0 to 2 leaves both buttons without a hint.
  const int adv = static_cast<int>(PrjInfo.UseAdvSteel);
  if (adv >= 0 && adv <= 2) {
    rbStlByWeight->setToolTip(hints[adv]);
    rbStlByDepth->setToolTip(hints[adv]);
  }
  gbSecTypes = new QGroupBox(consider);
  gbSecTypes->setObjectName("gbSecTypes");
  // The letters are kept because fSecLetters[n] is the class of check box cbStlUse[n]; Gather and
  // Scatter both depend on the two staying in step.
  fSecLetters = SectionTypeLetters();
  cbStlUse = CreateSectionTypeCheckBoxes(gbSecTypes, "cbStlUse", fSecLetters);
  for (QCheckBox* cb : cbStlUse)
    connect(cb, &QCheckBox::toggled, this, changed);
  auto* cl = new QGridLayout(consider);
  cl->addWidget(rbStlCheck, 0, 0);
  cl->addWidget(btStlCheck, 0, 1, 1, 2);
  cl->addWidget(rbStlByWeight, 1, 0);
  cl->addWidget(rbStlByDepth, 2, 0);
  cl->addWidget(gbSecTypes, 1, 1, 2, 2);
  choice->addWidget(consider, 1);
  // clicked, unlike toggled, is not sent by setChecked. Gather and SectionButtonClicked can
  // therefore set these buttons without running SortChosen.
  connect(rbStlCheck, &QRadioButton::clicked, this, [this] { SortChosen(true); });
  connect(rbStlByWeight, &QRadioButton::clicked, this, [this] { SortChosen(false); });
  connect(rbStlByDepth, &QRadioButton::clicked, this, [this] { SortChosen(false); });
  connect(btStlCheck, &QPushButton::clicked, this, [this] { SectionButtonClicked(); });

  auto* options = new QHBoxLayout;
  rgStlTable = RadioRow(this, options, "rgStlTable", "Use Table ", {"3", "4"});
  rgStlGrade = RadioRow(this, options, "rgStlGrade", "Steel Grade", {"S275", "S355"});
  for (QButtonGroup* g : {rgStlTable, rgStlGrade})
    connect(g, &QButtonGroup::idToggled, this, [changed](int, bool On) {
      if (On)
        changed();
    });
  cbStlDetails = new QCheckBox("Show details", this);
  cbStlDetails->setObjectName("cbStlDetails");
  connect(cbStlDetails, &QCheckBox::toggled, this, changed);
  aseStlFlag = new TWholeBox(this, "aseStlFlag", 0, 999, 1);
  connect(aseStlFlag, &QSpinBox::valueChanged, this, changed);
  connect(aseStlFlag, &TWholeBox::TextEdited, this, changed);
  options->addWidget(cbStlDetails);
  options->addWidget(new QLabel("Flag values >", this));
  options->addWidget(aseStlFlag);
  options->addWidget(new QLabel("%", this));
  options->addStretch();

  memStlNotes = new QPlainTextEdit(this);
  memStlNotes->setObjectName("memStlNotes");
  connect(memStlNotes, &QPlainTextEdit::textChanged, this, changed);
  StlNotes =
      new TNoteButtons(memStlNotes, this,
                       {"acoStlStdNotes", "btStlUseNote", "btStlAddNote", "btStlEditor"}, {nfText});

  // The bearings are shown here for information only: Gather fills the two lines and Scatter does
  // not write them back.
  auto* info = new QGroupBox(this);
  info->setObjectName("pnStlBearInfo");
  info->setToolTip("To change these details click on the 'Bearings' tab");
  lStlR1 = new QLabel(info);
  lStlR1->setObjectName("lStlR1");
  lStlR2 = new QLabel(info);
  lStlR2->setObjectName("lStlR2");
  auto* il = new QVBoxLayout(info);
  il->addWidget(lStlR1);
  il->addWidget(lStlR2);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(widths);
  layout->addWidget(lengths);
  layout->addLayout(choice);
  layout->addLayout(options);
  layout->addLayout(StlNotes->NewRow("Notes:"));
  layout->addWidget(memStlNotes, 1);
  layout->addWidget(info);
}

QWidget* TBeamSteelPage::FirstFocus() const {
  return aseStlMinW;
}

// The number of members side by side, 1 to 3. checkedId gives -1 when no button is checked, which
// is raised to 0 and so counts as a single member; id 2 gives 3.
int TBeamSteelPage::Members() const {
  return std::max(0, rgMembers->checkedId()) + 1;
}

// Writes the member count's prefix and the section name on the button, and as its hint. It reads
// both from the page, so it must be called after either has changed.
void TBeamSteelPage::ShowSectionButton() {
  const std::string caption = MultSectPrefix(Members()) + fStlSecName;
  btStlCheck->setText(QStr(caption));
  btStlCheck->setToolTip(QStr(caption));
}

void TBeamSteelPage::SetBearingLines(const QString& R1, const QString& R2) {
  lStlR1->setText(R1);
  lStlR2->setText(R2);
}

// Fills the page from the item's steel data and keeps the pointer in StlData, through which
// Scatter later writes. Without an item or its data StlData is null, the controls stay as they
// were and Scatter refuses to write.
void TBeamSteelPage::Gather(int ItemId) {
  if (ItemId <= 0) {
    StlData = nullptr;
    return;
  }
  StlData = reinterpret_cast<TBeamSteelData*>(SendToMainWindow(WM_GETSTLBEAMDATA, ItemId, 0));
  if (StlData == nullptr) {
    ShowTaskWarning("Error", "Could not find beam steel data for item " + std::to_string(ItemId));
    return;
  }
  // Held until the end of the method. Exceptions from the filling are caught below, so the flag is
  // cleared again after a failed fill too; left set, it would silence the user's later edits.
  fFilling = true;
  try {
    const TBeamSteelData& d = *StlData;
    aseStlMinW->Show(d.MinW);
    aseStlMaxW->Show(d.MaxW);
    ShowStoredText(aseStlSpanEffL, d.SpanEffLXP);
    ShowStoredText(aeStlCantR1EffL, d.CantR1EffLXP);
    ShowStoredText(aeStlCantR2EffL, d.CantR2EffLXP);
    ShowStoredText(coStlSpanMaxDef, d.SpanMaxDefXP);
    ShowStoredText(acoStlCantR1MaxDef, d.CantR1MaxDefXP);
    ShowStoredText(acoStlCantR2MaxDef, d.CantR2MaxDefXP);
    // Any sort other than check or depth shows as by weight.
    const bool check = d.SSort == soCheck;
    (check ? rbStlCheck : d.SSort == soDepth ? rbStlByDepth : rbStlByWeight)->setChecked(true);
    // A section index outside the list (as after a name that was not found) shows no name and
    // the page goes on filling.
    const TBaseStlSection* section = SteelSectionAt(d.StlSecIdx());
    fStlSecName = section != nullptr ? section->Name() : std::string();
    // Multi counts from 0: 2 checks "3 Triple" and Members() then gives 3. Other values leave the
    // checked button as it is.
    if (d.Multi >= 0 && d.Multi <= 2)
      rgMembers->button(d.Multi)->setChecked(true);
    // Called outright because the group's signal comes only when the checked button changes, while
    // the section name may be new with the same count.
    ShowSectionButton();
    // Under "check" the section is already chosen, so the class boxes are all greyed and unticked.
    // Otherwise a box is ticked when its letter occurs in UseWhat; a box without a caption stays
    // off.
    for (std::size_t n = 0; n < cbStlUse.size(); ++n) {
      const bool enabled = !cbStlUse[n]->text().isEmpty() && !check;
      cbStlUse[n]->setEnabled(enabled);
      cbStlUse[n]->setChecked(enabled && d.UseWhat.find(fSecLetters[n]) != std::string::npos);
    }
    rgStlTable->button(d.Table == Table4 ? 1 : 0)->setChecked(true);
    rgStlGrade->button(d.StlGrade == S355 ? 1 : 0)->setChecked(true);
    cbStlDetails->setChecked(d.ShowDetails);
    aseStlFlag->Show(d.FlagIf);
    SetMemoLines(memStlNotes, d.Notes);
  } catch (const std::exception& e) {
    ShowTaskWarning("Beam edit error", std::string("StlGather error: ") + e.what());
  }
  if (auto* bearings =
          reinterpret_cast<TBearings*>(SendToMainWindow(WM_GETSTLBEAMBEARINGS, ItemId, 0)))
    SetBearingLines(QStr("R1: " + bearings->Data.SummaryLine[1]),
                    QStr("R2: " + bearings->Data.SummaryLine[2]));
  fFilling = false;
}

// Writes the controls into the data found by the last Gather. ItemId is only tested for being
// above 0, it does not select the data, so Gather must have run for the same item.
void TBeamSteelPage::Scatter(int ItemId) {
  // Set before the refusal below, since SortChosen reads it to learn whether its signal brought a
  // call here.
  fScattered = true;
  if (ItemId <= 0 || StlData == nullptr) {
    ShowMessage("Cannot scatter");
    return;
  }
  TBeamSteelData& d = *StlData;
  d.MinW = aseStlMinW->value();
  // The maximum is never stored below the minimum: a minimum of 200 with a maximum of 150 is
  // stored as 200 and 200.
  d.MaxW = std::max(aseStlMaxW->value(), d.MinW);
  d.SpanEffLXP = StoredTextOf(aseStlSpanEffL);
  d.CantR1EffLXP = StoredTextOf(aeStlCantR1EffL);
  d.CantR2EffLXP = StoredTextOf(aeStlCantR2EffL);
  d.SpanMaxDefXP = StoredTextOf(coStlSpanMaxDef);
  d.CantR1MaxDefXP = StoredTextOf(acoStlCantR1MaxDef);
  d.CantR2MaxDefXP = StoredTextOf(acoStlCantR2MaxDef);
  d.Multi = Members() - 1;
  // The section index is written only for a check; by weight or by depth it keeps its former
  // value. With no name it becomes -1, which stands for no section.
  if (rbStlCheck->isChecked()) {
    d.SSort = soCheck;
    d.SetStlSecIdx(fStlSecName.empty() ? -1 : SteelSectionIndex(fStlSecName));
  } else {
    d.SSort = rbStlByDepth->isChecked() ? soDepth : soWeight;
  }
  // A tick counts only while its box is enabled. SortChosen greys boxes without unticking them, so
  // under "check" no letters are stored even where ticks still show.
  std::string use;
  for (std::size_t n = 0; n < cbStlUse.size(); ++n)
    if (cbStlUse[n]->isChecked() && cbStlUse[n]->isEnabled())
      use += fSecLetters[n];
  d.UseWhat = use;
  d.Table = rgStlTable->checkedId() == 1 ? Table4 : Table3;
  d.StlGrade = rgStlGrade->checkedId() == 1 ? S355 : S275;
  d.ShowDetails = cbStlDetails->isChecked();
  d.FlagIf = aseStlFlag->value();
  d.Notes = MemoLines(memStlNotes);
  // The page has set every number of the member: none read from the file is kept any more.
  d.Unread.Clear();
}

// Returns the message of the first fault and puts the focus on its control, or "" when all is
// well. The number boxes come first, then the six texts. Nothing is written to the item.
std::string TBeamSteelPage::CheckInput() {
  // A whole number typed as a decimal or not a number stays as typed and is named here.
  for (const auto& [box, name] : {std::pair<TWholeBox*, const char*>{aseStlMinW, "Minimum width"},
                                  {aseStlMaxW, "Maximum width"},
                                  {aseStlFlag, "Flag values above"}})
    if (std::string fault = box->Fault(name, box == aseStlFlag ? "%" : " mm"); !fault.empty()) {
      box->setFocus();
      return fault;
    }
  // The lengths are not the page's: any length shows whether a text evaluates.
  // Each text is checked as the item will hold it (file form); the message quotes it as typed.
  const struct {
    QWidget* Field;
    QString Text;
    std::string Stored;
    const char* Name;
    // Chooses the test: true for a deflection limit, false for an effective length.
    bool Limit;
  } fields[] = {
      {aseStlSpanEffL, aseStlSpanEffL->text(), StoredTextOf(aseStlSpanEffL),
       "Span effective length", false},
      {aeStlCantR1EffL, aeStlCantR1EffL->text(), StoredTextOf(aeStlCantR1EffL),
       "Cant. R1 effective length", false},
      {aeStlCantR2EffL, aeStlCantR2EffL->text(), StoredTextOf(aeStlCantR2EffL),
       "Cant. R2 effective length", false},
      {coStlSpanMaxDef, coStlSpanMaxDef->currentText(), StoredTextOf(coStlSpanMaxDef),
       "Span deflection limit", true},
      {acoStlCantR1MaxDef, acoStlCantR1MaxDef->currentText(), StoredTextOf(acoStlCantR1MaxDef),
       "Cant. R1 deflection limit", true},
      {acoStlCantR2MaxDef, acoStlCantR2MaxDef->currentText(), StoredTextOf(acoStlCantR2MaxDef),
       "Cant. R2 deflection limit", true},
  };
  for (const auto& f : fields) {
    // The fault quotes the text as the field shows it; a held text that the field's text would
    // not give back (a "," in it where the screen's decimal point is one) is quoted as held.
    const std::string text = f.Text.toStdString();
    std::optional<std::string_view> typed;
    if (f.Stored == TypedTextToStored(text))
      typed = text;
    const std::string fault =
        f.Limit ? SteelDefLimitFault(f.Stored, 0, typed) : SteelEffLengthFault(f.Stored, 0, typed);
    if (!fault.empty()) {
      f.Field->setFocus();
      // For "two" typed as the span's effective length, the message begins: Span effective length
      // "two": and the reason follows.
      return std::string(f.Name) + " \"" + text + "\": " + fault;
    }
  }
  return "";
}

// Runs when the user clicks one of the three ways of choosing a section, and sets the class boxes
// to suit.
void TBeamSteelPage::SortChosen(bool Check) {
  if (Check) {
    for (QCheckBox* cb : cbStlUse)
      cb->setEnabled(false);
    // Cleared just before the signal and read just after it. If a receiver has Scatter run during
    // the emit, the page is already stored and Changed is not sent; otherwise the click is
    // reported as an ordinary change. This works only when the receiver is called directly, not
    // through a queue.
    fScattered = false;
    emit ApplyIfUnchanged();
    if (!fScattered)
      emit Changed();
    return;
  }
  // By weight or depth the captioned boxes are enabled again with the ticks they had. When none of
  // them is ticked the first is, so that the choice does not start with no class at all.
  bool any = false;
  for (QCheckBox* cb : cbStlUse) {
    cb->setEnabled(!cb->text().isEmpty());
    any = any || (cb->isEnabled() && cb->isChecked());
  }
  if (!any && !cbStlUse.empty() && cbStlUse.front()->isEnabled())
    cbStlUse.front()->setChecked(true);
  emit Changed();
}

void TBeamSteelPage::SectionButtonClicked() {
  // The choice shown before the button, put back when the user picks nothing new: a cancelled
  // pick must not leave "check" showing over a beam still chosen by weight or depth.
  QRadioButton* before = rbStlCheck->isChecked()     ? rbStlCheck
                         : rbStlByDepth->isChecked() ? rbStlByDepth
                                                     : rbStlByWeight;
  // Saved one by one, because boxes without a caption are disabled even by weight or depth and
  // must return to that state.
  std::vector<bool> enabledBefore;
  for (QCheckBox* cb : cbStlUse)
    enabledBefore.push_back(cb->isEnabled());
  rbStlCheck->setChecked(true);
  for (QCheckBox* cb : cbStlUse)
    cb->setEnabled(false);
  // Copies are handed to the selection, so the page's own name and count remain for the comparison
  // that follows.
  std::string name = fStlSecName;
  int count = Members();
  SelectSteelSection(name, count);
  // Brought to compact form before comparing, so that a mere difference in writing is not taken
  // for a new section. This is also the form kept in fStlSecName, which Scatter looks up.
  name = CompactSectionName(name);
  // Picking the same section with the same count again is treated like a cancelled pick, and the
  // former choice returns without Changed being sent.
  if (name == fStlSecName && count == Members()) {
    before->setChecked(true);
    for (std::size_t n = 0; n < cbStlUse.size(); ++n)
      cbStlUse[n]->setEnabled(enabledBefore[n]);
    return;
  }
  if (count >= 1 && count <= 3)
    rgMembers->button(count - 1)->setChecked(true);
  fStlSecName = name;
  // Needed even after the members' button was set: its handler wrote the caption with the former
  // name, and did not run at all if the count stayed the same.
  ShowSectionButton();
  emit Changed();
}
