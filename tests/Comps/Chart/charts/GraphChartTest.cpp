// Graph charts: links and their pens, the level rule, AddChild, freed targets, Arrange in the
// four orientations, link drawing by selection and options, copies and form files.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ChartsTestSupport.h"

namespace px {
// Counts its invalidations: link changes repaint a chart without a panel.
class TCountingGraph : public TPXGraphChart {
  // Created through Create, as in LinkChangesRepaintExceptWhileUpdating, since the constructor is
  // protected.
  PX_CLASS(TCountingGraph, TPXGraphChart)
 public:
  // Counts before passing the call on, so a call is counted whatever the base class then does with
  // it.
  void Invalidate() override {
    ++Invalidations;
    inherited::Invalidate();
  }
  int Invalidations = 0;

 protected:
  explicit TCountingGraph(TComponent* AOwner) : TPXGraphChart(AOwner) {}
};
PX_IMPLEMENT_CLASS(TCountingGraph)
}  // namespace px

namespace pxtest {
namespace {

// The caller owns the chart, which has no owner component. With the axes fixed, a value maps to
// the same pixel whatever nodes are added: on the 100 x 100 area the value point (50, 80) is drawn
// at pixel (50, 20).
std::unique_ptr<TPXGraphChart> MakeGraph() {
  std::unique_ptr<TPXGraphChart> C(TPXGraphChart::Create(nullptr));
  C->SetBounds(0, 0, 100, 100);
  FixAxes(C.get());
  return C;
}

// The level is set after the node is added, and a collection sorted by level may then move the
// node. Callers therefore keep the returned pointer and ask for GetIndex when they need a
// position. The chart's collection owns the node.
TPXGraphChartValue* Node(TPXGraphChart* C, Integer Level, const String& Caption, TRectF R = PXRect(0, 0, 40, 20)) {
  TPXGraphChartValue* V = C->GetValues()->Add(R, TPXShapeStyle::ssRectangle, Caption);
  V->SetLevel(Level);
  return V;
}

// The link belongs to From's collection; To is only referred to. A null To gives a link without a
// target, which is a valid state that several tests use.
TPXGraphChartLink* Link(TPXGraphChartValue* From, TPXGraphChartValue* To) {
  TPXGraphChartLink* L = From->GetLinks()->Add();
  L->SetValue(To);
  return L;
}

// Lists the links in their own order, not in the order of the target nodes. A link without a
// target shows as "-", so a test can tell a cleared link from a removed one.
std::vector<String> TargetCaptions(TPXGraphChartValue* V) {
  std::vector<String> R;
  for (TPXGraphChartLink* L : *V->GetLinks()) R.push_back(L->GetValue() ? L->GetValue()->GetCaption() : "-");
  return R;
}

// Looks a node up by caption because its index can change with sorting or reading. It returns the
// first match, or null when there is none, so captions must be unique within a chart.
TPXGraphChartValue* ByCaption(TPXGraphChart* C, const String& Caption) {
  for (TPXGraphChartValue* V : *C->GetValues())
    if (V->GetCaption() == Caption) return V;
  return nullptr;
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
size_t Occurrences(const String& Text, const String& Word) {
  size_t N = 0;
  for (size_t At = Text.find(Word); At != String::npos; At = Text.find(Word, At + 1)) ++N;
  return N;
}

// The node's pen and the chart's arrow pen get different colours before the link exists, which
// shows which of the two the link took its own pen from.
TEST(GraphLink, StartsWithItsNodesPenAndDefaultConnectionPoints) {
  auto C = MakeGraph();
  C->GetArrowPen()->SetColor(clLime);
  TPXGraphChartValue* A = Node(C.get(), 0, "a");
  A->GetPen()->SetColor(clRed);
  A->GetPen()->SetWidth(3);
  TPXGraphChartLink* L = A->GetLinks()->Add();
  EXPECT_EQ(L->GetPen()->GetColor(), clRed);
  EXPECT_EQ(L->GetPen()->GetWidth(), 3);
  EXPECT_EQ(L->GetConnectionPoint(), TConnectionPoint::cpBottomCenter);
  EXPECT_EQ(L->GetValueConnectionPoint(), TConnectionPoint::cpTopCenter);
  EXPECT_EQ(L->GetSource(), A);
  // A link moved in from another node takes the chart's arrow pen.
  TPXGraphChartValue* B = Node(C.get(), 0, "b");
  L->SetCollection(B->GetLinks());
  EXPECT_EQ(L->GetPen()->GetColor(), clLime);
  EXPECT_EQ(L->GetSource(), B);
  EXPECT_EQ(A->GetLinks()->GetCount(), 0);
}

// Want is indexed by the ordinal of the orientation, so its rows must stay in the order of the
// enumeration.
TEST(GraphLink, ArrangesItsConnectionPointsForEachOrientation) {
  using P = TConnectionPoint;
  const std::pair<P, P> Want[] = {{P::cpBottomCenter, P::cpTopCenter},
                                  {P::cpTopCenter, P::cpBottomCenter},
                                  {P::cpRightCenter, P::cpLeftCenter},
                                  {P::cpLeftCenter, P::cpRightCenter}};
  auto C = MakeGraph();
  TPXGraphChartLink* L = Link(Node(C.get(), 0, "a"), Node(C.get(), 1, "b"));
  // Counts down so that orientation 0 comes last. Its points equal those a new link starts with,
  // so checked first it would pass even if ArrangeConnection did nothing.
  for (int O = 3; O >= 0; --O) {
    L->ArrangeConnection(static_cast<TPXChartOrientation>(O));
    EXPECT_EQ(L->GetConnectionPoint(), Want[O].first) << O;
    EXPECT_EQ(L->GetValueConnectionPoint(), Want[O].second) << O;
  }
}

// A link survives only if its target is deeper than the new level; a target on the same level is
// dropped as well.
TEST(GraphNode, RaisingTheLevelDropsExactlyTheLinksToShallowerTargets) {
  auto C = MakeGraph();
  TPXGraphChartValue* Src = Node(C.get(), 0, "src");
  // The levels are mixed so that links to be dropped stand between links to be kept. This shows
  // that removing one does not skip its neighbour and that the rest stay in the order they were
  // added.
  for (auto [Level, Caption] : {std::pair{3, "d3"}, {1, "d1"}, {4, "d4"}, {2, "d2"}, {5, "d5"}})
    Link(Src, Node(C.get(), Level, Caption));
  Link(Src, nullptr);  // no target: kept
  // Level 2 drops d1 and also d2, which is now on the source's own level.
  Src->SetLevel(2);
  EXPECT_EQ(TargetCaptions(Src), (std::vector<String>{"d3", "d4", "d5", "-"}));
  // Dimension 4 read as a whole number, truncated.
  Src->SetValue(4, 3.9);
  // 3.9 becomes level 3, so d3 is no longer deeper and goes. Rounded to 4, it would have taken d4
  // along.
  EXPECT_EQ(Src->GetLevel(), 3);
  EXPECT_EQ(TargetCaptions(Src), (std::vector<String>{"d4", "d5", "-"}));
}

TEST(GraphNode, AddChildMakesALinkedNodeOneLevelDeeper) {
  auto C = MakeGraph();
  // Set before the child is added: the new link then starts at the right centre instead of the
  // bottom centre a plain link has.
  C->SetOrientation(TPXChartOrientation::orLeftToRight);
  TPXGraphChartValue* P = Node(C.get(), 2, "parent");
  TPXGraphChartValue* K = P->AddChild("kid");
  ASSERT_NE(K, nullptr);
  EXPECT_EQ(K->GetLevel(), 3);
  EXPECT_EQ(K->GetCaption(), "kid");
  ASSERT_EQ(P->GetLinks()->GetCount(), 1);
  EXPECT_EQ(P->GetLinks()->GetItem(0)->GetValue(), K);
  EXPECT_EQ(P->GetLinks()->GetItem(0)->GetConnectionPoint(), TConnectionPoint::cpRightCenter);
  // A node in no collection has no children.
  std::unique_ptr<TPXGraphChartValue> Loose(TPXGraphChartValue::Create(nullptr));
  EXPECT_EQ(Loose->AddChild("x"), nullptr);
}

TEST(GraphNode, AddChildNeverDropsItsOwnParentAtTheLimit) {
  auto C = MakeGraph();
  TPXGraphChartValue* First = Node(C.get(), 0, "first");
  TPXGraphChartValue* Second = Node(C.get(), 1, "second");
  // With two nodes present the collection is now full, so the next node can only enter at the cost
  // of the one at the front.
  C->GetValues()->SetLimit(2);
  // Adding would delete the first node: nothing happens.
  EXPECT_EQ(First->AddChild("kid"), nullptr);
  EXPECT_EQ(C->GetValues()->GetCount(), 2);
  EXPECT_EQ(First->GetLinks()->GetCount(), 0);
  // Any other node makes room at the first one's cost.
  TPXGraphChartValue* K = Second->AddChild("kid");
  ASSERT_NE(K, nullptr);
  // The count stays at 2 because the first node was deleted for the new one. The pointer First is
  // dangling from here on.
  EXPECT_EQ(C->GetValues()->GetCount(), 2);
  EXPECT_EQ(TargetCaptions(Second), (std::vector<String>{"kid"}));
}

TEST(GraphNode, FreeingATargetClearsTheLinksButKeepsThem) {
  auto C = MakeGraph();
  TPXGraphChartValue* A = Node(C.get(), 0, "a");
  TPXGraphChartValue* B = Node(C.get(), 0, "b");
  TPXGraphChartValue* T = Node(C.get(), 1, "t");
  Link(A, T);
  Link(B, T);
  Link(B, T);
  // Delete takes an index, and the place of T depends on the sorting, so the index is asked for
  // here.
  C->GetValues()->Delete(T->GetIndex());
  EXPECT_EQ(TargetCaptions(A), (std::vector<String>{"-"}));
  // B had two links to the same target, and both must be cleared, not just the first one found.
  EXPECT_EQ(TargetCaptions(B), (std::vector<String>{"-", "-"}));
  // A freed source takes its links along; its targets forget them.
  TPXGraphChartValue* U = Node(C.get(), 1, "u");
  Link(A, U);
  C->GetValues()->Delete(A->GetIndex());
  // Nothing is expected afterwards: if U still reached for the freed link, it would show as a
  // crash or in a memory checker.
  U->SetCaption("still fine");
}

// Within one chart the copied link points at the very same target node T. This differs from
// cloning a chart, where the links point at the clone's own nodes.
TEST(GraphNode, AssignCopiesTheLinksWithTheirTargets) {
  auto C = MakeGraph();
  TPXGraphChartValue* A = Node(C.get(), 0, "a");
  TPXGraphChartValue* T = Node(C.get(), 1, "t");
  TPXGraphChartLink* L = Link(A, T);
  L->SetConnectionPoint(TConnectionPoint::cpTopLeft);
  L->SetCaption("to t");
  TPXGraphChartValue* B = Node(C.get(), 0, "b");
  B->Assign(A);
  ASSERT_EQ(B->GetLinks()->GetCount(), 1);
  EXPECT_EQ(B->GetLinks()->GetItem(0)->GetValue(), T);
  EXPECT_EQ(B->GetLinks()->GetItem(0)->GetConnectionPoint(), TConnectionPoint::cpTopLeft);
  EXPECT_EQ(B->GetLinks()->GetItem(0)->GetCaption(), "to t");
  // Assigning the links or the node to itself keeps them.
  A->GetLinks()->Assign(A->GetLinks());
  // A copy that emptied its destination before reading the source would lose the links here, as
  // both are the same object.
  A->Assign(A);
  EXPECT_EQ(TargetCaptions(A), (std::vector<String>{"t"}));
}

TEST(GraphChart, LinkChangesRepaintExceptWhileUpdating) {
  std::unique_ptr<TCountingGraph> C(TCountingGraph::Create(nullptr));
  TPXGraphChartValue* A = C->GetValues()->Add(0, "a");
  TPXGraphChartValue* B = C->GetValues()->Add(1, "b");
  B->SetLevel(1);
  TPXGraphChartLink* L = Link(A, B);
  // The changes run in this order on the same nodes: the fourth adds a second link to A, and the
  // fifth deletes it again at index 1.
  for (auto Change : std::vector<std::function<void()>>{
           [&] { L->SetCaption("c"); },
           [&] { L->GetPen()->SetWidth(4); },
           [&] { L->SetLinePoints({{1, 2}}); },
           [&] { A->GetLinks()->Add(); },
           [&] { A->GetLinks()->Delete(1); },
       }) {
    // Read anew for each change, and compared with "greater" because a single change may
    // invalidate more than once.
    const int Before = C->Invalidations;
    Change();
    EXPECT_GT(C->Invalidations, Before);
  }
  // The count is compared before EndUpdate, so a repaint made when the update ends does not
  // disturb the check.
  C->BeginUpdate();
  const int Before = C->Invalidations;
  L->SetCaption("d");
  EXPECT_EQ(C->Invalidations, Before);
  C->EndUpdate();
}

// Nodes of 40 x 20 on levels 0 (one) and 1 (two), gap 50: cells of 60 x 30, two to a level.
TEST(GraphArrange, PlacesTheLevelsInEachOrientation) {
  struct TCase {
    TPXChartOrientation Orientation;
    std::vector<TPointF> Want;  // in collection order: the root, then the two level-1 nodes
  };
  using O = TPXChartOrientation;
  // A node is centred in its cell along the levels: bottom to top gives (30 - 20) / 2 = 5, then 5
  // + 30 = 35. Top to bottom mirrors this and ends one lower: 2 * 30 - 5 - 20 - 1 = 34. Right to
  // left does the same with 2 * 60 - 10 - 40 - 1 = 69. Across the levels the two children stand
  // one cell apart with the root midway: (40 + 100) / 2 = 70.
  const TCase Cases[] = {
      {O::orTopToBottom, {{70, 34}, {40, 4}, {100, 4}}},
      {O::orBottomToTop, {{70, 5}, {40, 35}, {100, 35}}},
      {O::orLeftToRight, {{10, 35}, {70, 20}, {70, 50}}},
      {O::orRightToLeft, {{69, 35}, {9, 20}, {9, 50}}},
  };
  for (const TCase& T : Cases) {
    auto C = MakeGraph();
    TPXGraphChartValue* Root = Node(C.get(), 0, "root");
    TPXGraphChartValue* K1 = Root->AddChild("k1");
    TPXGraphChartValue* K2 = Root->AddChild("k2");
    // AddChild takes no size, so the children get the root's 40 x 20 here. The expected cells of
    // 60 x 30 rest on this: 40 * 1.5 and 20 * 1.5.
    for (TPXGraphChartValue* K : {K1, K2}) {
      K->SetWidth(40);
      K->SetHeight(20);
    }
    // Changing the orientation arranges the nodes by itself. Three of the cases therefore test the
    // setter, and only the first has to call Arrange.
    C->SetOrientation(T.Orientation);
    if (T.Orientation == O::orTopToBottom) C->Arrange();  // already the orientation
    // The sorting by level leaves the root at index 0 and the children at 1 and 2, which is the
    // order of the expected points.
    for (Integer I = 0; I < 3; ++I) {
      TPXGraphChartValue* N = C->GetValues()->GetItem(I);
      EXPECT_DOUBLE_EQ(N->GetX(), T.Want[I].X) << static_cast<int>(T.Orientation) << " node " << I;
      EXPECT_DOUBLE_EQ(N->GetY(), T.Want[I].Y) << static_cast<int>(T.Orientation) << " node " << I;
    }
    // The links follow the orientation.
    std::unique_ptr<TPXGraphChartValue> Probe(TPXGraphChartValue::Create(nullptr));
    // The expected points come from a link outside the chart that is arranged directly. Their
    // actual values are checked in ArrangesItsConnectionPointsForEachOrientation.
    TPXGraphChartLink* Want = Probe->GetLinks()->Add();
    Want->ArrangeConnection(T.Orientation);
    for (TPXGraphChartLink* L : *Root->GetLinks()) {
      EXPECT_EQ(L->GetConnectionPoint(), Want->GetConnectionPoint());
      EXPECT_EQ(L->GetValueConnectionPoint(), Want->GetValueConnectionPoint());
    }
  }
}

TEST(GraphArrange, LevelsAreRunsNotNumbersAndAGapAloneDoesNotMove) {
  auto C = MakeGraph();
  // In this orientation the rows count upward from 0, so the first node's Y is just its margin
  // within the cell, 5.
  C->SetOrientation(TPXChartOrientation::orBottomToTop);
  TPXGraphChartValue* A = Node(C.get(), 0, "a");
  TPXGraphChartValue* B = Node(C.get(), 2, "b");
  TPXGraphChartValue* D = Node(C.get(), 5, "d");
  C->Arrange();
  // One node per run: consecutive rows 30 apart (cells 60 x 30), whatever the level numbers.
  EXPECT_DOUBLE_EQ(A->GetY(), 5);
  EXPECT_DOUBLE_EQ(B->GetY(), 35);
  EXPECT_DOUBLE_EQ(D->GetY(), 65);
  // The new gap is stored, but the nodes keep their places until the next Arrange.
  C->SetLevelGapPercent(100);
  EXPECT_DOUBLE_EQ(D->GetY(), 65);
  C->Arrange();
  // A gap of 100 percent makes the cells 20 * 2 = 40 high, with a margin of (40 - 20) / 2 = 10.
  // The third row starts at 2 * 40, which gives 90.
  EXPECT_DOUBLE_EQ(D->GetY(), 40 * 2 + 10);
}

TEST(GraphArrange, ACollectionSortedOnAnotherDimensionPlacesOnlyTheNodesLeft) {
  auto C = MakeGraph();
  C->SetOrientation(TPXChartOrientation::orBottomToTop);
  // Sorted by X, nodes of one level need not stand together, so the same level can form several
  // runs.
  C->GetValues()->SetSortByDimension(0);
  // Levels 0, 1, 0, 0, 0 by X: the level-0 count (3, the last run) runs past the end.
  const Integer Levels[] = {0, 1, 0, 0, 0};
  // X grows with I, so the item index equals the index into Levels, and setting a level does not
  // move a node.
  for (int I = 0; I < 5; ++I) Node(C.get(), Levels[I], std::to_string(I), PXRect(I * 10, 0, 40, 20));
  EXPECT_NO_THROW(C->Arrange());
  // With a count of 3, items 0 to 2 fill the first row, although item 1 is on level 1. Items 3 and
  // 4 make the second row, which has one node fewer than its count asks for.
  TPXGraphChartValues* V = C->GetValues();
  EXPECT_DOUBLE_EQ(V->GetItem(0)->GetY(), V->GetItem(2)->GetY());
  EXPECT_DOUBLE_EQ(V->GetItem(3)->GetY(), V->GetItem(4)->GetY());
  EXPECT_NE(V->GetItem(2)->GetY(), V->GetItem(3)->GetY());
  // Unsorted, or a single node: nothing moves.
  V->SetSorted(false);
  // Serves as a marker: an Arrange that still placed the nodes would overwrite it.
  V->GetItem(0)->SetX(-7);
  C->Arrange();
  EXPECT_DOUBLE_EQ(V->GetItem(0)->GetX(), -7);
}

TEST(GraphChart, PreviewHasSevenNodesOnFiveLevelsAndEightLinks) {
  auto C = MakeGraph();
  C->SetPreview(true);
  TPXGraphChartValues* V = C->GetValues();
  ASSERT_EQ(V->GetCount(), 7);
  std::vector<Integer> Levels;
  size_t Links = 0;
  // The levels are gathered in collection order, so the comparison also checks that the preview's
  // nodes come sorted by level.
  for (TPXGraphChartValue* N : *V) {
    Levels.push_back(N->GetLevel());
    Links += static_cast<size_t>(N->GetLinks()->GetCount());
  }
  EXPECT_EQ(Levels, (std::vector<Integer>{0, 1, 2, 3, 3, 3, 4}));
  EXPECT_EQ(Links, 8u);
  EXPECT_TRUE(C->GetPreview());
  EXPECT_EQ(TargetCaptions(ByCaption(C.get(), "Research")), (std::vector<String>{"Development"}));
  EXPECT_EQ(TargetCaptions(ByCaption(C.get(), "Marketing")), (std::vector<String>{"Purchases"}));
}

// Two 20 x 20 nodes side by side, linked from the right centre of A (30, 50) to the left
// centre of B (70, 50) in a blue pen.
struct TLinkedPair {
  // Members are initialised in the order of declaration: the chart must stand before its nodes,
  // and the nodes before the link.
  std::unique_ptr<TPXGraphChart> C = MakeGraph();
  TPXGraphChartValue* A = Node(C.get(), 0, "a", PXRect(10, 40, 20, 20));
  TPXGraphChartValue* B = Node(C.get(), 1, "b", PXRect(70, 40, 20, 20));
  TPXGraphChartLink* L = Link(A, B);
  TLinkedPair() {
    // Labels are switched off so that they add nothing to the pixels and canvas calls the tests
    // look at.
    C->SetOptions(C->GetOptions() - TChartOptions{TChartOption::coValueLabels});
    // A new link runs from bottom centre to top centre. Arranged left to right it is level at y
    // 50, which Shafts and the pixel counts depend on.
    L->ArrangeConnection(TPXChartOrientation::orLeftToRight);
    L->GetPen()->SetColor(clBlue);
    C->SetSelectionColor(clRed);
  }
  // The shafts drawn, as their first and last points.
  std::vector<std::string> Shafts() {
    std::vector<std::string> R;
    // An arrow head is a polyline of three points, so asking for two keeps the heads out. The
    // start at (30, 50) leaves out lines that do not begin at A.
    for (const TCanvasCall& K : Calls(Record(C.get()), "Polyline"))
      if (K.Points.size() == 2 && K.Points[0] == TPoint(30, 50)) R.push_back(Text(K.Points));
    return R;
  }
};

TEST(GraphDraw, LinkPixelsFollowSelectionAndOptions) {
  using G = TGraphOption;
  struct TCase {
    bool SourceSel, TargetSel;
    TGraphOptions Options;
    TColor Color;
    bool Wider;
  };
  // With the default options, selecting the source changes the link's colour and width, while
  // selecting the target does nothing. The target counts only with its two own options set, and
  // with no options at all a selected source has no effect either.
  const TCase Cases[] = {
      {false, false, TPXGraphChart::DefaultGraphOptions, clBlue, false},
      {true, false, TPXGraphChart::DefaultGraphOptions, clRed, true},
      {false, true, TPXGraphChart::DefaultGraphOptions, clBlue, false},
      {false, true, TGraphOptions{G::grTargetSelectedColor, G::grTargetSelectedWidth}, clRed, true},
      {true, false, TGraphOptions{}, clBlue, false},
  };
  // Rows of the link's colour in the column halfway between the nodes.
  auto Rows = [](TBitmap* B, TColor Color) {
    // For a level line, the number of matching pixels in one column is its thickness. Column 50 is
    // clear of both nodes, which end at x 30 and begin at x 70.
    int N = 0;
    for (Integer Y = 0; Y < 100; ++Y) N += PixelAt(B, 50, Y) == Color;
    return N;
  };
  TLinkedPair Plain;
  auto Base = Render(Plain.C.get(), 100, 100);
  // The normal thickness is measured on an unselected link rather than written as a number, so the
  // cases compare only thicker or equal.
  const int Thin = Rows(Base.get(), clBlue);
  ASSERT_GT(Thin, 0);
  for (const TCase& T : Cases) {
    // Each case gets a new pair, so no selection or option carries over from the case before.
    TLinkedPair P;
    P.C->SetGraphOptions(T.Options);
    P.A->SetSelected(T.SourceSel);
    P.B->SetSelected(T.TargetSel);
    auto B = Render(P.C.get(), 100, 100, "graph_link");
    const int Got = Rows(B.get(), T.Color);
    EXPECT_GT(Got, 0) << T.SourceSel << T.TargetSel;
    if (T.Wider)
      EXPECT_GT(Got, Thin) << T.SourceSel << T.TargetSel;
    else
      EXPECT_EQ(Got, Thin) << T.SourceSel << T.TargetSel;
  }
}

TEST(GraphDraw, OnlyLinksToVisibleTargetsOfDrawnNodesAreDrawn) {
  TLinkedPair P;
  EXPECT_EQ(P.Shafts(), (std::vector<std::string>{"(30,50) (70,50)"}));
  // Each step undoes the previous one before it makes its own change, so every empty result has a
  // single cause.
  P.B->SetVisible(false);
  EXPECT_TRUE(P.Shafts().empty());
  P.B->SetVisible(true);
  P.A->SetVisible(false);
  EXPECT_TRUE(P.Shafts().empty());
  P.A->SetVisible(true);
  P.L->SetValue(nullptr);
  EXPECT_TRUE(P.Shafts().empty());
}

TEST(GraphDraw, LinePointsBendTheArrowAndZoomGrowsItsHead) {
  TLinkedPair P;
  // Line points are given in axis values, which run upward, while canvas rows run downward. The
  // value 80 is therefore expected at row 100 - 80 = 20.
  P.L->SetLinePoints({{50, 80}});
  bool Bent = false;
  for (const TCanvasCall& K : Calls(Record(P.C.get()), "Polyline"))
    Bent |= K.Points == std::vector<TPoint>{{30, 50}, {50, 20}, {70, 50}};
  EXPECT_TRUE(Bent);
  // Both axes zoomed to half their range: a head of CanvasRound(10 * sqrt(8)) = 28 pixels.
  P.L->SetLinePoints({});
  P.C->GetHorizontalAxis()->Zoom(50.0, 2);
  P.C->GetVerticalAxis()->Zoom(50.0, 2);
  const TRect R(0, 0, 100, 100);
  // Zooming changes where B is drawn, so the tip is computed from B's current rectangle instead of
  // being written as (70, 50).
  const TPoint Tip = GetCanvasPointOnRect(P.C->GetShapeRect(R, P.B), TConnectionPoint::cpLeftCenter);
  bool Head = false;
  // The head is drawn as three points with the tip in the middle. The link runs to the right, so
  // the first point lies 28 pixels to the left of the tip.
  for (const TCanvasCall& K : Calls(Record(P.C.get()), "Polyline"))
    Head |= K.Points.size() == 3 && K.Points[1] == Tip && K.Points[0].X == Tip.X - 28;
  EXPECT_TRUE(Head);
}

TEST(GraphChart, CopiesLinkTheirOwnNodes) {
  auto C = MakeGraph();
  C->SetLevelGapPercent(20);
  C->SetOrientation(TPXChartOrientation::orRightToLeft);
  TPXGraphChartValue* Root = Node(C.get(), 0, "root");
  // AddChild returns the new node, so the calls chain: root links to a and c, and a links to b.
  Root->AddChild("a")->AddChild("b");
  Root->AddChild("c");
  std::unique_ptr<TPXGraphChart> Copy(static_cast<TPXGraphChart*>(C->Clone()));
  EXPECT_EQ(Copy->GetLevelGapPercent(), 20);
  EXPECT_EQ(Copy->GetOrientation(), TPXChartOrientation::orRightToLeft);
  ASSERT_EQ(Copy->GetValues()->GetCount(), 4);
  for (Integer I = 0; I < 4; ++I) {
    TPXGraphChartValue* Mine = Copy->GetValues()->GetItem(I);
    EXPECT_EQ(TargetCaptions(Mine), TargetCaptions(C->GetValues()->GetItem(I)));
    // Equal captions would not reveal a link that still points into the source chart, so the
    // collection of each target is checked too.
    for (TPXGraphChartLink* L : *Mine->GetLinks()) EXPECT_EQ(L->GetValue()->GetCollection(), Copy->GetValues());
  }
  // The source can go; the copy keeps its links.
  C.reset();
  // Freeing a target clears the links to it, so a link that had depended on the source could not
  // show its caption here.
  EXPECT_EQ(TargetCaptions(ByCaption(Copy.get(), "root")), (std::vector<String>{"a", "c"}));
}

// A panel form holding a graph chart (nodes read back in a different order than they are
// added, as the sorted collection re-places them) and a second chart.
struct TGraphForm {
  std::unique_ptr<TForm> Form{TForm::Create(nullptr)};
  // The form owns the panel and both charts, so these are plain pointers that are valid only as
  // long as the form.
  TPXGraphChart* G = nullptr;
  TPXGraphChart* Other = nullptr;
  TGraphForm() {
    Form->SetName("Form1");
    TPXChartPanel* P = TPXChartPanel::Create(Form.get());
    P->SetName("Panel1");
    P->SetParent(Form.get());
    G = TPXGraphChart::Create(Form.get());
    // The names are needed: the tests search the written text for them and use them to find the
    // charts after reading.
    G->SetName("Graph1");
    G->SetPanel(P);
    Other = TPXGraphChart::Create(Form.get());
    Other->SetName("Graph2");
    Other->SetPanel(P);
  }
};

TEST(GraphForm, LinksTargetsAndPensReadBackAsWritten) {
  TGraphForm F;
  TPXGraphChartValue* Root = Node(F.G, 0, "root");
  Root->GetPen()->SetColor(clRed);
  Root->GetPen()->SetWidth(3);
  std::vector<TPXGraphChartValue*> Kids;
  for (const char* K : {"k1", "k2", "k3", "k4"}) Kids.push_back(Root->AddChild(K));
  TPXGraphChartValue* Deep = Kids[0]->AddChild("deep");
  TPXGraphChartValue* Deeper = Deep->AddChild("deeper");  // index 6 after the sort
  // This is the root's fifth link, after those to the four children, hence the index 4 when it is
  // read back.
  TPXGraphChartLink* Far = Link(Root, Deeper);
  Far->SetCaption("far");
  Far->SetLinePoints({{1, 2}});
  // Back to the class defaults: still written, as a link starts from its node's pen.
  Far->GetPen()->SetColor(clBlack);
  Far->GetPen()->SetWidth(1);
  TPXGraphChartLink* Custom = Link(Kids[3], Deep);
  // A target in another chart has no index here: not written, no target when read.
  Link(Kids[1], Node(F.Other, 0, "elsewhere"));
  F.G->SetOrientation(TPXChartOrientation::orLeftToRight);
  Deeper->SetX(-33);  // moved after arranging: the file's positions hold
  // Must follow the change of orientation, which rearranges the links and would replace this
  // point.
  Custom->SetValueConnectionPoint(TConnectionPoint::cpTopLeft);
  const String Text = WriteComponentToText(F.Form.get());
  // Four links from the root to its children, Far, k1 to deep, deep to deeper, and Custom make 8.
  // The link into the other chart adds none.
  EXPECT_EQ(Occurrences(Text, "ValueIndex"), 8) << Text;

  auto Back = ReadBack(Text);
  auto* G = dynamic_cast<TPXGraphChart*>(Back->FindComponent("Graph1"));
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(G->GetOrientation(), TPXChartOrientation::orLeftToRight);
  ASSERT_EQ(G->GetValues()->GetCount(), F.G->GetValues()->GetCount());
  for (Integer I = 0; I < G->GetValues()->GetCount(); ++I) {
    TPXGraphChartValue* Was = F.G->GetValues()->GetItem(I);
    // Matched by caption, so the comparison does not depend on the order in which the reader
    // places the nodes.
    TPXGraphChartValue* Is = ByCaption(G, Was->GetCaption());
    ASSERT_NE(Is, nullptr) << Was->GetCaption();
    EXPECT_EQ(Is->GetX(), Was->GetX()) << Was->GetCaption();
    EXPECT_EQ(Is->GetLevel(), Was->GetLevel());
    std::vector<String> WasTargets = TargetCaptions(Was);
    // The only expected difference: the link from k2 into the other chart comes back, but without
    // a target.
    if (Was == Kids[1]) WasTargets = {"-"};
    EXPECT_EQ(TargetCaptions(Is), WasTargets) << Was->GetCaption();
  }
  TPXGraphChartValue* R = ByCaption(G, "root");
  TPXGraphChartLink* FarBack = R->GetLinks()->GetItem(4);
  EXPECT_EQ(FarBack->GetCaption(), "far");
  EXPECT_EQ(FarBack->GetPen()->GetColor(), clBlack);
  EXPECT_EQ(FarBack->GetPen()->GetWidth(), 1);
  EXPECT_EQ(R->GetLinks()->GetItem(0)->GetPen()->GetColor(), clRed);
  EXPECT_EQ(R->GetLinks()->GetItem(0)->GetConnectionPoint(), TConnectionPoint::cpRightCenter);
  EXPECT_EQ(ByCaption(G, "k4")->GetLinks()->GetItem(0)->GetValueConnectionPoint(), TConnectionPoint::cpTopLeft);
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);

  // An orientation read after the nodes keeps their stored places too.
  String Late = Text;
  const String Line = "      Orientation = orLeftToRight\n";
  const size_t At = Late.find(Line);
  // The search finds Graph1's line because Graph2 keeps another orientation. The leading spaces
  // are part of the match, so the test depends on the nesting of form, panel and chart.
  ASSERT_NE(At, String::npos);
  Late.erase(At, Line.size());
  // 14 is the length of the text searched for: two line breaks, eight spaces and "end>". The line
  // is thus inserted right after the end of the node list.
  const size_t ValuesEnd = Late.find("\n        end>\n", Late.find("object Graph1")) + 14;
  Late.insert(ValuesEnd, Line);
  auto LateBack = ReadBack(Late);
  auto* L = dynamic_cast<TPXGraphChart*>(LateBack->FindComponent("Graph1"));
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->GetOrientation(), TPXChartOrientation::orLeftToRight);
  // Setting an orientation normally arranges the nodes; while reading it must not, or the stored
  // -33 would be lost.
  EXPECT_EQ(ByCaption(L, "deeper")->GetX(), -33);
}

TEST(GraphForm, TargetsFollowTheFileOrderWhenReadingReordersTheNodes) {
  // Written in X order; read back, the nodes are sorted by level again.
  TGraphForm F;
  // Sorted by X the file order is a, b, c, while by level it is b, a, c. The two orders must
  // differ for this test to prove anything.
  F.G->GetValues()->SetSortByDimension(0);
  TPXGraphChartValue* A = Node(F.G, 2, "a", PXRect(0, 0, 10, 10));
  TPXGraphChartValue* B = Node(F.G, 1, "b", PXRect(10, 0, 10, 10));
  TPXGraphChartValue* C = Node(F.G, 3, "c", PXRect(20, 0, 10, 10));
  // In the file b's links carry the indexes 0 and 2. Looked up only after the nodes are sorted by
  // level, index 0 would be b itself.
  Link(B, A);
  Link(B, C);
  Link(A, C);
  auto Back = ReadBack(WriteComponentToText(F.Form.get()));
  auto* G = dynamic_cast<TPXGraphChart*>(Back->FindComponent("Graph1"));
  ASSERT_NE(G, nullptr);
  // Confirms that reading did reorder the nodes; otherwise the checks below would pass with either
  // order.
  EXPECT_EQ(G->GetValues()->GetItem(0)->GetCaption(), "b");
  EXPECT_EQ(TargetCaptions(ByCaption(G, "b")), (std::vector<String>{"a", "c"}));
  EXPECT_EQ(TargetCaptions(ByCaption(G, "a")), (std::vector<String>{"c"}));
}

TEST(GraphForm, AnIndexOutsideTheNodesFailsTheRead) {
  TGraphForm F;
  Link(Node(F.G, 0, "a"), Node(F.G, 1, "b"));
  String Text = WriteComponentToText(F.Form.get());
  // There are two nodes, so 0 and 1 are the valid indexes. The replacement has the same 14
  // characters, and only the number changes.
  const size_t At = Text.find("ValueIndex = 1");
  ASSERT_NE(At, String::npos) << Text;
  Text.replace(At, 14, "ValueIndex = 9");
  EXPECT_THROW(ReadBack(Text), EListError);
}



}  // namespace
}  // namespace pxtest
