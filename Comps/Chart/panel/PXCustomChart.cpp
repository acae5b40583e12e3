#include "Comps/Chart/panel/PXCustomChart.h"

#include "Comps/Chart/panel/PXChartList.h"
#include "Comps/Chart/panel/PXChartListeners.h"
#include "Comps/Chart/panel/PXChartRegistry.h"
#include "Comps/Chart/panel/PXChartValues.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Platform/Rtl/Format.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXCustomChart)

TPXCustomChart::TPXCustomChart(TComponent* AOwner)
    : TGraphicControl(AOwner), FListeners(std::make_unique<TChartPanelListeners>()) {}

TPXCustomChart::~TPXCustomChart() = default;

void TPXCustomChart::AfterConstruction() {
  inherited::AfterConstruction();
  FValues.reset(CreateChartValues());
  if (auto* Panel = dynamic_cast<TPXCustomChartPanel*>(Owner())) SetPanel(Panel);
}

void TPXCustomChart::BeforeDestruction() {
  // Nothing is reported while the chart is torn down.
  FUpdating = 1;
  SetPanel(nullptr);
  FListeners->Clear();
  inherited::BeforeDestruction();
}

TPXChartValues* TPXCustomChart::CreateChartValues() {
  return TPXChartValues::Create(this, TPXChartValue::StaticClass());
}

void TPXCustomChart::SetPanel(TPXCustomChartPanel* Value) {
  if (Value == FPanel) return;
  if (TPXCustomChartPanel* Old = FPanel) {
    FPanel = nullptr;
    Old->GetCharts()->Remove(this);
    RemoveFreeNotification(Old);
  }
  FPanel = Value;
  if (Value) {
    Value->GetCharts()->AddOne(this);
    FreeNotification(Value);
  }
}

void TPXCustomChart::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FPanel) SetPanel(nullptr);
}

void TPXCustomChart::Loaded() {
  inherited::Loaded();
  FValues->Loaded();
}

void TPXCustomChart::CMTextChanged() {
  inherited::CMTextChanged();
  Changed();
}

TColor TPXCustomChart::GetColor() { return FChartColor; }

void TPXCustomChart::SetColor(TColor Value) {
  if (Value == GetColor()) return;
  FChartColor = Value;
  Changed();
}

void TPXCustomChart::CMVisibleChanged() {
  inherited::CMVisibleChanged();
  PXVisibleChanged();
}

void TPXCustomChart::PXVisibleChanged() {
  FListeners->VisibleChanged(this);
  if (FPanel) FPanel->PXVisibleChanged(this);
}

TColor TPXCustomChart::GetValueColor() {
  if (FPanelColorScheme && FPanel) return FPanel->GetChartColor();
  if (ColorListIndex < 0 || ColorListIndex >= 10) ColorListIndex = 0;
  TColor Result = FColorList[static_cast<size_t>(ColorListIndex)];
  ColorListIndex = (ColorListIndex + 1) % 10;
  return Result;
}

String TPXCustomChart::FormatValue(TPXChartValue* Value, TPXLegendTextStyle TextStyle) {
  if (!Value) return "";
  Double Number = Value->GetDefValue();
  String NumberText = Format("%.4f", {Number});
  auto PercentText = [&] {
    TPXChartValues* Values = Value->GetCollection() ? Value->GetCollection() : FValues.get();
    return Format("%.2f %%", {Number / Values->GetAbsSum(0) * 100});
  };
  const String& Caption = Value->GetCaption();
  switch (TextStyle) {
    case TPXLegendTextStyle::tsCaption:
      return Caption;
    case TPXLegendTextStyle::tsValue:
      return NumberText;
    case TPXLegendTextStyle::tsValueCaption:
      return NumberText + " " + Caption;
    case TPXLegendTextStyle::tsCaptionValue:
      return Caption + " " + NumberText;
    case TPXLegendTextStyle::tsPercent:
      return PercentText();
    case TPXLegendTextStyle::tsPercentCaption:
      return PercentText() + " " + Caption;
    case TPXLegendTextStyle::tsCaptionPercent:
      return Caption + " " + PercentText();
  }
  return "";
}

void TPXCustomChart::BeginUpdate() { ++FUpdating; }

void TPXCustomChart::EndUpdate() {
  if (FUpdating <= 0) return;
  if (--FUpdating == 0) Changed();
}

void TPXCustomChart::Changed() {
  if (FUpdating) return;
  FListeners->ChartChanged(this);
}

void TPXCustomChart::Changed(TPXChartValue* Value) {
  if (FUpdating) return;
  FListeners->ValueChanged(this, Value);
}

void TPXCustomChart::ValueSelectionChanged(TPXChartValue* Value) {
  if (FUpdating) return;
  FListeners->SelectionChanged(Value);
}

void TPXCustomChart::ValueVisibleChanged(TPXChartValue* Value) {
  if (FUpdating) return;
  FListeners->VisibleChanged(Value);
}

}  // namespace px
