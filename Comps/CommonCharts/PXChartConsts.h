// PXChartConsts: the enumerations, sets, tables, event types and messages shared by the chart units.
//
// Every enumeration is a one-byte `enum class` with explicit ordinals; the ordinals are what the
// chart code and form files rely on. Member names are form-file identifiers: a prefix of two or
// three letters that belongs to the type alone, then the meaning (`TPXChartType::ctBar`). A set is
// a TSet over its member enumeration (`TChartOptions` = TSet<TChartOption>).
//
// Each enumeration has one identifier table for streaming, written right after it with
// PX_ENUM_INFO, `<type name without the T>Info()`
// (`PXChartTypeInfo()`, `ChartOptionInfo()`); a set property streams with the table of its member
// enumeration.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Platform/Rtl/Events.h"
#include "Platform/Rtl/Set.h"
#include "Platform/Rtl/SysUtils.h"
#include "Platform/Rtl/TypInfo.h"

namespace px {

class TObject;
class TStrings;

// The number format of axis labels and value labels as they are created.
inline constexpr const char* DefaultNumberFormat = "#,##0.###";

// ---- charts -------------------------------------------------------------------------------------

// The chart type code every chart class answers; ctBase also stands for "no chart".
enum class TPXChartType : uint8_t {
  ctBase = 0,
  ctArea = 1,
  ctArrow = 2,
  ctBar = 3,
  ctSparseBar = 4,
  ctLine = 5,
  ctPie = 6,
  ctPoint = 7,
  ctShape = 8,
  ctGraph = 9,
  ctEQ = 10,
  ctGuide = 11,
  ctChartInChart = 12,
  ctPath = 13,
  ctScatter = 14,
  ctDonut = 15,
  ctDonutEx = 16,
  ctBubble = 17,
  ctHighLowAverage = 18,
  ctCandleStick = 19,
};
PX_ENUM_INFO(PXChartTypeInfo, TPXChartType, ctCandleStick,
             "ctBase", "ctArea", "ctArrow", "ctBar", "ctSparseBar", "ctLine", "ctPie", "ctPoint", "ctShape", "ctGraph",
             "ctEQ", "ctGuide", "ctChartInChart", "ctPath", "ctScatter", "ctDonut", "ctDonutEx", "ctBubble",
             "ctHighLowAverage", "ctCandleStick")
constexpr int PXChartTypeCount = 20;

enum class TChartOption : uint8_t {
  coValueColors = 0,     // values are filled with their own colour
  coShowInLegend = 1,    // the chart is listed in the legend
  coSingleValues = 2,    // carried and streamed; line charts clear it, point-based charts set it
  coStacked = 3,         // stacked on the charts of its group
  coValueLabels = 4,     // value labels are drawn
  coNoShadow = 5,        // the panel's drop shadow is not drawn for this chart
  coScaleFont = 6,       // the font size follows the zoom factor
  coScalePen = 7,        // the pen width follows the zoom factor
  coSelectable = 8,      // values can be selected and hovered
  coSelectionColor = 9,  // selected values are filled with the selection colour
  coSelectionPen = 10,   // selected values are drawn with a pen one pixel wider
};
PX_ENUM_INFO(ChartOptionInfo, TChartOption, coSelectionPen,
             "coValueColors", "coShowInLegend", "coSingleValues", "coStacked", "coValueLabels", "coNoShadow",
             "coScaleFont", "coScalePen", "coSelectable", "coSelectionColor", "coSelectionPen")
using TChartOptions = TSet<TChartOption>;

enum class TPXChartState : uint8_t {
  stIdle = 0,
  stDrawing = 1,
  stSelecting = 2,  // 2 + the selection action while selecting
  stClearing = 3,
  stToggling = 4,
};
PX_ENUM_INFO(PXChartStateInfo, TPXChartState, stToggling,
             "stIdle", "stDrawing", "stSelecting", "stClearing", "stToggling")

// Which of the panel's horizontal (vertical) axes a chart uses; the third is an axis given to the
// chart directly.
enum class THorizontalAxis : uint8_t { haBottom = 0, haTop = 1, haOther = 2 };
PX_ENUM_INFO(HorizontalAxisInfo, THorizontalAxis, haOther, "haBottom", "haTop", "haOther")
enum class TVerticalAxis : uint8_t { vaLeft = 0, vaRight = 1, vaOther = 2 };
PX_ENUM_INFO(VerticalAxisInfo, TVerticalAxis, vaOther, "vaLeft", "vaRight", "vaOther")

// Hints a chart type gives the axes: ahNoAxes (pie) keeps the chart out of the automatic ranges
// and the caption labels; ahCategories (bar) marks a category axis.
enum class TAxisHint : uint8_t { ahNoAxes = 0, ahCategories = 1 };
PX_ENUM_INFO(AxisHintInfo, TAxisHint, ahCategories, "ahNoAxes", "ahCategories")
using TAxisHints = TSet<TAxisHint>;

enum class TPXGroupStyle : uint8_t { gsNone = 0, gsStacked = 1, gsStacked100 = 2 };
PX_ENUM_INFO(PXGroupStyleInfo, TPXGroupStyle, gsStacked100, "gsNone", "gsStacked", "gsStacked100")

// ---- values -------------------------------------------------------------------------------------

enum class TPXChartValueOption : uint8_t { voVisible = 0, voSelected = 1 };
PX_ENUM_INFO(PXChartValueOptionInfo, TPXChartValueOption, voSelected, "voVisible", "voSelected")
using TPXChartValueOptions = TSet<TPXChartValueOption>;

// What a selection does to a value inside the selection rectangle; saClear deselects every value.
enum class TPXChartSelectionAction : uint8_t { saSelect = 0, saClear = 1, saToggle = 2 };
PX_ENUM_INFO(PXChartSelectionActionInfo, TPXChartSelectionAction, saToggle, "saSelect", "saClear", "saToggle")

// The statistics a value collection keeps per dimension.
enum class TValueMetaDatum : uint8_t { mdMinimum = 0, mdMaximum = 1, mdSum = 2, mdAbsSum = 3 };
PX_ENUM_INFO(ValueMetaDatumInfo, TValueMetaDatum, mdAbsSum, "mdMinimum", "mdMaximum", "mdSum", "mdAbsSum")
using TValueMetaData = TSet<TValueMetaDatum>;

enum class TSortOrder : uint8_t { soAscending = 0, soDescending = 1 };
PX_ENUM_INFO(SortOrderInfo, TSortOrder, soDescending, "soAscending", "soDescending")

// The dimensions of two- and three-dimensional values that hold date-times.
enum class TXYDimension : uint8_t { xyX = 0, xyY = 1 };
PX_ENUM_INFO(XYDimensionInfo, TXYDimension, xyY, "xyX", "xyY")
using TXYSet = TSet<TXYDimension>;
enum class TXYZDimension : uint8_t { xyzX = 0, xyzY = 1, xyzZ = 2 };
PX_ENUM_INFO(XYZDimensionInfo, TXYZDimension, xyzZ, "xyzX", "xyzY", "xyzZ")
using TXYZSet = TSet<TXYZDimension>;

// One number per dimension of a value.
using TPXChartValueTypeArray = std::vector<double>;

// ---- legend -------------------------------------------------------------------------------------

enum class TPXLegendStyle : uint8_t {
  lgAuto = 0,             // charts when more than one is listed, else the values of the chart
  lgCharts = 1,
  lgValues = 2,           // the values of the active chart
  lgChartsLastValue = 3,  // each chart's caption and its last value
};
PX_ENUM_INFO(PXLegendStyleInfo, TPXLegendStyle, lgChartsLastValue,
             "lgAuto", "lgCharts", "lgValues", "lgChartsLastValue")

// How a value is written in legends and value labels.
enum class TPXLegendTextStyle : uint8_t {
  tsCaption = 0,
  tsValue = 1,
  tsValueCaption = 2,
  tsCaptionValue = 3,
  tsPercent = 4,
  tsPercentCaption = 5,
  tsCaptionPercent = 6,
};
PX_ENUM_INFO(PXLegendTextStyleInfo, TPXLegendTextStyle, tsCaptionPercent,
             "tsCaption", "tsValue", "tsValueCaption", "tsCaptionValue", "tsPercent", "tsPercentCaption",
             "tsCaptionPercent")

enum class TPXLegendRectStyle : uint8_t { lrNone = 0, lrRectangle = 1, lrRoundRect = 2 };
PX_ENUM_INFO(PXLegendRectStyleInfo, TPXLegendRectStyle, lrRoundRect, "lrNone", "lrRectangle", "lrRoundRect")
enum class TPXLegendAlignment : uint8_t { laLeft = 0, laRight = 1, laBottom = 2, laTop = 3 };
PX_ENUM_INFO(PXLegendAlignmentInfo, TPXLegendAlignment, laTop, "laLeft", "laRight", "laBottom", "laTop")

enum class TPXLegendOption : uint8_t {
  lgoTextHeightBox = 0,  // the glyph box is as tall as the text row
  lgoChartGlyph = 1,     // the chart type's own glyph instead of a colour box
};
PX_ENUM_INFO(PXLegendOptionInfo, TPXLegendOption, lgoChartGlyph, "lgoTextHeightBox", "lgoChartGlyph")
using TPXLegendOptions = TSet<TPXLegendOption>;

// ---- panel --------------------------------------------------------------------------------------

enum class TPXShadowDirection : uint8_t { sdRightDown = 0, sdLeftDown = 1, sdRightUp = 2, sdLeftUp = 3 };
PX_ENUM_INFO(PXShadowDirectionInfo, TPXShadowDirection, sdLeftUp,
             "sdRightDown", "sdLeftDown", "sdRightUp", "sdLeftUp")

enum class TChartUserAction : uint8_t { uaZoom = 0, uaPan = 1, uaSelect = 2, uaTracking = 3 };
PX_ENUM_INFO(ChartUserActionInfo, TChartUserAction, uaTracking, "uaZoom", "uaPan", "uaSelect", "uaTracking")
using TChartUserActions = TSet<TChartUserAction>;

// The parts of a panel's drawing; the panel draws the areas of its active set.
enum class TChartPanelArea : uint8_t {
  paBackground = 0,
  paForeground = 1,
  paGradient = 2,
  paCharts = 3,
  paHeader = 4,
  paFooter = 5,
  paLegend = 6,
  paChartBackground = 7,
  paLeftAxis = 8,
  paRightAxis = 9,
  paTopAxis = 10,
  paBottomAxis = 11,
};
PX_ENUM_INFO(ChartPanelAreaInfo, TChartPanelArea, paBottomAxis,
             "paBackground", "paForeground", "paGradient", "paCharts", "paHeader", "paFooter", "paLegend",
             "paChartBackground", "paLeftAxis", "paRightAxis", "paTopAxis", "paBottomAxis")
using TChartPanelAreas = TSet<TChartPanelArea>;

// Placement of a layer's picture.
enum class TImageMode : uint8_t {
  imCenter = 0,
  imLeft = 1,    // at the left edge, vertically centred
  imRight = 2,
  imTop = 3,     // at the top edge, horizontally centred
  imBottom = 4,
  imStretch = 5,
  imTile = 6,
  imFitTopLeft = 7,  // stretched keeping its aspect ratio, at the top-left corner
  imFitCenter = 8,   // stretched keeping its aspect ratio, centred
};
PX_ENUM_INFO(ImageModeInfo, TImageMode, imFitCenter,
             "imCenter", "imLeft", "imRight", "imTop", "imBottom", "imStretch", "imTile", "imFitTopLeft",
             "imFitCenter")

// Placement of an image area's picture.
enum class TImageOption : uint8_t {
  ioCenter = 0,
  ioStretch = 1,
  ioProportional = 2,  // keeps the aspect ratio; without ioStretch it only shrinks
  ioTile = 3,
  ioTransparent = 4,
};
PX_ENUM_INFO(ImageOptionInfo, TImageOption, ioTransparent,
             "ioCenter", "ioStretch", "ioProportional", "ioTile", "ioTransparent")
using TImageOptions = TSet<TImageOption>;

// ---- axes ---------------------------------------------------------------------------------------

// axLeft and axRight are vertical, axBottom and axTop horizontal.
enum class TPXChartAxisLocation : uint8_t { axLeft = 0, axRight = 1, axBottom = 2, axTop = 3 };
PX_ENUM_INFO(PXChartAxisLocationInfo, TPXChartAxisLocation, axTop, "axLeft", "axRight", "axBottom", "axTop")

enum class TAxisOption : uint8_t {
  aoAutoMinimum = 0,
  aoAutoMaximum = 1,
  aoLabels = 2,
  aoGrid = 3,
  aoTitle = 4,
  aoInverted = 5,
  aoLogarithmic = 6,
};
PX_ENUM_INFO(AxisOptionInfo, TAxisOption, aoLogarithmic,
             "aoAutoMinimum", "aoAutoMaximum", "aoLabels", "aoGrid", "aoTitle", "aoInverted", "aoLogarithmic")
using TAxisOptions = TSet<TAxisOption>;

enum class TAxisLabelStyle : uint8_t { lsAuto = 0, lsNumbers = 1, lsCaptions = 2, lsDateTime = 3 };
PX_ENUM_INFO(AxisLabelStyleInfo, TAxisLabelStyle, lsDateTime, "lsAuto", "lsNumbers", "lsCaptions", "lsDateTime")

// The shape of a logarithmic axis: which end of the range gets the room. ltBothEnds and ltMiddle
// split the axis in two halves mapped with the types of LogTypeParts.
enum class TPXLogarithmicType : uint8_t { ltLowEnd = 0, ltHighEnd = 1, ltBothEnds = 2, ltMiddle = 3 };
PX_ENUM_INFO(PXLogarithmicTypeInfo, TPXLogarithmicType, ltMiddle, "ltLowEnd", "ltHighEnd", "ltBothEnds", "ltMiddle")
constexpr int PXLogarithmicTypeCount = 4;

// For each logarithmic type, the types of the lower and of the upper half of a split axis. An
// unsplit type maps both halves like itself.
inline constexpr std::array<std::array<TPXLogarithmicType, 2>, PXLogarithmicTypeCount> LogTypeParts = {{
    {TPXLogarithmicType::ltLowEnd, TPXLogarithmicType::ltLowEnd},
    {TPXLogarithmicType::ltHighEnd, TPXLogarithmicType::ltHighEnd},
    {TPXLogarithmicType::ltLowEnd, TPXLogarithmicType::ltHighEnd},  // room at both ends
    {TPXLogarithmicType::ltHighEnd, TPXLogarithmicType::ltLowEnd},  // room around the middle
}};

// One cycle of a logarithmic axis: the share of the cycle inside the range, and its upper bound
// (element 0 holds the lowest bound with fraction 0).
struct TLogCycle {
  double Fraction = 0;
  double Value = 0;
};
using TLogCycles = std::vector<TLogCycle>;

enum class TAxisDrawGridOption : uint8_t { dgMajorLines = 0, dgMinorLines = 1, dgTicks = 2, dgOriginLine = 3 };
PX_ENUM_INFO(AxisDrawGridOptionInfo, TAxisDrawGridOption, dgOriginLine,
             "dgMajorLines", "dgMinorLines", "dgTicks", "dgOriginLine")
using TAxisDrawGridOptions = TSet<TAxisDrawGridOption>;

// ---- chart types --------------------------------------------------------------------------------

enum class TLineChartStyle : uint8_t {
  lcStraight = 0,
  lcStepHorizontal = 1,  // step, horizontal first
  lcStepVertical = 2,    // step, vertical first
  lcSmooth = 3,
  lcSmoothClosed = 4,
};
PX_ENUM_INFO(LineChartStyleInfo, TLineChartStyle, lcSmoothClosed,
             "lcStraight", "lcStepHorizontal", "lcStepVertical", "lcSmooth", "lcSmoothClosed")

enum class TBasicChart : uint8_t { bcLine = 0, bcArea = 1 };
PX_ENUM_INFO(BasicChartInfo, TBasicChart, bcArea, "bcLine", "bcArea")
using TBasicCharts = TSet<TBasicChart>;

enum class TPieSliceOption : uint8_t { slValueColor = 0, slDraw = 1, slLabel = 2, slSelectionColor = 3 };
PX_ENUM_INFO(PieSliceOptionInfo, TPieSliceOption, slSelectionColor,
             "slValueColor", "slDraw", "slLabel", "slSelectionColor")
using TPieSliceOptions = TSet<TPieSliceOption>;

enum class TLineOrientation : uint8_t { loHorizontal = 0, loVertical = 1 };
PX_ENUM_INFO(LineOrientationInfo, TLineOrientation, loVertical, "loHorizontal", "loVertical")
using TLineOrientations = TSet<TLineOrientation>;

// Where a text goes in a box, row by row: 0..2 along the top (left, centre, right), 3..5 across
// the middle, 6..8 along the bottom.
enum class T2DTextAlignment : uint8_t {
  txTopLeft = 0,
  txTopCenter = 1,
  txTopRight = 2,
  txCenterLeft = 3,
  txCenter = 4,
  txCenterRight = 5,
  txBottomLeft = 6,
  txBottomCenter = 7,
  txBottomRight = 8,
};
PX_ENUM_INFO(T2DTextAlignmentInfo, T2DTextAlignment, txBottomRight,
             "txTopLeft", "txTopCenter", "txTopRight", "txCenterLeft", "txCenter", "txCenterRight", "txBottomLeft",
             "txBottomCenter", "txBottomRight")

enum class TPathOption : uint8_t { poKeepAspect = 0 };
PX_ENUM_INFO(PathOptionInfo, TPathOption, poKeepAspect, "poKeepAspect")
using TPathOptions = TSet<TPathOption>;

// Bar styles 0..8 draw the shape style of the same ordinal (TPXShapeStyle, whose names they
// follow), or the value's image; 9 a gradient, 10 an arrow.
enum class TBarChartStyle : uint8_t {
  brRectangle = 0,
  brEllipse = 1,
  brImage = 2,
  brRoundRect = 3,
  brTriangleUp = 4,
  brTriangleDown = 5,
  brDiamond = 6,
  brStar = 7,
  brCross = 8,
  brGradient = 9,
  brArrow = 10,
};
PX_ENUM_INFO(BarChartStyleInfo, TBarChartStyle, brArrow,
             "brRectangle", "brEllipse", "brImage", "brRoundRect", "brTriangleUp", "brTriangleDown", "brDiamond",
             "brStar", "brCross", "brGradient", "brArrow")

enum class TBarOrientation : uint8_t { boHorizontal = 0, boVertical = 1 };
PX_ENUM_INFO(BarOrientationInfo, TBarOrientation, boVertical, "boHorizontal", "boVertical")

enum class THighLowAverageStyle : uint8_t { hlBar = 0, hlLine = 1, hlLineCaps = 2 };
PX_ENUM_INFO(HighLowAverageStyleInfo, THighLowAverageStyle, hlLineCaps, "hlBar", "hlLine", "hlLineCaps")

// Candles 4..7 are 0..3 with the average mark drawn behind them.
enum class TCandleStickStyle : uint8_t {
  cdBody = 0,
  cdWicks = 1,
  cdWicksCaps = 2,
  cdLine = 3,
  cdBodyAverage = 4,
  cdWicksAverage = 5,
  cdWicksCapsAverage = 6,
  cdLineAverage = 7,
};
PX_ENUM_INFO(CandleStickStyleInfo, TCandleStickStyle, cdLineAverage,
             "cdBody", "cdWicks", "cdWicksCaps", "cdLine", "cdBodyAverage", "cdWicksAverage", "cdWicksCapsAverage",
             "cdLineAverage")

enum class TEQChartStyle : uint8_t { eqSegmented = 0, eqContinuous = 1, eqSingleSegment = 2 };
PX_ENUM_INFO(EQChartStyleInfo, TEQChartStyle, eqSingleSegment, "eqSegmented", "eqContinuous", "eqSingleSegment")

enum class TEQOption : uint8_t { eoColorSteps = 0, eoClipLastSegment = 1, eoPeakMark = 2 };
PX_ENUM_INFO(EQOptionInfo, TEQOption, eoPeakMark, "eoColorSteps", "eoClipLastSegment", "eoPeakMark")
using TEQOptions = TSet<TEQOption>;

// Whether a bubble's size is its diameter or its area.
enum class TSizeOption : uint8_t { szDiameter = 0, szArea = 1 };
PX_ENUM_INFO(SizeOptionInfo, TSizeOption, szArea, "szDiameter", "szArea")

// Direction in which the levels of a graph follow each other.
enum class TPXChartOrientation : uint8_t { orTopToBottom = 0, orBottomToTop = 1, orLeftToRight = 2, orRightToLeft = 3 };
PX_ENUM_INFO(PXChartOrientationInfo, TPXChartOrientation, orRightToLeft,
             "orTopToBottom", "orBottomToTop", "orLeftToRight", "orRightToLeft")

// Highlighting of the links at selected nodes.
enum class TGraphOption : uint8_t {
  grSourceSelectedColor = 0,
  grTargetSelectedColor = 1,
  grTargetSelectedWidth = 2,
  grSourceSelectedWidth = 3,
};
PX_ENUM_INFO(GraphOptionInfo, TGraphOption, grSourceSelectedWidth,
             "grSourceSelectedColor", "grTargetSelectedColor", "grTargetSelectedWidth", "grSourceSelectedWidth")
using TGraphOptions = TSet<TGraphOption>;

// ---- chart functions ----------------------------------------------------------------------------

enum class TPXChartFunctionPeriod : uint8_t {
  fpEachPoint = 0,
  fpPoints = 1,         // PeriodValue points
  fpXDistance = 2,      // an X distance of PeriodValue
  fpValueFraction = 3,  // a fraction PeriodValue of the number of values
  fpAxisFraction = 4,   // a fraction PeriodValue of the source's horizontal axis range
  fpAll = 5,
  fpSecond = 6,
  fpMinute = 7,
  fpHour = 8,
  fpDay = 9,
  fpWeek = 10,
  fpMonth = 11,
  fpYear = 12,
};
PX_ENUM_INFO(PXChartFunctionPeriodInfo, TPXChartFunctionPeriod, fpYear,
             "fpEachPoint", "fpPoints", "fpXDistance", "fpValueFraction", "fpAxisFraction", "fpAll", "fpSecond",
             "fpMinute", "fpHour", "fpDay", "fpWeek", "fpMonth", "fpYear")

enum class TPXChartFunctionType : uint8_t {
  ftCustom = 0,
  ftCopy = 1,
  ftSum = 2,
  ftMedian = 3,
  ftAverage = 4,
  ftMinimum = 5,
  ftMaximum = 6,
  ftStdDev = 7,
  ftPopnStdDev = 8,
  ftVariance = 9,
  ftPopnVariance = 10,
  ftTotalVariance = 11,
  ftSumOfSquares = 12,
  ftNorm = 13,
  ftGreatestCommonDivisor = 14,
};
PX_ENUM_INFO(PXChartFunctionTypeInfo, TPXChartFunctionType, ftGreatestCommonDivisor,
             "ftCustom", "ftCopy", "ftSum", "ftMedian", "ftAverage", "ftMinimum", "ftMaximum", "ftStdDev",
             "ftPopnStdDev", "ftVariance", "ftPopnVariance", "ftTotalVariance", "ftSumOfSquares", "ftNorm",
             "ftGreatestCommonDivisor")

enum class TPXHiLoAvgChartFunctionType : uint8_t {
  hfCustom = 0,
  hfHighLow = 1,
  hfHighLowAverage = 2,
  hfHighLowMedian = 3,
  hfMeanStdDev = 4,
  hfHighLowAverageOpenClose = 5,
};
PX_ENUM_INFO(PXHiLoAvgChartFunctionTypeInfo, TPXHiLoAvgChartFunctionType, hfHighLowAverageOpenClose,
             "hfCustom", "hfHighLow", "hfHighLowAverage", "hfHighLowMedian", "hfMeanStdDev",
             "hfHighLowAverageOpenClose")

// ---- identifier tables --------------------------------------------------------------------------


// ---- other shared items -------------------------------------------------------------------------

// Asks a handler to fill a string list.
using TGetStringsEvent = TEvent<void(TObject* Sender, TStrings* Strings)>;

// One legend glyph per chart type, indexed by the type code: a path (M x y, L x y, Z; blanks or
// commas between numbers) inside the box 0..16 x 0..16, filled after being fitted to the glyph
// rectangle.
extern const std::array<const char*, PXChartTypeCount> DefaultChartGlyphPaths;

class EPXChartException : public Exception {
 public:
  using Exception::Exception;
};

inline constexpr char SSourceTargetChartEqual[] = "Source and target chart must not be the same chart";

}  // namespace px
