#include "Comps/Chart/charts/PXChartFunction.h"

#include <algorithm>
#include <cmath>

#include "Platform/Rtl/DateUtils.h"
#include "Platform/Rtl/Math.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXCustomChartFunction)
PX_IMPLEMENT_CLASS(TPXChartFunction)

namespace {

constexpr Double OneMilliSecond = 1.0 / 86400000.0;

Integer ClampDimension(Integer Value, TPXCustomChart* Chart) {
  if (Value < -1) return -1;
  if (Chart && Value >= Chart->GetValues()->GetDimensionCount()) return Chart->GetValues()->GetDimensionCount() - 1;
  return Value;
}

}  // namespace

TPXCustomChartFunction::TPXCustomChartFunction(TComponent* AOwner) : TComponent(AOwner) {}

void TPXCustomChartFunction::BeforeDestruction() {
  SetSourceChart(nullptr);
  inherited::BeforeDestruction();
}

void TPXCustomChartFunction::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  if (AComponent == FRunTarget) FRunTarget = nullptr;
  if (AComponent == FSourceChart)
    FSourceChart = nullptr;
  else if (AComponent == FTargetChart)
    FTargetChart = nullptr;
}

// ---- settings ----

void TPXCustomChartFunction::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Changed();
}

void TPXCustomChartFunction::SetPeriod(TPXChartFunctionPeriod Value) {
  if (FPeriod == Value) return;
  FPeriod = Value;
  Changed();
}

void TPXCustomChartFunction::SetPeriodValue(Double Value) {
  if (FPeriodValue == Value) return;
  // A non-finite value would stall the count loop as surely as zero.
  FPeriodValue = Value > 0 && std::isfinite(Value) ? Value : 0.1;
  Changed();
}

void TPXCustomChartFunction::SetFunctionType(TPXChartFunctionType Value) {
  if (FFunctionType == Value) return;
  FFunctionType = Value;
  Changed();
}

void TPXCustomChartFunction::SetCenterTimePeriod(bool Value) {
  if (FCenterTimePeriod == Value) return;
  FCenterTimePeriod = Value;
  Changed();
}

void TPXCustomChartFunction::SetSourceDim(Integer Value) {
  if (FSourceDim == Value) return;
  FSourceDim = ClampDimension(Value, FSourceChart);
  Changed();
}

void TPXCustomChartFunction::SetTargetDim(Integer Value) {
  if (FTargetDim == Value) return;
  FTargetDim = ClampDimension(Value, FTargetChart);
  Changed();
}

void TPXCustomChartFunction::SetSourceChart(TPXCustomChart* Value) {
  if (FSourceChart == Value) return;
  if (Value && Value == FTargetChart) throw EPXChartException(SSourceTargetChartEqual);
  if (FSourceChart) {
    FSourceChart->GetListeners()->Remove(this);
    FSourceChart->RemoveFreeNotification(this);
  }
  FSourceChart = Value;
  FModified = true;
  if (Value) {
    Value->GetListeners()->Add(this);
    Value->FreeNotification(this);
    if (FSourceDim >= Value->GetValues()->GetDimensionCount()) FSourceDim = Value->GetValues()->GetDimensionCount() - 1;
  }
  Changed();
}

void TPXCustomChartFunction::SetTargetChart(TPXCustomChart* Value) {
  if (FTargetChart == Value) return;
  if (Value && Value == FSourceChart) throw EPXChartException(SSourceTargetChartEqual);
  if (FTargetChart) {
    // A callback that moves the function to another target: the old one's values must not stay
    // muted.
    if (FTargetChart == FRunTarget) FinishTarget();
    FTargetChart->RemoveFreeNotification(this);
  }
  FTargetChart = Value;
  if (Value) {
    Value->FreeNotification(this);
    if (FTargetDim >= Value->GetValues()->GetDimensionCount()) FTargetDim = Value->GetValues()->GetDimensionCount() - 1;
  }
  Changed();
}

// ---- listener ----

void TPXCustomChartFunction::ChartChanged(TPXCustomChart* Chart) {
  if (Chart != FSourceChart) return;
  FModified = true;
  Changed();
}

void TPXCustomChartFunction::ValueChanged(TPXCustomChart*, TPXChartValue*) {
  FModified = true;
  Changed();
}

// ---- running ----

void TPXCustomChartFunction::Changed() {
  if (FEnabled) PerformFunction();
}

void TPXCustomChartFunction::PerformFunction() {
  if (!FSourceChart || !FTargetChart) return;
  if (FRunning) {
    FModified = true;
    FReentered = true;
    return;
  }
  FRunning = true;
  FReentered = false;
  // Until the run completes the target is not what the source says.
  FModified = true;
  auto Running = Finally([this] { FRunning = false; });
  FRunTarget = FTargetChart;
  FRunTarget->GetValues()->BeginUpdate();
  {
    auto Finish = Finally([this] { FinishTarget(); });
    FRunTarget->GetValues()->Clear();
    if (FSourceChart->GetValues()->GetCount() > 0) {
      if (OnExecutingFunction) OnExecutingFunction(this);
      if (FSourceChart && FTargetChart) DoFunction();
      if (OnExecutedFunction) OnExecutedFunction(this);
    }
  }
  // A change that arrived during the run is not in the target.
  FModified = FReentered;
}

void TPXCustomChartFunction::FinishTarget() {
  TPXCustomChart* Target = std::exchange(FRunTarget, nullptr);
  if (!Target) return;
  Target->GetValues()->EndUpdate();
  if (GetComponentState().Contains(TComponentStateItem::csDesigning)) Target->SetPreview(true);
}

void TPXCustomChartFunction::SetFunction() {
  ChooseStatistic<TPXCustomChartFunction>(FFunctionType, TPXChartFunctionType::ftCopy,
                                          TPXChartFunctionType::ftGreatestCommonDivisor, FunctionClass());
}

// ---- periods ----
//
// The periods assume the source sorted by X ascending; nothing sorts it. Each loop reads every
// source value a bounded number of times and goes on from where the last period ended, so a run
// is linear in the number of source values whatever the period length.

// Reads the source as the loops need it and hands periods over while both charts are there (a
// callback may free one of them).
struct TPXCustomChartFunction::TPeriodWalk {
  TPXCustomChart* const& Source;
  TPXCustomChart* const& Target;
  const TPXChartFunctionEvent& Function;
  Integer SourceDim;
  Integer TargetDim;
  Integer Count;
  Integer TimeDim;

  Double X(Integer I) const { return Source->GetValues()->GetItem(I)->GetValue(0); }
  Double T(Integer I) const { return Source->GetValues()->GetItem(I)->GetValue(TimeDim); }
  // The middle of the period Low..High (High unrounded for the count loop). An empty period is
  // stamped at X(Low) and reads nothing outside the source.
  TDateTime CenterTime(Integer Low, Double High) const { return CenterTime(Low, static_cast<Integer>(Round(High)), High); }
  // The same with High's rounding, Last, already known.
  TDateTime CenterTime(Integer Low, Integer Last, Double High) const {
    if (TimeDim == -1) return Low + (High - Low) / 2;
    if (Last < Low) return X(Low);
    return X(Low) + (T(Last) - T(Low)) / 2;
  }
  bool HandOver(Integer Low, Integer High, TDateTime Stamp) const {
    Function(Source, Target, Low, High, Stamp, SourceDim, TargetDim);
    return Source && Target;
  }
};

void TPXCustomChartFunction::DoFunction() {
  SetFunction();
  if (!FChartFunction) return;
  TPXChartValues* Values = FSourceChart->GetValues();
  const TPeriodWalk W{FSourceChart, FTargetChart, FChartFunction, FSourceDim, FTargetDim,
                      Values->GetCount(), Values->GetTimeDimension()};
  const Integer N = W.Count;
  const Double PV = FPeriodValue;
  switch (FPeriod) {
    case TPXChartFunctionPeriod::fpEachPoint:
      for (Integer I = 0; I < N; ++I)
        if (!W.HandOver(I, I, W.TimeDim == -1 ? I : W.T(I))) return;
      break;
    case TPXChartFunctionPeriod::fpPoints:
      if (PV >= 1) CountPeriods(W, PV);
      break;
    case TPXChartFunctionPeriod::fpValueFraction:
      if (PV > 0) CountPeriods(W, PV <= 1 ? N * PV : N);
      break;
    case TPXChartFunctionPeriod::fpXDistance:
      DistancePeriods(W, PV, false);
      break;
    case TPXChartFunctionPeriod::fpAxisFraction: {
      TPXChartAxis* Axis = FSourceChart->GetHorizontalAxis();
      if (PV <= 0 || !Axis) break;
      const Double Range = Axis->GetMaximum() - Axis->GetMinimum();
      DistancePeriods(W, PV <= 1 ? Range * PV : Range, true);
      break;
    }
    case TPXChartFunctionPeriod::fpAll:
      W.HandOver(0, N - 1, W.CenterTime(0, N - 1));
      break;
    default:
      if (FPeriod >= TPXChartFunctionPeriod::fpSecond && FPeriod <= TPXChartFunctionPeriod::fpYear) CalendarPeriods(W);
      break;
  }
}

// Runs of Step values; a fractional Step gives alternating lengths (each end rounded half to
// even). A Step below one half makes a first, empty period before the walk starts at 0 again.
void TPXCustomChartFunction::CountPeriods(const TPeriodWalk& W, Double Step) {
  const Integer N = W.Count;
  const Double Last = N - 1;
  Integer Low = 0;
  Double H = std::min(Low + Step - 1, Last);
  while (Low < N) {
    const Integer High = static_cast<Integer>(Round(H));
    if (!W.HandOver(Low, High, W.CenterTime(Low, High, H))) return;
    Low = High + 1;
    if (Low >= N) break;
    // On to the first H + k * Step at or past Low: mostly the next one (no division then), else
    // in one jump; where Step is lost beside H (H + Step = H), Low itself.
    Double Next = H + Step;
    if (Next < Low) {
      Next = H + std::ceil((Low - H) / Step) * Step;
      if (Next < Low) Next += Step;
      if (!(Next >= Low)) Next = Low;
    }
    H = std::min(Next, Last);
  }
}

// Stretches of Step in X from X(0). A stretch that holds no value is skipped, so each period
// starts at the stretch that holds its first value and keeps that stretch's stamp.
void TPXCustomChartFunction::DistancePeriods(const TPeriodWalk& W, Double Step, bool CentreOnly) {
  const bool Jumps = Step > 0 && std::isfinite(Step);
  Double Start = W.X(0);
  for (Integer Low = 0; Low < W.Count;) {
    const Double XLow = W.X(Low);
    if (Jumps && XLow >= Start + Step) {
      // A step too small to count the stretches in goes straight to X(Low).
      const Double Stretches = std::floor((XLow - Start) / Step);
      Start = std::isfinite(Stretches) ? Start + Stretches * Step : XLow;
      if (XLow >= Start + Step) Start += Step;
    }
    const Integer High = GetPeriodIndex(FSourceChart, Low, Start + Step - OneMilliSecond);
    const bool Centre = CentreOnly || (FCenterTimePeriod && W.TimeDim != -1);
    if (!W.HandOver(Low, High, Centre ? W.CenterTime(Low, High) : Start)) return;
    Start += Step;
    Low = High + 1;
  }
}

// Calendar units from the unit holding X(0); a unit without values is skipped as above.
void TPXCustomChartFunction::CalendarPeriods(const TPeriodWalk& W) {
  const TPXChartFunctionPeriod Unit = FPeriod;
  auto Truncate = [Unit](TDateTime X) {
    switch (Unit) {
      case TPXChartFunctionPeriod::fpSecond: return TruncToSecond(X);
      case TPXChartFunctionPeriod::fpMinute: return TruncToMinute(X);
      case TPXChartFunctionPeriod::fpHour: return TruncToHour(X);
      case TPXChartFunctionPeriod::fpDay: return StartOfTheDay(X);
      case TPXChartFunctionPeriod::fpWeek: return StartOfTheWeek(X);
      case TPXChartFunctionPeriod::fpMonth: return StartOfTheMonth(X);
      default: return StartOfTheYear(X);
    }
  };
  auto Next = [Unit](TDateTime Start) {
    switch (Unit) {
      case TPXChartFunctionPeriod::fpSecond: return IncSecond(Start);
      case TPXChartFunctionPeriod::fpMinute: return IncMinute(Start);
      case TPXChartFunctionPeriod::fpHour: return IncHour(Start);
      case TPXChartFunctionPeriod::fpDay: return IncDay(Start);
      case TPXChartFunctionPeriod::fpWeek: return IncDay(Start, 7);
      case TPXChartFunctionPeriod::fpMonth: return IncMonth(Start);
      default: return IncYear(Start);
    }
  };
  // The middle of the unit that starts at Start.
  auto Centre = [Unit](TDateTime Start) {
    constexpr Int64 Hour = 3600000;
    switch (Unit) {
      case TPXChartFunctionPeriod::fpSecond: return IncMilliSecond(Start, 500);
      case TPXChartFunctionPeriod::fpMinute: return IncSecond(Start, 30);
      case TPXChartFunctionPeriod::fpHour: return IncMinute(Start, 30);
      case TPXChartFunctionPeriod::fpDay: return IncHour(Start, 12);
      case TPXChartFunctionPeriod::fpWeek: return IncMilliSecond(Start, (3 * 24 + 12) * Hour);
      case TPXChartFunctionPeriod::fpMonth: {
        const Word Days = DaysInMonth(Start);
        return IncMilliSecond(IncDay(Start, Days / 2), Days % 2 ? 12 * Hour : 0);
      }
      default: return IncDay(Start, 182);
    }
  };
  TDateTime Start = Truncate(W.X(0));
  for (Integer Low = 0; Low < W.Count;) {
    TDateTime End = Next(Start);
    if (const Double XLow = W.X(Low); XLow >= End) {
      Start = Truncate(XLow);
      End = Next(Start);
    }
    const Integer High = GetPeriodIndex(FSourceChart, Low, IncMilliSecond(End, -1));
    if (!W.HandOver(Low, High, FCenterTimePeriod ? Centre(Start) : Start)) return;
    Start = End;
    Low = High + 1;
  }
}

Integer TPXCustomChartFunction::GetPeriodIndex(TPXCustomChart* Chart, Integer IndexLow, TDateTime StopTime) {
  // Straight from the storage: this loop reads every value of the period.
  const TPXPeriodValues Rest(Chart, IndexLow, Chart->GetValues()->GetCount() - 1);
  Integer I = 0;
  while (I < Rest.Count() && Rest.Value(I, 0) <= StopTime) ++I;
  return IndexLow + std::max(I - 1, 0);
}

// ---- published form and registration ----

void TPXChartFunction::Publish(TPublisher<TPXChartFunction>& P) {
  PublishChartFunction(P, PXChartFunctionTypeInfo(), TPXChartFunctionType::ftSum);
}

void InitializePXChartFunction() {
  RegisterClasses({TPXCustomChartFunction::StaticClass(), TPXChartFunction::StaticClass()});
}

// The classes stay registered: the platform's class registration lives as long as the process.
void FinalizePXChartFunction() {}

}  // namespace px
