/*
 * Stores price candles as six numbers per value (X, Average, High, Low, Close, Open, in that
 * order) and paints each as a body between Open and Close with marks out to High and Low. The Add
 * overloads fill in missing numbers and pass them on to the longest one, which widens High and Low
 * before storing. Drawing asks each value whether it rises and takes brush, pen and bar style from
 * one of two shape objects owned by the chart. The canvas must be prepared for a value before its
 * bar is drawn, since the bar drawing uses the brush already set there.
 */
#include "Comps/Chart/charts/PXCandleStickChart.h"

#include <cmath>

#include "Comps/VclCommon/PXGraphics.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/DateUtils.h"
#include "Platform/Rtl/Events.h"
#include "Platform/Rtl/Math.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXCandleStickChartValue)
PX_IMPLEMENT_CLASS(TPXCandleStickChartValues)
PX_IMPLEMENT_CLASS(TPXCandleStickGraphic)
PX_IMPLEMENT_CLASS(TPXCandleStickChart)

namespace {
// TColor holds red in its low byte, so these are green and red. Both the creation code and
// FindPartDefault read them and have to agree.
constexpr TColor UpColor = 0x008000;
constexpr TColor DownColor = 0x0000FF;
}  // namespace

// ---- TPXCandleStickChartValue ----

TPXCandleStickChartValue::TPXCandleStickChartValue(TCollection* Collection)
    : TPXHighLowAverageChartValue(Collection) {
  // Close and Open sit at indexes 4 and 5, so a value without a chart collection needs six slots
  // of its own before either can be read or set.
  if (!ChartValuesOf(Collection)) SetValueCount(6);
}

// Null when the value is not held by a candle collection.
TPXCandleStickChartValues* TPXCandleStickChartValue::GetCollection() const {
  return dynamic_cast<TPXCandleStickChartValues*>(TPXChartValue::GetCollection());
}

// Stores a price and stretches High or Low to contain it, all before the single ValueChanged, so a
// listener finds the candle consistent. With High 20 and Low 10, a Close of 25 makes High 25;
// setting it back to 15 leaves High at 25.
void TPXCandleStickChartValue::SetPrice(Integer Dim, Double Value) {
  if (Value == GetValue(Dim)) return;
  StoreValue(Dim, Value);
  // During reading, High and Low come from the stream too, and widening against half-loaded
  // numbers could spoil them.
  if (!Reading()) {
    if (Value > GetHigh()) StoreValue(2, Value);
    if (GetLow() > Value) StoreValue(3, Value);
  }
  ValueChanged(Dim);
}

void TPXCandleStickChartValue::SetClose(Double Value) { SetPrice(4, Value); }
void TPXCandleStickChartValue::SetOpen(Double Value) { SetPrice(5, Value); }

void TPXCandleStickChartValue::Publish(TPublisher<TPXCandleStickChartValue>& P) {
  using C = TPXCandleStickChartValue;
  P.Float("Close", &C::GetClose, &C::SetClose);
  P.Float("Open", &C::GetOpen, &C::SetOpen);
}

// ---- TPXCandleStickChartValues ----

TPXCandleStickChartValues::TPXCandleStickChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
    : TPXHighLowAverageChartValues(AOwner, CheckTypedValueClass(ValueClass, TPXCandleStickChartValue::StaticClass())) {
  // Has to match the number of entries passed to TPXChartValues::Add and the slot count of a
  // free-standing value.
  FNumDimensions = 6;
}

TPXCandleStickChartValue* TPXCandleStickChartValues::Add(Double Close, const String& Caption, TColor Color) {
  // An empty collection has no largest X to continue from, so numbering starts at 1.
  if (GetCount() == 0) return Add(1, Close, Close, Close, Close, Close, Caption, Color);
  return Add(GetMaxValue(0) + 1, Close, Close, Close, Caption, Color);
}

TPXCandleStickChartValue* TPXCandleStickChartValues::Add(Double X, Double Close, Double High, Double Low,
                                                         const String& Caption, TColor Color) {
  const Double Open = GetCount() == 0 ? Close : GetItem(GetCount() - 1)->GetClose();
  return Add(X, Open, Close, High, Low, Caption, Color);
}

TPXCandleStickChartValue* TPXCandleStickChartValues::Add(Double X, Double Open, Double Close, Double High,
                                                         Double Low, const String& Caption, TColor Color) {
  // The average is taken from High and Low as passed, before the next overload widens them. After
  // a close of 10, a plain Add of 12 arrives with High = Low = 12 and so gets Average 12, while
  // Low then widens to 10.
  return Add(X, Open, Close, High, Low, Low + (High - Low) / 2, Caption, Color);
}

TPXCandleStickChartValue* TPXCandleStickChartValues::Add(Double X, Double Open, Double Close, Double High,
                                                         Double Low, Double Average, const String& Caption,
                                                         TColor Color) {
  if (Max(Open, Close) > High) High = Max(Open, Close);
  if (Low > Min(Open, Close)) Low = Min(Open, Close);
  // The list follows the storage order of the dimensions, not the parameter order: Close comes
  // before Open here. Swapping them would turn rising candles into falling ones.
  return static_cast<TPXCandleStickChartValue*>(
      TPXChartValues::Add({X, Average, High, Low, Close, Open}, Caption, Color));
}

// ---- TPXCandleStickGraphic ----

void TPXCandleStickGraphic::Initialize() {
  inherited::Initialize();
  FStyle = TBarChartStyle::brRectangle;
}

void TPXCandleStickGraphic::SetStyle(TBarChartStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TPXCandleStickGraphic::Assign(TPersistent* Source) {
  // The style is copied first, so a change report made by the inherited part already finds it in
  // place.
  if (auto* Src = dynamic_cast<TPXCandleStickGraphic*>(Source)) FStyle = Src->FStyle;
  inherited::Assign(Source);
}

void TPXCandleStickGraphic::Publish(TPublisher<TPXCandleStickGraphic>& P) {
  using C = TPXCandleStickGraphic;
  P.Object("Brush", &C::GetBrush);
  P.Object("Pen", &C::GetPen);
  P.Enum("Style", &C::GetStyle, &C::SetStyle, BarChartStyleInfo()).Default(TBarChartStyle::brRectangle);
}

// ---- TPXCandleStickChart ----

void TPXCandleStickChart::InitializeChart() {
  inherited::InitializeChart();
  FDownShape.reset(TPXCandleStickGraphic::Create());
  // The colours are set before InitializeChangeEvents attaches the shapes' handlers.
  FDownShape->GetBrush()->SetColor(DownColor);
  FUpShape.reset(TPXCandleStickGraphic::Create());
  FUpShape->GetBrush()->SetColor(UpColor);
  FStyle = static_cast<THighLowAverageStyle>(TCandleStickStyle::cdWicks);
  // Candles take their colour from the up or down shape, not from the value.
  FOptions.Exclude(TChartOption::coValueColors);
}

void TPXCandleStickChart::InitializeChangeEvents() {
  inherited::InitializeChangeEvents();
  auto Report = [this](TObject* Sender) { SenderChanged(Sender); };
  FDownShape->OnChange = Report;
  FUpShape->OnChange = Report;
}

TPXChartValues* TPXCandleStickChart::CreateChartValues() {
  return TPXCandleStickChartValues::Create(this, TPXCandleStickChartValue::StaticClass());
}

// Answers with the colours given at creation, by the property's full path. If the two differed, a
// shape left at its creation colour would no longer count as default.
bool TPXCandleStickChart::FindPartDefault(const String& Path, TPropDefault& Default) {
  auto Answer = [&Default](TColor Value) {
    Default.Ord = Value;
    Default.Float = Value;
    return true;
  };
  if (Path == "UpShape.Brush.Color") return Answer(UpColor);
  if (Path == "DownShape.Brush.Color") return Answer(DownColor);
  return inherited::FindPartDefault(Path, Default);
}

void TPXCandleStickChart::SetCandleStickStyle(TCandleStickStyle Value) {
  if (Value == GetCandleStickStyle()) return;
  SetStyle(static_cast<THighLowAverageStyle>(Value));
  Changed();
}

void TPXCandleStickChart::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TPXCandleStickChart*>(Source)) {
    // Contents are copied into this chart's own shapes, so two charts never share one.
    FUpShape->Assign(Src->FUpShape.get());
    FDownShape->Assign(Src->FDownShape.get());
  }
  inherited::Assign(Source);
}

// A value that closes where it opened gets the down shape.
TPXCandleStickGraphic* TPXCandleStickChart::ShapeOf(TPXChartValue* Value) const {
  return ValueAs<TPXCandleStickChartValue>(Value)->IsRising() ? FUpShape.get() : FDownShape.get();
}

bool TPXCandleStickChart::SameResources(TPXChartValue* A, TPXChartValue* B) {
  // Each direction has a single shape object, so comparing pointers compares directions.
  return ShapeOf(A) == ShapeOf(B) && inherited::SameResources(A, B);
}

void TPXCandleStickChart::SwitchResources(TCanvas* Canvas, TPXChartValue* From, TPXChartValue* To) {
  (void)From;
  TPXCandleStickGraphic* Shape = ShapeOf(To);
  // Calls the base chart's version directly to put the shape's brush and pen in place; the null
  // font leaves the current one alone.
  TPXCustomChart::SetCanvasResources(Canvas, Shape->GetBrush(), Shape->GetPen(), nullptr, true, true);
  if (FOptions.Contains(TChartOption::coValueColors)) Canvas->GetBrush()->SetColor(To->GetColor());
}

TColor TPXCandleStickChart::GetColor(TPXChartValue* Value) {
  TPXCandleStickGraphic* Shape = Value ? ShapeOf(Value) : nullptr;
  // Also covers a null value and calls made before the shapes exist.
  if (!Shape || FOptions.Contains(TChartOption::coValueColors)) return inherited::GetColor(Value);
  return Shape->GetBrush()->GetColor();
}

TBarChartStyle TPXCandleStickChart::GetBarStyle(TPXChartValue* Value) {
  auto* V = ValueAs<TPXCandleStickChartValue>(Value);
  // A value with its own style overrides the shape; the chart's bar style serves only while the
  // shapes do not exist.
  if (!V->GetParentStyle()) return V->GetStyle();
  // The shape straight from the typed value: ShapeOf would check the class again.
  TPXCandleStickGraphic* Shape = (V->IsRising() ? FUpShape : FDownShape).get();
  return Shape ? Shape->GetStyle() : FBarStyle;
}

void TPXCandleStickChart::SetCanvasResources(TCanvas* Canvas, TPXChartValue* Value, bool ScaleFont, bool ScalePen) {
  TPXCandleStickGraphic* Shape = Value ? ShapeOf(Value) : nullptr;
  if (!Shape) {
    inherited::SetCanvasResources(Canvas, nullptr, true, true);
    return;
  }
  TPXCustomChart::SetCanvasResources(Canvas, Shape->GetBrush(), Shape->GetPen(), FFont.get(), ScaleFont, ScalePen);
  // Selection wins: once it has set the canvas, the per-value colour must not overwrite it.
  if (SetSelectionResources(Canvas, Value, ScalePen)) return;
  if (FOptions.Contains(TChartOption::coValueColors)) Canvas->GetBrush()->SetColor(Value->GetColor());
}

// Style numbers 0 to 7 split in two: the remainder by 4 picks the form (body, body with wicks,
// wicks with caps, lines only) and 4 or more adds the average mark. Style 6 is thus a capped
// candle with an average.
void TPXCandleStickChart::DrawHLABar(TCanvas* Canvas, const TRect& ARect, TPXChartValue* Value, bool Shadow) {
  auto* V = ValueAs<TPXCandleStickChartValue>(Value);
  const auto S = static_cast<Integer>(FStyle);
  if (S > 7) return;
  TPen* Pen = Canvas->GetPen();
  const TColor OldPen = Pen->GetColor();
  const bool LinesOnly = S % 4 == 3;
  auto Restore = Finally([&] {
    if (LinesOnly) Pen->SetColor(OldPen);
  });
  // Without a body there is no filled area to show the candle's colour, so the lines borrow it
  // from the brush. The pen is put back on every exit.
  if (LinesOnly) Pen->SetColor(Canvas->GetBrush()->GetColor());
  const TRect R = FixRect(ARect);
  const Integer L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  // Drawn first so that the body covers it.
  if (S >= 4) DrawAverageLine(Canvas, R, V, THighLowAverageStyle::hlLine, Shadow);
  // Pixels of the higher (P) and the lower (Q) of Open and Close along the span.
  const Double Hi = V->GetHigh(), Lo = V->GetLow();
  const Double Upper = Max(V->GetOpen(), V->GetClose()), Lower = Min(V->GetOpen(), V->GetClose());
  const bool Vertical = IsVerticalBars();
  Integer P, Q;
  // A flat candle has no price span to divide by; both edges fall on the High side.
  if (Hi == Lo) {
    P = Q = Vertical ? T : Rt;
  } else if (Vertical) {
    const Double H = PXRectHeight(R);
    // Pixels grow downwards while prices grow upwards, so distances are measured from High. With
    // top 100, height 200, High 20, Low 10, Open 12 and Close 18, P is 140 and Q is 260.
    P = T + CanvasRound(H * (Hi - Upper) / (Hi - Lo));
    Q = T + CanvasRound(H * (Hi - Lower) / (Hi - Lo));
  } else {
    const Double W = PXRectWidth(R);
    // Horizontal bars have High at the right edge, so the distance is subtracted.
    P = Rt - CanvasRound(W * (Hi - Upper) / (Hi - Lo));
    Q = Rt - CanvasRound(W * (Hi - Lower) / (Hi - Lo));
  }
  // A falling candle's body goes to the bar drawing with its value-axis edges swapped.
  const bool Rising = V->IsRising();
  const TRect Body = Vertical ? (Rising ? TRect(L, P, Rt, Q) : TRect(L, Q, Rt, P))
                              : (Rising ? TRect(Q, T, P, B) : TRect(P, T, Q, B));
  const TVclCanvasHelper Line(Canvas);
  const Integer Kind = S % 4;
  if (Kind == 0) {
    DrawBar(Canvas, Body, V);
  } else if (Kind == 1 || Kind == 2) {
    DrawBar(Canvas, Body, V);
    // Puts the swapped edges of a falling body back in order; otherwise each wick would run
    // through the body to its far edge.
    const TRect N = FixRect(Body);
    const bool Caps = Kind == 2;
    if (Vertical) {
      const Integer M = L + CanvasDiv(Rt - L, 2);
      if (Caps) Line.DrawLine(L, T, Rt, T);
      Line.DrawLine(M, T, M, N.Top);
      if (Caps) Line.DrawLine(L, B, Rt, B);
      Line.DrawLine(M, B, M, N.Bottom);
    } else {
      const Integer M = T + CanvasDiv(B - T, 2);
      if (Caps) Line.DrawLine(Rt, T, Rt, B);
      Line.DrawLine(Rt, M, N.Right, M);
      if (Caps) Line.DrawLine(L, T, L, B);
      Line.DrawLine(L, M, N.Left, M);
    }
  } else if (Vertical) {
    // No body here: one line spans High to Low, with half-width ticks at P and Q.
    const Integer M = L + CanvasDiv(Rt - L, 2);
    Line.DrawLine(M, T, M, B);
    Line.DrawLine(L, P, M, P);
    Line.DrawLine(M, Q, Rt, Q);
  } else {
    const Integer M = T + CanvasDiv(B - T, 2);
    Line.DrawLine(L, M, Rt, M);
    Line.DrawLine(P, T, P, M);
    Line.DrawLine(Q, B, Q, M);
  }
}

void TPXCandleStickChart::DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) {
  if (!Canvas) throw EArgumentException("DrawGlyph needs a canvas");
  if (!Value) throw EArgumentException("DrawGlyph needs a value");
  TBrush* Brush = Canvas->GetBrush();
  const TColor Old = Brush->GetColor();
  // Restores the brush colour even if drawing throws.
  auto Restore = Finally([&] { Brush->SetColor(Old); });
  Brush->SetColor(GetColor(Value));
  Canvas->Rectangle(ARect);
}

void TPXCandleStickChart::CreatePreviewValues() {
  // Sample values must not mix with those being loaded from a form.
  if (GetComponentState().Contains(TComponentStateItem::csLoading)) return;
  TPXCandleStickChartValues* Values = GetValues();
  auto Sin = [](Integer Degrees) { return std::sin(DegToRad(static_cast<Single>(Degrees))); };
  auto Cos = [](Integer Degrees) { return std::cos(DegToRad(static_cast<Single>(Degrees))); };
  TDateTime D = EncodeDate(2014, 10, 1);
  Double P = 100 * Sin(10) + 200;
  Values->Add(D, P - 5, P, P + 10 * Sin(10) + 30, P + 10 * Cos(10) - 30);
  for (Integer I = 2; I <= 31; ++I) {
    const Integer A = 10 * I;
    P = 100 * Sin(A) + 200;
    D = D + 1;
    const Word Day = DayOfWeek(D);
    if (Day == 6 || Day == 7) continue;
    const Double High = P + 10 * Sin(A) + 30, Low = P + 10 * Cos(A) - 30;
    // Opens at the close of the last value added, so skipped days leave no price jump between
    // candles.
    const Double Open = Values->GetItem(Values->GetCount() - 1)->GetClose();
    // Day is 1 to 5 here, which moves the average between one sixth and five sixths of the way
    // from Low to High.
    Values->Add(D, Open, P, High, Low, Low + (High - Low) * Day / 6);
  }
  // X holds day numbers, which are to be treated as dates.
  Values->SetIsDateTime(true);
}

void TPXCandleStickChart::Publish(TPublisher<TPXCandleStickChart>& P) {
  using C = TPXCandleStickChart;
  P.Enum("Style", &C::GetCandleStickStyle, &C::SetCandleStickStyle, CandleStickStyleInfo())
      .Default(TCandleStickStyle::cdWicks);
  // Created without per-value colours, so that is the default that decides.
  P.Set("Options", &C::GetOptions, [](C* O, TChartOptions V) { O->SetOptions(V); }, ChartOptionInfo())
      .Default(TChartOptions::FromMask(1814));
  // The shapes are published without setters, so properties are written into the objects the chart
  // already owns.
  P.Object("DownShape", &C::GetDownShape);
  P.Object("UpShape", &C::GetUpShape);
  PublishChartValues(P);
}

}  // namespace px
