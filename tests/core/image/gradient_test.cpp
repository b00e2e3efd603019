// Gradient bands, the 16-slot cache and the clipped band fill.
#include <gtest/gtest.h>

#include "core/error.h"
#include "core/image/blit.h"
#include "core/image/gradient.h"
#include "pixel_grid.h"

using namespace core;
using testing_support::gridColours;

TEST(Gradient, BandColours)
{
    GradientCache cache;
    struct Case {
        int count;
        Colour start, end;
        std::vector<Colour> expected;
    } cases[] = {
        {1, rgb(0, 0, 0), rgb(255, 255, 255), {rgb(127, 127, 127)}},  // midpoint, truncated
        {1, rgb(255, 0, 0), rgb(0, 0, 0), {rgb(128, 0, 0)}},          // 255 - 127: toward zero
        {2, rgb(1, 2, 3), rgb(4, 5, 6), {rgb(1, 2, 3), rgb(4, 5, 6)}},
        // 127.5 rounds away from zero either way: up going up, down going down.
        {3, rgb(0, 255, 0), rgb(255, 0, 0), {rgb(0, 255, 0), rgb(128, 127, 0), rgb(255, 0, 0)}},
        {4, rgb(0, 0, 10), rgb(0, 0, 0), {rgb(0, 0, 10), rgb(0, 0, 7), rgb(0, 0, 3), rgb(0, 0, 0)}},
    };
    for (const Case& c : cases) EXPECT_EQ(cache.GetGradient(c.count, c.start, c.end), c.expected) << c.count;

    const Colour white = 0xFFFFFF, dark = rgb(64, 131, 185);
    const std::vector<Colour>& forty = cache.GetGradient(40, white, dark);
    ASSERT_EQ(forty.size(), 40u);
    EXPECT_EQ(forty.front(), white);
    EXPECT_EQ(forty.back(), dark);
    for (std::size_t i = 1; i < forty.size(); ++i) EXPECT_LE(redOf(forty[i]), redOf(forty[i - 1]));

    EXPECT_THROW(cache.GetGradient(0, white, dark), Error);
}

TEST(Gradient, CacheReusesSlotsRoundRobin)
{
    GradientCache cache;
    const std::vector<Colour>* first = &cache.GetGradient(40, 0xFFFFFF, 0x102030);
    EXPECT_EQ(&cache.GetGradient(40, 0xFFFFFF, 0x102030), first);
    const std::vector<Colour>* single = &cache.GetGradient(1, 0, 0xFFFFFF);  // found again despite its midpoint
    EXPECT_EQ(&cache.GetGradient(1, 0, 0xFFFFFF), single);
    EXPECT_NE(&cache.GetGradient(41, 0xFFFFFF, 0x102030), first);  // another count is another gradient

    for (int i = 0; i < 13; ++i) cache.GetGradient(10, 0, static_cast<Colour>(i));  // slots 3..15
    EXPECT_EQ(&cache.GetGradient(40, 0xFFFFFF, 0x102030), first);   // hits do not advance the counter
    cache.GetGradient(10, 0, 0x999999);                             // 17th miss refills slot 0
    const std::vector<Colour>& again = cache.GetGradient(40, 0xFFFFFF, 0x102030);
    EXPECT_NE(&again, first);
    EXPECT_EQ(again.front(), 0xFFFFFFu);
    EXPECT_EQ(again.back(), 0x102030u);
}

namespace {

const Colour kUntouched = 0x00FF00;

Bitmap canvas(int width, int height, PixelFormat format = PixelFormat::Bgr24)
{
    Bitmap b(width, height, format, RowOrder::BottomUp);
    fillRect(b.ref(), Rect{0, 0, width, height}, kUntouched);
    return b;
}

}  // namespace

TEST(Gradient, FillPaintsBandsInsideTheClipOnly)
{
    const SystemColours& sys = classicSystemColours();
    const Colour a = rgb(0, 0, 0), z = rgb(30, 60, 90);
    const Colour b1 = rgb(10, 20, 30), b2 = rgb(20, 40, 60);  // bands of a 4-band gradient a..z

    Bitmap whole = canvas(2, 4);
    GradientFill(whole.ref(), Rect{0, 0, 2, 4}, a, true, z, sys);
    EXPECT_EQ(gridColours(whole), (std::vector<Colour>{a, a, b1, b1, b2, b2, z, z}));

    // The upper half clipped away: painting starts at row 2 with row 2's colour.
    Bitmap lower = canvas(2, 4);
    GradientFill(lower.ref(), Rect{0, 0, 2, 4}, a, true, z, Rect{0, 2, 2, 4}, sys);
    EXPECT_EQ(gridColours(lower), (std::vector<Colour>{kUntouched, kUntouched, kUntouched, kUntouched, b2, b2, z, z}));

    // Horizontal, clipped on the right and to one row, rectangle starting left of the target.
    Bitmap across = canvas(3, 2, PixelFormat::Bgra32);
    GradientFill(across.ref(), Rect{-1, 0, 3, 2}, a, false, z, Rect{0, 1, 2, 2}, sys);
    EXPECT_EQ(gridColours(across), (std::vector<Colour>{kUntouched, kUntouched, kUntouched, b1, b2, kUntouched}));

    // System colours are resolved before the bands are computed.
    Bitmap face = canvas(1, 2);
    GradientFill(face.ref(), Rect{0, 0, 1, 2}, systemColourRef(syscolour::ButtonFace), true, 0xFFFFFF, sys);
    EXPECT_EQ(gridColours(face), (std::vector<Colour>{rgb(212, 208, 200), 0xFFFFFF}));

    // Nothing visible, or nothing to paint.
    Bitmap still = canvas(2, 2);
    GradientFill(still.ref(), Rect{0, 0, 2, 2}, a, true, z, Rect{5, 5, 9, 9}, sys);
    GradientFill(still.ref(), Rect{0, 2, 2, 0}, a, true, z, sys);
    GradientFill(still.ref(), Rect{3, 0, 6, 2}, a, false, z, sys);
    EXPECT_EQ(gridColours(still), std::vector<Colour>(4, kUntouched));
}

TEST(Gradient, HugeRectangleShowsTheSameBandsWithoutCachingThem)
{
    // 200004 bands, of which rows 100000..100003 are inside the target.
    const Colour a = 0x000000, z = 0xFFFFFF;
    Bitmap b = canvas(1, 4);
    GradientFill(b.ref(), Rect{0, -100000, 1, 100004}, a, true, z, classicSystemColours());
    GradientCache reference;
    const std::vector<Colour>& bands = reference.GetGradient(200004, a, z);
    EXPECT_EQ(gridColours(b), (std::vector<Colour>(bands.begin() + 100000, bands.begin() + 100004)));
}
