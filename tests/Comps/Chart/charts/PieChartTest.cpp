// Pie and donut charts: slices at their angles, gaps, explode, rotation, clicks on drawn pixels
// (with shadow, explode, origin), setters and their clamps, the ring-continuing Add, form files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ChartsTestSupport.h"
#include "Comps/Chart/charts/PXDonutCharts.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Platform/Vcl/Host.h"

namespace pxtest {
namespace {

// None of these is white, because the pixel tests read clWhite as background where no slice was
// drawn.
constexpr TColor Colors[] = {clRed, clLime, clBlue, clYellow, clFuchsia, clAqua};

template <class T = TPXPieChart>
std::unique_ptr<T> MakePie(std::initializer_list<double> Values) {
  std::unique_ptr<T> C(T::Create(nullptr));
  // Labels go off here because their text would cover slice pixels and add calls to a recorded
  // log.
  C->SetOptions(C->GetOptions() - TChartOptions{TChartOption::coValueLabels});
  size_t I = 0;
  for (double V : Values) C->GetValues()->Add(V, "", Colors[I++ % 6]);
  return C;
}

// The pixel at Fraction of the radius along Degrees (counter-clockwise from 3 o'clock) in a
// W x W rendering centred on its pixel centres.
TPoint AtAngle(Integer W, double Degrees, double Fraction) {
  // For W = 101 the centre is 50, so 45 degrees at 0.6 gives a radius of 30 and the pixel (71,
  // 29). The sine is subtracted because rows grow downwards. A fraction above 1 lands outside the
  // rim, which the explode test uses.
  const double C = (W - 1) / 2.0, R = C * Fraction, A = Degrees * std::numbers::pi / 180;
  return TPoint(static_cast<Integer>(std::lround(C + R * std::cos(A))),
                static_cast<Integer>(std::lround(C - R * std::sin(A))));
}

TEST(PieChart, SlicesLieAtTheirAnglesTurnedByOffset) {
  // Shares 90, 90 and 180 degrees; hidden and transparent values leave their gap.
  struct TCase {
    const char* Name;
    Integer Offset;
    bool HideSecond, ClearSecond;
    // The angles are those on the screen, with the offset already added, and lie at the middle of
    // a slice or gap. The blue slice runs from 180 to 360, so its middle at 270 comes to 0 when
    // the offset is 90.
    std::vector<std::pair<double, TColor>> Expected;  // angle -> colour
  } Cases[] = {
      {"plain", 0, false, false, {{45, clRed}, {135, clLime}, {270, clBlue}}},
      {"offset 90", 90, false, false, {{135, clRed}, {225, clLime}, {0, clBlue}}},
      {"negative offset", -90, false, false, {{315, clRed}, {45, clLime}, {180, clBlue}}},
      {"hidden value", 0, true, false, {{45, clRed}, {135, clWhite}, {270, clBlue}}},
      {"transparent value", 0, false, true, {{45, clRed}, {135, clWhite}, {270, clBlue}}},
  };
  for (const TCase& C : Cases) {
    auto Pie = MakePie({1, 1, 2});
    Pie->SetOffset(C.Offset);
    // The value is hidden after it was added and still counts in the sum. Were its share dropped,
    // red would grow to 120 degrees and blue would start there, so the pixel at 135 would be blue
    // instead of white.
    if (C.HideSecond) Pie->GetValues()->GetItem(1)->SetVisible(false);
    if (C.ClearSecond) Pie->GetValues()->GetItem(1)->SetOpacity(0);
    auto B = Render(Pie.get(), 101, 101);
    for (auto [Angle, Color] : C.Expected) {
      TPoint P = AtAngle(101, Angle, 0.6);
      EXPECT_EQ(PixelAt(B.get(), P.X, P.Y), Color) << C.Name << " at " << Angle;
    }
  }
}

TEST(PieChart, ExplodedSliceMovesAlongItsMiddleAngleWithTheOffset) {
  // One slice over the first quarter, turned by 90: its middle is at 135 degrees.
  auto Pie = MakePie({1, 3});
  Pie->SetOffset(90);
  Pie->GetValues()->GetItem(0)->SetExplode(20);
  auto B = Render(Pie.get(), 201, 201);
  // Both come to about -14.1, up and to the left on the screen. Dy has its sign turned because
  // rows grow downwards.
  const double Dx = 20 * std::cos(135 * std::numbers::pi / 180), Dy = -20 * std::sin(135 * std::numbers::pi / 180);
  // Just outside the pie's rim along 135 degrees the exploded slice shows; the gap it left at
  // its own apex is white.
  TPoint Rim = AtAngle(201, 135, 1.05);
  EXPECT_EQ(PixelAt(B.get(), Rim.X, Rim.Y), clRed);
  // This pixel lies about 7 pixels from the centre along 135 degrees, less than the shift of 20,
  // so the moved slice no longer covers it.
  EXPECT_EQ(PixelAt(B.get(), 100 - 5, 100 - 5), clWhite) << "moved out, not sideways";
  // The casts cut -14.1 to -14, which gives (83, 83). That is about 24 pixels from the centre,
  // just past the moved apex at 20 and so inside the slice.
  TPoint Apex(100 + static_cast<Integer>(Dx) - 3, 100 + static_cast<Integer>(Dy) - 3);
  EXPECT_EQ(PixelAt(B.get(), Apex.X, Apex.Y), clRed);
}

TEST(PieChart, SlicesUnderADegreeAndAZeroSumDrawNothing) {
  // 1 of 1000 is 0.36 degrees: no slice and no label; the others are drawn.
  auto Pie = MakePie({1, 999});
  Pie->SetOptions(Pie->GetOptions() + TChartOptions{TChartOption::coValueLabels});
  Pie->GetValues()->GetItem(0)->SetCaption("tiny");
  Pie->GetValues()->GetItem(1)->SetCaption("big");
  auto Log = Record(Pie.get());
  // The one figure is the slice of 999. A degenerate figure for the tiny value would make the
  // count two.
  EXPECT_EQ(Figures(Log).size(), 1u);
  bool TinyLabel = false;
  for (const TCanvasCall& C : Log) TinyLabel |= C.Text == "tiny";
  EXPECT_FALSE(TinyLabel);
  // All zero: nothing drawn, every angle 0 and nothing hit, also for a NaN value.
  for (double Z : {0.0, std::nan("")}) {
    auto Zero = MakePie({0, Z, 0});
    EXPECT_TRUE(Figures(Record(Zero.get())).empty());
    for (TPXPieChartValue* V : *Zero->GetValues()) {
      EXPECT_EQ(V->GetStartDegrees(), 0);
      EXPECT_EQ(V->GetEndDegrees(), 0);
    }
    // The bounds put the clicked point in the middle of a real area, so a miss comes from the
    // empty slices and not from an empty chart.
    Zero->SetBounds(0, 0, 100, 100);
    EXPECT_FALSE(Zero->IsSelectable(TRect(50, 50, 50, 50)));
  }
}

TEST(PieChart, DegreesAccumulateFromTheFirstValueAndANaNTakesNoShare) {
  // The divisor is the sum of the absolute values, 1 + 1 + 2 = 4, but the running angle keeps the
  // signs. So 1 leads from 0 to 90, -1 turns back from 90 to 0, NaN stays at 0 and 2 leads on to
  // 180. An end angle can therefore be below its start angle.
  auto Pie = MakePie({1, -1, std::nan(""), 2});
  const std::pair<double, double> Expected[] = {{0, 90}, {90, 0}, {0, 0}, {0, 180}};
  for (Integer I = 0; I < 4; ++I) {
    EXPECT_DOUBLE_EQ(Pie->GetValues()->GetItem(I)->GetStartDegrees(), Expected[I].first) << I;
    EXPECT_DOUBLE_EQ(Pie->GetValues()->GetItem(I)->GetEndDegrees(), Expected[I].second) << I;
  }
}

TEST(PieChart, SettersClampAndIgnoreNaN) {
  auto Pie = MakePie({1});
  // The stored offset is the remainder by 360 with the sign of the input: 725 - 720 = 5, while
  // -400 gives -40 and not 320. Negative offsets are kept as they are.
  struct TOffset {
    Integer In, Stored;
  } Offsets[] = {{-30, -30}, {725, 5}, {400, 40}, {-400, -40}, {360, 0}};
  for (auto [In, Stored] : Offsets) {
    Pie->SetOffset(In);
    EXPECT_EQ(Pie->GetOffset(), Stored) << In;
  }
  struct TRadii {
    float Inner, Outer;  // set in this order, after Inner 0 / Outer 1
    float WantInner, WantOuter;
  } Radii[] = {
      {0.5f, 0.2f, 0.5f, 0.5f},  // outer below inner stores inner
      {2.0f, 1.0f, 1.0f, 1.0f},  // inner above outer stores outer
      {-1.0f, 3.0f, 0.0f, 1.0f},
      {NAN, NAN, 0.0f, 1.0f},  // NaN changes nothing
  };
  for (const TRadii& R : Radii) {
    // The full range is restored for each row, so a clamp can come only from that row's own
    // numbers and not from what the row before left behind.
    Pie->SetInnerRadius(0);
    Pie->SetOuterRadius(1);
    Pie->SetInnerRadius(R.Inner);
    Pie->SetOuterRadius(R.Outer);
    EXPECT_EQ(Pie->GetInnerRadius(), R.WantInner) << R.Inner << " " << R.Outer;
    EXPECT_EQ(Pie->GetOuterRadius(), R.WantOuter) << R.Inner << " " << R.Outer;
  }
  TPXPieChartValue* V = Pie->GetValues()->GetItem(0);
  V->SetExplode(-4);
  EXPECT_EQ(V->GetExplode(), 0);
  // A value other than 0 has to be stored before the NaN. With 0 in place, ignoring NaN and
  // clamping it to 0 would look the same.
  V->SetExplode(7);
  V->SetExplode(NAN);
  EXPECT_EQ(V->GetExplode(), 7);
  // Value colours stay on whatever is asked.
  Pie->SetOptions(TChartOptions{TChartOption::coSelectable});
  EXPECT_TRUE(Pie->GetOptions().Contains(TChartOption::coValueColors));
}

TEST(PieChart, CreationValuesAndSamples) {
  std::unique_ptr<TPXPieChart> Pie(TPXPieChart::Create(nullptr));
  // Comparing the whole mask makes a change to any creation option show up, not just to those
  // named in these tests.
  EXPECT_EQ(Pie->GetOptions().Mask(), 1815u);
  EXPECT_EQ(Pie->GetBrush()->GetStyle(), TBrushStyle::bsSolid);
  EXPECT_TRUE(Pie->GetAxesHints().Contains(TAxisHint::ahNoAxes));
  Pie->SetPreview(true);
  // An assertion rather than an expectation, since the lines below index into the samples.
  ASSERT_EQ(Pie->GetValues()->GetCount(), 5);
  EXPECT_EQ(Pie->GetValues()->GetItem(3)->GetCaption(), "Development");
  EXPECT_EQ(Pie->GetValues()->GetItem(3)->GetDefValue(), 4000);
  EXPECT_TRUE(Pie->GetPreview());
}

// A pie on a panel, rendered on a headless form.
struct TPiePanel {
  THeadlessHost Host{300, 240};
  // Created with the host's form as owner, which frees it. This pointer must not be deleted.
  TPXChartPanel* Panel = nullptr;
  TPiePanel() {
    Panel = TPXChartPanel::Create(Host.Form());
    Panel->SetParent(Host.Form());
    Panel->SetBounds(0, 0, 300, 240);
    // Colours are compared for equality, and antialiasing would blend slice edges into colours
    // that match no slice.
    Panel->GetCanvas()->SetAntialias(false);
  }
  // Of the pixels of Color whose neighbours two pixels around all share it (inside the drawn
  // slice), the one farthest from Centre: on an exploded slice it lies past the unexploded rim,
  // and near the rim a shadow's or an origin's shift shows most.
  bool InteriorPixel(TColor Color, TPoint Centre, TPoint& P) {
    // Searches the plot by brute force. It returns false and leaves P untouched when no pixel
    // qualifies, so callers assert the result before they use the point. Among equally distant
    // pixels the first in row order wins.
    const TRect Plot = Panel->GetChartRect();
    long long Best = -1;
    // The margin of 2 keeps the 5 x 5 neighbourhood of a tested pixel within the plot.
    for (Integer Y = Plot.Top + 2; Y < Plot.Bottom - 2; ++Y)
      for (Integer X = Plot.Left + 2; X < Plot.Right - 2; ++X) {
        bool All = true;
        // Both loops stop at the first neighbour that differs. The mask drops the top byte of the
        // pixel, so just the three colour bytes are compared.
        for (Integer DY = -2; DY <= 2 && All; ++DY)
          for (Integer DX = -2; DX <= 2 && All; ++DX) All = (Host.Pixel(X + DX, Y + DY) & 0xFFFFFF) == Color;
        const long long D = 1LL * (X - Centre.X) * (X - Centre.X) + 1LL * (Y - Centre.Y) * (Y - Centre.Y);
        if (All && D > Best) {
          Best = D;
          P = TPoint(X, Y);
        }
      }
    return Best >= 0;
  }
};

TEST(PieChart, AClickOnADrawnPixelOfASliceSelectsExactlyThatSlice) {
  struct TCase {
    const char* Name;
    bool Shadow;
    // The origin is a shift from the middle as a share of the area's size: in an area 200 wide,
    // 0.1 moves the centre from 100 to 120.
    double OriginX, OriginY;
    Integer Offset;
    float Inner;
  } Cases[] = {
      {"plain", false, 0, 0, 0, 0},
      {"shadow, explode and origin", true, 0.1, -0.05, 0, 0},
      {"turned ring", true, -0.08, 0.06, 90, 0.4f},
  };
  for (const TCase& C : Cases) {
    // A new host for each case keeps shadow, selection and settings from carrying over.
    TPiePanel P;
    P.Panel->GetChartShadow()->SetVisible(C.Shadow);
    P.Panel->GetChartShadow()->SetSize(8);
    TPXPieChart* Pie = TPXPieChart::Create(P.Host.Form());
    Pie->SetPanel(P.Panel);
    Pie->SetOptions(Pie->GetOptions() - TChartOptions{TChartOption::coValueLabels});
    // The values 1 to 5 add up to 15, which gives slices of 24, 48, 72, 96 and 120 degrees.
    // Without offset the exploded ones have their middles at 108 and 300 degrees, so they move in
    // clearly different directions.
    for (Integer I = 0; I < 5; ++I) Pie->GetValues()->Add(I + 1, "", Colors[I]);
    Pie->GetValues()->GetItem(2)->SetExplode(25);
    Pie->GetValues()->GetItem(4)->SetExplode(12);
    Pie->GetOrigin()->SetPoint(C.OriginX, C.OriginY);
    Pie->SetOffset(C.Offset);
    Pie->SetInnerRadius(C.Inner);
    // The paint must come before the pixel search, which reads what the host has drawn.
    P.Host.ProcessPaints();
    const TRect Area = Pie->HitArea();
    // This repeats the chart's centre without explode or shadow. It serves just to rank pixels by
    // distance, and the clicked point itself comes from the drawing.
    const TPoint Centre(Area.Left + CanvasRound(Area.Width() * (0.5 + C.OriginX)),
                        Area.Top + CanvasRound(Area.Height() * (0.5 + C.OriginY)));
    for (Integer I = 0; I < 5; ++I) {
      TPoint At;
      ASSERT_TRUE(P.InteriorPixel(Colors[I], Centre, At)) << C.Name << ": slice " << I << " not drawn";
      // A rectangle without width and height stands for a click. The selection is not cleared
      // between rounds, so the checks below also prove that saSelect drops the slice chosen in the
      // round before.
      Pie->Select(TRect(At.X, At.Y, At.X, At.Y), TPXChartSelectionAction::saSelect);
      for (Integer J = 0; J < 5; ++J)
        EXPECT_EQ(Pie->GetValues()->GetItem(J)->GetSelected(), I == J)
            << C.Name << ": click on slice " << I << " at " << At.X << "," << At.Y << ", value " << J;
      // The value's own test agrees with the chart's pass.
      EXPECT_TRUE(Pie->GetValues()->GetItem(I)->Selectable(PXRect(TRect(At.X, At.Y, At.X, At.Y)),
                                                           TPXChartSelectionAction::saSelect));
    }
    // The shadow's pixels are no slice.
    if (C.Shadow) {
      // The point found has the shadow's colour all around, so no slice covers it. Hit testing
      // that followed the shadow's shift instead of the slice's place would fail here.
      TPoint At;
      ASSERT_TRUE(P.InteriorPixel(P.Panel->GetChartShadow()->GetBrush()->GetColor() & 0xFFFFFF, Centre, At));
      EXPECT_FALSE(Pie->IsSelectable(TRect(At.X, At.Y, At.X, At.Y))) << C.Name;
    }
  }
}

TEST(PieChart, ADragSelectsEverySliceWhoseBoundingBoxItMeets) {
  auto Pie = MakePie({1, 1, 1, 1});
  // Bounds of 101 pixels put the centre at (50, 50) with a radius of 50, so the first quarter
  // reaches from there to the top and right edges.
  Pie->SetBounds(0, 0, 101, 101);
  // The top-right quarter's box is (50, 0)-(100, 50); a rectangle in its corner far from the
  // slice itself still selects it, and only it.
  Pie->Select(TRect(92, 2, 98, 8), TPXChartSelectionAction::saSelect);
  // The rectangle's nearest corner to the centre is (92, 8), 42 pixels away in both directions and
  // so about 59 from the centre. That is beyond the radius of 50, so the hit can come only from
  // the bounding box.
  EXPECT_TRUE(Pie->GetValues()->GetItem(0)->GetSelected());
  EXPECT_EQ(Pie->GetValues()->GetSelCount(), 1);
  // Zooming never hides slices from drawing or selection.
  Pie->GetHorizontalAxis()->SetOptions(Pie->GetHorizontalAxis()->GetOptions() -
                                       TAxisOptions{TAxisOption::aoAutoMinimum, TAxisOption::aoAutoMaximum});
  Pie->GetHorizontalAxis()->Zoom(3.0, 2.0f);
  Pie->UpdateAxisInfo(Pie->GetHorizontalAxis());
  // The index range still spans the four values after the zoom. An axis range that cut it down
  // would leave slices out of both drawing and hit testing.
  EXPECT_EQ(Pie->GetFirstIndex(), 0);
  EXPECT_EQ(Pie->GetLastIndex(), 3);
  EXPECT_EQ(Figures(Record(Pie.get())).size(), 4u);
}

// ---- donuts ----

TEST(DonutChart, IsAPieWithAHole) {
  // Two equal values give half rings, red from 0 to 180 and lime from 180 to 360. The pixels at 90
  // and 270 degrees are their middles, and 0.8 is halfway between the hole at 0.6 and the rim.
  auto D = MakePie<TPXDonutChart>({1, 1});
  EXPECT_FLOAT_EQ(D->GetInnerRadius(), 0.6f);
  auto B = Render(D.get(), 101, 101);
  EXPECT_EQ(PixelAt(B.get(), 50, 50), clWhite) << "the hole";
  TPoint P = AtAngle(101, 90, 0.8);
  EXPECT_EQ(PixelAt(B.get(), P.X, P.Y), clRed);
  P = AtAngle(101, 270, 0.8);
  EXPECT_EQ(PixelAt(B.get(), P.X, P.Y), clLime);
}

// A new slice starts where the last one ended, as long as its sweep fits before the end of the
// turn. After 0, 100 and 200 the next would end at 400, so it goes to angle 0 with both radii
// lowered by 0.2. The step is fixed and not the ring's own thickness: 0.1 and 0.15 would both fall
// below 0 and are stored as 0. A ring that ends exactly at 360 is full even for a sweep of 0.
TEST(DonutChartEx, SweepOnlyAddContinuesTheRingOrStartsASmallerOne) {
  struct TSlice {
    double Start, Sweep, Inner, Outer;
  };
  struct TCase {
    const char* Name;
    std::vector<TSlice> Before;  // added with all four numbers
    std::vector<double> Sweeps;
    std::vector<TSlice> Expected;  // the values added by the sweeps
  } Cases[] = {
      {"three fit, the fourth starts a ring, the fifth continues it",
       {},
       {100, 100, 100, 100, 100},
       {{0, 100, 0.8, 1}, {100, 100, 0.8, 1}, {200, 100, 0.8, 1}, {0, 100, 0.6, 0.8}, {100, 100, 0.6, 0.8}}},
      {"no room after 300", {{0, 300, 0.3, 0.5}}, {200}, {{0, 200, 0.1, 0.3}}},
      {"radii never below 0", {{0, 300, 0.1, 0.15}}, {200}, {{0, 200, 0, 0}}},
      {"an exactly full ring starts a new one", {{0, 360, 0.8, 1}}, {90}, {{0, 90, 0.6, 0.8}}},
      {"full after two slices", {{0, 180, 0.8, 1}, {180, 180, 0.8, 1}}, {10}, {{0, 10, 0.6, 0.8}}},
      {"sweeps are clamped", {}, {500, -5}, {{0, 360, 0.8, 1}, {0, 0, 0.6, 0.8}}},
      {"below -360 the turn ends at -360", {{-500, 100, 0.8, 1}}, {30}, {{-400, 30, 0.8, 1}}},
      {"below -360 a slice past -360 starts a ring", {{-500, 100, 0.8, 1}}, {50}, {{0, 50, 0.6, 0.8}}},
  };
  for (const TCase& C : Cases) {
    std::unique_ptr<TPXDonutChartEx> D(TPXDonutChartEx::Create(nullptr));
    for (const TSlice& S : C.Before) D->GetValues()->Add(S.Start, S.Sweep, S.Inner, S.Outer);
    // The order matters, because the place of each slice follows from the one added before it.
    for (double Sweep : C.Sweeps) D->GetValues()->Add(Sweep);
    ASSERT_EQ(D->GetValues()->GetCount(), static_cast<Integer>(C.Before.size() + C.Expected.size())) << C.Name;
    for (size_t I = 0; I < C.Expected.size(); ++I) {
      // The slices given with four numbers come first in the collection, so the expected ones are
      // found after them.
      TPXDonutChartExValue* V = D->GetValues()->GetItem(static_cast<Integer>(C.Before.size() + I));
      const TSlice& E = C.Expected[I];
      EXPECT_DOUBLE_EQ(V->GetStartAngle(), E.Start) << C.Name << " #" << I;
      EXPECT_DOUBLE_EQ(V->GetSweepAngle(), E.Sweep) << C.Name << " #" << I;
      // The radii of a further ring come from a subtraction, and 0.8 - 0.2 is not exactly 0.6 in
      // binary, hence the tolerance.
      EXPECT_NEAR(V->GetInnerRadius(), E.Inner, 1e-12) << C.Name << " #" << I;
      EXPECT_NEAR(V->GetOuterRadius(), E.Outer, 1e-12) << C.Name << " #" << I;
    }
  }
}

TEST(DonutChartEx, ValueSettersAndFourNumberAddClamp) {
  std::unique_ptr<TPXDonutChartEx> D(TPXDonutChartEx::Create(nullptr));
  // The inner radius is cut from 2 to 1 first, and the outer one is then raised from 0.5 to that
  // result.
  TPXDonutChartExValue* V = D->GetValues()->Add(10, 500, 2, 0.5);
  EXPECT_EQ(V->GetSweepAngle(), 360);
  EXPECT_EQ(V->GetInnerRadius(), 1);
  EXPECT_EQ(V->GetOuterRadius(), 1) << "not below the inner radius";
  // A NaN outer radius leaves the creation value of 1 in place, while the negative numbers are
  // raised to 0.
  V = D->GetValues()->Add(0, -5, -1, NAN);
  EXPECT_EQ(V->GetSweepAngle(), 0);
  EXPECT_EQ(V->GetInnerRadius(), 0);
  EXPECT_EQ(V->GetOuterRadius(), 1);
  V->SetSweepAngle(500);
  EXPECT_EQ(V->GetSweepAngle(), 360);
  V->SetSweepAngle(-5);
  EXPECT_EQ(V->GetSweepAngle(), 0);
  V->SetInnerRadius(0.8);
  // The outer radius yields to the stored inner one here: 0.5 is raised to 0.8, and the inner
  // radius is not pulled down.
  V->SetOuterRadius(0.5);
  EXPECT_EQ(V->GetOuterRadius(), 0.8);
  V->SetInnerRadius(NAN);
  EXPECT_EQ(V->GetInnerRadius(), 0.8);
  // A value of the class in a collection of one dimension still has its four numbers.
  std::unique_ptr<TPXPieChartValues> Narrow(TPXPieChartValues::Create(nullptr, TPXDonutChartExValue::StaticClass()));
  // The item's class is the one handed to Create, so the count of four comes from the value class
  // and not from the collection around it.
  auto* W = Narrow->Add()->As<TPXDonutChartExValue>();
  EXPECT_EQ(W->GetValueCount(), 4);
  EXPECT_EQ(W->GetOuterRadius(), 1);
}

TEST(DonutChartEx, SlicesUseTheirOwnAnglesAndRingsScaledByTheOuterRadius) {
  std::unique_ptr<TPXDonutChartEx> D(TPXDonutChartEx::Create(nullptr));
  D->SetOptions(D->GetOptions() - TChartOptions{TChartOption::coValueLabels});
  // The first two numbers are angles in degrees, not shares. The two sweeps add up to 180, and the
  // rest of the circle stays empty instead of being filled in proportion.
  D->GetValues()->Add(0, 90, 0.8, 1.0, "", clRed);
  D->GetValues()->Add(180, 90, 0, 0.6, "", clBlue);  // a pie slice
  auto B = Render(D.get(), 201, 201, "donut-ex-rings");
  // B is captured by reference, so after the second rendering is assigned to it the same helper
  // reads the new bitmap.
  auto At = [&](double A, double F) {
    TPoint P = AtAngle(201, A, F);
    return PixelAt(B.get(), P.X, P.Y);
  };
  EXPECT_EQ(At(45, 0.9), clRed);
  EXPECT_EQ(At(45, 0.7), clWhite) << "inside the ring";
  EXPECT_EQ(At(225, 0.3), clBlue);
  EXPECT_EQ(At(225, 0.05), clBlue) << "a pie slice reaches the centre";
  // With the chart's outer radius 0.5 every ring shrinks to half. The chart's own inner radius
  // (0.6, a donut's) takes no part in drawing but still bounds the outer one.
  D->SetOuterRadius(0.5);
  EXPECT_FLOAT_EQ(D->GetOuterRadius(), 0.6f);
  // The inner radius has to go down first. With 0.6 still in place the outer one would be stored
  // as 0.6 again.
  D->SetInnerRadius(0);
  D->SetOuterRadius(0.5);
  B = Render(D.get(), 201, 201);
  // The red ring from 0.8 to 1 is now drawn from 0.4 to 0.5 of the full radius, so 0.45 lies
  // inside it and the former place at 0.9 is empty.
  EXPECT_EQ(At(45, 0.45), clRed);
  EXPECT_EQ(At(45, 0.9), clWhite);
  // All sweeps 0: nothing drawn, nothing raised.
  for (TPXDonutChartExValue* V : *D->GetValues()) V->SetSweepAngle(0);
  EXPECT_TRUE(Figures(Record(D.get())).empty());
  // The samples.
  std::unique_ptr<TPXDonutChartEx> S(TPXDonutChartEx::Create(nullptr));
  S->SetPreview(true);
  ASSERT_EQ(S->GetValues()->GetCount(), 7);
  EXPECT_EQ(S->GetValues()->GetItem(0)->GetInnerRadius(), 0.8);
  EXPECT_EQ(S->GetValues()->GetItem(4)->GetCaption(), "consectetur");
  EXPECT_EQ(S->GetValues()->GetItem(4)->GetOuterRadius(), 0.9);
}

// ---- form files and registration ----

TEST(PieChartForm, PiesAndDonutsReadBackAsWritten) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Form->SetName("Form1");
  TPXPieChart* Pie = TPXPieChart::Create(Form.get());
  Pie->SetName("Pie1");
  Pie->SetParent(Form.get());
  // Add returns the new value, so its explode distance can be set in the same statement.
  Pie->GetValues()->Add(3, "a", clRed)->SetExplode(4);
  Pie->GetValues()->Add(5, "b", clBlue);
  Pie->SetOffset(45);
  Pie->GetOrigin()->SetPoint(0.1, -0.2);
  Pie->SetOuterRadius(0.9f);
  TPXDonutChart* Donut = TPXDonutChart::Create(Form.get());
  Donut->SetName("Donut1");
  Donut->SetParent(Form.get());
  Donut->GetValues()->Add(1);
  // Read back in the published order (OuterRadius before InnerRadius): 0.5 and 0.3, not 0.6.
  Donut->SetInnerRadius(0.3f);
  // The inner radius was lowered first because the creation value of 0.6 would have raised this
  // 0.5 to 0.6.
  Donut->SetOuterRadius(0.5f);
  TPXDonutChartEx* Ex = TPXDonutChartEx::Create(Form.get());
  Ex->SetName("Ex1");
  Ex->SetParent(Form.get());
  // These radii equal a value's creation radii, while the next value has its own. The pair shows
  // that defaults are left out of the text and other radii are kept.
  Ex->GetValues()->Add(10, 100, 0.8, 1.0, "kept");
  Ex->GetValues()->Add(120, 60, 0.2, 0.7, "own radii");
  const String Text = WriteComponentToText(Form.get());
  auto Back = ReadBack(Text);
  // Equal text proves that writing and reading agree, but a property missing from both texts would
  // go unnoticed. The checks of single properties below cover that.
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
  auto* P2 = dynamic_cast<TPXPieChart*>(Back->FindComponent("Pie1"));
  auto* D2 = dynamic_cast<TPXDonutChart*>(Back->FindComponent("Donut1"));
  auto* E2 = dynamic_cast<TPXDonutChartEx*>(Back->FindComponent("Ex1"));
  // The casts give null for a missing component as well as for one of another class, and the
  // checks below dereference all three.
  ASSERT_TRUE(P2 && D2 && E2);
  EXPECT_EQ(P2->GetOffset(), 45);
  EXPECT_DOUBLE_EQ(P2->GetOrigin()->GetY(), -0.2);
  EXPECT_EQ(P2->GetValues()->GetItem(0)->GetExplode(), 4);
  EXPECT_FLOAT_EQ(D2->GetOuterRadius(), 0.5f);
  EXPECT_FLOAT_EQ(D2->GetInnerRadius(), 0.3f);
  EXPECT_EQ(E2->GetValues()->GetItem(1)->GetInnerRadius(), 0.2);
  EXPECT_EQ(E2->GetValues()->GetItem(1)->GetOuterRadius(), 0.7);
  // The creation radii of a value are not written.
  EXPECT_EQ(Text.find("InnerRadius = 0.8"), String::npos) << Text;
}

TEST(PieChartForm, RadiiOutOfOrderInAFileAreClampedWhenLoaded) {
  const String Text =
      "object Form1: TForm\n"
      "  object Donut1: TPXDonutChart\n"
      "    OuterRadius = 1.5\n"
      "    InnerRadius = 0.2\n"
      "  end\n"
      "  object Donut2: TPXDonutChart\n"
      "    OuterRadius = 0.3\n"
      "    InnerRadius = 0.7\n"
      "  end\n"
      "end\n";
  auto Back = ReadBack(Text);
  auto* D1 = dynamic_cast<TPXDonutChart*>(Back->FindComponent("Donut1"));
  auto* D2 = dynamic_cast<TPXDonutChart*>(Back->FindComponent("Donut2"));
  ASSERT_TRUE(D1 && D2);
  EXPECT_FLOAT_EQ(D1->GetOuterRadius(), 1.0f);
  EXPECT_FLOAT_EQ(D1->GetInnerRadius(), 0.2f);
  // The file's outer radius wins over its inner one. Calling the setters in file order would raise
  // 0.3 to the creation inner radius of 0.6, so the limits have to be applied to the pair once
  // both are read.
  EXPECT_FLOAT_EQ(D2->GetOuterRadius(), 0.3f);
  EXPECT_FLOAT_EQ(D2->GetInnerRadius(), 0.3f) << "the inner radius is kept within the outer";
}

TEST(DonutUnit, RegistersBothDonutsAfterTheStandardCharts) {
  ASSERT_EQ(PXDonutChartsClasses().size(), 2u);
  EXPECT_EQ(PXDonutChartsClasses()[0], TPXDonutChart::StaticClass());
  EXPECT_EQ(PXDonutChartsClasses()[1], TPXDonutChartEx::StaticClass());
  EXPECT_EQ(GetChartClass(TPXChartType::ctDonut), TPXDonutChart::StaticClass());
  EXPECT_EQ(GetChartClass(TPXChartType::ctDonutEx), TPXDonutChartEx::StaticClass());
  EXPECT_EQ(GetChartClass(TPXChartType::ctPie), TPXPieChart::StaticClass()) << "not a donut";
  // In the registry the donuts follow every class of the standard unit.
  const std::vector<TPXCustomChartClass> All = RegisteredChartClasses();
  // A class that is not registered gets the position All.size(). The assertion below rules that
  // out for the second donut, and the check for neighbouring positions then covers the first.
  auto Pos = [&](TClass C) {
    return std::find(All.begin(), All.end(), static_cast<TPXCustomChartClass>(C)) - All.begin();
  };
  ASSERT_LT(Pos(TPXDonutChartEx::StaticClass()), static_cast<std::ptrdiff_t>(All.size()));
  EXPECT_EQ(Pos(TPXDonutChartEx::StaticClass()), Pos(TPXDonutChart::StaticClass()) + 1);
  for (TPXCustomChartClass C : PXChartsClasses())
    EXPECT_LT(Pos(C), Pos(TPXDonutChart::StaticClass())) << C->ClassName();
  std::vector<std::string> Units;
  for (const TPackageUnit& U : PackageUnits) Units.push_back(U.Name);
  // A missing name gives Units.size(). A missing PXDonutCharts would therefore pass the two
  // comparisons below, and the last check is what catches it.
  auto Where = [&](const char* N) { return std::find(Units.begin(), Units.end(), N) - Units.begin(); };
  EXPECT_LT(Where("PXCharts"), Where("PXDonutCharts"));
  EXPECT_LT(Where("PXChartLegends"), Where("PXDonutCharts"));
  // PXGraphCharts may follow as the last unit and is then skipped. In either case no other unit
  // comes after the donuts.
  EXPECT_EQ(Units.back() == "PXGraphCharts" ? Units[Units.size() - 2] : Units.back(), "PXDonutCharts");
}

}  // namespace
}  // namespace pxtest
