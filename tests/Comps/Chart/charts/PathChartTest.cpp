// Path charts: values from path strings, stretched and aspect-kept fitting, which changes fit
// the paths again (and which do not), clicks on the drawn path, paths without area, labels on
// inverted axes and form files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ChartsTestSupport.h"

namespace pxtest {
namespace {

// A closed outline of equal sides starting at (0, 0). Stretching it to a wide rectangle changes
// its proportions, so the fitted bounds tell stretching from aspect-kept fitting.
const char* const Square = "M0,0 L10,0 L10,10 L0,10 Z";
// A right triangle in the path's own corner (0, 0): in the drawing, the top left half.
const char* const Corner = "M0,0 L10,0 L0,10 Z";

// The expected pixels in these tests follow from a 100 x 100 plot whose vertical axis runs
// upwards: axis (x, y) lands on pixel (x, 100 - y). Labels are off so that the logs hold no text
// unless a test turns them on again.
std::unique_ptr<TPXPathChart> MakePaths() {
  std::unique_ptr<TPXPathChart> C(TPXPathChart::Create(nullptr));
  C->SetBounds(0, 0, 100, 100);
  FixAxes(C.get());
  C->SetOptions(C->GetOptions() - TChartOptions{TChartOption::coValueLabels});
  return C;
}

// The bounds of the points of a log's filled paths.
TRect FilledBounds(const std::vector<TCanvasCall>& Log) {
  // Starts inside out, so the first point replaces all four sides. A log without polygons returns
  // this rectangle unchanged, which equals none of the expected bounds.
  TRect B(1 << 30, 1 << 30, -(1 << 30), -(1 << 30));
  for (const TCanvasCall& C : Calls(Log, "Polygon"))
    for (TPoint P : C.Points) {
      B.Left = std::min(B.Left, P.X);
      B.Top = std::min(B.Top, P.Y);
      B.Right = std::max(B.Right, P.X);
      B.Bottom = std::max(B.Bottom, P.Y);
    }
  return B;
}

TEST(PathValues, AddFromAPathStringTakesItsBounds) {
  auto C = MakePaths();
  TPXPathChartValue* V = C->GetValues()->Add("M0,0 L10,0 L10,5 Z", "p");
  // The four numbers are left, top, width and height, taken here from the path's own bounds.
  EXPECT_EQ(V->GetValues(), (TPXChartValueTypeArray{0, 0, 10, 5}));
  EXPECT_EQ(V->GetData()->GetPointCount(), 3);
  TPXPathChartValue* R = C->GetValues()->Add(PXRect(5, 6, 25, 16), Square);
  // The rectangle's far corner is stored as a size: 25 - 5 = 20 wide and 16 - 6 = 10 high.
  EXPECT_EQ(R->GetValues(), (TPXChartValueTypeArray{5, 6, 20, 10}));
  // The maximum has to include the size, 5 + 20 = 25, or an axis ranged by it would cut off the
  // shape.
  EXPECT_EQ(C->GetValues()->GetMaxValue(0), 25);
  EXPECT_EQ(C->GetValues()->GetMaxValue(1), 16);
  // A malformed path adds nothing.
  EXPECT_THROW(C->GetValues()->Add("M0,0 Lx"), EPXPathError);
  // Still the two values from above: the failed call left no half-made value in the collection.
  EXPECT_EQ(C->GetValues()->GetCount(), 2);
  // A path value keeps its four numbers in a collection of two.
  std::unique_ptr<TPXLineChart> P(TPXLineChart::Create(nullptr));
  TPXPathChartValue* Loose = TPXPathChartValue::Create(P->GetValues());
  EXPECT_EQ(Loose->GetValueCount(), 4);
  EXPECT_NO_THROW(Loose->GetShapeRect());
}

TEST(PathChart, StretchedOrWithItsProportionsKept) {
  auto C = MakePaths();
  C->GetValues()->Add(PXRect(0, 0, 100, 100), Square);
  EXPECT_EQ(FilledBounds(Record(C.get(), TRect(0, 0, 200, 100))), TRect(0, 0, 200, 100));
  C->SetPathOptions(TPathOptions{TPathOption::poKeepAspect});
  // The height of 100 limits the square to 100 x 100. The remaining 100 pixels of width are split
  // evenly, so it runs from 50 to 150.
  EXPECT_EQ(FilledBounds(Record(C.get(), TRect(0, 0, 200, 100))), TRect(50, 0, 150, 100));
}

TEST(PathChart, PathsAreFittedAgainOnlyWhenSomethingChanged) {
  struct TCase {
    const char* What;
    // The plot rectangle is passed by reference, so a case can change the area used for the second
    // drawing.
    std::function<void(TPXPathChart*, TPXPathChartValue*, TRect&)> Change;
    bool Refits;
  };
  const TCase Cases[] = {
      {"nothing", [](TPXPathChart*, TPXPathChartValue*, TRect&) {}, false},
      {"a legend glyph",
       [](TPXPathChart* C, TPXPathChartValue* V, TRect&) {
         // The glyph is drawn into its own 16 x 16 area on another canvas. It must not replace the
         // path fitted for the plot, or the next drawing would show it at glyph size.
         std::unique_ptr<TCanvas> Canvas(TCanvas::Create());
         C->DrawGlyph(Canvas.get(), V, TRect(0, 0, 16, 16));
       },
       false},
      {"another rectangle", [](TPXPathChart*, TPXPathChartValue*, TRect& R) { R = TRect(0, 0, 80, 80); }, true},
      {"a resize", [](TPXPathChart* C, TPXPathChartValue*, TRect&) { C->SetBounds(0, 0, 120, 90); }, true},
      {"a horizontal range", [](TPXPathChart* C, TPXPathChartValue*, TRect&) { C->GetHorizontalAxis()->SetMaximum(50); },
       true},
      {"a vertical range", [](TPXPathChart* C, TPXPathChartValue*, TRect&) { C->GetVerticalAxis()->SetMaximum(50); },
       true},
      {"the value's X", [](TPXPathChart*, TPXPathChartValue* V, TRect&) { V->SetX(3); }, true},
      {"the value's path", [](TPXPathChart*, TPXPathChartValue* V, TRect&) { V->GetData()->SetPathString(Corner); },
       true},
  };
  for (const TCase& T : Cases) {
    auto C = MakePaths();
    TPXPathChartValue* V = C->GetValues()->Add(PXRect(10, 10, 50, 50), Square);
    TRect R(0, 0, 100, 100);
    Record(C.get(), R);
    // The first drawing must clear the flag. If it stayed set, the second drawing would fit the
    // path again even in the case that changes nothing.
    EXPECT_FALSE(V->GetNeedPathUpdate());
    // Marks the drawn path: a fitting starts again from the value's path and loses the mark.
    V->GetCurrent()->Translate(1000, 0);
    T.Change(C.get(), V, R);
    Record(C.get(), R);
    // The fitted path starts at about pixel 10, so a kept mark puts its left side near 1010, while
    // a new fitting brings it back below 1000.
    EXPECT_EQ(V->GetCurrent()->GetBounds().Left < 1000, T.Refits) << T.What;
  }
}

TEST(PathChart, AClickHitsThePathWhereItIsDrawn) {
  auto C = MakePaths();
  // The rectangle is 60 wide and 40 high, so the drawn corners are (20, 40), (80, 40) and (20,
  // 80).
  TPXPathChartValue* V = C->GetValues()->Add(PXRect(20, 20, 80, 60), Corner);
  using A = TPXChartSelectionAction;
  // Before any drawing: the value's rectangle in axis units, its top holding the path's y 0.
  EXPECT_TRUE(V->Selectable(TRectF(25, 55, 25, 55), A::saSelect));
  // From the top left corner this point is 55/60 across and 35/40 down. The sum exceeds 1, so it
  // lies beyond the slanted side although it is inside the rectangle.
  EXPECT_FALSE(V->Selectable(TRectF(75, 25, 75, 25), A::saSelect));
  // Drawn: pixels (20, 40) to (80, 80); the triangle fills the top left half.
  Record(C.get());
  struct TClick {
    TPoint Pixel;
    bool Hit;
  };
  // A pixel is inside when (x - 20) / 60 + (y - 40) / 40 is at most 1: (70, 44) gives 0.93 and
  // hits, (60, 70) gives 1.42 and misses. The last click lies left of the rectangle.
  for (TClick K : {TClick{{22, 42}, true}, TClick{{70, 44}, true}, TClick{{24, 75}, true},
                   TClick{{75, 75}, false}, TClick{{60, 70}, false}, TClick{{10, 45}, false}}) {
    // Clears the previous click's result, so a hit cannot carry over into a click that should
    // miss.
    C->GetValues()->SelectNone();
    C->Select(TRect(K.Pixel.X, K.Pixel.Y, K.Pixel.X, K.Pixel.Y), A::saSelect);
    EXPECT_EQ(V->GetSelected(), K.Hit) << K.Pixel.X << ", " << K.Pixel.Y;
  }
  // A band selection uses the value's rectangle.
  EXPECT_TRUE(V->Selectable(TRectF(70, 20, 90, 30), A::saSelect));
  // With the proportions kept the square path is letterboxed: its sides are empty.
  C->GetValues()->GetItem(0)->GetData()->SetPathString(Square);
  // In the 60 x 40 rectangle the square becomes 40 x 40 and is centred, covering pixels 30 to 70
  // across. A click at x 50 hits it and one at x 25 falls in the empty side.
  C->SetPathOptions(TPathOptions{TPathOption::poKeepAspect});
  // Clicks are tested against the path as drawn, so the new path and option need a drawing before
  // the next selection.
  Record(C.get());
  C->Select(TRect(50, 60, 50, 60), A::saSelect);
  EXPECT_TRUE(V->GetSelected());
  C->GetValues()->SelectNone();
  C->Select(TRect(25, 60, 25, 60), A::saSelect);
  EXPECT_FALSE(V->GetSelected());
}

TEST(PathChart, PathsWithoutAreaAreMappedAndEmptyOnesDrawNothing) {
  auto C = MakePaths();
  // This path has no height, so a vertical scale cannot be derived from its bounds by division.
  TPXPathChartValue* Line = C->GetValues()->Add(PXRect(10, 10, 80, 40), "M0,0 L10,0");
  auto Log = Record(C.get());
  auto Lines = Calls(Log, "Polyline");
  ASSERT_EQ(Lines.size(), 1u);
  // Stretched along its length, moved to the rectangle's top: (10, 60) to (80, 90) in pixels.
  EXPECT_EQ(Lines[0].Points, (std::vector<TPoint>{{10, 60}, {80, 60}}));
  // A path without area also counts as fitted; otherwise it would be fitted again at every
  // drawing.
  EXPECT_FALSE(Line->GetNeedPathUpdate());
  Line->GetData()->Clear();
  Log = Record(C.get());
  EXPECT_TRUE(Calls(Log, "Polyline").empty());
  EXPECT_TRUE(Calls(Log, "Polygon").empty());
  EXPECT_FALSE(Line->Selectable(TRectF(50, 50, 50, 50), TPXChartSelectionAction::saSelect));
}

TEST(PathChart, LabelsOnAnInvertedAxisKeepTheirBox) {
  auto C = MakePaths();
  C->SetOptions(C->GetOptions() + TChartOptions{TChartOption::coValueLabels});
  TPXChartAxis* H = C->GetHorizontalAxis();
  H->SetOptions(H->GetOptions() + TAxisOptions{TAxisOption::aoInverted});
  TPXPathChartValue* V = C->GetValues()->Add(PXRect(10, 20, 40, 60), Square, "sq");
  V->SetAlignment(T2DTextAlignment::txTopLeft);
  auto Log = Record(C.get());
  std::vector<TCanvasCall> Texts = Calls(Log, "DrawText");
  ASSERT_EQ(Texts.size(), 1u);
  // The inverted axis maps 10..40 to 90..60. The sides must be put back in order, left 60 and
  // right 90, or the text would get a box of negative width.
  EXPECT_EQ(TRect(Texts[0].Args[0], Texts[0].Args[1], Texts[0].Args[2], Texts[0].Args[3]), TRect(60, 40, 90, 80));
  // A clear brush keeps the text's background from covering the path beneath it.
  EXPECT_EQ(Texts[0].BrushStyle, TBrushStyle::bsClear);
  EXPECT_EQ(FilledBounds(Log), TRect(60, 40, 90, 80));
}

TEST(PathChart, SettingsAndDesignTimeSamples) {
  auto C = MakePaths();
  // A fresh chart is needed for the creation options, because MakePaths removes the value labels
  // from its own.
  std::unique_ptr<TPXPathChart> D(TPXPathChart::Create(nullptr));
  EXPECT_EQ(D->GetOptions(), TChartOptions::FromMask(1815));
  EXPECT_EQ(D->ChartClass()->GetChartType(), TPXChartType::ctPath);
  std::unique_ptr<TComponent> Owner(TComponent::Create(nullptr));
  // Must come before the chart is created: the samples are there right after creation under an
  // owner in design mode.
  Owner->SetDesigning(true);
  TPXPathChart* S = TPXPathChart::Create(Owner.get());
  EXPECT_TRUE(S->GetPreview());
  ASSERT_EQ(S->GetValues()->GetCount(), 3);
  TPXPathChartValue* Cancel = S->GetValues()->GetItem(2);
  EXPECT_EQ(Cancel->GetCaption(), "Cancel");
  EXPECT_EQ(Cancel->GetData()->GetPointCount(), 29);
  // Narrowed to float because the macro compares single precision values, with a tolerance of a
  // few units in the last place.
  EXPECT_FLOAT_EQ(static_cast<float>(Cancel->GetX()), 319.949951171875f);
  EXPECT_FLOAT_EQ(static_cast<float>(Cancel->GetX() + Cancel->GetWidth()), 565.14990234375f);
  EXPECT_FLOAT_EQ(static_cast<float>(Cancel->GetY()), 517.83984375f);
}

TEST(PathChartForm, PathsAndOptionsReadBack) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Form->SetName("Form1");
  TPXChartPanel* P = TPXChartPanel::Create(Form.get());
  P->SetName("Panel1");
  P->SetParent(Form.get());
  TPXPathChart* C = TPXPathChart::Create(Form.get());
  C->SetName("Paths1");
  C->SetPanel(P);
  C->SetPathOptions(TPathOptions{TPathOption::poKeepAspect});
  TPXPathChartValue* V = C->GetValues()->Add(PXRect(1, 2, 31, 42), Corner, "corner");
  V->SetAlignment(T2DTextAlignment::txBottomRight);
  V->GetPen()->SetWidth(3);
  V->GetFont()->SetName("Serif");
  String Text = WriteComponentToText(Form.get());
  auto Back = ReadBack(Text);
  auto* R = dynamic_cast<TPXPathChart*>(Back->FindComponent("Paths1"));
  ASSERT_NE(R, nullptr);
  EXPECT_TRUE(R->KeepsAspect());
  ASSERT_EQ(R->GetValues()->GetCount(), 1);
  TPXPathChartValue* RV = R->GetValues()->GetItem(0);
  // Position and size come back, not the corners given to Add: 31 - 1 = 30 and 42 - 2 = 40.
  EXPECT_EQ(RV->GetValues(), (TPXChartValueTypeArray{1, 2, 30, 40}));
  // Compared with the source value's own string rather than the literal, so the check does not
  // depend on how a path is formatted as text.
  EXPECT_EQ(RV->GetData()->GetPathString(), V->GetData()->GetPathString());
  EXPECT_EQ(RV->GetAlignment(), T2DTextAlignment::txBottomRight);
  EXPECT_EQ(RV->GetPen()->GetWidth(), 3);
  EXPECT_EQ(RV->GetFont()->GetName(), "Serif");
  // Writing the form that was read must give the same text, which also catches written properties
  // not checked one by one above.
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
}

}  // namespace
}  // namespace pxtest
