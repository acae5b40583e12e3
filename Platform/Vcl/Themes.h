// Style services: this platform has no visual styles. Code that asks gets "no styles" and the
// system colours, so it takes its classic drawing path.
#pragma once

#include "Platform/Rtl/Colors.h"

namespace px {

class TCustomStyleServices {
 public:
  bool Enabled() const { return false; }
  bool Available() const { return false; }
  bool IsSystemStyle() const { return true; }
  // The colour a system colour stands for under the current style: the colour itself.
  TColor GetSystemColor(TColor Color) const { return Color; }
};

TCustomStyleServices* StyleServices();

class TStyleManager {
 public:
  static bool IsCustomStyleActive() { return false; }
};

}  // namespace px
