// The event and routine types of the chart panel unit, apart from the classes that raise them, so
// that a part (an axis, a graphic, a value collection) can name them without the chart header.
#pragma once

#include <functional>

#include "Platform/Rtl/Events.h"
#include "Platform/Rtl/Types.h"

namespace px {

class TObject;
class TCanvas;
class TPXCustomChart;
class TPXChartValue;
class TPXChartValues;
class TPXChartAxis;
enum class TListNotification;
enum class TCollectionNotification;

// Raised before an element draws; clearing DoDraw skips the drawing (setting it draws anyway).
using TPXChartDrawingEvent = TEvent<void(TObject* Sender, TCanvas* Canvas, const TRect& ARect, bool& DoDraw)>;
// Raised after an element has drawn.
using TPXChartDrawEvent = TEvent<void(TObject* Sender, TCanvas* Canvas, const TRect& ARect)>;
// A panel's report about one chart.
using TPXChartEvent = TEvent<void(TObject* Sender, TPXCustomChart* Chart)>;
// A panel's report about one value of one chart.
using TPXChartValueEvent = TEvent<void(TObject* Sender, TPXCustomChart* Chart, TPXChartValue* Value)>;
// A chart's report about one of its values.
using TPXChartValueEvent2 = TEvent<void(TObject* Sender, TPXChartValue* Value)>;
// A value collection's report after each insertion, extraction and deletion.
using TPXChartValueNotifyEvent = TEvent<void(TPXChartValue* Item, TCollectionNotification Action)>;
// Negative when the value at Index1 goes first, positive when it goes after, 0 when equal.
using TValuesSortCompare = Integer (*)(TPXChartValues* List, Integer Index1, Integer Index2);
// Measures a label text (width or height in pixels).
using TGetTextDimMethod = std::function<Integer(const String& Text)>;
// A chart list's report about one chart.
using TChartListNotifyEvent = TEvent<void(TObject* Sender, TPXCustomChart* Chart, TListNotification Action)>;
// Handles one period of a chart function.
using TPXChartFunctionEvent =
    std::function<void(TPXCustomChart* SourceChart, TPXCustomChart* TargetChart, Integer IndexLow, Integer IndexHigh,
                       TDateTime TimeStamp, Integer SourceDim, Integer TargetDim)>;
// Declared for hosts; no property of the library uses it.
using TPXChartAxisEvent = TEvent<void(TObject* Sender, TPXChartAxis* Axis)>;
// Lets a host set an axis range itself (Handled true skips the automatic one).
using TPXChartAxisUpdateEvent = TEvent<void(TObject* Sender, TPXChartAxis* Axis, bool& Handled)>;

}  // namespace px
