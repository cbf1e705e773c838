// Output-window lines as RTF.
#include "shell/MarkupRtf.h"

#include "foundation/Codepage.h"
#include "shell/OutputMarkup.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Writes output-window markup as one RTF document. The writer first builds font and colour tables
// from the six style fonts, then takes the lines in order: each is classified and becomes a
// spacer, a change of tab stops, a paragraph or nothing. Within a paragraph, inline codes change a
// run state, and each stretch of text goes out in its own group under the state then in force. Tab
// stops last from line to line, so the order of lines matters; the run state starts afresh with
// every paragraph.
constexpr char32_t kEuro = 0x20AC;

// Text in RTF: the three control characters escaped, tabs as tab controls, other control
// characters dropped, and everything beyond ASCII as a Unicode control with "?" for old readers.
void AppendEscaped(std::string& out, std::u32string_view text) {
  for (char32_t c : text) {
    if (c == U'\\' || c == U'{' || c == U'}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == U'\t') {
      // The blank ends the control word and is not shown as text. Tabs must be tested before the
      // control characters below, which are dropped.
      out += "\\tab ";
    } else if (c < 0x20) {
      continue;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      const auto unit = [&out](unsigned u) {
        out += "\\u" + std::to_string(static_cast<int>(static_cast<std::int16_t>(u))) + "?";
      };
      if (c <= 0xFFFF) {
        unit(static_cast<unsigned>(c));
      } else {
        // Beyond U+FFFF a surrogate pair is written: U+1F600 gives D83D and DE00.
        const unsigned v = static_cast<unsigned>(c) - 0x10000;
        unit(0xD800 + (v >> 10));
        unit(0xDC00 + (v & 0x3FF));
      }
    }
  }
}

// Holds the Setup by reference, so it must not outlive it.
class TRtfWriter {
public:
  explicit TRtfWriter(const TRtfSetup& Setup) : s_(Setup) {
    for (const TFont& f : s_.Fonts) {
      const auto name = std::find(faces_.begin(), faces_.end(), f.Name);
      // For a new face the search stops at the end, and that distance is the index the face gets
      // when it is added just below.
      fontIndex_.push_back(static_cast<int>(name - faces_.begin()));
      if (name == faces_.end()) {
        faces_.push_back(f.Name);
      }
      const TColor c = ColorToRGB(f.Color);
      const auto colour = std::find(colours_.begin(), colours_.end(), c);
      // One is added because entry 0 of the colour table is the empty automatic colour written in
      // Write.
      colourIndex_.push_back(static_cast<int>(colour - colours_.begin()) + 1);
      if (colour == colours_.end()) {
        colours_.push_back(c);
      }
    }
  }

  std::string Write(const std::vector<std::string>& Lines) {
    out_ = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (std::size_t i = 0; i < faces_.size(); ++i) {
      out_ += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
      AppendEscaped(out_, Utf8ToCodePoints(faces_[i]));
      out_ += ";}";
    }
    out_ += "}{\\colortbl;";
    for (TColor c : colours_) {
      out_ += "\\red" + std::to_string(GetRValue(c)) + "\\green" + std::to_string(GetGValue(c)) +
              "\\blue" + std::to_string(GetBValue(c)) + ";";
    }
    out_ += "}\n";
    for (const std::string& line : Lines) {
      Line(line);
    }
    out_ += "}";
    return out_;
  }

private:
  // The formatting in force at one point of a line. Style indexes the six fonts; Raised and
  // Lowered are never both set.
  struct TRun {
    int Style = 0;
    bool Italic = false;
    bool Underline = false;
    bool Symbol = false;
    bool Raised = false;
    bool Lowered = false;
    bool Boxed = false;
  };

  // An empty paragraph Percent of a normal line high.
  void Spacer(int Percent) {
    // RTF font sizes are in half points: a 10 pt font at 30 percent gives 6. The floor of 2 keeps
    // the paragraph from vanishing at small percentages.
    const int halfPoints = std::max(2, s_.Fonts[0].Size * 2 * Percent / 100);
    out_ += "\\pard\\plain\\fs" + std::to_string(halfPoints) + "\\par\n";
  }

  void Line(const std::string& Raw) {
    // Four bytes hold any first character in UTF-8; a later one may be cut, but only the first is
    // looked at. The classifier does not know this mark, so it is tested beforehand.
    const std::u32string head = Utf8ToCodePoints(Raw.substr(0, 4));
    if (!head.empty() && head[0] == kEuro) {
      return; // shown on screen, never copied
    }
    const TMarkupLine line = ClassifyMarkupLine(Raw, TMarkupFlavour::Viewer);
    switch (line.Kind) {
    case TMarkupLineKind::Blank:
      Spacer(s_.BlankLinePC);
      return;
    case TMarkupLineKind::HalfSpacer:
      Spacer(50);
      return;
    case TMarkupLineKind::TabStops:
      // Stops are stored in twips for the lines that follow: at 120 twips a column, "!10,-20,1030"
      // gives 1200 left, 2400 right and 3600 centred.
      ParseTabStops(Raw, s_.CharWidthTwips, tabs_, TMarkupFlavour::Viewer);
      return;
    case TMarkupLineKind::ZeroTabs:
      for (TTabInfo& t : tabs_) {
        t.Pos = 0;
      }
      return;
    case TMarkupLineKind::Hidden:
    case TMarkupLineKind::HiddenLine:
      return;
    case TMarkupLineKind::Paragraph:
    case TMarkupLineKind::Text:
      break;
    }
    Paragraph(line.Text);
  }

  void Paragraph(std::u32string Text) {
    std::string para = "\\pard\\plain";
    // Tab stops in ascending order, each once.
    std::vector<TTabInfo> stops;
    for (const TTabInfo& t : tabs_) {
      if (t.Pos > 0 && std::none_of(stops.begin(), stops.end(),
                                    [&t](const TTabInfo& s) { return s.Pos == t.Pos; })) {
        stops.push_back(t);
      }
    }
    std::sort(stops.begin(), stops.end(),
              [](const TTabInfo& a, const TTabInfo& b) { return a.Pos < b.Pos; });
    for (const TTabInfo& t : stops) {
      // The alignment word applies to the \tx after it, so it must come first.
      para += t.Align == TabRight ? "\\tqr" : t.Align == TabCenter ? "\\tqc" : "";
      para += "\\tx" + std::to_string(t.Pos);
    }
    // Line-wide codes: an indent from the first or second stop, centring, the double rule.
    int indent = 0;
    // After an erase i stays put, so codes standing side by side are all found; the last one sets
    // the indent.
    for (std::size_t i = 0; i + 2 < Text.size();) {
      if (Text[i] == U'<' && Text[i + 2] == U'>' && (Text[i + 1] == U']' || Text[i + 1] == U'}')) {
        indent = std::abs(tabs_[Text[i + 1] == U']' ? 0 : 1].Pos);
        Text.erase(i, 3);
      } else {
        ++i;
      }
    }
    if (indent > 0) {
      para += "\\li" + std::to_string(indent);
    }
    // Alignment belongs to the whole RTF paragraph, so the code counts wherever it stands in the
    // line.
    if (Text.find(U"<c>") != std::u32string::npos) {
      para += "\\qc";
    }
    if (Text.find(U"<\u00A8>") != std::u32string::npos) {
      para += "\\brdrb\\brdrdb\\brdrw15\\brsp20";
    }
    out_ += para + " ";

    TRun run;
    // Emit takes italics from the run alone, so the font's own italic is loaded here and "<i>" can
    // switch it off.
    run.Italic = s_.Fonts[0].Italic;
    int k = 0;
    std::u32string text;
    const auto flush = [&] {
      if (!text.empty()) {
        Emit(run, text);
        text.clear();
      }
    };
    for (std::size_t i = 0; i < Text.size(); ++i) {
      const bool code = i + 2 < Text.size() && Text[i] == U'<' && Text[i + 2] == U'>' &&
                        IsMarkupCode(Text[i + 1], TMarkupFlavour::Viewer);
      if (!code) {
        // Symbol letters become Unicode characters, so the style's own font stays in use.
        text += run.Symbol ? SymbolToUnicode(Text[i]) : Text[i];
        continue;
      }
      const char32_t c = Text[i + 1];
      i += 2;
      // Text gathered so far must go out before the code changes the run.
      flush();
      Code(c, run, k);
    }
    flush();
    out_ += "\\par\n";
  }

  // Ends italics and Symbol as the new style asks, but leaves underline, box and raised or lowered
  // text in force.
  void SetStyle(TRun& Run, int Style) {
    Run.Style = Style;
    Run.Italic = s_.Fonts[static_cast<std::size_t>(Style)].Italic;
    Run.Symbol = false;
  }

  void Code(char32_t C, TRun& Run, int& K) {
    switch (C) {
    case U'h':
      SetStyle(Run, static_cast<int>(TMarkupStyle::Heading));
      break;
    case U's':
      SetStyle(Run, static_cast<int>(TMarkupStyle::Section));
      break;
    case U'e':
      SetStyle(Run, static_cast<int>(TMarkupStyle::Emphasis));
      break;
    case U'n':
      SetStyle(Run, static_cast<int>(TMarkupStyle::Note));
      break;
    case U'r':
      SetStyle(Run, static_cast<int>(TMarkupStyle::Reference));
      break;
    case U'I':
      Run.Italic = true;
      break;
    case U'i':
      Run.Italic = false;
      break;
    case U'U':
      Run.Underline = true;
      break;
    case U'u':
      Run.Underline = false;
      break;
    case U'$':
    case U'*':
      Run.Symbol = true;
      break;
    case U'B':
      Run.Boxed = true;
      break;
    case U'b':
      Run.Boxed = false;
      break;
    case U'/':
      // "/" and "\" undo each other: after "\" a "/" only returns to the base line, and a second
      // one raises.
      if (Run.Lowered) {
        Run.Lowered = false;
      } else {
        Run.Raised = true;
      }
      break;
    case U'\\':
      if (Run.Raised) {
        Run.Raised = false;
      } else {
        Run.Lowered = true;
      }
      break;
    case U'!':
    case U'#': {
      // A stop at the line's start moves nothing; any other goes to the next tab stop.
      K = std::min(K, kTabStopCount - 1);
      // With stops "!0,20" the first "<!>" writes nothing but still counts, and the second writes
      // a tab. "#" leaves K where it is.
      if (C == U'#' || tabs_[static_cast<std::size_t>(K)].Pos > 0) {
        out_ += "\\tab ";
      }
      if (C == U'!') {
        ++K;
      }
      break;
    }
    case U'`':
    case U'\u00AC':
      Emit(Run, U"\u221A");
      break;
    case U'<':
    case U'>':
    case U'@':
    case U']':
    case U'}':
    case U'O':
    case U'o':
    case U'\'':
    case U'c':
    case U'\u00A8':
    case U'\u00BD':
      break; // drawn positions and lines that a word processor lays out itself
    default:
      if (C >= U'1' && C <= U'9') {
        // A copy is raised, so the text after the digit keeps its own state.
        TRun digit = Run;
        digit.Raised = true;
        digit.Lowered = false;
        digit.Symbol = false;
        Emit(digit, std::u32string(1, C));
      } else {
        SetStyle(Run, static_cast<int>(TMarkupStyle::Normal)); // "-", "g", "–": reset
      }
      break;
    }
  }

  // States the full formatting in a group of its own, so the closing brace ends it and nothing
  // needs switching off.
  void Emit(const TRun& Run, std::u32string_view Text) {
    const auto i = static_cast<std::size_t>(Run.Style);
    const TFont& f = s_.Fonts[i];
    out_ += "{\\f" + std::to_string(fontIndex_[i]) + "\\fs" + std::to_string(f.Size * 2);
    if (f.Bold) {
      out_ += "\\b";
    }
    if (Run.Italic) {
      out_ += "\\i";
    }
    if (Run.Underline || f.Underline) {
      out_ += "\\ul";
    }
    out_ += "\\cf" + std::to_string(colourIndex_[i]);
    if (Run.Raised) {
      out_ += "\\super";
    } else if (Run.Lowered) {
      out_ += "\\sub";
    }
    if (Run.Boxed) {
      out_ += "\\chbrdr\\brdrs\\brdrw10";
    }
    // This blank ends the last control word; a blank that begins Text is kept.
    out_ += " ";
    AppendEscaped(out_, Text);
    out_ += "}";
  }

  const TRtfSetup& s_;
  std::vector<std::string> faces_;
  std::vector<TColor> colours_;
  // Both index lists run by style number and lead into faces_ and the colour table.
  std::vector<int> fontIndex_;
  std::vector<int> colourIndex_;
  // All stops start at 0, which sets no tab until a tab-stop line is read.
  TArrayTabs tabs_{};
  std::string out_;
};

} // namespace

std::string MarkupToRtf(const std::vector<std::string>& Lines, const TRtfSetup& Setup) {
  return TRtfWriter(Setup).Write(Lines);
}
