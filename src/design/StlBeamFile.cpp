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

namespace {

// The second character of the width keys, as held in memory.
const std::string MinWKey = "\xC3\xB2"; // ò (242 in the file's code page)
const std::string MaxWKey = "\xC3\xB3"; // ó (243)

// The longest effective-length or deflection-limit text kept from a file: as long as the
// correction dialog takes, so that every text a user can type comes back whole, while a damaged
// line of any length is not evaluated for every section tried.
constexpr std::size_t LongestSettingText = 255;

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

void TStlBeam::AddSaveLines(TStrings& ts) {
  const TBeamSteelData& d = *Data;
  ts.emplace_back();
  ts.push_back("{steel data}");
  ts.emplace_back();
  // A number read as no number goes back as it was read.
  const auto whole = [&d](const std::string& Key, const std::string& Written) {
    return d.Unread.Saved(Key, Written);
  };
  ts.push_back("bg [steel grade]=" + whole("bg", d.StlGrade == S355 ? "50" : "43"));
  const std::string digit(1, chMulti());
  ts.push_back("b" + digit + " [members]=" + digit);
  ts.push_back("bmsn [multi-sec note]=" + whole("bmsn", BoolText(d.AutoAddMultiSecNote)));
  ts.push_back("bu [sections]=" + d.UseWhat);
  ts.push_back("b" + MinWKey + " [min width]=" + whole(MinWKey, std::to_string(d.MinW)));
  ts.push_back("b" + MaxWKey + " [max width]=" + whole(MaxWKey, std::to_string(d.MaxW)));
  ts.push_back("be [span eff len]=" + d.SpanEffLXP);
  ts.push_back("bl [span mex def]=" + d.SpanMaxDefXP);
  ts.push_back("bf1 [cant eff len]=" + d.CantR1EffLXP);
  ts.push_back("bf2 [cant eff len]=" + d.CantR2EffLXP);
  ts.push_back("bm1 [cant max def]=" + d.CantR1MaxDefXP);
  ts.push_back("bm2 [cant max def]=" + d.CantR2MaxDefXP);
  ts.push_back("bo [check order]=" + whole("bo", d.SSort == soCheck    ? "0"
                                                 : d.SSort == soWeight ? "1"
                                                                       : "2"));
  // The table of permissible bending stresses is kept with the beam, so that a project read back
  // is checked as it was designed.
  ts.push_back("bt [pbc table]=" + whole("t", d.Table == Table4 ? "4" : "3"));
  ts.push_back("b? [flag %]=" + whole("?", std::to_string(d.FlagIf)));
  ts.push_back("bq [show details]=" + whole("bq", d.ShowDetails ? "1" : "0"));
  ts.emplace_back();
  if (Chk && d.StlSecIdx() >= 0 && CurrentSection() != nullptr)
    ts.push_back("bn [check section]=" + CurrentSection()->Name());
  if (TMemberBearings* b = Bearings())
    b->AddSaveLines(DeadLive(), ts);
  ts.emplace_back();
  ts.push_back("{steel notes}");
  ts.emplace_back();
  if (d.Notes.empty())
    ts.push_back("b/=");
  for (const std::string& note : d.Notes)
    ts.push_back("b/=" + EscapeFreeText(note));
}

void TBaseStlBeam::Process(std::string& lcm) {
  if (lcm.starts_with("sc"))
    lcm.replace(0, 2, "bf");
  if (lcm.size() >= 2 && lcm[0] == 's') {
    const std::string rest = lcm.substr(1);
    const bool older = std::string("eilmou()").find(lcm[1]) != std::string::npos ||
                       rest.starts_with(MinWKey) || rest.starts_with(MaxWKey);
    if (older)
      lcm[0] = 'b';
  }
  if (lcm.empty() || lcm[0] != 'b' || lcm.size() < 2)
    return;
  const std::string line = lcm;
  const char c2 = line[1];
  const char c3 = line.size() >= 3 ? line[2] : '\0';
  const std::string value = FieldValueText(line);
  TBeamSteelData& d = *Data;
  auto take = [&lcm] { lcm.clear(); };
  // A whole number read whole: one that is not is kept as read, and the member is not designed
  // until it is corrected.
  const auto whole = [&](const std::string& Key, const char* Field, int& Into) {
    return !RefusedEmpty(d.Unread, Key, Field, value, "is not a whole number") &&
           d.Unread.ReadWhole(Key, Field, value, Into);
  };

  if (line.substr(1).starts_with(MinWKey)) {
    whole(MinWKey, "Steel minimum width", d.MinW);
    return take();
  }
  if (line.substr(1).starts_with(MaxWKey)) {
    whole(MaxWKey, "Steel maximum width", d.MaxW);
    return take();
  }
  switch (c2) {
  case '(':
    d.Notes.clear();
    if (line.size() >= 3)
      d.Notes.push_back(UnescapeFreeText(FirstChars(line.substr(2), 255)));
    return take();
  case ')':
    d.Notes.push_back(UnescapeFreeText(FirstChars(line.substr(2), 255)));
    return take();
  case '/':
    if (!(FreeTextValue(line).empty() && d.Notes.empty()))
      d.Notes.push_back(UnescapeFreeText(FreeTextValue(line)));
    return take();
  case '1':
  case '2':
  case '3':
    d.Multi = c2 - '1';
    return take();
  case '?':
    whole("?", "Steel flag percentage", d.FlagIf);
    return take();
  case 'b':
    if (TMemberBearings* b = Bearings()) {
      if (!b->ProcessLine(lcm, DeadLive(), Id()))
        return; // not a bearing line after all: handed back
    }
    return take();
  case 'c':
    take();
    AutoSelect();
    return;
  case 'e':
    d.SpanEffLXP = FileTextHeld(line, value, LongestSettingText);
    return take();
  case 'f':
    (c3 == '1' ? d.CantR1EffLXP : d.CantR2EffLXP) = FileTextHeld(line, value, LongestSettingText);
    return take();
  case 'g':
    // Written as 43 (S275) or 50 (S355); the grades' names are read as well. Any other text is
    // told and kept as read, not guessed at: "S275" holds a 5, and a 5 read anywhere as S355 would
    // design the member with a strength it does not have.
    if (int g = 0;
        !RefusedEmpty(d.Unread, "bg", "Steel grade", value, "is not 43, 50, S275 or S355") &&
        d.Unread.ReadChoice("bg", "Steel grade", value, {"43", "50", "S275", "S355"}, g))
      SetStlGrade(g % 2 == 1 ? S355 : S275);
    d.Notes.clear();
    // The block's first line: a block written before the table was kept reads as Table 3.
    d.Table = Table3;
    return take();
  case 'h':
    return take();
  case 'l':
    d.SpanMaxDefXP = FileTextHeld(line, value, LongestSettingText);
    return take();
  case 'm':
    if (c3 == 's') {
      // Written as Y or N; any other text (none included) is told and kept as read.
      if (int yes = 0;
          !RefusedEmpty(d.Unread, "bmsn", "Steel multi-section note flag", value,
                        "is not N or Y") &&
          d.Unread.ReadChoice("bmsn", "Steel multi-section note flag", value, {"N", "Y"}, yes))
        d.AutoAddMultiSecNote = yes == 1;
    } else
      (c3 == '1' ? d.CantR1MaxDefXP : d.CantR2MaxDefXP) =
          FileTextHeld(line, value, LongestSettingText);
    return take();
  case 'n': {
    d.SetStlSecIdx(SteelSectionIndex(value));
    if (d.StlSecIdx() < 0) {
      d.SetStlSecIdx(FallbackBeamSectionIdx);
      ShowTaskWarning("Error: Beam " + std::to_string(Id()),
                      "Could not find " + value + "; " + GetStlSecName() + " has been substituted");
    }
    Chk = d.StlSecIdx() >= 0;
    d.SSort = d.StlSecIdx() >= 0 ? soCheck : soWeight;
    return take();
  }
  case 'o': {
    // An older line gives the order as the key's third character ("bo1").
    const bool older = value.empty() && c3 >= '0' && c3 <= '9';
    const std::string order = older ? std::string(1, c3) : value;
    if (int o = 0; !RefusedEmpty(d.Unread, "bo", "Steel check order", order, "is not 0, 1 or 2") &&
                   d.Unread.ReadChoice("bo", "Steel check order", order, {"0", "1", "2"}, o))
      d.SSort = o == 1 ? soWeight : o == 2 ? soDepth : soCheck;
    return take();
  }
  case 'q':
    if (int shown = 0; c3 == '+')
      d.ShowDetails = true;
    else if (!RefusedEmpty(d.Unread, "bq", "Steel show details", value,
                           "is not 0, 1, N, Y, NO or YES") &&
             d.Unread.ReadChoice("bq", "Steel show details", value,
                                 {"0", "1", "N", "Y", "NO", "YES"}, shown))
      d.ShowDetails = shown % 2 == 1;
    return take();
  case 't':
    // A missing key leaves the table of a new member: Table 3.
    // Table 3 or Table 4 of BS449-2, written as its number.
    if (int table = 0; whole("t", "Steel pbc table", table)) {
      if (table == 3 || table == 4)
        d.Table = table == 4 ? Table4 : Table3;
      else
        d.Unread.Refuse("t", "Steel pbc table", value, "is not 3 or 4");
    }
    return take();
  case 'u':
    d.UseWhat = value;
    return take();
  default:
    return; // not a steel line: handed back as converted
  }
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
  // C1 of end 1, and of end 2 where it differs, as the sheet gives them ("63.9/31.9"): the web
  // runs on past a support into a cantilever, which doubles C1 there, so that a plain end beside
  // a cantilevered one has half its C1, and may govern.
  const double end2 = (ld.IsLHCantBeam() ? 0.5 : 1.0) * (ld.IsRHCantBeam() ? 2.0 : 1.0);
  const auto ends = [&](const std::string& key, float c1) {
    const float c1End2 = static_cast<float>(c1 * end2);
    ts.push_back(P + key + "," + QANumberText(c1) +
                 (c1End2 != c1 ? "/" + QANumberText(c1End2) : std::string()));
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
