// Dates and times as TDateTime: days since 1899-12-30, the fraction being the time of day.
//
// Before 1899-12-30 the value is negative and its fraction still counts the time of day, away
// from zero: -1.25 is 1899-12-29 06:00. Dates run from 0001-01-01 to 9999-12-31; values outside
// that range, NaN and infinities raise EConvertError. Values are resolved to the millisecond.
#pragma once

#include <string_view>

#include "Platform/Rtl/Format.h"
#include "Platform/Rtl/Types.h"

namespace px {

inline constexpr Integer HoursPerDay = 24;
inline constexpr Integer MinsPerDay = 24 * 60;
inline constexpr Integer SecsPerDay = 24 * 60 * 60;
inline constexpr Integer MSecsPerDay = 24 * 60 * 60 * 1000;
inline constexpr TDateTime MinDateTime = -693593.0;        // 0001-01-01 00:00
inline constexpr TDateTime MaxDateTime = 2958465.99999999;  // 9999-12-31 23:59:59.999

// Encoding takes Integer fields so that an out-of-range field is refused rather than wrapped.
bool IsLeapYear(Integer Year);
Word DaysInAYear(Integer Year);
// Days of Month in Year; EConvertError for a month outside 1..12.
Word DaysInAMonth(Integer Year, Integer Month);
Word DaysInMonth(TDateTime Value);

bool TryEncodeDate(Integer Year, Integer Month, Integer Day, TDateTime& Value);
TDateTime EncodeDate(Integer Year, Integer Month, Integer Day);  // EConvertError when invalid
bool TryEncodeTime(Integer Hour, Integer Min, Integer Sec, Integer MSec, TDateTime& Value);
TDateTime EncodeTime(Integer Hour, Integer Min, Integer Sec, Integer MSec);  // EConvertError when invalid
TDateTime EncodeDateTime(Integer Year, Integer Month, Integer Day, Integer Hour, Integer Min, Integer Sec,
                         Integer MSec);

void DecodeDate(TDateTime Value, Word& Year, Word& Month, Word& Day);
void DecodeTime(TDateTime Value, Word& Hour, Word& Min, Word& Sec, Word& MSec);
void DecodeDateTime(TDateTime Value, Word& Year, Word& Month, Word& Day, Word& Hour, Word& Min, Word& Sec,
                    Word& MSec);

// Moves by calendar months keeping the time; the day is clamped to the new month's length
// (31 January + 1 month = 28 or 29 February).
TDateTime IncMonth(TDateTime Value, Integer NumberOfMonths = 1);
TDateTime IncYear(TDateTime Value, Integer NumberOfYears = 1);
// Moves by a fixed amount of time, also across 1899-12-30.
TDateTime IncDay(TDateTime Value, Int64 NumberOfDays = 1);
TDateTime IncHour(TDateTime Value, Int64 NumberOfHours = 1);
TDateTime IncMinute(TDateTime Value, Int64 NumberOfMinutes = 1);
TDateTime IncSecond(TDateTime Value, Int64 NumberOfSeconds = 1);
TDateTime IncMilliSecond(TDateTime Value, Int64 NumberOfMilliSeconds = 1);

// 1 Sunday .. 7 Saturday.
Word DayOfWeek(TDateTime Value);
// 1 Monday .. 7 Sunday.
Word DayOfTheWeek(TDateTime Value);

// Monday 00:00 of the value's week.
TDateTime StartOfTheWeek(TDateTime Value);
TDateTime StartOfTheMonth(TDateTime Value);
TDateTime StartOfTheYear(TDateTime Value);
// The value with the time set to 00:00:00.000.
TDateTime StartOfTheDay(TDateTime Value);
// The value with the smaller units set to zero.
TDateTime TruncToHour(TDateTime Value);
TDateTime TruncToMinute(TDateTime Value);
TDateTime TruncToSecond(TDateTime Value);

// Local time.
TDateTime Now();
TDateTime Date();
TDateTime Time();

// Formats Value by a pattern (letters in any case):
//   d dd       day            ddd dddd  short and long day name   ddddd dddddd  short and long date
//   m mm       month          mmm mmmm  short and long month name (m after h or hh: minutes)
//   yy yyyy    year           h hh      hour                      n nn  minutes   s ss  seconds
//   z zzz      milliseconds   t tt      short and long time       c     short date and long time
//   am/pm a/p ampm            12-hour clock with the marker       /  date separator  :  time separator
//   '...' "..."  literal text; any other character itself. An empty pattern means "c".
String FormatDateTime(std::string_view Pattern, TDateTime Value);
String FormatDateTime(std::string_view Pattern, TDateTime Value, const TFormatSettings& Settings);

}  // namespace px
