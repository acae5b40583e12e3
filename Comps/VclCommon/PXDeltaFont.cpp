/*
 * Keeps a font in step with a base font by storing differences, not results: Changed records them
 * from edits, and BaseFontChanged replays them onto the base's current settings.
 */
#include "Comps/VclCommon/PXDeltaFont.h"

#include <memory>

namespace px {

PX_IMPLEMENT_CLASS(TPXDeltaFont)

void TPXDeltaFont::SetBaseFont(TFont* Value) {
  if (Value == this) throw EInvalidOperation("A font cannot follow itself");
  FBaseFont = Value;
  BaseFontChanged();
}

void TPXDeltaFont::Changed() {
  if (FBaseFont && !FApplying) {
    // A base of 10 points and a font set to 12 store 2; a base of 14 then gives 16.
    FSizeDelta = GetSize() - FBaseFont->GetSize();
    FStyleDelta = TFontStyles::FromMask(GetStyle().Mask() ^ FBaseFont->GetStyle().Mask());
    FOwnName = GetName() == FBaseFont->GetName() ? String() : GetName();
  }
  inherited::Changed();
}

void TPXDeltaFont::BaseFontChanged() {
  if (!FBaseFont) return;
  std::unique_ptr<TFont> Target(TFont::Create());
  Target->Assign(FBaseFont);
  if (!FOwnName.empty()) Target->SetName(FOwnName);
  Target->SetSize(FBaseFont->GetSize() + FSizeDelta);
  Target->SetStyle(TFontStyles::FromMask(FBaseFont->GetStyle().Mask() ^ FStyleDelta.Mask()));
  Target->SetColor(GetColor());
  Target->SetOrientation(GetOrientation());
  if (Target->GetName() == GetName() && Target->GetHeight() == GetHeight() && Target->GetStyle() == GetStyle() &&
      Target->GetPitch() == GetPitch() && Target->GetCharset() == GetCharset())
    return;
  // Changes raised by Assign must not be recorded as new deltas, hence the flag.
  FApplying = true;
  auto Restore = Finally([this] { FApplying = false; });
  Assign(Target.get());
}

}  // namespace px
