// The item lines of a project file read through the loader: the kind letter is the first letter
// of the kind text, as the writer writes it; a line whose text names no kind makes no item, and the
// user is told which lines those were.
#include "projects/ProjectFile.h"
#include "support/WholeProjectFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ItemLines : public WholeProjectFixture {
protected:
  // A project in the writer's frame with the given item blocks.
  static std::string Project(const std::vector<std::string>& blocks) {
    std::vector<std::string> lines = {
        "\xFA Korvantis 7 project file created 1 Jan 2000 120000 by KV [KV4.53]",
        "{PROJECT DATA}",
        "jl [load entry]=total",
    };
    lines.insert(lines.end(), blocks.begin(), blocks.end());
    std::string bytes;
    for (const std::string& l : lines)
      bytes += l + "\r\n";
    return bytes + "- END OF FILE - [" + std::to_string(lines.size() + 1) + " lines written]\r\n";
  }
  kvtest::TempDir dir;
};

TEST_F(ItemLines, KindTextsThatNameNoKindAreToldByTheirLines) {
  const fs::path file = dir / "p.kvw";
  kvtest::WriteBytes(file, Project({
                               "Item 1=Job specific text",
                               "\"first page\"",
                               "Item 2=",
                               "\"lost\"",
                               "Item 3=Qwerty",
                               "\"lost too\"",
                               "Item 4=  job specific text",
                               "\"second page\"",
                           }));
  ASSERT_TRUE(Load(file));
  // The kind letter read in either case, after the blanks that begin the value.
  ASSERT_EQ(ProjectItems().Count(), 2);
  EXPECT_EQ(ProjectItems().ItemAt(0)->What(), PTP);
  EXPECT_EQ(ProjectItems().ItemAt(1)->What(), PTP);
  // Told once, naming the two lines that made nothing.
  int told = 0;
  for (const auto& t : dialogs.tasks)
    if (t.Title == "Items skipped") {
      ++told;
      EXPECT_EQ(t.Text, "2 items of a kind this version cannot read were skipped");
      EXPECT_EQ(t.Footer, "Item lines not read:\n   item 2=\n   item 3=Qwerty\n" + file.string());
    }
  EXPECT_EQ(told, 1) << Said();
}

} // namespace
