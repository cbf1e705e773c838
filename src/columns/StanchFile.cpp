// The steel column in the project file (its keyed "a" lines, also the older forms), in the XML
// export and in the quality-assurance file.
#include "columns/BasePlate.h"
#include "columns/ColumnInputs.h"
#include "columns/KVHLBaseStanch.h"
#include "design/BaseSteelSec.h"
#include "design/BeamSteelData.h"
#include "design/SteelSectionList.h"
#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectFile.h"

#include <cmath>
#include <pugixml.hpp>

namespace {

// An expression text as the file holds it: "." as decimal point.
std::string FileXP(const std::string& text) {
  return DotSeparatedStr(text);
}

// An expression text read from the file, in the screen's decimal form. A text that cannot be
// converted (a damaged line) is kept as it stands, for the evaluator to have corrected.
std::string ScreenXP(const std::string& text) {
  try {
    return SysSeparatedStr(text);
  } catch (const std::invalid_argument&) {
    return text;
  }
}

std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string Fixed3(float x) {
  return FloatStrFixedDot(x, 3, false);
}

// QA number: 3 decimals below 0.5, 2 below 25, 1 below 100, else none; not-a-number takes 3.
std::string QANumber(float x) {
  const float a = std::fabs(x);
  const int dp = std::isnan(x) || a < 0.5f ? 3 : a < 25 ? 2 : a < 100 ? 1 : 0;
  return FloatStrFixedDot(x, dp, false);
}

// The print options as the file and the export write them: as read when they were refused.
std::string PrintOpsText(const TColLoadList& L, int PrtPrjOps) {
  return L.Stored.SavedFor("ap", static_cast<float>(PrtPrjOps), std::to_string(PrtPrjOps));
}

// The concrete grade with the greatest fcu not above the value; C16/20 below 20.
TConcGrade ConcGradeOfFcu(int fcu) {
  TConcGrade g = C1620;
  for (int i = C1620; i <= C4050; ++i)
    if (ConcGradeFcu(static_cast<TConcGrade>(i)) <= fcu)
      g = static_cast<TConcGrade>(i);
  return g;
}

// The families of an "au" value: an older bit set when it starts with a digit.
std::string FamiliesOf(const std::string& value) {
  if (value.empty())
    return "C";
  std::string use = value;
  if (value[0] >= '0' && value[0] <= '9') {
    const int bits = StrToIntOrZero(value);
    use = (bits & 1) ? "B" : "";
    const char letters[] = {'C', 'J', 'P', 'N', 'R', 'S', 'T'};
    for (int k = 0; k < 7; ++k)
      if (bits & (2 << k))
        use += letters[k];
  }
  return use.empty() ? "C" : use;
}

} // namespace

void TBaseStanchion::AddSaveLines(TStrings& ts) {
  TColLoadList& L = *Loads;
  const TColumnData& d = *Data;
  ts.push_back("Item " + std::to_string(fId) + "=A column: " + ReplaceChar(U';', U' ', L.Location));
  ts.push_back("az");
  ts.push_back("a# [Unique ID]=" + std::to_string(UniqueId()));
  ts.push_back("aj [location]=" + EscapeFreeText(L.Location));
  ts.push_back("au [use section types]=" + d.Unread.Saved("au", d.UseWhat()));
  ts.push_back("ag [steel grade]=" + d.Unread.Saved("ag", d.StlGrade() == S355 ? "50" : "43"));
  ts.emplace_back();
  ts.push_back("{*** LOADS ***}");
  for (int i = 0; i < L.Count(); ++i) {
    const TBaseColLoad& l = *L.Load(i);
    ts.emplace_back();
    ts.push_back("{Load " + std::to_string(i + 1) + "}");
    ts.push_back("aln [load name]=" + EscapeFreeText(l.LdName()));
    ts.push_back((l.Dur() == duLive ? "all [live]=" : "ald [dead]=") + FileXP(l.LoadXP()));
    ts.push_back("alo [offset]=" + FileXP(l.OffsetXP()));
    ts.push_back("alp [position]=" + std::string(1, l.ActsAt()));
  }
  ts.emplace_back();
  ts.push_back("alb [length]=" + L.Stored.SavedFor("alb", L.Lengthm, Fixed3(L.Lengthm)));
  ts.push_back("aex [eff length x]=" + FileXP(L.EffLenXPMajor()));
  ts.push_back("aey [eff length y]=" + FileXP(L.EffLenXPMinor()));
  if (L.ExtendsAbove)
    ts.push_back("ala [length above]=" + L.Stored.SavedFor("ala", L.LenAbove, Fixed3(L.LenAbove)));
  ts.push_back("amj [additional moment desc]=" + EscapeFreeText(L.AddMomDesc));
  // The evaluated moments of the older form, 0 for a text that cannot be evaluated: the expression
  // lines that follow override them when read, so the text itself is what goes back.
  ts.push_back("amx [additional moments]=" + Fixed3(L.AddMomentMaj()));
  ts.push_back("amy [additional moments]=" + Fixed3(L.AddMomentMin()));
  ts.push_back("ampx [additional moments]=" + FileXP(L.AddMxxXP));
  ts.push_back("ampy [additional moments]=" + FileXP(L.AddMyyXP));
  // A number read as no number goes back as it was read.
  const auto saved = [&d](const std::string& Key, const std::string& Written) {
    return d.Unread.Saved(Key, Written);
  };
  ts.push_back("aq [show details]=" + saved("aq", d.ShowDetails() ? "Y" : "N"));
  ts.push_back(d.Unread.Holds("ao")     ? "ao [check order]=" + saved("ao", "")
               : d.StlSort() == soCheck ? "ao [check]=0"
               : d.StlSort() == soDepth ? "ao [sel min depth]=2"
                                        : "ao [sel min weight]=1");
  if (d.StlSort() == soCheck)
    if (const TBaseStlSection* s = Section())
      ts.push_back("an [user size]=" + s->Name());
  ts.push_back("ap [printops]=" + PrintOpsText(L, PrtPrjOps));
  ts.push_back("ab [base]=" + saved("ab", d.Base() ? "1" : "0"));
  if (PrjInfo.TotLoads() || d.Unread.Holds("aw"))
    ts.push_back("aw [factor loads]=" + saved("aw", Fixed3(d.BaseFactor)));
  ts.push_back("af [conc fcu]=" + saved("af", std::to_string(ConcGradeFcu(d.Basefcu))));
  ts.push_back("at [plate thick]=" + saved("at", std::to_string(d.BaseT())));
  ts.push_back("ax [base dim1]=" + saved("ax", std::to_string(d.BaseB())));
  ts.push_back("ay [base dim2]=" + saved("ay", std::to_string(d.BaseD())));
  if (d.Notes.empty()) {
    ts.push_back("a/=");
  } else {
    ts.push_back("{notes}");
    for (const std::string& n : d.Notes)
      ts.push_back("a/=" + EscapeFreeText(n));
  }
  ts.push_back("a? [flag %]=" + saved("a?", std::to_string(d.FlagIf())));
  ts.push_back("ac [recalc now]");
}

void TBaseStanchion::Process(std::string& lcm) {
  if (lcm.size() < 2 || lcm[0] != 'a')
    return; // not a column line, or too short to name a key: handed back
  // The line is read where it stands; take() empties it last, once nothing more is read from it.
  const std::string& line = lcm;
  const char c2 = line[1];
  const char c3 = line.size() >= 3 ? line[2] : '\0';
  const char c4 = line.size() >= 4 ? line[3] : '\0';
  const std::string value = FieldValueText(line);
  TColLoadList& L = *Loads;
  TColumnData& d = *Data;
  auto take = [&lcm] { lcm.clear(); };
  // A value no column can have, or a word in a number field, is kept as read and reported: the
  // design then reports the data incomplete until the engineer corrects it. The texts of a
  // message are made only when there is one to give: a file holds hundreds of thousands of loads.
  auto report = [this](const std::string& fault) {
    ReportReadFault("Column " + std::to_string(fId) + " error", fault);
  };
  // A length read once, as the file holds numbers, and kept as read when it is no length a column
  // has. 0 is allowed: a length not yet entered, which the design reports in its own words.
  auto length = [&](const std::string& key, const std::string& field) {
    const float v = L.Stored.ReadLength(key, value, MaxColumnLengthm);
    report(ReadValueFault(field, value, v, 0, MaxColumnLengthm, " m", false));
    return v;
  };
  // A whole number or a number of the line keyed by its first two characters, read whole: one
  // that is not is kept as read and told, and the column is not designed until it is corrected.
  const std::string key = line.substr(0, 2);
  auto whole = [&](const std::string& field, auto set) {
    int v = 0;
    const bool read = d.Unread.ReadWhole(key, field, value, v);
    if (!read)
      report(d.Unread.FaultOf(key));
    // A whole number beyond any int is held at the nearest, for the range checks to tell.
    if (read || v != 0)
      set(v);
  };
  auto decimal = [&](const std::string& field, float& into) {
    if (!d.Unread.ReadNumber("aw", field, value, into))
      report(d.Unread.FaultOf("aw"));
  };
  // A text the evaluator cannot read is told here, once, naming the field (and the load, for a
  // load's), and kept as read; the design names it again and designs nothing. True when it can be
  // read.
  auto expression = [&](std::string_view field, const std::string& xp, TExprUnit unit,
                        std::string_view symbols, const TBaseColLoad* load = nullptr) {
    const std::string f = ExprReadFault(xp, unit, symbols);
    if (!f.empty())
      report(std::string(field) + (load ? " \"" + load->LdName() + "\"" : "") + " " + f);
    return f.empty();
  };
  auto newLoad = [&](const std::string& name, TLoadDur dur, const std::string& text) {
    TBaseColLoad* l = AddLoad();
    l->SetLdName(name);
    l->SetDur(dur);
    l->SetLoadXP(text);
    l->SetActsAt('A');
    return l;
  };

  switch (c2) {
  case 'z':
    d.SetStlSecIdx(DefaultColumnSectionIdx);
    d.SetUseWhat("C");
    d.SetStlSort(soWeight);
    L.ExtendsAbove = false;
    L.AddMxxXP.clear();
    L.AddMyyXP.clear();
    L.ZapLoads();
    LastDeadLoad = LastLiveLoad = nullptr;
    return take();
  case '#':
    ReadUniqueId(*this, value);
    return take();
  case 'j':
    L.Location = UnescapeFreeText(FreeTextValue(line));
    IsNew = false;
    return take();
  case 'u':
    // An older bit set is a whole number, read whole: "3x" is no set of families.
    if (int bits = 0; !value.empty() && value[0] >= '0' && value[0] <= '9' &&
                      !d.Unread.ReadWhole(key, "The section types", value, bits))
      report(d.Unread.FaultOf(key));
    else
      d.SetUseWhat(FamiliesOf(value));
    return take();
  case 'g':
    // Written as 43 (S275) or 50 (S355), the grades' names read as well, as a beam's grade is
    // read; an older key gives the grade as its third character. Any other text is told and kept
    // as read, not guessed at: "275" holds a 5, and a 5 read anywhere as S355 would design the
    // column with a strength it does not have.
    if (c3 == '4' || c3 == '5')
      d.SetStlGrade(c3 == '4' ? S275 : S355);
    else if (int g = 0;
             d.Unread.ReadChoice(key, "The steel grade", value, {"43", "50", "S275", "S355"}, g))
      d.SetStlGrade(g % 2 == 1 ? S355 : S275);
    else
      report(d.Unread.FaultOf(key));
    return take();
  case 'l':
    switch (c3) {
    case 'n': {
      const bool dl = PrjInfo.DeadLive();
      LastDeadLoad = AddLoad();
      LastLiveLoad = AddLoad();
      LastDeadLoad->SetDur(dl ? duDead : duTotal);
      LastLiveLoad->SetDur(dl ? duLive : duTotal);
      const std::string name = UnescapeFreeText(FreeTextValue(line));
      LastDeadLoad->SetLdName(name);
      LastLiveLoad->SetLdName(name);
      return take();
    }
    case 'd':
    case 'l':
    case 'o':
    case 'p':
      // Without a load block there is nothing for these lines to act on: handed back.
      if (!LastDeadLoad || !LastLiveLoad)
        return;
      if (c3 == 'd' || c3 == 'l') {
        if (!value.starts_with('#') && !value.starts_with('?'))
          if (const std::string f = LoadTextFault(value); !f.empty())
            report("The load \"" + LastDeadLoad->LdName() + "\" " + f);
        (c3 == 'd' ? LastDeadLoad : LastLiveLoad)->SetLoadXP(ScreenXP(value));
      } else if (c3 == 'o') {
        if (value != "N/A")
          expression("The offset of load", value, euMillimetres, {}, LastDeadLoad);
        const std::string offset = ScreenXP(value);
        for (TBaseColLoad* l : {LastDeadLoad, LastLiveLoad})
          l->SetOffsetXP(offset);
      } else
        for (TBaseColLoad* l : {LastDeadLoad, LastLiveLoad})
          l->SetActsAt(value.empty() ? ' ' : value[0]);
      return take();
    case 'a':
      L.LenAbove = length("ala", "The length above");
      // A length above that is no number is reported and keeps the column undesigned.
      L.ExtendsAbove = !(L.LenAbove <= 0);
      return take();
    case 'b':
      L.Lengthm = length("alb", "The length");
      return take();
    default:
      return;
    }
  case 'e': {
    // A text that cannot be read is kept as read, not upper-cased, to be saved back as it was.
    const bool readable =
        (c3 != 'b' && c3 != 'x' && c3 != 'y') ||
        expression(c3 == 'y' ? "The minor-axis effective length" : "The effective length", value,
                   euMetres, "L");
    if (!readable) {
      if (c3 != 'y')
        L.SetEffLenXPAsRead(true, value);
      if (c3 != 'x')
        L.SetEffLenXPAsRead(false, value);
    } else if (c3 == 'b') {
      L.SetEffLenXPMajor(ScreenXP(value));
      L.SetEffLenXPMinor(ScreenXP(value));
    } else if (c3 == 'x') {
      L.SetEffLenXPMajor(ScreenXP(UpperCase(value)));
    } else if (c3 == 'y') {
      L.SetEffLenXPMinor(ScreenXP(UpperCase(value)));
    }
    return take();
  }
  case 'm':
    // The moments are told once the block has given them: an older "amx" line is overridden by
    // the "ampx" line that follows it.
    if (c3 == 'j') {
      L.AddMomDesc = UnescapeFreeText(FreeTextValue(line));
    } else if (c3 == 'p' && c4 == 'x') {
      L.AddMxxXP = ScreenXP(value);
    } else if (c3 == 'p' && c4 == 'y') {
      L.AddMyyXP = ScreenXP(value);
    } else if (c3 == 'x') {
      L.AddMxxXP = ScreenXP(value);
    } else if (c3 == 'y') {
      L.AddMyyXP = ScreenXP(value);
    } else if (c3 == 'c' && L.Count() > 0) {
      TBaseColLoad* last = L.Load(L.Count() - 1);
      last->SetLdName("Applied load");
      last->SetActsAt('1');
      last->SetOffsetXP("0");
    }
    return take();
  case 'q':
    if (int shown = 0; c3 == '+')
      d.SetShowDetails(true);
    else if (d.Unread.ReadChoice(key, "The show details", value, {"N", "Y", "NO", "YES"}, shown))
      d.SetShowDetails(shown % 2 == 1);
    else
      report(d.Unread.FaultOf(key));
    return take();
  case 'o':
    // An empty order leaves the order as it was.
    if (int o = -1; !d.Unread.ReadChoice(key, "The check order", value, {"0", "1", "2"}, o, -1))
      report(d.Unread.FaultOf(key));
    else if (o >= 0)
      d.SetStlSort(o == 0 ? soCheck : o == 1 ? soWeight : soDepth);
    return take();
  case 'n': {
    const int i = SteelSectionIndex(value);
    if (i >= 0) {
      d.SetStlSecIdx(i);
    } else {
      d.SetStlSecIdx(DefaultColumnSectionIdx);
      ShowTaskWarning("Column item " + std::to_string(fId),
                      "Could not find " + value + "; " + GetStlSecName() + " has been substituted",
                      "", 5);
    }
    d.SetStlSort(soCheck);
    return take();
  }
  case 'p':
    // Print options design nothing: one that is no whole number is told and written back as read
    // while the column keeps the options it had.
    if (!L.Stored.ReadSetting(key, "The print options", value, PrtPrjOps))
      ShowTaskWarning("Column " + std::to_string(fId) + " error",
                      L.Stored.FaultOf(key) +
                          " in the project file: the column keeps its print "
                          "options " +
                          std::to_string(PrtPrjOps));
    return take();
  case 'b':
    whole("The base plate choice", [&](int v) { d.SetBase(v == 1); });
    return take();
  case 'w':
    decimal("The base plate load factor", d.BaseFactor);
    return take();
  case 'f':
    whole("The base plate concrete fcu", [&](int v) { d.Basefcu = ConcGradeOfFcu(v); });
    return take();
  case 't':
  case 'x':
  case 'y': {
    const char* field = c2 == 't'   ? "The base plate thickness"
                        : c2 == 'x' ? "The base plate dimension B"
                                    : "The base plate dimension D";
    const int most = c2 == 't' ? MaxBasePlateThicknessmm : MaxBasePlateSizemm;
    // Read once, whole; a whole number that no plate can have is told as well. 0 leaves the size
    // to the design.
    int v = 0;
    const bool read = d.Unread.ReadWhole(key, field, value, v);
    report(read ? RangeFaultText(field, v, 0, most, " mm", false) : d.Unread.FaultOf(key));
    // A whole number beyond any int is held at the nearest, for the design to refuse.
    if (!read && v == 0)
      return take();
    if (c2 == 't')
      d.SetBaseT(v);
    else if (c2 == 'x')
      d.SetBaseB(v);
    else
      d.SetBaseD(v);
    return take();
  }
  case '/':
    if (!(FreeTextValue(line).empty() && d.Notes.empty()))
      d.Notes.push_back(UnescapeFreeText(FreeTextValue(line)));
    return take();
  case '(':
    d.Notes.clear();
    if (line.size() >= 3)
      d.Notes.push_back(UnescapeFreeText(line.substr(2, 255)));
    return take();
  case ')':
    if (line.size() >= 3)
      d.Notes.push_back(UnescapeFreeText(line.substr(2, 255)));
    return take();
  case '?':
    whole("The flag percentage", [&](int v) { d.SetFlagIf(v); });
    return take();
  case 'a':
    switch (c3) {
    case 'd':
    case 't':
      newLoad("Axial load", duDead, ScreenXP(value));
      return take();
    case 'l': {
      TBaseColLoad* last = LastLoad();
      last->SetDur(duLive);
      last->SetLoadXP(ScreenXP(value));
      return take();
    }
    case 'o':
      // The older own weight, read whole: a text that is no number becomes a load of its own that
      // the design refuses by name, so that it is told and saved, not read as what it starts with.
      if (float w = 0; !d.Unread.ReadNumber(key + c3, "The own weight", value, w)) {
        report(d.Unread.FaultOf(key + c3));
        newLoad("o.w.", duDead, value + " x L");
      } else if (w > 0) {
        newLoad("o.w.", duDead, ScreenXP(value) + " x L");
      }
      return take();
    case 'f': {
      // The older form of "aw": kept, when it is no number, as "aw" keeps one.
      if (float f = 0; d.Unread.ReadNumber("aw", "The base plate load factor", value, f))
        d.BaseFactor = BasePlateLoadFactor(f);
      else
        report(d.Unread.FaultOf("aw"));
      return take();
    }
    default:
      return;
    }
  case 'c': {
    const bool design = !(line.size() > 3 && c3 == 'b');
    // The additional moments as the block leaves them.
    expression("The additional moment", L.AddMxxXP, euKNm, "W");
    expression("The additional moment", L.AddMyyXP, euKNm, "W");
    take();
    if (design) {
      IsNew = false;
      AutoSelect();
    }
    return;
  }
  default:
    return;
  }
}

void TBaseStanchion::XMLSaveToNode(pugi::xml_node& Node) {
  TColLoadList& L = *Loads;
  const TColumnData& d = *Data;
  const TBaseStlSection* s = Section();
  Node.append_attribute("ItemType") = "Column";
  Node.append_attribute("Location") = L.Location.c_str();
  Node.append_attribute("Grade") = GradeName().c_str();
  Node.append_attribute("Length") = L.Stored.SavedFor("alb", L.Lengthm, Fixed3(L.Lengthm)).c_str();
  Node.append_attribute("LeMajor") = FileXP(L.EffLenXPMajor()).c_str();
  Node.append_attribute("LeMinor") = FileXP(L.EffLenXPMinor()).c_str();
  Node.append_attribute("LengthAbove") =
      L.Stored.SavedFor("ala", L.LenAbove, Fixed3(L.LenAbove)).c_str();
  Node.append_attribute("AddMomDesc") = L.AddMomDesc.c_str();
  Node.append_attribute("AddMomMajor") = FileXP(L.AddMxxXP).c_str();
  Node.append_attribute("AddMomMinor") = FileXP(L.AddMyyXP).c_str();
  // A number refused when read is exported as read, as the file gets it back.
  const auto kept = [&d](const std::string& Key, const std::string& Written) {
    return d.Unread.Saved(Key, Written);
  };
  Node.append_attribute("ShowDetails") = kept("aq", d.ShowDetails() ? "Y" : "N").c_str();
  Node.append_attribute("CheckOrder") = kept("ao", OrderName(d.StlSort())).c_str();
  Node.append_attribute("Section") = s ? s->Name().c_str() : "";
  Node.append_attribute("PrintPrjOps") = PrintOpsText(L, PrtPrjOps).c_str();
  Node.append_attribute("Flag") = kept("a?", std::to_string(d.FlagIf())).c_str();
  Node.append_attribute("Base") = kept("ab", d.Base() ? "1" : "0").c_str();
  if (d.Base()) {
    Node.append_attribute("BaseConcfcu") =
        kept("af", std::to_string(ConcGradeFcu(d.Basefcu))).c_str();
    Node.append_attribute("BaseDim1") = kept("ax", std::to_string(d.BaseB())).c_str();
    Node.append_attribute("BaseDim2") = kept("ay", std::to_string(d.BaseD())).c_str();
    Node.append_attribute("BaseThk") = kept("at", std::to_string(d.BaseT())).c_str();
  }
  // A column not designed for a number of the file that was refused says so, and why.
  if (const std::string fault = d.Unread.Fault(); !fault.empty())
    Node.append_attribute("NotDesigned") = fault.c_str();
  Node.append_attribute("NoteLines") = static_cast<int>(d.Notes.size());
  // Every load the engineer entered is exported, also one whose source reaction is 0 just now;
  // only rows that hold no load are left out.
  int written = 0;
  for (int i = 0; i < L.Count(); ++i) {
    const TBaseColLoad& l = *L.Load(i);
    if (l.IsPlaceholder())
      continue;
    pugi::xml_node n = Node.append_child(("LOAD_" + std::to_string(++written)).c_str());
    n.append_attribute("LoadActsAt") = std::string(1, l.ActsAt()).c_str();
    n.append_attribute("LoadDur") = l.Dur() == duLive ? "QA" : "G";
    n.append_attribute("LoadName") = l.LdName().c_str();
    n.append_attribute("LoadXP") = FileXP(l.LoadXP()).c_str();
    n.append_attribute("LoadOffset") = FileXP(l.OffsetXP()).c_str();
  }
  Node.append_attribute("Loads") = written;
  if (!d.Notes.empty()) {
    pugi::xml_node notes = Node.append_child("NOTES");
    for (std::size_t k = 0; k < d.Notes.size(); ++k)
      notes.append_attribute(("Line_" + std::to_string(k + 1)).c_str()) = d.Notes[k].c_str();
  }
}

void TBaseStanchion::AddQALines(TStrings& ts) {
  AutoSelect();
  TColLoadList& L = *Loads;
  const TColumnData& d = *Data;
  const std::string P = std::to_string(UniqueId()) + ",";
  auto add = [&](const std::string& key, const std::string& value) {
    ts.push_back(P + key + "," + value);
  };
  auto two = [](float x) { return FloatStrFixedDot(x, 2, false); };
  ts.emplace_back();
  ts.push_back(P + "ItemType,Steel column");
  add("Col itemNo", std::to_string(fId));
  add("Col desc", L.Location);
  add("Col length", Fixed3(L.Lengthm));
  add("Col eff len major", L.EffLenXPMajor());
  add("Col eff len minor", L.EffLenXPMinor());
  if (!Designed()) {
    // No section, loads or ratios: none were worked for this column. A comma would split the line.
    add("Col not designed", ReplaceChar(U',', U' ', NotDesignedText()));
    return;
  }
  const TBaseStlSection* s = Section();
  add("Col section", s ? StripTextCodes(s->GetExtendedName(d.StlGrade())) : "None");
  if (PrjInfo.DeadLive()) {
    add("Col load dead", QANumber(TotDeadUnf()));
    add("Col load live", QANumber(TotLiveUnf()));
  }
  add("Col load total", QANumber(TotLoadUnf()));
  add("Col comp resist", QANumber(fQAAxialCap));
  add("Col react moment x", two(L.TotMomentMaj(eqNoFactor)));
  add("Col react moment y", two(L.TotMomentMin(eqNoFactor)));
  add("Col user moment x", two(L.AddMomentMaj()));
  add("Col user moment y", two(L.AddMomentMin()));
  add("Col design moment x", two(L.DesTotMomentMaj()));
  add("Col design moment y", two(L.DesTotMomentMin()));
  add("Col axial ratio", fQARatio1);
  add("Col Mx ratio", fQARatio2);
  add("Col My ratio", fQARatio3);
  add("Col sumStress", QANumber(SumStress));
  if (d.Base()) {
    add("Col base concrete", std::string(ConcGradeName(d.Basefcu)));
    add("Col base k", two(fQABaseK));
    add("Col base t", two(fQABaseT));
  }
}
