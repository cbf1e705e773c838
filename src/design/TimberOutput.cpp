// The timber member in the project file (its keyed lines inside the beam's block), in the XML
// export, in the quality-assurance file and in the project summary.
#include "beam/BeamLoadList.h"
#include "design/DataBearings.h"
#include "design/DesignNumbers.h"
#include "design/TimberBeamDesign.h"
#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/PassFail.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectFile.h"
#include "projects/StoredFields.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <stdexcept>
#include <vector>

namespace {

// The second character of the members key: "ð" (240 in the file's code page).
const std::string MembersKey = "t\xC3\xB0";

std::string K3Text(int K3value) {
  return FloatStrFixedDot(1 + 0.25 * K3value, 2, false);
}

} // namespace

const TStoredFieldTable& TimberMemberStoredFields() {
  // Sizes and deflection limits are expressions that the design reads (in D and L) and names when
  // it cannot; the grade's name decides the grade, its number that comes before it is read for
  // the grade list that lacks the name.
  static const TStoredFieldTable fields = {
      StoredField("tb", "width", "Timber width", TFieldForm::Expression).Required(),
      StoredField("td", "depth", "Timber depth", TFieldForm::Expression).Required(),
      StoredField("te", "E-value", "Timber E-value", TFieldForm::Whole).Required(),
      StoredField("tg", "grade number", "Timber grade number", TFieldForm::Whole).Required(),
      StoredField("tn", "grade", "Timber grade", TFieldForm::Text)
          .CheckedBy([](const std::string& Text) {
            return TimberGrades().ListPos(Text) >= 0
                       ? std::string()
                       : "\"" + Text + "\" is not a grade of the timber grade list";
          }),
      // A deflection limit given no text limits nothing: the design tells it and does not design a
      // part the member has without one; a cantilever the member does not have uses none.
      StoredField("tl", "span max def", "Timber span deflection limit", TFieldForm::Expression),
      StoredField("tm1", "cant max def", "Timber cantilever R1 deflection limit",
                  TFieldForm::Expression),
      StoredField("tm2", "cant max def", "Timber cantilever R2 deflection limit",
                  TFieldForm::Expression),
      StoredField("tk", "k3 value", "Timber load-duration factor K3", TFieldForm::Number)
          .Required(),
      StoredField("tllclass", "psi", "Timber load class", TFieldForm::Choice)
          .OneOf({"A", "B", "C", "D", "E", "F", "G", "H", "I"})
          .Required(),
      StoredField("tw", "wet", "Timber wet flag", TFieldForm::Choice).OneOf({"0", "1"}).Required(),
      StoredField("tq", "details", "Timber show details", TFieldForm::Choice)
          .OneOf({"0", "1"})
          .Required(),
      StoredField(MembersKey, "number of members", "Timber number of members", TFieldForm::Whole)
          .Required(),
      StoredField("t?", "flag %", "Timber flag percentage", TFieldForm::Whole).Required(),
      // A glulam member's line, written with the value 1.
      StoredField("tul", "Glulam", "Timber glulam flag", TFieldForm::Choice)
          .OneOf({"1"})
          .Required(),
      // The glulam grade by its name; a grade of the glulam names that the grade list does not
      // hold has another substituted for it, with a warning. No name is no glulam grade.
      StoredField("tug", "Grade", "Glulam grade", TFieldForm::Text).CheckedBy(GlulamGradeFault),
      StoredField("tuct", "Lam count", "Glulam lamination count", TFieldForm::Whole).Required(),
      StoredField("tuthk", "Lam thickness", "Glulam lamination thickness", TFieldForm::Whole)
          .Required(),
      // A flitch beam's line, written with no value.
      StoredField("tf", "is flitch beam", "Timber flitch beam flag", TFieldForm::Text)
          .CheckedBy([](const std::string& Text) {
            return Text.empty()
                       ? std::string()
                       : "\"" + Text + "\" is not empty: the line is written with no value";
          }),
      StoredField("fb", "plate width", "Timber flitch plate thickness", TFieldForm::Expression)
          .Required(),
      // No depth is no plate: read as 0 it would be told only by the sheet, as a plate the depths
      // tried cannot take.
      StoredField("fd", "plate depth", "Timber flitch plate depth", TFieldForm::Expression)
          .Required(),
      StoredField("fo", "bolt diameter", "Flitch bolt diameter", TFieldForm::Whole).Required(),
      StoredField("fs", "bolt offset", "Flitch bolt offset", TFieldForm::Whole).Required(),
      // A note line is any text, none included ("t/=" + the line, written without a label); the
      // older files began the notes with "t(" and went on with "t)" lines, the text after the key.
      StoredField("t/", "timber note", "Timber note", TFieldForm::Text),
      StoredField("t(", "older note start", "Timber note", TFieldForm::Text),
      StoredField("t)", "older note line", "Timber note", TFieldForm::Text),
  };
  return fields;
}

void TFlitchBeam::AddSaveLines(TStrings& ts) {
  TBeamTimberData& d = *Data;
  if (d.GradeNo < 0 || d.GradeNo >= TimberGradeCount()) {
    d.GradeNo = 0;
  }
  const TStoredFieldTable& fields = TimberMemberStoredFields();
  // A field's line: the text read while it was refused, else what the member holds.
  const auto line = [&](const std::string& Key, const std::string& Written) {
    return StoredFieldLine(FieldNamed(fields, Key), d.Unread, Written);
  };
  const auto whole = [&](const std::string& Key, int Value) {
    return line(Key, std::to_string(Value));
  };
  ts.emplace_back();
  ts.push_back(line("tb", d.bXP));
  ts.push_back(line("td", d.dXP));
  ts.push_back(whole("te", d.ENet));
  // The grade's name, read after its number, decides the grade.
  AddNumberAndNameLines(ts, d.Unread, FieldNamed(fields, "tg"),
                        d.GradeNo == d.GradeNoReadFor ? d.GradeNoAsRead : std::to_string(d.GradeNo),
                        FieldNamed(fields, "tn"), TimberGradeAt(d.GradeNo).GradeText);
  ts.push_back(line("tl", d.SpanMaxDefXP));
  ts.push_back(line("tm1", d.CantR1MaxDefXP));
  ts.push_back(line("tm2", d.CantR2MaxDefXP));
  ts.push_back(line("tk", K3Text(d.K3value)));
  ts.push_back(line("tllclass", std::string(1, static_cast<char>('A' + d.LLClass))));
  ts.push_back(line("tw", d.Wet ? "1" : "0"));
  ts.push_back(line("tq", d.NotGiven.Written("tq", d.ShowDetails ? "1" : "0")));
  ts.push_back(whole(MembersKey, d.Members));
  ts.push_back(line("t?", d.NotGiven.Written("t?", std::to_string(d.FlagIf))));
  // A refused number of a field this member does not use (a glulam field of a solid member, a
  // bolt of a member without plates) goes back as read all the same: nothing the file held is
  // dropped, and it is read as what it was.
  const auto unused = [&](bool Used, const std::string& Key) {
    if (!Used && d.Unread.Holds(Key))
      ts.push_back(line(Key, ""));
  };
  // A glulam line refused is written back with the glulam lines that followed it, as read.
  const bool glulam = d.IsGlulam || d.Unread.Holds("tul");
  if (glulam) {
    ts.push_back(line("tul", "1"));
    // A grade refused, or substituted for one the list lacks, as the file named it (the latter
    // while it is the member's grade).
    const bool named =
        d.Unread.Holds("tug") && (d.GlulamGradeTextAs < 0 || d.GlulamGrade == d.GlulamGradeTextAs);
    // Otherwise the member's own grade, which the line decides when it is read back: a member
    // read without a glulam grade line (or whose glulam line was refused) keeps its grade.
    ts.push_back(
        StoredFieldLine(FieldNamed(fields, "tug"),
                        named ? d.Unread.Saved("tug", "") : TimberGradeAt(d.GradeNo).GradeText));
    ts.push_back(whole("tuct", d.GlulamLamCt));
    ts.push_back(whole("tuthk", d.GlulamLamThk));
  }
  unused(glulam, "tuct");
  unused(glulam, "tuthk");
  unused(glulam, "tug");
  // The flitch line is written with no value (a value refused is written back as read).
  const TStoredField& flitch = FieldNamed(fields, "tf");
  const std::string flitchLine =
      d.Unread.Holds("tf") ? line("tf", "") : flitch.Key + " [" + flitch.Label + "]";
  if (!d.Flitched && d.Unread.Holds("tf"))
    ts.push_back(flitchLine);
  if (d.Flitched) {
    ts.emplace_back();
    ts.push_back(flitchLine);
    ts.push_back(line("fb", d.fbXP));
    ts.push_back(line("fd", d.fdXP));
    // No diameter given (a block without its bolt line) is written as none: a 0 would be read
    // back as a diameter the file never gave.
    ts.push_back(d.fBoltDiam < 1 ? line("fo", "") : whole("fo", d.fBoltDiam));
    ts.push_back(whole("fs", d.fBoltOffset));
  }
  unused(d.Flitched, "fo");
  unused(d.Flitched, "fs");
  ts.emplace_back();
  // Notes are escaped, since the line queue cuts lines at ";".
  // The note line is written without its label: "t/=" and the note.
  const TStoredField note = FieldNamed(fields, "t/").LabelledAs("");
  if (d.Notes.empty()) {
    ts.push_back(StoredFieldLine(note, ""));
  } else {
    // The heading comes before notes with a text: notes of lines without text (read from a file
    // without a heading, which the reader skips) go back as they were read.
    if (std::any_of(d.Notes.begin(), d.Notes.end(),
                    [](const std::string& n) { return !n.empty(); })) {
      ts.emplace_back("{timber notes}");
    }
    for (const std::string& n : d.Notes) {
      ts.push_back(StoredFieldLine(note, EscapeFreeText(n)));
    }
  }
  if (TMemberBearings* b = Bearings()) {
    b->AddSaveLines(DeadLive(), ts);
  }
}

// Bolt sizes size the hole and edge-distance sums of the bolting check: a number from a file
// beyond any real bolt is held to the nearest sensible size, with a message.
int TFlitchBeam::HeldBoltSize(int read, const char* What, int Least, int Most) {
  const int held = std::clamp(read, Least, Most);
  if (held != read)
    ShowTaskWarning("Error",
                    "Item " + std::to_string(Id()) + " invalid " + What + " " +
                        std::to_string(read) +
                        " mm in the project file. This has been changed to " +
                        std::to_string(held) + " mm - please correct if necessary",
                    Loads ? Loads->Location() : std::string());
  return held;
}

void TFlitchBeam::Process(std::string& lcm) {
  if (lcm.size() < 2) {
    return;
  }
  if (lcm[0] == 'f') {
    if (ReadPlateLine(lcm)) {
      lcm.clear();
    }
    return;
  }
  if (lcm[0] != 't') {
    return;
  }
  if (lcm.starts_with(MembersKey)) {
    // 0 is a load-sharing system, 1 to 4 members acting together.
    ReadAtLeast(MembersKey, FieldValueText(lcm), 0, true, Data->Members);
    lcm.clear();
    return;
  }
  if (ReadControlLine(lcm)) {
    return;
  }
  // Each reader takes the line, or leaves it: a line that none reads is handed back.
  const std::string value = FieldValueText(lcm);
  if (ReadNoteLine(lcm) || ReadSizeLine(lcm, value) || ReadGradeLine(lcm, value) ||
      ReadSettingLine(lcm, value)) {
    lcm.clear();
  }
}

TFieldValue TFlitchBeam::ReadTimberField(const std::string& Key, const std::string& Value,
                                         const std::string& Empty) {
  // A field read by its row (a line is known by its first characters, as the file has always been
  // read): a text that is no value of it is kept as read, and the member is not designed until it
  // is corrected; the beam tells it once its block is read.
  return KeepStoredField(FieldNamed(TimberMemberStoredFields(), Key), Value, Data->Unread,
                         "Beam " + std::to_string(Id()), true, {}, Empty);
}

bool TFlitchBeam::ReadWhole(const std::string& Key, const std::string& Value, int& Into) {
  const TFieldValue v = ReadTimberField(Key, Value, "is not a whole number");
  if (v.Read) {
    Into = static_cast<int>(v.Number);
  }
  return v.Read;
}

void TFlitchBeam::ReadTimberText(const std::string& Key, const std::string& Value,
                                 std::string& Into) {
  // A text held as it stands: the design evaluates it and names it when it cannot.
  ReadTimberField(Key, Value, {});
  Into = Value;
}

bool TFlitchBeam::ReadAtLeast(const std::string& Key, const std::string& Value, int Least,
                              bool Used, int& Into) {
  // A count or size that must be at least Least where the member uses it (a flitch beam's bolts, a
  // glulam member's laminations; the lines that make it one come first): one that is not is
  // refused as a word would be, and the member is not designed in place of the one the file names.
  int read = 0;
  if (!ReadWhole(Key, Value, read)) {
    return false;
  }
  if (Used && read < Least) {
    return Data->Unread.Refuse(Key, FieldNamed(TimberMemberStoredFields(), Key).Field, Value,
                               Least > 0 ? "must be greater than 0" : "cannot be negative");
  }
  Into = read;
  return true;
}

bool TFlitchBeam::ReadPlateLine(const std::string& Line) {
  TBeamTimberData& d = *Data;
  const std::string value = FieldValueText(Line);
  switch (Line[1]) {
  case 'b':
    ReadTimberText("fb", value, d.fbXP);
    d.Flitched = true;
    return true;
  case 'd':
    ReadTimberText("fd", value, d.fdXP);
    return true;
  case 'o':
    // No diameter is told as none given, as the member tells a block without its bolt line (whose
    // save gives the line without a value).
    if (TrimStr(value).empty())
      ReadTimberField("fo", value, {});
    else if (int read = 0; ReadAtLeast("fo", value, 1, d.Flitched, read)) {
      d.fBoltDiam = HeldBoltSize(read, "bolt diameter", 0, MaxFlitchBoltDiameter);
    }
    return true;
  case 's':
    if (int read = 0; ReadAtLeast("fs", value, 0, true, read)) {
      d.fBoltOffset = HeldBoltSize(read, "bolt offset", 0, 10000);
    }
    return true;
  default:
    return false;
  }
}

bool TFlitchBeam::ReadControlLine(std::string& lcm) {
  TBeamTimberData& d = *Data;
  const char c3 = lcm.size() > 2 ? lcm[2] : '\0';
  if (lcm[1] == '!') {
    SetEdited(true);
    lcm.clear();
    AutoSelect();
    return true;
  }
  if (lcm[1] != 'b') {
    return false;
  }
  if (c3 == ' ') {
    // The width opens a member's block: what follows sets the rest again.
    ReadTimberText("tb", FieldValueText(lcm), d.bXP);
    d.fbXP.clear();
    d.fdXP.clear();
    d.Flitched = false;
    d.IsGlulam = false;
    d.Notes.clear();
    fBlankNoteHeld = false;
    SetEdited(true);
  } else if (TMemberBearings* b = Bearings()) {
    b->ProcessLine(lcm, DeadLive(), Id());
  }
  lcm.clear();
  return true;
}

bool TFlitchBeam::ReadNoteLine(const std::string& Line) {
  TBeamTimberData& d = *Data;
  const char c2 = Line[1];
  if (c2 == '/') {
    KeepStoredField(FieldNamed(TimberMemberStoredFields(), "t/"), FreeTextValue(Line), d.Unread,
                    "Beam " + std::to_string(Id()));
    AddNoteLineRead(d.Notes, fBlankNoteHeld, UnescapeFreeText(FreeTextValue(Line)));
    return true;
  }
  if (c2 != '(' && c2 != ')') {
    return false;
  }
  // An older note line: its text after the key, read whole (it is written back whole as a "t/"
  // line: a note cut to its first characters would lose the rest without a word).
  const std::string note = Line.substr(2);
  KeepStoredField(FieldNamed(TimberMemberStoredFields(), std::string("t") + c2), note, d.Unread,
                  "Beam " + std::to_string(Id()));
  if (c2 == '(') {
    d.Notes.clear();
    fBlankNoteHeld = false;
  }
  if (!note.empty()) {
    d.Notes.push_back(UnescapeFreeText(note));
  }
  return true;
}

bool TFlitchBeam::ReadSizeLine(const std::string& Line, const std::string& Value) {
  TBeamTimberData& d = *Data;
  const char c3 = Line.size() > 2 ? Line[2] : '\0';
  switch (Line[1]) {
  case 'd':
    ReadTimberText("td", Value, d.dXP);
    return true;
  case 'f':
    // Written with no value: a value is told and kept as read, and the member is not designed
    // until it is corrected (the plate's lines that follow make it a flitch beam all the same).
    if (ReadTimberField("tf", Value, {}).Read) {
      d.Flitched = true;
    }
    return true;
  case 'u':
    switch (c3) {
    case 'c':
      ReadAtLeast("tuct", Value, 1, d.IsGlulam, d.GlulamLamCt);
      return true;
    case 'l':
      // Written with the value 1: any other is told and kept as read, and the member is not
      // designed until it is corrected.
      if (ReadTimberField("tul", Value, "is not 1").Read) {
        d.IsGlulam = true;
        // The grade read so far is the glulam member's grade until a glulam grade line names
        // another, and a grade line read after this one names it again: the member has one
        // grade, the one its save gives it (a block without its glulam grade line is designed
        // and named with the grade it gives).
        TakeGlulamGradeFromGrade();
      }
      return true;
    case 't':
      ReadAtLeast("tuthk", Value, 1, d.IsGlulam, d.GlulamLamThk);
      return true;
    default:
      return false; // the glulam grade, or no line of the member
    }
  default:
    return false;
  }
}

bool TFlitchBeam::ReadGradeLine(const std::string& Line, const std::string& Value) {
  TBeamTimberData& d = *Data;
  switch (Line[1]) {
  case 'g':
    // A later line of the grade number gives it anew.
    d.GradeNoReadFor = -1;
    if (ReadWhole("tg", Value, d.GradeNo)) {
      TakeGlulamGradeFromGrade();
    }
    return true;
  case 'n': {
    // The grade's name, which follows its number in the block, decides the grade: a grade the
    // grade list does not hold is not designed as another grade.
    if (!ReadTimberField("tn", Value, {}).Read) {
      return true;
    }
    // A number line without a number, or with a text that is none, leaves the grade to the name,
    // and goes back as read while the member keeps the grade the name gave.
    const bool numberRefused = d.Unread.Holds("tg");
    d.GradeNoAsRead = d.Unread.Saved("tg", "");
    d.Unread.Forget("tg");
    d.GradeNo = TimberGrades().ListPos(Value);
    d.GradeNoReadFor = numberRefused ? d.GradeNo : -1;
    TakeGlulamGradeFromGrade();
    return true;
  }
  case 'u':
    if (Line.size() > 2 && Line[2] == 'g') {
      ReadGlulamGrade(Value);
      return true;
    }
    return false;
  default:
    return false;
  }
}

void TFlitchBeam::TakeGlulamGradeFromGrade() {
  TBeamTimberData& d = *Data;
  if (const std::string grade = d.ListedGradeText(); d.IsGlulam && !grade.empty()) {
    d.GlulamGrade = GlulamGradeOfName(grade);
  }
}

void TFlitchBeam::ReadGlulamGrade(const std::string& Value) {
  TBeamTimberData& d = *Data;
  // A name that is no glulam grade is told and kept as read, not read as C24: the member is
  // not designed until it is corrected.
  d.GlulamGradeTextAs = -1;
  if (!ReadTimberField("tug", Value, {}).Read) {
    return;
  }
  TTimberList& list = TimberGrades();
  int pos = list.ListPos(Value);
  if (pos >= 0) {
    d.GlulamGrade = GlulamGradeOfName(Value);
    d.GradeNo = pos;
    return;
  }
  std::string substitute = "C24";
  pos = list.ListPos(substitute);
  if (pos < 0) {
    substitute = "C16";
    pos = std::max(list.ListPos(substitute), 0);
  }
  d.GradeNo = pos;
  d.GlulamGrade = GlulamGradeOfName(substitute);
  // The file keeps the grade it named while the member is of the grade substituted, so that
  // a grade list that holds it again designs with it again. The name (never a number) is
  // kept as a text that is no fault: the member is designed with the grade substituted.
  d.Unread.ReadLength("tug", Value, -1);
  d.GlulamGradeTextAs = d.GlulamGrade;
  ShowTaskWarning("Item " + std::to_string(Id()) + ": Timber grade data error",
                  "Grade " + Value + " not found in timber data file. " + substitute +
                      " has been substituted",
                  "Data file: " + SettingText(cvTimberDataFile));
}

bool TFlitchBeam::ReadSettingLine(const std::string& Line, const std::string& Value) {
  TBeamTimberData& d = *Data;
  const char c3 = Line.size() > 2 ? Line[2] : '\0';
  switch (Line[1]) {
  case '?':
    d.NotGiven.Forget("t?");
    if (TrimStr(Value).empty()) {
      d.Unread.Forget("t?");
      d.NotGiven.ReadFlag("Beam " + std::to_string(Id()),
                          FieldNamed(TimberMemberStoredFields(), "t?"), d.FlagIf);
    } else {
      ReadWhole("t?", Value, d.FlagIf);
    }
    return true;
  case 'e':
    ReadWhole("te", Value, d.ENet);
    return true;
  case 'k':
    ReadK3(Value);
    return true;
  case 'l':
    if (c3 == 'l') {
      // The letter of the load class, "A" (domestic) to "I" (snow), as the file writes it.
      if (const TFieldValue v = ReadTimberField("tllclass", Value, "is not a letter A to I");
          v.Read) {
        d.LLClass = static_cast<TLLClass>(v.Index);
      }
    } else {
      ReadTimberText("tl", Value, d.SpanMaxDefXP);
    }
    return true;
  case 'm':
    ReadTimberText(c3 == '1' ? "tm1" : "tm2", Value,
                   c3 == '1' ? d.CantR1MaxDefXP : d.CantR2MaxDefXP);
    return true;
  case 'q':
    d.NotGiven.Forget("tq");
    if (c3 == '+') {
      d.ShowDetails = true;
    } else if (TrimStr(Value).empty()) {
      d.Unread.Forget("tq");
      d.NotGiven.ReadDetails("Beam " + std::to_string(Id()),
                             FieldNamed(TimberMemberStoredFields(), "tq"), d.ShowDetails,
                             d.ShowDetails ? "1" : "0");
    } else if (const TFieldValue v = ReadTimberField("tq", Value, "is not 0 or 1"); v.Read) {
      d.ShowDetails = v.Index == 1;
    }
    return true;
  case 'w':
    if (const TFieldValue v = ReadTimberField("tw", Value, "is not 0 or 1"); v.Read) {
      d.Wet = v.Index == 1;
    }
    return true;
  default:
    return false;
  }
}

void TFlitchBeam::ReadK3(const std::string& Value) {
  TBeamTimberData& d = *Data;
  d.Wet = false;
  // K3 is one of the four factors the file writes (1.00, 1.25, 1.50, 1.75), read as the number
  // it is: "3.9", "-5" or nothing is no load-duration factor, not 1.00.
  const TFieldValue v = ReadTimberField("tk", Value, "is not 1.00, 1.25, 1.50 or 1.75");
  if (!v.Read) {
    return;
  }
  const double quarters = (static_cast<double>(static_cast<float>(v.Number)) - 1) * 4;
  if (quarters < 0 || quarters > 3 || quarters != std::round(quarters)) {
    d.Unread.Refuse("tk", "Timber load-duration factor K3", Value,
                    "is not 1.00, 1.25, 1.50 or 1.75");
    return;
  }
  d.K3value = static_cast<int>(quarters);
}

void TFlitchBeam::XMLSaveToNode(pugi::xml_node& Node) {
  TBaseTimBeam::XMLSaveToNode(Node);
  Node.append_attribute("K3") = Data->Unread.Saved("tk", K3Text(Data->K3value)).c_str();
  Node.append_attribute("Wet") = Data->Unread.Saved("tw", BoolText(Data->Wet)).c_str();
}

void TFlitchBeam::AddQALines(TStrings& ts) {
  AutoSelect();
  const std::string P = std::to_string(UniqueId()) + ",";
  const auto add = [&](const std::string& key, float value) {
    ts.push_back(P + key + QANumberText(value));
  };
  // The name is the screen's; the QA file holds numbers in file form under every locale.
  ts.push_back(P + "Tim size," + TypedTextToStored(StripTextCodes(Name())));
  add("Tim mom cap,", QAMomCap);
  add("Tim shear cap,", QAShearCap);
  add("Tim span def,", fQABMSpanDef);
  add("Tim shear def,", fQAShrDef);
  if (Loads != nullptr && Loads->IsBeam()) {
    add("Tim total def,", fQASpanTotDef);
  }
  if (Loads != nullptr && Loads->IsLHCantBeam()) {
    add("Tim LH cant def,", fQALHCantTotDef);
  }
  if (Loads != nullptr && (Loads->IsRHCantBeam() || Loads->IsCantOnly())) {
    add("Tim RH cant def,", fQARHCantTotDef);
  }
  add("Tim fbc,", QAfbc);
  add("Tim pbc,", QApbc);
  // The shear stresses have keys of their own.
  add("Tim fs,", QAfs);
  add("Tim ps,", QAps);
  TMemberBearings* b = Bearings();
  for (int n = 1; n <= 2; ++n) {
    const std::string key = "Tim Bear R" + std::to_string(n);
    const int type = b != nullptr ? b->BearingType(n) : 0;
    ts.push_back(P + key + " type," + BearingTypeName(type));
    if (b == nullptr || (type != 2 && type != 3)) {
      continue;
    }
    add(key + " masonry,", b->MasonryStress(n));
    ts.push_back(P + key + " length," + std::to_string(b->BearLen(n)));
    ts.push_back(P + key + " width," + std::to_string(b->BearWid(n)));
    if (type == 3) {
      add(key + " req thk,", b->ReqdThk(n));
      add(key + " plate thk,", static_cast<float>(b->BearHt(n)));
    }
  }
}

void TFlitchBeam::AddSummaryLines(TStrings& ts) {
  const bool steelAndTimber = SendToMainWindow(WM_GETITEMKIND, Id(), 0) == whStlTimBeam;
  if (const std::string why = NotDesignedWhy(); !why.empty()) {
    // No member to use and no bearing designed: the summary says why instead, as the steel does.
    ts.push_back("<!><e>" + std::string(steelAndTimber ? "or not designed: " : "Not designed: ") +
                 why);
    if (PrjInfo.SummaryNotes)
      MergeTaggedNotes(Data->Notes, &ts, 2, false);
    return;
  }
  ts.push_back("<!>" + std::string(steelAndTimber ? "or " : "Use ") + Name());
  AddBearingSummaryLines(Bearings(), PrjInfo.SummaryNotes, ts);
  if (MemberFails()) {
    ts.push_back("<!><e>" + FailMsg(0));
  }
  if (PrjInfo.SummaryNotes) {
    MergeTaggedNotes(Data->Notes, &ts, 2, false);
  }
}
