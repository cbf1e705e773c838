// The request catalogue against itself and against the dispatcher's table: a number used twice or
// outside the range would silently take over another request's handler or posted message, and a
// request without its row, or a row without its request, would answer 0 without a word.
#include "DispatchTestSupport.h"
#include "shell/KVMessages.h"

#include <vector>

using namespace dispatchtest;

namespace {

// The catalogue with one row added, as a new request would add it.
std::vector<TRequestRow> CatalogueWith(TRequestRow Added) {
  std::vector<TRequestRow> rows(std::begin(RequestCatalogue), std::end(RequestCatalogue));
  rows.push_back(Added);
  return rows;
}

// KVMessages.h refuses to compile a catalogue that these checks reject; here they are shown to
// reject what they must: a new request on a number already taken, whichever header took it, and a
// number outside the range.
TEST(RequestCatalogue, ANewRequestOnATakenNumberOrOutsideTheRangeIsRejected) {
  ASSERT_EQ(FirstReusedRequestNumber(RequestCatalogue), nullptr);
  ASSERT_EQ(FirstRequestOutOfRange(RequestCatalogue), nullptr);
  struct Row {
    unsigned number;
    const char* takenBy;
  };
  const Row taken[] = {
      {2263, "a number whose handler only looks up the active item"},
      {2268, "a number the foundation posts and nothing handles"},
      {2367, "the number the start-up setup posts"},
      {2298, "a foundation request (GenMsg.h)"},
      {2082, "a project request (ProjectRequests.h)"},
      {2214, "a shell request (KVMessages.h)"},
      {2062, "a number the main window sends while closing the editors"},
      {WM_KVFIRST, "the first number of the range"},
      {WM_KVLAST, "the last number of the range"},
  };
  for (const Row& r : taken) {
    const auto rows = CatalogueWith({"WM_NEWREQUEST", r.number, TRequestAnswer::Main});
    const TRequestRow* reused = FirstReusedRequestNumber(rows);
    ASSERT_NE(reused, nullptr) << r.number << ", " << r.takenBy;
    EXPECT_STREQ(reused->Name, "WM_NEWREQUEST") << r.number;
    EXPECT_EQ(FirstRequestOutOfRange(rows), nullptr) << r.number;
  }
  for (unsigned outside : {WM_KVFIRST - 1, WM_KVLAST + 1, 562u}) {
    const auto rows = CatalogueWith({"WM_NEWREQUEST", outside, TRequestAnswer::Main});
    const TRequestRow* bad = FirstRequestOutOfRange(rows);
    ASSERT_NE(bad, nullptr) << outside;
    EXPECT_STREQ(bad->Name, "WM_NEWREQUEST") << outside;
  }
  // A free number inside the range passes both.
  const auto rows = CatalogueWith({"WM_NEWREQUEST", 2054, TRequestAnswer::Main});
  EXPECT_EQ(FirstReusedRequestNumber(rows), nullptr);
  EXPECT_EQ(FirstRequestOutOfRange(rows), nullptr);
}

class RequestDispatch : public DispatchTest {};

// Every request the catalogue gives to the main window has its row in the dispatcher's table, and
// the table answers nothing else but the three platform messages; the numbers that other windows
// handle, that nothing handles or that are only menu commands have no row.
TEST_F(RequestDispatch, TheTableAnswersEveryMainRequestAndNothingElse) {
  std::size_t main = 0;
  for (const TRequestRow& r : RequestCatalogue) {
    const bool isMain = r.Answer == TRequestAnswer::Main;
    main += isMain ? 1 : 0;
    EXPECT_EQ(dispatcher.Handles(r.Number), isMain) << r.Name << " (" << r.Number << ")";
  }
  for (unsigned platform : {WM_EXITSIZEMOVE, WM_DROPFILES, WM_PRINT})
    EXPECT_TRUE(dispatcher.Handles(platform)) << platform;
  EXPECT_EQ(dispatcher.HandledCount(), main + 3)
      << "the table answers a number that the catalogue does not give to the main window";
}

} // namespace
