// The timber member in the project file (its keyed lines inside the beam's block), in the XML
// export, in the quality-assurance file and in the project summary.
#include "beam/BeamLoadList.h"
#include "design/DataBearings.h"
#include "design/DesignNumbers.h"
#include "design/MemberRowRead.h"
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
  static const TStoredFieldTable fields = StoredFieldsOf(TFlitchBeam::Fields());
  return fields;
}

const TItemFieldTable<TFlitchBeam>& TFlitchBeam::Fields() {
  using B = TFlitchBeam;
  // A text the design evaluates (a size, a deflection limit), held as it stands: the design names
  // it when it cannot read it.
  const auto text = [](std::string TBeamTimberData::*Member) {
    return
        [Member](B& b, const TFieldValue&, const std::string& Text) { (*b.Data).*Member = Text; };
  };
  const auto heldText = [](std::string TBeamTimberData::*Member) {
    return [Member](B& b) { return (*b.Data).*Member; };
  };
  const auto whole = [](int TBeamTimberData::*Member) {
    return [Member](B& b, const TFieldValue& v, const std::string&) {
      if (v.Read)
        (*b.Data).*Member = static_cast<int>(v.Number);
    };
  };
  const auto heldWhole = [](int TBeamTimberData::*Member) {
    return [Member](B& b) { return std::to_string((*b.Data).*Member); };
  };
  // What the file gives on a choice's line, by its index.
  const auto choice = [](auto Set) {
    return [Set](B& b, const TFieldValue& v, const std::string&) {
      if (v.Read)
        Set(*b.Data, v.Index);
    };
  };
  static const TItemFieldTable<B> fields = {
      // The width opens a member's block: what follows sets the rest again.
      Bound<B>(
          StoredField("tb", "width", "Timber width", TFieldForm::Expression).Required(),
          [](B& b, const TFieldValue&, const std::string& Text) {
            TBeamTimberData& d = *b.Data;
            d.bXP = Text;
            d.fbXP.clear();
            d.fdXP.clear();
            d.Flitched = false;
            d.IsGlulam = false;
            d.Notes.clear();
            b.fBlankNoteHeld = false;
            b.SetEdited(true);
          },
          heldText(&TBeamTimberData::bXP))
          .InXml("Width", nullptr, false),
      Bound<B>(StoredField("td", "depth", "Timber depth", TFieldForm::Expression).Required(),
               text(&TBeamTimberData::dXP), heldText(&TBeamTimberData::dXP))
          .InXml("Depth", nullptr, false),
      Bound<B>(StoredField("te", "E-value", "Timber E-value", TFieldForm::Whole).Required(),
               whole(&TBeamTimberData::ENet), heldWhole(&TBeamTimberData::ENet)),
      // The grade's name, read after its number, decides the grade: its number is read for the
      // grade list that lacks the name.
      Bound<B>(
          StoredField("tg", "grade number", "Timber grade number", TFieldForm::Whole).Required(),
          [](B& b, const TFieldValue& v, const std::string&) {
            // A later line of the grade number gives it anew.
            b.Data->GradeNoReadFor = -1;
            if (v.Read) {
              b.Data->GradeNo = static_cast<int>(v.Number);
              b.TakeGlulamGradeFromGrade();
            }
          },
          [](B& b) {
            const TBeamTimberData& d = *b.Data;
            return d.GradeNo == d.GradeNoReadFor ? d.GradeNoAsRead : std::to_string(d.GradeNo);
          })
          .WithName(),
      // A grade the grade list does not hold is not designed as another grade.
      Bound<B>(
          StoredField("tn", "grade", "Timber grade", TFieldForm::Text)
              .CheckedBy([](const std::string& Text) {
                return TimberGrades().ListPos(Text) >= 0
                           ? std::string()
                           : "\"" + Text + "\" is not a grade of the timber grade list";
              }),
          [](B& b, const TFieldValue& v, const std::string& Text) {
            if (!v.Read)
              return;
            TBeamTimberData& d = *b.Data;
            // A number line without a number, or with a text that is none, leaves the grade
            // to the name, and goes back as read while the member keeps the grade the name
            // gave.
            const bool numberRefused = d.Unread.Holds("tg");
            d.GradeNoAsRead = d.Unread.Saved("tg", "");
            d.Unread.Forget("tg");
            d.GradeNo = TimberGrades().ListPos(Text);
            d.GradeNoReadFor = numberRefused ? d.GradeNo : -1;
            b.TakeGlulamGradeFromGrade();
          },
          [](B& b) { return TimberGradeAt(b.Data->GradeNo).GradeText; })
          .InXml("Grade", [](B& b) { return b.Data->GradeName(); }),
      // A deflection limit given no text limits nothing: the design tells it and does not design a
      // part the member has without one; a cantilever the member does not have uses none.
      Bound<B>(
          StoredField("tl", "span max def", "Timber span deflection limit", TFieldForm::Expression),
          text(&TBeamTimberData::SpanMaxDefXP), heldText(&TBeamTimberData::SpanMaxDefXP))
          .InXml("MaxDefSpan", nullptr, false),
      Bound<B>(StoredField("tm1", "cant max def", "Timber cantilever R1 deflection limit",
                           TFieldForm::Expression),
               text(&TBeamTimberData::CantR1MaxDefXP), heldText(&TBeamTimberData::CantR1MaxDefXP))
          .InXml("MaxDefCantR1", nullptr, false),
      Bound<B>(StoredField("tm2", "cant max def", "Timber cantilever R2 deflection limit",
                           TFieldForm::Expression),
               text(&TBeamTimberData::CantR2MaxDefXP), heldText(&TBeamTimberData::CantR2MaxDefXP))
          .InXml("MaxDefCantR2", nullptr, false),
      // K3 is one of the four factors the file writes (1.00, 1.25, 1.50, 1.75), read as the
      // number it is: "3.9", "-5" or nothing is no load-duration factor, not 1.00.
      Bound<B>(
          StoredField("tk", "k3 value", "Timber load-duration factor K3", TFieldForm::Number)
              .Required(),
          [](B& b, const TFieldValue& v, const std::string& Text) {
            TBeamTimberData& d = *b.Data;
            d.Wet = false;
            if (!v.Read)
              return;
            const double quarters = (static_cast<double>(static_cast<float>(v.Number)) - 1) * 4;
            if (quarters < 0 || quarters > 3 || quarters != std::round(quarters)) {
              d.Unread.Refuse("tk", "Timber load-duration factor K3", Text,
                              "is not 1.00, 1.25, 1.50 or 1.75");
              return;
            }
            d.K3value = static_cast<int>(quarters);
          },
          [](B& b) { return K3Text(b.Data->K3value); })
          .InXml("K3"),
      // The letter of the load class, "A" (domestic) to "I" (snow), as the file writes it.
      Bound<B>(StoredField("tllclass", "psi", "Timber load class", TFieldForm::Choice)
                   .OneOf({"A", "B", "C", "D", "E", "F", "G", "H", "I"})
                   .Required(),
               choice([](TBeamTimberData& d, int i) { d.LLClass = static_cast<TLLClass>(i); }),
               [](B& b) { return std::string(1, static_cast<char>('A' + b.Data->LLClass)); }),
      Bound<B>(StoredField("tw", "wet", "Timber wet flag", TFieldForm::Choice)
                   .OneOf({"0", "1"})
                   .Required(),
               choice([](TBeamTimberData& d, int i) { d.Wet = i == 1; }),
               [](B& b) { return std::string(b.Data->Wet ? "1" : "0"); })
          .InXml("Wet", [](B& b) { return BoolText(b.Data->Wet); }),
      // A details or flag percentage line without a value is a setting not given, read by the
      // member's reader of those (ReadSettingNotGiven); one with a value is read here.
      Bound<B>(StoredField("tq", "details", "Timber show details", TFieldForm::Choice)
                   .OneOf({"0", "1"})
                   .Required(),
               choice([](TBeamTimberData& d, int i) { d.ShowDetails = i == 1; }),
               [](B& b) { return b.Data->NotGiven.Written("tq", b.Data->ShowDetails ? "1" : "0"); })
          .InXml("ShowDetails", [](B& b) { return BoolText(b.Data->ShowDetails); }),
      // 0 is a load-sharing system, 1 to 4 members acting together.
      Bound<B>(
          StoredField(MembersKey, "number of members", "Timber number of members",
                      TFieldForm::Whole)
              .Required(),
          [](B& b, const TFieldValue& v, const std::string& Text) {
            b.PlaceAtLeast(MembersKey, v, Text, 0, b.Data->Members);
          },
          heldWhole(&TBeamTimberData::Members))
          .InXml("Members"),
      Bound<B>(StoredField("t?", "flag %", "Timber flag percentage", TFieldForm::Whole).Required(),
               whole(&TBeamTimberData::FlagIf),
               [](B& b) { return b.Data->NotGiven.Written("t?", std::to_string(b.Data->FlagIf)); })
          .InXml("Flag", [](B& b) { return std::to_string(b.Data->FlagIf); }),
      // A glulam member's line, written with the value 1: any other is told and kept as read, and
      // the member is not designed until it is corrected. The glulam lines are written while the
      // member is glulam, or its glulam line was refused (with the lines that followed it, as
      // read).
      Bound<B>(
          StoredField("tul", "Glulam", "Timber glulam flag", TFieldForm::Choice)
              .OneOf({"1"})
              .Required(),
          [](B& b, const TFieldValue& v, const std::string&) {
            if (!v.Read)
              return;
            b.Data->IsGlulam = true;
            // The grade read so far is the glulam member's grade until a glulam grade line
            // names another, and a grade line read after this one names it again: the member
            // has one grade, the one its save gives it (a block without its glulam grade line
            // is designed and named with the grade it gives).
            b.TakeGlulamGradeFromGrade();
          },
          [](B& b) { return b.Data->Unread.Saved("tul", "1"); })
          .WrittenWhen([](B& b) { return b.GlulamWritten(); })
          .InXml(
              "Glulam", [](B& b) { return BoolText(b.Data->IsGlulam); }, false),
      // The glulam grade by its name; a grade of the glulam names that the grade list does not
      // hold has another substituted for it, with a warning. No name is no glulam grade.
      Bound<B>(
          StoredField("tug", "Grade", "Glulam grade", TFieldForm::Text).CheckedBy(GlulamGradeFault),
          [](B& b, const TFieldValue& v, const std::string& Text) { b.ReadGlulamGrade(v, Text); },
          [](B& b) {
            // A grade refused, or substituted for one the list lacks, as the file named it
            // (the latter while it is the member's grade); otherwise the member's own grade,
            // which the line decides when it is read back: a member read without a glulam
            // grade line (or whose glulam line was refused) keeps its grade.
            const TBeamTimberData& d = *b.Data;
            const bool named = d.Unread.Holds("tug") &&
                               (d.GlulamGradeTextAs < 0 || d.GlulamGrade == d.GlulamGradeTextAs);
            return named ? d.Unread.Saved("tug", "") : TimberGradeAt(d.GradeNo).GradeText;
          })
          .WrittenWhen([](B& b) { return b.GlulamWritten(); }),
      Bound<B>(
          StoredField("tuct", "Lam count", "Glulam lamination count", TFieldForm::Whole).Required(),
          [](B& b, const TFieldValue& v, const std::string& Text) {
            b.PlaceAtLeast("tuct", v, Text, 1, b.Data->GlulamLamCt);
          },
          [](B& b) { return b.Data->Unread.Saved("tuct", std::to_string(b.Data->GlulamLamCt)); })
          .WrittenWhen([](B& b) { return b.GlulamWritten(); })
          .InXml("Laminations"),
      Bound<B>(
          StoredField("tuthk", "Lam thickness", "Glulam lamination thickness", TFieldForm::Whole)
              .Required(),
          [](B& b, const TFieldValue& v, const std::string& Text) {
            b.PlaceAtLeast("tuthk", v, Text, 1, b.Data->GlulamLamThk);
          },
          [](B& b) { return b.Data->Unread.Saved("tuthk", std::to_string(b.Data->GlulamLamThk)); })
          .WrittenWhen([](B& b) { return b.GlulamWritten(); })
          .InXml("LaminationThk"),
      // A flitch beam's line, written with no value: a value is told and kept as read, and the
      // member is not designed until it is corrected (the plate's lines that follow make it a
      // flitch beam all the same). The member writes it: a line without "=".
      Bound<B>(
          StoredField("tf", "is flitch beam", "Timber flitch beam flag", TFieldForm::Text)
              .CheckedBy([](const std::string& Text) {
                return Text.empty()
                           ? std::string()
                           : "\"" + Text + "\" is not empty: the line is written with no value";
              }),
          [](B& b, const TFieldValue& v, const std::string&) {
            if (v.Read)
              b.Data->Flitched = true;
          },
          nullptr)
          .InXml(
              "Flitched", [](B& b) { return BoolText(b.Data->Flitched); }, false),
      Bound<B>(
          StoredField("fb", "plate width", "Timber flitch plate thickness", TFieldForm::Expression)
              .Required(),
          [](B& b, const TFieldValue&, const std::string& Text) {
            b.Data->fbXP = Text;
            b.Data->Flitched = true;
          },
          heldText(&TBeamTimberData::fbXP))
          .InXml("FlitchPlateWidth", nullptr, false),
      // No depth is no plate: read as 0 it would be told only by the sheet, as a plate the depths
      // tried cannot take.
      Bound<B>(StoredField("fd", "plate depth", "Timber flitch plate depth", TFieldForm::Expression)
                   .Required(),
               text(&TBeamTimberData::fdXP), heldText(&TBeamTimberData::fdXP))
          .InXml("FlitchPlateDepth", nullptr, false),
      // No diameter is told as none given, as the member tells a block without its bolt line
      // (whose save gives the line without a value: a 0 would be read back as a diameter the file
      // never gave).
      Bound<B>(
          StoredField("fo", "bolt diameter", "Flitch bolt diameter", TFieldForm::Whole).Required(),
          [](B& b, const TFieldValue& v, const std::string& Text) {
            if (TrimStr(Text).empty())
              return;
            if (int read = 0; b.PlaceAtLeast("fo", v, Text, 1, read))
              b.Data->fBoltDiam = b.HeldBoltSize(read, "bolt diameter", 0, MaxFlitchBoltDiameter);
          },
          [](B& b) {
            return b.Data->fBoltDiam < 1 ? std::string() : std::to_string(b.Data->fBoltDiam);
          })
          .InXml("FlitchBoltDiam", [](B& b) { return std::to_string(b.Data->fBoltDiam); }),
      Bound<B>(
          StoredField("fs", "bolt offset", "Flitch bolt offset", TFieldForm::Whole).Required(),
          [](B& b, const TFieldValue& v, const std::string& Text) {
            if (int read = 0; b.PlaceAtLeast("fs", v, Text, 0, read))
              b.Data->fBoltOffset = b.HeldBoltSize(read, "bolt offset", 0, 10000);
          },
          heldWhole(&TBeamTimberData::fBoltOffset))
          .InXml("FlitchBoltOffset"),
      // A note line is any text, none included ("t/=" + the line, written without a label, by the
      // member's block of notes); the older files began the notes with "t(" and went on with "t)"
      // lines, the text after the key, read whole (written back whole as a "t/" line: a note cut
      // to its first characters would lose the rest without a word).
      Bound<B>(
          StoredField("t/", "timber note", "Timber note", TFieldForm::Text),
          [](B& b, const TFieldValue&, const std::string& Text) {
            AddNoteLineRead(b.Data->Notes, b.fBlankNoteHeld, UnescapeFreeText(Text));
          },
          nullptr),
      Bound<B>(
          StoredField("t(", "older note start", "Timber note", TFieldForm::Text),
          [](B& b, const TFieldValue&, const std::string& Text) {
            b.Data->Notes.clear();
            b.fBlankNoteHeld = false;
            if (!Text.empty())
              b.Data->Notes.push_back(UnescapeFreeText(Text));
          },
          nullptr),
      Bound<B>(
          StoredField("t)", "older note line", "Timber note", TFieldForm::Text),
          [](B& b, const TFieldValue&, const std::string& Text) {
            if (!Text.empty())
              b.Data->Notes.push_back(UnescapeFreeText(Text));
          },
          nullptr),
  };
  return fields;
}

bool TFlitchBeam::GlulamWritten() const {
  return Data->IsGlulam || Data->Unread.Holds("tul");
}

void TFlitchBeam::AddSaveLines(TStrings& ts) {
  TBeamTimberData& d = *Data;
  if (d.GradeNo < 0 || d.GradeNo >= TimberGradeCount()) {
    d.GradeNo = 0;
  }
  const TItemFieldTable<TFlitchBeam>& rows = Fields();
  const TStoredNumbers none;
  const auto noBlock = [](const TStoredField&) {};
  // A refused value of a field this member does not use (a glulam field of a solid member, a
  // plate or bolt of a member without plates) goes back as read all the same: nothing the file
  // held is dropped, and it is read as what it was (the member is not designed until it is
  // corrected).
  const TStoredFieldTable& fields = TimberMemberStoredFields();
  const auto unused = [&](bool Used, const std::string& Key) {
    if (!Used && d.Unread.Holds(Key))
      ts.push_back(StoredFieldLine(FieldNamed(fields, Key), d.Unread, ""));
  };
  ts.emplace_back();
  // A plate's line makes the member a flitch beam, and the width's line starts the member anew:
  // the plate lines of a member without plates (read before a width line that started it again,
  // or without a flitch line) go back before its width.
  unused(d.Flitched, "fb");
  unused(d.Flitched, "fd");
  // Each field's line from its row: the text read while it was refused, else what the member
  // holds (the glulam rows say themselves what they write back).
  AddItemFieldLines(ts, rows, *this, d.Unread, noBlock, {}, "tul");
  AddItemFieldLines(ts, rows, *this, none, noBlock, "tul", "tf");
  const bool glulam = GlulamWritten();
  unused(glulam, "tuct");
  unused(glulam, "tuthk");
  unused(glulam, "tug");
  // The flitch line is written with no value (a value refused is written back as read).
  const TStoredField& flitch = FieldNamed(fields, "tf");
  const std::string flitchLine = d.Unread.Holds("tf") ? StoredFieldLine(flitch, d.Unread, "")
                                                      : flitch.Key + " [" + flitch.Label + "]";
  if (!d.Flitched && d.Unread.Holds("tf"))
    ts.push_back(flitchLine);
  if (d.Flitched) {
    ts.emplace_back();
    ts.push_back(flitchLine);
    AddItemFieldLines(ts, rows, *this, d.Unread, noBlock, "fb", "t/");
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

namespace {

// The row a timber member's line is read by, known by the line's first characters as the file has
// always been read ("tll" is the load class, "tm" is followed by the end's number, "tu" by the
// glulam field's letter); "" for a line that no row reads.
std::string TimberRowKeyOf(const std::string& Line) {
  const char c2 = Line[1];
  const char c3 = Line.size() > 2 ? Line[2] : '\0';
  if (Line[0] == 'f')
    return std::string("bdos").find(c2) != std::string::npos ? std::string("f") + c2 : "";
  if (Line.starts_with(MembersKey))
    return MembersKey;
  switch (c2) {
  case 'b':
  case 'd':
  case 'e':
  case 'f':
  case 'g':
  case 'k':
  case 'n':
  case 'q':
  case 'w':
  case '?':
  case '/':
  case '(':
  case ')':
    return std::string("t") + c2;
  case 'l':
    return c3 == 'l' ? "tllclass" : "tl";
  case 'm':
    return c3 == '1' ? "tm1" : "tm2";
  case 'u':
    return c3 == 'c' ? "tuct" : c3 == 'l' ? "tul" : c3 == 't' ? "tuthk" : c3 == 'g' ? "tug" : "";
  default:
    return {};
  }
}

// The end of the sentence that tells a needed field given no text, where it is not "is not given".
std::string EmptyWhyOf(const std::string& Key) {
  if (Key == "te" || Key == "tg" || Key == "t?" || Key == MembersKey || Key == "tuct" ||
      Key == "tuthk" || Key == "fs")
    return "is not a whole number";
  if (Key == "tk")
    return "is not 1.00, 1.25, 1.50 or 1.75";
  if (Key == "tllclass")
    return "is not a letter A to I";
  if (Key == "tq" || Key == "tw")
    return "is not 0 or 1";
  if (Key == "tul")
    return "is not 1";
  return {};
}

} // namespace

void TFlitchBeam::Process(std::string& lcm) {
  if (lcm.size() < 2 || (lcm[0] != 'f' && lcm[0] != 't'))
    return;
  // Each reader takes the line, or leaves it: a line that none reads is handed back.
  if (lcm[0] == 't' && !lcm.starts_with(MembersKey) &&
      (ReadControlLine(lcm) || ReadSettingNotGiven(lcm)))
    return;
  const std::string key = TimberRowKeyOf(lcm);
  if (key.empty())
    return;
  ReadMemberRow(Fields(), *this, key, MemberLineValue(lcm, key), Data->Unread, Id(), {},
                EmptyWhyOf(key));
  lcm.clear();
}

bool TFlitchBeam::PlaceAtLeast(const std::string& Key, const TFieldValue& V,
                               const std::string& Text, int Least, int& Into) {
  // A count or size that must be at least Least (a flitch beam's bolts, a glulam member's
  // laminations): one that is not is refused as a word would be, and the member is not designed in
  // place of the one the file names. It is refused whatever the member is when the line is read:
  // a width line that starts the member again as another kind leaves the line unused, and its
  // save, which keeps the line as read, is read back as the same refusal.
  if (!V.Read)
    return false;
  const int read = static_cast<int>(V.Number);
  if (read < Least) {
    return Data->Unread.Refuse(Key, FieldNamed(TimberMemberStoredFields(), Key).Field, Text,
                               Least > 0 ? "must be greater than 0" : "cannot be negative");
  }
  Into = read;
  return true;
}

bool TFlitchBeam::ReadControlLine(std::string& lcm) {
  if (lcm[1] == '!') {
    SetEdited(true);
    lcm.clear();
    AutoSelect();
    return true;
  }
  // The width's line is "tb [width]"; any other "tb" line is a bearing's.
  if (lcm[1] != 'b' || (lcm.size() > 2 && lcm[2] == ' '))
    return false;
  if (TMemberBearings* b = Bearings())
    b->ProcessLine(lcm, DeadLive(), Id());
  lcm.clear();
  return true;
}

bool TFlitchBeam::ReadSettingNotGiven(std::string& lcm) {
  // A flag percentage or a details line without a value (or the older "tq+") is a setting the
  // member holds as not given, not a value refused.
  TBeamTimberData& d = *Data;
  const char c2 = lcm[1];
  if (c2 != '?' && c2 != 'q')
    return false;
  const std::string key = std::string("t") + c2;
  d.NotGiven.Forget(key);
  const bool plus = c2 == 'q' && lcm.size() > 2 && lcm[2] == '+';
  if (!plus && !TrimStr(FieldValueText(lcm)).empty())
    return false;
  const TStoredField& f = FieldNamed(TimberMemberStoredFields(), key);
  if (plus) {
    d.ShowDetails = true;
  } else {
    d.Unread.Forget(key);
    if (c2 == '?')
      d.NotGiven.ReadFlag("Beam " + std::to_string(Id()), f, d.FlagIf);
    else
      d.NotGiven.ReadDetails("Beam " + std::to_string(Id()), f, d.ShowDetails,
                             d.ShowDetails ? "1" : "0");
  }
  lcm.clear();
  return true;
}

void TFlitchBeam::TakeGlulamGradeFromGrade() {
  TBeamTimberData& d = *Data;
  if (const std::string grade = d.ListedGradeText(); d.IsGlulam && !grade.empty()) {
    d.GlulamGrade = GlulamGradeOfName(grade);
  }
}

void TFlitchBeam::ReadGlulamGrade(const TFieldValue& V, const std::string& Value) {
  TBeamTimberData& d = *Data;
  // A name that is no glulam grade is told and kept as read, not read as C24: the member is
  // not designed until it is corrected.
  d.GlulamGradeTextAs = -1;
  if (!V.Read) {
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
  d.Unread.KeepAsRead("tug", FieldNamed(TimberMemberStoredFields(), "tug").Field, Value);
  d.GlulamGradeTextAs = d.GlulamGrade;
  ShowTaskWarning("Item " + std::to_string(Id()) + ": Timber grade data error",
                  "Grade " + Value + " not found in timber data file. " + substitute +
                      " has been substituted",
                  "Data file: " + SettingText(cvTimberDataFile));
}

void TFlitchBeam::XMLSaveToNode(pugi::xml_node& Node) {
  const TBeamTimberData& d = *Data;
  // Each setting by the row that exports it, in the XML's own order: a number the file held that
  // was refused is exported as read, as the file gets it back.
  const auto attr = [&](const char* Name) {
    Node.append_attribute(Name) = ItemFieldXml(Fields(), *this, d.Unread, Name).c_str();
  };
  for (const char* name : {"Members", "Width", "Depth", "MaxDefSpan", "MaxDefCantR1",
                           "MaxDefCantR2", "Glulam", "Grade"})
    attr(name);
  if (d.IsGlulam)
    for (const char* name : {"Laminations", "LaminationThk"})
      attr(name);
  attr("Flitched");
  if (d.Flitched)
    for (const char* name :
         {"FlitchPlateWidth", "FlitchPlateDepth", "FlitchBoltDiam", "FlitchBoltOffset"})
      attr(name);
  attr("ShowDetails");
  Node.append_attribute("PrtPrjOps") = PrtPrjOps;
  attr("Flag");
  Node.append_attribute("NoteLines") = static_cast<int>(d.Notes.size());
  for (const char* name : {"K3", "Wet"})
    attr(name);
  if (TMemberBearings* b = Bearings())
    b->XMLSaveToNode(Node);
  pugi::xml_node notes = Node.append_child("NOTES");
  for (std::size_t i = 0; i < d.Notes.size(); ++i)
    notes.append_attribute(("Line_" + std::to_string(i + 1)).c_str()) = d.Notes[i].c_str();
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
