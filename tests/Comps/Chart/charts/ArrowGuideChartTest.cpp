// Arrow and guide charts: extents over both ends, arrow and chart options in step, head sizes
// under zoom, scaled arrows, the shadow pass; guide hits and misses, cursors, label place,
// opacity, zoom; form files of both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChartsTestSupport.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Platform/Vcl/Host.h"

namespace pxtest {
namespace {

// Makes a chart without an owner, so the returned pointer alone destroys it. In its 100 x 100
// bounds and with the fixed axes, axis value v lies on column v and row 100 - v; the pixel numbers
// expected below rest on this.
template <class T>
std::unique_ptr<T> MakeChart() {
  std::unique_ptr<T> C(T::Create(nullptr));
  C->SetBounds(0, 0, 100, 100);
  FixAxes(C.get());
  return C;
}

// ---- arrows ----

TEST(ArrowChart, StatisticsSpanBothEndsOfEveryArrow) {
  // In the first row the end is the smaller one on both axes, in the second the larger one, so
  // statistics taken from the starts alone would fail either way: (55, 5) to (-20, -20) has to
  // give -20..55 and -20..5.
  struct TCase {
    double X, Y, EX, EY;
    double MinX, MaxX, MinY, MaxY;
  } Cases[] = {
      {55, 5, -20, -20, -20, 55, -20, 5},
      {10, 10, 20, 30, 10, 20, 10, 30},
      {0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const TCase& C : Cases) {
    std::unique_ptr<TPXArrowChart> A(TPXArrowChart::Create(nullptr));
    A->GetValues()->Add(C.X, C.Y, C.EX, C.EY);
    EXPECT_EQ(A->GetValues()->GetMinValue(0), C.MinX);
    EXPECT_EQ(A->GetValues()->GetMaxValue(0), C.MaxX);
    EXPECT_EQ(A->GetValues()->GetMinValue(1), C.MinY);
    EXPECT_EQ(A->GetValues()->GetMaxValue(1), C.MaxY);
  }
  // Also after a rebuild and an edit of an end, and with more arrows.
  std::unique_ptr<TPXArrowChart> A(TPXArrowChart::Create(nullptr));
  A->GetValues()->Add(1, 1, 2, 2);
  // The end is changed after the arrow has joined the collection, so the minimum must follow an
  // edit: -7 lies below every other Y here, while the largest X, 5, is the start of this same
  // arrow.
  A->GetValues()->Add(5, 5, 3, 3)->SetEndY(-7);
  EXPECT_EQ(A->GetValues()->GetMinValue(1), -7);
  EXPECT_EQ(A->GetValues()->GetMaxValue(0), 5);
  // X, Y: the end stays at (0, 0), which the extent includes.
  TPXArrowChartValue* V = A->GetValues()->Add(8, 9, "");
  EXPECT_EQ(V->GetEndX(), 0);
  EXPECT_EQ(V->GetEndY(), 0);
  EXPECT_EQ(A->GetValues()->GetMaxValue(0), 8);
}

TEST(ArrowChart, AnArrowValueInANarrowCollectionKeepsItsEnd) {
  // The collection adds values by X and Y only, but its item class holds four numbers. The end
  // must still have room in the item and read back what was set.
  std::unique_ptr<TPX2DChartValues> Two(TPX2DChartValues::Create(nullptr, TPXArrowChartValue::StaticClass()));
  auto* V = Two->Add(1.0, 2.0)->As<TPXArrowChartValue>();
  EXPECT_EQ(V->GetValueCount(), 4);
  V->SetEndX(3);
  EXPECT_EQ(V->GetEndX(), 3);
}

TEST(ArrowChart, ArrowOptionCaptionAndChartValueLabelsStayInStep) {
  std::unique_ptr<TPXArrowChart> A(TPXArrowChart::Create(nullptr));
  EXPECT_EQ(A->GetOptions().Mask(), 1975u);
  // Creation values matter beyond a new chart: form files leave them out, so another default would
  // change what such a file reads back as.
  EXPECT_EQ(A->GetArrowOptions(), TPXArrowChart::DefaultArrowOptions);
  EXPECT_EQ(A->GetArrowHeadSize(), 5);
  Integer Changes = 0;
  A->OnChange = [&](TObject*) { ++Changes; };
  // This set lacks arCaption, so the chart must drop coValueLabels too. Setting the chart option
  // again then has to bring arCaption back, which checks the link in both directions.
  A->SetArrowOptions(TArrowOptions{TArrowOption::arEndHead, TArrowOption::arFilledHead});
  EXPECT_FALSE(A->GetOptions().Contains(TChartOption::coValueLabels));
  A->SetOptions(A->GetOptions() + TChartOptions{TChartOption::coValueLabels});
  EXPECT_TRUE(A->GetArrowOptions().Contains(TArrowOption::arCaption));
  // The calls above may have raised OnChange already. From here on each setter is given the value
  // the chart holds, 5 being the head size from creation.
  Changes = 0;
  A->SetArrowOptions(A->GetArrowOptions());
  A->SetOptions(A->GetOptions());
  A->SetArrowHeadSize(5);
  EXPECT_EQ(Changes, 0) << "equal settings change nothing";
  // The identifiers have a prefix of their own, not the axis options'.
  EXPECT_EQ(ArrowOptionInfo().Names[0].substr(0, 2), "ar");
  EXPECT_EQ(AxisOptionInfo().Names[0].substr(0, 2), "ao");
}

TEST(ArrowChart, HeadGrowsWithTheZoomOfEitherAxis) {
  // The zoomed sizes are 5 * sqrt(H * H + V * V) as whole pixels: zooms 2 and 1 give 11.18, hence
  // 11, and 2 and 2 give 14.14, hence 14. The unzoomed row stands apart, for the same formula
  // would give 7 where the plain size 5 is expected.
  struct TCase {
    const char* Name;
    float HZoom, VZoom;  // zoom amounts, 1 unzoomed
    Integer Head;
  } Cases[] = {
      {"unzoomed", 1, 1, 5},
      {"twice horizontally", 2, 1, 11},  // 5 * sqrt(5)
      {"twice on both", 2, 2, 14},       // 5 * sqrt(8)
  };
  for (const TCase& C : Cases) {
    auto A = MakeChart<TPXArrowChart>();
    A->GetValues()->Add(10, 10, 50, 50);
    // Zoom is called for amounts above 1 only, so the first row tests axes that were never zoomed.
    if (C.HZoom > 1) A->GetHorizontalAxis()->Zoom(50.0, C.HZoom);
    if (C.VZoom > 1) A->GetVerticalAxis()->Zoom(50.0, C.VZoom);
    EXPECT_EQ(A->ZoomedHeadSize(), C.Head) << C.Name;
    // Every arrow is drawn whatever the zoom.
    A->UpdateAxisInfo(A->GetHorizontalAxis());
    // The single arrow has index 0, so a last index of 0 means that it is still within the range
    // to draw.
    EXPECT_EQ(A->GetLastIndex(), 0) << C.Name;
  }
}

TEST(ArrowChart, ShaftEndsFollowTheAxesAndTheValueScale) {
  auto A = MakeChart<TPXArrowChart>();
  A->SetOptions(A->GetOptions() - TChartOptions{TChartOption::coValueLabels});
  TPXArrowChartValue* V = A->GetValues()->Add(20, 20, 60, 80, "", clRed);
  // Records a new drawing on each call, so every check sees the value's current scale. If no
  // polyline was drawn, at(0) throws and the test fails instead of reading past the end.
  auto Shaft = [&] { return Text(Calls(Record(A.get()), "Polyline").at(0).Points); };
  EXPECT_EQ(Shaft(), "(20,80) (60,20)");
  // Scale 1.5 maps into the rectangle grown by half: (-25, -25)-(125, 125).
  V->SetScale(1.5f);
  // The grown rectangle is 150 wide and starts at -25, so X 20 gives -25 + 30 = 5 and X 60 gives
  // -25 + 90 = 65. Y counts up from the bottom at 125: 20 gives 125 - 30 = 95 and 80 gives 125 -
  // 120 = 5.
  EXPECT_EQ(Shaft(), "(5,95) (65,5)");
  // The head is filled in the line's (the value's) colour.
  V->SetScale(1);
  auto Heads = Calls(Record(A.get()), "Polygon");
  ASSERT_FALSE(Heads.empty());
  EXPECT_EQ(Heads[0].BrushColor, clRed);
  EXPECT_EQ(Heads[0].PenColor, clRed);
  // The caption is drawn by arrow option arCaption, which follows the chart's value labels.
  V->SetCaption("north");
  auto Captions = [&] {
    Integer N = 0;
    for (const TCanvasCall& Call : Record(A.get())) N += Call.Text == "north";
    return N;
  };
  // The value has a caption by now, but the labels were switched off at the start of the test, and
  // arCaption went with them.
  EXPECT_EQ(Captions(), 0);
  A->SetOptions(A->GetOptions() + TChartOptions{TChartOption::coValueLabels});
  EXPECT_EQ(Captions(), 1);
  // Opacity 0: nothing at all.
  V->SetOpacity(0);
  EXPECT_TRUE(Figures(Record(A.get())).empty());
}

TEST(ArrowChart, ShadowArrowIsDrawnFirstInTheShadowsColoursAtFullOpacity) {
  THeadlessHost Host(200, 200);
  TPXChartPanel* Panel = TPXChartPanel::Create(Host.Form());
  Panel->SetParent(Host.Form());
  Panel->SetBounds(0, 0, 200, 200);
  Panel->GetChartShadow()->SetVisible(true);
  TPXArrowChart* A = TPXArrowChart::Create(Host.Form());
  A->SetPanel(Panel);
  A->SetOpacity(0.5f);
  A->GetValues()->Add(20, 20, 60, 80, "", clRed);
  // Declared before the canvas that records into it, so that it is destroyed after the canvas.
  std::vector<TCanvasCall> Log;
  std::unique_ptr<TCanvas> Canvas(TCanvas::Create());
  Canvas->SetRecorder(&Log);
  const TRect Plot(0, 0, 100, 100);
  for (TPXChartAxis* Ax : {A->GetHorizontalAxis(), A->GetVerticalAxis()}) {
    // With automatic limits the range would come from the one arrow's values. Fixed at 0..100 over
    // a plot of 100 pixels, it lets the shaft points be written down as plain numbers.
    Ax->SetOptions(Ax->GetOptions() - TAxisOptions{TAxisOption::aoAutoMinimum, TAxisOption::aoAutoMaximum});
    Ax->SetMinimum(0);
    Ax->SetMaximum(100);
  }
  // Option coNoShadow is on by default: one arrow.
  A->Draw(Canvas.get(), Plot);
  EXPECT_EQ(Calls(Log, "Polyline").size(), 1u);
  A->SetOptions(A->GetOptions() - TChartOptions{TChartOption::coNoShadow});
  // Without this the polyline of the first drawing would be counted along with the two expected
  // now.
  Log.clear();
  A->Draw(Canvas.get(), Plot);
  auto Lines = Calls(Log, "Polyline");
  ASSERT_EQ(Lines.size(), 2u);
  TPXChartShadow* S = Panel->GetChartShadow();
  // The log keeps the order of drawing, so index 0 is the shadow, which the arrow then covers
  // where they overlap. The chart's opacity of 0.5 must reach the arrow only.
  EXPECT_EQ(Lines[0].PenColor, S->GetPen()->GetColor());
  EXPECT_EQ(Lines[0].Opacity, 1.0);
  EXPECT_EQ(Lines[1].PenColor, clRed);
  EXPECT_EQ(Lines[1].Opacity, 0.5);
  // The shadow in the whole plot, the arrow in the part the shadow leaves.
  const TRect Inner = S->NonShadowRect(Plot, true);
  EXPECT_EQ(Text(Lines[0].Points), "(20,80) (60,20)");
  EXPECT_EQ(Lines[1].Points.front(), TPoint(A->GetHorizontalAxis()->AxisToPixel(20, Inner),
                                            A->GetVerticalAxis()->AxisToPixel(20, Inner)));
  // Guards the check above: if the shadow took no room, both shafts would coincide and the inner
  // rectangle would prove nothing.
  EXPECT_NE(Lines[1].Points.front(), Lines[0].Points.front());
}

TEST(ArrowChart, ArrowsAreHitByTheirStartOnly) {
  auto A = MakeChart<TPXArrowChart>();
  A->GetValues()->Add(20, 20, 80, 80);
  // The start (20, 20) is at pixel (20, 80), the middle of this rectangle; the end (80, 80) is at
  // pixel (80, 20), the middle of the next one.
  EXPECT_TRUE(A->IsSelectable(TRect(15, 75, 25, 85)));
  EXPECT_FALSE(A->IsSelectable(TRect(75, 15, 85, 25))) << "the end";
}

// ---- guides ----

TEST(GuideChart, SelectGuideHitsAlongTheWholeLineAndWidensAClick) {
  using G = TPXGuideChartValue;
  const TLineOrientations H{TLineOrientation::loHorizontal}, V{TLineOrientation::loVertical};
  // A click is a rectangle without size. It hits at 0.05 from the line and misses at 0.2, so the
  // widening lies between the two; a band is hit wherever it crosses the line, even far from the
  // point. Touching either line of a guide that has both gives GuideBoth, and without an
  // orientation even a rectangle around the point misses.
  struct TCase {
    const char* Name;
    double X, Y;
    TLineOrientations Orientation;
    TRectF R;
    Byte Code;
  } Cases[] = {
      {"click on the line", 50, 10, H, TRectF(30, 10, 30, 10), G::GuideHorizontal},
      {"click 0.05 off", 50, 10, H, TRectF(30, 10.05f, 30, 10.05f), G::GuideHorizontal},
      {"click 0.2 off", 50, 10, H, TRectF(30, 10.2f, 30, 10.2f), G::GuideMissed},
      {"band across Y far from X", 50, 10, H, TRectF(500, 5, 600, 15), G::GuideHorizontal},
      {"band above", 50, 10, H, TRectF(0, 11, 100, 15), G::GuideMissed},
      {"vertical by a band across X", 50, 10, V, TRectF(50, -100, 60, -90), G::GuideVertical},
      {"vertical missed", 50, 10, V, TRectF(51, 0, 60, 20), G::GuideMissed},
      {"both from the horizontal line", 50, 10, H + V, TRectF(0, 9, 5, 11), G::GuideBoth},
      {"both from the vertical line", 50, 10, H + V, TRectF(49, 90, 51, 95), G::GuideBoth},
      {"no orientation", 50, 10, TLineOrientations{}, TRectF(0, 0, 100, 100), G::GuideMissed},
  };
  for (const TCase& C : Cases) {
    std::unique_ptr<TPXGuideChart> Chart(TPXGuideChart::Create(nullptr));
    TPXGuideChartValue* Val = Chart->GetValues()->Add(C.X, C.Y, "", -1, C.Orientation);
    EXPECT_EQ(Val->SelectGuide(TPointF(static_cast<Single>(C.X), static_cast<Single>(C.Y)), C.R), C.Code) << C.Name;
    // Selectable is given the rectangle without the point, and has to agree with SelectGuide on
    // every row.
    EXPECT_EQ(Val->Selectable(C.R, TPXChartSelectionAction::saSelect), C.Code != G::GuideMissed) << C.Name;
  }
}

TEST(GuideChart, HoverSetsTheCursorOfTheLastGuideUnderThePointer) {
  auto Chart = MakeChart<TPXGuideChart>();
  // Pixels: X is the value's X, Y is 100 - the value's Y.
  Chart->GetValues()->Add(20, 30, "", -1, {TLineOrientation::loHorizontal});
  Chart->GetValues()->Add(60, 70, "", -1, {TLineOrientation::loVertical});
  // This guide must be added last: it shares Y 30 with the first one, and the order decides whose
  // cursor wins on row 70.
  Chart->GetValues()->Add(40, 30, "", -1, {TLineOrientation::loHorizontal, TLineOrientation::loVertical});
  struct TCase {
    TPoint At;
    TCursor Cursor;
  } Cases[] = {
      {{90, 70}, crCross},    // on y = 30: the horizontal guide and the one with both; the last wins
      {{60, 10}, crHSplit},   // on x = 60
      {{40, 5}, crCross},     // the vertical line of the guide with both
      {{10, 50}, crDefault},  // on none: the cursor is left alone
  };
  for (const TCase& C : Cases) {
    // The cursor belongs to the screen, not the chart, so each case starts from the default;
    // otherwise the row that hits nothing would see the cursor of the row before it.
    Screen()->SetCursor(crDefault);
    Chart->MouseHover(TRect(C.At.X, C.At.Y, C.At.X, C.At.Y));
    EXPECT_EQ(Screen()->GetCursor(), C.Cursor) << C.At.X << "," << C.At.Y;
  }
  // With the third guide hidden, the first one is the only guide left on row 70, so its cursor
  // replaces crCross.
  Chart->GetValues()->GetItem(2)->SetVisible(false);
  Chart->MouseHover(TRect(90, 70, 90, 70));
  EXPECT_EQ(Screen()->GetCursor(), crVSplit) << "a hidden guide is passed over";
  Screen()->SetCursor(crDefault);
}

TEST(GuideChart, LinesCrossTheRectangleAndTheLabelStandsBesideThePoint) {
  auto Chart = MakeChart<TPXGuideChart>();
  Chart->GetValues()->Add(30, 40, "Sales", -1, {TLineOrientation::loHorizontal, TLineOrientation::loVertical});
  const TRect R(0, 0, 100, 100);
  auto Log = Record(Chart.get(), R);
  std::vector<std::string> Lines;
  for (size_t I = 0; I + 1 < Log.size(); ++I)
    if (Log[I].Name == "MoveTo" && Log[I + 1].Name == "LineTo")
      Lines.push_back(std::to_string(Log[I].Args[0]) + "," + std::to_string(Log[I].Args[1]) + "-" +
                      std::to_string(Log[I + 1].Args[0]) + "," + std::to_string(Log[I + 1].Args[1]));
  EXPECT_EQ(Lines, (std::vector<std::string>{"0,60-100,60", "30,0-30,100"}));
  // The label: centred at x + TextWidth(caption) div 2 + 5, a text height of "A" above y.
  std::unique_ptr<TCanvas> Measure(TCanvas::Create());
  // Text sizes depend on the font, so the expected place is measured with the chart's own font
  // instead of being written as fixed pixels.
  Measure->GetFont()->Assign(Chart->GetFont());
  const Integer LX = 30 + Measure->TextWidth("Sales") / 2 + 5, LY = 60 - Measure->TextHeight("A");
  // The chart's point label centres its text on the label point, half a text height above it.
  std::vector<TCanvasCall> Texts;
  for (const TCanvasCall& C : Log)
    if (C.Text == "Sales") Texts.push_back(C);
  ASSERT_EQ(Texts.size(), 1u);
  ASSERT_GE(Texts[0].Args.size(), 2u);
  EXPECT_EQ(Texts[0].Args[0], LX);
  EXPECT_EQ(Texts[0].Args[1], LY - Measure->TextHeight("W") / 2);
}

TEST(GuideChart, OpacityBlendsTheLineAndZeroHidesIt) {
  auto Chart = MakeChart<TPXGuideChart>();
  Chart->SetOptions(Chart->GetOptions() - TChartOptions{TChartOption::coValueLabels});
  // The creation style is dash-dot, and a gap in it could fall on the very pixel that is read
  // below.
  Chart->GetPen()->SetStyle(TPenStyle::psSolid);
  TPXGuideChartValue* V = Chart->GetValues()->Add(50, 50, "", -1, {TLineOrientation::loHorizontal});
  auto B = Render(Chart.get(), 100, 100);
  EXPECT_EQ(PixelAt(B.get(), 20, 50), clBlack);
  V->SetOpacity(0.5f);
  B = Render(Chart.get(), 100, 100);
  // Only the two extremes are ruled out, which leaves the exact shade of the blend open.
  const TColor Half = PixelAt(B.get(), 20, 50);
  EXPECT_NE(Half, clBlack);
  EXPECT_NE(Half, clWhite);
  V->SetOpacity(0);
  EXPECT_TRUE(Calls(Record(Chart.get()), "LineTo").empty());
  // Zooming culls no guide.
  V->SetOpacity(1);
  Chart->GetValues()->Add(5, 5);
  // A fourfold zoom at 80 shows a quarter of the range, so X 5 and X 50 both lie outside it. Two
  // LineTo calls, one for each guide, are still expected.
  Chart->GetHorizontalAxis()->Zoom(80.0, 4.0f);
  Chart->UpdateAxisInfo(Chart->GetHorizontalAxis());
  EXPECT_EQ(Calls(Record(Chart.get()), "LineTo").size(), 2u);
}

TEST(GuideChart, CreationValues) {
  std::unique_ptr<TPXGuideChart> Chart(TPXGuideChart::Create(nullptr));
  EXPECT_EQ(Chart->GetOptions().Mask(), 1943u);
  EXPECT_EQ(Chart->GetPen()->GetStyle(), TPenStyle::psDashDot);
  EXPECT_EQ(Chart->GetBrush()->GetStyle(), TBrushStyle::bsClear);
  // Given a single number and no orientation, a new guide is horizontal.
  EXPECT_EQ(Chart->GetValues()->Add(3.0)->GetOrientation(), TLineOrientations{TLineOrientation::loHorizontal});
  std::unique_ptr<TPXGuideChart> S(TPXGuideChart::Create(nullptr));
  S->SetPreview(true);
  // Nothing was added by hand, so both guides come from the preview. The assertion stops the test
  // before item 1 is read from a shorter collection.
  ASSERT_EQ(S->GetValues()->GetCount(), 2);
  EXPECT_EQ(S->GetValues()->GetItem(1)->GetY(), 75);
}

// ---- form files ----

TEST(ArrowGuideForm, ArrowAndGuideChartsReadBackAsWritten) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Form->SetName("Form1");
  TPXArrowChart* A = TPXArrowChart::Create(Form.get());
  A->SetName("Arrows1");
  A->SetParent(Form.get());
  A->GetValues()->Add(1, 2, 3, 4, "up");
  TPXArrowChart* A2 = TPXArrowChart::Create(Form.get());
  A2->SetName("Arrows2");
  A2->SetParent(Form.get());
  // The set has no arCaption, so the chart's value labels must be off as well after reading back,
  // which is checked near the end.
  A2->SetArrowOptions(TArrowOptions{TArrowOption::arEndHead, TArrowOption::arStartDot});
  A2->SetArrowHeadSize(9);
  TPXGuideChart* G = TPXGuideChart::Create(Form.get());
  G->SetName("Guides1");
  G->SetParent(Form.get());
  G->GetValues()->Add(5, 6, "g", -1, {TLineOrientation::loVertical});
  const String Text = WriteComponentToText(Form.get());
  // Creation values are not written: the first chart's arrow options, the guide's styles.
  const size_t First = Text.find("object Arrows1"), Second = Text.find("object Arrows2");
  EXPECT_EQ(Text.substr(First, Second - First).find("ArrowOptions"), String::npos) << Text;
  EXPECT_NE(Text.find("ArrowOptions = [arEndHead, arStartDot]"), String::npos) << Text;
  const String Guide = Text.substr(Text.find("object Guides1"));
  // The line break and four spaces tie the match to the chart's own properties; a Pen.Style nested
  // deeper is indented further and does not count.
  EXPECT_EQ(Guide.find("\n    Pen.Style"), String::npos) << Guide;
  EXPECT_EQ(Guide.find("\n    Brush.Style"), String::npos) << Guide;
  auto Back = ReadBack(Text);
  // Writing the copy again and comparing the whole text also covers properties that have no check
  // of their own below.
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
  auto* B2 = dynamic_cast<TPXArrowChart*>(Back->FindComponent("Arrows2"));
  auto* G2 = dynamic_cast<TPXGuideChart*>(Back->FindComponent("Guides1"));
  // FindComponent may find nothing or another class, and either way the cast gives null, so the
  // test stops here before the pointers are used.
  ASSERT_TRUE(B2 && G2);
  EXPECT_EQ(B2->GetArrowHeadSize(), 9);
  EXPECT_FALSE(B2->GetOptions().Contains(TChartOption::coValueLabels));
  EXPECT_EQ(dynamic_cast<TPXArrowChart*>(Back->FindComponent("Arrows1"))->GetValues()->GetItem(0)->GetEndY(), 4);
  EXPECT_EQ(G2->GetValues()->GetItem(0)->GetOrientation(), TLineOrientations{TLineOrientation::loVertical});
  // The style was left out of the text, so the chart read back can only have it from its creation.
  EXPECT_EQ(G2->GetPen()->GetStyle(), TPenStyle::psDashDot);
}

}  // namespace
}  // namespace pxtest
