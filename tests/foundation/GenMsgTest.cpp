/*
 * Checks how messages, texts and floats reach the main window through foundation/GenMsg.h, with a
 * fake window in its place. A send runs the window's handler at once and gives back its result; a
 * post is queued until DispatchPostedMessages drains it. Texts travel in either direction through
 * one shared mailbox, and floats as bits inside the integer result. The window, the queue and the
 * mailbox are global, so the fixture installs a fresh window before each test and clears up
 * afterwards.
 */
#include "foundation/GenMsg.h"

#include <bit>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The defaulted comparison lets a test check a recorded call, or a whole list of them, in one
// expectation.
struct TCall {
  unsigned Msg;
  std::intptr_t WParam;
  std::intptr_t LParam;
  bool operator==(const TCall&) const = default;
};

// A main window whose handlers the test writes; a message without a handler answers 0.
class FakeMainWindow : public TMainMsgHandler {
public:
  std::function<std::intptr_t(unsigned, std::intptr_t, std::intptr_t)> handler;
  std::vector<TCall> calls;
  // Counts the notices that a turn is needed, which can exceed the number of messages posted.
  int posted = 0;

  std::intptr_t HandleMainMessage(unsigned Msg, std::intptr_t WParam,
                                  std::intptr_t LParam) override {
    calls.push_back({Msg, WParam, LParam});
    return handler ? handler(Msg, WParam, LParam) : 0;
  }
  void MessagePosted() override { ++posted; }
};

class GenMsg : public ::testing::Test {
protected:
  void SetUp() override { SetMainWindow(&window); }
  // The window is a member of the fixture, so the global pointer to it must go first; taking the
  // mailbox then discards any text a test left behind.
  void TearDown() override {
    SetMainWindow(nullptr);
    TakeMainMailbox();
  }
  FakeMainWindow window;
};

TEST_F(GenMsg, WithoutAMainWindowEverySenderGivesItsNoWindowAnswer) {
  SetMainWindow(nullptr);
  EXPECT_EQ(SendToMainWindow(2100, 1, 2), 0);
  EXPECT_EQ(SendMainMsgGetFloat(2100, 1, 2), 0.0f);

  std::string text = "kept";
  EXPECT_EQ(SendMainMsgGetStr(2100, 1, text), -1);
  EXPECT_EQ(text, "kept");

  SetMainMailbox("waiting");
  // The text is not delivered, and the one already waiting in the mailbox is not overwritten.
  EXPECT_EQ(SendMainMsgWithStr(2100, 1, "new"), -1);
  EXPECT_EQ(TakeMainMailbox(), "waiting");

  PostToMainWindow(2100, 1, 2);
  // A post without a window is dropped, not kept for a later one.
  EXPECT_EQ(PostedMessageCount(), 0u);
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(GenMsg, SendCallsTheHandlerAtOnceAndAnswersItsResult) {
  int object = 7;
  window.handler = [&](unsigned Msg, std::intptr_t WParam, std::intptr_t) -> std::intptr_t {
    if (Msg == 2200) {
      return reinterpret_cast<std::intptr_t>(&object); // an object reference fits
    }
    return Msg == 2201 ? WParam * 10 : 0;
  };
  EXPECT_EQ(reinterpret_cast<int*>(SendToMainWindow(2200, 0, 0)), &object);
  EXPECT_EQ(SendToMainWindow(2201, 4, -1), 40);
  EXPECT_EQ(SendToMainWindow(2999, 4, 5), 0) << "a message without a handler answers 0";
  EXPECT_EQ(window.calls.back(), (TCall{2999, 4, 5}));
}

TEST_F(GenMsg, PostQueuesUntilTheLoopDrainsInOrderAndPostsMadeMeanwhileWaitForTheNextTurn) {
  window.handler = [&](unsigned Msg, std::intptr_t, std::intptr_t) -> std::intptr_t {
    if (Msg == 2050) {
      // Posted from inside the drain, so it must wait; the drain tried next is refused and handles
      // nothing.
      PostToMainWindow(2052, 0, 0);
      EXPECT_EQ(DispatchPostedMessages(), 0u) << "no nested drain";
    }
    return 0;
  };
  PostToMainWindow(2050, 1, 0);
  PostToMainWindow(2051, 2, 0);
  EXPECT_TRUE(window.calls.empty());
  EXPECT_EQ(window.posted, 2);
  EXPECT_EQ(PostedMessageCount(), 2u);

  // Two, not three: the message added by the handler is not part of this turn.
  EXPECT_EQ(DispatchPostedMessages(), 2u);
  std::vector<TCall> expected{{2050, 1, 0}, {2051, 2, 0}};
  EXPECT_EQ(window.calls, expected);
  EXPECT_EQ(PostedMessageCount(), 1u) << "posted while draining: handled on the next turn";
  // Two posts before the drain, one post from the handler and one notice for the refused nested
  // drain make 4.
  EXPECT_EQ(window.posted, 4) << "the window was told at the post, and again for the turn the "
                                 "nested drain refused, so that a next turn comes";

  EXPECT_EQ(DispatchPostedMessages(), 1u);
  expected.push_back({2052, 0, 0});
  EXPECT_EQ(window.calls, expected);
  EXPECT_EQ(PostedMessageCount(), 0u);
}

// A handler that posts its own message again (as a command that clicks a button whose action posts
// the command) must not hold the drain: each turn handles it once and returns.
TEST_F(GenMsg, AMessageThatPostsItselfIsHandledOncePerTurn) {
  int handled = 0;
  window.handler = [&](unsigned Msg, std::intptr_t, std::intptr_t) -> std::intptr_t {
    if (Msg == 2361) {
      ++handled;
      PostToMainWindow(2361, 0, 0);
    }
    return 0;
  };
  PostToMainWindow(2361, 0, 0);
  for (int turn = 1; turn <= 3; ++turn) {
    EXPECT_EQ(DispatchPostedMessages(), 1u);
    EXPECT_EQ(handled, turn);
    // The handler's new post is waiting again, which would keep a drain that ran until the queue
    // was empty from ever returning.
    EXPECT_EQ(PostedMessageCount(), 1u);
  }
}

TEST_F(GenMsg, PostsNotYetHandledAreDroppedWhenTheMainWindowGoes) {
  PostToMainWindow(2050, 1, 0);
  SetMainWindow(nullptr);
  // Setting the same window again does not bring the dropped message back.
  SetMainWindow(&window);
  EXPECT_EQ(DispatchPostedMessages(), 0u);
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(GenMsg, TextsTravelThroughTheMailboxOneRequestAtATime) {
  std::string received;
  window.handler = [&](unsigned Msg, std::intptr_t WParam, std::intptr_t) -> std::intptr_t {
    if (Msg == 2300) { // answers a text
      SetMainMailbox("Item " + std::to_string(WParam));
      return 1;
    }
    if (Msg == 2301) { // takes a text
      received = TakeMainMailbox();
      return 2;
    }
    return 0;
  };

  std::string text = "old";
  // The handler leaves its answer in the mailbox, and the sender moves it from there into the
  // caller's string.
  EXPECT_EQ(SendMainMsgGetStr(2300, 12, text), 1);
  EXPECT_EQ(text, "Item 12");
  EXPECT_EQ(TakeMainMailbox(), "") << "the sender empties the mailbox";

  EXPECT_EQ(SendMainMsgWithStr(2301, 0, "Beam over kitchen"), 2);
  EXPECT_EQ(received, "Beam over kitchen");
  EXPECT_EQ(window.calls.back(), (TCall{2301, 0, 0}));

  // A text request to a message nobody handles leaves the receiver empty, even right after a text
  // was passed to a message nobody handled.
  EXPECT_EQ(SendMainMsgWithStr(2999, 0, "nobody takes this"), 0);
  text = "old";
  EXPECT_EQ(SendMainMsgGetStr(2999, 0, text), 0);
  // Neither the caller's old text nor the undelivered one from the send before may show up here.
  EXPECT_EQ(text, "");
}

TEST_F(GenMsg, FloatAnswersCarryTheExactBitsOfASingle) {
  float answer = 0;
  std::intptr_t raw = 0;
  window.handler = [&](unsigned, std::intptr_t, std::intptr_t) {
    // A nonzero raw value takes precedence, so the later steps can return bit patterns of their
    // own choosing.
    return raw ? raw : FloatResult(answer);
  };

  for (float v : {12.5f, -3.25f, 0.0f, 1e-30f}) {
    answer = v;
    EXPECT_EQ(SendMainMsgGetFloat(2400, 1, 0), v);
  }

  raw = NoSuchItemResult();
  const float none = SendMainMsgGetFloat(2400, 99, 0);
  EXPECT_TRUE(std::isnan(none));
  // Many bit patterns are NaN, so the exact bits are compared as well.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(none), 0xFFC00000u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(NoSuchItemFloat()), 0xFFC00000u);

  // A handler that hands back the bits sign-extended still gives the same single.
  raw = static_cast<std::intptr_t>(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(-7.5f)));
  // The bits of -7.5 are 0xC0F00000. Sign extension fills the upper half of a 64-bit result with
  // ones, so only the lower 32 bits may count.
  EXPECT_EQ(SendMainMsgGetFloat(2400, 1, 0), -7.5f);
}

TEST_F(GenMsg, MainFormCentreXAsksTheMainWindow) {
  window.handler = [](unsigned Msg, std::intptr_t, std::intptr_t) -> std::intptr_t {
    return Msg == WM_GETCLIENTCENTREX ? 640 : 0;
  };
  EXPECT_EQ(MainFormCentreX(), 640);
  // The literal number pins the value of the constant used by the handler.
  EXPECT_EQ(window.calls.back(), (TCall{2148, 0, 0}));
}

} // namespace
