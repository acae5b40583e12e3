// The graph chart unit: a directed graph whose nodes are shapes on levels and whose links are
// arrows from a node to other nodes of the same chart.
//
// A node (TPXGraphChartValue) is a shape value with a fifth number, its level, and owns the
// links that leave it (TPXGraphChartLinks). A link watches its target node through item free
// notification, so freeing a node leaves the links that pointed to it without a target. Link
// changes travel link -> links -> node -> node collection -> chart, where they repaint.
//
// TPXGraphChart keeps its nodes sorted by level; Arrange lays them out level by level in one of
// four directions, in cells sized from the largest node and a gap percentage. Each node's links
// are drawn right after the node.
#pragma once

#include <memory>
#include <span>

#include "Comps/Chart/charts/PXShapeCharts.h"
#include "Comps/VclCommon/PXGraphics.h"

namespace px {

class TPXGraphChartLinks;
class TPXGraphChartValue;
class TPXGraphChartValues;
class TPXGraphChart;

// ---- links ----

class TPXGraphChartLink : public TGCollectionItem {
  PX_CLASS(TPXGraphChartLink, TGCollectionItem)
 public:
  static constexpr TConnectionPoint DefaultConnectionPoint = TConnectionPoint::cpBottomCenter;
  static constexpr TConnectionPoint DefaultValueConnectionPoint = TConnectionPoint::cpTopCenter;

  TPXGraphChartLinks* GetCollection() const;
  // The node that owns the link's collection (nil outside a node).
  TPXGraphChartValue* GetSource() const;

  // The target node, not owned; freeing it clears the link's target.
  TPXGraphChartValue* GetValue() const { return FValue; }
  void SetValue(TPXGraphChartValue* Value);
  const String& GetCaption() const { return FCaption; }
  void SetCaption(const String& Value);
  TPen* GetPen() const { return FPen.get(); }
  // Copies Value into the own pen; no effect while the link is joining its collection.
  void SetPen(TPen* Value);
  // Intermediate points of the line in axis units. Setting always reports.
  const TPXPoints& GetLinePoints() const { return FLinePoints; }
  void SetLinePoints(const TPXPoints& Value);
  TConnectionPoint GetConnectionPoint() const { return FConnectionPoint; }
  void SetConnectionPoint(TConnectionPoint Value);
  TConnectionPoint GetValueConnectionPoint() const { return FValueConnectionPoint; }
  void SetValueConnectionPoint(TConnectionPoint Value);
  // The target's index as read from a form file, -1 when none was read.
  Integer GetValueIndex() const { return FValueIndex; }

  // The connection points that suit a graph laid out in Orientation.
  void ArrangeConnection(TPXChartOrientation Orientation);

  // Clears the target when Item is it.
  void Notification(TGCollectionItem* Item) override;
  // From another link: connection points, target, caption, pen and line points, one report.
  void Assign(TPersistent* Source) override;
  String GetDisplayName() override;
  // "ValueIndex": the target's index, written only for a target among the source node's
  // siblings (the only nodes the index can name when read back).
  void DefineProperties(TFiler* Filer) override;
  // The pen is always written in full: a link starts from its node's pen, not the class default.
  bool FindPartDefault(const String& Path, TPropDefault& Default) override;
  // After the chart's values are read: the target from the index read.
  virtual void Loaded();

  static void Publish(TPublisher<TPXGraphChartLink>& P);

 protected:
  // The pen is a copy of the owning node's; the connection points are 4 (source) and 0 (target).
  explicit TPXGraphChartLink(TCollection* Collection);
  // Joins the collection (whose added notification sees the link before its pen is hooked).
  void AfterConstruction() override;
  virtual void PenChanged(TObject* Sender);

 private:
  TPXGraphChartValue* FValue = nullptr;
  String FCaption;
  std::unique_ptr<TPen> FPen;
  TPXPoints FLinePoints;
  TConnectionPoint FConnectionPoint = DefaultConnectionPoint;
  TConnectionPoint FValueConnectionPoint = DefaultValueConnectionPoint;
  Integer FValueIndex = -1;
  bool FJoining = false;
};

// Iterates a links collection in index order, giving each item as a link.
class TPXGraphChartLinksEnumerator : public TCollection::TIterator {
 public:
  using value_type = TPXGraphChartLink*;
  using reference = TPXGraphChartLink*;
  explicit TPXGraphChartLinksEnumerator(TCollection::TIterator It) : TCollection::TIterator(It) {}
  TPXGraphChartLink* operator*() const {
    return static_cast<TPXGraphChartLink*>(TCollection::TIterator::operator*());
  }
  TPXGraphChartLinksEnumerator& operator++() {
    TCollection::TIterator::operator++();
    return *this;
  }
};

// The links that leave one node, owned by it.
class TPXGraphChartLinks : public TGCollection {
  PX_CLASS(TPXGraphChartLinks, TGCollection)
  PX_NO_FACTORY
 public:
  // The owning node, or nil when the owner is not a node.
  TPXGraphChartValue* Owner() const;

  TPXGraphChartLink* Add() { return static_cast<TPXGraphChartLink*>(TGCollection::Add()); }
  TPXGraphChartLink* Insert(Integer Index) { return static_cast<TPXGraphChartLink*>(TGCollection::Insert(Index)); }
  TPXGraphChartLink* FindItemID(Integer ID) const {
    return static_cast<TPXGraphChartLink*>(TGCollection::FindItemID(ID));
  }
  TPXGraphChartLink* GetItem(Integer Index) const { return static_cast<TPXGraphChartLink*>(TGCollection::GetItem(Index)); }
  void SetItem(Integer Index, TPXGraphChartLink* Value) { TGCollection::SetItem(Index, Value); }
  TPXGraphChartLinksEnumerator GetEnumerator() const { return begin(); }
  TPXGraphChartLinksEnumerator begin() const { return TPXGraphChartLinksEnumerator(TGCollection::begin()); }
  TPXGraphChartLinksEnumerator end() const { return TPXGraphChartLinksEnumerator(TGCollection::end()); }

  // ArrangeConnection on every link in index order.
  virtual void ArrangeConnections(TPXChartOrientation Orientation);
  // Assigning the collection to itself keeps it as it is.
  void Assign(TPersistent* Source) override;
  // Loaded of every link in index order.
  virtual void Loaded();

 protected:
  explicit TPXGraphChartLinks(TPXGraphChartValue* AOwner);
  // Both pass on to the owning node.
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
  void Update(TCollectionItem* Item) override;
};

// ---- nodes ----

// Dimensions: 0 X, 1 Y, 2 Width, 3 Height, 4 Level.
class TPXGraphChartValue : public TPXShapeChartValue {
  PX_CLASS(TPXGraphChartValue, TPXShapeChartValue)
 public:
  static constexpr Integer LevelDimension = 4;

  TPXGraphChartValues* GetCollection() const;
  // The whole part of dimension 4.
  Integer GetLevel() const { return GetIntValue(LevelDimension); }
  void SetLevel(Integer Value) { SetIntValue(LevelDimension, Value); }
  TPXGraphChartLinks* GetLinks() const { return FLinks.get(); }
  // Copies Value into the own links.
  void SetLinks(TPXGraphChartLinks* Value) { FLinks->Assign(Value); }

  // Drops the links to targets whose level is not greater than this node's, then tells the
  // collection.
  virtual void LevelChanged();
  virtual void LinksNotify(TPXGraphChartLink* Link, TCollectionNotification Action);
  virtual void LinksUpdate(TPXGraphChartLink* Link);
  // A new node one level deeper with the caption and a link from this node to it. Nil when the
  // node is in no collection, or when adding would drop this node itself (it is the first one
  // of a collection at its limit); then nothing changes.
  virtual TPXGraphChartValue* AddChild(const String& ACaption);

  // From another node: its links (same targets); then the shape value's fields.
  void Assign(TPersistent* Source) override;
  void Loaded() override;

  static void Publish(TPublisher<TPXGraphChartValue>& P);

 protected:
  explicit TPXGraphChartValue(TCollection* Collection);
  // The links go first, while the node is whole.
  void BeforeDestruction() override;
  void ValueChanged(Integer Index) override;

 private:
  std::unique_ptr<TPXGraphChartLinks> FLinks;
};

using TPXGraphChartValuesEnumerator = TPXTypedValuesEnumerator<TPXGraphChartValue>;

class TPXGraphChartValues : public TPXShapeChartValues {
  PX_CLASS(TPXGraphChartValues, TPXShapeChartValues)
  PX_TYPED_CHART_VALUES(TPXGraphChartValue, TPXGraphChartValuesEnumerator)
 public:
  Integer GetLevelDim() const { return FLevelDim; }
  // The owning graph chart (nil for any other owner).
  TPXGraphChart* GraphChart() const;

  TPXGraphChartValue* Add() { return static_cast<TPXGraphChartValue*>(TPXShapeChartValues::Add()); }
  TPXGraphChartValue* Add(Double Value, const String& Caption = "", TColor Color = -1, Integer ImageIndex = -1) {
    return static_cast<TPXGraphChartValue*>(TPXShapeChartValues::Add(Value, Caption, Color, ImageIndex));
  }
  TPXGraphChartValue* Add(Double X, Double Y, const String& Caption = "", TColor Color = -1,
                          Integer ImageIndex = -1) {
    return static_cast<TPXGraphChartValue*>(TPXShapeChartValues::Add(X, Y, Caption, Color, ImageIndex));
  }
  TPXGraphChartValue* Add(const TRectF& ARect, TPXShapeStyle Style, const String& Caption = "", TColor Color = -1,
                          Integer ImageIndex = -1) {
    return static_cast<TPXGraphChartValue*>(TPXShapeChartValues::Add(ARect, Style, Caption, Color, ImageIndex));
  }

  // The node a link read from a form file names by Index: the Index-th node read, since a
  // sorted collection re-places nodes while they are read; after loading, the node at Index.
  // EListError outside the nodes.
  TPXGraphChartValue* LinkTarget(Integer Index) const;

  // Each pass on to the owning graph chart.
  virtual void LevelChanged(TPXGraphChartValue* Value);
  virtual void LinksNotify(TPXGraphChartLink* Link, TCollectionNotification Action);
  virtual void LinksUpdate(TPXGraphChartLink* Link);
  // Resolves the links' targets, then forgets the order in which the nodes were read.
  void Loaded() override;

 protected:
  // Five dimensions, sorted by level when sorted.
  TPXGraphChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass);
  // Keeps the order in which nodes arrive while the chart is being read.
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

 private:
  bool Reading() const;
  Integer FLevelDim = TPXGraphChartValue::LevelDimension;
  std::vector<TPXGraphChartValue*> FReadOrder;
};

// ---- chart ----

class TPXGraphChart : public TPXCustomShapeChart {
  PX_CLASS(TPXGraphChart, TPXCustomShapeChart)
 public:
  static constexpr Integer DefaultLevelGapPercent = 50;
  static constexpr TGraphOptions DefaultGraphOptions = TGraphOptions::FromMask(0x09);

  static TPXChartType GetChartType() { return TPXChartType::ctGraph; }
  TPXGraphChartValues* GetValues() const { return static_cast<TPXGraphChartValues*>(TPXChart::GetValues()); }
  void SetValues(TPXGraphChartValues* Value) { TPXChart::SetValues(Value); }

  TPXChartOrientation GetOrientation() const { return FOrientation; }
  // Re-arranges the nodes (not while loading: the positions come from the file).
  void SetOrientation(TPXChartOrientation Value);
  Integer GetLevelGapPercent() const { return FLevelGapPercent; }
  // Repaints only; the nodes stay where they are.
  void SetLevelGapPercent(Integer Value);
  TGraphOptions GetGraphOptions() const { return FGraphOptions; }
  void SetGraphOptions(TGraphOptions Value);
  // Given to links moved into a node from elsewhere; each link draws with its own pen.
  TPen* GetArrowPen() const { return FArrowPen.get(); }
  void SetArrowPen(TPen* Value) { FArrowPen->Assign(Value); }

  // From another graph chart: orientation, gap, options and arrow pen as they are (no
  // re-arranging); then the point chart's copy. The copy's links point at its own nodes.
  void Assign(TPersistent* Source) override;
  void CreatePreviewValues() override;

  // The shape, then the links that leave it.
  void DrawShape(TCanvas* Canvas, const TRect& ARect, TPXShapeChartValue* Value) override;
  virtual void DrawLink(TCanvas* Canvas, const TRect& ARect, TPXGraphChartValue* Value, TPXGraphChartLink* Link);
  // The links of Value that have a visible target, in index order.
  virtual void DrawLinks(TCanvas* Canvas, const TRect& ARect, TPXGraphChartValue* Value);
  // A node's level changed, or a link was changed, added or removed: the chart repaints.
  virtual void LevelChanged(TPXGraphChartValue* Value);
  virtual void LinksNotify(TPXGraphChartLink* Link, TCollectionNotification Action);
  virtual void LinksUpdate(TPXGraphChartLink* Link);
  // Lays the nodes out level by level (a sorted collection of two nodes or more).
  virtual void Arrange();
  // Every node is drawn, whatever the horizontal axis shows.
  void UpdateAxisInfo(TPXChartAxis* Axis) override;
  using TPXCustomShapeChart::UpdateAxisInfo;

  static void Publish(TPublisher<TPXGraphChart>& P);

 protected:
  explicit TPXGraphChart(TComponent* AOwner) : TPXCustomShapeChart(AOwner) {}
  // The arrow pen, the shape chart's defaults, gap and options; the nodes sorted by level.
  void InitializeChart() override;
  void InitializeChangeEvents() override;
  TPXChartValues* CreateChartValues() override;
  virtual void OrientationChanged();

 private:
  // Invalidates unless the chart is being read, updated or freed.
  void InvalidateGraph();
  // Places Count nodes from First on one level, starting at (X0, Y0).
  void ArrangeLevel(Integer First, Integer Count, Double X0, Double Y0, Double Spread, Double CellW, Double CellH);

  TPXChartOrientation FOrientation = TPXChartOrientation::orTopToBottom;
  Integer FLevelGapPercent = DefaultLevelGapPercent;
  std::unique_ptr<TPen> FArrowPen;
  TGraphOptions FGraphOptions = DefaultGraphOptions;
};

// ---- unit ----

// The unit's chart classes in the order the initialisation registers them.
std::span<const TPXCustomChartClass> PXGraphChartsClasses();

// Registers the graph chart once; further calls only count, finalisation counts back.
void InitializePXGraphCharts();
void FinalizePXGraphCharts();

}  // namespace px
