// The lines a steel column's and a timber post's blocks of the project file share.
#include "columns/ColumnFileLines.h"

#include "columns/ColumnInputs.h"
#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectFile.h"

#include <pugixml.hpp>
#include <stdexcept>
#include <utility>

TColumnBlockReader::TColumnBlockReader(TColLoadList& Loads, const TForm& Form, std::string Item,
                                       std::function<TBaseColLoad*(TLoadDur)> NewLoad)
    : fLoads(Loads), fForm(Form), fItem(std::move(Item)), fNewLoad(std::move(NewLoad)) {}

void TColumnBlockReader::FinishLoadBlock() {
  TBaseColLoad* dead = fLoads.ReadDead();
  TBaseColLoad* live = fLoads.ReadLive();
  if (dead == nullptr || live == nullptr)
    return;
  // A load the file places (its offset or position line read) without any value line is no empty
  // row to drop, as the writer gives every load its value line: its value is told as not given,
  // and the load is kept under its name, not designed until the value is entered, and saved with
  // the dead line without a value. A name line alone (followed by another) names no load.
  const bool valued = fLoads.ReadDeadFilled || fLoads.ReadLiveFilled;
  if (!valued && (fLoads.ReadOffsetFilled || fLoads.ReadPositionFilled)) {
    const TFieldValue v =
        ReadStoredField(FieldNamed(*fForm.Fields, Key("ld")), "", nullptr, fItem, dead->LdName());
    if (fForm.ValueLinesSetDuration)
      dead->SetDur(PrjInfo.DeadLive() ? duDead : duTotal);
    SetLoadValueAsRead(*dead, v, "");
    fLoads.ReadDeadFilled = true;
  }
  // So is a load given its value without the position line of a kind whose loads start at none (a
  // post): its position is told as not given, as an empty line's is, and kept as read.
  if (valued && !fLoads.ReadPositionFilled && dead->ActsAt() == '-') {
    ReadStoredField(FieldNamed(*fForm.Fields, Key("lp")), "", nullptr, fItem, dead->LdName());
    dead->SetPositionAsRead("");
    if (fForm.PairShares)
      live->SetPositionAsRead("");
  }
  // A load whose position was refused is kept as read, and so would be the partner that no value
  // line filled, which holds no load: it goes now, so that the file gets back the one load it gave
  // rather than a new empty one at every save.
  // (Which one no value line filled is known, not guessed from its text: a file's own "0.00" is
  // a value it gave.)
  TBaseColLoad* const unfilled = fLoads.UnfilledRefusedPartner();
  fLoads.SetReadPair(nullptr, nullptr);
  if (dead->PositionRefused() && live->PositionRefused()) {
    for (int i = fLoads.Count() - 1; unfilled != nullptr && i >= 0; --i)
      if (fLoads.Load(i) == unfilled)
        fLoads.DeleteLoad(i);
    return;
  }
  // The offset is read once the position is known: a load at a face is designed with it, an axial
  // load has none, and a text given it anyway is told, kept as read and not used.
  const std::string& offset = dead->OffsetXP();
  if (dead->PositionRefused())
    return;
  const TStoredField& f = FieldNamed(*fForm.Fields, Key("lo"));
  if (dead->ActsAt() >= '1' && dead->ActsAt() <= '4') {
    // A load at a face is not designed with an offset the file did not give: the row, which a
    // load at a face needs, refuses an empty one as not given. A pair that holds no load (a value
    // of 0) is dropped by the design: its offset, never designed with, is not told.
    if (dead->IsPlaceholder() && live->IsPlaceholder())
      return;
    if (RefusedAsNotGiven(ReadStoredField(f.Required(), offset, nullptr, fItem, dead->LdName())))
      for (TBaseColLoad* l : {dead, live})
        if (l->ActsAt() == dead->ActsAt() && TrimStr(l->OffsetXP()).empty())
          l->SetOffsetNotGiven();
  } else if (dead->ActsAt() == 'A' && !TrimStr(offset).empty()) {
    // An axial load has no offset, and the writer gives it none.
    TStoredField axial = f.NotUsed().CheckedBy([](const std::string& Text) {
      const std::string fault = ExprReadFault(Text, euMillimetres);
      return fault.empty() ? "\"" + Text + "\" is given to an axial load, which has no offset"
                           : fault;
    });
    for (TBaseColLoad* l : {dead, live})
      l->KeepOffsetAsRead();
    ReadStoredField(axial, offset, nullptr, fItem, dead->LdName());
  }
}

bool TColumnBlockReader::ReadLoadLine(std::string& lcm) {
  const std::string_view key = LineKey(lcm);
  const std::string name = Key("ln"), dead = Key("ld"), live = Key("ll"), offset = Key("lo"),
                    position = Key("lp");
  if (key != name && key != dead && key != live && key != offset && key != position)
    return false;
  if (key == name) {
    FinishLoadBlock();
    TBaseColLoad* d = fNewLoad(duDead);
    TBaseColLoad* l = fNewLoad(duLive);
    const std::string text = UnescapeFreeText(FreeTextValue(lcm));
    d->SetLdName(text);
    l->SetLdName(text);
    fLoads.SetReadPair(d, l);
    lcm.clear();
    return true;
  }
  // Without a load block there is nothing for these lines to act on, nor after a design ended the
  // block and dropped its loads that had no value yet: told, not read.
  TBaseColLoad* const d = fLoads.ReadDead();
  TBaseColLoad* const l = fLoads.ReadLive();
  if (d == nullptr || l == nullptr) {
    ShowTaskWarning(fItem + " error", OrphanLoadLineText(lcm));
    if (!fForm.HandBackOrphans)
      lcm.clear();
    return true;
  }
  // Texts are held as the file holds them, kept whole whether or not they can be read: the design
  // names a text it cannot use, and the file gets it back as read.
  const std::string value = FieldValueText(lcm);
  const TStoredField& f = FieldNamed(*fForm.Fields, key);
  const auto pair = [&](auto&& Set) {
    Set(*d);
    if (fForm.PairShares)
      Set(*l);
  };
  if (key == offset)
    fLoads.ReadOffsetFilled = true;
  else if (key == position)
    fLoads.ReadPositionFilled = true;
  if (key == dead || key == live) {
    const TFieldValue v = ReadStoredField(f, value, nullptr, fItem, d->LdName());
    TBaseColLoad& load = key == dead ? *d : *l;
    (key == dead ? fLoads.ReadDeadFilled : fLoads.ReadLiveFilled) = true;
    if (fForm.ValueLinesSetDuration)
      load.SetDur(key == live ? duLive : PrjInfo.DeadLive() ? duDead : duTotal);
    SetLoadValueAsRead(load, v, value);
  } else if (key == offset) {
    pair([&](TBaseColLoad& x) { x.SetOffsetXP(value); });
  } else if (const TFieldValue v = ReadStoredField(f, value, nullptr, fItem, d->LdName()); v.Read) {
    const char at = f.Choices[static_cast<std::size_t>(v.Index)][0];
    pair([&](TBaseColLoad& x) { x.SetActsAt(at); });
  } else {
    pair([&](TBaseColLoad& x) { x.SetPositionAsRead(value); });
  }
  lcm.clear();
  return true;
}

bool TColumnBlockReader::ReadPrintOptions(std::string& lcm, int& PrtPrjOps,
                                          const std::string& Noun) {
  if (lcm.size() < 2 || lcm[1] != 'p')
    return false;
  // Print options design nothing: one that is no whole number, or none at all, is told and
  // written back as read while the member keeps the options it had.
  const TStoredField& f = FieldNamed(*fForm.Fields, Key("p"));
  fLoads.ReadAs.erase(f.Key);
  if (TrimStr(FieldValueText(lcm)).empty()) {
    fLoads.Stored.Forget(f.Key);
    fLoads.ReadAs[f.Key] = {std::to_string(PrtPrjOps), ""};
    ShowTaskWarning(fItem + " error", "The print options are not given in the project file: the " +
                                          Noun + " keeps its print options " +
                                          std::to_string(PrtPrjOps));
  } else if (const TFieldValue v =
                 ReadStoredSetting(f, FieldValueText(lcm), fLoads.Stored, PrtPrjOps);
             !v.Read)
    ShowTaskWarning(fItem + " error", v.Fault + " in the project file: the " + Noun +
                                          " keeps its print options " + std::to_string(PrtPrjOps));
  lcm.clear();
  return true;
}

bool TColumnBlockReader::ReadDetailsOrFlagNotGiven(std::string& lcm, TBaseColData& Settings,
                                                   const char* Shown, const char* Summary,
                                                   const std::string& Noun) {
  const std::string_view key = LineKey(lcm);
  const bool details = key == Key("q");
  if ((!details && key != Key("?")) || !TrimStr(FieldValueText(lcm)).empty())
    return false;
  // Neither designs anything the member cannot do without: it is told, the member keeps the value
  // it had and is designed, and the line goes back without a value.
  const TStoredField& f = FieldNamed(*fForm.Fields, key);
  Settings.Unread.Forget(f.Key);
  const std::string flag = std::to_string(Settings.FlagIf());
  fLoads.ReadAs[f.Key] = {details ? (Settings.ShowDetails() ? Shown : Summary) : flag, ""};
  ShowTaskWarning(
      fItem + " error",
      f.Field + " is not given in the project file: the " + Noun + " keeps " +
          (details ? std::string("showing its ") + (Settings.ShowDetails() ? "details" : "summary")
                   : "its flag percentage " + flag));
  lcm.clear();
  return true;
}

std::string TColumnBlockReader::PrintOptionsText(int PrtPrjOps) const {
  if (fLoads.WrittenAsRead(Key("p"), std::to_string(PrtPrjOps)).empty())
    return {};
  return StoredSettingText(FieldNamed(*fForm.Fields, Key("p")), fLoads.Stored, PrtPrjOps);
}

bool TColumnBlockReader::ReadStoredLine(std::string& lcm, TStoredNumbers& Unread,
                                        const TPlace& Place, TOlderRowsRead* Older) {
  const TStoredField* f = FieldOfLine(*fForm.Fields, lcm);
  if (f == nullptr)
    return false;
  // A later line of the key gives the value anew.
  fLoads.ReadAs.erase(f->Key);
  const std::string value = FieldValueText(lcm);
  // So does a line of the later row of an older one: the older line's text is no more told, and
  // forgotten when this line gives a value, from which the save writes the older line. A text
  // that is none keeps the older one's, to go back as read; it is told itself.
  for (const TStoredField& older : *fForm.Fields)
    if (older.LaterRow == f->Key) {
      if (Older != nullptr)
        Older->erase(older.Key);
      if (CheckStoredField(*f, value).Read)
        Unread.Forget(older.Key);
    }
  if (!f->LaterRow.empty()) {
    // An older form of the field: placed as read, as the later line and the design take its text;
    // one that is no value is kept, told only when the block ends without a later line.
    Unread.Forget(f->Key);
    if (Older != nullptr)
      Older->insert(f->Key);
    Place(f->Key, ReadStoredField(*f, value, &Unread, std::function<void(const std::string&)>()),
          value);
  } else if (f->Form == TFieldForm::Text && !f->Check) {
    // A free text (the location, the description of the moments): read whole and never told.
    TFieldValue v;
    v.Read = true;
    Place(f->Key, v, UnescapeFreeText(FreeTextValue(lcm)));
  } else if (f->ToldLater) {
    // Kept, when refused, until the member tells it; a whole number beyond any int is placed as
    // the nearest one, as it was read.
    const TFieldValue v =
        ReadStoredField(*f, value, &Unread, std::function<void(const std::string&)>());
    if (v.Read || v.Number != 0)
      Place(f->Key, v, value);
  } else if (f->Form == TFieldForm::Expression) {
    // Kept as read whether or not it can be read; one that cannot is named by the design too.
    const bool keptEmpty = f->EmptyKept && TrimStr(value).empty();
    if (f->EmptyKept)
      Unread.Forget(f->Key);
    Place(f->Key, ReadStoredField(*f, value, keptEmpty ? &Unread : nullptr, fItem), value);
  } else if (f->Length && !TrimStr(value).empty()) {
    // A length is read once, as the file holds numbers, and kept as read when it is no length the
    // member has; the design names it in its own words. 0 is a length not yet entered.
    Place(f->Key, ReadLength(*f, value, Unread), value);
  } else if (f->Length) {
    // An empty length is one not yet entered, told and kept as read, whatever line gave the length
    // before it: the member is what its saved line gives when the file is opened again.
    TFieldValue v = ReadStoredField(*f, value, &Unread, fItem);
    v.Number = 0;
    Place(f->Key, v, value);
  } else if (const TFieldValue v = ReadStoredField(*f, value, &Unread, fItem);
             v.Read || (fForm.PlaceRefusedWhole && f->Form == TFieldForm::Whole && v.Number != 0)) {
    Place(f->Key, v, value);
  }
  lcm.clear();
  return true;
}

void TColumnBlockReader::RestartOlderRows(TStoredNumbers& Unread, TOlderRowsRead& Older) const {
  for (const TStoredField& f : *fForm.Fields)
    if (!f.LaterRow.empty())
      Unread.Forget(f.Key);
  Older.clear();
}

std::vector<std::string> TColumnBlockReader::OlderRowFaults(const TStoredNumbers& Unread,
                                                            const TOlderRowsRead& Older) const {
  std::vector<std::string> faults;
  for (const std::string& key : Older)
    if (const std::string fault = Unread.FaultOf(key); !fault.empty())
      faults.push_back(fault);
  return faults;
}

std::vector<std::string> TColumnBlockReader::DesignFaults(const TStoredNumbers& Unread) const {
  std::vector<std::string> faults = Unread.Faults();
  for (const TStoredField& f : *fForm.Fields)
    if (!f.LaterRow.empty())
      if (const std::string older = Unread.FaultOf(f.Key); !older.empty())
        std::erase(faults, older);
  return faults;
}

TFieldValue TColumnBlockReader::ReadLength(const TStoredField& F, const std::string& Value,
                                           TStoredNumbers& Unread) {
  const TFieldValue v = ReadStoredLength(F, Value, Unread);
  ReportReadFault(fItem + " error",
                  ReadValueFault(F.Field, Value, v.Number, F.Lo, F.Hi, F.Unit, F.LoOpen));
  return v;
}

bool RefusedAsNotGiven(const TFieldValue& V) {
  return !V.Read && V.Refusal.Kind == TFieldFault::TKind::NotGiven;
}

void SetLoadValueAsRead(TBaseColLoad& Load, const TFieldValue& V, const std::string& Text) {
  // A line without a value gives no load of 0 kN, nor an empty row to drop: its row refuses it as
  // not given (told where it was read), and the load is kept and not designed until its value is
  // entered.
  if (RefusedAsNotGiven(V))
    Load.SetValueNotGiven();
  else
    Load.SetLoadXP(Text);
}

void SetEffLenAsTyped(TColLoadList& L, bool Major, const std::string& Text, bool Read) {
  if (!Read)
    L.SetEffLenXPAsRead(Major, Text);
  else if (Major)
    L.SetEffLenXPMajor(Text);
  else
    L.SetEffLenXPMinor(Text);
}

bool ReadNoteLine(TStrings& Notes, std::string& lcm) {
  const auto older = [&] {
    if (lcm.size() >= 3)
      Notes.push_back(UnescapeFreeText(FirstChars(lcm.substr(2), 255)));
  };
  switch (lcm.size() < 2 ? '\0' : lcm[1]) {
  case '/':
    // An empty first note is dropped; later empty ones are kept.
    if (!FreeTextValue(lcm).empty() || !Notes.empty())
      Notes.push_back(UnescapeFreeText(FreeTextValue(lcm)));
    break;
  case '(':
    Notes.clear();
    older();
    break;
  case ')':
    older();
    break;
  default:
    return false;
  }
  lcm.clear();
  return true;
}

const TStoredField& NoteField(char Letter) {
  // The note line carries no description: "a/=" alone, or a note after it.
  static const TStoredField column = StoredField("a/", "", "The note", TFieldForm::Text);
  static const TStoredField post = StoredField("t/", "", "The note", TFieldForm::Text);
  if (Letter == 'a')
    return column;
  if (Letter == 't')
    return post;
  throw std::logic_error(std::string("no note line of the letter ") + Letter);
}

void AddNoteLines(TStrings& ts, char Letter, const TStrings& Notes) {
  const TStoredField& note = NoteField(Letter);
  if (Notes.empty()) {
    ts.push_back(StoredFieldLine(note, ""));
    return;
  }
  ts.emplace_back("{notes}");
  for (const std::string& n : Notes)
    ts.push_back(StoredFieldLine(note, EscapeFreeText(n)));
}

int AddLoadNodes(pugi::xml_node& Node, TColLoadList& L,
                 const std::function<std::string(const std::string&)>& XP) {
  // Every load the engineer entered is exported, also one whose source reaction is 0 just now;
  // only rows that hold no load are left out.
  int written = 0;
  for (int i = 0; i < L.Count(); ++i) {
    const TBaseColLoad& l = *L.Load(i);
    if (!L.WrittenRow(l))
      continue;
    pugi::xml_node n = Node.append_child(("LOAD_" + std::to_string(++written)).c_str());
    n.append_attribute("LoadActsAt") = l.PositionText().c_str();
    n.append_attribute("LoadDur") = l.Dur() == duLive ? "QA" : "G";
    n.append_attribute("LoadName") = l.LdName().c_str();
    n.append_attribute("LoadXP") = XP(l.LoadXP()).c_str();
    n.append_attribute("LoadOffset") = l.OffsetXP().c_str();
  }
  return written;
}
