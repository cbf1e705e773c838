#include "shell/Calculator.h"

#include "foundation/Codepage.h"
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/StrUtils.h"

#include <algorithm>

namespace {

std::string Separator() {
  std::string s;
  AppendUtf8(s, DecimalSeparator());
  return s;
}

bool StartsWith(const std::string& s, const std::string& p) {
  return s.rfind(p, 0) == 0;
}
bool EndsWith(const std::string& s, const std::string& p) {
  return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

void RemoveTrailingSeparator(std::string& s) {
  const std::string sep = Separator();
  if (EndsWith(s, sep))
    s.erase(s.size() - sep.size());
}

std::string PadLeft(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// Text with the screen's thousands separator taken out where it groups whole digits in threes
// ("1,000" or "1 000" typed as the screen groups): that is what the user sees it mean. Never a
// "." (it is the decimal point typed under every screen format), and nowhere else: a separator
// that groups nothing stays, and the evaluator names it.
std::string WithoutGrouping(const std::string& Text) {
  const char32_t group = ThousandSeparator();
  if (group == 0 || group == U'.' || group == DecimalSeparator())
    return Text;
  const std::u32string s = Utf8ToCodePoints(Text);
  const auto digit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
  std::u32string out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (!digit(s[i])) {
      out += s[i++];
      continue;
    }
    // A run of digits and separators: grouped when it reads d{1,3}(,ddd)+.
    std::size_t j = i;
    while (j < s.size() && (digit(s[j]) || s[j] == group))
      ++j;
    std::u32string run = s.substr(i, j - i);
    while (!run.empty() && run.back() == group) {
      run.pop_back();
      --j;
    }
    const std::size_t first = run.find(group);
    bool grouped = first != std::u32string::npos && first >= 1 && first <= 3;
    for (std::size_t at = first; grouped && at < run.size(); at += 4)
      grouped = run[at] == group && at + 3 < run.size() && digit(run[at + 1]) &&
                digit(run[at + 2]) && digit(run[at + 3]);
    for (const char32_t c : run)
      if (!grouped || c != group)
        out += c;
    i = j;
  }
  return CodePointsToUtf8(out);
}

// The inputs of an interpolation: 3 decimals, trailing zeros and separator removed.
std::string InputText(double x) {
  return FloatStrTrim(x, 3, false);
}

} // namespace

void TCalcRegister::Add(const std::string& Line) {
  Lines.push_back(Line);
  Selected = static_cast<int>(Lines.size()) - 1;
}

void TCalcRegister::Clear() {
  Lines.clear();
  Selected = -1;
}

namespace {
// The labels of the lines that VAT writes: words, which the evaluator refuses, so they stand
// outside the expression.
constexpr const char* kVatLabel = "VAT";
constexpr const char* kTotalLabel = "Total";
} // namespace

void TCalcRegister::Evaluate(std::string Text, const std::string& Label) {
  if (Text.empty())
    return;
  if (StartsWith(Text, "~")) {
    Interpolate(Text);
    return;
  }
  if (StartsWith(Text, "++")) {
    SetVatRate(Text);
    return;
  }
  const std::string sep = Separator();
  // Typed with the screen's separator or "." as the decimal point, evaluated in file form and
  // shown in the screen's: a line never mixes the two. Nothing typed is deleted: a text that could
  // mean two numbers is told and not worked out.
  if (const std::string fault = TypedTextFault(Text); !fault.empty()) {
    WarningMessage(fault);
    return;
  }
  std::string stored = TypedTextToStored(WithoutGrouping(Text));
  if (IsPlainNumber(stored)) {
    if (StartsWith(stored, "."))
      stored = "0" + stored;
    else if (StartsWith(stored, "-."))
      stored = "-0" + stored.substr(1);
    if (EndsWith(stored, "."))
      stored.pop_back();
    Add(StoredTextOnScreen(stored));
    return;
  }
  // The calculator's sums are no part of the project: correcting one leaves it unmodified.
  const double value =
      EvalExpr(stored, static_cast<int>(stored.size()) + 2, "Calculator", euAny, false);
  std::string result = FloatStrFixed(value, DecPl, false);
  if (DecPl > 5 && result.find(sep) != std::string::npos) {
    while (EndsWith(result, "0"))
      result.pop_back();
  }
  RemoveTrailingSeparator(result);
  const std::string shown = StoredTextOnScreen(stored);
  Add((Label.empty() ? "" : Label + " ") + (result != shown ? shown + " = " + result : shown));
}

void TCalcRegister::Interpolate(const std::string& Text) {
  Add(Text);
  const int command = Selected;
  std::string rest = Text.substr(1);
  double v[5];
  // "," separates the five numbers; "." is their decimal point under every screen format.
  for (double& x : v)
    x = static_cast<double>(DotStrToExtendedLoose(CutToken(rest, U',')));
  const auto [x1, y1, x2, y2, x] = v;
  std::string value = DecPl > 0 ? FloatStrTrim(InterpClampedD(x1, y1, x2, y2, x), DecPl, false)
                                : FloatStrFixed(InterpClampedD(x1, y1, x2, y2, x), 0, false);
  if (x1 < x && x < x2)
    value += " <<";
  Lines.push_back(PadLeft(InputText(x1), 6) + ": " + InputText(y1));
  Lines.push_back(PadLeft(InputText(x), 6) + ": " + value);
  Lines.push_back(PadLeft(InputText(x2), 6) + ": " + InputText(y2));
  Selected = command;
}

void TCalcRegister::SetVatRate(const std::string& Text) {
  // Kept in file form, as the settings store numbers.
  std::string digits = TypedTextToStored(Text.substr(2, 10));
  const double rate = DotStrToFloat(digits);
  if (!(rate > 0.01 && rate < 0.501))
    return;
  digits.erase(0, digits.find_first_not_of('0'));
  ConfigShared.CalcVatRate = digits;
  Add("VAT rate is now " + VatRatePercent(3));
}

std::string TCalcRegister::VatRatePercent(int Decimals) {
  return FloatStrTrim(DotStrToFloat(ConfigShared.CalcVatRate) * 100, Decimals, false) + "%";
}

std::string TCalcRegister::RecallValue() const {
  if (Selected < 0 || Selected >= static_cast<int>(Lines.size()))
    return "";
  const std::string& line = Lines[static_cast<std::size_t>(Selected)];
  const std::size_t eq = line.rfind('=');
  std::string value = eq == std::string::npos ? line : line.substr(eq + 1);
  value.erase(0, value.find_first_not_of(' '));
  return value;
}

std::string TCalcRegister::RecallExpression() {
  if (Lines.empty())
    return "";
  if (Selected < 0 || Selected >= static_cast<int>(Lines.size()))
    Selected = 0;
  std::string line = Lines[static_cast<std::size_t>(Selected)];
  const std::size_t eq = line.rfind('=');
  if (eq != std::string::npos) {
    line.erase(eq);
    line.erase(line.find_last_not_of(' ') + 1);
  }
  for (const std::string label : {kVatLabel, kTotalLabel})
    if (StartsWith(line, label + " "))
      line.erase(0, label.size() + 1);
  return line;
}

void TCalcRegister::Vat(const std::string& Expr) {
  if (Expr.empty())
    return;
  Evaluate(Expr);
  const std::string net = RecallValue();
  Evaluate(net + " x 0" + ConfigShared.CalcVatRate, kVatLabel);
  const std::string vat = RecallValue();
  Evaluate(net + "+" + vat, kTotalLabel);
}
