/*
 * Turns numbers into text and text into numbers. Finite floats are first reduced by ToDigits to a
 * short string of rounded decimal digits plus an exponent; the general, exponent, fixed and
 * picture formatters then only place those digits, so rounding happens in one spot. Format walks
 * its pattern, hands one argument per directive to FormatDirective and pads the result, while
 * FormatFloat picks a section of a picture, analyses it and then prints it. The parsers accept
 * surrounding blanks but otherwise need the whole text to be a number; the Try forms report
 * failure by returning false, the others raise EConvertError. Overloads without a settings
 * argument share the one mutable object returned by FormatSettings.
 */
#include "Platform/Rtl/Format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Platform/Rtl/SysUtils.h"

namespace px {

namespace {

// Limits for widths and precisions taken from patterns.
constexpr Integer MaxWidth = 1024;
constexpr Integer MaxSignificant = 15;  // significant digits a double carries reliably
// Caps the decimals and, in fixed notation, the integer digits. It may exceed MaxSignificant
// because positions past the kept digits are filled with zeros.
constexpr Integer MaxDecimals = 18;
// Bounds only the zero padding of an exponent; a longer exponent would still be written in full.
constexpr Integer MaxExpDigits = 4;

// A decimal rendering of |Value|: 0.D[0]D[1]...D[Count-1] * 10^Exponent, without trailing zeros.
// Count 0 means zero.
struct TDigits {
  // The point sits before D[0], so 123.45 is stored as the digits 12345 with Exponent 3, and 0.05
  // as the digit 5 with Exponent -1.
  Integer Exponent = 0;
  Integer Count = 0;
  char D[32] = {};
  // Answering '0' outside the stored digits lets callers ask for a position on either side. For
  // 0.05 (Exponent -1) the first decimal is At(-1), a zero, and the second is At(0), the 5.
  char At(Integer Index) const { return Index >= 0 && Index < Count ? D[Index] : '0'; }
};

// Rounds |Value| (finite) to at most Precision significant digits and, when Decimals >= 0, to
// Decimals digits after the point, half away from zero on the decimal digits.
TDigits ToDigits(double Value, Integer Precision, Integer Decimals) {
  TDigits R;
  Value = std::fabs(Value);
  if (Value == 0) return R;
  // 25 significant digits: far more than the rounding below needs, so that the digit after the
  // last kept one is the true one.
  char Buf[64];
  // Precision 24 means 24 digits after the first one. The true digits matter: 2.675 is stored as
  // 2.67499..., so at two decimals the first dropped digit is 4 and the result is 2.67, not 2.68.
  auto Res = std::to_chars(Buf, Buf + sizeof(Buf), Value, std::chars_format::scientific, 24);
  const char* P = Buf;
  char Raw[32];
  Integer RawCount = 0;
  for (; P < Res.ptr && *P != 'e'; ++P)
    if (*P >= '0' && *P <= '9') Raw[RawCount++] = *P;
  Integer Exp10 = 0;
  // from_chars does not accept a leading '+', so it has to be stepped over; a '-' is left for it
  // to read.
  std::from_chars(P + 1 + (P[1] == '+'), Res.ptr, Exp10);
  // Scientific notation has one digit before the point and TDigits has none, hence the shift by
  // one.
  R.Exponent = Exp10 + 1;

  Integer Keep = Precision;
  // The number of digits up to the last wanted decimal is Exponent + Decimals. For 123.456 with 2
  // decimals that is 3 + 2 = 5, keeping 12345; the next digit, 6, rounds it up to 12346, which is
  // 123.46.
  if (Decimals >= 0 && R.Exponent + Decimals < Keep) Keep = R.Exponent + Decimals;
  // A negative count means even the first digit lies beyond the place next to the last decimal, as
  // with 0.004 at one decimal (-2 + 1 = -1), so it cannot round up. A count of exactly 0 must go
  // on: 0.05 at one decimal still becomes 0.1.
  if (Keep < 0) return TDigits{};
  bool Up = Keep < RawCount && Raw[Keep] >= '5';
  std::memcpy(R.D, Raw, static_cast<size_t>(Keep));
  R.Count = Keep;
  if (Up) {
    Integer I = Keep - 1;
    while (I >= 0 && R.D[I] == '9') R.D[I--] = '0';
    if (I >= 0) {
      ++R.D[I];
    } else {
      // Carry out of the first digit: 0.999 -> 1.00 (or 0.5 rounded to no digits -> 1).
      std::memmove(R.D + 1, R.D, static_cast<size_t>(R.Count));
      R.D[0] = '1';
      ++R.Count;
      ++R.Exponent;
      // After a full carry the digits are a 1 followed by zeros, so cutting back to Precision
      // loses nothing.
      if (R.Count > Precision) R.Count = Precision;
    }
  }
  while (R.Count > 0 && R.D[R.Count - 1] == '0') --R.Count;
  // Zero needs Exponent 0 as well: the callers use the exponent to place digits, and a leftover
  // one from the unrounded value would misplace the point.
  if (R.Count == 0) R.Exponent = 0;
  return R;
}

String SpecialText(double Value) {
  if (std::isnan(Value)) return "NAN";
  return Value < 0 ? "-INF" : "INF";
}

// MinDigits pads with zeros but never shortens: 4 with MinDigits 3 gives 004, and with MinDigits 0
// it gives 4.
void AppendExponent(String& S, Integer Exp, bool ForcePlus, Integer MinDigits) {
  if (Exp < 0)
    S += '-';
  else if (ForcePlus)
    S += '+';
  String E = std::to_string(Exp < 0 ? -Exp : Exp);
  if (static_cast<Integer>(E.size()) < MinDigits) S.append(static_cast<size_t>(MinDigits) - E.size(), '0');
  S += E;
}

// Integer digits of D (positions Exponent-1 .. 0), grouped by three when Sep is not 0.
void AppendIntegerPart(String& S, const TDigits& D, char Sep) {
  if (D.Exponent <= 0) {
    S += '0';
    return;
  }
  for (Integer I = 0; I < D.Exponent; ++I) {
    S += D.At(I);
    // A separator is due when a multiple of three digits remains. For 1234567 that is after the 1
    // (6 left) and after the 4 (3 left), giving 1,234,567 with a comma as separator.
    Integer Left = D.Exponent - 1 - I;  // digits still to come
    if (Sep && Left > 0 && Left % 3 == 0) S += Sep;
  }
}

String FormatGeneral(double Value, Integer Precision, Integer ExpDigits, const TFormatSettings& FS) {
  TDigits D = ToDigits(Value, Precision, -1);
  // Without a decimals limit at least one digit is kept, so only a true zero ends here; negative
  // zero also loses its sign.
  if (D.Count == 0) return "0";
  String S = Value < 0 ? "-" : "";
  // With 15 digits of precision 1E14 has Exponent 15 and is written out, while 1E15 has Exponent
  // 16 and turns scientific. At the small end 0.00001 (Exponent -4) is still written out and
  // 0.000001 becomes 1E-6.
  if (D.Exponent > Precision || D.Exponent < -4) {
    S += D.D[0];
    if (D.Count > 1) {
      S += FS.DecimalSeparator;
      S.append(D.D + 1, static_cast<size_t>(D.Count - 1));
    }
    S += 'E';
    AppendExponent(S, D.Exponent - 1, false, ExpDigits);
    return S;
  }
  AppendIntegerPart(S, D, 0);
  if (D.Count > D.Exponent) {
    S += FS.DecimalSeparator;
    // A negative Exponent counts the zeros between the point and the first digit. The second loop
    // then starts at the first digit not already printed as part of the integer.
    for (Integer I = D.Exponent < 0 ? D.Exponent : 0; I < 0; ++I) S += '0';
    for (Integer I = D.Exponent > 0 ? D.Exponent : 0; I < D.Count; ++I) S += D.D[I];
  }
  return S;
}

String FormatExponent(double Value, Integer Precision, Integer ExpDigits, const TFormatSettings& FS) {
  TDigits D = ToDigits(Value, Precision, -1);
  String S = Value < 0 && D.Count > 0 ? "-" : "";
  S += D.At(0);
  if (Precision > 1) {
    S += FS.DecimalSeparator;
    for (Integer I = 1; I < Precision; ++I) S += D.At(I);
  }
  S += 'E';
  AppendExponent(S, D.Count > 0 ? D.Exponent - 1 : 0, true, ExpDigits);
  return S;
}

// Fixed notation with Decimals decimals; scientific when the integer part needs more digits than
// Precision.
String FormatFixed(double Value, Integer Precision, Integer Decimals, bool Grouping, bool& Negative,
                   const TFormatSettings& FS) {
  // At most 15 digits are taken even if Precision is 18; the places after them print as zeros. So
  // 123456789012345678 with two decimals shows as 123456789012346000.00.
  TDigits D = ToDigits(Value, Precision < MaxSignificant ? Precision : MaxSignificant, Decimals);
  if (D.Exponent > Precision) {
    // The general form carries its own minus sign, so the caller must not add a second one.
    Negative = false;
    return FormatGeneral(Value, MaxSignificant, 0, FS);
  }
  // The sign depends on the rounded digits: -0.001 at two decimals is shown as 0.00 without a
  // minus.
  Negative = Value < 0 && D.Count > 0;
  String S;
  AppendIntegerPart(S, D, Grouping ? FS.ThousandSeparator : 0);
  if (Decimals > 0) {
    S += FS.DecimalSeparator;
    for (Integer I = 0; I < Decimals; ++I) S += D.At(D.Exponent + I);
  }
  return S;
}

// Places the currency string and the sign around an unsigned amount.
String ApplyCurrency(const String& Amount, bool Negative, const TFormatSettings& FS) {
  // In these templates '$' stands for the currency string and '1' for the amount; other characters
  // are copied. With NegCurrFormat 0 and "$" as the currency string, -5 at two decimals becomes
  // ($5.00).
  static const char* const Positive[] = {"$1", "1$", "$ 1", "1 $"};
  static const char* const NegativeForms[] = {"($1)", "-$1",  "$-1",  "$1-",  "(1$)",  "-1$",  "1-$",   "1$-",
                                              "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
  const char* Form = Negative ? NegativeForms[FS.NegCurrFormat % 16] : Positive[FS.CurrencyFormat % 4];
  String S;
  for (const char* P = Form; *P; ++P) {
    if (*P == '$')
      S += FS.CurrencyString;
    else if (*P == '1')
      S += Amount;
    else
      S += *P;
  }
  return S;
}

Integer Clamp(Integer V, Integer Lo, Integer Hi) { return V < Lo ? Lo : (V > Hi ? Hi : V); }

// --- FormatFloat ------------------------------------------------------------------------------

// Splits a pattern into its sections at ';' outside quotes (at most three are used).
std::vector<std::string_view> SplitSections(std::string_view Pattern) {
  std::vector<std::string_view> Result;
  size_t Start = 0;
  char Quote = 0;
  for (size_t I = 0; I < Pattern.size(); ++I) {
    char C = Pattern[I];
    if (Quote) {
      if (C == Quote) Quote = 0;
    } else if (C == '\'' || C == '"') {
      Quote = C;
    } else if (C == ';') {
      Result.push_back(Pattern.substr(Start, I - Start));
      Start = I + 1;
      // A third ';' ends the scan, so whatever follows it is ignored.
      if (Result.size() == 3) return Result;
    }
  }
  Result.push_back(Pattern.substr(Start));
  return Result;
}

// What a section asks for, found in one pass before the output pass.
struct TSectionInfo {
  Integer IntPlaces = 0;   // '0' and '#' before the decimal point
  Integer IntForced = 0;   // integer positions always shown (from the first '0' on)
  Integer FracPlaces = 0;  // '0' and '#' after the decimal point
  Integer FracForced = 0;  // decimals always shown (up to the last '0')
  bool HasPoint = false;
  bool Grouping = false;
  bool Scientific = false;
};

bool IsExponentAt(std::string_view S, size_t I) {
  return (S[I] == 'E' || S[I] == 'e') && I + 1 < S.size() && (S[I + 1] == '+' || S[I + 1] == '-');
}

// Its reading of quotes, placeholders and the exponent has to match FormatSection, which relies on
// these counts. For #,##0.00 it finds IntPlaces 4, IntForced 1, FracPlaces 2, FracForced 2 and
// Grouping.
TSectionInfo AnalyseSection(std::string_view S) {
  TSectionInfo Info;
  Integer FirstZero = -1;
  for (size_t I = 0; I < S.size(); ++I) {
    char C = S[I];
    if (C == '\'' || C == '"') {
      size_t End = S.find(C, I + 1);
      I = End == std::string_view::npos ? S.size() : End;
    } else if (C == '0' || C == '#') {
      if (Info.HasPoint) {
        if (Info.FracPlaces < MaxDecimals) ++Info.FracPlaces;
        if (C == '0') Info.FracForced = Info.FracPlaces;
      } else {
        // Remembers how many placeholders precede the first '0'; every one from there on is
        // forced. In #0## that is 1 of 4, so three digits are always shown.
        if (C == '0' && FirstZero < 0) FirstZero = Info.IntPlaces;
        if (Info.IntPlaces < MaxWidth) ++Info.IntPlaces;
      }
    } else if (C == '.') {
      Info.HasPoint = true;
    } else if (C == ',') {
      Info.Grouping = true;
    } else if (IsExponentAt(S, I)) {
      Info.Scientific = true;
      break;  // what follows the exponent is not part of the mantissa
    }
  }
  if (FirstZero >= 0) Info.IntForced = Info.IntPlaces - FirstZero;
  return Info;
}

// Formats |Value| by one section; RoundedToZero tells whether the shown value is zero.
String FormatSection(std::string_view S, double Value, const TSectionInfo& Info, const TFormatSettings& FS,
                     bool& RoundedToZero) {
  TDigits D;
  Integer ExpShown = 0;
  if (Info.Scientific) {
    Integer Precision = Clamp(Info.IntPlaces + Info.FracPlaces, 1, MaxSignificant);
    D = ToDigits(Value, Precision, -1);
    if (D.Count > 0) {
      // The mantissa gets as many integer digits as there are integer placeholders and the rest
      // moves into the exponent. With 0.00E+00 and 12345, the digits are 123 with Exponent 5;
      // ExpShown becomes 4, Exponent becomes 1, and the output is 1.23E+04.
      ExpShown = D.Exponent - Info.IntPlaces;
      D.Exponent = Info.IntPlaces;
    }
  } else {
    D = ToDigits(Value, MaxSignificant, Info.FracPlaces);
  }
  RoundedToZero = D.Count == 0;
  const Integer ValueInt = D.Exponent > 0 ? D.Exponent : 0;  // integer digits of the value
  const char Sep = Info.Grouping ? FS.ThousandSeparator : 0;
  // Decimals to show: the significant ones, at least the forced ones.
  Integer FracShown = D.Count - D.Exponent;
  FracShown = Clamp(FracShown, Info.FracForced, Info.FracPlaces);

  String Out;
  // Pos counts integer places from the right, with 1 for the units, so the separator follows
  // places 4, 7, 10 and so on.
  auto EmitInt = [&](Integer Pos) {
    Out += D.At(D.Exponent - Pos);
    if (Sep && Pos > 1 && (Pos - 1) % 3 == 0) Out += Sep;
  };
  bool ExtraDone = false;
  // Integer digits of the value beyond the placeholders go where the first placeholder is.
  auto EmitExtra = [&]() {
    if (ExtraDone) return;
    ExtraDone = true;
    // For 12345 in the pattern #0, places 5, 4 and 3 are written here and the two placeholders
    // supply places 2 and 1. Without this the leading digits would be lost.
    for (Integer Pos = ValueInt; Pos > Info.IntPlaces; --Pos) EmitInt(Pos);
  };
  Integer IntPos = Info.IntPlaces;
  Integer FracPos = 0;
  bool InFraction = false;
  for (size_t I = 0; I < S.size(); ++I) {
    char C = S[I];
    if (C == '\'' || C == '"') {
      size_t End = S.find(C, I + 1);
      size_t Stop = End == std::string_view::npos ? S.size() : End;
      Out.append(S.substr(I + 1, Stop - I - 1));
      I = Stop;
    } else if ((C == '0' || C == '#') && !InFraction) {
      EmitExtra();
      if (IntPos <= 0) continue;  // beyond the clamp
      // A place is shown if the value reaches it or the pattern forces it: 7 gives 007 in 000 but
      // just 7 in ##0.
      if (IntPos <= ValueInt || IntPos <= Info.IntForced) EmitInt(IntPos);
      --IntPos;
    } else if (C == '0' || C == '#') {
      ++FracPos;
      if (FracPos <= FracShown) Out += D.At(D.Exponent + FracPos - 1);
    } else if (C == '.') {
      if (InFraction) continue;
      // A pattern such as .00 has no integer placeholder, so the integer digits have to come out
      // before the point.
      EmitExtra();
      InFraction = true;
      // The point disappears together with the decimals: 5 in 0.## is shown as 5.
      if (FracShown > 0) Out += FS.DecimalSeparator;
    } else if (C == ',') {
      // grouping flag only
    } else if (Info.Scientific && IsExponentAt(S, I)) {
      EmitExtra();
      Out += C;
      bool Plus = S[I + 1] == '+';
      ++I;
      Integer Zeros = 0;
      // The zeros after the sign are not output; their number is the minimum length of the
      // exponent.
      while (I + 1 < S.size() && S[I + 1] == '0') {
        ++Zeros;
        ++I;
      }
      AppendExponent(Out, ExpShown, Plus, Zeros < MaxExpDigits ? Zeros : MaxExpDigits);
      // The rest of the section is literal text.
      for (++I; I < S.size(); ++I) {
        char L = S[I];
        if (L == '\'' || L == '"') {
          size_t End = S.find(L, I + 1);
          size_t Stop = End == std::string_view::npos ? S.size() : End;
          Out.append(S.substr(I + 1, Stop - I - 1));
          I = Stop;
        } else {
          Out += L;
        }
      }
      break;
    } else {
      Out += C;
    }
  }
  return Out;
}

// --- Format -----------------------------------------------------------------------------------

size_t CodePoints(std::string_view S) {
  size_t N = 0;
  for (unsigned char C : S)
    if ((C & 0xC0) != 0x80) ++N;
  return N;
}

// The first N code points of S.
std::string_view FirstCodePoints(std::string_view S, size_t N) {
  size_t I = 0;
  for (; I < S.size(); ++I)
    if ((static_cast<unsigned char>(S[I]) & 0xC0) != 0x80) {
      // Stops only at the start of a code point, so a multi-byte character is never cut in half.
      if (N == 0) break;
      --N;
    }
  return S.substr(0, I);
}

[[noreturn]] void FormatError(std::string_view Fmt) {
  throw EConvertError("Format '" + String(Fmt) + "' invalid or incompatible with argument");
}

// The buffer holds 64-bit values in the bases used here, 10 and 16; base 2 would need up to 64
// characters.
String UnsignedDigits(UInt64 V, Integer Base) {
  char Buf[32];
  auto Res = std::to_chars(Buf, Buf + sizeof(Buf), V, Base);
  String S(Buf, Res.ptr);
  for (char& C : S)
    if (C >= 'a' && C <= 'f') C = static_cast<char>(C - 'a' + 'A');
  return S;
}

void PadDigits(String& S, Integer MinDigits) {
  if (static_cast<Integer>(S.size()) < MinDigits) S.insert(0, static_cast<size_t>(MinDigits) - S.size(), '0');
}

// Reads a decimal count, saturating at MaxWidth.
Integer ReadCount(std::string_view Fmt, size_t& I) {
  Integer N = 0;
  while (I < Fmt.size() && Fmt[I] >= '0' && Fmt[I] <= '9') {
    N = N * 10 + (Fmt[I] - '0');
    if (N > MaxWidth) N = MaxWidth;
    ++I;
  }
  return N;
}

// Prec is -1 when the directive has none. Its meaning depends on the type: minimum digits for d, u
// and x, maximum code points for s, decimals for f, n and m, significant digits for e and g. The
// argument kind has to fit the type exactly; an integer passed to %f raises an error instead of
// being converted.
String FormatDirective(char Type, Integer Prec, const TFormatArg& A, std::string_view Fmt,
                       const TFormatSettings& FS) {
  using K = TFormatArg::TKind;
  const bool IsInt = A.Kind() == K::Signed || A.Kind() == K::Unsigned;
  switch (Type) {
    case 'd':
    case 'u': {
      if (!IsInt) FormatError(Fmt);
      bool Negative = false;
      UInt64 Mag;
      if (A.Kind() == K::Unsigned) {
        Mag = A.AsUnsigned();
      } else if (Type == 'u' && A.AsSigned() < 0) {
        // Unsigned view of a negative integer of the argument's width.
        Mag = A.Wide() ? static_cast<UInt64>(A.AsSigned()) : static_cast<uint32_t>(A.AsSigned());
      } else {
        Negative = A.AsSigned() < 0;
        // Subtracting in unsigned arithmetic is defined even for the smallest Int64, whose
        // magnitude does not fit a signed value.
        Mag = Negative ? 0 - static_cast<UInt64>(A.AsSigned()) : static_cast<UInt64>(A.AsSigned());
      }
      String S = UnsignedDigits(Mag, 10);
      if (Prec >= 0) PadDigits(S, Prec);
      return Negative ? "-" + S : S;
    }
    case 'x': {
      if (!IsInt) FormatError(Fmt);
      UInt64 Bits = A.Kind() == K::Unsigned ? A.AsUnsigned()
                    : A.Wide()              ? static_cast<UInt64>(A.AsSigned())
                                            : static_cast<uint32_t>(A.AsSigned());
      String S = UnsignedDigits(Bits, 16);
      if (Prec >= 0) PadDigits(S, Prec);
      return S;
    }
    case 's': {
      if (A.Kind() != K::Text) FormatError(Fmt);
      std::string_view T = A.AsText();
      if (Prec >= 0) T = FirstCodePoints(T, static_cast<size_t>(Prec));
      return String(T);
    }
    case 'f':
    case 'n':
    case 'e':
    case 'g':
    case 'm': {
      if (A.Kind() != K::Float) FormatError(Fmt);
      double V = A.AsFloat();
      if (!std::isfinite(V)) return SpecialText(V);
      switch (Type) {
        case 'f':
          return FloatToStrF(V, TFloatFormat::ffFixed, MaxDecimals, Prec < 0 ? 2 : Prec, FS);
        case 'n':
          return FloatToStrF(V, TFloatFormat::ffNumber, MaxDecimals, Prec < 0 ? 2 : Prec, FS);
        case 'e':
          return FloatToStrF(V, TFloatFormat::ffExponent, Prec < 0 ? MaxSignificant : Prec, 3, FS);
        case 'g':
          return FloatToStrF(V, TFloatFormat::ffGeneral, Prec < 0 ? MaxSignificant : Prec, 3, FS);
        default:
          return FloatToStrF(V, TFloatFormat::ffCurrency, MaxDecimals, Prec < 0 ? FS.CurrencyDecimals : Prec, FS);
      }
    }
    default:
      FormatError(Fmt);
  }
}

// Control characters count as blank too. The unsigned cast keeps the bytes of UTF-8 letters, which
// may be negative as char, from being trimmed.
bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }

std::string_view TrimView(std::string_view S) {
  size_t B = 0, E = S.size();
  while (B < E && IsBlank(S[B])) ++B;
  while (E > B && IsBlank(S[E - 1])) --E;
  return S.substr(B, E - B);
}

char LowerAscii(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; }
char UpperAscii(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }

// Parses an optionally signed decimal or "$"/"0x" hexadecimal integer. Hexadecimal values may use
// the full unsigned range of the result, read as two's complement.
bool ParseInteger(std::string_view S, Int64 Lo, Int64 Hi, UInt64 HexMax, Int64& Out) {
  S = TrimView(S);
  bool Negative = false;
  if (!S.empty() && (S[0] == '+' || S[0] == '-')) {
    Negative = S[0] == '-';
    S.remove_prefix(1);
  }
  Integer Base = 10;
  if (!S.empty() && S[0] == '$') {
    Base = 16;
    S.remove_prefix(1);
  } else if (S.size() > 1 && S[0] == '0' && (S[1] == 'x' || S[1] == 'X')) {
    Base = 16;
    S.remove_prefix(2);
  }
  if (S.empty()) return false;
  UInt64 Mag = 0;
  auto Res = std::from_chars(S.data(), S.data() + S.size(), Mag, Base);
  // The end check rejects trailing characters such as the x in 12x. As Mag is unsigned, a second
  // minus sign is refused as well.
  if (Res.ec != std::errc() || Res.ptr != S.data() + S.size()) return false;
  Int64 V;
  if (Base == 16) {
    if (Mag > HexMax) return false;
    // Reinterpret within the width of the result.
    V = HexMax == 0xFFFFFFFFu ? static_cast<Int64>(static_cast<int32_t>(static_cast<uint32_t>(Mag)))
                              : static_cast<Int64>(Mag);
    if (Negative) {
      // The smallest Int64 has no positive counterpart, so negating it would overflow.
      if (V == std::numeric_limits<Int64>::min()) return false;
      V = -V;
    }
  } else {
    // Computes the magnitude of Lo without negating Lo itself, which would overflow for the
    // smallest Int64. For a Lo of -128 it is 127 + 1 = 128.
    UInt64 Limit = Negative ? static_cast<UInt64>(-(Lo + 1)) + 1 : static_cast<UInt64>(Hi);
    if (Mag > Limit) return false;
    V = Negative ? static_cast<Int64>(0 - Mag) : static_cast<Int64>(Mag);
  }
  if (V < Lo || V > Hi) return false;
  Out = V;
  return true;
}

}  // namespace

void FormattedTooLong() {
  throw EConvertError("Formatted text longer than " + std::to_string(MaxFormattedLength) + " characters");
}

// Created on first use. Changes made through the returned reference affect later calls that do not
// pass settings of their own.
TFormatSettings& FormatSettings() {
  static TFormatSettings Default;
  return Default;
}

String Format(std::string_view Fmt, std::initializer_list<TFormatArg> Args) {
  return Format(Fmt, Args, FormatSettings());
}

// Arguments are consumed strictly in order and surplus ones are ignored. For 3.14159 the directive
// %6.2f yields 3.14, which is padded with two blanks on the left.
String Format(std::string_view Fmt, std::initializer_list<TFormatArg> Args, const TFormatSettings& Settings) {
  String Out;
  auto Next = Args.begin();
  size_t I = 0;
  while (I < Fmt.size()) {
    size_t Pct = Fmt.find('%', I);
    if (Pct == std::string_view::npos) {
      Out.append(Fmt.substr(I));
      break;
    }
    Out.append(Fmt.substr(I, Pct - I));
    I = Pct + 1;
    if (I < Fmt.size() && Fmt[I] == '%') {
      Out += '%';
      ++I;
      continue;
    }
    bool Left = false;
    if (I < Fmt.size() && Fmt[I] == '-') {
      Left = true;
      ++I;
    }
    Integer Width = ReadCount(Fmt, I);
    Integer Prec = -1;
    if (I < Fmt.size() && Fmt[I] == '.') {
      ++I;
      Prec = ReadCount(Fmt, I);
    }
    if (I >= Fmt.size()) FormatError(Fmt);
    char Type = LowerAscii(Fmt[I++]);
    // strchr also finds the terminating null, so a null character in the pattern needs its own
    // test.
    if (!std::strchr("duxsfnegm", Type) || Type == 0) FormatError(Fmt);
    if (Next == Args.end()) throw EConvertError("No argument for format '" + String(Fmt) + "'");
    String S = FormatDirective(Type, Prec, *Next++, Fmt, Settings);
    // Width is measured in code points, not bytes, so that columns with non-ASCII text line up.
    size_t Len = CodePoints(S);
    if (static_cast<size_t>(Width) > Len) {
      size_t Pad = static_cast<size_t>(Width) - Len;
      if (Left)
        S.append(Pad, ' ');
      else
        S.insert(0, Pad, ' ');
    }
    Out += S;
    // Checking after each directive stops a long pattern early; the check after the loop covers
    // literal text added last.
    if (Out.size() > MaxFormattedLength) FormattedTooLong();
  }
  if (Out.size() > MaxFormattedLength) FormattedTooLong();
  return Out;
}

String IntToStr(Int64 Value) { return std::to_string(Value); }

// Digits is a minimum. All 64 bits are printed, so a narrower negative value has to be reduced to
// its own width by the caller.
String IntToHexBits(UInt64 Bits, Integer Digits) {
  String S = UnsignedDigits(Bits, 16);
  PadDigits(S, Clamp(Digits, 0, MaxWidth));
  return S;
}

String FloatToStr(double Value) { return FloatToStr(Value, FormatSettings()); }

// Fifteen digits hide binary noise, so 0.1 + 0.2 gives 0.3; the text may therefore not read back
// as exactly the same double.
String FloatToStr(double Value, const TFormatSettings& Settings) {
  return FloatToStrF(Value, TFloatFormat::ffGeneral, MaxSignificant, 0, Settings);
}

String FloatToStrF(double Value, TFloatFormat Format, Integer Precision, Integer Digits) {
  return FloatToStrF(Value, Format, Precision, Digits, FormatSettings());
}

// Digits is the minimum exponent length for the general and exponent formats but the number of
// decimals for the other three. The clamps keep the digit counts within what ToDigits can store.
String FloatToStrF(double Value, TFloatFormat Format, Integer Precision, Integer Digits,
                   const TFormatSettings& Settings) {
  if (!std::isfinite(Value)) return SpecialText(Value);
  switch (Format) {
    case TFloatFormat::ffGeneral:
      return FormatGeneral(Value, Clamp(Precision, 1, MaxSignificant), Clamp(Digits, 0, MaxExpDigits), Settings);
    case TFloatFormat::ffExponent:
      return FormatExponent(Value, Clamp(Precision, 1, MaxSignificant), Clamp(Digits, 0, MaxExpDigits), Settings);
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency: {
      bool Negative = false;
      String S = FormatFixed(Value, Clamp(Precision, 1, MaxDecimals), Clamp(Digits, 0, MaxDecimals),
                             Format != TFloatFormat::ffFixed, Negative, Settings);
      if (Format == TFloatFormat::ffCurrency) return ApplyCurrency(S, Negative, Settings);
      return Negative ? "-" + S : S;
    }
  }
  return SpecialText(Value);
}

String FormatFloat(std::string_view Pattern, double Value) { return FormatFloat(Pattern, Value, FormatSettings()); }

String FormatFloat(std::string_view Pattern, double Value, const TFormatSettings& Settings) {
  if (!std::isfinite(Value)) return SpecialText(Value);
  if (Pattern.empty()) return FloatToStr(Value, Settings);
  std::vector<std::string_view> Sections = SplitSections(Pattern);
  auto Section = [&](size_t I) { return I < Sections.size() ? Sections[I] : std::string_view(); };
  std::string_view Positive = Section(0), Negative = Section(1), Zero = Section(2);

  std::string_view Chosen = Positive;
  bool Minus = false;
  // An absent or empty section falls back to the first one; a negative value then gets a minus
  // sign in front, whereas a negative section has to supply its own.
  if (Value == 0 && !Zero.empty())
    Chosen = Zero;
  else if (Value < 0 && !Negative.empty())
    Chosen = Negative;
  else if (Value < 0)
    Minus = true;

  TSectionInfo Info = AnalyseSection(Chosen);
  // Beyond 18 integer digits a picture makes no sense; show the value in general form.
  if (!Info.Scientific && std::fabs(Value) >= 1E18) return FloatToStr(Value, Settings);
  bool RoundedToZero = false;
  String S = FormatSection(Chosen, Value, Info, Settings, RoundedToZero);
  // This shows up only after formatting: -0.001 with 0.00;(0.00) first takes the negative section,
  // rounds to zero and is then redone as 0.00.
  if (RoundedToZero && Value != 0) {
    // A value that rounds to zero is shown as zero: by the zero section when there is one,
    // otherwise by the positive section, without a sign.
    Chosen = Zero.empty() ? Positive : Zero;
    Info = AnalyseSection(Chosen);
    S = FormatSection(Chosen, 0.0, Info, Settings, RoundedToZero);
    Minus = false;
  }
  if (S.size() + (Minus ? 1 : 0) > MaxFormattedLength) FormattedTooLong();
  return Minus ? "-" + S : S;
}

bool TryStrToFloat(std::string_view S, double& Value) { return TryStrToFloat(S, Value, FormatSettings()); }

bool TryStrToFloat(std::string_view S, double& Value, const TFormatSettings& Settings) {
  S = TrimView(S);
  // Collects the text in the form from_chars expects: '.' as decimal separator and no leading '+'.
  String Buf;
  Buf.reserve(S.size());
  size_t I = 0;
  bool Negative = false;
  if (I < S.size() && (S[I] == '+' || S[I] == '-')) Negative = S[I++] == '-';
  if (Negative) Buf += '-';
  Integer Digits = 0, IntDigits = 0, LeadingFracZeros = 0;
  bool NonZeroSeen = false;
  for (; I < S.size() && S[I] >= '0' && S[I] <= '9'; ++I, ++Digits) {
    Buf += S[I];
    if (S[I] != '0') NonZeroSeen = true;
    // Counts from the first non-zero digit on; together with the zeros after the point it gives
    // the decimal magnitude needed for the range check below.
    if (NonZeroSeen) ++IntDigits;
  }
  if (I < S.size() && S[I] == Settings.DecimalSeparator) {
    Buf += '.';
    for (++I; I < S.size() && S[I] >= '0' && S[I] <= '9'; ++I, ++Digits) {
      Buf += S[I];
      if (S[I] != '0') NonZeroSeen = true;
      if (!NonZeroSeen) ++LeadingFracZeros;
    }
  }
  // At least one digit is needed before or after the point, so .5 and 5. pass while a lone point,
  // an empty text and INF do not.
  if (Digits == 0) return false;
  Int64 Exp = 0;
  if (I < S.size() && (S[I] == 'e' || S[I] == 'E')) {
    Buf += 'e';
    ++I;
    bool ExpNegative = false;
    if (I < S.size() && (S[I] == '+' || S[I] == '-')) {
      ExpNegative = S[I] == '-';
      Buf += S[I++];
    }
    size_t ExpStart = I;
    for (; I < S.size() && S[I] >= '0' && S[I] <= '9'; ++I) {
      Buf += S[I];
      // Stops growing once it is large enough to decide the range, so a long exponent cannot
      // overflow it.
      if (Exp < 100000) Exp = Exp * 10 + (S[I] - '0');
    }
    if (I == ExpStart) return false;
    if (ExpNegative) Exp = -Exp;
  }
  if (I != S.size()) return false;
  double V = 0;
  auto Res = std::from_chars(Buf.data(), Buf.data() + Buf.size(), V);
  if (Res.ptr != Buf.data() + Buf.size()) return false;
  if (Res.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is an error.
    Int64 Magnitude = Exp + (IntDigits > 0 ? IntDigits : -LeadingFracZeros);
    if (Magnitude > 0) return false;
    V = Negative ? -0.0 : 0.0;
  } else if (Res.ec != std::errc()) {
    return false;
  }
  Value = V;
  return true;
}

double StrToFloat(std::string_view S) { return StrToFloat(S, FormatSettings()); }

double StrToFloat(std::string_view S, const TFormatSettings& Settings) {
  double V;
  if (!TryStrToFloat(S, V, Settings))
    throw EConvertError("'" + String(S) + "' is not a valid floating point value");
  return V;
}

bool TryStrToInt(std::string_view S, Integer& Value) {
  Int64 V;
  if (!ParseInteger(S, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max(), 0xFFFFFFFFu, V))
    return false;
  Value = static_cast<Integer>(V);
  return true;
}

Integer StrToInt(std::string_view S) {
  Integer V;
  if (!TryStrToInt(S, V)) throw EConvertError("'" + String(S) + "' is not a valid integer value");
  return V;
}

bool TryStrToInt64(std::string_view S, Int64& Value) {
  return ParseInteger(S, std::numeric_limits<Int64>::min(), std::numeric_limits<Int64>::max(),
                      std::numeric_limits<UInt64>::max(), Value);
}

Int64 StrToInt64(std::string_view S) {
  Int64 V;
  if (!TryStrToInt64(S, V)) throw EConvertError("'" + String(S) + "' is not a valid integer value");
  return V;
}

// ASCII case folding never changes the length, so texts of different length can be told apart
// without comparing them.
bool SameText(std::string_view A, std::string_view B) { return A.size() == B.size() && CompareText(A, B) == 0; }

// Orders by bytes after folding A to Z to lower case, so '_' sorts before the letters and UTF-8
// letters after them. When one text is a prefix of the other, the shorter comes first.
Integer CompareText(std::string_view A, std::string_view B) {
  size_t N = A.size() < B.size() ? A.size() : B.size();
  for (size_t I = 0; I < N; ++I) {
    unsigned char CA = static_cast<unsigned char>(LowerAscii(A[I]));
    unsigned char CB = static_cast<unsigned char>(LowerAscii(B[I]));
    if (CA != CB) return CA < CB ? -1 : 1;
  }
  return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

// Changes ASCII letters only; the bytes of UTF-8 letters pass through unchanged.
String UpperCase(std::string_view S) {
  String R(S);
  for (char& C : R) C = UpperAscii(C);
  return R;
}

String LowerCase(std::string_view S) {
  String R(S);
  for (char& C : R) C = LowerAscii(C);
  return R;
}

String Trim(std::string_view S) { return String(TrimView(S)); }

}  // namespace px
