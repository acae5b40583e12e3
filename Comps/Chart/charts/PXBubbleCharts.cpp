/*
 * Draws values with an X, a Y and a size as shapes whose extent grows with the size, and registers
 * that chart class. The value collection gathers the extents that the axes and the radius scale
 * build on, pads X and Y, and sorts by size so that larger bubbles are drawn before smaller ones.
 * A paint takes the scale once, turns the sizes into radii in axis units, maps the boxes to pixels
 * and draws shadow, shape and label in that order. Hit-testing takes its radius from the same
 * formula. Settings that change a counted size or the padding must invalidate the collected
 * extents.
 */
#include "Comps/Chart/charts/PXBubbleCharts.h"

#include <cmath>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartRegistry.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Events.h"
#include "Platform/Rtl/Math.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXBubbleChartValue)
PX_IMPLEMENT_CLASS(TPXBubbleChartValues)
PX_IMPLEMENT_CLASS(TPXBubbleChart)

Double Radius(Double Area) { return std::sqrt(Area / 3.141592653589793); }

// ---- TPXBubbleChartValue ----

TPXBubbleChartValue::TPXBubbleChartValue(TCollection* Collection) : TPX2DImageChartValue(Collection) {
  // A value outside a chart values collection sets up its own three numbers, so that index 2, the
  // size, exists.
  if (!ChartValuesOf(Collection)) SetValueCount(3);
}

TPXBubbleChartValues* TPXBubbleChartValue::GetCollection() const {
  return dynamic_cast<TPXBubbleChartValues*>(TPXChartValue::GetCollection());
}

Double TPXBubbleChartValue::GetDefValue() const {
  TPXChartValues* C = TPXChartValue::GetCollection();
  // Without a collection the default dimension falls back to 2, the size index, matching the
  // setter below.
  return GetValue(C ? C->GetDefaultDimension() : 2);
}

void TPXBubbleChartValue::SetDefValue(Double Value) {
  TPXChartValues* C = TPXChartValue::GetCollection();
  SetValue(C ? C->GetDefaultDimension() : 2, Value);
}

// The radius the number itself stands for, unlike the scaled one the chart draws. As an area,
// 314.16 gives sqrt(314.16 / pi) = 10; otherwise the size is a diameter and 20 gives 10.
Double TPXBubbleChartValue::GetRadius() const {
  TPXBubbleChartValues* C = GetCollection();
  return C && C->GetSizeOption() == TSizeOption::szArea ? Radius(GetSize()) : GetSize() / 2;
}

bool TPXBubbleChartValue::Selectable(const TRectF& SelRect, TPXChartSelectionAction Action) {
  TPXBubbleChartValues* C = GetCollection();
  Double R = GetSize() / 2;
  // The chart's own radius keeps the hit box in step with the drawn figure, since drawing rescales
  // sizes to the axes.
  if (C && C->GetOwner())
    R = C->GetOwner()->BubbleRadius(this);
  else if (C && C->GetSizeOption() == TSizeOption::szArea)
    R = std::sqrt(GetSize() / 3.141592653589793) / 2;
  // The box is in axis units, with the same R along both axes, and is handed to the base as the
  // value's extent.
  const TRectF Box(static_cast<Single>(GetX() - R), static_cast<Single>(GetY() - R), static_cast<Single>(GetX() + R),
                   static_cast<Single>(GetY() + R));
  return TPXChartValue::Selectable(Box, SelRect, Action);
}

void TPXBubbleChartValue::Publish(TPublisher<TPXBubbleChartValue>& P) {
  P.Float("Size", &TPXBubbleChartValue::GetSize, &TPXBubbleChartValue::SetSize);
}

// ---- TPXBubbleChartValues ----

TPXBubbleChartValues::TPXBubbleChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
    : TPX2DImageChartValues(AOwner, CheckTypedValueClass(ValueClass, TPXBubbleChartValue::StaticClass())) {
  // Dimensions 0 and 1 are X and Y. The size is also the default dimension, so GetDefValue and
  // SetDefValue work on it.
  FNumDimensions = 3;
  FSizeDim = 2;
  FDefaultDimension = FSizeDim;
  FSizeOption = TSizeOption::szArea;
}

TPXBubbleChart* TPXBubbleChartValues::GetOwner() const { return dynamic_cast<TPXBubbleChart*>(Owner()); }

void TPXBubbleChartValues::SetSizeOption(TSizeOption Value) {
  if (Value == FSizeOption) return;
  FSizeOption = Value;
  Changed();
}

TPXBubbleChartValue* TPXBubbleChartValues::Add(Double X, Double Y, Double Size, const String& Caption, TColor Color,
                                               Integer ImageIndex) {
  // The update stays open until the image index is set, so both changes belong to one update; the
  // guard closes it even when adding throws.
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  auto* Result = static_cast<TPXBubbleChartValue*>(TPXChartValues::Add({X, Y, Size}, Caption, Color));
  Result->SetImageIndex(ImageIndex);
  return Result;
}

void TPXBubbleChartValues::Assign(TPersistent* Source) {
  // The option is stored directly and before the inherited copy, so it is already in place while
  // the values are taken over.
  if (auto* Src = dynamic_cast<TPXBubbleChartValues*>(Source)) FSizeOption = Src->FSizeOption;
  inherited::Assign(Source);
}

// The size as the extents and sums see it. A size of -30 counts as 30 when the chart shows
// negative sizes, and as 0 when it hides them or there is no bubble chart as owner.
Double TPXBubbleChartValues::CountedSize(TPXChartValue* Value) const {
  const Double Size = Value->GetValue(FSizeDim);
  TPXBubbleChart* Chart = GetOwner();
  return Size >= 0 || (Chart && Chart->GetNegativeSizeVisible()) ? std::fabs(Size) : 0.0;
}

Double TPXBubbleChartValues::GetValueDimMinimum(TPXChartValue* Value, Integer Dim) const {
  return Dim == FSizeDim ? CountedSize(Value) : inherited::GetValueDimMinimum(Value, Dim);
}

Double TPXBubbleChartValues::GetValueDimMaximum(TPXChartValue* Value, Integer Dim) const {
  return Dim == FSizeDim ? CountedSize(Value) : inherited::GetValueDimMaximum(Value, Dim);
}

void TPXBubbleChartValues::SetMetaData(TValueMetaData Data, TPXChartValue* Value, Integer Dim) {
  if (Dim != FSizeDim) {
    inherited::SetMetaData(Data, Value, Dim);
    return;
  }
  using M = TValueMetaDatum;
  const Double S = CountedSize(Value);
  // Minimum and maximum are overwritten without a comparison, so Data must name them only when
  // this value is the new extreme.
  if (Data.Contains(M::mdMinimum)) MetaMinimum(Dim) = S;
  if (Data.Contains(M::mdMaximum)) MetaMaximum(Dim) = S;
  if (Data.Contains(M::mdSum)) MetaSum(Dim) += S;
  // The absolute sum takes the raw number: a hidden -30 adds 0 to the sum above but 30 here.
  if (Data.Contains(M::mdAbsSum)) MetaAbsSum(Dim) += std::fabs(Value->GetValue(Dim));
}

// Widens the X and Y extents to leave room for bubbles at the edge, keeping the unpadded ones in
// FRawMin and FRawMax. With X 0..100, Y 0..40 and a largest bubble of 0.25, P is 0.25 * 40 / 2 =
// 5, giving -5..105 and -5..45.
void TPXBubbleChartValues::Pad() {
  for (Integer D = 0; D < 2; ++D) {
    FRawMin[D] = MetaMinimum(D);
    FRawMax[D] = MetaMaximum(D);
  }
  TPXBubbleChart* Chart = GetOwner();
  const Double Fraction = Chart ? Chart->GetMaxBubbleSize() : 0.25;
  const Double P = Fraction * Min(FRawMax[0] - FRawMin[0], FRawMax[1] - FRawMin[1]) / 2;
  for (Integer D = 0; D < 2; ++D) {
    MetaMinimum(D) = FRawMin[D] - P;
    MetaMaximum(D) = FRawMax[D] + P;
  }
}

// Relies on an earlier Pad having filled the raw extents.
void TPXBubbleChartValues::Unpad() {
  for (Integer D = 0; D < 2; ++D) {
    MetaMinimum(D) = FRawMin[D];
    MetaMaximum(D) = FRawMax[D];
  }
}

void TPXBubbleChartValues::CalculateMetaData() {
  inherited::CalculateMetaData();
  Pad();
}

void TPXBubbleChartValues::FoldMetaData(TPXChartValue* Value) {
  // The new value must be compared with the raw extents. Against a padded maximum of 105 over a
  // raw 100, an X of 103 would not count as a new maximum, and padding again without this step
  // would widen the range with each value.
  Unpad();
  inherited::FoldMetaData(Value);
  Pad();
}

Double TPXBubbleChartValues::GetLargestX() {
  if (GetCount() == 0) return 0.0;
  // The raw maximum is filled by Pad, so the metadata has to be current before it is read. The
  // result leaves the padding out.
  EnsureMetaData();
  return FRawMax[0];
}

void TPXBubbleChartValues::Publish(TPublisher<TPXBubbleChartValues>& P) {
  using C = TPXBubbleChartValues;
  P.Enum("SizeOption", &C::GetSizeOption, &C::SetSizeOption, SizeOptionInfo()).Default(TSizeOption::szArea);
}

// ---- TPXBubbleChart: settings ----

void TPXBubbleChart::InitializeChart() {
  inherited::InitializeChart();
  FAlignment = T2DTextAlignment::txCenter;
  FNegativeSizeColor = 0xFFFFFF;
  FStyle = TPXShapeStyle::ssEllipse;
  FMaxBubbleSize = 0.25f;
  FMinBubbleSize = 0.05f;
  TPXBubbleChartValues* V = GetValues();
  // InternalDraw goes through the values by index, so descending size puts small bubbles on top of
  // large ones instead of beneath them.
  V->SetSortByDimension(V->GetSizeDim());
  V->SetSortOrder(TSortOrder::soDescending);
  V->SetSorted(true);
  if (GetComponentState().Contains(TComponentStateItem::csDesigning)) {
    // The samples the chart base made before the values were sorted, again in size order.
    V->Clear();
    // The flag is reset directly so that the call below goes from false to true and the samples
    // are made anew.
    FPreview = false;
    SetPreview(true);
  }
}

TPXChartValues* TPXBubbleChart::CreateChartValues() {
  return TPXBubbleChartValues::Create(this, TPXBubbleChartValue::StaticClass());
}

bool TPXBubbleChart::Reading() const { return GetComponentState().Contains(TComponentStateItem::csLoading); }

void TPXBubbleChart::BeforeDestruction() {
  // The list is let go before the inherited teardown, so it keeps no notification link to a chart
  // that is going away.
  if (FImageList) FImageList->RemoveFreeNotification(this);
  FImageList = nullptr;
  inherited::BeforeDestruction();
}

void TPXBubbleChart::SetAlignment(T2DTextAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Changed();
}

void TPXBubbleChart::SetNegativeSizeColor(TColor Value) {
  if (Value == FNegativeSizeColor) return;
  FNegativeSizeColor = Value;
  Changed();
}

void TPXBubbleChart::SetNegativeSizeVisible(bool Value) {
  if (Value == FNegativeSizeVisible) return;
  FNegativeSizeVisible = Value;
  // The switch changes what CountedSize returns for negative sizes, and with it the size range
  // that scales the bubbles.
  GetValues()->InvalidateMetaData();
  Changed();
}

void TPXBubbleChart::SetStyle(TPXShapeStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TPXBubbleChart::SetMinBubbleSize(Single Value) {
  if (Value == FMinBubbleSize) return;
  const Double V = Value;
  // While read, MaxBubbleSize may still come: each end keeps to its own bounds until Loaded.
  const Double Upper = Reading() ? 10.0 : static_cast<Double>(FMaxBubbleSize);
  // Held to 0.01 .. MaxBubbleSize: with a maximum of 0.25, 0.4 becomes 0.25 and -1 becomes 0.01.
  FMinBubbleSize = V <= 0.01 ? 0.01f : V > Upper ? static_cast<Single>(Upper) : Value;
  Changed();
}

void TPXBubbleChart::SetMaxBubbleSize(Single Value) {
  if (Value == FMaxBubbleSize) return;
  const Double V = Value;
  // Mirrors the minimum's setter: while reading, the lower bound is 0.01, because the stored
  // minimum may not have arrived yet. Afterwards, with a minimum of 0.05, 0.02 becomes 0.05 and 12
  // becomes 10.
  const Double Lower = Reading() ? 0.01 : static_cast<Double>(FMinBubbleSize);
  FMaxBubbleSize = Lower >= V ? static_cast<Single>(Lower) : V > 10 ? 10.0f : Value;
  // The padding of the X and Y extents follows.
  GetValues()->InvalidateMetaData();
  Changed();
}

void TPXBubbleChart::Loaded() {
  inherited::Loaded();
  // Restores the order that reading left open; the maximum wins, so 0.5 and 0.3 end as 0.3 and
  // 0.3.
  if (FMinBubbleSize > FMaxBubbleSize) FMinBubbleSize = FMaxBubbleSize;
  GetValues()->InvalidateMetaData();
}

void TPXBubbleChart::SetImageList(TCustomImageList* Value) {
  if (Value == FImageList) return;
  if (FImageList) FImageList->RemoveFreeNotification(this);
  FImageList = Value;
  // The notification is what lets Notification drop the pointer when the list is destroyed first.
  if (FImageList) FImageList->FreeNotification(this);
  Changed();
}

void TPXBubbleChart::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent && AComponent == FImageList) SetImageList(nullptr);
}

void TPXBubbleChart::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TPXBubbleChart*>(Source)) {
    FNegativeSizeColor = Src->FNegativeSizeColor;
    FNegativeSizeVisible = Src->FNegativeSizeVisible;
    FAlignment = Src->FAlignment;
    FMaxBubbleSize = Src->FMaxBubbleSize;
    FMinBubbleSize = Src->FMinBubbleSize;
    FStyle = Src->FStyle;
    // The list goes through its setter because the free notification has to move with it; the
    // plain fields were already clamped in the source.
    SetImageList(Src->FImageList);
  }
  inherited::Assign(Source);
}

// ---- drawing ----

TPXBubbleChart::TScale TPXBubbleChart::RadiusScale() {
  // Both axes must exist; the callers check. Taking the full ranges lets bubbles grow on screen
  // when zooming in. With ranges 100 and 40 and the default sizes, M is 40, Hi is 10 and Lo is 2.
  TPXBubbleChartValues* V = GetValues();
  const Integer D = V->GetSizeDim();
  TScale S{V->GetMinValue(D), V->GetMaxValue(D), 0, 0};
  // The axes' full ranges, not the zoom windows.
  const Double M = Min(FHorizontalAxis->SizeUnzoomed(), FVerticalAxis->SizeUnzoomed());
  S.Hi = FMaxBubbleSize * M;
  S.Lo = FMinBubbleSize * M;
  return S;
}

Double TPXBubbleChart::RadiusOf(TPXBubbleChartValue* Value, const TScale& S) const {
  // Equal counted sizes all draw at the largest bubble.
  Double T = S.MaxS == S.MinS ? 1.0 : std::fabs((Value->GetSize() - S.MinS) / (S.MaxS - S.MinS));
  // The root makes the area rather than the width follow the size. For sizes 10..50, a size of 20
  // gives T = 0.25, then 0.5; with Lo 2 and Hi 10 the radius is (2 + 0.5 * 8) / 4 = 1.5, against 1
  // without the root.
  if (GetValues()->GetSizeOption() == TSizeOption::szArea) T = std::sqrt(T);
  return (S.Lo + T * (S.Hi - S.Lo)) / 4;
}

Double TPXBubbleChart::BubbleRadius(TPXBubbleChartValue* Value) {
  // Works out the scale anew on every call, so a loop over many values should take RadiusScale
  // once, as InternalDraw does.
  if (!FHorizontalAxis || !FVerticalAxis) return Value->GetSize() / 2;
  return RadiusOf(Value, RadiusScale());
}

void TPXBubbleChart::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  TPXBubbleChartValues* Values = GetValues();
  if (Values->GetCount() == 0 || !FHorizontalAxis || !FVerticalAxis) return;
  const TScale S = RadiusScale();
  // A largest counted size of 0 leaves nothing to scale by, so no bubble is drawn at all.
  if (S.MaxS == 0) return;
  const Double Off = GetAdjOffsetVertical();
  for (Integer I = 0; I < Values->GetCount(); ++I) {
    TPXBubbleChartValue* V = Values->GetItem(I);
    if (!V->GetVisible() || V->GetOpacity() == 0 || (V->GetSize() < 0 && !FNegativeSizeVisible)) continue;
    // R is in axis units and is mapped along each axis separately, so a bubble turns out oval
    // where the two axes have different pixel scales.
    const Double R = RadiusOf(V, S);
    // Normalised: the vertical axis turns Y - R into the lower pixel.
    const TRect Box = FixRect(TRect(FHorizontalAxis->AxisToPixel(V->GetX() - R, ARect),
                                    FVerticalAxis->AxisToPixel(Off + V->GetY() - R, ARect),
                                    FHorizontalAxis->AxisToPixel(V->GetX() + R, ARect),
                                    FVerticalAxis->AxisToPixel(Off + V->GetY() + R, ARect)));
    DrawBubble(Canvas, Box, V);
  }
}

void TPXBubbleChart::DrawBubble(TCanvas* Canvas, const TRect& ARect, TPXBubbleChartValue* Value) {
  if (FOpacity * Value->GetOpacity() == 0) return;
  TRect R = ARect;
  // The extra width and height are shares of the present ones: 40 pixels at a scale of 1.5 ask for
  // 20 more.
  if (const Single S = Value->GetScale(); S != 1)
    R = ScaleRect(R, std::abs(R.Width()) * (S - 1.0), std::abs(R.Height()) * (S - 1.0));
  // The shadow comes first so that the bubble covers it, and both rectangles derive from the
  // scaled R. Afterwards R is narrowed to the part left for the bubble itself.
  if (WantsShadow()) {
    TPXChartShadow* Shadow = FPanel->GetChartShadow();
    SetCanvasResources(Canvas, Shadow->GetBrush(), Shadow->GetPen(), nullptr, true, true);
    Shadow->Draw(Canvas, Shadow->ShadowRect(R, false, Canvas), FStyle, 1.0f);
    R = Shadow->NonShadowRect(R, false, Canvas);
  }
  // Replaces the shadow's brush and pen, and comes before the event so that a handler finds the
  // value's resources on the canvas. A handler that clears DefaultDraw suppresses the label too.
  SetCanvasResources(Canvas, Value, true, true);
  bool DefaultDraw = true;
  if (OnCustomDrawValue) OnCustomDrawValue(this, Canvas, R, Value, DefaultDraw);
  if (!DefaultDraw) return;
  // A twentieth of the width, but at least 1: 100 pixels give 5, 10 pixels give 1.
  const Integer W = CanvasMax(CanvasDiv(std::abs(R.Width()), 20), 1);
  DrawShape(Canvas, R, nullptr, -1, FStyle, TPXShapeStyle::ssEllipse, true, clBtnHighlight, clBtnShadow, W);
  if (FOptions.Contains(TChartOption::coValueLabels)) DrawLabel(Canvas, Value, R);
}

void TPXBubbleChart::DrawLabel(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) {
  if (!Canvas) throw EArgumentException("DrawLabel needs a canvas");
  if (!Value) return;
  const String Text = FormatValue(Value, FValueLabelStyle);
  if (Text.empty()) return;
  const TRect Box = FixRect(ARect);
  // Text larger than the bubble widens the label box by the excess, 60 pixels of text over a 40
  // pixel bubble by 20, so a small bubble doesn't squeeze its label.
  const Integer DX = Max(0, Canvas->TextWidth(Text) - Box.Width());
  const Integer DY = Max(0, Canvas->TextHeight(Text) - Box.Height());
  static constexpr Cardinal Placement[] = {0,
                                           DT_CENTER,
                                           DT_RIGHT,
                                           DT_VCENTER,
                                           DT_VCENTER | DT_CENTER,
                                           DT_VCENTER | DT_RIGHT,
                                           DT_BOTTOM,
                                           DT_BOTTOM | DT_CENTER,
                                           DT_BOTTOM | DT_RIGHT};
  const auto A = static_cast<size_t>(FAlignment);
  // The table is indexed by the alignment's ordinal, so its order must match the enumeration. An
  // ordinal past the end adds no flag, which means top left.
  const Cardinal Flags = DT_WORDBREAK | DT_END_ELLIPSIS | (A < std::size(Placement) ? Placement[A] : 0);
  DrawTextLabel(Canvas, Text, Flags, PXInflateRect(Box, DX, DY), Value->GetOpacity());
}

void TPXBubbleChart::DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) {
  if (!Canvas) throw EArgumentException("DrawGlyph needs a canvas");
  if (!Value) throw EArgumentException("DrawGlyph needs a value");
  std::unique_ptr<TBrush> Brush;
  std::unique_ptr<TPen> Pen;
  std::unique_ptr<TFont> Font;
  SaveCanvasResources(Canvas, Brush, Pen, Font);
  // Declared after the three saved objects, so it runs before they are freed, and it also runs
  // when drawing throws. The caller's canvas comes back as it was.
  auto Restore = Finally([&] { SetCanvasResources(Canvas, Brush.get(), Pen.get(), Font.get(), false, false); });
  SetCanvasResources(Canvas, Value, false, false);
  const Integer W = CanvasMax(CanvasDiv(std::abs(ARect.Width()), 20), 1);
  DrawShape(Canvas, ARect, nullptr, -1, FStyle, TPXShapeStyle::ssEllipse, true, clBtnHighlight, clBtnShadow, W);
}

void TPXBubbleChart::DoUpdateAxisInfo(TPXChartAxis* Axis) {
  (void)Axis;
  // The values are ordered by size, so an axis window doesn't match a run of indexes; the whole
  // collection stays in the window. Without values the last index is -1.
  FFirstIndex = 0;
  FLastIndex = FValues->GetCount() - 1;
  FVisibleCount = FValues->GetCount();
}

void TPXBubbleChart::CreatePreviewValues() {
  // Samples made during loading would mix with the values coming from the form file.
  if (Reading()) return;
  static const Double Samples[][3] = {{97, 36, 79}, {94, 74, 60}, {68, 76, 58}, {64, 87, 56}, {68, 27, 73},
                                      {74, 99, 42}, {7, 93, 87},  {51, 69, 40}, {38, 23, 33}, {57, 86, 31}};
  for (const auto& S : Samples) GetValues()->Add(S[0], S[1], S[2]);
}

void TPXBubbleChart::Publish(TPublisher<TPXBubbleChart>& P) {
  using C = TPXBubbleChart;
  P.Enum("Alignment", &C::GetAlignment, &C::SetAlignment, T2DTextAlignmentInfo()).Default(T2DTextAlignment::txCenter);
  // Not stored here because the value collection publishes and stores the same setting.
  P.Enum("SizeOption", &C::GetSizeOption, &C::SetSizeOption, SizeOptionInfo()).NotStored();
  P.Color("NegativeSizeColor", &C::GetNegativeSizeColor, &C::SetNegativeSizeColor).Default(0xFFFFFF);
  P.Bool("NegativeSizeVisible", &C::GetNegativeSizeVisible, &C::SetNegativeSizeVisible).Default(false);
  P.Object("Values", &C::GetValues).Stored([](TObject* O) { return static_cast<C*>(O)->IsValuesStored(); });
  P.Component("ImageList", &C::GetImageList, &C::SetImageList);
  P.Float("MinBubbleSize", &C::GetMinBubbleSize, &C::SetMinBubbleSize).Default(0.05);
  P.Float("MaxBubbleSize", &C::GetMaxBubbleSize, &C::SetMaxBubbleSize).Default(0.25);
  P.Enum("Style", &C::GetStyle, &C::SetStyle, ShapeStyleInfo()).Default(TPXShapeStyle::ssEllipse);
  P.Event("OnCustomDrawValue", &C::OnCustomDrawValue);
}

// ---- unit ----

namespace {
Integer InitCount = 0;
}  // namespace

std::span<const TPXCustomChartClass> PXBubbleChartsClasses() {
  static const TPXCustomChartClass Classes[] = {static_cast<TPXCustomChartClass>(TPXBubbleChart::StaticClass())};
  return Classes;
}

void InitializePXBubbleCharts() {
  // Registration happens only when the count was 0; later calls just raise it.
  if (InitCount++ > 0) return;
  try {
    for (TPXCustomChartClass C : PXBubbleChartsClasses()) RegisterChart(C);
  } catch (...) {
    // A failed registration takes its count back, so the next call tries again instead of assuming
    // the class is there.
    --InitCount;
    throw;
  }
}

void FinalizePXBubbleCharts() {
  // Only counts down, never below 0, so a surplus call can't upset the next initialisation; the
  // class stays registered.
  if (InitCount > 0) --InitCount;
}

}  // namespace px
