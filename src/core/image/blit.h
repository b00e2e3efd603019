// Pixel blits between bitmaps: views of a part, opaque and magenta-key copies, solid fills,
// colour-on-colour stretching and tiling.
//
// Every routine clips to both bitmaps, so any position is safe, and accepts Bgr24 and Bgra32 on
// either side: blue, green and red are copied, the fourth byte only from Bgra32 to Bgra32.
// Source and target must not share pixels.
#pragma once

#include "core/image/bitmap.h"
#include "core/image/colour.h"
#include "core/image/geometry.h"

namespace core {

// The part of `image` inside `area`, clipped to the image; an empty view when nothing is left.
BitmapRef subView(const BitmapRef& image, const Rect& area);

// Copies the whole source with its top-left corner at (x, y) of the target.
void copyPixels(const BitmapRef& source, const BitmapRef& target, int x, int y);

// Like copyPixels, but source pixels of exactly the key colour are skipped, so what lies under
// them in the target stays. This is how an element picture with Trans = 1 is drawn.
void copyTransparent(const BitmapRef& source, const BitmapRef& target, int x, int y,
                     Colour key = kKeyColour);

// Fills `area` (clipped) with the colour's red, green and blue, taken as stored: resolve system
// colours before.
void fillRect(const BitmapRef& target, const Rect& area, Colour colour);

// Scales the whole source onto the whole target by picking, for each target pixel, the source
// pixel under its centre: rows and columns are repeated or dropped, never mixed, the way a
// colour-on-colour stretch blit does it. Nothing happens when either side is empty.
void stretchPixels(const BitmapRef& source, const BitmapRef& target);

// Repeats the source over the whole target, starting at the target's top-left corner.
void tilePixels(const BitmapRef& source, const BitmapRef& target);

}  // namespace core
