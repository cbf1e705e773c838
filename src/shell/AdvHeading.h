// Page heading templates: a heading is a list of drawing elements kept as a small SVG-like text
// file, one element per line, in the heading folder. This unit holds the model, the reader and
// writer of that file, the built-in template, the heading folder and the names table, the cache
// of heading pictures, the conversion of older headings kept in INI sections, and the mapping of
// the elements onto a page through an abstract canvas that the output window implements.
#pragma once

#include "foundation/ColourFont.h"
#include "foundation/DateFunc.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TQRAIniFile;

enum THeadItemType {
  hiNone,
  hiText,
  hiLine,
  hiRect,
  hiCircle,
  hiEllipse,
  hiPolygon,
  hiImage,
  hiBorder
};

// Alignments of text elements, as stored in HAlign and VAlign.
inline constexpr int haLeft = 0;
inline constexpr int haRight = 2;
inline constexpr int haCentre = 6;
inline constexpr int vaTop = 0;
inline constexpr int vaBaseline = 24;
inline constexpr int vaMiddle = 6;

// One element's values. Coordinates are thousandths of the page width on both axes, from the
// heading's top-left corner.
struct THeadData {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  TColor Color = clSilver;
  int BorderThk = 0;
  TColor BorderColor = clGray;
  int BorderRad = 0;
  std::string Caption;
  TFont Font; // text elements only
  int HAlign = 0, VAlign = 0;
  std::string ImgSrc;
  float ImgAspectRatio = 0;
  bool ImgTransparent = false;

  bool operator==(const THeadData&) const = default;
};

// A heading picture: the file's bytes and the size read from its header, so that layout needs no
// image library. The canvas decodes the bytes when it draws.
struct THeadingImage {
  std::string FileName;
  std::string Format; // "png", "jpeg", "gif" or "bmp"
  std::string Bytes;
  int Width = 0;
  int Height = 0;
};

struct THeadPoint {
  int X = 0, Y = 0;
  bool operator==(const THeadPoint&) const = default;
};
struct THeadRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  bool operator==(const THeadRect&) const = default;
};
struct THeadPen {
  bool Visible = true;
  TColor Color = clBlack;
  int Width = 1; // pixels
  bool operator==(const THeadPen&) const = default;
};
struct THeadBrush {
  bool Visible = true; // false: clear brush
  TColor Color = clWhite;
  bool operator==(const THeadBrush&) const = default;
};

class THeadItemText;

// What drawing a heading needs of a page: the output window and printing implement it over their
// painter; tests record the calls. Coordinates are pixels of that canvas.
class THeadingCanvas {
public:
  virtual ~THeadingCanvas() = default;
  virtual void DrawLine(THeadPoint From, THeadPoint To, const THeadPen& Pen) = 0;
  // CornerSize 0 draws a plain rectangle, else a rounded one with that corner size.
  virtual void DrawRectangle(const THeadRect& R, const THeadPen& Pen, const THeadBrush& Brush,
                             int CornerSize) = 0;
  virtual void DrawEllipse(const THeadRect& R, const THeadPen& Pen, const THeadBrush& Brush) = 0;
  virtual void DrawPolygon(const std::vector<THeadPoint>& Points, const THeadPen& Pen,
                           const THeadBrush& Brush) = 0;
  // Stretches the picture into R. With KeyOutCorner, pixels of the picture's bottom-left colour
  // are left showing what lies beneath on this canvas.
  virtual void DrawImage(const THeadingImage& Image, const THeadRect& R, bool KeyOutCorner) = 0;
  // Text is page output's: it replaces the placeholders ("%N", "%D", ...) and picks the font
  // size for the page. At is the mapped anchor point; PageWidth the heading's width in pixels.
  virtual void DrawText(const THeadItemText& Item, THeadPoint At, int PageWidth) = 0;
};

// Where a heading is drawn: its rectangle on the page canvas. The second canvas, when given,
// receives the same drawing at the same scale without the rectangle's offset.
struct THeadRenderTarget {
  THeadingCanvas* Page = nullptr;
  THeadingCanvas* Second = nullptr;
  THeadRect Rect;
};

// One drawing element.
class THeadItem {
public:
  explicit THeadItem(THeadItemType Kind) : fItemType(Kind) {}
  virtual ~THeadItem() = default;
  THeadItem(const THeadItem&) = delete;
  THeadItem& operator=(const THeadItem&) = delete;

  // The element as one file line.
  virtual std::string SVGLine() const = 0;
  // Fills the element from the attribute part of a file line.
  virtual void ProcessSVGLine(const std::string& Attrs) = 0;
  // Draws the element.
  virtual void Render(const THeadRenderTarget& Target) const = 0;

  THeadItemType fItemType;
  THeadData Data;
};

class THeadItemText : public THeadItem {
public:
  THeadItemText() : THeadItem(hiText) {}
  std::string SVGLine() const override;
  void ProcessSVGLine(const std::string& Attrs) override;
  void Render(const THeadRenderTarget& Target) const override;
};
class THeadItemLine : public THeadItem {
public:
  THeadItemLine() : THeadItem(hiLine) {}
  std::string SVGLine() const override;
  void ProcessSVGLine(const std::string& Attrs) override;
  void Render(const THeadRenderTarget& Target) const override;
};
class THeadItemRect : public THeadItem {
public:
  THeadItemRect() : THeadItem(hiRect) {}
  std::string SVGLine() const override;
  void ProcessSVGLine(const std::string& Attrs) override;
  void Render(const THeadRenderTarget& Target) const override;
};
class THeadItemCircle : public THeadItem {
public:
  THeadItemCircle() : THeadItem(hiCircle) {}
  std::string SVGLine() const override;
  void ProcessSVGLine(const std::string& Attrs) override;
  void Render(const THeadRenderTarget& Target) const override;
};
class THeadItemEllipse : public THeadItem {
public:
  THeadItemEllipse() : THeadItem(hiEllipse) {}
  std::string SVGLine() const override;
  void ProcessSVGLine(const std::string& Attrs) override;
  void Render(const THeadRenderTarget& Target) const override;
};
class THeadItemPolygon : public THeadItem {
public:
  THeadItemPolygon() : THeadItem(hiPolygon) {}
  std::string SVGLine() const override;
  void ProcessSVGLine(const std::string& Attrs) override;
  void Render(const THeadRenderTarget& Target) const override;
};
class THeadItemImage : public THeadItem {
public:
  THeadItemImage() : THeadItem(hiImage) {}
  std::string SVGLine() const override;
  void ProcessSVGLine(const std::string& Attrs) override;
  void Render(const THeadRenderTarget& Target) const override;
};
class THeadItemBorder : public THeadItem {
public:
  THeadItemBorder() : THeadItem(hiBorder) {}
  std::string SVGLine() const override;
  void ProcessSVGLine(const std::string& Attrs) override;
  void Render(const THeadRenderTarget& Target) const override;
};

// A new element of a kind; nullptr for hiNone.
std::unique_ptr<THeadItem> NewHeadItem(THeadItemType Kind);

// A page heading template.
class TAdvHeading {
public:
  TAdvHeading();
  ~TAdvHeading();
  TAdvHeading(const TAdvHeading&) = delete;
  TAdvHeading& operator=(const TAdvHeading&) = delete;

  std::string fName;    // the name carried in the file's svg line
  std::string FileName; // empty for a heading without a file
  TDateTime Created = 0;
  std::string Creator;
  int Height1000 = 250;
  std::vector<std::unique_ptr<THeadItem>> Items; // in drawing order

  // The file name without folder and extension, "=" removed; "DEFAULT" without a file name.
  std::string GetName() const;
  // Frees the elements, last first.
  void ZapItems();
  THeadItem& AddItem(THeadItemType Kind);

  // Reads a heading file. A missing file leaves the heading empty and FileName unchanged and
  // answers false; otherwise FileName becomes the file and HeadingTable maps the heading's name
  // to it. std::runtime_error when the file exists but cannot be read.
  bool ReadFromSVGFile(const std::string& File);
  // Whether the heading's file was written since the heading was read from it.
  bool FileChangedSinceRead() const;
  void ReadFromStringList(const std::vector<std::string>& Lines);
  // The file's lines: svg line, title, one line per element, closing line.
  std::vector<std::string> SaveToStringList() const;
  // Writes the file (through a temporary file renamed over it), then applies the heading-folder
  // rules and maps the heading's name to the file. False when the file could not be written
  // (the failure is reported).
  bool SaveToSVGFile(const std::string& File);

  // Converts an older heading described in an INI section. Failures are reported.
  void ImportINI(const TQRAIniFile& Ini, const std::string& Section);

  // Maps every element onto the target's rectangle (see THeadRenderTarget).
  void Render(const THeadRenderTarget& Target) const;

private:
  std::filesystem::file_time_type fReadStamp{};
};

// The user's own heading file, made on first use: when the heading in use has no file and the
// heading folder holds no "SampleHeading1.svg" yet, the built-in heading is written to that file
// and read from it, so that the practice's name and address can be put into a file the user
// owns. Once the file exists, the built-in heading stays in use when the user chose it. Answers
// the heading's file; empty when the built-in heading stays in use (a failure is reported).
std::string EnsureUserHeadingFile();

// The practice's own lines of a heading (its name, address, telephone ...): the text elements
// that hold no placeholder ("%" and one of the characters page output replaces), in the order
// they stand on the page, top to bottom, then left to right.
std::vector<const THeadItemText*> PracticeTextItems(const TAdvHeading& Heading);
std::vector<std::string> PracticeLines(const TAdvHeading& Heading);

// The lines of a heading file with its practice lines set to Lines, the first to the topmost
// practice text and so on; every other line is kept as written, also those the reader ignores.
// A non-empty line beyond the heading's practice texts becomes a new text element below the last
// of them, in its face, alignment and at most 9 points (at the top centre of a heading that has
// none); an empty one adds nothing. An emptied practice text keeps its place, empty.
std::vector<std::string> WithPracticeLines(const std::vector<std::string>& FileLines,
                                           const std::vector<std::string>& Lines);

// The lines of a heading file as written: the file's own (an empty name: the built-in heading's,
// as a file has them). std::runtime_error when the file cannot be read.
std::vector<std::string> HeadingFileLines(const std::string& File);
// Writes a heading file's lines (through a temporary file renamed over it). False when the file
// could not be written (the failure is reported).
bool WriteHeadingFileLines(const std::string& File, const std::vector<std::string>& Lines);

// Reads the heading in use again when its file was changed since it was read (edited in another
// program); a file that cannot be read is reported and the heading kept. Answers whether it was
// read again.
bool RefreshCurrentHeading();

// The room a text element has, in heading units (thousandths of the width): from its anchor to
// the nearest edge of the rectangle elements and page border that hold the anchor, or of a
// rectangle beside it on its line, on the side its alignment writes to (both sides, the nearer
// counting twice, for centred text), less a margin of 5; without any, to the heading's own edges.
// Text longer than its room is drawn smaller and then cut short, so that a long item caption does
// not run out of its box, nor a long address into the box beside it, nor past the page's frame.
int HeadingTextRoom(const TAdvHeading& Heading, const THeadItem& Text);

// The built-in template (19 lines, a valid heading file without its title line).
void FillDefaultHeading(std::vector<std::string>& Lines);

// Heading name -> heading file name.
extern std::map<std::string, std::string> HeadingTable;

// Creates the names table and the picture cache and sets the heading folder to the family data
// folder's headings folder. DoneHeadings frees the default heading, the names and the pictures.
void InitHeadings();
void DoneHeadings();

// The heading keys of the configuration files (installed into the configuration by
// InitHeadings): ReadHeadingConfig migrates old-style headings when Convert is set, fills
// HeadingTable from "SVG headings" and reads the current page heading named by "PageHeading";
// SaveHeadingConfig writes them back; LoadCurrentHeading reads the current heading from its file,
// or empties its file name when the file is gone.
void ReadHeadingConfig(TQRAIniFile& Ini, bool Convert);
void SaveHeadingConfig(TQRAIniFile& Ini);
void LoadCurrentHeading();

// The heading folder without and with a trailing delimiter.
std::string HeadingFolder();
std::string HeadingFolderWithSlash();
// Given a file (a name whose last "." follows its last delimiter) or a folder: the folder becomes
// the heading folder when it differs without regard to case.
void SetHeadingFolder(const std::string& Name);

// Where a heading file lies, for the save rules. Linux has no drive letters: a file under the
// user's home folder counts as on the system drive, one under /media, /run/media or /mnt (or on
// a mount the system marks removable) as on a removable drive, anything else as another fixed
// drive.
enum class THeadingDrive { System, Removable, OtherFixed };
THeadingDrive HeadingDriveOf(const std::string& File);
// The folders that count as removable media; tests may point one elsewhere.
std::vector<std::string>& RemovableMediaRoots();

// When the file's folder is not the heading folder: a file on the system drive moves the heading
// folder there silently; another drive asks first.
void OfferHeadingFolder(const std::string& File);

// The names of HeadingTable, sorted without regard to case, without duplicates.
void ListHeadingNames(std::vector<std::string>& List);

// The picture of a heading file, from the cache or loaded and checked by its extension (".png",
// ".jpg", ".jpeg", ".gif", ".bmp", compared exactly); nullptr after a reported failure, or for
// another extension without a report.
const THeadingImage* GetHeadingImage(const std::string& File);

// The default heading, built from the built-in template on first use.
TAdvHeading& DefaultHeading();

// The colour a text element is drawn on: the fill of the last shape before it (rectangle, circle
// or ellipse) that holds its anchor, else the page colour Page.
TColor HeadingColourUnder(const TAdvHeading& Heading, const THeadItem& Text, TColor Page);
// Text when it stands out from Under (3:1, the guidelines' level for large or bold text and the
// least a heading line may have), else black or white, whichever stands out more: a heading drawn
// on a dark output window keeps every line readable.
TColor ReadableTextColour(TColor Text, TColor Under);
