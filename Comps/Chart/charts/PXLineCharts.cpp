#include "Comps/Chart/charts/PXLineCharts.h"

#include <algorithm>
#include <limits>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartAxisGrid.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Events.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXLineChartPen)
PX_IMPLEMENT_CLASS(TPXCustomLineChart)
PX_IMPLEMENT_CLASS(TPXLineChart)
PX_IMPLEMENT_CLASS(TPXAreaChart)

namespace {
constexpr TChartOptions SingleValues{TChartOption::coSingleValues};

bool IsSmooth(TLineChartStyle S) { return S == TLineChartStyle::lcSmooth || S == TLineChartStyle::lcSmoothClosed; }

bool Shows(const TPXChartValue* V) { return V->GetVisible() && V->GetOpacity() > 0; }
}  // namespace

// ---- TPXLineChartPen ----

void TPXLineChartPen::Publish(TPublisher<TPXLineChartPen>& P) {
  P.Int("Width", &TPXLineChartPen::GetWidth, &TPXLineChartPen::SetWidth).Default(2);
}

// ---- TPXCustomLineChart: settings ----

void TPXCustomLineChart::InitializeChart() {
  inherited::InitializeChart();
  FPen->SetWidth(2);
  EnforceSingleOption = true;
  SetOptions(GetOptions() - SingleValues);
  GetValues()->SetSortByDimension(0);
  GetValues()->SetSorted(true);
}

TPXChartValues* TPXCustomLineChart::CreateChartValues() {
  return TPX2DChartValues::Create(this, TPX2DChartValue::StaticClass());
}

TPen* TPXCustomLineChart::CreatePen() { return TPXLineChartPen::Create(); }

void TPXCustomLineChart::SetLineStyle(TLineChartStyle Value) {
  if (Value == FLineStyle) return;
  FLineStyle = Value;
  Changed();
}

void TPXCustomLineChart::SetLineChartElements(TBasicCharts Value) {
  if (Value == FLineChartElements) return;
  FLineChartElements = Value;
  Changed();
}

void TPXCustomLineChart::SetOptions(TChartOptions Value) {
  inherited::SetOptions(EnforceSingleOption ? Value - SingleValues : Value);
}

void TPXCustomLineChart::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TPXCustomLineChart*>(Source)) {
    FLineStyle = Src->FLineStyle;
    FLineChartElements = Src->FLineChartElements;
  }
  inherited::Assign(Source);
}

void TPXCustomLineChart::CreatePreviewValues() {
  TPX2DChartValues* V = GetValues();
  V->Add(5, 13, "Research", -1);
  V->Add(15, 75, "Purchases", -1);
  V->Add(100, 200, "Manufacturing", -1);
  V->Add(300, 100, "Marketing", -1);
  V->Add(400, 500, "Development", -1);
}

// ---- TPXCustomLineChart: geometry ----

TPoint TPXCustomLineChart::ValuePoint(TPX2DChartValue* Value, const TRect& ARect) const {
  auto* Self = const_cast<TPXCustomLineChart*>(this);
  return TPoint(GetHorizontalAxis()->AxisToPixel(Value->GetX(), ARect),
                GetVerticalAxis()->AxisToPixel(Value->GetY() + Self->GetAdjOffsetVertical(), ARect));
}

Integer TPXCustomLineChart::Baseline(const TRect& ARect) const {
  TPXChartAxis* V = GetVerticalAxis();
  TPXAxisGrid* Grid = V->GetGrid();
  if (Grid && Grid->IsOriginVisible()) return V->AxisToPixel(Grid->GetOrigin(), ARect);
  return ARect.Bottom;
}

void TPXCustomLineChart::DrawnRange(Integer& First, Integer& Last) const {
  First = std::max(GetFirstIndex(), 0);
  Last = std::min(GetLastIndex(), GetValues()->GetCount() - 1);
}

TCanvasPoints TPXCustomLineChart::GetPoints(TPoint P1, TPoint P2, const TRect& ARect) {
  const bool Area = FLineChartElements.Contains(TBasicChart::bcArea);
  const Integer Base = Area ? Baseline(ARect) : 0;
  TCanvasPoints Result;
  Result.reserve(5);
  if (Area) Result.emplace_back(P1.X, Base);
  Result.push_back(P1);
  if (FLineStyle == TLineChartStyle::lcStepHorizontal) Result.emplace_back(P2.X, P1.Y);
  if (FLineStyle == TLineChartStyle::lcStepVertical) Result.emplace_back(P1.X, P2.Y);
  Result.push_back(P2);
  if (Area) Result.emplace_back(P2.X, Base);
  return Result;
}

TCanvasPoints TPXCustomLineChart::BuildPoints(const TRect& ARect, Integer& AFirst, Integer& ALast) {
  TPX2DChartValues* V = GetValues();
  DrawnRange(AFirst, ALast);
  if (ALast - AFirst < 2) {
    AFirst = std::max(0, AFirst - 1);
    ALast = std::min(V->GetCount() - 1, ALast + 1);
  }
  TCanvasPoints Result;
  if (ALast < AFirst) return Result;
  Result.reserve(static_cast<size_t>(ALast - AFirst + 2));
  for (Integer I = AFirst; I <= ALast; ++I) Result.push_back(ValuePoint(V->GetItem(I), ARect));
  if (FCloseLine && !Result.empty()) Result.push_back(Result.front());
  return Result;
}

// ---- TPXCustomLineChart: colours and labels ----

void TPXCustomLineChart::SetPieceColors(TCanvas* Canvas, TPXChartValue* Value, bool Area) {
  // Option coSelectionColor is not asked: a selected piece always shows the selection colour.
  TColor C = Value->GetSelected()                                  ? GetSelectionColor()
             : GetOptions().Contains(TChartOption::coValueColors) ? Value->GetColor()
             : Area                                                ? GetColor()
                                                                   : FPen->GetColor();
  if (Area) {
    Canvas->GetPen()->SetColor(FPen->GetColor());
    Canvas->GetBrush()->SetColor(C);
  } else {
    Canvas->GetPen()->SetColor(C);
  }
}

void TPXCustomLineChart::DrawValueLabel(TCanvas* Canvas, TPX2DChartValue* Value, TPoint P, bool Shadow) {
  if (Shadow || !GetOptions().Contains(TChartOption::coValueLabels)) return;
  DrawLabel(Canvas, Value, P.X, P.Y - Canvas->TextHeight("W"));
}

// ---- TPXCustomLineChart: drawing ----

void TPXCustomLineChart::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  if (GetValues()->GetCount() <= 1 || GetFirstIndex() == -1) return;
  auto Done = Finally([this] {
    FPlanMainPass = false;
    FMainPlan.reset();
  });
  if (WantsShadow()) {
    TPXChartShadow* S = GetPanel()->GetChartShadow();
    SetCanvasResources(Canvas, S->GetBrush(), S->GetPen(), nullptr, true, true);
    FPlanMainPass = true;
    FMainRect = ARect;
    DrawLine(Canvas, S->ShadowRect(ARect, false, Canvas), true);
    FPlanMainPass = false;
  }
  SetCanvasResources(Canvas, nullptr, true, true);
  DrawLine(Canvas, ARect, false);
}

void TPXCustomLineChart::DrawLine(TCanvas* Canvas, const TRect& ARect, bool Shadow) {
  Integer First, Last;
  DrawnRange(First, Last);
  if (First > Last) return;
  TPX2DChartValues* V = GetValues();
  TPX2DChartValue* FirstValue = V->GetItem(First);
  TPoint P0 = ValuePoint(FirstValue, ARect);
  Canvas->MoveTo(P0.X, P0.Y);
  if (IsSmooth(FLineStyle)) {
    DrawSmoothline(Canvas, ARect, Shadow);
    return;
  }
  Integer X = P0.X, Y = P0.Y;
  // The first value's own piece: no line, but with areas the edge up from the baseline, and
  // its label.
  DrawLine(Canvas, FirstValue, ARect, X, Y, Shadow);
  const bool Line = FLineChartElements.Contains(TBasicChart::bcLine);
  const bool Area = FLineChartElements.Contains(TBasicChart::bcArea);
  if (Line && !Area && FLineStyle == TLineChartStyle::lcStraight && CanMergePieces(Canvas, Shadow)) {
    DrawMergedLine(Canvas, ARect, First + 1, Last, X, Y, Shadow);
    Canvas->MoveTo(X, Y);
  } else {
    for (Integer I = First + 1; I <= Last; ++I) {
      if (Area)
        DrawArea(Canvas, V->GetItem(I), ARect, X, Y, Shadow);
      else if (Line)
        DrawLine(Canvas, V->GetItem(I), ARect, X, Y, Shadow);
      else
        continue;
      Canvas->MoveTo(X, Y);
    }
  }
  if (FCloseLine && Line) DrawLine(Canvas, FirstValue, ARect, X, Y, Shadow);
}

bool TPXCustomLineChart::CanMergePieces(TCanvas* Canvas, bool Shadow) const {
  TPen* P = Canvas->GetPen();
  const bool Solid = P->GetStyle() == TPenStyle::psSolid || P->GetStyle() == TPenStyle::psInsideFrame;
  return Solid && P->GetWidth() <= 1 && P->GetMode() == TPenMode::pmCopy && Canvas->GetOpacity() >= 1 &&
         (Shadow || !GetOptions().Contains(TChartOption::coValueLabels));
}

void TPXCustomLineChart::DrawMergedLine(TCanvas* Canvas, const TRect& ARect, Integer From, Integer To, Integer& X,
                                        Integer& Y, bool Shadow) {
  const bool ValueColors = GetOptions().Contains(TChartOption::coValueColors);
  TMergedPlan Plan;
  if (!Shadow && FMainPlan && FMainPlan->Rect == ARect && FMainPlan->From == From && FMainPlan->To == To &&
      FMainPlan->Start == TPoint(X, Y)) {
    // Planned with the shadow pass of this paint, from the same reads of the values.
    Plan = std::move(*FMainPlan);
  } else {
    TMergedPlan Plans[2] = {{ARect, From, To, TPoint(X, Y), {}, Shadow || !ValueColors, {}}, {}};
    // The shadow pass plans the main pass too when that will likely merge as well, so the
    // values are read once for both.
    const bool Both = Shadow && FPlanMainPass && From > 0 && MainPassMayMerge();
    if (Both)
      Plans[1] = {FMainRect, From, To, ValuePoint(GetValues()->GetItem(From - 1), FMainRect), {}, !ValueColors, {}};
    PlanMergedLines(Plans, Both ? 2 : 1);
    if (Both) FMainPlan = std::make_unique<TMergedPlan>(std::move(Plans[1]));
    Plan = std::move(Plans[0]);
  }
  if (!Shadow) FMainPlan.reset();
  DrawMergedPlan(Canvas, Plan, Shadow);
  X = Plan.End.X;
  Y = Plan.End.Y;
}

bool TPXCustomLineChart::MainPassMayMerge() const {
  const TPenStyle S = FPen->GetStyle();
  return (S == TPenStyle::psSolid || S == TPenStyle::psInsideFrame) && FPen->GetWidth() <= 1 &&
         FPen->GetMode() == TPenMode::pmCopy && !GetOptions().Contains(TChartOption::coValueLabels);
}

void TPXCustomLineChart::PlanMergedLines(TMergedPlan* Plans, Integer Count) {
  // A thin piece from A to B covers the pixels from A up to, not including, B. The pieces of a
  // column run join end to start, so together they cover one interval of the column, drawn
  // as one piece. Pixels covered fully in one opaque colour stay the same whatever else is
  // drawn over them in that colour, and the pieces between columns are drawn as before, in
  // the same order, so the image is the one of drawing every piece.
  TPX2DChartValues* V = GetValues();
  const TColor LineColor = FPen->GetColor();
  const Double Offset = GetAdjOffsetVertical();
  // Per plan: the axes' mappings (taken once; they give exactly the axes' own pixels), the
  // current point and the rows the current column run covers, empty as (max, min) so that a
  // piece widens it by min/max alone.
  constexpr Integer NoLo = std::numeric_limits<Integer>::max(), NoHi = std::numeric_limits<Integer>::min();
  struct TRun {
    Integer CX = 0, CY = 0, Lo = NoLo, Hi = NoHi;
  };
  if (Count < 1 || Count > 2) throw EArgumentException("PlanMergedLines plans one or two passes");
  std::vector<TPXAxisMapping> HM, VM;
  TRun Runs[2];
  for (Integer P = 0; P < Count; ++P) {
    HM.push_back(GetHorizontalAxis()->GetMapping(Plans[P].Rect));
    VM.push_back(GetVerticalAxis()->GetMapping(Plans[P].Rect));
    Runs[P] = {Plans[P].Start.X, Plans[P].Start.Y};
  }
  auto Flush = [](TRun& S, TMergedPlan& Plan) {
    if (S.Lo <= S.Hi) Plan.Pieces.push_back({TPoint(S.CX, S.Lo), TPoint(S.CX, S.Hi + 1), -1});
    S.Lo = NoLo;
    S.Hi = NoHi;
  };
  // Values are taken a block at a time: first every value's numbers and whether it is plain
  // (shown, unselected, unscaled; in the line's colour apart), in a loop without
  // data-dependent branches, so the reads of the value objects overlap; then the block's
  // columns in one call (a second plan, over the rectangle moved by the shadow's offset, shares
  // each value's quotient); then per plan the merge over them.
  constexpr Integer Block = 1024;
  Double Xs[Block], Ys[Block];
  Integer Px[2][Block], Py[Block];
  bool Shown[Block], LineColored[Block];
  for (Integer First = Plans[0].From; First <= Plans[0].To; First += Block) {
    const Integer N = std::min(Block, Plans[0].To - First + 1);
    for (Integer K = 0; K < N; ++K) {
      const TPX2DChartValue* Value = V->GetItem(First + K);
      Shown[K] = Value->GetVisible() & (Value->GetOpacity() > 0) & !Value->GetSelected() & (Value->GetScale() == 1);
      LineColored[K] = Value->GetColor() == LineColor;
      Xs[K] = Value->GetX();
      Ys[K] = Value->GetY() + Offset;
    }
    HM[0].ToPixels(Xs, Px[0], N, Count > 1 ? &HM[1] : nullptr, Px[1]);
    for (Integer P = 0; P < Count; ++P) {
      TMergedPlan& Plan = Plans[P];
      const bool AnyColor = Plan.AnyColor;
      const Integer* X = Px[P];
      auto Plain = [&](Integer K) { return Shown[K] & (AnyColor | LineColored[K]); };
      // Rows: a mapping that keeps the order of values gives the extreme rows of a stretch from
      // its extreme values, so rows are worked out only where the merge needs them; any other
      // maps the whole block.
      const TPXAxisMapping& YM = VM[size_t(P)];
      const bool Ordered = YM.IsMonotonic();
      if (!Ordered) YM.ToPixels(Ys, Py, N);
      auto Row = [&](Integer K) { return Ordered ? YM.ToPixel(Ys[K]) : Py[K]; };
      // The least and greatest rows of values K..J-1.
      auto Rows = [&](Integer K, Integer J, Integer& Lo, Integer& Hi) {
        if (Ordered) {
          // Four lanes, so that the comparisons do not wait on each other.
          Double Min[4] = {Ys[K], Ys[K], Ys[K], Ys[K]}, Max[4] = {Ys[K], Ys[K], Ys[K], Ys[K]};
          bool NaN = Ys[K] != Ys[K];
          Integer I = K + 1;
          for (; I + 4 <= J; I += 4)
            for (Integer L = 0; L < 4; ++L) {
              Min[L] = std::min(Min[L], Ys[I + L]);
              Max[L] = std::max(Max[L], Ys[I + L]);
              NaN |= Ys[I + L] != Ys[I + L];
            }
          for (; I < J; ++I) {
            Min[0] = std::min(Min[0], Ys[I]);
            Max[0] = std::max(Max[0], Ys[I]);
            NaN |= Ys[I] != Ys[I];
          }
          if (!NaN) {
            const Double Least = std::min({Min[0], Min[1], Min[2], Min[3]});
            const Double Most = std::max({Max[0], Max[1], Max[2], Max[3]});
            const Integer A = YM.ToPixel(Least), B = YM.ToPixel(Most);
            Lo = std::min(A, B);
            Hi = std::max(A, B);
            return;
          }
        }
        Lo = NoLo;
        Hi = NoHi;
        for (Integer I = K; I < J; ++I) {
          Lo = std::min(Lo, Row(I));
          Hi = std::max(Hi, Row(I));
        }
      };
      // The run in a local copy for the loop, so it stays in registers between pieces.
      TRun S = Runs[P];
      for (Integer K = 0; K < N;) {
        if (Plain(K) && X[K] == S.CX) {
          // Plain values K..E-1 in the current column after the run's point S.CY. A piece
          // moving down covers CY..PY-1, one moving up PY+1..CY, one that stays covers none;
          // the moving pieces join end to start, so together they cover the rows of every
          // point before the last moving piece J and the rows towards J's point (the last row):
          // min(rows before J, Last + 1) .. max(rows before J, Last - 1).
          Integer E = K + 1;
          while (E < N && Plain(E) && X[E] == S.CX) ++E;
          const Integer Last = Row(E - 1);
          Integer J = E - 1;
          while (J > K && Row(J - 1) == Last) --J;
          if (J > K || Last != S.CY) {
            Integer Lo = S.CY, Hi = S.CY;
            if (J > K) {
              Integer A, B;
              Rows(K, J, A, B);
              Lo = std::min(Lo, A);
              Hi = std::max(Hi, B);
            }
            S.Lo = std::min({S.Lo, Lo, Last + 1});
            S.Hi = std::max({S.Hi, Hi, Last - 1});
          }
          S.CY = Last;
          K = E;
          continue;
        }
        const Integer PY = Row(K);
        Flush(S, Plan);
        Plan.Pieces.push_back({TPoint(S.CX, S.CY), TPoint(X[K], PY), Plain(K) ? -1 : First + K});
        S.CX = X[K];
        S.CY = PY;
        ++K;
      }
      Runs[P] = S;
    }
  }
  for (Integer P = 0; P < Count; ++P) {
    Flush(Runs[P], Plans[P]);
    Plans[P].End = TPoint(Runs[P].CX, Runs[P].CY);
  }
}

void TPXCustomLineChart::DrawMergedPlan(TCanvas* Canvas, const TMergedPlan& Plan, bool Shadow) {
  TPX2DChartValues* V = GetValues();
  const TColor LineColor = FPen->GetColor();
  bool PenSet = Shadow;  // the canvas pen holds the line's colour (the shadow pass keeps its own)
  for (const TMergedPiece& P : Plan.Pieces) {
    if (P.Value >= 0) {
      Integer X = P.A.X, Y = P.A.Y;
      DrawLine(Canvas, V->GetItem(P.Value), Plan.Rect, X, Y, Shadow);
      PenSet = Shadow;
      continue;
    }
    if (!PenSet) {
      Canvas->GetPen()->SetColor(LineColor);
      PenSet = true;
    }
    Canvas->Polyline({P.A, P.B});
  }
}

void TPXCustomLineChart::DrawLine(TCanvas* Canvas, TPX2DChartValue* Value, const TRect& ARect, Integer& X,
                                  Integer& Y, bool Shadow) {
  if (!Shadow) SetPieceColors(Canvas, Value, false);
  TPoint P = ValuePoint(Value, ARect);
  DrawFigure(Canvas, Value, GetPoints(TPoint(X, Y), P, ARect), false, P, Shadow);
  X = P.X;
  Y = P.Y;
}

void TPXCustomLineChart::DrawArea(TCanvas* Canvas, TPX2DChartValue* Value, const TRect& ARect, Integer& X,
                                  Integer& Y, bool Shadow) {
  if (!Shadow) SetPieceColors(Canvas, Value, true);
  TPoint P = ValuePoint(Value, ARect);
  DrawFigure(Canvas, Value, GetPoints(TPoint(X, Y), P, ARect), true, P, Shadow);
  X = P.X;
  Y = P.Y;
}

void TPXCustomLineChart::DrawFigure(TCanvas* Canvas, TPX2DChartValue* Value, TCanvasPoints Points, bool Fill,
                                    TPoint LabelAt, bool Shadow) {
  if (!Shows(Value)) return;
  if (Value->GetScale() != 1) ScalePoints(Points, Value->GetScale(), Value->GetScale());
  if (Fill)
    Canvas->Polygon(Points);
  else
    Canvas->Polyline(Points);
  DrawValueLabel(Canvas, Value, LabelAt, Shadow);
}

void TPXCustomLineChart::DrawSmoothline(TCanvas* Canvas, const TRect& ARect, bool Shadow) {
  if (FLineChartElements.Empty()) return;
  if (!Shadow) Canvas->GetPen()->SetColor(FPen->GetColor());
  Integer AFirst, ALast;
  TCanvasPoints Pts = BuildPoints(ARect, AFirst, ALast);
  if (Pts.empty()) return;
  TPX2DChartValues* V = GetValues();
  if (FLineStyle == TLineChartStyle::lcSmoothClosed) {
    DrawBezierPolygon(Canvas, Pts, true, false, false, 1, GetOpacity());
    if (Shadow || !GetOptions().Contains(TChartOption::coValueLabels)) return;
    Integer First, Last;
    DrawnRange(First, Last);
    for (Integer I = First; I <= Last; ++I) {
      TPX2DChartValue* Value = V->GetItem(I);
      if (Value->GetVisible()) DrawValueLabel(Canvas, Value, Pts[static_cast<size_t>(I - AFirst)], false);
    }
    return;
  }
  // Style 3: the dense curve is cut at the places of the given points, so each value's piece
  // runs from the previous value's point to its own.
  std::vector<Integer> Given;
  TCanvasPoints Bez = BezierPolygonPoints(Pts, false, false, 1, &Given);
  const bool Area = FLineChartElements.Contains(TBasicChart::bcArea);
  const Integer Base = Area ? Baseline(ARect) : 0;
  auto Piece = [&](size_t From, size_t To) {
    TCanvasPoints P;
    P.reserve(To - From + 3);
    if (Area) P.emplace_back(Bez[From].X, Base);
    P.insert(P.end(), Bez.begin() + static_cast<std::ptrdiff_t>(From), Bez.begin() + static_cast<std::ptrdiff_t>(To) + 1);
    if (Area) P.emplace_back(Bez[To].X, Base);
    return P;
  };
  size_t Start = 0;
  for (Integer I = AFirst; I <= ALast; ++I) {
    const size_t J = static_cast<size_t>(I - AFirst);
    const size_t End = static_cast<size_t>(Given[J]);
    DrawSmoothSegment(Canvas, V->GetItem(I), Pts[J], Piece(Start, End), Shadow);
    Start = End;
  }
  // The curve back to the first point belongs to the first value.
  if (FCloseLine && Start + 1 < Bez.size())
    DrawSmoothSegment(Canvas, V->GetItem(AFirst), Pts[0], Piece(Start, Bez.size() - 1), Shadow);
}

void TPXCustomLineChart::DrawSmoothSegment(TCanvas* Canvas, TPX2DChartValue* Value, TPoint P,
                                           const TCanvasPoints& Points, bool Shadow) {
  const bool Area = FLineChartElements.Contains(TBasicChart::bcArea);
  if (!Shadow) SetPieceColors(Canvas, Value, Area);
  DrawFigure(Canvas, Value, Points, Area, P, Shadow);
}

// ---- TPXLineChart ----

void TPXLineChart::InitializeChart() {
  inherited::InitializeChart();
  FLineChartElements = TBasicCharts{TBasicChart::bcLine};
  SetOptions(GetOptions() + TChartOptions{TChartOption::coScalePen} - SingleValues);
}

TColor TPXLineChart::GetColor() { return FPen->GetColor(); }

void TPXLineChart::SetColor(TColor Value) {
  if (GetColor() == Value) return;
  FPen->SetColor(Value);
}

void TPXLineChart::Publish(TPublisher<TPXLineChart>& P) {
  using C = TPXLineChart;
  P.Set("Options", &C::GetOptions, [](C* O, TChartOptions V) { O->SetOptions(V); }, ChartOptionInfo())
      .Default(TChartOptions::FromMask(1939));
  P.Enum("LineStyle", &C::GetLineStyle, &C::SetLineStyle, LineChartStyleInfo()).Default(TLineChartStyle::lcStraight);
  P.Object("Values", &C::GetValues).Stored([](TObject* O) { return static_cast<C*>(O)->IsValuesStored(); });
}

// ---- TPXAreaChart ----

void TPXAreaChart::InitializeChart() {
  inherited::InitializeChart();
  FLineChartElements = TBasicCharts{TBasicChart::bcArea};
}

void TPXAreaChart::Publish(TPublisher<TPXAreaChart>& P) {
  using C = TPXAreaChart;
  // A new area chart holds the base's options without coSingleValues.
  P.Set("Options", &C::GetOptions, [](C* O, TChartOptions V) { O->SetOptions(V); }, ChartOptionInfo())
      .Default(TChartOptions::FromMask(1811));
  P.Enum("LineStyle", &C::GetLineStyle, &C::SetLineStyle, LineChartStyleInfo()).Default(TLineChartStyle::lcStraight);
  P.Object("Values", &C::GetValues).Stored([](TObject* O) { return static_cast<C*>(O)->IsValuesStored(); });
}

}  // namespace px
