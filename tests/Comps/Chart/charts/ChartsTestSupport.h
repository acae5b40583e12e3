// Fixtures of the chart type tests: the package loaded for every test, and a form to stream.
#pragma once

#include <memory>
#include <string>

#include "Comps/Chart/charts/PXCharts.h"
#include "Comps/Chart/package/PXCharting.h"
#include "Comps/Chart/panel/PXChartPanel.h"
#include "Platform/Rtl/FormFile.h"
#include "Platform/Vcl/Forms.h"

namespace pxtest {

using namespace px;

// Writes Form to text and reads it into a new form of the same name.
std::unique_ptr<TForm> ReadBack(const String& Text);

}  // namespace pxtest
