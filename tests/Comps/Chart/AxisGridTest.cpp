// Axis grid: defaults and setters, ticks and grid lines at the label values, draw options, the
// origin line and log cycles.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "GraphicTestSupport.h"
#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartAxisGrid.h"
#include "Comps/Chart/panel/PXChartAxisLayout.h"
#include "Platform/Rtl/Colors.h"
#include "Platform/Rtl/FormFile.h"
#include "Platform/Vcl/Canvas.h"

namespace {

using namespace px;

constexpr TColor MinorGridColor = static_cast<TColor>(0xFF00000B);

TEST(AxisGrid, DefaultsAndSetters) {
  std::unique_ptr<TPXChartAxis> Axis{TPXChartAxis::Create()};
  TPXAxisGrid* G = Axis->GetGrid();
  EXPECT_EQ(G->GetAxis(), Axis.get());
  EXPECT_EQ(G->GetMinorTickCount(), 3);
  EXPECT_EQ(G->GetTickLength(), 4);
  EXPECT_EQ(G->GetMinorTickLength(), 2);
  EXPECT_EQ(G->GetInnerLength(), 0);
  EXPECT_EQ(G->GetDrawOptions().Mask(), 13);
  EXPECT_EQ(G->GetGridPen()->GetStyle(), TPenStyle::psDot);
  EXPECT_EQ(G->GetMinorGridPen()->GetColor(), MinorGridColor);
  EXPECT_EQ(G->GetTicksPen()->GetColor(), clGray);
  EXPECT_EQ(G->GetOriginPen()->GetColor(), clBlack);

  Integer Changes = 0;
  G->OnChange = [&Changes](TObject*) { ++Changes; };
  G->SetTickLength(-3);
  G->SetMinorTickLength(-1);
  G->SetMinorTickCount(-7);
  G->SetInnerLength(-2);
  EXPECT_EQ(G->GetTickLength(), 0);
  EXPECT_EQ(G->GetMinorTickLength(), 0);
  EXPECT_EQ(G->GetMinorTickCount(), 0);
  EXPECT_EQ(G->GetInnerLength(), 0);
  EXPECT_EQ(Changes, 3);  // the inner length was 0 already
  G->GetGridPen()->SetColor(clRed);
  EXPECT_EQ(Changes, 4);
}

TEST(AxisGrid, VisibilityFollowsTheAxisGridOption) {
  std::unique_ptr<TPXChartAxis> Axis{TPXChartAxis::Create()};
  Axis->GetGrid()->SetVisible(false);
  EXPECT_FALSE(Axis->GetOptions().Contains(TAxisOption::aoGrid));
  TAxisOptions O = Axis->GetOptions();
  O.Include(TAxisOption::aoGrid);
  Axis->SetOptions(O);
  EXPECT_TRUE(Axis->GetGrid()->GetVisible());
}

TEST(AxisGrid, AssignLeavesTheOrigin) {
  std::unique_ptr<TPXChartAxis> A{TPXChartAxis::Create()};
  std::unique_ptr<TPXChartAxis> B{TPXChartAxis::Create()};
  TPXAxisGrid* Source = A->GetGrid();
  Source->SetMinorTickCount(5);
  Source->SetInnerLength(2);
  Source->SetDrawOptions({TAxisDrawGridOption::dgMinorLines});
  Source->GetTicksPen()->SetColor(clRed);
  Source->SetOrigin(7);
  Source->GetOriginPen()->SetColor(clBlue);
  TPXAxisGrid* Target = B->GetGrid();
  Target->SetOrigin(3);
  Target->Assign(Source);
  EXPECT_EQ(Target->GetMinorTickCount(), 5);
  EXPECT_EQ(Target->GetInnerLength(), 2);
  EXPECT_EQ(Target->GetDrawOptions(), TAxisDrawGridOptions{TAxisDrawGridOption::dgMinorLines});
  EXPECT_EQ(Target->GetTicksPen()->GetColor(), clRed);
  EXPECT_EQ(Target->GetOrigin(), 3);
  EXPECT_EQ(Target->GetOriginPen()->GetColor(), clBlack);
  EXPECT_EQ(Target->GetAxis(), B.get());
}

// A root that owns a grid, as an axis does.
class TGridRoot : public TComponent {
  PX_CLASS(TGridRoot, TComponent)
 public:
  TPXAxisGrid* GetGrid() const { return FGrid.get(); }
  static void Publish(TPublisher<TGridRoot>& P) { P.Object("Grid", &TGridRoot::GetGrid); }

 protected:
  using TComponent::TComponent;

 private:
  std::unique_ptr<TPXAxisGrid> FGrid{TPXAxisGrid::Create()};
};
PX_IMPLEMENT_CLASS(TGridRoot)

bool Has(const String& Text, const String& Line) { return Text.find(Line) != String::npos; }

TEST(AxisGrid, FormFileRoundTrip) {
  std::unique_ptr<TGridRoot> Root(TGridRoot::Create(nullptr));
  Root->SetName("Root");
  // At the creation values only Visible (which has no default) is written.
  String Text = WriteComponentToText(Root.get());
  EXPECT_TRUE(Has(Text, "Grid.Visible = True")) << Text;
  for (const char* Line : {"GridPen", "MinorGridPen", "TicksPen", "OriginPen", "TickLength", "MinorTickCount",
                           "DrawOptions", "Origin ", "InnerLength", "Opacity"})
    EXPECT_FALSE(Has(Text, Line)) << Line << "\n" << Text;

  TPXAxisGrid* G = Root->GetGrid();
  G->SetMinorTickCount(5);
  G->SetDrawOptions({TAxisDrawGridOption::dgMinorLines, TAxisDrawGridOption::dgTicks});
  G->GetGridPen()->SetStyle(TPenStyle::psSolid);  // the pen class's default, not the grid's
  G->GetTicksPen()->SetColor(clBlack);
  G->SetTickLength(6);
  G->SetInnerLength(2);
  G->SetOrigin(2.5);
  G->GetOriginPen()->SetWidth(3);
  G->SetOpacity(0.5f);
  Text = WriteComponentToText(Root.get());
  std::unique_ptr<TGridRoot> Copy(TGridRoot::Create(nullptr));
  ReadComponentFromText(Text, Copy.get());
  TPXAxisGrid* C = Copy->GetGrid();
  EXPECT_EQ(C->GetMinorTickCount(), 5);
  EXPECT_EQ(C->GetDrawOptions(), G->GetDrawOptions());
  EXPECT_EQ(C->GetGridPen()->GetStyle(), TPenStyle::psSolid);
  EXPECT_EQ(C->GetTicksPen()->GetColor(), clBlack);
  EXPECT_EQ(C->GetMinorGridPen()->GetColor(), MinorGridColor);
  EXPECT_EQ(C->GetTickLength(), 6);
  EXPECT_EQ(C->GetInnerLength(), 2);
  EXPECT_EQ(C->GetOrigin(), 2.5);
  EXPECT_EQ(C->GetOriginPen()->GetWidth(), 3);
  EXPECT_EQ(C->GetOpacity(), 0.5f);
}

// One mark the grid drew: a line ending at (X, Y) in a pen colour.
struct Mark {
  TColor Color;
  Integer X, Y;
};

// A bottom axis over 0..30 on a 400 x 300 canvas; the grid's lines are collected from the
// recorded calls (DrawLine ends in LineTo at the line's end point).
class GridDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    Canvas->CreateSurface(400, 300);
    Canvas->SetAntialias(false);
    Axis->SetLocation(TPXChartAxisLocation::axBottom);
    Axis->SetMaximum(30);
    Axis->SetMinimum(0);
    TAxisOptions O = Axis->GetOptions();
    O.Exclude(TAxisOption::aoTitle);
    Axis->SetOptions(O);
    Grid()->GetGridPen()->SetColor(clBlue);
    Grid()->GetMinorGridPen()->SetColor(clLime);
    Grid()->GetOriginPen()->SetColor(clRed);
    Axis->GetPen()->SetColor(clBlack);
  }
  TPXAxisGrid* Grid() const { return Axis->GetGrid(); }
  // Paints the axis and returns the marks drawn in Color.
  std::vector<Mark> Paint(TColor Color) {
    std::vector<TCanvasCall> Calls;
    Canvas->SetRecorder(&Calls);
    Axis->Draw(Canvas.get(), Full);
    Canvas->SetRecorder(nullptr);
    std::vector<Mark> M;
    for (const TCanvasCall& C : Calls)
      if (C.Name == "LineTo" && C.PenColor == Color) M.push_back({C.PenColor, C.Args[0], C.Args[1]});
    return M;
  }
  std::vector<Integer> Xs(const std::vector<Mark>& M) {
    std::vector<Integer> X;
    for (const Mark& K : M) X.push_back(K.X);
    std::sort(X.begin(), X.end());
    return X;
  }
  std::vector<Integer> PixelsOf(std::initializer_list<double> Values) {
    std::vector<Integer> X;
    for (double V : Values) X.push_back(Axis->AxisToPixel(V, Full));
    std::sort(X.begin(), X.end());
    return X;
  }
  // The row of the axis line: the band less the tick length.
  Integer AxisLineY() {
    Axis->CalculateBounds(Canvas.get(), Full);
    return Full.Bottom - Axis->GetHeight();
  }

  static constexpr TRect Full{0, 0, 400, 300};
  std::unique_ptr<TCanvas> Canvas{TCanvas::Create()};
  std::unique_ptr<TPXChartAxis> Axis{TPXChartAxis::Create()};
};

TEST_F(GridDrawing, DefaultGridAtTheLabelValues) {
  const Integer LineY = AxisLineY();
  const auto Lines = Paint(clBlue);
  EXPECT_EQ(Xs(Lines), PixelsOf({0, 5, 10, 15, 20, 25, 30}));
  for (const Mark& M : Lines) EXPECT_EQ(M.Y, Full.Top);  // across the whole plot
  // Major ticks run from 4 pixels below the axis line up to it; minor ticks 2 pixels below it,
  // three per step, never outside the rectangle.
  std::vector<Integer> Major, Minor;
  for (const Mark& M : Paint(clGray)) {
    if (M.Y == LineY)
      Major.push_back(M.X);
    else if (M.Y == LineY + 2)
      Minor.push_back(M.X);
    else
      ADD_FAILURE() << M.X << "," << M.Y;
  }
  std::sort(Major.begin(), Major.end());
  EXPECT_EQ(Major, PixelsOf({0, 5, 10, 15, 20, 25, 30}));
  EXPECT_EQ(Minor.size(), 6u * 3u);
  EXPECT_TRUE(Paint(clLime).empty());  // no minor grid lines by default
  EXPECT_TRUE(Paint(clRed).empty());   // the origin 0 is the window's end
}

TEST_F(GridDrawing, DrawOptionsAndLengths) {
  struct Case {
    const char* Name;
    TAxisDrawGridOptions Options;
    Integer TickLength, InnerLength, MinorCount, MinorLength;
    size_t Lines, Ticks, MinorLines;
  };
  using O = TAxisDrawGridOption;
  const Case Cases[] = {
      {"lines without ticks draw nothing", {O::dgMajorLines}, 4, 0, 3, 2, 0, 0, 0},
      {"lines and ticks", {O::dgMajorLines, O::dgTicks}, 4, 0, 3, 2, 7, 7 + 18, 0},
      {"inner ticks only", {O::dgTicks}, 0, 3, 3, 2, 0, 7 + 18, 0},
      {"no minor count", {O::dgTicks, O::dgMinorLines}, 4, 0, 0, 2, 0, 7, 0},
      {"minor lines without minor ticks", {O::dgTicks, O::dgMinorLines}, 4, 0, 3, 0, 0, 7, 18},
      {"nothing", {}, 4, 0, 3, 2, 0, 0, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Grid()->SetDrawOptions(C.Options);
    Grid()->SetTickLength(C.TickLength);
    Grid()->SetInnerLength(C.InnerLength);
    Grid()->SetMinorTickCount(C.MinorCount);
    Grid()->SetMinorTickLength(C.MinorLength);
    EXPECT_EQ(Paint(clBlue).size(), C.Lines);
    EXPECT_EQ(Paint(clGray).size(), C.Ticks);
    EXPECT_EQ(Paint(clLime).size(), C.MinorLines);
  }
}

TEST_F(GridDrawing, InnerTicksReachIntoThePlot) {
  // Bottom axis without outer ticks: the tick ends 3 pixels above the axis line.
  Grid()->SetTickLength(0);
  Grid()->SetInnerLength(3);
  Grid()->SetMinorTickLength(0);
  const Integer LineY = AxisLineY();
  for (const Mark& M : Paint(clGray)) EXPECT_EQ(M.Y, LineY - 3);
  // Right axis: the inner part lies left of the axis line.
  Axis->SetLocation(TPXChartAxisLocation::axRight);
  Grid()->SetTickLength(4);
  Grid()->SetInnerLength(5);
  Axis->CalculateBounds(Canvas.get(), Full);
  const Integer LineX = Full.Right - Axis->GetWidth();
  const auto Ticks = Paint(clGray);
  ASSERT_FALSE(Ticks.empty());
  for (const Mark& M : Ticks) EXPECT_EQ(M.X, LineX - 5);
}

TEST_F(GridDrawing, MinorTicksWithoutMajorTicksOnEverySide) {
  // The axis line then lies on the grid rectangle's far edge on the right and bottom axes.
  Grid()->SetTickLength(0);
  for (TPXChartAxisLocation L : {TPXChartAxisLocation::axLeft, TPXChartAxisLocation::axRight,
                                 TPXChartAxisLocation::axBottom, TPXChartAxisLocation::axTop}) {
    SCOPED_TRACE(static_cast<int>(L));
    Axis->SetLocation(L);
    EXPECT_EQ(Paint(clGray).size(), 18u);
  }
}

TEST_F(GridDrawing, OriginLineStrictlyInsideTheWindow) {
  Axis->SetMinimum(-10);
  Axis->SetMaximum(10);
  const auto Origin = Paint(clRed);
  ASSERT_EQ(Origin.size(), 1u);
  EXPECT_EQ(Origin[0].X, Axis->AxisToPixel(0, Full));
  EXPECT_EQ(Origin[0].Y, Full.Top);
  for (double V : {-10.0, 10.0, 11.0}) {
    Grid()->SetOrigin(V);
    EXPECT_TRUE(Paint(clRed).empty()) << V;
  }
  Grid()->SetOrigin(5);
  Grid()->SetDrawOptions({TAxisDrawGridOption::dgTicks});
  EXPECT_TRUE(Paint(clRed).empty());
}

TEST_F(GridDrawing, ZoomedGridStaysOnTheLabels) {
  // Range 0..55 zoomed to 0..47 with a step of 10: labels at 40, 30, 20, 10, 0; the grid lines
  // must lie there too (not on 55, 45, ... counted from the range's end).
  Axis->SetMaximum(55);
  Axis->SetZoomMaximum(47);
  Axis->SetLabelIncrement(10);
  EXPECT_EQ(Xs(Paint(clBlue)), PixelsOf({0, 10, 20, 30, 40}));
  // Minor ticks below 40 up to the window's end come from the major value 50.
  size_t Minor = 0;
  for (const Mark& M : Paint(clGray)) Minor += M.X > Axis->AxisToPixel(40, Full);
  EXPECT_EQ(Minor, 2u);  // 45 and 42.5; 47.5 lies beyond the rectangle
}

TEST_F(GridDrawing, WithoutLabelsOrWindowNothingIsDrawn) {
  std::unique_ptr<TPXChartAxis> Fresh{TPXChartAxis::Create()};
  Fresh->SetMaximum(30);
  TAxisOptions O = Fresh->GetOptions();
  O.Exclude(TAxisOption::aoLabels);
  Fresh->SetOptions(O);
  std::vector<TCanvasCall> Calls;
  Canvas->SetRecorder(&Calls);
  Fresh->Draw(Canvas.get(), Full);
  Canvas->SetRecorder(nullptr);
  EXPECT_EQ(std::count_if(Calls.begin(), Calls.end(), [](const TCanvasCall& C) { return C.PenColor == clGray; }), 0);
  Axis->SetMaximum(0);
  EXPECT_TRUE(Paint(clBlue).empty());
}

TEST_F(GridDrawing, LogCyclesPutEveryMarkOnTheAxisLine) {
  Axis->SetMinimum(1);
  Axis->SetMaximum(1000);
  Axis->SetLogCycles(true);
  struct Case {
    TPXChartAxisLocation Location;
    bool Inverted;
  };
  const Case Cases[] = {{TPXChartAxisLocation::axBottom, false},
                        {TPXChartAxisLocation::axBottom, true},
                        {TPXChartAxisLocation::axLeft, false},
                        {TPXChartAxisLocation::axLeft, true}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Location) * 10 + C.Inverted);
    Axis->SetLocation(C.Location);
    TAxisOptions O = Axis->GetOptions();
    O.Include(TAxisOption::aoLogarithmic);
    if (C.Inverted)
      O.Include(TAxisOption::aoInverted);
    else
      O.Exclude(TAxisOption::aoInverted);
    Axis->SetOptions(O);
    const bool Vertical = C.Location == TPXChartAxisLocation::axLeft;
    Axis->CalculateBounds(Canvas.get(), Full);
    // Major and minor ticks of every cycle end on the axis line (left) or 0 and 2 pixels below
    // it (bottom).
    const Integer Line = Vertical ? Full.Left + Axis->GetWidth() : Full.Bottom - Axis->GetHeight();
    const auto Ticks = Paint(clGray);
    ASSERT_GT(Ticks.size(), 6u);
    for (const Mark& M : Ticks) {
      const Integer Across = Vertical ? M.X : M.Y;
      EXPECT_TRUE(Across == Line || (!Vertical && Across == Line + 2)) << M.X << "," << M.Y;
    }
    // Each cycle (a third of the extent here) has grid lines of its own step where the axis maps
    // the values; the cycle boundaries 10 and 100 fall on whole steps of both neighbours.
    std::vector<Integer> Lines;
    for (const Mark& M : Paint(clBlue)) Lines.push_back(Vertical ? M.Y : M.X);
    std::sort(Lines.begin(), Lines.end());
    const Integer Extent = Vertical ? Full.Bottom : Full.Right;
    for (Integer Third = 0; Third < 3; ++Third)
      EXPECT_GE(std::count_if(Lines.begin(), Lines.end(),
                              [&](Integer P) { return P >= Third * Extent / 3 && P < (Third + 1) * Extent / 3; }),
                3)
          << Third;
    for (double V : {10.0, 100.0})
      EXPECT_TRUE(std::binary_search(Lines.begin(), Lines.end(), Axis->AxisToPixel(V, Full))) << V;
  }
}

TEST_F(GridDrawing, DenseMarksEnd) {
  // A huge minor count draws about one mark per pixel; a tiny fixed step is coarsened.
  Grid()->SetMinorTickCount(100000000);
  EXPECT_LE(Paint(clGray).size(), 2u * 400u);
  Grid()->SetMinorTickCount(3);
  Axis->SetLabelIncrement(1e-9);
  EXPECT_LE(Paint(clBlue).size(), size_t(MaxAxisLabelSteps) + 1);
}

TEST_F(GridDrawing, PixelsOfALeftAxis) {
  // A look at the whole: left axis with its labels, ticks, dotted grid and a red origin line.
  Axis->SetLocation(TPXChartAxisLocation::axLeft);
  Axis->SetMinimum(-10);
  Axis->SetMaximum(30);
  Grid()->SetDrawOptions(TAxisDrawGridOptions::FromMask(15));
  Canvas->GetBrush()->SetColor(clWhite);
  Canvas->FillRect(Full);
  Axis->CalculateBounds(Canvas.get(), Full);
  const Integer LineX = Full.Left + Axis->GetWidth();
  Axis->Draw(Canvas.get(), Full);
  pxtest::SavePng(Canvas.get(), "axis-grid-left");
  const Integer Y0 = Axis->AxisToPixel(0, Full);
  EXPECT_EQ(Canvas->GetPixel(LineX, Axis->AxisToPixel(11, Full)), clBlack);  // axis line
  EXPECT_EQ(Canvas->GetPixel(LineX - 2, Axis->AxisToPixel(10, Full)), clGray);  // major tick
  EXPECT_EQ(Canvas->GetPixel(LineX - 1, Axis->AxisToPixel(12.5, Full)), clGray);  // minor tick
  EXPECT_EQ(Canvas->GetPixel(LineX + 50, Y0), clRed);                           // origin line
  // The major grid line at 10 is dotted across the plot.
  Integer Blue = 0, White = 0;
  for (Integer X = LineX + 1; X < Full.Right; ++X) {
    const TColor C = Canvas->GetPixel(X, Axis->AxisToPixel(10, Full));
    Blue += C == clBlue;
    White += C == clWhite;
  }
  EXPECT_GT(Blue, 50);
  EXPECT_GT(White, 50);
}

}  // namespace
