/*
 * Draws nodes set out in levels and joined by arrows, where a node owns its outgoing links and a
 * link refers to its target without owning it. A change to a link or a level is passed up from
 * link collection to node, node collection and chart, which asks for a repaint unless it is
 * loading, being destroyed or inside an update. Links are stored in files as node indexes, so
 * targets are looked up only after reading, once the nodes exist. Layout counts the nodes of each
 * level in collection order and therefore works only on a sorted collection; drawing a node also
 * draws the links that start from it.
 */
#include "Comps/Chart/charts/PXGraphCharts.h"

#include <algorithm>
#include <cmath>

#include "Comps/Chart/charts/PXArrowCharts.h"
#include "Comps/Chart/charts/PXGenerics.Collections.h"
#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartRegistry.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Events.h"
#include "Platform/Rtl/Filer.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXGraphChartLink)
PX_IMPLEMENT_CLASS(TPXGraphChartLinks)
PX_IMPLEMENT_CLASS(TPXGraphChartValue)
PX_IMPLEMENT_CLASS(TPXGraphChartValues)
PX_IMPLEMENT_CLASS(TPXGraphChart)

namespace {

// The least number of values a node holds. The node constructor and Assign both bring a shorter
// node up to it, and the collection takes it as its dimension count.
constexpr Integer GraphDimensions = 5;

}  // namespace

// ---- TPXGraphChartLink ----

TPXGraphChartLink::TPXGraphChartLink(TCollection* Collection)
    : TGCollectionItem(Collection), FPen(TPen::Create()) {
  // A link made outside such a collection, or in one without a node, skips this and keeps the pen
  // as created.
  if (auto* Links = dynamic_cast<TPXGraphChartLinks*>(Collection))
    if (TPXGraphChartValue* Node = Links->Owner()) FPen->Assign(Node->GetPen());
}

void TPXGraphChartLink::AfterConstruction() {
  // The collection's added notification sees the link before it has a pen of its own to give
  // away: a link made in a node keeps the copy of the node's pen.
  FJoining = true;
  {
    // Resets the flag even when the inherited call throws; left set, it would make SetPen ignore
    // every later pen.
    auto Joined = Finally([this] { FJoining = false; });
    inherited::AfterConstruction();
  }
  // Hooked up last, so copying the node's pen in the constructor reports nothing; from here on,
  // editing the pen in place through GetPen reaches the chart.
  FPen->OnChange = [this](TObject* Sender) { PenChanged(Sender); };
}

TPXGraphChartLinks* TPXGraphChartLink::GetCollection() const {
  return dynamic_cast<TPXGraphChartLinks*>(TGCollectionItem::GetCollection());
}

TPXGraphChartValue* TPXGraphChartLink::GetSource() const {
  TPXGraphChartLinks* Links = GetCollection();
  return Links ? Links->Owner() : nullptr;
}

void TPXGraphChartLink::PenChanged(TObject* Sender) {
  (void)Sender;
  Changed(false);
}

// Keeps one free notification registered for the current target: the old one is withdrawn before
// the new one is asked for. Null is a valid value and means the link has no target, in which case
// it is not drawn.
void TPXGraphChartLink::SetValue(TPXGraphChartValue* Value) {
  if (Value == FValue) return;
  if (FValue) FValue->RemoveFreeNotification(this);
  FValue = Value;
  if (FValue) FValue->FreeNotification(this);
  Changed(false);
}

// When the target goes away the link stays in its collection, but without a target, so no dangling
// pointer is left for drawing or saving.
void TPXGraphChartLink::Notification(TGCollectionItem* Item) {
  inherited::Notification(Item);
  if (Item && Item == FValue) SetValue(nullptr);
}

void TPXGraphChartLink::SetCaption(const String& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Changed(false);
}

// Copies the settings into the link's own pen, so the caller keeps ownership of Value. Calls are
// ignored while the link is joining its collection, which is how the node's pen wins over the
// chart's arrow pen that LinksNotify offers.
void TPXGraphChartLink::SetPen(TPen* Value) {
  if (FJoining || !Value || Value == FPen.get()) return;
  FPen->Assign(Value);
  Changed(false);
}

// Has no equality test, unlike the other setters, so setting the same points again still reports a
// change.
void TPXGraphChartLink::SetLinePoints(const TPXPoints& Value) {
  FLinePoints = Value;
  Changed(false);
}

void TPXGraphChartLink::SetConnectionPoint(TConnectionPoint Value) {
  if (Value == FConnectionPoint) return;
  FConnectionPoint = Value;
  Changed(false);
}

void TPXGraphChartLink::SetValueConnectionPoint(TConnectionPoint Value) {
  if (Value == FValueConnectionPoint) return;
  FValueConnectionPoint = Value;
  Changed(false);
}

// Picks the sides that face each other for the direction of the levels. With the first
// orientation, for example, the arrow leaves the bottom centre of the source and enters the top
// centre of the target. The table is indexed by the enum's numeric value, so its rows must stay in
// the enum's order; a value past the table leaves both points as they are.
void TPXGraphChartLink::ArrangeConnection(TPXChartOrientation Orientation) {
  using C = TConnectionPoint;
  struct TEnds {
    C Source, Target;
  };
  static const TEnds Ends[] = {
      {C::cpBottomCenter, C::cpTopCenter},
      {C::cpTopCenter, C::cpBottomCenter},
      {C::cpRightCenter, C::cpLeftCenter},
      {C::cpLeftCenter, C::cpRightCenter},
  };
  const auto I = static_cast<size_t>(Orientation);
  if (I >= std::size(Ends)) return;
  SetConnectionPoint(Ends[I].Source);
  SetValueConnectionPoint(Ends[I].Target);
}

// Writes the fields directly instead of calling the setters, so that a copy of many properties
// ends in a single Changed. The copied target is still the node that the source link names;
// TPXGraphChart::Assign redirects it when a whole chart is copied.
void TPXGraphChartLink::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TPXGraphChartLink*>(Source);
  if (!Src) {
    inherited::Assign(Source);
    return;
  }
  if (Src == this) return;
  FConnectionPoint = Src->FConnectionPoint;
  FValueConnectionPoint = Src->FValueConnectionPoint;
  // Does by hand what SetValue does, without its report; the notification must move along with the
  // pointer.
  if (Src->FValue != FValue) {
    if (FValue) FValue->RemoveFreeNotification(this);
    FValue = Src->FValue;
    if (FValue) FValue->FreeNotification(this);
  }
  FCaption = Src->FCaption;
  {
    // One report for the whole copy.
    TNotifyEvent Hook = FPen->OnChange;
    FPen->OnChange = nullptr;
    auto Restore = Finally([&] { FPen->OnChange = Hook; });
    FPen->Assign(Src->FPen.get());
  }
  FLinePoints = Src->FLinePoints;
  Changed(false);
}

String TPXGraphChartLink::GetDisplayName() {
  return FCaption.empty() ? inherited::GetDisplayName() : FCaption;
}

void TPXGraphChartLink::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  TPXGraphChartValue* Source = GetSource();
  // An index means something only within one node collection, so a target in another collection,
  // or no target, is not written. The same test guards the write callback, which uses FValue
  // without checking it.
  const bool Sibling = FValue && Source && FValue->GetCollection() && FValue->GetCollection() == Source->GetCollection();
  Filer->DefineProperty(
      "ValueIndex", [this](TReader* R) { FValueIndex = R->ReadInteger(); },
      [this](TWriter* W) { W->WriteInteger(FValue->GetIndex()); }, Sibling);
}

// The link's pen starts as a copy of its node's pen, so there is no single fixed default to
// compare its properties with; paths under the pen are therefore handled before the inherited
// lookup.
bool TPXGraphChartLink::FindPartDefault(const String& Path, TPropDefault& Default) {
  if (AlwaysWrittenPart(Path, {{"Pen.", FPen.get()}}, Default)) return true;
  return inherited::FindPartDefault(Path, Default);
}

// Turns the index read from the file into a target. This has to wait until all nodes are read,
// because node 0 may link to node 3, which comes later in the file. With no index read, or outside
// a node collection, the target is left alone.
void TPXGraphChartLink::Loaded() {
  TPXGraphChartValue* Source = GetSource();
  TPXGraphChartValues* Nodes = Source ? Source->GetCollection() : nullptr;
  if (Nodes && FValueIndex > -1) SetValue(Nodes->LinkTarget(FValueIndex));
}

void TPXGraphChartLink::Publish(TPublisher<TPXGraphChartLink>& P) {
  using C = TPXGraphChartLink;
  P.Enum("ConnectionPoint", &C::GetConnectionPoint, &C::SetConnectionPoint, ConnectionPointInfo())
      .Default(DefaultConnectionPoint);
  P.Enum("ValueConnectionPoint", &C::GetValueConnectionPoint, &C::SetValueConnectionPoint, ConnectionPointInfo())
      .Default(DefaultValueConnectionPoint);
  P.Str("Caption", &C::GetCaption, &C::SetCaption).Default("");
  P.Object("Pen", &C::GetPen);
}

// ---- TPXGraphChartLinks ----

TPXGraphChartLinks::TPXGraphChartLinks(TPXGraphChartValue* AOwner)
    : TGCollection(AOwner, TPXGraphChartLink::StaticClass()) {}

TPXGraphChartValue* TPXGraphChartLinks::Owner() const {
  return dynamic_cast<TPXGraphChartValue*>(const_cast<TPXGraphChartLinks*>(this)->GetOwner());
}

void TPXGraphChartLinks::ArrangeConnections(TPXChartOrientation Orientation) {
  for (TPXGraphChartLink* L : *this) L->ArrangeConnection(Orientation);
}

void TPXGraphChartLinks::Assign(TPersistent* Source) {
  if (Source == this) return;
  inherited::Assign(Source);
}

void TPXGraphChartLinks::Loaded() {
  for (TPXGraphChartLink* L : *this) L->Loaded();
}

// Passes the event on through the node and the node collection to the chart; each step stops
// quietly when its owner is missing or of another type.
void TPXGraphChartLinks::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  inherited::Notify(Item, Action);
  if (TPXGraphChartValue* Node = Owner()) Node->LinksNotify(static_cast<TPXGraphChartLink*>(Item), Action);
}

// By VCL convention Item is null when the change concerns the whole collection. It is passed on
// unchecked, which works because no receiver up to the chart reads it.
void TPXGraphChartLinks::Update(TCollectionItem* Item) {
  inherited::Update(Item);
  if (TPXGraphChartValue* Node = Owner()) Node->LinksUpdate(static_cast<TPXGraphChartLink*>(Item));
}

// ---- TPXGraphChartValue ----

TPXGraphChartValue::TPXGraphChartValue(TCollection* Collection)
    : TPXShapeChartValue(Collection), FLinks(TPXGraphChartLinks::Create(this)) {
  if (GetValueCount() < GraphDimensions) SetValueCount(GraphDimensions);
}

void TPXGraphChartValue::BeforeDestruction() {
  // The links go first, while the node is still whole and in its collection, since removing them
  // sends notifications through this node.
  FLinks.reset();
  inherited::BeforeDestruction();
}

TPXGraphChartValues* TPXGraphChartValue::GetCollection() const {
  return dynamic_cast<TPXGraphChartValues*>(TPXChartValue::GetCollection());
}

// The level is one of the node's ordinary values, so changes to it are caught here by index.
void TPXGraphChartValue::ValueChanged(Integer Index) {
  inherited::ValueChanged(Index);
  if (Index == LevelDimension) LevelChanged();
}

// Links must lead to a higher level, so raising a node's level drops the links that no longer do.
// A node moved from level 1 to 2 loses its links to level 2 nodes and keeps those to level 3. Only
// this node's outgoing links are examined.
void TPXGraphChartValue::LevelChanged() {
  const Integer Level = GetLevel();
  // Runs backwards because deleting a link shifts the ones after it. Links without a target stay,
  // which matters while reading, when targets are not resolved yet.
  for (Integer I = FLinks->GetCount() - 1; I >= 0; --I) {
    TPXGraphChartValue* Target = FLinks->GetItem(I)->GetValue();
    if (Target && Target->GetLevel() <= Level) FLinks->Delete(I);
  }
  if (TPXGraphChartValues* C = GetCollection()) C->LevelChanged(this);
}

void TPXGraphChartValue::LinksNotify(TPXGraphChartLink* Link, TCollectionNotification Action) {
  if (TPXGraphChartValues* C = GetCollection()) C->LinksNotify(Link, Action);
}

void TPXGraphChartValue::LinksUpdate(TPXGraphChartLink* Link) {
  if (TPXGraphChartValues* C = GetCollection()) C->LinksUpdate(Link);
}

// Adds a node one level below this one and links to it, returning null if this node is in no graph
// collection or the limit would push it out. The child belongs to the collection, not to this
// node.
TPXGraphChartValue* TPXGraphChartValue::AddChild(const String& ACaption) {
  TPXGraphChartValues* C = GetCollection();
  if (!C) return nullptr;
  // A collection at its limit drops its first value to make room: never the parent itself.
  if (C->GetLimit() > 0 && C->GetCount() >= C->GetLimit() && GetIndex() == 0) return nullptr;
  const Integer Level = GetLevel();
  TPXGraphChartValue* Child = C->Add();
  Child->SetLevel(Level + 1);
  Child->SetCaption(ACaption);
  TPXGraphChartLink* Link = FLinks->Add();
  Link->SetValue(Child);
  // Without a graph chart there is no orientation to follow, so the link keeps its default
  // connection points.
  if (TPXGraphChart* Chart = C->GraphChart()) Link->ArrangeConnection(Chart->GetOrientation());
  return Child;
}

void TPXGraphChartValue::Assign(TPersistent* Source) {
  if (Source == this) return;
  // The copied links still point at the source's targets, so a single copied node links to the
  // same nodes as its original.
  if (auto* Src = dynamic_cast<TPXGraphChartValue*>(Source)) FLinks->Assign(Src->FLinks.get());
  inherited::Assign(Source);
  // The inherited copy may take over a shorter value list from a source that is not a graph node,
  // so the minimum is restored afterwards.
  if (GetValueCount() < GraphDimensions) SetValueCount(GraphDimensions);
}

void TPXGraphChartValue::Loaded() {
  inherited::Loaded();
  FLinks->Loaded();
}

void TPXGraphChartValue::Publish(TPublisher<TPXGraphChartValue>& P) {
  using C = TPXGraphChartValue;
  P.Int("Level", &C::GetLevel, &C::SetLevel).Default(0);
  P.Object("Links", &C::GetLinks);
}

// ---- TPXGraphChartValues ----

TPXGraphChartValues::TPXGraphChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
    : TPXShapeChartValues(AOwner, CheckTypedValueClass(ValueClass, TPXGraphChartValue::StaticClass())) {
  FNumDimensions = GraphDimensions;
  // A chart being built has no listeners to hear of the change yet: the graph chart sets the
  // sort dimension itself once its parts exist.
  if (!AOwner) SetSortByDimension(FLevelDim);
}

TPXGraphChart* TPXGraphChartValues::GraphChart() const { return dynamic_cast<TPXGraphChart*>(Owner()); }

// True only while the owning chart is loading; a collection without a chart never counts as
// reading.
bool TPXGraphChartValues::Reading() const {
  TPXCustomChart* Chart = TPXChartValues::Owner();
  return Chart && Chart->GetComponentState().Contains(TComponentStateItem::csLoading);
}

// While the chart is loading, nodes are recorded in the order they arrive. The collection may be
// sorted by level, so a node's current index need not be the index its links were saved with.
void TPXGraphChartValues::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  if (Reading()) {
    auto* Node = static_cast<TPXGraphChartValue*>(Item);
    if (Action == TCollectionNotification::cnAdded) {
      FReadOrder.push_back(Node);
    } else if (Action == TCollectionNotification::cnExtracting) {
      // A node gone while reading leaves its place, so later indexes still count in file order.
      std::replace(FReadOrder.begin(), FReadOrder.end(), Node, static_cast<TPXGraphChartValue*>(nullptr));
    }
  }
  inherited::Notify(Item, Action);
}

// Looks the index up in the recorded reading order, or in the collection itself when nothing was
// recorded. With nodes A, B, C read and B removed since, the order is A, null, C: index 2 still
// finds C, index 1 gives a link without a target, and index 3 raises the list index error.
TPXGraphChartValue* TPXGraphChartValues::LinkTarget(Integer Index) const {
  if (FReadOrder.empty()) return GetItem(Index);
  if (Index < 0 || static_cast<size_t>(Index) >= FReadOrder.size()) ListIndexError(Index);
  return FReadOrder[static_cast<size_t>(Index)];
}

void TPXGraphChartValues::Loaded() {
  // The order has to last through the inherited call, in which links may still ask for targets. It
  // is dropped even on an exception, because outside loading Notify no longer clears removed nodes
  // from it and its pointers could go stale.
  auto Forget = Finally([this] { FReadOrder.clear(); });
  inherited::Loaded();
}

void TPXGraphChartValues::LevelChanged(TPXGraphChartValue* Value) {
  if (TPXGraphChart* Chart = GraphChart()) Chart->LevelChanged(Value);
}

void TPXGraphChartValues::LinksNotify(TPXGraphChartLink* Link, TCollectionNotification Action) {
  if (TPXGraphChart* Chart = GraphChart()) Chart->LinksNotify(Link, Action);
}

void TPXGraphChartValues::LinksUpdate(TPXGraphChartLink* Link) {
  if (TPXGraphChart* Chart = GraphChart()) Chart->LinksUpdate(Link);
}

// ---- TPXGraphChart: settings ----

void TPXGraphChart::InitializeChart() {
  // The pen must exist before InitializeChangeEvents, which hooks its handler without checking for
  // null.
  FArrowPen.reset(TPen::Create());
  inherited::InitializeChart();
  FLevelGapPercent = DefaultLevelGapPercent;
  FGraphOptions = DefaultGraphOptions;
  TPXGraphChartValues* V = GetValues();
  V->SetSorted(true);
  V->SetSortByDimension(V->GetLevelDim());
  if (GetComponentState().Contains(TComponentStateItem::csDesigning)) {
    V->Clear();
    CreatePreviewValues();
  }
}

void TPXGraphChart::InitializeChangeEvents() {
  inherited::InitializeChangeEvents();
  FArrowPen->OnChange = [this](TObject* Sender) { SenderChanged(Sender); };
}

TPXChartValues* TPXGraphChart::CreateChartValues() {
  return TPXGraphChartValues::Create(this, TPXGraphChartValue::StaticClass());
}

void TPXGraphChart::SetOrientation(TPXChartOrientation Value) {
  if (Value == FOrientation) return;
  FOrientation = Value;
  // While loading only the field is set, so positions read from the file are not overwritten by a
  // new arrangement.
  if (!GetComponentState().Contains(TComponentStateItem::csLoading)) OrientationChanged();
}

void TPXGraphChart::OrientationChanged() { Arrange(); }

void TPXGraphChart::SetLevelGapPercent(Integer Value) {
  if (Value == FLevelGapPercent) return;
  FLevelGapPercent = Value;
  Changed();
}

void TPXGraphChart::SetGraphOptions(TGraphOptions Value) {
  if (Value == FGraphOptions) return;
  FGraphOptions = Value;
  Changed();
}

void TPXGraphChart::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TPXGraphChart*>(Source);
  // For a source that is not a graph chart Src is null; it passes this test and gets just the
  // inherited copy.
  if (Src == this) return;
  if (Src) {
    FGraphOptions = Src->FGraphOptions;
    // Set through the field, not SetOrientation, so copying does not rearrange the nodes.
    FOrientation = Src->FOrientation;
    FLevelGapPercent = Src->FLevelGapPercent;
    FArrowPen->Assign(Src->FArrowPen.get());
  }
  inherited::Assign(Source);
  if (!Src) return;
  // The copied links still name the source's nodes: point them at the copy's nodes of the same
  // index.
  TPXGraphChartValues* Own = GetValues();
  TPXChartValues* Theirs = Src->GetValues();
  for (TPXGraphChartValue* Node : *Own)
    for (TPXGraphChartLink* Link : *Node->GetLinks()) {
      TPXGraphChartValue* Target = Link->GetValue();
      // Links to nodes outside the source chart are left as they are; only those into the source's
      // own collection have a counterpart here.
      if (!Target || Target->TPXChartValue::GetCollection() != Theirs) continue;
      const Integer I = Target->GetIndex();
      Link->SetValue(I < Own->GetCount() ? Own->GetItem(I) : nullptr);
    }
}

// The common end of level and link changes. While the chart is in an update the request is
// dropped, not queued. A chart on a panel repaints through the panel, otherwise by itself.
void TPXGraphChart::InvalidateGraph() {
  const TComponentState State = GetComponentState();
  if (State.Contains(TComponentStateItem::csLoading) || State.Contains(TComponentStateItem::csDestroying)) return;
  if (FUpdating > 0) return;
  if (FPanel)
    FPanel->Invalidate();
  else
    Invalidate();
}

void TPXGraphChart::LevelChanged(TPXGraphChartValue* Value) {
  (void)Value;
  InvalidateGraph();
}

void TPXGraphChart::LinksNotify(TPXGraphChartLink* Link, TCollectionNotification Action) {
  // Has an effect only on a link whose construction is over; one still joining refuses the pen in
  // SetPen.
  if (Action == TCollectionNotification::cnAdded) Link->SetPen(FArrowPen.get());
  InvalidateGraph();
}

void TPXGraphChart::LinksUpdate(TPXGraphChartLink* Link) {
  (void)Link;
  InvalidateGraph();
}

// Treats all nodes as visible instead of deriving a range from the axis, because the collection is
// ordered by level and not by X. With no nodes the last index is -1 and the count 0.
void TPXGraphChart::UpdateAxisInfo(TPXChartAxis* Axis) {
  if (!Axis || Axis != GetHorizontalAxis()) return;
  FFirstIndex = 0;
  FLastIndex = GetValues()->GetCount() - 1;
  FVisibleCount = FLastIndex - FFirstIndex + 1;
}

// ---- TPXGraphChart: layout ----

void TPXGraphChart::ArrangeLevel(Integer First, Integer Count, Double X0, Double Y0, Double Spread, Double CellW,
                                 Double CellH) {
  const bool AlongX = FOrientation == TPXChartOrientation::orTopToBottom ||
                      FOrientation == TPXChartOrientation::orBottomToTop;
  // The level shares the full spread evenly, which centres short levels against the widest one.
  // With a spread of 6, two nodes get slots of 3 and offsets 1.5 and 4.5, while a single node gets
  // offset 3. Count must be at least 1, which Arrange ensures.
  const Double Slot = Spread / Count;
  for (Integer K = 0; K < Count; ++K) {
    TPXGraphChartValue* Node = GetValues()->GetItem(First + K);
    const Double Along = Slot / 2 + K * Slot;
    if (AlongX) {
      Node->SetX(Along + (CellW - Node->GetWidth()) / 2);
      Node->SetY(Y0 + (CellH - Node->GetHeight()) / 2);
    } else {
      Node->SetY(Along + (CellH - Node->GetHeight()) / 2);
      Node->SetX(X0 + (CellW - Node->GetWidth()) / 2);
    }
  }
}

// Places all nodes from their levels and the largest node size. It first counts the nodes per
// level and finds the widest level, then walks the collection again, giving each level one row or
// column. An unsorted collection or fewer than two nodes is left untouched.
void TPXGraphChart::Arrange() {
  TPXGraphChartValues* Nodes = GetValues();
  const Integer Count = Nodes->GetCount();
  if (!Nodes->GetSorted() || Count < 2) return;
  const bool WasPreview = FPreview;
  std::unique_ptr<TPXHashTable<Integer, Integer>> Runs(TPXHashTable<Integer, Integer>::Create());
  Nodes->BeginUpdate();
  // Runs on every way out. The preview flag is restored after EndUpdate, so that neither moving
  // the nodes nor ending the update can alter it.
  auto Done = Finally([&] {
    Runs.reset();
    Nodes->EndUpdate();
    FPreview = WasPreview;
  });

  // Runs of equal level in collection order, each keyed by its level + 1.
  Integer MaxCount = 0, Run = 0, RunLevel = 0;
  for (Integer I = 0; I < Count; ++I) {
    TPXGraphChartValue* Node = Nodes->GetItem(I);
    Node->GetLinks()->ArrangeConnections(FOrientation);
    const Integer Level = Node->GetLevel();
    // A run is stored when the level changes, and the last one after the loop. Levels 0, 1, 1, 2
    // give counts 1, 2, 1 under keys 1, 2, 3 and a widest level of 2.
    if (I > 0 && Level != RunLevel) {
      Runs->Put(RunLevel + 1, Run);
      Run = 0;
    }
    RunLevel = Level;
    MaxCount = std::max(MaxCount, ++Run);
  }
  Runs->Put(RunLevel + 1, Run);
  const Integer L = RunLevel;

  // Cells are the largest node size plus the gap: at 50 percent and a largest height of 2, each
  // cell is 3 high. Dividing by 100.0 avoids integer division, which would lose the fraction.
  const Double Gap = 1 + FLevelGapPercent / 100.0;
  const Double CellH = Nodes->GetMaxValue(Nodes->GetHeightDim()) * Gap;
  const Double CellW = Nodes->GetMaxValue(Nodes->GetWidthDim()) * Gap;

  using O = TPXChartOrientation;
  // A value outside the enum is laid out right to left, so the switch always sets a spread.
  // ArrangeLevel agrees, as it spreads along Y for anything but the two vertical orientations.
  const O Orientation = static_cast<uint8_t>(FOrientation) > 3 ? O::orRightToLeft : FOrientation;
  Double X0 = 0, Y0 = 0, DX = 0, DY = 0, Spread = 0;
  switch (Orientation) {
    case O::orTopToBottom:
      Y0 = (CellH - 1) * L;
      DY = -CellH;
      Spread = CellW * MaxCount;
      break;
    case O::orBottomToTop:
      DY = CellH;
      Spread = CellW * MaxCount;
      break;
    case O::orLeftToRight:
      DX = CellW;
      Spread = CellH * MaxCount;
      break;
    case O::orRightToLeft:
      X0 = (CellW - 1) * L;
      DX = -CellW;
      Spread = CellH * MaxCount;
      break;
  }

  // Advances by whole levels, so levels 0, 1, 1, 2 are placed in three steps of 1, 2 and 1 nodes.
  // The lower bound of 1 on N keeps the loop moving.
  for (Integer I = 0; I < Count;) {
    Integer N = 1;
    Runs->TryGetValue(Nodes->GetItem(I)->GetLevel() + 1, N);
    // Sorted on another dimension, a level's count may run past the nodes left.
    N = std::clamp(N, 1, Count - I);
    ArrangeLevel(I, N, X0, Y0, Spread, CellW, CellH);
    I += N;
    X0 += DX;
    Y0 += DY;
  }
}

void TPXGraphChart::CreatePreviewValues() {
  if (GetComponentState().Contains(TComponentStateItem::csLoading)) return;
  TPXGraphChartValues* V = GetValues();
  {
    V->BeginUpdate();
    // The order matters: Arrange works after the update has ended, and since it puts back the
    // preview flag it found, the flag is set only after it.
    auto Finish = Finally([&] {
      V->EndUpdate();
      Arrange();
      FPreview = true;
    });
    TPXGraphChartValue* Root = V->Add(0, "Startup", -1, -1);
    Root->SetLevel(0);
    TPXGraphChartValue* A = Root->AddChild("Research");
    TPXGraphChartValue* B = Root->AddChild("Development");
    // Must come before B gets children. They take their level from B, here 3, and raising B from 1
    // to 2 later would delete its links to children at level 2.
    B->SetLevel(2);
    A->GetLinks()->Add()->SetValue(B);
    TPXGraphChartValue* C = B->AddChild("Manufacturing");
    TPXGraphChartValue* D = B->AddChild("Marketing");
    B->AddChild("Testing");
    TPXGraphChartValue* E = C->AddChild("Purchases");
    D->GetLinks()->Add()->SetValue(E);
  }
}

// ---- TPXGraphChart: drawing ----

void TPXGraphChart::DrawShape(TCanvas* Canvas, const TRect& ARect, TPXShapeChartValue* Value) {
  inherited::DrawShape(Canvas, ARect, Value);
  DrawLinks(Canvas, ARect, Value->As<TPXGraphChartValue>());
}

void TPXGraphChart::DrawLinks(TCanvas* Canvas, const TRect& ARect, TPXGraphChartValue* Value) {
  for (TPXGraphChartLink* Link : *Value->GetLinks())
    if (Link->GetValue() && Link->GetValue()->GetVisible()) DrawLink(Canvas, ARect, Value, Link);
}

void TPXGraphChart::DrawLink(TCanvas* Canvas, const TRect& ARect, TPXGraphChartValue* Value,
                             TPXGraphChartLink* Link) {
  using G = TGraphOption;
  TPXGraphChartValue* Target = Link->GetValue();
  TPen* Pen = Canvas->GetPen();
  // Copies the link's pen to the canvas, so the selection width and colour below never change the
  // link itself.
  Pen->Assign(Link->GetPen());
  const bool SourceSel = Value->GetSelected();
  const bool TargetSel = Target->GetSelected();
  // The width grows by one at most, even when both ends are selected and both options are set.
  if ((SourceSel && FGraphOptions.Contains(G::grSourceSelectedWidth)) ||
      (TargetSel && FGraphOptions.Contains(G::grTargetSelectedWidth)))
    Pen->SetWidth(Pen->GetWidth() + 1);
  if ((SourceSel && FGraphOptions.Contains(G::grSourceSelectedColor)) ||
      (TargetSel && FGraphOptions.Contains(G::grTargetSelectedColor)))
    Pen->SetColor(GetSelectionColor());

  // Finds the pixel where the arrow meets a node, using the node's scaled outline. For a shape 40
  // wide at scale 1.5 the width change passed is 20; the absolute size keeps its sign right when
  // the rectangle runs backwards.
  auto End = [&](TPXGraphChartValue* Node, TConnectionPoint Point) {
    TRect R = GetShapeRect(ARect, Node);
    if (Node->GetScale() != 1)
      R = ScaleRect(R, std::abs(R.Width()) * (Node->GetScale() - 1.0), std::abs(R.Height()) * (Node->GetScale() - 1.0));
    return GetCanvasPointOnRect(R, Point);
  };
  TPXGraphChartValue* Source = Link->GetSource();
  const TPoint P1 = End(Source ? Source : Value, Link->GetConnectionPoint());
  const TPoint P2 = End(Target, Link->GetValueConnectionPoint());

  const Integer Head = ZoomedArrowHeadSize(10, GetHorizontalAxis(), GetVerticalAxis());
  TArrowOptions Options{TArrowOption::arEndHead};
  if (GetOptions().Contains(TChartOption::coValueLabels)) Options.Include(TArrowOption::arCaption);
  // Only the target node's opacity counts here, not the source's.
  const double Opacity = static_cast<double>(FOpacity) * Target->GetOpacity();

  const TPXPoints& Line = Link->GetLinePoints();
  // Without intermediate points the arrow is one straight line between the two ends.
  if (Line.empty()) {
    px::DrawArrow(Canvas, P1.X, P1.Y, P2.X, P2.Y, Head, Link->GetCaption(), Options, 1, Opacity);
    return;
  }
  // Line points are in axis units and need the vertical offset before conversion, while P1 and P2
  // are already pixels. The two ends account for the extra 2 in the reserve.
  const Double Off = GetAdjOffsetVertical();
  TCanvasPoints Points;
  Points.reserve(Line.size() + 2);
  Points.push_back(P1);
  for (const TPointF& P : Line)
    Points.push_back(TPoint(GetHorizontalAxis()->AxisToPixel(P.X, ARect),
                            GetVerticalAxis()->AxisToPixel(P.Y + Off, ARect)));
  Points.push_back(P2);
  px::DrawArrow(Canvas, Points, Head, Link->GetCaption(), Options, 1, -1, Opacity);
}

void TPXGraphChart::Publish(TPublisher<TPXGraphChart>& P) {
  using C = TPXGraphChart;
  P.Object("ArrowPen", &C::GetArrowPen);
  P.Set("GraphOptions", &C::GetGraphOptions, &C::SetGraphOptions, GraphOptionInfo()).Default(DefaultGraphOptions);
  P.Int("LevelGapPercent", &C::GetLevelGapPercent, &C::SetLevelGapPercent).Default(DefaultLevelGapPercent);
  P.Enum("Orientation", &C::GetOrientation, &C::SetOrientation, PXChartOrientationInfo())
      .Default(TPXChartOrientation::orTopToBottom);
  P.Component("ImageList", &C::GetImageList, &C::SetImageList);
  P.Event("OnCustomDrawValue", PublishedField<TPXGraphChart>(&TPXCustomPointChart::OnCustomDrawValue));
  P.Object("DefaultShape", [](C* O) { return O->GetDefaultShape(); });
  // Whether the nodes are saved is left to IsValuesStored, so that not every set of values has to
  // end up in the file.
  P.Object("Values", &C::GetValues).Stored([](TObject* O) { return static_cast<C*>(O)->IsValuesStored(); });
}

// ---- unit ----

namespace {
Integer InitCount = 0;
}  // namespace

std::span<const TPXCustomChartClass> PXGraphChartsClasses() {
  // Static, because the returned span only refers to the array and must stay valid after the call.
  static const TPXCustomChartClass Classes[] = {
      static_cast<TPXCustomChartClass>(TPXGraphChart::StaticClass()),
  };
  return Classes;
}

// Registers on the first of several nested calls. If registration throws, the count is taken back
// so that the next call tries again.
void InitializePXGraphCharts() {
  if (InitCount++ > 0) return;
  try {
    for (TPXCustomChartClass C : PXGraphChartsClasses()) RegisterChart(C);
  } catch (...) {
    --InitCount;
    throw;
  }
}

void FinalizePXGraphCharts() {
  // Never goes below zero: from -1, the next two initialize calls would both find a count not
  // above zero and register twice.
  if (InitCount > 0) --InitCount;
}

}  // namespace px
