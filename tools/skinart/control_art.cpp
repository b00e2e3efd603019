// Control pictures of the default skin.
#include "skinart/control_art.h"

#include "skinart/glyphs.h"
#include "skinart/palette.h"
#include "skinart/raster.h"

namespace skinart {

namespace {

using namespace palette;

// This colour is also the backdrop for scroll arrows, thumbs and track cells.
constexpr Colour kTrack = rgb(238, 244, 252);  // the scroll bar track, behind arrows and thumbs
// Strips start in this colour, and keyOutside turns what lies outside a shape into it.
constexpr Colour kKey = core::kKeyColour;

// One look of a raised face: its outline and the two ends of its fill gradient.
struct Look {
    Colour edge;
    Colour top;
    Colour bottom;
};

// Strips do not follow this order; each sets its own cell order through kFourStates or a local
// array.
enum class State { Normal, Pressed, Disabled, Hot };

// Pressed reverses the gradient ends (kPressedBottom on top). Hot leaves the switch and takes the
// look after it.
Look faceLook(State state)
{
    switch (state) {
    case State::Normal:
        return {kEdge, kFieldTop, kFaceDeep};
    case State::Pressed:
        return {kDarkShadow, kPressedBottom, kPressedTop};
    case State::Disabled:
        return {kDisabledEdge, kDisabledFace, kDisabledFace};
    case State::Hot:
        break;
    }
    return {kDarkShadow, kWhite, rgb(222, 237, 253)};
}

// Normal leaves the switch and gets kInk.
Colour inkFor(State state)
{
    switch (state) {
    case State::Disabled:
        return kInkDisabled;
    case State::Hot:
        return kDarkShadow;
    case State::Pressed:
        return rgb(36, 62, 98);
    case State::Normal:
        break;
    }
    return kInk;
}

// This is the cell order of the combo button, scroll arrows, up-down buttons and up-down glyphs.
constexpr State kFourStates[4] = {State::Normal, State::Pressed, State::Disabled, State::Hot};

// Shapes are measured in kSub units per pixel: x = 20, w = 20 gives edges at 20 * kSub and 40 *
// kSub.
RoundRect cellShape(int x, int y, int w, int h, double radius)
{
    return RoundRect(x * kSub, y * kSub, (x + w) * kSub, (y + h) * kSub, at(radius));
}

// A raised face in `shape` over the cell: `behind` first (the colour the edges mix with), then
// the outline, then the gradient inside. With `key`, what lies outside the shape turns into the
// key colour.
void drawFace(const core::BitmapRef& t, const RoundRect& shape, const core::Rect& cell, const Look& look,
              Colour behind, bool key, bool vertical = true)
{
    // The cell is painted in `behind` first, so the outline's edge pixels are mixed with that
    // colour and not with what was there before.
    box(t, cell.left, cell.top, cell.width(), cell.height(), behind);
    fill(t, shape, look.edge);
    // The gradient spans from one pixel inside the start edge to cell.bottom - 2 (or cell.right -
    // 2).
    const Gradient gradient = vertical ? Gradient(look.top, look.bottom, cell.top + 1, cell.bottom - 2, true)
                                       : Gradient(look.top, look.bottom, cell.left + 1, cell.right - 2, false);
    // Insetting by kSub, one pixel, leaves a one-pixel outline in look.edge.
    fill(t, shape.inset(kSub), gradient);
    // Keying comes last, so the mixed edge pixels inside the shape are kept.
    if (key) keyOutside(t, shape, cell);
}

core::Rect cellRect(int x, int y, int w, int h) { return core::Rect{x, y, x + w, y + h}; }

}  // namespace

// The strip holds five 20×23 cells: Normal, Pressed, Disabled, Hot, and a second Normal given a
// dark edge and an accent ring.
core::Bitmap drawPushButtons()
{
    constexpr int kW = 20, kH = 23;
    core::Bitmap strip = canvas(5 * kW, kH, kKey);
    const core::BitmapRef s = strip.ref();
    const State states[5] = {State::Normal, State::Pressed, State::Disabled, State::Hot, State::Normal};
    for (int i = 0; i < 5; ++i) {
        const int x0 = i * kW;
        const RoundRect shape = cellShape(x0, 0, kW, kH, 3.5);
        const core::Rect cell = cellRect(x0, 0, kW, kH);
        Look look = faceLook(states[i]);
        if (i == 4) look.edge = kDarkShadow;
        // key is false here because keyOutside runs at the end, after the highlight ring has been
        // drawn.
        drawFace(s, shape, cell, look, kFace, false);
        // A white line under the top edge lifts the face; the focused button gets a blue ring
        // inside its outline instead.
        if (states[i] != State::Pressed && states[i] != State::Disabled)
            fill(s, Difference(shape.inset(kSub), shape.inset(2 * kSub)),
                 i == 4 ? Solid(kAccentLight) : Solid(tint(look.top, kWhite, 60)));
        keyOutside(s, shape, cell);
    }
    return strip;
}

// The strip holds twelve 13-pixel cells: three groups (empty, check mark, filled square) of four
// states each. The Hot check mark sits at (4 + 1) * 13 = 65.
core::Bitmap drawCheckBoxes()
{
    constexpr int kSize = 13;
    core::Bitmap strip = canvas(12 * kSize, kSize, kKey);
    const core::BitmapRef s = strip.ref();
    const State states[4] = {State::Normal, State::Hot, State::Pressed, State::Disabled};
    for (int mark = 0; mark < 3; ++mark) {
        for (int i = 0; i < 4; ++i) {
            const int x0 = (4 * mark + i) * kSize;
            const RoundRect shape = cellShape(x0, 0, kSize, kSize, 2.5);
            Look look = faceLook(states[i]);
            // An unpressed box uses a whiter face than faceLook's button look.
            if (states[i] == State::Normal) look = {kEdge, kWhite, rgb(232, 241, 252)};
            drawFace(s, shape, cellRect(x0, 0, kSize, kSize), look, kFace, true);
            const Colour ink = states[i] == State::Disabled ? kInkDisabled : kInk;
            // The mark's offset is in kSub units, and the mark's own coordinates are relative to
            // it.
            const int ox = x0 * kSub;
            if (mark == 1) {
                const Stroke shortArm(ox + at(3.0), at(6.5), ox + at(5.75), at(9.25), at(0.9));
                const Stroke longArm(ox + at(5.0), at(9.25), ox + at(10.0), at(3.5), at(0.9));
                const Ellipse joint(ox + at(5.4), at(9.0), at(0.9), at(0.9));
                // The arms and the joint are filled as one union, so where they overlap they are
                // painted once.
                fill(s, Union({&shortArm, &longArm, &joint}), ink);
            } else if (mark == 2) {
                fill(s, RoundRect(ox + at(3.5), at(3.5), ox + at(9.5), at(9.5), at(1.0)),
                     states[i] == State::Disabled ? kInkDisabled : kAccent);
            }
        }
    }
    return strip;
}

// The strip holds eight cells: the four states without a dot, then the four with one.
core::Bitmap drawRadioButtons()
{
    constexpr int kSize = 13;
    core::Bitmap strip = canvas(8 * kSize, kSize, kKey);
    const core::BitmapRef s = strip.ref();
    const State states[4] = {State::Normal, State::Hot, State::Pressed, State::Disabled};
    for (int mark = 0; mark < 2; ++mark) {
        for (int i = 0; i < 4; ++i) {
            const int x0 = (4 * mark + i) * kSize;
            // The centre is in kSub units, half of the 13-pixel cell along each axis.
            const int cx = x0 * kSub + at(6.5), cy = at(6.5);
            Look look = faceLook(states[i]);
            if (states[i] == State::Normal) look = {kEdge, kWhite, rgb(232, 241, 252)};
            // The face is laid down first so the circle's edge mixes with it; keyOutside later
            // keys the corners.
            box(s, x0, 0, kSize, kSize, kFace);
            const Ellipse outer(cx, cy, at(6.5), at(6.5));
            fill(s, outer, look.edge);
            fill(s, Ellipse(cx, cy, at(5.5), at(5.5)), Gradient(look.top, look.bottom, 1, kSize - 2));
            if (mark == 1) {
                const Colour dot = states[i] == State::Disabled ? kInkDisabled : kAccent;
                // The dot runs from a 35 tint toward white down to the dot colour.
                fill(s, Ellipse(cx, cy, at(3.0), at(3.0)), Gradient(tint(dot, kWhite, 35), dot, 4, 8));
            }
            keyOutside(s, outer, cellRect(x0, 0, kSize, kSize));
        }
    }
    return strip;
}

core::Bitmap drawProgressBar()
{
    // Drawn without transparency: the corners are mixed with the face colour around the bar.
    core::Bitmap bar = canvas(10, 13, kFace);
    const core::BitmapRef b = bar.ref();
    const RoundRect shape = cellShape(0, 0, 10, 13, 2.5);
    // The kShadow outline stays one pixel wide once the fill inside is inset by kSub.
    fill(b, shape, kShadow);
    fill(b, shape.inset(kSub), Gradient(rgb(236, 243, 252), kWhite, 1, 11));
    return bar;
}

core::Bitmap drawProgressChunk()
{
    // The painter shows the top rows of this picture (the bar height less 4 of the stretched
    // chunk), so the gloss sits in the upper half.
    constexpr int kW = 102, kH = 15;
    core::Bitmap chunk = canvas(kW, kH, kAccent);
    const core::BitmapRef c = chunk.ref();
    for (int y = 0; y < kH; ++y) {
        // Rows blend from kAccentLight at y = 0 to kAccent at y = 14.
        Colour row = mix(kAccentLight, kAccent, y, kH - 1);
        // The gloss covers rows 0–5, tinted 30 toward white at y = 0 down to 10 at y = 5.
        if (y <= 5) row = tint(row, kWhite, 30 - 4 * y);
        box(c, 0, y, kW, 1, row);
        // The first and last columns are darkened to mark the chunk's ends.
        setPixel(c, 0, y, tint(row, kDarkShadow, 40));
        setPixel(c, kW - 1, y, tint(row, kDarkShadow, 40));
    }
    return chunk;
}

// The strip holds five 26×23 cells, one per Look in the array below.
core::Bitmap drawTabs()
{
    constexpr int kW = 26, kH = 23;
    core::Bitmap strip = canvas(5 * kW, kH, kKey);
    const core::BitmapRef s = strip.ref();
    const Look looks[5] = {
        {kEdge, rgb(240, 246, 253), kFaceDeep},
        {kDarkShadow, kWhite, kFace},
        {kDarkShadow, kWhite, rgb(232, 242, 253)},
        {kDisabledEdge, kDisabledFace, kDisabledFace},
        {kEdge, rgb(240, 246, 253), kFaceDeep},
    };
    for (int i = 0; i < 5; ++i) {
        const int x0 = i * kW;
        // Open at the bottom: the outline runs past the cell so no bottom edge is drawn.
        const RoundRect shape(x0 * kSub, 0, (x0 + kW) * kSub, (kH + 2) * kSub, at(4.0), at(4.0), 0, 0);
        drawFace(s, shape, cellRect(x0, 0, kW, kH), looks[i], kFace, true);
    }
    return strip;
}

// Each box overdraws the one before. The result is a one-pixel kEdge frame, white on the inner top
// and left, pale blue only in column and row 46, and face from (2, 2) to (45, 45).
core::Bitmap drawTabPane()
{
    constexpr int kSize = 48;
    core::Bitmap pane = canvas(kSize, kSize, kFace);
    const core::BitmapRef p = pane.ref();
    box(p, 0, 0, kSize, kSize, kEdge);
    box(p, 1, 1, kSize - 2, kSize - 2, kWhite);
    box(p, 2, 2, kSize - 3, kSize - 3, rgb(214, 229, 247));
    box(p, 2, 2, kSize - 4, kSize - 4, kFace);
    return pane;
}

// The strip holds four cells in kFourStates order, each a face with a down arrow in that state's
// ink.
core::Bitmap drawComboButton()
{
    constexpr int kW = 15, kH = 16;
    core::Bitmap strip = canvas(4 * kW, kH, kKey);
    const core::BitmapRef s = strip.ref();
    for (int i = 0; i < 4; ++i) {
        const int x0 = i * kW;
        const RoundRect shape = cellShape(x0, 0, kW, kH, 2.5);
        drawFace(s, shape, cellRect(x0, 0, kW, kH), faceLook(kFourStates[i]), kFace, true);
        drawArrow(s, Arrow::Down, x0, 0, kW, kH, 4, inkFor(kFourStates[i]));
    }
    return strip;
}

// The strip holds three 68×21 cells: the bar, then two sunken panels.
core::Bitmap drawStatusBarEdges()
{
    constexpr int kW = 68, kH = 21;
    core::Bitmap strip = canvas(3 * kW, kH, kFace);
    const core::BitmapRef s = strip.ref();
    // The bar: a line on top and a soft gradient.
    for (int y = 1; y < kH; ++y) box(s, 0, y, kW, 1, mix(kFace, kFaceDeep, y - 1, kH - 2));
    box(s, 0, 0, kW, 1, kShadow);
    // Panels: sunken, shadow above and left, white below and right.
    for (int panel = 1; panel < 3; ++panel) {
        const int x0 = panel * kW;
        // White under shadow under face: the shadow shows on the top and left, and the white only
        // on the last row and column.
        box(s, x0, 0, kW, kH, kWhite);
        box(s, x0, 0, kW - 1, kH - 1, kShadow);
        box(s, x0 + 1, 1, kW - 2, kH - 2, kFace);
    }
    // The last panel carries a size grip in its right margin.
    const int gx = 3 * kW - 5;
    const int dots[3][2] = {{3, 13}, {1, 15}, {3, 15}};
    for (const auto& d : dots) {
        box(s, gx + d[0], d[1] + 1, 1, 1, kWhite);
        box(s, gx + d[0] - 1, d[1], 1, 1, kEdge);
    }
    return strip;
}

// The strip holds five 18×18 cells. Rows 0–16 form a gradient, row 17 is the edge, and the divider
// covers rows 3–14.
core::Bitmap drawHeaderBar()
{
    constexpr int kSize = 18;
    core::Bitmap strip = canvas(5 * kSize, kSize, kFace);
    const core::BitmapRef s = strip.ref();
    const Look looks[5] = {
        {kShadow, kWhite, rgb(230, 239, 251)},
        {kEdge, kWhite, rgb(240, 246, 254)},
        {kEdge, kPressedBottom, kPressedTop},
        {kDisabledEdge, kDisabledFace, kDisabledFace},
        {kShadow, rgb(236, 244, 253), kFaceDeep},
    };
    for (int i = 0; i < 5; ++i) {
        const int x0 = i * kSize;
        for (int y = 0; y < kSize - 1; ++y) box(s, x0, y, kSize, 1, mix(looks[i].top, looks[i].bottom, y, kSize - 2));
        box(s, x0, kSize - 1, kSize, 1, looks[i].edge);
        // The column divider at the right end, with a white line beside it.
        box(s, x0 + kSize - 2, 3, 1, kSize - 6, looks[i].edge);
        box(s, x0 + kSize - 1, 3, 1, kSize - 6, kWhite);
    }
    return strip;
}

// The strip holds 23 cells of 16 pixels. Cells 0–15 are arrows, 4 * direction + state, so Up Hot
// is cell 11. Cells 16–21 are grips, and cell 22 is never drawn and stays the key colour.
core::Bitmap drawScrollBarParts()
{
    constexpr int kSize = 16;
    core::Bitmap strip = canvas(23 * kSize, kSize, kKey);
    const core::BitmapRef s = strip.ref();
    const Arrow arrows[4] = {Arrow::Left, Arrow::Right, Arrow::Up, Arrow::Down};
    for (int a = 0; a < 4; ++a) {
        for (int i = 0; i < 4; ++i) {
            const int x0 = (4 * a + i) * kSize;
            const RoundRect shape = cellShape(x0, 0, kSize, kSize, 3.0);
            // Arrows of a horizontal bar shade top to bottom like its thumb, those of a vertical
            // bar left to right.
            const bool horizontalBar = arrows[a] == Arrow::Left || arrows[a] == Arrow::Right;
            // The last argument picks the gradient direction: top-to-bottom for left and right
            // arrows, left-to-right for up and down.
            drawFace(s, shape, cellRect(x0, 0, kSize, kSize), faceLook(kFourStates[i]), kTrack, true, horizontalBar);
            drawArrow(s, arrows[a], x0, 0, kSize, kSize, 4, inkFor(kFourStates[i]));
        }
    }
    // Grips: three ridges across the thumb, a dark line with a white one beside it.
    const Colour gripInk[3] = {kEdge, kDarkShadow, kDarkShadow};
    for (int g = 0; g < 6; ++g) {
        const int x0 = (16 + g) * kSize;
        const bool horizontalThumb = g < 3;
        for (int k = 0; k < 3; ++k) {
            const int ridge = 5 + 2 * k;
            if (horizontalThumb) {
                // Ridges sit in columns 5, 7 and 9 with white in 6, 8 and 10, over rows 5–10. The
                // first grip of each group uses kEdge, the others kDarkShadow.
                box(s, x0 + ridge, 5, 1, 6, gripInk[g % 3]);
                box(s, x0 + ridge + 1, 5, 1, 6, kWhite);
            } else {
                box(s, x0 + 5, ridge, 6, 1, gripInk[g % 3]);
                box(s, x0 + 5, ridge + 1, 6, 1, kWhite);
            }
        }
    }
    return strip;
}

namespace {

// Thumbs are painted opaque over the track: their corners are mixed with the track colour.
core::Bitmap drawThumbs(int w, int h, bool horizontalBar)
{
    // The strip holds four cells, normal, pressed, hot and disabled by their looks; none is keyed.
    core::Bitmap strip = canvas(4 * w, h, kTrack);
    const core::BitmapRef s = strip.ref();
    const Look looks[4] = {
        {kEdge, kWhite, kLight},
        {kDarkShadow, kPressedTop, kPressedBottom},
        {kDarkShadow, kWhite, rgb(220, 236, 252)},
        {kDisabledEdge, kDisabledFace, kDisabledFace},
    };
    for (int i = 0; i < 4; ++i) {
        const int x0 = i * w;
        drawFace(s, cellShape(x0, 0, w, h, 3.0), cellRect(x0, 0, w, h), looks[i], kTrack, false, horizontalBar);
    }
    return strip;
}

// A scroll track cell: lines along both long sides and a light fill between them.
core::Bitmap drawTrackCells(bool horizontal)
{
    // The strip holds four 17-pixel cells that differ only in their fill colour.
    constexpr int kSize = 17;
    core::Bitmap strip = canvas(4 * kSize, kSize, kTrack);
    const core::BitmapRef s = strip.ref();
    const Colour fills[4] = {kTrack, rgb(214, 229, 247), rgb(242, 244, 248), rgb(230, 240, 252)};
    const Colour line = rgb(214, 228, 244);
    for (int i = 0; i < 4; ++i) {
        const int x0 = i * kSize;
        box(s, x0, 0, kSize, kSize, fills[i]);
        if (horizontal) {
            box(s, x0, 0, kSize, 1, line);
            box(s, x0, kSize - 1, kSize, 1, line);
        } else {
            box(s, x0, 0, 1, kSize, line);
            box(s, x0 + kSize - 1, 0, 1, kSize, line);
        }
    }
    return strip;
}

}  // namespace

// The vertical thumb has the horizontal one's size with width and height swapped.
core::Bitmap drawHorzScrollThumb() { return drawThumbs(22, 15, true); }
core::Bitmap drawVertScrollThumb() { return drawThumbs(15, 22, false); }
core::Bitmap drawHorzScrollTrack() { return drawTrackCells(true); }
core::Bitmap drawVertScrollTrack() { return drawTrackCells(false); }

// This is the same layering as the tab pane: a one-pixel frame, a one-pixel white ring, and kMenu
// inside.
core::Bitmap drawMenuBackground()
{
    constexpr int kSize = 20;
    core::Bitmap menu = canvas(kSize, kSize, kMenu);
    const core::BitmapRef m = menu.ref();
    box(m, 0, 0, kSize, kSize, kEdge);
    box(m, 1, 1, kSize - 2, kSize - 2, kWhite);
    box(m, 2, 2, kSize - 4, kSize - 4, kMenu);
    return menu;
}

// Cell 0 is left in the key colour. Cell 1 holds the separator, and cells 2–4 hold faces.
core::Bitmap drawMenuItem()
{
    constexpr int kW = 20, kH = 18;
    core::Bitmap strip = canvas(5 * kW, kH, kKey);
    const core::BitmapRef s = strip.ref();
    // Cell 2, the separator: shown from its lower part, so the line sits below the middle.
    box(s, kW + 2, 13, kW - 4, 1, kShadow);
    box(s, kW + 2, 14, kW - 4, 1, kWhite);
    const Look looks[3] = {
        {rgb(138, 160, 194), rgb(190, 205, 226), rgb(170, 188, 214)},
        {rgb(120, 143, 180), rgb(172, 190, 216), kSelection},
        {kDisabledEdge, kDisabledFace, kDisabledFace},
    };
    for (int i = 0; i < 3; ++i) {
        const int x0 = (2 + i) * kW;
        drawFace(s, cellShape(x0, 0, kW, kH, 3.0), cellRect(x0, 0, kW, kH), looks[i], kMenu, true);
    }
    return strip;
}

core::Bitmap drawComboGlyphs()
{
    constexpr int kW = 16, kH = 17;
    core::Bitmap strip = canvas(5 * kW, kH, kKey);
    const State states[5] = {State::Normal, State::Pressed, State::Disabled, State::Hot, State::Normal};
    // This strip holds glyphs only, with no faces, so everything but the arrows stays key.
    for (int i = 0; i < 5; ++i) drawArrow(strip.ref(), Arrow::Down, i * kW, 0, kW, kH, 4, inkFor(states[i]));
    return strip;
}

core::Bitmap drawTrackbarThumbHorz()
{
    constexpr int kW = 9, kH = 20;
    core::Bitmap strip = canvas(5 * kW, kH, kKey);
    const core::BitmapRef s = strip.ref();
    const Look looks[5] = {
        {kEdge, kWhite, kLight},
        {kEdge, kWhite, kLight},
        {kDarkShadow, kWhite, rgb(220, 236, 252)},
        {kDarkShadow, kPressedTop, kPressedBottom},
        {kDisabledEdge, kDisabledFace, kDisabledFace},
    };
    for (int i = 0; i < 5; ++i) {
        const int x0 = i * kW;
        drawFace(s, cellShape(x0, 0, kW, kH, 3.0), cellRect(x0, 0, kW, kH), looks[i], kFace, true, false);
        // A one-pixel line runs down column 4 over rows 6–13, in the edge colour tinted 30 toward
        // white.
        box(s, x0 + 4, 6, 1, kH - 12, tint(looks[i].edge, kWhite, 30));
    }
    return strip;
}

core::Bitmap drawTrackbarThumbDown()
{
    constexpr int kW = 11, kH = 21, kBody = 14;
    core::Bitmap strip = canvas(5 * kW, kH, kKey);
    const core::BitmapRef s = strip.ref();
    const Look looks[5] = {
        {kEdge, kWhite, kLight},
        {kEdge, kWhite, kLight},
        {kDarkShadow, kWhite, rgb(220, 236, 252)},
        {kDarkShadow, kPressedTop, kPressedBottom},
        {kDisabledEdge, kDisabledFace, kDisabledFace},
    };
    for (int i = 0; i < 5; ++i) {
        const int x0 = i * kW;
        const int l = x0 * kSub, r = (x0 + kW) * kSub, mid = l + at(5.5);
        // A body with rounded top corners and a point at the bottom.
        const RoundRect body(l, 0, r, at(kBody + 1), at(3.0), at(3.0), 0, 0);
        const Polygon point({{l, at(kBody)}, {r, at(kBody)}, {mid, at(kH)}});
        const RoundRect innerBody = body.inset(kSub);
        // The inner point stops 1.5 pixels short of the tip, so the outline shows there as well.
        const Polygon innerPoint({{l + kSub, at(kBody)}, {r - kSub, at(kBody)}, {mid, at(kH - 1.5)}});
        // The face goes behind the outline so its mixed edge pixels match the control's
        // background.
        box(s, x0, 0, kW, kH, kFace);
        const Union outline({&body, &point});
        fill(s, outline, looks[i].edge);
        fill(s, Union({&innerBody, &innerPoint}), Gradient(looks[i].top, looks[i].bottom, x0 + 1, x0 + kW - 2, false));
        keyOutside(s, outline, cellRect(x0, 0, kW, kH));
    }
    return strip;
}

core::Bitmap drawTrackChannel()
{
    // Painted opaque from the top of the channel at the picture's own height: the groove takes
    // the top rows, the rest is face so it disappears into the control's background.
    core::Bitmap track = canvas(5, 10, kFace);
    const core::BitmapRef t = track.ref();
    // Rows 0–3 form the groove (shadow, white, white, light), and rows 4–9 stay face. Column 0 is
    // shadow and column 4 is light down the groove.
    box(t, 0, 0, 5, 1, kShadow);
    box(t, 0, 1, 5, 2, kWhite);
    box(t, 0, 3, 5, 1, kLight);
    box(t, 0, 0, 1, 4, kShadow);
    box(t, 4, 1, 1, 3, kLight);
    return track;
}

core::Bitmap drawTrackChannelVert()
{
    // The channel has a white body with a shadow on the left and top and light on the right and
    // bottom.
    core::Bitmap track = canvas(5, 10, kWhite);
    const core::BitmapRef t = track.ref();
    box(t, 0, 0, 1, 10, kShadow);
    box(t, 4, 0, 1, 10, kLight);
    box(t, 0, 0, 5, 1, kShadow);
    box(t, 1, 9, 4, 1, kLight);
    return track;
}

// The strip holds eight cells: the first half's four states, then the second half's, each in
// kFourStates order.
core::Bitmap drawUpDownButtons(bool vertical)
{
    constexpr int kW = 15, kH = 16;
    core::Bitmap strip = canvas(8 * kW, kH, kKey);
    const core::BitmapRef s = strip.ref();
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < 4; ++i) {
            const int x0 = (4 * half + i) * kW;
            const int l = x0 * kSub, r = (x0 + kW) * kSub, b = kH * kSub, round = at(3.0);
            // The two halves round their outer corners only, so together they read as one control.
            const RoundRect shape = vertical ? (half == 0 ? RoundRect(l, 0, r, b, round, round, 0, 0)
                                                          : RoundRect(l, 0, r, b, 0, 0, round, round))
                                             : (half == 0 ? RoundRect(l, 0, r, b, round, 0, 0, round)
                                                          : RoundRect(l, 0, r, b, 0, round, round, 0));
            drawFace(s, shape, cellRect(x0, 0, kW, kH), faceLook(kFourStates[i]), kFace, true, vertical);
        }
    }
    return strip;
}

core::Bitmap drawUpDownGlyphs(bool vertical)
{
    // A glyph cell is 7×6 for up and down arrows and 6×7 for left and right.
    const int w = vertical ? 7 : 6, h = vertical ? 6 : 7;
    core::Bitmap strip = canvas(8 * w, h, kKey);
    for (int half = 0; half < 2; ++half) {
        const Arrow arrow = vertical ? (half == 0 ? Arrow::Up : Arrow::Down) : (half == 0 ? Arrow::Left : Arrow::Right);
        for (int i = 0; i < 4; ++i)
            drawArrow(strip.ref(), arrow, (4 * half + i) * w, 0, w, h, 4, inkFor(kFourStates[i]));
    }
    return strip;
}

}  // namespace skinart
