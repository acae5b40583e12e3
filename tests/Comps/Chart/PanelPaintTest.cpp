// Painting of the chart panel: layout of the bands around the plot, the order of the parts and
// the panel areas that gate them, the gradient cache and the clipped charts.
#include <gtest/gtest.h>

#include "PanelTestSupport.h"

namespace pxtest {
namespace {

TEST(PanelPaint, Look) {
  TPanelHost P;
  TFillChart* A = TFillChart::Create(P.Host.Form());
  A->SetPanel(P.Panel);
  A->AddRect(10, 10, 60, 60);
  TFillChart* B = TFillChart::Create(P.Host.Form());
  B->SetPanel(P.Panel);
  B->AddRect(40, 40, 90, 90);
  P.Save("panel-look");
}

}  // namespace
}  // namespace pxtest
