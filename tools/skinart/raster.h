// Anti-aliased shapes for the artwork generators: coverage by fixed supersampling, paints and
// compositing onto a core::Bitmap.
//
// Guarantees:
// - Everything is integer arithmetic, so a picture comes out byte for byte the same on every
//   machine and compiler. Shape coordinates are in sixteenths of a pixel (kSub per pixel, pixel
//   x spanning [16x, 16x + 16)); `at(3.5)` turns a literal into that unit exactly.
// - Coverage is counted on a fixed grid of 8 x 8 samples per pixel (kSamples in all), taken at
//   the odd sixteenths, so a shape edge that lies on a whole or half pixel is crisp.
// - Compositing mixes per channel as (paint * cover + under * (kSamples - cover) + kSamples / 2)
//   / kSamples, truncated: full cover gives the paint, no cover leaves the pixel alone.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/image/bitmap.h"
#include "core/image/colour.h"
#include "core/image/geometry.h"

namespace skinart {

using core::Colour;

constexpr int kSub = 16;               // sub-units per pixel
constexpr int kGrid = 8;               // samples per pixel along each axis
constexpr int kSamples = kGrid * kGrid;

// A coordinate in sub-units. Only for literals that are exact multiples of 1/16.
constexpr int at(double pixels)
{
    return static_cast<int>(pixels * kSub + (pixels >= 0 ? 0.5 : -0.5));
}

// A region of the plane, asked point by point (points in sub-units).
class Shape {
public:
    virtual ~Shape() = default;
    virtual bool contains(int x, int y) const = 0;
    // Pixels outside this rectangle hold no part of the shape.
    virtual core::Rect bounds() const = 0;
};

// An axis-aligned rectangle with a circular radius at each corner (0 for a square corner).
class RoundRect final : public Shape {
public:
    RoundRect(int left, int top, int right, int bottom, int radius);
    RoundRect(int left, int top, int right, int bottom, int topLeft, int topRight,
              int bottomRight, int bottomLeft);
    bool contains(int x, int y) const override;
    core::Rect bounds() const override;
    // The same shape moved inwards by `by` on every side, radii shrunk alike (never below 0).
    RoundRect inset(int by) const;

private:
    int left_, top_, right_, bottom_;
    int radius_[4];  // top-left, top-right, bottom-right, bottom-left
};

class Ellipse final : public Shape {
public:
    Ellipse(int centreX, int centreY, int radiusX, int radiusY);
    bool contains(int x, int y) const override;
    core::Rect bounds() const override;

private:
    int cx_, cy_, rx_, ry_;
};

// A straight stroke of the given half width between two points, with flat ends.
class Stroke final : public Shape {
public:
    Stroke(int x0, int y0, int x1, int y1, int halfWidth);
    bool contains(int x, int y) const override;
    core::Rect bounds() const override;

private:
    int x0_, y0_, x1_, y1_, half_;
};

// A closed polygon, filled by the even-odd rule.
class Polygon final : public Shape {
public:
    struct Point {
        int x;
        int y;
    };
    explicit Polygon(std::vector<Point> points);
    bool contains(int x, int y) const override;
    core::Rect bounds() const override;

private:
    std::vector<Point> points_;
};

// Points of `outer` that are not in `inner`: outlines and rings. Neither is owned.
class Difference final : public Shape {
public:
    Difference(const Shape& outer, const Shape& inner) : outer_(outer), inner_(inner) {}
    bool contains(int x, int y) const override { return outer_.contains(x, y) && !inner_.contains(x, y); }
    core::Rect bounds() const override { return outer_.bounds(); }

private:
    const Shape& outer_;
    const Shape& inner_;
};

// Points in any of the parts. The parts are not owned.
class Union final : public Shape {
public:
    explicit Union(std::vector<const Shape*> parts) : parts_(std::move(parts)) {}
    bool contains(int x, int y) const override;
    core::Rect bounds() const override;

private:
    std::vector<const Shape*> parts_;
};

// How many of a pixel's kSamples samples lie in the shape.
int coverage(const Shape& shape, int px, int py);

// The colour a paint gives a pixel.
class Paint {
public:
    virtual ~Paint() = default;
    virtual Colour at(int x, int y) const = 0;
};

class Solid final : public Paint {
public:
    explicit Solid(Colour colour) : colour_(colour) {}
    Colour at(int, int) const override { return colour_; }

private:
    Colour colour_;
};

// A linear blend from `first` at row (or column) `from` to `last` at row `to`, each end included;
// rows before `from` take `first` and rows after `to` take `last`.
class Gradient final : public Paint {
public:
    Gradient(Colour first, Colour last, int from, int to, bool vertical = true)
        : first_(first), last_(last), from_(from), to_(to), vertical_(vertical) {}
    Colour at(int x, int y) const override;

private:
    Colour first_, last_;
    int from_, to_;
    bool vertical_;
};

// Any function of (x, y) as a paint.
template <class F>
class PaintFn final : public Paint {
public:
    explicit PaintFn(F f) : f_(std::move(f)) {}
    Colour at(int x, int y) const override { return f_(x, y); }

private:
    F f_;
};

// Step `step` of `steps` from a to b, per channel rounded to nearest (steps >= 1).
Colour mix(Colour a, Colour b, int step, int steps);
// a with `percent` of b mixed in.
inline Colour tint(Colour a, Colour b, int percent) { return mix(a, b, percent, 100); }

// Composites the shape, coloured by the paint, over the target (clipped to it).
void fill(const core::BitmapRef& target, const Shape& shape, const Paint& paint);
void fill(const core::BitmapRef& target, const Shape& shape, Colour colour);

// Sets every pixel of `area` that the shape covers less than half to the key colour, so the
// picture is transparent there and its edge follows the shape.
void keyOutside(const core::BitmapRef& target, const Shape& shape, const core::Rect& area);

// Gives every pixel of `area` that is not the key colour but has a key-coloured neighbour
// (left, right, above or below, inside the area) the colour `edge`. After keyOutside this draws
// a hard one-pixel outline along the cut, so a window's outer line stays unbroken where its
// shape is cut out of the screen without anti-aliasing.
void outlineKeyEdge(const core::BitmapRef& target, const core::Rect& area, Colour edge);

// Plain pixel access for pixel-exact details.
void setPixel(const core::BitmapRef& target, int x, int y, Colour colour);
Colour getPixel(const core::BitmapRef& target, int x, int y);
// Fills a whole-pixel rectangle (clipped), like core::fillRect but taking left/top/width/height.
void box(const core::BitmapRef& target, int left, int top, int width, int height, Colour colour);

// A new Bgr24 top-down picture filled with one colour.
core::Bitmap canvas(int width, int height, Colour colour);

}  // namespace skinart
