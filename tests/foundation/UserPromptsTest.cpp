// The rules of the user initials, the user documents, the copy allocations, the start-here prompts
// and the project-extension texts.
#include "foundation/UserPrompts.h"

#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Records what the prompts post to the main window.
class RecordingMainWindow : public TMainMsgHandler {
public:
  // SetMainWindow hands back the handler it replaces. The destructor puts that one back, so no
  // pointer to this local object outlives the test.
  RecordingMainWindow() : previous_(SetMainWindow(this)) {}
  ~RecordingMainWindow() override { SetMainWindow(previous_); }
  std::intptr_t HandleMainMessage(unsigned Msg, std::intptr_t WParam, std::intptr_t) override {
    posted.emplace_back(Msg, WParam);
    return 0;
  }
  std::vector<std::pair<unsigned, std::intptr_t>> posted;

private:
  TMainMsgHandler* previous_;
};

} // namespace

TEST(UserInitials, TypingKeepsCapitalsMcDashAndPlusOnly) {
  // Letters come out as capitals except the c in a leading Mc: "mcd" gives "McD", but "MC" typed
  // in capitals stays as it is. Digits, dots, spaces and the accented letter are dropped, so "é z"
  // leaves "Z".
  struct Row {
    const char* Typed;
    const char* Shown;
  } const Rows[] = {
      {"mcd", "McD"}, {"a1q", "AQ"},    {"j.s", "JS"},  {"MC", "MC"},
      {"cm", "CM"},   {"a-b+", "A-B+"}, {"Mcc", "McC"}, {"é z", "Z"},
  };
  for (const Row& r : Rows)
    EXPECT_EQ(FilterInitialsTyping(r.Typed), r.Shown) << r.Typed;
}

TEST(UserInitials, DialogStartsWithoutQuestionMarksAndStatusModuloThree) {
  EXPECT_EQ(InitialsForDialog("A?B"), "AB");
  EXPECT_EQ(InitialsForDialog("ABCDEF"), "ABCD");
  EXPECT_EQ(InitialsForDialog("??"), "");
  EXPECT_EQ(StatusForDialog(5), 2);
  EXPECT_EQ(StatusForDialog(3), 0);
  // The result stays in 0 to 2 for a negative status as well. The C++ remainder -1 % 3 would be
  // -1, so % alone does not give this 2.
  EXPECT_EQ(StatusForDialog(-1), 2);
}

TEST(UserInitials, ChangeOnlyWhenConfirmedAndZZZIsRefused) {
  kvtest::ScriptedDialogs dialogs;
  std::string initials = "A?B";
  int status = 5;
  // No answer is scripted yet, so the dialog counts as closed. Both arguments keep their raw
  // values, although the dialog itself was given the cleaned "AB" and 5 modulo 3 = 2.
  EditUserInitials(initials, status); // closed without OK
  EXPECT_EQ(initials, "A?B");
  EXPECT_EQ(status, 5);
  ASSERT_EQ(dialogs.initialsAsked.size(), 1u);
  EXPECT_EQ(dialogs.initialsAsked[0], std::make_pair(std::string("AB"), 2));

  dialogs.AnswerInitials("CD", 1);
  EditUserInitials(initials, status);
  EXPECT_EQ(initials, "CD");
  EXPECT_EQ(status, 1);

  // "ZZZ" is refused with a warning that says what is allowed, and asked for again: the
  // initials never become ZZZ.
  dialogs.AnswerInitials("ZZZ", 0);
  // The queued answers are used up in order within one call: two refusals, then "EF".
  dialogs.AnswerInitials("ZZZ", 2);
  dialogs.AnswerInitials("EF", 2);
  // Counted before the call, because the two earlier edits have already added their own entries.
  const std::size_t asked = dialogs.initialsAsked.size();
  EditUserInitials(initials, status);
  EXPECT_EQ(initials, "EF");
  EXPECT_EQ(status, 2);
  ASSERT_EQ(dialogs.initialsAsked.size(), asked + 3);
  // After a refusal the dialog starts empty instead of offering the refused text again.
  EXPECT_EQ(dialogs.initialsAsked[asked + 1].first, "");
  // One warning for each refused "ZZZ"; the earlier edits gave none.
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].Kind, mtWarning);
  EXPECT_NE(dialogs.messages[0].Msg.find("capital letters A to Z"), std::string::npos);

  // Closed without initials after a refusal: nothing is taken.
  dialogs.AnswerInitials("ZZZ", 1);
  // Only one answer is queued, so the second asking finds none and counts as closed. The status 1
  // that came with the refused initials is dropped together with them.
  EditUserInitials(initials, status);
  EXPECT_EQ(initials, "EF");
  EXPECT_EQ(status, 2);
}

TEST(StartHere, EachButtonPostsItsRequestAndTheBoxTurnsThePromptOff) {
  // Open and reload post the same message 2091 and differ only in WParam, 0 or 1. Close posts
  // nothing, yet its check box still takes effect.
  struct Row {
    int Result;
    bool DontShow;
    std::vector<std::pair<unsigned, std::intptr_t>> Posted;
  } const Rows[] = {
      {StartHereOpen, false, {{2091u, 0}}},
      {StartHereNew, true, {{2090u, 0}}},
      {StartHereReload, false, {{2091u, 1}}},
      {StartHereClose, true, {}},
  };
  for (const Row& r : Rows) {
    // A new recorder for each row, so that posted holds the messages of this row alone.
    RecordingMainWindow main;
    kvtest::ScriptedDialogs dialogs;
    // Switched on again for each row, since a row with DontShow leaves the flag off.
    SetSettingFlag(cvShowStartupDlg, true);
    dialogs.AnswerStartHere(r.Result, r.DontShow);
    EXPECT_TRUE(ShowStartHereDialog("DEMO.kvw"));
    // The requests are posted, not handled inside the dialog call, so they must be dispatched
    // before posted is compared.
    DispatchPostedMessages();
    EXPECT_EQ(main.posted, r.Posted) << r.Result;
    EXPECT_EQ(SettingFlag(cvShowStartupDlg), !r.DontShow) << r.Result;
    EXPECT_EQ(dialogs.startHereAsked, std::vector<std::string>{"DEMO.kvw"});
  }
}

TEST(StartHere, NotShownChangesNothing) {
  RecordingMainWindow main;
  kvtest::ScriptedDialogs dialogs;
  SetSettingFlag(cvShowStartupDlg, true);
  // With no scripted answer the prompt reports false, and neither a message nor a change of the
  // flag may follow.
  EXPECT_FALSE(ShowStartHereDialog(""));
  DispatchPostedMessages();
  EXPECT_TRUE(main.posted.empty());
  EXPECT_TRUE(SettingFlag(cvShowStartupDlg));
}

TEST(UserDocuments, TitledRowsMoveUpAndUntitledRowsAreDropped) {
  std::vector<TUserDocument> rows(20);
  rows[2] = {"Steel guide", "/docs/guide.pdf"};
  rows[4] = {"", "/docs/lost.pdf"}; // a file without a title is lost
  rows[6] = {"Tables", "https://example.org/tables"};
  // This old entry lies beyond the two that are stored. It must be gone afterwards, which shows
  // that the store clears the unused slots as well as filling the first ones.
  ConfigShared.UserDocuments[5] = {"Old", "/old.pdf"};
  StoreUserDocuments(rows);
  EXPECT_EQ(ConfigShared.UserDocuments[0].Title, "Steel guide");
  EXPECT_EQ(ConfigShared.UserDocuments[0].File, "/docs/guide.pdf");
  EXPECT_EQ(ConfigShared.UserDocuments[1].Title, "Tables");
  EXPECT_EQ(ConfigShared.UserDocuments[1].File, "https://example.org/tables");
  for (std::size_t i = 2; i < ConfigShared.UserDocuments.size(); ++i) {
    EXPECT_TRUE(ConfigShared.UserDocuments[i].Title.empty()) << i;
    EXPECT_TRUE(ConfigShared.UserDocuments[i].File.empty()) << i;
  }
}

TEST(UserDocuments, OnlyWebAddressesAndPlainLocalFilesOpen) {
  namespace fs = std::filesystem;
  kvtest::TempDir dir;
  const fs::path doc = dir / "notes.pdf";
  const fs::path script = dir / "run.sh";
  const fs::path launcher = dir / "app.desktop";
  for (const fs::path& p : {doc, script, launcher})
    std::ofstream(p) << "x";
  // Only the script gets the execute bit. The launcher has none and holds the same "x" as
  // notes.pdf, so it is its name that makes it a Program.
  fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
  // The web scheme is matched in either case, and a folder counts as Local. An empty entry is
  // treated like a file that does not exist. Other schemes are refused, file: included, even
  // though plain local paths open.
  struct Row {
    std::string File;
    TDocumentOpen Expected;
  } const Rows[] = {
      {"https://example.org/a.pdf", TDocumentOpen::Web},
      {"HTTP://example.org", TDocumentOpen::Web},
      {doc.string(), TDocumentOpen::Local},
      {dir.path().string(), TDocumentOpen::Local},
      {(dir / "missing.pdf").string(), TDocumentOpen::Missing},
      {"", TDocumentOpen::Missing},
      {script.string(), TDocumentOpen::Program},
      {launcher.string(), TDocumentOpen::Program},
      {"javascript:alert(1)", TDocumentOpen::Refused},
      {"file:///etc/passwd", TDocumentOpen::Refused},
  };
  for (const Row& r : Rows)
    EXPECT_EQ(ClassifyUserDocument(r.File), r.Expected) << r.File;
}

TEST(CopyAllocations, StoredInOrder) {
  // The empty third text keeps its place: "d" must still arrive in cvCopyAlloc4 and not move up,
  // unlike the untitled rows of the user documents.
  const std::array<std::string, 8> texts = {"a", "b", "",  "d",
                                            "e", "f", "g", "twenty characters!!"};
  StoreCopyAllocations(texts);
  EXPECT_EQ(SettingText(cvCopyAlloc1), "a");
  EXPECT_EQ(SettingText(cvCopyAlloc4), "d");
  EXPECT_EQ(SettingText(cvCopyAlloc8), "twenty characters!!");
  EXPECT_EQ(CopyAllocations(), texts);
}

TEST(ProjectExtensions, RegisterHintAndBackupExtensions) {
  EXPECT_EQ(RegisterExtensionsHint("kvw"), "Associate kvw extension with Korvantis 7");
  // The space after the first semicolon is not carried into the text. Commas separate the names up
  // to the last, which follows "and"; a single name takes the singular "extension".
  EXPECT_EQ(RegisterExtensionsHint("kvw; kv7;prj"),
            "Associate kvw, kv7 and prj extensions with Korvantis 7");
  EXPECT_EQ(RegisterExtensionsHint("kvw;kv7"), "Associate kvw and kv7 extensions with Korvantis 7");
  // The first character of each extension is replaced by "~", so the length stays the same: "kvw"
  // becomes "~vw".
  EXPECT_EQ(BackupExtensions("kvw;kv7;prj"), "~vw;~v7;~rj");
  EXPECT_EQ(BackupExtensions("kvw"), "~vw");
}

TEST(SetupFileReport, IniExtractListsBothSectionsSorted) {
  kvtest::TempDir dir;
  const std::string file = (dir / "user.ini").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the report reads it.
  std::ofstream(file) << "[Korvantis 7]\nZeta=1\nAlpha=2\n[QRA]\nWeb site=x\n[Other]\nHidden=3\n";
  // [QRA] comes first although the file has it second, and Alpha comes before Zeta although it was
  // written after it. [Other] and its key must not appear.
  const std::vector<std::string> expected = {"Korvantis 7 release 7.21",
                                             "",
                                             " Extract from file " + file + "  1 Jan 2026 10:00",
                                             "",
                                             "[QRA]",
                                             "",
                                             "Web site=x",
                                             "",
                                             "[Korvantis 7]",
                                             "",
                                             "Alpha=2",
                                             "Zeta=1"};
  EXPECT_EQ(IniFileReportLines(file, "7.21", "1 Jan 2026 10:00"), expected);
  // A file that cannot be found raises an error instead of giving an empty report.
  EXPECT_THROW(DataFileReportLines((dir / "none").string(), "Steel data file", "7.21", "today"),
               std::runtime_error);
}
