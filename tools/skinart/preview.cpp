// The review mock-up of a skin folder.
#include "skinart/preview.h"

#include <map>

#include "core/image/blit.h"
#include "core/image/bmp.h"
#include "core/image/nine_slice.h"
#include "skinart/palette.h"
#include "skinart/raster.h"

namespace skinart {

namespace {

using namespace palette;

// The client area inside each mock window; together with the border sizes below it fixes the outer
// size, which both drawWindow and composePreview work out the same way: 400 + 2 * 4 = 408 wide and
// 300 + 28 + 5 = 333 high.
constexpr int kClientWidth = 400;
constexpr int kClientHeight = 300;
// Border thicknesses in pixels. kTitle and kBottom also serve as the fixed top and bottom margins
// of the side pieces, so their top 28 and bottom 5 rows are never stretched.
constexpr int kSide = 4, kTitle = 28, kBottom = 5;

// Loads each picture on its first request and caches it by file name, so a picture used many
// times, and by both windows, is read once. std::map never moves stored values on insertion, which
// matters because Element keeps the reference that operator[] returns.
class SkinFolder {
public:
    explicit SkinFolder(std::string dir) : dir_(std::move(dir)) {}

    const core::Bitmap& operator[](const std::string& name)
    {
        auto found = pictures_.find(name);
        // The file is read before emplace runs, so if the read throws, nothing is cached and the
        // exception leaves composePreview.
        if (found == pictures_.end()) found = pictures_.emplace(name, core::readBmpFile(dir_ + "/" + name)).first;
        return found->second;
    }

private:
    std::string dir_;
    std::map<std::string, core::Bitmap> pictures_;
};

// How one skin picture is cut and sized. It is filled by brace initialisation in field order
// (image, margins, frames, horizontal, tiled, trans). For example, {img, {8, 0, 8, 0}, 2, true,
// false, false} means two frames side by side, 8 fixed columns at each end, and opaque. `image`
// refers into the SkinFolder cache, so the folder must outlive the Element.
struct Element {
    const core::Bitmap& image;
    core::Margins margins;
    int frames = 1;
    bool horizontal = false;  // frames stacked
    bool tiled = false;
    bool trans = true;
};

// Builds frame `frame` of the element at dest's size, then copies it to dest's top-left, keying
// out the transparent colour only when `trans` is set. If the piece comes back empty, nothing is
// drawn.
void draw(const core::BitmapRef& target, const Element& e, int frame, const core::Rect& dest)
{
    const core::PieceSource source{e.image.ref(), e.margins, e.horizontal, e.tiled, e.frames, frame};
    const core::Bitmap piece = core::buildPieceBitmap(source, dest.width(), dest.height());
    if (piece.empty()) return;
    if (e.trans)
        core::copyTransparent(piece.ref(), target, dest.left, dest.top);
    else
        core::copyPixels(piece.ref(), target, dest.left, dest.top);
}

// Cell `cell` (1-based) of a strip of `cells`, unscaled, magenta transparent.
void cell(const core::BitmapRef& target, const core::Bitmap& strip, int cells, int cell, int x, int y)
{
    // The cell width comes from integer division. For example, a 126-wide caption strip of 6 cells
    // gives w = 21, so cell 4 covers x 63 to 84.
    const int w = strip.width() / cells;
    core::copyTransparent(core::subView(strip.ref(), core::Rect{w * (cell - 1), 0, w * cell, strip.height()}), target,
                          x, y);
}

// A rectangle from its top-left and size, with right and bottom exclusive: at(10, 20, 5, 5) is
// {10, 20, 15, 25}.
core::Rect at(int x, int y, int w, int h) { return core::Rect{x, y, x + w, y + h}; }

// Draws one mock window with its outer top-left at (x0, y0). `active` selects frame 1 or 2 of the
// border pieces and cell 1 or 4 of the caption buttons. The borders go first, then the face fills
// the inside, then the controls are painted on the face, so later items cover earlier ones.
void drawWindow(const core::BitmapRef& t, SkinFolder& skin, int x0, int y0, bool active)
{
    const int w = kClientWidth + 2 * kSide, h = kClientHeight + kTitle + kBottom;
    // Frames are 1-based: 1 is the active look and 2 the inactive one.
    const int frame = active ? 1 : 2;
    // The side pieces run the full 333-pixel height, including the title rows, so the top and
    // bottom pieces fit between them.
    draw(t, {skin["border_left.bmp"], {0, kTitle, 0, kBottom}, 2}, frame, at(x0, y0, kSide, h));
    draw(t, {skin["border_right.bmp"], {0, kTitle, 0, kBottom}, 2}, frame, at(x0 + w - kSide, y0, kSide, h));
    // The bottom piece holds its two frames side by side and is copied opaque.
    draw(t, {skin["border_bottom.bmp"], {8, 0, 8, 0}, 2, true, false, false}, frame,
         at(x0 + kSide, y0 + h - kBottom, w - 2 * kSide, kBottom));
    draw(t, {skin["border_top.bmp"], {8, 0, 8, 0}, 2, true}, frame, at(x0 + kSide, y0, w - 2 * kSide, kTitle));
    const int cx = x0 + kSide, cy = y0 + kTitle;
    // The client face starts just inside the left border and below the title.
    box(t, cx, cy, kClientWidth, kClientHeight, kFace);

    // Stand-ins for the caption text and the window icon.
    box(t, cx + 24, y0 + 11, 120, 7, active ? kTitleText : kTitleTextInactive);
    box(t, x0 + 8, y0 + 7, 16, 16, active ? kAccent : kSlateHighlight);
    // Caption strips have 6 cells; the active window uses cell 1 and the inactive one uses cell 4.
    const int buttonCell = active ? 1 : 4;
    // The three buttons are 25, 49 and 73 pixels from the right edge, 24 apart, all 5 pixels down.
    cell(t, skin["caption_close.bmp"], 6, buttonCell, x0 + w - 25, y0 + 5);
    cell(t, skin["caption_maximise.bmp"], 6, buttonCell, x0 + w - 49, y0 + 5);
    cell(t, skin["caption_minimise.bmp"], 6, buttonCell, x0 + w - 73, y0 + 5);

    // Push buttons: normal, hot, pressed, default, disabled.
    const int buttonCells[5] = {1, 4, 2, 5, 3};
    // Each button is 70 x 23 at 76-pixel spacing, so the fifth one ends at cx + 12 + 304 + 70 = cx
    // + 386, inside the 400-wide client area.
    for (int i = 0; i < 5; ++i)
        draw(t, {skin["buttons.bmp"], {7, 4, 8, 4}, 5}, buttonCells[i], at(cx + 12 + i * 76, cy + 12, 70, 23));

    // The checkbox strip has 12 cells and the radio strip 8, both placed unscaled 22 pixels apart.
    const int checkCells[5] = {1, 5, 9, 4, 8};
    for (int i = 0; i < 5; ++i) cell(t, skin["checkbox.bmp"], 12, checkCells[i], cx + 12 + i * 22, cy + 50);
    const int radioCells[4] = {1, 5, 4, 8};
    for (int i = 0; i < 4; ++i) cell(t, skin["radio.bmp"], 8, radioCells[i], cx + 140 + i * 22, cy + 50);

    // Progress bar, 60 % filled: the chunk's three parts stretched to the bar height, top rows shown.
    const core::Rect bar = at(cx + 12, cy + 78, 250, 16);
    draw(t, {skin["progress.bmp"], {2, 2, 2, 2}}, 1, bar);
    // 250 * 60 / 100 = 150 pixels filled.
    const int filled = bar.width() * 60 / 100;
    // The chunk is built in its own bitmap of filled x 16 so that it is stretched to the full bar
    // height before only part of it is used.
    core::Bitmap chunk(filled, bar.height());
    draw(chunk.ref(), {skin["progress_chunk.bmp"], {1, 0, 1, 0}, 1, false, false, false}, 1,
         at(0, 0, filled, bar.height()));
    // Only the top 12 of the chunk's 16 rows are copied, opaque, 2 pixels inside the bar's frame.
    core::copyPixels(core::subView(chunk.ref(), at(0, 0, filled, bar.height() - 4)), t, bar.left + 2, bar.top + 2);

    // Tabs over their page.
    for (int i = 0; i < 3; ++i)
        draw(t, {skin["tabs.bmp"], {6, 6, 6, 6}, 5}, i == 0 ? 2 : 1, at(cx + 12 + i * 72, cy + 110, 72, 22));
    // The tabs are 22 high at cy + 110, so the pane begins directly under them.
    draw(t, {skin["tab_pane.bmp"], {3, 4, 4, 5}, 1, false, false, false}, 1, at(cx + 12, cy + 132, 250, 70));

    // Combo box (flat variant) and an up-down beside it.
    const core::Rect combo = at(cx + 12, cy + 214, 150, 21);
    // A 1-pixel shadow rectangle with white inside it gives the flat combo box.
    box(t, combo.left, combo.top, combo.width(), combo.height(), kShadow);
    box(t, combo.left + 1, combo.top + 1, combo.width() - 2, combo.height() - 2, kWhite);
    // The combo button is cell 1 (active) or 4 of a 4-cell strip, set 17 pixels in from the right
    // and 2 down.
    cell(t, skin["combo_button.bmp"], 4, active ? 1 : 4, combo.right - 17, combo.top + 2);
    // The 22-pixel spinner is split into two 11-pixel halves, using frames 1 and 5 of the 8-frame
    // picture.
    const core::Rect spin = at(cx + 170, cy + 214, 15, 22);
    draw(t, {skin["updown_vert.bmp"], {}, 8}, 1, at(spin.left, spin.top, 15, 11));
    draw(t, {skin["updown_vert.bmp"], {}, 8}, 5, at(spin.left, spin.top + 11, 15, 11));
    // The glyphs are cells 1 and 5 of their 8-cell strip, drawn unscaled onto the two halves.
    cell(t, skin["updown_vert_glyphs.bmp"], 8, 1, spin.left + 4, spin.top + 3);
    cell(t, skin["updown_vert_glyphs.bmp"], 8, 5, spin.left + 4, spin.top + 13);

    // Track bar: the channel at its own height, the thumb's second cell.
    draw(t, {skin["track.bmp"], {2, 2, 2, 2}, 1, false, false, false}, 1, at(cx + 20, cy + 254, 200, 10));
    // Frame 2 of 5. The destination sizes (9 x 20 and 11 x 21) are the pictures' own cell sizes,
    // so the thumbs are not stretched.
    draw(t, {skin["trackbar_thumb.bmp"], {}, 5}, 2, at(cx + 100, cy + 246, 9, 20));
    draw(t, {skin["trackbar_thumb_down.bmp"], {}, 5}, 2, at(cx + 150, cy + 244, 11, 21));

    // Header row.
    for (int i = 0; i < 3; ++i)
        draw(t, {skin["header.bmp"], {8, 3, 8, 1}, 5, false, true}, i == 1 ? 2 : 1, at(cx + 12 + i * 80, cy + 276, 80, 18));

    // A vertical scroll bar at the right of the client area.
    const core::Rect vbar = at(cx + kClientWidth - 24, cy + 12, 16, 200);
    // The channel fills the space between the two 16-pixel arrow cells: top + 16, height 200 - 32
    // = 168.
    draw(t, {skin["vscroll.bmp"], {1, 0, 1, 0}, 4, false, false, false}, 1,
         at(vbar.left, vbar.top + 16, 16, vbar.height() - 32));
    // scrollbar.bmp holds 23 cells of 16 pixels each. Cells 9 and 13 sit at the top and bottom
    // ends of the bar.
    cell(t, skin["scrollbar.bmp"], 23, 9, vbar.left, vbar.top);
    cell(t, skin["scrollbar.bmp"], 23, 13, vbar.left, vbar.bottom - 16);
    // The thumb spans top + 40 to top + 100, with its centre at top + 70.
    draw(t, {skin["vscroll_thumb.bmp"], {5, 5, 5, 5}, 4, false, false, false}, 1, at(vbar.left, vbar.top + 40, 16, 60));
    // The grip cell is 16 high, so placing it at top + 62 centres it on the thumb (62 + 8 = 70).
    cell(t, skin["scrollbar.bmp"], 23, 20, vbar.left, vbar.top + 62);

    // A horizontal one, hot thumb.
    const core::Rect hbar = at(cx + 200, cy + 240, 160, 16);
    // The horizontal channel also leaves room for 16-pixel arrow cells at each end.
    draw(t, {skin["hscroll.bmp"], {0, 1, 0, 1}, 4, false, false, false}, 1,
         at(hbar.left + 16, hbar.top, hbar.width() - 32, 16));
    // Cells 1 and 8 sit at the left and right ends.
    cell(t, skin["scrollbar.bmp"], 23, 1, hbar.left, hbar.top);
    cell(t, skin["scrollbar.bmp"], 23, 8, hbar.right - 16, hbar.top);
    // Frame 3 of the 4-frame thumb; the thumb spans hbar.left + 50 to + 100.
    draw(t, {skin["hscroll_thumb.bmp"], {5, 5, 5, 5}, 4, false, false, false}, 3, at(hbar.left + 50, hbar.top, 50, 16));
    // The grip at +67 is centred on the thumb: 67 + 8 = 75, the thumb's centre.
    cell(t, skin["scrollbar.bmp"], 23, 19, hbar.left + 67, hbar.top);

    // A popup menu with a selected item and a separator.
    const core::Rect menu = at(cx + 270, cy + 50, 110, 92);
    // The menu background is copied opaque over the whole 110 x 92 menu.
    draw(t, {skin["menu_background.bmp"], {5, 5, 5, 5}, 1, false, false, false}, 1, menu);
    // Frame 4 is the selected item, 20 high at menu.top + 23, inset 3 from each side.
    draw(t, {skin["menu_item.bmp"], {2, 3, 2, 3}, 5}, 4, at(menu.left + 3, menu.top + 23, menu.width() - 6, 20));
    // Frame 2, 18 high with no fixed top or bottom rows, stands as the separator.
    draw(t, {skin["menu_item.bmp"], {2, 0, 2, 0}, 5}, 2, at(menu.left + 3, menu.top + 45, menu.width() - 6, 18));
    // The text bars fall at +10, +32 and +76. The second lies inside the selected item (23 to 43),
    // and the third skips an extra 22 to clear the separator (45 to 63).
    for (int i = 0; i < 3; ++i)
        box(t, menu.left + 26, menu.top + 10 + i * 22 + (i == 2 ? 22 : 0), 50, 5,
            i == 1 ? kSelectionText : kMenuText);
}

}  // namespace

// One SkinFolder serves both windows, so each picture is read once. The sheet has 16-pixel
// margins: 3 * 16 + 2 * 408 = 864 wide and 2 * 16 + 333 = 365 high. The active window sits at (16,
// 16) and the inactive one at (32 + 408, 16) = (440, 16).
core::Bitmap composePreview(const std::string& skinDir)
{
    SkinFolder skin(skinDir);
    const int w = kClientWidth + 2 * kSide, h = kClientHeight + kTitle + kBottom;
    core::Bitmap sheet = canvas(3 * 16 + 2 * w, 2 * 16 + h, rgb(96, 110, 128));
    drawWindow(sheet.ref(), skin, 16, 16, true);
    drawWindow(sheet.ref(), skin, 32 + w, 16, false);
    return sheet;
}

}  // namespace skinart
