// Runs of non-transparent pixels, the raw material of a window region.
#include <gtest/gtest.h>

#include "core/image/region_runs.h"
#include "pixel_grid.h"

using namespace core;
using testing_support::gridBitmap;

namespace {
const Colour M = kKeyColour, X = 0x336699;
}

TEST(RegionRuns, RoundedCornerAndHoles)
{
    // A top-left corner rounded off with magenta, a hole and a transparent last row.
    const std::vector<Colour> shape = {
        M, M, X, X, X,
        M, X, X, X, X,
        X, X, X, X, X,
        X, M, X, M, X,
        M, M, M, M, M,
    };
    const std::vector<Rect> expected = {
        {12, 20, 15, 21},
        {11, 21, 15, 22},
        {10, 22, 15, 23},
        {10, 23, 11, 24}, {12, 23, 13, 24}, {14, 23, 15, 24},
    };
    for (PixelFormat format : {PixelFormat::Bgr24, PixelFormat::Bgra32})
        for (RowOrder order : {RowOrder::TopDown, RowOrder::BottomUp})
            EXPECT_EQ(bitmapToRuns(gridBitmap(5, 5, shape, format, order).ref(), 10, 20), expected);
}

TEST(RegionRuns, ToleranceOfOneAboveTheKey)
{
    // Transparent: each channel between the key's and key + 1 (clamped at 255).
    const std::vector<Colour> row = {rgb(255, 1, 255), rgb(255, 2, 255), rgb(254, 0, 255), rgb(255, 0, 254), M};
    EXPECT_EQ(bitmapToRuns(gridBitmap(5, 1, row).ref()), (std::vector<Rect>{{1, 0, 4, 1}}));
    // Tolerance 0 is the exact key.
    EXPECT_EQ(bitmapToRuns(gridBitmap(5, 1, row).ref(), 0, 0, kKeyColour, 0), (std::vector<Rect>{{0, 0, 4, 1}}));
    EXPECT_TRUE(bitmapToRuns(BitmapRef{}).empty());
    EXPECT_TRUE(bitmapToRuns(gridBitmap(2, 2, {M, M, M, M}).ref()).empty());
}
