// Small controls the beam editor and its dialogs share: the arrow buttons beside a number box
// (the dialogs' push buttons come from the form routines).
#pragma once

#include "foundation/ui/FormFuncs.h"

#include <QString>
#include <QWidget>

class QPushButton;
class QToolButton;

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
