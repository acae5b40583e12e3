// Axis data model: construction, setters and change reporting, label texts and the automatic
// range with the stacking of grouped charts.
#include "Comps/Chart/panel/PXChartAxis.h"

#include <cmath>
#include <vector>

#include "Comps/Chart/panel/PXChartList.h"
#include "Comps/Chart/panel/PXChartValues.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/VclCommon/PXDeltaFont.h"
#include "Platform/Rtl/DateUtils.h"
#include "Platform/Rtl/Format.h"
#include "Platform/Rtl/Math.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXChartAxis)

namespace {

// Initialize puts this set straight into FOptions, so a new axis computes both ends of its range
// until SetMinimum or SetMaximum fixes one.
constexpr TAxisOptions DefaultAxisOptions{TAxisOption::aoAutoMinimum, TAxisOption::aoAutoMaximum,
                                          TAxisOption::aoLabels, TAxisOption::aoGrid, TAxisOption::aoTitle};

// The range setters call this before they store anything, so a rejected value leaves the axis as
// it was. What becomes part of the exception text.
void CheckFinite(double Value, const char* What) {
  if (!std::isfinite(Value)) throw EPXChartException(Format("Axis %s must be a finite number", {What}));
}

TAxisOptions WithOption(TAxisOptions Options, TAxisOption Option, bool On) {
  return On ? Options + Option : Options - Option;
}

}  // namespace

// The owner is only parked in FCreateOwner here; AfterConstruction moves it to FOwner once the
// parts of the axis exist.
TPXChartAxis::TPXChartAxis(TPXCustomChartPanel* AOwner) : FCreateOwner(AOwner) {}

void TPXChartAxis::AfterConstruction() {
  inherited::AfterConstruction();
  // Owner stays nil while Initialize runs.
  FOwner = FCreateOwner;
  // FollowFont dereferences the title and the labels, so this has to come after the inherited call
  // and after Initialize. An axis without a panel keeps the default plot rectangle and the labels'
  // own fonts.
  if (FOwner) {
    FPlotRect = FOwner->GetChartRect();
    FollowFont(FOwner->GetFont());
  }
}

void TPXChartAxis::Initialize() {
  inherited::Initialize();
  FCharts.reset(TPXChartList::Create());
  // LogBase, Dimension, EndPosition, MinSeparationPct, Format, TitleMargin and SnapGrid start
  // at their creation values (the member initialisers).
  FTitle.reset(TPXChartLabel::Create());
  FLabels.reset(TPXChartLabelMetaData::Create());
  // The field is written directly because SetOptions also shows or hides the grid, which does not
  // exist until the end of this method.
  FOptions = DefaultAxisOptions;
  FBrush->SetStyle(TBrushStyle::bsClear);
  FGrid.reset(TPXAxisGrid::Create(this));
}

// Gives both labels Font and then rebases them through BaseFontChanged. A nil font leaves both
// labels untouched.
void TPXChartAxis::FollowFont(TFont* Font) {
  if (!Font) return;
  for (TPXCustomChartLabel* Label : {static_cast<TPXCustomChartLabel*>(FTitle.get()),
                                     static_cast<TPXCustomChartLabel*>(FLabels.get())})
    Label->SetFont(Font);
  BaseFontChanged(Font);
}

// Unlike FollowFont, this does not replace the labels' fonts: it only gives a new base to those
// that are a TPXDeltaFont, and a label with another kind of font is skipped.
void TPXChartAxis::BaseFontChanged(TFont* Font) {
  if (!Font) return;
  for (TPXCustomChartLabel* Label : {static_cast<TPXCustomChartLabel*>(FTitle.get()),
                                     static_cast<TPXCustomChartLabel*>(FLabels.get())})
    if (auto* Delta = dynamic_cast<TPXDeltaFont*>(Label->GetFont())) Delta->SetBaseFont(Font);
}

// The title and the labels report through Changed(Sender), which copies their visibility into the
// option bits before the axis reports its own change. The handlers capture this, which is why the
// destructor clears them before it frees the parts.
void TPXChartAxis::InitializeEvents() {
  inherited::InitializeEvents();
  FCharts->OnNotify = [this](TObject* Sender, TPXCustomChart* Chart, TListNotification Action) {
    ChartListNotify(Sender, Chart, Action);
  };
  FTitle->OnChange = [this](TObject* Sender) { Changed(Sender); };
  FLabels->OnChange = [this](TObject* Sender) { Changed(Sender); };
  FGrid->OnChange = [this](TObject* Sender) { SenderChanged(Sender); };
}

void TPXChartAxis::BeforeDestruction() {
  // Charts that still draw against this axis lose it rather than keep a dangling pointer.
  if (FCharts) {
    // The users are copied first because taking the axis away from a chart may change the list
    // being walked. The two roles are tested separately, so a chart that uses this axis for both
    // loses both.
    std::vector<TPXCustomChart*> Users;
    for (TPXCustomChart* Chart : *FCharts) Users.push_back(Chart);
    for (TPXCustomChart* Chart : Users) {
      if (Chart->GetHorizontalAxis() == this) Chart->SetHorizontalAxis(nullptr);
      if (Chart->GetVerticalAxis() == this) Chart->SetVerticalAxis(nullptr);
    }
  }
  inherited::BeforeDestruction();
}

TPXChartAxis::~TPXChartAxis() {
  // Nothing may call back into the axis while its parts go.
  if (FCharts) FCharts->OnNotify = nullptr;
  if (FTitle) FTitle->OnChange = nullptr;
  if (FLabels) FLabels->OnChange = nullptr;
  if (FGrid) FGrid->OnChange = nullptr;
  FCharts.reset();
  FTitle.reset();
  FLabels.reset();
  FGrid.reset();
}

void TPXChartAxis::Publish(TPublisher<TPXChartAxis>& P) {
  using A = TPXChartAxis;
  P.Str("Format", &A::GetFormat, &A::SetFormat).Default(DefaultNumberFormat);
  P.Str("DateTimeFormat", &A::GetDateTimeFormat, &A::SetDateTimeFormat).Default("");
  P.Object("Grid", &A::GetGrid);
  P.Object("Labels", &A::GetLabels);
  P.Float("LabelIncrement", &A::GetLabelIncrement, &A::SetLabelIncrement).Default(0.0);
  P.Enum("LabelStyle", &A::GetLabelStyle, &A::SetLabelStyle, AxisLabelStyleInfo()).Default(TAxisLabelStyle::lsAuto);
  P.Int("LogBase", &A::GetLogBase, &A::SetLogBase).Default(DefaultLogBase);
  P.Bool("LogCycles", &A::GetLogCycles, &A::SetLogCycles).Default(false);
  P.Enum("LogarithmicType", &A::GetLogarithmicType, &A::SetLogarithmicType, PXLogarithmicTypeInfo())
      .Default(TPXLogarithmicType::ltLowEnd);
  // Range and window are always written: each of them reads back through setters that move the
  // others, so none may be left out.
  P.Float("Maximum", &A::GetMaximum, &A::SetMaximum);
  P.Float("Minimum", &A::GetMinimum, &A::SetMinimum);
  P.Float("ZoomMaximum", &A::GetZoomMaximum, &A::SetZoomMaximum);
  P.Float("ZoomMinimum", &A::GetZoomMinimum, &A::SetZoomMinimum);
  P.Float("MinStepIncrement", &A::GetMinStepIncrement, &A::SetMinStepIncrement).Default(0.0);
  // Options follows Maximum and Minimum, whose setters clear the automatic bits. When the
  // properties are read back in this order, the stored set has the last word; placed earlier, an
  // automatic axis would come back with fixed ends.
  P.Set("Options", &A::GetOptions, &A::SetOptions, AxisOptionInfo()).NoDefault();
  P.Int("StartPosition", &A::GetStartPosition, &A::SetStartPosition).Default(0);
  P.Int("EndPosition", &A::GetEndPosition, &A::SetEndPosition).Default(DefaultEndPosition);
  P.Int("InwardPosition", &A::GetInwardPosition, &A::SetInwardPosition).Default(0);
  P.Int("MinSeparationPct", &A::GetMinSeparationPct, &A::SetMinSeparationPct).Default(DefaultMinSeparationPct);
  P.Bool("SnapGrid", &A::GetSnapGrid, &A::SetSnapGrid).Default(true);
  P.Object("Title", &A::GetTitle);
  P.Int("TitleMargin", &A::GetTitleMargin, &A::SetTitleMargin).Default(DefaultTitleMargin);
  P.Object("Brush", &A::GetBrush);
  P.Object("Pen", &A::GetPen);
  PublishOpacity(P);
  PublishVisible(P);
}

// Copies the fields directly because the setters adjust one another. Bringing 50..90 into an axis
// at 0..10 through SetMinimum(50) would first push the maximum to 50 and clear both automatic
// bits. A source that is not an axis goes to the inherited Assign alone.
void TPXChartAxis::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TPXChartAxis*>(Source)) {
    FMinSeparationPct = S->FMinSeparationPct;
    FTitleMargin = S->FTitleMargin;
    FMinStepIncrement = S->FMinStepIncrement;
    FLabelStyle = S->FLabelStyle;
    FLogBase = S->FLogBase;
    FLogCycles = S->FLogCycles;
    FFormat = S->FFormat;
    FDateTimeFormat = S->FDateTimeFormat;
    FOptions = S->FOptions;
    FMinimum = S->FMinimum;
    FMaximum = S->FMaximum;
    FZoomMinimum = S->FZoomMinimum;
    FZoomMaximum = S->FZoomMaximum;
    FZooming = S->FZooming;
    FEndPosition = S->FEndPosition;
    FStartPosition = S->FStartPosition;
    FInwardPosition = S->FInwardPosition;
    // Settings only: each axis keeps the charts that use it (a chart lists itself with the axes
    // it uses, so copied references would outlive the target).
    FTitle->Assign(S->FTitle.get());
    FLabels->Assign(S->FLabels.get());
    FGrid->Assign(S->FGrid.get());
  }
  inherited::Assign(Source);
}

// ---- setters ----

void TPXChartAxis::SetLogBase(Integer Value) {
  if (Value == FLogBase) return;
  // A logarithm needs a base of at least 2.
  FLogBase = Value < 2 ? 2 : Value;
  Changed();
}

void TPXChartAxis::SetFormat(const String& Value) {
  if (Value == FFormat) return;
  FFormat = Value;
  Changed();
}

void TPXChartAxis::SetDateTimeFormat(const String& Value) {
  if (Value == FDateTimeFormat) return;
  FDateTimeFormat = Value;
  Changed();
}

void TPXChartAxis::SetOptions(TAxisOptions Value) {
  if (Value == FOptions) return;
  // Stored before the parts are shown or hidden: when their change handler runs Changed(Sender),
  // it finds the new set and writes back the same bit instead of working on the old one.
  FOptions = Value;
  FTitle->SetVisible(Value.Contains(TAxisOption::aoTitle));
  FLabels->SetVisible(Value.Contains(TAxisOption::aoLabels));
  FGrid->SetVisible(Value.Contains(TAxisOption::aoGrid));
  // The range is only marked here; the computing waits for UpdateAxisValues, so several option
  // changes in a row cost one pass over the charts.
  if (Value.Contains(TAxisOption::aoAutoMinimum) || Value.Contains(TAxisOption::aoAutoMaximum))
    FNeedAxisUpdate = true;
  Changed();
}

void TPXChartAxis::SetTitle(TPXChartLabel* Value) { FTitle->Assign(Value); }
void TPXChartAxis::SetLabels(TPXChartLabelMetaData* Value) { FLabels->Assign(Value); }
void TPXChartAxis::SetGrid(TPXAxisGrid* Value) { FGrid->Assign(Value); }

// Shares a mutual call with SetMinimum that ends after one step, because each stores its own end
// before it tests for a crossing. On a range of 0..10, SetMaximum(-5) stores -5, calls
// SetMinimum(-5), whose test then fails, and leaves -5..-5 with both automatic bits cleared.
void TPXChartAxis::SetMaximum(double Value) {
  CheckFinite(Value, "Maximum");
  if (Value == FMaximum) return;
  FMaximum = Value;
  if (FMinimum > FMaximum) SetMinimum(Value);
  // Without zooming the window equals the full range and has to follow it. While zooming it moves
  // only if its upper end would stick out, so raising the maximum keeps the user's window.
  if (FZoomMaximum > FMaximum || !FZooming) SetZoomMaximum(FMaximum);
  SetOptions(FOptions - TAxisOption::aoAutoMaximum);
  Changed();
}

// Mirrors SetMaximum: a minimum above the present maximum pulls the maximum up to it, and that end
// becomes fixed as well.
void TPXChartAxis::SetMinimum(double Value) {
  CheckFinite(Value, "Minimum");
  if (Value == FMinimum) return;
  FMinimum = Value;
  if (FMinimum > FMaximum) SetMaximum(Value);
  if (FMinimum > FZoomMinimum || !FZooming) SetZoomMinimum(FMinimum);
  SetOptions(FOptions - TAxisOption::aoAutoMinimum);
  Changed();
}

void TPXChartAxis::SetStartPosition(Integer Value) {
  if (Value == FStartPosition) return;
  FStartPosition = Value;
  // Keeps start <= end by moving the other end: a start of 60 against an end of 40 gives 60 and
  // 60. The field is written directly, so the pair is reported as one change.
  if (FEndPosition < FStartPosition) FEndPosition = FStartPosition;
  Changed();
}

void TPXChartAxis::SetEndPosition(Integer Value) {
  if (Value == FEndPosition) return;
  FEndPosition = Value;
  if (FStartPosition > FEndPosition) FStartPosition = FEndPosition;
  Changed();
}

void TPXChartAxis::SetInwardPosition(Integer Value) {
  if (Value == FInwardPosition) return;
  FInwardPosition = Value;
  Changed();
}

void TPXChartAxis::SetLocation(TPXChartAxisLocation Value) {
  if (Value == FLocation) return;
  FLocation = Value;
  // Derived from the location just stored, so the assignment above has to come first. The
  // dimension decides which values of the charts UpdateAxisValues reads.
  FDimension = IsVertical() ? 1 : 0;
  Changed();
}

void TPXChartAxis::SetMinSeparationPct(Integer Value) {
  if (Value == FMinSeparationPct) return;
  FMinSeparationPct = Value < 0 ? 0 : Value;
  Changed();
}

void TPXChartAxis::SetMinStepIncrement(double Value) {
  if (Value == FMinStepIncrement) return;
  // Negative, NaN and infinite steps are stored as 0 (no lower bound).
  FMinStepIncrement = Value > 0 && std::isfinite(Value) ? Value : 0;
  Changed();
}

void TPXChartAxis::SetLabelStyle(TAxisLabelStyle Value) {
  if (Value == FLabelStyle) return;
  FLabelStyle = Value;
  Changed();
}

void TPXChartAxis::SetTitleMargin(Integer Value) {
  if (Value == FTitleMargin) return;
  FTitleMargin = Value;
  Changed();
}

void TPXChartAxis::SetSnapGrid(bool Value) {
  if (Value == FSnapGrid) return;
  FSnapGrid = Value;
  Changed();
}

void TPXChartAxis::SetLabelIncrement(double Value) {
  if (Value == FLabelIncrement) return;
  // A fixed step must be a positive number; anything else means automatic (0).
  FLabelIncrement = Value > 0 && std::isfinite(Value) ? Value : 0;
  Changed();
}

void TPXChartAxis::SetLogarithmicType(TPXLogarithmicType Value) {
  if (Value == FLogarithmicType) return;
  // The type has to stay a valid index into LogTypeParts; a number beyond the table, as a cast or
  // a stream could supply, falls back to ltLowEnd.
  FLogarithmicType = static_cast<size_t>(Value) < LogTypeParts.size() ? Value : TPXLogarithmicType::ltLowEnd;
  Changed();
}

void TPXChartAxis::SetLogCycles(bool Value) {
  if (Value == FLogCycles) return;
  FLogCycles = Value;
  Changed();
}

// ---- change reporting ----

void TPXChartAxis::Changed() {
  inherited::Changed();
  UpdateChartAxisInfo();
}

// Writes the option bit directly, since SetOptions would call SetVisible on the very part that is
// reporting. Any other sender, nil included, leaves the options alone and is passed on as a plain
// change.
void TPXChartAxis::Changed(TObject* Sender) {
  if (Sender && Sender == FTitle.get())
    FOptions = WithOption(FOptions, TAxisOption::aoTitle, FTitle->GetVisible());
  else if (Sender && Sender == FLabels.get())
    FOptions = WithOption(FOptions, TAxisOption::aoLabels, FLabels->GetVisible());
  Changed();
}

// Every kind of list change is handled alike, because a chart that joins or leaves can move either
// automatic end.
void TPXChartAxis::ChartListNotify(TObject*, TPXCustomChart*, TListNotification) { ValueChanged(nullptr); }

void TPXChartAxis::ValueChanged(TPXCustomChart*) {
  // With both ends fixed the charts' values cannot move the range, so nothing is marked. No change
  // is raised here either; the new range appears when UpdateAxisValues runs.
  if (FOptions.Contains(TAxisOption::aoAutoMinimum) || FOptions.Contains(TAxisOption::aoAutoMaximum))
    FNeedAxisUpdate = true;
}

void TPXChartAxis::VisibleChanged(TPXCustomChart* Chart) { ValueChanged(Chart); }

void TPXChartAxis::UpdateChartAxisInfo() {
  if (!FCharts) return;
  // A copy: a chart's update may change the list.
  std::vector<TPXCustomChart*> Charts;
  for (TPXCustomChart* Chart : *FCharts) Charts.push_back(Chart);
  for (TPXCustomChart* Chart : Charts) Chart->UpdateAxisInfo(this);
}

// ---- labels ----

bool TPXChartAxis::IsDateTime() const {
  // The fixed style decides without looking at a chart; otherwise the active chart's values are
  // asked. The test for a negative dimension guards the cast below, where -1 would turn into 255.
  if (FLabelStyle == TAxisLabelStyle::lsDateTime) return true;
  TPXCustomChart* Chart = FCharts ? FCharts->GetActiveChart() : nullptr;
  return Chart && Chart->GetValues() && FDimension >= 0 &&
         Chart->GetValues()->GetDateTimeAxes().Contains(static_cast<Byte>(FDimension));
}

// Automatic resolves to captions or numbers, never to date-time: FormatValue finds that out by
// itself through IsDateTime, so date labels also work under lsNumbers.
TAxisLabelStyle TPXChartAxis::GetAxisLabelStyle() {
  if (FLabelStyle != TAxisLabelStyle::lsAuto) return FLabelStyle;
  TPXCustomChart* Chart = FCharts->GetActiveChart();
  if (Chart && !Chart->GetAxesHints().Contains(TAxisHint::ahNoAxes) && Chart->GetValues() &&
      Chart->GetValues()->GetCount() > 0 && Chart->WantsCaptions(this))
    return TAxisLabelStyle::lsCaptions;
  return TAxisLabelStyle::lsNumbers;
}

// A date-time axis uses FDateTimeFormat and ignores Format. With Format empty, a number is written
// with four fixed decimals, so 2.5 shows as 2.5000 with the decimal separator in force.
String TPXChartAxis::FormatValue(double Value) const {
  if (IsDateTime()) {
    // A value outside 0001..9999 has no date: its label is empty, and the pass goes on.
    try {
      return FormatDateTime(FDateTimeFormat, Value);
    } catch (const EConvertError&) {
      return String();
    }
  }
  if (!FFormat.empty()) return FormatFloat(FFormat, Value);
  return FloatToStrF(Value, TFloatFormat::ffFixed, 15, 4);
}

// ---- automatic range ----

void TPXChartAxis::UpdateAxisValues() {
  // One pass in list order computes the range and the stacking offsets together, since a chart's
  // share of the range depends on the offset it has just received. Each entry stands for one group
  // and keeps the style of its first visible chart, which decides whether the later ones are
  // stacked.
  struct TStackGroup {
    Integer Group;
    TPXGroupStyle Style;
    Integer Index;  // list index of the last chart stacked in the group
  };
  std::vector<TStackGroup> Groups;
  const bool AutoMin = FOptions.Contains(TAxisOption::aoAutoMinimum);
  const bool AutoMax = FOptions.Contains(TAxisOption::aoAutoMaximum);
  // The ends are written as fields throughout, because SetMinimum and SetMaximum would clear the
  // automatic bits and freeze the range. With no visible chart an automatic end starts from this
  // 0, while a fixed end keeps its value.
  if (AutoMin) FMinimum = 0;
  if (AutoMax) FMaximum = 0;
  bool First = true;
  for (Integer I = 0; I < FCharts->GetCount(); ++I) {
    TPXCustomChart* Chart = FCharts->GetItem(I);
    // Hidden charts are skipped before the grouping, so the next visible chart of the group rests
    // on the last visible one and no gap is left.
    if (!Chart->GetVisible()) continue;
    TPXChartValues* Values = Chart->GetValues();
    const bool InDimension = Chart->GetGroupDimension() == FDimension;
    if (InDimension) {
      TStackGroup* Found = nullptr;
      for (TStackGroup& G : Groups)
        if (G.Group == Chart->GetGroup()) {
          Found = &G;
          break;
        }
      if (!Found) {
        // The bottom chart of the group: an offset stacking gave it while a chart below was
        // shown goes; the host's own offset stays as the group's base.
        if (Chart->IsStackOffset()) Chart->SetStackOffset(0);
        Groups.push_back({Chart->GetGroup(), Chart->GetGroupStyle(), I});
      } else if (Found->Style != TPXGroupStyle::gsNone) {
        TPXCustomChart* Below = FCharts->GetItem(Found->Index);
        Chart->SetOptions(Chart->GetOptions() + TChartOption::coStacked);
        // A chart starts where the one below it ends: if that one has offset 10 and maximum 20,
        // this one gets offset 30. The offset below must already be final, which the list order
        // ensures.
        Chart->SetStackOffset(Below->GetOffsetVertical() + Below->GetValues()->GetAxisMaximum(FDimension));
        // The next chart of the group then stacks on this one and not on the bottom chart.
        Found->Index = I;
      }
    }
    // Moves the chart's own extremes to where they are drawn: offset 30 with values 2..5
    // contributes 32..35. Charts without coStacked, charts of style gsStacked100 and charts
    // grouped in the other dimension count with their plain values.
    const double Offset = InDimension && Chart->GetOptions().Contains(TChartOption::coStacked) &&
                                  Chart->GetGroupStyle() != TPXGroupStyle::gsStacked100
                              ? Chart->GetOffsetVertical()
                              : 0;
    // A chart with the ahNoAxes hint adds nothing to the range, but it has already taken its place
    // in the stack above.
    const bool Takes = !Chart->GetAxesHints().Contains(TAxisHint::ahNoAxes);
    // Statistics that are not finite (NaN values) take no part in the range.
    const double Lo = Takes && AutoMin ? Offset + Values->GetAxisMinimum(FDimension) : 0;
    const double Hi = Takes && AutoMax ? Offset + Values->GetAxisMaximum(FDimension) : 0;
    const bool WasFirst = First;
    First = false;
    if (!Takes) continue;
    // The first chart replaces the starting 0 instead of being merged with it, so a single chart
    // of 5..9 gives 5..9 and not 0..9.
    if (AutoMin && std::isfinite(Lo)) FMinimum = WasFirst ? Lo : Min(FMinimum, Lo);
    if (AutoMax && std::isfinite(Hi)) FMaximum = WasFirst ? Hi : Max(FMaximum, Hi);
  }
  // A chart whose maximum lies below another's minimum cannot cross the range over, but an
  // automatic end against a fixed one can.
  if (FMinimum > FMaximum) {
    // The fixed end wins: a computed minimum of 15 against a fixed maximum of 10 becomes 10, and a
    // computed maximum of 15 against a fixed minimum of 20 becomes 20. Either way the range is
    // empty but not reversed.
    if (AutoMin && !AutoMax)
      FMinimum = FMaximum;
    else
      FMaximum = FMinimum;
  }
  if (FZooming) {
    // Cuts the window to the new range: 20..40 in a range of 0..30 becomes 20..30. In a range of
    // 50..90 the same window turns into 50..40, and that crossing is how a window wholly outside
    // is recognised below.
    FZoomMinimum = Max(FZoomMinimum, FMinimum);
    FZoomMaximum = Min(FZoomMaximum, FMaximum);
    // A window that lies wholly outside the new range shows the whole range.
    if (FZoomMinimum > FZoomMaximum) {
      FZoomMinimum = FMinimum;
      FZoomMaximum = FMaximum;
    }
  } else {
    FZoomMinimum = FMinimum;
    FZoomMaximum = FMaximum;
  }
  UpdateZooming();
  FNeedAxisUpdate = false;
  // Comes last because the charts derive the values they draw from the window, which has to be
  // final by then.
  UpdateChartAxisInfo();
}

}  // namespace px
