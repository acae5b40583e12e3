/*
 * Checks how numbers become text and text becomes numbers: picture patterns, general and fixed
 * float output, printf-like directives, and the strict parsers for floats and integers. Most tests
 * walk a table of inputs and expected strings, with the input added to the failure message. Two
 * loops feed pseudo-random patterns from a fixed seed and check the length of the output instead
 * of its text. Failing input is checked both through exceptions and through the Try functions,
 * which must leave their output variable alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "Platform/Rtl/Format.h"
#include "Platform/Rtl/SysUtils.h"

using namespace px;

namespace {

// Only the text made from it is compared, since NaN never equals itself.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// One row for the pattern, rounding and exponent tables, all checked by the same kind of loop.
struct TFloatCase {
  const char* Pattern;
  double Value;
  const char* Expected;
};

// Beyond plain digits, the table fixes the edges: '#' shows nothing for zero, '%' is literal and
// does not multiply by 100, and 1E20 leaves the pattern for exponent notation, while 1E-20 keeps
// it and rounds to zeros.
TEST(FormatFloatTest, Patterns) {
  const TFloatCase Cases[] = {
      {"0.00", 3, "3.00"},
      {"#,##0.###", 1234.5, "1,234.5"},
      {"#,##0.###", -1234.5678, "-1,234.568"},
      {"#,##0.###", 0, "0"},
      {"#,##0", 1234567, "1,234,567"},
      {"#,##0", 999.5, "1,000"},  // the carry makes a new group
      {"0,000", 5, "0,005"},       // forced zeros are grouped too
      {"0.##", 3, "3"},            // no point without decimals
      {"0.00", 0.999, "1.00"},
      {"#.##", 0, ""},
      {"#", 0, ""},
      {".##", 0.5, ".5"},
      {"000", 5, "005"},
      {"#0#", 5, "05"},  // positions from the first '0' on are forced
      {"000-000", 123456, "123-456"},
      {"0", 123456, "123456"},  // digits beyond the placeholders are all shown
      {"0 'kg'", 12, "12 kg"},
      {"'x'0", 3, "x3"},
      {"\"a;b\"0", 3, "a;b3"},  // a quoted ';' does not split sections
      {"0%", 50, "50%"},
      {"E0", 5, "E5"},  // 'E' without a sign is literal
      {"\"abc", 5, "abc"},  // an unterminated literal runs to the end
      {"0.0000", 1E-20, "0.0000"},
      {"0.00", 1E20, "1E20"},
      {"", 1.5, "1.5"},
      {"0.00", NaN, "NAN"},
      {"0", -Inf, "-INF"},
  };
  for (const auto& C : Cases) EXPECT_EQ(FormatFloat(C.Pattern, C.Value), C.Expected) << C.Pattern << " " << C.Value;
}

// All values but 0.49999999 are exact in binary and therefore true ties. Rounding half to even
// would give "2" for 2.5 and "0.12" for 0.125, so these rows tell the two rules apart.
TEST(FormatFloatTest, RoundsHalfAwayFromZero) {
  const TFloatCase Cases[] = {
      {"0", 0.5, "1"},      {"0", 2.5, "3"},     {"0", -2.5, "-3"},         {"0.00", 0.125, "0.13"},
      {"0.00", -0.125, "-0.13"}, {"0.0", 0.25, "0.3"}, {"0", 0.49999999, "0"}, {"#,##0.000", 1234.5625, "1,234.563"},
  };
  for (const auto& C : Cases) EXPECT_EQ(FormatFloat(C.Pattern, C.Value), C.Expected) << C.Pattern << " " << C.Value;
}

TEST(FormatFloatTest, Sections) {
  // The sections serve positive, negative and zero values in that order. The negative one supplies
  // its own brackets, so no minus sign is added.
  const char* P = "#,##0.00;(#,##0.00);Zero";
  EXPECT_EQ(FormatFloat(P, 1234.567), "1,234.57");
  EXPECT_EQ(FormatFloat(P, -1234.567), "(1,234.57)");
  EXPECT_EQ(FormatFloat(P, 0), "Zero");
  // A value that rounds to zero is shown by the zero section, or unsigned by the positive one.
  EXPECT_EQ(FormatFloat(P, -0.001), "Zero");
  // The section is chosen after rounding: -0.01 becomes 0.0 at one decimal, so the brackets are
  // not used.
  EXPECT_EQ(FormatFloat("0.0;(0.0)", -0.01), "0.0");
  EXPECT_EQ(FormatFloat("0.0", -0.01), "0.0");
  // An empty negative section falls back to the positive one with a sign.
  EXPECT_EQ(FormatFloat("0;;z", -5), "-5");
  EXPECT_EQ(FormatFloat("0;;z", 0), "z");
  // An empty zero section also falls back to the first one.
  EXPECT_EQ(FormatFloat("0;;", 0), "0");
}

// The integer placeholders set the digits before the point: "00.0E+0" turns 1234.5 into 12.3E+2.
// "E-" shows a sign only for negative exponents. With "0E+00", 9.6 rounds up to 10 and is scaled
// again to 1E+01.
TEST(FormatFloatTest, Exponents) {
  const TFloatCase Cases[] = {
      {"0.00E+00", 1234.5, "1.23E+03"}, {"0.00E+00", 0.005, "5.00E-03"}, {"0.00E-00", 1234.5, "1.23E03"},
      {"0.00e-00", 0.005, "5.00e-03"},  {"0.00E+00", 0, "0.00E+00"},     {"00.0E+0", 1234.5, "12.3E+2"},
      {"0.##E+000", 1E100, "1E+100"},   {"0.0E+0 'x'", 25, "2.5E+1 x"},  {"0.0E+0", -25, "-2.5E+1"},
      {"0E+00", 9.6, "1E+01"},
  };
  for (const auto& C : Cases) EXPECT_EQ(FormatFloat(C.Pattern, C.Value), C.Expected) << C.Pattern << " " << C.Value;
}

TEST(FormatFloatTest, HostilePatternsStayBounded) {
  // Huge placeholder counts clamp; nothing crashes and the output stays proportional.
  String Zeros(5000, '0');
  EXPECT_LE(FormatFloat(Zeros, 1).size(), 2000u);
  // A hundred decimals are cut to 18, and in the next check seven exponent digits to four.
  EXPECT_EQ(FormatFloat("0." + String(100, '0'), 1), "1." + String(18, '0'));
  EXPECT_EQ(FormatFloat("0.0E+0000000", 1), "1.0E+0000");
  // Random patterns over the meaningful characters.
  const char Alphabet[] = "0#.,;Ee+-'\"x %";
  // The fixed seed gives the same patterns on every run, so a failure can be repeated. Unsigned
  // overflow in the generator wraps by definition.
  uint32_t Seed = 12345;
  for (int N = 0; N < 20000; ++N) {
    String P;
    Seed = Seed * 1103515245u + 12345u;
    // The upper 16 bits are used because the low bits of such a generator repeat quickly. The
    // length is 0 to 11, so the empty pattern occurs too.
    int Len = static_cast<int>(Seed >> 16) % 12;
    for (int I = 0; I < Len; ++I) {
      Seed = Seed * 1103515245u + 12345u;
      // The size less one leaves out the terminating zero of the array.
      P += Alphabet[(Seed >> 16) % (sizeof(Alphabet) - 1)];
    }
    // The remainder 0 to 2000 becomes -1000 to 1000, so the values run from -1370 to 1370. The
    // cast comes before the subtraction, which would wrap in unsigned arithmetic.
    double V = (static_cast<int>(Seed % 2001) - 1000) * 1.37;
    String S = FormatFloat(P, V);
    // Four characters are allowed per pattern character, plus 40 so that an empty or very short
    // pattern can still show a whole number.
    EXPECT_LE(S.size(), P.size() * 4 + 40) << P;
  }
}

TEST(FormatFloatTest, UsesTheSettings) {
  TFormatSettings FS;
  FS.DecimalSeparator = ',';
  FS.ThousandSeparator = '.';
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, FS), "1.234,50");
  EXPECT_EQ(FloatToStr(1.5, FS), "1,5");
  EXPECT_EQ(Format("%.1f", {2.25}, FS), "2,3");
  double V = 0;
  EXPECT_TRUE(TryStrToFloat("1,5", V, FS));
  EXPECT_EQ(V, 1.5);
  // The point is the thousand separator here, yet it is refused: parsing does not accept grouping.
  EXPECT_FALSE(TryStrToFloat("1.5", V, FS));
}

// Fifteen digits hide the binary error of 0.1 + 0.2. The rows also mark where the notation
// changes: 999999999999999 is plain but 1E15 is not, and 0.00001 is plain but 0.000001 becomes
// 1E-6. Negative zero loses its sign.
TEST(FloatToStrTest, FifteenSignificantDigits) {
  struct {
    double Value;
    const char* Expected;
  } Cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-1.5, "-1.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {999999999999999, "999999999999999"},
      {1E15, "1E15"},
      {123456789012345678.0, "1.23456789012346E17"},
      {0.0001, "0.0001"},
      {0.00001, "0.00001"},
      {0.000001, "1E-6"},
      {1.5E-7, "1.5E-7"},
      {1E300, "1E300"},
      {5E-324, "4.94065645841247E-324"},
      {NaN, "NAN"},
      {Inf, "INF"},
      {-Inf, "-INF"},
  };
  for (const auto& C : Cases) EXPECT_EQ(FloatToStr(C.Value), C.Expected) << C.Value;
}

TEST(FloatToStrTest, FloatFormats) {
  EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffFixed, 15, 2), "1234.57");
  EXPECT_EQ(FloatToStrF(-1234.5678, TFloatFormat::ffNumber, 15, 2), "-1,234.57");
  // The precision of 4 is applied first, giving 1235, and only then are the two decimals added.
  EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffFixed, 4, 2), "1235.00");
  EXPECT_EQ(FloatToStrF(1E20, TFloatFormat::ffFixed, 15, 2), "1E20");
  EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffExponent, 4, 2), "1.235E+03");
  // For ffExponent the last argument is the least number of exponent digits: 2 gave "E+03" above,
  // 0 gives "E-4".
  EXPECT_EQ(FloatToStrF(-0.00012, TFloatFormat::ffExponent, 3, 0), "-1.20E-4");
  EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffGeneral, 4, 0), "1235");
  // Six integer digits do not fit a precision of 4, so the general format changes to an exponent;
  // 1234.5678 above still fits.
  EXPECT_EQ(FloatToStrF(123456, TFloatFormat::ffGeneral, 4, 0), "1.235E5");
  EXPECT_EQ(FloatToStrF(-0.001, TFloatFormat::ffFixed, 15, 2), "0.00");
  // Out-of-range precision and digits clamp.
  EXPECT_EQ(FloatToStrF(1.5, TFloatFormat::ffFixed, 1000, -5), "2");
  EXPECT_EQ(FloatToStrF(0.1, TFloatFormat::ffGeneral, 99, 99), "0.1");
}

TEST(FormatTest, Directives) {
  // Result is computed while the table is built, and Fmt is only a label for failures, which is
  // why some labels carry extra words. The width of the argument's type matters for "%x": -1 gives
  // eight digits as an Integer and sixteen as an Int64. Precision on "%d" pads the digits and not
  // the sign, so -5 becomes "-005".
  struct {
    const char* Fmt;
    String Result;
    String Expected;
  } Cases[] = {
      {"%.4f", Format("%.4f", {3.14159}), "3.1416"},
      {"%.2f %%", Format("%.2f %%", {25.0}), "25.00 %"},
      {"%f", Format("%f", {1.0}), "1.00"},
      {"%.0f", Format("%.0f", {2.5}), "3"},
      {"%-8.3f|", Format("%-8.3f|", {3.14159}), "3.142   |"},
      {"%n", Format("%n", {1234567.891}), "1,234,567.89"},
      {"%e", Format("%e", {1234.5}), "1.23450000000000E+003"},
      {"%.3e", Format("%.3e", {-1234.5}), "-1.23E+003"},
      {"%g", Format("%g", {0.5}), "0.5"},
      {"%g", Format("%g", {1E20}), "1E020"},
      {"%m", Format("%m", {-1.5}), "(\xC2\xA4" "1.50)"},
      {"%d", Format("%d", {42}), "42"},
      {"%5d", Format("%5d", {42}), "   42"},
      {"%-5d|", Format("%-5d|", {42}), "42   |"},
      {"%.3d", Format("%.3d", {-5}), "-005"},
      {"%d Int64", Format("%d", {std::numeric_limits<Int64>::min()}), "-9223372036854775808"},
      {"%u", Format("%u", {-1}), "4294967295"},
      {"%x", Format("%x", {255}), "FF"},
      {"%.4x", Format("%.4x", {255}), "00FF"},
      {"%x -1", Format("%x", {-1}), "FFFFFFFF"},
      {"%x Int64 -1", Format("%x", {Int64(-1)}), "FFFFFFFFFFFFFFFF"},
      {"%s", Format("%s and %s", {"abc", String("def")}), "abc and def"},
      {"%.2s", Format("%.2s", {"h\xC3\xA9llo"}), "h\xC3\xA9"},  // counts characters, not bytes
      {"%6s", Format("%6s", {"h\xC3\xA9llo"}), " h\xC3\xA9llo"},
      {"%s char", Format("%s", {'c'}), "c"},
      {"%%", Format("100%%", {}), "100%"},
      {"no directives", Format("plain", {1}), "plain"},
  };
  for (const auto& C : Cases) EXPECT_EQ(C.Result, C.Expected) << C.Fmt;
}

TEST(FormatTest, BadDirectivesRaise) {
  try {
    Format("%d", {1.5});
    // Reached only if nothing was thrown; without it a missing exception would pass unnoticed.
    FAIL() << "no exception";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "Format '%d' invalid or incompatible with argument");
  }
  // Arguments are not converted: an integer does not serve "%f", just as 1.5 does not serve "%d".
  // The later lines cover a missing argument, a '*' width, an unknown letter and directives that
  // break off.
  EXPECT_THROW(Format("%f", {1}), EConvertError);
  EXPECT_THROW(Format("%s", {1}), EConvertError);
  EXPECT_THROW(Format("%x", {"a"}), EConvertError);
  EXPECT_THROW(Format("%d %d", {1}), EConvertError);
  EXPECT_THROW(Format("abc %", {1}), EConvertError);
  EXPECT_THROW(Format("%*d", {1, 2}), EConvertError);
  EXPECT_THROW(Format("%q", {1}), EConvertError);
  EXPECT_THROW(Format("%-", {1}), EConvertError);
}

TEST(FormatTest, RandomDirectivesRaiseOrFormat) {
  // The '%' stands in twice, which makes directives more frequent.
  const char Alphabet[] = "%-.09dsfxgenmu*% a";
  uint32_t Seed = 99;
  for (int N = 0; N < 20000; ++N) {
    String F;
    Seed = Seed * 1103515245u + 12345u;
    int Len = static_cast<int>(Seed >> 16) % 10;
    for (int I = 0; I < Len; ++I) {
      Seed = Seed * 1103515245u + 12345u;
      F += Alphabet[(Seed >> 16) % (sizeof(Alphabet) - 1)];
    }
    try {
      // An integer, a float and a string, so a directive may or may not fit the argument at its
      // position.
      String S = Format(F, {-12, 3.5, "txt"});
      // Each of the three arguments may fill at most 1024 characters, the clamp checked in the
      // next test; literal text adds no more than the format's own length. EConvertError is an
      // accepted outcome, but another exception type would fail the test.
      EXPECT_LE(S.size(), 3 * 1024 + F.size()) << F;
    } catch (const EConvertError&) {
    }
  }
}

TEST(FormatTest, HugeWidthAndPrecisionClamp) {
  EXPECT_EQ(Format("%999999999999d", {1}).size(), 1024u);
  EXPECT_EQ(Format("%.50f", {1.0}), "1." + String(18, '0'));
  EXPECT_EQ(Format("%.9999d", {1}).size(), 1024u);
  // One digit and 14 zeros: "%e" stops at 15 significant digits however many are asked for.
  EXPECT_EQ(Format("%.99e", {1.0}), "1.00000000000000E+000");
}

TEST(ConvertTest, StrToFloat) {
  struct {
    const char* Text;
    double Expected;
  } Good[] = {{"1.5", 1.5},     {" -2.5e3 ", -2500}, {"+.5", 0.5}, {"5.", 5},
              {"1E-400", 0},     {"007", 7},          {"1e+2", 100}, {"0.1", 0.1}};
  for (const auto& C : Good) {
    // No row expects -1, so a call that returns true without storing a value is caught, even where
    // 0 is expected.
    double V = -1;
    EXPECT_TRUE(TryStrToFloat(C.Text, V)) << C.Text;
    EXPECT_EQ(V, C.Expected) << C.Text;
  }
  // Too large is an error while too small is not: "1e400" fails here, but "1E-400" above reads as
  // 0.
  const char* Bad[] = {"", " ", "abc", "1.5x", "1,5", "1e", "--1", ".", "e5", "1e400", "0x10", "inf", "nan", "1 2", "-"};
  for (const char* T : Bad) {
    double V = 42;
    EXPECT_FALSE(TryStrToFloat(T, V)) << T;
    EXPECT_EQ(V, 42) << T;  // untouched on failure
  }
  EXPECT_EQ(StrToFloat("2.25"), 2.25);
  try {
    StrToFloat("12abc");
    FAIL() << "no exception";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "'12abc' is not a valid floating point value");
  }
}

// Hex input may fill all 32 bits, so "$FFFFFFFF" is -1, while "$1FFFFFFFF" needs 33 and fails.
// Decimal input must fit the signed range: 2147483648 is one too many.
TEST(ConvertTest, StrToInt) {
  struct {
    const char* Text;
    Integer Expected;
  } Good[] = {{"42", 42},   {" -7 ", -7},          {"+3", 3},         {"$FF", 255},
              {"0x10", 16}, {"$FFFFFFFF", -1},     {"2147483647", 2147483647},
              {"-2147483648", std::numeric_limits<Integer>::min()}};
  for (const auto& C : Good) EXPECT_EQ(StrToInt(C.Text), C.Expected) << C.Text;
  const char* Bad[] = {"", "2147483648", "-2147483649", "12a", "1.0", "-", "$", "0x", "$1FFFFFFFF", "99999999999999999999"};
  for (const char* T : Bad) {
    Integer V = 9;
    EXPECT_FALSE(TryStrToInt(T, V)) << T;
    EXPECT_EQ(V, 9);
  }
  EXPECT_THROW(StrToInt("x"), EConvertError);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<Int64>::min());
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
  // This value has no positive counterpart in Int64, so simply negating it before printing would
  // overflow.
  EXPECT_EQ(IntToStr(std::numeric_limits<Int64>::min()), "-9223372036854775808");
  // The second argument is a minimum: 255 is padded to four digits, while the Int64 below keeps
  // all sixteen although only 2 are asked for.
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(IntToHex(-1, 0), "FFFFFFFF");
  EXPECT_EQ(IntToHex(Int64(-1), 2), "FFFFFFFFFFFFFFFF");
}

TEST(ConvertTest, TextHelpers) {
  EXPECT_TRUE(SameText("Abc", "aBC"));
  EXPECT_FALSE(SameText("abc", "abcd"));
  // By plain character codes 'B' (66) would come before 'a' (97), so this holds only if case is
  // ignored.
  EXPECT_LT(CompareText("a", "B"), 0);
  EXPECT_GT(CompareText("b", "A"), 0);
  // Where one text is the start of the other, the shorter sorts first.
  EXPECT_LT(CompareText("ab", "ABC"), 0);
  EXPECT_EQ(CompareText("SERIES", "series"), 0);
  EXPECT_EQ(UpperCase("h\xC3\xA9llo"), "H\xC3\xA9LLO");  // ASCII letters only
  EXPECT_EQ(LowerCase("ABC-1"), "abc-1");
  // Tabs and line breaks are trimmed like spaces, and the space inside stays.
  EXPECT_EQ(Trim(" \t x y \n"), "x y");
  EXPECT_EQ(Trim("   "), "");
}

}  // namespace
