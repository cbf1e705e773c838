// Requests from item windows, editors and design code to the main window: numbered messages with
// two integer parameters, sent for an answer or posted as a command, a shared text mailbox that
// carries one text at a time in either direction, and answers that are the bits of a
// single-precision value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The main window as its message handlers: one object installed while the main window exists.
class TMainMsgHandler {
public:
  virtual ~TMainMsgHandler() = default;

  // Answers one message. A message without a handler answers 0.
  virtual std::intptr_t HandleMainMessage(unsigned Msg, std::intptr_t WParam,
                                          std::intptr_t LParam) = 0;

  // Told when a message was posted, so that the window can arrange for DispatchPostedMessages to
  // run from its event loop. The default does nothing (tests drain the queue by hand).
  virtual void MessagePosted() {}
};

// Installs the main window's handler (nullptr while there is no main window) and answers the one
// installed before. Removing the handler drops the posted messages that were not yet dispatched.
TMainMsgHandler* SetMainWindow(TMainMsgHandler* Handler);
TMainMsgHandler* MainWindow();

// Sends and answers the main window's result; 0 when there is no main window.
std::intptr_t SendToMainWindow(unsigned Msg, std::intptr_t WParam, std::intptr_t LParam);

// Queues the message for the main window and returns at once; nothing when there is no main window.
void PostToMainWindow(unsigned Msg, std::intptr_t WParam, std::intptr_t LParam);

// Hands the messages queued so far to the main window in the order posted and answers how many
// were handled. Messages posted while dispatching stay queued for the next call (the main window
// was told of each by MessagePosted). A nested call while dispatching does nothing.
std::size_t DispatchPostedMessages();
std::size_t PostedMessageCount();

// Sends; afterwards Text receives what the handler put into the mailbox (empty when it put nothing)
// and the mailbox is emptied. Without a main window the
// answer is -1 and Text is left as it was.
std::intptr_t SendMainMsgGetStr(unsigned Msg, std::intptr_t WParam, std::string& Text,
                                std::intptr_t LParam = 0);

// Puts Text into the mailbox and sends with LParam 0; the handler takes it out (what it leaves is
// dropped). Without a main window the answer is -1 and the mailbox is left as it was.
std::intptr_t SendMainMsgWithStr(unsigned Msg, std::intptr_t WParam, const std::string& Text);

// Sends and reads the low 32 bits of the result as a single-precision value; 0 without a main
// window. A not-a-number answer (NoSuchItemFloat) means there is no such item.
float SendMainMsgGetFloat(unsigned Msg, std::intptr_t WParam, std::intptr_t LParam);

// For handlers: put an answer text into the mailbox (replacing what is there), or take the argument
// text out of it (the mailbox is emptied).
void SetMainMailbox(const std::string& Text);
std::string TakeMainMailbox();

// For handlers of float requests: the message result that carries Value's bits.
std::intptr_t FloatResult(float Value);

// The quiet not-a-number with the bit pattern FFC00000 that answers "no such item", and the message
// result that carries it.
inline constexpr std::uint32_t NoSuchItemBits = 0xFFC00000u;
float NoSuchItemFloat();
std::intptr_t NoSuchItemResult();

// ---- The request catalogue --------------------------------------------------------------------
// Every number of the interface is declared once, as one row X(name, number, answer) of the list of
// the lowest library that sends it: KV_FOUNDATION_REQUESTS here, KV_PROJECT_REQUESTS in
// projects/ProjectRequests.h, KV_SHELL_REQUESTS in shell/KVMessages.h. KVMessages.h joins the
// three lists into RequestCatalogue and refuses to compile when a number is used twice or lies
// outside WM_KVFIRST to WM_KVLAST; the shell's tests check the dispatcher's table against it. The
// answer column says who answers the number:
enum class TRequestAnswer {
  Main,        // the main window's dispatcher has one handler for it
  NoHandler,   // sent or posted, but nothing handles it: it answers 0
  OwnWindow,   // handled by the editor or project-manager window that it is sent to
  MenuCommand, // only a command of an output window's menu, dispatched through WM_VIEWERCOMMAND
};

// The interface's range.
inline constexpr unsigned WM_KVFIRST = 2053;
inline constexpr unsigned WM_KVLAST = 2370;

#define KV_DECLARE_REQUEST(Name, Number, Answer) inline constexpr unsigned Name = Number;

// The requests the foundation sends or posts: the File New and Open commands (start-here prompts),
// a data-file setting replaced by its default (configuration), the centre of the item-window area
// (notices and progress windows are centred on it) and the project's modified mark (the
// evaluator, when the user corrects an item's expression).
#define KV_FOUNDATION_REQUESTS(X)                                                                  \
  X(WM_FILENEW, 2090, Main)                                                                        \
  X(WM_FILEOPEN, 2091, Main)                                                                       \
  X(WM_GETCLIENTCENTREX, 2148, Main)                                                               \
  X(WM_DATASETTINGREPLACED, 2268, NoHandler)                                                       \
  X(WM_PROJECTMODIFIED, 2298, Main)

KV_FOUNDATION_REQUESTS(KV_DECLARE_REQUEST)

// The screen x of the centre of the main window's work area to the right of the project manager;
// notices and progress windows are centred on it.
int MainFormCentreX();
