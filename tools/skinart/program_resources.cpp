// TRACK, TRACKVERT and DURUDUREROR.
#include "skinart/program_resources.h"

#include "skinart/bmp_writers.h"
#include "skinart/glyphs.h"
#include "skinart/raster.h"

namespace skinart {

namespace {

// Every colour here is in the VGA palette, which encodeBmp4 requires of every pixel.
constexpr core::Colour kBlack = core::rgb(0, 0, 0);
constexpr core::Colour kGrey = core::rgb(128, 128, 128);
constexpr core::Colour kSilver = core::rgb(192, 192, 192);
constexpr core::Colour kWhite = core::rgb(255, 255, 255);

}  // namespace

core::Bitmap drawTrack()
{
    // A white canvas, then a grey top row and left column, then silver at x 1 for rows 1 to 3. Row
    // 2, for example, reads grey, silver, then white.
    core::Bitmap track = canvas(16, 4, kWhite);
    const core::BitmapRef t = track.ref();
    box(t, 0, 0, 16, 1, kGrey);
    box(t, 0, 0, 1, 4, kGrey);
    box(t, 1, 1, 1, 3, kSilver);
    return track;
}

core::Bitmap drawTrackVert()
{
    // The horizontal track transposed: the grey line runs down the left column and silver fills
    // row 1, x 1 to 3.
    core::Bitmap track = canvas(4, 16, kWhite);
    const core::BitmapRef t = track.ref();
    box(t, 0, 0, 1, 16, kGrey);
    box(t, 0, 0, 4, 1, kGrey);
    box(t, 1, 1, 3, 1, kSilver);
    return track;
}

core::Bitmap drawMenuGlyphs()
{
    core::Bitmap strip = canvas(64, 16, kWhite);
    const core::BitmapRef s = strip.ref();
    const WindowGlyph order[] = {WindowGlyph::Restore, WindowGlyph::Maximise, WindowGlyph::Minimise,
                                 WindowGlyph::Close};
    // Each glyph starts 3 pixels into its 16-pixel cell, keeping it off the cell's outer rows and
    // columns.
    for (int i = 0; i < 4; ++i)
        drawWindowGlyph(s, order[i], 16 * i + 3, 3, 10, kBlack, kWhite, true, false);
    return strip;
}

std::vector<GeneratedFile> programResources()
{
    // The glyph strip holds only black and white, the two entries of the 1-bit palette.
    return {
        {"track.bmp", encodeBmp4(drawTrack().ref(), vgaPalette())},
        {"trackvert.bmp", encodeBmp4(drawTrackVert().ref(), vgaPalette())},
        {"durudureror.bmp", encodeBmp1(drawMenuGlyphs().ref(), {kBlack, kWhite})},
    };
}

}  // namespace skinart
