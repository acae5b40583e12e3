// TCanvas: GDI-style drawing through cairo, text through pango.
//
// Conventions: integer pixel coordinates with (0, 0) at the canvas origin; Rectangle and FillRect
// cover [Left, Right) x [Top, Bottom); LineTo leaves out its end pixel; one-pixel lines sit on
// pixel centres so they are crisp; polygons fill even-odd; TextOut puts the top-left of the text
// cell at (X, Y). Pen modes other than pmCopy are applied bitwise to the pixels the figure covers
// (without antialiasing), so pmXor drawn twice restores every pixel.
//
// Targets: a canvas draws on a cairo ARGB32 image surface it is given (SetTarget), optionally
// with an origin offset and bounds inside a bigger surface (a control on its form's surface). A
// canvas without a target draws nothing but still measures text and records calls.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Vcl/Graphics.h"

namespace px {

class TGraphic;

// Text-drawing flags, with the platform's values.
constexpr Cardinal DT_TOP = 0x0000;
constexpr Cardinal DT_LEFT = 0x0000;
constexpr Cardinal DT_CENTER = 0x0001;
constexpr Cardinal DT_RIGHT = 0x0002;
constexpr Cardinal DT_VCENTER = 0x0004;
constexpr Cardinal DT_BOTTOM = 0x0008;
constexpr Cardinal DT_WORDBREAK = 0x0010;
constexpr Cardinal DT_SINGLELINE = 0x0020;
constexpr Cardinal DT_EXPANDTABS = 0x0040;
constexpr Cardinal DT_NOCLIP = 0x0100;
constexpr Cardinal DT_CALCRECT = 0x0400;
constexpr Cardinal DT_NOPREFIX = 0x0800;
constexpr Cardinal DT_END_ELLIPSIS = 0x8000;

// The largest magnitude a coordinate has when it reaches cairo (cairo keeps 24.8 fixed point).
constexpr double CanvasCoordLimit = 4194304.0;  // 2^22
// The widest pen and the largest font (em height in pixels) a canvas draws.
constexpr Integer MaxPenWidth = 16384;
constexpr Integer MaxFontPixels = 2048;

// Saturates a coordinate into +-CanvasCoordLimit; NaN becomes 0.
double SafeCoord(double V);
Integer SafeCoordInt(double V);

// One recorded call: its name, integer arguments, text and the state it drew with.
struct TCanvasCall {
  String Name;
  std::vector<Integer> Args;
  String Text;
  TColor PenColor = 0;
  TColor BrushColor = 0;
  TBrushStyle BrushStyle = TBrushStyle::bsSolid;
  TColor FontColor = 0;
  double Opacity = 1;
  std::vector<TPoint> Points;  // the points of Polyline, Polygon and PolyBezier
};

// Size of rotated text's bounding box and where the text origin (the unrotated cell's top-left,
// the point TextOut takes) lies relative to the box's top-left corner.
struct TRotatedTextExtent {
  TSize Size;
  TPoint Offset;
};

class TCanvas : public TPersistent {
  PX_CLASS(TCanvas, TPersistent)
 public:
  ~TCanvas() override;

  // ---- target ----
  // Draws on Surface (referenced, not owned; nullptr detaches). Origin is where the canvas's
  // (0, 0) lies on the surface; Bounds, in canvas coordinates, is the area the canvas may touch
  // (every drawing is clipped to it). Without bounds the whole surface is the area.
  void SetTarget(cairo_surface_t* Surface);
  void SetTarget(cairo_surface_t* Surface, TPoint Origin, const TRect& Bounds);
  // Makes a white ARGB32 surface of its own (freed with the canvas or the next SetTarget) and
  // draws on it. Sizes are clamped to 1..32767; a surface cairo cannot make raises EOutOfResources.
  void CreateSurface(Integer Width, Integer Height);
  // Draws the pending batch first, so what the caller reads or draws follows it.
  cairo_surface_t* GetSurface() const {
    Flush();
    return FSurface;
  }
  TPoint GetOrigin() const { return FOrigin; }
  // The area the canvas may draw in, in canvas coordinates.
  TRect GetBounds() const { return FBounds; }
  // The cairo context drawing with the canvas's origin and clip (nil without a target), for
  // drawing routines that need cairo directly.
  // Callers may change the context's source and line settings freely.
  cairo_t* GetHandle() const {
    Flush();
    FSourceSet = FLineSet = false;
    return FCr;
  }

  // ---- state ----
  TBrush* GetBrush() const { return FBrush.get(); }
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
  TPen* GetPen() const { return FPen.get(); }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  TFont* GetFont() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TPoint GetPenPos() const { return FPenPos; }
  void SetPenPos(TPoint Value) { FPenPos = Value; }
  bool GetAntialias() const { return FAntialias; }
  void SetAntialias(bool Value);
  // Opacity 0..1 of fills, strokes and text (clamped; NaN is 0).
  double GetOpacity() const { return FOpacity; }
  void SetOpacity(double Value);

  // ---- clip (one rectangle, canvas coordinates) ----
  bool HasClip() const { return FHasClip; }
  // The user clip, or the bounds when there is none.
  TRect GetClipRect() const;
  // Where drawing can change pixels, in canvas coordinates: the bounds, the clip and the surface
  // together; empty without a surface.
  TRect GetDrawableRect() const;
  void SetClipRect(const TRect& R);
  void IntersectClipRect(const TRect& R);
  void RemoveClip();
  // Saves clip, pen, brush, font, opacity and antialiasing; RestoreState(Level) goes back to
  // the state saved when SaveState returned Level (and drops later saves).
  Integer SaveState();
  void RestoreState(Integer Level);

  // ---- figures ----
  void MoveTo(Integer X, Integer Y) {
    Record("MoveTo", {X, Y});
    FPenPos = {X, Y};
  }
  void LineTo(Integer X, Integer Y);
  void Polyline(const std::vector<TPoint>& Points);
  void Polygon(const std::vector<TPoint>& Points);
  // 1 + 3n points: start, then (control, control, end) per segment.
  void PolyBezier(const std::vector<TPoint>& Points);
  void Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void FillRect(const TRect& R);
  void FrameRect(const TRect& R);
  void RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3);
  void Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2);
  void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
  // Counter-clockwise from the radial through (X3, Y3) to the radial through (X4, Y4).
  void Arc(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4);
  void Pie(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4);
  void Chord(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4);
  // The dotted XOR frame; drawing it twice restores the pixels.
  void DrawFocusRect(const TRect& R);
  TColor GetPixel(Integer X, Integer Y);  // clNone outside the canvas
  void SetPixel(Integer X, Integer Y, TColor Color);

  // ---- text ----
  void TextOut(Integer X, Integer Y, const String& Text);
  // Text at (X, Y) clipped to R; R is filled with the brush unless the brush is not solid.
  void TextRect(const TRect& R, Integer X, Integer Y, const String& Text);
  // Text under DT_* flags; returns the text height. DT_CALCRECT sets R to the text's rectangle
  // and draws nothing.
  Integer DrawText(const String& Text, TRect& R, Cardinal Flags);
  Integer TextWidth(const String& Text);
  // The font's cell height (any text).
  Integer TextHeight(const String& Text);
  TSize TextExtent(const String& Text);
  // Bounding box of Text drawn at Orientation (tenths of a degree).
  TRotatedTextExtent RotatedTextExtent(const String& Text, Integer Orientation);

  // ---- images ----
  void Draw(Integer X, Integer Y, TGraphic* Graphic, double Opacity = 1.0);
  void StretchDraw(const TRect& R, TGraphic* Graphic, double Opacity = 1.0);
  // Copies Source's pixels in SourceRect into Dest, stretched; Source may be this canvas.
  void CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect);
  // Paints an image surface (premultiplied ARGB32) into R at an opacity; used by the graphics.
  void DrawSurface(cairo_surface_t* Image, const TRect& R, double Opacity);

  // ---- batching ----
  // Between BeginBatch and EndBatch (nested; the outermost EndBatch ends it) consecutive
  // rectangles, filled rectangles and lines that fill or stroke with one opaque colour and one
  // pen go to cairo as one path, drawn when something else comes: another kind of figure or
  // colour, text, an image, a clip, a pixel read, the handle or the surface asked for. Only
  // figures whose pixels cannot change by drawing them together join: opaque, and with every
  // edge on pixel boundaries (rectangles, one-pixel frames and one-pixel solid lines along an
  // axis).
  void BeginBatch() { ++FBatchDepth; }
  void EndBatch();
  // Draws the pending figures now.
  void Flush() const;

  // ---- recording ----
  // While set, every drawing call is appended to Log (the canvas still draws when it has a target).
  void SetRecorder(std::vector<TCanvasCall>* Log) { FRecorder = Log; }
  std::vector<TCanvasCall>* GetRecorder() const { return FRecorder; }

  // Fired after each drawing call (not for state changes such as pen, clip or opacity).
  TNotifyEvent OnChange;

 protected:
  TCanvas();

 private:
  struct TSavedState;
  struct TTextCache;

  void ObjectChanged(TObject* Sender);
  void ApplyClip();
  // The checks of the figures drawn most often are inline; recording itself is not.
  void Record(const char* Name, std::initializer_list<Integer> Args) {
    if (FRecorder) RecordCall(Name, Args, String());
  }
  void Record(const char* Name, std::initializer_list<Integer> Args, const String& Text) {
    if (FRecorder) RecordCall(Name, Args, Text);
  }
  void RecordCall(const char* Name, std::initializer_list<Integer> Args, const String& Text);
  // Records a drawing call; the guard fires OnChange when the call ends (not on an exception).
  struct TDrawGuard {
    TCanvas* Canvas;
    explicit TDrawGuard(TCanvas* C) : Canvas(C) {}
    TDrawGuard(const TDrawGuard&) = delete;
    // Asking for exceptions in flight costs a thread-local lookup; most canvases have no listener.
    ~TDrawGuard() {
      if (Canvas->OnChange) Canvas->DrawnUnlessUnwinding();
    }
  };
  // Draws the pending batch first.
  [[nodiscard]] TDrawGuard Draws(const char* Name, std::initializer_list<Integer> Args,
                                 const String& Text = String());
  // For the figures that may join the batch: records only.
  [[nodiscard]] TDrawGuard Joins(const char* Name, std::initializer_list<Integer> Args) {
    Record(Name, Args);
    return TDrawGuard(this);
  }
  bool PenVisible() const { return FPen->GetStyle() != TPenStyle::psClear && FPen->GetMode() != TPenMode::pmNop; }
  // The pen width drawn: 0 draws as 1, and widths beyond MaxPenWidth as MaxPenWidth.
  Integer PenWidth() const { return std::clamp<Integer>(FPen->GetWidth(), 1, MaxPenWidth); }
  bool BrushVisible() const {
    return FBrush->GetStyle() != TBrushStyle::bsClear && FPen->GetMode() != TPenMode::pmNop;
  }
  void SetSourceColor(cairo_t* Cr, TColor Color, double Alpha);
  void SetBrushSource(cairo_t* Cr);
  void SetPenStroke(cairo_t* Cr);
  // A figure is drawn in layers (brush fill, pen stroke, pen-coloured fill), each a path
  // builder; through cairo for pmCopy, through coverage masks for the other modes.
  struct TLayer;
  void Figure(const TLayer* Layers, size_t Count);
  void RopMask(const TLayer* Layers, size_t Count);
  void PenLines(const std::vector<TPoint>& Points, bool Closed);
  // Whether a figure filled (Stroke false) or stroked with Color (and the pen's width) joins the
  // batch; Crisp: every edge of it lies on pixel boundaries. True: the path is open on the
  // context with the batch's source set, and the figure adds its path there. False: the pending
  // batch is drawn and the figure draws on its own.
  bool JoinBatch(bool Stroke, TColor Color, bool Crisp) {
    // The figure continues the pending path as it stands: the common case, checked inline.
    if (Crisp && FBatchOp == (Stroke ? TBatchOp::Stroke : TBatchOp::Fill) && FBatchColor == Color &&
        FOpacity == 1 && FPen->GetMode() == TPenMode::pmCopy && FBatchWidth == (Stroke ? PenWidth() : 0))
      return true;
    return StartBatch(Stroke, Color, Crisp);
  }
  bool StartBatch(bool Stroke, TColor Color, bool Crisp);
  void ArcFigure(const char* Name, Integer Kind, Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3,
                 Integer Y3, Integer X4, Integer Y4);
  void DrawTextLayout(Integer X, Integer Y, const String& Text, const TRect* Clip, const TRect* Fill);
  void Changed();
  void DrawnUnlessUnwinding();
  // Puts the canvas's (0, 0) at the origin on the surface.
  void PlaceOrigin();
  TRect SurfaceClip() const;  // effective clip in surface coordinates

  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TFont> FFont;
  TPoint FPenPos;
  bool FAntialias = true;
  double FOpacity = 1.0;
  cairo_surface_t* FSurface = nullptr;
  cairo_surface_t* FOwnSurface = nullptr;  // made by CreateSurface
  cairo_t* FCr = nullptr;
  TPoint FOrigin;
  TRect FBounds;
  bool FHasClip = false;
  TRect FClip;
  std::vector<std::unique_ptr<TSavedState>> FSaved;
  std::vector<TCanvasCall>* FRecorder = nullptr;
  std::unique_ptr<TTextCache> FText;
  // What FCr was last given, so that runs of LineTo set nothing again.
  mutable bool FSourceSet = false;
  TColor FSourceColor = 0;
  double FSourceAlpha = 0;
  mutable bool FLineSet = false;
  Integer FLineWidth = 0;
  TPenStyle FLineStyle = TPenStyle::psSolid;
  // The batch under way: how deep the BeginBatch calls are, and what the pending path does.
  Integer FBatchDepth = 0;
  enum class TBatchOp : uint8_t { None, Fill, Stroke };
  mutable TBatchOp FBatchOp = TBatchOp::None;
  TColor FBatchColor = 0;
  Integer FBatchWidth = 0;
};

// Batches the figures drawn on a canvas while it lives (TCanvas::BeginBatch / EndBatch).
class TCanvasBatch {
 public:
  explicit TCanvasBatch(TCanvas* Canvas) : FCanvas(Canvas) { FCanvas->BeginBatch(); }
  ~TCanvasBatch() { FCanvas->EndBatch(); }
  TCanvasBatch(const TCanvasBatch&) = delete;
  TCanvasBatch& operator=(const TCanvasBatch&) = delete;

 private:
  TCanvas* FCanvas;
};

// Restores the canvas state (clip, pen, brush, font, opacity) saved at construction.
class TCanvasStateSaver {
 public:
  explicit TCanvasStateSaver(TCanvas* Canvas) : FCanvas(Canvas), FLevel(Canvas->SaveState()) {}
  ~TCanvasStateSaver() { FCanvas->RestoreState(FLevel); }
  TCanvasStateSaver(const TCanvasStateSaver&) = delete;
  TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;

 private:
  TCanvas* FCanvas;
  Integer FLevel;
};

}  // namespace px
