// The identifier tables of the chart enumerations, one per type, in ordinal order.
#include "Comps/CommonCharts/PXChartConsts.h"

#include <cstddef>

namespace px {

namespace {

// Builds a table; the names must cover every ordinal up to Last, which the compiler checks.
template <auto Last, size_t N>
TEnumInfo Table(const char* TypeName, const char* const (&Names)[N]) {
  // Last is a template argument, so its ordinal is a compile-time constant and a wrong count stops
  // the build. N is deduced from the braced list: TPXChartType ends at ctCandleStick = 19, so 20
  // names are needed, and TPathOption ends at poKeepAspect = 0, so one is enough. The cast is
  // required because an enum class does not convert to a number by itself. Only the count is
  // tested: two swapped names or a misspelled one still compile, so order and spelling must be
  // compared with the enumeration by hand.
  static_assert(N == static_cast<size_t>(Last) + 1, "one name per ordinal");
  // The names are copied into a vector of String because the array behind Names is a temporary
  // made from the braced list at the call, and it is gone once the full expression there ends.
  // Names + N is one past the last element, so the N entries are copied in the order written and
  // the position of a name in the vector equals its ordinal, counted from 0. For TBarOrientation,
  // entry 0 is boHorizontal and entry 1 is boVertical.
  return TEnumInfo{TypeName, std::vector<String>(Names, Names + N)};
}

}  // namespace

// Defines one accessor function per enumeration. The table is a function-local static, so it is
// built on the first call, exactly once even when threads race for it, and an initializer of
// another static object can call the accessor without depending on the order in which source files
// are initialized. Later calls return a reference to the same object, so callers need not copy it.
// #Type turns the type's name into the string stored with the table, including its leading T. Last
// is written without its scope, as the macro adds Type:: itself, and the names arrive as the
// variable arguments.
#define PX_ENUM_INFO(Function, Type, Last, ...)                                    \
  const TEnumInfo& Function() {                                                    \
    static const TEnumInfo Info = Table<Type::Last>(#Type, {__VA_ARGS__});        \
    return Info;                                                                   \
  }

// The position of each string is the ordinal it stands for: ctBar is 3 and so comes fourth, after
// ctBase, ctArea and ctArrow. To append an enumerator, change the Last argument and add the name
// at the end of the list. If only one of the two is changed, the build stops; if both are
// forgotten, it still compiles and the new ordinal has no name. Inserting an enumerator in the
// middle shifts the ordinals after it, which form files rely on. The same holds for each table
// below, including those whose enumeration is the member type of a set.
PX_ENUM_INFO(PXChartTypeInfo, TPXChartType, ctCandleStick,
             "ctBase", "ctArea", "ctArrow", "ctBar", "ctSparseBar", "ctLine", "ctPie", "ctPoint",
             "ctShape", "ctGraph", "ctEQ", "ctGuide", "ctChartInChart", "ctPath", "ctScatter",
             "ctDonut", "ctDonutEx", "ctBubble", "ctHighLowAverage", "ctCandleStick")
PX_ENUM_INFO(ChartOptionInfo, TChartOption, coSelectionPen,
             "coValueColors", "coShowInLegend", "coSingleValues", "coStacked", "coValueLabels",
             "coNoShadow", "coScaleFont", "coScalePen", "coSelectable", "coSelectionColor",
             "coSelectionPen")
PX_ENUM_INFO(PXChartStateInfo, TPXChartState, stToggling,
             "stIdle", "stDrawing", "stSelecting", "stClearing", "stToggling")
PX_ENUM_INFO(HorizontalAxisInfo, THorizontalAxis, haOther, "haBottom", "haTop", "haOther")
PX_ENUM_INFO(VerticalAxisInfo, TVerticalAxis, vaOther, "vaLeft", "vaRight", "vaOther")
PX_ENUM_INFO(AxisHintInfo, TAxisHint, ahCategories, "ahNoAxes", "ahCategories")
PX_ENUM_INFO(PXGroupStyleInfo, TPXGroupStyle, gsStacked100, "gsNone", "gsStacked", "gsStacked100")
PX_ENUM_INFO(PXChartValueOptionInfo, TPXChartValueOption, voSelected, "voVisible", "voSelected")
PX_ENUM_INFO(PXChartSelectionActionInfo, TPXChartSelectionAction, saToggle,
             "saSelect", "saClear", "saToggle")
PX_ENUM_INFO(ValueMetaDatumInfo, TValueMetaDatum, mdAbsSum, "mdMinimum", "mdMaximum", "mdSum", "mdAbsSum")
PX_ENUM_INFO(SortOrderInfo, TSortOrder, soDescending, "soAscending", "soDescending")
PX_ENUM_INFO(XYDimensionInfo, TXYDimension, xyY, "xyX", "xyY")
PX_ENUM_INFO(XYZDimensionInfo, TXYZDimension, xyzZ, "xyzX", "xyzY", "xyzZ")
PX_ENUM_INFO(PXLegendStyleInfo, TPXLegendStyle, lgChartsLastValue,
             "lgAuto", "lgCharts", "lgValues", "lgChartsLastValue")
PX_ENUM_INFO(PXLegendTextStyleInfo, TPXLegendTextStyle, tsCaptionPercent,
             "tsCaption", "tsValue", "tsValueCaption", "tsCaptionValue", "tsPercent",
             "tsPercentCaption", "tsCaptionPercent")
PX_ENUM_INFO(PXLegendRectStyleInfo, TPXLegendRectStyle, lrRoundRect, "lrNone", "lrRectangle", "lrRoundRect")
PX_ENUM_INFO(PXLegendAlignmentInfo, TPXLegendAlignment, laTop, "laLeft", "laRight", "laBottom", "laTop")
PX_ENUM_INFO(PXLegendOptionInfo, TPXLegendOption, lgoChartGlyph, "lgoTextHeightBox", "lgoChartGlyph")
PX_ENUM_INFO(PXShadowDirectionInfo, TPXShadowDirection, sdLeftUp,
             "sdRightDown", "sdLeftDown", "sdRightUp", "sdLeftUp")
PX_ENUM_INFO(ChartUserActionInfo, TChartUserAction, uaTracking, "uaZoom", "uaPan", "uaSelect", "uaTracking")
PX_ENUM_INFO(ChartPanelAreaInfo, TChartPanelArea, paBottomAxis,
             "paBackground", "paForeground", "paGradient", "paCharts", "paHeader", "paFooter",
             "paLegend", "paChartBackground", "paLeftAxis", "paRightAxis", "paTopAxis",
             "paBottomAxis")
PX_ENUM_INFO(ImageModeInfo, TImageMode, imFitCenter,
             "imCenter", "imLeft", "imRight", "imTop", "imBottom", "imStretch", "imTile",
             "imFitTopLeft", "imFitCenter")
PX_ENUM_INFO(ImageOptionInfo, TImageOption, ioTransparent,
             "ioCenter", "ioStretch", "ioProportional", "ioTile", "ioTransparent")
PX_ENUM_INFO(PXChartAxisLocationInfo, TPXChartAxisLocation, axTop, "axLeft", "axRight", "axBottom", "axTop")
PX_ENUM_INFO(AxisOptionInfo, TAxisOption, aoLogarithmic,
             "aoAutoMinimum", "aoAutoMaximum", "aoLabels", "aoGrid", "aoTitle", "aoInverted",
             "aoLogarithmic")
PX_ENUM_INFO(AxisLabelStyleInfo, TAxisLabelStyle, lsDateTime, "lsAuto", "lsNumbers", "lsCaptions", "lsDateTime")
PX_ENUM_INFO(PXLogarithmicTypeInfo, TPXLogarithmicType, ltMiddle,
             "ltLowEnd", "ltHighEnd", "ltBothEnds", "ltMiddle")
PX_ENUM_INFO(AxisDrawGridOptionInfo, TAxisDrawGridOption, dgOriginLine,
             "dgMajorLines", "dgMinorLines", "dgTicks", "dgOriginLine")
PX_ENUM_INFO(LineChartStyleInfo, TLineChartStyle, lcSmoothClosed,
             "lcStraight", "lcStepHorizontal", "lcStepVertical", "lcSmooth", "lcSmoothClosed")
PX_ENUM_INFO(BasicChartInfo, TBasicChart, bcArea, "bcLine", "bcArea")
PX_ENUM_INFO(PieSliceOptionInfo, TPieSliceOption, slSelectionColor,
             "slValueColor", "slDraw", "slLabel", "slSelectionColor")
PX_ENUM_INFO(LineOrientationInfo, TLineOrientation, loVertical, "loHorizontal", "loVertical")
PX_ENUM_INFO(PathOptionInfo, TPathOption, poKeepAspect, "poKeepAspect")
PX_ENUM_INFO(BarChartStyleInfo, TBarChartStyle, brArrow,
             "brRectangle", "brEllipse", "brImage", "brRoundRect", "brTriangleUp", "brTriangleDown",
             "brDiamond", "brStar", "brCross", "brGradient", "brArrow")
PX_ENUM_INFO(BarOrientationInfo, TBarOrientation, boVertical, "boHorizontal", "boVertical")
PX_ENUM_INFO(HighLowAverageStyleInfo, THighLowAverageStyle, hlLineCaps, "hlBar", "hlLine", "hlLineCaps")
PX_ENUM_INFO(CandleStickStyleInfo, TCandleStickStyle, cdLineAverage,
             "cdBody", "cdWicks", "cdWicksCaps", "cdLine", "cdBodyAverage", "cdWicksAverage",
             "cdWicksCapsAverage", "cdLineAverage")
PX_ENUM_INFO(EQChartStyleInfo, TEQChartStyle, eqSingleSegment, "eqSegmented", "eqContinuous", "eqSingleSegment")
PX_ENUM_INFO(EQOptionInfo, TEQOption, eoPeakMark, "eoColorSteps", "eoClipLastSegment", "eoPeakMark")
PX_ENUM_INFO(SizeOptionInfo, TSizeOption, szArea, "szDiameter", "szArea")
PX_ENUM_INFO(PXChartOrientationInfo, TPXChartOrientation, orRightToLeft,
             "orTopToBottom", "orBottomToTop", "orLeftToRight", "orRightToLeft")
PX_ENUM_INFO(GraphOptionInfo, TGraphOption, grSourceSelectedWidth,
             "grSourceSelectedColor", "grTargetSelectedColor", "grTargetSelectedWidth",
             "grSourceSelectedWidth")
PX_ENUM_INFO(PXChartFunctionPeriodInfo, TPXChartFunctionPeriod, fpYear,
             "fpEachPoint", "fpPoints", "fpXDistance", "fpValueFraction", "fpAxisFraction", "fpAll",
             "fpSecond", "fpMinute", "fpHour", "fpDay", "fpWeek", "fpMonth", "fpYear")
PX_ENUM_INFO(PXChartFunctionTypeInfo, TPXChartFunctionType, ftGreatestCommonDivisor,
             "ftCustom", "ftCopy", "ftSum", "ftMedian", "ftAverage", "ftMinimum", "ftMaximum",
             "ftStdDev", "ftPopnStdDev", "ftVariance", "ftPopnVariance", "ftTotalVariance",
             "ftSumOfSquares", "ftNorm", "ftGreatestCommonDivisor")
PX_ENUM_INFO(PXHiLoAvgChartFunctionTypeInfo, TPXHiLoAvgChartFunctionType, hfHighLowAverageOpenClose,
             "hfCustom", "hfHighLow", "hfHighLowAverage", "hfHighLowMedian", "hfMeanStdDev",
             "hfHighLowAverageOpenClose")

#undef PX_ENUM_INFO

}  // namespace px
