// The project model's calls into the foundation: main-window requests, dialogs, texts, files.
#include "ProjectEnv.h"

#include "foundation/Dialogs.h"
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

std::tm LocalNow() {
  const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

} // namespace

void SetFixedProjectClock(const std::string& today, const std::string& hhmmss,
                          const std::string& timeOfDay) {
  Fixed = {today, hhmmss, timeOfDay};
}

std::string PrjTodayText() {
  if (!Fixed.today.empty())
    return Fixed.today;
  static const char* const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::tm t = LocalNow();
  return std::to_string(t.tm_mday) + " " + Months[t.tm_mon] + " " +
         std::to_string(t.tm_year + 1900);
}

std::string PrjTimeHHMMSS() {
  if (!Fixed.today.empty())
    return Fixed.hhmmss;
  const std::tm t = LocalNow();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return buf;
}

std::string PrjTimeOfDayText() {
  if (!Fixed.today.empty())
    return Fixed.timeOfDay;
  const std::tm t = LocalNow();
  int h = t.tm_hour;
  const bool pm = h >= 12;
  if (h > 12)
    h -= 12;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%2d:%02d:%02d %s", h, t.tm_min, t.tm_sec, pm ? "p.m." : "a.m.");
  return buf;
}

bool PrjBackupBeforeOverwrite(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec))
    return true;
  std::string ext = file.extension().string();
  if (ext.size() >= 2)
    ext[1] = '~';
  else
    ext = ".~";
  fs::path backup = file;
  backup.replace_extension(ext);
  fs::copy_file(file, backup, fs::copy_options::overwrite_existing, ec);
  return !ec;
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
