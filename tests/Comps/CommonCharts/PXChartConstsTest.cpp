/*
 * Holds the chart enumerations, their name tables and the default glyphs to one another. A table
 * of cases drives the checks on names, prefixes and lookups in both directions, with sets shared
 * across the cases to find clashes between types. The logarithmic split table is checked for
 * halves that need no further splitting. The glyph paths go through a small strict reader,
 * CheckGlyph, that reports the first stray token and counts corners and outlines.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>
#include <type_traits>

#include "Comps/CommonCharts/PXChartConsts.h"
#include "Platform/Rtl/Classes.h"

using namespace px;

namespace {

// Relies on ordinals that start at zero and have no gaps: a last member with ordinal 19 gives 20.
template <class E>
constexpr size_t CountUpTo(E Last) {
  return static_cast<size_t>(Last) + 1;
}

// Ordinals is written by hand while Declared comes from the enumeration, so a member inserted
// before the last one makes them differ. A member appended at the end needs its row to name the
// new last member as well as the new count.
struct TEnumCase {
  const TEnumInfo& Info;
  size_t Ordinals;  // the number of ordinals the charts use
  size_t Declared;  // the last declared member + 1
};

// Takes the leading run of lower-case letters: "lgoChartGlyph" gives "lgo" and "xyY" gives "xy". A
// name without a capital or digit comes back whole. The cast is needed because islower is
// undefined for negative char values.
String PrefixOf(const String& Name) {
  size_t I = 0;
  while (I < Name.size() && std::islower(static_cast<unsigned char>(Name[I]))) ++I;
  return Name.substr(0, I);
}

String Lower(String S) {
  for (char& c : S) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return S;
}

TEST(PXChartConsts, EveryTableNamesEachOrdinalOnceUnderItsOwnPrefix) {
  const TEnumCase Cases[] = {
      {PXChartTypeInfo(), 20, CountUpTo(TPXChartType::ctCandleStick)},
      {ChartOptionInfo(), 11, CountUpTo(TChartOption::coSelectionPen)},
      {PXChartStateInfo(), 5, CountUpTo(TPXChartState::stToggling)},
      {HorizontalAxisInfo(), 3, CountUpTo(THorizontalAxis::haOther)},
      {VerticalAxisInfo(), 3, CountUpTo(TVerticalAxis::vaOther)},
      {AxisHintInfo(), 2, CountUpTo(TAxisHint::ahCategories)},
      {PXGroupStyleInfo(), 3, CountUpTo(TPXGroupStyle::gsStacked100)},
      {PXChartValueOptionInfo(), 2, CountUpTo(TPXChartValueOption::voSelected)},
      {PXChartSelectionActionInfo(), 3, CountUpTo(TPXChartSelectionAction::saToggle)},
      {ValueMetaDatumInfo(), 4, CountUpTo(TValueMetaDatum::mdAbsSum)},
      {SortOrderInfo(), 2, CountUpTo(TSortOrder::soDescending)},
      {XYDimensionInfo(), 2, CountUpTo(TXYDimension::xyY)},
      {XYZDimensionInfo(), 3, CountUpTo(TXYZDimension::xyzZ)},
      {PXLegendStyleInfo(), 4, CountUpTo(TPXLegendStyle::lgChartsLastValue)},
      {PXLegendTextStyleInfo(), 7, CountUpTo(TPXLegendTextStyle::tsCaptionPercent)},
      {PXLegendRectStyleInfo(), 3, CountUpTo(TPXLegendRectStyle::lrRoundRect)},
      {PXLegendAlignmentInfo(), 4, CountUpTo(TPXLegendAlignment::laTop)},
      {PXLegendOptionInfo(), 2, CountUpTo(TPXLegendOption::lgoChartGlyph)},
      {PXShadowDirectionInfo(), 4, CountUpTo(TPXShadowDirection::sdLeftUp)},
      {ChartUserActionInfo(), 4, CountUpTo(TChartUserAction::uaTracking)},
      {ChartPanelAreaInfo(), 12, CountUpTo(TChartPanelArea::paBottomAxis)},
      {ImageModeInfo(), 9, CountUpTo(TImageMode::imFitCenter)},
      {ImageOptionInfo(), 5, CountUpTo(TImageOption::ioTransparent)},
      {PXChartAxisLocationInfo(), 4, CountUpTo(TPXChartAxisLocation::axTop)},
      {AxisOptionInfo(), 7, CountUpTo(TAxisOption::aoLogarithmic)},
      {AxisLabelStyleInfo(), 4, CountUpTo(TAxisLabelStyle::lsDateTime)},
      {PXLogarithmicTypeInfo(), 4, CountUpTo(TPXLogarithmicType::ltMiddle)},
      {AxisDrawGridOptionInfo(), 4, CountUpTo(TAxisDrawGridOption::dgOriginLine)},
      {LineChartStyleInfo(), 5, CountUpTo(TLineChartStyle::lcSmoothClosed)},
      {BasicChartInfo(), 2, CountUpTo(TBasicChart::bcArea)},
      {PieSliceOptionInfo(), 4, CountUpTo(TPieSliceOption::slSelectionColor)},
      {LineOrientationInfo(), 2, CountUpTo(TLineOrientation::loVertical)},
      {T2DTextAlignmentInfo(), 9, CountUpTo(T2DTextAlignment::txBottomRight)},
      {PathOptionInfo(), 1, CountUpTo(TPathOption::poKeepAspect)},
      {BarChartStyleInfo(), 11, CountUpTo(TBarChartStyle::brArrow)},
      {BarOrientationInfo(), 2, CountUpTo(TBarOrientation::boVertical)},
      {HighLowAverageStyleInfo(), 3, CountUpTo(THighLowAverageStyle::hlLineCaps)},
      {CandleStickStyleInfo(), 8, CountUpTo(TCandleStickStyle::cdLineAverage)},
      {EQChartStyleInfo(), 3, CountUpTo(TEQChartStyle::eqSingleSegment)},
      {EQOptionInfo(), 3, CountUpTo(TEQOption::eoPeakMark)},
      {SizeOptionInfo(), 2, CountUpTo(TSizeOption::szArea)},
      {PXChartOrientationInfo(), 4, CountUpTo(TPXChartOrientation::orRightToLeft)},
      {GraphOptionInfo(), 4, CountUpTo(TGraphOption::grSourceSelectedWidth)},
      {PXChartFunctionPeriodInfo(), 13, CountUpTo(TPXChartFunctionPeriod::fpYear)},
      {PXChartFunctionTypeInfo(), 15, CountUpTo(TPXChartFunctionType::ftGreatestCommonDivisor)},
      {PXHiLoAvgChartFunctionTypeInfo(), 6, CountUpTo(TPXHiLoAvgChartFunctionType::hfHighLowAverageOpenClose)},
  };
  // These two sets live outside the loop, so they compare types with each other; Seen below starts
  // afresh for each table.
  std::set<String> TypeNames, Prefixes;
  for (const TEnumCase& C : Cases) {
    const TEnumInfo& Info = C.Info;
    SCOPED_TRACE(Info.TypeName);
    EXPECT_TRUE(TypeNames.insert(Info.TypeName).second) << "two tables for one type";
    EXPECT_EQ(C.Declared, C.Ordinals);
    // An assertion rather than an expectation, because Names[0] is read next and must exist.
    ASSERT_EQ(Info.Names.size(), C.Ordinals);

    const String Prefix = PrefixOf(Info.Names[0]);
    EXPECT_GE(Prefix.size(), 2u);
    EXPECT_LE(Prefix.size(), 3u);
    // Whole prefixes are compared, so "xy" and "xyz" may stand side by side.
    EXPECT_TRUE(Prefixes.insert(Prefix).second) << "prefix " << Prefix << " used twice";
    std::set<String> Seen;
    for (size_t I = 0; I < Info.Names.size(); ++I) {
      const String& Name = Info.Names[I];
      EXPECT_TRUE(IsValidIdent(Name)) << Name;
      EXPECT_EQ(PrefixOf(Name), Prefix) << Name;
      // Something must follow the prefix; a name that is all prefix would otherwise pass the check
      // above.
      EXPECT_GT(Name.size(), Prefix.size()) << Name;
      // Form files compare identifiers without case.
      EXPECT_TRUE(Seen.insert(Lower(Name)).second) << Name << " twice";
      // Looking up by name and by ordinal must undo each other, with the position in Names as the
      // ordinal.
      EXPECT_EQ(Info.ValueOf(Name), static_cast<Int64>(I));
      EXPECT_EQ(Info.NameOf(static_cast<Int64>(I)), Name);
    }
  }
}

TEST(PXChartConsts, SplitLogarithmicTypesHalveIntoUnsplitOnes) {
  // A half mapped with a split type would split again without end.
  for (const auto& Halves : LogTypeParts)
    for (TPXLogarithmicType T : Halves)
      EXPECT_TRUE(T == TPXLogarithmicType::ltLowEnd || T == TPXLogarithmicType::ltHighEnd);
  // The split types put one shape on each half, so the two halves differ.
  EXPECT_NE(LogTypeParts[2][0], LogTypeParts[2][1]);
  EXPECT_NE(LogTypeParts[3][0], LogTypeParts[3][1]);
  // Each half is one of two unsplit types and the halves of a row differ, so unequal rows must be
  // mirror images of each other.
  EXPECT_NE(LogTypeParts[2], LogTypeParts[3]);
}

// A strict reading of the glyph syntax: closed outlines of M, L and Z with two numbers after M and
// L, every coordinate inside the 16 x 16 box, at least three corners per outline.
void CheckGlyph(const String& Path) {
  // Commas become blanks so that the stream splits on white space alone. Letters must therefore
  // stand apart from numbers: "M 0,0" reads as M, 0, 0, while "M0,0" yields the token "M0" and
  // fails.
  String Text = Path;
  for (char& c : Text)
    if (c == ',') c = ' ';
  std::istringstream In(Text);
  String Token;
  int Corners = 0, Outlines = 0;
  bool Open = false;
  // An ASSERT in here leaves just the lambda, and the token loop carries on after the failure is
  // recorded.
  auto Number = [&] {
    String N;
    ASSERT_TRUE(static_cast<bool>(In >> N)) << "missing number";
    char* End = nullptr;
    double V = std::strtod(N.c_str(), &End);
    // strtod stops at the first character it cannot use, so "3x" leaves End on the x.
    ASSERT_EQ(*End, '\0') << "bad number " << N;
    EXPECT_GE(V, 0.0);
    EXPECT_LE(V, 16.0);
  };
  while (In >> Token) {
    if (Token == "M") {
      EXPECT_FALSE(Open) << "outline not closed";
      Open = true;
      // The point after M is the first corner, so M, L, L, Z makes the smallest accepted outline
      // of three.
      Corners = 1;
      Number();
      Number();
    } else if (Token == "L") {
      ASSERT_TRUE(Open) << "L before M";
      ++Corners;
      Number();
      Number();
    } else if (Token == "Z") {
      ASSERT_TRUE(Open) << "Z before M";
      EXPECT_GE(Corners, 3);
      Open = false;
      ++Outlines;
    } else {
      FAIL() << "unexpected token " << Token;
    }
  }
  EXPECT_FALSE(Open) << "last outline not closed";
  EXPECT_GE(Outlines, 1);
}

TEST(PXChartConsts, GlyphPathsAreClosedOutlinesInsideTheBox) {
  std::set<String> Distinct;
  for (size_t I = 0; I < DefaultChartGlyphPaths.size(); ++I) {
    SCOPED_TRACE(PXChartTypeInfo().NameOf(static_cast<Int64>(I)));
    // Must come before CheckGlyph, whose String parameter cannot be built from a null pointer.
    ASSERT_NE(DefaultChartGlyphPaths[I], nullptr);
    CheckGlyph(DefaultChartGlyphPaths[I]);
    Distinct.insert(DefaultChartGlyphPaths[I]);
  }
  // The comparison is by text, so one shape written in two ways counts as two glyphs.
  EXPECT_EQ(Distinct.size(), DefaultChartGlyphPaths.size()) << "two chart types share a glyph";
}

// Checked at compile time: a changed base class stops the build instead of failing a test.
static_assert(std::is_base_of_v<Exception, EPXChartException>);

}  // namespace
