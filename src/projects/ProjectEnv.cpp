// The project model's calls into the foundation: main-window requests, dialogs, texts, files.
#include "ProjectEnv.h"

#include "foundation/DateFunc.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/GenMsg.h"
#include "foundation/StrUtils.h"
#include "projects/Brand.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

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

bool PrjAskYesNo(const std::string& title, const std::string& text, const std::string& footer) {
  return ShowTaskWarning(title, text, footer, 0, "", 0, tcbYes | tcbNo) == mrYes;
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

std::string ProductNameWithVersion() {
  return "Korvantis 7";
}
std::string ProgramVersionText() {
  return Brand.VerStr;
}
std::string PrjUserInitials() {
  return UserInitials;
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

std::string PrjTimeHHMMSS() {
  return Fixed.today.empty() ? TimeStampText() : Fixed.hhmmss;
}

std::string PrjTimeOfDayText() {
  return Fixed.today.empty() ? TimeOfDayText() : Fixed.timeOfDay;
}

bool PrjBackupBeforeOverwrite(const fs::path& file) {
  return BackupBeforeOverwrite(file.string());
}

bool WriteFileReplacing(const fs::path& file, const std::string& bytes, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error)
      *error = why;
    return false;
  };
  static std::mt19937 engine{std::random_device{}()};
  const fs::path temp =
      file.parent_path() /
      ("." + file.filename().string() + "." +
       std::to_string(std::uniform_int_distribution<int>(0, 999999)(engine)) + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out)
      return fail(std::strerror(errno));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignore;
      fs::remove(temp, ignore);
      return fail("write error");
    }
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) {
    std::error_code ignore;
    fs::remove(temp, ignore);
    return fail(ec.message());
  }
  return true;
}

int PrjStrToIntLoose(const std::string& s) {
  return StrToIntLoose(s);
}
double PrjDotStrToFloat(const std::string& s) {
  return DotStrToFloat(s);
}
std::string PrjScrambleStr(const std::string& s) {
  return ScrambleStr(s);
}
