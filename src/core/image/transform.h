// Whole-bitmap transforms of skin pictures: key colour replacement, mirror, flip and the two
// quarter turns. The skin loader uses them to derive pictures (the right-to-left combo face, the
// combo arrow), the tab and progress painters to turn pictures drawn for one orientation.
//
// They work on Bgr24 and Bgra32 alike (the fourth byte travels with its pixel) and keep the
// pixel format, except ReplaceKeyColor on an owning bitmap, which leaves it Bgr24.
#pragma once

#include "core/image/bitmap.h"
#include "core/image/colour.h"

namespace core {

// Every pixel of exactly red 255, green 0, blue 255 takes the colour's red, green and blue bytes
// as stored (a system colour reference is not resolved). The owning form first converts the
// bitmap to Bgr24.
void ReplaceKeyColor(Bitmap& bitmap, Colour colour);
void ReplaceKeyColor(const BitmapRef& bitmap, Colour colour);

// Left to right: pixel x of each row becomes pixel width - 1 - x.
void MirrorBitmap(const BitmapRef& bitmap);
inline void MirrorBitmap(Bitmap& bitmap) { MirrorBitmap(bitmap.ref()); }

// Upside down: row y becomes row height - 1 - y.
void FlipBitmap(const BitmapRef& bitmap);
inline void FlipBitmap(Bitmap& bitmap) { FlipBitmap(bitmap.ref()); }

// A quarter turn counter-clockwise: the result is height wide and width high, source pixel
// (x, y) lands at (y, width - 1 - x), the top edge becomes the left edge.
Bitmap rotatedLeft(const BitmapRef& source);
// A quarter turn clockwise: source pixel (x, y) lands at (height - 1 - y, x), the top edge
// becomes the right edge.
Bitmap rotatedRight(const BitmapRef& source);

// In place; the bitmap keeps its pixel format and row order.
void RotateLeft(Bitmap& bitmap);
void RotateRight(Bitmap& bitmap);

}  // namespace core
