/*
 * Builds the property table through which form files read and write a chart, and registers the
 * class. Each entry ties a streamed name to accessors of the chart, and its default or stored test
 * decides whether the value goes into a file. Descendant chart types stream the same table, so the
 * names are a file format: renaming one breaks forms already saved.
 */
#include "Comps/Chart/charts/PXChart.h"

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXChart)


void TPXChart::Publish(TPublisher<TPXChart>& P) {
  using C = TPXChart;
  // The control's own properties and events (Align, Anchors, Constraints, Enabled, PopupMenu,
  // ShowHint, Visible, the mouse events, OnClick, OnDblClick, OnContextPopup, OnResize) come
  // from TControl's table.
  P.Object("Brush", &C::GetBrush);
  P.Str("Caption", &C::GetCaption, &C::SetCaption).Default("");
  // Through the virtual accessors: a chart type decides what its colour is.
  P.Color("Color", [](C* O) { return O->GetColor(); }, [](C* O, TColor V) { O->SetColor(V); });
  P.Enum("ColorScheme", &C::GetColorScheme, &C::SetColorScheme, PXColorSchemeInfo())
      .Default(TPXColorScheme::csDefault);
  // Without a setter, reading fills the font object the chart already holds and never replaces it.
  P.Object("Font", [](C* O) { return O->GetFont(); });
  P.Int("Group", &C::GetGroup, &C::SetGroup).Default(0);
  P.Enum("GroupStyle", &C::GetGroupStyle, &C::SetGroupStyle, PXGroupStyleInfo()).Default(TPXGroupStyle::gsNone);
  P.Enum("HorizAxis", &C::GetHorizAxis, &C::SetHorizAxis, HorizontalAxisInfo()).Default(THorizontalAxis::haBottom);
  // Both axis entries ask the same test, so the two axes are written or left out together.
  P.Object("HorizontalAxis", &C::GetHorizontalAxis).Stored([](TObject* O) {
    return static_cast<C*>(O)->IsAxisStored();
  });
  P.Float("OffsetVertical", &C::GetOffsetVertical, &C::SetOffsetVertical).Default(0.0);
  P.Float("Opacity", &C::GetOpacity, &C::SetOpacity).Default(1.0);
  // The default is a bit mask, so renumbering the chart options would change which ones it means.
  P.Set("Options", &C::GetOptions, [](C* O, TChartOptions V) { O->SetOptions(V); }, ChartOptionInfo())
      .Default(TChartOptions::FromMask(1815));
  P.Component("Panel", &C::GetPanel, &C::SetPanel);
  P.Bool("ParentFont", &C::GetParentFont, &C::SetParentFont).Default(true);
  // While this is true SelectionColor stays out of the file, even if it differs from its default.
  P.Bool("ParentSelectionColor", &C::GetParentSelectionColor, &C::SetParentSelectionColor).Default(true);
  P.Object("Pen", &C::GetPen);
  P.Bool("Preview", &C::GetPreview, &C::SetPreview).Default(false);
  // A colour taken from the panel is not the chart's own: writing it would switch
  // ParentSelectionColor off when the file is read.
  P.Color("SelectionColor", &C::GetSelectionColor, &C::SetSelectionColor).Default(0xD3D3D3).Stored([](TObject* O) {
    return !static_cast<C*>(O)->GetParentSelectionColor();
  });
  // As a number mask this shows 1234.5678 as 1,234.568 and 0 as 0: at least one whole digit, at
  // most three decimals.
  P.Str("ValueLabelFormat", &C::GetValueLabelFormat, &C::SetValueLabelFormat).Default("#,##0.###");
  P.Enum("ValueLabelStyle", &C::GetValueLabelStyle, &C::SetValueLabelStyle, PXLegendTextStyleInfo())
      .Default(TPXLegendTextStyle::tsCaption);
  P.Object("Values", &C::GetValues).Stored([](TObject* O) { return static_cast<C*>(O)->IsValuesStored(); });
  P.Enum("VertAxis", &C::GetVertAxis, &C::SetVertAxis, VerticalAxisInfo()).Default(TVerticalAxis::vaLeft);
  P.Object("VerticalAxis", &C::GetVerticalAxis).Stored([](TObject* O) {
    return static_cast<C*>(O)->IsAxisStored();
  });
  // A pointer to an inherited field has the base class's type, even when spelled through TPXChart,
  // so each event is converted first.
  P.Event("OnChange", PublishedField<TPXChart>(&TPXCustomChart::OnChange));
  P.Event("OnDraw", PublishedField<TPXChart>(&TPXCustomChart::OnDraw));
  P.Event("OnDrawing", PublishedField<TPXChart>(&TPXCustomChart::OnDrawing));
  P.Event("OnValueChange", PublishedField<TPXChart>(&TPXCustomChart::OnValueChange));
  P.Event("OnValueSelectionChange", PublishedField<TPXChart>(&TPXCustomChart::OnValueSelectionChange));
  P.Event("OnValueVisibleChange", PublishedField<TPXChart>(&TPXCustomChart::OnValueVisibleChange));
  P.Event("OnVisibleChange", PublishedField<TPXChart>(&TPXCustomChart::OnVisibleChange));
}

}  // namespace px
