#include "ChartsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Platform/Vcl/VclClasses.h"

namespace pxtest {

std::unique_ptr<TForm> ReadBack(const String& Text) {
  std::unique_ptr<TForm> Back(TForm::Create(nullptr));
  ReadComponentFromText(Text, Back.get());
  return Back;
}

void FixAxes(TPXCustomChart* Chart, double Max) {
  for (TPXChartAxis* A : {Chart->GetHorizontalAxis(), Chart->GetVerticalAxis()}) {
    A->SetOptions(A->GetOptions() - TAxisOptions{TAxisOption::aoAutoMinimum, TAxisOption::aoAutoMaximum});
    A->SetMinimum(0);
    A->SetMaximum(Max);
  }
}

std::vector<TCanvasCall> Record(TPXCustomChart* Chart, const TRect& ARect) {
  std::vector<TCanvasCall> Log;
  std::unique_ptr<TCanvas> Canvas(TCanvas::Create());
  Canvas->SetRecorder(&Log);
  Chart->Draw(Canvas.get(), ARect);
  return Log;
}

std::vector<TCanvasCall> Calls(const std::vector<TCanvasCall>& Log, const String& Name) {
  std::vector<TCanvasCall> R;
  for (const TCanvasCall& C : Log)
    if (C.Name == Name) R.push_back(C);
  return R;
}

std::vector<TCanvasCall> Figures(const std::vector<TCanvasCall>& Log) {
  std::vector<TCanvasCall> R;
  for (const TCanvasCall& C : Log)
    if (C.Name == "Polyline" || C.Name == "Polygon") R.push_back(C);
  return R;
}

std::unique_ptr<TBitmap> Render(TPXCustomChart* Chart, Integer W, Integer H, const std::string& Name) {
  std::unique_ptr<TBitmap> B(TBitmap::Create());
  B->SetSize(W, H);
  B->GetCanvas()->SetAntialias(false);
  Chart->Draw(B->GetCanvas(), TRect(0, 0, W, H));
  const char* Dir = std::getenv("PX_TEST_OUTPUT");
  if (Dir && !Name.empty()) {
    std::filesystem::create_directories(Dir);
    B->SaveToFile((std::filesystem::path(Dir) / (Name + ".png")).string());
  }
  return B;
}

TColor PixelAt(TBitmap* B, Integer X, Integer Y) { return B->GetCanvas()->GetPixel(X, Y) & 0x00FFFFFF; }

std::string Text(const std::vector<TPoint>& Points) {
  std::string S;
  for (const TPoint& P : Points) S += (S.empty() ? "(" : " (") + std::to_string(P.X) + "," + std::to_string(P.Y) + ")";
  return S;
}

namespace {
class TPackageEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    RegisterVclClasses();  // image lists and forms in form files
    InitializePackage();
  }
  void TearDown() override { FinalizePackage(); }
};
const auto* const Env = ::testing::AddGlobalTestEnvironment(new TPackageEnvironment);
}  // namespace

}  // namespace pxtest
