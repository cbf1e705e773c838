// The calculator's register: what "=" makes of the expression line (a plain number, an evaluated
// expression, a linear interpolation "~X1,Y1,X2,Y2,X" or a VAT rate "++R"), the recall commands
// and the VAT sum. The window only passes texts in and shows the lines.
#pragma once

#include <string>
#include <vector>

class TCalcRegister {
public:
  std::vector<std::string> Lines;
  // The selected line, -1 when none.
  int Selected = -1;
  // Decimal places of results: 0 to 5, or 15 for floating.
  int DecPl = 2;

  // What "=" does with the expression text. Nothing for an empty text. Label, when given, is
  // written before the expression on its line and is no part of what is evaluated.
  void Evaluate(std::string Text, const std::string& Label = "");
  // The text after the selected line's last "=" without leading spaces; empty without a selection.
  std::string RecallValue() const;
  // The selected line (the first when none is selected) cut before its last "=" and without
  // trailing spaces or the label of a VAT or total line; empty when the register is empty.
  std::string RecallExpression();
  // Net amount, VAT at the stored rate and the total, each a register line.
  void Vat(const std::string& Expr);
  void Clear();

  // The stored VAT rate as a percentage with up to Decimals decimals and "%".
  static std::string VatRatePercent(int Decimals);

private:
  void Add(const std::string& Line);
  void Interpolate(const std::string& Text);
  void SetVatRate(const std::string& Text);
};
