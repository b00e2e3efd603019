// Bitmap storage: row order, strides, conversions and the size cap.
#include <gtest/gtest.h>

#include "core/error.h"
#include "core/image/bitmap.h"
#include "../test_support.h"

using namespace core;

TEST(Bitmap, BottomUpRowsWalkWithNegativeStride)
{
    Bitmap top = testing_support::makePattern(5, 4, 7, RowOrder::TopDown);
    Bitmap bottom = testing_support::makePattern(5, 4, 7, RowOrder::BottomUp);
    EXPECT_EQ(top.stride(), 16);
    EXPECT_EQ(bottom.stride(), -16);
    EXPECT_EQ(bottom.ref().row(1) - bottom.ref().row(0), -16);
    EXPECT_TRUE(top == bottom);  // same pixels, whatever the storage
}

TEST(Bitmap, FormatRoundTripKeepsColours)
{
    Bitmap original = testing_support::makePattern(9, 3);
    Bitmap wide = original.converted(PixelFormat::Bgra32);
    EXPECT_EQ(wide.ref().pixel(2, 1)[1], original.ref().pixel(2, 1)[1]);
    EXPECT_TRUE(wide.converted(PixelFormat::Bgr24) == original);
    // A skin element without a picture is converted like any other: it stays empty.
    EXPECT_TRUE(Bitmap().converted(PixelFormat::Bgr24).empty());
}

TEST(Bitmap, RefusesPicturesThatCannotBeHeld)
{
    EXPECT_THROW(checkPictureSize(0, 10, "x"), FormatError);
    EXPECT_THROW(checkPictureSize(10, -1, "x"), FormatError);
    try {
        checkPictureSize(100000, 100000, "big.jpg");
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_EQ(e.code(), FormatErrorCode::TooLarge);
        EXPECT_NE(std::string(e.what()).find("big.jpg"), std::string::npos);
    }
}
