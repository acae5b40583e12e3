// Helpers of the open-addressing hash tables: the circular-range test of backward-shift removal
// and the table exception.
#pragma once

#include "Platform/Rtl/SysUtils.h"

namespace px {

// Whether Item lies in the circular range after Bottom up to TopInc inclusive, the slots running
// on from Bottom and wrapping round: Bottom < Item <= TopInc, or, when the range wraps
// (TopInc < Bottom), Item > Bottom or Item <= TopInc. Bottom = TopInc is the empty range.
constexpr bool InCircularRange(Integer Bottom, Integer Item, Integer TopInc) {
  return Bottom <= TopInc ? Bottom < Item && Item <= TopInc : Bottom < Item || Item <= TopInc;
}

class EGHashtableError : public Exception {
 public:
  using Exception::Exception;
};

inline constexpr char STableEmpty[] = "Hash table is empty";

}  // namespace px
