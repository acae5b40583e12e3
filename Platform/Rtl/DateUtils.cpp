/*
 * Converts between date-time values and calendar parts, does date arithmetic and formats values as
 * text. A value is a double whose whole part counts days from 1899-12-30 and whose fraction is the
 * time of day. Split takes a value apart, rounding to the millisecond and checking the range, and
 * Compose puts a day and a time together again. Fixed spans are added on a straight millisecond
 * line, months and years on a count of months. Formatting first breaks the value into parts, then
 * walks the pattern token by token. No state is kept between calls.
 */
#include "Platform/Rtl/DateUtils.h"

#include <cmath>
#include <ctime>

#include "Platform/Rtl/Math.h"
#include "Platform/Rtl/SysUtils.h"

namespace px {

namespace {

constexpr Int64 MsPerDay = MSecsPerDay;
constexpr Int64 FirstDay = -693593;  // 0001-01-01
constexpr Int64 LastDay = 2958465;   // 9999-12-31
// Days from 1970-01-01 to 1899-12-30.
constexpr Int64 UnixDelta = 25569;

[[noreturn]] void RangeError(double Value) {
  throw EConvertError("Date-time value " + FloatToStr(Value) + " is outside 0001-01-01 .. 9999-12-31");
}

// Division that rounds down rather than towards zero, so remainders taken from it stay
// non-negative before day 0: FloorDiv(-1, 12) is -1, where -1 / 12 gives 0.
Int64 FloorDiv(Int64 A, Int64 B) {
  Int64 Q = A / B;
  return (A % B != 0 && (A < 0) != (B < 0)) ? Q - 1 : Q;
}

// Day serial (days since 1899-12-30) of a proleptic Gregorian date.
Int64 DaySerial(Int64 Y, Int64 M, Int64 D) {
  // Years are counted from March, so January and February belong to the previous year and a leap
  // day falls at the very end. 1970-01-01 becomes year 1969 with DoY 306; Era is 4, YoE 369 and
  // DoE 135080, and 4 * 146097 + 135080 - 719468 is 0, which leaves UnixDelta, 25569.
  Y -= M <= 2;
  Int64 Era = FloorDiv(Y, 400);
  Int64 YoE = Y - Era * 400;
  Int64 DoY = (153 * (M + (M > 2 ? -3 : 9)) + 2) / 5 + D - 1;
  Int64 DoE = YoE * 365 + YoE / 4 - YoE / 100 + DoY;
  return Era * 146097 + DoE - 719468 + UnixDelta;
}

// The inverse of DaySerial, using the same 400-year eras of 146097 days and years that start in
// March.
void CivilFromSerial(Int64 Serial, Word& Year, Word& Month, Word& Day) {
  Int64 Z = Serial - UnixDelta + 719468;
  Int64 Era = FloorDiv(Z, 146097);
  Int64 DoE = Z - Era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters on the final day of an
  // era: for DoE 146096 the sum is 145999, giving year 399, while without it 146000 / 365 would
  // give 400.
  Int64 YoE = (DoE - DoE / 1460 + DoE / 36524 - DoE / 146096) / 365;
  Int64 DoY = DoE - (365 * YoE + YoE / 4 - YoE / 100);
  // MP is 0 for March up to 11 for February; 10 and 11 are January and February, which is why the
  // year below gets one added for M <= 2.
  Int64 MP = (5 * DoY + 2) / 153;
  Int64 M = MP < 10 ? MP + 3 : MP - 9;
  Year = static_cast<Word>(YoE + Era * 400 + (M <= 2));
  Month = static_cast<Word>(M);
  Day = static_cast<Word>(DoY - (153 * MP + 2) / 5 + 1);
}

// A value split into its day serial and the milliseconds into that day.
struct TSplit {
  Int64 Day = 0;
  Int64 Ms = 0;
};

// The time counts away from zero: -1.25 is -108000000 ms, which splits into day -1 and 21600000
// ms, so 06:00 on 1899-12-29. Values between -1 and 0 therefore fall on day 0, and -0.25 reads the
// same as 0.25.
TSplit Split(TDateTime Value) {
  // The lower bound is FirstDay - 1 because times on the first day lie below FirstDay. NaN needs
  // the isfinite test, as it would pass both comparisons.
  if (!std::isfinite(Value) || Value <= FirstDay - 1 || Value >= LastDay + 1) RangeError(Value);
  Int64 Total = Round(Value * static_cast<double>(MsPerDay));
  TSplit S{Total / MsPerDay, (Total < 0 ? -Total : Total) % MsPerDay};
  // Rounding can carry a value just under the upper bound into the next day, so the day is checked
  // again.
  if (S.Day < FirstDay || S.Day > LastDay) RangeError(Value);
  return S;
}

// The value of a day serial and a time: the fraction counts away from zero for negative days.
TDateTime Compose(Int64 Day, Int64 Ms) {
  if (Day < FirstDay || Day > LastDay) throw EConvertError("Date outside 0001-01-01 .. 9999-12-31");
  double T = static_cast<double>(Ms) / static_cast<double>(MsPerDay);
  return Day >= 0 ? static_cast<double>(Day) + T : static_cast<double>(Day) - T;
}

// Milliseconds on a straight time line (so that adding a time span works across day 0).
Int64 Linear(const TSplit& S) { return S.Day * MsPerDay + S.Ms; }

// Floor division keeps the time non-negative. Adding 12 hours to -1.25 gives -64800000 + 43200000
// = -21600000, which is day -1 at 18:00, or -1.75; adding 0.5 to the double would give -0.75, a
// time on day 0.
TDateTime FromLinear(Int64 L) {
  Int64 Day = FloorDiv(L, MsPerDay);
  return Compose(Day, L - Day * MsPerDay);
}

TDateTime AddSpan(TDateTime Value, Int64 Count, Int64 UnitMs) {
  // The whole date range is about 3.2E14 ms; anything further is out of range anyway.
  constexpr Int64 Limit = 400000000000000;
  // Tested by division before the multiplication below, so Count * UnitMs cannot overflow. The
  // exact date range is left to Compose.
  if (Count > Limit / UnitMs || Count < -Limit / UnitMs) throw EConvertError("Date-time increment out of range");
  return FromLinear(Linear(Split(Value)) + Count * UnitMs);
}

// Keeps the time of day and cuts the day to the length of the target month: 2023-01-31 plus one
// month is 2023-02-28. Going back a month from there gives 2023-01-28, so the operation is not
// reversible.
TDateTime AddMonths(TDateTime Value, Int64 Months) {
  TSplit S = Split(Value);
  Word Y, M, D;
  CivilFromSerial(S.Day, Y, M, D);
  constexpr Int64 Limit = 10000 * 12;
  if (Months > Limit || Months < -Limit) throw EConvertError("Date-time increment out of range");
  // Months are counted from zero, so floor division yields the year and the remainder the month.
  // January 2023 minus one is 24275, which gives year 2022 and month 12.
  Int64 Total = Int64(Y) * 12 + (M - 1) + Months;
  Int64 NY = FloorDiv(Total, 12);
  Int64 NM = Total - NY * 12 + 1;
  if (NY < 1 || NY > 9999) throw EConvertError("Date outside 0001-01-01 .. 9999-12-31");
  Word Last = DaysInAMonth(static_cast<Integer>(NY), static_cast<Integer>(NM));
  return Compose(DaySerial(NY, NM, D < Last ? D : Last), S.Ms);
}

// Cuts the milliseconds since midnight, not the double, so it moves back in time before day 0 too.
TDateTime TruncTo(TDateTime Value, Int64 UnitMs) {
  TSplit S = Split(Value);
  return Compose(S.Day, S.Ms - S.Ms % UnitMs);
}

}  // namespace

bool IsLeapYear(Integer Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

Word DaysInAYear(Integer Year) { return IsLeapYear(Year) ? 366 : 365; }

// Throws for a bad month before the array is indexed. The year is not checked and only decides the
// length of February.
Word DaysInAMonth(Integer Year, Integer Month) {
  static const Word Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Month < 1 || Month > 12) throw EConvertError("Invalid month " + IntToStr(Month));
  return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

Word DaysInMonth(TDateTime Value) {
  Word Y, M, D;
  DecodeDate(Value, Y, M, D);
  return DaysInAMonth(Y, M);
}

bool TryEncodeDate(Integer Year, Integer Month, Integer Day, TDateTime& Value) {
  // The month test must come before DaysInAMonth, which throws for a bad month; in this order an
  // invalid date just gives false and leaves Value alone.
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInAMonth(Year, Month)) return false;
  Value = static_cast<double>(DaySerial(Year, Month, Day));
  return true;
}

TDateTime EncodeDate(Integer Year, Integer Month, Integer Day) {
  TDateTime V;
  if (!TryEncodeDate(Year, Month, Day, V))
    throw EConvertError("Invalid date " + IntToStr(Year) + "-" + IntToStr(Month) + "-" + IntToStr(Day));
  return V;
}

// Gives a fraction below 1, such as 0.75 for 18:00. Hour 24 and second 60 are refused.
bool TryEncodeTime(Integer Hour, Integer Min, Integer Sec, Integer MSec, TDateTime& Value) {
  if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999) return false;
  Value = static_cast<double>(((Hour * 60 + Min) * 60 + Sec) * 1000 + MSec) / MsPerDay;
  return true;
}

TDateTime EncodeTime(Integer Hour, Integer Min, Integer Sec, Integer MSec) {
  TDateTime V;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, V))
    throw EConvertError("Invalid time " + IntToStr(Hour) + ":" + IntToStr(Min) + ":" + IntToStr(Sec) + "." +
                        IntToStr(MSec));
  return V;
}

TDateTime EncodeDateTime(Integer Year, Integer Month, Integer Day, Integer Hour, Integer Min, Integer Sec,
                         Integer MSec) {
  TDateTime D = EncodeDate(Year, Month, Day);
  TDateTime T = EncodeTime(Hour, Min, Sec, MSec);
  // The parts cannot simply be added, since on days before 0 the time has to be subtracted;
  // Compose picks the sign. Round recovers the whole milliseconds from the fraction.
  return Compose(static_cast<Int64>(D), Round(T * MsPerDay));
}

void DecodeDate(TDateTime Value, Word& Year, Word& Month, Word& Day) {
  CivilFromSerial(Split(Value).Day, Year, Month, Day);
}

void DecodeTime(TDateTime Value, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
  Int64 Ms = Split(Value).Ms;
  MSec = static_cast<Word>(Ms % 1000);
  Sec = static_cast<Word>(Ms / 1000 % 60);
  Min = static_cast<Word>(Ms / 60000 % 60);
  Hour = static_cast<Word>(Ms / 3600000);
}

// Both calls round the same value in Split, so date and time agree: a value less than half a
// millisecond before midnight gives the next day at 00:00.
void DecodeDateTime(TDateTime Value, Word& Year, Word& Month, Word& Day, Word& Hour, Word& Min, Word& Sec,
                    Word& MSec) {
  DecodeDate(Value, Year, Month, Day);
  DecodeTime(Value, Hour, Min, Sec, MSec);
}

TDateTime IncMonth(TDateTime Value, Integer NumberOfMonths) { return AddMonths(Value, NumberOfMonths); }
// Widened before multiplying, so a huge year count reaches the limit check in AddMonths instead of
// overflowing.
TDateTime IncYear(TDateTime Value, Integer NumberOfYears) { return AddMonths(Value, Int64(NumberOfYears) * 12); }
TDateTime IncDay(TDateTime Value, Int64 NumberOfDays) { return AddSpan(Value, NumberOfDays, MsPerDay); }
TDateTime IncHour(TDateTime Value, Int64 NumberOfHours) { return AddSpan(Value, NumberOfHours, 3600000); }
TDateTime IncMinute(TDateTime Value, Int64 NumberOfMinutes) { return AddSpan(Value, NumberOfMinutes, 60000); }
TDateTime IncSecond(TDateTime Value, Int64 NumberOfSeconds) { return AddSpan(Value, NumberOfSeconds, 1000); }
TDateTime IncMilliSecond(TDateTime Value, Int64 NumberOfMilliSeconds) {
  return AddSpan(Value, NumberOfMilliSeconds, 1);
}

// Day serial 1 (1899-12-31) was a Sunday.
Word DayOfWeek(TDateTime Value) {
  Int64 D = Split(Value).Day - 1;
  return static_cast<Word>(D - FloorDiv(D, 7) * 7 + 1);
}

// Renumbers the days to 1 for Monday through 7 for Sunday: Sunday's 1 becomes 6 % 7 + 1 = 7.
Word DayOfTheWeek(TDateTime Value) { return static_cast<Word>((DayOfWeek(Value) + 5) % 7 + 1); }

TDateTime StartOfTheWeek(TDateTime Value) { return Compose(Split(Value).Day - (DayOfTheWeek(Value) - 1), 0); }

TDateTime StartOfTheMonth(TDateTime Value) {
  Word Y, M, D;
  DecodeDate(Value, Y, M, D);
  return EncodeDate(Y, M, 1);
}

TDateTime StartOfTheYear(TDateTime Value) {
  Word Y, M, D;
  DecodeDate(Value, Y, M, D);
  return EncodeDate(Y, 1, 1);
}

TDateTime StartOfTheDay(TDateTime Value) { return Compose(Split(Value).Day, 0); }
TDateTime TruncToHour(TDateTime Value) { return TruncTo(Value, 3600000); }
TDateTime TruncToMinute(TDateTime Value) { return TruncTo(Value, 60000); }
TDateTime TruncToSecond(TDateTime Value) { return TruncTo(Value, 1000); }

// Local time, with nanoseconds cut to milliseconds. A leap second reported as 60 is held at 59,
// because EncodeTime would throw on it.
TDateTime Now() {
  timespec TS{};
  clock_gettime(CLOCK_REALTIME, &TS);
  std::tm L{};
  localtime_r(&TS.tv_sec, &L);
  return EncodeDateTime(L.tm_year + 1900, L.tm_mon + 1, L.tm_mday, L.tm_hour, L.tm_min, L.tm_sec > 59 ? 59 : L.tm_sec,
                        static_cast<Integer>(TS.tv_nsec / 1000000));
}

TDateTime Date() { return StartOfTheDay(Now()); }

// The time alone, as a fraction on day 0.
TDateTime Time() {
  TSplit S = Split(Now());
  return static_cast<double>(S.Ms) / MsPerDay;
}

// --- FormatDateTime ---------------------------------------------------------------------------

namespace {

struct TDateParts {
  Word Year, Month, Day, Hour, Min, Sec, MSec, Dow;  // Dow 1 Sunday .. 7 Saturday
  bool Midnight;
};

char Upper(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }

bool StartsWithNoCase(std::string_view S, size_t I, std::string_view What) {
  if (S.size() - I < What.size()) return false;
  for (size_t K = 0; K < What.size(); ++K)
    if (Upper(S[I + K]) != What[K]) return false;
  return true;
}

void AppendNumber(String& Out, Integer V, Integer MinDigits) {
  String S = std::to_string(V);
  if (static_cast<Integer>(S.size()) < MinDigits) Out.append(static_cast<size_t>(MinDigits) - S.size(), '0');
  Out += S;
}

// True when an am/pm marker follows position I (outside quotes): the hour is on a 12-hour clock.
bool HasAmPmAfter(std::string_view F, size_t I) {
  for (; I < F.size(); ++I) {
    char C = F[I];
    if (C == '\'' || C == '"') {
      size_t End = F.find(C, I + 1);
      if (End == std::string_view::npos) return false;
      I = End;
    } else if (StartsWithNoCase(F, I, "AM/PM") || StartsWithNoCase(F, I, "A/P") || StartsWithNoCase(F, I, "AMPM")) {
      return true;
    }
  }
  return false;
}

// Appends the value formatted by F. The settings' own formats (c, ddddd, dddddd, t, tt) expand
// once: inside one of them, a further named format gives nothing, so that formats that refer to
// each other cannot multiply the text.
void AppendFormatted(String& Out, std::string_view F, const TDateParts& P, const TFormatSettings& FS, Integer Depth) {
  if (Depth > 1) return;
  char LastToken = 0;
  size_t I = 0;
  while (I < F.size()) {
    char C = F[I];
    char Token = Upper(C);
    if (Token >= 'A' && Token <= 'Z') {
      // An M run whose previous letter token was H means minutes, so "hh:mm" works. Separators and
      // quoted text do not reset LastToken. It then becomes N, so a later M means the month again.
      if (Token == 'M' && LastToken == 'H') Token = 'N';
      LastToken = Token;
    }
    // Length of the run of the same letter (case-insensitive).
    size_t Run = 1;
    // Compares with the letter as written, not with Token, which may already have been changed
    // from M to N.
    if (Token >= 'A' && Token <= 'Z')
      while (I + Run < F.size() && Upper(F[I + Run]) == Upper(C)) ++Run;
    switch (Token) {
      case '\'':
      case '"': {
        size_t End = F.find(C, I + 1);
        // An unclosed quote takes the rest of the pattern as literal text.
        size_t Stop = End == std::string_view::npos ? F.size() : End;
        Out.append(F.substr(I + 1, Stop - I - 1));
        I = Stop + 1;
        continue;
      }
      case 'Y':
        if (Run <= 2)
          AppendNumber(Out, P.Year % 100, 2);
        else
          AppendNumber(Out, P.Year, 4);
        break;
      case 'M':
        if (Run == 1)
          AppendNumber(Out, P.Month, 1);
        else if (Run == 2)
          AppendNumber(Out, P.Month, 2);
        else if (Run == 3)
          Out += FS.ShortMonthNames[P.Month - 1];
        else
          Out += FS.LongMonthNames[P.Month - 1];
        break;
      case 'N':
        AppendNumber(Out, P.Min, Run == 1 ? 1 : 2);
        break;
      case 'D':
        if (Run <= 2)
          AppendNumber(Out, P.Day, static_cast<Integer>(Run));
        else if (Run == 3)
          Out += FS.ShortDayNames[P.Dow - 1];
        else if (Run == 4)
          Out += FS.LongDayNames[P.Dow - 1];
        else if (Run == 5)
          AppendFormatted(Out, FS.ShortDateFormat, P, FS, Depth + 1);
        else
          AppendFormatted(Out, FS.LongDateFormat, P, FS, Depth + 1);
        break;
      case 'H': {
        Integer H = P.Hour;
        // On the 12-hour clock 0 and 12 both show as 12, and 13 shows as 1.
        if (HasAmPmAfter(F, I + Run)) H = H % 12 == 0 ? 12 : H % 12;
        AppendNumber(Out, H, Run == 1 ? 1 : 2);
        break;
      }
      case 'S':
        AppendNumber(Out, P.Sec, Run == 1 ? 1 : 2);
        break;
      case 'Z':
        AppendNumber(Out, P.MSec, Run < 3 ? 1 : 3);
        break;
      case 'T':
        AppendFormatted(Out, Run == 1 ? FS.ShortTimeFormat : FS.LongTimeFormat, P, FS, Depth + 1);
        break;
      case 'C':
        AppendFormatted(Out, FS.ShortDateFormat, P, FS, Depth + 1);
        // At exact midnight the general format shows the date alone.
        if (!P.Midnight) {
          Out += ' ';
          AppendFormatted(Out, FS.LongTimeFormat, P, FS, Depth + 1);
        }
        break;
      // Run counted only the letter A, so each branch sets it to the length really consumed. A
      // plain A is copied singly, which lets a marker starting at the next letter still be
      // recognised.
      case 'A': {
        bool PM = P.Hour >= 12;
        if (StartsWithNoCase(F, I, "AM/PM")) {
          // The marker keeps the letters' case as written.
          Out.append(F.substr(PM ? I + 3 : I, 2));
          Run = 5;
        } else if (StartsWithNoCase(F, I, "A/P")) {
          Out += F[PM ? I + 2 : I];
          Run = 3;
        } else if (StartsWithNoCase(F, I, "AMPM")) {
          Out += PM ? FS.TimePMString : FS.TimeAMString;
          Run = 4;
        } else {
          Out += C;
          Run = 1;
        }
        break;
      }
      case '/':
        Out += FS.DateSeparator;
        break;
      case ':':
        Out += FS.TimeSeparator;
        break;
      default:
        // Other letters and characters stand for themselves.
        Out.append(F.substr(I, Run));
        break;
    }
    I += Run;
    // Checked within the loop, which nested formats also run, because names and separators from
    // the settings may be longer than the tokens they replace.
    if (Out.size() > MaxFormattedLength) FormattedTooLong();
  }
}

}  // namespace

String FormatDateTime(std::string_view Pattern, TDateTime Value) {
  return FormatDateTime(Pattern, Value, FormatSettings());
}

// An empty pattern means "c". The parts come from the rounded value, so one a fraction of a
// millisecond before midnight counts as midnight of the next day and "c" leaves out its time.
String FormatDateTime(std::string_view Pattern, TDateTime Value, const TFormatSettings& Settings) {
  TSplit S = Split(Value);
  TDateParts P{};
  CivilFromSerial(S.Day, P.Year, P.Month, P.Day);
  P.MSec = static_cast<Word>(S.Ms % 1000);
  P.Sec = static_cast<Word>(S.Ms / 1000 % 60);
  P.Min = static_cast<Word>(S.Ms / 60000 % 60);
  P.Hour = static_cast<Word>(S.Ms / 3600000);
  P.Dow = DayOfWeek(Value);
  P.Midnight = S.Ms == 0;
  String Out;
  AppendFormatted(Out, Pattern.empty() ? std::string_view("c") : Pattern, P, Settings, 0);
  return Out;
}

}  // namespace px
