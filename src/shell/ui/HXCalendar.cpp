/*
 * Shows one month at a time in a modeless dialog, with four buttons that step the page by 1 or 12
 * months. An event filter turns the page keys into clicks on those same buttons, found by object
 * name, so keys and mouse share one path. A page change reported by the calendar widget then puts
 * the new month and year in the window title. ShowCalendar makes a new window per call, and the
 * window deletes itself when closed, so the returned pointer must not be used after that.
 */
#include "shell/ui/HXCalendar.h"

#include "foundation/ui/FormFuncs.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

TCal::TCal(QWidget* Owner) : QDialog(Owner), Calendar1(new QCalendarWidget) {
  setObjectName("TCal");
  setWindowTitle("CALENDAR");
  setAttribute(Qt::WA_DeleteOnClose);
  Calendar1->setObjectName("Calendar1");
  Calendar1->setFirstDayOfWeek(Qt::Sunday);
  Calendar1->setNavigationBarVisible(false);
  Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  QFont f("Tahoma");
  f.setBold(true);
  f.setPixelSize(18);
  Calendar1->setFont(f);
  Calendar1->setStyleSheet(
      "QCalendarWidget QAbstractItemView { background-color: rgb(240, 250, 255); }");

  auto* panel = new QWidget;
  panel->setObjectName("Panel1");
  panel->setAutoFillBackground(true);
  QPalette p = panel->palette();
  p.setColor(QPalette::Window, palette().color(QPalette::Highlight));
  panel->setPalette(p);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(4, 4, 4, 4);
  const struct {
    const char* Name;
    const char* Text;
    const char* Hint;
    int Months;
  } moves[] = {{"sbPrevYear", "<<", "Previous year [Ctrl+PgUp]", -12},
               {"sbPrevMonth", "<", "Previous month [PgUp]", -1},
               {"sbNextMonth", ">", "Next month [PgDn]", 1},
               {"sbNextYear", ">>", "Next year [Ctrl+PgDn]", 12}};
  for (const auto& m : moves) {
    auto* b = new QToolButton;
    b->setObjectName(m.Name);
    b->setText(m.Text);
    b->setToolTip(m.Hint);
    // Keeps the keyboard focus in the month grid when a button is clicked.
    b->setFocusPolicy(Qt::NoFocus);
    const int months = m.Months;
    connect(b, &QToolButton::clicked, this, [this, months] {
      // Counting from day 1 keeps the date valid in the target month: one month on from 1 December
      // 2024 is 1 January 2025, and -12 from 1 March 2024 is 1 March 2023.
      const QDate shown(Calendar1->yearShown(), Calendar1->monthShown(), 1);
      const QDate to = shown.addMonths(months);
      Calendar1->setCurrentPage(to.year(), to.month());
    });
    row->addWidget(b);
  }
  row->addStretch();
  auto* btClose = new QPushButton("Close");
  btClose->setObjectName("btClose");
  // Without this Enter could press Close, as push buttons in a dialog are auto-default.
  btClose->setAutoDefault(false);
  connect(btClose, &QPushButton::clicked, this, &QDialog::close);
  row->addWidget(btClose);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Calendar1, 1);
  layout->addWidget(panel);
  resize(338, 236);
  Calendar1->installEventFilter(this);
  // Key presses go to whichever inner widget has the focus, so a filter on the calendar alone
  // would miss them.
  for (QWidget* w : Calendar1->findChildren<QWidget*>())
    w->installEventFilter(this);
  connect(Calendar1, &QCalendarWidget::currentPageChanged, this,
          [this] { setWindowTitle(MonthCaption()); });
}

QString TCal::MonthCaption() const {
  return QLocale().standaloneMonthName(Calendar1->monthShown(), QLocale::LongFormat) + " " +
         QString::number(Calendar1->yearShown());
}

void TCal::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  SetDefFont(this);
  setWindowTitle(MonthCaption().toUpper());
  CheckPos(this);
}

bool TCal::eventFilter(QObject* Watched, QEvent* Event) {
  // The window takes the page keys before the month grid, which would move by its own rules.
  if (Event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(Event);
    if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) {
      // Ctrl must be the sole modifier: Ctrl+PgUp goes back 12 months, but Ctrl+Shift+PgUp goes
      // back one.
      const bool year = key->modifiers() == Qt::ControlModifier;
      const bool back = key->key() == Qt::Key_PageUp;
      const char* name =
          year ? (back ? "sbPrevYear" : "sbNextYear") : (back ? "sbPrevMonth" : "sbNextMonth");
      // These names must match the constructor's button table, since the result of findChild is
      // used without a null test.
      findChild<QToolButton*>(name)->click();
      return true;
    }
  }
  return QDialog::eventFilter(Watched, Event);
}

TCal* ShowCalendar(QWidget* Owner) {
  auto* cal = new TCal(Owner);
  cal->setModal(false);
  if (Owner)
    cal->move(Owner->geometry().center() - QPoint(cal->width() / 2, cal->height() / 2));
  cal->show();
  return cal;
}
