// Fixture of the steel column design tests: the full default section file loaded once per suite,
// sections looked up by name.
#pragma once

#include "design/BaseSteelSec.h"
#include "design/SteelSectionList.h"
#include "support/IsNear.h"
#include "support/TestData.h"

#include <gtest/gtest.h>
#include <string>

namespace coltest {

class SteelColumnTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    FreeSteelSections();
    std::string file = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
    LoadSteelDataFile(file);
  }
  static void TearDownTestSuite() { FreeSteelSections(); }

  void SetUp() override { ASSERT_GT(SteelSectionCount(), 800); }

  static TBaseStlSection& Section(const std::string& name) {
    TBaseStlSection* sec = FindSteelSection(name);
    if (sec == nullptr)
      throw std::runtime_error("no section " + name);
    return *sec;
  }
};

} // namespace coltest
