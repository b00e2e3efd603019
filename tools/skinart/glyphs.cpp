// Window glyphs and arrows.
#include "skinart/glyphs.h"

#include "skinart/raster.h"

namespace skinart {

namespace {

// A one-pixel window outline whose top edge is `top` pixels thick.
void windowOutline(const core::BitmapRef& target, int x, int y, int w, int h, int top, core::Colour ink)
{
    box(target, x, y, w, top, ink);
    box(target, x, y + h - 1, w, 1, ink);
    box(target, x, y, 1, h, ink);
    box(target, x + w - 1, y, 1, h, ink);
}

}  // namespace

void drawWindowGlyph(const core::BitmapRef& target, WindowGlyph glyph, int x, int y, int size, core::Colour ink,
                     core::Colour paper, bool bold, bool smooth)
{
    const int top = bold ? 2 : 1;
    switch (glyph) {
    case WindowGlyph::Close: {
        if (!bold) {
            // Small crosses stay sharp as plain pixel diagonals.
            for (int i = 0; i < size; ++i) {
                box(target, x + i, y + i, 1, 1, ink);
                box(target, x + size - 1 - i, y + i, 1, 1, ink);
            }
            break;
        }
        if (!smooth) {
            // Two-pixel diagonals over size - 1 columns and size - 2 rows, centred in the box;
            // they cross in a three-pixel waist.
            const int w = size - 1, h = size - 2;
            for (int i = 0; i < h; ++i) {
                box(target, x + i, y + 1 + i, 2, 1, ink);
                box(target, x + w - 2 - i, y + 1 + i, 2, 1, ink);
            }
            break;
        }
        // Ends pulled in so the flat stroke ends stay inside the box.
        const int half = at(1.0), in = at(0.75);
        const int x0 = x * kSub + in, y0 = y * kSub + in;
        const int x1 = (x + size) * kSub - in, y1 = (y + size) * kSub - in;
        const Stroke down(x0, y0, x1, y1, half);
        const Stroke up(x0, y1, x1, y0, half);
        fill(target, Union({&down, &up}), ink);
        break;
    }
    case WindowGlyph::Maximise:
        windowOutline(target, x, y, size, size, top, ink);
        break;
    case WindowGlyph::Minimise:
        box(target, x + 1, y + size - top - (bold ? 1 : 0), size - 2, top, ink);
        break;
    case WindowGlyph::Restore: {
        // Two windows, the back one up and right of the front one.
        const int shift = size >= 8 ? 3 : 2;
        const int w = size - shift;
        windowOutline(target, x + shift, y, w, w, top, ink);
        box(target, x, y + shift, w, w, paper);
        windowOutline(target, x, y + shift, w, w, top, ink);
        break;
    }
    }
}

void drawArrow(const core::BitmapRef& target, Arrow direction, int x, int y, int width, int height, int length,
               core::Colour ink)
{
    const int base = 2 * length - 1;
    const bool vertical = direction == Arrow::Up || direction == Arrow::Down;
    const int alongBox = vertical ? height : width;
    const int acrossBox = vertical ? width : height;
    const int along0 = (alongBox - length) / 2;
    const int across0 = (acrossBox - base) / 2;
    for (int i = 0; i < length; ++i) {
        // Row i counted from the point: 2i + 1 pixels wide.
        const int step = (direction == Arrow::Down || direction == Arrow::Right) ? length - 1 - i : i;
        const int a = along0 + step;
        const int from = across0 + (length - 1 - i);
        const int span = 2 * i + 1;
        if (vertical)
            box(target, x + from, y + a, span, 1, ink);
        else
            box(target, x + a, y + from, 1, span, ink);
    }
}

}  // namespace skinart
