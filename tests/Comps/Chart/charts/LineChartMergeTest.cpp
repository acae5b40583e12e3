// The line chart's merged pieces: dense series drawn with pieces merged per pixel column give
// the image of drawing every piece, with and without antialiasing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ChartsTestSupport.h"

namespace pxtest {
namespace {

// A line chart that draws every piece, the reference.
class TEveryPieceLineChart : public TPXLineChart {
  PX_CLASS(TEveryPieceLineChart, TPXLineChart)
 protected:
  explicit TEveryPieceLineChart(TComponent* AOwner) : TPXLineChart(AOwner) {}
  bool CanMergePieces(TCanvas*, bool) const override { return false; }
};
PX_IMPLEMENT_CLASS(TEveryPieceLineChart)

struct TCase {
  const char* Name;
  int Count;
  std::function<std::pair<double, double>(int)> At;  // X in 0..100, Y in 0..100
  std::function<void(TPXCustomLineChart*)> Setup;     // axes and values after they are added
};

std::unique_ptr<TBitmap> Draw(TPXCustomLineChart* C, bool Antialias, std::vector<TCanvasCall>* Log) {
  std::unique_ptr<TBitmap> B(TBitmap::Create());
  B->SetSize(100, 80);
  B->GetCanvas()->SetAntialias(Antialias);
  B->GetCanvas()->SetRecorder(Log);
  C->Draw(B->GetCanvas(), TRect(0, 0, 100, 80));
  B->GetCanvas()->SetRecorder(nullptr);
  return B;
}

template <class T>
std::unique_ptr<T> Make(const TCase& K) {
  std::unique_ptr<T> C(T::Create(nullptr));
  FixAxes(C.get());
  C->GetPen()->SetWidth(1);
  C->GetPen()->SetColor(clNavy);
  C->SetOptions(TChartOptions{});
  for (int I = 0; I < K.Count; ++I) {
    auto [X, Y] = K.At(I);
    C->GetValues()->Add(X, Y);
  }
  if (K.Setup) K.Setup(C.get());
  return C;
}

TEST(LineChartImage, MergedPiecesDrawTheImageOfEveryPiece) {
  std::mt19937 Rng(3);
  std::normal_distribution<double> Step(0, 1.5);
  std::vector<double> Walk(20000);
  double W = 50;
  for (double& Y : Walk) Y = W = std::clamp(W + Step(Rng), 2.0, 98.0);
  const TCase Cases[] = {
      {"random walk", 20000, [&](int I) { return std::pair{I / 200.0, Walk[size_t(I)]}; }, {}},
      {"spikes", 5000, [](int I) { return std::pair{I / 50.0, I % 37 == 0 ? 95.0 : I % 41 == 0 ? 5.0 : 50.0}; }, {}},
      {"flat runs", 5000, [](int I) { return std::pair{I / 50.0, (I / 700) % 2 ? 30.0 : 70.0}; }, {}},
      // Values on the pixel edges, the last of a column back at its top after a dip.
      {"jumps at column edges", 4000,
       [](int I) {
         const int Col = I / 40, K = I % 40;
         const double Y[] = {20, 80, 55, 80};
         return std::pair{Col + K / 40.0, K < 36 ? (Col % 2 ? 90.0 : 10.0) : Y[K - 36] + Col % 3};
       },
       {}},
      // A column's values end on repeats of a row they moved to: that row is the end of the
      // last moving piece, so it stays uncovered where no later piece starts there (the next
      // column begins with a hidden value).
      {"repeats after the last move", 4000,
       [](int I) {
         const int Col = I / 40, K = I % 40;
         return std::pair{Col + K / 40.0, K < 30 ? 20.0 + Col % 5 : 60.0 + Col % 3};
       },
       [](TPXCustomLineChart* C) {
         TPX2DChartValues* V = C->GetValues();
         for (Integer I = 40; I < V->GetCount(); I += 40) V->GetItem(I)->SetVisible(false);
       }},
      // Rows from a logarithmic axis (mapped value by value) and values that are not finite.
      {"logarithmic axis", 20000, [&](int I) { return std::pair{I / 200.0, Walk[size_t(I)]}; },
       [](TPXCustomLineChart* C) {
         TPXChartAxis* A = C->GetVerticalAxis();
         A->SetOptions(A->GetOptions() + TAxisOption::aoLogarithmic);
       }},
      {"not finite values", 20000,
       [&](int I) {
         const double Y = I % 97 == 5 ? std::nan("") : I % 131 == 7 ? HUGE_VAL : I % 173 == 9 ? -HUGE_VAL : Walk[size_t(I)];
         return std::pair{I / 200.0, Y};
       },
       {}},
      {"inverted axis", 20000, [&](int I) { return std::pair{I / 200.0, Walk[size_t(I)]}; },
       [](TPXCustomLineChart* C) {
         TPXChartAxis* A = C->GetVerticalAxis();
         A->SetOptions(A->GetOptions() + TAxisOption::aoInverted);
       }},
      {"zoomed window", 20000, [&](int I) { return std::pair{I / 200.0, Walk[size_t(I)]}; },
       [](TPXCustomLineChart* C) {
         TPXChartAxis* A = C->GetHorizontalAxis();
         A->SetZoomMinimum(31.3);
         A->SetZoomMaximum(57.9);
       }},
      // Selected, hidden, scaled and differently coloured values break the runs.
      {"mixed values", 20000, [&](int I) { return std::pair{I / 200.0, Walk[size_t(I)]}; },
       [](TPXCustomLineChart* C) {
         C->SetOptions(TChartOptions{TChartOption::coValueColors});
         TPX2DChartValues* V = C->GetValues();
         for (Integer I = 0; I < V->GetCount(); ++I) V->GetItem(I)->SetColor(C->GetPen()->GetColor());
         for (Integer I = 300; I < V->GetCount(); I += 977) V->GetItem(I)->SetSelected(true);
         for (Integer I = 500; I < V->GetCount(); I += 1301) V->GetItem(I)->SetVisible(false);
         for (Integer I = 700; I < V->GetCount(); I += 1703) V->GetItem(I)->SetColor(clRed);
         for (Integer I = 900; I < V->GetCount(); I += 2111) V->GetItem(I)->SetScale(0.5);
       }},
  };
  for (const TCase& K : Cases) {
    auto Merged = Make<TPXLineChart>(K);
    auto Every = Make<TEveryPieceLineChart>(K);
    for (bool Antialias : {false, true}) {
      const std::string Where = std::string(K.Name) + (Antialias ? ", antialiased" : "");
      std::vector<TCanvasCall> MergedLog, EveryLog;
      auto A = Draw(Merged.get(), Antialias, &MergedLog);
      auto B = Draw(Every.get(), Antialias, &EveryLog);
      int Diff = 0;
      std::string First;
      for (Integer Y = 0; Y < 80; ++Y)
        for (Integer X = 0; X < 100; ++X)
          if (A->GetCanvas()->GetPixel(X, Y) != B->GetCanvas()->GetPixel(X, Y) && Diff++ == 0)
            First = std::to_string(X) + "," + std::to_string(Y);
      EXPECT_EQ(Diff, 0) << Where << ": first at " << First;
      if (Diff && std::getenv("PX_TEST_OUTPUT")) {
        A->SaveToFile(std::string(std::getenv("PX_TEST_OUTPUT")) + "/merged-" + std::to_string(Antialias) + K.Name + ".png");
        B->SaveToFile(std::string(std::getenv("PX_TEST_OUTPUT")) + "/every-" + std::to_string(Antialias) + K.Name + ".png");
      }
      // The merge did happen: far fewer pieces than values.
      EXPECT_LT(Calls(MergedLog, "Polyline").size() * 4, Calls(EveryLog, "Polyline").size()) << Where;
    }
  }
}

// On a panel the shadow pass runs first and plans the main pass from the same reads of the
// values when that is likely to merge as well. With the shadow the images still equal those of
// drawing every piece: a thin pen (both passes merge), the default pen of two pixels (only the
// shadow merges), value colours that break the main pass's runs and not the shadow's, and
// values the shadow and the line both draw as they are.
TEST(LineChartImage, ShadowAndLineFromOneReadDrawTheImageOfEveryPiece) {
  std::mt19937 Rng(5);
  std::normal_distribution<double> Step(0, 1.5);
  double W = 50;
  std::vector<double> Walk(6000);
  for (double& Y : Walk) Y = W = std::clamp(W + Step(Rng), 2.0, 98.0);
  for (int PenWidth : {1, 2})
    for (bool ValueColors : {false, true})
      for (bool Antialias : {false, true}) {
        const std::string Where = "pen " + std::to_string(PenWidth) + (ValueColors ? ", value colours" : "") +
                                  (Antialias ? ", antialiased" : "");
        std::unique_ptr<TForm> Form(TForm::Create(nullptr));
        auto Make = [&](TPXCustomLineChart* C) {
          TPXChartPanel* P = TPXChartPanel::Create(Form.get());
          P->SetParent(Form.get());
          P->GetChartShadow()->SetVisible(true);
          P->GetChartShadow()->GetPen()->SetColor(clGray);
          C->SetPanel(P);
          FixAxes(C);
          C->GetPen()->SetWidth(PenWidth);
          C->GetPen()->SetColor(clNavy);
          C->SetOptions(ValueColors ? TChartOptions{TChartOption::coValueColors} : TChartOptions{});
          TPX2DChartValues* V = C->GetValues();
          for (size_t I = 0; I < Walk.size(); ++I) V->Add(I / 60.0, Walk[I]);
          for (Integer I = 0; I < V->GetCount(); ++I) V->GetItem(I)->SetColor(clNavy);
          for (Integer I = 100; I < V->GetCount(); I += 777) V->GetItem(I)->SetColor(clRed);
          for (Integer I = 300; I < V->GetCount(); I += 1013) V->GetItem(I)->SetSelected(true);
          for (Integer I = 500; I < V->GetCount(); I += 1301) V->GetItem(I)->SetVisible(false);
          return C;
        };
        TPXCustomLineChart* Merged = Make(TPXLineChart::Create(Form.get()));
        TPXCustomLineChart* Every = Make(TEveryPieceLineChart::Create(Form.get()));
        auto A = Draw(Merged, Antialias, nullptr);
        auto B = Draw(Every, Antialias, nullptr);
        int Diff = 0, Shadowed = 0;
        for (Integer Y = 0; Y < 80; ++Y)
          for (Integer X = 0; X < 100; ++X) {
            Diff += A->GetCanvas()->GetPixel(X, Y) != B->GetCanvas()->GetPixel(X, Y);
            Shadowed += A->GetCanvas()->GetPixel(X, Y) == clGray;
          }
        EXPECT_EQ(Diff, 0) << Where;
        EXPECT_GT(Shadowed, 0) << Where;  // the shadow pass did draw
      }
}

}  // namespace
}  // namespace pxtest
