// Nine-slice piece bitmaps: exact pixels for a tiny picture, frame choice, margins that do not fit.
#include <gtest/gtest.h>

#include "core/image/nine_slice.h"
#include "core/image/transform.h"
#include "pixel_grid.h"

using namespace core;
using testing_support::gridBitmap;
using testing_support::gridColours;

namespace {

// One 4x4 frame: corners A D M P, edges B C / E I / H L / N O, centre F G / J K.
enum : Colour { A = 0x0A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, X = 0xEEEEEE };
const std::vector<Colour> kFrame = {A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P};

// Two frames side by side: a dull first frame (X), the lettered one second.
Bitmap sideBySide()
{
    std::vector<Colour> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) pixels.push_back(X);
        for (int x = 0; x < 4; ++x) pixels.push_back(kFrame[static_cast<std::size_t>(y * 4 + x)]);
    }
    return gridBitmap(8, 4, pixels);
}

// The same two frames stacked top to bottom.
Bitmap stacked()
{
    std::vector<Colour> pixels(16, X);
    pixels.insert(pixels.end(), kFrame.begin(), kFrame.end());
    return gridBitmap(4, 8, pixels, PixelFormat::Bgr24, RowOrder::BottomUp);
}

PieceSource piece(const Bitmap& image, bool horizontal, bool tiled, Margins m = {1, 1, 1, 1})
{
    return PieceSource{image.ref(), m, horizontal, tiled, 2, 2};
}

}  // namespace

TEST(NineSlice, StretchedAndTiledCentreExactPixels)
{
    const Bitmap image = sideBySide();
    // Edges are stretched in both modes (2 pixels to 4: each doubled); only the centre differs.
    const std::vector<Colour> stretched = {
        A, B, B, C, C, D,
        E, F, F, G, G, H,
        E, F, F, G, G, H,
        I, J, J, K, K, L,
        I, J, J, K, K, L,
        M, N, N, O, O, P,
    };
    const std::vector<Colour> tiled = {
        A, B, B, C, C, D,
        E, F, G, F, G, H,
        E, J, K, J, K, H,
        I, F, G, F, G, L,
        I, J, K, J, K, L,
        M, N, N, O, O, P,
    };
    EXPECT_EQ(gridColours(buildPieceBitmap(piece(image, false, false), 6, 6)), stretched);
    EXPECT_EQ(gridColours(buildPieceBitmap(piece(image, false, true), 6, 6)), tiled);

    // Stacked frames (the top and bottom borders) pick the same frame from the other layout.
    const Bitmap other = stacked();
    EXPECT_EQ(gridColours(buildPieceBitmap(piece(other, true, false), 6, 6)), stretched);
    EXPECT_EQ(gridColours(buildPieceBitmap(piece(other, true, true), 6, 6)), tiled);

    // At its own size a piece is its frame; smaller than the margins on both axes it is the
    // whole frame stretched (here shrunk, one pixel per 2x2 block, the lower-right of each).
    EXPECT_EQ(gridColours(buildPieceBitmap(piece(image, false, false), 4, 4)), kFrame);
    EXPECT_EQ(gridColours(buildPieceBitmap(piece(image, false, false, {3, 3, 3, 3}), 2, 2)),
              (std::vector<Colour>{F, H, N, P}));
}

TEST(NineSlice, MarginsDropOnlyOnTheAxisThatIsTooSmall)
{
    // One pixel wide: left and right margins go, top and bottom stay fixed; the sampled column
    // is the one under the centre (column 2 of 4).
    const Bitmap image = sideBySide();
    EXPECT_EQ(gridColours(buildPieceBitmap(piece(image, false, false), 1, 6)),
              (std::vector<Colour>{C, G, G, K, K, O}));
    // A caption-like strip: fixed ends left and right only, middle tiled.
    EXPECT_EQ(gridColours(buildPieceBitmap(piece(image, false, true, {1, 0, 1, 0}), 5, 4)),
              (std::vector<Colour>{A, B, C, B, D,
                                   E, F, G, F, H,
                                   I, J, K, J, L,
                                   M, N, O, N, P}));
}

TEST(NineSlice, OutOfRangeInputsStayInsideTheFrame)
{
    const Bitmap image = sideBySide();
    // Frame index beyond the count takes the last frame; a count of 0 counts as 1 (whole picture).
    PieceSource p = piece(image, false, false);
    p.frame = 9;
    EXPECT_EQ(gridColours(buildPieceBitmap(p, 4, 4)), kFrame);
    p.frames = 0;
    EXPECT_EQ(gridColours(buildPieceBitmap(p, 8, 4)), gridColours(image));
    EXPECT_EQ(frameRect(8, 4, true, 2, -3), (Rect{0, 0, 8, 2}));

    // Margins wider than the 4x4 frame: corners show what the frame has, against the outer
    // edges; nothing is read from the neighbouring frame, so no X appears.
    p = piece(image, false, false, {6, 6, 6, 6});
    Bitmap big = buildPieceBitmap(p, 12, 12);
    ASSERT_EQ(big.width(), 12);
    EXPECT_EQ(pixelColour(big.ref(), 0, 0), A);
    EXPECT_EQ(pixelColour(big.ref(), 11, 0), D);
    EXPECT_EQ(pixelColour(big.ref(), 11, 11), P);
    for (Colour c : gridColours(big)) EXPECT_NE(c, X);

    // Negative or zero sizes and an empty picture give nothing, without touching memory.
    EXPECT_TRUE(buildPieceBitmap(p, 0, 5).empty());
    EXPECT_TRUE(buildPieceBitmap(p, 5, -1).empty());
    Bitmap none = buildPieceBitmap(PieceSource{}, 3, 2);
    EXPECT_EQ(gridColours(none), std::vector<Colour>(6, 0));
    // A picture narrower than its frame count has empty frames.
    const Bitmap narrow = gridBitmap(1, 1, {A});
    EXPECT_EQ(gridColours(buildPieceBitmap(PieceSource{narrow.ref(), {}, false, false, 3, 1}, 2, 1)),
              (std::vector<Colour>{0, 0}));
}

TEST(NineSlice, MirroredPictureGivesMirroredPiece)
{
    // Symmetric margins: building from a mirrored picture equals mirroring the built piece
    // (at a size where no target pixel centre falls exactly between two source pixels).
    Bitmap image = gridBitmap(4, 4, kFrame, PixelFormat::Bgra32);
    PieceSource p{image.ref(), {1, 1, 1, 1}, false, false, 1, 1};
    Bitmap built = buildPieceBitmap(p, 8, 6);
    EXPECT_EQ(built.format(), PixelFormat::Bgra32);
    MirrorBitmap(built);
    MirrorBitmap(image);
    EXPECT_TRUE(buildPieceBitmap(p, 8, 6) == built);
}
