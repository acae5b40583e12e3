// TPXChartLayer: a rectangle of the panel filled with a brush, with a picture placed in it by an
// image mode. Drawn with two axes, the picture zooms and pans with their windows, so a picture
// under the plot stays on the same axis values.
#pragma once

#include <memory>

#include "Comps/Chart/panel/PXChartGraphic.h"
#include "Comps/CommonCharts/PXChartConsts.h"
#include "Platform/Vcl/Picture.h"

namespace px {

class TPXChartLayer : public TPXChartGraphic {
  PX_CLASS(TPXChartLayer, TPXChartGraphic)
 public:
  TBrush* GetBrush() const { return FBrush.get(); }
  // Copies Value into the owned brush (and so for the pen and the picture).
  void SetBrush(TBrush* Value);
  // Stored and streamed; the layer draws nothing with it.
  TPen* GetPen() const { return FPen.get(); }
  void SetPen(TPen* Value);
  TPicture* GetImage() const { return FImage.get(); }
  void SetImage(TPicture* Value);
  TImageMode GetImageMode() const { return FImageMode; }
  // Modes beyond imFitCenter are kept and draw no picture.
  void SetImageMode(TImageMode Value);
  // No fill; the picture's graphic is drawn transparent.
  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // Whether the picture follows the axes' zoom windows.
  bool GetZoomable() const { return FZoomable; }
  void SetZoomable(bool Value);
  // The axes of the Draw in progress (nil outside it).
  TPXChartAxis* GetVerticalAxis() const { return FVerticalAxis; }
  TPXChartAxis* GetHorizontalAxis() const { return FHorizontalAxis; }

  // The rectangle a Width x Height picture is stretched into in ARect for the stretching modes
  // (imStretch: ARect; imFitTopLeft and imFitCenter: fitted keeping the proportions, at the
  // top-left corner or centred).
  static TRect ImageRect(const TRect& ARect, Integer Width, Integer Height, TImageMode Mode);

  // From another layer: brush, pen, picture, image mode, transparency and zoomability, then the
  // graphic's settings.
  void Assign(TPersistent* Source) override;
  using TPXChartGraphic::Draw;
  // Draws with the axes set for this call only (also when drawing fails).
  void Draw(TCanvas* Canvas, const TRect& ARect, TPXChartAxis* VertAxis, TPXChartAxis* HorizAxis) override;

  static void Publish(TPublisher<TPXChartLayer>& P);
  ~TPXChartLayer() override;

 protected:
  TPXChartLayer() = default;
  void Initialize() override;
  void InitializeEvents() override;
  // The fill (unless transparent), then the picture clipped to ARect: where the image mode puts
  // it, or, when both axes are given, the layer is zoomable and an axis is zooming, where the
  // zoom windows move that placement.
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;

 private:
  // The picture's graphic as a bitmap (other graphics are replaced by a bitmap copy).
  TGraphic* PreparedGraphic();
  void DrawPlaced(TCanvas* Canvas, const TRect& R, TGraphic* G);
  void DrawZoomed(TCanvas* Canvas, const TRect& R, TGraphic* G);

  std::unique_ptr<TBrush> FBrush;
  TImageMode FImageMode = TImageMode::imCenter;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TPicture> FImage;
  bool FTransparent = false;
  TPXChartAxis* FVerticalAxis = nullptr;
  TPXChartAxis* FHorizontalAxis = nullptr;
  bool FZoomable = true;
};

}  // namespace px
