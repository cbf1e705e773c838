// The masonry strength dialog: see MasonryDlg.h.
#include "beam/ui/MasonryDlg.h"

#include "design/BS5628.h"
#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/FormFuncs.h"
#include "foundation/ui/TypedNumbers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Turns a set of masonry choices into a reference string and back, showing the design strength as
// the choices change. MasonryStrengthWizard loads a reference into the dialog, runs it and reads
// the new reference out. Inside, a changed control leads to Recalculate, which encodes the
// controls with MasonryRefOfDialog and shows the strength for that string; a new unit type refills
// the strength list first. fFilling silences these reactions while code sets the controls, so
// SetReference has to be followed by FillStrengthList, which brings the list, the result and the
// thickness box up to date.
constexpr int MasonryHelpContext = 100026;

// Keep each entry at three characters: MasonryRefOfDialog appends it unpadded as the last field of
// the 14-character reference.
const QStringList BlockThicknesses = {"100", "115", "125", "130", "140", "150",
                                      "190", "200", "215", "265", "300"};
// Both strength lists begin with their lowest value, because FillStrengthList takes the first
// entry as the minimum for the unit type.
const QStringList BrickStrengths = {"5.0", "7.0", "10.0", "15.0", "20.0", "30.0", "40.0", "50.0"};
const QStringList BlockStrengths = {"2.9",  "3.6",  "5.2",  "7.3", "10.4",
                                    "17.5", "22.5", "30.0", "40.0"};

// A reference shorter than this counts as none.
constexpr std::size_t ShortestMasonryRef = 11;

// A group box of radio buttons, one per caption, numbered from 0 in a button group.
QButtonGroup* RadioGroup(QWidget* Owner, QLayout* Into, const char* Name, const QString& Title,
                         const QStringList& Captions) {
  auto* box = new QGroupBox(Title, Owner);
  box->setObjectName(Name);
  auto* layout = new QVBoxLayout(box);
  auto* group = new QButtonGroup(Owner);
  group->setObjectName(Name);
  for (int i = 0; i < Captions.size(); ++i) {
    auto* rb = new QRadioButton(Captions[i], box);
    rb->setObjectName(QString(Name) + QString::number(i));
    layout->addWidget(rb);
    group->addButton(rb, i);
  }
  // With one button checked from the start, checkedId() is not -1, which MasonryRefOfDialog would
  // write as '/' instead of a digit.
  group->button(0)->setChecked(true);
  Into->addWidget(box);
  return group;
}

// The unit strength typed or chosen, read as every number field reads one: "." or the screen's
// separator its decimal point ("7.3" is never 73 where "." groups thousands). False for a text
// that is no number or could be read as two numbers.
bool ReadUnitStrength(const QString& Text, double& Strength) {
  const std::string typed = Text.trimmed().toStdString();
  return TwoNumbersFault(typed).empty() && TryDotStrToFloat(TypedTextToStored(typed), Strength);
}

// For callers that need a number while the user is still typing: an unreadable text counts as 0.
// The OK button uses ReadUnitStrength itself, so that it can tell a typed 0 from a text that
// failed.
double UnitStrengthOf(const QString& Text) {
  double strength = 0;
  return ReadUnitStrength(Text, strength) ? strength : 0;
}

// The strengths offered, in the screen's form.
QStringList OnScreen(const QStringList& List) {
  QStringList shown;
  for (const QString& s : List)
    shown << QString::fromStdString(StoredTextOnScreen(s.toStdString()));
  return shown;
}

// Pos counts from 1. Past the end the answer is '\0', which matches no digit, so a short reference
// falls back to the first choice in SetReference.
char RefChar(const std::string& Ref, std::size_t Pos) {
  return Pos <= Ref.size() ? Ref[Pos - 1] : '\0';
}

} // namespace

std::string MasonryUnitStrengthText(double Strength) {
  const double a = Strength < 0 ? -Strength : Strength;
  const int decimals = a < 1 ? 3 : a < 10 ? 2 : a < 100 ? 1 : 0;
  const std::string text =
      Strength == 0 ? FloatStrFixed(0.0, 2, false) : FloatStrFixed(Strength, decimals, false);
  return PadLeftTo(text, 4, U' ');
}

TBrickDialog::TBrickDialog(QWidget* Parent) : QDialog(Parent) {
  setObjectName("BrickDialog");
  setWindowTitle("Masonry Strength Calculator");

  auto* left = new QVBoxLayout;
  // The order of the captions in each radio group is part of the reference format, since the
  // button's number becomes its digit: M4/(iii), the third, is written as '2'. Reordering them
  // would change the meaning of stored references.
  rgMortar = RadioGroup(this, left, "rgMortar", "Mortar type (Table 1)",
                        {QString::fromUtf8("M12/(i):  1:0-\u00bc:3"),
                         QString::fromUtf8("M6/(ii): 1:\u00bd:4 to 4\u00bd"),
                         "M4/(iii): 1:1:5 to 6", "M2/(iv): 1:2:8 to 9"});
  auto* enhancement = new QVBoxLayout;
  gEnhancement = RadioGroup(this, enhancement, "gbEnhancement", "Enhancement factor",
                            {"None", "Class 1 (x 1.25)", "Class 2 (x 1.50)"});
  // Replaces the numbered names that RadioGroup gave these three buttons.
  gEnhancement->button(0)->setObjectName("rbBearTypeNormal");
  gEnhancement->button(1)->setObjectName("rbBearTypeClass1");
  gEnhancement->button(2)->setObjectName("rbBearTypeClass2");
  for (QAbstractButton* b : gEnhancement->buttons())
    b->setToolTip("See Help for Class 1/2 requirements");
  left->addLayout(enhancement);

  auto* masonry = new QGroupBox("Masonry type (Table 2)", this);
  masonry->setObjectName("gbMasonry");
  // These three have no button group; they exclude one another because they share the parent box,
  // and UnitType asks them in turn.
  rbBrick = new QRadioButton("Standard format bricks", masonry);
  rbBrick->setObjectName("rbBrick");
  rbHollowBlock = new QRadioButton("Hollow blocks ", masonry);
  rbHollowBlock->setObjectName("rbHollowBlock");
  rbSolidBlock = new QRadioButton("Solid blocks ", masonry);
  rbSolidBlock->setObjectName("rbSolidBlock");
  rbBrick->setChecked(true);
  coBlockThk = new QComboBox(masonry);
  coBlockThk->setObjectName("coBlockThk");
  coBlockThk->addItems(BlockThicknesses);
  coBlockThk->setCurrentIndex(0);
  coUnitStrength = new QComboBox(masonry);
  coUnitStrength->setObjectName("coUnitStrength");
  coUnitStrength->setEditable(true);
  // Four characters is the width of the strength field in the reference.
  coUnitStrength->lineEdit()->setMaxLength(4);
  auto* mgrid = new QGridLayout(masonry);
  mgrid->addWidget(rbBrick, 0, 0, 1, 2);
  mgrid->addWidget(rbHollowBlock, 1, 0, 1, 2);
  mgrid->addWidget(rbSolidBlock, 2, 0, 1, 2);
  mgrid->addWidget(new QLabel("Block height x thk   215 x", masonry), 3, 0);
  mgrid->addWidget(coBlockThk, 3, 1);
  mgrid->addWidget(
      new QLabel(QString::fromUtf8("Compressive strength of unit N/mm\u00b2 :"), masonry), 4, 0);
  mgrid->addWidget(coUnitStrength, 4, 1);

  auto* right = new QVBoxLayout;
  right->addWidget(masonry);
  auto* controls = new QHBoxLayout;
  rgConstControl = RadioGroup(this, controls, "rgConstControl", "Construction Control (Table 4)",
                              {"Normal", "Special"});
  rgMfrControl = RadioGroup(this, controls, "rgMfrControl", "Unit Manufacturing Control (T.4)",
                            {"Normal", "Special"});
  right->addLayout(controls);

  lResult = new QLabel(this);
  lResult->setObjectName("lResult");
  QFont bold = lResult->font();
  bold.setBold(true);
  lResult->setFont(bold);
  auto* result = new QHBoxLayout;
  result->addWidget(new QLabel("Strength", this));
  result->addWidget(lResult);
  result->addWidget(new QLabel(QString::fromUtf8("N/mm\u00b2"), this));
  result->addStretch();
  right->addLayout(result);

  auto* btHelp = new QPushButton("Help", this);
  btHelp->setObjectName("btHelp");
  // Without this Qt could make Help, the first push button created, the one that Enter presses.
  btHelp->setAutoDefault(false);
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(MasonryHelpContext); });
  auto* btOK = new QPushButton("&OK", this);
  btOK->setObjectName("btOK");
  connect(btOK, &QPushButton::clicked, this, [this] {
    // A strength that cannot be read is told, never designed with as 0 or another number.
    const QString typed = coUnitStrength->currentText();
    double strength = 0;
    if (!ReadUnitStrength(typed, strength)) {
      const std::string two = TwoNumbersFault(typed.toStdString());
      WarningMessage("Unit strength " +
                     (two.empty() ? "\"" + typed.toStdString() + "\" is not a number" : two) +
                     ": correct it and press OK again");
      coUnitStrength->setFocus();
      return;
    }
    accept();
  });
  auto* btCancel = new QPushButton("Ca&ncel", this);
  btCancel->setObjectName("btCancel");
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btHelp);
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(right);
  layout->addLayout(buttons);

  // The unit type fills the strength list; every other choice only recalculates.
  for (QRadioButton* rb : {rbBrick, rbHollowBlock, rbSolidBlock})
    connect(rb, &QRadioButton::toggled, this, [this](bool On) {
      // The button that goes off signals too; testing On makes one change of type refill the list
      // once.
      if (On && !fFilling)
        UnitTypeChanged();
    });
  for (QButtonGroup* g : {rgMortar, gEnhancement, rgConstControl, rgMfrControl})
    connect(g, &QButtonGroup::idToggled, this, [this] { Recalculate(); });
  connect(coBlockThk, &QComboBox::currentTextChanged, this, [this] { Recalculate(); });
  connect(coUnitStrength, &QComboBox::currentTextChanged, this, [this] { Recalculate(); });

  SetDefFont(this);
  ApplyEnterEscPreference(this);
  // Adding items to the empty combo box already changes its text, so the flag holds back the
  // calculation until the starting strength is in place; one Recalculate then does the work.
  fFilling = true;
  coUnitStrength->addItems(OnScreen(BrickStrengths));
  coUnitStrength->setEditText("7.0");
  fFilling = false;
  Recalculate();
}

// The answer is also the second digit of the reference: 0 bricks, 1 hollow blocks, 2 solid blocks.
int TBrickDialog::UnitType() const {
  return rbHollowBlock->isChecked() ? 1 : rbSolidBlock->isChecked() ? 2 : 0;
}

// The list is filled first because that sets BrickSel, which picks the message. Thickness is
// mentioned for blocks only, as its box is disabled for bricks.
void TBrickDialog::UnitTypeChanged() {
  FillStrengthList();
  FlashOnMainForm(
      BrickSel ? "Please check unit strength" : "Please check unit strength and thickness", "");
}

void TBrickDialog::FillStrengthList() {
  BrickSel = UnitType() == 0;
  // Kept because clear() also empties the edit field; a strength typed by hand survives the change
  // of list.
  const QString shown = coUnitStrength->currentText();
  const QStringList& list = BrickSel ? BrickStrengths : BlockStrengths;
  fFilling = true;
  coUnitStrength->clear();
  coUnitStrength->addItems(OnScreen(list));
  coUnitStrength->setEditText(shown);
  fFilling = false;
  // Going from blocks at 3.6 to bricks gives 3.6 < 5.0, so 5.0 is selected; 7.0 stays when going
  // to blocks although their list lacks it. An unreadable text counts as 0 and is replaced as
  // well.
  if (UnitStrengthOf(shown) < UnitStrengthOf(list.first()))
    coUnitStrength->setCurrentIndex(0);
  Recalculate();
}

// Does nothing while fFilling is set, so code that sets the flag leaves the result out of date
// until a later call.
void TBrickDialog::Recalculate() {
  if (fFilling)
    return;
  // The strength is worked out from the encoded reference, so the figure shown belongs to the
  // string the dialog would return, including its rounding.
  lResult->setText(
      QString::fromStdString(FloatStrFixed(MasonryDesignStrength(MasonryRefOfDialog()), 3, false)));
  coBlockThk->setEnabled(UnitType() != 0);
}

// Layout: five digits, '_', four characters of strength, '_', three of thickness. For example
// "21000_7.30_140" is M4 mortar, hollow blocks, no enhancement, both controls normal, 7.3 N/mm²
// and 140 thick. The thickness is written for bricks too.
std::string TBrickDialog::MasonryRefOfDialog() const {
  std::string ref;
  ref += static_cast<char>('0' + rgMortar->checkedId());
  ref += static_cast<char>('0' + UnitType());
  ref += static_cast<char>('0' + gEnhancement->checkedId());
  ref += static_cast<char>('0' + rgConstControl->checkedId());
  ref += static_cast<char>('0' + rgMfrControl->checkedId());
  ref += '_';
  ref += MasonryUnitStrengthText(UnitStrengthOf(coUnitStrength->currentText()));
  ref += '_';
  ref += coBlockThk->currentText().toStdString();
  return ref;
}

void TBrickDialog::SetReference(const std::string& Ref) {
  fFilling = true;
  const char mortar = RefChar(Ref, 1);
  // The range test matters: button() answers null for a number outside the group.
  rgMortar->button(mortar >= '1' && mortar <= '3' ? mortar - '0' : 0)->setChecked(true);
  const char unit = RefChar(Ref, 2);
  (unit == '1' ? rbHollowBlock : unit == '2' ? rbSolidBlock : rbBrick)->setChecked(true);
  const char enh = RefChar(Ref, 3);
  gEnhancement->button(enh == '1' || enh == '2' ? enh - '0' : 0)->setChecked(true);
  rgConstControl->button(RefChar(Ref, 4) == '1' ? 1 : 0)->setChecked(true);
  rgMfrControl->button(RefChar(Ref, 5) == '1' ? 1 : 0)->setChecked(true);
  // Characters 7 to 10, counted from 1, hold the strength; the padding is trimmed for the edit
  // field, so " 100" shows as "100".
  const float strength = MasonryRefNumber(Ref, 7, 4);
  coUnitStrength->setEditText(QString::fromStdString(TrimStr(MasonryUnitStrengthText(strength))));
  // A brick reference leaves the thickness box as it is. For the others, a thickness that is cut
  // short or not in the list selects the first, 100.
  if (unit != '0') {
    const int at = coBlockThk->findText(
        QString::fromStdString(Ref.size() >= 14 ? Ref.substr(11, 3) : std::string()));
    coBlockThk->setCurrentIndex(at >= 0 ? at : 0);
  }
  fFilling = false;
}

int MasonryStrengthWizard(std::string& Ref, QWidget* Owner) {
  TBrickDialog dlg(Owner);
  if (Ref.size() < ShortestMasonryRef) {
    // The fallback is tried in two steps, since the stored setting may itself be too short.
    Ref = SettingText(cvDefMasonry);
    if (Ref.size() < ShortestMasonryRef)
      Ref = DefaultMasonryRef;
  }
  dlg.SetReference(Ref);
  // Read before FillStrengthList can raise the strength, so after Cancel the caller keeps its own
  // value: bricks at 3.60 come back as 3.60 although the dialog showed 5.0.
  Ref = dlg.MasonryRefOfDialog();
  dlg.FillStrengthList();
  const int result = dlg.exec() == QDialog::Accepted ? mrOk : mrCancel;
  if (result == mrOk) {
    Ref = dlg.MasonryRefOfDialog();
    // Only OK changes the default that later short references start from.
    SetSettingText(cvDefMasonry, Ref);
  }
  return result;
}
