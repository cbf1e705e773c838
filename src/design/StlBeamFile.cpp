// The steel member in the project file (its keyed lines inside the beam's block, also the older
// "s" keys), in the XML export and in the quality-assurance file.
#include "beam/BeamLoadList.h"
#include "design/BeamSteelData.h"
#include "design/DataBearings.h"
#include "design/DesignNumbers.h"
#include "design/MemberRowRead.h"
#include "design/SteelSectionList.h"
#include "design/StlBeamDesign.h"
#include "foundation/Dialogs.h"
#include "foundation/PassFail.h"
#include "foundation/StrUtils.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectFile.h"
#include "projects/SteelFuncs.h"
#include "projects/StoredFields.h"

#include <algorithm>

namespace {

// The second character of the width keys, as held in memory.
const std::string MinWKey = "\xC3\xB2"; // ò (242 in the file's code page)
const std::string MaxWKey = "\xC3\xB3"; // ó (243)

// A text of section types is letters of section classes ("BC"); none is universal beams and
// columns.
std::string SectionTypesCheck(const std::string& Text) {
  for (char c : TrimStr(Text))
    if (SectionClassAbbrev(c, false).starts_with('?'))
      return "\"" + Text + "\" is not a set of section class letters (such as BC)";
  return {};
}

// Where the fault of an order 0 given without a section line is kept: under a key of no line, so
// that it writes no line.
const std::string NoCheckSectionKey = "bn none";

// Where a field keeps a text that is no value of it: the keys the member has always kept them
// under (a table of permissible stresses under "t", the flag under "?", the widths under their
// second characters).
std::string StoreKeyOf(const std::string& Key) {
  if (Key == "bt")
    return "t";
  if (Key == "b?")
    return "?";
  if (Key == "b" + MinWKey)
    return MinWKey;
  if (Key == "b" + MaxWKey)
    return MaxWKey;
  return Key;
}

// The longest effective-length or deflection-limit text kept from a file: as long as the
// correction dialog takes, so that every text a user can type comes back whole, while a damaged
// line of any length is not evaluated for every section tried.
constexpr std::size_t LongestSettingText = 255;

// A longer text has always been read as cut to its first 255 characters, and told so: one whose
// first 255 characters are no effective length (or no deflection limit) is no text a user typed,
// and is kept as read whole rather than cut into another text that is none either.
std::function<std::string(const std::string&)> SettingTextCheck(bool Limit) {
  return [Limit](const std::string& Text) -> std::string {
    if (Text.size() <= LongestSettingText)
      return {};
    const std::string cut = FirstChars(Text, LongestSettingText);
    // Any length does to tell whether a text reads at all.
    const std::string fault = Limit ? SteelDefLimitFault(cut, 5.0) : SteelEffLengthFault(cut, 5.0);
    if (fault.empty())
      return {};
    return "\"" + Text + "\" is longer than " + std::to_string(LongestSettingText) +
           " characters, and its first " + std::to_string(LongestSettingText) + " read as none";
  };
}

} // namespace

const TStoredFieldTable& SteelMemberStoredFields() {
  static const TStoredFieldTable fields = StoredFieldsOf(TBaseStlBeam::Fields());
  return fields;
}

const TItemFieldTable<TBaseStlBeam>& TBaseStlBeam::Fields() {
  using B = TBaseStlBeam;
  // What a row writes: the text read while it was refused (under the key the member keeps it by),
  // else what the member holds.
  const auto saved = [](const std::string& Key, std::function<std::string(B&)> Written) {
    return [Key, Written](B& b) { return b.Data->Unread.Saved(StoreKeyOf(Key), Written(b)); };
  };
  // A text the design evaluates, held as it stands; one longer than a user can type is cut, and
  // told so, when it reads whole.
  const auto setting = [](std::string TBeamSteelData::*Member) {
    return [Member](B& b, const TFieldValue& v, const std::string& Text) {
      (*b.Data).*Member = v.Read ? b.FileTextHeld(b.fLineRead, Text, LongestSettingText) : Text;
    };
  };
  const auto held = [saved](const std::string& Key, std::string TBeamSteelData::*Member) {
    return saved(Key, [Member](B& b) { return (*b.Data).*Member; });
  };
  const auto width = [](int TBeamSteelData::*Member) {
    return [Member](B& b, const TFieldValue& v, const std::string&) {
      if (v.Read)
        (*b.Data).*Member = static_cast<int>(v.Number);
    };
  };
  // The members line of each number of sections side by side: the key carries the number, and the
  // value repeats it. The number of sections is the key's, whatever the value says; a value that
  // does not repeat it is told and kept as read, and the member is not designed until it is
  // corrected. The members line read last decides.
  const auto members = [saved](int Multi) {
    const std::string digit = std::to_string(Multi + 1);
    return Bound<B>(
               StoredField("b" + digit, "members", "Steel number of sections", TFieldForm::Choice)
                   .OneOf({digit})
                   .Required(),
               [Multi](B& b, const TFieldValue&, const std::string&) {
                 for (int other = 0; other < 3; ++other)
                   if (other != Multi)
                     b.Data->Unread.Forget("b" + std::to_string(other + 1));
                 b.Data->Multi = Multi;
               },
               saved("b" + digit, [digit](B&) { return digit; }))
        .WrittenWhen([Multi](B& b) { return b.Data->Multi == Multi; });
  };
  // A note line: its text read whole (an older line's is written back whole as a "b/" line: a
  // note cut to its first characters would lose the rest without a word).
  const auto olderNote = [](bool Start) {
    return [Start](B& b, const TFieldValue&, const std::string& Text) {
      if (Start) {
        b.Data->Notes.clear();
        b.fBlankNoteHeld = false;
      }
      if (!Start || !Text.empty())
        b.Data->Notes.push_back(UnescapeFreeText(Text));
    };
  };
  // Effective lengths and deflection limits are expressions in L (and D) that the design reads
  // with the lengths and the section it tries, and names when it cannot. None given is no length
  // and no limit: read as 0 it would design a beam as fully restrained, or against a limit of
  // 0 mm, so it is told and the member is not designed.
  // A row without Required takes an empty value as one of its own, and says why.
  const auto expression = [setting, held](const std::string& Key, const std::string& Label,
                                          const std::string& Field, bool Limit,
                                          std::string TBeamSteelData::*Member) {
    return Bound<B>(StoredField(Key, Label, Field, TFieldForm::Expression)
                        .CheckedBy(SettingTextCheck(Limit))
                        .Required(),
                    setting(Member), held(Key, Member));
  };
  static const TItemFieldTable<B> fields = {
      // Written as 43 (S275) or 50 (S355); the grades' names are read as well. Any other text is
      // told and kept as read, not guessed at: "S275" holds a 5, and a 5 read anywhere as S355
      // would design the member with a strength it does not have.
      Bound<B>(
          StoredField("bg", "steel grade", "Steel grade", TFieldForm::Choice)
              .OneOf({"43", "50", "S275", "S355"})
              .Required(),
          [](B& b, const TFieldValue& v, const std::string&) {
            if (v.Read)
              b.SetStlGrade(v.Index % 2 == 1 ? S355 : S275);
            b.Data->Notes.clear();
            b.fBlankNoteHeld = false;
            // The block's first line: a block written before the table was kept reads as
            // Table 3.
            b.Data->Table = Table3;
          },
          saved("bg", [](B& b) { return std::string(b.Data->StlGrade == S355 ? "50" : "43"); })),
      members(0),
      members(1),
      members(2),
      Bound<B>(
          StoredField("bmsn", "multi-sec note", "Steel multi-section note flag", TFieldForm::Choice)
              .OneOf({"N", "Y"})
              .Required(),
          [](B& b, const TFieldValue& v, const std::string&) {
            if (v.Read)
              b.Data->AutoAddMultiSecNote = v.Index == 1;
          },
          saved("bmsn", [](B& b) { return BoolText(b.Data->AutoAddMultiSecNote); })),
      // No section types is a value: a member that checks a section given is written without
      // them, and one that chooses its section is told by the design that none are given.
      Bound<B>(StoredField("bu", "sections", "Steel section types", TFieldForm::Text)
                   .CheckedBy(SectionTypesCheck),
               setting(&TBeamSteelData::UseWhat), held("bu", &TBeamSteelData::UseWhat)),
      // A width is no less than 0: a negative one would leave no section to choose from.
      Bound<B>(StoredField("b" + MinWKey, "min width", "Steel minimum width", TFieldForm::Whole)
                   .Required()
                   .NotNegative(),
               width(&TBeamSteelData::MinW),
               saved("b" + MinWKey, [](B& b) { return std::to_string(b.Data->MinW); })),
      Bound<B>(StoredField("b" + MaxWKey, "max width", "Steel maximum width", TFieldForm::Whole)
                   .Required()
                   .NotNegative(),
               width(&TBeamSteelData::MaxW),
               saved("b" + MaxWKey, [](B& b) { return std::to_string(b.Data->MaxW); })),
      expression("be", "span eff len", "Steel span effective length", false,
                 &TBeamSteelData::SpanEffLXP),
      expression("bl", "span mex def", "Steel span deflection limit", true,
                 &TBeamSteelData::SpanMaxDefXP),
      expression("bf1", "cant eff len", "Steel cantilever R1 effective length", false,
                 &TBeamSteelData::CantR1EffLXP),
      expression("bf2", "cant eff len", "Steel cantilever R2 effective length", false,
                 &TBeamSteelData::CantR2EffLXP),
      expression("bm1", "cant max def", "Steel cantilever R1 deflection limit", true,
                 &TBeamSteelData::CantR1MaxDefXP),
      expression("bm2", "cant max def", "Steel cantilever R2 deflection limit", true,
                 &TBeamSteelData::CantR2MaxDefXP),
      // An order read after the section it contradicts goes back after it: read again before it,
      // the section would decide without a word, and the file would no longer say what it said.
      Bound<B>(
          StoredField("bo", "check order", "Steel check order", TFieldForm::Choice)
              .OneOf({"0", "1", "2"})
              .Required(),
          [](B& b, const TFieldValue& v, const std::string& Text) { b.PlaceOrder(v, Text); },
          saved("bo",
                [](B& b) {
                  const TStlOrder o = b.Data->SSort;
                  return std::string(o == soCheck ? "0" : o == soWeight ? "1" : "2");
                }))
          .WrittenWhen([](B& b) { return !b.OrderAfterSection(); }),
      // The table of permissible bending stresses is kept with the beam, so that a project read
      // back is checked as it was designed: Table 3 or Table 4 of BS449-2, written as its number
      // (a missing key leaves the table of a new member: Table 3).
      Bound<B>(
          StoredField("bt", "pbc table", "Steel pbc table", TFieldForm::Whole).Required(),
          [](B& b, const TFieldValue& v, const std::string& Text) {
            if (!v.Read)
              return;
            if (v.Number == 3 || v.Number == 4)
              b.Data->Table = v.Number == 4 ? Table4 : Table3;
            else
              b.Data->Unread.Refuse("t", "Steel pbc table", Text, "is not 3 or 4");
          },
          saved("bt", [](B& b) { return std::string(b.Data->Table == Table4 ? "4" : "3"); })),
      // A flag percentage or details line without a value is a setting not given, read by the
      // member's reader of those (NotGiven); one with a value is read here.
      Bound<B>(
          StoredField("b?", "flag %", "Steel flag percentage", TFieldForm::Whole).Required(),
          [](B& b, const TFieldValue& v, const std::string&) {
            if (v.Read)
              b.Data->FlagIf = static_cast<int>(v.Number);
          },
          saved(
              "b?",
              [](B& b) { return b.Data->NotGiven.Written("b?", std::to_string(b.Data->FlagIf)); })),
      Bound<B>(
          StoredField("bq", "show details", "Steel show details", TFieldForm::Choice)
              .OneOf({"0", "1", "N", "Y", "NO", "YES"})
              .Required(),
          [](B& b, const TFieldValue& v, const std::string&) {
            if (v.Read)
              b.Data->ShowDetails = v.Index % 2 == 1;
          },
          saved("bq",
                [](B& b) {
                  return b.Data->NotGiven.Written("bq", b.Data->ShowDetails ? "1" : "0");
                })),
      // The section to check, by the name of the section list; a name the list does not hold has
      // a section substituted for it, with a warning (ReadCheckSection). It is written by the name
      // the file gave it while it is still the section checked; a name refused is written back as
      // read.
      Bound<B>(
          StoredField("bn", "check section", "Steel check section", TFieldForm::Text).Required(),
          [](B& b, const TFieldValue& v, const std::string& Text) { b.ReadCheckSection(v, Text); },
          [](B& b) {
            const TBeamSteelData& d = *b.Data;
            if (b.Chk && d.StlSecIdx() >= 0 && b.CurrentSection() != nullptr &&
                !(d.Unread.Holds("bn") && d.StlSecIdx() == d.CheckSectionTextIdx))
              return b.CurrentSection()->Name();
            return d.Unread.Saved("bn", "");
          })
          .WrittenWhen([](B& b) {
            const TBeamSteelData& d = *b.Data;
            return (b.Chk && d.StlSecIdx() >= 0 && b.CurrentSection() != nullptr) ||
                   (d.Unread.Holds("bn") && d.CheckSectionTextIdx < 0);
          }),
      // A note line is any text, none included ("b/=" + the line, written without a label, by the
      // member's block of notes); the older files began the notes with "b(" and went on with "b)"
      // lines, the text after the key.
      Bound<B>(
          StoredField("b/", "steel note", "Steel note", TFieldForm::Text),
          [](B& b, const TFieldValue&, const std::string& Text) {
            AddNoteLineRead(b.Data->Notes, b.fBlankNoteHeld, UnescapeFreeText(Text));
          },
          nullptr),
      Bound<B>(StoredField("b(", "older note start", "Steel note", TFieldForm::Text),
               olderNote(true), nullptr),
      Bound<B>(StoredField("b)", "older note line", "Steel note", TFieldForm::Text),
               olderNote(false), nullptr),
  };
  return fields;
}

bool TBaseStlBeam::OrderAfterSection() const {
  return Data->Unread.Holds("bo") && fCheckSectionRead && !fOrderRead.empty();
}

void TStlBeam::AddSaveLines(TStrings& ts) {
  const TBeamSteelData& d = *Data;
  ts.emplace_back();
  ts.push_back("{steel data}");
  ts.emplace_back();
  // Each field's line from its row (the texts kept as read are the rows' own to write back).
  const TStoredNumbers none;
  const auto rows = [&](std::string_view From, std::string_view To) {
    AddItemFieldLines<TBaseStlBeam>(
        ts, Fields(), *this, none, [](const TStoredField&) {}, From, To);
  };
  rows({}, "bn");
  ts.emplace_back();
  rows("bn", "b/");
  if (OrderAfterSection()) {
    const TItemField<TBaseStlBeam>& order = *std::find_if(
        Fields().begin(), Fields().end(), [](const auto& f) { return f.Row.Key == "bo"; });
    ts.push_back(StoredFieldLine(order.Row, order.Held(*this)));
  }
  if (TMemberBearings* b = Bearings())
    b->AddSaveLines(DeadLive(), ts);
  ts.emplace_back();
  ts.push_back("{steel notes}");
  ts.emplace_back();
  // The writer puts no description in a note's line.
  const TStoredField note = FieldNamed(SteelMemberStoredFields(), "b/").LabelledAs("");
  if (d.Notes.empty())
    ts.push_back(StoredFieldLine(note, ""));
  for (const std::string& n : d.Notes)
    ts.push_back(StoredFieldLine(note, EscapeFreeText(n)));
}

namespace {

// The row a steel line is read by, known by the line's first characters as the file has always
// been read ("bo1" is an older order line, "bf" and "bm" are followed by the end's number, "bms"
// is the multi-section note flag); "" for a line that no row reads.
std::string SteelRowKeyOf(const std::string& Line) {
  const std::string rest = Line.substr(1);
  if (rest.starts_with(MinWKey))
    return "b" + MinWKey;
  if (rest.starts_with(MaxWKey))
    return "b" + MaxWKey;
  const char c2 = Line[1];
  const char c3 = Line.size() >= 3 ? Line[2] : '\0';
  switch (c2) {
  case '1':
  case '2':
  case '3':
  case '/':
  case '(':
  case ')':
  case '?':
  case 'e':
  case 'g':
  case 'l':
  case 'n':
  case 'o':
  case 'q':
  case 't':
  case 'u':
    return std::string("b") + c2;
  case 'f':
    return c3 == '1' ? "bf1" : "bf2";
  case 'm':
    return c3 == 's' ? "bmsn" : c3 == '1' ? "bm1" : "bm2";
  default:
    return {};
  }
}

// The end of the sentence that tells a needed field given no text, where it is not "is not given".
std::string EmptyWhyOf(const std::string& Key) {
  if (Key == "b" + MinWKey || Key == "b" + MaxWKey || Key == "bt" || Key == "b?")
    return "is not a whole number";
  if (Key == "bg")
    return "is not 43, 50, S275 or S355";
  if (Key == "bmsn")
    return "is not N or Y";
  if (Key == "bo")
    return "is not 0, 1 or 2";
  if (Key == "bq")
    return "is not 0, 1, N, Y, NO or YES";
  return {};
}

} // namespace

void TBaseStlBeam::Process(std::string& lcm) {
  ConvertOlderKey(lcm);
  if (lcm.empty() || lcm[0] != 'b' || lcm.size() < 2)
    return;
  // Each reader takes the line, or leaves it: a line that none reads is no steel line, and is
  // handed back as converted.
  if (ReadControlLine(lcm) || ReadSettingNotGiven(lcm))
    return;
  const std::string key = SteelRowKeyOf(lcm);
  if (key.empty())
    return;
  std::string value = MemberLineValue(lcm, key);
  // An older order line gives the order as the key's third character ("bo1").
  if (const char c3 = lcm.size() >= 3 ? lcm[2] : '\0';
      key == "bo" && value.empty() && c3 >= '0' && c3 <= '9')
    value = std::string(1, c3);
  fLineRead = lcm;
  ReadMemberRow(Fields(), *this, key, value, Data->Unread, Id(), StoreKeyOf(key), EmptyWhyOf(key));
  lcm.clear();
}

void TBaseStlBeam::ConvertOlderKey(std::string& lcm) {
  if (lcm.starts_with("sc"))
    lcm.replace(0, 2, "bf");
  if (lcm.size() >= 2 && lcm[0] == 's') {
    const std::string rest = lcm.substr(1);
    const bool older = std::string("eilmou()").find(lcm[1]) != std::string::npos ||
                       rest.starts_with(MinWKey) || rest.starts_with(MaxWKey);
    if (older)
      lcm[0] = 'b';
  }
}

bool TBaseStlBeam::ReadControlLine(std::string& lcm) {
  switch (lcm[1]) {
  case 'b':
    if (TMemberBearings* b = Bearings()) {
      if (!b->ProcessLine(lcm, DeadLive(), Id()))
        return true; // not a bearing line after all: handed back
    }
    lcm.clear();
    return true;
  case 'c':
    lcm.clear();
    AutoSelect();
    return true;
  case 'h':
    lcm.clear();
    return true;
  default:
    return false;
  }
}

bool TBaseStlBeam::ReadSettingNotGiven(std::string& lcm) {
  // A flag percentage or a details line without a value (or the older "bq+") is a setting the
  // member holds as not given, not a value refused.
  TBeamSteelData& d = *Data;
  const char c2 = lcm[1];
  if (c2 != '?' && c2 != 'q')
    return false;
  const std::string key = std::string("b") + c2;
  d.NotGiven.Forget(key);
  const std::string value = FieldValueText(lcm);
  const bool plus = c2 == 'q' && lcm.size() >= 3 && lcm[2] == '+';
  if (!plus && !TrimStr(value).empty())
    return false;
  d.Unread.Forget(StoreKeyOf(key));
  const TStoredField& f = FieldNamed(SteelMemberStoredFields(), key);
  if (plus)
    d.ShowDetails = true;
  else if (c2 == '?')
    d.NotGiven.ReadFlag("Beam " + std::to_string(Id()), f, d.FlagIf);
  else
    d.NotGiven.ReadDetails("Beam " + std::to_string(Id()), f, d.ShowDetails,
                           d.ShowDetails ? "1" : "0");
  lcm.clear();
  return true;
}

void TBaseStlBeam::PlaceOrder(const TFieldValue& V, const std::string& Order) {
  TBeamSteelData& d = *Data;
  fOrderRead = V.Read && V.Index != 0 ? Order : std::string();
  // A section to check read before an order that chooses one: the file contradicts itself (the
  // writer puts the order first), and the section it gives stays the one checked until it is
  // corrected. A section read after the order decides (ReadCheckSection).
  if (V.Read && !(fCheckSectionRead && V.Index != 0))
    d.SSort = V.Index == 1 ? soWeight : V.Index == 2 ? soDepth : soCheck;
  // The order 0 checks the section the block names after it: until a section line is read there
  // is none to check.
  KeepCheckWithoutSection(d.Unread, NoCheckSectionKey, FieldNamed(SteelMemberStoredFields(), "bn"),
                          V.Read && V.Index == 0 && !fCheckSectionRead);
  ToldIfOrderContradictsSection();
}

void TBaseStlBeam::ReadCheckSection(const TFieldValue& V, const std::string& Value) {
  TBeamSteelData& d = *Data;
  const std::string field = FieldNamed(SteelMemberStoredFields(), "bn").Field;
  d.CheckSectionTextIdx = -1;
  // A section line, even one without a name, is the section line the order 0 asked for.
  ForgetCheckWithoutSection(d.Unread, NoCheckSectionKey);
  if (!V.Read) {
    // No name is no section to look for: told with the member's faults (its row keeps it), not
    // designed, kept.
    Chk = false;
    // It takes back the section read before it: an order that chooses, read after that section,
    // contradicts none now and stands, as it does when the save (the order first) is read back.
    if (fCheckSectionRead) {
      fCheckSectionRead = false;
      fCheckSectionReadText.clear();
      if (!fOrderRead.empty()) {
        d.Unread.Forget("bo");
        const int order =
            CheckStoredField(FieldNamed(SteelMemberStoredFields(), "bo"), fOrderRead).Index;
        d.SSort = order == 1 ? soWeight : soDepth;
      }
    }
    return;
  }
  fCheckSectionRead = true;
  fCheckSectionReadText = Value;
  // The section is read after the order, and a section given is checked whatever order came
  // before it: older versions wrote the order they had last chosen by ("so1") before the section
  // the user then gave to check. Nothing contradicts it.
  if (!fOrderRead.empty()) {
    d.Unread.Forget("bo");
    fOrderRead.clear();
  }
  int idx = SteelSectionIndex(Value);
  if (idx < 0 && FallbackBeamSectionIdx >= 0) {
    // A section the list does not hold has 305x165x40 UB checked in its place, and says so; the
    // file keeps the name it gave while that section is checked, so that a section list that
    // holds it again checks it again.
    idx = FallbackBeamSectionIdx;
    d.SetStlSecIdx(idx);
    ShowTaskWarning("Error: Beam " + std::to_string(Id()),
                    "Could not find " + Value + "; " + GetStlSecName() + " has been substituted");
  }
  if (idx < 0) {
    // Nor does it hold the section substituted: no section is checked in place of the one given
    // (nor is one chosen, which the file does not ask for). The beam tells it with the member's
    // faults; the member is not designed until it is corrected, and the name is written back.
    d.Unread.Refuse("bn", field, Value,
                    "is not a section of the section list, nor is 305x165x40 UB, which would be "
                    "checked in its place");
    Chk = false;
  } else {
    d.SetStlSecIdx(idx);
    Chk = true;
    d.SSort = soCheck;
    // The name as the file gave it, kept as a text that is no fault (never empty, and kept
    // whatever it holds): an editor that sets the member's fields forgets it.
    d.Unread.KeepAsRead("bn", field, Value);
    d.CheckSectionTextIdx = idx;
  }
}

void TBaseStlBeam::ToldIfOrderContradictsSection() {
  // The writer gives a section to check with the order 0 only: a file that gives one with an
  // order that chooses a section says two things, and neither is taken over the other without a
  // word. Both texts are kept as read, and the beam tells it once its block is read.
  if (fOrderRead.empty() || !fCheckSectionRead)
    return;
  const TStoredFieldTable& fields = SteelMemberStoredFields();
  Data->Unread.Refuse("bo", FieldNamed(fields, "bo").Field, fOrderRead,
                      "contradicts the " + FieldNamed(fields, "bn").Field + " \"" +
                          fCheckSectionReadText +
                          "\" given with it: a section given is checked with the order 0, "
                          "orders 1 and 2 choose one");
}

void TStlBeam::AddQALines(TStrings& ts) {
  AutoSelect();
  const std::string P = std::to_string(UniqueId()) + ",";
  const TBaseStlSection* sec = CurrentSection();
  ts.push_back(P + "Stl section," +
               (sec != nullptr ? ReplaceAllStr("x", " x ", sec->Name()) : std::string("None")));
  const bool dl = DeadLive();
  auto add = [&](const std::string& key, float v) {
    ts.push_back(P + key + "," + QANumberText(v));
  };
  const TBeamLoadList& ld = *Loads;
  if (ld.IsBeam()) {
    add("Stl span fbc", Spanfbc);
    add("Stl span pbc", Spanpbc);
    if (dl)
      add("Stl span LL deflection", fQASpanDefLive);
    add("Stl span TL deflection", fQASpanDefTotal);
  }
  if (ld.IsLHCantBeam()) {
    add("Stl LH cant fbc", LHCantfbc);
    add("Stl LH cant pbc", LHCantpbc);
    if (dl)
      add("Stl LH cant LL deflection", fQALHCantDefLive);
    add("Stl LH cant TL deflection", fQALHCantDefTotal);
  }
  if (ld.IsRHCantBeam()) {
    add("Stl RH cant fbc", RHCantfbc);
    add("Stl RH cant pbc", RHCantpbc);
    if (dl)
      add("Stl RH cant LL deflection", fQARHCantDefLive);
    add("Stl RH cant TL deflection", fQARHCantDefTotal);
  }
  add("Stl fs", fQAfs);
  add("Stl ps", fQAps);
  // C1 of end 1 on its line, and that of end 2, where it differs, on a line of its own (a QA line
  // holds one number): the web runs on past a support into a cantilever, which doubles C1 there,
  // so that a plain end beside a cantilevered one has half its C1, and may govern.
  const double end2 = (ld.IsLHCantBeam() ? 0.5 : 1.0) * (ld.IsRHCantBeam() ? 2.0 : 1.0);
  const auto ends = [&](const std::string& key, float c1) {
    add(key, c1);
    if (const float c1End2 = static_cast<float>(c1 * end2); c1End2 != c1)
      add(key + " R2", c1End2);
  };
  ends("Stl web bear C1", fQABearC1);
  add("Stl web bear C2", fQABearC2);
  ends("Stl web buck C1", fQABuckC1);
  add("Stl web buck C2", fQABuckC2);
  ts.push_back(P + "Stl 14c ratio," + fQA14cRatio);
  TMemberBearings* b = Bearings();
  if (b == nullptr)
    return;
  for (int end = 1; end <= 2; ++end) {
    const std::string R = "Stl Bear R" + std::to_string(end);
    const int t = b->BearingType(end);
    ts.push_back(P + R + " type," + BearingTypeName(t));
    if (t == 2 || t == 3) {
      add(R + " masonry", b->MasonryStress(end));
      ts.push_back(P + R + " length," + std::to_string(b->BearLen(end)));
      ts.push_back(P + R + " width," + std::to_string(b->BearWid(end)));
    }
    if (t == 3) {
      add(R + " req thk", b->ReqdThk(end));
      ts.push_back(P + R + " plate thk," + std::to_string(b->BearHt(end)));
    }
  }
}
