/*
 * Turns numbers into equaliser bars and keeps each value and its peak consistent. InternalDraw
 * builds a rectangle per visible item and hands it to DrawBar, first for the shadow if there is
 * one, then for the bar itself. DrawBar picks the style: DrawEQBar lights segments, while the
 * continuous style paints one gradient or shape. The canvas brush and the rectangle R are shared
 * along this path: SetCanvasResources must load the brush before DrawBar, and both DrawEQBar's
 * colour steps and its segment edges are still there when the peak mark and the label are drawn.
 */
#include "Comps/Chart/charts/PXEQChart.h"

#include <cmath>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Events.h"
#include "Platform/Rtl/Math.h"
#include "Platform/Vcl/Graphics.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXEQChartValue)
PX_IMPLEMENT_CLASS(TPXEQChartValues)
PX_IMPLEMENT_CLASS(TPXEQChart)

// ---- TPXEQChartValue ----

TPXEQChartValue::TPXEQChartValue(TCollection* Collection) : TPXBarChartValue(Collection) {
  // GetHigh and ResetHigh use index 1, so a value that has no chart collection to size it needs
  // room for two numbers.
  if (!ChartValuesOf(Collection)) SetValueCount(2);
}

TPXEQChartValues* TPXEQChartValue::GetCollection() const {
  // Null when the value sits in another kind of collection; ValueChanged relies on that to skip
  // the peak rule.
  return dynamic_cast<TPXEQChartValues*>(TPXChartValue::GetCollection());
}

// The number just written wins and the other one follows. With value 50 and peak 60, writing value
// 70 moves the peak to 70; writing peak 40 instead moves the value to 40. Equal numbers match
// neither branch, so ResetHigh leaves the value alone.
void TPXEQChartValue::ValueChanged(Integer Index) {
  TPXEQChartValues* C = GetCollection();
  TPXCustomBarChart* Chart = OwnerChart();
  const bool Reading = Chart && Chart->GetComponentState().Contains(TComponentStateItem::csLoading);
  if (C && !Reading) {
    const Integer V = C->GetValueDim(), H = C->GetHighDim();
    if (Index == V && GetValue(V) > GetValue(H))
      StoreValue(H, GetValue(V));
    else if (Index == H && GetValue(V) > GetValue(H))
      StoreValue(V, GetValue(H));
  }
  inherited::ValueChanged(Index);
}

void TPXEQChartValue::Publish(TPublisher<TPXEQChartValue>& P) {
  P.Float("High", &TPXEQChartValue::GetHigh, &TPXEQChartValue::SetHigh);
}

// ---- TPXEQChartValues ----

TPXEQChartValues::TPXEQChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
    : TPXBarChartValues(AOwner, CheckTypedValueClass(ValueClass, TPXEQChartValue::StaticClass())) {
  // FValueDim and FHighDim must stay 0 and 1: the value class reads its peak at index 1, and Add
  // passes its numbers in that order.
  FNumDimensions = 2;
  FValueDim = 0;
  FHighDim = 1;
}

TPXEQChartValue* TPXEQChartValues::Add(Double Value, Double High, const String& Caption, TColor Color) {
  // The list order is the dimension order, value first and peak second.
  return static_cast<TPXEQChartValue*>(TPXChartValues::Add({Value, High}, Caption, Color));
}

void TPXEQChartValues::ResetHigh() {
  for (Integer I = 0; I < GetCount(); ++I) GetItem(I)->ResetHigh();
}

// The category axis gets half a step beyond the last index, because InternalDraw centres bars on
// whole indexes. With seven values the last index is 6 and the axis ends at 6.5, which leaves room
// for a bar reaching 6.475 at the default size of 95 percent. The category dimension is 0 for
// vertical bars and 1 for horizontal ones.
Double TPXEQChartValues::GetAxisMaximum(Integer Dim) {
  auto* Chart = dynamic_cast<TPXEQChart*>(Owner());
  if (!Chart) return inherited::GetAxisMaximum(Dim);
  const Integer CategoryDim = Chart->IsVerticalBars() ? 0 : 1;
  // The dimension past the two numbers answers the last index.
  if (Dim == CategoryDim) return TPXChartValues::GetAxisMaximum(2) + 0.5;
  return Chart->GetMax();
}

Double TPXEQChartValues::GetAxisMinimum(Integer Dim) {
  auto* Chart = dynamic_cast<TPXEQChart*>(Owner());
  if (!Chart) return inherited::GetAxisMinimum(Dim);
  const Integer CategoryDim = Chart->IsVerticalBars() ? 0 : 1;
  // The same half step in front of the first bar, which would otherwise be cut in the middle.
  if (Dim == CategoryDim) return TPXChartValues::GetAxisMinimum(2) - 0.5;
  return Chart->GetMin();
}

// ---- TPXEQChart: settings ----

void TPXEQChart::InitializeChart() {
  // The inherited settings come first so that the ones below, such as the bar size, replace them.
  // These numbers are repeated as defaults in Publish, and the two lists have to agree.
  inherited::InitializeChart();
  FSpacing = 10;
  FSubdivisions = 20;
  FMaxColor = 0x00FF00;
  FMinColor = 0x0000FF;
  FMin = 0;
  FMax = 100;
  FEQOptions = TEQOptions{TEQOption::eoColorSteps, TEQOption::eoPeakMark};
  FBarSizePct = 95;
}

TPXChartValues* TPXEQChart::CreateChartValues() {
  return TPXEQChartValues::Create(this, TPXEQChartValue::StaticClass());
}

void TPXEQChart::SetStyle(TEQChartStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TPXEQChart::SetSubdivisions(Integer Value) {
  if (Value == FSubdivisions) return;
  // GetBarRect and DrawEQBar both divide by this number, so it must not reach 0.
  FSubdivisions = Max(Value, 1);
  Changed();
}

void TPXEQChart::SetSpacing(Integer Value) {
  if (Value == FSpacing) return;
  // Spacing is a percentage of one segment's step, not pixels: 10 leaves a tenth of the step dark.
  FSpacing = Max(Value, 0);
  Changed();
}

void TPXEQChart::SetMax(Double Value) {
  if (Value == FMax) return;
  FMax = Value;
  // Min moves along so the scale never turns upside down. Setting Max to -5 on a scale of 0 to 100
  // gives -5 to -5, which HasScale reports as empty, and no segments are drawn.
  if (FMin > Value) FMin = Value;
  Changed();
}

void TPXEQChart::SetMin(Double Value) {
  if (Value == FMin) return;
  FMin = Value;
  if (Value > FMax) FMax = Value;
  Changed();
}

void TPXEQChart::SetMaxColor(TColor Value) {
  if (Value == FMaxColor) return;
  FMaxColor = Value;
  Changed();
}

void TPXEQChart::SetMinColor(TColor Value) {
  if (Value == FMinColor) return;
  FMinColor = Value;
  Changed();
}

void TPXEQChart::SetEQOptions(TEQOptions Value) {
  if (Value == FEQOptions) return;
  FEQOptions = Value;
  Changed();
}

void TPXEQChart::Assign(TPersistent* Source) {
  // The fields are copied directly, without the setters' limits or a Changed call per field. A
  // source of another class skips this block and goes straight to the inherited Assign.
  if (auto* Src = dynamic_cast<TPXEQChart*>(Source)) {
    FStyle = Src->FStyle;
    FOrientation = Src->FOrientation;
    FSubdivisions = Src->FSubdivisions;
    FSpacing = Src->FSpacing;
    FMax = Src->FMax;
    FMin = Src->FMin;
    FMaxColor = Src->FMaxColor;
    FMinColor = Src->FMinColor;
    FEQOptions = Src->FEQOptions;
  }
  inherited::Assign(Source);
}

// ---- drawing ----

void TPXEQChart::SetCanvasResources(TCanvas* Canvas, TPXChartValue* Value, bool ScaleFont, bool ScalePen) {
  TPXCustomChart::SetCanvasResources(Canvas, FBrush.get(), FPen.get(), FFont.get(), ScaleFont, ScalePen);
  // Without a value the chart's own brush stays, and a selected value keeps the resources
  // SetSelectionResources has just set.
  if (!Value || SetSelectionResources(Canvas, Value, ScalePen)) return;
  Canvas->GetBrush()->SetColor(FOptions.Contains(TChartOption::coValueColors) ? Value->GetColor() : FMaxColor);
}

TRect TPXEQChart::GetBarRect(const TRect& ARect, TPXChartValue* Value, TPXCustomChart* PrevChart, Double HalfWidth,
                             Double Origin, Double Offset) {
  // The inherited rectangle spans the whole bar; for the single-segment style it is cut to the
  // segment at the value end. With a plot 200 pixels high and 20 subdivisions a segment is 10
  // pixels, so a bar of 73 pixels keeps its top 3. Without clipping the top then moves up to make
  // the full 10.
  TRect R = inherited::GetBarRect(ARect, Value, PrevChart, HalfWidth, Origin, Offset);
  if (FStyle != TEQChartStyle::eqSingleSegment) return R;
  const bool Clip = FEQOptions.Contains(TEQOption::eoClipLastSegment);
  if (IsVerticalBars()) {
    const Integer S = ARect.Height() / FSubdivisions;
    // A plot with fewer pixels than subdivisions gives a segment size of 0, and the remainder
    // below would divide by zero.
    if (S == 0) return R;
    R.Bottom = R.Top + R.Height() % S;
    if (!Clip) R.Top = R.Bottom - S;
  } else {
    const Integer S = ARect.Width() / FSubdivisions;
    if (S == 0) return R;
    R.Left = R.Right - R.Width() % S;
    if (!Clip) R.Right = R.Left + S;
  }
  return R;
}

void TPXEQChart::DrawEQBar(TCanvas* Canvas, TRect& R, TRect& ARect, Double Value, TColor Color, Single Opacity) {
  (void)Opacity;
  // A scale without extent has a step of 0, so there is nothing to light.
  if (!HasScale()) return;
  TBrush* Brush = Canvas->GetBrush();
  const bool Steps = FEQOptions.Contains(TEQOption::eoColorSteps);
  // Colour steps on the RGB of the colours (system colours resolved first).
  Integer D[3] = {0, 0, 0};
  if (Steps) {
    const TColor From = ColorToDrawRGB(FMinColor);
    const TColor To = ColorToDrawRGB(FOptions.Contains(TChartOption::coValueColors) ? Color : FMaxColor);
    // Each channel gets its own whole-number decrement, negative when the channel has to rise.
    // From 0x0000FF to 0x00FF00 in 20 subdivisions the low byte changes by 12 down and the next by
    // 12 up. The division truncates, so the twentieth segment has a low byte of 255 - 19 * 12 =
    // 27, not 0.
    for (Integer C = 0; C < 3; ++C)
      D[C] = ((static_cast<Integer>(From >> (8 * C)) & 0xFF) - (static_cast<Integer>(To >> (8 * C)) & 0xFF)) /
             FSubdivisions;
    Brush->SetColor(From);
  }
  TPXChartAxis* HAxis = FHorizontalAxis;
  TPXChartAxis* VAxis = FVerticalAxis;
  const Double Step = (FMax - FMin) / FSubdivisions;
  // The offset shifts pixel positions only; the comparisons with Value below stay on the unshifted
  // scale.
  const Double Off = GetAdjOffsetVertical();
  const bool Vertical = IsVerticalBars();
  Double V = FMin;
  for (Integer K = 0; K < FSubdivisions; ++K) {
    // On a scale of 0 to 100 with 20 subdivisions and spacing 10, the step is 5 and a segment
    // covers 4.5. Clipping shortens the segment holding the value: at 52 it runs from 50 to 52
    // instead of 54.5.
    Double End = V + Step * (100 - FSpacing) / 100;
    if (FEQOptions.Contains(TEQOption::eoClipLastSegment) && Value < End) End = Value;
    // The segmented style fills as it goes; the single-segment style waits for the step that
    // contains the value.
    if (FStyle == TEQChartStyle::eqSegmented || Value < V + Step) {
      // A segment end that meets the next segment's start is pulled back a pixel.
      if (Vertical) {
        R.Bottom = VAxis->AxisToPixel(V + Off, ARect);
        R.Top = VAxis->AxisToPixel(End + Off, ARect);
        if (R.Top == VAxis->AxisToPixel(V + Off + Step, ARect)) R.Top += 1;
      } else {
        R.Left = HAxis->AxisToPixel(V + Off, ARect);
        R.Right = HAxis->AxisToPixel(End + Off, ARect);
        if (R.Right == HAxis->AxisToPixel(V + Off + Step, ARect)) R.Right -= 1;
      }
      Canvas->FillRect(R);
    }
    V += Step;
    // Tested after drawing, so the segment the value falls in is lit too: 52 lights eleven
    // segments, those starting at 0 to 50.
    if (Value < V) break;
    if (Steps) {
      // The brush itself carries the running colour from one segment to the next.
      const TColor C = ColorToDrawRGB(Brush->GetColor());
      TColor Next = 0;
      for (Integer I = 0; I < 3; ++I) {
        // The clamp keeps a channel from spilling into its neighbours when the bytes are put
        // together.
        const Integer Byte_ = EnsureRange((static_cast<Integer>(C >> (8 * I)) & 0xFF) - D[I], 0, 255);
        Next |= static_cast<TColor>(Byte_) << (8 * I);
      }
      Brush->SetColor(Next);
    }
  }
}

// The brush must hold the bar's full colour on entry, since the mark's colour is mixed from it by
// the peak's place on the scale: a peak of 80 on 0 to 100 gives 0.8. The HasScale test also
// protects that division. R supplies the edges across the bar, and the edges along the value axis
// are replaced.
void TPXEQChart::DrawHighMark(TCanvas* Canvas, const TRect& R, const TRect& ARect, Double High) {
  if (!HasScale()) return;
  TBrush* Brush = Canvas->GetBrush();
  Brush->SetColor(InterpolateColor(FMinColor, Brush->GetColor(), (High - FMin) / (FMax - FMin)));
  TRect M = R;
  if (IsVerticalBars()) {
    M.Top = FVerticalAxis->AxisToPixel(High, ARect);
    M.Bottom = M.Top + 1;
  } else {
    M.Left = FHorizontalAxis->AxisToPixel(High, ARect);
    M.Right = M.Left + 1;
  }
  Canvas->FillRect(M);
}

void TPXEQChart::DrawBar(TCanvas* Canvas, TRect& R, TRect& ARect, TPXChartValue* Value) {
  bool DefaultDraw = true;
  // The handler runs before any drawing and may take it over. With a shadow it is called twice for
  // an item, once per pass. Clearing DefaultDraw skips the bar only; InternalDraw still adds the
  // peak mark and the label.
  if (OnCustomDrawValue) OnCustomDrawValue(this, Canvas, R, dynamic_cast<TPXBarChartValue*>(Value), DefaultDraw);
  if (!DefaultDraw) return;
  const Single Opacity = FOpacity * Value->GetOpacity();
  const Double V = Value->GetDefValue();
  switch (FStyle) {
    case TEQChartStyle::eqSegmented:
    case TEQChartStyle::eqSingleSegment:
      DrawEQBar(Canvas, R, ARect, V, Value->GetSelected() ? FSelectionColor : Value->GetColor(), Opacity);
      return;
    case TEQChartStyle::eqContinuous:
      if (FEQOptions.Contains(TEQOption::eoColorSteps)) {
        if (!HasScale()) return;
        // The brush colour stands for the top of the scale, so a value of 50 on 0 to 100 ends its
        // ramp halfway between MinColor and that colour.
        const TColor C = InterpolateColor(FMinColor, Canvas->GetBrush()->GetColor(), (V - FMin) / (FMax - FMin));
        // The ramp runs from MinColor at the bar's base to C at its value end.
        const bool MinFirst = IsVerticalBars() ? FVerticalAxis->GetOptions().Contains(TAxisOption::aoInverted)
                                               : !FHorizontalAxis->GetOptions().Contains(TAxisOption::aoInverted);
        const std::vector<TColor> Colors = MinFirst ? std::vector<TColor>{FMinColor, C} : std::vector<TColor>{C, FMinColor};
        LineGradient(Canvas, R, Colors, 1, static_cast<Integer>(FOrientation), Opacity);
      } else {
        DrawShape(Canvas, R, static_cast<TGraphic*>(nullptr), TPXShapeStyle::ssRectangle, true, clBtnHighlight,
                  clBtnShadow, 3, Opacity);
      }
      return;
    default:
      return;
  }
}

void TPXEQChart::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  TPXEQChartValues* Values = GetValues();
  if (Values->GetCount() == 0 || !FHorizontalAxis || !FVerticalAxis) return;
  SetCanvasResources(Canvas, nullptr, true, true);
  DoUpdateAxisInfo(GetCategoryAxis());
  const Double Origin = GetAdjOrigin();
  const Double U = CategoryStep(ARect, 1.0);
  // The bar's thickness in pixels, while H below is half of it in axis units: at 95 percent a
  // category step of 40 pixels gives 38, and H is 0.475 on either side of the index.
  FBarSize = std::abs(CanvasRound(U * FBarSizePct / 100.0));
  const Double H = FBarSizePct / 200.0;
  const Double Off = GetAdjOffsetVertical();
  // Grouped bars start at the origin; ungrouped horizontal bars at 0, as the bar chart's.
  const bool Grouped = FGroupStyle != TPXGroupStyle::gsNone;
  const Double Base = Grouped || IsVerticalBars() ? Origin + Off : Off;
  const Double Lift = Grouped ? Origin + Off : Off;
  auto X = [&](Double V) { return FHorizontalAxis->AxisToPixel(V, ARect); };
  auto Y = [&](Double V) { return FVerticalAxis->AxisToPixel(V, ARect); };
  TPXChartShadow* Shadow = WantsShadow() ? FPanel->GetChartShadow() : nullptr;
  const bool Labels = FOptions.Contains(TChartOption::coValueLabels);
  const Integer Last = DrawLast();
  for (Integer I = DrawFirst(); I <= Last; ++I) {
    TPXEQChartValue* Item = Values->GetItem(I);
    if (!Item->GetVisible() || Item->GetOpacity() == 0) continue;
    const Double V = Item->GetDefValue();
    // The first corner lies at the value and the second at the base, so a side can come out
    // negative; the scaling below therefore takes absolute sizes. DrawEQBar recomputes the edges
    // along the value axis, while the continuous style uses this rectangle as it is.
    TRect R = IsVerticalBars() ? TRect(X(I - H), Y(Lift + V), X(I + H), Y(Base))
                               : TRect(X(Lift + V), Y(I - H), X(Base), Y(I + H));
    if (const Single S = Item->GetScale(); S != 1)
      R = ScaleRect(R, std::abs(R.Width()) * (S - 1.0), std::abs(R.Height()) * (S - 1.0));
    TRect Plot = ARect;
    if (Shadow) {
      // No colour steps in the shadow.
      const TEQOptions Kept = FEQOptions;
      // The option is switched off in the field itself, not through SetEQOptions, which would call
      // Changed in the middle of drawing. The guard puts it back at the end of this block, also
      // after an exception, so the bar proper has its steps again.
      auto Restore = Finally([&] { FEQOptions = Kept; });
      FEQOptions.Exclude(TEQOption::eoColorSteps);
      TPXCustomChart::SetCanvasResources(Canvas, Shadow->GetBrush(), Shadow->GetPen(), nullptr, true, true);
      TRect S = Shadow->ShadowRect(R, false, Canvas);
      // The shadow goes first so that the bar covers it.
      DrawBar(Canvas, S, Plot, Item);
      R = Shadow->NonShadowRect(R, false, Canvas);
    }
    // Reloads the brush and pen, which the shadow pass or the previous item has changed.
    SetCanvasResources(Canvas, Item, true, true);
    DrawBar(Canvas, R, Plot, Item);
    if (FEQOptions.Contains(TEQOption::eoPeakMark)) {
      // DrawEQBar leaves the brush at its last step colour, and DrawHighMark needs the full colour
      // to mix from.
      Canvas->GetBrush()->SetColor(FOptions.Contains(TChartOption::coValueColors) ? Item->GetColor() : GetColor());
      DrawHighMark(Canvas, R, Plot, Item->GetHigh());
    }
    if (Labels) {
      const String Text = FormatValue(Item, FValueLabelStyle);
      // R now holds what DrawBar left, for segmented bars the last segment drawn, so the label
      // follows the lit end of the bar. The box is made one text line high, widened to suit the
      // category step, then moved off the bar by the size of a "W".
      R.Bottom = R.Top + Canvas->TextHeight(Text);
      R = PXInflateRect(R, CanvasTrunc(U / 2 - 2), 0);
      const Integer W = Canvas->TextHeight("W");
      R = IsVerticalBars() ? OffsetRect(R, 0, -W) : OffsetRect(R, Canvas->TextWidth("W"), CanvasDiv(W, 2));
      const TPoint C = CanvasCenterPoint(R);
      DrawLabel(Canvas, Item, C.X, C.Y);
    }
  }
}

void TPXEQChart::DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) {
  if (!Canvas) throw EArgumentException("DrawGlyph needs a canvas");
  if (!Value) throw EArgumentException("DrawGlyph needs a value");
  std::unique_ptr<TBrush> Brush;
  std::unique_ptr<TPen> Pen;
  std::unique_ptr<TFont> Font;
  SaveCanvasResources(Canvas, Brush, Pen, Font);
  // Set up before the canvas is changed, so the caller's brush, pen and font return even if
  // drawing throws.
  auto Restore = Finally([&] {
    TPXCustomChart::SetCanvasResources(Canvas, Brush.get(), Pen.get(), Font.get(), false, false);
  });
  SetCanvasResources(Canvas, Value, false, false);
  if (FStyle == TEQChartStyle::eqContinuous) {
    // Copies, because DrawBar takes both rectangles by reference and may change them.
    TRect R = ARect, R2 = ARect;
    DrawBar(Canvas, R, R2, Value);
  } else {
    // Replaces a selection colour set above, so the glyph of a selected value keeps its normal
    // colour.
    Canvas->GetBrush()->SetColor(FOptions.Contains(TChartOption::coValueColors) ? Value->GetColor() : FMaxColor);
    inherited::DrawGlyph(Canvas, Value, ARect);
  }
}

void TPXEQChart::CreatePreviewValues() {
  // While the chart is loading, its values come from the stream, and samples would mix with them.
  // Otherwise seven are added to whatever is already there.
  if (GetComponentState().Contains(TComponentStateItem::csLoading)) return;
  for (Integer I = 0; I < 7; ++I) GetValues()->Add(static_cast<Double>(Random(100)));
}

void TPXEQChart::Publish(TPublisher<TPXEQChart>& P) {
  using C = TPXEQChart;
  P.Int("BarSizePct", &C::GetBarSizePct, &C::SetBarSizePct).Default(95);
  P.Bool("UseOrigin", &C::GetUseOrigin, &C::SetUseOrigin).Default(true);
  P.Event("OnCustomDrawValue", static_cast<TPXBarChartValueDrawEvent C::*>(&C::OnCustomDrawValue));
  P.Enum("Orientation", &C::GetOrientation, &C::SetOrientation, BarOrientationInfo())
      .Default(TBarOrientation::boVertical);
  P.Set("EQOptions", &C::GetEQOptions, &C::SetEQOptions, EQOptionInfo())
      .Default(TEQOptions{TEQOption::eoColorSteps, TEQOption::eoPeakMark});
  P.Enum("Style", &C::GetStyle, &C::SetStyle, EQChartStyleInfo()).Default(TEQChartStyle::eqSegmented);
  P.Float("Max", &C::GetMax, &C::SetMax).Default(100.0);
  P.Color("MaxColor", &C::GetMaxColor, &C::SetMaxColor).Default(0x00FF00);
  P.Float("Min", &C::GetMin, &C::SetMin).Default(0.0);
  P.Color("MinColor", &C::GetMinColor, &C::SetMinColor).Default(0x0000FF);
  P.Int("Spacing", &C::GetSpacing, &C::SetSpacing).Default(10);
  P.Int("Subdivisions", &C::GetSubdivisions, &C::SetSubdivisions).Default(20);
  PublishChartValues(P);
}

}  // namespace px
