/*
 * Keeps the process-wide list of chart classes and answers small questions that charts, panels and
 * legends share: the next default colour, a rectangle less its margins, the text of a legend line
 * and the order of two values. InitializePXChartPanel must run before a class is registered or
 * looked up, and after FinalizePXChartPanel such calls throw again. Two pieces of state outlast a
 * call, the class list behind its lock and ColorListIndex. GetLegendText settles the automatic
 * style through IsLegendShowingCharts, so both give the same answer to whether charts or values
 * are listed.
 */
#include "Comps/Chart/panel/PXChartRegistry.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "Comps/Chart/panel/PXChartList.h"
#include "Comps/Chart/panel/PXChartValues.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Lists.h"

namespace px {

Integer ColorListIndex = 0;

namespace {
// The list is created by the unit's initialisation and freed by its finalisation. Its holder is
// made once and never destroyed, because the finalisation may run after this file's static
// destructors (a package unloaded at exit).
std::unique_ptr<TThreadList<TPXCustomChartClass>>& ChartClasses() {
  // A local static is built on the first call, so the holder exists even if a static initialiser
  // in another file asks for it first.
  static auto* Holder = new std::unique_ptr<TThreadList<TPXCustomChartClass>>();
  return *Holder;
}

// The reference stays valid only until FinalizePXChartPanel frees the list, so it is fetched anew
// for each use and not kept.
TThreadList<TPXCustomChartClass>& Registry() {
  if (!ChartClasses()) throw EPXChartException("The chart registry is not initialised (the chart panel unit is not loaded)");
  return *ChartClasses();
}
}  // namespace

void InitializePXChartPanel() {
  // An existing list is left alone, so a repeated call does not lose the classes registered so
  // far.
  if (!ChartClasses()) ChartClasses() = std::make_unique<TThreadList<TPXCustomChartClass>>();
  RegisterClasses({TPXChartPanel::StaticClass()});
}

void FinalizePXChartPanel() {
  // Resetting an empty holder does nothing, which makes a second call harmless. The entries go
  // with the list: after a new initialisation the chart classes have to be registered again.
  ChartClasses().reset();
}

bool IsPXChartPanelInitialized() { return ChartClasses() != nullptr; }

// Registry() throws before RegisterClasses is reached, so without an initialised unit the class is
// not registered for form reading either.
void RegisterChart(TPXCustomChartClass ChartClass) {
  if (!ChartClass) throw EPXChartException("RegisterChart needs a chart class");
  Registry().Add(ChartClass);  // ignores a class already listed
  RegisterClasses({ChartClass});
}

TPXCustomChartClass GetChartClass(TPXChartType Code) {
  auto List = Registry().LockList();  // released on every path, also when an entry raises
  for (TPXCustomChartClass C : List.List())
    if (C->GetChartType() == Code) return C;
  return nullptr;
}

std::vector<TPXCustomChartClass> RegisteredChartClasses() {
  auto List = Registry().LockList();
  // The copy is complete before the guard List is destroyed and gives up the lock.
  return std::vector<TPXCustomChartClass>(List.List().begin(), List.List().end());
}

TPXChartType GetChartType(const TPXCustomChart* Chart) {
  return Chart ? Chart->ChartClass()->GetChartType() : TPXChartType::ctBase;
}

TColor GetChartColor() {
  // The index can be written from outside, so a value beyond 0..9 restarts the list before it is
  // used as a subscript. From 9 the tenth colour is returned and the index wraps to 0; from 12 the
  // first colour is returned and the index becomes 1.
  if (ColorListIndex < 0 || ColorListIndex >= 10) ColorListIndex = 0;
  TColor Result = DefaultColorList[static_cast<size_t>(ColorListIndex)];
  ColorListIndex = (ColorListIndex + 1) % 10;
  return Result;
}

// A given chart answers with its own colour and leaves the shared index where it is.
TColor GetChartColor(TPXCustomChart* Chart) { return Chart ? Chart->GetColor() : GetChartColor(); }

TRect DefaultMarginsRect() { return TRect(3, 4, 3, 4); }

TRect ModifyRectByMargins(const TRect& R, const TPXObjectRect* Margins, bool Pixels) {
  if (!Margins) throw EArgumentException("ModifyRectByMargins needs a margin object");
  Int64 M[4];
  if (Pixels) {
    for (Integer I = 0; I < 4; ++I) M[I] = Margins->GetValue(I);
  } else {
    // Percentages of the width (left, right) and the height (top, bottom); 64-bit products so
    // that large margins cannot overflow.
    Int64 W = Int64{R.Right} - R.Left, H = Int64{R.Bottom} - R.Top;
    // Even indexes (left, right) take the width and odd ones (top, bottom) the height. For R = (0,
    // 0, 200, 100) and margins 3, 4, 3, 4 this gives 6, 4, 6, 4 and the result (6, 4, 194, 96).
    for (Integer I = 0; I < 4; ++I)
      M[I] = CanvasRound(static_cast<double>((I % 2 == 0 ? W : H) * Margins->GetValue(I)) / 100.0);
  }
  // The sums below are made in 64 bits because M is Int64; only then is each edge brought back to
  // Integer, so it stops at the limit and does not wrap round.
  auto Fit = [](Int64 V) { return static_cast<Integer>(std::clamp<Int64>(V, INT32_MIN, INT32_MAX)); };
  return TRect(Fit(R.Left + M[0]), Fit(R.Top + M[1]), Fit(R.Right - M[2]), Fit(R.Bottom - M[3]));
}

// Caption, else the component name, else the class name.
static String ChartCaptionText(TPXCustomChart* Chart) {
  if (!Chart->GetCaption().empty()) return Chart->GetCaption();
  if (!Chart->GetName().empty()) return Chart->GetName();
  return Chart->ClassName();
}

String GetLegendText(TPXCustomChart* Chart, TPXChartValue* Value, TPXLegendStyle Style, TPXLegendTextStyle TextStyle) {
  if (!Chart) throw EArgumentException("GetLegendText needs a chart");
  // The automatic style is replaced before the switch, which therefore does not handle it. A chart
  // without a panel ends up with lgValues.
  if (Style == TPXLegendStyle::lgAuto)
    Style = IsLegendShowingCharts(Chart->GetPanel(), TPXLegendStyle::lgAuto) ? TPXLegendStyle::lgCharts
                                                                             : TPXLegendStyle::lgValues;
  switch (Style) {
    case TPXLegendStyle::lgCharts:
      return ChartCaptionText(Chart);
    case TPXLegendStyle::lgValues:
      // A values line without a value names the chart.
      return Value ? Chart->FormatValue(Value, TextStyle) : ChartCaptionText(Chart);
    case TPXLegendStyle::lgChartsLastValue: {
      TPXChartValues* Values = Chart->GetValues();
      String Text = ChartCaptionText(Chart);
      // The last value is the one with the highest index, whatever its size. A chart without
      // values keeps the caption alone, with no trailing space.
      if (Values && Values->GetCount() > 0)
        Text += " " + Chart->FormatValue(Values->GetItem(Values->GetCount() - 1), TextStyle);
      return Text;
    }
    default:
      return "";
  }
}

bool IsLegendShowingCharts(TPXCustomChartPanel* Panel, TPXLegendStyle Style) {
  // The explicit chart styles are answered before the panel is looked at, so they hold for a null
  // panel too.
  if (Style == TPXLegendStyle::lgCharts || Style == TPXLegendStyle::lgChartsLastValue) return true;
  if (!Panel || Style != TPXLegendStyle::lgAuto) return false;
  // One chart visible in the legend, or none, gives false and so lists values; two or more give
  // true.
  return Panel->GetCharts()->GetNumLegendVisible() > 1;
}

// With sort keys 2.0 and 2.1 the result is -1, with 2.0 and 2.00005 it is 0. The list and both
// indexes must be valid, as nothing is checked here.
Integer CompareChartValues(TPXChartValues* List, Integer Index1, Integer Index2) {
  Integer D = List->GetSortByDimension();
  return CompareSortKeys(List->GetItem(Index1)->GetValue(D), List->GetItem(Index2)->GetValue(D));
}

}  // namespace px
