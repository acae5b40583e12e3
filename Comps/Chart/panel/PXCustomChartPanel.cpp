/*
 * Builds the parts of a chart panel and gathers every change of its charts and parts into legend
 * marking, repainting and events. The constructor makes the chart list, margins and listeners;
 * AfterConstruction makes the axes, layers, titles, legend, shadow and gradient, so code that can
 * run in between checks those for null. Part changes enter through SenderChanged, list changes
 * through ChartListNotify, and a value change climbs from ValueChanged through Changed(Chart) to
 * Changed(). BeforeDestruction silences the host events and empties the list before the parts go.
 */
#include "Comps/Chart/panel/PXCustomChartPanel.h"

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartGradient.h"
#include "Comps/Chart/panel/PXChartImageArea.h"
#include "Comps/Chart/panel/PXChartLabel.h"
#include "Comps/Chart/panel/PXChartLayer.h"
#include "Comps/Chart/panel/PXChartLegend.h"
#include "Comps/Chart/panel/PXChartList.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/Chart/panel/PXChartRegistry.h"
#include "Comps/Chart/panel/PXCustomChart.h"
#include "Comps/VclCommon/PXHintWindow.h"
#include "Platform/Vcl/Picture.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXCustomChartPanel)

namespace {
// Resize is protected in TControl; the panel passes its own resize on to its charts.
struct TResizeAccess : TControl {
  // The member pointer is named through the derived type, which is what grants access to the
  // protected method, yet it can be applied to any TControl. If Resize is virtual, the call still
  // lands in the chart's own override.
  static void Call(TControl* C) { (C->*(&TResizeAccess::Resize))(); }
};
}  // namespace

// ---- construction and destruction ----

TPXCustomChartPanel::TPXCustomChartPanel(TComponent* AOwner)
    : TCustomPanel(AOwner),
      FCharts(TPXChartList::Create(this)),
      FMargins(TPXObjectRect::Create(DefaultMarginsRect())),
      FListeners(std::make_unique<TChartPanelListeners>()) {
  if (!GetComponentState().Contains(TComponentStateItem::csDesigning)) {
    FHintWindow = TPXHintWindow::Create(this);
    FHintWindow->SetSubComponent(true);
    FHintWindow->SetCorner(2);
    FHintWindow->SetInterval(0);
  }
  SetCaption("");
  FMargins->OnChange = [this](TObject* S) { SenderChanged(S); };
  FCharts->OnNotify = [this](TObject* S, TPXCustomChart* C, TListNotification A) { ChartListNotify(S, C, A); };
  // Comes last so that anything the new size sets off finds the list and margins in place; the
  // axes, layers and legend are still null here.
  SetBounds(GetLeft(), GetTop(), 400, 300);
}

// Defined here and not in the header, where the owned part types are only forward declared:
// unique_ptr needs the complete types to delete them.
TPXCustomChartPanel::~TPXCustomChartPanel() = default;

void TPXCustomChartPanel::AfterConstruction() {
  inherited::AfterConstruction();
  // The factories are virtual, so the parts are made once the whole object exists.
  FBottomAxis.reset(CreateAxis(TPXChartAxisLocation::axBottom));
  FLeftAxis.reset(CreateAxis(TPXChartAxisLocation::axLeft));
  FRightAxis.reset(CreateAxis(TPXChartAxisLocation::axRight));
  FTopAxis.reset(CreateAxis(TPXChartAxisLocation::axTop));
  FBackground.reset(CreateLayer(false));
  FChartBackground.reset(CreateLayer(true));
  FForeground.reset(CreateLayer(true));
  FFooter.reset(CreateHeader("Footer", false));
  FHeader.reset(CreateHeader("Chart", true));
  FLegend.reset(CreateLegend());
  FChartShadow.reset(CreateShadow());
  FGradient.reset(CreateGradient());
  // Font changes that came before this point found no parts to rebase, so the new parts are
  // brought in line once here.
  ApplyBaseFont();
  // Hands the current rectangle to the axes just made. The argument is the field itself, so the
  // assignment inside changes nothing.
  StoreChartRect(FChartRect);
}

void TPXCustomChartPanel::StoreChartRect(const TRect& R) {
  FChartRect = R;
  for (TPXChartAxis* Axis : {FBottomAxis.get(), FLeftAxis.get(), FRightAxis.get(), FTopAxis.get()})
    if (Axis) Axis->SetPlotRect(R);
}

// The factories call this last, so their own setup calls raise no change. It is private: a
// descendant that overrides a factory without calling the inherited one must connect OnChange to
// SenderChanged itself, or changes of that part are neither painted nor reported.
template <class T>
T* TPXCustomChartPanel::Wire(T* Part) {
  Part->OnChange = [this](TObject* S) { SenderChanged(S); };
  return Part;
}

TPXChartAxis* TPXCustomChartPanel::CreateAxis(TPXChartAxisLocation Location) {
  TPXChartAxis* Axis = TPXChartAxis::Create(this);
  // FindPartDefault repeats these two angles as streaming defaults; change both places together.
  if (Location == TPXChartAxisLocation::axLeft) Axis->GetTitle()->SetAngle(90);
  if (Location == TPXChartAxisLocation::axRight) Axis->GetTitle()->SetAngle(270);
  Axis->SetLocation(Location);
  // At design time each axis is titled with its location name, and only the left and bottom axes
  // start visible.
  if (IsDesigning()) {
    Axis->GetTitle()->SetText(PXChartAxisLocationInfo().NameOf(static_cast<Int64>(Location)));
    Axis->SetVisible(Location == TPXChartAxisLocation::axLeft || Location == TPXChartAxisLocation::axBottom);
  }
  return Wire(Axis);
}

TPXChartLayer* TPXCustomChartPanel::CreateLayer(bool Transparent) {
  TPXChartLayer* Layer = TPXChartLayer::Create();
  Layer->SetTransparent(Transparent);
  // Transparent layers start hidden: CreateLayer(false) gives the visible background,
  // CreateLayer(true) the hidden chart background and foreground.
  Layer->SetVisible(!Transparent);
  // Kept because the panel colour may change later, while FindPartDefault must still answer with
  // the colour the brushes were created with. One field serves all three layers, which
  // AfterConstruction makes in a row.
  FCreationColor = GetColor();
  Layer->GetBrush()->SetColor(FCreationColor);
  return Wire(Layer);
}

TPXChartHeader* TPXCustomChartPanel::CreateHeader(const String& Text, bool IsHeader) {
  TPXChartHeader* Header = TPXChartHeader::Create(this, IsHeader);
  Header->SetText(Text);
  return Wire(Header);
}

TPXChartLegend* TPXCustomChartPanel::CreateLegend() { return Wire(TPXChartLegend::Create(this)); }

TPXChartShadow* TPXCustomChartPanel::CreateShadow() {
  TPXChartShadow* Shadow = TPXChartShadow::Create();
  Shadow->SetSize(2);
  return Wire(Shadow);
}

TPXChartGradient* TPXCustomChartPanel::CreateGradient() { return Wire(TPXChartGradient::Create()); }

// The label fonts follow the panel font as their base.
void TPXCustomChartPanel::ApplyBaseFont() {
  // Only a TPXDeltaFont has a base font to replace; a font of another class is left as it is.
  auto Rebase = [this](TFont* F) {
    if (auto* D = dynamic_cast<TPXDeltaFont*>(F)) D->SetBaseFont(GetFont());
  };
  if (FHeader) Rebase(FHeader->GetFont());
  if (FFooter) Rebase(FFooter->GetFont());
  if (FLegend) Rebase(FLegend->GetFont());
  for (TPXChartAxis* Axis : {FBottomAxis.get(), FTopAxis.get(), FLeftAxis.get(), FRightAxis.get()}) {
    if (!Axis) continue;
    Rebase(Axis->GetLabels()->GetFont());
    Rebase(Axis->GetTitle()->GetFont());
  }
}

void TPXCustomChartPanel::CMFontChanged() {
  inherited::CMFontChanged();
  // The label fonts follow the panel font only while the panel and its parts are whole: a font
  // change while the parts are being freed reaches none of them.
  if (GetComponentState().Contains(TComponentStateItem::csDestroying)) return;
  // Passing the font itself is what makes SenderChanged run ApplyBaseFont before it repaints and
  // raises OnChange.
  SenderChanged(GetFont());
}

// The setters copy into the owned part, then report as a change of that part would (a part's own
// Assign stays silent): the cached gradient goes, the panel paints again and raises OnChange.
template <class T>
void TPXCustomChartPanel::CopyPart(T* Part, TPersistent* Value) {
  // Part is used unchecked, so apart from the margins, which the constructor makes, these setters
  // need AfterConstruction to have run.
  Part->Assign(Value);
  SenderChanged(Part);
}

void TPXCustomChartPanel::SetBottomAxis(TPXChartAxis* Value) { CopyPart(FBottomAxis.get(), Value); }
void TPXCustomChartPanel::SetTopAxis(TPXChartAxis* Value) { CopyPart(FTopAxis.get(), Value); }
void TPXCustomChartPanel::SetLeftAxis(TPXChartAxis* Value) { CopyPart(FLeftAxis.get(), Value); }
void TPXCustomChartPanel::SetRightAxis(TPXChartAxis* Value) { CopyPart(FRightAxis.get(), Value); }
void TPXCustomChartPanel::SetBackground(TPXChartLayer* Value) { CopyPart(FBackground.get(), Value); }
void TPXCustomChartPanel::SetChartBackground(TPXChartLayer* Value) { CopyPart(FChartBackground.get(), Value); }
void TPXCustomChartPanel::SetForeground(TPXChartLayer* Value) { CopyPart(FForeground.get(), Value); }
void TPXCustomChartPanel::SetHeader(TPXChartHeader* Value) { CopyPart(FHeader.get(), Value); }
void TPXCustomChartPanel::SetFooter(TPXChartHeader* Value) { CopyPart(FFooter.get(), Value); }
void TPXCustomChartPanel::SetLegend(TPXChartLegend* Value) { CopyPart(FLegend.get(), Value); }
void TPXCustomChartPanel::SetChartShadow(TPXChartShadow* Value) { CopyPart(FChartShadow.get(), Value); }
void TPXCustomChartPanel::SetGradient(TPXChartGradient* Value) { CopyPart(FGradient.get(), Value); }

// Gives the streaming system the values the factories set, so the two must agree.
// "LeftAxis.Title.Angle", for instance, yields Ord 90 and Float 90.0; a path not matched here goes
// to the inherited lookup.
bool TPXCustomChartPanel::FindPartDefault(const String& Path, TPropDefault& Default) {
  auto Answer = [&Default](Int64 Value) {
    Default.Ord = Value;
    Default.Float = static_cast<double>(Value);
    return true;
  };
  if (Path == "ChartShadow.Size") return Answer(2);
  if (Path == "LeftAxis.Title.Angle") return Answer(90);
  if (Path == "RightAxis.Title.Angle") return Answer(270);
  if (Path == "ChartBackground.Transparent" || Path == "Foreground.Transparent") return Answer(1);
  if (Path == "Background.Brush.Color" || Path == "ChartBackground.Brush.Color" || Path == "Foreground.Brush.Color")
    return Answer(FCreationColor);
  // CreateAxis sets title texts only at design time, so only then are the location names the
  // defaults.
  if (IsDesigning()) {
    static const std::pair<const char*, TPXChartAxisLocation> Titles[] = {
        {"LeftAxis.Title.Text", TPXChartAxisLocation::axLeft},
        {"RightAxis.Title.Text", TPXChartAxisLocation::axRight},
        {"BottomAxis.Title.Text", TPXChartAxisLocation::axBottom},
        {"TopAxis.Title.Text", TPXChartAxisLocation::axTop}};
    for (const auto& [Name, Location] : Titles)
      if (Path == Name) {
        Default.Str = PXChartAxisLocationInfo().NameOf(static_cast<Int64>(Location));
        return true;
      }
  }
  return inherited::FindPartDefault(Path, Default);
}

TPXChartAxis* TPXCustomChartPanel::GetAxis(THorizontalAxis Axis) const {
  switch (Axis) {
    case THorizontalAxis::haBottom:
      return FBottomAxis.get();
    case THorizontalAxis::haTop:
      return FTopAxis.get();
    default:
      return nullptr;
  }
}

TPXChartAxis* TPXCustomChartPanel::GetAxis(TVerticalAxis Axis) const {
  switch (Axis) {
    case TVerticalAxis::vaLeft:
      return FLeftAxis.get();
    case TVerticalAxis::vaRight:
      return FRightAxis.get();
    default:
      return nullptr;
  }
}

// Destroying comes first: with csDestroying set, CMFontChanged and Notification leave the parts
// and the list alone for the rest of the teardown.
void TPXCustomChartPanel::BeforeDestruction() {
  Destroying();
  // Nothing reaches the host while the panel is torn down.
  OnChange = nullptr;
  OnChartChange = nullptr;
  OnChartValueChange = nullptr;
  OnChartValueVisibleChange = nullptr;
  OnChartValueSelectionChange = nullptr;
  OnGetLegendStrings = nullptr;
  OnAddChart = nullptr;
  OnDeleteChart = nullptr;
  // Detach the charts while the list and the axes still exist; the list does not own them.
  while (FCharts->GetCount() > 0) FCharts->Delete(FCharts->GetCount() - 1);
  inherited::BeforeDestruction();
}

// Passes the contents to Assign and does not adopt the pointer, so the caller still owns Value.
// Null and the panel's own list are ignored.
void TPXCustomChartPanel::SetListeners(TChartPanelListeners* Value) {
  if (Value && Value != FListeners.get()) FListeners->Assign(*Value);
}

void TPXCustomChartPanel::SetMargins(TPXObjectRect* Value) { CopyPart(FMargins.get(), Value); }

bool TPXCustomChartPanel::IsMarginsStored() const { return !EqualsRect(FMargins->GetRect(), DefaultMarginsRect()); }

void TPXCustomChartPanel::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (GetComponentState().Contains(TComponentStateItem::csDestroying)) return;
  if (auto* Chart = dynamic_cast<TPXCustomChart*>(AComponent); Chart && FCharts->IndexOf(Chart) >= 0) Invalidate();
}

// ---- notification hub ----

void TPXCustomChartPanel::ChartListNotify(TObject*, TPXCustomChart* Chart, TListNotification Action) {
  if (Action == TListNotification::lnAdded) {
    ChartAdded(Chart);
  } else if (Action == TListNotification::lnDeleted) {
    ChartDeleted(Chart);
  } else if (Action == TListNotification::lnExtracted) {
    // No deletion is reported, but the legend must not keep listing the chart.
    if (FLegend) FLegend->SetNeedsUpdate(true);
    Invalidate();
  }
}

// Marks the legend directly, since UpdateLegend would pass over a chart that is not the active one
// when the legend is not listing charts. OnChange comes last, after the listeners and OnAddChart.
void TPXCustomChartPanel::ChartAdded(TPXCustomChart* Chart) {
  FListeners->ChartAdded(Chart);
  if (OnAddChart) OnAddChart(this, Chart);
  if (FLegend) FLegend->SetNeedsUpdate(true);
  Invalidate();
  Changed();
}

void TPXCustomChartPanel::ChartDeleted(TPXCustomChart* Chart) {
  FListeners->ChartDeleted(Chart);
  if (OnDeleteChart) OnDeleteChart(this, Chart);
  if (FLegend) FLegend->SetNeedsUpdate(true);
  Invalidate();
  Changed();
}

void TPXCustomChartPanel::Changed() {
  if (OnChange) OnChange(this);
}

void TPXCustomChartPanel::Changed(TPXCustomChart* Chart) {
  FListeners->ChartChanged(Chart);
  if (OnChartChange) OnChartChange(this, Chart);
  UpdateLegend(Chart, nullptr);
  Invalidate();
  Changed();
}

void TPXCustomChartPanel::ValueChanged(TPXCustomChart* Chart, TPXChartValue* Value) {
  FListeners->ValueChanged(Chart, Value);
  if (OnChartValueChange) OnChartValueChange(this, Chart, Value);
  Changed(Chart);
}

// Neither repaints nor raises OnChange, unlike ValueChanged; ValueVisibleChanged behaves the same
// way.
void TPXCustomChartPanel::ValueSelectionChanged(TPXCustomChart* Chart, TPXChartValue* Value) {
  FListeners->SelectionChanged(Value);
  UpdateLegend(Chart, Value);
  if (OnChartValueSelectionChange) OnChartValueSelectionChange(this, Chart, Value);
}

void TPXCustomChartPanel::ValueVisibleChanged(TPXCustomChart* Chart, TPXChartValue* Value) {
  FListeners->VisibleChanged(Value);
  UpdateLegend(Chart, Value);
  if (OnChartValueVisibleChange) OnChartValueVisibleChange(this, Chart, Value);
}

void TPXCustomChartPanel::PXVisibleChanged(TPXCustomChart* Chart) {
  FListeners->VisibleChanged(Chart);
  // The list hears of it before UpdateLegend, which compares Chart with the list's active chart.
  FCharts->VisibleChanged(Chart);
  UpdateLegend(Chart, nullptr);
  // During an update of the chart the general change is held back; the legend has already been
  // considered above.
  if (Chart->GetUpdating() == 0) Changed(Chart);
}

// The source is recognised by pointer identity. The null tests matter: before the gradient exists,
// a null Sender would otherwise compare equal to it.
void TPXCustomChartPanel::SenderChanged(TObject* Sender) {
  if (Sender && Sender == GetFont()) ApplyBaseFont();
  if (Sender && Sender == FGradient.get()) FGradientBuffer.reset();
  Invalidate();
  Changed();
}

void TPXCustomChartPanel::UpdateLegend(TPXCustomChart* Chart, TPXChartValue* Value) {
  if (!FLegend || FLegend->GetNeedsUpdate()) return;
  // A legend that lists charts cares only about changes of a whole chart (Value null). Otherwise
  // any change of the active chart counts, with or without a value, and other charts are ignored.
  if (FLegend->IsShowingCharts() ? Value == nullptr : Chart == FCharts->GetActiveChart())
    FLegend->SetNeedsUpdate(true);
}

void TPXCustomChartPanel::GetLegendStrings(TStrings* Strings) {
  if (OnGetLegendStrings) OnGetLegendStrings(this, Strings);
}

// ---- colours ----

void TPXCustomChartPanel::ColorCounterRestart() { ColorListIndex = 0; }

TColor TPXCustomChartPanel::GetChartColor() {
  // The index is shared by all panels, so it may arrive out of range: 12 becomes 0, returns the
  // first colour and leaves 1, while 9 returns the tenth and wraps to 0. Sharing also means that
  // two panels taking turns each skip entries of their own lists.
  if (ColorListIndex < 0 || ColorListIndex >= 10) ColorListIndex = 0;
  TColor Result = FChartColorList[static_cast<size_t>(ColorListIndex)];
  ColorListIndex = (ColorListIndex + 1) % 10;
  return Result;
}

void TPXCustomChartPanel::SetChartColorScheme(TPXColorScheme Value) {
  // Choosing the current scheme again does nothing, so it does not undo colours set on single
  // charts.
  if (Value == FChartColorScheme) return;
  FChartColorScheme = Value;
  if (const TColorList* List = ColorSchemeList(Value)) FChartColorList = *List;
  ColorCounterRestart();
  UpdateChartColorScheme();
}

void TPXCustomChartPanel::SetChartColorList(const TColorList& List) {
  FChartColorList = List;
  // Besides naming the state, this lets SetChartColorScheme get past its equality test when the
  // former scheme is chosen again, and so reload that list.
  FChartColorScheme = TPXColorScheme::csCustom;
  ColorCounterRestart();
  UpdateChartColorScheme();
}

// Colours go by position in the list, independent of ColorListIndex: with 12 charts, the eleventh
// and twelfth take the first and second colours again. Each chart's colour is overwritten, but
// only those with GetPanelColorScheme set also update their scheme.
void TPXCustomChartPanel::UpdateChartColorScheme() {
  Integer I = 0;
  for (TPXCustomChart* Chart : *FCharts) {
    Chart->SetColor(FChartColorList[static_cast<size_t>(I++ % 10)]);
    if (Chart->GetPanelColorScheme()) Chart->UpdateColorScheme();
  }
}

void TPXCustomChartPanel::SetSelectionColor(TColor Value) {
  if (Value == FSelectionColor) return;
  FSelectionColor = Value;
  SelectionColorChanged();
}

void TPXCustomChartPanel::SelectionColorChanged() {
  for (TPXCustomChart* Chart : *FCharts) Chart->SelectionColorChanged();
}

void TPXCustomChartPanel::Resize() {
  inherited::Resize();
  if (!FCharts) return;
  // Only runs each chart's Resize; no chart bounds are set here.
  for (TPXCustomChart* Chart : *FCharts) TResizeAccess::Call(Chart);
}

}  // namespace px
