// Chart functions: components that fill a target chart from the values of a source chart. The
// source values are cut into consecutive periods (single points, runs of a count, stretches of
// X, calendar units, or all of them); each period goes to a callback, one of the statistics below
// or the host's OnCustomFunction, which appends the result to the target. A function listens to
// its source chart and recomputes the whole target whenever the source changes.
//
// The statistics are class-level: their value forms compute one number for a period, and their
// target forms write it through the class's AddValue, which a descendant may replace for all of
// them (AddValue lives in the metaclass, like the charts' type code).
#pragma once

#include <array>
#include <span>
#include <vector>

#include "Comps/Chart/panel/PXChartPanel.h"
#include "Comps/CommonCharts/PXChartConsts.h"
#include "Platform/Rtl/Classes.h"

namespace px {

// The metaclass family of the chart functions: it holds the class's AddValue.
class TPXChartFunctionMeta : public TComponent::TMetaType {
 public:
  using TAddValueFn = void (*)(TPXCustomChart* Chart, Double Value, TDateTime TimeStamp, Integer TargetDim);
  PX_METACLASS_CONSTRUCTOR(TPXChartFunctionMeta, TComponent::TMetaType), FAddValue(&T::AddValue) {}
  void AddValue(TPXCustomChart* Chart, Double Value, TDateTime TimeStamp, Integer TargetDim) const {
    FAddValue(Chart, Value, TimeStamp, TargetDim);
  }

 private:
  TAddValueFn FAddValue;
};

using TPXChartFunctionClass = const TPXChartFunctionMeta*;

// The source values IndexLow..IndexHigh of a period, read from the collection's storage: the range
// is checked once (EListError for an index outside the values, as the collection raises it)
// rather than per value. An empty period (IndexHigh < IndexLow) reads nothing.
class TPXPeriodValues {
 public:
  TPXPeriodValues(TPXCustomChart* Chart, Integer IndexLow, Integer IndexHigh);
  Integer Count() const { return FCount; }
  bool Empty() const { return FCount == 0; }
  // The I-th value of the period (0..Count-1).
  TPXChartValue* Item(Integer I) const { return static_cast<TPXChartValue*>(FItems[I]); }
  Double Value(Integer I, Integer Dim) const { return Item(I)->GetValue(Dim); }
  // The dimension a statistic reads: SourceDim, or the collection's default one for -1.
  static Integer Dimension(TPXCustomChart* Chart, Integer SourceDim);

 private:
  TCollectionItem* const* FItems = nullptr;
  Integer FCount = 0;
};

// The numbers of a period in one dimension (-1: the collection's default dimension), copied
// into a buffer that stays off the heap for short periods, so a statistic over many short
// periods allocates nothing.
class TPXPeriodNumbers {
 public:
  TPXPeriodNumbers(TPXCustomChart* Chart, Integer IndexLow, Integer IndexHigh, Integer SourceDim);
  TPXPeriodNumbers(const TPXPeriodNumbers&) = delete;
  TPXPeriodNumbers& operator=(const TPXPeriodNumbers&) = delete;
  std::span<const Double> Numbers() const { return {FData, FCount}; }
  bool Empty() const { return FCount == 0; }

 private:
  std::array<Double, 64> FFew;
  std::vector<Double> FMany;
  Double* FData = FFew.data();
  size_t FCount = 0;
};

// The host's handler of one period, streamed by name.
using TPXChartFunctionHandler = TEvent<void(TPXCustomChart* SourceChart, TPXCustomChart* TargetChart,
                                            Integer IndexLow, Integer IndexHigh, TDateTime TimeStamp,
                                            Integer SourceDim, Integer TargetDim)>;

class TPXCustomChartFunction : public TComponent, public IChartPanelListener {
  PX_CLASS(TPXCustomChartFunction, TComponent)
 public:
  using TMetaType = TPXChartFunctionMeta;
  TPXChartFunctionClass FunctionClass() const { return static_cast<TPXChartFunctionClass>(ClassType()); }

  // ---- settings ----
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  TPXChartFunctionPeriod GetPeriod() const { return FPeriod; }
  void SetPeriod(TPXChartFunctionPeriod Value);
  // A count, an X distance or a fraction, after the period kind. Zero, negative and non-finite
  // values are stored as 0.1.
  Double GetPeriodValue() const { return FPeriodValue; }
  void SetPeriodValue(Double Value);
  TPXChartFunctionType GetFunctionType() const { return FFunctionType; }
  void SetFunctionType(TPXChartFunctionType Value);
  bool GetCenterTimePeriod() const { return FCenterTimePeriod; }
  void SetCenterTimePeriod(bool Value);
  // The dimensions read and written; -1 means the collection's default dimension. Both are kept
  // inside their chart's dimensions.
  Integer GetSourceDim() const { return FSourceDim; }
  void SetSourceDim(Integer Value);
  Integer GetTargetDim() const { return FTargetDim; }
  void SetTargetDim(Integer Value);

  // ---- charts ----
  // Source and target must differ (EPXChartException otherwise). The function listens to its
  // source; freeing either chart clears it here.
  TPXCustomChart* GetSourceChart() const { return FSourceChart; }
  void SetSourceChart(TPXCustomChart* Value);
  TPXCustomChart* GetTargetChart() const { return FTargetChart; }
  void SetTargetChart(TPXCustomChart* Value);

  // ---- running ----
  // Whether the source changed since the last completed run.
  virtual bool IsModified() const { return FModified; }
  // Clears the target and fills it again from the source, in one update bracket of the target's
  // values. A run started while one is going on (a cycle of functions, a callback that edits the
  // source) only marks the function modified.
  virtual void PerformFunction();

  // The last index from IndexLow on whose X is at most StopTime, or IndexLow when there is none.
  static Integer GetPeriodIndex(TPXCustomChart* Chart, Integer IndexLow, TDateTime StopTime);
  // Appends a value to Chart holding Value in TargetDim (-1: the default dimension) and the time
  // stamp in the collection's time dimension (when it has one); every other number is 0.
  static void AddValue(TPXCustomChart* Chart, Double Value, TDateTime TimeStamp, Integer TargetDim);

  // ---- statistics: value forms over the values IndexLow..IndexHigh in SourceDim ----
  // An empty period (IndexHigh = IndexLow - 1) gives 0. Median takes the middle by position and
  // stamps a date-time source with its result.
  static Double Sum(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh, TDateTime& TimeStamp,
                    Integer SourceDim);
  static Double Median(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh, TDateTime& TimeStamp,
                       Integer SourceDim);
  static Double Average(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh, TDateTime& TimeStamp,
                        Integer SourceDim);
  static Double Minimum(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh, TDateTime& TimeStamp,
                        Integer SourceDim);
  static Double Maximum(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh, TDateTime& TimeStamp,
                        Integer SourceDim);
  static Double StdDev(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh, TDateTime& TimeStamp,
                       Integer SourceDim);
  static Double PopnStdDev(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh, TDateTime& TimeStamp,
                           Integer SourceDim);
  static Double Variance(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh, TDateTime& TimeStamp,
                         Integer SourceDim);
  static Double PopnVariance(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh, TDateTime& TimeStamp,
                             Integer SourceDim);
  static Double TotalVariance(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh,
                              TDateTime& TimeStamp, Integer SourceDim);
  static Double SumOfSquares(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh, TDateTime& TimeStamp,
                             Integer SourceDim);
  static Double Norm(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh, TDateTime& TimeStamp,
                     Integer SourceDim);
  // Of the values rounded half to even, in 64 bits; the sign follows the remainders (4 and -6
  // give -2).
  static Double GreatestCommonDivisor(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh,
                                      TDateTime& TimeStamp, Integer SourceDim);
  // The values of the period in SourceDim.
  static TPXChartValueTypeArray ToArray(TPXCustomChart* Chart, Integer IndexLow, Integer IndexHigh, Integer SourceDim);

  // ---- statistics: target forms ----
  // Writes the statistic of the period to TargetChart through Class's AddValue: one value, or
  // for ftCopy one value per source value, all with the period's time stamp. Raises
  // EArgumentOutOfRangeException for ftCustom and ordinals past the last statistic.
  static void AddStatistic(TPXChartFunctionType Statistic, TPXChartFunctionClass Class, TPXCustomChart* SourceChart,
                           TPXCustomChart* TargetChart, Integer IndexLow, Integer IndexHigh, TDateTime TimeStamp,
                           Integer SourceDim, Integer TargetDim);

  // ---- listener ----
  void PanelChange() override {}
  void ChartAdded(TPXCustomChart*) override {}
  void ChartDeleted(TPXCustomChart*) override {}
  // A change of the source chart as a whole (the end of its update bracket) recomputes.
  void ChartChanged(TPXCustomChart* Chart) override;
  void ValueChanged(TPXCustomChart* Chart, TPXChartValue* Value) override;
  void SelectionChanged(TObject*) override {}
  void VisibleChanged(TObject*) override {}

  TNotifyEvent OnExecutingFunction;
  TNotifyEvent OnExecutedFunction;
  // The callback of ftCustom.
  TPXChartFunctionHandler OnCustomFunction;

 protected:
  explicit TPXCustomChartFunction(TComponent* AOwner);
  // Leaves the source's listener list.
  void BeforeDestruction() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // Runs when enabled.
  virtual void Changed();
  // Cuts the source into periods and hands each to the callback.
  virtual void DoFunction();
  // Chooses the callback from the function type (OnCustomFunction for ftCustom).
  virtual void SetFunction();

  TPXChartFunctionEvent FChartFunction;
  // Sets FChartFunction to TFunction's statistic of Type through Class when Type lies in
  // First..Last, else to OnCustomFunction.
  template <class TFunction, class TType>
  void ChooseStatistic(TType Type, TType First, TType Last, const typename TFunction::TMetaType* Class) {
    if (Type < First || Type > Last) {
      FChartFunction = OnCustomFunction.Code;
      return;
    }
    FChartFunction = [Class, Type](TPXCustomChart* Source, TPXCustomChart* Target, Integer Low, Integer High,
                                   TDateTime TimeStamp, Integer SourceDim, Integer TargetDim) {
      TFunction::AddStatistic(Type, Class, Source, Target, Low, High, TimeStamp, SourceDim, TargetDim);
    };
  }

 private:
  // Ends the update bracket of the target being filled, unless it went meanwhile.
  void FinishTarget();
  // The loops of the period kinds.
  struct TPeriodWalk;
  void CountPeriods(const TPeriodWalk& W, Double Step);
  void DistancePeriods(const TPeriodWalk& W, Double Step, bool CentreOnly);
  void CalendarPeriods(const TPeriodWalk& W);

  bool FModified = true;
  bool FEnabled = true;
  Double FPeriodValue = 0.1;
  TPXCustomChart* FSourceChart = nullptr;
  TPXChartFunctionPeriod FPeriod = TPXChartFunctionPeriod::fpAxisFraction;
  TPXCustomChart* FTargetChart = nullptr;
  TPXChartFunctionType FFunctionType = TPXChartFunctionType::ftSum;
  Integer FTargetDim = -1;
  Integer FSourceDim = -1;
  bool FCenterTimePeriod = true;
  bool FRunning = false;
  bool FReentered = false;
  TPXCustomChart* FRunTarget = nullptr;  // the target whose values the run keeps in a bracket
};

// Publishes the properties of a published chart function class C, in their streamed order; the
// class's function types are described by TypeInfo, and DefaultType is its creation value,
// which decides what a form file holds.
template <class C, class TType>
void PublishChartFunction(TPublisher<C>& P, const TEnumInfo& TypeInfo, TType DefaultType) {
  P.Bool("Enabled", &C::GetEnabled, &C::SetEnabled).Default(true);
  P.Enum("FunctionType", &C::GetFunctionType, &C::SetFunctionType, TypeInfo).Default(DefaultType);
  P.template Event<TPXChartFunctionHandler>("OnCustomFunction", &C::OnCustomFunction);
  P.template Event<TNotifyEvent>("OnExecutingFunction", &C::OnExecutingFunction);
  P.template Event<TNotifyEvent>("OnExecutedFunction", &C::OnExecutedFunction);
  P.Float("PeriodValue", &C::GetPeriodValue, &C::SetPeriodValue).Default(0.1);
  P.Enum("Period", &C::GetPeriod, &C::SetPeriod, PXChartFunctionPeriodInfo())
      .Default(TPXChartFunctionPeriod::fpAxisFraction);
  P.Component("SourceChart", &C::GetSourceChart, &C::SetSourceChart);
  // Typed as the class's target, so that reading refuses a chart of another class.
  P.Component("TargetChart", &C::GetTargetChart, &C::SetTargetChart);
}

// The published chart function.
class TPXChartFunction : public TPXCustomChartFunction {
  PX_CLASS(TPXChartFunction, TPXCustomChartFunction)
 public:
  static void Publish(TPublisher<TPXChartFunction>& P);

 protected:
  using TPXCustomChartFunction::TPXCustomChartFunction;
};

// Registers both function classes for form reading.
void InitializePXChartFunction();
void FinalizePXChartFunction();

}  // namespace px
