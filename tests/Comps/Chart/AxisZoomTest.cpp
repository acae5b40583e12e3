// Axis zoom window: zoom by factor, by rectangle and by pixels, unzoom, pan, and the limits that
// keep the window inside the range.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "Comps/Chart/panel/PXChartAxis.h"

namespace {

using namespace px;

class AxisZoom : public testing::Test {
 protected:
  void SetUp() override {
    Axis.reset(TPXChartAxis::Create());
    Axis->SetLocation(TPXChartAxisLocation::axBottom);
    Axis->SetMaximum(100);
    Axis->SetMinimum(0);
    Axis->OnChange = [this](TObject*) { ++Changes; };
  }
  void ExpectWindow(double Lo, double Hi) {
    EXPECT_DOUBLE_EQ(Axis->GetZoomMinimum(), Lo);
    EXPECT_DOUBLE_EQ(Axis->GetZoomMaximum(), Hi);
  }
  void SetWindow(double Lo, double Hi) {
    Axis->SetZoomMaximum(Hi);
    Axis->SetZoomMinimum(Lo);
    ExpectWindow(Lo, Hi);
  }
  std::unique_ptr<TPXChartAxis> Axis;
  int Changes = 0;
};

TEST_F(AxisZoom, ZoomByFactorIsRelativeToTheRange) {
  EXPECT_FALSE(Axis->GetZooming());
  Axis->Zoom(50, 4);
  ExpectWindow(37.5, 62.5);
  EXPECT_TRUE(Axis->GetZooming());
  EXPECT_DOUBLE_EQ(Axis->ZoomAmount(), 4);
  Axis->Zoom(10, 4);
  ExpectWindow(0, 22.5);  // stops at Minimum
  Axis->Zoom(50, 2);
  Axis->Zoom(50, 2);
  ExpectWindow(25, 75);  // twice by 2 is once by 2
  for (Single Factor : {1.0f, 0.5f, 0.0f, -3.0f, std::numeric_limits<Single>::quiet_NaN()}) {
    Axis->Zoom(50, 4);
    Axis->Zoom(50, Factor);
    ExpectWindow(0, 100);
    EXPECT_FALSE(Axis->GetZooming());
    EXPECT_DOUBLE_EQ(Axis->ZoomAmount(), 1);
  }
}

TEST_F(AxisZoom, ZoomEndsAreClampedIntoTheRange) {
  Axis->SetZoomMaximum(150);
  EXPECT_DOUBLE_EQ(Axis->GetZoomMaximum(), 100);
  Axis->SetZoomMinimum(-5);
  EXPECT_DOUBLE_EQ(Axis->GetZoomMinimum(), 0);
  // Crossing the other end collapses the window onto the request.
  SetWindow(40, 60);
  Axis->SetZoomMinimum(70);
  ExpectWindow(70, 70);
  SetWindow(40, 60);
  Axis->SetZoomMaximum(30);
  ExpectWindow(30, 30);
  // Requests beyond the far end of the range collapse onto that end instead of reversing the
  // window.
  SetWindow(40, 60);
  Axis->SetZoomMinimum(150);
  ExpectWindow(100, 100);
  SetWindow(40, 60);
  Axis->SetZoomMaximum(-50);
  ExpectWindow(0, 0);
  EXPECT_DOUBLE_EQ(Axis->ZoomAmount(), 1);  // empty window
  EXPECT_THROW(Axis->SetZoomMinimum(std::numeric_limits<double>::quiet_NaN()), EPXChartException);
  ExpectWindow(0, 0);
}

TEST_F(AxisZoom, SettingTheStoredEndReportsNothing) {
  Axis->SetZoomMaximum(100);
  Axis->SetZoomMinimum(0);
  EXPECT_EQ(Changes, 0);
  EXPECT_FALSE(Axis->GetZooming());
  Axis->SetZoomMaximum(80);
  EXPECT_TRUE(Axis->GetZooming());
  EXPECT_GT(Changes, 0);
}

TEST_F(AxisZoom, PanStopsAtTheEnds) {
  SetWindow(40, 60);
  Axis->Pan(50.0);
  ExpectWindow(80, 100);
  SetWindow(40, 60);
  Axis->Pan(-50.0);
  ExpectWindow(0, 20);
  Axis->Pan(5.0);
  ExpectWindow(5, 25);
  Axis->Pan(std::numeric_limits<double>::infinity());
  ExpectWindow(80, 100);
  EXPECT_THROW(Axis->Pan(std::numeric_limits<double>::quiet_NaN()), EPXChartException);
  ExpectWindow(80, 100);
  // Pixels: without a panel the axis spans 100 pixels.
  SetWindow(0, 50);
  Axis->Pan(10);
  ExpectWindow(5, 55);
  Axis->Pan(-20);
  ExpectWindow(0, 50);
}

TEST_F(AxisZoom, ZoomByRectangle) {
  Axis->Zoom(TRectF(70, 5, 20, 95));  // horizontal: Left and Right, either order
  ExpectWindow(20, 70);
  Axis->Zoom(TRectF(-10, 5, 300, 95));
  ExpectWindow(0, 100);  // clamped into the range
  Axis->SetLocation(TPXChartAxisLocation::axLeft);
  Axis->Zoom(TRectF(0, 60, 100, 30));  // vertical: Top and Bottom
  ExpectWindow(30, 60);
}

TEST_F(AxisZoom, ZoomByPixelsNarrowsTheWindow) {
  // No panel: the chart rectangle is (0, 0, 100, 100).
  Axis->ZoomPixelArea(TRect(20, 0, 60, 100));
  ExpectWindow(20, 60);
  Axis->ZoomPixelArea(TRect(75, 0, 25, 100));  // edges in the other order
  ExpectWindow(30, 50);
  Axis->ZoomPixelArea(TRect(-500, 0, 500, 100));  // beyond the span: the current window
  ExpectWindow(30, 50);
  Axis->Unzoom();
  ExpectWindow(0, 100);
  EXPECT_FALSE(Axis->GetZooming());
  // A vertical axis reads Top and Bottom, the top being the higher value.
  Axis->SetLocation(TPXChartAxisLocation::axRight);
  Axis->ZoomPixelArea(TRect(0, 10, 100, 40));
  ExpectWindow(60, 90);
}

TEST_F(AxisZoom, RangeChangesMoveTheWindowOnlyWhereItSticksOut) {
  Axis->SetMaximum(200);
  ExpectWindow(0, 200);  // not zoomed: the window follows
  SetWindow(40, 60);
  Axis->SetMaximum(150);
  ExpectWindow(40, 60);
  Axis->SetMaximum(50);
  ExpectWindow(40, 50);
  Axis->SetMinimum(45);
  ExpectWindow(45, 50);
}

}  // namespace
