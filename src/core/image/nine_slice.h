// The nine-slice piece bitmap: one frame of a skin element picture drawn at any size, with fixed
// corners, stretched edges and a tiled or stretched centre. The window frame painter draws its
// four border pieces and the caption text background with it, every control painter its
// elements.
//
// Guarantees:
// - The picture holds `frames` equal frames, side by side or (for a horizontal piece, the top and
//   bottom borders) stacked top to bottom; `frame` counts from 1. A frame count below 1 counts
//   as 1 and a frame index outside 1..frames as the nearest valid one.
// - When the target is narrower than left + right margin, both become 0 (the piece is stretched
//   without fixed ends); likewise top and bottom for a target lower than their sum.
// - Corners are copied unscaled, edges stretched along their length, the centre tiled from the
//   top-left of the source centre or stretched; stretching samples colour on colour (no mixing).
// - Nothing is read outside the chosen frame: margins larger than the frame are cut at its edge
//   and a slice with no source pixels is left as it was.
#pragma once

#include "core/image/bitmap.h"
#include "core/image/geometry.h"

namespace core {

struct PieceSource {
    BitmapRef image;            // the element's whole picture, all frames (Bgr24 or Bgra32)
    Margins margins;            // LeftWidth, TopHeight, RightWidth, BottomHeight
    bool horizontal = false;    // frames stacked top to bottom instead of side by side
    bool tiledCentre = false;   // the centre is repeated instead of stretched
    int frames = 1;
    int frame = 1;              // 1-based
};

// Draws the piece over the whole target (the target's size is the piece's size). Pixels that no
// slice covers (only possible with an empty or degenerate picture) keep their value.
void drawPiece(const PieceSource& piece, const BitmapRef& target);

// A new bitmap of width x height in the picture's pixel format, zero where no slice draws.
// Empty when either size is 0 or less.
Bitmap buildPieceBitmap(const PieceSource& piece, int width, int height);

// The rectangle of frame `frame` of `frames` in a picture of the given size, with the same rules
// for out-of-range counts as the piece builder.
Rect frameRect(int imageWidth, int imageHeight, bool horizontal, int frames, int frame);

}  // namespace core
