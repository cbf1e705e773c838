// The style name table and the lookup from stored names.
#include "foundation/Styles.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

TEST(StyleIndex, FindsNamesAndFallsBackToSapphire) {
  // The match is exact: "sapphire" and "Sapphire " with its trailing space are both unknown and
  // give 14, as the empty name does.
  struct Row {
    const char* Name;
    int Expected;
  } const Rows[] = {
      {"Sapphire", 14}, {"Windows Grey", 23}, {"Amakrits", 0},   {"Tablet Dark", 22},
      {"", 14},         {"sapphire", 14},     {"Sapphire ", 14}, {"?", 24},
  };
  for (const Row& r : Rows)
    EXPECT_EQ(StyleIndex(r.Name), r.Expected) << "'" << r.Name << "'";
}

TEST(StyleIndex, EveryNameIsDistinctAndRoundTrips) {
  std::set<std::string> Seen;
  for (int i = 0; i < StyleCount; ++i) {
    const std::string Name = StyleNames[static_cast<std::size_t>(i)];
    // insert gives false in second for a name already in the set, so a repeated name fails here.
    EXPECT_TRUE(Seen.insert(Name).second) << Name;
    EXPECT_EQ(StyleIndex(Name), i) << Name;
  }
  EXPECT_STREQ(StyleNames[DefaultStyleIndex], "Sapphire");
}
