// Anti-aliased shapes, paints and compositing in integer arithmetic.
#include "skinart/raster.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/image/blit.h"

namespace skinart {

namespace {

// The pixel range a sub-unit span [lo, hi) touches.
int floorDiv(int v, int d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }

// Converts a sub-unit span to the pixels it touches, rounding left and top down and right and
// bottom up. For example, left 24 (1.5 px) gives 1, and right 40 (2.5 px) gives floorDiv(55, 16) =
// 3, so pixels 1 and 2. floorDiv rounds towards minus infinity, so floorDiv(-1, 16) is -1 for
// shapes that reach past zero.
core::Rect pixelBounds(int left, int top, int right, int bottom)
{
    return core::Rect{floorDiv(left, kSub), floorDiv(top, kSub), floorDiv(right + kSub - 1, kSub),
                      floorDiv(bottom + kSub - 1, kSub)};
}

// Squares in 64 bits so corner and radius tests cannot overflow int.
std::int64_t sq(std::int64_t v) { return v * v; }

}  // namespace

RoundRect::RoundRect(int left, int top, int right, int bottom, int radius)
    : RoundRect(left, top, right, bottom, radius, radius, radius, radius)
{
}

RoundRect::RoundRect(int left, int top, int right, int bottom, int topLeft, int topRight,
                     int bottomRight, int bottomLeft)
    : left_(left), top_(top), right_(right), bottom_(bottom), radius_{topLeft, topRight, bottomRight, bottomLeft}
{
}

// The rectangle is half-open. At most one corner test decides the answer, the first whose corner
// square holds the point. Its quarter circle is centred at (left + r0, top + r0) and includes its
// rim: with r0 = 16, the point (left, top) gives 256 + 256 > 256, so it is out.
bool RoundRect::contains(int x, int y) const
{
    if (x < left_ || x >= right_ || y < top_ || y >= bottom_) return false;
    // Each corner: a point inside the corner's square but outside its quarter circle is out.
    const int r0 = radius_[0], r1 = radius_[1], r2 = radius_[2], r3 = radius_[3];
    if (r0 > 0 && x < left_ + r0 && y < top_ + r0)
        return sq(left_ + r0 - x) + sq(top_ + r0 - y) <= sq(r0);
    if (r1 > 0 && x >= right_ - r1 && y < top_ + r1)
        return sq(x - (right_ - r1)) + sq(top_ + r1 - y) <= sq(r1);
    if (r2 > 0 && x >= right_ - r2 && y >= bottom_ - r2)
        return sq(x - (right_ - r2)) + sq(y - (bottom_ - r2)) <= sq(r2);
    if (r3 > 0 && x < left_ + r3 && y >= bottom_ - r3)
        return sq(left_ + r3 - x) + sq(y - (bottom_ - r3)) <= sq(r3);
    return true;
}

core::Rect RoundRect::bounds() const { return pixelBounds(left_, top_, right_, bottom_); }

RoundRect RoundRect::inset(int by) const
{
    // Each radius shrinks by the same amount as the sides and is clamped at 0, so an inset of 5
    // turns radius 3 into a square corner.
    auto shrink = [by](int r) { return std::max(0, r - by); };
    return RoundRect(left_ + by, top_ + by, right_ - by, bottom_ - by, shrink(radius_[0]),
                     shrink(radius_[1]), shrink(radius_[2]), shrink(radius_[3]));
}

Ellipse::Ellipse(int centreX, int centreY, int radiusX, int radiusY)
    : cx_(centreX), cy_(centreY), rx_(radiusX), ry_(radiusY)
{
}

bool Ellipse::contains(int x, int y) const
{
    // An ellipse with a zero or negative radius contains nothing.
    if (rx_ <= 0 || ry_ <= 0) return false;
    // (dx / rx)^2 + (dy / ry)^2 <= 1, multiplied out; sub-unit values stay far below 2^31, so the
    // 64-bit products cannot overflow.
    return sq(static_cast<std::int64_t>(x - cx_) * ry_) + sq(static_cast<std::int64_t>(y - cy_) * rx_) <=
           sq(static_cast<std::int64_t>(rx_) * ry_);
}

// The box spans the centre plus and minus each radius, in sub-units.
core::Rect Ellipse::bounds() const { return pixelBounds(cx_ - rx_, cy_ - ry_, cx_ + rx_, cy_ + ry_); }

Stroke::Stroke(int x0, int y0, int x1, int y1, int halfWidth)
    : x0_(x0), y0_(y0), x1_(x1), y1_(y1), half_(halfWidth)
{
}

bool Stroke::contains(int x, int y) const
{
    // Everything is in 64 bits because the products below multiply two sub-unit differences.
    const std::int64_t dx = x1_ - x0_, dy = y1_ - y0_;
    const std::int64_t px = x - x0_, py = y - y0_;
    const std::int64_t length2 = dx * dx + dy * dy;
    // A zero-length stroke contains no point, even though its bounds are not empty.
    if (length2 == 0) return false;
    const std::int64_t along = px * dx + py * dy;  // projection times the length
    // Points that project before the start or past the end are out, which gives the flat ends.
    if (along < 0 || along > length2) return false;
    const std::int64_t across = px * dy - py * dx;  // distance times the length
    // Both sides carry the factor length squared, so the comparison needs no square root or
    // division.
    return across * across <= sq(half_) * length2;
}

core::Rect Stroke::bounds() const
{
    return pixelBounds(std::min(x0_, x1_) - half_, std::min(y0_, y1_) - half_, std::max(x0_, x1_) + half_,
                       std::max(y0_, y1_) + half_);
}

Polygon::Polygon(std::vector<Point> points) : points_(std::move(points)) {}

// Counts edge crossings of a ray from the point towards larger x; an odd count means inside.
bool Polygon::contains(int x, int y) const
{
    bool inside = false;
    const std::size_t n = points_.size();
    // j starts at the last point, so the first edge closes the polygon. With no points the loop
    // never runs and nothing is inside.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point& a = points_[i];
        const Point& b = points_[j];
        // The half-open test (above y or not) counts a vertex lying exactly on the ray's row only
        // once.
        if ((a.y > y) == (b.y > y)) continue;
        // x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), without the division.
        const std::int64_t lhs = static_cast<std::int64_t>(x - a.x) * (b.y - a.y);
        const std::int64_t rhs = static_cast<std::int64_t>(y - a.y) * (b.x - a.x);
        // Multiplying the inequality by (b.y - a.y) reverses it when that factor is negative,
        // hence the two comparisons.
        if (b.y > a.y ? lhs < rhs : lhs > rhs) inside = !inside;
    }
    return inside;
}

core::Rect Polygon::bounds() const
{
    // The extremes of the points; the largest x and y go to pixelBounds as exclusive right and
    // bottom.
    int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (const Point& p : points_) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    // An empty polygon gets a default Rect rather than the untouched INT_MAX/INT_MIN values.
    return points_.empty() ? core::Rect{} : pixelBounds(l, t, r, b);
}

bool Union::contains(int x, int y) const
{
    // True as soon as any part contains the point; with no parts it is false.
    return std::any_of(parts_.begin(), parts_.end(), [x, y](const Shape* s) { return s->contains(x, y); });
}

core::Rect Union::bounds() const
{
    // The smallest rectangle holding every part's bounds; with no parts it is a default Rect.
    core::Rect all;
    bool first = true;
    for (const Shape* s : parts_) {
        const core::Rect b = s->bounds();
        if (first) {
            all = b;
            first = false;
        } else {
            all = core::Rect{std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
                             std::max(all.bottom, b.bottom)};
        }
    }
    return all;
}

// Samples sit at sub-units 1, 3, ..., 15 inside each pixel, never on a pixel or half-pixel line. A
// shape whose right edge is at 8 takes the sample columns 1, 3, 5 and 7, so 4 of 8 columns and 32
// of 64 samples.
int coverage(const Shape& shape, int px, int py)
{
    int count = 0;
    for (int j = 0; j < kGrid; ++j) {
        const int sy = py * kSub + 2 * j + 1;
        for (int i = 0; i < kGrid; ++i)
            if (shape.contains(px * kSub + 2 * i + 1, sy)) ++count;
    }
    return count;
}

Colour mix(Colour a, Colour b, int step, int steps)
{
    // With no steps the first colour is returned unchanged.
    if (steps <= 0) return a;
    step = std::clamp(step, 0, steps);
    // Adding steps / 2 rounds to nearest: mix(0, 255, 1, 2) gives (255 + 1) / 2 = 128 per channel.
    auto channel = [&](int ca, int cb) { return (ca * (steps - step) + cb * step + steps / 2) / steps; };
    return core::rgb(channel(core::redOf(a), core::redOf(b)), channel(core::greenOf(a), core::greenOf(b)),
                     channel(core::blueOf(a), core::blueOf(b)));
}

Colour Gradient::at(int x, int y) const
{
    const int p = vertical_ ? y : x;
    // When to is not past from, the blend collapses to a hard switch at `from`.
    if (to_ <= from_) return p < from_ ? first_ : last_;
    // For example, from 0 to 10 at p = 5 gives the midpoint of first and last.
    return mix(first_, last_, p - from_, to_ - from_);
}

void setPixel(const core::BitmapRef& target, int x, int y, Colour colour)
{
    // Points outside the target are silently skipped.
    if (x < 0 || y < 0 || x >= target.width || y >= target.height) return;
    std::uint8_t* p = target.pixel(x, y);
    // The bytes are written blue, green, red, and any fourth byte is left as it was.
    p[0] = static_cast<std::uint8_t>(core::blueOf(colour));
    p[1] = static_cast<std::uint8_t>(core::greenOf(colour));
    p[2] = static_cast<std::uint8_t>(core::redOf(colour));
}

Colour getPixel(const core::BitmapRef& target, int x, int y) { return core::pixelColour(target, x, y); }

void box(const core::BitmapRef& target, int left, int top, int width, int height, Colour colour)
{
    core::fillRect(target, core::Rect{left, top, left + width, top + height}, colour);
}

void fill(const core::BitmapRef& target, const Shape& shape, const Paint& paint)
{
    // Only pixels inside both the shape's bounds and the target are visited.
    const core::Rect area = core::intersect(shape.bounds(), core::Rect{0, 0, target.width, target.height});
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const int cover = coverage(shape, x, y);
            if (cover == 0) continue;
            const Colour over = paint.at(x, y);
            // Full cover writes the paint exactly; partial cover blends the pixel already there
            // towards the paint by cover / 64, so cover 32 lands half-way.
            setPixel(target, x, y, cover == kSamples ? over : mix(getPixel(target, x, y), over, cover, kSamples));
        }
    }
}

void fill(const core::BitmapRef& target, const Shape& shape, Colour colour)
{
    fill(target, shape, Solid(colour));
}

// Clipped to the target first.
void keyOutside(const core::BitmapRef& target, const Shape& shape, const core::Rect& area)
{
    const core::Rect clipped = core::intersect(area, core::Rect{0, 0, target.width, target.height});
    for (int y = clipped.top; y < clipped.bottom; ++y)
        for (int x = clipped.left; x < clipped.right; ++x)
            if (coverage(shape, x, y) * 2 < kSamples) setPixel(target, x, y, core::kKeyColour);
}

void outlineKeyEdge(const core::BitmapRef& target, const core::Rect& area, Colour edge)
{
    const core::Rect a = core::intersect(area, core::Rect{0, 0, target.width, target.height});
    // Pixels outside the clipped area never count as key, so the area's border makes no outline on
    // its own.
    auto isKey = [&](int x, int y) {
        return x >= a.left && x < a.right && y >= a.top && y < a.bottom && getPixel(target, x, y) == core::kKeyColour;
    };
    // Edge pixels are collected before any is painted, so every neighbour test sees the picture as
    // it was before this call.
    std::vector<std::pair<int, int>> outline;
    for (int y = a.top; y < a.bottom; ++y)
        for (int x = a.left; x < a.right; ++x)
            if (!isKey(x, y) && (isKey(x - 1, y) || isKey(x + 1, y) || isKey(x, y - 1) || isKey(x, y + 1)))
                outline.emplace_back(x, y);
    for (const auto& [x, y] : outline) setPixel(target, x, y, edge);
}

core::Bitmap canvas(int width, int height, Colour colour)
{
    // Allocates the picture in Bgr24 and then fills it completely.
    core::Bitmap picture(width, height, core::PixelFormat::Bgr24);
    core::fillRect(picture.ref(), core::Rect{0, 0, width, height}, colour);
    return picture;
}

}  // namespace skinart
