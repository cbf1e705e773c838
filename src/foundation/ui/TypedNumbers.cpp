// Typed numbers and expressions of the editors: see TypedNumbers.h.
#include "foundation/ui/TypedNumbers.h"

#include "foundation/Evaluator.h"
#include "foundation/RangeFault.h"
#include "foundation/StrUtils.h"

#include <QLineEdit>
#include <cmath>
#include <cstdio>

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
std::string S(const QString& s) {
  return s.toStdString();
}

// The first character of a typed number that no number holds, named as the end of a message;
// empty when each character may stand in a number (the text is then wrong as a whole: two
// decimal points, a sign alone).
std::string StrayCharText(const QString& Typed) {
  const QString trimmed = Typed.trimmed();
  const QChar sep(static_cast<char16_t>(DecimalSeparator()));
  for (qsizetype i = 0; i < trimmed.size(); ++i) {
    const QChar c = trimmed[i];
    if (c.isDigit() || c == '.' || c == sep || ((c == '-' || c == '+') && i == 0))
      continue;
    if (c.isSpace())
      return ": a blank cannot stand inside a number";
    return ": \"" + S(QString(c)) + "\" cannot be used in a number";
  }
  return {};
}

// The number a typed text stands for, in the file form: "." and the screen's separator are the
// decimal point; nothing else is read over, and a text that could be read as two numbers is none.
bool ReadTypedNumber(const QString& Typed, double& Value) {
  const std::string typed = S(Typed);
  return ControlCharFault(typed).empty() && TwoNumbersFault(typed).empty() &&
         TryDotStrToFloat(TypedTextToStored(typed), Value);
}

// A whole number: "175" and "175.0" alike.
bool ReadTypedWhole(const QString& Typed, int& Value) {
  double v = 0;
  if (!ReadTypedNumber(Typed, v) || v != std::trunc(v) || !(std::fabs(v) <= 2e9))
    return false;
  Value = static_cast<int>(v);
  return true;
}

// The fault of a text a number box could not read.
std::string UnreadFault(const std::string& Field, const QString& Typed, const std::string& Unit,
                        double Lo, double Hi, bool Whole) {
  const std::string typed = S(Typed);
  if (TrimStr(typed).empty())
    return Field + " not entered";
  if (const std::string c = ControlCharFault(typed); !c.empty())
    return Field + " " + c;
  if (const std::string two = TwoNumbersFault(typed); !two.empty())
    return Field + " " + two;
  double v = 0;
  if (TryDotStrToFloat(TypedTextToStored(typed), v)) {
    if (Whole && v != std::trunc(v))
      return Field + " \"" + typed + "\" is not a whole number";
    if (std::string range = RangeFaultText(Field, v, Lo, Hi, Unit, false); !range.empty())
      return range;
  }
  return Field + " \"" + typed + "\" is not a number" + StrayCharText(Typed);
}

} // namespace

TTypedFault TypedControlChar(const std::string& Typed) {
  for (const char ch : Typed) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\t')
      return {Typed, "\"" + Typed + "\": a tab cannot be used"};
    if (c < 0x20 || c == 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "%02X", c);
      return {Typed, "\"" + Typed + "\": the control character " + code + " (hex) cannot be used"};
    }
  }
  return {};
}

std::string ControlCharFault(const std::string& Typed) {
  return TypedControlChar(Typed).Message;
}

std::string CorrectAndApplyAgain(const std::string& Fault) {
  return Fault + ": correct it and apply again";
}

TTypedFault TypedTwoNumbers(const std::string& Typed) {
  // The editors' one rule for a typed number, the beam editor's span and load grid included.
  const std::string run = TwoNumbersRun(Typed);
  if (run.empty())
    return {};
  // The fault quotes the number in question; a longer text is quoted whole before it, as typed.
  const std::string number = TypedTextFault(std::string_view(Typed));
  if (run == TrimStr(Typed))
    return {run, number};
  return {Typed, "\"" + Typed + "\": " + number};
}

std::string TwoNumbersFault(const std::string& Typed) {
  return TypedTwoNumbers(Typed).Message;
}

std::string TypedTextFault(const std::string& Typed,
                           const std::function<TTextFault(const std::string& Stored)>& Check) {
  if (std::string c = ControlCharFault(Typed); !c.empty())
    return c;
  if (std::string two = TwoNumbersFault(Typed); !two.empty())
    return two;
  TTextFault fault = Check(TypedTextToStored(Typed));
  // The check read the text in file form, with a field's symbols written in: the message quotes
  // it as the user typed it, a number with two points as it stands there, whole.
  if (fault.Eval)
    QuoteFaultAs(*fault.Eval, Typed, true);
  return fault.Sentence(Typed);
}

// ---- decimal box ------------------------------------------------------------------------------

TDecimalBox::TDecimalBox(QWidget* Parent, const char* Name, int Decimals, double Lo, double Hi)
    : QDoubleSpinBox(Parent) {
  setObjectName(Name);
  setDecimals(Decimals);
  setRange(Lo, Hi);
  // The box reads "." itself and keeps what was typed, so the program-wide swap of a typed "."
  // for the screen's separator leaves it alone.
  setProperty("kvReadsDot", true);
  // The text shown is the box's own, in the screen's form: no thousands separators to read over.
  setGroupSeparatorShown(false);
  connect(lineEdit(), &QLineEdit::textEdited, this, &TDecimalBox::TextEdited);
}

void TDecimalBox::Show(double Value) {
  fUnread.Held = false;
  setValue(Value);
  // The value may be the one held already, while the text still shows what could not be read.
  lineEdit()->setText(textFromValue(value()));
}

std::string TDecimalBox::Fault(const std::string& Field, const std::string& Unit) const {
  return fUnread.Held ? UnreadFault(Field, fUnread.Text, Unit, minimum(), maximum(), false)
                      : std::string();
}

QValidator::State TDecimalBox::validate(QString& Input, int& Pos) const {
  (void)Input;
  (void)Pos;
  // Every key typed stays: a text that is no number is told on Apply, not swallowed.
  return QValidator::Acceptable;
}

double TDecimalBox::valueFromText(const QString& Text) const {
  double v = 0;
  const bool read = ReadTypedNumber(Text, v);
  return fUnread.Take(read, v, minimum(), maximum(), value(), Text);
}

QString TDecimalBox::textFromValue(double Value) const {
  if (fUnread.Held)
    return fUnread.Text;
  return Q(FloatStrFixed(Value, decimals(), false));
}

void TDecimalBox::fixup(QString& Input) const {
  (void)Input;
}

void TDecimalBox::stepBy(int Steps) {
  // A step starts from the value held, in place of a text that could not be read.
  fUnread.Held = false;
  QDoubleSpinBox::stepBy(Steps);
}

// ---- whole box --------------------------------------------------------------------------------

TWholeBox::TWholeBox(QWidget* Parent, const char* Name, int Lo, int Hi, int Step)
    : QSpinBox(Parent) {
  setObjectName(Name);
  setRange(Lo, Hi);
  setSingleStep(Step);
  setGroupSeparatorShown(false);
  connect(lineEdit(), &QLineEdit::textEdited, this, &TWholeBox::TextEdited);
}

void TWholeBox::Show(int Value) {
  fUnread.Held = false;
  setValue(Value);
  lineEdit()->setText(prefix() + textFromValue(value()) + suffix());
}

std::string TWholeBox::Fault(const std::string& Field, const std::string& Unit) const {
  return fUnread.Held ? UnreadFault(Field, fUnread.Text, Unit, minimum(), maximum(), true)
                      : std::string();
}

QString TWholeBox::Bare(const QString& Text) const {
  QString t = Text;
  if (!prefix().isEmpty() && t.startsWith(prefix()))
    t.remove(0, prefix().size());
  if (!suffix().isEmpty() && t.endsWith(suffix()))
    t.chop(suffix().size());
  return t;
}

QValidator::State TWholeBox::validate(QString& Input, int& Pos) const {
  (void)Input;
  (void)Pos;
  return QValidator::Acceptable;
}

int TWholeBox::valueFromText(const QString& Text) const {
  const QString bare = Bare(Text);
  int v = 0;
  const bool read = ReadTypedWhole(bare, v);
  return fUnread.Take(read, v, minimum(), maximum(), value(), bare);
}

QString TWholeBox::textFromValue(int Value) const {
  if (fUnread.Held)
    return fUnread.Text;
  return QString::number(Value);
}

void TWholeBox::fixup(QString& Input) const {
  (void)Input;
}

void TWholeBox::stepBy(int Steps) {
  fUnread.Held = false;
  QSpinBox::stepBy(Steps);
}
