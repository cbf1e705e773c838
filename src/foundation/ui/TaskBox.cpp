// The task dialog, built from widgets so that it looks and behaves alike on every desktop.
#include "foundation/ui/TaskBox.h"

#include "foundation/ui/FormFuncs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// One row per button the dialog knows: the bit tested against the request's button set, the
// caption shown, and the object name the button can be found by.
struct TButtonInfo {
  TTaskDialogCommonButton Which;
  const char* Caption;
  const char* Name;
};

// In the order the buttons stand in the dialog.
const TButtonInfo ButtonInfos[] = {
    {tcbOk, "OK", "btOk"},
    {tcbYes, "&Yes", "btYes"},
    {tcbNo, "&No", "btNo"},
    {tcbRetry, "&Retry", "btRetry"},
    {tcbCancel, "Cancel", "btCancel"},
    {tcbClose, "&Close", "btClose"},
};

// Known tells whether Icon has a standard picture. The value returned with Known false is only a
// filler that the constructor does not use, so the icon label then stays empty.
QStyle::StandardPixmap IconPixmap(int Icon, bool& Known) {
  Known = true;
  switch (Icon) {
  case tdiQuestion:
    return QStyle::SP_MessageBoxQuestion;
  case tdiWarning:
    return QStyle::SP_MessageBoxWarning;
  case tdiError:
    return QStyle::SP_MessageBoxCritical;
  case tdiInformation:
    return QStyle::SP_MessageBoxInformation;
  case tdiShield:
    return QStyle::SP_VistaShield;
  default:
    Known = false;
    return QStyle::SP_MessageBoxInformation;
  }
}

QLabel* TextLabel(const QString& Name, const std::string& Text, QWidget* Parent) {
  // A long file name or reference wraps like words do.
  auto* label = new QLabel(
      TQRATaskDialog::TaskTextToHtml(BreakableText(QString::fromStdString(Text)).toStdString()),
      Parent);
  // The text has already been escaped into HTML, so the format is fixed as rich text rather than
  // guessed from the content. An empty text hides its label, which then takes no room in the
  // layout.
  label->setObjectName(Name);
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setOpenExternalLinks(false);
  label->setVisible(!Text.empty());
  return label;
}

} // namespace

// Escaping comes first: done after the line breaks were put in, it would turn the break tags into
// visible text. Carriage returns are dropped so that a CR LF pair gives one break, not a stray
// character beside it.
QString TQRATaskDialog::TaskTextToHtml(const std::string& Text) {
  QString html = QString::fromStdString(Text).toHtmlEscaped();
  html.remove(QLatin1Char('\r'));
  return html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// Builds every widget from the request and measures the result last. The countdown is only
// prepared here; Execute starts it, so time spent before the dialog is shown does not count.
TQRATaskDialog::TQRATaskDialog(const TTaskDialogRequest& Request, QWidget* Parent)
    : QDialog(Parent), Countdown(Request.TTL), MainIcon_(Request.Icon) {
  setObjectName("TQRATaskDialog");
  setWindowTitle(QString::fromStdString(Request.Caption));
  HelpContext = Request.HelpCtx;

  auto* icon = new QLabel(this);
  icon->setObjectName("imIcon");
  bool known = false;
  const QStyle::StandardPixmap pixmap = IconPixmap(Request.Icon, known);
  if (known) {
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(pixmap, nullptr, this).pixmap(size, size));
  }
  icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  QLabel* title = TextLabel("lbTitle", Request.Title, this);
  QFont bigger = title->font();
  bigger.setBold(true);
  bigger.setPointSizeF(bigger.pointSizeF() * 1.25);
  title->setFont(bigger);
  QLabel* text = TextLabel("lbText", Request.Text, this);
  QLabel* expanded = TextLabel("lbExpanded", Request.Expanded, this);
  // TextLabel shows any text that is not empty, so the extra text is hidden again here until the
  // "More" button is toggled on.
  expanded->setVisible(false);
  QLabel* footer = TextLabel("lbFooter", Request.Footer, this);

  auto* body = new QVBoxLayout;
  body->addWidget(title);
  // The text and the "More" text scroll when they would make the dialog taller than the screen.
  auto* texts = new QWidget(this);
  texts->setObjectName("pnTexts");
  auto* textsLayout = new QVBoxLayout(texts);
  textsLayout->setContentsMargins(0, 0, 0, 0);
  textsLayout->addWidget(text);
  textsLayout->addWidget(expanded);
  body->addWidget(texts);

  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addLayout(body, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);

  if (Countdown.Active()) {
    Bar = new QProgressBar(this);
    Bar->setObjectName("pbCountdown");
    Bar->setRange(0, Countdown.Maximum());
    Bar->setValue(0);
    Bar->setTextVisible(false);
    layout->addWidget(Bar);
    Timer.setInterval(TTaskCountdown::TickInterval);
    connect(&Timer, &QTimer::timeout, this, &TQRATaskDialog::TimerTick);
  }

  auto* row = new QHBoxLayout;
  if (!Request.Expanded.empty()) {
    auto* more = new QPushButton("More", this);
    more->setObjectName("btMore");
    more->setCheckable(true);
    // A push button in a dialog is auto-default unless told otherwise, and would take over Enter
    // from the default button while it has the focus.
    more->setAutoDefault(false);
    connect(more, &QPushButton::toggled, expanded, &QLabel::setVisible);
    row->addWidget(more);
  }
  row->addStretch(1);
  // Like the platform's task dialog, one without buttons gets an OK button: it must be closable.
  const TTaskDialogCommonButtons offered = Request.Buttons != 0 ? Request.Buttons : tcbOk;
  // Chosen from the buttons really offered, the substitute OK included, so that the countdown has
  // a button to press.
  const TTaskDialogCommonButton def = DefaultTaskButton(offered);
  for (const TButtonInfo& info : ButtonInfos) {
    if (!(offered & info.Which)) {
      continue;
    }
    auto* button = new QPushButton(info.Caption, this);
    button->setObjectName(info.Name);
    const int result = TaskButtonResult(info.Which);
    // The result is captured by value because the loop moves on to the next button. done closes
    // the dialog with it, and Execute returns that same number.
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    Buttons[info.Which] = button;
    row->addWidget(button);
    if (info.Which == def) {
      Default = button;
      button->setDefault(true);
      button->setFocus();
    }
  }
  layout->addLayout(row);
  layout->addWidget(footer);
  // The dialog keeps to its size hint, so it grows and shrinks as "More" shows or hides the extra
  // text. KeepTextsOnScreen must follow all the rows, since it measures the whole layout.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  KeepTextsOnScreen(texts, expanded);
}

// Measures the dialog as if "More" were already open and, only when that is too tall, moves the
// texts into a scroll area. On an available height of 1080 the room is 1020.
void TQRATaskDialog::KeepTextsOnScreen(QWidget* Texts, QLabel* Expanded) {
  const QScreen* screen =
      parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr)
    return;
  // Room for a title bar and borders beside the dialog's own height.
  const int room = screen->availableGeometry().height() - 60;
  const int textsHeight = Texts->sizeHint().height();
  int needed = layout()->sizeHint().height();
  // A hidden label is left out of the layout's size hint, so the extra text and the gap above it
  // are added by hand.
  if (!Expanded->text().isEmpty())
    needed += Expanded->sizeHint().height() + Texts->layout()->spacing();
  if (needed <= room)
    return;
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("sbTexts");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The texts sit in a nested layout, which replaceWidget searches too. It hands back the old
  // layout item, now owned by the caller, hence the delete; the widget itself lives on and goes
  // into the scroll area.
  delete Texts->parentWidget()->layout()->replaceWidget(Texts, scroll);
  scroll->setWidget(Texts);
  // What is left after the scroll area's own hint is the height of icon, buttons, footer and
  // margins. With room 1020, others 200 and texts of 1500, the area becomes 820 high; it never
  // goes below three text lines.
  const int others = layout()->sizeHint().height() - scroll->sizeHint().height();
  scroll->setFixedHeight(
      std::max(fontMetrics().height() * 3, std::min(textsHeight, room - others)));
  // The wrapped texts take the width a message box would: half the screen.
  scroll->setFixedWidth(
      std::max(Texts->minimumSizeHint().width(), screen->availableGeometry().width() / 2));
}

QPushButton* TQRATaskDialog::Button(TTaskDialogCommonButton Which) const {
  const auto it = Buttons.find(Which);
  return it == Buttons.end() ? nullptr : it->second;
}

// The timer runs only while the dialog is open: it is stopped after exec however the dialog was
// closed, so no late tick can press a button.
int TQRATaskDialog::Execute() {
  if (Countdown.Active()) {
    Timer.start();
  }
  const int result = exec();
  Timer.stop();
  return result;
}

// Without a Cancel button nothing happens and the dialog stays open, so the user must pick one of
// the answers offered.
void TQRATaskDialog::reject() {
  if (Button(tcbCancel) != nullptr) {
    done(mrCancel);
  }
}

void TQRATaskDialog::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_F1) {
    ShowHelpContext(HelpContext);
    return;
  }
  QDialog::keyPressEvent(Event);
}

void TQRATaskDialog::TimerTick() {
  const bool expired = Countdown.Tick();
  if (Bar != nullptr) {
    Bar->setValue(Countdown.Position());
  }
  // Stopped before the click, so that the button is pressed once. Going through click gives the
  // same result as a press by the user.
  if (expired) {
    Timer.stop();
    if (Default != nullptr) {
      Default->click();
    }
  }
}
