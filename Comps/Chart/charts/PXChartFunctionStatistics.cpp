// The statistics of the chart functions, their array routine and the value writer they share.
#include <array>
#include <span>
#include <vector>

#include "Comps/Chart/charts/PXChartFunction.h"
#include "Platform/Rtl/Math.h"

namespace px {

namespace {

// A platform statistics routine over the period; an empty period gives 0 without it.
template <double (*Routine)(std::span<const double>)>
Double OverArray(TPXCustomChart* Chart, Integer IndexLow, Integer IndexHigh, Integer SourceDim) {
  // Period has to stay a named local: Numbers() is a view of the buffer inside it, and the routine
  // reads through that view.
  const TPXPeriodNumbers Period(Chart, IndexLow, IndexHigh, SourceDim);
  return Period.Empty() ? 0 : Routine(Period.Numbers());
}

// The first value of the period, replaced by each later one that Replaces says beats it.
template <class TReplaces>
Double Extreme(TPXCustomChart* Chart, Integer IndexLow, Integer IndexHigh, Integer SourceDim, TReplaces Replaces) {
  const TPXPeriodValues Period(Chart, IndexLow, IndexHigh);
  if (Period.Empty()) return 0;
  const Integer D = TPXPeriodValues::Dimension(Chart, SourceDim);
  // Starts from the first value, and only a strict win replaces it: over 3, 9, 9, 1 Maximum goes
  // from 3 to the first 9 and keeps it. A NaN in first place stays, because comparisons with it
  // are false; for the same reason a later NaN is passed over.
  Double Result = Period.Value(0, D);
  for (Integer I = 1; I < Period.Count(); ++I)
    if (const Double X = Period.Value(I, D); Replaces(Result, X)) Result = X;
  return Result;
}

// gcd with the remainder of truncating division (its sign follows the dividend). b = -1 would
// overflow a % b for the most negative a; its remainder is 0.
Int64 GcdOfPair(Int64 A, Int64 B) {
  // Each round turns the pair into B and the remainder: 12 and 18 become 18 and 12, then 12 and 6,
  // then 6 and 0, which gives 6. A zero B returns A unchanged. The result can be negative: 4 and
  // -6 end at -2.
  while (B != 0) {
    const Int64 R = B == -1 ? 0 : A % B;
    A = B;
    B = R;
  }
  return A;
}

}  // namespace

// -1 stands for the collection's default dimension; other numbers pass through unchecked.
Integer TPXPeriodValues::Dimension(TPXCustomChart* Chart, Integer SourceDim) {
  return SourceDim == -1 ? Chart->GetValues()->GetDefaultDimension() : SourceDim;
}

TPXPeriodValues::TPXPeriodValues(TPXCustomChart* Chart, Integer IndexLow, Integer IndexHigh) {
  // A reversed range is an empty period, not an error, so this test comes before the bounds
  // checks: 0 to -1 on a collection without values must not raise.
  if (IndexHigh < IndexLow) return;
  const TCollection& Values = *Chart->GetValues();
  if (IndexLow < 0 || IndexLow >= Values.GetCount()) ListIndexError(IndexLow);
  // IndexHigh needs no test against 0, since it is at least IndexLow, which has just been tested.
  if (IndexHigh >= Values.GetCount()) ListIndexError(IndexHigh);
  // Points into the collection's own items, not at a copy, so the period is usable only while
  // values are neither added nor removed. The bounds checks also ensure that there is a first item
  // to take the address of.
  FItems = &*Values.begin() + IndexLow;
  FCount = IndexHigh - IndexLow + 1;
}

TPXPeriodNumbers::TPXPeriodNumbers(TPXCustomChart* Chart, Integer IndexLow, Integer IndexHigh, Integer SourceDim) {
  const TPXPeriodValues Period(Chart, IndexLow, IndexHigh);
  if (Period.Empty()) return;
  const Integer D = TPXPeriodValues::Dimension(Chart, SourceDim);
  FCount = static_cast<size_t>(Period.Count());
  // A period that fits leaves FData alone, so FData must already point at FFew by then; only a
  // longer one allocates. A count equal to the size of FFew still fits.
  if (FCount > FFew.size()) {
    FMany.resize(FCount);
    FData = FMany.data();
  }
  for (Integer I = 0; I < Period.Count(); ++I) FData[I] = Period.Value(I, D);
}

TPXChartValueTypeArray TPXCustomChartFunction::ToArray(TPXCustomChart* Chart, Integer IndexLow, Integer IndexHigh,
                                                       Integer SourceDim) {
  const TPXPeriodNumbers Period(Chart, IndexLow, IndexHigh, SourceDim);
  // Copies the numbers out, because Period and its buffer end with this call.
  return TPXChartValueTypeArray(Period.Numbers().begin(), Period.Numbers().end());
}

Double TPXCustomChartFunction::Sum(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh, TDateTime&,
                                   Integer SourceDim) {
  const TPXPeriodValues Period(SourceChart, IndexLow, IndexHigh);
  const Integer D = TPXPeriodValues::Dimension(SourceChart, SourceDim);
  Double Result = 0;
  // An empty period skips the loop and gives 0, so it needs no test of its own.
  for (Integer I = 0; I < Period.Count(); ++I) Result += Period.Value(I, D);
  return Result;
}

Double TPXCustomChartFunction::Average(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh,
                                       TDateTime& TimeStamp, Integer SourceDim) {
  // Without this test a range such as 3 to 2 would divide 0 by 0.
  if (IndexHigh < IndexLow) return 0;
  // The count is formed in Double, so the subtraction cannot overflow Integer: 2 to 5 gives 4.
  return Sum(SourceChart, IndexLow, IndexHigh, TimeStamp, SourceDim) / (Double(IndexHigh) - IndexLow + 1);
}

Double TPXCustomChartFunction::Median(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh,
                                      TDateTime& TimeStamp, Integer SourceDim) {
  const TPXPeriodValues Period(SourceChart, IndexLow, IndexHigh);
  if (Period.Empty()) return 0;
  const Integer D = TPXPeriodValues::Dimension(SourceChart, SourceDim);
  // K counts from the start of the period, not of the collection. For 2 to 5, K is 1 and 5 - 2 - 1
  // = 2 is even, so the values at 1 and 2 are averaged; for 2 to 6, K is 2 and that value stands
  // alone. A single value gives K = 0 and -1 % 2 = -1, which also counts as odd.
  const Integer K = (IndexHigh - IndexLow) / 2;
  const bool EvenCount = (IndexHigh - IndexLow - 1) % 2 == 0;
  const Double Result = EvenCount ? (Period.Value(K, D) + Period.Value(K + 1, D)) / 2 : Period.Value(K, D);
  // For date-time values the result is also handed back as the time stamp, which AddStatistic
  // passes on to AddValue. The other statistics here leave the time stamp as it came.
  if (SourceChart->GetValues()->GetIsDateTime()) TimeStamp = Result;
  return Result;
}

Double TPXCustomChartFunction::Minimum(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh, TDateTime&,
                                       Integer SourceDim) {
  // In the predicate R is the value kept so far and X the candidate; Maximum keeps that order and
  // turns the comparison round.
  return Extreme(SourceChart, IndexLow, IndexHigh, SourceDim, [](Double R, Double X) { return R > X; });
}

Double TPXCustomChartFunction::Maximum(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh, TDateTime&,
                                       Integer SourceDim) {
  return Extreme(SourceChart, IndexLow, IndexHigh, SourceDim, [](Double R, Double X) { return X > R; });
}

Double TPXCustomChartFunction::StdDev(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh, TDateTime&,
                                      Integer SourceDim) {
  // The px:: is needed here and in the methods below: inside the class the bare name would find
  // the member function instead of the platform routine.
  return OverArray<&px::StdDev>(SourceChart, IndexLow, IndexHigh, SourceDim);
}

Double TPXCustomChartFunction::PopnStdDev(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh,
                                          TDateTime&, Integer SourceDim) {
  return OverArray<&px::PopnStdDev>(SourceChart, IndexLow, IndexHigh, SourceDim);
}

Double TPXCustomChartFunction::Variance(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh, TDateTime&,
                                        Integer SourceDim) {
  // Only the empty period is handled on this side; a period of one value reaches the routine as a
  // span of one number.
  return OverArray<&px::Variance>(SourceChart, IndexLow, IndexHigh, SourceDim);
}

Double TPXCustomChartFunction::PopnVariance(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh,
                                            TDateTime&, Integer SourceDim) {
  return OverArray<&px::PopnVariance>(SourceChart, IndexLow, IndexHigh, SourceDim);
}

Double TPXCustomChartFunction::TotalVariance(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh,
                                             TDateTime&, Integer SourceDim) {
  return OverArray<&px::TotalVariance>(SourceChart, IndexLow, IndexHigh, SourceDim);
}

Double TPXCustomChartFunction::SumOfSquares(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh,
                                            TDateTime&, Integer SourceDim) {
  return OverArray<&px::SumOfSquares>(SourceChart, IndexLow, IndexHigh, SourceDim);
}

Double TPXCustomChartFunction::Norm(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh, TDateTime&,
                                    Integer SourceDim) {
  return OverArray<&px::Norm>(SourceChart, IndexLow, IndexHigh, SourceDim);
}

Double TPXCustomChartFunction::GreatestCommonDivisor(TPXCustomChart* SourceChart, Integer IndexLow, Integer IndexHigh,
                                                     TDateTime&, Integer SourceDim) {
  const TPXPeriodValues Period(SourceChart, IndexLow, IndexHigh);
  if (Period.Empty()) return 0;
  const Integer D = TPXPeriodValues::Dimension(SourceChart, SourceDim);
  // The right fold gcd(a0, gcd(a1, ... gcd(a(n-2), a(n-1)))), from the end.
  Int64 Result = Round(Period.Value(Period.Count() - 1, D));
  // Values are rounded to whole numbers before they are folded. For 12, 18, 27 the result starts
  // at 27, becomes 9 with 18 and 3 with 12. A period of one value skips the loop and returns that
  // value rounded, with its sign.
  for (Integer I = Period.Count() - 1; I > 0; --I) Result = GcdOfPair(Round(Period.Value(I - 1, D)), Result);
  return static_cast<Double>(Result);
}

void TPXCustomChartFunction::AddValue(TPXCustomChart* Chart, Double Value, TDateTime TimeStamp, Integer TargetDim) {
  TPXChartValues* Values = Chart->GetValues();
  const Integer Count = Values->GetDimensionCount();
  const Integer D = TargetDim == -1 ? Values->GetDefaultDimension() : TargetDim;
  // Tested after -1 has been resolved, so the default dimension is checked as well.
  if (D < 0 || D >= Count) throw EArgumentOutOfRangeException("Target dimension out of range");
  // One value per period: the numbers stay off the heap for the usual few dimensions.
  std::array<Double, 8> Few{};
  std::vector<Double> Many;
  std::span<Double> Numbers(Few.data(), static_cast<size_t>(Count));
  // Both buffers start at zero, so a dimension that is neither the target nor the time goes out as
  // 0.
  if (Count > static_cast<Integer>(Few.size())) {
    Many.assign(static_cast<size_t>(Count), 0.0);
    Numbers = Many;
  }
  Numbers[static_cast<size_t>(D)] = Value;
  // Where both dimensions coincide the time stamp wins.
  if (const Integer T = Values->GetTimeDimension(); T >= 0 && T < Count) Numbers[static_cast<size_t>(T)] = TimeStamp;
  // Adds one value with all its dimensions at once. With three dimensions, target 1 and time
  // dimension 0, the numbers are the time stamp, Value and 0.
  Values->Add(std::span<const Double>(Numbers));
}

void TPXCustomChartFunction::AddStatistic(TPXChartFunctionType Statistic, TPXChartFunctionClass Class,
                                          TPXCustomChart* SourceChart, TPXCustomChart* TargetChart, Integer IndexLow,
                                          Integer IndexHigh, TDateTime TimeStamp, Integer SourceDim,
                                          Integer TargetDim) {
  using TValueForm = Double (*)(TPXCustomChart*, Integer, Integer, TDateTime&, Integer);
  // By function type, from ftSum on.
  static constexpr std::array<TValueForm, 13> Forms = {&Sum,        &Median,   &Average,      &Minimum,
                                                       &Maximum,    &StdDev,   &PopnStdDev,   &Variance,
                                                       &PopnVariance, &TotalVariance, &SumOfSquares, &Norm,
                                                       &GreatestCommonDivisor};
  // A copy adds one target value per source value, all with the same time stamp, and nothing for
  // an empty period. The statistics below add exactly one value, which is 0 for an empty period.
  if (Statistic == TPXChartFunctionType::ftCopy) {
    // Read through the collection per value: the class's AddValue may change the source.
    for (Integer I = IndexLow; I <= IndexHigh; ++I) {
      TPXChartValue* Value = SourceChart->GetValues()->GetItem(I);
      Class->AddValue(TargetChart, SourceDim == -1 ? Value->GetDefValue() : Value->GetValue(SourceDim), TimeStamp,
                      TargetDim);
    }
    return;
  }
  // The type's distance from ftSum picks the entry in Forms, so the table must keep the order of
  // the enumeration. A type before ftSum would wrap round to a huge index; the test below refuses
  // it along with those past the end.
  const size_t Index = static_cast<size_t>(Statistic) - static_cast<size_t>(TPXChartFunctionType::ftSum);
  if (Statistic < TPXChartFunctionType::ftSum || Index >= Forms.size())
    throw EArgumentOutOfRangeException("Not a statistic: " + std::to_string(static_cast<int>(Statistic)));
  // The forms take the time stamp by reference and Median may replace it, so they work on a copy
  // that then goes out with the result.
  TDateTime Stamp = TimeStamp;
  const Double Result = Forms[Index](SourceChart, IndexLow, IndexHigh, Stamp, SourceDim);
  // Goes through Class, as the copy does, so a function class with its own AddValue decides how
  // the result is written.
  Class->AddValue(TargetChart, Result, Stamp, TargetDim);
}

}  // namespace px
