// Popup-menu windows: subclassing, the skinned frame and background, and letting go.
#include "skinengine/ver_oruz_pop_menu.h"

#include "skinengine/gdi_pixels.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/skin_manage.h"
#include "skinengine/skin_messages.h"
#include "toolkit/gdi.h"

namespace skinengine {

TVerOruzPopMenu::~TVerOruzPopMenu() { Detach(); }

void TVerOruzPopMenu::Attach(HWND window, TSkinData* skinData, HMENU menu)
{
    Window = window;
    SkinData = skinData;
    Menu = menu;
    Level = 0;
    FSubclass.Attach(window, toolkit::TWndMethod(this, &TVerOruzPopMenu::WndProc), IsWindowUnicode(window) != FALSE);
}

void TVerOruzPopMenu::Detach()
{
    FSubclass.Detach();
    if (HasRegion && Region && IsWindow(Window)) SetWindowRgn(Window, nullptr, FALSE);
    HasRegion = 0;
    Region = nullptr;
    Background = core::Bitmap();
}

bool TVerOruzPopMenu::canPaint() const
{
    return SkinData && !SkinData->NoSkin && SkinData->MenuBackground && !SkinData->MenuBackground->Bitmap.empty();
}

void TVerOruzPopMenu::buildBackground(int width, int height)
{
    const core::TDataSkinObject& element = *SkinData->MenuBackground;
    core::ElementFrame frame;
    frame.tiledCentre = element.Tile == 1;
    Background = core::elementPiece(element, width, height, frame);
}

void TVerOruzPopMenu::paintFrame(toolkit::TMessage& m)
{
    RECT r;
    GetWindowRect(Window, &r);
    toolkit::WindowDc windowDc(Window, true);
    HDC dc = windowDc.get();
    if (!dc) return;
    try {
        buildBackground(r.right - r.left, r.bottom - r.top);
        if (!Background.empty()) {
            // Only the frame: the items paint the inside over their own background.
            RECT client;
            GetClientRect(Window, &client);
            POINT origin{0, 0};
            ClientToScreen(Window, &origin);
            int cx = origin.x - r.left;
            int cy = origin.y - r.top;
            ExcludeClipRect(dc, cx, cy, cx + client.right, cy + client.bottom);
            drawPixels(dc, Background.ref(), 0, 0);
        }
    } catch (...) {
    }
    m.Result = 0;
}

void TVerOruzPopMenu::print(toolkit::TMessage& m)
{
    auto dc = reinterpret_cast<HDC>(m.WParam);
    RECT r;
    GetWindowRect(Window, &r);
    try {
        buildBackground(r.right - r.left, r.bottom - r.top);
        if (!Background.empty()) drawPixels(dc, Background.ref(), 0, 0);
    } catch (...) {
    }
    // The system prints the menu with its own 3-pixel frame: clipped to the inside, it prints
    // only the items over the skinned background.
    toolkit::SavedDc saved(dc);
    SetBkMode(dc, TRANSPARENT);
    toolkit::Region clip(RECT{3, 3, r.right - r.left - 3, r.bottom - r.top - 3});
    if (clip) SelectClipRgn(dc, clip.get());
    FSubclass.CallPrevious(m);
}

POINT TVerOruzPopMenu::ClientOffset() const
{
    RECT r{};
    GetWindowRect(Window, &r);
    POINT origin{0, 0};
    ClientToScreen(Window, &origin);
    return POINT{origin.x - r.left, origin.y - r.top};
}

void TVerOruzPopMenu::paintClient(toolkit::TMessage& m)
{
    // The entries are drawn over their part of the background: it must exist before they are.
    RECT r;
    GetWindowRect(Window, &r);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (Background.width() != w || Background.height() != h) buildBackground(w, h);
    FSubclass.CallPrevious(m);
    if (Background.empty() || !IsWindow(Window)) return;
    // Some systems (Wine) draw a menu's frame and margins inside its client area rather than
    // as a non-client frame: everything but the entries gets the skin's background again.
    constexpr UINT kGetMenuHandle = 0x01E1;  // MN_GETHMENU
    auto menu = reinterpret_cast<HMENU>(SendMessageW(Window, kGetMenuHandle, 0, 0));
    toolkit::WindowDc windowDc(Window, true);
    HDC dc = windowDc.get();
    if (!dc) return;
    const int count = IsMenu(menu) ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
        RECT item;
        if (GetMenuItemRect(nullptr, menu, static_cast<UINT>(i), &item))
            ExcludeClipRect(dc, item.left - r.left, item.top - r.top, item.right - r.left, item.bottom - r.top);
    }
    drawPixels(dc, Background.ref(), 0, 0);
}

void TVerOruzPopMenu::WndProc(toolkit::TMessage& m)
{
    try {
        if (m.Msg == WM_SKINQUERY) {
            m.Result = 1;
            return;
        }
        TSkinManage* tracker = SkinManager();
        if (!tracker || !tracker->Active) {
            FSubclass.CallPrevious(m);
            return;
        }
        switch (m.Msg) {
        case WM_DESTROY: {
            // Let go first: the tracker frees this object once the window has gone.
            WindowSubclass* subclass = &FSubclass;
            WNDPROC previous = subclass->Previous();
            bool unicode = subclass->Unicode();
            Detach();
            m.Result = unicode ? CallWindowProcW(previous, Window, m.Msg, m.WParam, m.LParam)
                               : CallWindowProcA(previous, Window, m.Msg, m.WParam, m.LParam);
            return;
        }
        case WM_ERASEBKGND:
            if (IsWindowsNT()) {
                if (!(SkinData && SkinData->Options().Contains(xoMenuBG))) FSubclass.CallPrevious(m);
            }
            m.Result = 1;
            return;
        case WM_NCPAINT:
            if (canPaint() && m.WParam == 1) {
                paintFrame(m);
                return;
            }
            break;
        case WM_PRINT:
            if (canPaint()) {
                print(m);
                return;
            }
            break;
        case WM_PAINT:
            if (canPaint()) {
                paintClient(m);
                return;
            }
            break;
        default:
            break;
        }
        FSubclass.CallPrevious(m);
    } catch (...) {
    }
}

}  // namespace skinengine
