// The request catalogue against itself and against the dispatcher's table: a number used twice or
// outside the range would silently take over another request's handler or posted message, and a
// request without its row, or a row without its request, would answer 0 without a word.
#include "DispatchTestSupport.h"
#include "shell/KVMessages.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

using namespace dispatchtest;

namespace {

// The catalogue with one row added, as a new request would add it.
std::vector<TRequestRow> CatalogueWith(TRequestRow Added) {
  std::vector<TRequestRow> rows(std::begin(RequestCatalogue), std::end(RequestCatalogue));
  rows.push_back(Added);
  return rows;
}

// A row as a failure names it: "WM_NAME (2054)", or "no row".
std::string RowText(const TRequestRow* Row) {
  return Row ? std::string(Row->Name) + " (" + std::to_string(Row->Number) + ")" : "no row";
}

// What the catalogue checks say of Rows: the row that reuses a number, with the row that had it
// first, and the row outside the range; empty when both pass.
std::string CatalogueFaults(std::span<const TRequestRow> Rows) {
  std::string faults;
  if (const TRequestRow* reused = FirstReusedRequestNumber(Rows)) {
    const auto first = std::find_if(
        Rows.begin(), Rows.end(), [&](const TRequestRow& r) { return r.Number == reused->Number; });
    faults += RowText(reused) + " reuses the number of " + RowText(&*first) + "; ";
  }
  if (const TRequestRow* outside = FirstRequestOutOfRange(Rows))
    faults += RowText(outside) + " lies outside " + std::to_string(WM_KVFIRST) + " to " +
              std::to_string(WM_KVLAST) + "; ";
  return faults;
}

// The catalogue's row of a number, or nullptr.
const TRequestRow* CatalogueRow(unsigned Number) {
  for (const TRequestRow& r : RequestCatalogue)
    if (r.Number == Number)
      return &r;
  return nullptr;
}

// The numbers inside the range that no row has: those a new request may take. Worked out here,
// not written down, so that a request added on one of them does not fail this test.
std::vector<unsigned> FreeRequestNumbers() {
  std::vector<unsigned> free;
  for (unsigned n = WM_KVFIRST; n <= WM_KVLAST; ++n)
    if (CatalogueRow(n) == nullptr)
      free.push_back(n);
  return free;
}

// KVMessages.h refuses to compile a catalogue that these checks reject; here they are shown to
// reject what they must: a new request on a number already taken, whichever header took it, and a
// number outside the range.
TEST(RequestCatalogue, ANewRequestOnATakenNumberOrOutsideTheRangeIsRejected) {
  ASSERT_EQ(CatalogueFaults(RequestCatalogue), "");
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
    const TRequestRow* holder = CatalogueRow(r.number);
    ASSERT_NE(holder, nullptr) << r.number << ", " << r.takenBy << ": no row has it";
    const auto rows = CatalogueWith({"WM_NEWREQUEST", r.number, TRequestAnswer::Main});
    EXPECT_EQ(CatalogueFaults(rows), "WM_NEWREQUEST (" + std::to_string(r.number) +
                                         ") reuses the number of " + RowText(holder) + "; ")
        << r.takenBy;
  }
  for (unsigned outside : {WM_KVFIRST - 1, WM_KVLAST + 1, 562u}) {
    const auto rows = CatalogueWith({"WM_NEWREQUEST", outside, TRequestAnswer::Main});
    EXPECT_EQ(CatalogueFaults(rows), "WM_NEWREQUEST (" + std::to_string(outside) +
                                         ") lies outside " + std::to_string(WM_KVFIRST) + " to " +
                                         std::to_string(WM_KVLAST) + "; ");
  }
  // Every free number inside the range passes both, the lowest (the one a newcomer takes) first.
  const std::vector<unsigned> free = FreeRequestNumbers();
  ASSERT_FALSE(free.empty()) << "every number of the range is taken";
  for (unsigned n : free)
    EXPECT_EQ(CatalogueFaults(CatalogueWith({"WM_NEWREQUEST", n, TRequestAnswer::Main})), "");
}

class RequestDispatch : public DispatchTest {};

// Every request the catalogue gives to the main window has its row in the dispatcher's table, and
// the table answers nothing else but the three platform messages; the numbers that other windows
// handle, that nothing handles or that are only menu commands have no row.
TEST_F(RequestDispatch, TheTableAnswersEveryMainRequestAndNothingElse) {
  const unsigned platform[] = {WM_EXITSIZEMOVE, WM_DROPFILES, WM_PRINT};
  std::size_t main = 0;
  for (const TRequestRow& r : RequestCatalogue) {
    const bool isMain = r.Answer == TRequestAnswer::Main;
    main += isMain ? 1 : 0;
    EXPECT_EQ(dispatcher.Handles(r.Number), isMain)
        << RowText(&r)
        << (isMain ? " answers Main but has no row in the dispatcher's table"
                   : " does not answer Main but has a row in the dispatcher's table");
  }
  // Every number a window message can have: a row for a number the catalogue lacks is named.
  for (unsigned n = 0; n <= 0xFFFF; ++n) {
    if (CatalogueRow(n) != nullptr)
      continue;
    EXPECT_EQ(dispatcher.Handles(n), std::ranges::count(platform, n) == 1)
        << n
        << (dispatcher.Handles(n) ? " has a row in the dispatcher's table but none in the "
                                    "request catalogue"
                                  : " is a platform message without its row");
  }
  EXPECT_EQ(dispatcher.HandledCount(), main + std::size(platform))
      << "the table answers a number that the catalogue does not give to the main window";
}

} // namespace
