// Views, opaque and magenta-key copies, fills, colour-on-colour stretching and tiling.
#include <gtest/gtest.h>

#include "core/image/blit.h"
#include "pixel_grid.h"

using namespace core;
using testing_support::gridBitmap;
using testing_support::gridColours;

namespace {
// The letters stand for the colours used in the cases below, and U is the colour every target
// starts with, so any U left in an expected row marks a pixel the copy did not touch.
const Colour R = 0x0000FF, U = 0xFF0000, Y = 0x00FFFF;  // red, blue (underneath), yellow
}

TEST(Blit, TransparentCopySkipsExactKeyOnly)
{
    // This colour differs from kKeyColour in one channel only, so it must be copied like any other
    // colour.
    const Colour nearKey = rgb(255, 1, 255);
    const Bitmap source = gridBitmap(3, 1, {R, kKeyColour, nearKey});
    struct Case {
        int x;
        std::vector<Colour> expected;
    } cases[] = {
        {1, {U, R, U, nearKey}},
        {-1, {U, nearKey, U, U}},  // clipped on the left
        {3, {U, U, U, R}},         // clipped on the right
        {9, {U, U, U, U}},
    };
    // Each case places the 3-pixel source at column x of a 4-pixel row; for example, at x = -1 the
    // first source column falls off the left edge, the key lands on column 0 and stays U, and
    // nearKey lands on column 1.
    for (const Case& c : cases) {
        for (PixelFormat format : {PixelFormat::Bgr24, PixelFormat::Bgra32}) {
            // A bottom-up target in both formats must give the same colours, so row order and
            // pixel size do not change which pixels are skipped.
            Bitmap target = gridBitmap(4, 1, {U, U, U, U}, format, RowOrder::BottomUp);
            copyTransparent(source.ref(), target.ref(), c.x, 0);
            EXPECT_EQ(gridColours(target), c.expected) << c.x;
        }
    }
    // Another key colour works the same way.
    Bitmap target = gridBitmap(3, 1, {U, U, U});
    // With R given as the key, R is the colour skipped and kKeyColour is copied as a plain colour.
    copyTransparent(source.ref(), target.ref(), 0, 0, R);
    EXPECT_EQ(gridColours(target), (std::vector<Colour>{U, kKeyColour, nearKey}));
}

TEST(Blit, ViewsCopiesAndFillsClip)
{
    const Bitmap picture = gridBitmap(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, PixelFormat::Bgr24, RowOrder::BottomUp);
    // The rectangle is clipped to the 3 x 3 picture, which leaves columns 1-2 and rows 1-2, so the
    // view holds 5, 6, 8 and 9.
    EXPECT_EQ(gridColours(subView(picture.ref(), Rect{1, 1, 5, 5})), (std::vector<Colour>{5, 6, 8, 9}));
    EXPECT_TRUE(subView(picture.ref(), Rect{3, 0, 5, 3}).empty());
    EXPECT_TRUE(subView(picture.ref(), Rect{2, 2, 1, 1}).empty());

    Bitmap target = gridBitmap(2, 2, {0, 0, 0, 0}, PixelFormat::Bgra32);
    // At offset (-1, -2), source pixel (1, 2) lands on (0, 0), so only 8 and 9 arrive and the
    // second target row keeps 0.
    copyPixels(picture.ref(), target.ref(), -1, -2);
    EXPECT_EQ(gridColours(target), (std::vector<Colour>{8, 9, 0, 0}));

    // Clipped to the 2 x 2 target, only column 1 of both rows is filled.
    fillRect(target.ref(), Rect{1, -5, 7, 7}, Y);
    EXPECT_EQ(gridColours(target), (std::vector<Colour>{8, Y, 0, Y}));
    fillRect(target.ref(), Rect{1, 1, 0, 2}, R);  // inverted: nothing
    EXPECT_EQ(gridColours(target), (std::vector<Colour>{8, Y, 0, Y}));

    // Bgra32 to Bgra32 carries the fourth byte; other pairs leave it alone.
    Bitmap wide = gridBitmap(1, 1, {1}, PixelFormat::Bgra32);
    wide.ref().pixel(0, 0)[3] = 0x7F;
    Bitmap other(1, 1, PixelFormat::Bgra32);
    copyPixels(wide.ref(), other.ref(), 0, 0);
    EXPECT_EQ(other.ref().pixel(0, 0)[3], 0x7F);
}

TEST(Blit, StretchSamplesUnderPixelCentres)
{
    const Bitmap four = gridBitmap(4, 1, {1, 2, 3, 4});
    struct Case {
        int width;
        std::vector<Colour> expected;
    } cases[] = {
        {2, {2, 4}},                    // every second column dropped
        {1, {3}},
        {4, {1, 2, 3, 4}},              // same size is a copy
        {8, {1, 1, 2, 2, 3, 3, 4, 4}},  // every column doubled
        {6, {1, 2, 2, 3, 4, 4}},
    };
    // Each target column takes the source column under its centre; for width 6, centres map to
    // 0.33, 1, 1.67, 2.33, 3 and 3.67, which give 1, 2, 2, 3, 4, 4.
    for (const Case& c : cases) {
        Bitmap target(c.width, 1);
        stretchPixels(four.ref(), target.ref());
        EXPECT_EQ(gridColours(target), c.expected) << c.width;
    }
    // Rows follow the same rule.
    Bitmap tall(1, 4, PixelFormat::Bgra32, RowOrder::BottomUp);
    stretchPixels(gridBitmap(1, 2, {5, 6}).ref(), tall.ref());
    EXPECT_EQ(gridColours(tall), (std::vector<Colour>{5, 5, 6, 6}));
}

TEST(Blit, TileRepeatsFromTheTopLeft)
{
    const Bitmap tile = gridBitmap(2, 2, {1, 2, 3, 4});
    Bitmap target(5, 3);
    // Tile column x mod 2 and row y mod 2 fill each target pixel, so the partial fifth column and
    // third row repeat the tile's first column and row.
    tilePixels(tile.ref(), target.ref());
    EXPECT_EQ(gridColours(target), (std::vector<Colour>{1, 2, 1, 2, 1,
                                                        3, 4, 3, 4, 3,
                                                        1, 2, 1, 2, 1}));
}
