// The help pages installed with the program: every help context that a window or dialog opens has
// a page of its own, listed in the contents, so that Help and F1 never fall back to the contents
// page without a word.
#include "support/TestData.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <regex>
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

// Help contexts are the numbers 100001 to 100099; the sources use no such number for anything
// else, so every one written in them is a context some window or dialog opens.
std::set<int> HelpContextsInSources() {
  const std::regex context(R"(\b1000(0[1-9]|[1-9][0-9])\b)");
  std::set<int> found;
  // The program's own start-up gives some windows their contexts too.
  for (const char* root : {"../../src", "../../app"})
    for (const auto& entry : fs::recursive_directory_iterator(kvtest::TestDataPath(root))) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
        continue;
      const std::string text = ReadText(entry.path());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), context);
           it != std::sregex_iterator(); ++it)
        found.insert(std::stoi(it->str()));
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
    EXPECT_GE(std::regex_replace(body, std::regex("<[^>]*>"), "").size(), 150u);
    EXPECT_THAT(contents, ::testing::HasSubstr("href=\"" + name + "\""));
  }
}

} // namespace
