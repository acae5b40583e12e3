/*
 * Draws free-form vector paths as chart values, each fitted into a rectangle given by X, Y, width
 * and height on the chart's axes. A value keeps its source path in its own coordinates and a
 * second copy fitted to pixels, which drawing reuses until the value's refit flag or the
 * chart-wide one is raised. Changes to path data or dimensions raise the value's flag; a resize,
 * an axis update, new path options or another drawing rectangle raise the chart's. InternalDraw
 * remembers the rectangle it drew in, and a click is later mapped back through that same rectangle
 * and tested against the source path.
 */
#include "Comps/Chart/charts/PXPathChart.h"

#include <algorithm>
#include <cmath>

#include "Comps/Chart/charts/PXShapeCharts.h"
#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Events.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXPathChartValue)
PX_IMPLEMENT_CLASS(TPXPathChartValues)
PX_IMPLEMENT_CLASS(TPXPathChart)

namespace {

// X, Y, width and height, in the order in which both Add methods pass them.
constexpr Integer PathDimensions = 4;

// One coordinate of a point mapped back from a fitted span (T0, TLength) onto the path's
// bounds (B0, BLength); a span without extent was only moved.
double Unfit(double P, double T0, double TLength, double B0, double BLength) {
  // Inverse of the linear fit: with a target from 100, 200 long, and bounds from 10, 20 long, P =
  // 150 gives 10 + 50 * 20 / 200 = 15. The test on TLength also keeps the division from hitting
  // zero.
  if (BLength > 0 && TLength != 0) return B0 + (P - T0) * BLength / TLength;
  return B0 + (P - T0);
}

}  // namespace

// ---- TPXPathChartValue ----

TPXPathChartValue::TPXPathChartValue(TCollection* Collection)
    : TPX2DChartValue(Collection),
      FBrush(TBrush::Create()),
      FPen(TPen::Create()),
      FFont(TFont::Create()),
      FCurrent(TPXPathData::Create()),
      FData(TPXPathData::Create()) {
  // The width and height accessors need their slots, so a value starts with at least four
  // dimensions.
  if (GetValueCount() < PathDimensions) SetValueCount(PathDimensions);
}

void TPXPathChartValue::AfterConstruction() {
  inherited::AfterConstruction();
  // FCurrent gets no hook: it is rewritten while the chart draws, and a change notice from there
  // would come out of the drawing itself.
  auto Hook = [this](TObject* Sender) { Changed(Sender); };
  FData->OnChange = Hook;
  FBrush->OnChange = Hook;
  FPen->OnChange = Hook;
  FFont->OnChange = Hook;
}

TPXPathChartValues* TPXPathChartValue::GetCollection() const {
  return dynamic_cast<TPXPathChartValues*>(TPXChartValue::GetCollection());
}

void TPXPathChartValue::Changed(TObject* Sender) {
  // Only the path data affects the fit. A brush, pen or font change is passed on to the collection
  // but leaves the fitted copy usable.
  if (Sender == FData.get()) FNeedPathUpdate = true;
  TCollectionItem::Changed(false);
}

void TPXPathChartValue::ValueChanged(Integer Index) {
  // Each of the four dimensions can move or resize the rectangle. The flag is raised before the
  // inherited call, so whatever that call sets off already finds it.
  FNeedPathUpdate = true;
  inherited::ValueChanged(Index);
}

// The rectangle is in axis units, so Top is Y, the smaller value, and Bottom is Y plus the height.
// Selectable negates both when it needs y downwards.
TRectF TPXPathChartValue::GetShapeRect() const {
  const Double X = GetX(), Y = GetY();
  return PXRect(static_cast<Single>(X), static_cast<Single>(Y), static_cast<Single>(X + GetWidth()),
                static_cast<Single>(Y + GetHeight()));
}

// Inverse of GetShapeRect: (2, 3, 7, 9) is stored as X 2, Y 3, width 5, height 6.
void TPXPathChartValue::SetShapeRect(const TRectF& R) {
  SetX(R.Left);
  SetY(R.Top);
  SetWidth(R.Width());
  SetHeight(R.Height());
}

void TPXPathChartValue::SetAlignment(T2DTextAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  TCollectionItem::Changed(false);
}

// The path is filled with the value's own brush, so the colour has to reach that brush as well.
void TPXPathChartValue::SetColor(TColor Value) {
  inherited::SetColor(Value);
  FBrush->SetColor(Value);
}

// The rectangle the path really occupies inside R. With the aspect ratio kept, FitRect reworks the
// path's bounds B in place and B becomes the target. FitPath and Selectable both go through here,
// which keeps a click in step with the drawn shape.
TRectF TPXPathChartValue::FitTarget(const TRectF& R, bool PreserveAspectRatio) const {
  TRectF T = FixRect(R);
  if (PreserveAspectRatio) {
    TRectF B = FData->GetBounds();
    FitRect(B, T, false);
    T = B;
  }
  return T;
}

// Starts from the source path each time, so repeated fits do not pile up rounding. An empty path
// is copied but not fitted.
void TPXPathChartValue::FitPath(TPXPathData* Path, const TRectF& ARect, bool PreserveAspectRatio) const {
  Path->Assign(FData.get());
  // A dimension without extent is only moved, so a line or a point lands in the rectangle too.
  if (!Path->IsEmpty()) Path->FitToRect(FitTarget(ARect, PreserveAspectRatio));
}

void TPXPathChartValue::UpdatePath(const TRectF& ARect, bool PreserveAspectRatio) {
  FitPath(FCurrent.get(), ARect, PreserveAspectRatio);
  FNeedPathUpdate = false;
}

// A rectangle without extent is a click and is tested against the path's outline; a larger one
// only has to meet the value's bounding rectangle in axis units.
bool TPXPathChartValue::Selectable(const TRectF& SelRect, TPXChartSelectionAction Action) {
  bool Hit;
  if (SelRect.Width() == 0 && SelRect.Height() == 0) {
    // The click in the coordinates the path was fitted in: the pixel's centre in the last
    // drawing, or, before any, the value's rectangle in axis units with y downwards.
    TPXPathChartValues* Values = GetCollection();
    // Either cast can give null, for a value without a collection or a collection in another kind
    // of chart; the axis-unit branch then serves.
    TPXPathChart* Chart = Values ? Values->Owner() : nullptr;
    TPointF P;
    TRectF Box;
    bool KeepAspect = false;
    if (Chart && !Chart->GetDrawnRect().IsEmpty() && Chart->GetHorizontalAxis() && Chart->GetVerticalAxis()) {
      const TRect& Drawn = Chart->GetDrawnRect();
      // The same stacking offset that GetShapeRect adds; without it a click on a stacked value
      // would be looked up at the wrong height.
      const Double Off = Chart->GetAdjOffsetVertical();
      P = TPointF(Chart->GetHorizontalAxis()->AxisToPixel(SelRect.Left, Drawn) + 0.5f,
                  Chart->GetVerticalAxis()->AxisToPixel(Off + SelRect.Top, Drawn) + 0.5f);
      Box = Chart->PathBox(Drawn, this);
      KeepAspect = Chart->KeepsAspect();
    } else {
      // Negating y turns the axis direction into the path's. A value with Y 2 and height 3 gets a
      // box from -5 to -2, and a click at 4 becomes -4, inside it.
      P = TPointF(SelRect.Left, -SelRect.Top);
      const TRectF R = GetShapeRect();
      Box = PXRect(R.Left, -R.Bottom, R.Right, -R.Top);
    }
    // The point is taken back to the source path's coordinates instead of fitting the path to the
    // pixels, so no path is copied or altered for a hit test.
    const TRectF T = FitTarget(Box, KeepAspect);
    const TRectF B = FData->GetBounds();
    const TPointF Q(static_cast<Single>(Unfit(P.X, T.Left, T.Width(), B.Left, B.Width())),
                    static_cast<Single>(Unfit(P.Y, T.Top, T.Height(), B.Top, B.Height())));
    Hit = !FData->IsEmpty() && FData->PointInPath(Q);
  } else {
    Hit = PXIntersectRect(SelRect, GetShapeRect());
  }
  return SelectionResult(Hit, GetSelected(), Action);
}

void TPXPathChartValue::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TPXPathChartValue*>(Source)) {
    FAlignment = Src->FAlignment;
    FBrush->Assign(Src->FBrush.get());
    FPen->Assign(Src->FPen.get());
    FFont->Assign(Src->FFont.get());
    FData->Assign(Src->FData.get());
  }
  inherited::Assign(Source);
  // Checked again after the inherited Assign, so the value ends with its four dimensions whatever
  // that call did to the count.
  if (GetValueCount() < PathDimensions) SetValueCount(PathDimensions);
}

void TPXPathChartValue::Publish(TPublisher<TPXPathChartValue>& P) {
  using C = TPXPathChartValue;
  P.Enum("Alignment", &C::GetAlignment, &C::SetAlignment, T2DTextAlignmentInfo()).Default(T2DTextAlignment::txCenter);
  P.Object("Brush", &C::GetBrush);
  P.Object("Pen", &C::GetPen);
  P.Object("Font", &C::GetFont);
  P.Object("Data", &C::GetData);
  P.Float("Height", &C::GetHeight, &C::SetHeight);
  P.Float("Width", &C::GetWidth, &C::SetWidth);
}

// ---- TPXPathChartValues ----

TPXPathChartValues::TPXPathChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
    : TPX2DChartValues(AOwner, CheckTypedValueClass(ValueClass, TPXPathChartValue::StaticClass())) {
  FNumDimensions = PathDimensions;
}

// Null when the owner is not a path chart.
TPXPathChart* TPXPathChartValues::Owner() const { return dynamic_cast<TPXPathChart*>(TPX2DChartValues::Owner()); }

// The path's own bounds become the value's rectangle, so path coordinates act as axis units: a
// path spanning 742 to 958 across gets X 742 and width 216. Parsing comes before BeginUpdate and
// the insertion, so a path string that raises leaves no value behind.
TPXPathChartValue* TPXPathChartValues::Add(const String& Path, const String& Caption, TColor Color) {
  std::unique_ptr<TPXPathData> Parsed(TPXPathData::Create());
  Parsed->SetPathString(Path);
  const TRectF B = Parsed->GetBounds();
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  auto* Result = TPXChartValues::Add({B.Left, B.Top, B.Width(), B.Height()}, Caption, Color)->As<TPXPathChartValue>();
  Result->SetData(Parsed.get());
  return Result;
}

// ARect, in axis units, decides place and size; the path's own bounds matter only for its
// proportions.
TPXPathChartValue* TPXPathChartValues::Add(const TRectF& ARect, const String& Path, const String& Caption,
                                           TColor Color) {
  std::unique_ptr<TPXPathData> Parsed(TPXPathData::Create());
  Parsed->SetPathString(Path);
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  auto* Result = TPXChartValues::Add({ARect.Left, ARect.Top, ARect.Width(), ARect.Height()}, Caption, Color)
                     ->As<TPXPathChartValue>();
  Result->SetData(Parsed.get());
  return Result;
}

// A value reaches to its far edge, so X 10 with width 5 counts as 15. Without this the axis range
// would stop at the near edges and cut the shapes off.
Double TPXPathChartValues::GetValueDimMaximum(TPXChartValue* Value, Integer Dim) const {
  if (Dim == GetXDim()) return Value->GetValue(Dim) + Value->GetValue(FWidthDim);
  if (Dim == GetYDim()) return Value->GetValue(Dim) + Value->GetValue(FHeightDim);
  return Value->GetValue(Dim);
}

void TPXPathChartValues::SetMetaData(TValueMetaData Data, TPXChartValue* Value, Integer Dim) {
  inherited::SetMetaData(Data, Value, Dim);
  // Replaces what the inherited call stored, so it has to come after it.
  if (Data.Contains(TValueMetaDatum::mdMaximum)) MetaMaximum(Dim) = GetValueDimMaximum(Value, Dim);
}

// ---- TPXPathChart ----

void TPXPathChart::InitializeChart() {
  inherited::InitializeChart();
  SetOptions(GetOptions() + TChartOptions{TChartOption::coValueLabels});
}

TPXChartValues* TPXPathChart::CreateChartValues() {
  return TPXPathChartValues::Create(this, TPXPathChartValue::StaticClass());
}

void TPXPathChart::SetPathOptions(TPathOptions Value) {
  if (Value == FPathOptions) return;
  FPathOptions = Value;
  // Raised before Changed, so a redraw started by that call refits the paths under the new
  // options.
  FUpdatePaths = true;
  Changed();
}

void TPXPathChart::Resize() {
  inherited::Resize();
  FUpdatePaths = true;
}

void TPXPathChart::DoUpdateAxisInfo(TPXChartAxis* Axis) {
  (void)Axis;
  // The whole collection is drawn, whatever part the axis shows, because a value whose X lies
  // outside the window can still reach into it by its width. An empty collection gives a last
  // index of -1 and the drawing loop does not run.
  FFirstIndex = 0;
  FLastIndex = GetValues()->GetCount() - 1;
  FUpdatePaths = true;
}

void TPXPathChart::UpdateAxisInfo(TPXChartAxis* Axis) {
  FUpdatePaths = true;
  inherited::UpdateAxisInfo(Axis);
}

void TPXPathChart::CreatePreviewValues() {
  static const char* const Samples[][2] = {
      {"Star", "M350,75 L379,161 L469,161 L397,215 L423,301 L350,250 L277,301 L303,215 L231,161 L321,161 Z"},
      {"Hexagon", "M850,75 L958,137.5 L958,262.5 L850,325 L742,262.600006103516 L742,137.5 Z"},
      {"Cancel",
       "M366.18994140625,517.8798828125 L363.389892578125,520.83984375 L322.909912109375,561.31982421875 "
       "L319.949951171875,564.11962890625 L322.909912109375, 566.83984375 L396.669921875,640.83984375 "
       "L322.909912109375,714.759765625 L319.949951171875,717.31982421875 L322.909912109375,720.0400390625 "
       "L363.389892578125, 760.52001953125 L366.10986328125,763.56005859375 L368.909912109375,760.52001953125 "
       "L442.669921875,686.83984375 L516.349853515625,760.52001953125 L519.14990234375, 763.56005859375 "
       "L521.869873046875,760.52001953125 L562.349853515625,720.0400390625 L565.14990234375,717.31982421875 "
       "L562.349853515625,714.52001953125 L488.669921875, 640.83984375 L562.349853515625,566.83984375 "
       "L565.14990234375,564.0400390625 L562.349853515625,561.31982421875 L521.869873046875,520.83984375 "
       "L519.14990234375, 517.83984375 L516.349853515625,520.83984375 L442.669921875,594.52001953125 "
       "L368.909912109375,520.83984375 L366.18994140625,517.8798828125 Z "},
  };
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  // The samples need no placing: their path coordinates keep them apart, the star and the hexagon
  // side by side and the third at larger Y values.
  for (const auto& S : Samples) GetValues()->Add(S[1], S[0], -1);
}

TRectF TPXPathChart::GetShapeRect(const TRect& ARect, TPXPathChartValue* Value) {
  const Double Off = GetAdjOffsetVertical();
  TPXChartAxis* H = GetHorizontalAxis();
  TPXChartAxis* V = GetVerticalAxis();
  TRectF R(static_cast<Single>(H->AxisToPixel(Value->GetX(), ARect)),
           static_cast<Single>(V->AxisToPixel(Off + Value->GetY(), ARect)),
           static_cast<Single>(H->AxisToPixel(Value->GetX() + Value->GetWidth(), ARect)),
           static_cast<Single>(V->AxisToPixel(Off + Value->GetY() + Value->GetHeight(), ARect)));
  // The axis normally puts larger values higher up, at smaller pixels. If Y lands at pixel 80 and
  // Y plus height at 50, the swap gives Top 50 and Bottom 80.
  if (R.Top > R.Bottom) std::swap(R.Top, R.Bottom);
  return R;
}

// The one source of a value's pixel box for both drawing and hit testing; a change here moves the
// two together.
TRectF TPXPathChart::PathBox(const TRect& ARect, TPXPathChartValue* Value) {
  return FixRect(GetShapeRect(ARect, Value));
}

void TPXPathChart::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  SetCanvasResources(Canvas, nullptr, true, true);
  // Must precede the assignment below, which would make the two rectangles equal and hide the
  // change.
  if (ARect != FDrawnRect) FUpdatePaths = true;
  FDrawnRect = ARect;
  TPXPathChartValues* V = GetValues();
  // The index window dates from the last axis update, so it is clamped to the present count.
  const Integer Last = std::min(GetLastIndex(), V->GetCount() - 1);
  for (Integer I = std::max(GetFirstIndex(), 0); I <= Last; ++I) {
    TPXPathChartValue* Value = V->GetItem(I);
    if (Value->GetVisible() && Value->GetOpacity() > 0) DrawPath(Canvas, ARect, Value);
  }
  FUpdatePaths = false;
}

void TPXPathChart::DrawPath(TCanvas* Canvas, const TRect& ARect, TPXPathChartValue* Value) {
  const TRectF R = PathBox(ARect, Value);
  SetCanvasResources(Canvas, Value, true, true);
  // FCurrent holds pixels for one particular box, hence the refit on either flag; otherwise the
  // stored path is drawn as it is.
  if (FUpdatePaths || Value->GetNeedPathUpdate()) Value->UpdatePath(R, KeepsAspect());
  // The opacities multiply: 0.5 for the chart and 0.5 for the value draw at 0.25.
  const Single Opacity = GetOpacity() * Value->GetOpacity();
  Value->GetCurrent()->FillPath(Canvas, Opacity);
  Value->GetCurrent()->DrawPath(Canvas, Opacity);
  // The label is aligned in the full box R, which can be larger than the path when the aspect
  // ratio is kept.
  if (GetOptions().Contains(TChartOption::coValueLabels)) DrawLabel(Canvas, Value, CanvasRect(R));
}

void TPXPathChart::SetCanvasResources(TCanvas* Canvas, TPXChartValue* Value, bool ScaleFont, bool ScalePen) {
  if (!Value) {
    // Without a value the chart's own brush, pen and font apply, with both scalings on whatever
    // the arguments say.
    TPXCustomChart::SetCanvasResources(Canvas, GetBrush(), GetPen(), GetFont(), true, true);
    return;
  }
  auto* V = Value->As<TPXPathChartValue>();
  SetOwnValueResources(this, Canvas, V, V->GetBrush(), V->GetPen(), V->GetFont(), ScaleFont, ScalePen);
}

void TPXPathChart::DrawLabel(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) {
  auto* V = Value->As<TPXPathChartValue>();
  DrawBoxLabel(Canvas, FormatValue(Value, GetValueLabelStyle()), V->GetAlignment(), ARect);
}

void TPXPathChart::DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) {
  auto* V = Value->As<TPXPathChartValue>();
  WithCanvasResourcesKept(this, Canvas, [&] {
    SetCanvasResources(Canvas, V, false, false);
    // A temporary path takes the fit to ARect. Using FCurrent would overwrite the pixels fitted
    // for the chart, and the next drawing could reuse the glyph's size.
    std::unique_ptr<TPXPathData> Glyph(TPXPathData::Create());
    V->FitPath(Glyph.get(), PXRect(ARect), KeepsAspect());
    const Single Opacity = GetOpacity() * V->GetOpacity();
    Glyph->FillPath(Canvas, Opacity);
    Glyph->DrawPath(Canvas, Opacity);
  });
}

void TPXPathChart::Publish(TPublisher<TPXPathChart>& P) {
  using C = TPXPathChart;
  P.Set("Options", &C::GetOptions, [](C* O, TChartOptions V) { O->SetOptions(V); }, ChartOptionInfo())
      .Default(TChartOptions::FromMask(1815));
  P.Set("PathOptions", &C::GetPathOptions, &C::SetPathOptions, PathOptionInfo()).Default(TPathOptions{});
  P.Object("Values", &C::GetValues).Stored([](TObject* O) { return static_cast<C*>(O)->IsValuesStored(); });
}

}  // namespace px
