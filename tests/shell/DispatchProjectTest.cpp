// Requests about the project, the program and its settings, and the dispatch rules.
#include "DispatchTestSupport.h"
#include "foundation/Evaluator.h"
#include "foundation/Settings.h"
#include "projects/Brand.h"
#include "support/TestData.h"

#include <fstream>

using namespace dispatchtest;

namespace {

// Covers requests about the project file and its details, printing, progress and the catalogue,
// together with the way messages are sent, posted and dispatched. A sent request has taken effect
// when Send returns, but a posted one waits for DispatchPostedMessages, so checks on the modified
// flag after a correction have to run the queue first. The host and the dialogs are fakes that
// record what reached them, and the tests read those records.
class ProjectMessages : public DispatchTest {};

TEST_F(ProjectMessages, NumbersWithoutHandlerOrWithEmptyHandlerAnswerZeroAndDoNothing) {
  // 2293 is a project manager request and does nothing here because no project manager exists.
  // 2060 has no handler at all, yet both answer 0 in the same way.
  for (unsigned n : {2057u, 2060u, 2062u, 2089u, 2114u, 2169u, 2266u, 2268u, 2347u, 2364u, 2367u,
                     2109u, 2129u, 2293u, 2100u, 2370u + 1}) {
    SetMainMailbox("kept");
    EXPECT_EQ(Send(n, 3, 4), 0) << n;
    EXPECT_EQ(TakeMainMailbox(), "kept") << n;
  }
  EXPECT_TRUE(host.log.empty());
  EXPECT_FALSE(dispatcher.Handles(2060));
  EXPECT_TRUE(dispatcher.Handles(WM_GETBMAT));
}

TEST_F(ProjectMessages, TextRequestsFillTheMailbox) {
  PrjInfo.Field[2] = "Client: Acme";
  SetSettingText(cvProjectField3, "Job no.");
  host.projectFile = "/home/eng/jobs/House 12.kvp";
  struct Row {
    unsigned msg;
    std::intptr_t w;
    std::string text;
    std::intptr_t result;
  };
  const Row rows[] = {
      {WM_GETPROGRAMTITLE, 0, "Korvantis 7", 0},
      {WM_GETPROGRAMVERSION, 0, "Korvantis " + BuildBrand().VerStr, 0},
      {WM_GETPROJECTFILE, 0, "/home/eng/jobs/House 12.kvp", 0},
      {WM_GETPROJECTNAME, 0, "House 12.kvp", 0},
      {WM_GETPROJECTFIELD, 2, "Client: Acme", 2},
      {WM_GETPROJECTFIELD, 5, "", 5}, // outside 1-4: emptied, answers wParam
      {WM_GETPROJECTFIELD, 0, "", 0},
      {WM_GETPROJECTFIELDNAME, 3, "Job no.", 0},
      {WM_GETPROJECTFIELDNAME, 7, "", 0},
  };
  for (const Row& r : rows) {
    // Field 5 and field name 7 must come back empty, so the old text would show that the handler
    // had left the mailbox alone.
    SetMainMailbox("stale");
    std::string text;
    EXPECT_EQ(SendMainMsgGetStr(r.msg, r.w, text), r.result) << r.msg << " " << r.w;
    EXPECT_EQ(text, r.text) << r.msg << " " << r.w;
  }
  host.projectFile.clear();
  EXPECT_EQ(SendGetStr(WM_GETPROJECTNAME), "");
}

TEST_F(ProjectMessages, DeadLiveFlagAndStatusPanel) {
  EXPECT_EQ(Send(WM_GETPROJECTDLFLAG), 0);
  Send(WM_SHOWDLMODE);
  EXPECT_EQ(host.status2, "Total");
  PrjInfo.LoadEntry = leDeadLive;
  EXPECT_EQ(Send(WM_GETPROJECTDLFLAG), 1);
  Send(WM_SHOWDLMODE);
  EXPECT_EQ(host.status2, "D+L");
}

TEST_F(ProjectMessages, CommandsReachTheHost) {
  struct Row {
    unsigned msg;
    std::string logged;
  };
  // The entry for WM_CLEARPROJECTFILE ends in a space because clearing means setting an empty file
  // name.
  const Row rows[] = {
      {WM_CLOSEMAIN, "PostClose"},
      {WM_FILENEW, "FileNew"},
      {WM_PROJECTDETAILS, "ProjectDetails"},
      {WM_REBUILDREOPEN, "RebuildReopen"},
      {WM_SAVEMAINSETTINGS, "SaveMainSettings"},
      {WM_FILESAVE, "FileSave"},
      {WM_CLEARPROJECTFILE, "SetProjectFile "},
      {WM_PRINT, "Print"},
      {WM_EXITSIZEMOVE, "ExitSizeMove"},
      {WM_DROPFILES, "FilesDropped"},
  };
  for (const Row& r : rows) {
    host.log.clear();
    EXPECT_EQ(Send(r.msg), 0) << r.msg;
    EXPECT_TRUE(host.Logged(r.logged)) << r.msg;
  }
}

TEST_F(ProjectMessages, ModifiedAndSavedMarksAlsoWhenPosted) {
  PostToMainWindow(WM_PROJECTMODIFIED, 442, 0);
  EXPECT_FALSE(host.modified);
  DispatchPostedMessages();
  EXPECT_TRUE(host.modified);
  Send(WM_PROJECTSAVED);
  EXPECT_FALSE(host.modified);
}

// The evaluator stores the user's correction in the caller's text, which is the item's own: the
// project then holds data its file lacks, and Close must ask before discarding it.
TEST_F(ProjectMessages, ACorrectedExpressionMarksTheProjectModified) {
  std::string typed = "2*/3";
  dialogs.AnswerCorrection("2*3");
  EXPECT_EQ(EvalExpr(typed, 20, "Beam 1: load"), 6.0);
  EXPECT_EQ(typed, "2*3");
  // The evaluator's notice is posted, not sent, so the flag changes only once the queue has run.
  DispatchPostedMessages();
  EXPECT_TRUE(host.modified);

  host.modified = false;
  std::string valid = "3 x 2";
  EXPECT_EQ(EvalExpr(valid, 20, "Beam 1: load"), 6.0);
  DispatchPostedMessages();
  EXPECT_FALSE(host.modified) << "an expression that needed no correction changes nothing";
  EXPECT_EQ(dialogs.corrections.size(), 1u);
}

// Cancel gives no value: the text stays as typed (even after a first correction that was still
// faulty), nothing marks the project changed, and the caller learns which item and field it was.
TEST_F(ProjectMessages, ACancelledCorrectionLeavesTheTextAndTheProjectAsTheyWere) {
  const std::string context = "Beam 2, bearing R1: additional dead load";
  std::string typed = "2*/3 kN and more";
  // 5/0 is itself faulty, so the user is asked a second time and then cancels; that makes the two
  // recorded corrections checked below.
  dialogs.AnswerCorrection("5/0");
  dialogs.CancelCorrection();
  // A try block serves here rather than EXPECT_THROW because the context and text held by the
  // exception have to be read. The failure line reports an evaluation that returns normally.
  try {
    (void)EvalExpr(typed, 8, context, euKN);
    ADD_FAILURE() << "a cancelled correction gave a value";
  } catch (const EExprCancelled& e) {
    EXPECT_EQ(e.Context(), context);
    EXPECT_EQ(e.Expr(), "2*/3 kN and more");
    EXPECT_NE(std::string(e.what()).find(context + " \"2*/3 kN and more\""), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(typed, "2*/3 kN and more");
  ASSERT_EQ(dialogs.corrections.size(), 2u);
  EXPECT_EQ(dialogs.corrections[0].Context, context);
  EXPECT_EQ(dialogs.corrections[1].Context, context);
  DispatchPostedMessages();
  EXPECT_FALSE(host.modified);
}

TEST_F(ProjectMessages, FileOpenTakesAHistoryEntryOnlyWithinTheHistory) {
  host.history = 3;
  // History entries count from 1, so with a history of 3 the values 1 and 3 open a file, while 0
  // and 4 fall back to the dialog.
  const std::pair<std::intptr_t, std::string> rows[] = {{0, "FileOpenDialog"},
                                                        {1, "OpenHistoryFile 1"},
                                                        {3, "OpenHistoryFile 3"},
                                                        {4, "FileOpenDialog"}};
  for (const auto& [w, logged] : rows) {
    host.log.clear();
    Send(WM_FILEOPEN, w);
    ASSERT_EQ(host.log.size(), 1u) << w;
    EXPECT_EQ(host.log[0], logged) << w;
  }
}

TEST_F(ProjectMessages, ProgressMaximumOfZeroCountsAsOneAndFailuresAreReportedAndRaised) {
  Send(WM_SETPROGRESS, 5, 0);
  EXPECT_EQ(host.progressPos, 5);
  EXPECT_EQ(host.progressMax, 1);
  Send(WM_SETPROGRESS, 30, 120);
  EXPECT_EQ(host.progressMax, 120);
  // This failure is shown in a dialog and then raised again, so the caller has to deal with it; a
  // failed WM_PRINT is shown too but ends in the handler, which answers 0.
  EXPECT_THROW(Send(WM_SETPROGRESS, -1, 10), std::runtime_error);
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Error");
  EXPECT_EQ(dialogs.tasks[0].Text, "Error setting progress bar to -1/10:bad position");
}

TEST_F(ProjectMessages, PrintFailureIsCaughtAndReported) {
  host.failPrint = true;
  EXPECT_EQ(Send(WM_PRINT), 0);
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Text, "Error encountered when printing (wmPrint)");
  EXPECT_EQ(dialogs.tasks[0].Footer, "no printer");
}

TEST_F(ProjectMessages, OpenFromCatalogueOpensAnExistingFileAndClosesTheCatalogue) {
  kvtest::TempDir temp;
  const std::filesystem::path dir = temp.path();
  const std::string file = (dir / "Job 7.kvp").string();
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // request looks for it.
  std::ofstream(file) << "x";
  ShowWindow(nullptr); // the catalogue window, number 16

  // A link to a file that does not exist must leave the catalogue window open, so nothing may be
  // freed yet.
  SendMainMsgWithStr(WM_OPENFROMCATALOGUE, 0, "file://" + (dir / "Gone.kvp").string());
  EXPECT_TRUE(host.freed.empty());
  EXPECT_FALSE(host.Logged("OpenProjectFile " + (dir / "Gone.kvp").string()));

  // The blanks around the path have to be trimmed, or the file would not be found.
  SendMainMsgWithStr(WM_OPENFROMCATALOGUE, 0, "file:// " + file + " ");
  EXPECT_EQ(host.freed, std::vector<std::intptr_t>{9000});
  EXPECT_TRUE(host.Logged("OpenProjectFile " + file));

  // A file whose path holds the mask link's words is a file all the same: the click opens it,
  // never builds the catalogue again.
  const std::filesystem::path odd = dir / "File mask: old";
  std::filesystem::create_directory(odd);
  const std::string oddFile = (odd / "Job 8.kvp").string();
  std::ofstream(oddFile) << "x";
  SendMainMsgWithStr(WM_OPENFROMCATALOGUE, 0, "file://" + oddFile);
  EXPECT_TRUE(host.Logged("OpenProjectFile " + oddFile));
  EXPECT_FALSE(host.Logged("RunProjectCatalogue"));
}

TEST_F(ProjectMessages, OpenFromCatalogueWithAMaskRunsTheCatalogueAgainUnlessEmpty) {
  // Only a tag and blanks follow the colon, and they count as no mask. The second text has *.kvp
  // after the same words and does run the catalogue.
  SendMainMsgWithStr(WM_OPENFROMCATALOGUE, 0, "File mask: <b>  ");
  EXPECT_FALSE(host.Logged("RunProjectCatalogue"));
  SendMainMsgWithStr(WM_OPENFROMCATALOGUE, 0, "about:File mask: *.kvp");
  EXPECT_TRUE(host.Logged("RunProjectCatalogue"));
}

} // namespace
