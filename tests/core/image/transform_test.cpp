// Key colour replacement, mirror, flip and quarter turns: exact micro-fixtures and round trips.
#include <gtest/gtest.h>

#include "core/image/transform.h"
#include "../test_support.h"
#include "pixel_grid.h"

using namespace core;
using testing_support::gridBitmap;
using testing_support::gridColours;

namespace {

// 3 wide, 2 high, every pixel different.
const std::vector<Colour> k3x2 = {0x000001, 0x000002, 0x000003,
                                  0x000004, 0x000005, 0x000006};

}  // namespace

// Outside the anonymous namespace: GoogleTest's parameter machinery holds them in its templates.
struct TransformStorage {
    PixelFormat format;
    RowOrder order;
};

class TransformRoundTrip : public ::testing::TestWithParam<TransformStorage> {};

TEST_P(TransformRoundTrip, TwiceOrFourTimesIsIdentity)
{
    Bitmap original = testing_support::makePattern(7, 4, 3, GetParam().order).converted(GetParam().format);
    if (GetParam().format == PixelFormat::Bgra32)  // give the fourth byte something to carry
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 7; ++x) original.ref().pixel(x, y)[3] = static_cast<std::uint8_t>(x * 16 + y);

    Bitmap b = original;
    MirrorBitmap(b);
    EXPECT_FALSE(b == original);
    MirrorBitmap(b);
    EXPECT_TRUE(b == original);

    FlipBitmap(b);
    EXPECT_FALSE(b == original);
    FlipBitmap(b);
    EXPECT_TRUE(b == original);

    RotateLeft(b);
    EXPECT_EQ(b.width(), 4);
    EXPECT_EQ(b.height(), 7);
    EXPECT_EQ(b.format(), original.format());
    EXPECT_EQ(b.rowOrder(), original.rowOrder());
    RotateRight(b);
    EXPECT_TRUE(b == original);

    for (int i = 0; i < 4; ++i) RotateLeft(b);
    EXPECT_TRUE(b == original);
    for (int i = 0; i < 4; ++i) RotateRight(b);
    EXPECT_TRUE(b == original);

    // Two quarter turns either way are a mirror plus a flip.
    Bitmap half = original, turned = original;
    MirrorBitmap(half);
    FlipBitmap(half);
    RotateLeft(turned);
    RotateLeft(turned);
    EXPECT_TRUE(turned == half);
}

INSTANTIATE_TEST_SUITE_P(Storages, TransformRoundTrip,
                         ::testing::Values(TransformStorage{PixelFormat::Bgr24, RowOrder::TopDown},
                                           TransformStorage{PixelFormat::Bgr24, RowOrder::BottomUp},
                                           TransformStorage{PixelFormat::Bgra32, RowOrder::TopDown},
                                           TransformStorage{PixelFormat::Bgra32, RowOrder::BottomUp}));

TEST(Transform, ExactPixelPlaces)
{
    Bitmap b = gridBitmap(3, 2, k3x2, PixelFormat::Bgr24, RowOrder::BottomUp);
    MirrorBitmap(b);
    EXPECT_EQ(gridColours(b), (std::vector<Colour>{3, 2, 1, 6, 5, 4}));

    b = gridBitmap(3, 2, k3x2);
    FlipBitmap(b);
    EXPECT_EQ(gridColours(b), (std::vector<Colour>{4, 5, 6, 1, 2, 3}));

    // Left: (x, y) -> (y, width - 1 - x); the top row 1 2 3 becomes the left column, read upwards.
    b = gridBitmap(3, 2, k3x2);
    RotateLeft(b);
    ASSERT_EQ(b.width(), 2);
    EXPECT_EQ(gridColours(b), (std::vector<Colour>{3, 6, 2, 5, 1, 4}));

    // Right: (x, y) -> (height - 1 - y, x); the top row becomes the right column.
    b = gridBitmap(3, 2, k3x2);
    RotateRight(b);
    EXPECT_EQ(gridColours(b), (std::vector<Colour>{4, 1, 5, 2, 6, 3}));

    Bitmap empty;
    RotateLeft(empty);
    MirrorBitmap(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(Transform, ReplaceKeyColorTouchesExactMagentaOnly)
{
    const Colour nearKeys[] = {rgb(255, 1, 255), rgb(254, 0, 255), rgb(255, 0, 254)};
    Bitmap b = gridBitmap(4, 1, {kKeyColour, nearKeys[0], nearKeys[1], nearKeys[2]}, PixelFormat::Bgra32);
    // A system colour reference is written as stored: its low bytes, not the system colour.
    ReplaceKeyColor(b, 0xFF00000F);
    EXPECT_EQ(b.format(), PixelFormat::Bgr24);
    EXPECT_EQ(gridColours(b), (std::vector<Colour>{0x00000F, nearKeys[0], nearKeys[1], nearKeys[2]}));

    Bitmap c = gridBitmap(2, 2, {kKeyColour, 1, 2, kKeyColour});
    ReplaceKeyColor(c, rgb(227, 238, 253));
    EXPECT_EQ(gridColours(c), (std::vector<Colour>{0xFDEEE3, 1, 2, 0xFDEEE3}));
}
