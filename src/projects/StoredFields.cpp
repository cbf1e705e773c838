/*
 * Turns the text of one project-file line into a checked value by the rules of its row, and turns
 * a held value back into a line. Rows are built by chained setters that each return a changed
 * copy; CheckStoredField gives the verdict without side effects, and the ReadStoredField overloads
 * and KeepStoredField add the storing and the telling. The state shared between reading and
 * writing is the caller's TStoredNumbers: a refusal kept there under a key is what StoredFieldLine
 * later gives back in place of the item's value. Reading a good value must therefore forget the
 * old refusal, or the stale text would be saved again.
 */
#include "projects/StoredFields.h"

#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"
#include "projects/ProjectFile.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace {

// A limit of a range as a message names it: whole numbers without decimals.
std::string Limit(double x) {
  char buf[64];
  // Whole values below 1e15 print as plain digits, so 50 gives "50" and 0.5 gives "0.5" through
  // %g. Larger ones go to %g too, which keeps them short enough for buf.
  if (std::fabs(x) < 1e15 && x == std::floor(x))
    std::snprintf(buf, sizeof buf, "%.0f", x);
  else
    std::snprintf(buf, sizeof buf, "%g", x);
  return buf;
}

// Joins the choices for a sentence: "0", "1", "2" give "0, 1 or 2". The first place is tested
// before the last, so a single choice gets no " or " before it.
std::string Joined(const std::vector<std::string>& Choices) {
  std::string all;
  for (std::size_t i = 0; i < Choices.size(); ++i)
    all += (i == 0 ? "" : i + 1 == Choices.size() ? " or " : ", ") + Choices[i];
  return all;
}

// The field as told, with the load it belongs to.
std::string Named(const TStoredField& F, const std::string& Load) {
  // Only the first "%" is replaced. With an empty Load it simply disappears from the name.
  const std::size_t at = F.Field.find('%');
  if (at == std::string::npos)
    return F.Field;
  return F.Field.substr(0, at) + Load + F.Field.substr(at + 1);
}

// A verdict of refusal: the fault and its sentence.
TFieldValue RefusedAs(TFieldValue v, TFieldFault Fault) {
  v.Read = false;
  // The sentence is built before Fault is moved into the verdict; after the move its texts could
  // be empty.
  v.Fault = Fault.Sentence();
  v.Refusal = std::move(Fault);
  return v;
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

// The range is enforced by CheckStoredField only when From is below To, so a row left at the
// default 0 to 0 has no range there.
TStoredField TStoredField::In(double From, double To, std::string InUnit, bool Open) const {
  TStoredField f = *this;
  f.Lo = From;
  f.Hi = To;
  f.Unit = std::move(InUnit);
  f.LoOpen = Open;
  return f;
}

// The order of Texts matters: the place of a text in this list is the Index a reader gets, so
// reordering changes what stored lines mean.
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

TStoredField TStoredField::OverriddenBy(std::string Later) const {
  TStoredField f = *this;
  f.LaterRow = std::move(Later);
  return f;
}

TStoredField TStoredField::KeepEmpty() const {
  TStoredField f = *this;
  f.EmptyKept = true;
  return f;
}

// A line with none of the three characters is its own key, since substr takes everything when
// nothing is found. The view points into the caller's text and must not outlive it.
std::string_view LineKey(std::string_view Line) {
  const std::size_t end = Line.find_first_of(" [=");
  return Line.substr(0, end);
}

// The row returned lives in Table, so the pointer holds only while the table exists unchanged.
// Where two rows share a key, the first wins.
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
  using TKind = TFieldFault::TKind;
  // Quotes Text as it was read, blanks included, not the trimmed v.Text. It copies v at the moment
  // of the call, so a Number already set stays in the refused verdict.
  const auto refused = [&](std::string Why, TKind Kind = TKind::Refused) {
    return RefusedAs(v, {F.Key, field, Text, std::move(Why), Kind});
  };
  if (v.Text.empty() && F.Needed)
    return refused("is not given", TKind::NotGiven);
  // The store's own readers decide what a whole number, a number and a choice are, so that a
  // field read through a table and one read by hand refuse the same texts in the same words.
  TStoredNumbers once;
  switch (F.Form) {
  case TFieldForm::Whole: {
    int n = 0;
    const bool whole = once.ReadWhole(F.Key, field, Text, n);
    // A whole number beyond any int is held at the nearest one, for the item's range checks.
    v.Number = n;
    if (!whole)
      return RefusedAs(v, *once.RefusalOf(F.Key));
    break;
  }
  case TFieldForm::Number: {
    float x = 0;
    if (!once.ReadNumber(F.Key, field, Text, x))
      return RefusedAs(v, *once.RefusalOf(F.Key));
    v.Number = x;
    break;
  }
  case TFieldForm::Choice: {
    if (v.Text.empty()) {
      v.Read = true; // no choice: the item keeps what it has
      return v;
    }
    std::string t = UpperAscii(v.Text);
    // Compares without regard to ASCII case. The loop does not stop at a match, so of choices that
    // differ only in case the last one gives the index.
    for (std::size_t i = 0; i < F.Choices.size(); ++i)
      if (UpperAscii(F.Choices[i]) == t)
        v.Index = static_cast<int>(i);
    if (v.Index < 0)
      return refused("is not " + Joined(F.Choices));
    v.Read = true;
    return v;
  }
  case TFieldForm::Expression:
  case TFieldForm::Text:
    // The check is given the text untrimmed. These two forms return here and never reach the range
    // tests below, which need a Number.
    if (F.Check) {
      if (std::string why = F.Check(Text); !why.empty())
        return refused(std::move(why), TKind::Checked);
    }
    v.Read = true;
    return v;
  }
  // Written as negated comparisons so that not-a-number, for which every comparison is false,
  // counts as outside. For 0 to 50, the value 50 passes and 51 is refused; 0 passes unless LoOpen
  // is set.
  const bool low = F.LoOpen ? !(v.Number > F.Lo) : !(v.Number >= F.Lo);
  if (F.Lo < F.Hi && (low || !(v.Number <= F.Hi)))
    return refused("is outside the range " + std::string(F.LoOpen ? "above " : "") + Limit(F.Lo) +
                   F.Unit + " to " + Limit(F.Hi) + F.Unit);
  if (F.NoneNegative && v.Number < 0)
    return refused("cannot be negative");
  v.Read = true;
  return v;
}

TFieldValue ReadStoredField(const TStoredField& F, const std::string& Text, TStoredNumbers* Kept,
                            const std::string& Item, const std::string& Load) {
  TFieldValue v = CheckStoredField(F, Text, Load);
  // True when the design does without the field. Its refused text is then not stored here, and an
  // earlier refusal under the key is dropped as well.
  const bool designed = F.Without == TWithout::Unused;
  if (Kept != nullptr) {
    if (v.Read || designed)
      Kept->Forget(F.Key);
    else
      KeepRefusal(v, *Kept, F.Key); // named as kept, so that the item names it as it was told
  }
  // Comes after the store is updated, because KeepRefusal may reword v.Fault and the warning must
  // show that wording.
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
  // Both lines are written either way and only their order changes. When both texts are refused,
  // the number stays first.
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
  // Unlike CheckStoredField, this applies the range without asking whether Lo is below Hi, so the
  // row needs one from In: with the default 0 to 0, only 0 counts as read. Fault and Refusal stay
  // empty on failure.
  const bool low = F.LoOpen ? !(v.Number > F.Lo) : !(v.Number >= F.Lo);
  v.Read = !std::isnan(v.Number) && !low && v.Number <= F.Hi;
  return v;
}

TFieldValue ReadStoredSetting(const TStoredField& F, const std::string& Text, TStoredNumbers& Kept,
                              int& Value) {
  TFieldValue v;
  v.Text = TrimStr(Text);
  // Only the reading as a whole number decides here: the row's range and choices are not
  // consulted, and F.Field is passed without replacing a "%".
  v.Read = Kept.ReadSetting(F.Key, F.Field, Text, Value);
  v.Number = Value;
  if (!v.Read) {
    v.Refusal = *Kept.RefusalOf(F.Key);
    v.Fault = v.Refusal.Sentence();
  }
  return v;
}

std::string StoredSettingText(const TStoredField& F, const TStoredNumbers& Kept, int Now) {
  // The value is passed as a float, which holds whole numbers exactly up to 16777216; beyond that,
  // neighbouring values can become equal.
  return Kept.SavedFor(F.Key, static_cast<float>(Now), std::to_string(Now));
}

void KeepRefusal(TFieldValue& v, TStoredNumbers& Kept, const std::string& Key) {
  // Works on a copy, so v.Refusal keeps its own key and kind for the caller; only v.Fault takes
  // the stored wording.
  TFieldFault kept = v.Refusal;
  kept.Key = Key;
  if (kept.Kind == TFieldFault::TKind::NotGiven) {
    kept.Kind = TFieldFault::TKind::Refused;
    kept.Why = "is not given";
  }
  Kept.Refuse(std::move(kept));
  v.Fault = Kept.FaultOf(Key);
}

void KeepCheckWithoutSection(TStoredNumbers& Kept, const std::string& Key,
                             const TStoredField& Section, bool Without) {
  if (!Without) {
    ForgetCheckWithoutSection(Kept, Key);
    return;
  }
  Kept.Refuse(
      {Key, Section.Field, "", "is not given for the check order 0", TFieldFault::TKind::Checked});
}

void ForgetCheckWithoutSection(TStoredNumbers& Kept, const std::string& Key) {
  Kept.Forget(Key);
}

// ---------------------------------------------------------------------------------------------

TFieldValue ReadStoredField(const TStoredField& F, const std::string& Text, TStoredNumbers* Kept,
                            const std::function<void(const std::string& Why)>& Tell) {
  // No load is passed, so a "%" in the field's name is replaced by nothing.
  TFieldValue v = CheckStoredField(F, Text);
  if (v.Read) {
    if (Kept != nullptr)
      Kept->Forget(F.Key);
    return v;
  }
  if (Kept != nullptr) {
    if (F.Without == TWithout::Unused)
      Kept->Forget(F.Key);
    else
      KeepRefusal(v, *Kept, F.Key);
  }
  // Why comes from v.Refusal, which KeepRefusal leaves as it was. A null Tell makes the refusal
  // silent, but it is still returned and, where the row calls for it, kept.
  if (Tell)
    Tell(v.Refusal.Why);
  return v;
}

// ---- Fields of an item whose owner tells its faults -----------------------------------------

TFieldValue KeepStoredField(const TStoredField& F, const std::string& Text, TStoredNumbers& Kept,
                            const std::string& Item, bool Used, const std::string& StoreKey,
                            const std::string& EmptyWhy, const std::string& Load) {
  TFieldValue v = CheckStoredField(F, Text, Load);
  // Replaces the "not given" verdict with the caller's wording. Its kind is Refused, so
  // KeepRefusal leaves this wording alone instead of putting its own in place.
  if (F.Needed && !EmptyWhy.empty() && v.Text.empty())
    v = RefusedAs(v, {F.Key, Named(F, Load), Text, EmptyWhy, TFieldFault::TKind::Refused});
  // The same key serves to forget and to keep; using F.Key for one and StoreKey for the other
  // would leave a corrected field still refused.
  const std::string& key = StoreKey.empty() ? F.Key : StoreKey;
  if (v.Read) {
    Kept.Forget(key);
    return v;
  }
  KeepRefusal(v, Kept, key); // kept as ReadStoredField keeps it
  if (!Used)
    ShowTaskWarning(Item + " error",
                    v.Fault + " in the project file: it is not used, and is kept as read");
  return v;
}

std::string HeldFreeText(const TStoredField& F, const std::string& Value) {
  return F.Form == TFieldForm::Text && !F.Check ? EscapeFreeText(Value) : Value;
}

// ---- A free text whose key says how it is written --------------------------------------------

std::string EscapedFreeTextLine(const TStoredField& F, const std::string& Text) {
  // HeldFreeText would return such a row's text unescaped, and under a marked key the reader would
  // then unescape a text that was never escaped.
  if (F.Form != TFieldForm::Text || F.Check)
    throw std::logic_error("the stored field " + F.Key + " is not a free text");
  // The mark goes on a copy, so the table's row keeps the plain key that lookups and the store
  // use.
  TStoredField escaped = F;
  escaped.Key += EscapedKeyMark;
  return StoredFieldLine(escaped, HeldFreeText(F, Text));
}

std::string FreeTextLine(const TStoredField& F, const std::string& Text) {
  if (Text.find(';') == std::string::npos)
    return StoredFieldLine(F, Text);
  return EscapedFreeTextLine(F, Text);
}

bool KeyMarksEscaped(const TStoredField& F, std::string_view Line) {
  // Assumes that Line begins with F.Key and looks only at the character after it: for a key of
  // three letters, index 3. The size test covers a line that ends with the key.
  return Line.size() > F.Key.size() && Line[F.Key.size()] == EscapedKeyMark;
}

std::string FreeTextOfLine(const TStoredField& F, std::string_view Line, const std::string& Value) {
  // An unmarked value is returned untouched, so a text that merely looks escaped is not altered.
  return KeyMarksEscaped(F, Line) ? UnescapeFreeText(Value) : Value;
}
