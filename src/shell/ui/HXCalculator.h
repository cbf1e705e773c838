// The calculator tool window: an expression line, a register of results and buttons; it evaluates
// with the program's expression evaluator, so it takes what numeric input fields take.
#pragma once

#include "shell/Calculator.h"

#include <QDialog>
#include <array>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class TCalculator : public QDialog {
  Q_OBJECT

public:
  explicit TCalculator(QWidget* Owner = nullptr);

  // Decimal places 0 to 5; any other value means floating (15).
  void SetDecimals(int Places);
  int Decimals() const { return fReg.DecPl; }
  bool ArcDown() const { return fArcDown; }
  QLineEdit* ExprEdit() const { return Expr; }
  QListWidget* Register() const { return lbRegister; }
  void EqualsClick();
  void VatClick();
  // Keeps the window's place, height and decimal places in the settings the configuration saves
  // (also run when it loses the focus and when it is hidden).
  void StoreGeometry();

protected:
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  // Runs Step on a copy of the register and keeps it; false (register unchanged) when the user
  // cancelled a correction.
  bool Calculate(const std::function<void(TCalcRegister&)>& Step);
  QPushButton* AddButton(const QString& Name, const QString& Caption, const QString& Hint, int Row,
                         int Col);
  void Append(const QString& Text);
  void Trig(const QString& Function);
  void SetArc(bool Down);
  void ShowRegister();
  void RecallValue();
  void RecallExpression();
  void MoveSelection(int By);
  bool HandleKey(class QKeyEvent* Key);

  TCalcRegister fReg;
  class QGridLayout* fGrid;
  bool fArcDown = false;
  QListWidget* lbRegister;
  QLineEdit* Expr;
  QPushButton* btArc;
  QPushButton* btSin;
  QPushButton* btCos;
  QPushButton* btTan;
  QPushButton* btClose;
  QToolButton* sbVAT;
  std::array<QToolButton*, 7> fDPButtons{}; // " F", then 0 to 5
};
