// The standard timber sizes dialog: see StdTimberSizes.h.
#include "beam/ui/StdTimberSizes.h"

#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/FormFuncs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lets the user edit two comma lists in a modal dialog and hands them back only once both pass the
// item check. EditStdTimberDims runs the dialog; OK goes through accept to done, which validates
// the texts and holds the dialog open on a fault, while Cancel skips the check. The caller's lists
// are overwritten only after an accepted run, and the defaults button refills the edit boxes
// without touching them.
constexpr int StdTimDimsHelpContext = 100029;

// Only the leading digits are judged: "72mm" gives 72 and "2no 47" gives 2, both accepted, while
// "0", "mm" and a blank item fail. Text after the digits or after a leading "?" is not looked at.
bool ValidDimItem(const std::string& Item) {
  const std::string s = TrimLeadingSpaces(Item);
  if (s.empty())
    return false;
  if (s[0] == '?')
    return true;
  std::size_t digits = 0;
  while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9')
    ++digits;
  return digits > 0 && StrToIntLoose(s.substr(0, digits)) > 0;
}

} // namespace

bool ValidDimList(const std::string& List, std::string& BadItem) {
  if (List.empty())
    return true;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = List.find(',', start);
    const std::string item =
        List.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // A doubled or trailing comma ends up here too: after "47," start equals the list length,
    // substr answers an empty item, and BadItem comes back empty.
    if (item.empty() || !ValidDimItem(item)) {
      BadItem = item;
      return false;
    }
    if (comma == std::string::npos)
      return true;
    start = comma + 1;
  }
}

TStdTimDimDlg::TStdTimDimDlg(const TStdDims& Dims, const TStdDims& Defaults, QWidget* Parent)
    : QDialog(Parent), fDefDims(Defaults) {
  setObjectName("StdTimDimDlg");
  setWindowTitle("STANDARD TIMBER DIMENSIONS");
  setMinimumWidth(576);
  setMaximumWidth(900);

  edWidths = new QLineEdit(QString::fromStdString(Dims.Widths), this);
  edWidths->setObjectName("edWidths");
  edWidths->setToolTip("Separate dimensions with commas");
  edDepths = new QLineEdit(QString::fromStdString(Dims.Depths), this);
  edDepths->setObjectName("edDepths");
  edDepths->setToolTip("Separate dimensions with commas");
  btDefaults = new QPushButton("Restore defaults", this);
  btDefaults->setObjectName("btDefaults");
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a list could
  // then restore the defaults instead of confirming.
  btDefaults->setAutoDefault(false);
  connect(btDefaults, &QPushButton::clicked, this, [this] {
    edWidths->setText(QString::fromStdString(fDefDims.Widths));
    edDepths->setText(QString::fromStdString(fDefDims.Depths));
  });

  auto* form = new QFormLayout;
  form->addRow("Widths:", edWidths);
  form->addRow("Depths:", edDepths);
  auto* defaults = new QHBoxLayout;
  defaults->addStretch();
  defaults->addWidget(btDefaults);

  auto* btHelp = new QPushButton("Help", this);
  btHelp->setObjectName("btHelp");
  btHelp->setAutoDefault(false);
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(StdTimDimsHelpContext); });
  auto* btOK = new QPushButton("&OK", this);
  btOK->setObjectName("btOK");
  btOK->setToolTip("Confirm key data");
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  auto* btCancel = new QPushButton("Ca&ncel", this);
  btCancel->setObjectName("btCancel");
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btHelp);
  buttons->addStretch();
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(defaults);
  layout->addLayout(buttons);
  SetDefFont(this);
  ApplyEnterEscPreference(this);
}

// The texts go back as typed, with their blanks and in their order.
TStdDims TStdTimDimDlg::Dims() const {
  return {edWidths->text().toStdString(), edDepths->text().toStdString()};
}

void TStdTimDimDlg::done(int Result) {
  if (Result != QDialog::Rejected) {
    // Both lists are checked so that one attempt reports every faulty list.
    bool ok = true;
    std::string bad;
    if (!ValidDimList(edWidths->text().toStdString(), bad)) {
      WarningMessage("Invalid entry \"" + bad + "\" in timber widths");
      ok = false;
    }
    if (!ValidDimList(edDepths->text().toStdString(), bad)) {
      WarningMessage("Invalid entry \"" + bad + "\" in timber depths");
      ok = false;
    }
    // Leaving without the base call keeps the dialog open with the texts as typed.
    if (!ok)
      return;
  }
  QDialog::done(Result);
}

int EditStdTimberDims(QWidget* Owner, TStdDims& Dims, const TStdDims& Defaults) {
  TStdTimDimDlg dlg(Dims, Defaults, Owner);
  if (dlg.exec() != QDialog::Accepted)
    return mrCancel;
  Dims = dlg.Dims();
  return mrOk;
}
