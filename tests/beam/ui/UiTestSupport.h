// Helpers of the beam editor's Qt tests: a whole project loaded as the program loads one, and the
// driver for modal dialogs.
#pragma once

#include "projects/ItemManager.h"
#include "support/CoreSession.h"
#include "support/QtWhenShown.h"
#include "support/TestData.h"

#include <memory>

namespace beamui {

// The demonstration project (dead and live loads): items 3 (steel), 4 (timber), 5 (flitch).
class DemoProject : public kvtest::CoreSession<> {
public:
  bool loaded = ProjectItems().LoadProjectFile(kvtest::DemoProjectPath());
};

using kvtest::WhenShown;

} // namespace beamui
