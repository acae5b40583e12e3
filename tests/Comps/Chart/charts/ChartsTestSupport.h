// Fixtures of the chart type tests: the package loaded for every test, and a form to stream.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Comps/Chart/charts/PXCharts.h"
#include "Comps/Chart/package/PXCharting.h"
#include "Comps/Chart/panel/PXChartPanel.h"
#include "Platform/Rtl/FormFile.h"
#include "Platform/Vcl/Forms.h"
#include "Platform/Vcl/Picture.h"

namespace pxtest {

using namespace px;

// Reads a form file's text into a new form.
std::unique_ptr<TForm> ReadBack(const String& Text);

// Fixes both axes of a chart to 0..100, so that in the rectangle (0, 0, 100, 100) value X is
// pixel X and value Y pixel 100 - Y.
void FixAxes(TPXCustomChart* Chart, double Max = 100);

// The drawing calls of Chart in ARect on a canvas without surface.
std::vector<TCanvasCall> Record(TPXCustomChart* Chart, const TRect& ARect = TRect(0, 0, 100, 100));
// Only the calls named Name.
std::vector<TCanvasCall> Calls(const std::vector<TCanvasCall>& Log, const String& Name);
// The figures (polylines and polygons) of a log, in order.
std::vector<TCanvasCall> Figures(const std::vector<TCanvasCall>& Log);
// Chart drawn in (0, 0, W, H) on a white bitmap without antialiasing; saved as Name.png under
// $PX_TEST_OUTPUT when Name is given.
std::unique_ptr<TBitmap> Render(TPXCustomChart* Chart, Integer W, Integer H, const std::string& Name = "");
// The bitmap's pixel as RGB (no flag byte).
TColor PixelAt(TBitmap* B, Integer X, Integer Y);

// A point list as text, "(1,2) (3,4)", for readable failures.
std::string Text(const std::vector<TPoint>& Points);

}  // namespace pxtest
