// The help pages installed with the program: every help context that a window or dialog opens has
// a page of its own, listed in the contents, so that Help and F1 never fall back to the contents
// page without a word.
#include "support/TestData.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Every help context written as a word of its own (not a part of a longer number or name).
void AddHelpContexts(const std::string& text, std::set<int>& found) {
  for (std::size_t at = text.find("1000"); at != std::string::npos;
       at = text.find("1000", at + 1)) {
    const std::size_t end = at + 6;
    if (end > text.size() || (at > 0 && IsWordChar(text[at - 1])) ||
        (end < text.size() && IsWordChar(text[end])))
      continue;
    if (!std::isdigit(static_cast<unsigned char>(text[at + 4])) ||
        !std::isdigit(static_cast<unsigned char>(text[at + 5])))
      continue;
    const int number = std::stoi(text.substr(at, 6));
    if (number >= 100001 && number <= 100099)
      found.insert(number);
  }
}

// What a reader sees of a page: its text without the tags.
std::string WithoutTags(const std::string& html) {
  std::string text;
  std::size_t at = 0;
  for (std::size_t open = html.find('<'); open != std::string::npos; open = html.find('<', at)) {
    const std::size_t close = html.find('>', open);
    if (close == std::string::npos)
      break;
    text += html.substr(at, open - at);
    at = close + 1;
  }
  return text + html.substr(at);
}

// Help contexts are the numbers 100001 to 100099; the sources use no such number for anything
// else, so every one written in them is a context some window or dialog opens.
std::set<int> HelpContextsInSources() {
  std::set<int> found;
  // The program's own start-up gives some windows their contexts too.
  for (const char* root : {"../../src", "../../app"})
    for (const auto& entry : fs::recursive_directory_iterator(kvtest::TestDataPath(root))) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
        continue;
      AddHelpContexts(ReadText(entry.path()), found);
    }
  return found;
}

TEST(HelpPages, EveryHelpContextTheProgramOpensHasItsPageInTheContents) {
  const fs::path help = kvtest::TestDataPath("../../resources/help");
  const std::set<int> contexts = HelpContextsInSources();
  // The windows and dialogs with a Help button or F1: far more than a handful.
  ASSERT_GE(contexts.size(), 30u);
  const std::string contents = ReadText(help / "index.html");
  for (int context : contexts) {
    const std::string name = std::to_string(context) + ".html";
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::is_regular_file(help / name));
    const std::string page = ReadText(help / name);
    EXPECT_THAT(page, ::testing::ContainsRegex("<title>[^<]+</title>"));
    // Some words of its own, not only a title and the way back.
    const std::string body = page.substr(page.find("</h1>") + 5);
    EXPECT_GE(WithoutTags(body).size(), 150u);
    EXPECT_THAT(contents, ::testing::HasSubstr("href=\"" + name + "\""));
  }
}

} // namespace
