// Creation of loads of the class that fits the member, the load lines of the project file, the
// loads' XML, copies, own weight and the load-table lines.
#include "beam/BeamLoadList.h"

#include "beam/BeamLoads.h"
#include "beam/CantLoads.h"
#include "foundation/Codepage.h"
#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"
#include "platform/AsciiCase.h"
#include "projects/ProjectFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <pugixml.hpp>
#include <stdexcept>

namespace {

bool IsCantKind(const TCustomBeamLoad& l) {
  return dynamic_cast<const TCantLoad*>(&l) != nullptr;
}

// The duration a head line's letter gives a load: dead or live in a dead and live list ("D" in
// either case dead), total in a total list.
TLoadDur DurOfLetter(char Letter, bool DeadLive) {
  if (!DeadLive)
    return duTotal;
  return LowerAscii(Letter) == 'd' ? duDead : duLive;
}

} // namespace

// The class of a load for its letter on this member; nullptr for an unknown letter. A member
// without span gets the cantilever kinds; a "U" there becomes a cantilever part UDL.
static std::unique_ptr<TCustomBeamLoad> CreateLoad(TBeamLoadRec rec, bool cantOnly,
                                                   TBeamLoadList* owner) {
  switch (rec.TypChr) {
  case 'O':
    if (cantOnly)
      return std::make_unique<TCantLoadOW>(rec, owner);
    return std::make_unique<TBeamLoadOW>(rec, owner);
  case 'P':
    if (cantOnly)
      return std::make_unique<TCantLoadPL>(rec, owner);
    return std::make_unique<TBeamLoadPL>(rec, owner);
  case 'R':
    if (cantOnly)
      return std::make_unique<TCantLoadRL>(rec, owner);
    return std::make_unique<TBeamLoadRL>(rec, owner);
  case 'U':
    if (cantOnly)
      return std::make_unique<TCantLoadRL>(rec, owner);
    return std::make_unique<TBeamLoadUDL>(rec, owner);
  case 'V':
    if (cantOnly)
      return std::make_unique<TCantLoadVL>(rec, owner);
    return std::make_unique<TBeamLoadVL>(rec, owner);
  default:
    return nullptr;
  }
}

TCustomBeamLoad* TBeamLoadList::AddLoad(const TBeamLoadRec& Src) {
  const bool cantOnly = CantKinds();
  TBeamLoadRec rec = Src;
  if (rec.TypChr == 'O')
    rec.Dur = fDeadLive ? duDead : duTotal;
  if (rec.TypChr == 'U' && cantOnly) {
    FlashOnMainForm("Please enter UDL on cantilever as a part UDL", "");
    rec.TypChr = 'R';
    rec.FromXP = "0 ?";
    rec.ThruXP = "L ?";
  }
  std::unique_ptr<TCustomBeamLoad> load = CreateLoad(rec, cantOnly, this);
  if (!load)
    return nullptr;
  if (rec.TypChr != 'O' && !fDeadLive)
    load->SetDur(duTotal);
  load->SetEdited(true);
  return Append(std::move(load));
}

// ---- project file -----------------------------------------------------------------------------

void TBeamLoadList::SetSpan(float x) {
  fSpanGiven = true;
  TCustomBeamLoadList::SetSpan(x);
}

void TBeamLoadList::SetSpanRead(float Span, bool Given) {
  SetSpan(Span);
  fSpanGiven = Given;
  const bool cantOnly = CantKinds();
  for (auto& lp : fLoads) {
    if (IsCantKind(*lp) == cantOnly)
      continue;
    std::unique_ptr<TCustomBeamLoad> load = CreateLoad(lp->Data(), cantOnly, this);
    if (!load)
      continue;
    load->KeepNotGivenOf(*lp);
    for (TUnreadText& u : fUnread)
      if (u.Load == lp.get())
        u.Load = load.get();
    lp = std::move(load);
  }
}

void TBeamLoadList::Process(std::string& Line) {
  if (Line.empty()) {
    BeamLoadAssertion("TBeamLoadList.Process nul string");
    return;
  }
  if (Line.size() < 2 || Line[0] != 'l' || Line[1] != 'd')
    return;
  fEdited = true;
  std::size_t i = 2;
  while (i < Line.size() && std::isdigit(static_cast<unsigned char>(Line[i])))
    ++i;
  std::string rest = Line.substr(i);
  if (rest.size() < 2)
    rest += "  ";
  const char first = rest[0];
  if (first == 'U' || first == 'R' || first == 'O' || first == 'V' || first == 'P') {
    TBeamLoadRec rec;
    rec.TypChr = rest.find(" [ow load]") != std::string::npos ? 'O' : first;
    rec.Dur = DurOfLetter(rest[1], fDeadLive);
    if (std::isalpha(static_cast<unsigned char>(rest[1])))
      rec.DurLetter = rest[1];
    // Own weight takes the class that fits the member, so a cantilever keeps it after reload;
    // a "U" on a member without span is read as the cantilever part UDL it was saved from.
    std::unique_ptr<TCustomBeamLoad> load = CreateLoad(rec, CantKinds(), this);
    if (load)
      Append(std::move(load));
    Line.clear();
    return;
  }
  if (fLoads.empty()) {
    // A value or name with no load line before it belongs to no load the file names: it is not
    // given to a load on a guess, and the loads may be missing one, so the beam is not designed
    // until they are entered anew. The line goes back to the file as it was read.
    const std::string fault = "The line \"" + Line +
                              "\" belongs to no load: it comes before the "
                              "first load line";
    fStray.push_back({Line, fault});
    ShowTaskWarning("Beam " + std::to_string(fOwnerId) + " error",
                    fault + " in the project file: the beam is not designed until its loads are "
                            "entered anew");
    Line.clear();
    return;
  }
  TCustomBeamLoad& last = *fLoads.back();
  const std::size_t p = rest.find('=');
  const std::string value = p == std::string::npos ? std::string() : rest.substr(p + 1);
  const bool hasKey = p != std::string::npos && p + 1 > 2;
  if (first != 'd' && first != 'w' && first != 'x')
    return;
  Line.clear();
  const std::string key = rest.substr(0, 2);
  const TStoredFieldTable& fields = BeamLoadStoredFields();
  if (!hasKey || (key != "de" && key != "w1" && key != "w2" && key != "x1" && key != "x2"))
    return;
  const TStoredField& f = FieldNamed(fields, key);
  if (key == "de") {
    PlaceItemField(BeamLoadFields(), last, key, TFieldValue(), UnescapeFreeText(value));
    return;
  }
  // A field the load's kind does not use (a second value but a varying load's, a UDL's
  // positions, a point load's end) is not written back, and one without a text is not missing.
  const bool empty = TrimStr(value).empty();
  if (empty && !KindUses(last, key)) {
    SetText(last, key, value);
    return;
  }
  const std::string load = std::to_string(fLoads.size()) + " (" + last.LdName() + ")";
  const TFieldValue v =
      ReadStoredField(f, value, nullptr, "Beam " + std::to_string(fOwnerId), load);
  if (!v.Read)
    fUnread.push_back({&last, key, value, v.Fault});
  SetText(last, key, value);
  // A value or position line without a text gives no load of 0 kN, and no load that starts or
  // ends at 0 m or mid-span: the row refuses it as not given (told above), the load keeps the
  // text as read and holds the field as not given, and the beam is not calculated until the field
  // is entered. The row decides: the load holds what its row refused.
  if (v.Read || v.Refusal.Kind != TFieldFault::TKind::NotGiven)
    return;
  if (key == "w1" || key == "w2")
    last.SetValueNotGiven(key == "w1" ? 1 : 2);
  else
    last.SetPositionNotGiven(key == "x1" ? 1 : 2);
}

bool TBeamLoadList::KindUses(const TCustomBeamLoad& Load, const std::string& Key) {
  const char letter = Load.Data().TypChr;
  // A "U" on a member without span is a cantilever part UDL, from its start to its end.
  const bool udl = letter == 'U' && !IsCantKind(Load);
  if (Key == "w2")
    return letter == 'V';
  if (Key == "x1")
    return !udl;
  if (Key == "x2")
    return !udl && letter != 'P';
  return true;
}

void TBeamLoadList::SetText(TCustomBeamLoad& Load, const std::string& Key,
                            const std::string& Text) {
  PlaceItemField(BeamLoadFields(), Load, Key, TFieldValue(), Text);
}

const std::string& TBeamLoadList::LoadText(const TCustomBeamLoad& Load, const std::string& Key) {
  const TBeamLoadRec& d = Load.Data();
  return Key == "w1" ? d.Ld1XP : Key == "w2" ? d.Ld2XP : Key == "x1" ? d.FromXP : d.ThruXP;
}

int TBeamLoadList::UnreadAt(const TUnreadText& U) const {
  for (std::size_t i = 0; i < fLoads.size(); ++i)
    if (fLoads[i].get() == U.Load)
      return LoadText(*fLoads[i], U.Key) == U.Text ? static_cast<int>(i) : -1;
  return -1;
}

void TBeamLoadList::ZapLoads() {
  TCustomBeamLoadList::ZapLoads();
  fStray.clear();
}

std::string TBeamLoadList::UnreadTextsFault() const {
  if (!fStray.empty())
    return fStray.front().Fault;
  for (const TUnreadText& u : fUnread)
    if (UnreadAt(u) >= 0)
      return u.Fault;
  return "";
}

bool TBeamLoadList::FaultOfUnreadLoad(const TLengthsFault& Fault) const {
  // The load's fault is of the field that holds the text: another field of the same load is told
  // for itself.
  if (Fault.Of != TLengthsFault::TOf::Load)
    return false;
  for (const TUnreadText& u : fUnread)
    if (UnreadAt(u) == Fault.Load &&
        fLoads[static_cast<std::size_t>(Fault.Load)]->FaultKey() == u.Key)
      return true;
  return false;
}

const TStoredFieldTable& BeamLoadStoredFields() {
  static const TStoredFieldTable fields = StoredFieldsOf(BeamLoadFields());
  return fields;
}

const TItemFieldTable<TCustomBeamLoad>& BeamLoadFields() {
  using L = TCustomBeamLoad;
  // The file writes a value in at most 24 characters and a position in at most 14, as they are
  // entered: a longer text is not read as what its first characters say.
  const auto atMost = [](std::size_t Most) {
    return [Most](const std::string& Text) {
      return FirstChars(Text, Most) == Text
                 ? std::string()
                 : "\"" + Text + "\" is longer than " + std::to_string(Most) + " characters";
    };
  };
  const auto varying = [](L& l) { return l.Typ() == aVL; };
  // A "U" read on a member without span is the cantilever part UDL it was read as, and keeps its
  // positions.
  const auto partUdl = [](L& l) {
    return l.Typ() == aRL || dynamic_cast<const TCantLoadRL*>(&l) != nullptr;
  };
  const auto text = [](void (L::*Set)(const std::string&)) {
    return [Set](L& l, const TFieldValue&, const std::string& Text) { (l.*Set)(Text); };
  };
  static const TItemFieldTable<L> fields = {
      Bound<L>(
          StoredField("de", "load desc", "Load % name", TFieldForm::Text),
          [](L& l, const TFieldValue&, const std::string& Text) {
            TBeamLoadRec rec = l.Data();
            rec.LdName = FirstChars(Text, LoadNameLength);
            l.SetData(rec);
          },
          [](L& l) { return EscapeFreeText(l.Data().LdName); })
          .InXml("Desc", [](L& l) { return l.Data().LdName; }),
      // A varying load's first value is its start load.
      Bound<L>(StoredField("w1", "load", "Load % W1", TFieldForm::Expression)
                   .CheckedBy(atMost(24))
                   .Required(),
               text(&L::SetLd1XP), [](L& l) { return l.Data().Ld1XP; })
          .LabelBy([varying](L& l) { return std::string(varying(l) ? "start load" : "load"); })
          .InXml("LoadXPw1"),
      Bound<L>(StoredField("x1", "start pos", "Load % start position", TFieldForm::Expression)
                   .CheckedBy(atMost(14))
                   .Required(),
               text(&L::SetFromXP), [](L& l) { return l.Data().FromXP; })
          .WrittenWhen([varying, partUdl](L& l) {
            return l.GetIsOWLoad() || partUdl(l) || varying(l) || l.Typ() == aPL;
          })
          .InXml("LoadStartPos"),
      Bound<L>(StoredField("w2", "end load", "Load % W2", TFieldForm::Expression)
                   .CheckedBy(atMost(24))
                   .Required(),
               text(&L::SetLd2XP), [](L& l) { return l.Data().Ld2XP; })
          .WrittenWhen(varying)
          .InXml("LoadXPw2"),
      Bound<L>(StoredField("x2", "end pos", "Load % end position", TFieldForm::Expression)
                   .CheckedBy(atMost(14))
                   .Required(),
               text(&L::SetThruXP), [](L& l) { return l.Data().ThruXP; })
          .WrittenWhen(
              [varying, partUdl](L& l) { return l.GetIsOWLoad() || partUdl(l) || varying(l); })
          .InXml("LoadEndPos"),
  };
  return fields;
}

void TBeamLoadList::AddSaveLines(std::vector<std::string>& Strings) const {
  // Before the loads, where they were read, so that they are read as they were.
  for (const TStrayLine& s : fStray)
    Strings.push_back(s.Line);
  int n = 0;
  for (const auto& lp : fLoads) {
    TCustomBeamLoad& l = *lp;
    const TBeamLoadRec& d = l.Data();
    const std::string ld = "ld" + std::to_string(++n);
    char durLetter = !fDeadLive ? 'T' : (d.Dur == duDead ? 'D' : 'L');
    if (d.DurLetter != 0 && LoadEntryAsRead() && DurOfLetter(d.DurLetter, fDeadLive) == d.Dur)
      durLetter = d.DurLetter;
    Strings.emplace_back();
    if (l.GetIsOWLoad()) {
      const bool partUdl = fSpan == 0 || fLHCantLen > 0 || fRHCantLen > 0;
      Strings.push_back(ld + (partUdl ? "R" : "U") + durLetter + " [ow load]");
    } else {
      Strings.push_back(ld + d.TypChr + durLetter + " [new load]");
    }
    // The load's fields, by their rows, each after the load's "ld" and number. A load keeps its
    // texts as read: none is kept apart from it.
    std::vector<std::string> fields;
    AddItemFieldLines(fields, BeamLoadFields(), l, TStoredNumbers(), [](const TStoredField&) {});
    for (const std::string& f : fields)
      Strings.push_back(ld + f);
  }
  Strings.emplace_back();
}

void TBeamLoadList::XMLSaveToNode(pugi::xml_node& Node) const {
  Node.append_attribute("Loads") = Count();
  int n = 0;
  for (const auto& lp : fLoads) {
    TCustomBeamLoad& l = *lp;
    const TBeamLoadRec& d = l.Data();
    pugi::xml_node e = Node.append_child(("LOAD_" + std::to_string(++n)).c_str());
    auto attr = [&e](const char* name, const std::string& v) {
      e.append_attribute(name) = v.c_str();
    };
    // The load's fields by the rows that write its lines; which of them the XML holds is its own.
    const auto fields = [&](std::initializer_list<const char*> Names) {
      for (const char* name : Names)
        attr(name, ItemFieldXml(BeamLoadFields(), l, TStoredNumbers(), name));
    };
    const std::string dur(LoadDurText(d.Dur));
    const bool cant = IsCantKind(l);
    if (l.GetIsOWLoad() && !cant) {
      if (fLHCantLen > 0 || fRHCantLen > 0) {
        attr("LoadType", "R");
        fields({"LoadStartPos", "LoadEndPos"});
      } else {
        attr("LoadType", "U");
        attr("LoadStartPos", "0");
        attr("LoadEndPos", "L");
      }
      attr("IsOWLoad", "Y");
      attr("LoadClass", "D");
      attr("Desc", "o.w.");
      fields({"LoadXPw1"});
      continue;
    }
    attr("LoadType", std::string(1, d.TypChr));
    attr("LoadClass", dur);
    fields({"Desc", "LoadXPw1"});
    const TBeamLoadTyp t = l.Typ();
    if (dynamic_cast<const TCantLoadVL*>(&l) != nullptr) {
      fields({"LoadStartPos", "LoadXPw2", "LoadEndPos"});
      continue;
    }
    if (t == aPL) {
      fields({"LoadStartPos"});
      continue;
    }
    if (t == aUDL)
      continue;
    if (t == aRL || t == aVL || t == aOW) {
      fields({"LoadStartPos"});
      if (t == aVL)
        fields({"LoadXPw2"});
      fields({"LoadEndPos"});
    }
    if (l.GetIsOWLoad())
      attr("IsOWLoad", "Y");
  }
  Node.append_attribute("NoteLines") = static_cast<int>(fNotes.size());
  Node.append_attribute("NoteFormat") = GetNoteFormat() == nfPascal ? "Pascal" : "Text";
  if (!fNotes.empty()) {
    pugi::xml_node notes = Node.append_child("NOTES");
    int j = 0;
    for (const auto& line : fNotes)
      notes.append_attribute(("Line_" + std::to_string(++j)).c_str()) = line.c_str();
  }
}

// ---- copies -----------------------------------------------------------------------------------

void TBeamLoadList::Assign(const TBeamLoadList* Src) {
  const std::string title = "Beam " + std::to_string(fOwnerId) + ": Error";
  if (Src == nullptr) {
    ShowTaskWarning(title, "Error: cannot assign undefined load list");
    return;
  }
  try {
    ZapLoads();
    fLocation = Src->fLocation;
    fSpan = Src->fSpan;
    fSpanGiven = Src->fSpanGiven;
    fSpanAsRead = Src->fSpanAsRead;
    fOwnerId = Src->fOwnerId;
    fPrintLoadDiagram = Src->fPrintLoadDiagram;
    fPrintBMSFDiagram = Src->fPrintBMSFDiagram;
    fAutoOW = Src->fAutoOW;
    for (const auto& l : Src->fLoads) {
      if (TCustomBeamLoad* copy = AddLoad(l->Data()); copy != nullptr)
        copy->KeepNotGivenOf(*l);
    }
    // A text refused when read stays refused in the copy while its load holds it.
    fUnread.clear();
    for (const TUnreadText& u : Src->fUnread)
      if (const int at = Src->UnreadAt(u); at >= 0 && at < Count()) {
        fUnread.push_back({fLoads[static_cast<std::size_t>(at)].get(), u.Key, u.Text, u.Fault});
        if (UnreadAt(fUnread.back()) < 0)
          fUnread.pop_back();
      }
    fStray = Src->fStray;
    fNotes = Src->fNotes;
    fEdited = true;
  } catch (const std::exception& e) {
    ShowTaskWarning(title, std::string("Error assigning beam load list: ") + e.what());
  }
}

std::unique_ptr<TBeamLoadList> TBeamLoadList::CopyOfLoadList() const {
  auto copy = std::make_unique<TBeamLoadList>();
  copy->SetDeadLive(fDeadLive);
  copy->Assign(this);
  return copy;
}

void TBeamLoadList::FillBuffer(TBeamLoadBuffer& Buffer, int Start) const {
  int i = Start;
  for (const auto& l : fLoads) {
    if (i < 0 || i > 50)
      break;
    Buffer[static_cast<std::size_t>(i++)] = l->Data();
  }
  for (; i <= 50; ++i)
    if (i >= 0)
      Buffer[static_cast<std::size_t>(i)] = TBeamLoadRec{};
}

// ---- output -----------------------------------------------------------------------------------

void TBeamLoadList::AddTableLines(std::vector<std::string>& Strings) const {
  for (const auto& l : fLoads)
    Strings.push_back(l->TableLine());
}

void TBeamLoadList::AddCantLines(std::vector<std::string>& Strings) const {
  for (const auto& l : fLoads)
    Strings.push_back(l->CantLine());
}

std::string TBeamLoadList::LoadTypesLegend() const {
  std::string s = "Load types: ";
  auto has = [this](char c) {
    return std::any_of(fLoads.begin(), fLoads.end(),
                       [c](const auto& l) { return l->Data().TypChr == c; });
  };
  if (has('O'))
    s += "O:Beam o.w.; ";
  if (has('U'))
    s += "U:UDL; ";
  if (has('R'))
    s += "R:Part UDL; ";
  if (has('V'))
    s += "V:Variable load; ";
  if (has('P'))
    s += "P:Point load; ";
  return s + "  Load positions: m. from R1";
}

int TBeamLoadList::LoadNameMaxLength() const {
  int n = 9;
  for (const auto& l : fLoads)
    n = std::max(n, static_cast<int>(Utf8ToCodePoints(l->LdName()).size()));
  return n;
}

TNoteFormat TBeamLoadList::GetNoteFormat() const {
  for (auto it = fNotes.rbegin(); it != fNotes.rend(); ++it) {
    const std::string s = UpperAscii(TrimStr(*it));
    if (s.empty())
      continue;
    if (s.rfind("//", 0) == 0 || (s.find(":=") != std::string::npos && s.find(":=") >= 1) ||
        s.find("OUTPUT.ADD") != std::string::npos)
      return nfPascal;
  }
  return nfText;
}

// ---- own weight -------------------------------------------------------------------------------

TCustomBeamLoad* TBeamLoadList::OWLoad(bool AutoCreate) {
  const bool cantOnly = CantKinds() && !(fRHCantLen <= 0);
  std::string value = "0.1";
  TCustomBeamLoad* ow = nullptr;
  bool needed = true, removedOld = false, notGiven = false;
  for (int i = Count() - 1; i >= 0; --i) {
    TCustomBeamLoad* l = fLoads[static_cast<std::size_t>(i)].get();
    const bool rightClass = cantOnly ? dynamic_cast<TCantLoadOW*>(l) != nullptr
                                     : dynamic_cast<TBeamLoadOW*>(l) != nullptr;
    if (rightClass) {
      ow = l;
      needed = false;
      break;
    }
    if (l->LdName() == "o.w.") {
      // An own weight of an older form: its value goes to the new one, given or not.
      value = l->Data().Ld1XP;
      notGiven = l->ValueNotGiven(1);
      fLoads.erase(fLoads.begin() + i);
      removedOld = true;
    }
  }
  if (needed && (AutoCreate || removedOld)) {
    TBeamLoadRec rec;
    rec.TypChr = 'O';
    if (cantOnly) {
      Insert(0, std::make_unique<TCantLoadOW>(rec, this));
      ow = fLoads.front().get();
    } else {
      ow = Append(std::make_unique<TBeamLoadOW>(rec, this));
    }
  }
  if (ow == nullptr)
    return nullptr;
  TBeamLoadRec rec = ow->Data();
  rec.TypChr = 'O';
  rec.Dur = duDead;
  rec.LdName = "o.w.";
  // A value the file did not give stays missing: it is not taken as the default.
  notGiven = notGiven || ow->ValueNotGiven(1);
  if (rec.Ld1XP.empty() && !notGiven)
    rec.Ld1XP = value;
  rec.Ld2XP.clear();
  // A position the file gave no text stays missing too, as the file gave it.
  if (!ow->PositionNotGiven(1))
    rec.FromXP = fLHCantLen > 0 ? TypedTextToStored(FloatStrMin1Dec(fMinFrom)) : "0";
  if (!ow->PositionNotGiven(2))
    rec.ThruXP = fRHCantLen > 0 ? TypedTextToStored(FloatStrMin1Dec(fMaxThru)) : "L";
  if (!(rec == ow->Data()))
    ow->SetData(rec);
  if (notGiven && !ow->ValueNotGiven(1) && TrimStr(ow->Data().Ld1XP).empty())
    ow->SetValueNotGiven(1);
  return ow;
}

bool TBeamLoadList::SetOWkgm(float kgm) {
  const double v = std::ceil(double(kgm) * 20 * 9.81 / 1000) / 20;
  TCustomBeamLoad* ow = OWLoad(true);
  // An own weight the file gave no value keeps the beam uncalculated until one is entered.
  if (ow == nullptr || ow->ValueNotGiven(1))
    return false;
  ow->Ensure();
  if (ow->Ld1Val() < v) {
    ow->SetLd1XP(TypedTextToStored(FloatStrMin1Dec(v)));
    ow->Redo();
    return true;
  }
  return false;
}

float TBeamLoadList::OWLoadkNm() {
  TCustomBeamLoad* ow = OWLoad(true);
  if (ow == nullptr)
    return 0;
  ow->Ensure();
  return ow->Ld1Val();
}

// ---- references and edits ---------------------------------------------------------------------

bool TBeamLoadList::RemoveCants() {
  bool changed = false;
  for (auto& l : fLoads) {
    l->Ensure();
    if (l->FromVal() < 0) {
      l->SetFromXP("0 {! changed}");
      changed = true;
    }
    if (l->ThruVal() > fSpan) {
      l->SetThruXP("L {! changed}");
      changed = true;
    }
    if (changed)
      l->Redo();
  }
  return changed;
}

bool TBeamLoadList::Renumber(int OldId, int NewId) {
  if (OldId == NewId)
    return false;
  return Renumber(fOwnerId == OldId ? NewId : fOwnerId, TItemNumbers{{OldId, NewId}});
}

bool TBeamLoadList::Renumber(int NewOwnerId, const TItemNumbers& NewNumbers) {
  bool changed = false;
  try {
    for (auto& l : fLoads)
      changed = l->Renumber(NewNumbers) || changed;
    if (NewOwnerId != fOwnerId) {
      fOwnerId = NewOwnerId;
      changed = true;
    }
  } catch (const std::exception& e) {
    ShowTaskWarning("Beam " + std::to_string(fOwnerId) + ": Error",
                    std::string("Beam load list renumber error: ") + e.what());
  }
  return changed;
}

bool TBeamLoadList::UsesId(int Id) {
  for (auto& l : fLoads) {
    if (l->UsesId(Id)) {
      MarkAllChanged();
      return true;
    }
  }
  return false;
}
