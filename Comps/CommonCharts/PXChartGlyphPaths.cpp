// The default legend glyphs of the chart types: filled outlines in a 16 x 16 box. A hole (a ring,
// a frame) is a second outline running the other way round, so it stays open under either fill
// rule.
#include "Comps/CommonCharts/PXChartConsts.h"

namespace px {

const std::array<const char*, PXChartTypeCount> DefaultChartGlyphPaths = {
    // base: a pair of axes
    "M 1 1 L 3 1 L 3 13 L 15 13 L 15 15 L 1 15 Z",
    // area: a filled profile
    "M 1 15 L 1 9 L 5 5 L 9 8 L 15 2 L 15 15 Z",
    // arrow: pointing right
    "M 1 6 L 9 6 L 9 2 L 15 8 L 9 14 L 9 10 L 1 10 Z",
    // bar: three columns
    "M 1 9 L 4 9 L 4 15 L 1 15 Z M 6 4 L 9 4 L 9 15 L 6 15 Z M 11 7 L 14 7 L 14 15 L 11 15 Z",
    // sparse bar: thin columns at uneven places
    "M 1 10 L 2.5 10 L 2.5 15 L 1 15 Z M 5 4 L 6.5 4 L 6.5 15 L 5 15 Z M 12 7 L 13.5 7 L 13.5 15 L 12 15 Z",
    // line: a thick zigzag
    "M 1 12 L 5 6 L 9 10 L 15 3 L 15 6.5 L 9 13.5 L 5 9.5 L 1 15 Z",
    // pie: three quarters and a slice moved out
    "M 8 8 L 8 2 L 11 2.8 L 13.2 5 L 14 8 L 13.2 11 L 11 13.2 L 8 14 L 5 13.2 L 2.8 11 L 2 8 Z "
    "M 7 7 L 1 7 L 1.8 4 L 4 1.8 L 7 1 Z",
    // point: three square markers
    "M 2 10 L 5 10 L 5 13 L 2 13 Z M 7 4 L 10 4 L 10 7 L 7 7 Z M 11 9 L 14 9 L 14 12 L 11 12 Z",
    // shape: a rectangle and a diamond
    "M 1 2 L 8 2 L 8 8 L 1 8 Z M 11 6 L 15 10 L 11 14 L 7 10 Z",
    // graph: a node linked to two nodes below it
    "M 6 1 L 10 1 L 10 5 L 6 5 Z M 1 11 L 5 11 L 5 15 L 1 15 Z M 11 11 L 15 11 L 15 15 L 11 15 Z "
    "M 7 5 L 8 5 L 4 11 L 3 11 Z M 8 5 L 9 5 L 13 11 L 12 11 Z",
    // EQ: two columns of lit segments
    "M 2 12 L 6 12 L 6 15 L 2 15 Z M 2 8 L 6 8 L 6 11 L 2 11 Z "
    "M 10 12 L 14 12 L 14 15 L 10 15 Z M 10 8 L 14 8 L 14 11 L 10 11 Z M 10 4 L 14 4 L 14 7 L 10 7 Z "
    "M 10 1 L 14 1 L 14 2 L 10 2 Z",
    // guide: a horizontal and a vertical guide line
    "M 1 7 L 15 7 L 15 9 L 1 9 Z M 7 1 L 9 1 L 9 7 L 7 7 Z M 7 9 L 9 9 L 9 15 L 7 15 Z",
    // chart-in-chart: a frame holding two small bars
    "M 1 1 L 15 1 L 15 15 L 1 15 Z M 3 3 L 3 13 L 13 13 L 13 3 Z "
    "M 5 8 L 7 8 L 7 11 L 5 11 Z M 9 5 L 11 5 L 11 11 L 9 11 Z",
    // path: a free outline (a star)
    "M 8 1 L 10 6 L 15 6 L 11 9.5 L 12.5 15 L 8 11.5 L 3.5 15 L 5 9.5 L 1 6 L 6 6 Z",
    // scatter: scattered diamonds
    "M 3 3 L 5 5 L 3 7 L 1 5 Z M 10 2 L 12 4 L 10 6 L 8 4 Z M 6 8 L 8 10 L 6 12 L 4 10 Z "
    "M 13 9 L 15 11 L 13 13 L 11 11 Z",
    // donut: a ring
    "M 5 1 L 11 1 L 15 5 L 15 11 L 11 15 L 5 15 L 1 11 L 1 5 Z "
    "M 6.5 5 L 5 6.5 L 5 9.5 L 6.5 11 L 9.5 11 L 11 9.5 L 11 6.5 L 9.5 5 Z",
    // extended donut: ring segments, one moved out
    "M 8 1 L 12.9 3.1 L 15 8 L 12.9 12.9 L 8 15 L 3.1 12.9 L 1 8 L 4.5 8 L 5.5 10.5 L 8 11.5 "
    "L 10.5 10.5 L 11.5 8 L 10.5 5.5 L 8 4.5 Z M 0 7 L 2.1 2.1 L 7 0 L 7 3.5 L 4.5 4.5 L 3.5 7 Z",
    // bubble: circles of three sizes
    "M 4 7 L 8 7 L 10 9 L 10 13 L 8 15 L 4 15 L 2 13 L 2 9 Z "
    "M 11 2 L 13 2 L 14 3 L 14 5 L 13 6 L 11 6 L 10 5 L 10 3 Z "
    "M 13 10 L 14 10 L 15 11 L 15 12 L 14 13 L 13 13 L 12 12 L 12 11 Z",
    // high-low-average: two high-low lines with average ticks
    "M 4 2 L 5 2 L 5 14 L 4 14 Z M 2 8 L 4 8 L 4 9.5 L 2 9.5 Z M 5 8 L 7 8 L 7 9.5 L 5 9.5 Z "
    "M 11 4 L 12 4 L 12 12 L 11 12 Z M 9 6 L 11 6 L 11 7.5 L 9 7.5 Z M 12 6 L 14 6 L 14 7.5 L 12 7.5 Z",
    // candlestick: two candles with wicks
    "M 4 1 L 5 1 L 5 4 L 4 4 Z M 2 4 L 7 4 L 7 11 L 2 11 Z M 4 11 L 5 11 L 5 14 L 4 14 Z "
    "M 11 5 L 12 5 L 12 7 L 11 7 Z M 9 7 L 14 7 L 14 13 L 9 13 Z M 11 13 L 12 13 L 12 15 L 11 15 Z",
};

}  // namespace px
