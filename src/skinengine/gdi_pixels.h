// Finished pixels to Win32: core bitmaps drawn on device contexts, and window regions made from
// the run lists core computes (ExtCreateRegion in batches).
#pragma once

#include <vector>

#include "core/image/bitmap.h"
#include "core/image/geometry.h"
#include "toolkit/gdi.h"

namespace skinengine {

// Copies the pixels (Bgr24 or Bgra32, any row order) to the DC with their top-left corner at
// (x, y). Nothing for an empty view.
void drawPixels(HDC dc, const core::BitmapRef& pixels, int x, int y);

// The union of the rectangles as a region (an empty region for none). Rectangles are handed to
// ExtCreateRegion in batches of 2000, each batch united with the result, so a large window does
// not need one huge region record. Null only when the system refuses a region.
toolkit::Region regionFromRuns(const std::vector<core::Rect>& runs);

}  // namespace skinengine
