// Columns and posts of a project whose load entry cannot be read: their loads were read under it,
// so none is designed with the default, even one whose loads are all its own; each names the fault
// on its sheet and gives no reaction to a later item. Setting the load entry designs them again.
#include "columns/BaseColumn.h"
#include "projects/ItemCalc.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"
#include "support/CoreSession.h"
#include "support/Lines.h"
#include "support/RoundTrip.h"
#include "support/WholeProjectFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// The refused load entry stays among the project settings read until the next project is opened
// or made: forgotten here, so that a later test that makes items without opening one is not kept
// from designing them.
class UnreadableLoadEntryColumns : public WholeProjectFixture {
protected:
  void TearDown() override {
    ForgetProjectSettingsRead();
    WholeProjectFixture::TearDown();
  }
};

using kvtest::Joined;

void Replace(std::string& Bytes, const std::string& From, const std::string& To) {
  const auto at = Bytes.find(From);
  ASSERT_NE(at, std::string::npos) << From;
  Bytes.replace(at, From.size(), To);
}

float Reaction(std::string ref) {
  return LinkedReactionValue(ref);
}

TEST_F(UnreadableLoadEntryColumns, ColumnsAndPostsAreNotDesignedWithAGuess) {
  kvtest::TempDir dir;
  const fs::path file = kvtest::CopyDemoProject(dir.path());
  std::string bytes = kvtest::ReadBytes(file);
  Replace(bytes, "jl [load entry]=dead/live", "jl [load entry]=12abc");
  // The column's and the post's reactions of beams made loads of their own: every load is the
  // member's, so none waits for another item.
  Replace(bytes, "ald [dead]=#3R2D", "ald [dead]=12");
  Replace(bytes, "all [live]=#3R2L", "all [live]=9");
  Replace(bytes, "tld [dead]=#4R1D", "tld [dead]=3");
  Replace(bytes, "tll [live]=#4R1L", "tll [live]=2");
  kvtest::WriteBytes(file, bytes);
  ASSERT_TRUE(Load(file));
  ASSERT_EQ(ProjectItems().Count(), 9);
  const std::string fault = ProjectSettingsDesignFault();
  ASSERT_NE(fault, "");
  ASSERT_NE(fault.find("\"12abc\""), std::string::npos) << fault;
  for (const int id : {7, 8}) { // C1, P1
    SCOPED_TRACE("Item " + std::to_string(id));
    auto* item = dynamic_cast<TBaseColumn*>(ItemId(id));
    ASSERT_NE(item, nullptr);
    item->Refresh(0);
    EXPECT_FALSE(item->Designed());
    EXPECT_EQ(item->NotDesignedReasons(), std::vector<std::string>{"Data incomplete: " + fault});
    const std::string shown = Joined(item->DispLines);
    const std::string printed = Joined(item->GetPrintLines(item->DefPrint()));
    EXPECT_NE(shown.find(fault), std::string::npos) << shown;
    EXPECT_NE(printed.find(fault), std::string::npos) << printed;
    TStrings summary;
    item->AddSummaryLines(summary);
    EXPECT_NE(Joined(summary).find("NOT DESIGNED"), std::string::npos) << Joined(summary);
    // A later item takes no reaction of it, whole or in parts.
    for (const char* part : {"", "D", "L"})
      EXPECT_TRUE(std::isnan(Reaction("#" + std::to_string(id) + "R1" + part))) << part;
    TDurValueArray given;
    item->FillReacts(1, given);
    EXPECT_TRUE(std::isnan(given.GetDurVal(duTotal)));
  }

  // Once the load entry is set (Project Details accepted), the same members are designed from the
  // loads they hold.
  PrjInfo.LoadEntry = leDeadLive;
  ProjectSettingsSet();
  ASSERT_EQ(ProjectSettingsDesignFault(), "");
  for (const int id : {7, 8}) {
    SCOPED_TRACE("Item " + std::to_string(id));
    auto* item = dynamic_cast<TBaseColumn*>(ItemId(id));
    item->SetEdited(true);
    item->Refresh(0);
    EXPECT_TRUE(item->Designed()) << item->NotDesignedText();
    EXPECT_EQ(Joined(item->DispLines).find("The load entry"), std::string::npos);
    EXPECT_GT(Reaction("#" + std::to_string(id) + "R1"), 0.0f);
  }
}

// The loads are read as the file's own load lines are written while its load entry cannot be read;
// a load line that no item reads (one outside any item's block, a column's before its first
// load name, a load of 0) is not saved, so it must not decide how the loads are read: the saved
// file, reopened, would read them the other way and save other lines (a post's totals relabelled as
// dead, a column's base plate factor gained). So is a load the line that starts its block again
// drops.
TEST_F(UnreadableLoadEntryColumns, LoadLinesNoItemReadsDoNotChangeTheSavedFile) {
  // The two saves are compared byte for byte: the time of saving is not theirs to differ by.
  kvtest::FixUserAndClock();
  const std::string post = "Item 1=Post or stud\ntj [location]=P1\ntl [length]=2.400\n"
                           "tln [load name]=Roof\ntld [total]=12\ntlo [offset]=\n"
                           "tlp [position]=A\ntb [width]=100\ntd [depth]=100\n";
  const std::string column = "Item 1=A column: C1\naj [location]=C1\n";
  const struct {
    const char* Name;
    std::string Lines;
    int Items;
  } cases[] = {
      {"post after a live line before any item", "aln [load name]=Floor\nall [live]=5\n" + post, 1},
      {"column after an empty live line before any item", "all=\n" + column, 1},
      {"column whose live line comes before its load name", column + "all [live]=5\n", 1},
      // What follows the end line is dropped up to the next item line.
      {"post before a column whose live line follows the end line",
       post + column + "aln [load name]=Floor\n- END OF FILE -\nall [live]=5\n", 2},
      // A load of 0 is no load: its row is dropped and not saved.
      {"column whose only live load is 0", column + "aln [load name]=Roof\nall [live]=0.00\n", 1},
      // The line that starts a column's block again drops the loads read before it.
      {"column whose live load comes before the line that starts it again",
       column + "aln [load name]=Roof\nall [live]=5\naz\n", 1},
      {"beam whose live load comes before the line that starts it again",
       "Item 1=Steel beam: B1\nlz\nL: [span]=4.000\nld1UL [new load]\nld1w1 [load]=5\nlz\n"
       "L: [span]=4.000\nbb1t [bearing type]=2 [padstone]\nbb1m [masonry desc]=20000_7.00_000\n"
       "bb1s [masonry strength]=0.817\nbb1w [width]=100\nbb1l [length]=1000\n"
       "bb1p [pad ht]=500\nbb1u [unreinf]=1\n",
       1},
      // A start line that carries a value is told and kept, and drops nothing.
      {"beam whose live load comes before a damaged start line",
       "Item 1=Steel beam: B1\nlz\nL: [span]=4.000\nld1UL [new load]\nld1w1 [load]=5\n"
       "lz [x]=1\nbb1t [bearing type]=2 [padstone]\nbb1m [masonry desc]=20000_7.00_000\n"
       "bb1s [masonry strength]=0.817\nbb1w [width]=100\nbb1l [length]=1000\n"
       "bb1p [pad ht]=500\nbb1u [unreinf]=1\n",
       1},
      {"post whose only live load is 0",
       "Item 1=Post or stud\ntj [location]=P1\ntl [length]=2.400\ntln [load name]=Roof\n"
       "tll [live]= 0\ntlo [offset]=\ntlp [position]=A\ntb [width]=100\ntd [depth]=100\n",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    kvtest::TempDir dir;
    const fs::path file = dir.path() / "p.kvw", saved = dir.path() / "saved.kvw",
                   again = dir.path() / "again.kvw";
    kvtest::WriteBytes(file, "\xfa\n{Version 7.21}\njl [load entry]=totals\n" + c.Lines +
                                 "- END OF FILE -\n");
    ASSERT_TRUE(kvtest::OpenAsTheProgramDoes(file));
    ASSERT_EQ(ProjectItems().Count(), c.Items);
    ASSERT_NE(ProjectSettingsDesignFault(), "");
    ASSERT_TRUE(ProjectItems().SaveFile(saved));
    ASSERT_TRUE(kvtest::OpenAsTheProgramDoes(saved));
    ASSERT_TRUE(ProjectItems().SaveFile(again));
    const std::string first = kvtest::ReadBytes(saved), second = kvtest::ReadBytes(again);
    EXPECT_EQ(kvtest::FirstDifference(first, second), "none");
    EXPECT_NE(first.find("jl [load entry]=totals\r\n"), std::string::npos) << first;
  }
}

} // namespace
