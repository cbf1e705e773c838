// Page heading templates: model, file reader and writer, built-in template, folder and names,
// picture cache, conversion of older INI headings and the mapping onto a page canvas.
#include "shell/AdvHeading.h"

#include "foundation/AppName.h"
#include "foundation/Codepage.h"
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/IniFiles.h"
#include "foundation/StrUtils.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;

// Heading name to file path. Filled when a heading is read or saved and from the "SVG headings"
// section; SaveHeadingConfig writes it back. Keys differ by case here, and ListHeadingNames folds
// such names together only for display.
std::map<std::string, std::string> HeadingTable;

namespace {

// Empty until InitHeadings sets it; EnsureUserHeadingFile takes an empty folder to mean there is
// nowhere to write.
std::string gHeadingFolder; // with a trailing delimiter
// Keyed by the file text exactly as the heading gives it. GetHeadingImage hands out pointers into
// this map; later insertions do not move map nodes, so a pointer holds until InitHeadings or
// DoneHeadings clears the map. Failed reads are not stored, so the next request tries the file
// again.
std::map<std::string, THeadingImage> gImageCache;
// The heading in use. DefaultHeading creates it on first call and DoneHeadings destroys it, after
// which references to it are dead.
std::unique_ptr<TAdvHeading> gDefaultHeading;

// Written as the second line of a saved heading. The reader passes over it, because "<titl"
// matches none of the element starts in ReadFromStringList.
const char* const kTitleLine =
    "<title>Tessaline Software Korvantis/Halvoran/Dravenko page heading template</title>";

// ---- Attributes ---------------------------------------------------------------------------

std::string Attr(const std::string& Name, const std::string& Value) {
  // The leading blank is part of the format: AttrText finds an attribute by the blank before its
  // name. The value goes in as given, so it must hold no double quote, which would end it on
  // reading.
  return " " + Name + "=\"" + Value + "\"";
}
std::string Attr(const std::string& Name, int Value) {
  return Attr(Name, std::to_string(Value));
}

// The value of an attribute: its name must follow a blank (so "x" is not found inside "rx", nor
// "width" inside "stroke-width") and be followed by =". The value runs to the next double quote.
// Found = false when the attribute is absent.
std::string AttrText(const std::string& Attrs, const std::string& Name, bool* Found = nullptr) {
  // ElementAttrs has cut off the blank before the first attribute, so one is put back; otherwise
  // the x of x="15" rx="0" would not be found when it stands first.
  const std::string text = " " + Attrs;
  const std::string key = " " + Name + "=\"";
  const std::size_t at = text.find(key);
  if (Found != nullptr) {
    *Found = at != std::string::npos;
  }
  if (at == std::string::npos) {
    return {};
  }
  const std::size_t start = at + key.size();
  const std::size_t end = text.find('"', start);
  // Without a closing quote the value is the rest of the text.
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A heading places its elements in thousandths of the page width; a value beyond a thousand page
// widths means nothing and is held there, so that no sum or scaling of coordinates can overflow.
constexpr long long kHeadingCoordLimit = 1000000;

// Also used for polygon points and old column widths. 2500000 becomes 1000000 and -2500000 becomes
// -1000000, so sums of a few coordinates still fit an int.
long long ClampCoord(long long n) {
  return std::clamp(n, -kHeadingCoordLimit, kHeadingCoordLimit);
}

// The leading integer of the value ("18pt" gives 18), held to the coordinate limit; 0 when absent
// or not a number.
int AttrInt(const std::string& Attrs, const std::string& Name) {
  // Reading starts at the first character and stops at the first that is no digit: "-12.7" gives
  // -12, while a value with a leading blank gives 0.
  const std::string value = AttrText(Attrs, Name);
  std::size_t i = 0;
  bool negative = false;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
    negative = value[i] == '-';
    ++i;
  }
  long long n = 0;
  bool digits = false;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    digits = true;
    // The limit is applied at each digit, so n stays at most 1000000 and the next n * 10 cannot
    // overflow, however long the row of digits is.
    n = std::min<long long>(n * 10 + (value[i] - '0'), kHeadingCoordLimit);
  }
  // A lone sign or a word such as "none" has no digits and counts as 0.
  if (!digits) {
    return 0;
  }
  return static_cast<int>(ClampCoord(negative ? -n : n));
}

TColor AttrColour(const std::string& Attrs, const std::string& Name) {
  // An absent attribute reaches RGBTextToColour as an empty text; there is no separate default
  // here.
  return RGBTextToColour(AttrText(Attrs, Name));
}

// The "<" must be encoded because THeadItemText::ProcessSVGLine and WithPracticeLines take the
// next "<" as the end of the caption. Going byte by byte is fine for UTF-8, since these four
// characters never occur inside a multi-byte sequence.
std::string EncodeText(const std::string& S) {
  std::string out;
  for (char c : S) {
    switch (c) {
    case '\'':
      out += "&apos;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

// Only the four entities the writer produces are decoded; any other stays as written.
std::string DecodeText(std::string S) {
  // The order of the replacements does not matter: none of the decoded characters can start a new
  // entity.
  S = ReplaceAllStr("&apos;", "'", S);
  S = ReplaceAllStr("&quot;", "\"", S);
  S = ReplaceAllStr("&lt;", "<", S);
  return ReplaceAllStr("&gt;", ">", S);
}

// The value of one property inside a style attribute ("text-align:center;...").
std::string StyleProperty(const std::string& Style, const std::string& Name) {
  // For "text-align:center;vertical-align:middle;" and the name "vertical-align" this gives
  // "middle".
  const std::string key = Name + ":";
  std::size_t at = Style.find(key);
  // A match counts only at the start or after ";" or a blank, so a search for "align" does not
  // stop inside "text-align". Other matches are stepped over.
  while (at != std::string::npos && at > 0 && Style[at - 1] != ';' && Style[at - 1] != ' ') {
    at = Style.find(key, at + 1);
  }
  if (at == std::string::npos) {
    return {};
  }
  const std::size_t start = at + key.size();
  const std::size_t end = Style.find(';', start);
  return TrimStr(Style.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

std::string ColourAttr(const std::string& Name, TColor C) {
  return Attr(Name, ColourToRGBText(C));
}

// ---- Drawing ------------------------------------------------------------------------------

// Windows' MulDiv: a x b / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
  // The Windows function also returns -1 on failure. The callers here never get that far: TMapper
  // divides by 1000 and ReadOldColumnEdges checks its total first.
  if (c == 0) {
    return -1;
  }
  // Done in double so that the product cannot overflow an int: 15 x 1250 / 1000 is 18.75 and gives
  // 19. A result outside the int range is held to its ends.
  const double v = static_cast<double>(a) * b / c;
  return static_cast<int>(std::lround(std::clamp(v, -2147483648.0, 2147483647.0)));
}

// Maps heading coordinates onto one canvas.
struct TMapper {
  // The width of the target rectangle in canvas units; it stands for 1000 heading units.
  int Width;
  int Left;
  int Top;
  int X(int c) const { return Left + MulDiv(c, Width, 1000); }
  // Heights scale by the width as well, which keeps the heading's proportions whatever the height
  // of the rectangle: with Width 2000, y 150 lies 300 below Top.
  int Y(int c) const { return Top + MulDiv(c, Width, 1000); }
  // A length takes no offset, unlike X and Y.
  int Len(int c) const { return MulDiv(c, Width, 1000); }
  int Stroke(int Thk) const {
    // Rounded up so that a thin line does not vanish on a small canvas: thickness 1 at Width 600
    // is 0.6 and becomes 1. Thickness 0 stays 0.
    return static_cast<int>(std::ceil(static_cast<double>(Width) * Thk / 1000.0));
  }
};

// Calls Draw for the page canvas (with the rectangle's offset) and the second canvas (without).
template <class F> void ForEachCanvas(const THeadRenderTarget& T, F Draw) {
  // Both canvases use the width of Rect, so the second shows the heading at the same scale, only
  // moved to its own origin. Either canvas may be null. The last argument tells Draw whether it is
  // on the second one; only the picture element uses it.
  const int w = T.Rect.Width();
  if (T.Page != nullptr) {
    Draw(*T.Page, TMapper{w, T.Rect.Left, T.Rect.Top}, false);
  }
  if (T.Second != nullptr) {
    Draw(*T.Second, TMapper{w, 0, 0}, true);
  }
}

// For rectangles and polygons, where a thickness below 1 means no outline. The line, circle,
// ellipse and page border build pens that stay visible instead.
THeadPen OutlinePen(const THeadData& D, const TMapper& M) {
  THeadPen pen;
  pen.Visible = D.BorderThk >= 1;
  pen.Color = D.BorderColor;
  pen.Width = M.Stroke(D.BorderThk);
  return pen;
}

THeadBrush SolidBrush(TColor C) {
  return THeadBrush{true, C};
}

// ---- Files --------------------------------------------------------------------------------

std::vector<std::string> SplitLines(const std::string& Text) {
  // Blank lines inside the text are kept, so an index into the result is a line index of the file,
  // which WithPracticeLines relies on. A line break at the very end adds no empty line.
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(Text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines.push_back(line);
  }
  return lines;
}

// Heading files and their pictures are small; a larger file, a device or a pipe named as one is
// refused rather than read without end.
constexpr std::uintmax_t kMaxHeadingFileBytes = 64u * 1024u * 1024u;

// Throws instead of returning an empty text, so a heading that cannot be read is not taken for an
// empty one. GetHeadingImage, EnsureUserHeadingFile and RefreshCurrentHeading catch this;
// LoadCurrentHeading, ReadHeadingConfig and HeadingFileLines let it pass to their callers.
std::string ReadWholeFile(const std::string& File) {
  std::string bytes;
  std::string why;
  if (!ReadRegularFile(File, kMaxHeadingFileBytes, bytes, why)) {
    throw std::runtime_error("Cannot read heading file " + File + ": " + why);
  }
  return bytes;
}

// Heading files are Windows-1252 text; one that begins with a UTF-8 byte-order mark is UTF-8.
// Whether the bytes are well-formed UTF-8 (plain ASCII is).
bool IsUtf8(const std::string& Bytes) {
  std::size_t i = 0;
  while (i < Bytes.size()) {
    const auto c = static_cast<unsigned char>(Bytes[i]);
    // How many continuation bytes the lead byte calls for; -1 for a byte that cannot start a
    // character. The letter e with an acute accent is C3 A9 in UTF-8: C3 calls for one more. In
    // Windows-1252 it is E9 alone, which calls for two.
    const int more = c < 0x80         ? 0
                     : (c >> 5) == 6  ? 1
                     : (c >> 4) == 14 ? 2
                     : (c >> 3) == 30 ? 3
                                      : -1;
    // Bytes C0 and C1 could only begin overlong forms, so they are refused. The last test refuses
    // a character cut off by the end of the text and keeps the loop below within bounds.
    if (more < 0 || (more > 0 && c < 0xC2) || i + static_cast<std::size_t>(more) >= Bytes.size()) {
      return false;
    }
    for (int k = 1; k <= more; ++k) {
      // A continuation byte has the top bits 10. The letter "r" (72) after a Windows-1252 E9 has
      // not, so such a text is recognised as not UTF-8 here.
      if ((static_cast<unsigned char>(Bytes[i + k]) >> 6) != 2) {
        return false;
      }
    }
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

// The program writes headings in Windows-1252; a heading edited in a text editor of this system
// comes back as UTF-8, which a Windows-1252 text practically never passes for.
std::string DecodeFileText(const std::string& Bytes) {
  // The three bytes of the mark are dropped; left in, they would stand before "<svg " and the
  // first line would not be recognised.
  if (Bytes.starts_with("\xEF\xBB\xBF")) {
    return Bytes.substr(3);
  }
  return IsUtf8(Bytes) ? Bytes : Win1252ToUtf8(Bytes);
}

// Writes through the program's one safe replacement, as a project is saved: the old heading stays
// whole until the new one is on disk; a pipe, a device, a socket or a folder in the heading's
// place is refused and named; a link stays a link; a read-only heading is asked about and stays
// read-only.
void WriteFileSafely(const std::string& File, const std::string& Bytes) {
  const fs::path target = ToFsPath(File);
  if (target.has_parent_path()) {
    // The error is ignored because a folder that could not be made shows up as a failed write
    // below, with its own message.
    std::error_code ignored;
    fs::create_directories(target.parent_path(), ignored);
  }
  // Built before the read-only question and the replacement, so it sees the file as it was before
  // either, and kept alive to the end of the function.
  const TKeptFileMode keep(ResolvedWriteTarget(target));
  if (!ConfirmOverwriteReadOnly(File)) {
    throw std::runtime_error(File + " is read-only and was left as it was");
  }
  const TReplaceResult r = ReplaceFileKeepingBackup(target, Bytes, {});
  // Failure becomes an exception here; WriteHeadingFileLines turns it into a warning and a false
  // result.
  if (!r.TargetReplaced) {
    throw std::runtime_error(WriteErrorText(target, r));
  }
}

// The attribute part of an element line, as the elements read it: the text after the first
// space, less trailing ">" characters, then spaces, then "/" characters.
std::string ElementAttrs(const std::string& Line) {
  // A text line such as <text x="30">Job</text> becomes x="30">Job</text. The start tag's ">"
  // survives inside, and the "<" of the end tag marks where the caption stops. For elements closed
  // with "/>" only the attributes remain. A line without a space has no attributes.
  const std::size_t space = Line.find(' ');
  std::string attrs = space == std::string::npos ? std::string() : Line.substr(space + 1);
  attrs = TrimTrailingChar(U'>', attrs);
  while (!attrs.empty() && attrs.back() == ' ') {
    attrs.pop_back();
  }
  return TrimTrailingChar(U'/', attrs);
}

// The folder part of a file-name text, with its trailing delimiter.
std::string FolderOf(const std::string& File) {
  // Empty when the name has no folder, which OfferHeadingFolder takes as nothing to offer.
  const std::size_t at = LastDelimiterPos(File);
  return at == std::string::npos ? std::string() : File.substr(0, at + 1);
}

bool SameTextNoCase(const std::string& A, const std::string& B) {
  return UpperAscii(A) == UpperAscii(B);
}

// The folder with one trailing delimiter and "\" written as "/" compared alike.
std::string FolderKey(const std::string& Folder) {
  // "C:\Heads\" and "c:/heads" both become "C:/HEADS". The key is for comparing only, never for
  // opening a file.
  std::string key = UpperAscii(ReplaceChar(U'\\', U'/', Folder));
  // A lone "/" is kept, so the root folder does not turn into an empty key.
  while (key.size() > 1 && key.back() == '/') {
    key.pop_back();
  }
  return key;
}

// An empty folder holds nothing. Without this test an unknown home folder would match every
// absolute path.
bool StartsWithFolder(const std::string& Path, const std::string& Folder) {
  if (Folder.empty()) {
    return false;
  }
  std::string f = Folder;
  while (f.size() > 1 && f.back() == '/') {
    f.pop_back();
  }
  // The "/" is added before comparing so that "/media2/a.svg" does not count as lying in "/media".
  return Path == f || Path.starts_with(f + "/");
}

// ---- Pictures -----------------------------------------------------------------------------

unsigned Byte(const std::string& B, std::size_t i) {
  // Char may be signed: without the cast a byte of FF would widen to all one bits and spoil the
  // shifts and comparisons of the callers. There is no bounds check, so callers test the size
  // first.
  return static_cast<unsigned char>(B[i]);
}

// The picture's size from its header; false when the header is too short or holds none.
bool ReadPictureSize(const std::string& Format, const std::string& B, int& W, int& H) {
  // PNG and JPEG store numbers high byte first, GIF and BMP low byte first.
  auto be16 = [&](std::size_t i) { return static_cast<int>((Byte(B, i) << 8) | Byte(B, i + 1)); };
  auto le16 = [&](std::size_t i) { return static_cast<int>(Byte(B, i) | (Byte(B, i + 1) << 8)); };
  auto le32 = [&](std::size_t i) {
    return static_cast<std::int32_t>(Byte(B, i) | (Byte(B, i + 1) << 8) | (Byte(B, i + 2) << 16) |
                                     (Byte(B, i + 3) << 24));
  };
  if (Format == "png") {
    // The IHDR chunk comes first: width and height as big-endian 32-bit numbers.
    if (B.size() < 24 || B.compare(12, 4, "IHDR") != 0) {
      return false;
    }
    // Bytes 16 to 19 are the width and 20 to 23 the height, hence the 24 bytes asked for above: 00
    // 00 02 80 gives 640. A number with the top bit set comes out negative and is refused below.
    W = (be16(16) << 16) | be16(18);
    H = (be16(20) << 16) | be16(22);
    return W > 0 && H > 0;
  }
  if (Format == "gif") {
    if (B.size() < 10) {
      return false;
    }
    // Width and height are 16-bit numbers, low byte first: 40 01 gives 320.
    W = le16(6);
    H = le16(8);
    return true;
  }
  if (Format == "bmp") {
    if (B.size() < 26) {
      return false;
    }
    // The width is at 18 and the height at 22, four bytes each, so 26 bytes must be there.
    W = le32(18);
    H = std::abs(le32(22)); // negative for a top-down bitmap
    return true;
  }
  // JPEG: walk the marker segments to the first start-of-frame.
  std::size_t i = 2;
  // The walk begins after the two bytes FF D8, which GetHeadingImage has checked. Four bytes must
  // remain: FF, the marker and its two length bytes.
  while (i + 3 < B.size()) {
    if (Byte(B, i) != 0xFF) {
      return false;
    }
    const unsigned marker = Byte(B, i + 1);
    // A marker may be preceded by extra FF bytes as padding; step over them one at a time.
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    // These markers stand alone with no length after them, so reading one would take picture data
    // for a length.
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      i += 2;
      continue;
    }
    const std::size_t length = static_cast<std::size_t>(be16(i + 2));
    // C0 to CF are start-of-frame markers except C4 (Huffman tables), C8 (reserved) and CC
    // (arithmetic coding conditions), which carry no picture size.
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // After the marker come two bytes of length, one of precision, then height at i + 5 and
      // width at i + 7, so the last byte needed is i + 8. The height comes before the width.
      if (i + 9 > B.size()) {
        return false;
      }
      H = be16(i + 5);
      W = be16(i + 7);
      return true;
    }
    // The length counts its own two bytes, so a lower value belongs to no segment. The step is the
    // two marker bytes plus the length: FF E0 00 10 moves on by 18.
    if (length < 2) {
      return false;
    }
    i += 2 + length;
  }
  return false;
}

} // namespace

// ---- Elements -----------------------------------------------------------------------------

std::string THeadItemText::SVGLine() const {
  // The element goes on one line because ReadFromStringList works line by line. The words and
  // weights written here must stay those ProcessSVGLine tests for: "center", "right", "middle",
  // "top", "italic" and a weight above 500.
  const TFont& f = Data.Font;
  const char* a = Data.HAlign == haRight ? "right" : Data.HAlign == haCentre ? "center" : "left";
  const char* v = Data.VAlign == vaTop ? "top" : Data.VAlign == vaMiddle ? "middle" : "baseline";
  return "<text" + Attr("x", Data.x1) + Attr("y", Data.y1) + Attr("font-family", f.Name) +
         Attr("font-size", std::to_string(f.Size) + "pt") +
         Attr("font-weight", f.Bold ? "700" : "500") +
         Attr("font-style", f.Italic ? "italic" : "normal") + ColourAttr("fill", f.Color) +
         Attr("style", std::string("text-align:") + a + ";vertical-align:" + v + ";") + ">" +
         EncodeText(Data.Caption) + "</text>";
}

void THeadItemText::ProcessSVGLine(const std::string& Attrs) {
  // The attributes end at the start tag's ">": the text after it never holds one.
  const std::size_t close = Attrs.find('>');
  // Attributes are looked up in the start tag only, so a caption that happens to contain something
  // like x="5" cannot be taken for a position.
  const std::string tag = Attrs.substr(0, close);
  Data.x1 = AttrInt(tag, "x");
  Data.y1 = AttrInt(tag, "y");
  Data.Font.Name = AttrText(tag, "font-family");
  // The writer gives 700 for bold and 500 for normal, so 500 itself is not bold.
  Data.Font.Bold = AttrInt(tag, "font-weight") > 500;
  Data.Font.Italic = AttrText(tag, "font-style") == "italic";
  // "18pt" is read as 18. An absent size reads as 0 and becomes 4.
  Data.Font.Size = std::clamp(AttrInt(tag, "font-size"), 4, 120);
  Data.Font.Color = AttrColour(tag, "fill");
  const std::string style = AttrText(tag, "style");
  const std::string a = StyleProperty(style, "text-align");
  // An absent or unknown alignment falls back to left, and below to the baseline.
  Data.HAlign = a == "center" ? haCentre : a == "right" ? haRight : haLeft;
  const std::string v = StyleProperty(style, "vertical-align");
  Data.VAlign = v == "middle" ? vaMiddle : v == "top" ? vaTop : vaBaseline;
  Data.Caption.clear();
  if (close != std::string::npos) {
    // The caption runs to the next "<", which is the end tag that ElementAttrs left in place;
    // without one it runs to the end.
    const std::size_t end = Attrs.find('<', close + 1);
    Data.Caption = DecodeText(
        Attrs.substr(close + 1, end == std::string::npos ? std::string::npos : end - close - 1));
  }
}

void THeadItemText::Render(const THeadRenderTarget& Target) const {
  // The canvas gets the whole element and the anchor point. It also gets the page width, since
  // font size and alignment are not mapped here.
  ForEachCanvas(Target, [&](THeadingCanvas& C, const TMapper& M, bool) {
    C.DrawText(*this, THeadPoint{M.X(Data.x1), M.Y(Data.y1)}, M.Width);
  });
}

std::string THeadItemLine::SVGLine() const {
  // A line keeps its stroke in Data.Color; in the closed shapes Data.Color is the fill and
  // Data.BorderColor the stroke.
  return "<line" + Attr("x1", Data.x1) + Attr("y1", Data.y1) + Attr("x2", Data.x2) +
         Attr("y2", Data.y2) + Attr("fill", "none") + ColourAttr("stroke", Data.Color) +
         Attr("stroke-width", Data.BorderThk) + " />";
}

void THeadItemLine::ProcessSVGLine(const std::string& Attrs) {
  Data.x1 = AttrInt(Attrs, "x1");
  Data.y1 = AttrInt(Attrs, "y1");
  Data.x2 = AttrInt(Attrs, "x2");
  Data.y2 = AttrInt(Attrs, "y2");
  Data.Color = AttrColour(Attrs, "stroke");
  Data.BorderThk = AttrInt(Attrs, "stroke-width");
}

void THeadItemLine::Render(const THeadRenderTarget& Target) const {
  // A line whose two ends coincide draws nothing. The test uses heading units, so a short line
  // that shrinks to one point on the canvas is still drawn.
  if (Data.x1 == Data.x2 && Data.y1 == Data.y2) {
    return;
  }
  ForEachCanvas(Target, [&](THeadingCanvas& C, const TMapper& M, bool) {
    C.DrawLine(THeadPoint{M.X(Data.x1), M.Y(Data.y1)}, THeadPoint{M.X(Data.x2), M.Y(Data.y2)},
               THeadPen{true, Data.Color, M.Stroke(Data.BorderThk)});
  });
}

std::string THeadItemRect::SVGLine() const {
  // For a rectangle x2 and y2 hold its width and height, not its far corner; the page border uses
  // the same fields for the far corner. One corner radius is written as both rx and ry.
  return "<rect" + Attr("x", Data.x1) + Attr("y", Data.y1) + Attr("width", Data.x2) +
         Attr("height", Data.y2) + Attr("rx", Data.BorderRad) + Attr("ry", Data.BorderRad) +
         ColourAttr("fill", Data.Color) + ColourAttr("stroke", Data.BorderColor) +
         Attr("stroke-width", Data.BorderThk) + " />";
}

void THeadItemRect::ProcessSVGLine(const std::string& Attrs) {
  Data.x1 = AttrInt(Attrs, "x");
  Data.y1 = AttrInt(Attrs, "y");
  Data.x2 = AttrInt(Attrs, "width");
  Data.y2 = AttrInt(Attrs, "height");
  // Only rx is read, as the writer gives both the same value.
  Data.BorderRad = AttrInt(Attrs, "rx");
  Data.Color = AttrColour(Attrs, "fill");
  Data.BorderColor = AttrColour(Attrs, "stroke");
  Data.BorderThk = AttrInt(Attrs, "stroke-width");
}

void THeadItemRect::Render(const THeadRenderTarget& Target) const {
  // Skipped only when both sides are below 1, so a rectangle with one empty side is still passed
  // on to the canvas.
  if (Data.x2 < 1 && Data.y2 < 1) {
    return;
  }
  ForEachCanvas(Target, [&](THeadingCanvas& C, const TMapper& M, bool) {
    const int left = M.X(Data.x1);
    const int top = M.Y(Data.y1);
    // The size is scaled by itself and added to the mapped corner, so rectangles of equal width
    // come out equally wide wherever they stand. At Width 2000, x 835 and width 140 give 1670 to
    // 1950 plus Left.
    C.DrawRectangle(THeadRect{left, top, left + M.Len(Data.x2), top + M.Len(Data.y2)},
                    OutlinePen(Data, M), SolidBrush(Data.Color),
                    Data.BorderRad != 0 ? M.Len(Data.BorderRad) : 0);
  });
}

std::string THeadItemCircle::SVGLine() const {
  // For a circle x2 is the radius and y2 is not used.
  return "<circle" + Attr("cx", Data.x1) + Attr("cy", Data.y1) + Attr("r", Data.x2) +
         ColourAttr("fill", Data.Color) + ColourAttr("stroke", Data.BorderColor) +
         Attr("stroke-width", Data.BorderThk) + " />";
}

void THeadItemCircle::ProcessSVGLine(const std::string& Attrs) {
  Data.x1 = AttrInt(Attrs, "cx");
  Data.y1 = AttrInt(Attrs, "cy");
  Data.x2 = AttrInt(Attrs, "r");
  Data.Color = AttrColour(Attrs, "fill");
  Data.BorderColor = AttrColour(Attrs, "stroke");
  Data.BorderThk = AttrInt(Attrs, "stroke-width");
}

void THeadItemCircle::Render(const THeadRenderTarget& Target) const {
  if (Data.x2 < 1) {
    return;
  }
  ForEachCanvas(Target, [&](THeadingCanvas& C, const TMapper& M, bool) {
    // The radius scales by the page width like any other length, so the circle stays round.
    const int cx = M.X(Data.x1), cy = M.Y(Data.y1), r = M.Len(Data.x2);
    C.DrawEllipse(THeadRect{cx - r, cy - r, cx + r, cy + r},
                  THeadPen{true, Data.BorderColor, M.Stroke(Data.BorderThk)},
                  SolidBrush(Data.Color));
  });
}

std::string THeadItemEllipse::SVGLine() const {
  // For an ellipse x2 and y2 are the two radii about the centre x1, y1.
  return "<ellipse" + Attr("cx", Data.x1) + Attr("cy", Data.y1) + Attr("rx", Data.x2) +
         Attr("ry", Data.y2) + ColourAttr("fill", Data.Color) +
         ColourAttr("stroke", Data.BorderColor) + Attr("stroke-width", Data.BorderThk) + " />";
}

void THeadItemEllipse::ProcessSVGLine(const std::string& Attrs) {
  Data.x1 = AttrInt(Attrs, "cx");
  Data.y1 = AttrInt(Attrs, "cy");
  Data.x2 = AttrInt(Attrs, "rx");
  Data.y2 = AttrInt(Attrs, "ry");
  Data.Color = AttrColour(Attrs, "fill");
  Data.BorderColor = AttrColour(Attrs, "stroke");
  Data.BorderThk = AttrInt(Attrs, "stroke-width");
}

void THeadItemEllipse::Render(const THeadRenderTarget& Target) const {
  ForEachCanvas(Target, [&](THeadingCanvas& C, const TMapper& M, bool) {
    const int cx = M.X(Data.x1), cy = M.Y(Data.y1);
    const int rx = M.Len(Data.x2), ry = M.Len(Data.y2);
    C.DrawEllipse(THeadRect{cx - rx, cy - ry, cx + rx, cy + ry},
                  THeadPen{true, Data.BorderColor, M.Stroke(Data.BorderThk)},
                  SolidBrush(Data.Color));
  });
}

std::string THeadItemPolygon::SVGLine() const {
  return "<polygon" + Attr("points", Data.Caption) + ColourAttr("fill", Data.Color) +
         ColourAttr("stroke", Data.BorderColor) + Attr("stroke-width", Data.BorderThk) + " />";
}

void THeadItemPolygon::ProcessSVGLine(const std::string& Attrs) {
  // The point list stays in Caption as written and is split only when drawn, so saving gives back
  // the same text.
  Data.Caption = AttrText(Attrs, "points");
  Data.Color = AttrColour(Attrs, "fill");
  Data.BorderColor = AttrColour(Attrs, "stroke");
  Data.BorderThk = AttrInt(Attrs, "stroke-width");
}

void THeadItemPolygon::Render(const THeadRenderTarget& Target) const {
  // The point list: comma-separated integers, x and y alternately; an odd last value is ignored.
  std::vector<int> values;
  // A copy, since CutToken takes each value off the front of the text it is given.
  std::string rest = Data.Caption;
  while (!rest.empty()) {
    values.push_back(static_cast<int>(ClampCoord(StrToIntLoose(CutToken(rest, U',')))));
  }
  ForEachCanvas(Target, [&](THeadingCanvas& C, const TMapper& M, bool) {
    std::vector<THeadPoint> points;
    // "10,10,50,10,30,40" gives three points. Testing i + 1 leaves out a last x that has no y.
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
      points.push_back(THeadPoint{M.X(values[i]), M.Y(values[i + 1])});
    }
    C.DrawPolygon(points, OutlinePen(Data, M), SolidBrush(Data.Color));
  });
}

std::string THeadItemImage::SVGLine() const {
  // Transparency is kept as a fill opacity of "0.0", and the reader compares that exact text. The
  // width is written for other viewers of the file; ProcessSVGLine works it out anew.
  return "<image" + Attr("xlink:href", Data.ImgSrc) + Attr("x", Data.x1) + Attr("y", Data.y1) +
         Attr("width", Data.x2) + Attr("height", Data.y2) +
         Attr("fill-opacity", Data.ImgTransparent ? "0.0" : "1.0") + " />";
}

void THeadItemImage::ProcessSVGLine(const std::string& Attrs) {
  Data.x1 = AttrInt(Attrs, "x");
  Data.y1 = AttrInt(Attrs, "y");
  Data.y2 = AttrInt(Attrs, "height");
  Data.ImgSrc = AttrText(Attrs, "xlink:href");
  Data.ImgTransparent = AttrText(Attrs, "fill-opacity") == "0.0";
  // The width follows from the picture's proportions, not from the file.
  Data.x2 = 0;
  // GetHeadingImage shows its own warning and returns null for a picture it cannot use. The width
  // then stays 0, which makes Render skip the element.
  try {
    if (const THeadingImage* image = GetHeadingImage(Data.ImgSrc); image != nullptr) {
      Data.ImgAspectRatio =
          image->Height > 0 ? static_cast<float>(image->Width) / static_cast<float>(image->Height)
                            : 1.0f;
      const auto limit = static_cast<double>(kHeadingCoordLimit);
      // A picture of 400 by 200 has the ratio 2.0, so a height of 60 gives a width of 120. The
      // result is held to the coordinate limit before it becomes an int.
      Data.x2 = static_cast<int>(std::llround(
          std::clamp(Data.y2 * static_cast<double>(Data.ImgAspectRatio), -limit, limit)));
    }
  } catch (const std::exception& e) {
    ShowTaskWarning("Heading error", std::string("Error fetching heading image: ") + e.what(),
                    "Source: " + Data.ImgSrc);
  }
}

void THeadItemImage::Render(const THeadRenderTarget& Target) const {
  // A picture that failed to load has width 0 and ends here, before GetHeadingImage is asked
  // again; otherwise its warning would come up at each drawing.
  if (Data.x2 < 1 || Data.y2 < 1) {
    return;
  }
  // Normally answered from the cache that ProcessSVGLine filled; after the cache was cleared the
  // file is read again.
  const THeadingImage* image = GetHeadingImage(Data.ImgSrc);
  if (image == nullptr) {
    return;
  }
  ForEachCanvas(Target, [&](THeadingCanvas& C, const TMapper& M, bool second) {
    const int left = M.X(Data.x1), top = M.Y(Data.y1);
    C.DrawImage(*image, THeadRect{left, top, left + M.Len(Data.x2), top + M.Len(Data.y2)}, second);
  });
}

std::string THeadItemBorder::SVGLine() const {
  // Here x2 and y2 are the right and bottom edges, so the file gets their distance from x1 and y1.
  // The id is what tells the border from an ordinary rectangle on reading.
  return "<rect" + Attr("id", "PageBorder") + Attr("x", Data.x1) + Attr("y", Data.y1) +
         Attr("width", Data.x2 - Data.x1) + Attr("height", Data.y2 - Data.y1) +
         Attr("rx", Data.BorderRad) + Attr("ry", Data.BorderRad) +
         Attr("fill", "RGB(255,255,255)") + ColourAttr("stroke", Data.BorderColor) +
         Attr("stroke-width", Data.BorderThk) + " />";
}

void THeadItemBorder::ProcessSVGLine(const std::string& Attrs) {
  Data.x1 = AttrInt(Attrs, "x");
  Data.y1 = AttrInt(Attrs, "y");
  // Needs x1 and y1, so these must be read first: x 10 and width 980 give a right edge of 990.
  Data.x2 = Data.x1 + AttrInt(Attrs, "width");
  Data.y2 = Data.y1 + AttrInt(Attrs, "height");
  Data.BorderRad = AttrInt(Attrs, "rx");
  Data.BorderColor = AttrColour(Attrs, "stroke");
  Data.BorderThk = AttrInt(Attrs, "stroke-width");
}

void THeadItemBorder::Render(const THeadRenderTarget& Target) const {
  ForEachCanvas(Target, [&](THeadingCanvas& C, const TMapper& M, bool) {
    // Drawn without a filling, so the border does not cover what was painted before it. The white
    // fill in the file is not read back.
    C.DrawRectangle(THeadRect{M.X(Data.x1), M.Y(Data.y1), M.X(Data.x2), M.Y(Data.y2)},
                    THeadPen{true, Data.BorderColor, M.Stroke(Data.BorderThk)},
                    THeadBrush{false, clWhite}, Data.BorderRad != 0 ? M.Len(Data.BorderRad) : 0);
  });
}

// Gives null for hiNone; AddItem turns that into an exception. A new kind of element needs a case
// here and a start text in ReadFromStringList.
std::unique_ptr<THeadItem> NewHeadItem(THeadItemType Kind) {
  switch (Kind) {
  case hiText:
    return std::make_unique<THeadItemText>();
  case hiLine:
    return std::make_unique<THeadItemLine>();
  case hiRect:
    return std::make_unique<THeadItemRect>();
  case hiCircle:
    return std::make_unique<THeadItemCircle>();
  case hiEllipse:
    return std::make_unique<THeadItemEllipse>();
  case hiPolygon:
    return std::make_unique<THeadItemPolygon>();
  case hiImage:
    return std::make_unique<THeadItemImage>();
  case hiBorder:
    return std::make_unique<THeadItemBorder>();
  case hiNone:
    break;
  }
  return nullptr;
}

// ---- The heading --------------------------------------------------------------------------

TAdvHeading::TAdvHeading() : Created(Now()) {}

TAdvHeading::~TAdvHeading() {
  ZapItems();
}

std::string TAdvHeading::GetName() const {
  if (FileName.empty()) {
    return "DEFAULT";
  }
  // The name becomes the key of a "name=file" line in the settings, and ReadHeadingConfig splits
  // that line at the first "=", so the name itself must hold none.
  return DeleteChars(U'=', BareFileName(FileName));
}

void TAdvHeading::ZapItems() {
  while (!Items.empty()) {
    Items.pop_back();
  }
}

THeadItem& TAdvHeading::AddItem(THeadItemType Kind) {
  auto item = NewHeadItem(Kind);
  if (!item) {
    throw std::invalid_argument("TAdvHeading.AddItem: no element of kind " + std::to_string(Kind));
  }
  Items.push_back(std::move(item));
  // The element sits on the heap, so the reference stays good while more are added; ZapItems, and
  // so any new reading of the heading, ends it.
  return *Items.back();
}

bool TAdvHeading::ReadFromSVGFile(const std::string& File) {
  // The old elements go before the file is looked at. After a false result the heading is empty
  // but keeps its former FileName, so callers that need the old content must test the file first.
  ZapItems();
  std::error_code error;
  if (File.empty() || !fs::is_regular_file(ToFsPath(File), error)) {
    return false;
  }
  FileName = File;
  // Taken before the content is read, so that a write during the reading still shows as a change
  // afterwards.
  fReadStamp = fs::last_write_time(ToFsPath(File), error);
  // May throw when the file cannot be read; by then the elements are gone and FileName already
  // names the new file, which is why RefreshCurrentHeading tries the file on another heading
  // first.
  ReadFromStringList(SplitLines(DecodeFileText(ReadWholeFile(File))));
  HeadingTable[GetName()] = FileName;
  return true;
}

bool TAdvHeading::FileChangedSinceRead() const {
  std::error_code error;
  // A file that has vanished does not count as changed, so the heading in use is kept.
  if (FileName.empty() || !fs::is_regular_file(ToFsPath(FileName), error)) {
    return false;
  }
  const auto stamp = fs::last_write_time(ToFsPath(FileName), error);
  // Any difference counts, not only a later time: an older copy put back in place is noticed as
  // well.
  return !error && stamp != fReadStamp;
}

void TAdvHeading::ReadFromStringList(const std::vector<std::string>& Lines) {
  ZapItems();
  for (const std::string& line : Lines) {
    // Five characters are enough to tell the elements apart. An element must begin in the first
    // column of its own line; an indented one is not recognised.
    const std::string head = line.substr(0, 5);
    if (head == "<svg ") {
      Height1000 = AttrInt(line.substr(5), "height");
      // A heading without a name attribute keeps the fName it had; SaveToStringList falls back on
      // the file's name when fName is empty.
      if (const std::string name = AttrText(line.substr(5), "name"); !name.empty()) {
        fName = name;
      }
      continue;
    }
    THeadItemType kind = hiNone;
    if (head == "<text") {
      kind = hiText;
    } else if (head == "<line") {
      kind = hiLine;
    } else if (head == "<circ") {
      kind = hiCircle;
    } else if (head == "<elli") {
      kind = hiEllipse;
    } else if (head == "<poly") {
      kind = hiPolygon;
    } else if (head == "<imag") {
      kind = hiImage;
    } else if (head == "<rect") {
      kind = line.find("id=\"PageBorder\"") != std::string::npos ? hiBorder : hiRect;
    }
    if (kind == hiNone) {
      // The title, "</svg>" and unknown elements are passed over, so they are not part of the
      // model. WithPracticeLines edits the file's lines instead of the model and so keeps them.
      continue;
    }
    AddItem(kind).ProcessSVGLine(ElementAttrs(line));
  }
}

std::vector<std::string> TAdvHeading::SaveToStringList() const {
  const std::string h = std::to_string(Height1000);
  const std::string name = fName.empty() ? GetName() : fName;
  std::vector<std::string> lines;
  // The view box is 1000 wide like the heading's coordinates, with Height1000 in the same units.
  lines.push_back("<svg" + Attr("width", "1000") + Attr("height", h) +
                  Attr("viewBox", "0 0 1000 " + h) + Attr("name", name) +
                  Attr("xmlns", "http://www.w3.org/2000/svg") +
                  Attr("xmlns:xlink", "http://www.w3.org/1999/xlink") + ">");
  lines.push_back(kTitleLine);
  for (const auto& item : Items) {
    lines.push_back(item->SVGLine());
  }
  lines.push_back("</svg>");
  return lines;
}

bool TAdvHeading::SaveToSVGFile(const std::string& File) {
  if (!WriteHeadingFileLines(File, SaveToStringList())) {
    return false;
  }

  // Besides writing the file, a save makes it the heading in use, even when this object is another
  // heading. Only the file name is set here: the elements and read stamp of the heading in use
  // stay, so RefreshCurrentHeading will normally see a changed file and read it.
  TAdvHeading& current = DefaultHeading();
  if (FolderKey(FolderOf(File)) == FolderKey(HeadingFolderWithSlash())) {
    current.FileName = File;
  } else if (HeadingDriveOf(File) != THeadingDrive::Removable) {
    // A file on a fixed drive outside the heading folder is used where it is; the user may be
    // asked to make its folder the new heading folder.
    OfferHeadingFolder(File);
    current.FileName = File;
  } else {
    // For a removable drive: the same file name in the heading folder, so that the heading is
    // still there when the drive is taken out.
    const std::string copy =
        JoinPath(HeadingFolderWithSlash(), LastDelimiterPos(File) == std::string::npos
                                               ? File
                                               : File.substr(LastDelimiterPos(File) + 1));
    std::error_code error;
    // A copy with the same date is taken as up to date and no question is asked.
    const bool differs =
        !fs::exists(ToFsPath(copy), error) || FileDateTime(copy) != FileDateTime(File);
    if (differs && ShowTaskQuestion("Heading saved to removable drive",
                                    "Do you want to save a copy in your default page heading "
                                    "folder (" +
                                        HeadingFolder() + ")?",
                                    "File: " + File, 0, "", 0, tcbYes | tcbNo) == mrYes) {
      // An existing copy must be backed up before it is overwritten; if that fails nothing is
      // copied and the heading in use keeps its file name.
      if (!BackupBeforeOverwrite(copy)) {
        ShowTaskWarning("Save cancelled", "Could not create back", "File: " + File);
      } else if (ShellFileCopy(File, copy, "Copying heading file")) {
        current.FileName = copy;
      } else {
        ShowTaskWarning("Save failed", "Could not save file", "File: " + File);
      }
    }
  }
  FileName = File;
  HeadingTable[GetName()] = FileName;
  return true;
}

void TAdvHeading::Render(const THeadRenderTarget& Target) const {
  // Drawn in list order, so later elements cover earlier ones. HeadingColourUnder depends on the
  // same order.
  for (const auto& item : Items) {
    item->Render(Target);
  }
}

int HeadingTextRoom(const TAdvHeading& Heading, const THeadItem& Text) {
  constexpr int margin = 5;
  // Wide enough for any sum of two coordinates a file can hold.
  const long long x = Text.Data.x1;
  const long long y = Text.Data.y1;
  // Left and right start as the page edges and only ever move inward as boxes are met.
  long long left = 0;
  long long right = 1000;
  for (const auto& item : Heading.Items) {
    const THeadData& r = item->Data;
    // A rectangle spans x1 to x1 + x2; the page border x1 to x2, from y1 down to the page's foot.
    const long long x1 = r.x1;
    long long x2 = x1 + r.x2;
    long long y2 = static_cast<long long>(r.y1) + r.y2;
    if (item->fItemType == hiBorder) {
      // For the border x2 already is the right edge. Its foot is taken as endless, so it bounds a
      // text at any height below its top.
      x2 = r.x2;
      y2 = std::numeric_limits<long long>::max();
    } else if (item->fItemType != hiRect) {
      continue;
    }
    // A box that does not cross the text's height puts no limit on it.
    if (y < r.y1 || y > y2) {
      continue;
    }
    if (x < x1 || x > x2) {
      // A box beside the text on its line stops it on the side the text writes to.
      if (x1 > x && Text.Data.HAlign != haRight) {
        // In the built-in heading the centred address at 515, 82 has the box from 835 beside it,
        // so its right limit falls from 985 to 835.
        right = std::min(right, x1);
      } else if (x2 < x && Text.Data.HAlign != haLeft) {
        left = std::max(left, x2);
      }
      continue;
    }
    // Boxes inside boxes: the text keeps within each that holds it.
    left = std::max(left, x1);
    // "Made by: %I" at 845, 100 stands inside the border (to 990), the panel (to 985) and the
    // small box (to 975), so right ends as 975 and the room is 975 - 845 - 5 = 125.
    right = std::min(right, x2);
  }
  long long room = 0;
  if (Text.Data.HAlign == haRight) {
    room = x - left;
  } else if (Text.Data.HAlign == haCentre) {
    // A centred text grows to both sides alike, so the nearer edge decides: for 515 between 15 and
    // 835 it is 2 x 320 = 640, less the margin 635.
    room = 2 * std::min(x - left, right - x);
  } else {
    room = right - x;
  }
  // A text on or past its edge gets 0, not a negative width.
  return static_cast<int>(std::clamp<long long>(room - margin, 0, 1000000));
}

// ---- Older headings kept in INI sections ---------------------------------------------------

namespace {

// An older heading's four fonts ("Font 1" to "Font 4": face, size, styles, colour) and the height
// unit of each, ceil(size x 1.79).
struct TOldFonts {
  std::array<TFont, 4> Fonts;
  std::array<int, 4> Unit{};
};

// A font entry reads like "Arial,12,B,0": face, size, style letters, colour number. A missing
// entry leaves the font as TFont makes it, and its unit is worked out from that size.
TOldFonts ReadOldFonts(const TQRAIniFile& Ini, const std::string& Section) {
  TOldFonts old;
  for (int f = 0; f < 4; ++f) {
    std::string value = Ini.ReadString(Section, "Font " + std::to_string(f + 1), "");
    TFont font;
    if (!value.empty()) {
      // Each CutToken takes one part off the front of value, so these reads must stay in the order
      // of the entry.
      font.Name = TrimStr(CutToken(value, U','));
      // Sizes are held to those a text element may have.
      if (const int size = StrToIntOrZero(CutToken(value, U',')); size > 0) {
        font.Size = std::min(size, 120);
      }
      const std::string styles = CutToken(value, U',');
      // The style part may hold both letters, in either order.
      font.Bold = HasChar(U'B', styles);
      font.Italic = HasChar(U'I', styles);
      font.Color = StrToIntOrZero(CutToken(value, U','));
    }
    old.Fonts[static_cast<std::size_t>(f)] = font;
    // Size 12 gives 12 x 1.79 = 21.48 and so a unit of 22.
    old.Unit[static_cast<std::size_t>(f)] = static_cast<int>(std::ceil(font.Size * 1.79));
  }
  return old;
}

// The edges of columns A to D, their widths scaled to thousandths of their sum: edge c is the left
// edge of column c, edge 4 the right edge of column D.
std::array<int, 5> ReadOldColumnEdges(const TQRAIniFile& Ini, const std::string& Section) {
  // With these widths the total is 100 and the edges are 0, 700, 750, 950 and 1000.
  const std::array<int, 4> defaults = {70, 5, 20, 5};
  std::array<int, 4> widths{};
  int total = 0;
  for (int c = 0; c < 4; ++c) {
    // Each width is held to the coordinate limit, so the sum of four fits an int.
    widths[static_cast<std::size_t>(c)] = static_cast<int>(
        ClampCoord(Ini.ReadInteger(Section, std::string(1, static_cast<char>('A' + c)),
                                   defaults[static_cast<std::size_t>(c)])));
    total += widths[static_cast<std::size_t>(c)];
  }
  // Guards the division below; ImportINI catches this and shows the message.
  if (total <= 0) {
    throw std::runtime_error("the column widths add up to " + std::to_string(total));
  }
  std::array<int, 5> edge{};
  int running = 0;
  for (int c = 0; c < 4; ++c) {
    // Edges come from the running sum, not from adding up rounded widths, so rounding errors do
    // not pile up and the last edge is exactly 1000.
    running += widths[static_cast<std::size_t>(c)];
    edge[static_cast<std::size_t>(c + 1)] = MulDiv(running, 1000, total);
  }
  return edge;
}

// One of an older heading's cells A1 to D8, "code,text": the code's bits pick a font, an
// alignment and a frame (1 top, 2 bottom, 4 left, 8 right).
struct TOldCell {
  std::string Text;
  // Font is an index from 0 to 3 into TOldFonts; Align and Frame each lie between 0 and 15.
  int Font = 0, Align = 0, Frame = 0;
};
using TOldCells = std::array<std::array<TOldCell, 4>, 8>;

// The cells, and the count of rows up to the last that holds text.
TOldCells ReadOldCells(const TQRAIniFile& Ini, const std::string& Section, int& Rows) {
  TOldCells cells;
  int lastRow = -1;
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 4; ++c) {
      std::string value = Ini.ReadString(
          Section, std::string(1, static_cast<char>('A' + c)) + std::to_string(r + 1), "");
      TOldCell& cell = cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      int code = 0;
      // Only the first comma separates, so the text may hold commas itself. A value without a
      // comma is all text with code 0.
      if (const std::size_t comma = value.find(','); comma != std::string::npos) {
        // A negative code has no font, alignment or frame.
        code = std::max(StrToIntOrZero(value.substr(0, comma)), 0);
        value = value.substr(comma + 1);
      }
      cell.Text = value;
      // The code 547 is 2 x 256 + 2 x 16 + 3: the fourth font, alignment 2 (centred in the column)
      // and frame 2 (a line below).
      cell.Font = code % 4;
      cell.Align = (code / 16) % 16;
      cell.Frame = (code / 256) % 16;
      if (!TrimStr(value).empty()) {
        // Empty rows above the last text still count and keep their height; rows below it are
        // dropped together with their frames.
        lastRow = r;
      }
    }
  }
  Rows = lastRow + 1;
  return cells;
}

// The rows' tops (Top[r + 1] is the bottom of row r) and baselines: a row is as high as the
// largest font of its texts, at least the smallest font's unit.
struct TOldRows {
  std::array<int, 9> Top{};
  std::array<int, 8> Baseline{};
};

TOldRows LayOutOldRows(const TOldCells& Cells, int Rows, const std::array<int, 4>& Unit) {
  const int smallest = *std::min_element(Unit.begin(), Unit.end());
  TOldRows rows;
  for (int r = 0; r < Rows; ++r) {
    // An empty row still takes the height of the smallest font, so gaps in the old heading are
    // kept.
    int height = smallest;
    for (int c = 0; c < 4; ++c) {
      const TOldCell& cell = Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (!TrimStr(cell.Text).empty()) {
        height = std::max(height, Unit[static_cast<std::size_t>(cell.Font)]);
      }
    }
    const auto t = rows.Top[static_cast<std::size_t>(r)];
    // For a height of 18 the baseline lies 20 below the row's top (19.8 rounded) and the next row
    // begins 22 below it (21.6 rounded).
    rows.Baseline[static_cast<std::size_t>(r)] = t + static_cast<int>(std::lround(1.1 * height));
    rows.Top[static_cast<std::size_t>(r + 1)] = t + static_cast<int>(std::lround(1.2 * height));
  }
  return rows;
}

bool PageCentred(const TOldCell& Cell) {
  // With Align between 0 and 15 this is true for the values from 8 up, where the bit 8 is set.
  return Cell.Align != 2 && Cell.Align != 4 && (Cell.Align & 8) != 0;
}

// A text element for each cell that holds text, aligned in its column or centred on the page.
void AddOldTexts(TAdvHeading& Heading, const TOldCells& Cells, int Rows, const TOldFonts& Fonts,
                 const std::array<int, 5>& Edge, const TOldRows& Layout) {
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < 4; ++c) {
      const TOldCell& cell = Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (TrimStr(cell.Text).empty()) {
        continue;
      }
      THeadItem& item = Heading.AddItem(hiText);
      item.Data.Caption = cell.Text;
      item.Data.Font = Fonts.Fonts[static_cast<std::size_t>(cell.Font)];
      item.Data.y1 = Layout.Baseline[static_cast<std::size_t>(r)];
      item.Data.VAlign = vaBaseline;
      const int left = Edge[static_cast<std::size_t>(c)];
      const int right = Edge[static_cast<std::size_t>(c + 1)];
      // For a column from 700 to 750 the centre is 725, a right-aligned text ends at 730 and a
      // left-aligned one begins at 720: 20 units are kept free of the edge.
      if (cell.Align == 2) {
        item.Data.x1 = (left + right) / 2;
        item.Data.HAlign = haCentre;
      } else if (cell.Align == 4) {
        item.Data.x1 = right - 20;
        item.Data.HAlign = haRight;
      } else if (PageCentred(cell)) {
        item.Data.x1 = 500;
        item.Data.HAlign = haCentre;
      } else {
        item.Data.x1 = left + 20;
        item.Data.HAlign = haLeft;
      }
    }
  }
}

// The frames as lines: touching edges of neighbouring cells merged into one line.
void AddOldFrames(TAdvHeading& Heading, TOldCells Cells, int Rows, const std::array<int, 5>& Edge,
                  const std::array<int, 9>& Top) {
  // Gives a reference, since the steps below move frame bits between cells. Cells was passed by
  // value for that reason, so the caller's cells stay as they were.
  auto frame = [&](int r, int c) -> int& {
    return Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].Frame;
  };
  auto addLine = [&](int x1, int y1, int x2, int y2) {
    THeadItem& line = Heading.AddItem(hiLine);
    line.Data.x1 = x1;
    line.Data.y1 = y1;
    line.Data.x2 = x2;
    line.Data.y2 = y2;
    line.Data.Color = clBlack;
    line.Data.BorderThk = 2;
  };
  // The right edge of a cell is the left edge of its neighbour. Passing it on first means a line
  // asked for by both cells, or by either, is drawn once.
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < 3; ++c) {
      if (frame(r, c) & 8) {
        frame(r, c + 1) |= 4;
      }
    }
  }
  for (int c = 0; c < 4; ++c) { // left edges, merged down the rows
    for (int r = 0; r < Rows; ++r) {
      if ((frame(r, c) & 4) == 0) {
        continue;
      }
      int end = r;
      while (end + 1 < Rows && (frame(end + 1, c) & 4) != 0) {
        ++end;
      }
      // Left edges set in rows 1 to 3 give one line from the top of row 1 to the bottom of row 3.
      addLine(Edge[static_cast<std::size_t>(c)], Top[static_cast<std::size_t>(r)],
              Edge[static_cast<std::size_t>(c)], Top[static_cast<std::size_t>(end + 1)]);
      // Continues after the rows just merged; without this each of them would start a line again.
      r = end;
    }
  }
  // Column D has no neighbour to pass its right edge to, so these are drawn here.
  for (int r = 0; r < Rows; ++r) { // right edges of column D, one per row
    if (frame(r, 3) & 8) {
      addLine(Edge[4], Top[static_cast<std::size_t>(r)], Edge[4],
              Top[static_cast<std::size_t>(r + 1)]);
    }
  }
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < 4; ++c) {
      // A lower edge becomes the upper edge of the row beneath. Rows are taken from the top, so a
      // row already has the edges handed down to it when the next step looks at it.
      if (r + 1 < Rows && (frame(r, c) & 2) != 0) {
        frame(r + 1, c) |= 1;
      }
    }
    for (int c = 0; c < 4; ++c) {
      // A text centred on the page is not confined to its column, so a line above it is drawn
      // across the four columns.
      if (PageCentred(Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) &&
          (frame(r, c) & 1) != 0) {
        for (int k = 0; k < 4; ++k) {
          frame(r, k) |= 1;
        }
      }
    }
  }
  // Joins neighbouring cells with the given bit: with A, B and D set there are two lines, from
  // edge 0 to edge 2 and from edge 3 to edge 4.
  auto horizontalRuns = [&](int r, int bit, int y) {
    for (int c = 0; c < 4; ++c) {
      if ((frame(r, c) & bit) == 0) {
        continue;
      }
      int end = c;
      while (end + 1 < 4 && (frame(r, end + 1) & bit) != 0) {
        ++end;
      }
      addLine(Edge[static_cast<std::size_t>(c)], y, Edge[static_cast<std::size_t>(end + 1)], y);
      c = end;
    }
  };
  for (int r = 0; r < Rows; ++r) {
    horizontalRuns(r, 1, Top[static_cast<std::size_t>(r)]);
  }
  // Only the last row still needs its lower edges, the others having been passed down. Without
  // rows there is no Rows - 1 to look at.
  if (Rows > 0) {
    horizontalRuns(Rows - 1, 2, Top[static_cast<std::size_t>(Rows)]);
  }
}

} // namespace

void TAdvHeading::ImportINI(const TQRAIniFile& Ini, const std::string& Section) {
  ZapItems();
  try {
    // An unknown section leaves the heading empty without a message.
    if (!Ini.SectionExists(Section)) {
      return;
    }
    const TOldFonts fonts = ReadOldFonts(Ini, Section);
    const std::array<int, 5> edge = ReadOldColumnEdges(Ini, Section);
    int rows = 0;
    const TOldCells cells = ReadOldCells(Ini, Section, rows);
    const TOldRows layout = LayOutOldRows(cells, rows, fonts.Unit);
    // Reading and layout are finished before the first element is added, so widths that cannot be
    // used leave an empty heading and not half of one.
    AddOldTexts(*this, cells, rows, fonts, edge, layout);
    AddOldFrames(*this, cells, rows, edge, layout.Top);
    // The foot margin is a third of the first and fourth font units together: with units of 18 and
    // 18 and rows ending at 44 the height is 12 + 44 = 56.
    Height1000 = (fonts.Unit[0] + fonts.Unit[3]) / 3 + layout.Top[static_cast<std::size_t>(rows)];
  } catch (const std::exception& e) {
    ShowTaskWarning("Error importing heading",
                    std::string("An error was encountered importing this heading: ") + e.what(),
                    "Heading: " + Section);
  }
}

// ---- The built-in template ----------------------------------------------------------------

void FillDefaultHeading(std::vector<std::string>& Lines) {
  const std::string blue = "RGB(197,228,241)";
  const std::string cream = "RGB(249,247,235)";
  // Must write the same form as THeadItemText::SVGLine, since the lines are read by
  // ReadFromStringList. The caption is not encoded here, so it must hold none of the characters
  // EncodeText replaces.
  auto text = [](int x, int y, const char* face, int size, bool bold, const char* align,
                 const char* valign, const char* caption) {
    return "<text" + Attr("x", x) + Attr("y", y) + Attr("font-family", face) +
           Attr("font-size", std::to_string(size) + "pt") +
           Attr("font-weight", bold ? "700" : "500") + Attr("font-style", "normal") +
           Attr("fill", "RGB(0,0,0)") +
           Attr("style", std::string("text-align:") + align + ";vertical-align:" + valign + ";") +
           ">" + caption + "</text>";
  };
  auto rect = [](int x, int y, int w, int h, const std::string& fill, const std::string& stroke,
                 int thk) {
    return "<rect" + Attr("x", x) + Attr("y", y) + Attr("width", w) + Attr("height", h) +
           Attr("rx", 0) + Attr("ry", 0) + Attr("fill", fill) + Attr("stroke", stroke) +
           Attr("stroke-width", thk) + " />";
  };
  // The order is the painting order: border, panel, then the texts and boxes upon it. The small
  // box must come before the "Job number" text and the ellipse before the text inside it, or they
  // would cover them.
  Lines = {
      "<svg" + Attr("width", "1000") + Attr("height", "183") + Attr("viewBox", "0 0 1000 183") +
          Attr("name", "SampleHeading1") + Attr("xmlns", "http://www.w3.org/2000/svg") +
          Attr("xmlns:xlink", "http://www.w3.org/1999/xlink") + ">",
      "<rect" + Attr("id", "PageBorder") + Attr("x", 10) + Attr("y", 10) + Attr("width", 980) +
          Attr("height", 980) + Attr("rx", 0) + Attr("ry", 0) + Attr("fill", "RGB(255,255,255)") +
          Attr("stroke", blue) + Attr("stroke-width", 10) + " />",
      rect(15, 16, 970, 136, cream, blue, 0),
      text(515, 48, "Verdana", 18, true, "center", "baseline", "Substitute your name here"),
      text(515, 82, "Verdana", 12, true, "center", "baseline", "Substitute your address here"),
      rect(835, 60, 140, 85, cream, blue, 1),
      text(845, 100, "Arial", 8, false, "left", "baseline", "Made by: %I"),
      text(845, 120, "Arial", 8, false, "left", "baseline", "Page: %N"),
      text(845, 140, "Arial", 8, false, "left", "baseline", "%A"),
      "<line" + Attr("x1", 25) + Attr("y1", 150) + Attr("x2", 970) + Attr("y2", 150) +
          Attr("fill", "none") + Attr("stroke", blue) + Attr("stroke-width", 2) + " />",
      text(30, 100, "Arial", 9, false, "left", "baseline", "Site address: %1"),
      text(30, 120, "Arial", 9, false, "left", "baseline", "Job: %2"),
      text(30, 140, "Arial", 9, false, "left", "baseline", "Client: %3"),
      text(845, 80, "Arial", 8, false, "left", "baseline", "Job number: %4"),
      text(970, 170, "Arial", 8, false, "right", "baseline", "Printed %D %T"),
      text(30, 170, "Arial", 8, false, "left", "baseline", "%F"),
      "<ellipse" + Attr("cx", 82) + Attr("cy", 40) + Attr("rx", 52) + Attr("ry", 20) +
          Attr("fill", "RGB(255,255,204)") + Attr("stroke", blue) + Attr("stroke-width", 3) + " />",
      text(80, 40, "Times New Roman", 14, true, "center", "middle", "%I"),
      "</svg>",
  };
}

// ---- Unit routines ------------------------------------------------------------------------

void InitHeadings() {
  HeadingTable.clear();
  gImageCache.clear();
  // Set before the hooks are installed, because ReadHeadingConfig looks for the sample heading in
  // this folder.
  gHeadingFolder = AddTrailingBackslash(HeadingsFolder());
  // The configuration code reaches headings through these hooks; DoneHeadings sets each of the
  // five back to null, so a hook added here needs its line there.
  ConfigHooks.ClearHeadings = [] { HeadingTable.clear(); };
  ConfigHooks.ReadHeadings = ReadHeadingConfig;
  ConfigHooks.SaveHeadings = SaveHeadingConfig;
  ConfigHooks.LoadCurrentHeading = LoadCurrentHeading;
  ConfigHooks.HeadingFolder = HeadingFolder;
}

namespace {

// A heading file that is there but is no file to read (a pipe, a device) is told, not passed
// over: the heading the user chose is not the one printed.
void TellHeadingNotRead(const std::string& File) {
  // Both values mean that no file was chosen, so there is nothing to tell.
  if (File.empty() || File == "Default")
    return;
  if (const TFileKind kind = FileKindAt(ToFsPath(File)); kind != TFileKind::FileOrNothing)
    ShowTaskWarning("Page heading not read",
                    "The page heading file below is " + NotRegularFileText(kind) +
                        ", and was not read. Select Configuration, User Setup and choose "
                        "another page heading",
                    "File: " + File);
}

} // namespace

void ReadHeadingConfig(TQRAIniFile& Ini, bool Convert) {
  if (Convert) {
    ShowTaskInfo("Please wait", "Existing page headings are being migrated to new SVG format", "",
                 10);
    for (const std::string& name : Ini.ReadSection("Headings")) {
      // The old name is cleaned for use as a file name, but HeadingTable below still gets the name
      // as the user knew it.
      const std::string file =
          AddTrailingBackslash(HeadingsFolder()) + CleanFileName(name) + ".svg";
      std::error_code error;
      // A file of that name is left alone, so running the conversion again does not overwrite a
      // heading changed since.
      if (fs::exists(ToFsPath(file), error)) {
        continue;
      }
      TAdvHeading heading;
      heading.ImportINI(Ini, "H_" + name);
      // Must be set before saving: the import gives no fName, so SaveToStringList takes the name
      // attribute from GetName, which needs FileName.
      heading.FileName = file;
      heading.SaveToSVGFile(file);
      HeadingTable[name] = file;
      FlashOnMainForm("Heading " + name, "migrated to new format");
    }
  }
  for (const std::string& line : Ini.ReadSectionValues("SVG headings")) {
    const std::size_t eq = line.find('=');
    // Split at the first "=", as GetName keeps that sign out of names while a path may contain it.
    // Lines with no name are skipped.
    if (eq != std::string::npos && eq > 0) {
      HeadingTable[line.substr(0, eq)] = line.substr(eq + 1);
    }
  }
  // Each read uses the result of the one before as its default, so the program's own section wins
  // over the second fallback, that over the first, and "Default" remains when none has an entry.
  std::string file = Ini.ReadString(IniSectionFallback1, "PageHeading", "Default");
  file = Ini.ReadString(IniSectionFallback2, "PageHeading", file);
  file = Ini.ReadString(AppIniSection, "PageHeading", file);
  if (file == "Default") {
    const std::string sample = HeadingFolderWithSlash() + "SampleHeading1.svg";
    std::error_code error;
    if (fs::is_regular_file(ToFsPath(sample), error)) {
      file = sample;
    }
  }
  TAdvHeading& current = DefaultHeading();
  // Set even when the file cannot be read; the elements already in use, at first those of the
  // built-in heading, then stay.
  current.FileName = file;
  std::error_code error;
  if (fs::is_regular_file(ToFsPath(file), error)) {
    // The heading folder follows the chosen heading, so later saves go beside it.
    SetHeadingFolder(file);
    current.ReadFromSVGFile(file);
  } else {
    TellHeadingNotRead(file);
  }
}

void SaveHeadingConfig(TQRAIniFile& Ini) {
  for (const auto& [name, file] : HeadingTable) {
    // Headings on a drive that is not there at the moment are not written in this pass.
    if (DriveAvailable(file)) {
      Ini.SaveString("SVG headings", name, file);
    }
  }
  Ini.SaveString(AppIniSection, "PageHeading", DefaultHeading().FileName);
}

void LoadCurrentHeading() {
  TAdvHeading& current = DefaultHeading();
  std::error_code error;
  if (!current.FileName.empty() && fs::is_regular_file(ToFsPath(current.FileName), error)) {
    current.ReadFromSVGFile(current.FileName);
  } else {
    TellHeadingNotRead(current.FileName);
    // Only the name is cleared: the elements in use stay, and GetName then says "DEFAULT".
    current.FileName.clear();
  }
}

void DoneHeadings() {
  ConfigHooks.ClearHeadings = nullptr;
  ConfigHooks.ReadHeadings = nullptr;
  ConfigHooks.SaveHeadings = nullptr;
  ConfigHooks.LoadCurrentHeading = nullptr;
  ConfigHooks.HeadingFolder = nullptr;
  // Ends references from DefaultHeading and, with the cache below, pointers from GetHeadingImage,
  // so neither may be in use any more.
  gDefaultHeading.reset();
  HeadingTable.clear();
  gImageCache.clear();
}

std::string HeadingFolder() {
  std::string folder = gHeadingFolder;
  // The test of the size keeps "/" from becoming an empty name.
  while (folder.size() > 1 && IsPathDelimiter(folder.back())) {
    folder.pop_back();
  }
  return folder;
}

std::string HeadingFolderWithSlash() {
  return gHeadingFolder;
}

void SetHeadingFolder(const std::string& Name) {
  std::string folder = Name;
  const std::size_t dot = Name.rfind('.');
  const std::size_t delimiter = LastDelimiterPos(Name);
  // Accepts a file or a folder: a dot after the last delimiter marks a file, whose folder is
  // taken. A folder with a dot in its own name must therefore be passed with its trailing
  // delimiter, as OfferHeadingFolder does.
  if (dot != std::string::npos && (delimiter == std::string::npos || dot > delimiter)) {
    folder = FolderOf(Name);
  }
  folder = AddTrailingBackslash(folder);
  // A name that differs only in case is taken as the folder already set.
  if (!folder.empty() && !SameTextNoCase(folder, gHeadingFolder)) {
    gHeadingFolder = folder;
  }
}

std::vector<std::string>& RemovableMediaRoots() {
  // Returned by reference, so a caller can change the list for the rest of the run.
  static std::vector<std::string> roots = {"/media", "/run/media", "/mnt"};
  return roots;
}

THeadingDrive HeadingDriveOf(const std::string& File) {
  const std::string full = ExpandFileName(File);
  // The home folder is tested first: a home that lies under one of the removable roots still
  // counts as System.
  if (StartsWithFolder(full, ExpandFileName(HomeFolder()))) {
    return THeadingDrive::System;
  }
  for (const std::string& root : RemovableMediaRoots()) {
    if (StartsWithFolder(full, root)) {
      return THeadingDrive::Removable;
    }
  }
  // Catches removable drives mounted outside the listed roots.
  return IsRemovableDrive(full) ? THeadingDrive::Removable : THeadingDrive::OtherFixed;
}

void OfferHeadingFolder(const std::string& File) {
  const std::string folder = FolderOf(File);
  if (folder.empty() || FolderKey(folder) == FolderKey(gHeadingFolder)) {
    return;
  }
  // A folder under the user's home is taken over without a question; the dialog is reached only
  // for other places.
  if (HeadingDriveOf(File) == THeadingDrive::System ||
      ShowTaskQuestion("Change Page Heading Folder?", "Change page heading folder to " + folder,
                       "Current: " + HeadingFolder(), 0, "", 0, tcbYes | tcbNo) == mrYes) {
    SetHeadingFolder(folder);
  }
}

void ListHeadingNames(std::vector<std::string>& List) {
  List.clear();
  for (const auto& [name, file] : HeadingTable) {
    List.push_back(name);
  }
  // The map is sorted by bytes, which puts capitals first. Names that differ only in case must
  // become neighbours for the removal below, and the stable sort lets the first in byte order
  // survive: "ACME" before "Acme".
  std::stable_sort(List.begin(), List.end(), [](const std::string& a, const std::string& b) {
    return UpperAscii(a) < UpperAscii(b);
  });
  List.erase(
      std::unique(List.begin(), List.end(),
                  [](const std::string& a, const std::string& b) { return SameTextNoCase(a, b); }),
      List.end());
}

const THeadingImage* GetHeadingImage(const std::string& File) {
  // A hit skips the checks below, so a picture changed on disk is seen only after the cache has
  // been cleared.
  if (auto found = gImageCache.find(File); found != gImageCache.end()) {
    return &found->second;
  }
  std::error_code error;
  if (const TFileKind kind = File.empty() ? TFileKind::FileOrNothing : FileKindAt(ToFsPath(File));
      kind != TFileKind::FileOrNothing) {
    // There, but no picture to read: saying it cannot be found would send the user looking.
    ShowTaskWarning("Heading image not read",
                    "The image file below is " + NotRegularFileText(kind) +
                        ". Select Configuration, Page Heading Designer and delete this image or "
                        "update the file location",
                    File);
    return nullptr;
  }
  if (File.empty() || !fs::is_regular_file(ToFsPath(File), error)) {
    ShowTaskWarning("Heading image not found",
                    "The image file below could not be found. Select Configuration, Page Heading "
                    "Designer and delete this image or update the file location",
                    File);
    return nullptr;
  }
  const std::size_t dot = File.rfind('.');
  const std::size_t delimiter = LastDelimiterPos(File);
  // A dot in a folder name is no extension. Without an extension the result is null with no
  // message.
  if (dot == std::string::npos || (delimiter != std::string::npos && dot < delimiter)) {
    return nullptr;
  }
  // Compared exactly, so the lower-case endings listed below are the ones accepted; another ending
  // gives null without a message.
  const std::string ext = File.substr(dot);
  std::string format;
  std::string complaint;
  if (ext == ".png") {
    format = "png";
    complaint = "This file does not appear to be a valid PNG file";
  } else if (ext == ".jpg" || ext == ".jpeg") {
    format = "jpeg";
    complaint = "This file does not appear to be a valid JPEG";
  } else if (ext == ".gif") {
    format = "gif";
    complaint = "This file does not appear to be a valid GIF file";
  } else if (ext == ".bmp") {
    format = "bmp";
    complaint = "This file does not appear to be a valid BMP file";
  } else {
    return nullptr;
  }
  std::string bytes;
  try {
    bytes = ReadWholeFile(File);
  } catch (const std::exception& e) {
    ShowTaskWarning("File format error", complaint, e.what());
    return nullptr;
  }
  bool valid = false;
  if (format == "png") {
    valid =
        bytes.size() >= 8 && bytes.compare(1, 7, "PNG\r\n\x1A\n") == 0; // first byte not compared
  } else if (format == "jpeg") {
    // ReadPictureSize relies on these two bytes and starts its walk behind them.
    valid = bytes.size() >= 2 && Byte(bytes, 0) == 0xFF && Byte(bytes, 1) == 0xD8;
  } else if (format == "gif") {
    valid = bytes.starts_with("GIF");
  } else {
    valid = bytes.starts_with("BM");
  }
  THeadingImage image;
  // A picture whose size cannot be read from its header is no picture we can place.
  if (!valid || !ReadPictureSize(format, bytes, image.Width, image.Height)) {
    ShowTaskWarning("File format error", complaint, "File: " + File);
    return nullptr;
  }
  image.FileName = File;
  image.Format = format;
  image.Bytes = bytes;
  // The pointer is to the stored copy, which later additions leave in place; the caller does not
  // own it.
  return &gImageCache.emplace(File, std::move(image)).first->second;
}

std::string EnsureUserHeadingFile() {
  TAdvHeading& current = DefaultHeading();
  std::error_code error;
  // A readable file in use is returned as it is. An empty result means there is no file of the
  // user's own and the built-in heading stays in use.
  if (!current.FileName.empty() && fs::is_regular_file(ToFsPath(current.FileName), error)) {
    return current.FileName;
  }
  if (HeadingFolderWithSlash().empty()) {
    return {};
  }
  const std::string file = HeadingFolderWithSlash() + "SampleHeading1.svg";
  if (fs::exists(ToFsPath(file), error)) {
    return {}; // made before: the built-in heading in use is the user's choice
  }
  TAdvHeading sample;
  std::vector<std::string> lines;
  FillDefaultHeading(lines);
  // The template goes through a separate heading, so the one in use is untouched until the new
  // file has been written and read back.
  sample.ReadFromStringList(lines);
  if (!sample.SaveToSVGFile(file)) {
    // Without a file behind it the heading in use must not carry a file name.
    current.FileName.clear();
    return {};
  }
  try {
    // Read from the new file so that elements, file name and read stamp of the heading in use
    // belong together.
    current.ReadFromSVGFile(file);
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("Page heading read error: ") + e.what(), "File: " + file);
    current.FileName.clear();
    return {};
  }
  return file;
}

bool RefreshCurrentHeading() {
  TAdvHeading& current = DefaultHeading();
  if (!current.FileChangedSinceRead()) {
    return false;
  }
  // Read aside first: a file caught half-written keeps the heading in use.
  try {
    // ReadFromSVGFile drops the old elements before it reads, so a file that cannot be read must
    // fail on this spare heading and not on the one in use.
    TAdvHeading trial;
    trial.ReadFromSVGFile(current.FileName);
    current.ReadFromSVGFile(current.FileName);
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("Page heading read error: ") + e.what(),
                    "File: " + current.FileName);
    return false;
  }
  return true;
}

// ---- The practice's own lines ------------------------------------------------------------

namespace {

// The placeholders page output replaces (see StandardHeadingFields): a text holding one of them
// is filled in per sheet, not written by the practice.
bool HoldsPlaceholder(const std::string& Caption) {
  // "Job: %2" holds one. "50% off" does not, as a blank follows the sign, and a "%" at the very
  // end has nothing after it to look at. Capital letters are required.
  for (std::size_t i = 0; i + 1 < Caption.size(); ++i) {
    if (Caption[i] == '%' &&
        std::string_view("INA1234DTF").find(Caption[i + 1]) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

bool StandsBefore(const THeadData& A, const THeadData& B) {
  // Reading order: from the top down and, at the same height, from left to right. Texts one unit
  // apart in height count as different lines.
  return A.y1 != B.y1 ? A.y1 < B.y1 : A.x1 < B.x1;
}

} // namespace

std::vector<const THeadItemText*> PracticeTextItems(const TAdvHeading& Heading) {
  // The pointers are to elements owned by Heading and end with them. The built-in heading gives
  // two texts: the name at y 48 and the address at y 82.
  std::vector<const THeadItemText*> texts;
  for (const auto& item : Heading.Items) {
    const auto* text = dynamic_cast<const THeadItemText*>(item.get());
    if (text != nullptr && !HoldsPlaceholder(text->Data.Caption)) {
      texts.push_back(text);
    }
  }
  // Texts at the very same spot keep their order in the heading; WithPracticeLines sorts in the
  // same way, so line k means the same text in both.
  std::stable_sort(texts.begin(), texts.end(), [](const THeadItemText* a, const THeadItemText* b) {
    return StandsBefore(a->Data, b->Data);
  });
  return texts;
}

std::vector<std::string> PracticeLines(const TAdvHeading& Heading) {
  std::vector<std::string> lines;
  // The result can be edited and given to WithPracticeLines, which matches it to the texts by
  // position in this order.
  for (const THeadItemText* text : PracticeTextItems(Heading)) {
    lines.push_back(text->Data.Caption);
  }
  return lines;
}

std::vector<std::string> WithPracticeLines(const std::vector<std::string>& FileLines,
                                           const std::vector<std::string>& Lines) {
  // The practice texts of the file, by the line that holds each.
  struct TPlace {
    std::size_t Line;
    THeadData Data;
  };
  std::vector<TPlace> places;
  std::size_t end = FileLines.size();
  for (std::size_t i = 0; i < FileLines.size(); ++i) {
    const std::string& line = FileLines[i];
    if (line.starts_with("</svg")) {
      // The first closing line; a file without one keeps its line count as the end.
      end = std::min(end, i);
    }
    if (!line.starts_with("<text")) {
      continue;
    }
    THeadItemText text;
    // Parsed by the same code that loads a heading, so the file's texts are recognised and ordered
    // just as PracticeTextItems does it.
    text.ProcessSVGLine(ElementAttrs(line));
    if (!HoldsPlaceholder(text.Data.Caption)) {
      places.push_back({i, text.Data});
    }
  }
  std::stable_sort(places.begin(), places.end(),
                   [](const TPlace& a, const TPlace& b) { return StandsBefore(a.Data, b.Data); });
  std::vector<std::string> out = FileLines;
  // Only the text between the start tag and the end tag changes: every attribute stays as written.
  const std::size_t kept = std::min(places.size(), Lines.size());
  // With fewer lines than texts the texts left over stay as they are; to empty one, an empty line
  // must be given for it.
  for (std::size_t k = 0; k < kept; ++k) {
    // The stored line numbers hold because nothing is inserted until the replacements are done.
    std::string& line = out[places[k].Line];
    const std::size_t open = line.find('>');
    const std::size_t close = open == std::string::npos ? open : line.find('<', open + 1);
    const std::string encoded = EncodeText(Lines[k]);
    // A text line may lack its ">" or its end tag. The missing parts are added, so that the line
    // is complete afterwards.
    if (open == std::string::npos) {
      line += ">" + encoded + "</text>";
    } else if (close == std::string::npos) {
      line = line.substr(0, open + 1) + encoded + "</text>";
    } else {
      line.replace(open + 1, close - open - 1, encoded);
    }
  }
  // Lines the heading has no text for, each below the one before.
  std::vector<std::string> added;
  THeadData last;
  bool haveLast = false;
  if (!places.empty()) {
    last = places.back().Data;
    haveLast = true;
  }
  for (std::size_t k = kept; k < Lines.size(); ++k) {
    // An empty extra line makes no element, and the next one moves up into its place.
    if (Lines[k].empty()) {
      continue;
    }
    THeadItemText text;
    if (haveLast) {
      text.Data = last;
      // Below a 12-point text at y 82 the next stands at 82 + 18 = 100 in 9 points, and one more
      // at 100 + 14 = 114 (13.5 rounded).
      text.Data.y1 = last.y1 + static_cast<int>(std::lround(1.5 * last.Font.Size));
      text.Data.Font.Size = std::min(last.Font.Size, 9);
      text.Data.Font.Bold = false;
      text.Data.Font.Italic = false;
    } else {
      // Used only when the heading has no practice text at all: the first line becomes a bold
      // title in the middle of the page, and the following ones go below it by the branch above.
      text.Data.x1 = 500;
      text.Data.y1 = 45;
      text.Data.Font.Name = "Verdana";
      text.Data.Font.Size = 16;
      text.Data.Font.Bold = true;
      text.Data.Font.Color = clBlack;
      text.Data.HAlign = haCentre;
      text.Data.VAlign = vaBaseline;
    }
    text.Data.Caption = Lines[k];
    added.push_back(text.SVGLine());
    // The next extra line is placed under this one and not under the last text of the file.
    last = text.Data;
    haveLast = true;
  }
  // After the practice text written last in the file, else before its closing line.
  std::size_t at = places.empty() ? end : 0;
  for (const TPlace& p : places) {
    // The largest line number is needed, since places is sorted by position on the page and its
    // last entry need not stand last in the file.
    at = std::max(at, p.Line + 1);
  }
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(std::min(at, out.size())), added.begin(),
             added.end());
  return out;
}

std::vector<std::string> HeadingFileLines(const std::string& File) {
  if (File.empty()) {
    std::vector<std::string> lines;
    FillDefaultHeading(lines);
    // Passing the template through a heading gives the lines a saved heading would have, with the
    // title line and the name attribute.
    TAdvHeading builtIn;
    builtIn.ReadFromStringList(lines);
    return builtIn.SaveToStringList();
  }
  // The lines come back as they stand in the file, including those the model does not know. Throws
  // when the file cannot be read.
  return SplitLines(DecodeFileText(ReadWholeFile(File)));
}

bool WriteHeadingFileLines(const std::string& File, const std::vector<std::string>& Lines) {
  std::string text;
  for (const std::string& line : Lines) {
    text += line + "\r\n";
  }
  try {
    // Back to Windows-1252, the form DecodeFileText expects of a file that is neither marked nor
    // well formed as UTF-8.
    WriteFileSafely(File, Utf8ToWin1252(text));
  } catch (const std::exception& e) {
    ShowTaskWarning("Save failed", std::string("Could not save file: ") + e.what(),
                    "File: " + File);
    return false;
  }
  return true;
}

TAdvHeading& DefaultHeading() {
  // Built on first use from the template, so there is a heading to print even when no file was
  // ever read. FileName stays empty, which marks it as the built-in one.
  if (!gDefaultHeading) {
    gDefaultHeading = std::make_unique<TAdvHeading>();
    std::vector<std::string> lines;
    FillDefaultHeading(lines);
    gDefaultHeading->ReadFromStringList(lines);
  }
  return *gDefaultHeading;
}

namespace {

double ColourContrast(TColor A, TColor B) {
  const auto luminance = [](TColor C) {
    // The channels are brought from 0 to 255 into the range 0 to 1 before the luminance is taken.
    return RelativeLuminance(GetRValue(C) / 255.0, GetGValue(C) / 255.0, GetBValue(C) / 255.0);
  };
  return LuminanceContrast(luminance(A), luminance(B));
}

} // namespace

TColor HeadingColourUnder(const TAdvHeading& Heading, const THeadItem& Text, TColor Page) {
  const long long x = Text.Data.x1;
  const long long y = Text.Data.y1;
  TColor under = Page;
  for (const auto& item : Heading.Items) {
    // Only elements drawn before the text can lie under it. The test compares addresses, so Text
    // must be the element of this heading and not a copy of it.
    if (item.get() == &Text) {
      break;
    }
    const THeadData& d = item->Data;
    bool holds = false;
    if (item->fItemType == hiRect) {
      // A rectangle counts with its full corners, whatever its radius. Lines, polygons, pictures
      // and the unfilled page border do not change the colour.
      holds = x >= d.x1 && x <= d.x1 + d.x2 && y >= d.y1 && y <= d.y1 + d.y2;
    } else if (item->fItemType == hiCircle) {
      // Compares squared distances, in long long because squares of coordinates up to 1000000 do
      // not fit an int.
      holds =
          (x - d.x1) * (x - d.x1) + (y - d.y1) * (y - d.y1) <= static_cast<long long>(d.x2) * d.x2;
    } else if (item->fItemType == hiEllipse && d.x2 > 0 && d.y2 > 0) {
      // Distances are measured in radii, both above 0 by the test before. For the text at 80, 40
      // in the built-in ellipse (centre 82, 40, radii 52 and 20) dx is about -0.04 and dy 0, so it
      // lies inside.
      const double dx = static_cast<double>(x - d.x1) / d.x2;
      const double dy = static_cast<double>(y - d.y1) / d.y2;
      holds = dx * dx + dy * dy <= 1.0;
    }
    if (holds) {
      // No break here: a later element covers an earlier one, so the last that holds the point
      // decides.
      under = d.Color;
    }
  }
  return under;
}

TColor ReadableTextColour(TColor Text, TColor Under) {
  // The chosen colour is kept as long as it stands out enough; otherwise black or white is taken,
  // whichever has the stronger contrast, and black when they are equal.
  if (ColourContrast(Text, Under) >= 3.0) {
    return Text;
  }
  return ColourContrast(clBlack, Under) >= ColourContrast(clWhite, Under) ? clBlack : clWhite;
}
