// Controls the beam editor and its dialogs share: see EditControls.h.
#include "beam/ui/EditControls.h"

#include <QToolButton>
#include <QVBoxLayout>

// Stacks two arrow buttons and passes their clicks on as the Up and Down signals, keeping no
// number itself.
TUpDownButtons::TUpDownButtons(QWidget* Parent) : QWidget(Parent) {
  fUp = new QToolButton(this);
  fUp->setObjectName("btUp");
  fUp->setArrowType(Qt::UpArrow);
  fDown = new QToolButton(this);
  fDown->setObjectName("btDown");
  fDown->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {fUp, fDown}) {
    // Holding an arrow down repeats its signal until release.
    b->setAutoRepeat(true);
    // Clicking an arrow leaves the keyboard focus where it was, such as in the number box.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(18, 11);
  }
  auto* layout = new QVBoxLayout(this);
  // Without margins or spacing the pair needs 2 x 11 = 22 pixels of height.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(fUp);
  layout->addWidget(fDown);
  connect(fUp, &QToolButton::clicked, this, &TUpDownButtons::Up);
  connect(fDown, &QToolButton::clicked, this, &TUpDownButtons::Down);
}
