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

// Notes are escaped, since the line queue cuts lines at ";".
std::string NoteOut(const std::string& s) {
  return EscapeFreeText(s);
}
std::string NoteIn(const std::string& s) {
  return UnescapeFreeText(s);
}

// An empty value is none of the values a stored field is written as: it is refused (told and
// kept as read, the member not designed), never read as 0 or as the first choice.
bool RefusedEmpty(TStoredNumbers& Unread, const std::string& Key, const std::string& Field,
                  const std::string& Value, const std::string& Why) {
  if (!TrimStr(Value).empty())
    return false;
  Unread.Refuse(Key, Field, Value, Why);
  return true;
}

} // namespace

void TFlitchBeam::AddSaveLines(TStrings& ts) {
  TBeamTimberData& d = *Data;
  if (d.GradeNo < 0 || d.GradeNo >= TimberGradeCount()) {
    d.GradeNo = 0;
  }
  ts.emplace_back();
  ts.push_back("tb [width]=" + d.bXP);
  ts.push_back("td [depth]=" + d.dXP);
  // A number read as no number goes back as it was read.
  const auto whole = [&d](const std::string& Key, int Value) {
    return d.Unread.Saved(Key, std::to_string(Value));
  };
  ts.push_back("te [E-value]=" + whole("te", d.ENet));
  ts.push_back("tg [grade number]=" + whole("tg", d.GradeNo));
  ts.push_back("tn [grade]=" + d.Unread.Saved("tn", TimberGradeAt(d.GradeNo).Spec));
  ts.push_back("tl [span max def]=" + d.SpanMaxDefXP);
  ts.push_back("tm1 [cant max def]=" + d.CantR1MaxDefXP);
  ts.push_back("tm2 [cant max def]=" + d.CantR2MaxDefXP);
  ts.push_back("tk [k3 value]=" + d.Unread.Saved("tk", K3Text(d.K3value)));
  ts.push_back("tllclass [psi]=" +
               d.Unread.Saved("tllclass", std::string(1, static_cast<char>('A' + d.LLClass))));
  ts.push_back("tw [wet]=" + d.Unread.Saved("tw", d.Wet ? "1" : "0"));
  ts.push_back("tq [details]=" + d.Unread.Saved("tq", d.ShowDetails ? "1" : "0"));
  ts.push_back(MembersKey + " [number of members]=" + whole(MembersKey, d.Members));
  ts.push_back("t? [flag %]=" + whole("t?", d.FlagIf));
  // A refused number of a field this member does not use (a glulam field of a solid member, a
  // bolt of a member without plates) goes back as read all the same: nothing the file held is
  // dropped, and it is read as what it was.
  const auto unused = [&](bool Used, const std::string& Key, const std::string& Line) {
    if (!Used && d.Unread.Holds(Key))
      ts.push_back(Line + d.Unread.Saved(Key, ""));
  };
  if (d.IsGlulam) {
    ts.emplace_back("tul [Glulam]=1");
    ts.push_back("tug [Grade]=" + GlulamGradeName(d.GlulamGrade));
    ts.push_back("tuct [Lam count]=" + whole("tuct", d.GlulamLamCt));
    ts.push_back("tuthk [Lam thickness]=" + whole("tuthk", d.GlulamLamThk));
  }
  unused(d.IsGlulam, "tuct", "tuct [Lam count]=");
  unused(d.IsGlulam, "tuthk", "tuthk [Lam thickness]=");
  if (d.Flitched) {
    ts.emplace_back();
    ts.emplace_back("tf [is flitch beam]");
    ts.push_back("fb [plate width]=" + d.fbXP);
    ts.push_back("fd [plate depth]=" + d.fdXP);
    ts.push_back("fo [bolt diameter]=" + whole("fo", d.fBoltDiam));
    ts.push_back("fs [bolt offset]=" + whole("fs", d.fBoltOffset));
  }
  unused(d.Flitched, "fo", "fo [bolt diameter]=");
  unused(d.Flitched, "fs", "fs [bolt offset]=");
  ts.emplace_back();
  if (d.Notes.empty()) {
    ts.emplace_back("t/=");
  } else {
    ts.emplace_back("{timber notes}");
    for (const std::string& n : d.Notes) {
      ts.push_back("t/=" + NoteOut(n));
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
  TBeamTimberData& d = *Data;
  const std::string value = FieldValueText(lcm);
  const char c2 = lcm[1];
  const char c3 = lcm.size() > 2 ? lcm[2] : '\0';
  // A whole number of the line keyed Key, read whole: one that is not is kept as read, and the
  // member is not designed until it is corrected.
  const auto whole = [&](const std::string& Key, const char* Field, int& Into) {
    return !RefusedEmpty(d.Unread, Key, Field, value, "is not a whole number") &&
           d.Unread.ReadWhole(Key, Field, value, Into);
  };
  // A count or size that must be at least Least where the member uses it (a flitch beam's bolts, a
  // glulam member's laminations; the lines that make it one come first): one that is not is
  // refused as a word would be, and the member is not designed in place of the one the file names.
  const auto atLeast = [&](const std::string& Key, const char* Field, int Least, bool Used,
                           int& Into) {
    int read = 0;
    if (!whole(Key, Field, read))
      return false;
    if (Used && read < Least)
      return d.Unread.Refuse(Key, Field, value,
                             Least > 0 ? "must be greater than 0" : "cannot be negative");
    Into = read;
    return true;
  };
  if (lcm[0] == 'f') {
    switch (c2) {
    case 'b':
      d.fbXP = value;
      d.Flitched = true;
      break;
    case 'd':
      d.fdXP = value;
      break;
    case 'o':
      if (int read = 0; atLeast("fo", "Flitch bolt diameter", 1, d.Flitched, read))
        d.fBoltDiam = HeldBoltSize(read, "bolt diameter", 0, 100);
      break;
    case 's':
      if (int read = 0; whole("fs", "Flitch bolt offset", read))
        d.fBoltOffset = HeldBoltSize(read, "bolt offset", 0, 10000);
      break;
    default:
      return;
    }
    lcm.clear();
    return;
  }
  if (lcm[0] != 't') {
    return;
  }
  if (lcm.starts_with(MembersKey)) {
    // 0 is a load-sharing system, 1 to 4 members acting together.
    atLeast(MembersKey, "Timber number of members", 0, true, d.Members);
    lcm.clear();
    return;
  }
  switch (c2) {
  case '!':
    SetEdited(true);
    lcm.clear();
    AutoSelect();
    return;
  case '(':
    d.Notes.clear();
    if (lcm.size() >= 3) {
      d.Notes.push_back(NoteIn(FirstChars(lcm.substr(2), 255)));
    }
    break;
  case ')':
    if (lcm.size() >= 3) {
      d.Notes.push_back(NoteIn(FirstChars(lcm.substr(2), 255)));
    }
    break;
  case '/':
    if (!(FreeTextValue(lcm).empty() && d.Notes.empty())) {
      d.Notes.push_back(NoteIn(FreeTextValue(lcm)));
    }
    break;
  case '?':
    whole("t?", "Timber flag percentage", d.FlagIf);
    break;
  case 'b':
    if (c3 == ' ') {
      // The width opens a member's block: what follows sets the rest again.
      d.bXP = value;
      d.fbXP.clear();
      d.fdXP.clear();
      d.Flitched = false;
      d.IsGlulam = false;
      d.Notes.clear();
      SetEdited(true);
    } else if (TMemberBearings* b = Bearings()) {
      b->ProcessLine(lcm, DeadLive(), Id());
    }
    break;
  case 'd':
    d.dXP = value;
    break;
  case 'e':
    whole("te", "Timber E-value", d.ENet);
    break;
  case 'f':
    d.Flitched = true;
    break;
  case 'g':
    whole("tg", "Timber grade number", d.GradeNo);
    break;
  case 'k': {
    d.Wet = false;
    // K3 is one of the four factors the file writes (1.00, 1.25, 1.50, 1.75), read as the number
    // it is: "3.9", "-5" or nothing is no load-duration factor, not 1.00.
    float k3 = 0;
    if (!d.Unread.ReadNumber("tk", "Timber load-duration factor K3", value, k3))
      break;
    const double quarters = (static_cast<double>(k3) - 1) * 4;
    if (TrimStr(value).empty() || quarters < 0 || quarters > 3 ||
        quarters != std::round(quarters)) {
      d.Unread.Refuse("tk", "Timber load-duration factor K3", value,
                      "is not 1.00, 1.25, 1.50 or 1.75");
      break;
    }
    d.Unread.Forget("tk");
    d.K3value = static_cast<int>(quarters);
    break;
  }
  case 'l':
    if (c3 == 'l') {
      // The letter of the load class, "A" (domestic) to "I" (snow), as the file writes it.
      static const std::vector<std::string> Letters = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
      if (TrimStr(value).empty())
        d.Unread.Refuse("tllclass", "Timber load class", value, "is not a letter A to I");
      else if (int cls = 0;
               d.Unread.ReadChoice("tllclass", "Timber load class", value, Letters, cls))
        d.LLClass = static_cast<TLLClass>(cls);
    } else {
      d.SpanMaxDefXP = value;
    }
    break;
  case 'm':
    (c3 == '1' ? d.CantR1MaxDefXP : d.CantR2MaxDefXP) = value;
    break;
  case 'n': {
    TTimberList& list = TimberGrades();
    const int pos = list.ListPos(value);
    if (pos < 0) {
      // A grade the grade list does not hold is not designed as another grade.
      d.Unread.Refuse("tn", "Timber grade", value, "is not a grade of the timber grade list");
      break;
    }
    // The grade's name, which follows its number in the block, decides the grade.
    d.Unread.Forget("tn");
    d.Unread.Forget("tg");
    d.GradeNo = pos;
    if (d.IsGlulam) {
      d.GlulamGrade = GlulamGradeOfName(list.Items(pos).Spec);
    }
    break;
  }
  case 'q':
    if (int shown = 0; c3 == '+')
      d.ShowDetails = true;
    else if (!RefusedEmpty(d.Unread, "tq", "Timber show details", value, "is not 0 or 1") &&
             d.Unread.ReadChoice("tq", "Timber show details", value, {"0", "1"}, shown))
      d.ShowDetails = shown == 1;
    break;
  case 'u':
    switch (c3) {
    case 'c':
      atLeast("tuct", "Glulam lamination count", 1, d.IsGlulam, d.GlulamLamCt);
      break;
    case 'g': {
      TTimberList& list = TimberGrades();
      int pos = list.ListPos(value);
      if (pos >= 0) {
        d.GlulamGrade = GlulamGradeOfName(value);
        d.GradeNo = pos;
        break;
      }
      std::string substitute = "C24";
      pos = list.ListPos(substitute);
      if (pos < 0) {
        substitute = "C16";
        pos = std::max(list.ListPos(substitute), 0);
      }
      d.GradeNo = pos;
      d.GlulamGrade = GlulamGradeOfName(substitute);
      ShowTaskWarning("Item " + std::to_string(Id()) + ": Timber grade data error",
                      "Grade " + value + " not found in timber data file. " + substitute +
                          " has been substituted",
                      "Data file: " + SettingText(cvTimberDataFile));
      break;
    }
    case 'l':
      d.IsGlulam = true;
      break;
    case 't':
      atLeast("tuthk", "Glulam lamination thickness", 1, d.IsGlulam, d.GlulamLamThk);
      break;
    default:
      return;
    }
    break;
  case 'w':
    if (int wet = 0; !RefusedEmpty(d.Unread, "tw", "Timber wet flag", value, "is not 0 or 1") &&
                     d.Unread.ReadChoice("tw", "Timber wet flag", value, {"0", "1"}, wet))
      d.Wet = wet == 1;
    break;
  default:
    return;
  }
  lcm.clear();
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
  ts.push_back(P + "Tim size," + StripTextCodes(Name()));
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
