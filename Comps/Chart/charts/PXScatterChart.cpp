/*
 * Draws the series as one filled figure with the line and the markers over it. DrawLine lets
 * DrawArea fill the figure, then calls the inherited line drawing with the area element and the
 * step styles masked out, and restores both fields on leaving. DrawArea takes its points from
 * BuildPoints in one go and chooses between a Bezier and a straight polygon by the line style.
 */
#include "Comps/Chart/charts/PXScatterChart.h"

#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Events.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXScatterChart)

void TPXScatterChart::InitializeChart() {
  inherited::InitializeChart();
  // These settings follow the inherited call so that they replace the defaults it leaves.
  FCloseLine = true;
  SetLineStyle(TLineChartStyle::lcSmooth);
  SetLineChartElements(TBasicCharts{TBasicChart::bcArea});
}

void TPXScatterChart::DrawArea(TCanvas* Canvas, const TRect& ARect, bool Shadow) {
  Integer First, Last;
  TCanvasPoints Pts = BuildPoints(ARect, First, Last);
  // For a shadow the brush stays as the caller set it; otherwise the shadow would take the colour
  // of the series.
  if (!Shadow) Canvas->GetBrush()->SetColor(GetColor());
  if (FLineStyle == TLineChartStyle::lcSmooth || FLineStyle == TLineChartStyle::lcSmoothClosed)
    DrawBezierPolygon(Canvas, Pts, FLineStyle == TLineChartStyle::lcSmoothClosed, false, true, 1, GetOpacity());
  else
    Canvas->Polygon(Pts);
}

void TPXScatterChart::DrawLine(TCanvas* Canvas, const TRect& ARect, bool Shadow) {
  const TBasicCharts Elements = FLineChartElements;
  const TLineChartStyle Style = FLineStyle;
  // Put back by the fields: drawing reports no change.
  auto Restore = Finally([&] {
    FLineChartElements = Elements;
    FLineStyle = Style;
  });
  if (Elements.Contains(TBasicChart::bcArea)) DrawArea(Canvas, ARect, Shadow);
  // Without this the inherited method would be asked for the area a second time.
  FLineChartElements.Exclude(TBasicChart::bcArea);
  // Tests the saved style, as does the area test above with the saved elements, so the decisions
  // rest on the chart's real settings.
  if (Style == TLineChartStyle::lcStepHorizontal || Style == TLineChartStyle::lcStepVertical)
    FLineStyle = TLineChartStyle::lcStraight;
  inherited::DrawLine(Canvas, ARect, Shadow);
}

void TPXScatterChart::CreatePreviewValues() {
  struct TSample {
    Double X, Y;
    const char* Caption;
  };
  static const TSample Samples[] = {
      {350, 75, "Research, Domestic"},          {379, 161, "Marketing, Domestic"},
      {469, 161, "Development, Domestic"},      {397, 215, "Purchases, Domestic"},
      {423, 301, "Manufacturing, Domestic"},    {350, 250, "Research, International"},
      {277, 301, "Marketing, International"},   {303, 215, "Development, International"},
      {231, 161, "Purchases, International"},   {321, 161, "Manufacturing, International"},
  };
  for (const TSample& S : Samples) GetValues()->Add(S.X, S.Y, S.Caption, -1, -1);
}

void TPXScatterChart::Publish(TPublisher<TPXScatterChart>& P) {
  using C = TPXScatterChart;
  P.Bool("FixedSizePoints", &C::GetFixedSizePoints, &C::SetFixedSizePoints).Default(false);
  // This default and that of LineStyle repeat what InitializeChart sets; changing one side alone
  // alters charts read from files that omit the setting.
  P.Set("LineChartElements", &C::GetLineChartElements, &C::SetLineChartElements, BasicChartInfo())
      .Default(TBasicCharts{TBasicChart::bcArea});
  P.Component("ImageList", &C::GetImageList, &C::SetImageList);
  P.Event("OnCustomDrawValue", PublishedField<TPXScatterChart>(&TPXCustomPointChart::OnCustomDrawValue));
  P.Object("PointsInfo", &C::GetPointsInfo);
  P.Enum("LineStyle", &C::GetLineStyle, &C::SetLineStyle, LineChartStyleInfo()).Default(TLineChartStyle::lcSmooth);
  P.Object("Values", &C::GetValues).Stored([](TObject* O) { return static_cast<C*>(O)->IsValuesStored(); });
}

}  // namespace px
