// EXIF orientation read with libexif from files a tool tagged, and turned upright.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "core/file_io.h"
#include "core/image/exif_orientation.h"
#include "core/image/jpeg.h"
#include "core/image/orientation.h"
#include "../test_support.h"

using namespace core;
using testing_support::fixturePath;
using testing_support::makePattern;

TEST(ExifOrientation, ReadsTheTagExiftoolWrote)
{
    for (int n = 1; n <= 8; ++n) {
        ExifOrientation got = readExifOrientationFile(fixturePath("orientation/orient-" + std::to_string(n) + ".jpg"));
        EXPECT_EQ(static_cast<int>(got.orientation), n);
        EXPECT_EQ(got.warning, "") << n;
    }
}

TEST(ExifOrientation, DamageAndOddValuesAreIgnoredWithAWarning)
{
    struct Row {
        std::string file;
        std::string warning;  // part of it
    };
    const Row rows[] = {
        {"orientation/damaged.jpg", "first directory cannot be read"},
        {"orientation/orient-9.jpg", "orientation 9 is not one of 1 to 8"},
        {"jpeg/color-444-32x24.jpg", ""},  // no EXIF block at all: nothing to say
    };
    for (const Row& row : rows) {
        ExifOrientation got = readExifOrientationFile(fixturePath(row.file));
        EXPECT_EQ(got.orientation, Orientation::Upright) << row.file;
        if (row.warning.empty()) EXPECT_EQ(got.warning, "") << row.file;
        else EXPECT_NE(got.warning.find(row.warning), std::string::npos) << got.warning;
    }
    // Any cut of a tagged file: never a failure, at worst a warning.
    std::vector<std::uint8_t> tagged = readFile(fixturePath("orientation/orient-6.jpg"));
    for (std::size_t size = 0; size < 200 && size < tagged.size(); ++size) {
        ExifOrientation got = readExifOrientation(std::span(tagged).first(size), "cut");
        EXPECT_TRUE(got.orientation == Orientation::Upright || got.orientation == Orientation::RotateClockwise) << size;
    }
}

// Each orientation against an independent description of it: where the stored pixel (x, y) of a
// w x h picture shows up in the upright one.
TEST(Orientation, UprightBitmapMovesEveryPixelWhereTheTagSays)
{
    const int w = 5, h = 3;
    Bitmap stored = makePattern(w, h, 9);
    auto place = [&](Orientation o, int x, int y) -> std::pair<int, int> {
        switch (o) {
        case Orientation::Upright: return {x, y};
        case Orientation::MirrorAcross: return {w - 1 - x, y};
        case Orientation::Rotate180: return {w - 1 - x, h - 1 - y};
        case Orientation::MirrorDown: return {x, h - 1 - y};
        case Orientation::Transpose: return {y, x};
        case Orientation::RotateClockwise: return {h - 1 - y, x};
        case Orientation::Transverse: return {h - 1 - y, w - 1 - x};
        case Orientation::RotateAnticlockwise: return {y, w - 1 - x};
        }
        return {-1, -1};
    };
    for (int n = 1; n <= 8; ++n) {
        auto o = static_cast<Orientation>(n);
        Bitmap upright = uprightBitmap(stored, o);
        ASSERT_EQ(upright.width(), swapsAxes(o) ? h : w) << n;
        ASSERT_EQ(upright.height(), swapsAxes(o) ? w : h) << n;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto [ux, uy] = place(o, x, y);
                EXPECT_EQ(0, std::memcmp(upright.ref().pixel(ux, uy), stored.ref().pixel(x, y), 3))
                    << "orientation " << n << " pixel " << x << "," << y;
            }
    }
}
