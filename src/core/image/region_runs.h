// Bitmap to runs: the one-row rectangles of the non-transparent pixels of a picture, from which
// the Win32 side builds a window region (ExtCreateRegion in batches), so a window takes the shape
// of the magenta-keyed pixels of its border pieces.
#pragma once

#include <vector>

#include "core/image/bitmap.h"
#include "core/image/colour.h"
#include "core/image/geometry.h"

namespace core {

// A pixel is transparent when each of its red, green and blue lies between the key's channel and
// that channel + tolerance (at most 255). With the default key and tolerance that is red 255,
// green 0 or 1, blue 255: the window shape also drops pixels a hair off magenta, which the
// exact-key transparent copy would still draw.
constexpr int kRegionTolerance = 1;

// Every maximal run of non-transparent pixels of each row, top row first and left to right in a
// row, as a rectangle one pixel high, moved by (x0, y0).
std::vector<Rect> bitmapToRuns(const BitmapRef& image, int x0 = 0, int y0 = 0, Colour key = kKeyColour,
                               int tolerance = kRegionTolerance);

}  // namespace core
