// TSkinMP and TWMediaPlayer: the overlay window, the button row and the button symbols.
#include "skinengine/controls/media_player.h"

#include <algorithm>
#include <string>

#include "skinengine/controls/buttons.h"
#include "skinengine/skin_data.h"
#include "skinengine/ver_oruz_form.h"
#include "toolkit/gdi.h"
#include "toolkit/graphics.h"
#include "toolkit/messages.h"
#include "toolkit/typinfo.h"

namespace skinengine {

namespace {

// Window class shared by every overlay; registerOverlayClass registers it, and the TWMediaPlayer
// constructor creates windows of it.
constexpr wchar_t kOverlayClass[] = L"TWMediaPlayer";

void registerOverlayClass()
{
    // The lambda runs once, the first time an overlay is built. DefWindowProcW here is only a
    // placeholder: each overlay replaces it with TWMediaPlayer::WindowProc right after creation.
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.lpszClassName = kOverlayClass;
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
}

// Whether the set property `name` ("[btPlay,btStop]") holds `member`.
bool setHas(toolkit::TObject* control, std::string_view name, const char* member)
{
    // No control, or a property the control does not publish, counts as "not in the set", so the
    // button is left out, drawn disabled or not coloured.
    if (!control || !toolkit::IsPublishedProp(control, name)) return false;
    std::string text = toolkit::GetSetProp(control, name, true);
    const std::string m(member);
    std::size_t at = 0;
    // Only whole members count. A hit must have '[' or ',' (or the string start) before it and ']'
    // or ',' (or the end) after it, so a name that is a prefix of a longer member is skipped. For
    // example, "btPlay" in "[btPlay,btStop]" is found at 1, with '[' before and ',' at 7, so the
    // result is true.
    while ((at = text.find(m, at)) != std::string::npos) {
        const std::size_t end = at + m.size();
        const bool startOk = at == 0 || text[at - 1] == '[' || text[at - 1] == ',';
        const bool endOk = end == text.size() || text[end] == ']' || text[end] == ',';
        if (startOk && endOk) return true;
        // A partial hit resumes the search just past it, so a later whole match is still found.
        at = end;
    }
    return false;
}

// `kind` is an index into kPlayerButtons; this colour is used only for buttons listed in
// ColoredButtons.
COLORREF symbolColour(int kind)
{
    switch (kind) {
    case 0: return RGB(0, 128, 0);                     // play
    case 1: case 8: return RGB(128, 128, 0);           // pause, eject
    case 2: case 7: return RGB(192, 0, 0);             // stop, record
    default: return RGB(0, 0, 128);                    // next, prev, step, back
    }
}

}  // namespace

// --- the symbols ------------------------------------------------------------------------------

void DrawPlayerSymbol(HDC dc, const RECT& rect, int kind, COLORREF colour)
{
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // The symbol is half the shorter side, at least 4, centred. For a 40x24 rect: s = 12, x = left
    // + 14, y = top + 6.
    const int s = std::max(4, std::min(w, h) / 2);  // the symbol's square
    const int x = rect.left + (w - s) / 2, y = rect.top + (h - s) / 2;
    HBRUSH brush = CreateSolidBrush(colour);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    // Polygon and Ellipse fill with the selected brush and outline with the selected pen; FillRect
    // in `bar` takes the brush directly.
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // A negative top or bottom means the full height of the symbol square.
    auto bar = [&](int left, int width, int top = -1, int bottom = -1) {
        RECT r{left, top < 0 ? y : top, left + width, bottom < 0 ? y + s : bottom};
        FillRect(dc, &r, brush);
    };
    auto right = [&](int left, int width) {  // a triangle pointing right
        POINT p[] = {{left, y}, {left + width, y + s / 2}, {left, y + s}};
        Polygon(dc, p, 3);
    };
    auto left = [&](int from, int width) {  // a triangle pointing left
        POINT p[] = {{from + width, y}, {from, y + s / 2}, {from + width, y + s}};
        Polygon(dc, p, 3);
    };
    // With s = 12, b = 2. Pause then draws two bars 3 wide, at x+2 and x+7, each two pixels in
    // from its side.
    const int b = std::max(1, s / 5);  // bar width
    switch (kind) {
    case 0: right(x, s); break;                                    // play
    case 1: bar(x + s / 6, b + 1); bar(x + s - s / 6 - b - 1, b + 1); break;  // pause
    case 2: bar(x + s / 8, s - s / 4, y + s / 8, y + s - s / 8); break;  // stop
    // With s = 12: two 5-wide triangles at x and x+5, then a 2-wide bar at x+10 closing the right
    // side.
    case 3: right(x, s / 2 - 1); right(x + s / 2 - 1, s / 2 - 1); bar(x + s - b, b); break;  // next
    case 4: bar(x, b); left(x + b, s / 2 - 1); left(x + s / 2, s / 2 - 1); break;           // previous
    case 5: right(x + s / 6, s / 2); bar(x + s / 6 + s / 2 + 1, b); break;                  // step
    case 6: bar(x + s / 6, b); left(x + s / 6 + b + 1, s / 2); break;                       // back
    case 7: Ellipse(dc, x + s / 8, y + s / 8, x + s - s / 8, y + s - s / 8); break;        // record
    case 8: {                                                                                   // eject
        // Eject: a triangle over the top three fifths and a bar over the bottom quarter, leaving a
        // gap between them.
        POINT p[] = {{x, y + s * 3 / 5}, {x + s / 2, y}, {x + s, y + s * 3 / 5}};
        Polygon(dc, p, 3);
        bar(x, s, y + s * 3 / 4, y + s);
        break;
    }
    default: break;
    }
    // The old objects are put back before the new ones are deleted, so neither is deleted while
    // selected in `dc`.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// --- TWMediaPlayer -----------------------------------------------------------------------------

TWMediaPlayer::TWMediaPlayer(TSkinMP* skin, HWND player) : FSkin(skin), FPlayer(player)
{
    registerOverlayClass();
    HWND parent = GetParent(player);
    // The overlay is a sibling of the player (a child of the player's parent) and has zero size
    // until FollowPlayer places it.
    FHandle = CreateWindowExW(0, kOverlayClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    // On failure FHandle stays null; FollowPlayer and the destructor both test for that.
    if (!FHandle) return;
    // The user data is set before the procedure is swapped, so the first message through
    // WindowProc already finds `this`.
    SetWindowLongPtrW(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWMediaPlayer::WindowProc));
    FollowPlayer();
}

TWMediaPlayer::~TWMediaPlayer()
{
    if (FHandle && IsWindow(FHandle)) {
        // Clearing the pointer first sends messages raised during DestroyWindow to DefWindowProcW
        // rather than to an object being destroyed.
        SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
        DestroyWindow(FHandle);
    }
}

void TWMediaPlayer::FollowPlayer()
{
    if (!FHandle || !IsWindow(FPlayer)) return;
    RECT r{};
    GetWindowRect(FPlayer, &r);
    // The player's screen rectangle is converted to the parent's client coordinates, the space
    // SetWindowPos uses for a child.
    MapWindowPoints(nullptr, GetParent(FPlayer), reinterpret_cast<POINT*>(&r), 2);
    // Just above the player: the window before it in the parent's order, or the top.
    HWND above = GetWindow(FPlayer, GW_HWNDPREV);
    // Once the overlay sits directly above the player, the window before the player is the overlay
    // itself, so the one before the overlay is taken instead. Inserting after that window puts the
    // overlay straight above the player again.
    if (above == FHandle) above = GetWindow(FHandle, GW_HWNDPREV);
    // Skinning switched off (WM_SKINSTATE) lets the player's own buttons show.
    const UINT show = IsWindowVisible(FPlayer) && FSkin->FActive ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    SetWindowPos(FHandle, above ? above : HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOACTIVATE | show);
    InvalidateRect(FHandle, nullptr, FALSE);
}

void TWMediaPlayer::Release()
{
    // Nothing is pressed, so there is no repaint.
    if (FPressed < 0) return;
    FPressed = -1;
    InvalidateRect(FHandle, nullptr, FALSE);
}

LRESULT CALLBACK TWMediaPlayer::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<TWMediaPlayer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // A null pointer means the window has not been bound yet, or its destructor has already
    // unbound it.
    if (!self) return DefWindowProcW(window, msg, wParam, lParam);
    return self->Message(msg, wParam, lParam);
}

LRESULT TWMediaPlayer::Message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND:
        // Reporting the background as erased avoids a flash, because WM_PAINT covers the whole
        // client area.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(FHandle, &ps);
        RECT r{};
        GetClientRect(FHandle, &r);
        // Off-screen first, so the row never flickers through its parts.
        HDC memory = CreateCompatibleDC(dc);
        // The bitmap is at least 1x1, so a zero-sized overlay still gets a valid bitmap.
        HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max<LONG>(r.right, 1), std::max<LONG>(r.bottom, 1));
        HGDIOBJ old = SelectObject(memory, bitmap);
        // DrawControl is given the overlay's client rectangle, whose origin is 0,0. That matches
        // the bitmap's origin.
        FSkin->DrawControl(memory, r);
        BitBlt(dc, 0, 0, r.right, r.bottom, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        EndPaint(FHandle, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The casts to short keep negative coordinates negative. ButtonAt measures against the
        // player's client area, which FollowPlayer keeps the size of this window. The result is an
        // index into Buttons(), or -1 for none.
        FPressed = FSkin->ButtonAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        InvalidateRect(FHandle, nullptr, FALSE);
        // Both windows cover the same rectangle in the parent, so the coordinates are passed on
        // unchanged.
        SendMessageW(FPlayer, msg, wParam, lParam);
        // A player that captures the mouse gets the release itself (its skin object then lets
        // the button up); otherwise it comes here and is passed on.
        if (GetCapture() != FPlayer) SetCapture(FHandle);
        return 0;
    case WM_LBUTTONUP:
        // Capture is dropped before the player sees the release, so the player is not handed a
        // captured mouse.
        if (GetCapture() == FHandle) ReleaseCapture();
        Release();
        SendMessageW(FPlayer, msg, wParam, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window taking capture. When that is the player, after a forwarded
        // button-down, the press stays drawn until the player's own release reaches
        // TSkinMP::AfterDefault.
        if (reinterpret_cast<HWND>(lParam) != FPlayer) Release();
        return 0;
    case WM_MOUSEMOVE:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        SendMessageW(FPlayer, msg, wParam, lParam);
        return 0;
    case WM_SETCURSOR:
        // wParam is replaced by the player's handle, so the player treats the cursor request as
        // its own.
        return SendMessageW(FPlayer, msg, reinterpret_cast<WPARAM>(FPlayer), lParam);
    default:
        return DefWindowProcW(FHandle, msg, wParam, lParam);
    }
}

// --- TSkinMP -----------------------------------------------------------------------------------

const toolkit::TClassInfo& TSkinMP::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinMP", &TSkinControl::StaticClass());
    return info;
}

// The overlay is owned here. Unskin deletes it earlier and nulls the pointer, so this delete never
// runs twice.
TSkinMP::~TSkinMP() { delete FOverlay; }

void TSkinMP::SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor)
{
    if (FInitialized) return;
    TSkinControl::SkinInit(form, skinData, canvas, changeColor);
    // An overlay is built only when the player has a window and a parent, because the overlay is
    // created as a child of that parent.
    if (FHandle && GetParent(FHandle)) FOverlay = new TWMediaPlayer(this, FHandle);
}

void TSkinMP::Unskin()
{
    if (!FActive) return;
    TSkinControl::Unskin();
    delete FOverlay;
    FOverlay = nullptr;
}

void TSkinMP::SkinChange()
{
    TSkinControl::SkinChange();
    if (FOverlay) InvalidateRect(FOverlay->Handle(), nullptr, FALSE);
}

// Switched off, the player's own row shows; on again, the skin's covers it.
void TSkinMP::ActiveChanged()
{
    // FollowPlayer reads FActive, showing the overlay while the skin is active and hiding it
    // otherwise.
    if (FOverlay) FOverlay->FollowPlayer();
    TSkinControl::ActiveChanged();
}

void TSkinMP::AfterDefault(toolkit::TMessage& message)
{
    // Inactive, the overlay is hidden, so nothing is tracked.
    if (FOverlay && FActive) {
        switch (message.Msg) {
        // Any move, resize or visibility change of the player is copied to the overlay.
        case WM_WINDOWPOSCHANGED:
        case WM_SHOWWINDOW:
        case toolkit::CM_VISIBLECHANGED:
        case toolkit::CM_ENABLEDCHANGED:
            FOverlay->FollowPlayer();
            break;
        // A player that captured the mouse gets the release itself; this lets the overlay's button
        // up.
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            FOverlay->Release();
            break;
        default:
            break;
        }
    }
    TSkinControl::AfterDefault(message);
}

std::vector<TSkinMP::Button> TSkinMP::Buttons(int width, int height)
{
    std::vector<Button> row;
    // Without a control, every visible button is treated as enabled as far as the control goes.
    const bool enabled = FControl ? FControl->Enabled() : true;
    for (int kind = 0; kind < kPlayerButtonCount; ++kind)
        if (setHas(FControl, "VisibleButtons", kPlayerButtons[kind]))
            row.push_back({kind, {}, enabled && setHas(FControl, "EnabledButtons", kPlayerButtons[kind]),
                           setHas(FControl, "ColoredButtons", kPlayerButtons[kind])});
    // The row is split evenly by integer division, and the last button takes the remainder. For
    // width 100 and 3 buttons: 0–33, 33–66, 66–100. With no buttons the loop does not run, so
    // there is no division by zero.
    const int count = static_cast<int>(row.size());
    for (int i = 0; i < count; ++i) {
        const int left = width * i / count;
        const int right = i + 1 == count ? width : width * (i + 1) / count;
        row[static_cast<std::size_t>(i)].rect = RECT{left, 0, right, height};
    }
    return row;
}

int TSkinMP::ButtonAt(int x, int y)
{
    RECT client{};
    // Without a window the client rect stays empty and no point matches, giving -1.
    if (FHandle) GetClientRect(FHandle, &client);
    const std::vector<Button> row = Buttons(client.right, client.bottom);
    const POINT p{x, y};
    // PtInRect excludes the right and bottom edges, so a point on a shared border belongs only to
    // the right-hand button.
    for (std::size_t i = 0; i < row.size(); ++i)
        if (PtInRect(&row[i].rect, p)) return static_cast<int>(i);
    return -1;
}

void TSkinMP::DrawControl(HDC dc, const RECT& rect)
{
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    FillSkinColor(dc, rect);
    const int pressed = FOverlay ? FOverlay->PressedButton() : -1;
    const std::vector<Button> row = Buttons(width, height);
    const core::TDataSkinButton* face = FSkinData ? FSkinData->Buttons.get() : nullptr;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const Button& b = row[i];
        RECT r = b.rect;
        OffsetRect(&r, rect.left, rect.top);
        // A disabled button is never drawn pressed, even if the mouse went down on it.
        const bool down = b.enabled && static_cast<int>(i) == pressed;
        const int frame = !b.enabled ? bfDisabled : down ? bfPressed : bfNormal;
        // With a skin button picture, its normal, pressed or disabled frame is used; otherwise a
        // system edge is drawn, sunken when pressed.
        if (face && !face->Bitmap.empty())
            DrawElement(dc, r, kButtonFrames, frame, face);
        else
            DrawEdge(dc, &r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
        // Later rules win: the text colour, then the symbol colour for coloured buttons, then the
        // disabled shadow over either.
        COLORREF colour = static_cast<COLORREF>(toolkit::ColorToRGB(SkinTextColor()));
        if (b.coloured) colour = symbolColour(b.kind);
        if (!b.enabled) colour = GetSysColor(COLOR_BTNSHADOW);
        // A pressed symbol moves one pixel right and down, following the sunken face.
        if (down) OffsetRect(&r, 1, 1);
        DrawPlayerSymbol(dc, r, b.kind, colour);
    }
}

}  // namespace skinengine
