// What the editors do with a number or an expression the user types. An item holds
// its texts in the form of the project file ("." the decimal point); a field shows them with the
// screen's decimal separator and takes back what was typed, where a "." is the decimal point under
// every locale and so is the screen's separator. No character typed is dropped or changed behind
// the user's back: a text that cannot be read stays in its field as typed, and Apply names it.
#pragma once

#include "foundation/Evaluator.h"

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QString>
#include <functional>
#include <string>

// What is wrong with a text the user typed, with the text its message begins by quoting, so
// that a field can name itself before the message without reading it back.
struct TTypedFault {
  // The text the message quotes first: as typed, or the number in it that is at fault.
  std::string Quoted;
  // "\"<Quoted>\"" and what is wrong with it; empty when there is no fault.
  std::string Message;

  explicit operator bool() const { return !Message.empty(); }
};

// The faults of ControlCharFault and TwoNumbersFault below, apart from their sentences.
TTypedFault TypedControlChar(const std::string& Typed);
TTypedFault TypedTwoNumbers(const std::string& Typed);

// A tab or another control character in Typed, named as the end of a message ("\"1<tab>5\": a tab
// cannot be used"); empty when there is none. Such a character shows as a blank or not at all, so
// that the user could never see why the text is refused.
std::string ControlCharFault(const std::string& Typed);

// A typed number or expression text that could be read as two numbers under the screen's number
// format ("1.000" where "." groups thousands, "1.000,5"), named as the end of a message with the
// text quoted as typed; empty when there is none. Every field that takes a typed number goes
// through this one check: the number boxes below, the expression fields and the load grids.
std::string TwoNumbersFault(const std::string& Typed);

// The fault of a typed expression text, as the end of a message that names the field: a control
// character, else a text that could be read as two numbers (TwoNumbersFault), else what Check
// finds in the text's file form, with the text quoted as typed.
std::string TypedTextFault(const std::string& Typed,
                           const std::function<TTextFault(const std::string& Stored)>& Check);

// The message an editor shows for a text it cannot take: the fault (which names the field and
// the text), then what to do. Every item editor words it so: "<Fault>: correct it and apply
// again".
std::string CorrectAndApplyAgain(const std::string& Fault);

// What a number box holds that it could not read: the text as typed, shown in place of the value
// until it is corrected, replaced or stepped from.
struct TUnreadText {
  bool Held = false;
  QString Text;

  // Value, when Read gave it from Typed and it lies within Lo..Hi: a text held before is dropped.
  // Otherwise Typed is held and Current, the value the box holds, stays.
  template <class T> T Take(bool Read, T Value, T Lo, T Hi, T Current, const QString& Typed) {
    Held = !(Read && Value >= Lo && Value <= Hi);
    if (!Held)
      return Value;
    Text = Typed;
    return Current;
  }
};

// A box of a decimal number. It shows its value with the screen's separator and reads back a
// number typed with "." or that separator. A text that is no number, or a number outside the box's
// range, is kept as typed (the value stays as it was) until it is corrected; Fault names it.
class TDecimalBox : public QDoubleSpinBox {
  Q_OBJECT

public:
  TDecimalBox(QWidget* Parent, const char* Name, int Decimals, double Lo, double Hi);

  // Shows Value, dropping a text the box could not read.
  void Show(double Value);
  // False while the box holds a text it could not read.
  bool Readable() const { return !fUnread.Held; }
  // "<Field> "<text>" is not a number..." while the box holds such a text; empty otherwise.
  std::string Fault(const std::string& Field, const std::string& Unit) const;

  QValidator::State validate(QString& Input, int& Pos) const override;
  double valueFromText(const QString& Text) const override;
  QString textFromValue(double Value) const override;
  void fixup(QString& Input) const override;
  void stepBy(int Steps) override;

signals:
  // The user changed the text, also to one that is no number (whose value is not changed).
  void TextEdited();

private:
  mutable TUnreadText fUnread;
};

// A box of a whole number, as TDecimalBox.
class TWholeBox : public QSpinBox {
  Q_OBJECT

public:
  TWholeBox(QWidget* Parent, const char* Name, int Lo, int Hi, int Step);

  void Show(int Value);
  bool Readable() const { return !fUnread.Held; }
  std::string Fault(const std::string& Field, const std::string& Unit) const;

  QValidator::State validate(QString& Input, int& Pos) const override;
  int valueFromText(const QString& Text) const override;
  QString textFromValue(int Value) const override;
  void fixup(QString& Input) const override;
  void stepBy(int Steps) override;

signals:
  void TextEdited();

private:
  // The text without the box's prefix and suffix.
  QString Bare(const QString& Text) const;

  mutable TUnreadText fUnread;
};
