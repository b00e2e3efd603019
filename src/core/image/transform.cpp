// Key colour replacement, mirror, flip and quarter turns.
#include "core/image/transform.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace core {

void ReplaceKeyColor(const BitmapRef& bitmap, Colour colour)
{
    if (bitmap.empty()) return;
    const int bpp = bytesPerPixel(bitmap.format);
    for (int y = 0; y < bitmap.height; ++y) {
        std::uint8_t* p = bitmap.row(y);
        for (int x = 0; x < bitmap.width; ++x, p += bpp) {
            // Bytes 0, 1 and 2 are blue, green and red, as the writes below show, so only pure
            // magenta matches; on Bgra32 the fourth byte is skipped by the bpp step and keeps its
            // value.
            if (p[0] == 0xFF && p[1] == 0x00 && p[2] == 0xFF) {
                p[0] = static_cast<std::uint8_t>(blueOf(colour));
                p[1] = static_cast<std::uint8_t>(greenOf(colour));
                p[2] = static_cast<std::uint8_t>(redOf(colour));
            }
        }
    }
}

void ReplaceKeyColor(Bitmap& bitmap, Colour colour)
{
    // Converting first means the view below always sees three-byte pixels, which is why the owning
    // form leaves the bitmap Bgr24.
    bitmap.convertTo(PixelFormat::Bgr24);
    ReplaceKeyColor(bitmap.ref(), colour);
}

void MirrorBitmap(const BitmapRef& bitmap)
{
    if (bitmap.empty()) return;
    const int bpp = bytesPerPixel(bitmap.format);
    for (int y = 0; y < bitmap.height; ++y) {
        std::uint8_t* left = bitmap.row(y);
        std::uint8_t* right = bitmap.pixel(bitmap.width - 1, y);
        // The two pointers meet in the middle: the centre pixel of an odd width is never touched,
        // and a 1-pixel row swaps nothing; swap_ranges moves all bpp bytes, alpha included.
        for (; left < right; left += bpp, right -= bpp) std::swap_ranges(left, left + bpp, right);
    }
}

void FlipBitmap(const BitmapRef& bitmap)
{
    if (bitmap.empty()) return;
    const auto bytes = static_cast<std::size_t>(bitmap.width) * bytesPerPixel(bitmap.format);
    // Only width x bpp bytes per row are swapped, so any row padding stays put; the middle row of
    // an odd height stays where it is.
    for (int top = 0, bottom = bitmap.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(bitmap.row(top), bitmap.row(top) + bytes, bitmap.row(bottom));
}

namespace {

enum class Turn { Left, Right };

Bitmap rotated(const BitmapRef& source, Turn turn, RowOrder order)
{
    if (source.empty()) return Bitmap{};
    // The result swaps the sides: it is source.height wide and source.width high.
    Bitmap result(source.height, source.width, source.format, order);
    BitmapRef target = result.ref();
    const int bpp = bytesPerPixel(source.format);
    for (int y = 0; y < source.height; ++y) {
        const std::uint8_t* s = source.row(y);
        for (int x = 0; x < source.width; ++x, s += bpp) {
            // Example for a 3 wide, 2 high source: pixel (0, 0) lands at (0, 2) on a left turn and
            // at (1, 0) on a right turn.
            const int tx = turn == Turn::Left ? y : source.height - 1 - y;
            const int ty = turn == Turn::Left ? source.width - 1 - x : x;
            std::memcpy(target.pixel(tx, ty), s, static_cast<std::size_t>(bpp));
        }
    }
    return result;
}

}  // namespace

// The returning forms always build a top-down result, whatever the source's row order.
Bitmap rotatedLeft(const BitmapRef& source) { return rotated(source, Turn::Left, RowOrder::TopDown); }
Bitmap rotatedRight(const BitmapRef& source) { return rotated(source, Turn::Right, RowOrder::TopDown); }

// The assignment happens only after rotated has returned, so the old pixels are read in full
// before the bitmap is replaced.
void RotateLeft(Bitmap& bitmap) { bitmap = rotated(bitmap.ref(), Turn::Left, bitmap.rowOrder()); }
void RotateRight(Bitmap& bitmap) { bitmap = rotated(bitmap.ref(), Turn::Right, bitmap.rowOrder()); }

}  // namespace core
