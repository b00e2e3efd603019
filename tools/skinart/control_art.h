// The control pictures of the default skin: push buttons, check boxes, radio buttons, progress
// bar, tabs, combo button, status bar, header, scroll bar parts, menus, track bars and up-down
// buttons.
//
// Every picture is a strip of equal cells side by side, in the order the painters ask for them.
// Shapes that are not rectangular have the key colour outside them where the element is drawn
// with transparency; their anti-aliased edges are mixed with the colour that lies behind them
// when painted (the face, the menu or the scroll track), so no fringe shows.
#pragma once

#include "core/image/bitmap.h"

namespace skinart {

core::Bitmap drawPushButtons();        // 100 x 23: normal, pressed, disabled, hot, focused
core::Bitmap drawCheckBoxes();         // 156 x 13: unchecked, checked, mixed; each normal, hot, pressed, disabled
core::Bitmap drawRadioButtons();       // 104 x 13: unchecked, checked; each normal, hot, pressed, disabled
core::Bitmap drawProgressBar();        // 10 x 13: the empty bar
core::Bitmap drawProgressChunk();      // 102 x 15: the filled part
core::Bitmap drawTabs();               // 130 x 23: normal, selected, hot, disabled, normal
core::Bitmap drawTabPane();            // 48 x 48: the page border
core::Bitmap drawComboButton();        // 60 x 16: normal, pressed, disabled, hot
core::Bitmap drawStatusBarEdges();     // 204 x 21: bar, panel, last panel with size grip
core::Bitmap drawHeaderBar();          // 90 x 18: normal, hot, pressed, disabled, sorted
core::Bitmap drawScrollBarParts();     // 368 x 16: 16 arrow cells, 6 grip cells, 1 empty
core::Bitmap drawHorzScrollThumb();    // 88 x 15: normal, pressed, hot, disabled
core::Bitmap drawVertScrollThumb();    // 60 x 22: normal, pressed, hot, disabled
core::Bitmap drawHorzScrollTrack();    // 68 x 17: enabled, pressed, disabled, hot
core::Bitmap drawVertScrollTrack();    // 68 x 17: enabled, pressed, disabled, hot
core::Bitmap drawMenuBackground();     // 20 x 20
core::Bitmap drawMenuItem();           // 100 x 18: plain, separator, hot, selected, selected disabled
core::Bitmap drawComboGlyphs();        // 80 x 17: the drop-down arrow: normal, pressed, disabled, hot, normal
core::Bitmap drawTrackbarThumbHorz();  // 45 x 20: five cells, the second is the one painted
core::Bitmap drawTrackbarThumbDown();  // 55 x 21: five cells of a thumb pointing down
core::Bitmap drawTrackChannel();       // 5 x 10: horizontal groove in its top rows
core::Bitmap drawTrackChannelVert();   // 5 x 10: vertical groove
// 120 x 16: up (or left) button normal, pressed, disabled, hot, then down (or right).
core::Bitmap drawUpDownButtons(bool vertical);
// Arrows to the buttons, same cell order: 56 x 6 (vertical) or 48 x 7 (horizontal).
core::Bitmap drawUpDownGlyphs(bool vertical);

}  // namespace skinart
