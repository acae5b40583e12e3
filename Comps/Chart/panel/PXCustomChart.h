// TPXCustomChart: the base class of every chart type, and its class reference.
//
// Partial: this declares what the registry, the values, the listener list and the chart list
// need of a chart (its class-level type code, its value collection and listeners, the value
// change reports, the colour of new values, its panel, caption, colour, options, group and
// visibility). The rest of the class (brush, pen, font, axes, drawing, selection) is added by
// the chart base unit, which also makes the panel the chart's parent control; until then a
// panel does not free the charts it lists.
#pragma once

#include <memory>

#include "Comps/CommonCharts/PXChartConsts.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Colors.h"
#include "Platform/Vcl/Controls.h"

namespace px {

class TPXChartValue;
class TPXChartValues;
class TPXCustomChartPanel;
class TChartPanelListeners;

// The metaclass family of the charts: besides name, parent and factory it holds the class's
// chart type code, read from the class's static GetChartType() when the metaclass is built, so
// the registry can ask a class for its code without making an instance.
class TPXCustomChartMeta : public TGraphicControl::TMetaType {
 public:
  PX_METACLASS_CONSTRUCTOR(TPXCustomChartMeta, TGraphicControl::TMetaType), FChartType(T::GetChartType()) {}
  TPXChartType GetChartType() const { return FChartType; }

 private:
  TPXChartType FChartType = TPXChartType::ctBase;
};

// Class reference of a chart type (the unit of the chart-class registry).
using TPXCustomChartClass = const TPXCustomChartMeta*;

class TPXCustomChart : public TGraphicControl {
  PX_CLASS(TPXCustomChart, TGraphicControl)
 public:
  using TMetaType = TPXCustomChartMeta;

  // Class-level chart type code; chart types hide it with their own.
  static TPXChartType GetChartType() { return TPXChartType::ctBase; }
  TPXCustomChartClass ChartClass() const { return static_cast<TPXCustomChartClass>(ClassType()); }

  TPXChartValues* GetValues() const { return FValues.get(); }
  TChartPanelListeners* GetListeners() const { return FListeners.get(); }

  TPXCustomChartPanel* GetPanel() const { return FPanel; }
  // Attaches the chart to Value's chart list (nil detaches); the chart list calls it too.
  void SetPanel(TPXCustomChartPanel* Value);

  // The chart's colour (the control's Caption is the chart's caption).
  virtual TColor GetColor();
  virtual void SetColor(TColor Value);
  TChartOptions GetOptions() const { return FOptions; }
  TPXGroupStyle GetGroupStyle() const { return FGroupStyle; }
  Integer GetGroup() const { return FGroup; }
  bool GetPanelColorScheme() const { return FPanelColorScheme; }

  // The colour for a new value: the panel's scheme when the chart follows it, else the chart's
  // own list; both advance the process-wide ColorListIndex.
  TColor GetValueColor();
  // The text of one value for legends and labels.
  virtual String FormatValue(TPXChartValue* Value, TPXLegendTextStyle TextStyle);

  // Nested brackets; while one is open, Changed and the value reports are dropped. The
  // outermost EndUpdate sends one Changed; an unmatched EndUpdate does nothing.
  virtual void BeginUpdate();
  virtual void EndUpdate();
  Integer GetUpdating() const { return FUpdating; }

  // The chart as a whole changed: listeners hear ChartChanged.
  virtual void Changed();
  // A value (nil: the whole collection) changed: listeners hear ValueChanged.
  virtual void Changed(TPXChartValue* Value);
  virtual void ValueSelectionChanged(TPXChartValue* Value);
  virtual void ValueVisibleChanged(TPXChartValue* Value);

  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CMTextChanged() override;
  void CMVisibleChanged() override;

  ~TPXCustomChart() override;

 protected:
  explicit TPXCustomChart(TComponent* AOwner);
  void AfterConstruction() override;
  void BeforeDestruction() override;
  // Makes the chart's value collection; chart types return their own collection class.
  virtual TPXChartValues* CreateChartValues();
  // The chart was shown or hidden: listeners, then the panel's chart list.
  virtual void PXVisibleChanged();

  TColor FChartColor = clWhite;  // the brush colour, once the chart has its brush
  TChartOptions FOptions = TChartOptions::FromMask(0x0717);
  Integer FGroup = 0;
  TPXGroupStyle FGroupStyle = TPXGroupStyle::gsNone;
  bool FPanelColorScheme = true;
  Integer FUpdating = 0;
  TColorList FColorList = DefaultColorList;

 private:
  TPXCustomChartPanel* FPanel = nullptr;
  std::unique_ptr<TChartPanelListeners> FListeners;
  std::unique_ptr<TPXChartValues> FValues;
};

}  // namespace px
