// TVerOruzForm's hook on the MDI client of an MDI frame: keeps the client's scroll bars, the
// menu updates and the maximised state in step with the skinned frame.
#include "skinengine/ver_oruz_form.h"

#include "skinengine/skin_data.h"
#include "skinengine/skin_manage.h"
#include "skinengine/skin_messages.h"
#include "skinengine/ver_oruz_menu.h"

namespace skinengine {

// Runs for each message sent to the subclassed MDI client. Cases that act after the client's own
// handling stop early when passOnToMdiClient returns false.
void TVerOruzForm::MdiClientWndProc(toolkit::TMessage& m)
{
    TSkinManage* tracker = SkinManager();
    switch (m.Msg) {
    case WM_NCDESTROY:
        if (!passOnToMdiClient(m)) return;
        // Detaching comes after the client has handled its own destruction.
        FMdiClientSubclass.Detach();
        return;
    case WM_NCCALCSIZE:
        // Unless the skin sets xoMDIScrollbar, the scroll styles are cleared before the client
        // sizes itself, so no scroll bars are counted in its area.
        if (FrameSkinned && SkinData && !SkinData->Options().Contains(xoMDIScrollbar)) {
            LONG style = GetWindowLongW(MdiClient, GWL_STYLE);
            SetWindowLongW(MdiClient, GWL_STYLE, style & ~static_cast<LONG>(WS_HSCROLL | WS_VSCROLL));
        }
        passOnToMdiClient(m);
        return;
    case WM_MDICREATE:
        if (SkinData) SkinData->SetMenuUpdate(false);
        passOnToMdiClient(m);
        return;
    case WM_MDIDESTROY: {
        if (!passOnToMdiClient(m) || !FrameSkinned) return;
        BOOL maximized = FALSE;
        // WM_MDIGETACTIVE returns the active child, or null when none is left, and writes the
        // maximised flag through lParam.
        HWND active = reinterpret_cast<HWND>(SendMessageW(MdiClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
        if (tracker) tracker->SetMdiMaximized(maximized && MenuBar != nullptr);
        // With the last child gone, the bar goes back to the saved menu-update setting and
        // rebuilds from the frame's menu.
        if (!active && MenuBar && SkinData) {
            SkinData->SetMenuUpdate(SavedMenuUpdate != 0);
            MenuBar->Rebuild();
        }
        return;
    }
    case WM_MDITILE:
    case WM_MDICASCADE:
        if (FrameSkinned && tracker && tracker->MdiMaximized) tracker->SetMdiMaximized(false);
        passOnToMdiClient(m);
        return;
    case WM_MDISETMENU:
        if (!passOnToMdiClient(m)) return;
        if (FrameSkinned && MenuBar) {
            // A nonzero WParam means a new frame menu. The bar takes the menu now on the window,
            // and in every case the window's own menu bar is removed so only the skinned one
            // shows.
            if (m.WParam) {
                if (HMENU menu = GetMenu(Window)) MenuBar->MenuHandle = menu;
                MenuBar->Rebuild();
            }
            SetMenu(Window, nullptr);
        }
        return;
    case WM_SKINMDIREDRAW:
        RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        return;
    default:
        passOnToMdiClient(m);
        return;
    }
}

}  // namespace skinengine
