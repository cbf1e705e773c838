// A month calendar tool window for looking up dates while working; every use of the command opens
// another one.
#pragma once

#include <QDialog>

class QCalendarWidget;

class TCal : public QDialog {
  Q_OBJECT

public:
  explicit TCal(QWidget* Owner = nullptr);

  QCalendarWidget* Calendar() const { return Calendar1; }
  // The month's long name and the year.
  QString MonthCaption() const;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  QCalendarWidget* Calendar1;
};

// Opens a new calendar window owned by Owner without waiting.
TCal* ShowCalendar(QWidget* Owner);
