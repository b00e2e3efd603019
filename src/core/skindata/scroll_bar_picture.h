// A skinned scroll bar as pixels: its parts and hit test, the thumb that follows a drag, the
// position a dragged drop-down list thumb stands for, and the whole bar composed from the skin's
// Scrollbar picture (23 cells: arrows and grips), the track and the thumb elements.
//
// Guarantees: every routine accepts any geometry (bars shorter than two arrows, thumbs outside
// the bar, empty pictures) and never reads or writes outside its bitmaps; positions never divide
// by zero.
#pragma once

#include "core/image/bitmap.h"
#include "core/image/colour.h"
#include "core/skindata/skin_elements.h"

namespace core {

// The parts of a bar, numbered like the platform's scroll request codes (SB_LINEUP ... SB_THUMBTRACK)
// so that a WM_VSCROLL request names the part that is being pressed.
constexpr int sbNoPart = -1;
constexpr int sbFirstArrow = 0;   // SB_LINEUP / SB_LINELEFT
constexpr int sbSecondArrow = 1;  // SB_LINEDOWN / SB_LINERIGHT
constexpr int sbTrackBefore = 2;  // SB_PAGEUP / SB_PAGELEFT
constexpr int sbTrackAfter = 3;   // SB_PAGEDOWN / SB_PAGERIGHT
constexpr int sbThumb = 5;        // SB_THUMBTRACK

// Cells of the Scrollbar picture (1-based), normal; + 1 is pressed, + 3 is hot for the arrows.
constexpr int kScrollbarCells = 23;
constexpr int scLeftArrow = 1;
constexpr int scRightArrow = 5;
constexpr int scUpArrow = 9;
constexpr int scDownArrow = 13;
// Grips: normal, pressed, hot in a row.
constexpr int scHorzGrip = 17;
constexpr int scVertGrip = 20;
// Cells of the track elements: enabled and disabled (of 4).
constexpr int kTrackCells = 4;
constexpr int tcEnabled = 1;
constexpr int tcDisabled = 3;
// Cells of the thumb elements.
constexpr int thNormal = 1;
constexpr int thPressed = 2;
constexpr int thHot = 3;

// The part at `p` along a bar of `length` with arrows of `arrowSize`.
int scrollBarPart(int p, int arrowSize, int thumbStart, int thumbEnd, int length);

// Where a thumb that started at `thumbStart` stands after the cursor moved `cursorDelta` along the
// axis: kept between the first arrow's end and the second arrow's start.
int draggedThumbStart(int thumbStart, int cursorDelta, int arrowSize, int length, int thumbLength);

// The position a drop-down list's own thumb tracking reports for a thumb moved to `offset`
// pixels into the track (`trackLength` between the arrows, thumb `thumbLength` long), for the
// range min..max with `page` (0: none). `offset` is clamped first.
int trackedScrollPosition(int offset, int trackLength, int thumbLength, int min, int max, int page);

struct ScrollBarElements {
    const TDataSkinObject* picture = nullptr;  // Scrollbar, 23 cells; not owned
    const TDataSkinObject* track = nullptr;    // HorzScroll / VertScroll; not owned
    const TDataSkinObject* thumb = nullptr;    // HorzScrollThumb / VertScrollThumb; not owned
};

struct ScrollBarState {
    bool vertical = true;
    int width = 0;   // the bar, arrows included
    int height = 0;
    int arrowSize = 16;
    bool enabled = true;
    int part = sbNoPart;  // the part under the mouse or being pressed
    bool pressed = false;
    int thumbStart = 0;   // along the axis, in bar coordinates
    int thumbEnd = 0;
};

// The thickness the cells are drawn with: the picture's height, or the arrow size when the two
// differ by more than 2 pixels (a skin made for another system metric).
int scrollBarThickness(const TDataSkinObject& picture, int arrowSize);

// The whole bar in `face`: track, arrows, and (enabled only) thumb and grip. Empty when the skin
// has no Scrollbar picture or the size is not positive.
Bitmap composeScrollBar(const ScrollBarElements& elements, Colour face, const ScrollBarState& state);

}  // namespace core
