// The axis grid: ticks, grid lines and the origin line of one axis.
#include "Comps/Chart/panel/PXChartAxisGrid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartAxisLayout.h"
#include "Comps/Chart/panel/PXChartAxisMapping.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/SysUtils.h"

namespace px {

// Paints the ticks, grid lines and origin line of one axis from values that the axis's layout has
// already stored in the grid. InternalDraw picks a start value, lets Layout turn the axis side
// into offsets, and hands each stretch to DrawSegment, which walks the major values downwards and
// hangs the minor marks below each. The axis must run its label pass and its axis-line pass first,
// because the step, the snapped start and the line depth come from them. DrawSegment reads the
// step from a field and positions through the shared mapping, so InternalDraw sets both before
// calling it.
PX_IMPLEMENT_CLASS(TPXAxisGrid)

namespace {

// Initialize assigns this set and Publish declares it as the default, so both follow a change made
// here.
constexpr TAxisDrawGridOptions DefaultDrawOptions = TAxisDrawGridOptions::FromMask(13);
constexpr TColor MinorGridColor = static_cast<TColor>(0xFF00000B);  // clInactiveBorder

// P moved by a tick or grid vector; lengths come from properties, so the sum saturates.
TPoint Offset(const TPoint& P, Integer DX, Integer DY) {
  // The addition is done in double because two large Integers, say 2000000000 each, would overflow
  // before SafeCoordInt could limit the result.
  return {SafeCoordInt(double(P.X) + DX), SafeCoordInt(double(P.Y) + DY)};
}

}  // namespace

TPXAxisGrid::~TPXAxisGrid() = default;

// Creates the four pens that InitializeEvents, Assign and the pen setters dereference without a
// null check, so it has to run before any of them.
void TPXAxisGrid::Initialize() {
  inherited::Initialize();
  FMinorTickCount = 3;
  FTickLength = 4;
  FDrawOptions = DefaultDrawOptions;
  FMinorTickLength = 2;
  FOriginPen.reset(TPen::Create());
  FGridPen.reset(TPen::Create());
  FGridPen->SetStyle(TPenStyle::psDot);
  FMinorGridPen.reset(TPen::Create());
  FMinorGridPen->SetColor(MinorGridColor);
  FTicksPen.reset(TPen::Create());
  FTicksPen->SetColor(clGray);
}

void TPXAxisGrid::InitializeEvents() {
  inherited::InitializeEvents();
  // The pen setters call no Changed() of their own; notification is left to these handlers.
  // Capturing this is sound because the grid owns the pens.
  for (TPen* P : {FOriginPen.get(), FGridPen.get(), FMinorGridPen.get(), FTicksPen.get()})
    P->OnChange = [this](TObject* Sender) { SenderChanged(Sender); };
}

// Each default has to equal the value a new grid starts with. The step, snapped start and line
// depth are left out, since the axis's layout rewrites them.
void TPXAxisGrid::Publish(TPublisher<TPXAxisGrid>& P) {
  P.Int("MinorTickCount", &TPXAxisGrid::GetMinorTickCount, &TPXAxisGrid::SetMinorTickCount).Default(3);
  P.Set("DrawOptions", &TPXAxisGrid::GetDrawOptions, &TPXAxisGrid::SetDrawOptions, AxisDrawGridOptionInfo())
      .Default(DefaultDrawOptions);
  P.Object("GridPen", &TPXAxisGrid::GetGridPen);
  P.Object("MinorGridPen", &TPXAxisGrid::GetMinorGridPen);
  P.Object("TicksPen", &TPXAxisGrid::GetTicksPen);
  P.Int("TickLength", &TPXAxisGrid::GetTickLength, &TPXAxisGrid::SetTickLength).Default(4);
  P.Int("MinorTickLength", &TPXAxisGrid::GetMinorTickLength, &TPXAxisGrid::SetMinorTickLength).Default(2);
  P.Int("InnerLength", &TPXAxisGrid::GetInnerLength, &TPXAxisGrid::SetInnerLength).Default(0);
  P.Float("Origin", &TPXAxisGrid::GetOrigin, &TPXAxisGrid::SetOrigin).Default(0.0);
  P.Object("OriginPen", &TPXAxisGrid::GetOriginPen);
  PublishOpacity(P);
  PublishVisible(P);
}

// Answers for the pen parts that Initialize sets explicitly; a new pen style or colour there needs
// a matching branch here.
bool TPXAxisGrid::FindPartDefault(const String& Path, TPropDefault& Default) {
  if (Path == "GridPen.Style") {
    Default.Ord = static_cast<Int64>(TPenStyle::psDot);
    return true;
  }
  if (Path == "MinorGridPen.Color") {
    Default.Ord = MinorGridColor;
    return true;
  }
  if (Path == "TicksPen.Color") {
    Default.Ord = clGray;
    return true;
  }
  return inherited::FindPartDefault(Path, Default);
}

// Fields are written directly, so no setter raises Changed() for a half-copied grid. The layout
// results are not taken over, since they belong to the source's own axis. A source of another
// class goes straight to the inherited method.
void TPXAxisGrid::Assign(TPersistent* Source) {
  if (auto* G = dynamic_cast<TPXAxisGrid*>(Source)) {
    FMinorTickCount = G->FMinorTickCount;
    FDrawOptions = G->FDrawOptions;
    FInnerLength = G->FInnerLength;
    FTickLength = G->FTickLength;
    FMinorTickLength = G->FMinorTickLength;
    FMinorGridPen->Assign(G->FMinorGridPen.get());
    FGridPen->Assign(G->FGridPen.get());
    FTicksPen->Assign(G->FTicksPen.get());
  }
  inherited::Assign(Source);
}

// ---- setters ----

namespace {
// Stores a length or count (negative as 0); true when the stored value changed.
bool StoreNonNegative(Integer& Field, Integer Value) {
  // Clamping comes before the comparison, so setting -5 on a stored 0 counts as no change and
  // raises no Changed().
  Value = std::max(Value, 0);
  if (Value == Field) return false;
  Field = Value;
  return true;
}
}  // namespace

void TPXAxisGrid::SetMinorTickCount(Integer Value) {
  if (StoreNonNegative(FMinorTickCount, Value)) Changed();
}

void TPXAxisGrid::SetInnerLength(Integer Value) {
  if (StoreNonNegative(FInnerLength, Value)) Changed();
}

void TPXAxisGrid::SetTickLength(Integer Value) {
  if (StoreNonNegative(FTickLength, Value)) Changed();
}

void TPXAxisGrid::SetMinorTickLength(Integer Value) {
  if (StoreNonNegative(FMinorTickLength, Value)) Changed();
}

void TPXAxisGrid::SetDrawOptions(TAxisDrawGridOptions Value) {
  if (Value == FDrawOptions) return;
  FDrawOptions = Value;
  Changed();
}

void TPXAxisGrid::SetOrigin(double Value) {
  if (Value == FOrigin) return;
  FOrigin = Value;
  Changed();
}

void TPXAxisGrid::SetGridPen(TPen* Value) { FGridPen->Assign(Value); }
void TPXAxisGrid::SetMinorGridPen(TPen* Value) { FMinorGridPen->Assign(Value); }
void TPXAxisGrid::SetTicksPen(TPen* Value) { FTicksPen->Assign(Value); }
void TPXAxisGrid::SetOriginPen(TPen* Value) { FOriginPen->Assign(Value); }

void TPXAxisGrid::VisibleChanged() {
  inherited::VisibleChanged();
  // A grid may be constructed without an axis; then there is no option to keep in line.
  if (!FAxis) return;
  TAxisOptions O = FAxis->GetOptions();
  if (FVisible)
    O.Include(TAxisOption::aoGrid);
  else
    O.Exclude(TAxisOption::aoGrid);
  FAxis->SetOptions(O);
}

// ---- queries ----

bool TPXAxisGrid::ShouldDrawMajorTicks() const {
  // An inner length alone is enough. DrawAxisLine also asks this method whether to move the axis
  // line inwards by the tick length, so a changed condition shifts the line as well as the ticks.
  return FVisible && (FTickLength >= 1 || FInnerLength >= 1) && FDrawOptions.Contains(TAxisDrawGridOption::dgTicks);
}

bool TPXAxisGrid::ShouldDrawMinorTicks() const {
  return FVisible && FMinorTickLength >= 1 && FMinorTickCount >= 1 &&
         FDrawOptions.Contains(TAxisDrawGridOption::dgTicks);
}

bool TPXAxisGrid::IsOriginVisible() const {
  // With a window of 0 to 100, an origin of 0 or 100 draws no line, and neither does NaN, since
  // both comparisons fail.
  return FDrawOptions.Contains(TAxisDrawGridOption::dgOriginLine) && FAxis && FOrigin > FAxis->GetZoomMinimum() &&
         FOrigin < FAxis->GetZoomMaximum();
}

bool TPXAxisGrid::AxisVertical() const {
  // FAxis is not tested here; InternalDraw and DrawSegment return early without an axis.
  const TPXChartAxisLocation L = FAxis->GetLocation();
  return L == TPXChartAxisLocation::axLeft || L == TPXChartAxisLocation::axRight;
}

// ---- drawing ----

TPXAxisGrid::TStretchLayout TPXAxisGrid::Layout(const TRect& S, Integer Depth) const {
  TStretchLayout L;
  switch (FAxis->GetLocation()) {
    case TPXChartAxisLocation::axLeft:
      L.Anchor = TPointF(Single(double(S.Left) + Depth), Single(S.Top));
      // The spans are TRects used as two points: Left/Top is one end of the tick, Right/Bottom the
      // other. With S from 0 to 200 across, Depth 4 and tick length 4, the anchor is at x = 4, the
      // tick starts at x = 0 and the grid line runs 196 pixels.
      L.TickSpan = {-FTickLength, 0, FInnerLength, 0};
      L.MinorTickSpan = {-FMinorTickLength, 0, 0, 0};
      L.LineVector = {CanvasRound(S.Right - L.Anchor.X), 0};
      break;
    case TPXChartAxisLocation::axRight:
      L.Anchor = TPointF(Single(double(S.Right) - Depth), Single(S.Top));
      L.TickSpan = {FTickLength, 0, -FInnerLength, 0};
      // Minor ticks point outwards on all four sides; only the order of the two ends differs.
      L.MinorTickSpan = {0, 0, FMinorTickLength, 0};
      L.LineVector = {-CanvasRound(L.Anchor.X - S.Left), 0};
      break;
    case TPXChartAxisLocation::axBottom:
      L.Anchor = TPointF(Single(S.Left), Single(double(S.Bottom) - Depth));
      L.TickSpan = {0, FTickLength, 0, -FInnerLength};
      L.MinorTickSpan = {0, 0, 0, FMinorTickLength};
      L.LineVector = {0, -CanvasRound(L.Anchor.Y - S.Top)};
      break;
    case TPXChartAxisLocation::axTop:
      L.Anchor = TPointF(Single(S.Left), Single(double(S.Top) + Depth));
      L.TickSpan = {0, -FTickLength, 0, FInnerLength};
      L.MinorTickSpan = {0, -FMinorTickLength, 0, 0};
      L.LineVector = {0, CanvasRound(S.Bottom - L.Anchor.Y)};
      break;
  }
  return L;
}

void TPXAxisGrid::InternalDraw(TCanvas* Canvas, const TRect& R) {
  if (!FAxis) return;
  TPXChartAxis* A = FAxis;
  const double Step = FMajorGridInterval;
  // GetLabelSpacing reports an unusable step as 0, which is also the field's initial value, so
  // nothing is drawn until a label pass has found a step.
  if (A->GetZoomMinimum() == A->GetZoomMaximum() || Step == 0 || !std::isfinite(Step)) return;
  const bool Major = ShouldDrawMajorTicks();
  const bool Minor = ShouldDrawMinorTicks();
  // Grid lines and the origin line depend on the ticks too: when neither kind of tick is to be
  // drawn, the whole pass ends here.
  if (FDrawOptions.Empty() || (!Major && !Minor)) return;

  // The first major value lies one step above the window, so that the minor marks below the
  // first major value inside it are drawn too. Whole steps only: the marks stay on the label
  // values.
  double Start = A->GetSnapGrid() ? FMajorGridStart + Step
                                  : AxisFirstLabelAtOrBelow(A->GetMaximum(), A->GetZoomMaximum(), Step);
  // Without snapping, a maximum of 98, zoom maximum of 95 and step of 10 give 88 first; 88 + 10
  // does not exceed 98, so Start becomes 98. Its minor marks fill the space from 88 to 95, while
  // DrawSegment leaves out the major mark at 98.
  if (A->GetMaximum() > A->GetZoomMaximum() && Start + Step <= A->GetMaximum()) Start += Step;

  // The layout of the last stretch drawn places the origin line.
  TStretchLayout Last = Layout(R, FAxisLine);
  // Minor marks closer than a pixel apart are drawn one per pixel.
  const auto MinorStepIn = [this](const TRect& S, double Lo, double Hi, double MajorStep) {
    // For a range of 100, step 10 and 100 pixels, each step has 10 pixels, so all 3 minor marks
    // fit and the result is 10 / 4 = 2.5. With 20 pixels only 2 fit, giving 10 / 3. The lower
    // bounds of 1 keep the divisors positive.
    const double Extent = AxisVertical() ? double(S.Bottom) - S.Top : double(S.Right) - S.Left;
    const double Steps = std::max((Hi - Lo) / MajorStep, 1.0);
    const double PixelsPerStep = std::max(std::ceil(Extent / Steps), 1.0);
    const double Count = std::min<double>(FMinorTickCount, PixelsPerStep);
    return MajorStep / (Count + 1);
  };

  // Every mark of this pass is mapped in the whole rectangle, through one mapping.
  const TPXAxisMapping Map = A->GetMapping(R);
  // Map is a local, so the pointer must be cleared on every exit, exceptions included. DrawSegment
  // falls back to the axis's own conversion when it is null.
  FMapping = &Map;
  auto Restore = Finally([this] { FMapping = nullptr; });
  const std::vector<TPXAxisMapping::TPiece>& Cycles = Map.GetCycles();
  if (!Cycles.empty()) {
    // Each cycle is a stretch of its own with its own step. The stretches lie along the span as
    // the axis maps them (from the end where the low values sit), so that the marks land where
    // the axis puts the values.
    const bool Vertical = AxisVertical();
    // The test precedes the decrement, so the unsigned index stops at 0 without wrapping. Cycle 0
    // comes last, and its layout places the origin line if its step is usable.
    for (size_t I = Cycles.size(); I-- > 0;) {
      const double Low = Cycles[I].Lo;
      const double High = Cycles[I].Hi;
      TRect S = R;
      (Vertical ? S.Top : S.Left) = CanvasRound(Cycles[I].A);
      (Vertical ? S.Bottom : S.Right) = CanvasRound(Cycles[I].B);
      // DrawSegment takes its step from this field, so it has to hold the cycle's own step before
      // the call. A result of 0 skips the cycle.
      FMajorGridInterval = A->GetLabelSpacing(Canvas, S, Low, High);
      if (FMajorGridInterval > 0 && std::isfinite(FMajorGridInterval)) {
        // Every cycle's marks sit on the axis line.
        Last = Layout(S, FAxisLine);
        // The limit is one step above the cycle's top, for the same reason as Start. With Start
        // 100, High 46 and step 10 the walk begins at 50, whose minor marks at 45 and 42.5 fall
        // inside the cycle.
        const double From = AxisFirstLabelAtOrBelow(Start, High + FMajorGridInterval, FMajorGridInterval);
        DrawSegment(Canvas, S, Low, High, From, MinorStepIn(S, Low, High, FMajorGridInterval), Last.Anchor,
                    Last.LineVector, Major, Minor, Last.TickSpan, Last.MinorTickSpan, 0, 0);
      }
    }
  } else {
    DrawSegment(Canvas, R, A->GetZoomMinimum(), A->GetZoomMaximum(), Start,
                MinorStepIn(R, A->GetZoomMinimum(), A->GetZoomMaximum(), Step), Last.Anchor, Last.LineVector, Major,
                Minor, Last.TickSpan, Last.MinorTickSpan, 0, 0);
  }

  // Drawn last, so the origin line lies over the grid lines and ticks.
  if (IsOriginVisible()) {
    Canvas->SetPen(FOriginPen.get());
    TPointF P = Last.Anchor;
    const Integer Pixel = Map.ToPixel(FOrigin);
    if (AxisVertical())
      P.Y = Single(Pixel);
    else
      P.X = Single(Pixel);
    const TPoint From = CanvasPoint(P);
    DrawLine(Canvas, From, Offset(From, Last.LineVector.X, Last.LineVector.Y));
  }
}

void TPXAxisGrid::DrawSegment(TCanvas* Canvas, const TRect& S, double Low, double High, double Start,
                              double MinorStep, TPointF Anchor, TPoint LineVector, bool MajorTicks, bool MinorTicks,
                              TRect& TickSpan, TRect& MinorTickSpan, double MinorStepX, double MinorStepY) {
  (void)MinorStepX;
  (void)MinorStepY;
  if (!Canvas) throw EArgumentException(ClassName() + ".DrawSegment: no canvas");
  const double Step = FMajorGridInterval;
  // Written as a negation so that a NaN step is rejected too.
  if (!(Step > 0) || !FAxis) return;
  const bool Vertical = AxisVertical();
  const bool MajorLines = FDrawOptions.Contains(TAxisDrawGridOption::dgMajorLines);
  const bool MinorLines = FDrawOptions.Contains(TAxisDrawGridOption::dgMinorLines);
  // A minor step coarser than Step / (MinorTickCount + 1) draws fewer marks.
  Integer MinorCount = FMinorTickCount;
  // Step 10 with MinorStep 2.5 gives 4 - 1 = 3 marks, and with MinorStep 5 just one. Rounding
  // absorbs the error of the division; a finer MinorStep never raises the count above
  // FMinorTickCount.
  if (MinorStep > 0) MinorCount = std::min<double>(MinorCount, std::max(std::round(Step / MinorStep) - 1, 0.0));
  const auto At = [&](double Value) {
    TPointF P = Anchor;
    const Integer Pixel = FMapping ? FMapping->ToPixel(Value) : FAxis->AxisToPixel(Value, S);
    if (Vertical)
      P.Y = Single(Pixel);
    else
      P.X = Single(Pixel);
    return CanvasPoint(P);
  };

  // The walk computes each value from Start by index, so rounding errors do not add up, and it
  // caps the number of visits.
  AxisWalkLabels(Start, Low, Step, [&](double V) {
    const TPoint P = At(V);
    // A value above High loses only its major mark; the minor marks below it may still lie inside
    // S.
    if (!AxisLabelAbove(V, High, Step)) {
      if (MajorLines) {
        Canvas->SetPen(FGridPen.get());
        DrawLine(Canvas, P, Offset(P, LineVector.X, LineVector.Y));
      }
      if (MajorTicks) {
        Canvas->SetPen(FTicksPen.get());
        DrawLine(Canvas, Offset(P, TickSpan.Left, TickSpan.Top), Offset(P, TickSpan.Right, TickSpan.Bottom));
      }
    }
    if (MinorTicks || MinorLines) {
      for (Integer K = 1; K <= MinorCount; ++K) {
        // From 50 with MinorStep 2.5 and three marks this gives 47.5, 45 and 42.5, stopping short
        // of the next major value at 40.
        const TPoint M = At(V - K * MinorStep);
        // Along the axis inside S, its far edge excluded. Across the axis the mark sits on the
        // axis line, which lies on S's right or bottom edge when there are no major ticks.
        if (Vertical ? (M.Y < S.Top || M.Y >= S.Bottom) : (M.X < S.Left || M.X >= S.Right)) continue;
        if (MinorLines) {
          Canvas->SetPen(FMinorGridPen.get());
          DrawLine(Canvas, M, Offset(M, LineVector.X, LineVector.Y));
        }
        if (MinorTicks) {
          Canvas->SetPen(FTicksPen.get());
          DrawLine(Canvas, Offset(M, MinorTickSpan.Left, MinorTickSpan.Top),
                   Offset(M, MinorTickSpan.Right, MinorTickSpan.Bottom));
        }
      }
    }
    // Returning true keeps the walk going; it ends at Low or at its own cap.
    return true;
  });
}

}  // namespace px
