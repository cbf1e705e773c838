// Fuzz entry point for the page heading files: the input is a heading file, read as the program
// reads one, drawn onto a page and a second canvas, its text rooms measured and its lines written
// back, and the practice's lines typed into it as the heading designer types them; the same bytes
// are then read as an older heading kept in an INI file and converted.
#include "foundation/IniFiles.h"
#include "shell/AdvHeading.h"
#include "support/ScriptedDialogs.h"
#include "support/XdgSandbox.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// Draws nothing: what is under test is the reading and the mapping onto the page.
class NullCanvas : public THeadingCanvas {
public:
  void DrawLine(THeadPoint, THeadPoint, const THeadPen&) override {}
  void DrawRectangle(const THeadRect&, const THeadPen&, const THeadBrush&, int) override {}
  void DrawEllipse(const THeadRect&, const THeadPen&, const THeadBrush&) override {}
  void DrawPolygon(const std::vector<THeadPoint>&, const THeadPen&, const THeadBrush&) override {}
  void DrawImage(const THeadingImage&, const THeadRect&, bool) override {}
  void DrawText(const THeadItemText&, THeadPoint, int) override {}
};

struct Program {
  kvtest::XdgSandbox sandbox;
  kvtest::ScriptedDialogs dialogs;
  std::string svg;
  std::string ini;

  Program() {
    svg = (sandbox.home() / "input.svg").string();
    ini = (sandbox.home() / "input.ini").string();
  }
};

void Draw(const TAdvHeading& heading) {
  NullCanvas page;
  NullCanvas second;
  // An A4 page at 600 dots an inch, and a small window.
  heading.Render(THeadRenderTarget{&page, &second, THeadRect{100, 100, 4960, 7016}});
  heading.Render(THeadRenderTarget{&page, nullptr, THeadRect{0, 0, 3, 2}});
  for (const auto& item : heading.Items)
    if (item->fItemType == hiText)
      (void)HeadingTextRoom(heading, *item);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Never destroyed: the run may end at any input.
  static Program& program = *new Program;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string* file : {&program.svg, &program.ini}) {
    std::ofstream out(*file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  {
    TAdvHeading heading;
    if (heading.ReadFromSVGFile(program.svg)) {
      Draw(heading);
      TAdvHeading again;
      again.ReadFromStringList(heading.SaveToStringList());
      Draw(again);
    }
  }
  // The practice's lines typed into the file's own lines, as the heading designer does.
  try {
    const std::vector<std::string> lines = HeadingFileLines(program.svg);
    TAdvHeading typed;
    typed.ReadFromStringList(WithPracticeLines(lines, {"Name & <Co>", "", "Tel \"1\""}));
    (void)PracticeLines(typed);
    Draw(typed);
  } catch (const std::runtime_error&) {
  }
  try {
    const TQRAIniFile ini(program.ini);
    for (const std::string& section : ini.ReadSections()) {
      TAdvHeading old;
      old.ImportINI(ini, section);
      Draw(old);
    }
  } catch (const EIniFileError&) {
  }
  program.dialogs.messages.clear();
  program.dialogs.tasks.clear();
  program.dialogs.flashes.clear();
  return 0;
}
