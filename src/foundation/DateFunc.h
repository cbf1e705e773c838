// Date and time texts for page headings, file names and QA lines, and the clocks the program
// measures with. Time-of-day values are for showing and stamping only; anything that measures an
// interval (timers, countdowns, "at least n seconds since") uses MonotonicCentiseconds, which
// never jumps back at midnight or when the system clock is set.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// A local date-time as days since 30 December 1899, the time of day as the fraction.
using TDateTime = double;

struct TDateTimeParts {
  int Year = 1899, Month = 12, Day = 30;
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

TDateTime EncodeDateTime(const TDateTimeParts& parts);
TDateTimeParts DecodeDateTime(TDateTime value);
// A moment as a local date-time.
TDateTime LocalDateTime(std::chrono::system_clock::time_point moment);
// The current local date-time.
TDateTime Now();

// The English short month name (1 to 12), empty outside that range.
std::string ShortMonthName(int month);

// Day, space, short month name, space, four-digit year ("5 Mar 2024").
std::string TodayText();
std::string DateText(TDateTime value);
// 1 to 12 for the month whose short name equals the first three characters of S (letter case
// matters), 0 when none.
int MonthFromName(std::string_view s);
// year x 10000 + month x 100 + day.
int DateAsInteger(TDateTime value);
// hhmmss.
std::string TimeStampText();
std::string TimeStampText(TDateTime value);
// "h:mm:ss a.m." / " 1:05:09 p.m.": hours 0 to 11 as they are with " a.m.", 12 with " p.m.",
// 13 to 23 less 12 with " p.m." and a space before the then one-digit hour.
std::string TimeOfDayText();
std::string TimeOfDayText(TDateTime value);
// Hundredths of a second since midnight, for texts and stamps.
std::int64_t CentisecondsToday();
std::int64_t CentisecondsToday(TDateTime value);

// Hundredths of a second on the monotonic clock (from an arbitrary start): for measuring
// intervals, never across a clock change or midnight.
std::int64_t MonotonicCentiseconds();
