// The small glyphs shared by caption buttons, MDI buttons, the menu images and the arrow
// buttons: close, maximise, minimise, restore and the four arrows.
//
// Window glyphs are built on whole pixels (their straight edges stay crisp at every size); only
// the two strokes of the close cross are anti-aliased. Arrows are filled triangles.
#pragma once

#include "core/image/bitmap.h"
#include "core/image/colour.h"

namespace skinart {

enum class WindowGlyph { Close, Maximise, Minimise, Restore };
enum class Arrow { Left, Right, Up, Down };

// Draws the glyph in a size x size box at (x, y). `paper` fills the inside of the front window
// of the restore glyph, so the back window does not show through. `bold` makes the window tops
// two pixels thick and the cross heavier (caption size); small sizes look better without.
// Without `smooth` the bold cross is built from whole pixels too, for one-bit pictures.
void drawWindowGlyph(const core::BitmapRef& target, WindowGlyph glyph, int x, int y, int size, core::Colour ink,
                     core::Colour paper, bool bold, bool smooth = true);

// A filled triangle pointing in `direction`, `length` pixels along the point and 2 * length - 1
// across, centred in the box (x, y, width, height).
void drawArrow(const core::BitmapRef& target, Arrow direction, int x, int y, int width, int height, int length,
               core::Colour ink);

}  // namespace skinart
