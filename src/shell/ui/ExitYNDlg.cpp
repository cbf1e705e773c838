/*
 * Builds the exit question as a small modal dialog and turns its outcome into a plain yes or no.
 * The constructor lays out the panels and buttons; ConfirmExit runs the dialog on the stack and
 * reads the check box before the dialog is destroyed.
 */
#include "shell/ui/ExitYNDlg.h"

#include "foundation/Dialogs.h"
#include "foundation/ui/FormFuncs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TExitYNDialog::TExitYNDialog(QWidget* Owner)
    : QDialog(Owner), cbAsk(new QCheckBox("Don't ask me again")) {
  setObjectName("TExitYNDialog");
  SetDefFont(this);
  const QColor skyBlue(166, 202, 240);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  // Child widgets do not paint a background of their own by default, so each panel needs the
  // auto-fill flag as well as the colour.
  const auto bluePanel = [skyBlue](QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, skyBlue);
    w->setPalette(p);
  };
  auto* pnTop = new QWidget;
  pnTop->setFixedHeight(6);
  bluePanel(pnTop);
  auto* stExit = new QLabel("Exit?");
  stExit->setObjectName("stExit");
  stExit->setAlignment(Qt::AlignCenter);
  QFont f("Tahoma");
  f.setBold(true);
  f.setPixelSize(21);
  stExit->setFont(f);
  bluePanel(stExit);

  auto* pnBottom = new QWidget;
  pnBottom->setObjectName("pnBottom");
  bluePanel(pnBottom);
  auto* btYes = new QPushButton("Yes");
  btYes->setObjectName("btYes");
  auto* btNo = new QPushButton("No");
  btNo->setObjectName("btNo");
  for (QPushButton* b : {btYes, btNo})
    b->setFixedSize(100, 36);
  // Return answers Yes unless the focus is on No.
  btYes->setDefault(true);
  connect(btYes, &QPushButton::clicked, this, [this] { done(mrYes); });
  connect(btNo, &QPushButton::clicked, this, [this] { done(mrNo); });
  cbAsk->setObjectName("cbAsk");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btYes);
  buttons->addWidget(btNo);
  buttons->addStretch();
  auto* bottom = new QVBoxLayout(pnBottom);
  bottom->addLayout(buttons);
  bottom->addWidget(cbAsk, 0, Qt::AlignHCenter);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(pnTop);
  // The dialog's white background shows through this gap and the one below the label.
  layout->addSpacing(8);
  layout->addWidget(stExit);
  layout->addSpacing(10);
  layout->addWidget(pnBottom);
  setMinimumWidth(242);
}

int ConfirmExit(QWidget* Owner, const std::string& Caption, bool& Ask) {
  TExitYNDialog dlg(Owner);
  dlg.setWindowTitle(QString::fromStdString(Caption));
  // Escape or the window's close button ends exec() without either button, so whatever is not
  // mrYes counts as mrNo.
  const int result = dlg.exec() == mrYes ? mrYes : mrNo;
  if (result == mrYes)
    Ask = !dlg.cbAsk->isChecked();
  return result;
}
