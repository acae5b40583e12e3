/*
 * Hands out one shared style object, built on the first call.
 */
#include "Platform/Vcl/Themes.h"

namespace px {

TCustomStyleServices* StyleServices() {
  static TCustomStyleServices S;
  return &S;
}

}  // namespace px
