// The column or post that is item Item (1-based) of the project open, for the whole-project tests
// of columns and posts.
#pragma once

#include "columns/BaseColumn.h"
#include "projects/ItemManager.h"

#include <stdexcept>
#include <string>

namespace columntest {

inline TBaseColumn& ProjectMember(int Item) {
  auto* c = dynamic_cast<TBaseColumn*>(ProjectItems().ItemAt(Item - 1));
  if (c == nullptr)
    throw std::runtime_error("no column or post " + std::to_string(Item));
  return *c;
}

} // namespace columntest
