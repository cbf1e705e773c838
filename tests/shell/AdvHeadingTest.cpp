#include "shell/AdvHeading.h"

#include "foundation/FileFunc.h"
#include "foundation/IniFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// A sandboxed home with the heading unit started in it.
class HeadingTest : public ::testing::Test {
protected:
  HeadingTest() {
    ClearFolderCache();
    InitHeadings();
  }
  ~HeadingTest() override {
    DoneHeadings();
    RemovableMediaRoots() = {"/media", "/run/media", "/mnt"};
    ClearFolderCache();
  }

  std::string HeadingFile(const std::string& name) const { return HeadingFolderWithSlash() + name; }

  kvtest::XdgSandbox sandbox;
  kvtest::ScriptedDialogs dialogs;
};

// Records every drawing call as a line of text.
class RecordingCanvas : public THeadingCanvas {
public:
  std::vector<std::string> calls;

  static std::string Pen(const THeadPen& p) {
    return p.Visible ? "pen " + ColourToRGBText(p.Color) + " w" + std::to_string(p.Width)
                     : "no pen";
  }
  static std::string Brush(const THeadBrush& b) {
    return b.Visible ? "brush " + ColourToRGBText(b.Color) : "clear";
  }
  static std::string Rect(const THeadRect& r) {
    std::ostringstream s;
    s << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
    return s.str();
  }
  void DrawLine(THeadPoint a, THeadPoint b, const THeadPen& pen) override {
    calls.push_back("line " + std::to_string(a.X) + "," + std::to_string(a.Y) + "-" +
                    std::to_string(b.X) + "," + std::to_string(b.Y) + " " + Pen(pen));
  }
  void DrawRectangle(const THeadRect& r, const THeadPen& pen, const THeadBrush& brush,
                     int corner) override {
    calls.push_back("rect " + Rect(r) + " " + Pen(pen) + " " + Brush(brush) + " c" +
                    std::to_string(corner));
  }
  void DrawEllipse(const THeadRect& r, const THeadPen& pen, const THeadBrush& brush) override {
    calls.push_back("ellipse " + Rect(r) + " " + Pen(pen) + " " + Brush(brush));
  }
  void DrawPolygon(const std::vector<THeadPoint>& points, const THeadPen& pen,
                   const THeadBrush& brush) override {
    std::string s = "polygon";
    for (const auto& p : points) {
      s += " " + std::to_string(p.X) + "," + std::to_string(p.Y);
    }
    calls.push_back(s + " " + Pen(pen) + " " + Brush(brush));
  }
  void DrawImage(const THeadingImage& image, const THeadRect& r, bool keyOut) override {
    calls.push_back("image " + image.Format + " " + Rect(r) + (keyOut ? " keyed" : ""));
  }
  void DrawText(const THeadItemText& item, THeadPoint at, int width) override {
    calls.push_back("text " + item.Data.Caption + " at " + std::to_string(at.X) + "," +
                    std::to_string(at.Y) + " of " + std::to_string(width));
  }
};

std::string PngHeader(int w, int h) {
  std::string b = "\x89PNG\r\n\x1A\n";
  b += std::string("\0\0\0\x0D", 4) + "IHDR";
  for (int v : {w, h}) {
    b += static_cast<char>((v >> 24) & 0xFF);
    b += static_cast<char>((v >> 16) & 0xFF);
    b += static_cast<char>((v >> 8) & 0xFF);
    b += static_cast<char>(v & 0xFF);
  }
  return b + std::string(13, '\0');
}

std::string JpegHeader(int w, int h) {
  std::string b = "\xFF\xD8";
  b += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
  b += std::string("\xFF\xC0\x00\x11\x08", 5);
  b += static_cast<char>(h >> 8);
  b += static_cast<char>(h & 0xFF);
  b += static_cast<char>(w >> 8);
  b += static_cast<char>(w & 0xFF);
  return b + std::string(10, '\0');
}

std::string GifHeader(int w, int h) {
  std::string b = "GIF89a";
  b += static_cast<char>(w & 0xFF);
  b += static_cast<char>(w >> 8);
  b += static_cast<char>(h & 0xFF);
  b += static_cast<char>(h >> 8);
  return b + std::string(10, '\0');
}

std::string BmpHeader(int w, int h) {
  std::string b = "BM" + std::string(16, '\0');
  for (int v : {w, h}) {
    for (int k = 0; k < 4; ++k) {
      b += static_cast<char>((static_cast<unsigned>(v) >> (8 * k)) & 0xFF);
    }
  }
  return b + std::string(30, '\0');
}

} // namespace

TEST_F(HeadingTest, BuiltInTemplateWritesAndReadsBackIdentically) {
  std::vector<std::string> lines;
  FillDefaultHeading(lines);
  ASSERT_EQ(lines.size(), 19u);

  TAdvHeading& heading = DefaultHeading();
  EXPECT_EQ(heading.Height1000, 183);
  ASSERT_EQ(heading.Items.size(), 17u);
  EXPECT_EQ(heading.Items[0]->fItemType, hiBorder);
  EXPECT_EQ(heading.Items[0]->Data.x2, 990);
  EXPECT_EQ(heading.Items[0]->Data.BorderColor, RGB(197, 228, 241));
  EXPECT_EQ(heading.Items[2]->Data.Caption, "Substitute your name here");
  EXPECT_EQ(heading.Items[2]->Data.Font, (TFont{"Verdana", 18, true, false, false, clBlack}));
  EXPECT_EQ(heading.Items[2]->Data.HAlign, haCentre);
  EXPECT_EQ(heading.Items[13]->Data.HAlign, haRight);
  EXPECT_EQ(heading.Items[15]->fItemType, hiEllipse);
  EXPECT_EQ(heading.Items[16]->Data.VAlign, vaMiddle);

  // The writer produces the template line for line, with the title line after the svg line.
  std::vector<std::string> expected = lines;
  expected.insert(expected.begin() + 1,
                  "<title>Tessaline Software Korvantis/Halvoran/Dravenko page heading "
                  "template</title>");
  EXPECT_EQ(heading.SaveToStringList(), expected);

  // Through a file and back: the same elements.
  const std::string file = HeadingFile("Copy.svg");
  ASSERT_TRUE(heading.SaveToSVGFile(file));
  TAdvHeading again;
  ASSERT_TRUE(again.ReadFromSVGFile(file));
  ASSERT_EQ(again.Items.size(), heading.Items.size());
  for (std::size_t i = 0; i < again.Items.size(); ++i) {
    EXPECT_EQ(again.Items[i]->fItemType, heading.Items[i]->fItemType) << i;
    EXPECT_EQ(again.Items[i]->Data, heading.Items[i]->Data) << i;
  }
  EXPECT_EQ(again.SaveToStringList(), heading.SaveToStringList());
  EXPECT_TRUE(dialogs.tasks.empty());
}

TEST_F(HeadingTest, AttributesAreFoundByWholeNameInAnyOrder) {
  TAdvHeading heading;
  heading.ReadFromStringList({
      // rx before x, ry before y, stroke-width before width: each found by its own name.
      R"~(<rect rx="7" ry="7" stroke-width="3" x="40" y="50" width="200" height="60" fill="RGB(1,2,3)" stroke="RGB(4,5,6)" />)~",
      R"~(<ellipse rx="52" cx="82" ry="20" cy="40" fill="RGB(255,255,204)" stroke="nonsense" stroke-width="3" />)~",
      R"~(<line stroke-width="4" x2="970" x1="25" y2="150" y1="140" stroke="RGB(9,9,9)" />)~",
      R"~(<circle r="12" cy="30" cx="20" />)~",
      R"~(<polygon points="1,2,3,4,5" fill="RGB(0,0,255)" stroke-width="1" />)~",
      R"~(<text style="vertical-align:top;text-align:right;" x="5" y="6" font-size="200pt" font-weight="800" font-style="italic">A&amp;B &lt;x&gt; &quot;q&quot; it&apos;s</text>)~",
      R"~(<text x="1" y="2" font-size="2pt">small</text>)~",
      "<title>ignored</title>",
      "<g>ignored</g>",
  });
  ASSERT_EQ(heading.Items.size(), 7u);
  const THeadData& rect = heading.Items[0]->Data;
  EXPECT_EQ(heading.Items[0]->fItemType, hiRect);
  EXPECT_EQ(rect.x1, 40);
  EXPECT_EQ(rect.y1, 50);
  EXPECT_EQ(rect.x2, 200);
  EXPECT_EQ(rect.y2, 60);
  EXPECT_EQ(rect.BorderRad, 7);
  EXPECT_EQ(rect.BorderThk, 3);
  EXPECT_EQ(rect.Color, RGB(1, 2, 3));
  EXPECT_EQ(rect.BorderColor, RGB(4, 5, 6));

  const THeadData& ellipse = heading.Items[1]->Data;
  EXPECT_EQ((std::array{ellipse.x1, ellipse.y1, ellipse.x2, ellipse.y2}),
            (std::array{82, 40, 52, 20}));
  EXPECT_EQ(ellipse.BorderColor, clBlack) << "a text that is no colour reads as black";

  const THeadData& line = heading.Items[2]->Data;
  EXPECT_EQ((std::array{line.x1, line.y1, line.x2, line.y2, line.BorderThk}),
            (std::array{25, 140, 970, 150, 4}));
  EXPECT_EQ(line.Color, RGB(9, 9, 9));

  const THeadData& circle = heading.Items[3]->Data;
  EXPECT_EQ((std::array{circle.x1, circle.y1, circle.x2}), (std::array{20, 30, 12}));
  EXPECT_EQ(heading.Items[4]->Data.Caption, "1,2,3,4,5");

  const THeadData& text = heading.Items[5]->Data;
  EXPECT_EQ(text.Caption, "A&amp;B <x> \"q\" it's") << "only the four written entities decode";
  EXPECT_EQ(text.Font.Size, 120);
  EXPECT_TRUE(text.Font.Bold);
  EXPECT_TRUE(text.Font.Italic);
  EXPECT_EQ(text.HAlign, haRight);
  EXPECT_EQ(text.VAlign, vaTop);
  EXPECT_EQ(text.x1, 5);
  EXPECT_EQ(heading.Items[6]->Data.Font.Size, 4);
  EXPECT_EQ(heading.Items[6]->Data.VAlign, vaBaseline);
  EXPECT_EQ(heading.Items[6]->Data.HAlign, haLeft);

  // Text with characters the writer must escape survives a round trip.
  TAdvHeading copy;
  copy.ReadFromStringList(heading.SaveToStringList());
  EXPECT_EQ(copy.Items[5]->Data, text);
}

TEST_F(HeadingTest, ImagesTakeTheirWidthFromThePictureHeader) {
  struct Case {
    const char* name;
    std::string bytes;
    int height;
    int width; // height x picture width / picture height
  };
  const Case cases[] = {
      {"logo.png", PngHeader(300, 100), 60, 180},  {"logo.jpg", JpegHeader(200, 400), 60, 30},
      {"logo.jpeg", JpegHeader(150, 100), 40, 60}, {"logo.gif", GifHeader(64, 32), 25, 50},
      {"logo.bmp", BmpHeader(90, -30), 10, 30}, // a top-down bitmap has a negative height
  };
  for (const auto& c : cases) {
    const std::string file = (sandbox.home() / c.name).string();
    kvtest::WriteBytes(file, c.bytes);
    TAdvHeading heading;
    heading.ReadFromStringList({"<image xlink:href=\"" + file +
                                "\" x=\"5\" y=\"6\" width=\"999\" height=\"" +
                                std::to_string(c.height) + "\" fill-opacity=\"0.0\" />"});
    ASSERT_EQ(heading.Items.size(), 1u);
    const THeadData& d = heading.Items[0]->Data;
    EXPECT_EQ(d.x2, c.width) << c.name;
    EXPECT_EQ(d.ImgSrc, file);
    EXPECT_TRUE(d.ImgTransparent);
    EXPECT_EQ(GetHeadingImage(file)->Bytes, c.bytes) << c.name;
  }
  EXPECT_TRUE(dialogs.tasks.empty());
}

TEST_F(HeadingTest, BadOrMissingPicturesAreReportedAndNotDrawn) {
  const std::string fake = (sandbox.home() / "fake.png").string();
  kvtest::WriteBytes(fake, GifHeader(10, 10));
  EXPECT_EQ(GetHeadingImage(fake), nullptr);
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "File format error");
  EXPECT_EQ(dialogs.tasks[0].Text, "This file does not appear to be a valid PNG file");
  EXPECT_EQ(dialogs.tasks[0].Footer, "File: " + fake);

  // The PNG signature's first byte is not compared.
  const std::string oddFirst = (sandbox.home() / "odd.png").string();
  std::string png = PngHeader(4, 2);
  png[0] = 'X';
  kvtest::WriteBytes(oddFirst, png);
  ASSERT_NE(GetHeadingImage(oddFirst), nullptr);

  // Another extension, also an upper-case one, gives nothing and says nothing.
  const std::string upper = (sandbox.home() / "logo.PNG").string();
  kvtest::WriteBytes(upper, PngHeader(4, 2));
  dialogs.tasks.clear();
  EXPECT_EQ(GetHeadingImage(upper), nullptr);
  EXPECT_TRUE(dialogs.tasks.empty());

  // A missing picture is reported each time it is asked for; the element keeps width 0 and is
  // not drawn.
  const std::string missing = (sandbox.home() / "gone.png").string();
  TAdvHeading heading;
  heading.ReadFromStringList(
      {"<image xlink:href=\"" + missing +
       "\" x=\"5\" y=\"6\" width=\"80\" height=\"40\" fill-opacity=\"1.0\" />"});
  EXPECT_EQ(heading.Items[0]->Data.x2, 0);
  EXPECT_EQ(GetHeadingImage(missing), nullptr);
  ASSERT_EQ(dialogs.tasks.size(), 2u);
  EXPECT_EQ(dialogs.tasks[1].Title, "Heading image not found");
  EXPECT_EQ(dialogs.tasks[1].Footer, missing);
  RecordingCanvas page;
  heading.Render(THeadRenderTarget{&page, nullptr, THeadRect{0, 0, 1000, 500}});
  EXPECT_TRUE(page.calls.empty());
}

TEST_F(HeadingTest, NamesComeFromTheFileName) {
  TAdvHeading heading;
  EXPECT_EQ(heading.GetName(), "DEFAULT");
  heading.FileName = "/data/Main=Office.v2.svg";
  EXPECT_EQ(heading.GetName(), "MainOffice.v2");

  HeadingTable = {
      {"beta", "/b.svg"}, {"Alpha", "/a.svg"}, {"ALPHA", "/a2.svg"}, {"Gamma", "/g.svg"}};
  std::vector<std::string> names{"stale"};
  ListHeadingNames(names);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[1], "beta");
  EXPECT_EQ(names[2], "Gamma");

  // Reading a file enters its name; a missing file leaves the heading empty and its name alone.
  const std::string file = HeadingFile("Office.svg");
  ASSERT_TRUE(DefaultHeading().SaveToSVGFile(file));
  TAdvHeading read;
  read.FileName = "/keep.svg";
  EXPECT_FALSE(read.ReadFromSVGFile(HeadingFile("nothing.svg")));
  EXPECT_TRUE(read.Items.empty());
  EXPECT_EQ(read.FileName, "/keep.svg");
  ASSERT_TRUE(read.ReadFromSVGFile(file));
  EXPECT_EQ(HeadingTable.at("Office"), file);
}

TEST_F(HeadingTest, SavingFollowsTheHeadingFolderRules) {
  TAdvHeading heading;
  heading.ReadFromStringList(
      {R"~(<line x1="1" y1="2" x2="3" y2="4" fill="none" stroke="RGB(0,0,0)" stroke-width="1" />)~"});
  const std::string home = HeadingFolderWithSlash();

  // Into the heading folder: no question; the default heading takes the file.
  const std::string inFolder = home + "One.svg";
  ASSERT_TRUE(heading.SaveToSVGFile(inFolder));
  EXPECT_EQ(dialogs.ModalCount(), 0u);
  EXPECT_EQ(DefaultHeading().FileName, inFolder);
  EXPECT_EQ(HeadingTable.at("One"), inFolder);

  // Elsewhere under the home folder (the system drive): the heading folder moves silently.
  const std::string elsewhere = (sandbox.home() / "My headings" / "Two.svg").string();
  ASSERT_TRUE(heading.SaveToSVGFile(elsewhere));
  EXPECT_EQ(dialogs.ModalCount(), 0u);
  EXPECT_EQ(HeadingFolderWithSlash(), (sandbox.home() / "My headings").string() + "/");
  EXPECT_EQ(DefaultHeading().FileName, elsewhere);
  SetHeadingFolder(home);

  // Another fixed drive: asked, and No keeps the folder.
  kvtest::TempDir other;
  const std::string fixed = (other / "Three.svg").string();
  dialogs.Answer(mrNo);
  ASSERT_TRUE(heading.SaveToSVGFile(fixed));
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Change Page Heading Folder?");
  EXPECT_EQ(dialogs.tasks[0].Text, "Change page heading folder to " + other.path().string() + "/");
  EXPECT_EQ(HeadingFolderWithSlash(), home);
  EXPECT_EQ(DefaultHeading().FileName, fixed);
  EXPECT_EQ(heading.FileName, fixed);

  // A removable drive: asked whether to keep a copy in the heading folder; Yes copies it and the
  // default heading takes the copy.
  kvtest::TempDir stick;
  RemovableMediaRoots() = {stick.path().string()};
  const std::string removable = (stick / "Four.svg").string();
  dialogs.tasks.clear();
  dialogs.Answer(mrYes);
  ASSERT_TRUE(heading.SaveToSVGFile(removable));
  ASSERT_FALSE(dialogs.tasks.empty());
  EXPECT_EQ(dialogs.tasks[0].Title, "Heading saved to removable drive");
  EXPECT_EQ(dialogs.tasks[0].Footer, "File: " + removable);
  EXPECT_EQ(kvtest::ReadBytes(home + "Four.svg"), kvtest::ReadBytes(removable));
  EXPECT_EQ(DefaultHeading().FileName, home + "Four.svg");
  EXPECT_EQ(HeadingTable.at("Four"), removable);
}

TEST_F(HeadingTest, AUsersHeadingFileIsMadeFromTheBuiltInOneOnFirstUse) {
  ASSERT_TRUE(DefaultHeading().FileName.empty());
  const std::string file = EnsureUserHeadingFile();
  EXPECT_EQ(file, HeadingFile("SampleHeading1.svg"));
  EXPECT_EQ(DefaultHeading().FileName, file);
  EXPECT_EQ(HeadingTable.at("SampleHeading1"), file);
  std::vector<std::string> builtIn;
  FillDefaultHeading(builtIn);
  TAdvHeading original;
  original.ReadFromStringList(builtIn);
  EXPECT_EQ(DefaultHeading().SaveToStringList(), original.SaveToStringList());
  EXPECT_EQ(dialogs.ModalCount(), 0u);

  // Edited in a text editor of this system (UTF-8): read again, the accents kept.
  std::string text = kvtest::ReadBytes(file);
  const std::string from = "Substitute your name here";
  text.replace(text.find(from), from.size(),
               "Bureau d\xC3\xA9tudes Ren\xC3\xA9"
               "e");
  kvtest::WriteBytes(file, text);
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
  EXPECT_TRUE(DefaultHeading().FileChangedSinceRead());
  EXPECT_TRUE(RefreshCurrentHeading());
  EXPECT_FALSE(RefreshCurrentHeading());
  bool found = false;
  for (const auto& item : DefaultHeading().Items)
    found = found || item->Data.Caption == "Bureau d\xC3\xA9tudes Ren\xC3\xA9"
                                           "e";
  EXPECT_TRUE(found);
  // A file written by the program (Windows-1252) still reads as before.
  kvtest::WriteBytes(file, "<text x=\"1\" y=\"2\">Caf\xE9</text>\r\n");
  TAdvHeading old;
  old.ReadFromSVGFile(file);
  ASSERT_EQ(old.Items.size(), 1u);
  EXPECT_EQ(old.Items[0]->Data.Caption, "Caf\xC3\xA9");

  // Once made, a user who goes back to the built-in heading keeps it.
  DefaultHeading().FileName.clear();
  EXPECT_EQ(EnsureUserHeadingFile(), "");
  EXPECT_TRUE(DefaultHeading().FileName.empty());
}

TEST_F(HeadingTest, HeadingFolderTakesAFilesFolder) {
  SetHeadingFolder("/srv/heads/Some.File.svg");
  EXPECT_EQ(HeadingFolderWithSlash(), "/srv/heads/");
  EXPECT_EQ(HeadingFolder(), "/srv/heads");
  SetHeadingFolder("/srv/more.d/inner");
  EXPECT_EQ(HeadingFolderWithSlash(), "/srv/more.d/inner/");
}

TEST_F(HeadingTest, RenderMapsThousandthsOntoThePageRectangle) {
  RecordingCanvas page, second;
  // 2000 pixels wide at (100, 50): a coordinate c maps to 2c plus the offset.
  DefaultHeading().Render(THeadRenderTarget{&page, &second, THeadRect{100, 50, 2100, 1000}});
  ASSERT_GE(page.calls.size(), 17u);
  EXPECT_EQ(page.calls[0], "rect 120,70,2080,2030 pen RGB(197,228,241) w20 clear c0");
  EXPECT_EQ(second.calls[0], "rect 20,20,1980,1980 pen RGB(197,228,241) w20 clear c0");
  // A rectangle with stroke width 0 has no pen.
  EXPECT_EQ(page.calls[1], "rect 130,82,2070,354 no pen brush RGB(249,247,235) c0");
  EXPECT_EQ(page.calls[2], "text Substitute your name here at 1130,146 of 2000");
  EXPECT_EQ(page.calls[15],
            "ellipse 160,90,368,170 pen RGB(197,228,241) w6 brush RGB(255,255,204)");

  // Strokes round up; a rounded rect's corner scales; coincident line ends draw nothing; a
  // polygon drops an odd last value.
  TAdvHeading h;
  h.ReadFromStringList({
      R"~(<rect x="0" y="0" width="100" height="50" rx="10" ry="10" fill="RGB(0,0,0)" stroke="RGB(0,0,0)" stroke-width="1" />)~",
      R"~(<line x1="5" y1="5" x2="5" y2="5" fill="none" stroke="RGB(0,0,0)" stroke-width="1" />)~",
      R"~(<polygon points="0,0,100,0,50,50,7" fill="RGB(0,0,255)" stroke="RGB(0,0,0)" stroke-width="0" />)~",
      R"~(<circle cx="10" cy="10" r="0" fill="RGB(0,0,0)" stroke="RGB(0,0,0)" stroke-width="1" />)~",
  });
  RecordingCanvas small;
  h.Render(THeadRenderTarget{&small, nullptr, THeadRect{0, 0, 700, 100}});
  ASSERT_EQ(small.calls.size(), 2u);
  EXPECT_EQ(small.calls[0], "rect 0,0,70,35 pen RGB(0,0,0) w1 brush RGB(0,0,0) c7");
  EXPECT_EQ(small.calls[1], "polygon 0,0 70,0 35,35 no pen brush RGB(0,0,255)");
}

TEST_F(HeadingTest, CoordinatesFarOffThePageAreHeldToAThousandPageWidths) {
  // Values a damaged or hostile heading file may hold: each is read as at most a million
  // thousandths, and scaling onto a page stays a plain number.
  TAdvHeading h;
  h.ReadFromStringList({
      R"~(<rect x="99999999999" y="-4294967296" width="4294967296" height="2147483647" rx="0" ry="0" fill="RGB(0,0,0)" stroke="RGB(0,0,0)" stroke-width="2147483647" />)~",
      R"~(<polygon points="-99999999999,0,2147483647,2147483647" fill="RGB(0,0,255)" stroke="RGB(0,0,0)" stroke-width="0" />)~",
      R"~(<rect id="PageBorder" x="2147483647" y="0" width="2147483647" height="10" rx="0" ry="0" fill="RGB(255,255,255)" stroke="RGB(0,0,0)" stroke-width="1" />)~",
  });
  RecordingCanvas canvas;
  h.Render(THeadRenderTarget{&canvas, nullptr, THeadRect{0, 0, 2000, 100}});
  ASSERT_EQ(canvas.calls.size(), 3u);
  EXPECT_EQ(canvas.calls[0],
            "rect 2000000,-2000000,4000000,0 pen RGB(0,0,0) w2000000 brush RGB(0,0,0) c0");
  EXPECT_EQ(canvas.calls[1], "polygon -2000000,0 2000000,2000000 no pen brush RGB(0,0,255)");
  const std::vector<std::string> saved = h.SaveToStringList();
  const bool bounded = std::any_of(saved.begin(), saved.end(), [](const std::string& l) {
    return l.find("id=\"PageBorder\" x=\"1000000\" y=\"0\" width=\"1000000\"") != std::string::npos;
  });
  EXPECT_TRUE(bounded);
}

TEST_F(HeadingTest, TextRoomEndsAtTheEdgeOfItsBoxOrTheBoxBesideIt) {
  const TAdvHeading& h = DefaultHeading();
  const auto text = [&h](const std::string& Caption) -> const THeadItem& {
    for (const auto& item : h.Items)
      if (item->fItemType == hiText && item->Data.Caption == Caption)
        return *item;
    throw std::runtime_error("no text " + Caption);
  };
  // "%A" at x 845 in the box from 835 to 975: 130 less the margin of 5.
  EXPECT_EQ(HeadingTextRoom(h, text("%A")), 125);
  // Right-aligned "Printed %D %T" at 970 below every box: to the page border's left edge at 10.
  EXPECT_EQ(HeadingTextRoom(h, text("Printed %D %T")), 955);
  // "%F" at 30 on the same line: to the page border's right edge at 990, not past the frame.
  EXPECT_EQ(HeadingTextRoom(h, text("%F")), 955);
  // The centred name at 515 in the box from 15 to 985: twice the nearer side (470).
  EXPECT_EQ(HeadingTextRoom(h, text("Substitute your name here")), 935);
  // The address at 515 on a line the item box (from 835) crosses: twice 320, clear of the box.
  EXPECT_EQ(HeadingTextRoom(h, text("Substitute your address here")), 635);
  // "Site address: %1" at 30 on a line of the item box: up to the box, 805.
  EXPECT_EQ(HeadingTextRoom(h, text("Site address: %1")), 800);
}

TEST_F(HeadingTest, ImportINIConvertsAnOlderHeading) {
  const std::string file = (sandbox.home() / "old.ini").string();
  kvtest::WriteBytes(file, "[H_Old]\n"
                           "Font 1=Arial,10,B,0\n"
                           "Font 2=Times,8,I,255\n"
                           // A1: font 1, page-centred (align 8), top frame
                           "A1=384,Firm name\n"
                           // A2: font 2, left, bottom and right frames
                           "A2=2561,Left text\n"
                           // C2: font 2, centred in its cell; D2: font 3, right-aligned
                           "C2=33,Job 12\n"
                           "D2=66,Page\n");
  TQRAIniFile ini(file);
  TAdvHeading heading;
  heading.ImportINI(ini, "H_Old");
  ASSERT_TRUE(dialogs.tasks.empty());

  // Height units: font 1 ceil(10 x 1.79) = 18, font 2 ceil(8 x 1.79) = 15, fonts 3 and 4 default
  // to 10 pt: 18. Columns 70, 5, 20, 5 give edges 0, 700, 750, 950, 1000. Row 1: height 18,
  // baseline round(19.8) = 20, next top round(21.6) = 22; row 2: height 18, baseline 42, bottom 44.
  ASSERT_EQ(heading.Items.size(), 7u);
  struct TextCase {
    const char* caption;
    int x, y, halign;
  };
  const TextCase texts[] = {{"Firm name", 500, 20, haCentre},
                            {"Left text", 20, 42, haLeft},
                            {"Job 12", 850, 42, haCentre},
                            {"Page", 980, 42, haRight}};
  for (std::size_t i = 0; i < 4; ++i) {
    const THeadData& d = heading.Items[i]->Data;
    EXPECT_EQ(heading.Items[i]->fItemType, hiText);
    EXPECT_EQ(d.Caption, texts[i].caption);
    EXPECT_EQ((std::array{d.x1, d.y1, d.HAlign, d.VAlign}),
              (std::array{texts[i].x, texts[i].y, texts[i].halign, vaBaseline}))
        << texts[i].caption;
  }
  EXPECT_EQ(heading.Items[0]->Data.Font, (TFont{"Arial", 10, true, false, false, clBlack}));
  EXPECT_EQ(heading.Items[1]->Data.Font, (TFont{"Times", 8, false, true, false, RGB(255, 0, 0)}));

  // Lines: A2's right edge becomes B2's left edge; the page-centred A1 with a top edge tops its
  // whole row; A2's bottom edge closes the last row.
  auto ends = [&](std::size_t i) {
    const THeadData& d = heading.Items[i]->Data;
    EXPECT_EQ(heading.Items[i]->fItemType, hiLine);
    EXPECT_EQ(d.BorderThk, 2);
    return std::array{d.x1, d.y1, d.x2, d.y2};
  };
  EXPECT_EQ(ends(4), (std::array{700, 22, 700, 44}));
  EXPECT_EQ(ends(5), (std::array{0, 0, 1000, 0}));
  EXPECT_EQ(ends(6), (std::array{0, 44, 700, 44}));
  EXPECT_EQ(heading.Height1000, (18 + 18) / 3 + 44);

  // An empty section gives an empty heading.
  heading.ImportINI(ini, "H_None");
  EXPECT_TRUE(heading.Items.empty());
}

// The practice types its name, address and telephone; the rest of the file stays as written.
TEST_F(HeadingTest, PracticeLinesReplaceTheTextsWithoutPlaceholdersAndKeepEveryOtherLine) {
  std::vector<std::string> file = HeadingFileLines("");
  // A line the reader ignores, as an outside editor may leave it.
  file.insert(file.end() - 1, "<g id=\"logo\"><path d=\"M0 0\"/></g>");
  {
    TAdvHeading builtIn;
    builtIn.ReadFromStringList(file);
    EXPECT_EQ(PracticeLines(builtIn), (std::vector<std::string>{"Substitute your name here",
                                                                "Substitute your address here"}));
  }
  struct TCase {
    const char* What;
    std::vector<std::string> Typed;
    std::vector<std::string> Expected; // PracticeLines of the result
    std::size_t AddedLines;
  };
  const TCase cases[] = {
      {"name and address",
       {"Hartley <& Rowe> \"Engineers\"", "1 Mill Lane, Leeds"},
       {"Hartley <& Rowe> \"Engineers\"", "1 Mill Lane, Leeds"},
       0},
      {"a telephone line is added",
       {"Hartley & Rowe", "1 Mill Lane", "Tel 0113 496 0000"},
       {"Hartley & Rowe", "1 Mill Lane", "Tel 0113 496 0000"},
       1},
      {"an emptied address keeps its place", {"Hartley & Rowe", "", ""}, {"Hartley & Rowe", ""}, 0},
      {"a placeholder typed is kept", {"100% Design", "Leeds"}, {"100% Design", "Leeds"}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const std::vector<std::string> out = WithPracticeLines(file, c.Typed);
    ASSERT_EQ(out.size(), file.size() + c.AddedLines);
    TAdvHeading heading;
    heading.ReadFromStringList(out);
    EXPECT_EQ(PracticeLines(heading), c.Expected);
    // Every line that is not a practice text is as it was, in its order.
    const auto others = [](const std::vector<std::string>& Lines) {
      std::vector<std::string> kept;
      for (const std::string& l : Lines) {
        bool placeholder = false;
        for (const char* p : {"%I", "%N", "%A", "%1", "%2", "%3", "%4", "%D", "%T", "%F"})
          placeholder = placeholder || l.find(p) != std::string::npos;
        if (!l.starts_with("<text") || placeholder)
          kept.push_back(l);
      }
      return kept;
    };
    EXPECT_EQ(others(out), others(file));
    EXPECT_NE(std::find(out.begin(), out.end(), "<g id=\"logo\"><path d=\"M0 0\"/></g>"),
              out.end());
  }
  // The telephone line stands below the address, centred as it is, smaller, on the site row.
  TAdvHeading withPhone;
  withPhone.ReadFromStringList(WithPracticeLines(file, {"A", "B", "Tel"}));
  const auto texts = PracticeTextItems(withPhone);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2]->Data.x1, 515);
  EXPECT_EQ(texts[2]->Data.y1, 100); // 82 + 1.5 x 12 points
  EXPECT_EQ(texts[2]->Data.HAlign, haCentre);
  EXPECT_EQ(texts[2]->Data.Font.Name, "Verdana");
  EXPECT_EQ(texts[2]->Data.Font.Size, 9);
  EXPECT_FALSE(texts[2]->Data.Font.Bold);
}

TEST_F(HeadingTest, AHeadingWithoutPracticeTextsTakesTheNameAtTheTopCentre) {
  const std::vector<std::string> file = {"<svg width=\"1000\" height=\"100\">",
                                         "<text x=\"30\" y=\"80\">Job: %2</text>", "</svg>"};
  const std::vector<std::string> out = WithPracticeLines(file, {"Hartley & Rowe", "", "Tel 1"});
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out.back(), "</svg>");
  TAdvHeading heading;
  heading.ReadFromStringList(out);
  EXPECT_EQ(PracticeLines(heading), (std::vector<std::string>{"Hartley & Rowe", "Tel 1"}));
  EXPECT_EQ(PracticeTextItems(heading)[0]->Data.HAlign, haCentre);
}

TEST_F(HeadingTest, PracticeLinesAreWrittenToTheFileAndReadBack) {
  const std::string file = HeadingFile("Practice.svg");
  ASSERT_TRUE(WriteHeadingFileLines(
      file, WithPracticeLines(HeadingFileLines(""), {"Hartley & Rowe \xC3\xA9", "Leeds"})));
  TAdvHeading heading;
  ASSERT_TRUE(heading.ReadFromSVGFile(file));
  EXPECT_EQ(PracticeLines(heading)[0], "Hartley & Rowe \xC3\xA9");
  // Windows-1252 on disk, as the program writes heading files.
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("Rowe \xE9"), std::string::npos);
  // A folder that cannot be written is reported.
  EXPECT_FALSE(WriteHeadingFileLines("/proc/no-such/heading.svg", {"</svg>"}));
  ASSERT_FALSE(dialogs.tasks.empty());
  EXPECT_EQ(dialogs.tasks.back().Title, "Save failed");
}
