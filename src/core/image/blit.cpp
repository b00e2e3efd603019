// Clipped blits, fills, stretching and tiling over Bgr24/Bgra32 views.
#include "core/image/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace core {

namespace {

// Copies `count` pixels, converting between 3 and 4 bytes per pixel where needed.
void copyRun(const std::uint8_t* s, PixelFormat sf, std::uint8_t* d, PixelFormat df, int count)
{
    // With equal formats the run is one memcpy, including the fourth byte. When converting, only
    // three bytes are written, so a Bgra32 target keeps its own fourth byte.
    if (sf == df) {
        std::memcpy(d, s, static_cast<std::size_t>(count) * bytesPerPixel(sf));
        return;
    }
    const int sb = bytesPerPixel(sf), db = bytesPerPixel(df);
    for (int i = 0; i < count; ++i, s += sb, d += db) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
    }
}

void copyPixel(const std::uint8_t* s, PixelFormat sf, std::uint8_t* d, PixelFormat df)
{
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
    // The fourth byte is written only between two Bgra32 views.
    if (sf == PixelFormat::Bgra32 && df == PixelFormat::Bgra32) d[3] = s[3];
}

Rect bounds(const BitmapRef& image) { return Rect{0, 0, image.width, image.height}; }

// The target area a source placed at (x, y) covers, clipped to the target, plus the source
// offset of its first pixel.
struct Placement {
    Rect area;
    int sx = 0;
    int sy = 0;
};

Placement place(const BitmapRef& source, const BitmapRef& target, int x, int y)
{
    // 64-bit corners: a far-off position plus a width could pass the int range.
    auto clampInt = [](long long v) {
        // Corners are held to the int range so the Rect fields cannot wrap.
        return static_cast<int>(std::clamp<long long>(v, -0x7FFFFFFF, 0x7FFFFFFF));
    };
    Rect placed{x, y, clampInt(static_cast<long long>(x) + source.width),
                clampInt(static_cast<long long>(y) + source.height)};
    Placement p;
    p.area = intersect(placed, bounds(target));
    // Where the placement starts left of or above the target, the offset skips the clipped source
    // part. For example, x = -3 clips to area.left 0, so sx = 3.
    p.sx = p.area.left - x;
    p.sy = p.area.top - y;
    return p;
}

}  // namespace

BitmapRef subView(const BitmapRef& image, const Rect& area)
{
    Rect inside = intersect(area, bounds(image));
    // The view keeps the image's stride and format, even a negative stride. Only row0 moves to the
    // clipped corner.
    if (image.empty() || inside.empty()) return BitmapRef{};
    BitmapRef view = image;
    view.row0 = image.pixel(inside.left, inside.top);
    view.width = inside.width();
    view.height = inside.height();
    return view;
}

void copyPixels(const BitmapRef& source, const BitmapRef& target, int x, int y)
{
    if (source.empty() || target.empty()) return;
    Placement p = place(source, target, x, y);
    if (p.area.empty()) return;
    for (int row = 0; row < p.area.height(); ++row)
        copyRun(source.pixel(p.sx, p.sy + row), source.format, target.pixel(p.area.left, p.area.top + row),
                target.format, p.area.width());
}

void copyTransparent(const BitmapRef& source, const BitmapRef& target, int x, int y, Colour key)
{
    if (source.empty() || target.empty()) return;
    Placement p = place(source, target, x, y);
    if (p.area.empty()) return;
    // The key is split into bytes once, outside the pixel loop.
    const auto kb = static_cast<std::uint8_t>(blueOf(key));
    const auto kg = static_cast<std::uint8_t>(greenOf(key));
    const auto kr = static_cast<std::uint8_t>(redOf(key));
    const int sb = bytesPerPixel(source.format), db = bytesPerPixel(target.format);
    for (int row = 0; row < p.area.height(); ++row) {
        const std::uint8_t* s = source.pixel(p.sx, p.sy + row);
        std::uint8_t* d = target.pixel(p.area.left, p.area.top + row);
        for (int i = 0; i < p.area.width(); ++i, s += sb, d += db)
            if (s[0] != kb || s[1] != kg || s[2] != kr) copyPixel(s, source.format, d, target.format);
    }
}

void fillRect(const BitmapRef& target, const Rect& area, Colour colour)
{
    Rect inside = intersect(area, bounds(target));
    if (target.empty() || inside.empty()) return;
    const int db = bytesPerPixel(target.format);
    for (int y = inside.top; y < inside.bottom; ++y) {
        std::uint8_t* d = target.pixel(inside.left, y);
        for (int x = inside.left; x < inside.right; ++x, d += db) {
            // A Bgra32 target's fourth byte is left untouched.
            d[0] = static_cast<std::uint8_t>(blueOf(colour));
            d[1] = static_cast<std::uint8_t>(greenOf(colour));
            d[2] = static_cast<std::uint8_t>(redOf(colour));
        }
    }
}

void stretchPixels(const BitmapRef& source, const BitmapRef& target)
{
    if (source.empty() || target.empty()) return;
    // Source column of each target column: the one under the target pixel's centre,
    // floor((2x + 1) * sw / (2 * tw)), in 64 bits because the product can pass 2^31.
    std::vector<int> columns(static_cast<std::size_t>(target.width));
    // For example, source width 3 and target width 5 give columns 0, 0, 1, 2, 2. Since 2x + 1 < 2
    // * tw, the column is always below the source width.
    for (int x = 0; x < target.width; ++x)
        columns[static_cast<std::size_t>(x)] = static_cast<int>(
            (2 * static_cast<std::int64_t>(x) + 1) * source.width / (2 * static_cast<std::int64_t>(target.width)));
    const int sb = bytesPerPixel(source.format), db = bytesPerPixel(target.format);
    for (int y = 0; y < target.height; ++y) {
        // The source row is picked by the same centre rule as the columns, once for each target
        // row.
        const int sy = static_cast<int>((2 * static_cast<std::int64_t>(y) + 1) * source.height /
                                        (2 * static_cast<std::int64_t>(target.height)));
        const std::uint8_t* s = source.row(sy);
        std::uint8_t* d = target.row(y);
        for (int x = 0; x < target.width; ++x, d += db)
            copyPixel(s + static_cast<std::ptrdiff_t>(columns[static_cast<std::size_t>(x)]) * sb, source.format, d,
                      target.format);
    }
}

void tilePixels(const BitmapRef& source, const BitmapRef& target)
{
    if (source.empty() || target.empty()) return;
    // Tiles step by the source size; copyPixels clips the last ones. A 10-wide target and a 4-wide
    // source put tiles at 0, 4 and 8, and the tile at 8 is cut to 2 columns.
    for (int y = 0; y < target.height; y += source.height)
        for (int x = 0; x < target.width; x += source.width) copyPixels(source, target, x, y);
}

}  // namespace core
