// Fixtures of the layer and image area tests: solid pictures, the box of the pixels of one
// colour, and a component that owns a layer, a header and a footer for form-file round trips.
#pragma once

#include <memory>

#include "Comps/Chart/panel/PXChartImageArea.h"
#include "Comps/Chart/panel/PXChartLayer.h"
#include "GraphicTestSupport.h"
#include "Platform/Rtl/Classes.h"
#include "Platform/Vcl/Picture.h"

namespace pxtest {

using namespace px;

// A picture holding a W x H bitmap of one colour; Marker, when given, colours its top-left pixel.
inline std::unique_ptr<TPicture> SolidPicture(Integer W, Integer H, TColor Color, TColor Marker = clNone) {
  std::unique_ptr<TBitmap> B(TBitmap::Create());
  B->SetSize(W, H);
  TCanvas* C = B->GetCanvas();
  C->GetBrush()->SetColor(Color);
  C->FillRect(TRect(0, 0, W, H));
  if (Marker != clNone) C->SetPixel(0, 0, Marker);
  std::unique_ptr<TPicture> P(TPicture::Create());
  P->SetGraphic(B.get());
  return P;
}

// The bounding box of the pixels of Color (an empty rectangle at (0, 0) when there is none).
inline TRect InkBox(TCanvas* C, TColor Color) {
  const TRect B = C->GetBounds();
  TRect R(B.Right, B.Bottom, B.Left, B.Top);
  for (Integer y = B.Top; y < B.Bottom; ++y)
    for (Integer x = B.Left; x < B.Right; ++x)
      if (Pixel(C, x, y) == Color) {
        R.Left = std::min(R.Left, x);
        R.Top = std::min(R.Top, y);
        R.Right = std::max(R.Right, x + 1);
        R.Bottom = std::max(R.Bottom, y + 1);
      }
  return R.Left < R.Right ? R : TRect();
}

inline Integer CountOf(TCanvas* C, TColor Color) {
  const TRect B = C->GetBounds();
  Integer N = 0;
  for (Integer y = B.Top; y < B.Bottom; ++y)
    for (Integer x = B.Left; x < B.Right; ++x) N += Pixel(C, x, y) == Color;
  return N;
}

// Owns a layer, a header and a footer, published for form files.
class TPartsHost : public TComponent {
  PX_CLASS(TPartsHost, TComponent)
 public:
  TPXChartLayer* GetLayer() const { return FLayer.get(); }
  TPXChartHeader* GetHeader() const { return FHeader.get(); }
  TPXChartHeader* GetFooter() const { return FFooter.get(); }
  static void Publish(TPublisher<TPartsHost>& P) {
    P.Object("Layer", &TPartsHost::GetLayer);
    P.Object("Header", &TPartsHost::GetHeader);
    P.Object("Footer", &TPartsHost::GetFooter);
  }

 protected:
  explicit TPartsHost(TComponent* AOwner)
      : TComponent(AOwner),
        FLayer(TPXChartLayer::Create()),
        FHeader(TPXChartHeader::Create(nullptr, true)),
        FFooter(TPXChartHeader::Create(nullptr, false)) {}

 private:
  std::unique_ptr<TPXChartLayer> FLayer;
  std::unique_ptr<TPXChartHeader> FHeader;
  std::unique_ptr<TPXChartHeader> FFooter;
};

}  // namespace pxtest
