// Small controls the beam editor and its dialogs share: the arrow buttons beside a number box
// and the dialogs' push buttons.
#pragma once

#include <QString>
#include <QWidget>

class QPushButton;
class QToolButton;

// A push button named Name (for tests and the program-level test) that Enter does not press.
QPushButton* NewDialogButton(QWidget* Parent, const char* Name, const QString& Caption,
                             const QString& Hint = QString());

// A pair of small arrow buttons beside a number box: the box's own keys step its value, the
// buttons step it too. The owner decides the step and the format.
class TUpDownButtons : public QWidget {
  Q_OBJECT

public:
  explicit TUpDownButtons(QWidget* Parent = nullptr);

signals:
  void Up();
  void Down();

private:
  QToolButton* fUp;
  QToolButton* fDown;
};
