// A main window that only records the numbers of the messages sent to it.
#pragma once

#include "foundation/GenMsg.h"

#include <vector>

namespace kvtest {

class RecordingMainWindow : public TMainMsgHandler {
public:
  std::intptr_t HandleMainMessage(unsigned Msg, std::intptr_t, std::intptr_t) override {
    Messages.push_back(Msg);
    return 0;
  }
  std::vector<unsigned> Messages;
};

} // namespace kvtest
