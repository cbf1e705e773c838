// Date and time texts and clocks.
#include "foundation/DateFunc.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

using namespace std::chrono;

// Turns calendar parts into a single number, days since the epoch with the time of day as the
// fraction, and back, and builds texts and stamps from it. EncodeDateTime and DecodeDateTime are
// the two directions, and the functions that take such a value decode it first and then format the
// parts. The text and stamp forms without an argument pass Now() to the form with one.
// MonotonicCentiseconds stands apart: it reads the steady clock and involves no date.
constexpr sys_days DateTimeEpoch = sys_days(year{1899} / December / 30);
constexpr std::int64_t MsPerDay = 86400000;

// Works for 0 to 99 only: 7 gives "07", while 100 would run past the digit characters.
std::string TwoDigits(int v) {
  return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
}

} // namespace

TDateTime EncodeDateTime(const TDateTimeParts& parts) {
  // Month must be 1 to 12. A day past the month's end carries over: 31 February 2024 becomes 2
  // March.
  const sys_days date = sys_days(year{parts.Year} / month{static_cast<unsigned>(parts.Month)} /
                                 day{static_cast<unsigned>(parts.Day)});
  const double days = static_cast<double>((date - DateTimeEpoch).count());
  const double ms =
      ((parts.Hour * 60.0 + parts.Minute) * 60.0 + parts.Second) * 1000.0 + parts.Millisecond;
  // The fraction is added forward from midnight for days before the epoch too, as DecodeDateTime
  // expects. 31 December 1899, 06:00 is 1 + 21600000 / 86400000 = 1.25.
  return days + ms / static_cast<double>(MsPerDay);
}

TDateTimeParts DecodeDateTime(TDateTime value) {
  // Whole milliseconds, so that a time stored as a fraction does not lose a second to rounding.
  const std::int64_t total = std::llround(value * static_cast<double>(MsPerDay));
  std::int64_t dayCount = total / MsPerDay;
  std::int64_t ms = total % MsPerDay;
  // Division truncates toward zero, so a value before the epoch leaves a negative remainder;
  // borrowing a day makes it a time after midnight. For -0.25, ms goes from -21600000 to 64800000
  // and dayCount from 0 to -1: 29 December 1899, 18:00.
  if (ms < 0) {
    ms += MsPerDay;
    --dayCount;
  }
  const year_month_day date{DateTimeEpoch + days{dayCount}};
  TDateTimeParts parts;
  parts.Year = static_cast<int>(date.year());
  parts.Month = static_cast<int>(static_cast<unsigned>(date.month()));
  parts.Day = static_cast<int>(static_cast<unsigned>(date.day()));
  parts.Hour = static_cast<int>(ms / 3600000);
  parts.Minute = static_cast<int>(ms / 60000 % 60);
  parts.Second = static_cast<int>(ms / 1000 % 60);
  parts.Millisecond = static_cast<int>(ms % 1000);
  return parts;
}

TDateTime LocalDateTime(system_clock::time_point moment) {
  const auto now = time_point_cast<milliseconds>(moment);
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  TDateTimeParts parts;
  parts.Year = local.tm_year + 1900;
  parts.Month = local.tm_mon + 1;
  parts.Day = local.tm_mday;
  parts.Hour = local.tm_hour;
  parts.Minute = local.tm_min;
  // tm_sec may be 60 in a leap second; capping it keeps the time in the same minute.
  parts.Second = std::min(local.tm_sec, 59);
  // The remainder of a negative count is negative, so 1000 is added and reduced again to stay
  // within 0 to 999.
  parts.Millisecond = static_cast<int>((now.time_since_epoch().count() % 1000 + 1000) % 1000);
  return EncodeDateTime(parts);
}

TDateTime Now() {
  return LocalDateTime(system_clock::now());
}

std::string ShortMonthName(int month) {
  if (month < 1 || month > 12) {
    return std::string();
  }
  // English whatever the locale: these texts go into page headings and files that other
  // machines read back with MonthFromName.
  static constexpr const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return names[month - 1];
}

std::string DateText(TDateTime value) {
  const TDateTimeParts parts = DecodeDateTime(value);
  return std::to_string(parts.Day) + " " + ShortMonthName(parts.Month) + " " +
         std::to_string(parts.Year);
}

std::string TodayText() {
  return DateText(Now());
}

int MonthFromName(std::string_view s) {
  if (s.size() < 3) {
    return 0;
  }
  const std::string_view head = s.substr(0, 3);
  for (int month = 1; month <= 12; ++month) {
    // Compares with ShortMonthName instead of a second table, so writing and reading month names
    // cannot drift apart.
    if (ShortMonthName(month) == head) {
      return month;
    }
  }
  return 0;
}

int DateAsInteger(TDateTime value) {
  const TDateTimeParts parts = DecodeDateTime(value);
  // 5 March 2024 gives 20240305, so for four-digit years numeric order is date order.
  return parts.Year * 10000 + parts.Month * 100 + parts.Day;
}

std::string TimeStampText(TDateTime value) {
  const TDateTimeParts parts = DecodeDateTime(value);
  return TwoDigits(parts.Hour) + TwoDigits(parts.Minute) + TwoDigits(parts.Second);
}

std::string TimeStampText() {
  return TimeStampText(Now());
}

std::string TimeOfDayText(TDateTime value) {
  const TDateTimeParts parts = DecodeDateTime(value);
  std::string hour;
  std::string suffix = " a.m.";
  if (parts.Hour < 12) {
    hour = std::to_string(parts.Hour);
  } else if (parts.Hour == 12) {
    hour = "12";
    suffix = " p.m.";
  } else {
    const int h = parts.Hour - 12;
    hour = (h < 10 ? " " : "") + std::to_string(h);
    suffix = " p.m.";
  }
  return hour + ":" + TwoDigits(parts.Minute) + ":" + TwoDigits(parts.Second) + suffix;
}

std::string TimeOfDayText() {
  return TimeOfDayText(Now());
}

std::int64_t CentisecondsToday(TDateTime value) {
  const TDateTimeParts parts = DecodeDateTime(value);
  // 01:02:03.456 gives 45 + 300 + 12000 + 360000 = 372345; the odd milliseconds are dropped, not
  // rounded.
  return parts.Millisecond / 10 + parts.Second * 100 + parts.Minute * 6000 +
         static_cast<std::int64_t>(parts.Hour) * 360000;
}

std::int64_t CentisecondsToday() {
  return CentisecondsToday(Now());
}

std::int64_t MonotonicCentiseconds() {
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() / 10;
}
