/*
 * Runs a calculator in which buttons and keys build up an expression as text. The equals and VAT
 * commands hand that text to a TCalcRegister, which does the arithmetic and keeps the lines shown
 * in the list. The list's current row and the register's selection are kept in step, because
 * recalling works on the selection. An event filter on the input line, the list and the push
 * buttons turns plain keys into commands. Position, height and decimal places come from
 * ConfigShared on showing and go back there when the window loses activation or hides.
 */
#include "shell/ui/HXCalculator.h"

#include "foundation/Codepage.h"
#include "foundation/Config.h"
#include "foundation/Evaluator.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/FormFuncs.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

QString SeparatorText() {
  std::string s;
  AppendUtf8(s, DecimalSeparator());
  return QString::fromStdString(s);
}

} // namespace

TCalculator::TCalculator(QWidget* Owner) : QDialog(Owner) {
  setObjectName("TCalculator");
  setWindowTitle("CALCULATOR");
  setProperty("HelpContext", 100054);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0, 0, 128)); // navy
  setPalette(p);
  SetDefFont(this);

  lbRegister = new QListWidget;
  lbRegister->setObjectName("lbRegister");
  lbRegister->setMouseTracking(true);
  Expr = new QLineEdit;
  Expr->setObjectName("Expr");

  auto* buttons = new QWidget;
  buttons->setObjectName("apButtons");
  fGrid = new QGridLayout(buttons);
  QGridLayout* grid = fGrid;
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(3);
  for (int d = 1; d <= 9; ++d) {
    // Digits are laid out as on a keypad, with 7 to 9 on top: 1 goes to row 2, column 0; 5 to row
    // 1, column 1; 9 to row 0, column 2.
    auto* b =
        AddButton(QString("bt%1").arg(d), QString("&%1").arg(d), "", 2 - (d - 1) / 3, (d - 1) % 3);
    connect(b, &QPushButton::clicked, this, [this, d] { Append(QString::number(d)); });
  }
  connect(AddButton("bt0", "&0", "", 3, 0), &QPushButton::clicked, this, [this] { Append("0"); });
  connect(AddButton("btDP", "&" + SeparatorText(), "", 3, 1), &QPushButton::clicked, this,
          [this] { Append(SeparatorText()); });
  connect(AddButton("btEquals", "&=", "", 3, 2), &QPushButton::clicked, this,
          &TCalculator::EqualsClick);
  const struct {
    const char* Name;
    const char* Caption;
    const char* Text;
    int Row;
  } ops[] = {{"btPlus", "&+", "+", 0},
             {"btMinus", "&-", "-", 1},
             {"btMult", "&x", "x", 2},
             {"btDiv", "&/", "/", 3}};
  for (const auto& op : ops) {
    // The closure keeps its own copy of the text, since op ends with the loop.
    const QString text = op.Text;
    connect(AddButton(op.Name, op.Caption, "", op.Row, 3), &QPushButton::clicked, this,
            [this, text] { Append(text); });
  }
  connect(AddButton("btPower", "&^", "", 0, 4), &QPushButton::clicked, this,
          [this] { Append("^"); });
  btSin = AddButton("btSin", "&Sin", "Angle in degrees", 1, 4);
  btCos = AddButton("btCos", "&Cos", "Angle in degrees", 2, 4);
  btTan = AddButton("btTan", "&Tan", "Angle in degrees", 3, 4);
  connect(btSin, &QPushButton::clicked, this, [this] { Trig("sin"); });
  connect(btCos, &QPushButton::clicked, this, [this] { Trig("cos"); });
  connect(btTan, &QPushButton::clicked, this, [this] { Trig("tan"); });
  btArc = AddButton("btArc", "Arc", "", 4, 4);
  connect(btArc, &QPushButton::clicked, this, [this] { SetArc(!fArcDown); });
  connect(AddButton("sbPi", "p", "", 4, 0), &QPushButton::clicked, this, [this] { Append("pi"); });
  connect(AddButton("btClr", "&C", "", 4, 1), &QPushButton::clicked, this, [this] {
    Expr->clear();
    Expr->setFocus();
  });
  connect(AddButton("btClear", "C&M", "Clear register", 4, 2), &QPushButton::clicked, this, [this] {
    fReg.Clear();
    ShowRegister();
  });
  connect(AddButton("btRecall", "&RM", "Recall highlighted result", 4, 3), &QPushButton::clicked,
          this, &TCalculator::RecallValue);
  connect(AddButton("sbRecallExpr", "#", "Recall last expression", 5, 0), &QPushButton::clicked,
          this, &TCalculator::RecallExpression);
  btClose = AddButton("btClose", "Cl&ose", "", 5, 3);
  // Places the button a second time, now spanning columns 3 and 4 instead of the single cell
  // AddButton gave it.
  grid->addWidget(btClose, 5, 3, 1, 2);
  connect(btClose, &QPushButton::clicked, this, &QDialog::close);

  auto* dpPanel = new QWidget;
  dpPanel->setObjectName("pnDPButtons");
  auto* dpRow = new QHBoxLayout(dpPanel);
  dpRow->setContentsMargins(2, 2, 2, 2);
  dpRow->setSpacing(2);
  sbVAT = new QToolButton;
  sbVAT->setObjectName("sbVAT");
  sbVAT->setText("&VAT");
  connect(sbVAT, &QToolButton::clicked, this, &TCalculator::VatClick);
  // Button 0 stands for floating output (15 places) and buttons 1 to 6 for 0 to 5 places, the same
  // mapping SetDecimals uses for its index.
  for (int i = 0; i < 7; ++i) {
    auto* b = new QToolButton;
    b->setText(i == 0 ? " F" : QString::number(i - 1));
    b->setObjectName(i == 0 ? "sbFDP" : QString("sb%1DP").arg(i - 1));
    b->setToolTip("Decimal places");
    b->setCheckable(true);
    b->setAutoExclusive(true);
    // A click leaves the focus where it was, so typing can go on. These buttons are not among
    // those the key filter watches.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [this, i] { SetDecimals(i == 0 ? 15 : i - 1); });
    dpRow->addWidget(b);
    fDPButtons[static_cast<std::size_t>(i)] = b;
  }
  grid->addWidget(dpPanel, 5, 1, 1, 2);
  grid->addWidget(sbVAT, 0, 5);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(lbRegister, 1);
  layout->addWidget(Expr);
  layout->addWidget(buttons);

  // The form takes its command keys before the expression line sees them.
  Expr->installEventFilter(this);
  lbRegister->installEventFilter(this);
  // Must come after the panels have joined the dialog's layout, as only then are the buttons its
  // descendants and found by this search.
  for (QPushButton* b : findChildren<QPushButton*>()) {
    // Push buttons in a dialog are auto-default, so Return could otherwise click one of them
    // instead of evaluating.
    b->setAutoDefault(false);
    b->installEventFilter(this);
  }
  // A row of -1 means nothing is selected. ShowRegister blocks this signal while it refills the
  // list.
  connect(lbRegister, &QListWidget::currentRowChanged, this,
          [this](int Row) { fReg.Selected = Row; });
  connect(lbRegister, &QListWidget::itemEntered, this,
          [this](QListWidgetItem* Item) { lbRegister->setToolTip(Item->text()); });
  SetDecimals(ConfigShared.CalcDP);
}

QPushButton* TCalculator::AddButton(const QString& Name, const QString& Caption,
                                    const QString& Hint, int Row, int Col) {
  auto* b = new QPushButton(Caption);
  b->setObjectName(Name);
  b->setToolTip(Hint);
  b->setMinimumWidth(36);
  fGrid->addWidget(b, Row, Col);
  return b;
}

// The text goes to the end of the line wherever the cursor stood. A pressed Arc is released, so it
// applies to one entry only.
void TCalculator::Append(const QString& Text) {
  Expr->setText(Expr->text() + Text);
  Expr->setFocus();
  Expr->setCursorPosition(static_cast<int>(Expr->text().size()));
  SetArc(false);
}

void TCalculator::Trig(const QString& Function) {
  // The Arc state is read before Append resets it: Arc followed by Sin gives "Arcsin", and the
  // next Sin gives "sin" again.
  Append((fArcDown ? "Arc" : "") + Function);
}

void TCalculator::SetArc(bool Down) {
  fArcDown = Down;
  QFont f = btArc->font();
  f.setBold(Down);
  btArc->setFont(f);
}

void TCalculator::SetDecimals(int Places) {
  // Places 2 selects button 3 and keeps 2; 15, or anything else outside 0 to 5, selects button 0
  // and is stored as 15. Lines already in the list are not rewritten.
  const int index = Places >= 0 && Places <= 5 ? Places + 1 : 0;
  fReg.DecPl = index == 0 ? 15 : Places;
  for (int i = 0; i < 7; ++i) {
    QToolButton* b = fDPButtons[static_cast<std::size_t>(i)];
    QFont f = b->font();
    f.setPixelSize(i == index ? 14 : 12);
    f.setBold(i == index);
    b->setFont(f);
    b->setChecked(i == index);
  }
}

void TCalculator::ShowRegister() {
  {
    // Refilling the list must not move the register's selection.
    const QSignalBlocker quiet(lbRegister);
    lbRegister->clear();
    for (const std::string& line : fReg.Lines)
      lbRegister->addItem(QString::fromStdString(line));
    lbRegister->setCurrentRow(fReg.Selected);
  }
  // Scrolls to the newest lines even when the selected row is further up.
  lbRegister->scrollToBottom();
}

bool TCalculator::Calculate(const std::function<void(TCalcRegister&)>& Step) {
  // A correction the user cancels leaves the register and the typed text as they were.
  TCalcRegister work = fReg;
  try {
    Step(work);
  } catch (const EExprCancelled&) {
    Expr->setFocus();
    return false;
  }
  // Reached only when Step has finished. Any other exception passes on to the caller, also with
  // fReg unchanged.
  fReg = std::move(work);
  return true;
}

void TCalculator::EqualsClick() {
  if (!Calculate([&](TCalcRegister& r) { r.Evaluate(Expr->text().toStdString()); }))
    return;
  // The typed text is cleared only after success, so a cancelled calculation can be edited and
  // tried again.
  Expr->clear();
  ShowRegister();
  Expr->setFocus();
}

void TCalculator::VatClick() {
  if (!Calculate([&](TCalcRegister& r) { r.Vat(Expr->text().toStdString()); }))
    return;
  Expr->clear();
  ShowRegister();
  Expr->setFocus();
}

void TCalculator::RecallValue() {
  const std::string value = fReg.RecallValue();
  // The value is added to what is already typed, while RecallExpression replaces it. Without a
  // selected row nothing is added.
  if (fReg.Selected >= 0)
    Append(QString::fromStdString(value));
}

void TCalculator::RecallExpression() {
  if (fReg.Lines.empty())
    return;
  Expr->setText(QString::fromStdString(fReg.RecallExpression()));
  // Brings the list to the selection the register holds after the recall.
  lbRegister->setCurrentRow(fReg.Selected);
  Expr->setFocus();
  Expr->setCursorPosition(static_cast<int>(Expr->text().size()));
  SetArc(false);
}

void TCalculator::MoveSelection(int By) {
  if (!fReg.Lines.empty()) {
    const int last = static_cast<int>(fReg.Lines.size()) - 1;
    // With no selection, Up starts at the last line and Down at the first. Otherwise the row stops
    // at the ends: with three lines, Down on row 2 stays on 2. Setting the row updates
    // fReg.Selected through the list's signal.
    const int row =
        std::clamp(fReg.Selected < 0 ? (By < 0 ? last : 0) : fReg.Selected + By, 0, last);
    lbRegister->setCurrentRow(row);
  }
  Expr->setFocus();
}

// Answering true consumes the key, so the command letters never reach the input line as text.
// Digits, operators and other keys fall through to the widget that has the focus.
bool TCalculator::HandleKey(QKeyEvent* Key) {
  const int k = Key->key();
  switch (k) {
  case Qt::Key_A:
    SetArc(!fArcDown);
    return true;
  case Qt::Key_M:
    fReg.Clear();
    ShowRegister();
    return true;
  case Qt::Key_R:
    RecallValue();
    return true;
  case Qt::Key_NumberSign:
    RecallExpression();
    return true;
  case Qt::Key_V:
    VatClick();
    return true;
  case Qt::Key_C:
    // Going through click() gives the key the same path as the button, including a pressed Arc.
    btCos->click();
    return true;
  case Qt::Key_S:
    btSin->click();
    return true;
  case Qt::Key_T:
    btTan->click();
    return true;
  case Qt::Key_Up:
  case Qt::Key_Down:
    MoveSelection(k == Qt::Key_Up ? -1 : 1);
    return true;
  case Qt::Key_F11:
    Expr->setFocus();
    return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_Equal:
    EqualsClick();
    return true;
  case Qt::Key_Escape:
    close();
    return true;
  default:
    return false;
  }
}

bool TCalculator::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(Event);
    // Alt+letter reaches the buttons' accelerators.
    if (!(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) && HandleKey(key))
      return true;
  }
  return QDialog::eventFilter(Watched, Event);
}

void TCalculator::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  const QScreen* screen = this->screen();
  const int screenHeight = screen ? screen->availableGeometry().height() : 1000;
  setFixedWidth(sizeHint().width() + 10);
  const int minHeight = std::max(sizeHint().height(), 200);
  setMinimumHeight(minHeight);
  const int top = std::max(0, ConfigShared.CalcTop);
  // The height may take up 90 % of the screen below the window's top: with 1040 pixels and top 100
  // that is 846. The outer max keeps this limit from falling below minHeight, which clamp below
  // requires.
  setMaximumHeight(std::max(minHeight, static_cast<int>(std::lround((screenHeight - top) * 0.9))));
  // A stored height of 900 on that screen passes the 936 limit but is then cut to 846.
  resize(width(), std::clamp(std::min(ConfigShared.CalcHeight,
                                      static_cast<int>(std::lround(screenHeight * 0.9))),
                             minHeight, maximumHeight()));
  move(ConfigShared.CalcLeft, top);
  SetDecimals(ConfigShared.CalcDP);
  sbVAT->setToolTip(QString::fromStdString(TCalcRegister::VatRatePercent(2)));
  CheckPos(this);
  Expr->setFocus();
}

void TCalculator::StoreGeometry() {
  ConfigShared.CalcTop = y();
  ConfigShared.CalcLeft = x();
  // Floating output is stored as 15, which SetDecimals turns back into the F button.
  ConfigShared.CalcDP = fReg.DecPl;
  ConfigShared.CalcHeight = height();
}

void TCalculator::changeEvent(QEvent* Event) {
  // The visibility test keeps an activation change before the first showing from overwriting the
  // stored values with a default position.
  if (Event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
    StoreGeometry();
  QDialog::changeEvent(Event);
}

// Closing hides the dialog, so Escape and the Close button also store the geometry through here.
void TCalculator::hideEvent(QHideEvent* Event) {
  StoreGeometry();
  QDialog::hideEvent(Event);
}
