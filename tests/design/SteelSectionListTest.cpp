/*
 * Checks how the steel section list is read from a data file, ordered, searched by name and
 * printed as a table, and what the user is told when reading fails. The list and the settings are
 * shared by the whole program, so the fixture frees the one and resets the other around each test.
 * A test then loads a small fixture file or the full data file and looks at the sections by index,
 * by name or along the chains. A loaded list is not replaced by a second load until
 * FreeSteelSections has run, so the order of loads within a test matters.
 */
#include "design/SteelSectionList.h"

#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "support/IsNear.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"

#include <cmath>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

using kvtest::IsNear;

namespace {

// Every test starts with no sections, start settings and a scripted dialog service; the default
// data file lives in a folder of the test's own unless a test copies one there.
class SteelSectionListTest : public ::testing::Test {
protected:
  // The members are built before this body runs, so programFolder already has a path to hand over
  // and the scripted dialogs already exist when the sections are freed.
  SteelSectionListTest() {
    ResetSettingsToStart(1920, 1080);
    FreeSteelSections();
    SetSteelDataProgramFolder(programFolder.path().string());
  }
  // The list outlives a test, so sections left here would make the next load in the same process
  // keep them instead of reading its own file.
  ~SteelSectionListTest() override {
    FreeSteelSections();
    ResetSettingsToStart(1920, 1080);
  }

  static std::string Fixture(const std::string& name) {
    return kvtest::TestDataPath("design/" + name).string();
  }
  static std::string ShippedDataFile() {
    return kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
  }
  // copy_file throws when the target exists, so a test can call this once only. The target name
  // follows the program folder set in the constructor.
  void InstallDefaultFile() {
    std::filesystem::copy_file(ShippedDataFile(), DefaultSteelDataFileName());
  }
  // Takes the name by value because LoadSteelDataFile may write the default file's name back into
  // its argument. Tests that check this fallback call LoadSteelDataFile directly with a variable
  // of their own.
  void Load(std::string file) { LoadSteelDataFile(file); }

  kvtest::TempDir programFolder;
  kvtest::ScriptedDialogs dialogs;
};

// Collects the names in index order, so a comparison with an expected list checks the sort order
// as well as the content.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (int i = 0; i < SteelSectionCount(); ++i) {
    names.push_back(SteelSectionAt(i)->Name());
  }
  return names;
}

} // namespace

TEST_F(SteelSectionListTest, ReaderKeepsValidLinesOfBothFormsAndDropsTheRest) {
  const std::string setBefore = SettingText(cvSteelSecs);
  // The kept-setting check below needs a text to start with: an empty setting is filled from the
  // file instead.
  ASSERT_FALSE(setBefore.empty());
  Load(Fixture("mixed_sections.dta"));
  ASSERT_TRUE(SteelDataLoaded);
  // Dropped: notes, the 21-item line, the 24-item line without ">", the HE line with a lower-case
  // x, the SFB family, and the second line of 305x165x40 UB.
  EXPECT_EQ(Names(), (std::vector<std::string>{"100x100x5 SHS", "127x76x13 UB", "150x75x18 PFC",
                                               "152x152x30 UC", "168.3x6.3 CHS", "200x100x5 RHS*",
                                               "305x165x40 UB", "HE 200", "IPE 200"}));
  // One letter per class and not per section: the nine sections give eight letters because the two
  // UB sections share the B.
  EXPECT_EQ(SteelSecCodesFound, "BCEHPSTY");
  EXPECT_EQ(SectionClassLetters, SteelSecCodesFound);
  EXPECT_EQ(SettingText(cvSteelSecs), setBefore) << "a setting that is not empty is kept";

  const TBaseStlSection* first = FindSteelSection("305x165x40 UB");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Depth, 303.4f) << "the first line of a designation wins";

  const TBaseStlSection* uc = FindSteelSection("152x152x30 UC");
  ASSERT_NE(uc, nullptr);
  EXPECT_EQ(uc->TorsIdx, 11.1f);
  EXPECT_EQ(uc->CentroidFmWeb, 7.0f);
  // A missing parameter reads as exactly 0, while a 0 written in a 20-item line becomes 0.0000001,
  // so the two cases can be told apart by value.
  EXPECT_EQ(uc->BuckP, 0.0f) << "the 24-item form carries no buckling parameter";
  EXPECT_EQ(first->BuckP, 0.889f);
  EXPECT_EQ(FindSteelSection("100x100x5 SHS")->BuckP, 0.0000001f) << "0 is stored as 0.0000001";

  EXPECT_EQ(FindSteelSection("127x76x13 UB")->RootRad, 7.6f) << "blanks between fields";
  EXPECT_EQ(FindSteelSection("HE 200")->SizeIdx, 200u * 1000000u + 0u + 100u);
  // The lines of a family the reader keeps with more items than their form are told: a "," inside
  // a value would make them so.
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  // Both faulty lines are gathered into one message, each with its line number, its first fields
  // and the count found, so a file with many bad lines still opens one dialog.
  EXPECT_EQ(dialogs.tasks[0].Text,
            "These lines of the steel section data file below have a value that cannot be read or "
            "lies outside the range its meaning allows, or more or fewer items than a section "
            "line has; "
            "their sections are left out:\n"
            "Line 7 (UB,203,133,30): 21 items where a section line has 20 (a \",\" inside a "
            "value?)\n"
            "Line 8 (UB,203,133,25): 24 items where a section line has 20 (a \",\" inside a "
            "value?)");
  // The count shown is that of the sections kept, 9, not that of the lines in the file.
  ASSERT_EQ(dialogs.flashes.size(), 1u);
  EXPECT_EQ(dialogs.flashes[0].Line1, "Steel data loaded");
  EXPECT_EQ(dialogs.flashes[0].Line2, "9 sections");
}

TEST_F(SteelSectionListTest, IndexNumbersFollowCaseInsensitiveNameOrder) {
  Load(ShippedDataFile());
  ASSERT_EQ(SteelSectionCount(), 854);
  // An index just outside either end gives a null pointer, so callers can test the result instead
  // of the range.
  EXPECT_EQ(SteelSectionAt(-1), nullptr);
  EXPECT_EQ(SteelSectionAt(SteelSectionCount()), nullptr);
  for (int i = 0; i < SteelSectionCount(); ++i) {
    const TBaseStlSection* s = SteelSectionAt(i);
    ASSERT_EQ(s->IdxNo(), i);
    EXPECT_EQ(SteelSectionIndex(s->Name()), i) << s->Name();
    if (i > 0) {
      std::string a = SteelSectionAt(i - 1)->Name(), b = s->Name();
      // Both copies are upper-cased before the comparison, as the order ignores case. The cast to
      // unsigned char is needed because toupper is undefined for negative char values.
      for (auto* t : {&a, &b}) {
        for (char& c : *t) {
          c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
      }
      // Strictly less, so this also proves that no two names are equal when case is ignored.
      EXPECT_LT(a, b);
    }
  }
  // The default indexes are positions in the sorted list, so they hold only for the file that is
  // loaded and are checked here by the name they lead to.
  EXPECT_EQ(SteelSectionAt(DefaultBeamSectionIdx)->Name(), "127x76x13 UB");
  EXPECT_EQ(SteelSectionAt(DefaultColumnSectionIdx)->Name(), "152x152x30 UC");
  EXPECT_EQ(SteelSectionAt(FallbackBeamSectionIdx)->Name(), "305x165x40 UB");
  EXPECT_EQ(SectionClassLetters, "BCPRST");
}

TEST_F(SteelSectionListTest, ChainsVisitEverySectionOnceInWeightDepthAndTableOrder) {
  Load(ShippedDataFile());
  ASSERT_TRUE(SteelDataLoaded);
  for (TStlOrder order : {soWeight, soDepth, soTable}) {
    // The set catches a section linked twice into one chain, and its size at the end catches one
    // left out. Together they show that a chain holds the whole list.
    std::set<const TBaseStlSection*> seen;
    const TBaseStlSection* previous = nullptr;
    for (const TBaseStlSection* s = SectionChainHead[order]; s != nullptr; s = s->Next[order]) {
      EXPECT_TRUE(seen.insert(s).second) << "visited twice: " << s->Name();
      if (previous != nullptr) {
        // The keys hold the values to one decimal.
        const auto tenths = [](float v) { return std::lround(v * 10.0); };
        // Compared in tenths because finer differences do not count in the order: areas of 18.74
        // and 18.71 both become 187 and may stand either way round. Table order has no numeric
        // check here and is tested by family below.
        if (order == soWeight) {
          EXPECT_LE(tenths(previous->CSA), tenths(s->CSA)) << s->Name();
        } else if (order == soDepth) {
          // Equal depths are ordered by area, so the first section of a given depth along the
          // chain is also the lightest of that depth.
          EXPECT_TRUE(tenths(previous->Depth) < tenths(s->Depth) ||
                      (tenths(previous->Depth) == tenths(s->Depth) &&
                       tenths(previous->CSA) <= tenths(s->CSA)))
              << previous->Name() << " before " << s->Name();
        }
      }
      previous = s;
    }
    EXPECT_EQ(seen.size(), 854u) << order;
  }
  // Table order: UB, UC, PFC, then CHS, SHS, RHS; within a family by serial size, then weight.
  std::string families;
  std::vector<std::string> firstUBs;
  for (const TBaseStlSection* s = SectionChainHead[soTable]; s != nullptr; s = s->Next[soTable]) {
    // A letter is added only where the family changes, so a family split into two runs would show
    // up as a repeated letter, such as "BCB".
    if (families.empty() || families.back() != s->SecCode()) {
      families += s->SecCode();
    }
    if (firstUBs.size() < 4 && s->SecCode() == 'B') {
      firstUBs.push_back(s->Name());
    }
  }
  EXPECT_EQ(families, "BCPTSR");
  EXPECT_EQ(firstUBs, (std::vector<std::string>{"127x76x13 UB", "152x89x16 UB", "178x102x19 UB",
                                                "203x102x23 UB"}));
}

TEST_F(SteelSectionListTest, FindsASectionByEveryWrittenFormWhateverTheNamingSetting) {
  Load(ShippedDataFile());
  const TBaseStlSection* ub = FindSteelSection("305x165x40 UB");
  const TBaseStlSection* pfc = FindSteelSection("150x75x18 PFC");
  const TBaseStlSection* advance = FindSteelSection("406x140x53 UB");
  ASSERT_NE(ub, nullptr);
  ASSERT_NE(pfc, nullptr);
  ASSERT_NE(advance, nullptr);
  // Run once under each naming setting, with the same pointers expected both times. It holds only
  // references to the locals above, so it has to stay within this test.
  const auto findsAll = [&]() {
    EXPECT_EQ(FindSteelSection("305 x 165 x 40 UB"), ub);
    EXPECT_EQ(FindSteelSection("305x165x40 UKB"), ub);
    EXPECT_EQ(FindSteelSection("305 x 165 x 40 ukb"), ub);
    EXPECT_EQ(FindSteelSection("150 x 75 x 18 UKPFC"), pfc);
    EXPECT_EQ(FindSteelSection("150x75x18 PFC"), pfc);
    EXPECT_EQ(FindSteelSection("152x152x30 UKC"), SteelSectionAt(DefaultColumnSectionIdx));
    EXPECT_EQ(FindSteelSection(advance->LongName() + " #"), advance);
    EXPECT_EQ(FindSteelSection(ub->LongName()), ub);
    // Compares the spaced form with the index lookup of the compact form, and expects null from
    // both if the file has no such section.
    EXPECT_EQ(FindSteelSection("100 x 100 x 5 SHS"),
              SteelSectionIndex("100x100x5 SHS") >= 0
                  ? SteelSectionAt(SteelSectionIndex("100x100x5 SHS"))
                  : nullptr);
    EXPECT_EQ(FindSteelSection("305x165x41 UB"), nullptr);
    EXPECT_EQ(FindSteelSection(""), nullptr);
  };
  findsAll();
  // The naming switched on after the file was read: names change, lookup does not.
  SetSettingFlag(cvAdvanceSections, true);
  // Names are cached in the sections, so changing the setting alone would leave the old ones in
  // place until they are zapped.
  ZapAllSectionNames();
  EXPECT_EQ(ub->Name(), "305x165x40 UKB");
  EXPECT_EQ(pfc->Name(), "150x75x18 UKPFC");
  findsAll();
  EXPECT_EQ(SteelSectionIndex("305x165x40 UKB"), ub->IdxNo());
  EXPECT_TRUE(dialogs.tasks.empty());
}

TEST_F(SteelSectionListTest, FileReadWithUkNamingIsFoundByOlderNames) {
  // The reverse of the test above: the setting is on before the file is read, so the sections get
  // their UK names from the start and the older forms must still find them.
  SetSettingFlag(cvAdvanceSections, true);
  Load(ShippedDataFile());
  const TBaseStlSection* ub = FindSteelSection("305x165x40 UB");
  ASSERT_NE(ub, nullptr);
  EXPECT_EQ(ub->Name(), "305x165x40 UKB");
  EXPECT_EQ(SteelSectionAt(DefaultBeamSectionIdx)->Name(), "127x76x13 UKB");
  SetSettingFlag(cvAdvanceSections, false);
  ZapAllSectionNames();
  EXPECT_EQ(FindSteelSection("305x165x40 UKB"), ub);
  EXPECT_EQ(ub->Name(), "305x165x40 UB");
}

TEST_F(SteelSectionListTest, SectionTableListsOneClassInTheChosenOrder) {
  Load(ShippedDataFile());
  const std::string header = "Sec|D|B|Wt|T|t|r|d|ix|iy|Ix|Iy|Sx|Zx|CSA";
  EXPECT_EQ(SectionTableText('E', 1), std::vector<std::string>{header}) << "IPE not in the file";
  EXPECT_EQ(SectionTableText('P', 4), std::vector<std::string>{header}) << "no such order";
  const auto byWeight = SectionTableText('P', 1);
  // The header and 16 channels. The counts below include the header line in the same way.
  ASSERT_EQ(byWeight.size(), 17u);
  EXPECT_EQ(byWeight[0], header);
  EXPECT_EQ(byWeight[1],
            "100 x 50 x 10 PFC|100.0|50.0|10.2|8.5|5.0|9.0|65.0|4.00|1.58|208|32.3|48.9|41.5|13.0");
  EXPECT_EQ(SectionTableText('P', 2).size(), 17u);
  EXPECT_EQ(SectionTableText('T', 3).size(), 176u);
}

TEST_F(SteelSectionListTest, MissingFileRetriesWithTheDefaultFileWhenThereIsOne) {
  // Kept in a variable because the load may replace it with the default file's name, and the later
  // calls rely on that change.
  std::string name = (programFolder / "missing.dta").string();
  LoadSteelDataFile(name);
  EXPECT_FALSE(SteelDataLoaded);
  EXPECT_EQ(name, (programFolder / "missing.dta").string()) << "no default file to fall back on";
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Error loading steel section data");
  EXPECT_EQ(dialogs.tasks[0].Text,
            "The file shown below was not found.The data file name can be changed in the "
            "Configuration, User Setup dialog.");
  EXPECT_EQ(dialogs.tasks[0].Footer, name);

  InstallDefaultFile();
  // This call only reports the failure and rewrites the name. The caller has to load again with
  // the new name to get sections, which the third call does.
  LoadSteelDataFile(name);
  EXPECT_FALSE(SteelDataLoaded) << "no sections are read in the call that found no file";
  EXPECT_EQ(name, DefaultSteelDataFileName());
  ASSERT_EQ(dialogs.tasks.size(), 2u);
  EXPECT_EQ(dialogs.tasks[1].Text, "The file shown below was not found. Retrying using file " +
                                       DefaultSteelDataFileName());
  LoadSteelDataFile(name);
  EXPECT_TRUE(SteelDataLoaded);
  EXPECT_EQ(SteelSectionCount(), 854);
}

TEST_F(SteelSectionListTest, FileWithoutSectionsIsReportedAndLeavesNoSections) {
  std::string name = Fixture("no_sections.dta");
  LoadSteelDataFile(name);
  EXPECT_FALSE(SteelDataLoaded);
  EXPECT_EQ(SteelSectionCount(), 0);
  // Its UB line lacks the last of its 20 items: told first, as a section line cut short.
  ASSERT_EQ(dialogs.tasks.size(), 3u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Steel section data file");
  EXPECT_THAT(dialogs.tasks[0].Text,
              ::testing::EndsWith("\nLine 2 (UB,305,165,40): 19 items where a section line has "
                                  "20: the centroid distance or a field before it is missing"));
  EXPECT_EQ(dialogs.tasks[1].Title, "Steel data file error");
  EXPECT_EQ(dialogs.tasks[1].Text, "This file does not contain valid steel data");
  EXPECT_EQ(dialogs.tasks[1].Footer, "File: " + name);
  EXPECT_EQ(dialogs.tasks[2].Title, "Error loading steel section data");
  EXPECT_EQ(dialogs.tasks[2].Text,
            "The file shown below was found but contains no valid data. The data file name can "
            "be changed in the Configuration, User Setup dialog.");
  // With an empty list the default index is -1, for which SteelSectionAt gives null, so code using
  // the default must expect no section.
  EXPECT_EQ(DefaultBeamSectionIdx, -1);

  InstallDefaultFile();
  LoadSteelDataFile(name);
  EXPECT_EQ(name, DefaultSteelDataFileName());
  EXPECT_EQ(dialogs.tasks.back().Text,
            "The file shown below was found but contains no valid data. Retrying using file " +
                DefaultSteelDataFileName());
}

TEST_F(SteelSectionListTest, FileIsReadOnlyOncePerRunAndFillsAnEmptySectionTypeSetting) {
  // The setting is emptied first because only then does a load write the classes it found into it.
  SetSettingText(cvSteelSecs, "");
  Load(Fixture("mixed_sections.dta"));
  EXPECT_EQ(SettingText(cvSteelSecs), "BCEHPSTY");
  ASSERT_EQ(SteelSectionCount(), 9);
  // The second load must leave the 9 sections alone. Had it read the full file, the count would be
  // 854.
  Load(ShippedDataFile());
  EXPECT_EQ(SteelSectionCount(), 9);
}

TEST_F(SteelSectionListTest, ReadsUtf8AndUtf16FilesWithAByteOrderMark) {
  const std::string line = "UB,305,165,40,303.4,165,6,10.2,8.9,265.2,51.3,8500,764,12.9,3.86,"
                           "560,623,0.889,31,0\r\n";
  // The little-endian byte order mark. The line is plain ASCII, so each character becomes its own
  // byte followed by a zero byte: "U" is 55 00 in hex.
  std::string utf16 = "\xFF\xFE";
  for (char c : line) {
    utf16 += c;
    utf16 += '\0';
  }
  for (const std::string& bytes : {"\xEF\xBB\xBF" + line, utf16}) {
    // Without this the second pass would keep the section of the first, and the UTF-16 bytes would
    // never be read.
    FreeSteelSections();
    const auto file = programFolder / "bom.dta";
    kvtest::WriteBytes(file, bytes);
    Load(file.string());
    ASSERT_EQ(SteelSectionCount(), 1);
    EXPECT_EQ(SteelSectionAt(0)->Name(), "305x165x40 UB");
  }
}

TEST_F(SteelSectionListTest, ReportsTheProgressOfReading) {
  std::vector<int> steps;
  std::string shown;
  int closed = 0;
  std::vector<int> breaths;
  // The callbacks write to locals of this test, so they are replaced by empty ones before the test
  // ends. ProcessMessages notes how many steps had been made when it was called.
  SetSteelReaderProgress(
      {.Show = [&](const std::string& text, int max) { shown = text + ":" + std::to_string(max); },
       .Step = [&](int position) { steps.push_back(position); },
       .ProcessMessages = [&]() { breaths.push_back(static_cast<int>(steps.size())); },
       .Close = [&]() { ++closed; }});
  struct Recorder : TMainMsgHandler {
    std::vector<std::pair<std::intptr_t, std::intptr_t>> progress;
    std::intptr_t HandleMainMessage(unsigned Msg, std::intptr_t WParam,
                                    std::intptr_t LParam) override {
      if (Msg == 2366) { // WM_SETPROGRESS
        progress.emplace_back(WParam, LParam);
      }
      return 0;
    }
  } mainWindow;
  // The handler is a local object, so the previous one is kept and put back right after the load,
  // before any check can leave the test early.
  TMainMsgHandler* previous = SetMainWindow(&mainWindow);
  const std::string file = Fixture("mixed_sections.dta");
  Load(file);
  SetMainWindow(previous);
  SetSteelReaderProgress({});
  // One message for each of the 17 lines and a last one that sets the bar back. Positions count
  // from 0, so the last line is sent as 16 of 17.
  ASSERT_EQ(mainWindow.progress.size(), 18u);
  EXPECT_EQ(mainWindow.progress[16], std::make_pair(std::intptr_t{16}, std::intptr_t{17}));
  EXPECT_EQ(mainWindow.progress.back(), std::make_pair(std::intptr_t{0}, std::intptr_t{100}));
  EXPECT_EQ(shown, "Reading " + file + ":17");
  ASSERT_EQ(steps.size(), 17u);
  EXPECT_EQ(steps.back(), 16);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(breaths, std::vector<int>{0}) << "17 lines: once, before the first";
}
