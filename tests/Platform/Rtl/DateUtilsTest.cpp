/*
 * Pins the date arithmetic and date formatting built on TDateTime, a floating-point day count in
 * which 1899-12-30 is zero and the fraction is the time of day. Before the zero date the fraction
 * still counts forward through the day but is subtracted from the whole part, so many cases
 * straddle zero, where plain addition or rounding down goes wrong. Tests mostly build a value with
 * the Encode functions, apply one operation and compare through Is, which decodes the result into
 * calendar fields. The formatting tests cover patterns, custom settings, nested named formats and
 * the limit on result length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "Platform/Rtl/DateUtils.h"
#include "Platform/Rtl/SysUtils.h"

using namespace px;

namespace {

// Checks the calendar fields of a value, to the millisecond.
::testing::AssertionResult Is(TDateTime V, Word Y, Word M, Word D, Word H = 0, Word N = 0, Word S = 0, Word Z = 0) {
  Word y, m, d, h, n, s, z;
  // Comparing decoded fields rather than doubles tolerates differences in the last bits of the
  // fraction, which are far below a millisecond.
  DecodeDateTime(V, y, m, d, h, n, s, z);
  if (y == Y && m == M && d == D && h == H && n == N && s == S && z == Z) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << V << " is " << y << "-" << m << "-" << d << " " << h << ":" << n << ":" << s
                                       << "." << z;
}

TEST(DateUtilsTest, EncodeKnownDays) {
  // Day 0 is 1899-12-30, so 1900-01-01 is 2. The last two rows are the ends of the accepted range,
  // years 1 and 9999.
  struct {
    Word Y, M, D;
    double Serial;
  } Cases[] = {{1899, 12, 30, 0},     {1899, 12, 29, -1}, {1900, 1, 1, 2},         {1970, 1, 1, 25569},
               {2000, 1, 1, 36526},   {2024, 2, 29, 45351}, {1, 1, 1, -693593},    {9999, 12, 31, 2958465}};
  for (const auto& C : Cases) {
    EXPECT_EQ(EncodeDate(C.Y, C.M, C.D), C.Serial) << C.Y << "-" << C.M << "-" << C.D;
    EXPECT_TRUE(Is(C.Serial, C.Y, C.M, C.D));
  }
}

TEST(DateUtilsTest, InvalidDatesAndTimesRaise) {
  struct {
    // The fields are Integer, not Word, so that 65537 reaches the function whole; cut to 16 bits
    // it would become 1 and pass as a valid year or month.
    Integer Y, M, D;
  } Bad[] = {{2023, 2, 29}, {2024, 2, 30}, {1900, 2, 29}, {2024, 4, 31}, {2024, 13, 1}, {2024, 0, 1},
             {2024, 1, 0},  {0, 1, 1},     {10000, 1, 1}, {65537, 1, 1}, {2024, 1, -1}, {2024, 65537, 1}};
  for (const auto& C : Bad) {
    // An arbitrary marker: a failed try must leave the output argument as it was.
    TDateTime V = 7;
    EXPECT_FALSE(TryEncodeDate(C.Y, C.M, C.D, V));
    EXPECT_EQ(V, 7);
    EXPECT_THROW(EncodeDate(C.Y, C.M, C.D), EConvertError);
  }
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 60, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
  EXPECT_THROW(EncodeTime(0, -1, 0, 0), EConvertError);
  // 65537 cut to 16 bits would be hour 1, so the range check has to come before any narrowing.
  EXPECT_THROW(EncodeTime(65536 + 1, 0, 0, 0), EConvertError);
  EXPECT_THROW(DaysInAMonth(2024, 13), EConvertError);
  // Values outside the calendar are refused, not decoded into garbage.
  const double Out[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1E10,
                        2958466, -693594, -1E300};
  // 2958466 and -693594 lie one day past either end. NaN compares false with everything, so a
  // check that only looks for values too small or too large would let it through.
  for (double V : Out) {
    Word Y, M, D;
    EXPECT_THROW(DecodeDate(V, Y, M, D), EConvertError) << V;
    EXPECT_THROW(FormatDateTime("c", V), EConvertError) << V;
  }
}

TEST(DateUtilsTest, DecodeRoundTripsEveryEra) {
  // The step is prime, so the roughly 3,660 samples drift through months, weekdays and leap cycles
  // instead of landing on the same ones.
  for (Int64 Serial = -693593; Serial <= 2958465; Serial += 997) {
    Word Y, M, D;
    DecodeDate(static_cast<double>(Serial), Y, M, D);
    ASSERT_EQ(EncodeDate(Y, M, D), static_cast<double>(Serial));
  }
  TDateTime T = EncodeTime(23, 59, 59, 999);
  EXPECT_TRUE(Is(T, 1899, 12, 30, 23, 59, 59, 999));
  EXPECT_TRUE(Is(0.5, 1899, 12, 30, 12));
  // Within half a millisecond of midnight the value is the next day.
  EXPECT_TRUE(Is(45351.999999999, 2024, 3, 1));
}

TEST(DateUtilsTest, LeapYearsAndMonthLengths) {
  // Century years are leap only when divisible by 400: 1900 and 2100 are not, 2000 is.
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(2023));
  EXPECT_FALSE(IsLeapYear(2100));
  EXPECT_EQ(DaysInAYear(2024), 366);
  EXPECT_EQ(DaysInAYear(1900), 365);
  EXPECT_EQ(DaysInMonth(EncodeDate(2024, 2, 10)), 29);
  EXPECT_EQ(DaysInMonth(EncodeDate(1900, 2, 10)), 28);
  EXPECT_EQ(DaysInMonth(EncodeDate(2023, 12, 31)), 31);
  EXPECT_EQ(DaysInMonth(EncodeDate(2023, 4, 1)), 30);
}

TEST(DateUtilsTest, NegativeValuesCountTheTimeAwayFromZero) {
  // -1.25 is the day before the zero date, at 06:00.
  EXPECT_TRUE(Is(-1.25, 1899, 12, 29, 6));
  // Day -1 and a quarter of a day combine as -1 - 0.25, not -1 + 0.25.
  EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
  // Between -1 and 1 the sign carries no date, so -0.5 and 0.5 both mean noon on the zero date.
  EXPECT_TRUE(Is(-0.5, 1899, 12, 30, 12));  // no whole day: the zero date
  TDateTime V = EncodeDateTime(1800, 1, 1, 18, 0, 0, 0);
  EXPECT_LT(V, 0);
  // trunc rounds towards zero, which leaves the time as a negative fraction: 18:00 gives -0.75.
  EXPECT_DOUBLE_EQ(V - std::trunc(V), -0.75);
  EXPECT_TRUE(Is(V, 1800, 1, 1, 18));
}

TEST(DateUtilsTest, IncMonthClampsTheDay) {
  struct {
    TDateTime From;
    Integer Months;
    Word Y, M, D;
  } Cases[] = {
      {EncodeDate(2024, 1, 31), 1, 2024, 2, 29},   {EncodeDate(2023, 1, 31), 1, 2023, 2, 28},
      {EncodeDate(2024, 3, 31), -1, 2024, 2, 29},  {EncodeDate(2024, 5, 31), 1, 2024, 6, 30},
      {EncodeDate(2024, 12, 15), 1, 2025, 1, 15},  {EncodeDate(2024, 1, 15), -13, 2022, 12, 15},
      {EncodeDate(2024, 1, 15), 0, 2024, 1, 15},   {EncodeDate(1899, 12, 29), 1, 1900, 1, 29},
      {EncodeDate(1900, 1, 31), -1, 1899, 12, 31},
  };
  // The day is kept unless the target month is shorter, when it becomes that month's last day.
  // Month counts carry over years: January 2024 less 13 months is December 2022.
  for (const auto& C : Cases) EXPECT_TRUE(Is(IncMonth(C.From, C.Months), C.Y, C.M, C.D)) << C.Months;
  // The time of day is kept, also before the zero date.
  EXPECT_TRUE(Is(IncMonth(EncodeDateTime(2024, 1, 31, 13, 30, 0, 0)), 2024, 2, 29, 13, 30));
  // The sign of the fraction has to flip here: -1.25 becomes 30.25, still 06:00.
  EXPECT_TRUE(Is(IncMonth(-1.25), 1900, 1, 29, 6));
  EXPECT_TRUE(Is(IncYear(EncodeDate(2024, 2, 29)), 2025, 2, 28));
  EXPECT_TRUE(Is(IncYear(EncodeDate(2024, 2, 29), 4), 2028, 2, 29));
  EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1)), EConvertError);
  EXPECT_THROW(IncMonth(EncodeDate(1, 1, 1), -1), EConvertError);
  // This many years expressed in months does not fit a 32-bit Integer, so the call must raise
  // rather than wrap round to a plausible date.
  EXPECT_THROW(IncYear(0, std::numeric_limits<Integer>::max()), EConvertError);
}

TEST(DateUtilsTest, TimeIncrementsCrossTheZeroDate) {
  // 1899-12-29 06:00 plus 18 hours is 1899-12-30 00:00 (adding 0.75 to -1.25 would be wrong).
  EXPECT_EQ(IncHour(-1.25, 18), 0);
  // 06:00 on the zero date less 12 hours is 18:00 the day before, stored as -1 - 0.75. Plain
  // subtraction would give -0.25, which reads as 06:00 on the zero date again.
  EXPECT_EQ(IncHour(0.25, -12), -1.75);
  EXPECT_TRUE(Is(IncMilliSecond(0, -1), 1899, 12, 29, 23, 59, 59, 999));
  EXPECT_TRUE(Is(IncSecond(EncodeDateTime(2023, 12, 31, 23, 59, 59, 0)), 2024, 1, 1));
  EXPECT_TRUE(Is(IncMinute(EncodeDate(2024, 3, 1), -1), 2024, 2, 29, 23, 59));
  // The start is -2.5 and the result 1.5; adding 3 directly would give 0.5, a day too early.
  EXPECT_TRUE(Is(IncDay(EncodeDateTime(1899, 12, 28, 12, 0, 0, 0), 3), 1899, 12, 31, 12));
  EXPECT_TRUE(Is(IncDay(EncodeDate(2024, 2, 28)), 2024, 2, 29));
  EXPECT_THROW(IncDay(0, std::numeric_limits<Int64>::max()), EConvertError);
  EXPECT_THROW(IncDay(EncodeDate(9999, 12, 31)), EConvertError);
}

TEST(DateUtilsTest, WeekDaysAndStarts) {
  EXPECT_EQ(DayOfWeek(0), 7);  // 1899-12-30 was a Saturday
  EXPECT_EQ(DayOfWeek(1), 1);
  // The day is the whole part truncated towards zero, -1; rounding down would give -2, a Thursday.
  EXPECT_EQ(DayOfWeek(-1.25), 6);  // Friday
  // A large negative day number, where the C++ remainder is negative or zero and needs shifting
  // into 1 to 7.
  EXPECT_EQ(DayOfWeek(EncodeDate(1, 1, 1)), 2);  // Monday
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 6, 10)), 2);
  // The same Monday as above: DayOfWeek counts from Sunday as 1, DayOfTheWeek from Monday as 1.
  EXPECT_EQ(DayOfTheWeek(EncodeDate(2024, 6, 10)), 1);
  EXPECT_EQ(DayOfTheWeek(EncodeDate(2024, 6, 16)), 7);
  EXPECT_EQ(DayOfTheWeek(0), 6);

  // The week starts on Monday 00:00.
  EXPECT_EQ(StartOfTheWeek(EncodeDateTime(2024, 6, 16, 15, 0, 0, 0)), EncodeDate(2024, 6, 10));
  EXPECT_EQ(StartOfTheWeek(EncodeDateTime(2024, 6, 10, 10, 0, 0, 0)), EncodeDate(2024, 6, 10));
  EXPECT_EQ(StartOfTheWeek(EncodeDate(2024, 3, 2)), EncodeDate(2024, 2, 26));  // across a leap day
  // Day 0 is a Saturday, so its Monday is five days back, 1899-12-25.
  EXPECT_EQ(StartOfTheWeek(0), -5);
  EXPECT_EQ(StartOfTheWeek(-1.25), -5);
  EXPECT_EQ(StartOfTheWeek(2.5), 2);  // 1900-01-01 was a Monday

  EXPECT_EQ(StartOfTheMonth(EncodeDateTime(2024, 2, 29, 12, 0, 0, 0)), EncodeDate(2024, 2, 1));
  EXPECT_EQ(StartOfTheYear(EncodeDateTime(2024, 2, 29, 12, 0, 0, 0)), EncodeDate(2024, 1, 1));
  EXPECT_EQ(StartOfTheMonth(-1.25), EncodeDate(1899, 12, 1));
  // Dropping the time moves a negative value up towards zero; rounding down would land on the day
  // before.
  EXPECT_EQ(StartOfTheDay(-1.25), -1);
  EXPECT_EQ(StartOfTheDay(45351.75), 45351);
}

TEST(DateUtilsTest, TruncationToUnits) {
  TDateTime V = EncodeDateTime(2024, 6, 10, 13, 45, 30, 500);
  EXPECT_TRUE(Is(TruncToSecond(V), 2024, 6, 10, 13, 45, 30));
  EXPECT_TRUE(Is(TruncToMinute(V), 2024, 6, 10, 13, 45));
  EXPECT_TRUE(Is(TruncToHour(V), 2024, 6, 10, 13));
  TDateTime B = EncodeDateTime(1899, 12, 29, 6, 14, 24, 7);
  // B is about -1.26, since 14 minutes 24 seconds is a hundredth of a day. Going back to 06:00
  // therefore raises the number to -1.25.
  EXPECT_EQ(TruncToHour(B), -1.25);
  EXPECT_TRUE(Is(TruncToMinute(B), 1899, 12, 29, 6, 14));
}

TEST(DateUtilsTest, Clock) {
  TDateTime N = Now();
  TDateTime D = Date();
  EXPECT_EQ(D, std::trunc(D));
  EXPECT_GE(N - D, -1);  // a day boundary may pass between the calls
  EXPECT_LT(N - D, 1);
  EXPECT_GE(Time(), 0);
  EXPECT_LT(Time(), 1);
}

TEST(FormatDateTimeTest, Specifiers) {
  // Day, month, minute and second have one digit each, so padded and unpadded specifiers give
  // different text.
  const TDateTime V = EncodeDateTime(2024, 3, 5, 14, 7, 9, 45);  // a Tuesday
  // Letters match in either case, unknown ones are copied, an empty pattern acts as "c", and an
  // unclosed quote runs to the end of the pattern.
  struct {
    const char* Pattern;
    const char* Expected;
  } Cases[] = {
      {"yyyy-mm-dd hh:nn:ss.zzz", "2024-03-05 14:07:09.045"},
      {"d/m/yy", "5/3/24"},
      {"ddd dddd", "Tue Tuesday"},
      {"mmm mmmm", "Mar March"},
      {"MMMM D, YYYY", "March 5, 2024"},
      {"h:m", "14:7"},  // m after h is the minute
      {"hh:mm", "14:07"},
      {"hh 'h' mm", "14 h 07"},  // literals between do not break the link
      {"mm", "03"},
      {"h:mm am/pm", "2:07 pm"},
      {"h:mm AM/PM", "2:07 PM"},
      {"h a/p", "2 p"},
      {"hh ampm", "02 PM"},
      {"am/pm h", "pm 14"},  // the marker switches only hours before it
      {"z zzz", "45 045"},
      {"s ss", "9 09"},
      {"c", "03/05/2024 14:07:09"},
      {"", "03/05/2024 14:07:09"},
      {"ddddd", "03/05/2024"},
      {"dddddd", "Tuesday, March 5, 2024"},
      {"t", "14:07"},
      {"tt", "14:07:09"},
      {"'Day' d", "Day 5"},
      {"\"at\" h", "at 14"},
      {"'open", "open"},
      {"x q", "x q"},
      {"a", "a"},
  };
  for (const auto& C : Cases) EXPECT_EQ(FormatDateTime(C.Pattern, V), C.Expected) << C.Pattern;
}

TEST(FormatDateTimeTest, ClockEdgesAndNegativeDates) {
  EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 5)), "03/05/2024");  // midnight: no time
  // The 12-hour clock has no hour 0: both midnight and noon show as 12, told apart only by the
  // marker.
  EXPECT_EQ(FormatDateTime("h:nn am/pm", EncodeTime(0, 30, 0, 0)), "12:30 am");
  EXPECT_EQ(FormatDateTime("h:nn am/pm", EncodeTime(12, 0, 0, 0)), "12:00 pm");
  EXPECT_EQ(FormatDateTime("yy", EncodeDate(2009, 1, 1)), "09");
  EXPECT_EQ(FormatDateTime("d mmmm yyyy hh:nn", -1.25), "29 December 1899 06:00");
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", EncodeDate(1, 1, 1)), "0001-01-01");
}

TEST(FormatDateTimeTest, SettingsAndNesting) {
  TFormatSettings FS;
  FS.DateSeparator = '-';
  FS.TimeSeparator = '.';
  const TDateTime V = EncodeDateTime(2024, 3, 5, 14, 7, 9, 0);
  // In a pattern, / and : stand for the configured separators, so they come out here as - and a
  // dot.
  EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn", V, FS), "2024-03-05 14.07");
  // Settings whose formats refer to themselves do not recurse without end.
  FS.ShortDateFormat = "c";
  FS.LongTimeFormat = "tt";
  EXPECT_NO_THROW(FormatDateTime("c", V, FS));
  // Random patterns never crash.
  const char Alphabet[] = "dmyhnszctap/:'\"AM ";
  // A fixed seed with unsigned wraparound gives the same patterns on each run, so a failure can be
  // reproduced.
  uint32_t Seed = 7;
  for (int N = 0; N < 20000; ++N) {
    String P;
    Seed = Seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat quickly, so the high half is used. Lengths run from
    // 0 to 13.
    int Len = static_cast<int>(Seed >> 16) % 14;
    for (int I = 0; I < Len; ++I) {
      Seed = Seed * 1103515245u + 12345u;
      // The size less one leaves out the terminating zero of the literal.
      P += Alphabet[(Seed >> 16) % (sizeof(Alphabet) - 1)];
    }
    // The dates run from about day 5356 to day 85356, well inside the calendar, so any exception
    // comes from the pattern.
    String S = FormatDateTime(P, V - 40000.0 + (Seed % 80000));
    EXPECT_LE(S.size(), P.size() * 40 + 40) << P;
  }
}

TEST(FormatDateTimeTest, NamedFormatsExpandOnceAndTheTextIsBounded) {
  const TDateTime V = EncodeDateTime(2024, 3, 5, 14, 7, 9, 0);
  TFormatSettings FS;
  // A named format inside a named format gives nothing (c keeps its blank before the time).
  FS.ShortDateFormat = "dd/mm c";
  FS.LongTimeFormat = "hh ddddd";
  // The date part gives "05/03 " plus the blank of the inner c, then comes the outer c's own
  // blank, then "14 " with the inner ddddd empty. That makes three blanks in the middle.
  EXPECT_EQ(FormatDateTime("c", V, FS), "05/03   14 ");
  EXPECT_EQ(FormatDateTime("ddddd|tt", V, FS), "05/03  |14 ");
  // Formats that name each other many times: linear in the pattern, not a product.
  String Many;
  for (int I = 0; I < 100; ++I) Many += "c ";
  FS.ShortDateFormat = Many;
  FS.LongTimeFormat = Many;
  // Inside a named format each "c " leaves two blanks, so a format yields 200 characters. Each
  // outer c with its blanks then gives 402, about 40,200 in all and under the limit of 42,000.
  EXPECT_LT(FormatDateTime(Many, V, FS).size(), 100u * 2u * 210u);
  // Long names repeated past the bound raise instead of growing without limit.
  FS.LongMonthNames[2] = String(1000, 'x');
  // Index 2 is March, the month of V, so each mmmm adds 1000 characters.
  String Months;
  for (int I = 0; I < 100; ++I) Months += "mmmm ";
  EXPECT_THROW(FormatDateTime(Months, V, FS), EConvertError);
  FS.ShortDateFormat = Months.substr(0, 25);  // five month names
  EXPECT_EQ(FormatDateTime("ddddd", V, FS).size(), 5u * 1001u);
  // 70 names from the pattern and five from ddddd would come to 75,075 characters, which is too
  // long.
  EXPECT_THROW(FormatDateTime(Months.substr(0, 70 * 5) + "ddddd", V, FS), EConvertError);
}

TEST(FormatTest, ResultLengthIsBounded) {
  // Just over half the limit: one copy fits, two exceed it by a character or two.
  const String Long(MaxFormattedLength / 2 + 1, 'a');
  EXPECT_EQ(Format("%s", {Long}).size(), Long.size());
  EXPECT_THROW(Format("%s%s", {Long, Long}), EConvertError);
  // Literal text counts towards the limit too, even with no arguments to insert.
  EXPECT_THROW(Format(String(MaxFormattedLength + 1, '-'), {}), EConvertError);
  EXPECT_THROW(FormatFloat(String(MaxFormattedLength + 1, 'x'), 1.0), EConvertError);
  EXPECT_EQ(FormatFloat(String(1000, 'x') + "0", 1.0).size(), 1001u);
}

}  // namespace
