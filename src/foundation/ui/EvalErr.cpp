// The expression correction dialog.
#include "foundation/ui/EvalErr.h"

#include "foundation/Dialogs.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string_view>

namespace {
// Builds a dialog that shows where a faulty expression stands, what is wrong with it and an edit
// line to correct it. The constructor creates and fills all the widgets, which the dialog owns as
// their parent. The buttons end the dialog as accepted or rejected; evaluating the text is left to
// the code that reads Expression.
constexpr int EvalErrHelpContext = 100063;

// Text as rich text that shows every character of it, a "<" too.
QString Escaped(std::string_view Text) {
  // The length is passed along because a string view need not end with a zero character.
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())).toHtmlEscaped();
}

// The fault text as rich text: every character of it shown as it is, the marked one in bold.
QString FaultHtml(const TMarkedMessage& Message) {
  // Each piece is escaped by itself before the bold tags are added; escaping the joined text would
  // show the tags as characters.
  QString html = Escaped(Message.Before());
  if (!Message.Marked().empty())
    html += "<b>" + Escaped(Message.Marked()) + "</b>";
  html += Escaped(Message.After());
  // Rich text treats a line feed as a space, so it becomes a break tag, after the escaping for the
  // same reason.
  html.replace("\n", "<br>");
  return html;
}
} // namespace

TEvalErrDlg::TEvalErrDlg(const std::string& Context, const TMarkedMessage& Message,
                         const std::string& Expr, int MaxLen, QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setObjectName("TEvalErrDlg");
  setWindowTitle("Please correct error in expression");

  // Which item and field the text belongs to: the same fault may stand in many of them.
  lContext = new QLabel(QString::fromStdString(Context), this);
  lContext->setObjectName("lContext");
  lContext->setTextFormat(Qt::PlainText);
  lContext->setWordWrap(true);
  QFont bold = lContext->font();
  bold.setBold(true);
  lContext->setFont(bold);

  lErrInfo = new QLabel(FaultHtml(Message), this);
  lErrInfo->setObjectName("lErrInfo");
  lErrInfo->setTextFormat(Qt::RichText);
  lErrInfo->setWordWrap(true);

  ExprLine = new QLineEdit(this);
  ExprLine->setObjectName("ExprLine");
  // The limit is set before the text, so a longer expression is cut to it: with 20, the first 20
  // characters remain. Zero or less keeps Qt's own limit.
  if (MaxLen > 0) {
    ExprLine->setMaxLength(MaxLen);
  }
  ExprLine->setText(QString::fromStdString(Expr));

  btHelp = new QPushButton("&Help", this);
  btHelp->setObjectName("btHelp");
  // Help and Cancel give up auto-default, so Enter in the edit line goes to OK.
  btHelp->setAutoDefault(false);
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(EvalErrHelpContext); });
  btOK = new QPushButton("&OK", this);
  btOK->setObjectName("btOK");
  btOK->setDefault(true);
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  btCancel = new QPushButton("Cancel", this);
  btCancel->setObjectName("btCancel");
  btCancel->setAutoDefault(false);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btHelp);
  buttons->addStretch(1);
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lContext);
  layout->addWidget(lErrInfo, 1);
  layout->addWidget(ExprLine);
  layout->addLayout(buttons);
  resize(420, sizeHint().height());
  ExprLine->setFocus();
}

std::string TEvalErrDlg::Expression() const {
  // The text is returned whatever way the dialog ended, so the caller has to check for acceptance
  // first.
  return ExprLine->text().toStdString();
}
