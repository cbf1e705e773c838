// The message transport to the main window. Everything runs on the user-interface thread: a send
// runs the handler before the sender continues, so the mailbox needs no lock.
#include "foundation/GenMsg.h"

#include <bit>
#include <deque>
#include <utility>

namespace {

struct TPostedMsg {
  unsigned Msg;
  std::intptr_t WParam;
  std::intptr_t LParam;
};

TMainMsgHandler* TheMainWindow = nullptr;
std::deque<TPostedMsg> PostedQueue;
bool Dispatching = false;
bool MissedTurn = false; // a drain was asked for while one ran (a modal dialog's own event loop)
std::string MainMailbox;

} // namespace

TMainMsgHandler* SetMainWindow(TMainMsgHandler* Handler) {
  TMainMsgHandler* previous = TheMainWindow;
  TheMainWindow = Handler;
  if (Handler == nullptr) {
    PostedQueue.clear(); // a window that is gone receives nothing more
  }
  return previous;
}

TMainMsgHandler* MainWindow() {
  return TheMainWindow;
}

std::intptr_t SendToMainWindow(unsigned Msg, std::intptr_t WParam, std::intptr_t LParam) {
  if (TheMainWindow == nullptr) {
    return 0;
  }
  return TheMainWindow->HandleMainMessage(Msg, WParam, LParam);
}

void PostToMainWindow(unsigned Msg, std::intptr_t WParam, std::intptr_t LParam) {
  if (TheMainWindow == nullptr) {
    return;
  }
  PostedQueue.push_back({Msg, WParam, LParam});
  TheMainWindow->MessagePosted();
}

std::size_t DispatchPostedMessages() {
  if (Dispatching) {
    MissedTurn = true;
    return 0;
  }
  struct TGuard {
    TGuard() { Dispatching = true; }
    ~TGuard() { Dispatching = false; }
  } guard;
  // Only what was queued when the drain began: a message posted while draining (also one whose
  // handler posts itself again) waits for the next turn of the event loop, so that no handler can
  // keep the drain, and with it the program, busy for ever.
  std::size_t due = PostedQueue.size();
  std::size_t handled = 0;
  while (due > 0 && !PostedQueue.empty() && TheMainWindow != nullptr) {
    const TPostedMsg m = PostedQueue.front();
    PostedQueue.pop_front();
    --due;
    TheMainWindow->HandleMainMessage(m.Msg, m.WParam, m.LParam);
    ++handled;
  }
  // A message posted from inside a handler's modal dialog had its turn refused above: ask for
  // another, or it would wait until something else is posted.
  if (std::exchange(MissedTurn, false) && !PostedQueue.empty() && TheMainWindow != nullptr) {
    TheMainWindow->MessagePosted();
  }
  return handled;
}

std::size_t PostedMessageCount() {
  return PostedQueue.size();
}

std::intptr_t SendMainMsgGetStr(unsigned Msg, std::intptr_t WParam, std::string& Text,
                                std::intptr_t LParam) {
  if (TheMainWindow == nullptr) {
    return -1;
  }
  // Only what this message's handler leaves is the answer: a text nobody took is not passed on.
  MainMailbox.clear();
  const std::intptr_t result = TheMainWindow->HandleMainMessage(Msg, WParam, LParam);
  Text = TakeMainMailbox();
  return result;
}

std::intptr_t SendMainMsgWithStr(unsigned Msg, std::intptr_t WParam, const std::string& Text) {
  if (TheMainWindow == nullptr) {
    return -1;
  }
  MainMailbox = Text;
  const std::intptr_t result = TheMainWindow->HandleMainMessage(Msg, WParam, 0);
  // A handler that did not take the text (an unhandled message) must not leave it behind as the
  // answer to the next text request.
  MainMailbox.clear();
  return result;
}

float SendMainMsgGetFloat(unsigned Msg, std::intptr_t WParam, std::intptr_t LParam) {
  if (TheMainWindow == nullptr) {
    return 0.0f;
  }
  const std::intptr_t result = TheMainWindow->HandleMainMessage(Msg, WParam, LParam);
  return std::bit_cast<float>(static_cast<std::uint32_t>(result));
}

void SetMainMailbox(const std::string& Text) {
  MainMailbox = Text;
}

std::string TakeMainMailbox() {
  std::string text;
  text.swap(MainMailbox);
  return text;
}

std::intptr_t FloatResult(float Value) {
  return static_cast<std::intptr_t>(std::bit_cast<std::uint32_t>(Value));
}

float NoSuchItemFloat() {
  return std::bit_cast<float>(NoSuchItemBits);
}

std::intptr_t NoSuchItemResult() {
  return static_cast<std::intptr_t>(NoSuchItemBits);
}

int MainFormCentreX() {
  return static_cast<int>(SendToMainWindow(WM_GETCLIENTCENTREX, 0, 0));
}
