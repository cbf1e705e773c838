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
#include <map>
#include <optional>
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

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The code of a file without its comments, so that a name left in a comment after a rename does
// not count: "//" and "/* */" in C++ files (string and character literals kept whole), "#" in
// CMake files. Other files are taken whole.
std::string CodeOf(const fs::path& File, const std::string& Text) {
  const std::string ext = File.extension().string();
  const std::string name = File.filename().string();
  if (ext == ".cmake" || name == "CMakeLists.txt") {
    std::string code;
    std::istringstream in(Text);
    for (std::string line; std::getline(in, line);) {
      const std::size_t hash = line.find('#');
      code += line.substr(0, hash) + "\n";
    }
    return code;
  }
  if (ext != ".cpp" && ext != ".h")
    return Text;
  std::string code;
  for (std::size_t i = 0; i < Text.size();) {
    const char c = Text[i];
    if (c == '/' && i + 1 < Text.size() && Text[i + 1] == '/') {
      i = Text.find('\n', i);
      if (i == std::string::npos)
        break;
    } else if (c == '/' && i + 1 < Text.size() && Text[i + 1] == '*') {
      const std::size_t end = Text.find("*/", i + 2);
      i = end == std::string::npos ? Text.size() : end + 2;
      code += ' ';
    } else if (c == '"' || c == '\'') {
      // A literal, escapes included, up to its closing quote or the end of the line.
      std::size_t j = i + 1;
      while (j < Text.size() && Text[j] != c && Text[j] != '\n')
        j += Text[j] == '\\' ? 2 : 1;
      j = std::min(j + 1, Text.size());
      code += Text.substr(i, j - i);
      i = j;
    } else {
      code += c;
      ++i;
    }
  }
  return code;
}

// Whether Code holds Word with no letter, digit or "_" right before or after it.
bool HoldsWord(const std::string& Code, const std::string& Word) {
  if (Word.empty())
    return false;
  for (std::size_t at = Code.find(Word); at != std::string::npos; at = Code.find(Word, at + 1)) {
    const bool before = at > 0 && IsWordChar(Code[at - 1]) && IsWordChar(Word.front());
    const std::size_t after = at + Word.size();
    const bool behind = after < Code.size() && IsWordChar(Code[after]) && IsWordChar(Word.back());
    if (!before && !behind)
      return true;
  }
  return false;
}

// A span that names something in code: an identifier, qualified with "::" or ".", optionally
// called with no arguments ("InstallCore()").
bool IsName(const std::string& Span) {
  std::string name = Span.ends_with("()") ? Span.substr(0, Span.size() - 2) : Span;
  if (name.empty())
    return false;
  bool start = true;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (start) {
      if (c == '~')
        continue;
      if (!IsWordChar(c) || (c >= '0' && c <= '9'))
        return false;
      start = false;
    } else if (c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      ++i;
      start = true;
    } else if (c == '.') {
      start = true;
    } else if (!IsWordChar(c)) {
      return false;
    }
  }
  return !start;
}

// A file name without its folder: "MainDispatch.cpp".
bool IsBareSourceFile(const std::string& Span) {
  if (Span.find('/') != std::string::npos || Span.find(' ') != std::string::npos)
    return false;
  return Span.ends_with(".cpp") || Span.ends_with(".h") || Span.ends_with(".cmake");
}

// Whether the code of a file holds Name as a whole word; a GoogleTest name, "Suite.Test", as the
// test declares it.
bool HoldsName(const std::string& Code, std::string Name) {
  if (Name.ends_with("()"))
    Name.resize(Name.size() - 2);
  if (HoldsWord(Code, Name))
    return true;
  const std::size_t dot = Name.find('.');
  if (dot == std::string::npos)
    return false;
  return HoldsWord(Code, Name.substr(0, dot) + ", " + Name.substr(dot + 1));
}

struct TSpan {
  std::string Text;
  int Line;        // the line of the page it is on
  bool InBrackets; // written "(`...`"
  bool Paired;     // "`...` (`path`)": a path follows it at once in brackets
};

// The code spans of one part of the page (a paragraph, an item of a list or a table row), its
// lines joined.
std::vector<TSpan> SpansOf(const std::vector<std::pair<int, std::string>>& Lines) {
  std::string text;
  std::vector<int> lineAt;
  for (const auto& [number, line] : Lines) {
    const std::size_t indent = line.find_first_not_of(" \t");
    const std::string part = indent == std::string::npos ? "" : line.substr(indent);
    if (!text.empty()) {
      text += ' ';
      lineAt.push_back(number);
    }
    text += part;
    lineAt.insert(lineAt.end(), part.size(), number);
  }
  std::vector<TSpan> spans;
  std::vector<std::size_t> ends;
  std::size_t at = 0;
  while ((at = text.find('`', at)) != std::string::npos) {
    const std::size_t close = text.find('`', at + 1);
    if (close == std::string::npos)
      break;
    spans.push_back(
        {text.substr(at + 1, close - at - 1), lineAt[at], at > 0 && text[at - 1] == '(', false});
    ends.push_back(close + 1);
    at = close + 1;
  }
  for (std::size_t i = 0; i + 1 < spans.size(); ++i)
    spans[i].Paired =
        IsPath(spans[i + 1].Text) && spans[i + 1].InBrackets && text.compare(ends[i], 2, " (") == 0;
  return spans;
}

// The code of every source file of the repository, for names that the page cites without a file.
class TCodeBase {
public:
  explicit TCodeBase(fs::path Root) : fRoot(std::move(Root)) {}
  const std::string& CodeOfFile(const fs::path& File) {
    auto [it, added] = fCode.try_emplace(File.string());
    if (added)
      it->second = CodeOf(File, ReadText(File));
    return it->second;
  }
  bool AnyFileHolds(const std::string& Name) {
    if (!fScanned) {
      fScanned = true;
      if (fs::is_regular_file(fRoot / "CMakeLists.txt"))
        fSources.push_back(fRoot / "CMakeLists.txt");
      for (const char* dir : {"src", "app", "tests", "cmake"}) {
        if (!fs::is_directory(fRoot / dir))
          continue;
        for (const auto& entry : fs::recursive_directory_iterator(fRoot / dir)) {
          const std::string ext = entry.path().extension().string();
          if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".cmake" ||
                                          entry.path().filename() == "CMakeLists.txt"))
            fSources.push_back(entry.path());
        }
      }
    }
    return std::any_of(fSources.begin(), fSources.end(),
                       [&](const fs::path& f) { return HoldsName(CodeOfFile(f), Name); });
  }

private:
  fs::path fRoot;
  std::map<std::string, std::string> fCode;
  std::vector<fs::path> fSources;
  bool fScanned = false;
};

// What is wrong with the page's references, one text per fault naming the line of the page. Each
// name is looked for, as a whole word in the code (comments left out), in the file cited next in
// brackets in the same paragraph, list item or table row; a name that no file follows there, in
// every source file of the repository. A snippet of code cited with its file is looked for whole in
// that file. A table's first column holds the keys of its rows, not names.
std::vector<std::string> ReferenceFaults(const std::string& Page, const fs::path& Root) {
  std::vector<std::string> faults;
  TCodeBase code(Root);
  std::istringstream in(Page);
  std::vector<std::vector<std::pair<int, std::string>>> parts;
  std::vector<std::pair<int, std::string>> part;
  const auto endPart = [&]() {
    if (!part.empty())
      parts.push_back(part);
    part.clear();
  };
  bool fenced = false;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.starts_with("```")) {
      fenced = !fenced;
      endPart();
      continue;
    }
    if (fenced)
      continue;
    const std::size_t indent = line.find_first_not_of(" \t");
    if (indent == std::string::npos) {
      endPart();
      continue;
    }
    const std::string rest = line.substr(indent);
    const bool opens = rest.starts_with("- ") || rest.starts_with("|") || rest.starts_with("#") ||
                       (rest.size() > 2 && rest[0] >= '0' && rest[0] <= '9' &&
                        rest.find(". ") != std::string::npos &&
                        rest.find(". ") <= rest.find_first_not_of("0123456789"));
    if (opens)
      endPart();
    if (rest.starts_with("|")) {
      // A first cell that cites no file is the row's key (an abbreviation, a heading), not a name.
      const std::size_t second = rest.find('|', 1);
      const bool key =
          second != std::string::npos && rest.substr(0, second).find("(`") == std::string::npos;
      part.emplace_back(number, key ? rest.substr(second) : rest);
      endPart();
      continue;
    }
    part.emplace_back(number, line);
  }
  endPart();

  for (const auto& lines : parts) {
    const std::vector<TSpan> spans = SpansOf(lines);
    // The files cited in brackets, by their place among the spans.
    std::vector<std::size_t> cited;
    for (std::size_t i = 0; i < spans.size(); ++i) {
      const std::string& text = spans[i].Text;
      const std::string where = "line " + std::to_string(spans[i].Line) + ": ";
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
      if (spans[i].InBrackets && fixed == text && fs::is_regular_file(path))
        cited.push_back(i);
    }
    for (std::size_t i = 0; i < spans.size(); ++i) {
      const TSpan& span = spans[i];
      const std::string where = "line " + std::to_string(span.Line) + ": ";
      if (IsPath(span.Text))
        continue;
      if (IsBareSourceFile(span.Text)) {
        faults.push_back(where + "`" + span.Text + "` is a file without its folder; cite its path");
        continue;
      }
      const auto after = std::find_if(cited.begin(), cited.end(), [i](auto c) { return c > i; });
      const bool name = IsName(span.Text);
      if (!name && !span.Paired)
        continue; // a text or an example, not a place in the code
      // The file cited next in brackets; a name after the last one is looked for in the code.
      if (after == cited.end()) {
        if (!code.AnyFileHolds(span.Text))
          faults.push_back(where + "`" + span.Text + "` is in no source file");
        continue;
      }
      const std::optional<std::size_t> file = *after;
      const std::string& path = spans[*file].Text;
      const std::string& text = code.CodeOfFile(Root / path);
      const bool holds =
          name ? HoldsName(text, span.Text) : text.find(span.Text) != std::string::npos;
      if (!holds)
        faults.push_back(where + "`" + span.Text + "` is not in `" + path + "`");
    }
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
    std::ofstream(root / "src/beam/Beam.cpp")
        << "float TBeam::Span() { return fSpan; }\n// was TBeam::OldSpan\nvoid PaintPageAt() {}\n"
        << "const char* Text = \"TBeam::Quoted\"; /* TBeam::Gone */\n";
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
       "line 1: `TBeam::Width` is not in `src/beam/Beam.cpp`"},
      // A name is a whole word of the code, not a part of a longer one nor a comment.
      {"`PaintPage` (`src/beam/Beam.cpp`) paints.",
       "line 1: `PaintPage` is not in `src/beam/Beam.cpp`"},
      {"`PaintPageAt` (`src/beam/Beam.cpp`) paints.", ""},
      {"`TBeam::OldSpan` (`src/beam/Beam.cpp`).",
       "line 1: `TBeam::OldSpan` is not in `src/beam/Beam.cpp`"},
      {"`TBeam::Gone` (`src/beam/Beam.cpp`).",
       "line 1: `TBeam::Gone` is not in `src/beam/Beam.cpp`"},
      {"`InstallBeam()`, `TBeam::Span()` (`src/beam/Beam.cpp`).",
       "line 1: `InstallBeam()` is not in `src/beam/Beam.cpp`"},
      // Every name before the file, and after the last file of the part, is held to it.
      {"`TBeam::Depth` and `TBeam::Span` (`src/beam/Beam.cpp`).",
       "line 1: `TBeam::Depth` is not in `src/beam/Beam.cpp`"},
      {"`TBeam::Span` (`src/beam/Beam.cpp`)\nanswers `TBeam::Depth`.",
       "line 2: `TBeam::Depth` is in no source file"},
      {"- `TBeam::Span` (`src/beam/Beam.cpp`).\n- Then `TBeam::Span`, `TBeam::Depth`.",
       "line 2: `TBeam::Depth` is in no source file"},
      {"The span, `TBeam::Span`, and `PaintPageAt`.", ""},
      // A file is cited by its path.
      {"The span is in `Beam.cpp`.",
       "line 1: `Beam.cpp` is a file without its folder; cite its path"},
      // A table's key column holds no names; its other cells do.
      {"| `XP` | typed | `TBeam::Span` |", ""},
      {"| `XP` | typed | `TBeam::Depth` |", "line 1: `TBeam::Depth` is in no source file"},
      {"| `TBeam::Depth` (`src/beam/Beam.cpp`) | depth |",
       "line 1: `TBeam::Depth` is not in `src/beam/Beam.cpp`"},
      // A snippet of code cited with its file is in it whole; one without a file is an example.
      {"`return fSpan;` (`src/beam/Beam.cpp`) and `#3R1`.", ""},
      {"`return fDepth;` (`src/beam/Beam.cpp`).",
       "line 1: `return fDepth;` is not in `src/beam/Beam.cpp`"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> faults = ReferenceFaults(c.Page, root);
    if (*c.Fault == '\0')
      EXPECT_THAT(faults, ::testing::IsEmpty()) << c.Page;
    else
      EXPECT_THAT(faults, ::testing::ElementsAre(c.Fault)) << c.Page;
  }
}
