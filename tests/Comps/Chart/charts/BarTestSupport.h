// Fixtures of the bar-type chart tests: a flat panel on a headless form whose axes have fixed
// ranges, charts drawn on a recording canvas, and the rectangles a drawing filled.
#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "ChartsTestSupport.h"
#include "Comps/Chart/charts/PXBarCharts.h"
#include "Comps/Chart/panel/PXChartAxis.h"
#include "Platform/Rtl/DateUtils.h"
#include "Platform/Vcl/Host.h"
#include "Platform/Vcl/Picture.h"

namespace px {
// Rectangles print as (Left, Top, Right, Bottom) in test messages.
inline void PrintTo(const TRect& R, std::ostream* O) {
  *O << "(" << R.Left << ", " << R.Top << ", " << R.Right << ", " << R.Bottom << ")";
}
}  // namespace px

namespace pxtest {

// A 400 x 300 flat panel (no bevel, margins or axis bands: the plot is the whole client).
struct TBarPanel {
  THeadlessHost Host{400, 300};
  TPXChartPanel* Panel = nullptr;
  TBarPanel();
  TPXChartAxis* Bottom() const { return Panel->GetBottomAxis(); }
  TPXChartAxis* Left() const { return Panel->GetLeftAxis(); }
  // Fixes an axis to Lo..Hi.
  static void Range(TPXChartAxis* Axis, double Lo, double Hi);
  // Lets an axis follow its charts again and recomputes it.
  static void AutoRange(TPXChartAxis* Axis);
  template <class T>
  T* Add() {
    T* C = T::Create(Host.Form());
    C->SetPanel(Panel);
    return C;
  }
  TColor Pixel(Integer X, Integer Y) { return Host.Pixel(X, Y) & 0x00FFFFFF; }
  // Paints the form; the chart rectangle is then the panel's plot.
  void Paint();
  TRect Plot() const { return Panel->GetChartRect(); }
};

// The rectangles of the given call name (Rectangle, FillRect, ...) in a log.
std::vector<TRect> Rects(const std::vector<TCanvasCall>& Log, const char* Name = "Rectangle");
// Names of the calls in a log, in order.
std::vector<String> Names(const std::vector<TCanvasCall>& Log);

}  // namespace pxtest
