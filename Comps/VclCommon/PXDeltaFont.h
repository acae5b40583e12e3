// TPXDeltaFont: a font that follows a base font (a panel's font) and keeps its own differences
// from it. Face, size, style, pitch and character set come from the base with the deltas applied
// (a face of its own replaces the base's; the size is the base's plus a number of points; styles
// are toggled against the base's). Colour and orientation are always the font's own.
#pragma once

#include "Platform/Vcl/Graphics.h"

namespace px {

class TPXDeltaFont : public TFont {
  PX_CLASS(TPXDeltaFont, TFont)
 public:
  TFont* GetBaseFont() const { return FBaseFont; }
  // Starts following Value (nil: stop following) and applies it at once. The base is not owned:
  // its owner clears it here before freeing it.
  void SetBaseFont(TFont* Value);
  // Applies the base font's current settings with the deltas; the owner calls it when the base
  // has changed. Raises OnChange once when anything changed.
  void BaseFontChanged();

  Integer GetSizeDelta() const { return FSizeDelta; }
  TFontStyles GetStyleDelta() const { return FStyleDelta; }
  // The face that replaces the base's, empty when the font follows the base's face.
  const String& GetOwnName() const { return FOwnName; }

 protected:
  TPXDeltaFont() = default;
  // A change made on the font itself (not by following the base) becomes the new deltas.
  void Changed() override;

 private:
  TFont* FBaseFont = nullptr;
  bool FApplying = false;
  Integer FSizeDelta = 0;
  TFontStyles FStyleDelta;
  String FOwnName;
};

}  // namespace px
