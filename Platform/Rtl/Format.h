// Text from numbers and numbers from text: format settings, Format, the float and integer
// conversions, and the ASCII string helpers.
//
// Every pattern (Format strings, FormatFloat patterns) is parsed by this unit; none is ever handed
// to printf, so patterns taken from user properties are safe. Widths and precisions are clamped.
#pragma once

#include <array>
#include <concepts>
#include <initializer_list>
#include <string_view>

#include "Platform/Rtl/Types.h"

namespace px {

// Separators, names and formats used by the formatting routines. The default is invariant:
// '.' decimal separator, ',' thousands separator, English month and day names.
struct TFormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  String CurrencyString = "\xC2\xA4";  // the generic currency sign
  Byte CurrencyFormat = 0;             // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  Byte NegCurrFormat = 0;              // 0 "($1)", 1 "-$1", ... 15 "(1 $)"
  Byte CurrencyDecimals = 2;
  String ShortDateFormat = "mm/dd/yyyy";
  String LongDateFormat = "dddd, mmmm d, yyyy";
  String ShortTimeFormat = "hh:nn";
  String LongTimeFormat = "hh:nn:ss";
  String TimeAMString = "AM";
  String TimePMString = "PM";
  std::array<String, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<String, 12> LongMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  // Sunday first.
  std::array<String, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<String, 7> LongDayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

  static TFormatSettings Invariant() { return {}; }
};

// The longest text Format, FormatFloat and FormatDateTime give; past it they raise EConvertError.
// Patterns and settings come from properties, and names and nested formats multiply.
constexpr size_t MaxFormattedLength = 64 * 1024;
[[noreturn]] void FormattedTooLong();

// The process default settings used by the overloads without settings. They start invariant;
// change them only at start-up, before other threads format.
TFormatSettings& FormatSettings();

// One argument of Format: a signed or unsigned integer (with the width of its type), a double or
// a string.
class TFormatArg {
 public:
  enum class TKind { Signed, Unsigned, Float, Text };

  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  TFormatArg(T V) : FKind(std::is_signed_v<T> ? TKind::Signed : TKind::Unsigned), FWide(sizeof(T) > 4) {
    if constexpr (std::is_signed_v<T>)
      FInt = V;
    else
      FUInt = V;
  }
  TFormatArg(double V) : FKind(TKind::Float), FFloat(V) {}
  TFormatArg(bool) = delete;  // no directive takes a Boolean
  TFormatArg(float V) : FKind(TKind::Float), FFloat(V) {}
  TFormatArg(const char* V) : FKind(TKind::Text), FText(V ? V : "") {}
  TFormatArg(std::string_view V) : FKind(TKind::Text), FText(V) {}
  TFormatArg(const String& V) : FKind(TKind::Text), FText(V) {}
  TFormatArg(char V) : FKind(TKind::Text), FText(&FChar, 1), FChar(V) {}
  TFormatArg(const TFormatArg& Other) : TFormatArg(Other.FKind) { CopyFrom(Other); }
  TFormatArg& operator=(const TFormatArg&) = delete;

  TKind Kind() const { return FKind; }
  bool Wide() const { return FWide; }  // a 64-bit integer
  Int64 AsSigned() const { return FInt; }
  UInt64 AsUnsigned() const { return FUInt; }
  double AsFloat() const { return FFloat; }
  std::string_view AsText() const { return FText; }

 private:
  explicit TFormatArg(TKind K) : FKind(K) {}
  void CopyFrom(const TFormatArg& O) {
    FWide = O.FWide;
    FInt = O.FInt;
    FUInt = O.FUInt;
    FFloat = O.FFloat;
    FChar = O.FChar;
    FText = O.FText.data() == &O.FChar ? std::string_view(&FChar, 1) : O.FText;
  }
  TKind FKind;
  bool FWide = false;
  Int64 FInt = 0;
  UInt64 FUInt = 0;
  double FFloat = 0;
  std::string_view FText;  // the argument outlives the Format call
  char FChar = 0;
};

// Formats Args by the directives of Fmt:
//   % [-] [width] [. precision] type     with type one of
//   d  signed decimal (precision: minimum digits)     u  unsigned decimal
//   x  hexadecimal, upper case (precision: minimum digits; negatives as two's complement)
//   s  string (precision: maximum characters)
//   f  fixed (precision: decimals, default 2)          n  as f with thousands separators
//   e  scientific (precision: significant digits, default 15)
//   g  shortest of fixed and scientific (precision: significant digits, default 15)
//   m  currency (precision: decimals, default CurrencyDecimals)
//   %% a percent sign.
// Width pads with blanks on the left, or on the right with '-'. A malformed directive, a missing
// argument or an argument of the wrong type raises EConvertError.
String Format(std::string_view Fmt, std::initializer_list<TFormatArg> Args);
String Format(std::string_view Fmt, std::initializer_list<TFormatArg> Args, const TFormatSettings& Settings);

String IntToStr(Int64 Value);
// Upper-case hexadecimal with at least Digits digits; negatives as two's complement of T's width.
String IntToHexBits(UInt64 Bits, Integer Digits);
template <std::integral T>
String IntToHex(T Value, Integer Digits) {
  return IntToHexBits(static_cast<std::make_unsigned_t<T>>(Value), Digits);
}

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// 15 significant digits, trailing zeros removed, scientific only for very large or very small
// magnitudes ("1E20", "1.5E-7"); "NAN", "INF", "-INF".
String FloatToStr(double Value);
String FloatToStr(double Value, const TFormatSettings& Settings);
// Precision: significant digits (1..15 used). Digits: minimum exponent digits for ffGeneral and
// ffExponent (0..4), decimals for ffFixed, ffNumber and ffCurrency (0..18).
String FloatToStrF(double Value, TFloatFormat Format, Integer Precision, Integer Digits);
String FloatToStrF(double Value, TFloatFormat Format, Integer Precision, Integer Digits,
                   const TFormatSettings& Settings);

// Formats Value by a picture pattern: up to three sections "positive;negative;zero"; '0' a digit
// always shown, '#' a digit shown when significant, '.' the decimal point, ',' anywhere among the
// integer placeholders turns on thousands grouping, "E+" "E-" "e+" "e-" with '0's the exponent,
// '...' and "..." literal text, any other character itself. Decimals round half away from zero.
// An empty pattern gives FloatToStr.
String FormatFloat(std::string_view Pattern, double Value);
String FormatFloat(std::string_view Pattern, double Value, const TFormatSettings& Settings);

// Invariant parsing: optional blanks, sign, digits with one decimal separator, an optional
// exponent, optional blanks, nothing else. Raise EConvertError (StrTo...) or answer false.
double StrToFloat(std::string_view S);
double StrToFloat(std::string_view S, const TFormatSettings& Settings);
bool TryStrToFloat(std::string_view S, double& Value);
bool TryStrToFloat(std::string_view S, double& Value, const TFormatSettings& Settings);
// Decimal with an optional sign, or hexadecimal after "$" or "0x"; 32-bit range.
Integer StrToInt(std::string_view S);
bool TryStrToInt(std::string_view S, Integer& Value);
Int64 StrToInt64(std::string_view S);
bool TryStrToInt64(std::string_view S, Int64& Value);

// ASCII-only case handling, as the platform's.
bool SameText(std::string_view A, std::string_view B);
// <0, 0 or >0, comparing ASCII letters case-insensitively.
Integer CompareText(std::string_view A, std::string_view B);
String UpperCase(std::string_view S);
String LowerCase(std::string_view S);
// Removes blanks and control characters (bytes up to ' ') at both ends.
String Trim(std::string_view S);

}  // namespace px
