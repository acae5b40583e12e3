// The chart-class registry and the free routines of the chart panel unit: default colours,
// margins, legend texts and the default value comparison.
#pragma once

#include <vector>

#include "Comps/Chart/panel/PXCustomChart.h"
#include "Comps/CommonCharts/PXChartConsts.h"
#include "Platform/Rtl/Colors.h"
#include "Platform/Rtl/Types.h"

namespace px {

class TPXChartValue;
class TPXChartValues;
class TPXCustomChartPanel;
class TPXObjectRect;

// The place in a ten-colour list from which the next default colour is taken (0..9). Shared by
// every chart and panel of the process; the colour-list setters put it back to 0.
extern Integer ColorListIndex;

// The unit's initialisation creates the registry and its finalisation frees it; both are run
// by the package entry (and by tests) and may be called again without harm.
void InitializePXChartPanel();
void FinalizePXChartPanel();
bool IsPXChartPanelInitialized();

// Adds a chart class to the registry (once) and registers it for form reading. Raises
// EPXChartException for nil or when the unit is not initialised.
void RegisterChart(TPXCustomChartClass ChartClass);
// The first registered class whose chart type code is Code, or nil.
TPXCustomChartClass GetChartClass(TPXChartType Code);
// The registered classes in the order of registration: a copy taken under the registry's lock,
// so callers read it while other threads may register.
std::vector<TPXCustomChartClass> RegisteredChartClasses();
// The chart's type code; ctBase for nil.
TPXChartType GetChartType(const TPXCustomChart* Chart);

// The next colour of DefaultColorList; advances ColorListIndex.
TColor GetChartColor();
// The chart's colour, or the next default colour for nil.
TColor GetChartColor(TPXCustomChart* Chart);

// The default margins: left 3, top 4, right 3, bottom 4.
TRect DefaultMarginsRect();
// R shrunk by the four margins, taken as pixels or as percentages of R's width and height.
// Margins larger than R give an inverted rectangle. Raises EArgumentException for nil margins.
TRect ModifyRectByMargins(const TRect& R, const TPXObjectRect* Margins, bool Pixels);

// The text of one legend line. Style lgAuto lists charts or values as IsLegendShowingCharts
// says; a value line without a value gives the chart's caption text.
String GetLegendText(TPXCustomChart* Chart, TPXChartValue* Value, TPXLegendStyle Style,
                     TPXLegendTextStyle TextStyle);
// Whether a legend of this style lists charts (true) or the values of one chart (false).
bool IsLegendShowingCharts(TPXCustomChartPanel* Panel, TPXLegendStyle Style);
// Ascending order on the sort dimension; values within 0.0001 of each other are equal.
Integer CompareChartValues(TPXChartValues* List, Integer Index1, Integer Index2);
// The comparison of two sort keys that CompareChartValues makes: ascending, with keys less than
// 0.0001 apart equal.
inline Integer CompareSortKeys(double A, double B) {
  if (B - 0.0001 > A) return -1;
  if (A > B + 0.0001) return 1;
  return 0;
}

}  // namespace px
