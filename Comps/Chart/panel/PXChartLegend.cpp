/*
 * Collects text lines for a panel's charts or values, measures them and paints them beside
 * coloured glyphs in a framed box. A read through GetLines may run GetLegendStrings, which empties
 * the list, lets the events add lines and then calls GetChartLines. Layout runs from DoLongestLine
 * through DoSize to DoBoundsRect and needs the legend font already on the canvas. InternalDraw
 * sets that font, takes the same bounds, and hands each line to DrawLabel, which calls DrawGlyph
 * first. Measuring and painting share ItemWidth, ItemsPerRow and RowHeight, so a change to one of
 * these moves both together.
 */
#include "Comps/Chart/panel/PXChartLegend.h"

#include <algorithm>
#include <cmath>

#include "Comps/Chart/panel/PXChartList.h"
#include "Comps/Chart/panel/PXChartRegistry.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/Chart/panel/PXChartValue.h"
#include "Comps/Chart/panel/PXChartValues.h"
#include "Comps/Chart/panel/PXCustomChart.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/VclCommon/PXDeltaFont.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Platform/Rtl/Math.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXChartLegend)

namespace {

// Space between a glyph and its text, and after a text column.
constexpr Integer GlyphGap = 10;

// Coordinates are summed in 64 bits and narrowed here at the end, so an extreme rectangle sticks
// at the limit: 2147483647 + 10 stays 2147483647 instead of wrapping to a negative value.
Integer Saturate(Int64 V) { return static_cast<Integer>(std::clamp<Int64>(V, INT32_MIN, INT32_MAX)); }

// The shadow's shape for a frame style: the shadow follows the frame.
TPXShapeStyle ShadowShapeFor(TPXLegendRectStyle Style) {
  // lrNone would also give a rectangle, but both callers skip that style and leave the shadow's
  // shape as it was.
  return Style == TPXLegendRectStyle::lrRoundRect ? TPXShapeStyle::ssRoundRect : TPXShapeStyle::ssRectangle;
}

// Puts a font on a canvas for measuring and gives the canvas its own font back afterwards.
class TCanvasFontScope {
 public:
  // FSaved is a separate copy of the font's settings, not a pointer to the canvas's own font
  // object, so it still holds the old settings after SetFont. The canvas must outlive the scope,
  // because the destructor uses it again.
  TCanvasFontScope(TCanvas* Canvas, TFont* Font) : FCanvas(Canvas), FSaved(TFont::Create()) {
    FSaved->Assign(Canvas->GetFont());
    Canvas->SetFont(Font);
  }
  ~TCanvasFontScope() { FCanvas->SetFont(FSaved.get()); }
  // A copied scope would put the font back twice, the second time possibly over a font set in
  // between.
  TCanvasFontScope(const TCanvasFontScope&) = delete;
  TCanvasFontScope& operator=(const TCanvasFontScope&) = delete;

 private:
  TCanvas* FCanvas;
  std::unique_ptr<TFont> FSaved;
};

void CheckCanvas(TCanvas* Canvas) {
  // Called before TCanvasFontScope is built, since that constructor uses the canvas at once.
  if (!Canvas) throw EArgumentException("The legend needs a canvas");
}

}  // namespace

// ---- construction ----

TPXChartLegend::~TPXChartLegend() = default;

void TPXChartLegend::AfterConstruction() {
  inherited::AfterConstruction();
  if (FOwner) {
    // This has to follow the inherited call, which is where FFont comes into being. Without an
    // owner the font stays as the base class made it. The cast is unchecked, so FFont must really
    // be a TPXDeltaFont whenever there is an owner.
    FFont->Assign(FOwner->GetFont());
    static_cast<TPXDeltaFont*>(FFont.get())->SetBaseFont(FOwner->GetFont());
  }
}

// The fields are written directly rather than through the setters, so no change is reported while
// the object is half built. The scalar defaults must agree with those in Publish: a property equal
// to its published default is not streamed, and loading then relies on the value set here.
void TPXChartLegend::Initialize() {
  inherited::Initialize();
  FBrush.reset(TBrush::Create());
  FBrush->SetColor(clWhite);
  FBrush->SetStyle(TBrushStyle::bsSolid);
  FPen.reset(TPen::Create());
  FMaxColumns = 10;
  FMaxRows = 10;
  FBoxSize = 10;
  FFirstIndex = 0;
  FLegendStyle = TPXLegendStyle::lgAuto;
  FTextStyle = TPXLegendTextStyle::tsValue;
  FMargins.reset(TPXObjectRect::Create(DefaultMarginsRect()));
  FAlign = TPXLegendAlignment::laRight;
  FFixed = false;
  // Starts stale, so the first read of the lines collects them.
  FNeedsUpdate = true;
  FLines.reset(TPXLegendLines::Create());
  FOverlay = false;
  FShadow.reset(TPXChartShadow::Create());
  FShadow->SetSize(3);
  // Written directly: the shadow keeps its rectangular shape.
  FRectStyle = TPXLegendRectStyle::lrRectangle;
  FMaxWidthPct = 25;
  FResizeBounds = true;
  FOptions = {};
  FTextVerticalAlign = TVerticalAlignment::taVerticalCenter;
  FAlignment = TAlignment::taLeftJustify;
}

void TPXChartLegend::InitializeEvents() {
  inherited::InitializeEvents();
  // The handler captures a bare this. The four objects it is given to are owned by the legend, so
  // they do not outlive it unless ownership is changed.
  auto Handler = [this](TObject* Sender) { SenderChanged(Sender); };
  FBrush->OnChange = Handler;
  FPen->OnChange = Handler;
  FMargins->OnChange = Handler;
  FShadow->OnChange = Handler;
}

void TPXChartLegend::SenderChanged(TObject* Sender) {
  if (Sender == FMargins.get()) {
    TRect M = FMargins->GetRect();
    TRect Fixed(std::max(M.Left, 0), std::max(M.Top, 0), std::max(M.Right, 0), std::max(M.Bottom, 0));
    // Writing the clamped rectangle reports once more, and then finds nothing to clamp.
    if (Fixed != M) {
      // With margins (-5, 4, 4, 4) this writes (0, 4, 4, 4). The nested report passes the change
      // on to the base class, and the return below keeps this outer call from passing it on a
      // second time.
      FMargins->SetRect(Fixed);
      return;
    }
  }
  inherited::SenderChanged(Sender);
}

void TPXChartLegend::Assign(TPersistent* Source) {
  if (Source == this) return;
  if (auto* L = dynamic_cast<TPXChartLegend*>(Source)) {
    FBrush->Assign(L->FBrush.get());
    FPen->Assign(L->FPen.get());
    FMaxColumns = L->FMaxColumns;
    FMaxRows = L->FMaxRows;
    FBoxSize = L->FBoxSize;
    FFirstIndex = L->FFirstIndex;
    FLegendStyle = L->FLegendStyle;
    FRectStyle = L->FRectStyle;
    FTextStyle = L->FTextStyle;
    FAlign = L->FAlign;
    FTextVerticalAlign = L->FTextVerticalAlign;
    FOptions = L->FOptions;
    // Read before FNeedsUpdate is copied, because the read may rebuild the source's lines and
    // clear its stale mark. Taken the other way round, a fixed copy could carry a mark that no
    // longer fits the lines it received.
    TStrings* SourceLines = L->GetLines();
    FFixed = L->FFixed;
    FNeedsUpdate = L->FNeedsUpdate;
    // With the same owner, or with none on either side, the objects behind the lines are taken
    // over along with the texts.
    if (L->FOwner == FOwner) {
      FLines->Assign(SourceLines);
    } else {
      // The objects of another panel's lines are not ours to keep: copy the texts alone.
      FLines->BeginUpdate();
      // The guard ends the update even if adding a line throws, so the list is not left in its
      // updating state.
      auto End = Finally([this] { FLines->EndUpdate(); });
      FLines->Clear();
      for (Integer I = 0; I < SourceLines->GetCount(); ++I) FLines->Add(SourceLines->Get(I));
    }
    // Lines that are not fixed are collected from this legend's own panel and event.
    if (!FFixed) FNeedsUpdate = true;
    FMargins->Assign(L->FMargins.get());
    FShadow->Assign(L->FShadow.get());
    // Assigning a shadow leaves its shape; it follows the copied frame style.
    if (FRectStyle != TPXLegendRectStyle::lrNone) FShadow->SetStyle(ShadowShapeFor(FRectStyle));
  }
  // Runs for every source other than the legend itself, so a source that is not a legend is left
  // entirely to the base class.
  inherited::Assign(Source);
}

// ---- properties ----

void TPXChartLegend::SetBrush(TBrush* Value) { FBrush->Assign(Value); }
void TPXChartLegend::SetPen(TPen* Value) { FPen->Assign(Value); }
void TPXChartLegend::SetMargins(TPXObjectRect* Value) { FMargins->Assign(Value); }
void TPXChartLegend::SetShadow(TPXChartShadow* Value) { FShadow->Assign(Value); }

void TPXChartLegend::SetMaxColumns(Integer Value) {
  if (Value == FMaxColumns) return;
  // The floor of 1 is needed by ItemsPerRow, which clamps to the range 1..FMaxColumns: std::clamp
  // is undefined when the upper bound is below the lower one.
  FMaxColumns = std::max(Value, 1);
  Changed();
}

void TPXChartLegend::SetMaxRows(Integer Value) {
  if (Value == FMaxRows) return;
  FMaxRows = std::max(Value, 1);
  Changed();
}

void TPXChartLegend::SetBoxSize(Integer Value) {
  if (Value == FBoxSize) return;
  FBoxSize = std::max(Value, 4);
  Changed();
}

void TPXChartLegend::SetFirstIndex(Integer Value) {
  if (Value == FFirstIndex) return;
  FFirstIndex = std::max(Value, 0);
  // Which items are listed depends on the first index, so repainting is not enough and the lines
  // must be collected again. The legend style and text style setters mark them stale for the same
  // reason, as both go into the line texts.
  FNeedsUpdate = true;
  Changed();
}

void TPXChartLegend::SetLegendStyle(TPXLegendStyle Value) {
  if (Value == FLegendStyle) return;
  FLegendStyle = Value;
  FNeedsUpdate = true;
  Changed();
}

void TPXChartLegend::SetTextStyle(TPXLegendTextStyle Value) {
  if (Value == FTextStyle) return;
  FTextStyle = Value;
  FNeedsUpdate = true;
  Changed();
}

void TPXChartLegend::SetFixed(bool Value) {
  if (Value == FFixed) return;
  FFixed = Value;
  // Turning Fixed on keeps the lines as they stand, without a rebuild first. Turning it off hands
  // them back to the collector, which discards them at the next read.
  if (!Value) FNeedsUpdate = true;
  Changed();
}

void TPXChartLegend::SetMaxWidthPct(Integer Value) {
  if (Value == FMaxWidthPct) return;
  FMaxWidthPct = std::clamp(Value, 1, 100);
  Changed();
}

void TPXChartLegend::SetRectStyle(TPXLegendRectStyle Value) {
  if (Value == FRectStyle) return;
  FRectStyle = Value;
  // For lrNone the shadow keeps its last shape; IsShadowDrawn is what stops it from being drawn.
  if (Value != TPXLegendRectStyle::lrNone) FShadow->SetStyle(ShadowShapeFor(Value));
  Changed();
}

void TPXChartLegend::SetAlign(TPXLegendAlignment Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  Changed();
}

void TPXChartLegend::SetOptions(TPXLegendOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  Changed();
}

void TPXChartLegend::SetOverlay(bool Value) {
  if (Value == FOverlay) return;
  FOverlay = Value;
  Changed();
}

void TPXChartLegend::SetResizeBounds(bool Value) {
  if (Value == FResizeBounds) return;
  FResizeBounds = Value;
  Changed();
}

void TPXChartLegend::SetTextVerticalAlign(TVerticalAlignment Value) {
  if (Value == FTextVerticalAlign) return;
  FTextVerticalAlign = Value;
  Changed();
}

void TPXChartLegend::SetLines(TStrings* Value) {
  if (Value == FLines.get()) return;
  FLines->Assign(Value);
  if (FOwner && FOwner->GetComponentState().Contains(TComponentStateItem::csDesigning)) FFixed = true;
}

void TPXChartLegend::SetFont(TFont* Value) {
  inherited::SetFont(Value);
  // The base font is set again after the copy, so that the legend goes on following its owner's
  // font whatever Value was based on.
  if (FOwner) static_cast<TPXDeltaFont*>(FFont.get())->SetBaseFont(FOwner->GetFont());
}

// ---- lines ----

TStrings* TPXChartLegend::GetLines() {
  // A handler that reads the lines while they are being collected gets them as they stand.
  if (FFixed || FBuilding) return FLines.get();
  bool Outdated = false;
  if (FOwner && !FNeedsUpdate) {
    bool Charts = IsShowingCharts();
    // Catches changes that set no stale mark. Lines built from one chart's values are outdated
    // once another chart is active, while in chart mode the active chart makes no difference and
    // is not compared.
    Outdated = Charts != FBuiltCharts || (!Charts && FOwner->GetCharts()->GetActiveChart() != FBuiltChart);
  }
  if (FNeedsUpdate || Outdated) GetLegendStrings();
  return FLines.get();
}

bool TPXChartLegend::IsShowingCharts() { return IsLegendShowingCharts(FOwner, FLegendStyle); }

String TPXChartLegend::FormatValue(TPXCustomChart* Chart, Integer Index) {
  if (!Chart) throw EArgumentException("FormatValue needs a chart");
  // Only the chart is checked here; Index goes to GetItem as given.
  return Chart->FormatValue(Chart->GetValues()->GetItem(Index), FTextStyle);
}

void TPXChartLegend::GetLegendStrings() {
  // While this is set, GetLines returns the half-filled list. Without it, a handler reading the
  // lines would start another rebuild from inside this one, because the stale mark is cleared only
  // at the end.
  FBuilding = true;
  FLines->BeginUpdate();
  auto End = Finally([this] {
    FBuilding = false;
    FLines->EndUpdate();
  });
  FLines->Clear();
  if (OnGetLegendStrings) OnGetLegendStrings(this, FLines.get());
  if (FOwner) {
    FOwner->GetLegendStrings(FLines.get());
    GetChartLines(FLines.get());
  }
  // Reached only if nothing threw, so a failed collection stays stale and is tried again at the
  // next read. It is cleared before the guard runs, so reading the lines during EndUpdate does not
  // find them stale.
  FNeedsUpdate = false;
}

void TPXChartLegend::GetChartLines(TStrings* Lines) {
  TPXChartList* Charts = FOwner->GetCharts();
  TPXCustomChart* Active = Charts->GetActiveChart();
  // What the lines are built from is recorded before any are added; GetLines compares against
  // these two fields later.
  FBuiltCharts = IsShowingCharts();
  FBuiltChart = Active;
  if (!FBuiltCharts && Active) {
    TPXChartValues* Values = Active->GetValues();
    // The limit counts lines already added by the events: with FMaxRows 10 and 3 event lines, at
    // most 7 values follow. FFirstIndex is a position in the whole collection, so hidden values
    // count towards it although they add no line.
    for (Integer I = FFirstIndex; I < Values->GetCount() && Lines->GetCount() < FMaxRows; ++I) {
      TPXChartValue* V = Values->GetItem(I);
      if (V->GetVisible()) Lines->AddObject(GetLegendText(Active, V, FLegendStyle, FTextStyle), V);
    }
    return;
  }
  // Also reached in value mode when no chart is active, in which case the charts are listed.
  for (Integer I = FFirstIndex; I < Charts->GetCount() && Lines->GetCount() < FMaxRows; ++I) {
    TPXCustomChart* C = Charts->GetItem(I);
    if (C->GetVisible() && C->GetOptions().Contains(TChartOption::coShowInLegend))
      Lines->AddObject(GetLegendText(C, nullptr, FLegendStyle, FTextStyle), C);
  }
}

// ---- layout ----

Integer TPXChartLegend::TextHeight(TCanvas* Canvas) const { return Canvas->TextHeight("A"); }

Integer TPXChartLegend::RowHeight(Integer TH) const {
  // With BoxSize 20 and a text height of 13, rows are 20 high with the option and 13 without. In
  // the second case only the glyph's width follows BoxSize, so the row needs no extra height.
  return FOptions.Contains(TPXLegendOption::lgoTextHeightBox) ? std::max(FBoxSize, TH) : TH;
}

Integer TPXChartLegend::GlyphWidth(Integer TH) const {
  return FOptions.Contains(TPXLegendOption::lgoTextHeightBox) ? std::max(FBoxSize, TH) : FBoxSize;
}

bool TPXChartLegend::IsShadowDrawn() const { return FShadow->GetVisible() && FRectStyle != TPXLegendRectStyle::lrNone; }

Integer TPXChartLegend::DoLongestLine(TCanvas* Canvas, const TRect& ARect) {
  TStrings* Lines = GetLines();
  // For a rectangle 400 wide and 25 percent the cap is 100, so one very long text cannot widen
  // every column beyond that.
  Integer Cap = Saturate(Round(static_cast<double>(Int64{ARect.Right} - ARect.Left) * FMaxWidthPct / 100.0));
  Integer Result = 0;
  for (Integer I = 0; I < Lines->GetCount(); ++I)
    Result = std::max(Result, std::min(Canvas->TextWidth(Lines->Get(I)), Cap));
  return Result;
}

TPoint TPXChartLegend::DoSize(TCanvas* Canvas, const TRect& ARect, Integer& LongestWidth) {
  LongestWidth = DoLongestLine(Canvas, ARect);
  // FLines can be read directly because DoLongestLine has just gone through GetLines and brought
  // it up to date. Swapping the two would count old lines.
  Int64 Count = FLines->GetCount();
  Integer TH = TextHeight(Canvas);
  Int64 M0 = FMargins->GetLeft(), M1 = FMargins->GetTop(), M2 = FMargins->GetRight(), M3 = FMargins->GetBottom();
  Int64 Sh = IsShadowDrawn() ? std::max(FShadow->GetSize(), 0) : 0;
  Int64 Item = ItemWidth(LongestWidth, TH);
  Int64 PerRow = ItemsPerRow(ARect, Item);
  // Rounds up: 12 lines at 5 per row give (12 + 4) / 5 = 3 rows. Without lines it gives 0, and the
  // height is just the margins and the shadow.
  Int64 Rows = std::min<Int64>(FMaxRows, (Count + PerRow - 1) / PerRow);
  return TPoint(Saturate(M0 + Item * PerRow + M2 + Sh), Saturate(M1 + RowHeight(TH) * Rows + M3 + Sh));
}

Int64 TPXChartLegend::ItemWidth(Integer LongestWidth, Integer TH) const {
  return Int64{GlyphWidth(TH)} + GlyphGap + LongestWidth;
}

Int64 TPXChartLegend::ItemsPerRow(const TRect& ARect, Int64 Item) const {
  if (FAlign != TPXLegendAlignment::laBottom && FAlign != TPXLegendAlignment::laTop) return 1;
  // As many as the rectangle's width holds, no more than MaxColumns (the drawing wraps there).
  return std::clamp<Int64>((Int64{ARect.Right} - ARect.Left) / std::max<Int64>(Item, 1), 1, FMaxColumns);
}

TRect TPXChartLegend::DoBoundsRect(TCanvas* Canvas, const TRect& ARect, Integer& LongestWidth) {
  // Measured even when the whole rectangle is returned, because the caller still needs
  // LongestWidth for the text columns.
  TPoint S = DoSize(Canvas, ARect, LongestWidth);
  if (!FResizeBounds) return ARect;
  // The outer margins around the frame.
  Int64 W = Int64{S.X} + FMargins->GetLeft() + FMargins->GetRight();
  Int64 H = Int64{S.Y} + FMargins->GetTop() + FMargins->GetBottom();
  Int64 L = ARect.Left, T = ARect.Top, R = ARect.Right, B = ARect.Bottom;
  // Centres on ARect: from 0 to 400 with W 100, X0 is 200 - 50 = 150 and the right edge 250.
  Int64 X0 = (L + R) / 2 - W / 2;
  switch (FAlign) {
    case TPXLegendAlignment::laLeft:
      return TRect(ARect.Left, ARect.Top, Saturate(L + W), Saturate(std::min(T + H, B)));
    case TPXLegendAlignment::laRight:
      return TRect(Saturate(R - W), ARect.Top, ARect.Right, Saturate(std::min(T + H, B)));
    case TPXLegendAlignment::laBottom:
      return TRect(Saturate(X0), Saturate(std::max(B - H, T)), Saturate(X0 + W), ARect.Bottom);
    case TPXLegendAlignment::laTop:
      return TRect(Saturate(X0), ARect.Top, Saturate(X0 + W), Saturate(std::min(T + H, B)));
  }
  return ARect;
}

Integer TPXChartLegend::LongestLine(TCanvas* Canvas, const TRect& ARect) {
  CheckCanvas(Canvas);
  // The public measuring methods borrow the canvas and return its font afterwards. InternalDraw
  // calls the Do variants instead, since it needs the legend font to stay on for the texts.
  TCanvasFontScope Font(Canvas, GetFont());
  return DoLongestLine(Canvas, ARect);
}

TPoint TPXChartLegend::Size(TCanvas* Canvas, const TRect& ARect, Integer& LongestWidth) {
  CheckCanvas(Canvas);
  TCanvasFontScope Font(Canvas, GetFont());
  return DoSize(Canvas, ARect, LongestWidth);
}

TRect TPXChartLegend::BoundsRect(TCanvas* Canvas, const TRect& ARect, Integer& LongestWidth) {
  CheckCanvas(Canvas);
  TCanvasFontScope Font(Canvas, GetFont());
  return DoBoundsRect(Canvas, ARect, LongestWidth);
}

// ---- drawing ----

void TPXChartLegend::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  Canvas->SetFont(GetFont());
  TStrings* Lines = GetLines();
  Integer LW = 0;
  // ARect itself is kept unchanged, because ItemsPerRow below must see the same width that DoSize
  // used.
  TRect R = ModifyRectByMargins(DoBoundsRect(Canvas, ARect, LW), FMargins.get(), true);
  if (IsShadowDrawn()) {
    // The shadow goes first so that the frame is painted over it. R then shrinks to the part the
    // shadow leaves free, and the frame and lines are placed in that.
    FShadow->Draw(Canvas, R, FShadow->GetStyle(), GetOpacity());
    R = FShadow->NonShadowRect(R, true, nullptr);
  }
  Canvas->SetBrush(FBrush.get());
  Canvas->SetPen(FPen.get());
  switch (FRectStyle) {
    case TPXLegendRectStyle::lrRectangle: Canvas->Rectangle(R); break;
    case TPXLegendRectStyle::lrRoundRect:
      // The corners scale with the frame: one of 100 by 50 gets 20 by 10.
      Canvas->RoundRect(R.Left, R.Top, R.Right, R.Bottom, Saturate((Int64{R.Right} - R.Left) / 5),
                        Saturate((Int64{R.Bottom} - R.Top) / 5));
      break;
    case TPXLegendRectStyle::lrNone: break;
  }

  const Integer M0 = FMargins->GetLeft(), M2 = FMargins->GetRight();
  TRect Content(Saturate(Int64{R.Left} + M0), Saturate(Int64{R.Top} + FMargins->GetTop()),
                Saturate(Int64{R.Right} - M2), Saturate(Int64{R.Bottom} - FMargins->GetBottom()));
  // The frame is already painted at this point, so a legend without lines still shows as an empty
  // box.
  if (Lines->GetCount() == 0 || Content.Right <= Content.Left || Content.Bottom <= Content.Top) return;
  Integer TH = TextHeight(Canvas);
  // The frame holds PerRow items across, side by side; a side legend holds one.
  Int64 Step = ItemWidth(LW, TH);
  Int64 PerRow = ItemsPerRow(ARect, Step);
  Int64 RowH = RowHeight(TH);
  // The lines are clipped to the frame's inside; the caller's clip comes back afterwards.
  TCanvasStateSaver Saver(Canvas);
  Canvas->IntersectClipRect(Content);
  Int64 X = Content.Left, Y = Content.Top;
  Integer Row = 0, Col = 1;
  for (Integer I = 0; I < Lines->GetCount(); ++I) {
    DrawLabel(Canvas, I, Saturate(X), Saturate(Y), LW);
    X += Step;
    ++Col;
    // Col is the number of the item to be drawn next. With 3 per row it is 4 after the third item,
    // which starts a new row; a side legend wraps after each item. The test on X wraps earlier
    // when the frame is too narrow, and the one on Col matters when ResizeBounds is off and the
    // frame is wider than its items need.
    if (X < Content.Right && Col <= PerRow) continue;
    ++Row;
    Col = 1;
    Y += RowH;
    X = Content.Left;
    // A row that starts above the bottom edge is still drawn and is cut by the clip; one that
    // would start at or below it ends the loop.
    if (Row >= FMaxRows || Y >= Content.Bottom) break;
  }
}

Integer TPXChartLegend::DrawGlyph(TCanvas* Canvas, Integer Index, Integer X, Integer Y) {
  Integer TH = TextHeight(Canvas);
  Integer H;
  TRect Box;
  if (FOptions.Contains(TPXLegendOption::lgoTextHeightBox)) {
    H = std::max(FBoxSize, TH);
    // The box is inset so that glyphs in neighbouring rows do not touch. At (0, 0) with H 13 it is
    // (0, 1, 11, 11); without the option, BoxSize 10 and text height 13 give (0, 1, 10, 11).
    Box = TRect(X, Saturate(Int64{Y} + 1), Saturate(Int64{X} + H - 2), Saturate(Int64{Y} + H - 2));
  } else {
    H = TH;
    Box = TRect(X, Saturate(Int64{Y} + 1), Saturate(Int64{X} + FBoxSize), Saturate(Int64{Y} + TH - 2));
  }
  TObject* Obj = FLines->GetObject(Index);
  // A line without an object, such as plain text from an event or one whose chart was freed, gets
  // no glyph. The height is still returned, so its text lines up with the others.
  if (!Obj) return H;
  auto* Chart = dynamic_cast<TPXCustomChart*>(Obj);
  auto* Value = dynamic_cast<TPXChartValue*>(Obj);
  // A value taken out of its collection has no chart to supply a glyph or colour, and falls back
  // to a plain box in the current brush.
  TPXCustomChart* ValueChart = Value && Value->GetCollection() ? Value->GetCollection()->Owner() : nullptr;
  if (FOptions.Contains(TPXLegendOption::lgoChartGlyph)) {
    if (Chart)
      Chart->DrawGlyph(Canvas, Box);
    else if (ValueChart)
      ValueChart->DrawGlyph(Canvas, Value, Box);
    else
      Canvas->Rectangle(Box);
    return H;
  }
  TBrush* Brush = Canvas->GetBrush();
  TColor Saved = Brush->GetColor();
  // Without this, a later line whose object is neither a chart nor a value would be filled with
  // this line's colour.
  auto Restore = Finally([&] { Brush->SetColor(Saved); });
  if (Chart)
    Brush->SetColor(Chart->GetColor());
  else if (ValueChart)
    Brush->SetColor(ValueChart->GetColor(Value));
  Canvas->Rectangle(Box);
  return H;
}

void TPXChartLegend::DrawLabel(TCanvas* Canvas, Integer Index, Integer X, Integer Y, Integer W) {
  Integer H = DrawGlyph(Canvas, Index, X, Y);
  // With lgoTextHeightBox the returned height doubles as the glyph's width. An override of
  // DrawGlyph must therefore return the same size as GlyphWidth, or the text leaves the column
  // that ItemWidth reserved.
  Int64 TX = Int64{X} + (FOptions.Contains(TPXLegendOption::lgoTextHeightBox) ? H : FBoxSize) + GlyphGap;
  TBrush* Brush = Canvas->GetBrush();
  TBrushStyle Saved = Brush->GetStyle();
  auto Restore = Finally([&] { Brush->SetStyle(Saved); });
  // Cleared only after the glyph, which needs the fill. The text is then drawn without a
  // background of its own over the frame.
  Brush->SetStyle(TBrushStyle::bsClear);
  Integer TH = TextHeight(Canvas);
  Int64 TY = Y;
  if (FTextVerticalAlign == TVerticalAlignment::taAlignBottom)
    TY = Int64{Y} + H - TH;
  else if (FTextVerticalAlign == TVerticalAlignment::taVerticalCenter)
    TY = Y + (Int64{H} - TH) / 2;
  const String Text = FLines->Get(Index);
  Int64 Left = TX;
  // In a column 60 wide, a text of 40 starts 20 in when right-aligned and 10 in when centred. For
  // a text wider than the column, Left falls before TX, so right alignment cuts its beginning and
  // centring cuts both ends.
  if (FAlignment == TAlignment::taRightJustify)
    Left = TX + W - Canvas->TextWidth(Text);
  else if (FAlignment == TAlignment::taCenter)
    Left = TX + (Int64{W} - Canvas->TextWidth(Text)) / 2;
  // The text stays in its column: a line wider than the column is cut, not drawn over the next.
  TRect Column(Saturate(TX), Saturate(TY), Saturate(TX + W), Saturate(TY + TH));
  Canvas->TextRect(Column, Saturate(Left), Saturate(TY), Text);
}

// ---- streaming ----

bool TPXChartLegend::IsMarginsStored() const { return FMargins->GetRect() != DefaultMarginsRect(); }

// Lines that are not fixed are left out of the stream, since they are collected again at the first
// read.
bool TPXChartLegend::IsLinesStored() const { return FFixed && FLines->GetCount() > 0; }

// A default changed here must be changed in Initialize as well, or objects saved with the default
// load with a different value.
void TPXChartLegend::Publish(TPublisher<TPXChartLegend>& P) {
  using C = TPXChartLegend;
  P.Enum("Alignment", &C::GetAlignment, &C::SetAlignment, AlignmentInfo()).Default(TAlignment::taLeftJustify);
  P.Enum("Align", &C::GetAlign, &C::SetAlign, PXLegendAlignmentInfo()).Default(TPXLegendAlignment::laRight);
  P.Enum("TextVerticalAlign", &C::GetTextVerticalAlign, &C::SetTextVerticalAlign, VerticalAlignmentInfo())
      .Default(TVerticalAlignment::taVerticalCenter);
  P.Int("BoxSize", &C::GetBoxSize, &C::SetBoxSize).Default(10);
  P.Bool("Fixed", &C::GetFixed, &C::SetFixed).Default(false);
  P.Int("FirstIndex", &C::GetFirstIndex, &C::SetFirstIndex).Default(0);
  P.Object("Margins", &C::GetMargins).Stored([](TObject* O) { return static_cast<C*>(O)->IsMarginsStored(); });
  P.Int("MaxColumns", &C::GetMaxColumns, &C::SetMaxColumns).Default(10);
  P.Int("MaxRows", &C::GetMaxRows, &C::SetMaxRows).Default(10);
  // Fixed is read before the lines, so reading them never rebuilds them.
  P.Object("Lines", &C::GetLines).Stored([](TObject* O) { return static_cast<C*>(O)->IsLinesStored(); });
  P.Object("Brush", &C::GetBrush);
  P.Object("Pen", &C::GetPen);
  P.Object("Shadow", &C::GetShadow);
  P.Bool("Overlay", &C::GetOverlay, &C::SetOverlay).Default(false);
  P.Set("Options", &C::GetOptions, &C::SetOptions, PXLegendOptionInfo()).Default(TPXLegendOptions());
  P.Enum("LegendStyle", &C::GetLegendStyle, &C::SetLegendStyle, PXLegendStyleInfo()).Default(TPXLegendStyle::lgAuto);
  P.Enum("RectStyle", &C::GetRectStyle, &C::SetRectStyle, PXLegendRectStyleInfo())
      .Default(TPXLegendRectStyle::lrRectangle);
  P.Enum("TextStyle", &C::GetTextStyle, &C::SetTextStyle, PXLegendTextStyleInfo())
      .Default(TPXLegendTextStyle::tsValue);
  P.Int("MaxWidthPct", &C::GetMaxWidthPct, &C::SetMaxWidthPct).Default(25);
}

}  // namespace px
