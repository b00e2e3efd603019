// Graphics: a TBitmap's DIB pixels seen both through core::BitmapRef and through its canvas,
// BMP files and resources, transparent and stretched drawing, text, fonts from handles.
#include <gtest/gtest.h>

#include "core/image/bitmap.h"
#include "toolkit/bitmap.h"
#include "toolkit/exceptions.h"
#include "toolkit/streams.h"

using namespace toolkit;

namespace {

// Reads one pixel through the core view and repacks it as a COLORREF. The stored bytes run blue,
// green, red, so p[2] is red and p[0] is blue. Both 24-bit and 32-bit formats start each pixel
// with these three bytes, so one helper serves both.
COLORREF pixel(TBitmap& bitmap, int x, int y)
{
    const std::uint8_t* p = bitmap.Ref().pixel(x, y);
    return RGB(p[2], p[1], p[0]);
}

TEST(ToolkitBitmap, CanvasAndCorePixelsAreTheSameMemory)
{
    for (TPixelFormat format : {pf24bit, pf32bit}) {
        SCOPED_TRACE(format == pf24bit ? "24 bit" : "32 bit");
        TBitmap bitmap(4, 3, format);
        core::BitmapRef ref = bitmap.Ref();
        EXPECT_EQ(ref.format, format == pf32bit ? core::PixelFormat::Bgra32 : core::PixelFormat::Bgr24);
        EXPECT_LT(ref.stride, 0);  // bottom-up DIB: row 0, the top row, lies last in memory
        // Equal pointers show that the canvas scan line and the core row are the same memory, not
        // a copy.
        EXPECT_EQ(bitmap.ScanLine(0), ref.row(0));
        EXPECT_EQ(pixel(bitmap, 0, 0), RGB(0, 0, 0));

        bitmap.Canvas()->Brush()->SetColor(clRed);
        // The rectangle's right and bottom edges are exclusive. {1, 1, 3, 2} paints x 1 and 2 on
        // row 1 only, which is why (3, 1) and (1, 2) stay black.
        bitmap.Canvas()->FillRect(RECT{1, 1, 3, 2});
        EXPECT_EQ(pixel(bitmap, 1, 1), RGB(255, 0, 0));
        EXPECT_EQ(pixel(bitmap, 2, 1), RGB(255, 0, 0));
        EXPECT_EQ(pixel(bitmap, 3, 1), RGB(0, 0, 0));
        EXPECT_EQ(pixel(bitmap, 1, 2), RGB(0, 0, 0));

        // A write through the core pointer must show up when the canvas reads Pixels, so the link
        // holds in this direction too.
        std::uint8_t* p = bitmap.Ref().pixel(3, 2);
        p[0] = 0x30;
        p[1] = 0x20;
        p[2] = 0x10;
        EXPECT_EQ(bitmap.Canvas()->Pixels(3, 2), static_cast<TColor>(RGB(0x10, 0x20, 0x30)));

        // Growing keeps what was there; the new part is black.
        bitmap.SetSize(6, 5);
        // After growing to 6 x 5, old pixels keep their coordinates, still measured from the
        // top-left corner.
        EXPECT_EQ(pixel(bitmap, 1, 1), RGB(255, 0, 0));
        EXPECT_EQ(pixel(bitmap, 3, 2), RGB(0x10, 0x20, 0x30));
        EXPECT_EQ(pixel(bitmap, 5, 4), RGB(0, 0, 0));
        bitmap.Canvas()->SetPixel(5, 4, clLime);
        EXPECT_EQ(pixel(bitmap, 5, 4), RGB(0, 255, 0));
    }
    // A zero-width bitmap has no scan line to return, so ScanLine throws EInvalidGraphic instead
    // of giving a pointer.
    EXPECT_THROW(TBitmap(0, 1).ScanLine(0), EInvalidGraphic);
}

TEST(ToolkitBitmap, BmpStreamsResourcesAndFormatChangesKeepPixels)
{
    TBitmap bitmap;
    // The resource name is looked up in the program's main module, and the size and pixels below
    // pin its content.
    bitmap.LoadFromResourceName(MainInstance(), L"TINYBITMAP");
    ASSERT_EQ(bitmap.Width(), 3);
    ASSERT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(pixel(bitmap, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(pixel(bitmap, 2, 0), RGB(0, 0, 255));
    EXPECT_EQ(pixel(bitmap, 2, 1), RGB(255, 0, 255));

    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    // Saving leaves the stream at its end, so it must be rewound before loading the copy.
    stream.SetPosition(0);
    TBitmap copy;
    copy.LoadFromStream(stream);
    EXPECT_EQ(copy.ToBitmap(), bitmap.ToBitmap());

    copy.SetPixelFormat(pf32bit);
    EXPECT_EQ(copy.PixelFormat(), pf32bit);
    EXPECT_EQ(copy.ToBitmap().converted(core::PixelFormat::Bgr24), bitmap.ToBitmap());
    copy.SetPixelFormat(pf16bit);  // not kept as such: 24 bits
    EXPECT_EQ(copy.PixelFormat(), pf24bit);
    EXPECT_EQ(copy.ToBitmap(), bitmap.ToBitmap());

    // This starts with the BMP signature but ends after three more bytes, so the core decoder
    // throws its own FormatError, not a toolkit exception.
    TMemoryStream garbage(std::vector<std::uint8_t>{'B', 'M', 1, 2, 3});
    EXPECT_THROW(copy.LoadFromStream(garbage), core::FormatError);
    EXPECT_THROW(TBitmap().SaveToStream(stream), EInvalidGraphic);
    EXPECT_THROW(bitmap.LoadFromResourceName(MainInstance(), L"NOSUCHBITMAP"), EResNotFound);
}

TEST(ToolkitBitmap, DrawsStretchedAndTransparent)
{
    TBitmap source(2, 2);
    source.Canvas()->Brush()->SetColor(clBlue);
    source.Canvas()->FillRect(RECT{0, 0, 2, 2});
    source.Canvas()->SetPixel(1, 1, clFuchsia);

    TBitmap target(8, 8);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect(RECT{0, 0, 8, 8});
    // (3, 3) falls in the block drawn from source (1, 1), the fuchsia pixel. (4, 4) lies outside
    // the 4 x 4 destination, so it stays white.
    target.Canvas()->StretchDraw(RECT{0, 0, 4, 4}, &source);  // each pixel becomes 2 x 2
    EXPECT_EQ(pixel(target, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(pixel(target, 3, 3), RGB(255, 0, 255));
    EXPECT_EQ(pixel(target, 4, 4), RGB(255, 255, 255));

    source.SetTransparent(true);
    source.SetTransparentColor(clFuchsia);
    // Drawn unscaled at (5, 5), target (5, 5) is source (0, 0), which is blue. Target (6, 6) is
    // source (1, 1), which has the key colour.
    target.Canvas()->Draw(5, 5, &source);
    EXPECT_EQ(pixel(target, 5, 5), RGB(0, 0, 255));
    EXPECT_EQ(pixel(target, 6, 6), RGB(255, 255, 255));  // the key colour lets the white through
    source.SetTransparentMode(tmAuto);  // the bottom-left pixel's colour
    // In automatic mode the key is source pixel (0, 1), which is blue, so TransparentColor no
    // longer reports the fuchsia set before.
    EXPECT_EQ(source.TransparentColor(), static_cast<TColor>(RGB(0, 0, 255)));
}

TEST(ToolkitCanvas, TextAndFontsFollowTheirObjects)
{
    TBitmap bitmap(120, 40);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(RECT{0, 0, 120, 40});
    canvas->Font()->SetName("SimSun");
    canvas->Font()->SetCharset(GB2312_CHARSET);
    canvas->Font()->SetHeight(-16);
    int small = canvas->TextHeight(L"图片");
    EXPECT_GT(canvas->TextWidth(L"图片"), 0);
    canvas->Font()->SetHeight(-24);  // the canvas takes the new font at once
    EXPECT_GT(canvas->TextHeight(L"图片"), small);

    // A clear brush leaves the white background unpainted, so only the glyph strokes can darken
    // pixels.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(clBlack);
    canvas->TextOut(2, 2, L"图片");
    // This counts pixels whose blue byte is below 128. The white background has 255 there, so only
    // the black text adds to the count.
    int ink = 0;
    core::BitmapRef ref = bitmap.Ref();
    for (int y = 0; y < ref.height; ++y)
        for (int x = 0; x < ref.width; ++x) ink += ref.pixel(x, y)[0] < 128;
    EXPECT_GT(ink, 40);
    // TextOut leaves the pen at the end of the text, at x = 2 plus the text's width.
    EXPECT_EQ(canvas->PenPos().x, 2 + canvas->TextWidth(L"图片"));

    // A font handle taken over is read back into the font's description.
    TFont font;
    LOGFONTW description{};
    description.lfHeight = -20;
    description.lfWeight = FW_BOLD;
    description.lfItalic = TRUE;
    lstrcpyW(description.lfFaceName, L"Tahoma");
    // SetHandle takes a font that already exists; Name, Height and Style are then read back from
    // that handle's description.
    font.SetHandle(CreateFontIndirectW(&description));
    EXPECT_EQ(font.Name(), "Tahoma");
    EXPECT_EQ(font.Height(), -20);
    EXPECT_EQ(font.Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(font.Size(), 15);  // -20 pixels at 96 dots per inch
}

}  // namespace
