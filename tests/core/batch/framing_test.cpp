// Crop and pad geometry, and the decode scale of shrink on load, as tables.
#include <gtest/gtest.h>

#include "core/batch/framing.h"
#include "core/batch/shrink_on_load.h"

using namespace core;

TEST(Framing, CropAndPadGeometry)
{
    struct Row {
        FitMode mode;
        int sw, sh, tw, th;
        Rect source, placement;
    };
    const Row rows[] = {
        // A wide photo to a tall ID photo: crop keeps the full height and the middle columns.
        {FitMode::Crop, 3000, 2000, 94, 132, {788, 0, 2212, 2000}, {0, 0, 94, 132}},
        // A tall photo to a wide print: the middle rows.
        {FitMode::Crop, 2000, 3000, 574, 386, {0, 827, 2000, 2172}, {0, 0, 574, 386}},
        // Pad: the whole picture inside, centred, white bands on the short sides.
        {FitMode::Pad, 3000, 2000, 94, 132, {0, 0, 3000, 2000}, {0, 34, 94, 97}},
        {FitMode::Pad, 2000, 3000, 574, 386, {0, 0, 2000, 3000}, {158, 0, 415, 386}},
        // The same aspect ratio: every mode is the plain stretch.
        {FitMode::Crop, 600, 400, 300, 200, {0, 0, 600, 400}, {0, 0, 300, 200}},
        {FitMode::Pad, 600, 400, 300, 200, {0, 0, 600, 400}, {0, 0, 300, 200}},
        {FitMode::Stretch, 3000, 2000, 94, 132, {0, 0, 3000, 2000}, {0, 0, 94, 132}},
        // One-pixel results never vanish: a 1-pixel-wide crop, a 1-pixel-high placement.
        {FitMode::Crop, 1000, 10, 1, 100, {499, 0, 500, 10}, {0, 0, 1, 100}},
        {FitMode::Pad, 1000, 10, 100, 1, {0, 0, 1000, 10}, {0, 0, 100, 1}},
        {FitMode::Pad, 1000, 1, 10, 10, {0, 0, 1000, 1}, {0, 4, 10, 5}},
        {FitMode::Crop, 1, 1, 7, 3, {0, 0, 1, 1}, {0, 0, 7, 3}},
        {FitMode::Pad, 1, 1, 7, 3, {0, 0, 1, 1}, {2, 0, 5, 3}},
    };
    for (const Row& row : rows) {
        Framing f = frameFor(row.mode, row.sw, row.sh, row.tw, row.th);
        SCOPED_TRACE(testing::Message() << static_cast<int>(row.mode) << " " << row.sw << "x" << row.sh << " -> "
                                        << row.tw << "x" << row.th);
        EXPECT_EQ(f.source, row.source);
        EXPECT_EQ(f.placement, row.placement);
        EXPECT_EQ(f.targetWidth, row.tw);
        EXPECT_EQ(f.targetHeight, row.th);
    }
    EXPECT_EQ(parseFitMode("pad"), FitMode::Pad);
    EXPECT_EQ(parseFitMode("Pad"), std::nullopt);
}

TEST(ShrinkOnLoad, LargestScaleThatKeepsAQuarterMoreThanTheTarget)
{
    struct Row {
        FitMode mode;
        bool swaps;
        int w, h, tw, th, denominator;
    };
    const Row rows[] = {
        {FitMode::Stretch, false, 6000, 4000, 1153, 767, 4},  // 1500 x 1000 >= 1.25 x target
        {FitMode::Stretch, false, 3000, 2000, 94, 132, 8},    // 375 x 250
        {FitMode::Stretch, false, 3000, 2000, 1440, 960, 1},  // 1500 is not 1.25 x 1440: no shrink
        {FitMode::Stretch, false, 3000, 2000, 1200, 800, 2},  // 1500 = 1.25 x 1200 exactly
        {FitMode::Stretch, false, 3000, 2000, 1201, 800, 1},
        {FitMode::Stretch, false, 640, 480, 1440, 960, 1},    // enlarging
        {FitMode::Stretch, false, 6000, 4000, 94, 4000, 1},   // one axis keeps its size
        {FitMode::Stretch, false, 3993, 2993, 400, 300, 8},   // 1/8 rounds up to 500 x 375
        // Crop uses only a middle region: at 1/2 the middle 800 x 2000 of 3000 x 2000.
        {FitMode::Crop, false, 6000, 4000, 400, 1000, 2},
        // Pad fits the whole picture into a smaller placement: 1000 x 667 here.
        {FitMode::Pad, false, 6000, 4000, 1000, 1000, 4},
        {FitMode::Stretch, false, 6000, 4000, 1000, 1000, 2},
        // A sideways phone picture: the stored height becomes the width.
        {FitMode::Stretch, true, 4000, 2000, 400, 800, 4},    // upright 500 x 1000 at 1/4
        {FitMode::Stretch, false, 4000, 2000, 400, 800, 2},
    };
    for (const Row& row : rows)
        EXPECT_EQ(shrinkDenominator(row.mode, row.swaps, row.w, row.h, row.tw, row.th), row.denominator)
            << static_cast<int>(row.mode) << " " << row.w << "x" << row.h << " -> " << row.tw << "x" << row.th;
}
