// TPXChartGraphic: the base of every drawable part of a panel or chart (axes, grids, layers,
// labels, the legend, header and footer, image areas, shadow, gradient), and TPXChartGraphicArea,
// which adds a brush and a pen.
//
// A graphic knows no owner: whoever creates it wires OnChange to its own change handling and
// decides when to draw it. Drawing runs one pipeline: Drawing (an empty rectangle or an OnDrawing
// handler may veto; an area puts its brush and pen on the canvas first), then InternalDraw, then
// Drawn (OnDraw). Draw does not test Visible; the owner does.
//
// Creation: Create() (or the class reference's Create()) constructs, then AfterConstruction runs
// the virtual Initialize (defaults, owned parts) and InitializeEvents (wiring the parts' change
// events), so descendants override those two and need no constructor of their own.
#pragma once

#include <memory>

#include "Comps/Chart/panel/PXChartEvents.h"
#include "Platform/Rtl/Classes.h"
#include "Platform/Rtl/Events.h"
#include "Platform/Vcl/Canvas.h"
#include "Platform/Vcl/Graphics.h"

namespace px {

class TGraphic;
class TPXChartAxis;
class TPXChartGraphic;

// The metaclass family of the graphics: its Create() is the parameterless virtual constructor.
class TPXChartGraphicMeta : public TPersistent::TMetaType {
 public:
  PX_METACLASS_CONSTRUCTOR(TPXChartGraphicMeta, TPersistent::TMetaType) {}
  // A new, initialised graphic of this class; the caller owns it. Raises EInvalidOperation for an
  // abstract class or one that needs constructor arguments.
  TPXChartGraphic* Create() const;
};

// Class reference of TPXChartGraphic.
using TPXChartGraphicClass = const TPXChartGraphicMeta*;

class TPXChartGraphic : public TPersistent {
  PX_CLASS(TPXChartGraphic, TPersistent)
 public:
  using TMetaType = TPXChartGraphicMeta;

  TPXChartGraphicClass GraphicClass() const { return static_cast<TPXChartGraphicClass>(ClassType()); }

  bool GetVisible() const { return FVisible; }
  void SetVisible(bool Value);
  Single GetOpacity() const { return FOpacity; }
  // Clamped to 0..1 (NaN stores 0). The comparison with the stored value uses the unclamped
  // input, so an out-of-range input raises OnChange even when the stored value stays.
  void SetOpacity(Single Value);

  // Copies Visible and Opacity (no change event; events are not copied) from another graphic;
  // anything else raises the platform's assignment error.
  void Assign(TPersistent* Source) override;
  // A new object of the same class with the same settings; the caller owns it.
  TPXChartGraphic* Clone();

  // Drawing, then InternalDraw and Drawn when Drawing allows it. A nil canvas raises
  // EArgumentException.
  virtual void Draw(TCanvas* Canvas, const TRect& ARect);
  // The axes (vertical first) are ignored here; layers place themselves by them. Descendants that
  // override one Draw bring the others into scope with `using TPXChartGraphic::Draw;`.
  virtual void Draw(TCanvas* Canvas, const TRect& ARect, TPXChartAxis* VertAxis, TPXChartAxis* HorizAxis);

  // Tiles that cover ARect with copies of Image, column by column from (Left, Top), the last
  // column and row overhanging ARect; no clip is set. Tiles that lie wholly before ARect's left
  // or top edge, or outside the area a canvas with a surface can touch, are skipped. Nothing is
  // drawn when a tile has no width or height.
  // At the picture's own size:
  void TiledDraw(TCanvas* Canvas, const TRect& ARect, TGraphic* Image, Integer Left, Integer Top);
  // Each tile stretched to ImageWidth x ImageHeight:
  void TiledDraw(TCanvas* Canvas, const TRect& ARect, TGraphic* Image, Integer ImageWidth, Integer ImageHeight,
                 Integer Left, Integer Top);
  // Tiles of ImageRect's size starting at its top-left corner:
  void TiledDraw(TCanvas* Canvas, const TRect& ARect, TGraphic* Image, const TRect& ImageRect);

  // Raises OnChange (Sender: this graphic).
  virtual void Changed();
  // The change handler a graphic gives to the objects it owns (brush, pen, font, nested parts).
  virtual void SenderChanged(TObject* Sender);

  // Descendants publish Opacity and Visible (Visible without a default: always written) at the
  // place of their own table where they belong.
  template <class T>
  static void PublishOpacity(TPublisher<T>& P) {
    P.Float("Opacity", &TPXChartGraphic::GetOpacity, &TPXChartGraphic::SetOpacity).Default(1.0);
  }
  template <class T>
  static void PublishVisible(TPublisher<T>& P) {
    P.Bool("Visible", &TPXChartGraphic::GetVisible, &TPXChartGraphic::SetVisible);
  }

  TNotifyEvent OnChange;
  TPXChartDrawingEvent OnDrawing;
  TPXChartDrawEvent OnDraw;

 protected:
  TPXChartGraphic() = default;
  void AfterConstruction() override;
  // Clears the events first, so that no change reaches the owner while the graphic is freed.
  void BeforeDestruction() override;

  virtual void InternalDraw(TCanvas* Canvas, const TRect& ARect) = 0;
  // Called by SetVisible after a change; raises Changed.
  virtual void VisibleChanged();
  // Defaults and owned parts; overrides call inherited first.
  virtual void Initialize();
  // Wiring of the owned parts' change events; overrides call inherited first.
  virtual void InitializeEvents();
  // Whether to draw: starts as "ARect has width and height", then OnDrawing may change it.
  virtual bool Drawing(TCanvas* Canvas, const TRect& ARect);
  // Raises OnDraw.
  virtual void Drawn(TCanvas* Canvas, const TRect& ARect);

  bool FVisible = true;
  Single FOpacity = 1.0f;
};

class TPXChartGraphicArea : public TPXChartGraphic {
  PX_CLASS(TPXChartGraphicArea, TPXChartGraphic)
 public:
  TBrush* GetBrush() const { return FBrush.get(); }
  // Copies Value into the owned brush (never takes it over).
  void SetBrush(TBrush* Value);
  TPen* GetPen() const { return FPen.get(); }
  void SetPen(TPen* Value);

  // From another area: brush and pen (each raising OnChange through its own change event), then
  // the graphic's settings.
  void Assign(TPersistent* Source) override;
  // The brush colour is created as clBtnFace.
  bool FindPartDefault(const String& Path, TPropDefault& Default) override;

  ~TPXChartGraphicArea() override;

 protected:
  TPXChartGraphicArea() = default;
  // The area draws nothing itself; Drawing has put its brush and pen on the canvas.
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;
  void Initialize() override;
  void InitializeEvents() override;
  // Puts the brush and pen on the canvas, whatever the outcome, then asks the base.
  bool Drawing(TCanvas* Canvas, const TRect& ARect) override;

  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TPen> FPen;
};

}  // namespace px
