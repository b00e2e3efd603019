// A skinned scroll bar as pixels: parts, the dragged thumb, the tracked position and the bar.
#include "core/skindata/scroll_bar_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/image/blit.h"
#include "core/image/geometry.h"

namespace core {

int scrollBarPart(int p, int arrowSize, int thumbStart, int thumbEnd, int length)
{
    if (p < arrowSize) return sbFirstArrow;
    if (p < thumbStart) return sbTrackBefore;
    if (p < thumbEnd) return sbThumb;
    if (p < length - arrowSize) return sbTrackAfter;
    return sbSecondArrow;
}

int draggedThumbStart(int thumbStart, int cursorDelta, int arrowSize, int length, int thumbLength)
{
    const int start = thumbStart + cursorDelta;
    const int last = length - arrowSize - thumbLength;
    // A thumb longer than the track has nowhere to go: it stays at the first arrow.
    return std::max(arrowSize, std::min(start, last));
}

int trackedScrollPosition(int offset, int trackLength, int thumbLength, int min, int max, int page)
{
    offset = std::max(offset, 0);
    std::int64_t position = min;
    if (page > 0) {
        // The +1 lets the thumb reach the last page although the division rounds down.
        offset = std::min(offset, trackLength - thumbLength + 1);
        const int span = trackLength - thumbLength;
        if (span > 0) position = min + static_cast<std::int64_t>(offset) * (static_cast<std::int64_t>(max) - min - page) / span;
        position = std::min<std::int64_t>(position, static_cast<std::int64_t>(max) - page + 1);
    } else {
        offset = std::min(offset, trackLength - thumbLength);
        if (trackLength > 0) position = min + static_cast<std::int64_t>(offset) * (static_cast<std::int64_t>(max) - min) / trackLength;
        position = std::min<std::int64_t>(position, max);
    }
    return static_cast<int>(std::max<std::int64_t>(position, min));
}

int scrollBarThickness(const TDataSkinObject& picture, int arrowSize)
{
    const int height = picture.Bitmap.height();
    return std::abs(height - arrowSize) > 2 ? arrowSize : height;
}

namespace {

// The element's cell as a nine-slice piece over `area`, keyed when the element says so.
void drawElementCell(const BitmapRef& target, const Rect& area, const TDataSkinObject* element, int frames, int frame,
                     bool tiled)
{
    if (!element || area.empty()) return;
    Bitmap piece = elementPiece(*element, area.width(), area.height(), ElementFrame{frames, frame, false, tiled});
    if (piece.empty()) return;
    if (element->Trans == 1)
        copyTransparent(piece.ref(), target, area.left, area.top);
    else
        copyPixels(piece.ref(), target, area.left, area.top);
}

// Cell `cell` of the 23-cell picture stretched onto `area`, magenta transparent.
void drawPictureCell(const BitmapRef& target, const Rect& area, const TDataSkinObject& picture, int cell)
{
    if (area.empty()) return;
    const int cellWidth = picture.Bitmap.width() / kScrollbarCells;
    if (cellWidth <= 0) return;
    BitmapRef source = subView(picture.Bitmap.ref(), Rect{(cell - 1) * cellWidth, 0, cell * cellWidth, picture.Bitmap.height()});
    if (source.empty()) return;
    Bitmap stretched(area.width(), area.height(), target.format);
    stretchPixels(source, stretched.ref());
    copyTransparent(stretched.ref(), target, area.left, area.top);
}

// A rectangle given along the bar's axis (from, to) and across it (0, across).
Rect alongAxis(bool vertical, int from, int to, int across)
{
    return vertical ? Rect{0, from, across, to} : Rect{from, 0, to, across};
}

// The cell of a part: `base` normal; pressed or hot when the mouse is on that part.
int stateCell(const ScrollBarState& state, int part, int base, int pressedStep, int hotStep)
{
    if (!state.enabled || state.part != part) return base;
    return base + (state.pressed ? pressedStep : hotStep);
}

}  // namespace

Bitmap composeScrollBar(const ScrollBarElements& elements, Colour face, const ScrollBarState& state)
{
    const TDataSkinObject* picture = elements.picture;
    if (!picture || picture->Bitmap.empty() || state.width <= 0 || state.height <= 0) return Bitmap();
    Bitmap bar(state.width, state.height);
    const BitmapRef target = bar.ref();
    fillRect(target, Rect{0, 0, state.width, state.height}, face);

    const bool vertical = state.vertical;
    const int length = vertical ? state.height : state.width;
    const int across = vertical ? state.width : state.height;
    const int arrow = state.arrowSize;
    const int thickness = scrollBarThickness(*picture, arrow);

    drawElementCell(target, alongAxis(vertical, arrow, length - arrow, across), elements.track, kTrackCells,
                    state.enabled ? tcEnabled : tcDisabled, elements.track && elements.track->Tile == 1);

    // A bar shorter than two arrows shares its length between them.
    const int arrowLength = length < 2 * arrow ? length / 2 : arrow;
    const int firstBase = vertical ? scUpArrow : scLeftArrow;
    const int secondBase = vertical ? scDownArrow : scRightArrow;
    drawPictureCell(target, alongAxis(vertical, 0, arrowLength, across), *picture,
                    stateCell(state, sbFirstArrow, firstBase, 1, 3));
    drawPictureCell(target, alongAxis(vertical, length - arrowLength, length, across), *picture,
                    stateCell(state, sbSecondArrow, secondBase, 1, 3));

    if (!state.enabled) return bar;
    const int start = state.thumbStart;
    const int end = state.thumbEnd;
    const bool thumbInside = start >= 0 && end <= length && end > start;
    if (thumbInside) {
        const int frames = elements.thumb ? std::max(elements.thumb->Frame, 1) : 1;
        drawElementCell(target, alongAxis(vertical, start, end, thickness), elements.thumb, frames,
                        stateCell(state, sbThumb, thNormal, thPressed - thNormal, thHot - thNormal), false);
    }
    // The grip is a square of the picture's height, centred on a thumb long enough to hold it.
    const int grip = picture->Bitmap.height();
    const int thumbLength = end - start;
    if (thumbLength > grip - 2) {
        const int gripStart = start + (thumbLength - grip) / 2;
        if (gripStart >= 0 && gripStart + grip <= length)
            drawPictureCell(target, alongAxis(vertical, gripStart, gripStart + grip, thickness), *picture,
                            stateCell(state, sbThumb, vertical ? scVertGrip : scHorzGrip, 1, 2));
    }
    return bar;
}

}  // namespace core
