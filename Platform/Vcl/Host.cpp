/*
 * Feeds simulated input to a form and copies its cairo surface out as colours, surfaces or PNG
 * files. Mouse buttons are remembered in FButtons between calls, and Shift merges them into the
 * state sent with mouse, wheel and key input, so a press needs its matching release. Pixel and
 * Snapshot do not call ProcessPaints themselves, while SavePNG does so before it takes its
 * snapshot.
 */
#include "Platform/Vcl/Host.h"

#include "Platform/Vcl/ExtCtrls.h"

namespace px {

static const TShiftState KeyMask{TShiftStateItem::ssShift, TShiftStateItem::ssAlt, TShiftStateItem::ssCtrl};

// FForm is read from FOwnedForm, so FOwnedForm must stay declared before it in the class.
THeadlessHost::THeadlessHost(Integer ClientWidth, Integer ClientHeight)
    : FOwnedForm(TForm::Create(nullptr)), FForm(FOwnedForm.get()) {
  FForm->SetBounds(0, 0, ClientWidth, ClientHeight);
}

THeadlessHost::THeadlessHost(TCustomForm* Form) : FForm(Form) {
  if (!Form) throw EArgumentException("The host needs a form");
}

THeadlessHost::~THeadlessHost() = default;

// Button flags in Keys are masked out, so only FButtons can report them: ssShift plus ssLeft with
// no button held gives just ssShift.
TShiftState THeadlessHost::Shift(TShiftState Keys) const { return (Keys * KeyMask) + FButtons; }

TColor THeadlessHost::Pixel(Integer X, Integer Y) {
  cairo_surface_t* S = FForm->GetSurface();
  if (X < 0 || Y < 0 || X >= cairo_image_surface_get_width(S) || Y >= cairo_image_surface_get_height(S)) return clNone;
  cairo_surface_flush(S);
  const unsigned char* Row = cairo_image_surface_get_data(S) + static_cast<size_t>(Y) * cairo_image_surface_get_stride(S);
  uint32_t V = reinterpret_cast<const uint32_t*>(Row)[X];  // premultiplied 0xAARRGGBB
  // Red and blue trade places: 0xFF102030 becomes 0x00302010.
  return static_cast<TColor>(((V >> 16) & 0xFF) | (V & 0xFF00) | ((V & 0xFF) << 16));
}

cairo_surface_t* THeadlessHost::Snapshot() {
  cairo_surface_t* Src = FForm->GetSurface();
  Integer W = cairo_image_surface_get_width(Src), H = cairo_image_surface_get_height(Src);
  cairo_surface_t* Out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* Cr = cairo_create(Out);
  cairo_set_source_surface(Cr, Src, 0, 0);
  cairo_set_operator(Cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(Cr);
  cairo_destroy(Cr);
  // Hints lie above every form: paint those that overlap this one.
  TPoint O = FForm->GetClientOrigin();
  // A hint at screen (110, 60) over a client origin of (100, 50) is painted at (10, 10).
  for (THintWindow* Hint : Screen()->GetHintWindows())
    TCustomForm::PaintTree(Hint, Out, TPoint(Hint->GetLeft() - O.X, Hint->GetTop() - O.Y), TRect(0, 0, W, H));
  cairo_surface_flush(Out);
  return Out;
}

void THeadlessHost::SavePNG(const String& FileName) {
  ProcessPaints();
  cairo_surface_t* S = Snapshot();
  cairo_status_t St = cairo_surface_write_to_png(S, FileName.c_str());
  // Freed before the throw so that a failed write does not leak it.
  cairo_surface_destroy(S);
  if (St != CAIRO_STATUS_SUCCESS) throw EWriteError("Cannot write " + FileName + ": " + cairo_status_to_string(St));
}

void THeadlessHost::MouseDown(TMouseButton Button, TPoint P, TShiftState Keys) {
  FButtons.Include(ButtonShift(Button));
  FForm->HandleMouseDown(Button, Shift(Keys), P);
}

void THeadlessHost::MouseMove(TPoint P, TShiftState Keys) { FForm->HandleMouseMove(Shift(Keys), P); }

void THeadlessHost::MouseUp(TMouseButton Button, TPoint P, TShiftState Keys) {
  FButtons.Exclude(ButtonShift(Button));
  FForm->HandleMouseUp(Button, Shift(Keys), P);
}

void THeadlessHost::Click(TPoint P, TShiftState Keys, TMouseButton Button) {
  MouseDown(Button, P, Keys);
  MouseUp(Button, P, Keys);
}

void THeadlessHost::DblClick(TPoint P, TShiftState Keys) {
  Click(P, Keys);
  // MouseDown cannot carry ssDouble, because Shift masks it out of Keys, so this press records the
  // button itself and goes straight to the form.
  FButtons.Include(TShiftStateItem::ssLeft);
  FForm->HandleMouseDown(TMouseButton::mbLeft, Shift(Keys) + TShiftStateItem::ssDouble, P);
  MouseUp(TMouseButton::mbLeft, P, Keys);
}

void THeadlessHost::MouseLeave() { FForm->HandleMouseLeave(); }

bool THeadlessHost::MouseWheel(Integer WheelDelta, TPoint P, TShiftState Keys) {
  return FForm->HandleMouseWheel(Shift(Keys), WheelDelta, P);
}

void THeadlessHost::KeyPress(Word Key, TShiftState Keys, char32_t Char) {
  FForm->HandleKey(Key, Shift(Keys), Char);
}

}  // namespace px
