// What every registered item kind owes the item list: a project-manager line of the form the
// project file's list of items is read back by (an optional flag, the item number right-aligned in
// three columns, ": ", what the item is).
#include "core/InstallCore.h"
#include "projects/ItemManager.h"
#include "shell/DispatchTestSupport.h"
#include "support/ScriptedDialogs.h"

#include <gmock/gmock.h>

namespace {

class ItemContract : public dispatchtest::DispatchTest {};

TEST_F(ItemContract, EveryRegisteredKindsLineStartsWithItsNumber) {
  InstallCore();
  std::vector<TItemTypes> kinds;
  for (int k = 1; k < ItemKindCount; ++k)
    if (ItemKindRegistered(static_cast<TItemTypes>(k)))
      kinds.push_back(static_cast<TItemTypes>(k));
  ASSERT_GE(kinds.size(), 8u);
  // Twice round, so that numbers of one and of two digits are both seen.
  for (int round = 0; round < 2; ++round)
    for (TItemTypes kind : kinds) {
      TBaseItem* item = ProjectItems().CreateItem(kind);
      ASSERT_NE(item, nullptr) << ItemKindName(kind);
      const std::string id = std::to_string(item->Id());
      const std::string form = "(!!! |\\? )?" +
                               std::string(3 - std::min<std::size_t>(id.size(), 3), ' ') + id +
                               ": [^[:space:]][^\r\n]*";
      const std::string line = item->PrjMgrLine();
      EXPECT_THAT(line, ::testing::MatchesRegex(form)) << ItemKindName(kind);
      EXPECT_EQ(CleanPrjMgrLine(line).substr(0, id.size() + 1), id + ":") << line;
    }
}

} // namespace
