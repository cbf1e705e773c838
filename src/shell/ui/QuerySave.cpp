// The save-changes question: Yes (6) saves, No (7) goes on without saving, Cancel (2) returns.
#include "shell/ui/QuerySave.h"

#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "shell/ui/Main.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Asks whether to save changes and returns the answer as a number. QuerySaveChanges is the way in:
// it hands the question to the hook if one is set, and otherwise runs TQuerySaveDlg modally and
// reduces its result to yes, no or cancel. The dialog paints its own background, a shade between
// two colours from the settings, and picks a text colour to contrast with both.
QColor ToQColor(TColor c) {
  c = ColorToRGB(c);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

// While set, it replaces the dialog entirely: its return value goes to the caller unchanged,
// without the reduction to three answers.
std::function<int(const std::string& FileName)> QuerySaveChangesHook;

TQuerySaveDlg::TQuerySaveDlg(const QString& FileName, QWidget* Parent) : QDialog(Parent) {
  setObjectName("QuerySaveDlg");
  setWindowTitle("Korvantis 7");
  setModal(true);
  const TColor from = SettingColour(cvFlashColour);
  const TColor to = SettingColour(cvFlashColourTo);
  // One ink has to be readable over the whole shade, so it is chosen from both end colours.
  const QColor ink = ToQColor(ContrastTextColour(from, to));

  lbHeading = new QLabel("Do you want to save your changes?", this);
  lbHeading->setObjectName("lbHeading");
  QFont hf = lbHeading->font();
  hf.setPointSize(14);
  hf.setBold(true);
  lbHeading->setFont(hf);
  lbText = new QLabel("You have made changes to your project since it was last saved. They will be "
                      "lost unless you save them now. SAVE?",
                      this);
  lbText->setObjectName("lbText");
  lbText->setWordWrap(true);
  lbText->setToolTip(FileName);
  QFont tf = lbText->font();
  tf.setPointSize(10);
  lbText->setFont(tf);
  lbFile = new QLabel("File: " + FileName, this);
  lbFile->setObjectName("lbFile");
  lbFile->setTextFormat(Qt::PlainText); // a file name holding markup is shown as it is
  QFont ff = tf;
  ff.setBold(true);
  ff.setPointSize(9);
  lbFile->setFont(ff);
  // The labels lie on the painted shade, so each gets the ink in its own palette; the buttons keep
  // their normal colours.
  for (QLabel* l : {lbHeading, lbText, lbFile}) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ink);
    l->setPalette(p);
  }

  btnYes = new QPushButton("&Yes", this);
  btnYes->setObjectName("btnYes");
  btnYes->setToolTip("Changes will be saved");
  btnNo = new QPushButton("&No", this);
  btnNo->setObjectName("btnNo");
  btnNo->setToolTip("Changes will NOT be saved");
  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setToolTip("Return to program");
  btnYes->setDefault(true);
  // The number given to done ends the modal loop and becomes the result of exec, which
  // QuerySaveChanges reads.
  connect(btnYes, &QPushButton::clicked, this, [this] { done(mrYes); });
  connect(btnNo, &QPushButton::clicked, this, [this] { done(mrNo); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnYes);
  buttons->addWidget(btnNo);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addWidget(lbHeading);
  layout->addWidget(lbText);
  layout->addWidget(lbFile);
  layout->addLayout(buttons);
  setMinimumWidth(460);
}

// The shade goes down first and the red frame over it; child widgets are painted later and so
// appear on top.
void TQuerySaveDlg::paintEvent(QPaintEvent* Event) {
  QPainter p(this);
  QLinearGradient shade(0, 0, 0, height());
  shade.setColorAt(0, ToQColor(SettingColour(cvFlashColour)));
  shade.setColorAt(1, ToQColor(SettingColour(cvFlashColourTo)));
  p.fillRect(rect(), shade);
  p.setPen(QPen(Qt::red, 3));
  // The pen is 3 wide and centred on its line, so the rectangle is drawn in by one pixel to keep
  // the frame whole. In a dialog 460 wide the side lines run at 1 and 458 and cover 0 to 2 and 457
  // to 459.
  p.drawRect(rect().adjusted(1, 1, -2, -2));
  QDialog::paintEvent(Event);
}

int QuerySaveChanges(const std::string& FileName) {
  if (QuerySaveChangesHook)
    return QuerySaveChangesHook(FileName);
  KillFlashMessages();
  // This is null when no window of the program is active; the dialog then opens without a parent.
  QWidget* owner = QApplication::activeWindow();
  TQuerySaveDlg dlg(QString::fromStdString(FileName), owner);
  const int answer = dlg.exec();
  // Escape or the title bar's close button ends exec with 0, which is none of the three answers.
  // Everything but yes and no therefore counts as cancel, so a dismissed question never passes for
  // leave to drop the changes.
  return answer == mrYes || answer == mrNo ? answer : mrCancel;
}
