/*
 * Draws charts to two kinds of target and reduces the results to values that tests can compare.
 * Record logs the drawing calls, which Calls and Figures then filter in their original order;
 * Render paints a bitmap, which PixelAt samples. A namespace-scope initializer hands over the
 * class registration during static initialization, before any test body runs.
 */
#include "ChartsTestSupport.h"

#include "Platform/Vcl/VclClasses.h"
#include "Support/FlatPanel.h"
#include "Support/PackageEnvironment.h"
#include "Support/TestOutput.h"

namespace pxtest {

std::unique_ptr<TForm> ReadBack(const String& Text) {
  std::unique_ptr<TForm> Back(TForm::Create(nullptr));
  ReadComponentFromText(Text, Back.get());
  return Back;
}

void FixAxes(TPXCustomChart* Chart, double Max) {
  for (TPXChartAxis* A : {Chart->GetHorizontalAxis(), Chart->GetVerticalAxis()}) FixRange(A, 0, Max);
}

std::vector<TCanvasCall> Record(TPXCustomChart* Chart, const TRect& ARect) {
  std::vector<TCanvasCall> Log;
  std::unique_ptr<TCanvas> Canvas(TCanvas::Create());
  // The canvas is given Log's address; Log is declared first, so it outlives the canvas.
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
  if (Name.empty()) return B;
  // An empty path skips saving, and the bitmap is still returned.
  if (const std::string Path = OutputPath(Name + ".png"); !Path.empty()) B->SaveToFile(Path);
  return B;
}

// The mask clears the top byte: 0x020000FF becomes 0x000000FF.
TColor PixelAt(TBitmap* B, Integer X, Integer Y) { return B->GetCanvas()->GetPixel(X, Y) & 0x00FFFFFF; }

std::string Text(const std::vector<TPoint>& Points) {
  std::string S;
  // S is empty only at the first point, so no space leads.
  for (const TPoint& P : Points) S += (S.empty() ? "(" : " (") + std::to_string(P.X) + "," + std::to_string(P.Y) + ")";
  return S;
}

namespace {
const auto* const Env = AddPackageEnvironment(RegisterVclClasses);  // image lists and forms in form files
}  // namespace

}  // namespace pxtest
