/*
 * Draws a chart of arrows from values that hold four numbers, a start and an end point. The
 * collection folds both ends into the X and Y extremes, and the chart turns the ends into pixels
 * through its two axes and hands them to the shared arrow routine. A paint runs from InternalDraw
 * over the index range left by DoUpdateAxisInfo to DrawArrow for a visible value, and from there
 * to ArrowPoints and SetCanvasResources. The caption flag lives in two option sets, which
 * SetOptions and SetArrowOptions keep in step.
 */
#include "Comps/Chart/charts/PXArrowCharts.h"

#include <algorithm>
#include <cmath>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXArrowChartValue)
PX_IMPLEMENT_CLASS(TPXArrowChartValues)
PX_IMPLEMENT_CLASS(TPXArrowChart)

namespace {
constexpr TChartOptions ArrowChartOptions = TChartOptions::FromMask(1975);
}  // namespace

// ---- TPXArrowChartValue ----

TPXArrowChartValue::TPXArrowChartValue(TCollection* Collection) : TPX2DChartValue(Collection) {
  // In a collection of fewer dimensions too: the end must be there to be read.
  if (GetValueCount() < 4) SetValueCount(4);
}

// Null when the value sits in a collection of another class, so callers must test the result.
TPXArrowChartValues* TPXArrowChartValue::GetCollection() const {
  return dynamic_cast<TPXArrowChartValues*>(TPXChartValue::GetCollection());
}

void TPXArrowChartValue::Publish(TPublisher<TPXArrowChartValue>& P) {
  P.Float("EndX", &TPXArrowChartValue::GetEndX, &TPXArrowChartValue::SetEndX);
  P.Float("EndY", &TPXArrowChartValue::GetEndY, &TPXArrowChartValue::SetEndY);
}

// ---- TPXArrowChartValues ----

TPXArrowChartValues::TPXArrowChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
    : TPX2DChartValues(AOwner, CheckTypedValueClass(ValueClass, TPXArrowChartValue::StaticClass())) {
  // Matches the four numbers that the value's constructor makes room for: the start in 0 and 1,
  // the end in 2 and 3.
  FNumDimensions = 4;
}

TPXArrowChartValue* TPXArrowChartValues::Add(Double StartX, Double StartY, Double EndX, Double EndY,
                                             const String& Caption, TColor Color) {
  // The numbers go in dimension order, start before end. The cast holds because the constructor
  // has checked the value class.
  return static_cast<TPXArrowChartValue*>(TPXChartValues::Add({StartX, StartY, EndX, EndY}, Caption, Color));
}

// An arrow may point either way, so its end can be the smaller number: from X 55 to X -20 the
// minimum is -20 and the maximum 55.
Double TPXArrowChartValues::GetValueDimMinimum(TPXChartValue* Value, Integer Dim) const {
  if (Dim == GetXDim()) return std::min(Value->GetValue(Dim), Value->GetValue(FEndXDim));
  if (Dim == GetYDim()) return std::min(Value->GetValue(Dim), Value->GetValue(FEndYDim));
  return inherited::GetValueDimMinimum(Value, Dim);
}

Double TPXArrowChartValues::GetValueDimMaximum(TPXChartValue* Value, Integer Dim) const {
  if (Dim == GetXDim()) return std::max(Value->GetValue(Dim), Value->GetValue(FEndXDim));
  if (Dim == GetYDim()) return std::max(Value->GetValue(Dim), Value->GetValue(FEndYDim));
  return inherited::GetValueDimMaximum(Value, Dim);
}

void TPXArrowChartValues::SetMetaData(TValueMetaData Data, TPXChartValue* Value, Integer Dim) {
  // The base runs first and its extremes are then overwritten; in the other order the start point
  // alone would decide them.
  inherited::SetMetaData(Data, Value, Dim);
  if (Data.Contains(TValueMetaDatum::mdMinimum)) MetaMinimum(Dim) = GetValueDimMinimum(Value, Dim);
  if (Data.Contains(TValueMetaDatum::mdMaximum)) MetaMaximum(Dim) = GetValueDimMaximum(Value, Dim);
}

// ---- TPXArrowChart ----

void TPXArrowChart::InitializeChart() {
  inherited::InitializeChart();
  // This must come before SetArrowOptions: SetOptions rewrites arCaption from coValueLabels and
  // would otherwise alter the default arrow options just set.
  SetOptions(GetOptions() + TChartOptions{TChartOption::coNoShadow, TChartOption::coScalePen});
  SetArrowOptions(DefaultArrowOptions);
  FArrowHeadSize = DefaultArrowHeadSize;
}

TPXChartValues* TPXArrowChart::CreateChartValues() {
  return TPXArrowChartValues::Create(this, TPXArrowChartValue::StaticClass());
}

void TPXArrowChart::SetArrowHeadSize(Integer Value) {
  if (Value == FArrowHeadSize) return;
  FArrowHeadSize = Value;
  Changed();
}

void TPXArrowChart::SetArrowOptions(TArrowOptions Value) {
  if (Value == FArrowOptions) return;
  // Stored before SetOptions is called, so that the override there finds arCaption already in
  // agreement and changes nothing in the set.
  FArrowOptions = Value;
  const TChartOptions Labels{TChartOption::coValueLabels};
  SetOptions(Value.Contains(TArrowOption::arCaption) ? GetOptions() + Labels : GetOptions() - Labels);
  Changed();
}

void TPXArrowChart::SetOptions(TChartOptions Value) {
  if (Value == GetOptions()) return;
  // The field is changed directly, because SetArrowOptions would call back into SetOptions.
  if (Value.Contains(TChartOption::coValueLabels))
    FArrowOptions.Include(TArrowOption::arCaption);
  else
    FArrowOptions.Exclude(TArrowOption::arCaption);
  inherited::SetOptions(Value);
}

void TPXArrowChart::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TPXArrowChart*>(Source)) {
    // Copied without the setters, so neither field reports a change or touches the chart options
    // here. A source of another class skips this and gets the base treatment alone.
    FArrowOptions = Src->FArrowOptions;
    FArrowHeadSize = Src->FArrowHeadSize;
  }
  inherited::Assign(Source);
}

void TPXArrowChart::DoUpdateAxisInfo(TPXChartAxis* Axis) {
  (void)Axis;
  FFirstIndex = 0;
  // An empty collection gives -1, and the drawing loop then does not run.
  FLastIndex = FValues->GetCount() - 1;
}

void TPXArrowChart::SetCanvasResources(TCanvas* Canvas, TPXChartValue* Value, bool ScaleFont, bool ScalePen) {
  SetCanvasResources(Canvas, FBrush.get(), FPen.get(), FFont.get(), ScaleFont, ScalePen);
  if (!Value) return;
  TPen* Pen = Canvas->GetPen();
  const bool Selected = Value->GetSelected();
  // The selected pen is widened after the base call has set its width, so the extra unit comes on
  // top of the scaled pen.
  if (ScalePen && Selected && FOptions.Contains(TChartOption::coSelectionPen)) Pen->SetWidth(Pen->GetWidth() + 1);
  if (Selected && FOptions.Contains(TChartOption::coSelectionColor))
    Pen->SetColor(FSelectionColor);
  else
    Pen->SetColor(FOptions.Contains(TChartOption::coValueColors) ? Value->GetColor() : GetColor());
  Canvas->GetBrush()->SetColor(Pen->GetColor());
}

Integer ZoomedArrowHeadSize(Integer HeadSize, const TPXChartAxis* Horizontal, const TPXChartAxis* Vertical) {
  const bool HZoom = Horizontal && Horizontal->GetZooming();
  const bool VZoom = Vertical && Vertical->GetZooming();
  // Without this return an unzoomed chart would get amounts of 1 and 1 and draw its heads 1.41
  // times too large.
  if (!HZoom && !VZoom) return HeadSize;
  auto Amount = [](const TPXChartAxis* A) {
    if (!A) return 1.0;
    const Double Window = A->GetZoomMaximum() - A->GetZoomMinimum();
    // A range of 0 to 100 seen through a window of 0 to 50 gives 2. With both axes like that, a
    // head of 5 becomes 5 * sqrt(8), about 14.
    return Window == 0 ? 1.0 : (A->GetMaximum() - A->GetMinimum()) / Window;
  };
  const Double SH = Amount(Horizontal);
  const Double SV = Amount(Vertical);
  return CanvasRound(HeadSize * std::sqrt(SH * SH + SV * SV));
}

Integer TPXArrowChart::ZoomedHeadSize() const {
  return ZoomedArrowHeadSize(FArrowHeadSize, FHorizontalAxis, FVerticalAxis);
}

void TPXArrowChart::ArrowPoints(TPXArrowChartValue* Value, const TRect& R, TPoint& Start, TPoint& End) {
  // The group offset is added to both ends, so the arrow moves as a whole and keeps its length and
  // slope.
  const Double Off = GetAdjOffsetVertical();
  Start = TPoint(FHorizontalAxis->AxisToPixel(Value->GetX(), R), FVerticalAxis->AxisToPixel(Off + Value->GetY(), R));
  End = TPoint(FHorizontalAxis->AxisToPixel(Value->GetEndX(), R),
               FVerticalAxis->AxisToPixel(Off + Value->GetEndY(), R));
}

void TPXArrowChart::DrawArrow(TCanvas* Canvas, const TRect& ARect, TPXArrowChartValue* Value) {
  TRect R = ARect;
  const Single Scale = Value->GetScale();
  // The axes map into the grown rectangle: a scaled arrow grows with the whole plot.
  if (Scale != 1) R = ScaleRect(R, std::abs(R.Width()) * (Scale - 1.0), std::abs(R.Height()) * (Scale - 1.0));
  TPoint A, B;
  // The shadow is drawn first so that the arrow covers it. The rectangle is then changed for the
  // arrow itself, which is why the points are worked out again below.
  if (WantsShadow()) {
    TPXChartShadow* Shadow = FPanel->GetChartShadow();
    SetCanvasResources(Canvas, Shadow->GetBrush(), Shadow->GetPen(), nullptr, true, true);
    ArrowPoints(Value, R, A, B);
    px::DrawArrow(Canvas, A.X, A.Y, B.X, B.Y, FArrowHeadSize, FormatValue(Value, FValueLabelStyle), FArrowOptions,
                  1, 1.0);
    R = Shadow->NonShadowRect(R, true);
  }
  ArrowPoints(Value, R, A, B);
  // The shadow pass has left its own pen and brush on the canvas, so the value's resources are set
  // after it.
  SetCanvasResources(Canvas, Value, true, true);
  px::DrawArrow(Canvas, A.X, A.Y, B.X, B.Y, ZoomedHeadSize(), FormatValue(Value, FValueLabelStyle), FArrowOptions, 1,
                static_cast<Double>(FOpacity) * Value->GetOpacity());
}

void TPXArrowChart::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  inherited::InternalDraw(Canvas, ARect);
  // ArrowPoints uses both axes without a test.
  if (!FHorizontalAxis || !FVerticalAxis) return;
  // Both bounds are clamped again, as the collection may have shrunk since the range was last
  // updated.
  const Integer Last = std::min(FLastIndex, FValues->GetCount() - 1);
  for (Integer I = std::max(FFirstIndex, 0); I <= Last; ++I) {
    TPXArrowChartValue* V = GetValues()->GetItem(I);
    if (V->GetVisible() && V->GetOpacity() > 0) DrawArrow(Canvas, ARect, V);
  }
}

void TPXArrowChart::CreatePreviewValues() {
  TPXArrowChartValues* V = GetValues();
  V->Add(55, 5, -20, -20, "Research");
  V->Add(10, 10, 20, 30, "Manufacturing");
  V->Add(15, 20, 20, 15, "Purchases");
  V->Add(30, -10, 35, 20, "Marketing");
  V->Add(40, 40, 60, 20, "Development");
  V->Add(50, 50, 70, 60, "Testing");
}

void TPXArrowChart::Publish(TPublisher<TPXArrowChart>& P) {
  using C = TPXArrowChart;
  P.Set("ArrowOptions", &C::GetArrowOptions, [](C* O, TArrowOptions V) { O->SetArrowOptions(V); }, ArrowOptionInfo())
      .Default(DefaultArrowOptions);
  // The default must stay the value that InitializeChart sets, since form files compare with it.
  P.Int("ArrowHeadSize", &C::GetArrowHeadSize, &C::SetArrowHeadSize).Default(DefaultArrowHeadSize);
  P.Set("Options", &C::GetOptions, [](C* O, TChartOptions V) { O->SetOptions(V); }, ChartOptionInfo())
      .Default(ArrowChartOptions);
  P.Object("Values", &C::GetValues).Stored([](TObject* O) { return static_cast<C*>(O)->IsValuesStored(); });
}

}  // namespace px
