// The project model's calls into the foundation: main-window requests, dialogs, texts, files.
#include "ProjectEnv.h"

#include "foundation/Config.h"
#include "foundation/DateFunc.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/GenMsg.h"
#include "foundation/StrUtils.h"
#include "platform/SafeFile.h"
#include "projects/Brand.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

// Forwards the project model's requests to the main window, the dialogs, the configuration and the
// file helpers, mostly as one call each. The questions reduce a dialog's result to a bool, and the
// file write turns an error number into a bool and a text. The fixed clock is the state kept here:
// once set, the three date and time getters answer from it, so the times in a saved project's
// header can be repeated.
std::intptr_t PrjSend(int msg, std::intptr_t wParam, std::intptr_t lParam) {
  return SendToMainWindow(static_cast<unsigned>(msg), wParam, lParam);
}

void PrjPost(int msg, std::intptr_t wParam, std::intptr_t lParam) {
  PostToMainWindow(static_cast<unsigned>(msg), wParam, lParam);
}

float PrjSendGetFloat(int msg, std::intptr_t wParam, std::intptr_t lParam) {
  return SendMainMsgGetFloat(static_cast<unsigned>(msg), wParam, lParam);
}

void PrjWarning(const std::string& title, const std::string& text, const std::string& footer) {
  ShowTaskWarning(title, text, footer);
}

// Any result other than mrYes counts as No, so a save of an incomplete project goes ahead only on
// an explicit Yes.
bool PrjAskYesNo(const std::string& title, const std::string& text, const std::string& footer) {
  return ShowTaskWarning(title, text, footer, 0, "", 0, tcbYes | tcbNo) == mrYes;
}

bool PrjAskOkCancel(const std::string& title, const std::string& text) {
  return ShowTaskWarning(title, text, "", 0, "", 0, tcbOk | tcbCancel) == mrOk;
}

void PrjInfoBox(const std::string& title, const std::string& text, const std::string& footer,
                int ttlSeconds) {
  ShowTaskInfo(title, text, footer, ttlSeconds);
}

void PrjWarningMessage(const std::string& text) {
  WarningMessage(text);
}
void PrjFlash(const std::string& line1, const std::string& line2) {
  FlashOnMainForm(line1, line2);
}
void PrjKillFlash() {
  KillFlashMessages();
}

// Goes into the first line of every saved project, so a change here changes the files written.
std::string ProductNameWithVersion() {
  return "Korvantis 7";
}
std::string ProgramVersionText() {
  return Brand.VerStr;
}
std::string PrjUserInitials() {
  return ConfigShared.UserInitials;
}

namespace {

struct FixedClock {
  std::string today, hhmmss, timeOfDay;
} Fixed;

} // namespace

void SetFixedProjectClock(const std::string& today, const std::string& hhmmss,
                          const std::string& timeOfDay) {
  Fixed = {today, hhmmss, timeOfDay};
}

std::string PrjTodayText() {
  return Fixed.today.empty() ? TodayText() : Fixed.today;
}

// The switch is today, not hhmmss: with today "14 Dec 2026" and hhmmss empty, this gives an empty
// text, not the real time.
std::string PrjTimeHHMMSS() {
  return Fixed.today.empty() ? TimeStampText() : Fixed.hhmmss;
}

std::string PrjTimeOfDayText() {
  return Fixed.today.empty() ? TimeOfDayText() : Fixed.timeOfDay;
}

bool WriteFileReplacing(const fs::path& file, const std::string& bytes, std::string* error) {
  const int failure = ReplaceFileBytes(file, bytes);
  // On success the caller's text is left as it was, so only the returned bool tells the outcome.
  if (failure != 0 && error)
    *error = WriteErrorText(file, failure);
  return failure == 0;
}

int PrjStrToIntLoose(const std::string& s) {
  return StrToIntLoose(s);
}
std::string PrjScrambleStr(const std::string& s) {
  return ScrambleStr(s);
}
