// TPXAxisGrid: the ticks on an axis line, the grid lines across the plot and an origin line, for
// one axis. The axis owns its grid and paints it in the rectangle that ends at the axis line; the
// grid takes its step (MajorGridInterval) and its snapped start (MajorGridStart) from the axis's
// label pass and the axis-line depth (AxisLine) from the axis-line pass of the same layout.
// Chart types also use Origin as their baseline.
#pragma once

#include <memory>

#include "Comps/Chart/panel/PXChartGraphic.h"
#include "Comps/CommonCharts/PXChartConsts.h"

namespace px {

class TPXChartAxis;
class TPXAxisMapping;

class TPXAxisGrid : public TPXChartGraphic {
  PX_CLASS(TPXAxisGrid, TPXChartGraphic)
 public:
  static void Publish(TPublisher<TPXAxisGrid>& P);

  ~TPXAxisGrid() override;

  // From another grid: the counts, lengths, options and the grid, minor grid and tick pens, then
  // the graphic's settings. Origin and OriginPen stay.
  void Assign(TPersistent* Source) override;
  // The grid pen is created dotted, the minor grid pen clInactiveBorder, the ticks pen clGray.
  bool FindPartDefault(const String& Path, TPropDefault& Default) override;

  // Lengths and the minor count: negative input is stored as 0.
  Integer GetMinorTickCount() const { return FMinorTickCount; }
  void SetMinorTickCount(Integer Value);
  // Length of the major tick's part inside the plot.
  Integer GetInnerLength() const { return FInnerLength; }
  void SetInnerLength(Integer Value);
  // Length of the major tick's part outside the plot.
  Integer GetTickLength() const { return FTickLength; }
  void SetTickLength(Integer Value);
  Integer GetMinorTickLength() const { return FMinorTickLength; }
  void SetMinorTickLength(Integer Value);
  TAxisDrawGridOptions GetDrawOptions() const { return FDrawOptions; }
  void SetDrawOptions(TAxisDrawGridOptions Value);
  double GetOrigin() const { return FOrigin; }
  void SetOrigin(double Value);
  // The pens are copied into the owned ones.
  TPen* GetGridPen() const { return FGridPen.get(); }
  void SetGridPen(TPen* Value);
  TPen* GetMinorGridPen() const { return FMinorGridPen.get(); }
  void SetMinorGridPen(TPen* Value);
  TPen* GetTicksPen() const { return FTicksPen.get(); }
  void SetTicksPen(TPen* Value);
  TPen* GetOriginPen() const { return FOriginPen.get(); }
  void SetOriginPen(TPen* Value);
  TPXChartAxis* GetAxis() const { return FAxis; }

  // Written by the axis's layout; not streamed.
  double GetMajorGridInterval() const { return FMajorGridInterval; }
  void SetMajorGridInterval(double Value) { FMajorGridInterval = Value; }
  double GetMajorGridStart() const { return FMajorGridStart; }
  void SetMajorGridStart(double Value) { FMajorGridStart = Value; }
  Integer GetAxisLine() const { return FAxisLine; }
  void SetAxisLine(Integer Value) { FAxisLine = Value; }

  // Visible, a major tick length (outer or inner) of at least 1, and the ticks option.
  bool ShouldDrawMajorTicks() const;
  // Visible, a minor length and count of at least 1, and the ticks option.
  bool ShouldDrawMinorTicks() const;
  // The origin option, an axis, and Origin strictly inside the axis's zoom window.
  virtual bool IsOriginVisible() const;

  // The ticks and grid lines of one stretch S of the axis for the major values Start, Start -
  // step ... not below Low (major marks only up to High); minor marks lie below each major value
  // and only inside S. TickSpan holds the major tick's outer and inner end, MinorTickSpan the
  // minor tick's two ends, as offsets from the anchor; LineVector reaches across the plot. The
  // two trailing values are not used.
  virtual void DrawSegment(TCanvas* Canvas, const TRect& S, double Low, double High, double Start, double MinorStep,
                           TPointF Anchor, TPoint LineVector, bool MajorTicks, bool MinorTicks, TRect& TickSpan,
                           TRect& MinorTickSpan, double MinorStepX, double MinorStepY);

  using TPXChartGraphic::VisibleChanged;

 protected:
  explicit TPXAxisGrid(TPXChartAxis* AOwner = nullptr) : FAxis(AOwner) {}
  void Initialize() override;
  void InitializeEvents() override;
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;
  // Also keeps the axis's grid option (bit 3) in line.
  void VisibleChanged() override;

 private:
  // Anchor, tick and minor tick spans and the grid line vector of a stretch whose axis line lies
  // Depth pixels inside its outer edge.
  struct TStretchLayout {
    TPointF Anchor;
    TRect TickSpan;
    TRect MinorTickSpan;
    TPoint LineVector;
  };
  TStretchLayout Layout(const TRect& S, Integer Depth) const;
  bool AxisVertical() const;

  Integer FInnerLength = 0;
  std::unique_ptr<TPen> FMinorGridPen;
  std::unique_ptr<TPen> FGridPen;
  Integer FMinorTickCount = 3;
  TPXChartAxis* FAxis = nullptr;
  Integer FTickLength = 4;
  Integer FMinorTickLength = 2;
  double FMajorGridInterval = 0;
  Integer FAxisLine = 0;
  TAxisDrawGridOptions FDrawOptions = TAxisDrawGridOptions::FromMask(13);
  std::unique_ptr<TPen> FTicksPen;
  double FMajorGridStart = 0;
  double FOrigin = 0;
  std::unique_ptr<TPen> FOriginPen;
  const TPXAxisMapping* FMapping = nullptr;  // the mapping of the pass in progress
};

}  // namespace px
