// elementPiece: the frame chosen, the orientation of the cells, and the margins used.
#include <gtest/gtest.h>

#include "core/image/bitmap.h"
#include "core/skindata/skin_elements.h"

namespace {

using namespace core;

// A picture of `cells` cells of 4 x 4, each filled with its own grey (cell k: 40 * k), laid side
// by side or stacked.
TDataSkinObject greyCells(int cells, bool stacked)
{
    Bitmap picture(stacked ? 4 : 4 * cells, stacked ? 4 * cells : 4, PixelFormat::Bgr24);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            int cell = (stacked ? y : x) / 4 + 1;
            auto grey = static_cast<std::uint8_t>(40 * cell);
            std::uint8_t* p = picture.ref().pixel(x, y);
            p[0] = p[1] = p[2] = grey;
        }
    TDataSkinObject element("Cells");
    element.Bitmap = SkinPicture(std::move(picture), 24);
    element.Frame = cells;
    return element;
}

TEST(ElementPiece, DrawsTheChosenCellInEitherOrientationAtAnySize)
{
    struct Row {
        bool stacked;
        int frames, frame;
        int expectedGrey;
    } rows[] = {
        {false, 3, 1, 40}, {false, 3, 2, 80}, {false, 3, 3, 120},
        {true, 3, 2, 80},  {false, 3, 9, 120},  // beyond the last: the last
        {false, 3, 0, 40},                      // before the first: the first
    };
    for (const Row& row : rows) {
        TDataSkinObject element = greyCells(3, row.stacked);
        Bitmap piece = elementPiece(element, 10, 7, ElementFrame{row.frames, row.frame, row.stacked});
        ASSERT_EQ(piece.width(), 10);
        ASSERT_EQ(piece.height(), 7);
        for (auto [x, y] : {std::pair{0, 0}, std::pair{9, 6}, std::pair{5, 3}})
            EXPECT_EQ(piece.ref().pixel(x, y)[0], row.expectedGrey)
                << "stacked " << row.stacked << " frame " << row.frame << " at " << x << "," << y;
    }
}

TEST(ElementPiece, EmptyForNoPictureOrNoSize)
{
    TDataSkinObject none("None");
    EXPECT_TRUE(elementPiece(none, 10, 10, ElementFrame{}).empty());
    TDataSkinObject element = greyCells(2, false);
    EXPECT_TRUE(elementPiece(element, 0, 10, ElementFrame{2, 1}).empty());
    EXPECT_TRUE(elementPiece(element, 10, -1, ElementFrame{2, 1}).empty());
}

}  // namespace
