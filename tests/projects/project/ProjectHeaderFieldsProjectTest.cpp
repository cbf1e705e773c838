// The project data of a project file read through the loader: a setting that cannot be read (the
// load entry, the options, the QA file flag, the diagram defaults) is told once at opening, naming
// it; what the design depends on is not designed with a guess; and every value goes back to the
// file as it was read.
#include "projects/ItemCalc.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"
#include "support/WholeProjectFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ProjectHeaderFields : public WholeProjectFixture {
protected:
  // The number of times Text occurs in what the user was told.
  int TimesTold(const std::string& text) const {
    const std::string said = Said();
    int n = 0;
    for (auto at = said.find(text); at != std::string::npos; at = said.find(text, at + 1))
      ++n;
    return n;
  }
  static std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
    const auto at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
      bytes.replace(at, from.size(), to);
    return bytes;
  }
  // The line of the file that starts with Prefix; "" when none does.
  static std::string LineStarting(const fs::path& file, const std::string& prefix) {
    for (const std::string& line : FileBytesToLines(kvtest::ReadBytes(file)))
      if (line.starts_with(prefix))
        return line;
    return {};
  }
  kvtest::TempDir dir;
};

// The demonstration project with a load entry that cannot be read. Read as "total", beam B3's two
// brought-forward reactions of B1 (10.0 kN dead and 7.5 kN live) would each be B1's whole 17.5 kN
// reaction: B3 would carry 88.0 kN instead of 70.5 kN. Instead the user is told once, naming the
// field, nothing is designed with the reactions, and the file gets the text back as read.
TEST_F(ProjectHeaderFields, AnUnreadableLoadEntryIsToldAndDesignsNothingWithAGuess) {
  const fs::path file = kvtest::CopyDemoProject(dir.path());
  kvtest::WriteBytes(file, Replaced(kvtest::ReadBytes(file), "jl [load entry]=dead/live",
                                    "jl [load entry]=12abc"));
  ASSERT_TRUE(Load(file));
  ASSERT_EQ(ProjectItems().Count(), 9);
  // Told once for the project, naming the field, and by no item again; B3, which takes B1's
  // reactions, says why it is not calculated on its page.
  EXPECT_EQ(TimesTold("Project data not read | The load entry \"12abc\" in the project file is "
                      "neither \"dead/live\" nor \"total\""),
            1)
      << Said();
  EXPECT_EQ(TimesTold("Project data not read"), 1) << Said();
  EXPECT_EQ(TimesTold(" error | "), 0) << Said();
  auto* b3 = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(2));
  ASSERT_NE(b3, nullptr);
  b3->Refresh(0);
  std::string page;
  for (const std::string& l : b3->PrintLines)
    page += l + "\n";
  EXPECT_NE(page.find("is not taken: The load entry \"12abc\""), std::string::npos) << page;
  for (int i = 0; i < ProjectItems().Count(); ++i)
    if (auto* calc = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(i)))
      calc->Recalc(true);
  // B3 takes no reaction of B1: its reactions are not known, never those of 88.0 kN.
  std::string r1 = "#3R1";
  std::string r2 = "#3R2";
  const float total = LinkedReactionValue(r1) + LinkedReactionValue(r2);
  EXPECT_TRUE(std::isnan(total)) << total;
  float value = 0;
  EXPECT_NE(LinkedReactionFault("#1R1D", 3, value).find("The load entry \"12abc\""),
            std::string::npos);

  // Its items' loads were read as their lines are written, dead and live parts apart, and are
  // saved so: the save drops nothing and need not ask.
  EXPECT_TRUE(PrjInfo.DeadLive());
  EXPECT_TRUE(ProjectItems().ConfirmSaveDropsMissing(false));

  ASSERT_TRUE(ProjectItems().SaveFile(dir / "saved.kvw"));
  EXPECT_EQ(LineStarting(dir / "saved.kvw", "jl "), "jl [load entry]=12abc");
  EXPECT_EQ(LineStarting(dir / "saved.kvw", "ld2"), "ld2UL [new load]");
  // Setting the load entry (Project Details accepted) is what ends it.
  ProjectSettingsSet();
  EXPECT_EQ(ProjectSettingsDesignFault(), "");
  ASSERT_TRUE(ProjectItems().SaveFile(dir / "saved.kvw"));
  EXPECT_EQ(LineStarting(dir / "saved.kvw", "jl "), "jl [load entry]=dead/live");
}

// A setting given twice holds what its last line gives, as that line alone would, and is saved
// once. With "dead/live" last, B3 takes B1's 10.0 kN dead and 7.5 kN live reactions apart and
// carries 70.5 kN in all, whatever the line before it gave (read as totals, 88.0 kN); a line
// before it that could not be read is not told, as the project does not hold it.
TEST_F(ProjectHeaderFields, ASettingGivenTwiceHoldsWhatItsLastLineGivesAndIsSavedOnce) {
  const std::string demo = kvtest::ReadBytes(kvtest::DemoProjectPath());
  for (const std::string first : {"total", "12abc", ""}) {
    SCOPED_TRACE(first);
    std::string bytes = Replaced(demo, "jl [load entry]=dead/live",
                                 "jl [load entry]=" + first + "\r\njl [load entry]=dead/live");
    // The end line counts the line added, as a file written so would.
    const auto end = bytes.rfind("- END OF FILE - [");
    const auto lines = std::count(bytes.begin(), bytes.end(), '\n');
    bytes =
        bytes.substr(0, end) + "- END OF FILE - [" + std::to_string(lines) + " lines written]\r\n";
    const fs::path file = dir / "p.kvw";
    kvtest::WriteBytes(file, bytes);
    dialogs.tasks.clear();
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(TimesTold("Project data not read"), 0) << Said();
    EXPECT_TRUE(PrjInfo.DeadLive());
    EXPECT_EQ(ProjectSettingsDesignFault(), "");
    for (int i = 0; i < ProjectItems().Count(); ++i)
      if (auto* calc = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(i)))
        calc->Recalc(true);
    std::string r1 = "#3R1";
    std::string r2 = "#3R2";
    EXPECT_NEAR(LinkedReactionValue(r1) + LinkedReactionValue(r2), 70.5, 1e-3);
    ASSERT_TRUE(ProjectItems().SaveFile(dir / "saved.kvw"));
    int entries = 0;
    for (const std::string& line : FileBytesToLines(kvtest::ReadBytes(dir / "saved.kvw")))
      entries += line.starts_with("jl ") ? 1 : 0;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(LineStarting(dir / "saved.kvw", "jl "), "jl [load entry]=dead/live");
  }
}

// The settings read in each of their forms take their meaning; the file gets each back as read.
TEST_F(ProjectHeaderFields, EachFormOfASettingIsReadAndKeptAsWritten) {
  struct Case {
    const char* line;
    bool (*holds)();
  };
  const Case cases[] = {
      {"jl [load entry]=dead/live", [] { return PrjInfo.DeadLive(); }},
      {"jl [load entry]=Total", [] { return PrjInfo.TotLoads(); }},
      {"jl [load entry]=  DEAD/Live ", [] { return PrjInfo.DeadLive(); }},
      {"js [project options]=nsoi",
       [] {
         return PrjInfo.SummaryNotes && PrjInfo.PrtPrjIncSummary && PrjInfo.NewBeamAutoOW &&
                PrjInfo.UseAdvSteel == uAdvIgnore;
       }},
      {"js [project options]=F",
       [] { return !PrjInfo.SummaryNotes && PrjInfo.UseAdvSteel == uAdvFlag; }},
      {"js [project options]=",
       [] { return !PrjInfo.NewBeamAutoOW && PrjInfo.UseAdvSteel == uAdvUse; }},
      {"jqa [QA file]=y", [] { return PrjInfo.MakeQAFile; }},
      {"jqa [QA file]=N", [] { return !PrjInfo.MakeQAFile; }},
      {"jg [print diagrams]=BL", [] { return PrjInfo.PrtLoadDiagram && PrjInfo.PrtBMSFDiagram; }},
      {"jg [print diagrams]=", [] { return !PrjInfo.PrtLoadDiagram && !PrjInfo.PrtBMSFDiagram; }},
  };
  const std::string demo = kvtest::ReadBytes(kvtest::DemoProjectPath());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const fs::path file = dir / "p.kvw";
    const std::string line = c.line;
    const std::string key = line.substr(0, line.find(' ') + 1);
    // The line stands in the demonstration project's place for it, or after its QA file line.
    std::string bytes = demo;
    const auto at = bytes.find("\r\n" + key);
    if (at != std::string::npos)
      bytes.replace(at + 2, bytes.find("\r\n", at + 2) - at - 2, line);
    else
      bytes = Replaced(bytes, "jqa [QA file]=N\r\n", "jqa [QA file]=N\r\n" + line + "\r\n");
    kvtest::WriteBytes(file, bytes);
    dialogs.tasks.clear();
    ASSERT_TRUE(Load(file));
    EXPECT_TRUE(c.holds());
    EXPECT_EQ(TimesTold("Project data not read"), 0) << Said();
    ASSERT_TRUE(ProjectItems().SaveFile(dir / "saved.kvw"));
    EXPECT_EQ(LineStarting(dir / "saved.kvw", key), line);
  }
}

// The load entry is one word or the other, read whole: a text that merely begins like one of them
// is no load entry. Read by its first letter, "d" would make the demonstration's loads dead and
// live parts and "totals" (of a dead-and-live file) would make each part a whole load. Each is
// told once, naming it; no reaction is brought forward; the file gets it back as read.
TEST_F(ProjectHeaderFields, ALoadEntryThatOnlyBeginsLikeOneIsTold) {
  const std::string demo = kvtest::ReadBytes(kvtest::DemoProjectPath());
  for (const std::string text : {"d", "D", "Dead", "dead/live loads", "t", "totals"}) {
    SCOPED_TRACE(text);
    const fs::path file = dir / "p.kvw";
    kvtest::WriteBytes(file,
                       Replaced(demo, "jl [load entry]=dead/live", "jl [load entry]=" + text));
    dialogs.tasks.clear();
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(TimesTold("Project data not read | The load entry \"" + text +
                        "\" in the project file is neither \"dead/live\" nor \"total\""),
              1)
        << Said();
    // The loads are read as the demonstration's load lines are written: dead and live parts.
    EXPECT_TRUE(PrjInfo.DeadLive());
    EXPECT_NE(ProjectSettingsDesignFault(), "");
    float value = 0;
    EXPECT_NE(LinkedReactionFault("#1R1D", 3, value), "");
    EXPECT_EQ(value, 0);
    ASSERT_TRUE(ProjectItems().SaveFile(dir / "saved.kvw"));
    EXPECT_EQ(LineStarting(dir / "saved.kvw", "jl "), "jl [load entry]=" + text);
  }
}

// Every key of the project data, given texts that are no value of it (or odd ones that are): each
// is told, naming its field, or read as the file format defines it; none is lost or changed on the
// way back to the file.
TEST_F(ProjectHeaderFields, EveryKeyToldOrReadAndSavedBackAsRead) {
  const std::vector<std::string> texts = {
      std::string(40, '7'),
      "1e400",
      "-1e400",
      "inf",
      "nan",
      "0x10",
      "1e9",
      "-5",
      "3.9",
      "",
      "12abc",
      "1,5",
      "5 kNm",
      std::string(100000, 'x'),
  };
  struct Key {
    const char* prefix; // the line up to its value, as the writer writes it
    const char* field;  // how a value that cannot be read is told; nullptr for a text field
    std::set<std::string> readable; // of the texts above, those that are a value of the setting
  };
  const std::vector<Key> keys = {
      {"jl [load entry]=", "The load entry", {}},
      {"js [project options]=", "The project options", {"", "inf"}},
      {"jqa [QA file]=", "The QA file setting", {}},
      {"jg [print diagrams]=", "The diagrams printed for new beams", {""}},
      {"jt1 [", nullptr, {}},
      {"jt4 [", nullptr, {}},
      {"jn [project note]=", nullptr, {}},
      {"jid [ProjectId]=", nullptr, {}},
  };
  // A project of no items, in the writer's frame.
  const auto project = [](const std::string& line) {
    std::vector<std::string> lines = {
        "\xFA Korvantis 7 project file created 1 Jan 2000 120000 by KV [KV4.53]",
        "{PROJECT DATA}",
        line,
        "{ ITEMS }",
        "{ITEM DATA [0 items] }",
    };
    std::string bytes;
    for (const std::string& l : lines)
      bytes += l + "\r\n";
    return bytes + "- END OF FILE - [" + std::to_string(lines.size() + 1) + " lines written]\r\n";
  };
  for (const Key& k : keys) {
    std::string prefix = k.prefix;
    // A text field's caption is whatever the settings name it: the value follows "]=".
    if (prefix.ends_with("["))
      prefix += "Field]=";
    for (const std::string& text : texts) {
      SCOPED_TRACE(prefix + text.substr(0, 40));
      const fs::path file = dir / "p.kvw";
      kvtest::WriteBytes(file, project(prefix + text));
      dialogs.tasks.clear();
      dialogs.messages.clear();
      ASSERT_TRUE(Load(file));
      const bool told = k.field != nullptr && !k.readable.contains(text);
      EXPECT_EQ(TimesTold("Project data not read"), told ? 1 : 0) << Said().substr(0, 400);
      if (told) {
        EXPECT_EQ(TimesTold(std::string(k.field) + " \""), 1) << Said().substr(0, 400);
      }
      ASSERT_TRUE(ProjectItems().SaveFile(dir / "saved.kvw"));
      const std::string key = prefix.substr(0, prefix.find(' ') + 1);
      const std::string saved = LineStarting(dir / "saved.kvw", key);
      // An empty project id is made afresh, as for a new project.
      if (key == "jid " && text.empty()) {
        EXPECT_TRUE(saved.starts_with("jid [ProjectId]=KV-")) << saved;
        continue;
      }
      const auto eq = saved.find("]=");
      ASSERT_NE(eq, std::string::npos) << saved.substr(0, 80);
      EXPECT_TRUE(saved.substr(eq + 2) == text) << saved.substr(0, 80);
    }
  }
}

} // namespace
