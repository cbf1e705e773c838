/*
 * Checks the conversions between a date-time number, its calendar parts and its texts, along with
 * month names and the clock readings. Fixed dates are built through At, so the expected values
 * hold on any day, while the clock tests compare readings taken around a call. Bad names and month
 * numbers must give 0 or an empty text.
 */
#include "foundation/DateFunc.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return EncodeDateTime({y, mo, d, h, mi, s, ms});
}

} // namespace

TEST(DateFunc, DateTimeCountsDaysFromTheEndOf1899) {
  EXPECT_DOUBLE_EQ(At(1899, 12, 30), 0.0);
  EXPECT_DOUBLE_EQ(At(1900, 1, 1), 2.0);
  // Whole days form the integer part and the time of day the fraction, so noon adds 0.5 to day
  // 36526.
  EXPECT_DOUBLE_EQ(At(2000, 1, 1, 12), 36526.5);
  // One millisecond before midnight on a leap day: rounding up while decoding would give 1 March.
  const TDateTimeParts back = DecodeDateTime(At(2024, 2, 29, 23, 59, 59, 999));
  EXPECT_EQ(back.Year, 2024);
  EXPECT_EQ(back.Month, 2);
  EXPECT_EQ(back.Day, 29);
  EXPECT_EQ(back.Hour, 23);
  EXPECT_EQ(back.Minute, 59);
  EXPECT_EQ(back.Second, 59);
  EXPECT_EQ(back.Millisecond, 999);
}

TEST(DateFunc, TextsOfADateAndATime) {
  EXPECT_EQ(DateText(At(2024, 3, 5)), "5 Mar 2024");
  EXPECT_EQ(DateText(At(1999, 12, 31)), "31 Dec 1999");
  EXPECT_EQ(DateAsInteger(At(2024, 3, 5, 23, 59)), 20240305);
  EXPECT_EQ(TimeStampText(At(2024, 3, 5, 7, 5, 9)), "070509");

  // A one-digit p.m. hour is padded with a space but an a.m. hour is not, and the hour after
  // midnight is 0, not 12.
  struct Case {
    int h, m, s;
    const char* text;
  };
  const Case cases[] = {
      {13, 5, 9, " 1:05:09 p.m."},   {0, 30, 0, "0:30:00 a.m."},  {9, 0, 1, "9:00:01 a.m."},
      {11, 59, 59, "11:59:59 a.m."}, {12, 0, 0, "12:00:00 p.m."}, {23, 10, 0, "11:10:00 p.m."},
      {21, 0, 0, " 9:00:00 p.m."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeOfDayText(At(2024, 1, 1, c.h, c.m, c.s)), c.text) << c.text;
  }
  // ms / 10 + s 100 + min 6000 + h 360000
  EXPECT_EQ(CentisecondsToday(At(2024, 1, 1, 1, 2, 3, 456)), 45 + 300 + 12000 + 360000);
}

TEST(DateFunc, MonthFromNameComparesTheFirstThreeCharacters) {
  EXPECT_EQ(MonthFromName("Jan"), 1);
  EXPECT_EQ(MonthFromName("December"), 12);
  EXPECT_EQ(MonthFromName("Sep 2024"), 9);
  EXPECT_EQ(MonthFromName("sep"), 0);
  EXPECT_EQ(MonthFromName("Ma"), 0);
  EXPECT_EQ(MonthFromName(""), 0);
  EXPECT_EQ(MonthFromName("Xyz"), 0);
}

TEST(DateFunc, TodayIsTheCurrentDate) {
  // The clock is read on both sides of TodayText, so a midnight passing in between cannot fail the
  // test.
  const TDateTime before = Now();
  const std::string today = TodayText();
  const TDateTime after = Now();
  EXPECT_TRUE(today == DateText(before) || today == DateText(after)) << today;
}

TEST(DateFunc, TheMonotonicClockMovesForwardByElapsedTime) {
  const auto start = MonotonicCentiseconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto elapsed = MonotonicCentiseconds() - start;
  // 50 ms is 5 centiseconds; 4 allows for rounding of the two readings, 500 for a busy machine.
  EXPECT_GE(elapsed, 4);
  EXPECT_LT(elapsed, 500);
}

TEST(DateFunc, ShortMonthNamesCoverOneToTwelve) {
  EXPECT_EQ(ShortMonthName(1), "Jan");
  EXPECT_EQ(ShortMonthName(12), "Dec");
  EXPECT_EQ(ShortMonthName(0), "");
  EXPECT_EQ(ShortMonthName(13), "");
}
