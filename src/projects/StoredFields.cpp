#include "projects/StoredFields.h"

#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"
#include "projects/ProjectFile.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// A limit of a range as a message names it: whole numbers without decimals.
std::string Limit(double x) {
  char buf[64];
  if (std::fabs(x) < 1e15 && x == std::floor(x))
    std::snprintf(buf, sizeof buf, "%.0f", x);
  else
    std::snprintf(buf, sizeof buf, "%g", x);
  return buf;
}

std::string Joined(const std::vector<std::string>& Choices) {
  std::string all;
  for (std::size_t i = 0; i < Choices.size(); ++i)
    all += (i == 0 ? "" : i + 1 == Choices.size() ? " or " : ", ") + Choices[i];
  return all;
}

// The field as told, with the load it belongs to.
std::string Named(const TStoredField& F, const std::string& Load) {
  const std::size_t at = F.Field.find('%');
  if (at == std::string::npos)
    return F.Field;
  return F.Field.substr(0, at) + Load + F.Field.substr(at + 1);
}

// The end of the sentence of a refused text: "is not a number".
std::string Refused(const std::string& Field, const std::string& Text, const std::string& Why) {
  return Field + " \"" + Text + "\" " + Why;
}

} // namespace

TStoredField StoredField(std::string Key, std::string Label, std::string Field, TFieldForm Form) {
  TStoredField f;
  f.Key = std::move(Key);
  f.Label = std::move(Label);
  f.Field = std::move(Field);
  f.Form = Form;
  return f;
}

TStoredField TStoredField::In(double From, double To, std::string InUnit, bool Open) const {
  TStoredField f = *this;
  f.Lo = From;
  f.Hi = To;
  f.Unit = std::move(InUnit);
  f.LoOpen = Open;
  return f;
}

TStoredField TStoredField::OneOf(std::vector<std::string> Texts) const {
  TStoredField f = *this;
  f.Choices = std::move(Texts);
  return f;
}

TStoredField TStoredField::CheckedBy(std::function<std::string(const std::string&)> By) const {
  TStoredField f = *this;
  f.Check = std::move(By);
  return f;
}

TStoredField TStoredField::Required() const {
  TStoredField f = *this;
  f.Needed = true;
  return f;
}

TStoredField TStoredField::NotUsed() const {
  TStoredField f = *this;
  f.Without = TWithout::Unused;
  return f;
}

TStoredField TStoredField::NoBlank() const {
  TStoredField f = *this;
  f.Tight = true;
  return f;
}

TStoredField TStoredField::LabelledAs(std::string OtherLabel) const {
  TStoredField f = *this;
  f.Label = std::move(OtherLabel);
  return f;
}

TStoredField TStoredField::AsLength() const {
  TStoredField f = *this;
  f.Length = true;
  return f;
}

TStoredField TStoredField::NotNegative() const {
  TStoredField f = *this;
  f.NoneNegative = true;
  return f;
}

TStoredField TStoredField::UserLabel() const {
  TStoredField f = *this;
  f.LabelByUser = true;
  return f;
}

TStoredField TStoredField::TellLater() const {
  TStoredField f = *this;
  f.ToldLater = true;
  return f;
}

TStoredField TStoredField::KeepEmpty() const {
  TStoredField f = *this;
  f.EmptyKept = true;
  return f;
}

std::string_view LineKey(std::string_view Line) {
  const std::size_t end = Line.find_first_of(" [=");
  return Line.substr(0, end);
}

const TStoredField* FieldOfLine(const TStoredFieldTable& Table, std::string_view Line) {
  const std::string_view key = LineKey(Line);
  for (const TStoredField& f : Table)
    if (f.Key == key)
      return &f;
  return nullptr;
}

const TStoredField& FieldNamed(const TStoredFieldTable& Table, std::string_view Key) {
  for (const TStoredField& f : Table)
    if (f.Key == Key)
      return f;
  throw std::logic_error("no stored field " + std::string(Key));
}

TFieldValue CheckStoredField(const TStoredField& F, const std::string& Text,
                             const std::string& Load) {
  TFieldValue v;
  v.Text = TrimStr(Text);
  const std::string field = Named(F, Load);
  if (v.Text.empty() && F.Needed) {
    v.Fault = field + " is not given";
    return v;
  }
  // The store's own readers decide what a whole number, a number and a choice are, so that a
  // field read through a table and one read by hand refuse the same texts in the same words.
  TStoredNumbers once;
  switch (F.Form) {
  case TFieldForm::Whole: {
    int n = 0;
    const bool whole = once.ReadWhole(F.Key, field, Text, n);
    // A whole number beyond any int is held at the nearest one, for the item's range checks.
    v.Number = n;
    if (!whole) {
      v.Fault = once.FaultOf(F.Key);
      return v;
    }
    break;
  }
  case TFieldForm::Number: {
    float x = 0;
    if (!once.ReadNumber(F.Key, field, Text, x)) {
      v.Fault = once.FaultOf(F.Key);
      return v;
    }
    v.Number = x;
    break;
  }
  case TFieldForm::Choice: {
    if (v.Text.empty()) {
      v.Read = true; // no choice: the item keeps what it has
      return v;
    }
    std::string t = UpperAscii(v.Text);
    for (std::size_t i = 0; i < F.Choices.size(); ++i)
      if (UpperAscii(F.Choices[i]) == t)
        v.Index = static_cast<int>(i);
    if (v.Index < 0) {
      v.Fault = Refused(field, Text, "is not " + Joined(F.Choices));
      return v;
    }
    v.Read = true;
    return v;
  }
  case TFieldForm::Expression:
  case TFieldForm::Text:
    if (F.Check) {
      if (std::string why = F.Check(Text); !why.empty()) {
        v.Fault = field + " " + why;
        return v;
      }
    }
    v.Read = true;
    return v;
  }
  const bool low = F.LoOpen ? !(v.Number > F.Lo) : !(v.Number >= F.Lo);
  if (F.Lo < F.Hi && (low || !(v.Number <= F.Hi))) {
    v.Fault = Refused(field, Text,
                      "is outside the range " + std::string(F.LoOpen ? "above " : "") +
                          Limit(F.Lo) + F.Unit + " to " + Limit(F.Hi) + F.Unit);
    return v;
  }
  if (F.NoneNegative && v.Number < 0) {
    v.Fault = Refused(field, Text, "cannot be negative");
    return v;
  }
  v.Read = true;
  return v;
}

TFieldValue ReadStoredField(const TStoredField& F, const std::string& Text, TStoredNumbers* Kept,
                            const std::string& Item, const std::string& Load) {
  TFieldValue v = CheckStoredField(F, Text, Load);
  const bool designed = F.Without == TWithout::Unused;
  if (Kept != nullptr) {
    if (v.Read || designed) {
      Kept->Forget(F.Key);
    } else {
      // Kept under the key with the whole sentence, so that the item names it as it was told.
      const std::string field = Named(F, Load);
      const std::string head = field + " \"" + Text + "\" ";
      const std::string why = v.Fault.starts_with(head)          ? v.Fault.substr(head.size())
                              : v.Fault.starts_with(field + " ") ? v.Fault.substr(field.size() + 1)
                                                                 : v.Fault;
      Kept->Refuse(F.Key, field, Text, why);
      v.Fault = Kept->FaultOf(F.Key);
    }
  }
  if (!v.Read)
    ShowTaskWarning(Item + " error",
                    v.Fault + (designed ? " in the project file: it is not used, and is kept as "
                                          "read"
                                        : " in the project file: the item is not designed until "
                                          "it is corrected"));
  return v;
}

std::string StoredFieldLine(const TStoredField& F, const std::string& Value) {
  // A row without a label is a line the writer gives no description ("a/=" and a note).
  if (F.Label.empty() && !F.LabelByUser)
    return F.Key + "=" + Value;
  return F.Key + (F.Tight ? "" : " ") + "[" + F.Label + "]=" + Value;
}

std::string StoredFieldLine(const TStoredField& F, const TStoredNumbers& Kept,
                            const std::string& Written) {
  return StoredFieldLine(F, Kept.Saved(F.Key, Written));
}

void AddNumberAndNameLines(std::vector<std::string>& Lines, const TStoredNumbers& Kept,
                           const TStoredField& Number, const std::string& NumberWritten,
                           const TStoredField& Name, const std::string& NameWritten) {
  std::string number = StoredFieldLine(Number, Kept, NumberWritten);
  std::string name = StoredFieldLine(Name, Kept, NameWritten);
  if (Kept.Holds(Number.Key) && !Kept.Holds(Name.Key))
    std::swap(number, name);
  Lines.push_back(std::move(number));
  Lines.push_back(std::move(name));
}

TFieldValue ReadStoredLength(const TStoredField& F, const std::string& Text,
                             TStoredNumbers& Lengths) {
  TFieldValue v;
  v.Text = TrimStr(Text);
  v.Number = Lengths.ReadLength(F.Key, Text, F.Hi);
  const bool low = F.LoOpen ? !(v.Number > F.Lo) : !(v.Number >= F.Lo);
  v.Read = !std::isnan(v.Number) && !low && v.Number <= F.Hi;
  return v;
}

TFieldValue ReadStoredSetting(const TStoredField& F, const std::string& Text, TStoredNumbers& Kept,
                              int& Value) {
  TFieldValue v;
  v.Text = TrimStr(Text);
  v.Read = Kept.ReadSetting(F.Key, F.Field, Text, Value);
  v.Number = Value;
  if (!v.Read)
    v.Fault = Kept.FaultOf(F.Key);
  return v;
}

std::string StoredSettingText(const TStoredField& F, const TStoredNumbers& Kept, int Now) {
  return Kept.SavedFor(F.Key, static_cast<float>(Now), std::to_string(Now));
}

// ---------------------------------------------------------------------------------------------

TFieldValue ReadStoredField(const TStoredField& F, const std::string& Text, TStoredNumbers* Kept,
                            const std::function<void(const std::string& Why)>& Tell) {
  TFieldValue v = CheckStoredField(F, Text);
  if (v.Read) {
    if (Kept != nullptr)
      Kept->Forget(F.Key);
    return v;
  }
  // The end of the sentence, after the field and the text it names.
  const std::string head = F.Field + " \"" + Text + "\" ";
  const std::string why = v.Fault.starts_with(head)            ? v.Fault.substr(head.size())
                          : v.Fault.starts_with(F.Field + " ") ? v.Fault.substr(F.Field.size() + 1)
                                                               : v.Fault;
  if (Kept != nullptr) {
    if (F.Without == TWithout::Unused) {
      Kept->Forget(F.Key);
    } else {
      Kept->Refuse(F.Key, F.Field, Text, why);
      v.Fault = Kept->FaultOf(F.Key);
    }
  }
  if (Tell)
    Tell(why);
  return v;
}

// ---- Fields of an item whose owner tells its faults -----------------------------------------

TFieldValue KeepStoredField(const TStoredField& F, const std::string& Text, TStoredNumbers& Kept,
                            const std::string& Item, bool Used, const std::string& StoreKey,
                            const std::string& EmptyWhy, const std::string& Load) {
  TFieldValue v = CheckStoredField(F, Text, Load);
  if (F.Needed && !EmptyWhy.empty() && v.Text.empty())
    v.Fault = Refused(Named(F, Load), Text, EmptyWhy);
  const std::string& key = StoreKey.empty() ? F.Key : StoreKey;
  if (v.Read) {
    Kept.Forget(key);
    return v;
  }
  // Kept with the whole sentence, as ReadStoredField keeps it.
  const std::string field = Named(F, Load);
  const std::string head = field + " \"" + Text + "\" ";
  const std::string why = v.Fault.starts_with(head)          ? v.Fault.substr(head.size())
                          : v.Fault.starts_with(field + " ") ? v.Fault.substr(field.size() + 1)
                                                             : v.Fault;
  Kept.Refuse(key, field, Text, why);
  v.Fault = Kept.FaultOf(key);
  if (!Used)
    ShowTaskWarning(Item + " error",
                    v.Fault + " in the project file: it is not used, and is kept as read");
  return v;
}

std::string HeldFreeText(const TStoredField& F, const std::string& Value) {
  return F.Form == TFieldForm::Text && !F.Check ? EscapeFreeText(Value) : Value;
}
