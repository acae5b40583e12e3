// PNG decoding for TBitmap, straight through libpng so that its limits apply: a small file costs
// small memory whatever its chunks declare.
#pragma once

#include <cairo.h>

#include <cstddef>

#include "Platform/Rtl/Types.h"

namespace px {

// The most a single chunk may make libpng allocate (palettes, transparency; the ancillary chunks
// this decoder does not use are skipped without being read).
constexpr size_t MaxPngChunkBytes = 1 << 20;

// Decodes a whole PNG file into a new ARGB32 surface (premultiplied, as cairo keeps it), the
// caller's to destroy. HasAlpha tells whether the file has an alpha channel or transparency.
// The size must have been checked (CheckPngHeader); malformed data raises EInvalidGraphic.
cairo_surface_t* DecodePng(const Byte* Data, size_t Size, bool& HasAlpha);

}  // namespace px
