/*
 * Gives the panel tests a chart that paints one solid rectangle placed by its axes, and a host
 * that saves the painted panel as a PNG when it gets a path.
 */
#include "PanelTestSupport.h"

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Support/FlatPanel.h"
#include "Support/TestOutput.h"

namespace pxtest {

PX_IMPLEMENT_CLASS(TFillChart)

void TFillChart::AddRect(double X1, double Y1, double X2, double Y2) {
  GetValues()->Add({X1, Y1});
  GetValues()->Add({X2, Y2});
}

void TFillChart::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  // Counted before the early return, so a draw with fewer than two values still shows.
  ++Draws;
  DrawnRect = ARect;
  TPXChartValues* V = GetValues();
  if (V->GetCount() < 2) return;
  TPXChartAxis* H = GetHorizontalAxis();
  TPXChartAxis* Vt = GetVerticalAxis();
  // The second Y gives the top, since larger values lie on smaller pixel rows; the corners are in
  // order when X1 <= X2 and Y1 <= Y2.
  TRect R(H->AxisToPixel(V->GetItem(0)->GetValue(0)), Vt->AxisToPixel(V->GetItem(1)->GetValue(1)),
          H->AxisToPixel(V->GetItem(1)->GetValue(0)), Vt->AxisToPixel(V->GetItem(0)->GetValue(1)));
  Canvas->GetBrush()->SetStyle(TBrushStyle::bsSolid);
  Canvas->GetBrush()->SetColor(GetColor());
  Canvas->FillRect(R);
}

TPanelHost::TPanelHost() : Panel(MakeFlatPanel(Host.Form(), 400, 300)) {}

TPXChartAxis* TPanelHost::Bottom() const { return Panel->GetBottomAxis(); }
TPXChartAxis* TPanelHost::Left() const { return Panel->GetLeftAxis(); }

void TPanelHost::Save(const std::string& Name) {
  Host.ProcessPaints();
  if (const std::string Path = OutputPath(Name + ".png"); !Path.empty()) Host.SavePNG(Path);
}

}  // namespace pxtest
