// Shape charts: values from the default shape, extents, radius, drawing with shadow, veto,
// selection looks and labels, inverted axes, hosts' notify handlers and form files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ChartsTestSupport.h"

namespace pxtest {
namespace {

// With FixAxes the tests below see one axis unit per pixel on the 100 by 100 plot, Y running
// upwards, so a Y value y lands on pixel row 100 - y. The expected rectangles all rest on this
// mapping.
std::unique_ptr<TPXShapeChart> MakeShapes() {
  std::unique_ptr<TPXShapeChart> C(TPXShapeChart::Create(nullptr));
  C->SetBounds(0, 0, 100, 100);
  FixAxes(C.get());
  return C;
}

// The first four logged arguments are left, top, right and bottom. Name picks the drawing call, so
// the same helper reads ellipses through their bounding boxes.
std::vector<TRect> Rects(const std::vector<TCanvasCall>& Log, const String& Name = "Rectangle") {
  std::vector<TRect> R;
  for (const TCanvasCall& C : Calls(Log, Name)) R.push_back(TRect(C.Args[0], C.Args[1], C.Args[2], C.Args[3]));
  return R;
}

// The label drawing calls (measuring calls left out).
std::vector<TCanvasCall> Labels(const std::vector<TCanvasCall>& Log) {
  std::vector<TCanvasCall> R;
  // Args[4] holds the DrawText flags. DT_CALCRECT marks a call that only measures, and counting it
  // would report more labels than are painted.
  for (const TCanvasCall& C : Calls(Log, "DrawText"))
    if ((static_cast<Cardinal>(C.Args[4]) & DT_CALCRECT) == 0) R.push_back(C);
  return R;
}

TEST(ShapeValue, StartsFromTheDefaultShapeAndAddsKeepIt) {
  auto C = MakeShapes();
  TPXDefaultShape* D = C->GetDefaultShape();
  D->SetWidth(30);
  D->SetHeight(20);
  D->SetStyle(TPXShapeStyle::ssRoundRect);
  D->GetBrush()->SetColor(clTeal);
  D->GetPen()->SetWidth(3);
  D->GetFont()->SetName("Serif");
  D->SetAlignment(T2DTextAlignment::txBottomRight);
  // The default shape must be set up before this Add, because a new value takes its looks and size
  // at creation and keeps no link to it.
  TPXShapeChartValue* V = C->GetValues()->Add(5, 6, "a");
  EXPECT_EQ(V->GetWidth(), 30);
  EXPECT_EQ(V->GetHeight(), 20);
  EXPECT_EQ(V->GetStyle(), TPXShapeStyle::ssRoundRect);
  EXPECT_EQ(V->GetPen()->GetWidth(), 3);
  EXPECT_EQ(V->GetFont()->GetName(), "Serif");
  EXPECT_EQ(V->GetAlignment(), T2DTextAlignment::txBottomRight);
  // The rectangle's fields are X, Y, Width and Height.
  TPXShapeChartValue* R = C->GetValues()->Add(PXRect(5, 13, 100, 100), TPXShapeStyle::ssEllipse, "r", -1, 2);
  EXPECT_EQ(R->GetValues(), (TPXChartValueTypeArray{5, 13, 100, 100}));
  EXPECT_EQ(R->GetStyle(), TPXShapeStyle::ssEllipse);
  EXPECT_EQ(R->GetImageIndex(), 2);
  // Later changes of the default shape leave existing values alone.
  D->SetWidth(7);
  EXPECT_EQ(V->GetWidth(), 30);
  // The default shape from a value: the size rounded.
  V->SetWidth(10.6);
  V->SetHeight(3.2);
  // The two sizes together pin rounding to the nearest: cutting off would turn 10.6 into 10, and
  // rounding up would turn 3.2 into 4.
  D->Assign(V);
  EXPECT_EQ(D->GetWidth(), 11);
  EXPECT_EQ(D->GetHeight(), 3);
}

// Setting the radius scales both sides by new radius / old radius. 30 x 40 has radius 50, so 100
// doubles it to 60 x 80. A 0 x 0 shape has no proportions to scale and must stay 0 x 0 rather than
// divide by zero; radius 0 shrinks 3 x 4 to nothing.
TEST(ShapeValue, RadiusIsTheDiagonal) {
  struct TCase {
    double W, H, NewRadius, WantW, WantH;
  };
  for (TCase T : {TCase{30, 40, 100, 60, 80}, TCase{0, 0, 100, 0, 0}, TCase{3, 4, 0, 0, 0}}) {
    auto C = MakeShapes();
    TPXShapeChartValue* V = C->GetValues()->Add(PXRect(0, 0, T.W, T.H), TPXShapeStyle::ssRectangle);
    EXPECT_DOUBLE_EQ(V->GetRadius(), std::hypot(T.W, T.H));
    V->SetRadius(T.NewRadius);
    EXPECT_DOUBLE_EQ(V->GetWidth(), T.WantW) << T.W << " x " << T.H;
    EXPECT_DOUBLE_EQ(V->GetHeight(), T.WantH) << T.W << " x " << T.H;
  }
}

// X and Y are the low corner of a shape, so the maximum is the largest corner plus size: across 50
// + 30 = 80, upwards -4 + 40 = 36, which beats 10 + 5 = 15. Padding for markers, as a point chart
// might want, would move these exact numbers.
TEST(ShapeValues, ExtremesRunToTheFarEdgesWithoutMarkerPadding) {
  auto C = MakeShapes();
  TPXShapeChartValues* V = C->GetValues();
  V->Add(PXRect(0, 10, 10, 5), TPXShapeStyle::ssRectangle);
  V->Add(PXRect(50, -4, 30, 40), TPXShapeStyle::ssRectangle);
  // Folded one by one and rebuilt agree.
  for (int Pass = 0; Pass < 2; ++Pass) {
    EXPECT_EQ(V->GetMinValue(0), 0);
    EXPECT_EQ(V->GetMaxValue(0), 80);
    EXPECT_EQ(V->GetMinValue(1), -4);
    EXPECT_EQ(V->GetMaxValue(1), 36);
    // Drops the statistics gathered while adding, so the second pass has to compute them again
    // from the values.
    V->InvalidateMetaData();
  }
  // A one-number Add goes one past the largest X, not past the largest right edge.
  EXPECT_EQ(V->Add(7.0)->GetX(), 51);
}

// The selection rectangle is in axis units, not pixels. The shape covers X 10 to 40 and Y 20 to
// 60, so Y 61 to 70 misses it, although in pixels the shape spans rows 40 to 80 and would be hit.
// The first rectangle has no size, as a plain click would, and still selects.
TEST(ShapeValue, SelectionHitsTheShapesRectangle) {
  auto C = MakeShapes();
  TPXShapeChartValue* V = C->GetValues()->Add(PXRect(10, 20, 30, 40), TPXShapeStyle::ssRectangle);
  using A = TPXChartSelectionAction;
  EXPECT_TRUE(V->Selectable(TRectF(39, 59, 39, 59), A::saSelect));
  EXPECT_FALSE(V->Selectable(TRectF(41, 30, 45, 35), A::saSelect));
  EXPECT_FALSE(V->Selectable(TRectF(20, 61, 25, 70), A::saSelect));
}

TEST(ShapeChart, DrawsEachShapeInItsPixelRectangle) {
  auto C = MakeShapes();
  C->SetOptions(C->GetOptions() - TChartOptions{TChartOption::coValueLabels});
  C->GetValues()->Add(PXRect(10, 20, 30, 40), TPXShapeStyle::ssRectangle);
  C->GetValues()->Add(PXRect(60, 60, 20, 10), TPXShapeStyle::ssEllipse);
  auto Log = Record(C.get());
  // Y 20 to 60 becomes rows 100 - 60 = 40 to 100 - 20 = 80. The ellipse's Y 60 to 70 becomes rows
  // 30 to 40 in the same way.
  EXPECT_EQ(Rects(Log), (std::vector<TRect>{{10, 40, 40, 80}}));
  EXPECT_EQ(Rects(Log, "Ellipse"), (std::vector<TRect>{{60, 30, 80, 40}}));
  // Scale grows the shape about its middle.
  C->GetValues()->GetItem(0)->SetScale(2);
  // The middle is (25, 60) and 30 x 40 doubles to 60 x 80, so the box runs from 25 - 30 = -5 to 55
  // and from 60 - 40 = 20 to 100. It may reach past the plot and is not cut to it here.
  EXPECT_EQ(Rects(Record(C.get()))[0], TRect(-5, 20, 55, 100));
  // Hidden or transparent values draw nothing.
  C->GetValues()->GetItem(0)->SetVisible(false);
  C->GetValues()->GetItem(1)->SetOpacity(0);
  Log = Record(C.get());
  EXPECT_TRUE(Rects(Log).empty());
  EXPECT_TRUE(Rects(Log, "Ellipse").empty());
}

TEST(ShapeChart, FillComesFromSelectionValueOrChartColour) {
  auto C = MakeShapes();
  C->SetColor(clYellow);
  TPXShapeChartValue* V = C->GetValues()->Add(PXRect(10, 20, 30, 40), TPXShapeStyle::ssRectangle);
  V->SetColor(clRed);
  V->GetPen()->SetWidth(2);
  // Draws the chart afresh at each call, so every check sees the settings made just before it.
  auto Fill = [&] { return Calls(Record(C.get()), "Rectangle").at(0); };
  EXPECT_EQ(Fill().BrushColor, clRed);  // value colours are on by default
  C->SetOptions(C->GetOptions() - TChartOptions{TChartOption::coValueColors});
  EXPECT_EQ(Fill().BrushColor, C->GetColor());
  C->SetSelectionColor(clLime);
  V->SetSelected(true);
  // The selection colour wins although value colours are switched off by now, so it does not
  // depend on that option.
  EXPECT_EQ(Fill().BrushColor, clLime);
  // One pixel wider outline for a selected value: the pen on the canvas while the shape is drawn.
  std::unique_ptr<TCanvas> Canvas(TCanvas::Create());
  // Called directly on a canvas of its own so that the pen can be read afterwards: the value's
  // width 2 plus 1 gives 3.
  C->SetCanvasResources(Canvas.get(), V, false, true);
  EXPECT_EQ(Canvas->GetPen()->GetWidth(), 3);
}

TEST(ShapeChart, AVetoAfterTheShadowLeavesOutShapeAndLabel) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  TPXChartPanel* P = TPXChartPanel::Create(Form.get());
  P->SetParent(Form.get());
  P->GetChartShadow()->SetVisible(true);
  P->GetChartShadow()->GetBrush()->SetColor(clGray);
  TPXShapeChart* C = TPXShapeChart::Create(Form.get());
  // The shadow settings belong to the panel, so the chart has to be on it before drawing for a
  // shadow to appear.
  C->SetPanel(P);
  FixAxes(C);
  C->GetValues()->Add(PXRect(10, 20, 30, 40), TPXShapeStyle::ssRectangle, "vetoed");
  C->GetValues()->Add(PXRect(50, 50, 20, 20), TPXShapeStyle::ssRectangle, "drawn");
  std::vector<TRect> Given;
  C->OnCustomDrawValue = [&](TObject*, TCanvas*, const TRect& R, TPXPointChartValue* V, bool& DefaultDraw) {
    Given.push_back(R);
    // Refuses only the value at index 0. By then its shadow is already on the canvas, since the
    // event comes after it.
    DefaultDraw = V->GetIndex() != 0;
  };
  const TRect Plot(0, 0, 100, 100);
  auto Log = Record(C, Plot);
  // The event gets the plot rectangle, not the shape's.
  EXPECT_EQ(Given, (std::vector<TRect>{Plot, Plot}));
  auto S = Calls(Log, "Rectangle");
  // Two shadows and one shape; without the veto there would be four rectangles.
  ASSERT_EQ(S.size(), 3u);
  EXPECT_EQ(S[0].BrushColor, clGray);  // the vetoed value's shadow
  EXPECT_EQ(S[1].BrushColor, clGray);
  EXPECT_NE(S[2].BrushColor, clGray);
  auto L = Labels(Log);
  ASSERT_EQ(L.size(), 1u);
  EXPECT_EQ(L[0].Text, "drawn");
}

TEST(ShapeChart, LabelsSitInsideTheShapeAtTheValuesAlignment) {
  // Alignment to text placement: 0..8 row by row, nothing added above.
  const Cardinal Base = DT_WORDBREAK | DT_END_ELLIPSIS;
  // Each entry is row * 4 + column, matching the DrawText bits: 1 centre, 2 right, 4 middle, 8
  // bottom. Alignment 8, the bottom right, gives 2 * 4 + 2 = 10. The tenth entry checks a number
  // past the last alignment, which adds no bits.
  const Cardinal Want[] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 0};
  for (int A = 0; A <= 9; ++A)
    EXPECT_EQ(ShapeLabelFlags(static_cast<T2DTextAlignment>(A)), Base | Want[A]) << A;
  // Written out as a number, so the check does not lean on the same constants: 0x8000 for the
  // ellipsis, 0x10 for word breaks and 0xA for bottom right.
  EXPECT_EQ(ShapeLabelFlags(T2DTextAlignment::txBottomRight), 0x801Au);

  auto C = MakeShapes();
  TPXShapeChartValue* V = C->GetValues()->Add(PXRect(10, 20, 30, 40), TPXShapeStyle::ssRectangle, "a");
  V->SetAlignment(T2DTextAlignment::txTopLeft);
  auto L = Labels(Record(C.get()));
  ASSERT_EQ(L.size(), 1u);
  EXPECT_EQ(L[0].Text, "a");
  // The label's box is the shape's own pixel rectangle, so long text is broken and shortened to
  // the shape's width.
  EXPECT_EQ(TRect(L[0].Args[0], L[0].Args[1], L[0].Args[2], L[0].Args[3]), TRect(10, 40, 40, 80));
  EXPECT_EQ(static_cast<Cardinal>(L[0].Args[4]), Base);
  EXPECT_EQ(L[0].BrushStyle, TBrushStyle::bsClear);  // no box behind a label reaching past the shape
}

TEST(ShapeChart, AnInvertedHorizontalAxisKeepsTheLabelBoxTheRightWayRound) {
  auto C = MakeShapes();
  TPXChartAxis* H = C->GetHorizontalAxis();
  H->SetOptions(H->GetOptions() + TAxisOptions{TAxisOption::aoInverted});
  TPXShapeChartValue* V = C->GetValues()->Add(PXRect(10, 20, 30, 40), TPXShapeStyle::ssRectangle, "a");
  // The shape rectangle itself keeps the axis's direction...
  EXPECT_EQ(C->GetShapeRect(TRect(0, 0, 100, 100), V), TRect(90, 40, 60, 80));
  // ... but the shape and its label are drawn in the normalised box.
  auto Log = Record(C.get());
  EXPECT_EQ(Rects(Log), (std::vector<TRect>{{60, 40, 90, 80}}));
  auto L = Labels(Log);
  ASSERT_EQ(L.size(), 1u);
  EXPECT_EQ(L[0].Args[0], 60);  // the centred line spans the box's width
  EXPECT_EQ(L[0].Args[2], 90);
}

TEST(ShapeChart, GlyphIsTheValuesShape) {
  auto C = MakeShapes();
  TPXShapeChartValue* V = C->GetValues()->Add(PXRect(10, 20, 30, 40), TPXShapeStyle::ssEllipse);
  V->SetColor(clRed);
  // Declared before the canvas that holds a pointer to it, so the log outlives the canvas when the
  // test ends.
  std::vector<TCanvasCall> Log;
  std::unique_ptr<TCanvas> Canvas(TCanvas::Create());
  Canvas->GetBrush()->SetColor(clAqua);
  // Attached after the brush is set, so the log holds just what DrawGlyph does.
  Canvas->SetRecorder(&Log);
  C->DrawGlyph(Canvas.get(), V, TRect(0, 0, 16, 12));
  auto E = Calls(Log, "Ellipse");
  ASSERT_EQ(E.size(), 1u);
  EXPECT_EQ(E[0].BrushColor, clRed);
  EXPECT_EQ(Canvas->GetBrush()->GetColor(), clAqua);  // put back
}

TEST(ShapeValue, KeepsFourNumbersInACollectionOfFewer) {
  // A shape value in a point chart's two-dimensional collection.
  std::unique_ptr<TPXPointChart> P(TPXPointChart::Create(nullptr));
  // This collection has no default shape, so the starting width comes from the point chart's
  // marker settings instead.
  TPXShapeChartValue* V = TPXShapeChartValue::Create(P->GetValues());
  EXPECT_EQ(V->GetValueCount(), 4);
  EXPECT_EQ(V->GetWidth(), P->GetPointsInfo()->GetWidth());
  V->SetHeight(3);
  // Assigned from a two-number value it still has its width and height.
  V->Assign(P->GetValues()->Add(1, 2));
  EXPECT_EQ(V->GetValueCount(), 4);
  EXPECT_EQ(V->GetX(), 1);
  EXPECT_NO_THROW(V->GetRadius());
  TRectF Sel(0, 0, 5, 5);
  EXPECT_NO_THROW(V->Selectable(Sel, TPXChartSelectionAction::saSelect));
}

TEST(ShapeChart, AHostsNotifyHandlerKeepsTheDefaultShapeAndSeesItFirst) {
  auto C = MakeShapes();
  C->GetDefaultShape()->SetWidth(30);
  C->GetDefaultShape()->SetAlignment(T2DTextAlignment::txTopLeft);
  std::vector<double> Seen;
  C->GetValues()->OnNotify = [&](TPXChartValue* V, TCollectionNotification A) {
    // Records the width at the moment of the notification: 30 shows the default shape was applied
    // before the host was told, and a single entry shows it was told once.
    if (A == TCollectionNotification::cnAdded) Seen.push_back(V->As<TPXShapeChartValue>()->GetWidth());
  };
  TPXShapeChartValue* V = C->GetValues()->Insert(0);
  EXPECT_EQ(Seen, (std::vector<double>{30}));
  EXPECT_EQ(V->GetAlignment(), T2DTextAlignment::txTopLeft);
  // The chart must not take this event for its own work, or a host assigning a handler would
  // switch off the default shape.
  EXPECT_TRUE(static_cast<bool>(C->GetValues()->OnNotify));
}

TEST(ShapeChart, SettingsAndDesignTimeSamples) {
  auto C = MakeShapes();
  EXPECT_EQ(C->GetOptions(), TChartOptions::FromMask(1815));
  EXPECT_EQ(C->ChartClass()->GetChartType(), TPXChartType::ctShape);
  EXPECT_EQ(C->GetDefaultShape()->GetWidth(), 25);
  EXPECT_EQ(C->GetDefaultShape()->GetAlignment(), T2DTextAlignment::txCenter);
  // Any change of the default shape, its font included, reaches the chart.
  int Changes = 0;
  C->OnChange = [&](TObject*) { ++Changes; };
  C->GetDefaultShape()->GetFont()->SetSize(20);
  EXPECT_EQ(Changes, 1);

  std::unique_ptr<TComponent> Owner(TComponent::Create(nullptr));
  // Has to come before the chart is created, as the samples are filled in at creation under an
  // owner in design mode.
  Owner->SetDesigning(true);
  TPXShapeChart* D = TPXShapeChart::Create(Owner.get());
  EXPECT_TRUE(D->GetPreview());
  ASSERT_EQ(D->GetValues()->GetCount(), 5);
  TPXShapeChartValue* M = D->GetValues()->GetItem(3);
  EXPECT_EQ(M->GetCaption(), "Marketing");
  EXPECT_EQ(M->GetValues(), (TPXChartValueTypeArray{300, 100, 100, 50}));
  EXPECT_EQ(M->GetStyle(), TPXShapeStyle::ssRaisedDiamond);
}

// A new value starts from the default shape, also while a form is read. A property left out of the
// file because it equals the class default would therefore come back as the default shape's, so
// the first value's white brush, pen width 1 and size 25 x 25 must all be written.
TEST(ShapeChartForm, ValuesHoldingClassDefaultsReadBackAsWritten) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Form->SetName("Form1");
  TPXChartPanel* P = TPXChartPanel::Create(Form.get());
  P->SetName("Panel1");
  P->SetParent(Form.get());
  TPXShapeChart* C = TPXShapeChart::Create(Form.get());
  C->SetName("Shapes1");
  C->SetPanel(P);
  TPXDefaultShape* D = C->GetDefaultShape();
  D->SetStyle(TPXShapeStyle::ssStar);
  D->SetAlignment(T2DTextAlignment::txBottomLeft);
  D->GetBrush()->SetColor(clRed);
  D->GetPen()->SetWidth(4);
  D->SetWidth(30);
  D->SetHeight(20);
  // The first value goes back to the class defaults, the second keeps the default shape's.
  TPXShapeChartValue* A = C->GetValues()->Add(PXRect(1, 2, 25, 25), TPXShapeStyle::ssRectangle, "a");
  A->SetAlignment(T2DTextAlignment::txCenter);
  A->GetBrush()->SetColor(clWhite);
  A->GetPen()->SetWidth(1);
  C->GetValues()->Add(5, 6, "b");
  String Text = WriteComponentToText(Form.get());
  // The radius follows from width and height, so writing it as well would store the same size
  // twice.
  EXPECT_EQ(Text.find("Radius"), String::npos) << Text;

  auto Back = ReadBack(Text);
  auto* R = dynamic_cast<TPXShapeChart*>(Back->FindComponent("Shapes1"));
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->GetDefaultShape()->GetStyle(), TPXShapeStyle::ssStar);
  EXPECT_EQ(R->GetDefaultShape()->GetAlignment(), T2DTextAlignment::txBottomLeft);
  EXPECT_EQ(R->GetDefaultShape()->GetWidth(), 30);
  ASSERT_EQ(R->GetValues()->GetCount(), 2);
  TPXShapeChartValue* RA = R->GetValues()->GetItem(0);
  EXPECT_EQ(RA->GetStyle(), TPXShapeStyle::ssRectangle);
  EXPECT_EQ(RA->GetAlignment(), T2DTextAlignment::txCenter);
  EXPECT_EQ(RA->GetBrush()->GetColor(), clWhite);
  EXPECT_EQ(RA->GetPen()->GetWidth(), 1);
  EXPECT_EQ(RA->GetValues(), (TPXChartValueTypeArray{1, 2, 25, 25}));
  TPXShapeChartValue* RB = R->GetValues()->GetItem(1);
  EXPECT_EQ(RB->GetStyle(), TPXShapeStyle::ssStar);
  EXPECT_EQ(RB->GetPen()->GetWidth(), 4);
  // X and Y come from Add, 30 and 20 from the default shape.
  EXPECT_EQ(RB->GetValues(), (TPXChartValueTypeArray{5, 6, 30, 20}));
  // Comparing the whole text also covers properties not checked one by one above.
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
  // An older file's Radius still reads.
  String Old = Text;
  // The default shape is 30 wide, so this finds the first value's line. Finding it also shows that
  // a width equal to the class default is written.
  const size_t At = Old.find("Width = 25");
  ASSERT_NE(At, String::npos);
  Old.replace(At, 10, "Width = 25\n Radius = 50");
  auto Older = ReadBack(Old);
  auto* O = dynamic_cast<TPXShapeChart*>(Older->FindComponent("Shapes1"));
  ASSERT_NE(O, nullptr);
  // 25 x 25 alone has a radius of about 35.36, so 50 can only come from the added line.
  EXPECT_NEAR(O->GetValues()->GetItem(0)->GetRadius(), 50, 1e-9);
}

}  // namespace
}  // namespace pxtest
