// The message dialog on top of QMessageBox.
#include "foundation/ui/MessageDlg.h"

#include "foundation/ui/FormFuncs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace {

struct TMsgButtonInfo {
  TMsgDlgBtn Which;
  const char* Caption;
  const char* Name;
  QMessageBox::ButtonRole Role;
};

const TMsgButtonInfo MsgButtonInfos[] = {
    {mbYes, "&Yes", "btYes", QMessageBox::YesRole},
    {mbNo, "&No", "btNo", QMessageBox::NoRole},
    {mbOK, "OK", "btOK", QMessageBox::AcceptRole},
    {mbCancel, "Cancel", "btCancel", QMessageBox::RejectRole},
    {mbAbort, "&Abort", "btAbort", QMessageBox::RejectRole},
    {mbRetry, "&Retry", "btRetry", QMessageBox::AcceptRole},
    {mbIgnore, "&Ignore", "btIgnore", QMessageBox::AcceptRole},
    {mbAll, "&All", "btAll", QMessageBox::AcceptRole},
    {mbNoToAll, "N&o to All", "btNoToAll", QMessageBox::NoRole},
    {mbYesToAll, "Yes to &All", "btYesToAll", QMessageBox::YesRole},
    {mbHelp, "&Help", "btHelp", QMessageBox::HelpRole},
    {mbClose, "&Close", "btClose", QMessageBox::RejectRole},
};

const char* const ResultProperty = "kvModalResult";

QString& TitleText() {
  static QString title;
  return title;
}

// The message wraps (a long file name too) within the width a message box takes; a message
// too long for the screen shows what fits, and the whole of it under "Show Details...", so that
// the box never grows past the screen and its buttons stay in reach.
void SetMessageText(QMessageBox& Box, const QString& Message) {
  const QString text = BreakableText(Message);
  const QScreen* screen = Box.parentWidget() ? Box.parentWidget()->screen() : Box.screen();
  if (screen == nullptr) {
    Box.setText(text);
    return;
  }
  const QRect work = screen->availableGeometry();
  // A message box wraps its text at about half the screen's width; room is left for the
  // title, the icon, the buttons and the details button.
  const int width = std::max(200, std::min(work.width() / 2, 500));
  const int room = work.height() - 220;
  const QFontMetrics fm(Box.font());
  const auto tall = [&](const QString& t) {
    return fm.boundingRect(QRect(0, 0, width, 1000000), Qt::TextWordWrap, t).height();
  };
  if (tall(text) <= room) {
    Box.setText(text);
    return;
  }
  const QStringList lines = text.split('\n');
  QString shown;
  for (const QString& line : lines) {
    const QString more = shown.isEmpty() ? line : shown + '\n' + line;
    if (tall(more + "\n...") > room)
      break;
    shown = more;
  }
  Box.setText(shown + "\n...");
  Box.setDetailedText(Message);
}

} // namespace

void SetApplicationTitle(const std::string& Title) {
  TitleText() = QString::fromStdString(Title);
}

QString ApplicationTitle() {
  return TitleText().isEmpty() ? QApplication::applicationName() : TitleText();
}

QMessageBox* CreateMessageDialog(const TMessageDialogRequest& Request, QWidget* Parent) {
  auto* box = new QMessageBox(Parent);
  box->setObjectName("MessageDialog");
  box->setTextFormat(Qt::PlainText);
  SetMessageText(*box, QString::fromStdString(Request.Msg));
  switch (Request.Kind) {
  case mtWarning:
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle("Warning");
    break;
  case mtError:
    box->setIcon(QMessageBox::Critical);
    box->setWindowTitle("Error");
    break;
  case mtInformation:
    box->setIcon(QMessageBox::Information);
    box->setWindowTitle("Information");
    break;
  case mtConfirmation:
    box->setIcon(QMessageBox::Question);
    box->setWindowTitle("Confirm");
    break;
  case mtCustom:
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(ApplicationTitle());
    break;
  }

  TMsgDlgButtons buttons = Request.Buttons;
  if (Request.HelpCtx == 0) {
    buttons &= ~static_cast<TMsgDlgButtons>(mbHelp);
  }
  if ((buttons & ~static_cast<TMsgDlgButtons>(mbHelp)) == 0) {
    buttons |= mbOK; // a box must be closable
  }
  TMessageDialogRequest offered = Request;
  offered.Buttons = buttons;
  const TMsgDlgBtn def = DefaultButtonOf(offered);
  // Esc answers Cancel when there is one, else No, else OK.
  const TMsgDlgBtn escape = (buttons & mbCancel) ? mbCancel
                            : (buttons & mbNo)   ? mbNo
                            : (buttons & mbOK)   ? mbOK
                                                 : static_cast<TMsgDlgBtn>(0);
  for (const TMsgButtonInfo& info : MsgButtonInfos) {
    if (!(buttons & info.Which)) {
      continue;
    }
    QPushButton* button = box->addButton(info.Caption, info.Role);
    button->setObjectName(info.Name);
    button->setProperty(ResultProperty, MsgDlgButtonResult(info.Which));
    if (info.Which == mbHelp) {
      // Help opens the topic and keeps the question open.
      QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
      const int ctx = Request.HelpCtx;
      QObject::connect(button, &QAbstractButton::clicked, box, [ctx] { ShowHelpContext(ctx); });
    }
    if (info.Which == def) {
      box->setDefaultButton(button);
    }
    if (info.Which == escape) {
      box->setEscapeButton(button);
    }
  }
  return box;
}

int ExecuteMessageDialog(QMessageBox& Box) {
  Box.exec();
  const QAbstractButton* pressed = Box.clickedButton();
  if (pressed == nullptr) {
    return mrCancel;
  }
  return pressed->property(ResultProperty).toInt();
}
