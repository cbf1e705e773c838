// The beam's block of the project file, its reader, and its XML attributes.
#include "beam/KVBeam.h"
#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectFile.h"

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

[[noreturn]] void ReportBadLine(const std::string& title, const std::string& line,
                                const std::exception& e) {
  ShowItemFault(title, "The command shown below could not be processed", ">" + line + "<");
  throw std::runtime_error("Beam invalid command " + line + " : " + e.what());
}

} // namespace

std::string TBeam::SpanFileText() {
  // A span refused when read is written back as it was read until another span is entered.
  const float span = Loads().Span();
  return fStored.SavedFor("L:", span, FloatStrFixedDot(span, 3, false));
}

std::string TBeam::SpanShown(const std::string& Held) {
  return fStored.SavedFor("L:", Loads().Span(), Held);
}

void TBeam::AddSaveLines(TStrings& ts) {
  // Choosing the section is design, not data: when it fails the beam is still written as it was
  // read, with the section it holds.
  if (KindHasSteel(fWhat) && fEdited && fStl) {
    try {
      fStl->AutoSelect();
    } catch (const std::exception& e) {
      ReportFailure("Steel section choice", e);
    }
  }
  TBeamLoadList& L = Loads();
  ts.push_back("Item " + std::to_string(fId) + "=" + KindText(fWhat) +
               ReplaceChar(U';', U' ', L.Location()));
  ts.push_back("lz");
  ts.push_back("l# [Unique ID]=" + std::to_string(UniqueId()));
  ts.push_back("lj [location]=" + EscapeFreeText(L.Location()));
  ts.push_back("L: [span]=" + SpanFileText());
  ts.emplace_back();
  ts.push_back("{*** LOADS ***}");
  L.AddSaveLines(ts);
  ts.push_back("lg [options]=" +
               fStored.Saved(OptionsKey(L),
                             OptionsText(L.PrintLoadDiagram(), L.PrintBMSFDiagram(), L.AutoOW())));
  if (KindHasSteel(fWhat) && fStl)
    fStl->Item().AddSaveLines(ts);
  if (KindHasTimber(fWhat) && fTim)
    fTim->Item().AddSaveLines(ts);
  ts.push_back("{load notes}");
  for (const std::string& n : L.GetNotes())
    ts.push_back("l/=" + EscapeFreeText(n));
  ts.emplace_back();
  ts.push_back("lp [print ops]=" +
               fStored.SavedFor("lp", static_cast<float>(PrtPrjOps), std::to_string(PrtPrjOps)));
  ts.push_back("lv [recalculate]");
}

void TBeam::Process(std::string& lcm) {
  if (lcm.empty())
    throw EItemAssert("TBeam.Process nul string?");
  TBeamLoadList& L = Loads();
  auto lower = [&lcm](std::size_t i) {
    return i < lcm.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(lcm[i])))
                          : '\0';
  };
  if (lower(0) == 'l' && lower(1) == ':') {
    const std::string text = FieldValueText(lcm);
    // The span is read whole and once, as the file stores it: "1e9" is not 1 m, "4,8" not 48 m,
    // and a word ("abc") not 0, which would make the member a cantilever. A span that is no number
    // or no span of 0 to 100 m is told in the words the sheet uses for the span held, kept as read
    // to be saved back, and the beam stays uncalculated until corrected. Forty digits are held as
    // the largest number there is: longer than 100 m, as the sheet says too.
    const float span = fStored.ReadLength("L:", text, LongestSpan);
    const auto told = [&](const std::string& why) {
      ShowTaskWarning("Beam " + std::to_string(Id()) + " error",
                      "The span " + why +
                          ": the beam is not calculated until a valid span is "
                          "entered");
    };
    // No building member spans more than 100 m; a longer span read from a file is damage. It is
    // kept as read (nothing is lost: 99999999999 is not written back as the nearest float).
    static_assert(LongestSpan == 100, "the message names it");
    if (std::isnan(span))
      told("\"" + text + "\" read from the project file is not a number");
    else if (span < 0)
      told(text + " read from the project file is negative or not a number");
    else if (span > LongestSpan)
      told(text + " read from the project file is longer than 100 m");
    L.SetSpan(span);
    lcm.clear();
    return;
  }
  if (lcm.size() >= 2 && lcm[0] == 'l' && lcm[1] == 'd')
    L.Process(lcm);
  if (!lcm.empty() && lcm[0] == 'l') {
    const std::string line = lcm;
    try {
      lcm.clear();
      const std::string value = FieldValueText(line);
      switch (line.size() > 1 ? line[1] : '\0') {
      case '#':
        ReadUniqueId(*this, value);
        break;
      case '/':
        if (!FreeTextValue(line).empty() || !L.GetNotes().empty())
          L.GetNotes().push_back(UnescapeFreeText(FreeTextValue(line)));
        break;
      case 'b':
        if (!value.empty())
          InsertCmdLine(std::string("bb") + (line.size() > 2 ? line[2] : ' ') + "t=" + value);
        break;
      case 'c':
        RedoAll();
        break;
      case 'd':
        lcm = line;
        L.Process(lcm);
        break;
      case 'e':
      case 'i':
      case 'w':
        break;
      case 'g': {
        // Only the texts the file writes are options: a letter found anywhere ("Lg", "No OW")
        // is not read as one. Other options are told; the beam keeps the options it had and
        // writes them back as read.
        for (int i = 0; i < 8; ++i)
          fStored.Forget("lg" + OptionsText(i & 1, i & 2, i & 4));
        bool read = false;
        for (int i = 0; i < 8 && !read; ++i) {
          if (TrimStr(value) != OptionsText(i & 1, i & 2, i & 4))
            continue;
          L.SetPrintLoadDiagram(i & 1);
          L.SetPrintBMSFDiagram(i & 2);
          L.SetAutoOW(i & 4);
          read = true;
        }
        // The capitals alone ("LB") are the short form the options are read by: each letter
        // switches its option on, and nothing else is in the text to lose.
        const std::string trimmed = TrimStr(value);
        if (!read && !trimmed.empty() && trimmed.find_first_not_of("LBO") == std::string::npos) {
          L.SetPrintLoadDiagram(trimmed.find('L') != std::string::npos);
          L.SetPrintBMSFDiagram(trimmed.find('B') != std::string::npos);
          L.SetAutoOW(trimmed.find('O') != std::string::npos);
          read = true;
        }
        if (!read) {
          const std::string key = OptionsKey(L);
          fStored.Refuse(key, "The options", value, "are not Loads/, BM+SF/ and OW, each or none");
          ShowTaskWarning("Beam " + std::to_string(Id()) + " error",
                          fStored.FaultOf(key) + " in the project file: they are kept as read");
        }
        L.RedoAll();
        break;
      }
      case 'j':
        L.SetLocation(UnescapeFreeText(FreeTextValue(line)));
        IsNew = false;
        L.SetPrintLoadDiagram(false);
        L.SetPrintBMSFDiagram(false);
        break;
      case 'l':
        InsertCmdLine("s" + line.substr(1));
        break;
      case 'p':
        // Print options design nothing: one that is no whole number is told and written back as
        // read while the beam keeps the options it had.
        if (!fStored.ReadSetting("lp", "The print options", value, PrtPrjOps))
          ShowTaskWarning("Beam " + std::to_string(Id()) + " error",
                          fStored.FaultOf("lp") +
                              " in the project file: the beam keeps its print "
                              "options " +
                              std::to_string(PrtPrjOps));
        break;
      case 'v': {
        IsNew = false;
        LoadsChanged();
        // A load or design setting that cannot be evaluated is told once, for this beam, when
        // the file has given all of it; a bad span was told when it was read.
        const std::string fault = L.LengthsFault();
        if (!fault.empty() && !fault.starts_with("Span ") && !fault.starts_with("Cantilever "))
          ShowTaskWarning("Beam " + std::to_string(Id()) + " error",
                          fault + " (read from the project file): the beam is not calculated until "
                                  "this is corrected");
        break;
      }
      case 'z':
        L.ZapLoads();
        L.GetNotes().clear();
        SetEdited(true);
        break;
      default:
        lcm = line;
        break;
      }
    } catch (const std::exception& e) {
      ReportBadLine("Error reading project file beam data, loads section", line, e);
    }
  }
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
    auto yn = [](bool b) { return b ? "Y" : "N"; };
    TBeamLoadList& L = Loads();
    Node.append_attribute("ItemType") = "Beam";
    Node.append_attribute("UniqueID") = UniqueId();
    Node.append_attribute("Location") = L.Location().c_str();
    Node.append_attribute("Span") = SpanFileText().c_str();
    Node.append_attribute("AutoOW") = yn(L.AutoOW());
    Node.append_attribute("PrintPrjOps") =
        fStored.SavedFor("lp", static_cast<float>(PrtPrjOps), std::to_string(PrtPrjOps)).c_str();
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
    if (std::string fault = L.LengthsFault(); !fault.empty()) {
      const std::string read = fStored.SavedFor("L:", L.Span(), "");
      if (fault.starts_with("Span ") && !read.empty())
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
