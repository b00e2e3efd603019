// Border pieces, caption buttons, MDI buttons and the minimised caption of the default skin.
#include "skinart/frame_art.h"

#include "core/image/blit.h"
#include "skinart/palette.h"
#include "skinart/raster.h"

namespace skinart {

namespace {

using namespace palette;

// The colours of one frame state. From the outside in: the outer line, a highlight line, then
// the title gradient (with a line under it) or, along the sides and the bottom, a body line and
// an inner line against the client area.
struct FrameTones {
    Colour outer;
    Colour highlight;
    Colour titleTop;
    Colour titleBottom;
    Colour titleLine;
    Colour body;
    Colour inner;
};

// Body always equals titleBottom (the same blue when active, kSlateBottom when inactive), so the
// side strips continue the colour the title gradient ends on.
constexpr FrameTones kActive{kDarkShadow, kHighlight, rgb(252, 253, 255), rgb(206, 224, 246),
                             kEdge, rgb(206, 224, 246), kShadow};
constexpr FrameTones kInactive{kSlateEdge, kSlateHighlight, kSlateTop, kSlateBottom, rgb(104, 124, 154),
                               kSlateBottom, rgb(150, 166, 190)};

const FrameTones& tones(bool active) { return active ? kActive : kInactive; }

// The title gradient runs over the rows inside the outer and highlight lines.
Gradient titleGradient(const FrameTones& t, int titleHeight)
{
    // titleColourAt builds this same gradient with kTitleHeight, so the caption buttons can match
    // the title drawn into the frame pieces row for row.
    return Gradient(t.titleTop, t.titleBottom, 2, titleHeight - 2);
}

// A whole window of width x height: frame, title bar and a face-coloured client area. The top
// corners are rounded, with the key colour outside the curve.
core::Bitmap drawWindow(int width, int height, int titleHeight, const FrameTones& t)
{
    // The canvas starts in the outer colour; the two inset fills below leave just a one-pixel ring
    // of it as the outer line. The outline is in sub-pixel units (times kSub), and only its top
    // two corners are rounded.
    core::Bitmap window = canvas(width, height, t.outer);
    const core::BitmapRef w = window.ref();
    const RoundRect outline(0, 0, width * kSub, height * kSub, at(kCornerRadius), at(kCornerRadius), 0, 0);
    fill(w, outline.inset(kSub), t.highlight);
    const Gradient title = titleGradient(t, titleHeight);
    // Rows above titleHeight take the gradient; every lower row gets the body colour.
    const PaintFn inside([&](int x, int y) { return y < titleHeight ? title.at(x, y) : t.body; });
    fill(w, outline.inset(2 * kSub), inside);
    // The title line overwrites the last title row between the two edge lines.
    box(w, 2, titleHeight - 1, width - 4, 1, t.titleLine);
    // The inner line around the client area, down the sides and along the bottom.
    const int clientBottom = height - kBottomHeight;
    // With kSideWidth 4 the inner lines sit at x 3 and width - 4. Their extra row reaches
    // clientBottom, so they meet the bottom inner line at the corners.
    box(w, kSideWidth - 1, titleHeight, 1, clientBottom - titleHeight + 1, t.inner);
    box(w, width - kSideWidth, titleHeight, 1, clientBottom - titleHeight + 1, t.inner);
    box(w, kSideWidth - 1, clientBottom, width - 2 * kSideWidth + 2, 1, t.inner);
    box(w, kSideWidth, titleHeight, width - 2 * kSideWidth, clientBottom - titleHeight, kFace);
    // Pixels outside the rounded top corners become the key colour, so those corners show as
    // transparent.
    keyOutside(w, outline, core::Rect{0, 0, width, height});
    outlineKeyEdge(w, core::Rect{0, 0, width, height}, t.outer);
    return window;
}

// Copies `area` of `from` so that its top-left corner lands at (x, y) in `to`.
void copyArea(const core::BitmapRef& from, const core::Rect& area, const core::BitmapRef& to, int x, int y)
{
    core::copyPixels(core::subView(from, area), to, x, y);
}

// One look of a caption button.
struct ButtonLook {
    Colour edge;
    Colour top;
    Colour bottom;
    Colour ink;
};

enum class CaptionCell { Normal, Pressed, Hot, Inactive };

// The close button differs only when pressed or hot. Inactive breaks out of the switch to the
// slate look at the end.
ButtonLook captionLook(CaptionCell cell, bool close)
{
    switch (cell) {
    case CaptionCell::Normal:
        return {kEdge, kFieldTop, rgb(216, 231, 249), kInk};
    case CaptionCell::Pressed:
        if (close) return {kCloseEdge, kClosePressedTop, kClosePressedBottom, kWhite};
        // The pressed face runs from the darker pressed tone at the top to the lighter one at the
        // bottom, the reverse of the other looks.
        return {kDarkShadow, kPressedBottom, kPressedTop, rgb(36, 62, 98)};
    case CaptionCell::Hot:
        if (close) return {kCloseEdge, kCloseHotTop, kCloseHotBottom, kWhite};
        return {kDarkShadow, kWhite, rgb(222, 237, 253), kDarkShadow};
    case CaptionCell::Inactive:
        break;
    }
    return {kSlateEdge, rgb(180, 194, 214), rgb(150, 166, 190), rgb(238, 242, 249)};
}

void drawCaptionCell(const core::BitmapRef& strip, int x0, CaptionCell cell, WindowGlyph glyph)
{
    const int size = kCaptionButtonSize;
    const bool active = cell != CaptionCell::Inactive;
    // Each row is first painted with the title colour it will sit on; the button is placed at
    // YCoord kCaptionButtonTop, hence the offset. That way the anti-aliased rounded edge mixes
    // with the real background before keyOutside clears the corners.
    for (int y = 0; y < size; ++y) box(strip, x0, y, size, 1, titleColourAt(y + kCaptionButtonTop, active));
    const ButtonLook look = captionLook(cell, glyph == WindowGlyph::Close);
    const RoundRect shape(x0 * kSub, 0, (x0 + size) * kSub, size * kSub, at(3.5));
    fill(strip, shape, look.edge);
    fill(strip, shape.inset(kSub), Gradient(look.top, look.bottom, 1, size - 2));
    // A 9-pixel glyph at offset 6 leaves 6 pixels on each side of the 21-pixel cell. `paper` is
    // the bottom tone, so the restore glyph's front window matches the face.
    drawWindowGlyph(strip, glyph, x0 + 6, 6, 9, look.ink, look.bottom, true);
    keyOutside(strip, shape, core::Rect{x0, 0, x0 + size, size});
}

}  // namespace

FramePieces drawFramePieces()
{
    const int width = kPieceLength + 2 * kSideWidth;
    const int height = kSideLength;
    // Every piece starts fully in the key colour; each copy below fills one of its two frames.
    FramePieces pieces{canvas(2 * kSideWidth, height, core::kKeyColour), canvas(2 * kSideWidth, height, core::kKeyColour),
                       canvas(kPieceLength, 2 * kTitleHeight, core::kKeyColour),
                       canvas(kPieceLength, 2 * kBottomHeight, core::kKeyColour)};
    // Frame 0 is the active window, frame 1 the inactive one. Each is a 640 x 100 window (632 plus
    // two 4-pixel sides). Its outer 4 columns become the left and right pieces, placed at x 0 and
    // x 4. Its top 28 rows and bottom 5 rows, between the sides, are stacked into the top and
    // bottom pieces.
    for (int frame = 0; frame < 2; ++frame) {
        const core::Bitmap window = drawWindow(width, height, kTitleHeight, tones(frame == 0));
        const core::BitmapRef w = window.ref();
        copyArea(w, core::Rect{0, 0, kSideWidth, height}, pieces.left.ref(), frame * kSideWidth, 0);
        copyArea(w, core::Rect{width - kSideWidth, 0, width, height}, pieces.right.ref(), frame * kSideWidth, 0);
        copyArea(w, core::Rect{kSideWidth, 0, width - kSideWidth, kTitleHeight}, pieces.top.ref(), 0,
                 frame * kTitleHeight);
        copyArea(w, core::Rect{kSideWidth, height - kBottomHeight, width - kSideWidth, height}, pieces.bottom.ref(), 0,
                 frame * kBottomHeight);
    }
    return pieces;
}

Colour titleColourAt(int y, bool active)
{
    return titleGradient(tones(active), kTitleHeight).at(0, y);
}

core::Bitmap drawCaptionButton(WindowGlyph glyph)
{
    // Cells 5 and 6 repeat the normal and inactive looks.
    const CaptionCell cells[6] = {CaptionCell::Normal, CaptionCell::Pressed, CaptionCell::Hot,
                                  CaptionCell::Inactive, CaptionCell::Normal, CaptionCell::Inactive};
    core::Bitmap strip = canvas(6 * kCaptionButtonSize, kCaptionButtonSize, core::kKeyColour);
    for (int i = 0; i < 6; ++i) drawCaptionCell(strip.ref(), i * kCaptionButtonSize, cells[i], glyph);
    return strip;
}

core::Bitmap drawMdiControls()
{
    constexpr int kCell = 10;
    core::Bitmap strip = canvas(12 * kCell, kCell, kFace);
    const core::BitmapRef s = strip.ref();
    const WindowGlyph glyphs[3] = {WindowGlyph::Minimise, WindowGlyph::Restore, WindowGlyph::Close};
    for (int button = 0; button < 3; ++button) {
        for (int state = 0; state < 4; ++state) {
            // Cells run four per button. For example, restore hot is (4 * 1 + 3) * 10 = x 70.
            const int x0 = (4 * button + state) * kCell;
            const RoundRect shape(x0 * kSub, 0, (x0 + kCell) * kSub, kCell * kSub, at(2.5));
            Colour ink = kInk, paper = kFace;
            // State 1 is pressed and state 3 is hot.
            if (state == 1 || state == 3) {
                // Pressed and hot get a small face; normal and disabled show the glyph alone.
                const bool pressed = state == 1;
                paper = pressed ? kPressedTop : kWhite;
                fill(s, shape, kDarkShadow);
                fill(s, shape.inset(kSub), Gradient(paper, pressed ? kPressedBottom : rgb(222, 237, 253), 1, kCell - 2));
            } else if (state == 2) {
                ink = kInkDisabled;
            }
            drawWindowGlyph(s, glyphs[button], x0 + 2, 2, 6, ink, paper, false);
            if (state == 1 || state == 3) {
                keyOutside(s, shape, core::Rect{x0, 0, x0 + kCell, kCell});
            } else {
                // Normal and disabled cells have no face. The non-bold glyph is whole-pixel ink on
                // kFace, so turning every face pixel into the key colour leaves the glyph alone.
                for (int y = 0; y < kCell; ++y)
                    for (int x = x0; x < x0 + kCell; ++x)
                        if (getPixel(s, x, y) == kFace) setPixel(s, x, y, core::kKeyColour);
            }
        }
    }
    return strip;
}

core::Bitmap drawMinimisedCaption()
{
    // Each frame is 66 x 29, with no client area. The title gradient spans all 29 rows instead of
    // kTitleHeight.
    constexpr int kWidth = 66, kFrame = 29;
    core::Bitmap strip = canvas(kWidth, 2 * kFrame, core::kKeyColour);
    for (int frame = 0; frame < 2; ++frame) {
        const FrameTones& t = tones(frame == 0);
        core::Bitmap window = canvas(kWidth, kFrame, t.outer);
        const core::BitmapRef w = window.ref();
        const RoundRect outline(0, 0, kWidth * kSub, kFrame * kSub, at(kCornerRadius), at(kCornerRadius), 0, 0);
        fill(w, outline.inset(kSub), t.highlight);
        fill(w, outline.inset(2 * kSub), titleGradient(t, kFrame));
        keyOutside(w, outline, core::Rect{0, 0, kWidth, kFrame});
        outlineKeyEdge(w, core::Rect{0, 0, kWidth, kFrame}, t.outer);
        // The 9-pixel restore glyph covers rows 10 to 18. Its front window is filled with the
        // title colour of row 14, in its middle. On the inactive frame the glyph is drawn in the
        // highlight colour.
        drawWindowGlyph(w, WindowGlyph::Restore, kWidth - 16, 10, 9, frame == 0 ? kInk : t.highlight,
                        titleColourAt(14, frame == 0), true);
        // The active frame goes to rows 0 to 28 and the inactive one to rows 29 to 57.
        copyArea(w, core::Rect{0, 0, kWidth, kFrame}, strip.ref(), 0, frame * kFrame);
    }
    return strip;
}

}  // namespace skinart
