// The steel member in the project file (its keyed lines inside the beam's block, also the older
// "s" keys), in the XML export and in the quality-assurance file.
#include "beam/BeamLoadList.h"
#include "design/BeamSteelData.h"
#include "design/DataBearings.h"
#include "design/DesignNumbers.h"
#include "design/SteelSectionList.h"
#include "design/StlBeamDesign.h"
#include "foundation/Dialogs.h"
#include "foundation/PassFail.h"
#include "foundation/StrUtils.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectFile.h"
#include "projects/SteelFuncs.h"
#include "projects/StoredFields.h"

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
  // Effective lengths and deflection limits are expressions in L (and D) that the design reads
  // with the lengths and the section it tries, and names when it cannot. None given is no length
  // and no limit: read as 0 it would design a beam as fully restrained, or against a limit of
  // 0 mm, so it is told and the member is not designed.
  // A row without Required takes an empty value as one of its own, and says why.
  static const TStoredFieldTable fields = {
      StoredField("bg", "steel grade", "Steel grade", TFieldForm::Choice)
          .OneOf({"43", "50", "S275", "S355"})
          .Required(),
      // The members line of each number of sections side by side: the key carries the number, and
      // the value repeats it.
      StoredField("b1", "members", "Steel number of sections", TFieldForm::Choice)
          .OneOf({"1"})
          .Required(),
      StoredField("b2", "members", "Steel number of sections", TFieldForm::Choice)
          .OneOf({"2"})
          .Required(),
      StoredField("b3", "members", "Steel number of sections", TFieldForm::Choice)
          .OneOf({"3"})
          .Required(),
      StoredField("bmsn", "multi-sec note", "Steel multi-section note flag", TFieldForm::Choice)
          .OneOf({"N", "Y"})
          .Required(),
      // No section types is a value: a member that checks a section given is written without
      // them, and one that chooses its section is told by the design that none are given.
      StoredField("bu", "sections", "Steel section types", TFieldForm::Text)
          .CheckedBy(SectionTypesCheck),
      // A width is no less than 0: a negative one would leave no section to choose from.
      StoredField("b" + MinWKey, "min width", "Steel minimum width", TFieldForm::Whole)
          .Required()
          .NotNegative(),
      StoredField("b" + MaxWKey, "max width", "Steel maximum width", TFieldForm::Whole)
          .Required()
          .NotNegative(),
      StoredField("be", "span eff len", "Steel span effective length", TFieldForm::Expression)
          .CheckedBy(SettingTextCheck(false))
          .Required(),
      StoredField("bl", "span mex def", "Steel span deflection limit", TFieldForm::Expression)
          .CheckedBy(SettingTextCheck(true))
          .Required(),
      StoredField("bf1", "cant eff len", "Steel cantilever R1 effective length",
                  TFieldForm::Expression)
          .CheckedBy(SettingTextCheck(false))
          .Required(),
      StoredField("bf2", "cant eff len", "Steel cantilever R2 effective length",
                  TFieldForm::Expression)
          .CheckedBy(SettingTextCheck(false))
          .Required(),
      StoredField("bm1", "cant max def", "Steel cantilever R1 deflection limit",
                  TFieldForm::Expression)
          .CheckedBy(SettingTextCheck(true))
          .Required(),
      StoredField("bm2", "cant max def", "Steel cantilever R2 deflection limit",
                  TFieldForm::Expression)
          .CheckedBy(SettingTextCheck(true))
          .Required(),
      StoredField("bo", "check order", "Steel check order", TFieldForm::Choice)
          .OneOf({"0", "1", "2"})
          .Required(),
      StoredField("bt", "pbc table", "Steel pbc table", TFieldForm::Whole).Required(),
      StoredField("b?", "flag %", "Steel flag percentage", TFieldForm::Whole).Required(),
      StoredField("bq", "show details", "Steel show details", TFieldForm::Choice)
          .OneOf({"0", "1", "N", "Y", "NO", "YES"})
          .Required(),
      // The section to check, by the name of the section list; a name the list does not hold has
      // a section substituted for it, with a warning (TBaseStlBeam::ReadCheckSection).
      StoredField("bn", "check section", "Steel check section", TFieldForm::Text).Required(),
      // A note line is any text, none included ("b/=" + the line, written without a label); the
      // older files began the notes with "b(" and went on with "b)" lines, the text after the key.
      StoredField("b/", "steel note", "Steel note", TFieldForm::Text),
      StoredField("b(", "older note start", "Steel note", TFieldForm::Text),
      StoredField("b)", "older note line", "Steel note", TFieldForm::Text),
  };
  return fields;
}

void TStlBeam::AddSaveLines(TStrings& ts) {
  const TBeamSteelData& d = *Data;
  const TStoredFieldTable& fields = SteelMemberStoredFields();
  ts.emplace_back();
  ts.push_back("{steel data}");
  ts.emplace_back();
  // A field's line: the text read while it was refused, else what the member holds.
  const auto line = [&](const std::string& Key, const std::string& Written) {
    return StoredFieldLine(FieldNamed(fields, Key), d.Unread.Saved(StoreKeyOf(Key), Written));
  };
  ts.push_back(line("bg", d.StlGrade == S355 ? "50" : "43"));
  // The members line of the number held: a value refused is written back as read.
  const std::string digit(1, chMulti());
  ts.push_back(line("b" + digit, digit));
  ts.push_back(line("bmsn", BoolText(d.AutoAddMultiSecNote)));
  ts.push_back(line("bu", d.UseWhat));
  ts.push_back(line("b" + MinWKey, std::to_string(d.MinW)));
  ts.push_back(line("b" + MaxWKey, std::to_string(d.MaxW)));
  ts.push_back(line("be", d.SpanEffLXP));
  ts.push_back(line("bl", d.SpanMaxDefXP));
  ts.push_back(line("bf1", d.CantR1EffLXP));
  ts.push_back(line("bf2", d.CantR2EffLXP));
  ts.push_back(line("bm1", d.CantR1MaxDefXP));
  ts.push_back(line("bm2", d.CantR2MaxDefXP));
  // An order read after the section it contradicts goes back after it: read again before it,
  // the section would decide without a word, and the file would no longer say what it said.
  const std::string order = line("bo", d.SSort == soCheck ? "0" : d.SSort == soWeight ? "1" : "2");
  const bool orderAfterSection = d.Unread.Holds("bo") && fCheckSectionRead && !fOrderRead.empty();
  if (!orderAfterSection)
    ts.push_back(order);
  // The table of permissible bending stresses is kept with the beam, so that a project read back
  // is checked as it was designed.
  ts.push_back(line("bt", d.Table == Table4 ? "4" : "3"));
  ts.push_back(line("b?", d.NotGiven.Written("b?", std::to_string(d.FlagIf))));
  ts.push_back(line("bq", d.NotGiven.Written("bq", d.ShowDetails ? "1" : "0")));
  ts.emplace_back();
  // The section checked, by the name the file gave it while it is still the section checked; a
  // name refused is written back as read.
  const TStoredField& section = FieldNamed(fields, "bn");
  const bool named = d.Unread.Holds("bn");
  if (Chk && d.StlSecIdx() >= 0 && CurrentSection() != nullptr)
    ts.push_back(StoredFieldLine(section, named && d.StlSecIdx() == d.CheckSectionTextIdx
                                              ? d.Unread.Saved("bn", "")
                                              : CurrentSection()->Name()));
  else if (named && d.CheckSectionTextIdx < 0)
    ts.push_back(StoredFieldLine(section, d.Unread.Saved("bn", "")));
  if (orderAfterSection)
    ts.push_back(order);
  if (TMemberBearings* b = Bearings())
    b->AddSaveLines(DeadLive(), ts);
  ts.emplace_back();
  ts.push_back("{steel notes}");
  ts.emplace_back();
  // The writer puts no description in a note's line.
  const TStoredField note = FieldNamed(fields, "b/").LabelledAs("");
  if (d.Notes.empty())
    ts.push_back(StoredFieldLine(note, ""));
  for (const std::string& n : d.Notes)
    ts.push_back(StoredFieldLine(note, EscapeFreeText(n)));
}

void TBaseStlBeam::Process(std::string& lcm) {
  ConvertOlderKey(lcm);
  if (lcm.empty() || lcm[0] != 'b' || lcm.size() < 2)
    return;
  // Each reader takes the line, or leaves it: a line that none reads is no steel line, and is
  // handed back as converted.
  if (ReadControlLine(lcm))
    return;
  const std::string value = FieldValueText(lcm);
  if (ReadWidthLine(lcm, value) || ReadNoteLine(lcm) || ReadSettingLine(lcm, value) ||
      ReadDesignTextLine(lcm, value))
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

TFieldValue TBaseStlBeam::ReadSteelField(const std::string& Key, const std::string& Text,
                                         const std::string& Empty) {
  // A field read by its row (a line is known by its first characters, as the file has always been
  // read): a text that is no value of it is kept as read, and the member is not designed until it
  // is corrected; the beam tells it once its block is read.
  const TStoredField& f = FieldNamed(SteelMemberStoredFields(), Key);
  return KeepStoredField(f, Text, Data->Unread, "Beam " + std::to_string(Id()), true,
                         StoreKeyOf(Key), Empty);
}

void TBaseStlBeam::ReadSteelText(const std::string& Key, const std::string& Line,
                                 const std::string& Value, std::string& Into) {
  // A text read whole, held as it stands: the design evaluates it and names it when it cannot.
  Into =
      ReadSteelField(Key, Value, {}).Read ? FileTextHeld(Line, Value, LongestSettingText) : Value;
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
  case 'n':
    ReadCheckSection(FieldValueText(lcm));
    lcm.clear();
    return true;
  default:
    return false;
  }
}

bool TBaseStlBeam::ReadWidthLine(const std::string& Line, const std::string& Value) {
  const bool min = Line.substr(1).starts_with(MinWKey);
  if (!min && !Line.substr(1).starts_with(MaxWKey))
    return false;
  const std::string key = min ? MinWKey : MaxWKey;
  if (const TFieldValue v = ReadSteelField("b" + key, Value, "is not a whole number"); v.Read)
    (min ? Data->MinW : Data->MaxW) = static_cast<int>(v.Number);
  return true;
}

bool TBaseStlBeam::ReadNoteLine(const std::string& Line) {
  TBeamSteelData& d = *Data;
  const char c2 = Line[1];
  if (c2 == '/') {
    ReadSteelField("b/", FreeTextValue(Line), {});
    AddNoteLineRead(d.Notes, fBlankNoteHeld, UnescapeFreeText(FreeTextValue(Line)));
    return true;
  }
  if (c2 != '(' && c2 != ')')
    return false;
  // An older note line: its text after the key, read whole (it is written back whole as a "b/"
  // line: a note cut to its first characters would lose the rest without a word).
  const std::string note = Line.substr(2);
  ReadSteelField(std::string("b") + c2, note, {});
  if (c2 == '(') {
    d.Notes.clear();
    fBlankNoteHeld = false;
  }
  if (c2 == ')' || !note.empty())
    d.Notes.push_back(UnescapeFreeText(note));
  return true;
}

bool TBaseStlBeam::ReadSettingLine(const std::string& Line, const std::string& Value) {
  TBeamSteelData& d = *Data;
  const char c2 = Line[1];
  const char c3 = Line.size() >= 3 ? Line[2] : '\0';
  switch (c2) {
  case '1':
  case '2':
  case '3':
    // The number of sections is the key's, whatever the value says; a value that does not repeat
    // it is told and kept as read, and the member is not designed until it is corrected. The
    // members line read last decides.
    for (const std::string key : {"b1", "b2", "b3"})
      d.Unread.Forget(key);
    d.Multi = c2 - '1';
    ReadSteelField(std::string("b") + c2, Value, {});
    return true;
  case '?':
    d.NotGiven.Forget("b?");
    if (TrimStr(Value).empty()) {
      d.Unread.Forget(StoreKeyOf("b?"));
      d.NotGiven.ReadFlag("Beam " + std::to_string(Id()),
                          FieldNamed(SteelMemberStoredFields(), "b?"), d.FlagIf);
    } else if (const TFieldValue v = ReadSteelField("b?", Value, "is not a whole number"); v.Read)
      d.FlagIf = static_cast<int>(v.Number);
    return true;
  case 'g':
    // Written as 43 (S275) or 50 (S355); the grades' names are read as well. Any other text is
    // told and kept as read, not guessed at: "S275" holds a 5, and a 5 read anywhere as S355 would
    // design the member with a strength it does not have.
    if (const TFieldValue v = ReadSteelField("bg", Value, "is not 43, 50, S275 or S355"); v.Read)
      SetStlGrade(v.Index % 2 == 1 ? S355 : S275);
    d.Notes.clear();
    fBlankNoteHeld = false;
    // The block's first line: a block written before the table was kept reads as Table 3.
    d.Table = Table3;
    return true;
  case 'm':
    if (c3 != 's')
      return false; // a deflection limit
    if (const TFieldValue v = ReadSteelField("bmsn", Value, "is not N or Y"); v.Read)
      d.AutoAddMultiSecNote = v.Index == 1;
    return true;
  case 'o':
    ReadOrder(c3, Value);
    return true;
  case 'q':
    d.NotGiven.Forget("bq");
    if (c3 == '+') {
      d.Unread.Forget("bq");
      d.ShowDetails = true;
    } else if (TrimStr(Value).empty()) {
      d.Unread.Forget("bq");
      d.NotGiven.ReadDetails("Beam " + std::to_string(Id()),
                             FieldNamed(SteelMemberStoredFields(), "bq"), d.ShowDetails,
                             d.ShowDetails ? "1" : "0");
    } else if (const TFieldValue v = ReadSteelField("bq", Value, "is not 0, 1, N, Y, NO or YES");
               v.Read) {
      d.ShowDetails = v.Index % 2 == 1;
    }
    return true;
  case 't':
    // A missing key leaves the table of a new member: Table 3.
    // Table 3 or Table 4 of BS449-2, written as its number.
    if (const TFieldValue v = ReadSteelField("bt", Value, "is not a whole number"); v.Read) {
      if (v.Number == 3 || v.Number == 4)
        d.Table = v.Number == 4 ? Table4 : Table3;
      else
        d.Unread.Refuse("t", "Steel pbc table", Value, "is not 3 or 4");
    }
    return true;
  default:
    return false;
  }
}

void TBaseStlBeam::ReadOrder(char c3, const std::string& Value) {
  TBeamSteelData& d = *Data;
  // An older line gives the order as the key's third character ("bo1").
  const bool older = Value.empty() && c3 >= '0' && c3 <= '9';
  const std::string order = older ? std::string(1, c3) : Value;
  const TFieldValue v = ReadSteelField("bo", order, "is not 0, 1 or 2");
  fOrderRead = v.Read && v.Index != 0 ? order : std::string();
  // A section to check read before an order that chooses one: the file contradicts itself (the
  // writer puts the order first), and the section it gives stays the one checked until it is
  // corrected. A section read after the order decides (ReadCheckSection).
  if (v.Read && !(fCheckSectionRead && v.Index != 0))
    d.SSort = v.Index == 1 ? soWeight : v.Index == 2 ? soDepth : soCheck;
  ToldIfOrderContradictsSection();
}

bool TBaseStlBeam::ReadDesignTextLine(const std::string& Line, const std::string& Value) {
  TBeamSteelData& d = *Data;
  const char c3 = Line.size() >= 3 ? Line[2] : '\0';
  switch (Line[1]) {
  case 'e':
    ReadSteelText("be", Line, Value, d.SpanEffLXP);
    return true;
  case 'f':
    ReadSteelText(c3 == '1' ? "bf1" : "bf2", Line, Value,
                  c3 == '1' ? d.CantR1EffLXP : d.CantR2EffLXP);
    return true;
  case 'l':
    ReadSteelText("bl", Line, Value, d.SpanMaxDefXP);
    return true;
  case 'm':
    ReadSteelText(c3 == '1' ? "bm1" : "bm2", Line, Value,
                  c3 == '1' ? d.CantR1MaxDefXP : d.CantR2MaxDefXP);
    return true;
  case 'u':
    ReadSteelText("bu", Line, Value, d.UseWhat);
    return true;
  default:
    return false;
  }
}

void TBaseStlBeam::ReadCheckSection(const std::string& Value) {
  TBeamSteelData& d = *Data;
  const std::string field = FieldNamed(SteelMemberStoredFields(), "bn").Field;
  d.Unread.Forget("bn");
  d.CheckSectionTextIdx = -1;
  if (TrimStr(Value).empty()) {
    // No name is no section to look for: told with the member's faults, not designed, kept.
    d.Unread.Refuse("bn", field, Value, "is not given");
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
    d.Unread.ReadLength("bn", Value, -1);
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
