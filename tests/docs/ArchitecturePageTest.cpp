// The architecture page against the code it cites. The page names places by file and name, never
// by line: a line number drifts with every change above it, a name moves with its code. Each
// file the page cites must exist, and each name cited with its file, "`Name` (`path`)", must
// be in that file, so that a renamed function or a moved file fails here instead of misleading
// the next reader.
#include "support/TestData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& File) {
  std::ifstream in(File, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A code span that names a file or folder of the repository.
bool IsPath(const std::string& Span) {
  static const char* const roots[] = {"src/",  "app/",     "tests/", "cmake/",
                                      "docs/", "scripts/", "bench/", "resources/"};
  if (Span == "CMakeLists.txt" || Span == "README.md")
    return true;
  if (Span.find(' ') != std::string::npos)
    return false;
  return std::any_of(std::begin(roots), std::end(roots),
                     [&](const char* r) { return Span.starts_with(r); });
}

// "path:123": a path that ends in a line number.
bool EndsInLineNumber(const std::string& Span) {
  const std::size_t colon = Span.rfind(':');
  return colon != std::string::npos && colon + 1 < Span.size() &&
         std::all_of(Span.begin() + static_cast<std::ptrdiff_t>(colon) + 1, Span.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// Whether File holds Name; a GoogleTest name, "Suite.Test", as the test declares it.
bool Holds(const std::string& File, const std::string& Name) {
  if (File.find(Name) != std::string::npos)
    return true;
  const std::size_t dot = Name.find('.');
  const auto word = [](const std::string& w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
  };
  if (dot == std::string::npos || !word(Name.substr(0, dot)) || !word(Name.substr(dot + 1)))
    return false;
  return File.find(Name.substr(0, dot) + ", " + Name.substr(dot + 1) + ")") != std::string::npos;
}

struct TSpan {
  std::string Text;
  std::size_t End; // the position after its closing backtick
};

// The code spans of one line.
std::vector<TSpan> SpansOf(const std::string& Line) {
  std::vector<TSpan> spans;
  std::size_t at = 0;
  while ((at = Line.find('`', at)) != std::string::npos) {
    const std::size_t close = Line.find('`', at + 1);
    if (close == std::string::npos)
      break;
    spans.push_back({Line.substr(at + 1, close - at - 1), close + 1});
    at = close + 1;
  }
  return spans;
}

// What is wrong with the page's references, one text per fault naming the line of the page.
std::vector<std::string> ReferenceFaults(const std::string& Page, const fs::path& Root) {
  std::vector<std::string> faults;
  std::istringstream in(Page);
  std::string line;
  bool fenced = false;
  // The last span of the line before when it ends that line: a name whose file is cited at the
  // start of the next line, "`Name`" and "(`path`)" split by the wrapping.
  std::string carried;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.starts_with("```")) {
      fenced = !fenced;
      carried.clear();
      continue;
    }
    if (fenced)
      continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    const std::vector<TSpan> spans = SpansOf(line);
    const std::size_t indent = line.find_first_not_of(" \t");
    const bool opensWithPath =
        !carried.empty() && indent != std::string::npos && line.compare(indent, 2, "(`") == 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
      const std::string& text = spans[i].Text;
      if (!IsPath(text))
        continue;
      if (EndsInLineNumber(text)) {
        faults.push_back(where + "`" + text + "` cites a line number; cite a name beside the file");
        continue;
      }
      // A pattern ("dump/<case>/") is checked up to its first placeholder.
      const std::string fixed = text.substr(0, text.find_first_of("<*"));
      const fs::path path = Root / fixed;
      if (!fs::exists(fixed == text ? path : path.parent_path())) {
        faults.push_back(where + "`" + text + "` does not exist");
        continue;
      }
      // "`Name` (`path`)": the name is in the file.
      const bool paired = i == 0 ? opensWithPath : line.compare(spans[i - 1].End, 3, " (`") == 0;
      if (!paired || fixed != text || !fs::is_regular_file(path))
        continue;
      const std::string& name = i == 0 ? carried : spans[i - 1].Text;
      if (!Holds(ReadText(path), name))
        faults.push_back(where + "`" + name + "` is not in `" + text + "`");
    }
    const std::size_t end = line.find_last_not_of(" \t");
    carried = !spans.empty() && end != std::string::npos && spans.back().End == end + 1
                  ? spans.back().Text
                  : std::string();
  }
  return faults;
}

// A small repository of its own for the checker's cases.
class ArchitecturePage : public ::testing::Test {
protected:
  void SetUp() override {
    root =
        fs::temp_directory_path() /
        ("kv-docs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "src/beam");
    std::ofstream(root / "src/beam/Beam.cpp") << "float TBeam::Span() { return fSpan; }\n";
    std::ofstream(root / "src/beam/BeamTest.cpp") << "TEST(Beams, SpanIsRead) {}\n";
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

} // namespace

TEST_F(ArchitecturePage, EveryCitedFileExistsAndHoldsTheNameCitedBesideIt) {
  const fs::path repo = kvtest::TestDataPath("../..");
  const std::string page = ReadText(repo / "docs/ARCHITECTURE.md");
  ASSERT_FALSE(page.empty());
  EXPECT_THAT(ReferenceFaults(page, repo), ::testing::IsEmpty());
}

// The checker finds what it must, on pages of one line each.
TEST_F(ArchitecturePage, TheCheckFindsAMissingFileAMissingNameAndALineNumber) {
  struct Case {
    const char* Page;
    const char* Fault; // empty: the page passes
  };
  const Case cases[] = {
      {"`TBeam::Span` (`src/beam/Beam.cpp`) answers the span.", ""},
      {"| `TBeam::Span` (`src/beam/Beam.cpp`) | the span |", ""},
      {"The beams are in `src/beam/`, a case under `src/beam/<case>/`.", ""},
      {"```\n`TBeam::Width` (`src/beam/Beam.cpp`)\n```", ""},
      {"`TBeam::Width` (`src/beam/Beam.cpp`) answers the width.",
       "line 1: `TBeam::Width` is not in `src/beam/Beam.cpp`"},
      {"`TBeam::Span` (`src/beam/Span.cpp`) answers the span.",
       "line 1: `src/beam/Span.cpp` does not exist"},
      {"See `src/columns/`.", "line 1: `src/columns/` does not exist"},
      {"`TBeam::Span` (`src/beam/Beam.cpp:1`) answers the span.",
       "line 1: `src/beam/Beam.cpp:1` cites a line number; cite a name beside the file"},
      {"Two lines.\n`fWidth` (`src/beam/Beam.cpp`)",
       "line 2: `fWidth` is not in `src/beam/Beam.cpp`"},
      {"The span, `TBeam::Span`\n  (`src/beam/Beam.cpp`), of a beam.", ""},
      {"The test `Beams.SpanIsRead` (`src/beam/BeamTest.cpp`).", ""},
      {"The test `Beams.WidthIsRead` (`src/beam/BeamTest.cpp`).",
       "line 1: `Beams.WidthIsRead` is not in `src/beam/BeamTest.cpp`"},
      {"The width, `TBeam::Width`\n  (`src/beam/Beam.cpp`), of a beam.",
       "line 2: `TBeam::Width` is not in `src/beam/Beam.cpp`"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> faults = ReferenceFaults(c.Page, root);
    if (*c.Fault == '\0')
      EXPECT_THAT(faults, ::testing::IsEmpty()) << c.Page;
    else
      EXPECT_THAT(faults, ::testing::ElementsAre(c.Fault)) << c.Page;
  }
}
