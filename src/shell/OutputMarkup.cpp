// Output markup: line kinds, inline codes, tab stops, paragraphs, drawing and plain text.
#include "shell/OutputMarkup.h"

#include "foundation/Codepage.h"
#include "foundation/StrUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace {

// The output window's 42 code characters and the view control's 39 (with repeats).
constexpr std::u32string_view kViewerCodes =
    U"-neshr!@123456789cOoUuBbIi/\\<>\u00AC*]}`#$\u2013'\u00A8g\u00BD";
constexpr std::u32string_view kPaneCodes = U"neshr!@23456789cOoUuBbIiP--/\\<>\u00AC*]}}`\u2013'";

constexpr char32_t kKeepMark = 31;
constexpr char32_t kPageMark = 12;
constexpr char32_t kEuro = 0x20AC;

std::u32string U32(std::string_view text) {
  return Utf8ToCodePoints(text);
}

bool IsCodeAt(std::u32string_view s, std::size_t i) {
  return i + 2 < s.size() && s[i] == U'<' && s[i + 2] == U'>';
}

template <class Str>
void ReplaceAll(Str& s, const std::type_identity_t<Str>& from,
                const std::type_identity_t<Str>& to) {
  for (std::size_t at = s.find(from); at != Str::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
}

// A tab-stop line as the strippers see it: "!" followed only by digits, blanks, commas and minus.
bool IsStrictTabStopLine(std::u32string_view s) {
  if (s.empty() || s[0] != U'!') {
    return false;
  }
  return std::all_of(s.begin() + 1, s.end(), [](char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U' ' || c == U',' || c == U'-';
  });
}

std::string Strip(const std::string& line, TMarkupFlavour flavour) {
  if (line.empty()) {
    return line;
  }
  std::u32string s = U32(line);
  const bool pane = flavour == TMarkupFlavour::Pane;
  if (s[0] == kKeepMark || (pane && s[0] == kPageMark)) {
    s.erase(0, std::min<std::size_t>(2, s.size()));
  } else if (s[0] == kEuro || IsStrictTabStopLine(s)) {
    return {};
  }
  if (s.size() <= 2) {
    return CodePointsToUtf8(s);
  }
  ReplaceAll(s, U"<2>", U"\u00B2");
  ReplaceAll(s, U"<3>", U"\u00B3");
  // Other digit codes, scanning from the end: "^6" for the copy, the bare digit in the control.
  for (std::size_t i = s.size() >= 3 ? s.size() - 3 + 1 : 0; i-- > 0;) {
    if (IsCodeAt(s, i) && s[i + 1] >= U'0' && s[i + 1] <= U'9') {
      s.replace(i, 3, pane ? std::u32string{s[i + 1]} : std::u32string{U'^', s[i + 1]});
    }
  }
  if (s.size() >= 3) {
    const std::size_t p = s.find(U"<P>");
    if (p != std::u32string::npos) {
      const std::size_t next = s.find(U'<', p + 3);
      if (next != std::u32string::npos) {
        s.erase(p, next - p);
      }
    }
  }
  ReplaceAll(s, U"<!>", U" ");
  for (std::size_t i = s.size() >= 3 ? s.size() - 3 + 1 : 0; i-- > 0;) {
    if (IsCodeAt(s, i) && IsMarkupCode(s[i + 1], flavour)) {
      s.erase(i, 3);
    }
  }
  return CodePointsToUtf8(s);
}

// Reads a decimal integer with every space removed; anything that is not one counts as 0.
template <class View> int TabValue(View field) {
  std::string digits;
  for (const auto ch : field) {
    const auto c = static_cast<char32_t>(ch);
    if (c == U' ') {
      continue;
    }
    if (c > 0x7F) {
      return 0;
    }
    digits += static_cast<char>(c);
  }
  int value = 0;
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  return (ec == std::errc() && ptr == end) ? value : 0;
}

int Round(double v) {
  return static_cast<int>(std::lround(v));
}

// Letters of the Symbol face in ASCII order "A" to "Z" and "a" to "z".
constexpr char32_t kSymbolUpper[26] = {U'Α', U'Β', U'Χ', U'Δ', U'Ε', U'Φ', U'Γ', U'Η', U'Ι',
                                       U'ϑ', U'Κ', U'Λ', U'Μ', U'Ν', U'Ο', U'Π', U'Θ', U'Ρ',
                                       U'Σ', U'Τ', U'Υ', U'ς', U'Ω', U'Ξ', U'Ψ', U'Ζ'};
constexpr char32_t kSymbolLower[26] = {U'α', U'β', U'χ', U'δ', U'ε', U'φ', U'γ', U'η', U'ι',
                                       U'ϕ', U'κ', U'λ', U'μ', U'ν', U'ο', U'π', U'θ', U'ρ',
                                       U'σ', U'τ', U'υ', U'ϖ', U'ω', U'ξ', U'ψ', U'ζ'};

struct TSymbolSign {
  char32_t From;
  char32_t To;
};
// Signs of the Symbol face's upper half that calculations use.
constexpr TSymbolSign kSymbolSigns[] = {
    {0xA2, U'′'}, {0xA3, U'≤'}, {0xA5, U'∞'}, {0xAB, U'↔'}, {0xAC, U'←'}, {0xAD, U'↑'},
    {0xAE, U'→'}, {0xAF, U'↓'}, {0xB0, U'°'}, {0xB1, U'±'}, {0xB2, U'″'}, {0xB3, U'≥'},
    {0xB4, U'×'}, {0xB5, U'∝'}, {0xB6, U'∂'}, {0xB7, U'•'}, {0xB8, U'÷'}, {0xB9, U'≠'},
    {0xBA, U'≡'}, {0xBB, U'≈'}, {0xC6, U'∅'}, {0xD0, U'∠'}, {0xD6, U'√'}, {0xD7, U'⋅'},
    {0xDB, U'⇔'}, {0xDE, U'⇒'}, {0xE5, U'∑'}, {0xF2, U'∫'}, {0x22, U'∀'}, {0x24, U'∃'},
    {0x27, U'∋'}, {0x2A, U'∗'}, {0x2D, U'−'}, {0x40, U'≅'}, {0x5E, U'⊥'}, {0x60, U'‾'}};

} // namespace

char32_t SymbolToUnicode(char32_t c) {
  if (c >= U'A' && c <= U'Z') {
    return kSymbolUpper[c - U'A'];
  }
  if (c >= U'a' && c <= U'z') {
    return kSymbolLower[c - U'a'];
  }
  for (const TSymbolSign& s : kSymbolSigns) {
    if (s.From == c) {
      return s.To;
    }
  }
  return c;
}

int MulDiv(int a, int b, int c) {
  if (c == 0) {
    return -1;
  }
  const long long product = static_cast<long long>(a) * b;
  const long long half = std::llabs(c) / 2;
  const bool negative = (product < 0) != (c < 0);
  const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

bool IsMarkupCode(char32_t code, TMarkupFlavour flavour) {
  const auto set = flavour == TMarkupFlavour::Viewer ? kViewerCodes : kPaneCodes;
  return set.find(code) != std::u32string_view::npos;
}

std::string StripPaneCodes(const std::string& line) {
  return Strip(line, TMarkupFlavour::Pane);
}

bool IsTabStopLine(std::string_view line) {
  return !line.empty() && line[0] == '!';
}

namespace {

// The stops of a tab-stop line's text after its "!", as characters of type View.
template <class View>
void ParseStops(View s, double charWidth, TArrayTabs& tabs, TMarkupFlavour flavour) {
  if (flavour == TMarkupFlavour::Pane && s.empty()) {
    return;
  }
  for (auto& tab : tabs) {
    tab.Pos = 0;
  }
  std::size_t start = 0;
  for (int n = 0; n < kTabStopCount && start <= s.size(); ++n) {
    std::size_t comma = s.find(',', start);
    if (comma == View::npos) {
      comma = s.size();
    }
    const int v = TabValue(s.substr(start, comma - start));
    int columns = v;
    TTabAlign align = TabLeft;
    if (v > 1000) {
      columns = v - 1000;
      align = TabCenter;
    } else if (v < 0) {
      columns = -v;
      align = TabRight;
    }
    tabs[n] = {Round(columns * charWidth), align};
    start = comma + 1;
  }
}

} // namespace

void ParseTabStops(std::string_view line, double charWidth, TArrayTabs& tabs,
                   TMarkupFlavour flavour) {
  const std::string_view rest = line.substr(1);
  if (IsAsciiText(rest)) {
    ParseStops(rest, charWidth, tabs, flavour);
  } else {
    const std::u32string s = U32(rest);
    ParseStops(std::u32string_view(s), charWidth, tabs, flavour);
  }
}

namespace {

// Every occurrence of the ASCII text From replaced by To, searching on after each replacement.
template <class Str> void ReplaceAscii(Str& s, std::string_view from, std::string_view to) {
  ReplaceAll(s, Str(from.begin(), from.end()), Str(to.begin(), to.end()));
}

template <class Str> bool HasAscii(const Str& s, std::string_view text) {
  return s.find(Str(text.begin(), text.end())) != Str::npos;
}

// Classifies the line whose characters s holds; leaves in s what is drawn when WithText. Every
// character looked for is ASCII but "<\u00BD>", compared whole, so an ASCII line may be classified
// on its bytes.
template <class Str>
void Classify(Str& s, TMarkupFlavour flavour, bool WithText, TMarkupLine& out) {
  const bool viewer = flavour == TMarkupFlavour::Viewer;
  if (s.empty()) {
    out.Kind = TMarkupLineKind::Blank;
    return;
  }
  const auto first = static_cast<char32_t>(s[0]);
  if (first == U'!') {
    out.Kind = TMarkupLineKind::TabStops;
    return;
  }
  if (first == U'#') {
    out.Kind = viewer ? TMarkupLineKind::ZeroTabs : TMarkupLineKind::HiddenLine;
    return;
  }
  if (first == kKeepMark || (!viewer && first == kPageMark)) {
    if (s.size() <= 2) {
      out.Kind = TMarkupLineKind::Blank;
      return;
    }
    s.erase(0, 2);
  } else if (viewer && first >= 21 && first <= 25) {
    out.Kind = TMarkupLineKind::Hidden;
    return;
  } else if (!viewer && first >= 16 && first <= 23) {
    out.Kind = TMarkupLineKind::HiddenLine;
    return;
  }
  if (viewer) {
    if (s.size() == 3 && s[0] == '<' && static_cast<char32_t>(s[1]) == U'\u00BD' && s[2] == '>') {
      out.Kind = TMarkupLineKind::HalfSpacer;
      return;
    }
    // Most lines hold none of the hidden characters, nor the "~", "@" or CR of "<~>", "<@>" and
    // CR LF: one look at each character settles them.
    if (std::none_of(s.begin(), s.end(), [](auto c) {
          return (c >= 21 && c <= 25) || c == '~' || c == '@' || c == '\r';
        })) {
      return;
    }
    std::erase_if(s, [](auto c) { return c >= 21 && c <= 25; });
    ReplaceAscii(s, "<~>", "");
    const bool hadParagraphCode = HasAscii(s, "<@>");
    ReplaceAscii(s, "\r\n", "<@>");
    if (HasAscii(s, "<@>")) {
      out.Kind = TMarkupLineKind::Paragraph;
      out.MeasureAsText = !hadParagraphCode;
      if (WithText) {
        ReplaceAscii(s, "<@>", "");
      }
    }
  } else if (HasAscii(s, "<@>")) {
    out.Kind = TMarkupLineKind::Paragraph; // paragraph mode starts where the code stands
  }
}

TMarkupLine ClassifyLine(const std::string& line, TMarkupFlavour flavour, bool WithText) {
  TMarkupLine out;
  if (IsAsciiText(line)) {
    // Reused, so that classifying a long sheet allocates nothing for most lines.
    thread_local std::string s;
    s = line;
    Classify(s, flavour, WithText, out);
    if (WithText && (out.Kind == TMarkupLineKind::Text || out.Kind == TMarkupLineKind::Paragraph)) {
      out.Text.assign(s.begin(), s.end());
    }
  } else {
    std::u32string s = U32(line);
    Classify(s, flavour, WithText, out);
    if (WithText && (out.Kind == TMarkupLineKind::Text || out.Kind == TMarkupLineKind::Paragraph)) {
      out.Text = std::move(s);
    }
  }
  return out;
}

} // namespace

TMarkupLine ClassifyMarkupLine(const std::string& line, TMarkupFlavour flavour) {
  return ClassifyLine(line, flavour, true);
}

TMarkupLine ClassifyMarkupLineKind(const std::string& line, TMarkupFlavour flavour) {
  return ClassifyLine(line, flavour, false);
}

std::vector<TTextRow> WrapParagraphRows(std::u32string_view text, int available,
                                        const std::function<int(std::u32string_view)>& width) {
  // Ends of the words, found once.
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != U' ' && (i + 1 == text.size() || text[i + 1] == U' ')) {
      ends.push_back(i + 1);
    }
  }
  std::vector<TTextRow> rows;
  std::size_t start = 0;
  std::size_t word = 0;  // the first word of the row being laid out
  std::size_t guess = 1; // the words of the row before: rows of one text hold alike many
  while (word < ends.size()) {
    while (start < text.size() && text[start] == U' ') {
      ++start;
    }
    const std::size_t remaining = ends.size() - word;
    const auto fits = [&](std::size_t words) {
      return width(text.substr(start, ends[word + words - 1] - start)) <= available;
    };
    // Widths grow with every word. The row's first word always stands on it; the longest fitting
    // run is found by stepping from the count of the row before, by doubling steps up or down,
    // and then halving, so that a row is measured over little more than its own length, mostly
    // twice, however long the paragraph is.
    std::size_t lo = 1;             // a word count known to fit
    std::size_t hi = remaining + 1; // a word count known not to fit
    const std::size_t g = std::clamp<std::size_t>(guess, 1, remaining);
    if (g > 1 && !fits(g)) {
      hi = g;
      for (std::size_t step = 1; step < hi - lo; step *= 2) {
        if (fits(hi - step)) {
          lo = hi - step;
          break;
        }
        hi -= step;
      }
    } else {
      lo = g;
      for (std::size_t step = 1; lo + step < hi; step *= 2) {
        if (!fits(lo + step)) {
          hi = lo + step;
          break;
        }
        lo += step;
      }
    }
    while (hi - lo > 1) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (fits(mid)) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    const std::size_t end = ends[word + lo - 1];
    rows.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end)});
    start = end;
    word += lo;
    guess = lo;
  }
  return rows;
}

std::vector<std::u32string> WrapParagraph(std::u32string_view text, int available,
                                          const std::function<int(std::u32string_view)>& width) {
  std::vector<std::u32string> rows;
  for (const TTextRow& row : WrapParagraphRows(text, available, width)) {
    rows.emplace_back(text.substr(row.Start, row.End - row.Start));
  }
  return rows;
}

std::size_t ParagraphTextHash(std::u32string_view text) {
  return std::hash<std::u32string_view>{}(text);
}

namespace {

using Anchor = TMarkupCanvas::Anchor;
using Pen = TMarkupCanvas::Pen;

// Draws the codes and segments of one line, left to right, with the state the line starts from.
class TLinePainter {
public:
  TLinePainter(TMarkupCanvas& canvas, const TMarkupPlace& place, TArrayTabs& tabs, int baseline,
               const TParagraphRows* rows)
      : c_(canvas), p_(place), tabs_(tabs), viewer_(place.Flavour == TMarkupFlavour::Viewer),
        x_(place.Origin), y_(baseline), rows_(rows) {}

  int Draw(const TMarkupLine& line) {
    SetStyle(TMarkupStyle::Normal);
    std::u32string s = line.Text;
    if (viewer_) {
      paragraph_ = line.Kind == TMarkupLineKind::Paragraph;
      TakeOutIndentCodes(s);
    }
    // Split into segments and codes; remember which segment is the last, for the control's
    // paragraph width.
    struct Piece {
      bool code;
      std::u32string text;
    };
    std::vector<Piece> pieces;
    std::u32string run;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (IsCodeAt(s, i) && IsMarkupCode(s[i + 1], p_.Flavour)) {
        if (!run.empty()) {
          pieces.push_back({false, std::move(run)});
          run.clear();
        }
        pieces.push_back({true, std::u32string(1, s[i + 1])});
        i += 2;
      } else {
        run += s[i];
      }
    }
    if (!run.empty()) {
      pieces.push_back({false, std::move(run)});
    }
    std::size_t lastSegment = pieces.size();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (!pieces[i].code) {
        lastSegment = i;
      }
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (pieces[i].code) {
        Code(pieces[i].text[0]);
      } else {
        Segment(pieces[i].text, i == lastSegment);
      }
    }
    return y_;
  }

private:
  void TakeOutIndentCodes(std::u32string& s) {
    for (std::size_t i = 0; i + 2 < s.size();) {
      if (IsCodeAt(s, i) && (s[i + 1] == U']' || s[i + 1] == U'}')) {
        indent_ = std::abs(tabs_[s[i + 1] == U']' ? 0 : 1].Pos);
        s.erase(i, 3);
      } else {
        ++i;
      }
    }
  }

  int UnderOffset() { return c_.TextHeight(U"Xy") / 5; }
  int OverOffset() {
    return viewer_ ? MulDiv(c_.TextHeight(U"Xy"), 85, 100) : c_.TextHeight(U"Xy") * 4 / 5;
  }
  int Step(int width) const { return rightMode_ ? -width : width; }

  void Segment(const std::u32string& text, bool last) {
    auto width = [this](std::u32string_view t) { return c_.TextWidth(t); };
    if (centring_) {
      const int area = std::min(p_.ClientWidth, Round(p_.LongestLine * p_.CharWidth));
      x_ = p_.AreaLeft + (area - width(text)) / 2;
    }
    if (!paragraph_) {
      c_.DrawText(x_ + indent_, y_, text, anchor_);
      x_ += Step(width(text));
      return;
    }
    const int available = viewer_ ? p_.ClientWidth - 5 - indent_
                                  : p_.ClientWidth - (last ? p_.LeftMargin + p_.RightMargin : 0);
    std::vector<TTextRow> own;
    const std::vector<TTextRow>* rows = &own;
    if (rows_ != nullptr && rows_->Available == available && PlainFont() &&
        rows_->Style == style_ && rows_->Length == text.size() &&
        rows_->Hash == ParagraphTextHash(text)) {
      rows = &rows_->Rows;
    } else {
      own = WrapParagraphRows(text, available, width);
    }
    // Only the rows of the band are drawn; those above it are stepped over without measuring.
    const int n = static_cast<int>(rows->size());
    const int step = p_.LineSpacing;
    int k = 0;
    if (step > 0 && p_.RowsFrom > y_) {
      k = static_cast<int>(
          std::min<long long>(n, (static_cast<long long>(p_.RowsFrom) - y_ + step - 1) / step));
    }
    for (; k < n; ++k) {
      const int y = y_ + k * step;
      if (y >= p_.RowsTo) {
        break;
      }
      if (y >= p_.RowsFrom) {
        const TTextRow& row = (*rows)[static_cast<std::size_t>(k)];
        c_.DrawText(x_ + indent_, y,
                    std::u32string_view(text).substr(row.Start, row.End - row.Start), anchor_);
      }
    }
    y_ += n * step;
    paragraph_ = false;
    indent_ = 0;
  }

  // The font is the style's own: not italic, not raised, lowered or the Symbol face.
  bool PlainFont() const { return !italic_ && !symbol_ && !raised_ && !lowered_; }

  void Reset() {
    DrawPendingOverline();
    SetStyle(TMarkupStyle::Normal);
    centring_ = false;
  }

  void SetStyle(TMarkupStyle style) {
    c_.SetStyle(style);
    style_ = style;
    italic_ = false;
    symbol_ = false;
  }

  void DrawPendingOverline() {
    if (overPending_) {
      c_.DrawLine(x_, overY_, overX_, overY_, Pen::Solid);
      overPending_ = false;
    }
  }

  void Style(TMarkupStyle style) {
    if (viewer_) {
      DrawPendingOverline();
    }
    SetStyle(style);
  }

  void SaveFont() {
    saveSize_ = c_.FontSize();
    saveY_ = y_;
  }
  void RestoreFont() {
    c_.SetFontSize(saveSize_);
    y_ = saveY_;
  }

  void SmallDigit(char32_t digit) {
    const std::u32string text(1, digit);
    const int fullWidth = c_.TextWidth(text);
    SaveFont();
    if (viewer_) {
      y_ -= MulDiv(c_.TextHeight(U"x"), 3, 10);
      c_.SetFontSize(MulDiv(saveSize_, 6, 10));
    } else {
      y_ -= c_.TextHeight(U"x") / 3;
      c_.SetFontSize(saveSize_ * 2 / 3);
    }
    c_.DrawText(x_ + indent_, y_, text, anchor_);
    RestoreFont();
    x_ += Step(fullWidth);
  }

  void Code(char32_t code) {
    switch (code) {
    case U'!':
    case U'#':
    case U'<':
    case U'>':
    case U']':
    case U'}':
      TabCode(code);
      break;
    case U'@':
      paragraph_ = true;
      break;
    case U'h':
      Style(TMarkupStyle::Heading);
      break;
    case U's':
      Style(TMarkupStyle::Section);
      break;
    case U'e':
      Style(TMarkupStyle::Emphasis);
      break;
    case U'n':
      Style(TMarkupStyle::Note);
      break;
    case U'r':
      Style(TMarkupStyle::Reference);
      break;
    case U'I':
      c_.SetItalic(true);
      italic_ = true;
      break;
    case U'i':
      c_.SetItalic(false);
      italic_ = false;
      break;
    case U'U':
      underX_ = x_;
      underY_ = y_ + UnderOffset();
      break;
    case U'u':
      c_.DrawLine(x_, underY_, underX_, underY_, Pen::Solid);
      break;
    case U'O':
      overX_ = x_;
      overY_ = y_ - OverOffset();
      overPending_ = viewer_;
      break;
    case U'o':
      c_.DrawLine(x_, overY_, overX_, overY_, Pen::Solid);
      overPending_ = false;
      break;
    case U'$':
      c_.SetSymbolFont();
      symbol_ = true;
      overX_ = x_;
      overY_ = y_ - OverOffset();
      overPending_ = true;
      break;
    case U'*':
      c_.SetSymbolFont();
      symbol_ = true;
      break;
    case U'B': {
      const int space = c_.TextWidth(U" ");
      boxLeft_ = rightMode_ ? x_ + space : x_ - space;
      boxTop_ = y_ - OverOffset();
      boxBottom_ = y_ + UnderOffset();
      break;
    }
    case U'b': {
      const int space = c_.TextWidth(U" ");
      c_.DrawBox(boxLeft_, boxTop_, rightMode_ ? x_ - space : x_ + space,
                 boxBottom_ + c_.PenWidth());
      break;
    }
    case U'/':
      Slash();
      break;
    case U'\\':
      Backslash();
      break;
    case U'`':
    case U'\u00AC':
      RootSign();
      break;
    case U'\'':
      if (viewer_) {
        c_.DrawLine(rootEnd_.X, rootEnd_.Y, x_, rootEnd_.Y, Pen::Solid);
      } else {
        Reset();
      }
      break;
    case U'c':
      centring_ = true;
      rightMode_ = false;
      anchor_ = Anchor::Left;
      break;
    case U'\u2013':
      EnDash();
      break;
    case U'\u00A8':
      DoubleRule();
      break;
    case U'\u00BD':
      y_ += p_.LineSpacing / 2 - p_.BlankLine;
      break;
    default:
      if (code >= U'1' && code <= U'9') {
        SmallDigit(code);
      } else {
        Reset(); // "-", "g" and the control's "P": back to the normal font
      }
      break;
    }
  }

  // The tab codes: to the next tab stop ("!") or to the number column ("#"), a stop set where the
  // text stands ("<" right-aligned, ">" left-aligned), and the control's first two stops ("]",
  // "}").
  void TabCode(char32_t code) {
    switch (code) {
    case U'!': {
      k_ = std::min(k_, kTabStopCount - 1);
      const TTabInfo& stop = tabs_[k_];
      x_ = stop.Pos + p_.Origin;
      rightMode_ = stop.Align == TabRight;
      anchor_ = stop.Align == TabRight    ? Anchor::Right
                : stop.Align == TabCenter ? Anchor::Center
                                          : Anchor::Left;
      centring_ = false;
      ++k_;
      break;
    }
    case U'#':
      k_ = std::min(k_, kTabStopCount - 1);
      x_ = p_.AreaLeft + tabs_[k_].Pos - Round(8 * p_.CharWidth);
      anchor_ = Anchor::Right;
      rightMode_ = true;
      if (viewer_) {
        centring_ = false;
      }
      break;
    case U'<':
    case U'>':
      if (k_ < kTabStopCount) {
        tabs_[k_] = {x_ - p_.Origin, code == U'<' ? TabRight : TabLeft};
        ++k_;
      }
      break;
    case U']':
    case U'}':
      x_ = p_.AreaLeft + tabs_[code == U']' ? 0 : 1].Pos; // the control; the window took them out
      break;
    default:
      break;
    }
  }

  // "/": ends a subscript, else raises the text as a superscript.
  void Slash() {
    if (lowered_) {
      RestoreFont();
      lowered_ = false;
      x_ += viewer_ ? Step(1) : 1;
    } else {
      SaveFont();
      y_ -= c_.TextHeight(U"x") / 3;
      c_.SetFontSize(MulDiv(saveSize_, 2, 3));
      raised_ = true;
    }
  }

  // "\": ends a superscript, else lowers the text as a subscript.
  void Backslash() {
    if (raised_) {
      RestoreFont();
      raised_ = false;
      x_ += 1;
    } else {
      SaveFont();
      if (viewer_) {
        x_ += 1;
      }
      y_ += c_.TextHeight(U"x") / 6;
      c_.SetFontSize(MulDiv(saveSize_, 2, 3));
      lowered_ = true;
    }
  }

  // A root sign; the viewer draws its bar on to where "'" stands.
  void RootSign() {
    const int h = c_.TextHeight(U"X");
    const std::vector<TMarkupCanvas::Point> root = {{x_, y_},
                                                    {x_ + h / 10, y_ - h / 4},
                                                    {x_ + h / 5, y_},
                                                    {x_ + h / 2, y_ - 3 * h / 4},
                                                    {x_ + 5 * h / 8, y_ - 3 * h / 4}};
    c_.DrawPolyline(root);
    if (viewer_) {
      rootEnd_ = root.back();
    }
    x_ += 5 * h / 9;
  }

  // An en dash: a dash-dot rule across the page in print, the normal font in the viewer.
  void EnDash() {
    if (viewer_) {
      Reset();
    } else {
      c_.DrawLine(p_.AreaLeft, y_, p_.AreaLeft + p_.ClientWidth, y_, Pen::DashDot);
      y_ += p_.BlankLine;
    }
  }

  // A double rule across the page: dash-dot over dash-dot-dot.
  void DoubleRule() {
    y_ -= c_.TextHeight(U"x") / 3;
    c_.DrawLine(p_.AreaLeft, y_, p_.AreaLeft + p_.ClientWidth, y_, Pen::DashDot);
    y_ += 1;
    c_.DrawLine(p_.AreaLeft, y_, p_.AreaLeft + p_.ClientWidth, y_, Pen::DashDotDot);
  }

  TMarkupCanvas& c_;
  const TMarkupPlace& p_;
  TArrayTabs& tabs_;
  const bool viewer_;
  int k_ = 0;
  int x_;
  int y_;
  Anchor anchor_ = Anchor::Left;
  bool rightMode_ = false;
  bool centring_ = false;
  bool paragraph_ = false;
  bool raised_ = false;
  bool lowered_ = false;
  int saveSize_ = 0;
  int saveY_ = 0;
  int underX_ = 0;
  int underY_ = 0;
  int overX_ = 0;
  int overY_ = 0;
  bool overPending_ = false;
  int boxLeft_ = 0;
  int boxTop_ = 0;
  int boxBottom_ = 0;
  int indent_ = 0;
  TMarkupCanvas::Point rootEnd_;
  const TParagraphRows* rows_;
  TMarkupStyle style_ = TMarkupStyle::Normal;
  bool italic_ = false;
  bool symbol_ = false;
};

} // namespace

int DrawMarkupLine(TMarkupCanvas& canvas, const TMarkupPlace& place, const TMarkupLine& line,
                   int baseline, TArrayTabs& tabs, const TParagraphRows* rows) {
  return TLinePainter(canvas, place, tabs, baseline, rows).Draw(line);
}

int ParagraphRowCount(TMarkupCanvas& canvas, const std::string& line, int available,
                      TMarkupFlavour flavour) {
  const std::string plain =
      flavour == TMarkupFlavour::Viewer ? StripTextCodes(line) : StripPaneCodes(line);
  TMarkupStyle style = TMarkupStyle::Normal;
  if (line.find("<h>") != std::string::npos) {
    style = TMarkupStyle::Heading;
  } else if (line.find("<s>") != std::string::npos) {
    style = TMarkupStyle::Section;
  } else if (line.find("<e>") != std::string::npos) {
    style = TMarkupStyle::Emphasis;
  } else if (line.find("<n>") != std::string::npos) {
    style = TMarkupStyle::Note;
  }
  canvas.SetStyle(style);
  const auto rows = WrapParagraph(U32(plain), available,
                                  [&canvas](std::u32string_view t) { return canvas.TextWidth(t); });
  return static_cast<int>(rows.size());
}
