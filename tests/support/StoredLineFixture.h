// The fixture of tests that give one stored line of an item a text and hold the program to what it
// reads, tells and saves: the project is read as written, then once more as the program saved it,
// so that a text kept as read survives its own save.
#pragma once

#include "support/BeamProjectFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace beamproject {

class StoredLineFixture : public BeamProjectFixture {
protected:
  // Writes Stored with item Item's line Line (WithLine) to File and reads it twice: as written,
  // then as saved and reopened. Each time the tasks told before are forgotten and the project is
  // loaded; Read checks what the program made of it; the save must give Line back as read, and
  // Saved checks the rest of the save; the project is then saved over File and cleared.
  void ReadAsWrittenAndReopened(const std::string& File, const std::string& Stored, int Item,
                                const std::string& Line, const std::function<void()>& Read,
                                const std::function<void(const TStrings& Save)>& Saved = {}) {
    std::ofstream(File, std::ios::binary) << WithLine(Stored, Item, Line);
    for (bool reopened : {false, true}) {
      SCOPED_TRACE(reopened ? "saved and reopened" : "as read");
      dialogs.tasks.clear();
      ASSERT_TRUE(Load(File));
      Read();
      TStrings save;
      ProjectItems().AddSaveLines(save);
      EXPECT_THAT(save, ::testing::Contains(Line));
      if (Saved)
        Saved(save);
      ASSERT_TRUE(ProjectItems().SaveFile(File));
      ProjectItems().ZapItems();
    }
  }
};

} // namespace beamproject
