// The select-section-to-check dialog: see SteelCheck.h.
#include "beam/ui/SteelCheck.h"

#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/FormFuncs.h"
#include "projects/ItemBase.h" // TStrings
#include "projects/SteelFuncs.h"
#include "shell/KVMessages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Shows the steel sections of one class at a time and returns the name picked together with a
// member count. SelectSteelSection sets up the dialog and runs it; showEvent then resolves the
// starting name through this finder and fills the class list and the section list. Clicks on a
// class, an order or the show button change chCurSel, ListOrder or LBSecList and refill the lists
// from them, while Sel remembers the last pick in each class. Choose stores the count and accepts,
// after which the caller reads the selected row.
std::function<bool(const std::string& Name, TCheckSection& Found)> FindCheckSection;

namespace {

enum TCheckOrder { coWeight, coDepth, coTable };
// The order last chosen, kept while the program runs.
TCheckOrder ListOrder = coTable;

constexpr int StlCheckHelpContext = 100027;

QString QStr(const std::string& s) {
  return QString::fromStdString(s);
}

// A row's caption without its trailing "#" (an advance section) and blanks.
std::string BareCaption(const std::string& Caption) {
  std::string s = Caption;
  // Takes off any mix of the two at the end: a caption "A #" loses the "#", then the blank, and
  // leaves "A".
  while (!s.empty() && (s.back() == '#' || s.back() == ' '))
    s.pop_back();
  return s;
}

// Keeps only the letters of the classes present in the steel data.
std::string PresentLetters(const std::string& Letters) {
  // The order of Letters is kept, so the classes are listed in the order the setting gives them.
  std::string kept;
  for (char c : Letters)
    if (SectionClassLetters.find(c) != std::string::npos)
      kept += c;
  return kept;
}

} // namespace

TStlCheckDlg::TStlCheckDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("StlCheckDlg");
  setWindowTitle("SELECT SECTION TO CHECK");

  auto* order = new QGroupBox("List by", this);
  rbWeight = new QRadioButton(" &Weight", order);
  rbWeight->setObjectName("rbWeight");
  rbDepth = new QRadioButton(" &Depth", order);
  rbDepth->setObjectName("rbDepth");
  rbTable = new QRadioButton("&Table order", order);
  rbTable->setObjectName("rbTable");
  stAdvance = new QLabel(order);
  stAdvance->setTextFormat(Qt::PlainText);
  stAdvance->setObjectName("stAdvance");
  auto* orderLayout = new QHBoxLayout(order);
  for (QWidget* w : {static_cast<QWidget*>(rbWeight), static_cast<QWidget*>(rbDepth),
                     static_cast<QWidget*>(rbTable), static_cast<QWidget*>(stAdvance)})
    orderLayout->addWidget(w);

  lbSecTypes = new QListWidget(this);
  lbSecTypes->setObjectName("lbSecTypes");
  lbSecTypes->setMaximumWidth(90);
  btShow = new QPushButton("Show all", this);
  btShow->setObjectName("btShow");
  auto* types = new QVBoxLayout;
  types->addWidget(lbSecTypes);
  types->addWidget(btShow);

  lvSections = new QTreeWidget(this);
  lvSections->setObjectName("lvSections");
  lvSections->setColumnCount(4);
  lvSections->setHeaderLabels({"Section", "Width", "Depth", "No."});
  lvSections->setRootIsDecorated(false);
  lvSections->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* lists = new QHBoxLayout;
  lists->addLayout(types);
  lists->addWidget(lvSections, 1);

  const auto button = [this](const char* Name, const QString& Caption, const QString& Hint) {
    auto* b = new QPushButton(Caption, this);
    b->setObjectName(Name);
    b->setToolTip(Hint);
    b->setAutoDefault(false);
    return b;
  };
  btHelp = button("btHelp", "Help", "");
  btx1 = button("btx1", "x1", "Single section");
  btx2 = button("btx2", "x2", "Twin section");
  btx3 = button("btx3", "x3", "Triple section");
  btApply = button("btApply", "OK", "");
  btClose = button("btClose", "Cancel", "");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btHelp);
  buttons->addStretch();
  for (QPushButton* b : {btx1, btx2, btx3, btApply, btClose})
    buttons->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(order);
  layout->addLayout(lists, 1);
  layout->addLayout(buttons);

  // Placed and sized as when last closed; the width is fixed.
  resize(460, SettingInteger(cvStlChkHeight) > 200 ? SettingInteger(cvStlChkHeight) : 420);
  // With both values at 0, as before any position was stored, the window system places the dialog.
  if (SettingInteger(cvStlChkLeft) > 0 || SettingInteger(cvStlChkTop) > 0)
    move(SettingInteger(cvStlChkLeft), SettingInteger(cvStlChkTop));

  LBSecList = SettingText(cvSteelSecs);
  // A stored list of fewer than two letters is replaced by all the loaded classes and written back
  // to the setting.
  if (LBSecList.size() < 2) {
    LBSecList = SectionClassLetters;
    SetSettingText(cvSteelSecs, LBSecList);
  }
  // Filtered only after the setting is dealt with, so letters that the loaded data lacks stay in
  // the stored list.
  LBSecList = PresentLetters(LBSecList);
  chCurSel = LBSecList.empty() ? '\0' : LBSecList[0];
  (ListOrder == coWeight ? rbWeight : ListOrder == coDepth ? rbDepth : rbTable)->setChecked(true);

  connect(lbSecTypes, &QListWidget::itemClicked, this, [this] { SectionTypeClicked(); });
  connect(lvSections, &QTreeWidget::itemClicked, this, [this] { SectionClicked(); });
  // clicked comes from the user alone, unlike toggled, so checking a button from code does not
  // refill the list.
  connect(rbWeight, &QRadioButton::clicked, this, [this] { OrderChosen(coWeight); });
  connect(rbDepth, &QRadioButton::clicked, this, [this] { OrderChosen(coDepth); });
  connect(rbTable, &QRadioButton::clicked, this, [this] { OrderChosen(coTable); });
  connect(btShow, &QPushButton::clicked, this, [this] { ShowAllClicked(); });
  connect(btx1, &QPushButton::clicked, this, [this] { Choose(1); });
  connect(btx2, &QPushButton::clicked, this, [this] { Choose(2); });
  connect(btx3, &QPushButton::clicked, this, [this] { Choose(3); });
  connect(btApply, &QPushButton::clicked, this, [this] { Choose(1); });
  connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(StlCheckHelpContext); });
  SetShow3Buttons(true);
}

TStlCheckDlg::~TStlCheckDlg() {
  DetachFromChildren(this);
}

// Passing false strips letters from LBSecList, and a later true does not bring them back;
// ShowAllClicked rebuilds the list. The buttons must exist before this is called.
void TStlCheckDlg::SetShow3Buttons(bool Value) {
  fShow3Buttons = Value;
  for (QPushButton* b : {btx1, btx2, btx3})
    b->setVisible(Value);
  btApply->setVisible(!Value);
  btApply->setEnabled(!Value);
  btApply->setDefault(!Value);
  if (!Value)
    RemoveSpecialSectionTypes(LBSecList); // a column is never a plate girder or a special type
}

// A character outside A to Z, '\0' for "no class" among them, maps to slot 0, which keeps the
// index inside the 26 entries. 'C' gives slot 2.
std::string& TStlCheckDlg::SelOf(char Letter) {
  const int i = Letter >= 'A' && Letter <= 'Z' ? Letter - 'A' : 0;
  return Sel[static_cast<std::size_t>(i)];
}

// A leading "!" is left on the name, since it is part of the row caption that FillSectionList
// compares with.
std::string TStlCheckDlg::SelectedSectionName() const {
  const QList<QTreeWidgetItem*> rows = lvSections->selectedItems();
  if (rows.isEmpty())
    return std::string();
  return BareCaption(rows.first()->text(0).toStdString());
}

void TStlCheckDlg::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  TCheckSection found;
  // The lists are filled here and not in the constructor because InitSecName and the button mode
  // are set between the two. The finder is tested first, as calling an empty std::function throws.
  if (!InitSecName.empty() && FindCheckSection && FindCheckSection(InitSecName, found)) {
    // The starting section's class is added even when the stored choice of classes leaves it out;
    // otherwise its row could not be shown.
    if (LBSecList.find(found.Letter) == std::string::npos)
      LBSecList += found.Letter;
    chCurSel = found.Letter;
    // The long name replaces the form the caller wrote, because rows are matched by caption.
    InitSecName = found.LongName;
  } else {
    chCurSel = LBSecList.empty() ? '\0' : LBSecList[0];
    InitSecName.clear();
  }
  FillSectionTypes(chCurSel);
  FillSectionList(chCurSel, InitSecName);
}

// OK and Cancel both pass through here, so the place and height are stored either way.
void TStlCheckDlg::done(int Result) {
  SetSettingInteger(cvStlChkLeft, x());
  SetSettingInteger(cvStlChkTop, y());
  SetSettingInteger(cvStlChkHeight, height());
  QDialog::done(Result);
}

// Entries follow LBSecList one for one; SectionTypeClicked turns a row number back into a letter
// by that order.
void TStlCheckDlg::FillSectionTypes(char Letter) {
  lbSecTypes->clear();
  for (char c : LBSecList) {
    auto* entry = new QListWidgetItem(QStr(" " + SectionClassAbbrev(c) + " "), lbSecTypes);
    entry->setTextAlignment(Qt::AlignCenter);
    if (c == Letter)
      lbSecTypes->setCurrentItem(entry);
  }
}

void TStlCheckDlg::FillSectionList(char Letter, const std::string& Name) {
  // A row still selected takes precedence over Name, so a change of order keeps the section. A
  // caller that wants Name to count must clear the selection first. This has to be read before the
  // tree is cleared, which deletes the rows.
  const QList<QTreeWidgetItem*> selected = lvSections->selectedItems();
  const std::string wanted =
      selected.isEmpty() ? Name : BareCaption(selected.first()->text(0).toStdString());
  TStrings lines;
  const unsigned request = ListOrder == coWeight  ? WM_LISTCHECKSECTIONS
                           : ListOrder == coDepth ? WM_LISTSECTIONNAMESB
                                                  : WM_LISTSECTIONNAMESA;
  // The class letter and the address of the local list travel as the two message parameters, so
  // the answer must be written before the call returns. With no class the list stays empty.
  if (Letter != '\0')
    SendToMainWindow(request, static_cast<unsigned char>(Letter),
                     reinterpret_cast<std::intptr_t>(&lines));
  lvSections->clear();
  QTreeWidgetItem* chosen = nullptr;
  for (const std::string& line : lines) {
    QStringList fields = QStr(line).split(',');
    // A line with fewer than four fields is padded so that the indexes below stay in range: "A,10"
    // gives "A", "10" and two empty cells.
    while (fields.size() < 4)
      fields << QString();
    auto* row =
        new QTreeWidgetItem(lvSections, {fields[0], fields[1] + " ", fields[2] + " ", fields[3]});
    // Both sides are compared without the trailing "#", and the first match wins.
    if (!chosen && !wanted.empty() && BareCaption(fields[0].toStdString()) == wanted)
      chosen = row;
  }
  lvSections->resizeColumnToContents(0);
  // Falling back to the first row means a list with rows has one selected, so OK has a name to
  // return without a click.
  if (!chosen && lvSections->topLevelItemCount() > 0)
    chosen = lvSections->topLevelItem(0);
  if (chosen) {
    lvSections->setCurrentItem(chosen);
    lvSections->scrollToItem(chosen, QAbstractItemView::PositionAtCenter);
  }
  lvSections->setFocus();
}

void TStlCheckDlg::SectionTypeClicked() {
  const int row = lbSecTypes->currentRow();
  // currentRow answers -1 when there is no current entry.
  if (row < 0 || row >= static_cast<int>(LBSecList.size()))
    return;
  chCurSel = LBSecList[static_cast<std::size_t>(row)];
  lvSections->clearSelection(); // the last choice in this class is selected again, not the old row
  FillSectionList(chCurSel, SelOf(chCurSel));
  btApply->setEnabled(!fShow3Buttons);
}

void TStlCheckDlg::SectionClicked() {
  // Remembered per class, so coming back to this class selects the same section again.
  SelOf(chCurSel) = SelectedSectionName();
  const QList<QTreeWidgetItem*> rows = lvSections->selectedItems();
  const std::string caption = rows.isEmpty() ? std::string() : rows.first()->text(0).toStdString();
  // The "#" is looked for first, so a caption with both marks shows the advance note.
  stAdvance->setText(caption.find('#') != std::string::npos
                         ? "# Advance section - check availability"
                     : !caption.empty() && caption[0] == '!' ? "! Slender section"
                                                             : "");
  btApply->setEnabled(!fShow3Buttons);
}

void TStlCheckDlg::OrderChosen(int Order) {
  ListOrder = static_cast<TCheckOrder>(Order);
  // An empty selection must not overwrite the name remembered for the class.
  if (!lvSections->selectedItems().isEmpty())
    SelOf(chCurSel) = SelectedSectionName();
  FillSectionList(chCurSel, SelOf(chCurSel));
}

void TStlCheckDlg::ShowAllClicked() {
  if (!lvSections->selectedItems().isEmpty())
    SelOf(chCurSel) = SelectedSectionName();
  // The caption itself is the state: "Show all" means the list now holds the stored choice. Its
  // wording must stay the same here, in the constructor and in the branch below.
  if (btShow->text() == "Show all") {
    LBSecList = SectionClassLetters;
    btShow->setText("Show sel");
  } else {
    LBSecList = PresentLetters(SettingText(cvSteelSecs));
    btShow->setText("Show all");
  }
  // The list has just been rebuilt from scratch, so the classes barred for a column have to be
  // taken out again.
  if (!fShow3Buttons)
    RemoveSpecialSectionTypes(LBSecList);
  // The class on view may have dropped out of the shorter list; the first remaining one then takes
  // its place.
  if (LBSecList.find(chCurSel) == std::string::npos)
    chCurSel = LBSecList.empty() ? '\0' : LBSecList[0];
  FillSectionTypes(chCurSel);
  FillSectionList(chCurSel, SelOf(chCurSel));
}

// The OK button passes 1 as well, so a column that came in with a Count of -1 goes back with 1.
void TStlCheckDlg::Choose(int Members) {
  fCount = Members;
  accept();
}

int SelectSteelSection(std::string& Name, int& Count) {
  TStlCheckDlg dlg;
  dlg.SetCount(Count);
  dlg.SetShow3Buttons(Count > 0);
  // Must be set before exec, because showEvent reads it.
  dlg.InitSecName = SpacedSectionName(Name);
  const int result = dlg.exec() == QDialog::Accepted ? mrOk : mrCancel;
  if (result == mrOk) {
    if (dlg.Count() > 0)
      Count = dlg.Count();
    // The "!" goes first, so that a blank behind it becomes the leading one and is trimmed too: "!
    // A" becomes " A", then "A".
    Name = TrimChar(U' ', TrimLeadingChar(U'!', dlg.SelectedSectionName()));
  }
  return result;
}
