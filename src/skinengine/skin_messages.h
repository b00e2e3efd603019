// The skin engine's private window messages and the magic word some of them carry. The values are
// fixed: skinned windows, skinned controls and the tracker talk through them, and code outside
// the engine may send them too.
#pragma once

#include "toolkit/windows_api.h"

namespace skinengine {

constexpr UINT WM_SKINRESKIN = 0x3401;        // to a form: apply a changed skin
constexpr UINT WM_SKINREPAINT = 0x3502;       // to a skinned window: repaint the frame now
constexpr UINT WM_SKINACTIVATE = 0x3503;      // posted after a window got its skinning object
constexpr UINT WM_SKINBUTTONACTION = 0x3514;  // posted: a caption button with an own Action was clicked
constexpr UINT WM_SKINBUTTONVISIBLE = 0x3515; // sent: is the caption button with Visibility wParam shown?
constexpr UINT WM_SKINMDIREDRAW = 0x3516;     // posted to the MDI client: redraw the frame and children
constexpr UINT WM_SKINSCROLLBAR = 0x3517;     // posted: give child window wParam a scroll-bar skin
constexpr UINT WM_SKINOPENMENU = 0x3518;      // open the menu-bar menu at the screen point in lParam
constexpr UINT WM_SKINQUERY = 0x3523;         // a skinned window or menu answers 1
constexpr UINT WM_SKINPAINTINTO = 0xBC4A;     // lParam SkinMagic: paint the client into DC wParam
constexpr UINT WM_SKINPAINTFRAME = 0xBC4B;    // to a form, lParam SkinMagic: paint the frame into DC wParam
constexpr UINT WM_SKINQUERYFORM = 0xBC4D;     // to a form: SkinMagic when lParam is SkinMagic, else 1
constexpr UINT WM_SKINNOTIFY = 0xBC4E;        // wParam 0, lParam SkinMagic: activation is complete

// The word that marks the engine's own use of the form messages above.
constexpr LPARAM SkinMagic = 0x41A2;
// lParam of WM_SKINACTIVATE as the tracker posts it.
constexpr LPARAM SkinActivateParam = 1000;

}  // namespace skinengine
