// The window frame of the default skin: the four border pieces, the caption buttons, the MDI
// child buttons and the minimised caption.
//
// The frame is drawn once as a whole small window (rounded top corners, a dark outer line, a
// light line inside it, the title gradient) and then cut into the pieces, so the pieces meet
// without seams. Each piece holds two frames: the active window's, then the inactive one's.
#pragma once

#include "core/image/bitmap.h"
#include "core/image/colour.h"
#include "skinart/glyphs.h"

namespace skinart {

// Geometry shared with the INI: what the painter takes as fixed ends of the pieces.
constexpr int kTitleHeight = 28;   // Top frame height; LeftTopHeight / RightTopHeight
constexpr int kSideWidth = 4;      // Left / Right frame width
constexpr int kBottomHeight = 5;   // Bottom frame height; LeftBotHeight / RightBotHeight
constexpr int kPieceLength = 632;  // width of the Top and Bottom pictures
constexpr int kSideLength = 100;   // height of the Left and Right pictures
constexpr int kCornerRadius = 8;   // of the window's outer edge at the top corners
constexpr int kCaptionButtonSize = 21;
constexpr int kCaptionButtonTop = 5;  // YCoord of the caption buttons

struct FramePieces {
    core::Bitmap left;    // 8 x 100: two 4 x 100 frames side by side
    core::Bitmap right;   // 8 x 100
    core::Bitmap top;     // 632 x 56: two 632 x 28 frames stacked
    core::Bitmap bottom;  // 632 x 10: two 632 x 5 frames stacked
};

FramePieces drawFramePieces();

// The title bar colour behind row y of the title (0 <= y < kTitleHeight), active or inactive.
core::Colour titleColourAt(int y, bool active);

// 126 x 21: six cells of 21 x 21. Cells: 1 normal, 2 pressed, 3 hot, 4 inactive or disabled,
// 5 as 1, 6 as 4. The close button turns red when hot or pressed.
core::Bitmap drawCaptionButton(WindowGlyph glyph);

// 120 x 10: twelve cells of 10 x 10, four each (normal, pressed, disabled, hot) for the
// minimise, restore and close buttons of a maximised MDI child, drawn on the menu bar.
core::Bitmap drawMdiControls();

// 66 x 58: a minimised window's caption, active above inactive.
core::Bitmap drawMinimisedCaption();

}  // namespace skinart
