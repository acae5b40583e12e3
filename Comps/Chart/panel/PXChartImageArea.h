// TPXChartImageArea: a graphic area that draws a picture into its rectangle, placed by image
// options; TPXChartHeader: an image area with a line of text, used by the panel as its header
// (a band at the top) and its footer (a band at the bottom).
#pragma once

#include <memory>

#include "Comps/Chart/panel/PXChartGraphic.h"
#include "Comps/CommonCharts/PXChartConsts.h"
#include "Platform/Vcl/ExtCtrls.h"
#include "Platform/Vcl/Picture.h"

namespace px {

class TPXCustomChartPanel;

// The size of a W x H picture stretched into RW x RH keeping its proportions: the longer side
// of the picture takes the rectangle's extent, then the size shrinks to fit the other extent.
TSize ProportionalImageSize(Integer W, Integer H, Integer RW, Integer RH);

class TPXChartImageArea : public TPXChartGraphicArea {
  PX_CLASS(TPXChartImageArea, TPXChartGraphicArea)
 public:
  TPicture* GetImage() const { return FImage.get(); }
  // Copies Value into the owned picture.
  void SetImage(TPicture* Value);
  TImageOptions GetImageOptions() const { return FImageOptions; }
  // Options that Value newly adds switch off their opposites: centred removes stretched and
  // tiled; tiled removes centred and stretched; stretched removes centred, proportional and
  // tiled; proportional removes stretched.
  void SetImageOptions(TImageOptions Value);

  // Where the picture goes in ARect: its own size, or ARect's (stretched), or fitted into ARect
  // keeping its proportions (proportional; without stretched only when it is larger than ARect),
  // at ARect's top-left corner or centred.
  TRect DestRect(const TRect& ARect) const;

  // From another image area: the options and the picture, then the area's settings.
  void Assign(TPersistent* Source) override;
  // A picture's change sets its graphic's transparency from the options, then reports.
  void SenderChanged(TObject* Sender) override;

  ~TPXChartImageArea() override;

 protected:
  TPXChartImageArea() = default;
  void Initialize() override;
  void InitializeEvents() override;
  // The picture into DestRect, or tiled over ARect at DestRect's size; clipped to ARect.
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;

  std::unique_ptr<TPicture> FImage;
  TImageOptions FImageOptions{TImageOption::ioCenter, TImageOption::ioProportional};
};

class TPXChartHeader : public TPXChartImageArea {
  PX_CLASS(TPXChartHeader, TPXChartImageArea)
 public:
  Integer GetAngle() const { return FAngle; }
  // Stored modulo 360 (the sign follows Value); the font is rotated to it.
  void SetAngle(Integer Value);
  const String& GetText() const { return FText; }
  void SetText(const String& Value);
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // The height of the band in pixels: not below the font's Height, nor below 0, nor above
  // CanvasPixelLimit.
  Integer GetHeight() const { return FHeight; }
  void SetHeight(Integer Value);
  // Stored and streamed; the drawing does not use it.
  Integer GetWidth() const { return FWidth; }
  void SetWidth(Integer Value);
  bool GetIsHeader() const { return FIsHeader; }
  // The owned font (a TPXDeltaFont that follows the panel's font).
  TFont* GetFont() const { return FFont.get(); }
  // Copies Value into the font and keeps the rotation.
  void SetFont(TFont* Value);

  // From another header: angle, text, alignment, height, width and font (not IsHeader), then the
  // image area's settings.
  void Assign(TPersistent* Source) override;
  // The brush is created clear.
  bool FindPartDefault(const String& Path, TPropDefault& Default) override;

  static void Publish(TPublisher<TPXChartHeader>& P);
  ~TPXChartHeader() override;

 protected:
  // With a panel the font follows the panel's font; the font is blue for a header, red for a
  // footer. Without arguments (the class's parameterless creation): a header without a panel.
  explicit TPXChartHeader(TPXCustomChartPanel* AOwner = nullptr, bool IsHeader = true)
      : FIsHeader(IsHeader), FPanel(AOwner) {}
  void AfterConstruction() override;
  void Initialize() override;
  void InitializeEvents() override;
  // Puts the header's font on the canvas, then the area's Drawing.
  bool Drawing(TCanvas* Canvas, const TRect& ARect) override;
  // The band (Height pixels at the top of ARect for a header, at its bottom for a footer), the
  // picture in it, and the text aligned in it, clipped to it.
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;

 private:
  Integer FAngle = 0;
  String FText;
  TAlignment FAlignment = TAlignment::taCenter;
  Integer FHeight = 0;
  Integer FWidth = 0;
  bool FIsHeader = true;
  std::unique_ptr<TFont> FFont;
  TPXCustomChartPanel* FPanel = nullptr;  // only during construction
};

}  // namespace px
