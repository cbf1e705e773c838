// The beam's block of the project file, its reader, and its XML attributes.
#include "beam/KVBeam.h"
#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectFile.h"
#include "projects/StoredFields.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <stdexcept>

namespace {

std::string KindText(TItemTypes k) {
  switch (k) {
  case whLdOnlyBeam:
    return "Loads only beam: ";
  case whStlBeam:
    return "Steel beam: ";
  case whTimBeam:
    return "Timber beam: ";
  case whStlTimBeam:
    return "Beam steel/timber: ";
  default:
    return {};
  }
}

// The options as the file writes them: each part left out when off.
std::string OptionsText(bool LoadDiagram, bool BMSFDiagram, bool AutoOW) {
  return std::string(LoadDiagram ? "Loads/" : "") + (BMSFDiagram ? "BM+SF/" : "") +
         (AutoOW ? "OW" : "");
}

// Options refused when read are kept under a key that names the options the beam then held, so
// that they go back as read only while the beam still holds those.
std::string OptionsKey(const TBeamLoadList& L) {
  return "lg" + OptionsText(L.PrintLoadDiagram(), L.PrintBMSFDiagram(), L.AutoOW());
}

// The options the file writes (each part or none), or the capitals alone ("LB"), the short form
// the options are read by: each letter switches its option on, and nothing else is in the text to
// lose. Index: bit 1 the loading diagram, 2 the bending-moment and shear-force diagram, 4 own
// weight; -1 for a text that is neither. A letter found anywhere ("Lg", "No OW") is no option.
int OptionsOf(const std::string& Text) {
  const std::string trimmed = TrimStr(Text);
  for (int i = 0; i < 8; ++i)
    if (trimmed == OptionsText(i & 1, i & 2, i & 4))
      return i;
  if (!trimmed.empty() && trimmed.find_first_not_of("LBO") == std::string::npos)
    return (trimmed.find('L') != std::string::npos ? 1 : 0) |
           (trimmed.find('B') != std::string::npos ? 2 : 0) |
           (trimmed.find('O') != std::string::npos ? 4 : 0);
  return -1;
}

const char* const OptionsWhy = "are not Loads/, BM+SF/ and OW, each or none";

// A line of the file that carries no value: its key and the writer's description.
std::string ValuelessLine(const TStoredField& F) {
  return F.Key + (F.Label.empty() ? "" : " [" + F.Label + "]");
}

[[noreturn]] void ReportBadLine(const std::string& title, const std::string& line,
                                const std::exception& e) {
  ShowItemFault(title, "The command shown below could not be processed", ">" + line + "<");
  throw std::runtime_error("Beam invalid command " + line + " : " + e.what());
}

} // namespace

const TStoredFieldTable& BeamStoredFields() {
  static_assert(LongestSpan == 100, "the span's messages name it");
  static const TStoredFieldTable fields = {
      StoredField("lj", "location", "The location", TFieldForm::Text),
      StoredField("L:", "span", "The span", TFieldForm::Number)
          .In(0, LongestSpan, " m")
          .Required()
          .AsLength(),
      StoredField("lg", "options", "The options", TFieldForm::Text)
          .CheckedBy([](const std::string& Text) {
            return OptionsOf(Text) >= 0 ? std::string() : "\"" + Text + "\" " + OptionsWhy;
          }),
      StoredField("lp", "print ops", "The print options", TFieldForm::Whole).Required().NotUsed(),
      // Ids are counted on from the highest read, so an id beyond eight digits would leave no room;
      // the id designs nothing.
      StoredField("l#", "Unique ID", "The unique id", TFieldForm::Whole)
          .In(1, 99999999, "")
          .Required()
          .NotUsed(),
      // Any text is a note, kept whole: blanks and all.
      StoredField("l/", "", "The note", TFieldForm::Text),
  };
  return fields;
}

const TStoredFieldTable& BeamLineStoredFields() {
  // Each row is given the whole line as read, so that what is told names it.
  const auto valueless = [](const std::string& Key, const std::string& Label) {
    return StoredField(Key, Label, "The line", TFieldForm::Text)
        .CheckedBy([Key](const std::string& Line) {
          return CarriesNoValue(Line, Key.size())
                     ? std::string()
                     : "\"" + Line + "\" carries a value: a line keyed " + Key + " has none";
        })
        .NotUsed();
  };
  static const TStoredFieldTable fields = {
      valueless("lz", ""),
      valueless("lv", "recalculate"),
      valueless("lc", ""),
      StoredField("l/", "", "The line", TFieldForm::Text)
          .CheckedBy([](const std::string& Line) {
            return OnlyALabel(Line, 2) ? std::string()
                                       : "\"" + Line +
                                             "\" is a note line without \"=\" before "
                                             "its text";
          })
          .NotUsed(),
      StoredField("lb", "", "The line", TFieldForm::Text)
          .CheckedBy([](const std::string& Line) {
            return Line.size() > 2 && (Line[2] == '1' || Line[2] == '2')
                       ? std::string()
                       : "\"" + Line +
                             "\" is a bearing line of no end: the older bearing lines "
                             "are lb1 and lb2";
          })
          .NotUsed(),
      StoredField("l", "", "The line", TFieldForm::Text)
          .CheckedBy([](const std::string& Line) {
            return "\"" + Line + "\" is no line of a beam or of its design";
          })
          .NotUsed(),
  };
  return fields;
}

bool TBeam::ToldLine(const TStoredField& F, const std::string& Line) {
  return !ReadStoredField(F, Line, nullptr, "Beam " + std::to_string(Id())).Read;
}

std::string TBeam::PrintOpsFileText() const {
  return fUnreadPrintOps.Kept && fUnreadPrintOps.Held == PrtPrjOps ? fUnreadPrintOps.Text
                                                                   : std::to_string(PrtPrjOps);
}

std::string TBeam::SpanFileText() {
  // A span refused when read is written back as it was read until another span is entered.
  const float span = Loads().Span();
  return fStored.SavedFor("L:", span, FloatStrFixedDot(span, 3, false));
}

std::string TBeam::SpanShown(const std::string& Held) {
  return fStored.SavedFor("L:", Loads().Span(), Held);
}

void TBeam::AddSaveLines(TStrings& ts) {
  // A beam read or changed since it was designed is saved as designed. Choosing the sections is
  // design, not data: when it fails the beam is still written as it was read, with the sections
  // it holds.
  try {
    DesignIfEdited();
  } catch (const std::exception& e) {
    ReportFailure("Beam design", e);
  }
  TBeamLoadList& L = Loads();
  const TStoredFieldTable& fields = BeamStoredFields();
  ts.push_back("Item " + std::to_string(fId) + "=" + KindText(fWhat) +
               ReplaceChar(U';', U' ', L.Location()));
  const TStoredFieldTable& lines = BeamLineStoredFields();
  ts.push_back(fKeptStart.empty() ? ValuelessLine(FieldNamed(lines, "lz")) : fKeptStart);
  ts.push_back(StoredFieldLine(FieldNamed(fields, "l#"), fUnreadUniqueId.Kept
                                                             ? fUnreadUniqueId.Text
                                                             : std::to_string(UniqueId())));
  ts.push_back(StoredFieldLine(FieldNamed(fields, "lj"), EscapeFreeText(L.Location())));
  ts.push_back(StoredFieldLine(FieldNamed(fields, "L:"), SpanFileText()));
  ts.emplace_back();
  ts.push_back("{*** LOADS ***}");
  L.AddSaveLines(ts);
  ts.push_back(
      StoredFieldLine(FieldNamed(fields, "lg"),
                      fStored.Saved(OptionsKey(L), OptionsText(L.PrintLoadDiagram(),
                                                               L.PrintBMSFDiagram(), L.AutoOW()))));
  if (KindHasSteel(fWhat) && fStl)
    fStl->Item().AddSaveLines(ts);
  if (KindHasTimber(fWhat) && fTim)
    fTim->Item().AddSaveLines(ts);
  ts.push_back("{load notes}");
  for (const std::string& n : L.GetNotes())
    ts.push_back(StoredFieldLine(FieldNamed(fields, "l/"), EscapeFreeText(n)));
  ts.emplace_back();
  ts.push_back(StoredFieldLine(FieldNamed(fields, "lp"), PrintOpsFileText()));
  ts.insert(ts.end(), fKeptLines.begin(), fKeptLines.end());
  ts.push_back(fKeptEnd.empty() ? ValuelessLine(FieldNamed(lines, "lv")) : fKeptEnd);
}

void TBeam::ReadSpan(const std::string& Text) {
  TBeamLoadList& L = Loads();
  const std::string item = "Beam " + std::to_string(Id());
  // No span given is no span of 0, which would make the member a cantilever: it is told, kept as
  // read and the beam is not calculated until a span is entered.
  if (TrimStr(Text).empty()) {
    ReadStoredField(FieldNamed(BeamStoredFields(), "L:"), Text, &fStored, item);
    L.SetSpanRead(0, false);
    return;
  }
  // The span is read whole and once, as the file stores it: "1e9" is not 1 m, "4,8" not 48 m,
  // and a word ("abc") not 0, which would make the member a cantilever. A span that is no number
  // or no span of 0 to 100 m is told in the words the sheet uses for the span held, kept as read
  // to be saved back, and the beam stays uncalculated until corrected. Forty digits are held as
  // the largest number there is: longer than 100 m, as the sheet says too.
  const float span = static_cast<float>(
      ReadStoredLength(FieldNamed(BeamStoredFields(), "L:"), Text, fStored).Number);
  const auto told = [&](const std::string& why) {
    ShowTaskWarning(item + " error", "The span " + why +
                                         ": the beam is not calculated until a valid span is "
                                         "entered");
  };
  // No building member spans more than 100 m; a longer span read from a file is damage. It is
  // kept as read (nothing is lost: 99999999999 is not written back as the nearest float).
  if (std::isnan(span))
    told("\"" + Text + "\" read from the project file is not a number");
  else if (span < 0)
    told(Text + " read from the project file is negative or not a number");
  else if (span > LongestSpan)
    told(Text + " read from the project file is longer than 100 m");
  L.SetSpanRead(span);
}

void TBeam::ForgetStaleRefusals() {
  const TBeamLoadList& L = Loads();
  for (int i = 0; i < 8; ++i)
    if (const std::string key = "lg" + OptionsText(i & 1, i & 2, i & 4); key != OptionsKey(L))
      fStored.Forget(key);
  // A span not given is held as 0 while it is kept.
  if (!fStored.Fault("L").empty() && L.Span() != 0)
    fStored.Forget("L:");
}

bool TBeam::ToldWhenRead(const TCustomBeamLoadList::TLengthsFault& Fault) {
  // What the beam's own fields or the loads' texts refused was told as it was read; a project
  // setting refused (the load entry) was told once for the whole project.
  using TOf = TCustomBeamLoadList::TLengthsFault::TOf;
  if (Fault.Of == TOf::Settings)
    return fSettingsFaultTold;
  if (Fault.Of != TOf::Load)
    return false;
  // No reaction of another item is taken while that setting stands: a load that takes one
  // carries the project's fault.
  TCustomBeamLoad& load = *Loads().GetLoad(Fault.Load);
  if (!ProjectSettingsDesignFault().empty() && load.FaultKey() == "w1" &&
      load.Data().Ld1XP.starts_with('#'))
    return true;
  return Loads().FaultOfUnreadLoad(Fault);
}

void TBeam::Process(std::string& lcm) {
  if (lcm.empty())
    throw EItemAssert("TBeam.Process nul string?");
  auto lower = [&lcm](std::size_t i) {
    return i < lcm.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(lcm[i])))
                          : '\0';
  };
  // The end line designs the beam from what was read. Any other line the beam takes, before the
  // end line or after it (a damaged file goes on with the beam's lines), marks it edited: it is
  // designed from all it holds before it is shown, listed, saved or exported, as it is when its
  // saved block, which ends with the end line, is read back.
  const std::string line = lcm;
  const bool endLine = lower(0) == 'l' && lower(1) == 'v';
  const auto taken = [&] {
    if (!endLine && lcm != line) {
      fBlockOpen = true;
      if (!Edited())
        SetEdited(true);
    }
  };
  if (lower(0) == 'l' && lower(1) == ':') {
    ReadSpan(FieldValueText(lcm));
    lcm.clear();
    taken();
    return;
  }
  if (lcm.size() >= 2 && lcm[0] == 'l' && lcm[1] == 'd')
    Loads().Process(lcm);
  if (!lcm.empty() && lcm[0] == 'l')
    ReadBeamLine(lcm);
  ReadMemberLine(lcm);
  // A beam line that neither the beam nor its design members read goes back to the queue, which
  // drops it: it is told, and the beam writes it back as read rather than losing it.
  if (!lcm.empty() && lcm[0] == 'l') {
    ToldLine(FieldNamed(BeamLineStoredFields(), "l"), lcm);
    fKeptLines.push_back(lcm);
  }
  taken();
}

void TBeam::ReadBeamLine(std::string& lcm) {
  const std::string line = lcm;
  try {
    lcm.clear();
    const std::string value = FieldValueText(line);
    // Each reader takes the line, or leaves it to the design members.
    if (!ReadControlLine(line, value, lcm) && !ReadStoredLine(line, value) && !ReadOlderLine(line))
      lcm = line;
  } catch (const std::exception& e) {
    ReportBadLine("Error reading project file beam data, loads section", line, e);
  }
}

bool TBeam::ReadControlLine(const std::string& line, const std::string& value, std::string& lcm) {
  TBeamLoadList& L = Loads();
  const TStoredFieldTable& lines = BeamLineStoredFields();
  switch (line.size() > 1 ? line[1] : '\0') {
  case 'b':
    // Without a value there is no bearing to read: the line is dropped, as it carries nothing.
    if (value.empty())
      return true;
    if (ToldLine(FieldNamed(lines, "lb"), line))
      fKeptLines.push_back(line);
    else
      InsertCmdLine(std::string("bb") + line[2] + "t=" + value);
    return true;
  case 'c':
    if (ToldLine(FieldNamed(lines, "lc"), line))
      fKeptLines.push_back(line);
    RedoAll();
    return true;
  case 'd':
    lcm = line;
    L.Process(lcm);
    return true;
  case 'l':
    InsertCmdLine("s" + line.substr(1));
    return true;
  case 'v':
    ReadEndLine(line);
    return true;
  case 'z':
    // A damaged line removes nothing (it would remove the loads and notes read before it): it
    // is told and written back as read in the place of the line that starts the block.
    if (ToldLine(FieldNamed(lines, "lz"), line)) {
      fKeptStart = line;
      return true;
    }
    L.ZapLoads();
    L.ForgetUnreadTexts();
    L.GetNotes().clear();
    fKeptLines.clear();
    fKeptStart.clear();
    fKeptEnd.clear();
    SetEdited(true);
    return true;
  default:
    return false;
  }
}

void TBeam::ReadEndLine(const std::string& line) {
  fKeptEnd = ToldLine(FieldNamed(BeamLineStoredFields(), "lv"), line) ? line : std::string();
  EndBlock();
}

void TBeam::BlockEnded() {
  if (fBlockOpen)
    EndBlock();
}

void TBeam::EndBlock() {
  fBlockOpen = false;
  IsNew = false;
  LoadsChanged();
  // A load or design setting that cannot be evaluated is told once, for this beam, when
  // the file has given all of it; a bad span was told when it was read.
  using TOf = TCustomBeamLoadList::TLengthsFault::TOf;
  const TCustomBeamLoadList::TLengthsFault fault = Loads().LengthsFaultOf();
  if (fault.Of == TOf::Nothing || fault.Of == TOf::Span || fault.Of == TOf::Cantilever ||
      ToldWhenRead(fault) || fault.Text == fBlockFaultTold)
    return;
  fBlockFaultTold = fault.Text;
  ShowTaskWarning("Beam " + std::to_string(Id()) + " error",
                  fault.Text + " (read from the project file): the beam is not calculated until "
                               "this is corrected");
}

bool TBeam::ReadStoredLine(const std::string& line, const std::string& value) {
  TBeamLoadList& L = Loads();
  const TStoredFieldTable& fields = BeamStoredFields();
  const std::string item = "Beam " + std::to_string(Id());
  switch (line.size() > 1 ? line[1] : '\0') {
  case '#': {
    // An id that is no whole number of 1 to 99999999 ("1e9" is not 1, which another item may
    // hold) is told and written back as read; the beam takes an id of its own meanwhile.
    const TFieldValue v = ReadStoredField(FieldNamed(fields, "l#"), value, nullptr, item);
    if (v.Read)
      SetUniqueId(static_cast<int>(v.Number));
    fUnreadUniqueId = {!v.Read, value};
    return true;
  }
  case '/': {
    // A note line whose text has no "=" before it would lose the text: it is kept as read.
    if (ToldLine(FieldNamed(BeamLineStoredFields(), "l/"), line)) {
      fKeptLines.push_back(line);
      return true;
    }
    const std::string note = FreeTextValue(line);
    ReadStoredField(FieldNamed(fields, "l/"), note, nullptr, item);
    // Every line is one more line of the notes, one without text as well: the writer writes no
    // line for no notes, and notes that begin with a line without text go back whole.
    L.GetNotes().push_back(UnescapeFreeText(note));
    return true;
  }
  case 'g':
    ReadOptions(value);
    return true;
  case 'j':
    // Any text is a location: it is read as the file holds it, blanks and all.
    if (ReadStoredField(FieldNamed(fields, "lj"), FreeTextValue(line), nullptr, item).Read)
      L.SetLocation(UnescapeFreeText(FreeTextValue(line)));
    IsNew = false;
    L.SetPrintLoadDiagram(false);
    L.SetPrintBMSFDiagram(false);
    return true;
  case 'p': {
    // Print options design nothing: options that are no whole number, or none, are told and
    // written back as read while the beam keeps the options it had.
    const TFieldValue v = ReadStoredField(FieldNamed(fields, "lp"), value, nullptr, item);
    if (v.Read)
      PrtPrjOps = static_cast<int>(v.Number);
    fUnreadPrintOps = {!v.Read, value, PrtPrjOps};
    return true;
  }
  default:
    return false;
  }
}

void TBeam::ReadOptions(const std::string& value) {
  TBeamLoadList& L = Loads();
  // Options that are not written so are told; the beam keeps the options it had, writes
  // them back as read, and is not designed until they are corrected: own weight may be
  // among them.
  for (int i = 0; i < 8; ++i)
    fStored.Forget("lg" + OptionsText(i & 1, i & 2, i & 4));
  if (ReadStoredField(FieldNamed(BeamStoredFields(), "lg"), value, nullptr,
                      "Beam " + std::to_string(Id()))
          .Read) {
    const int options = OptionsOf(value);
    L.SetPrintLoadDiagram(options & 1);
    L.SetPrintBMSFDiagram(options & 2);
    L.SetAutoOW(options & 4);
  } else {
    fStored.Refuse(OptionsKey(L), "The options", value, OptionsWhy);
  }
  L.RedoAll();
}

bool TBeam::ReadOlderLine(const std::string& line) {
  switch (line.size() > 1 ? line[1] : '\0') {
  case 'e':
  case 'i':
  case 'w':
    // Lines of older versions that this one has no use for: passed over without a word, as
    // each opening of an older project would otherwise tell them again, and written back as
    // read, so that nothing the file held is lost.
    fKeptLines.push_back(line);
    return true;
  default:
    return false;
  }
}

void TBeam::ReadMemberLine(std::string& lcm) {
  if (!lcm.empty() && KindHasSteel(fWhat) && StlMember()) {
    const std::string line = lcm;
    try {
      fStl->Item().Process(lcm);
    } catch (const std::exception& e) {
      ReportBadLine("Error reading project file beam data, steel section", line, e);
    }
  }
  if (!lcm.empty() && KindHasTimber(fWhat) && TimMember())
    fTim->Item().Process(lcm);
}

void TBeam::XMLSaveToNode(pugi::xml_node& Node) {
  try {
    DesignIfEdited();
    auto yn = [](bool b) { return b ? "Y" : "N"; };
    TBeamLoadList& L = Loads();
    Node.append_attribute("ItemType") = "Beam";
    Node.append_attribute("UniqueID") = UniqueId();
    Node.append_attribute("Location") = L.Location().c_str();
    Node.append_attribute("Span") = SpanFileText().c_str();
    Node.append_attribute("AutoOW") = yn(L.AutoOW());
    Node.append_attribute("PrintPrjOps") = PrintOpsFileText().c_str();
    Node.append_attribute("PrintLoadDiag") = yn(L.PrintLoadDiagram());
    Node.append_attribute("PrintBMSFDiag") = yn(L.PrintBMSFDiagram());
    if (fWhat >= whLdOnlyBeam && fWhat <= whStlTimBeam) {
      Node.append_attribute("Steel") = yn(KindHasSteel(fWhat));
      Node.append_attribute("Timber") = yn(KindHasTimber(fWhat));
      Node.append_attribute("RC") = "N";
    }
    // A beam that is not calculated (a refused number of the file, a faulty load) says so, and
    // why, rather than leaving a reader to take its values for a design.
    // A span refused when read is named as the file gave it, not as the number it was held as.
    if (const TCustomBeamLoadList::TLengthsFault found = L.LengthsFaultOf(); !found.Text.empty()) {
      std::string fault = found.Text;
      const std::string read = fStored.SavedFor("L:", L.Span(), "");
      if (found.Of == TCustomBeamLoadList::TLengthsFault::TOf::Span && !read.empty())
        fault = "The span \"" + read + "\" read from the project file is not a span of 0 to 100 m.";
      Node.append_attribute("NotDesigned") = fault.c_str();
    }
    L.XMLSaveToNode(Node);
    if (KindHasTimber(fWhat) && TimMember()) {
      pugi::xml_node timber = Node.append_child("TIMBER");
      fTim->Item().XMLSaveToNode(timber);
    }
  } catch (const std::exception& e) {
    const std::string msg = std::string("Error saving beam data") + e.what();
    ShowItemFault("Error", msg);
    throw std::runtime_error(msg);
  }
}
