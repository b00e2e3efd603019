// TSkinEdit, TSkinUpDown, TSkinDateTime and TArrowButton: borders, spin buttons found inside an
// edit, up-down halves from the 8-cell strips or the fallback arrows, and the picker's arrow.
#include "skinengine/controls/edit_updown.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "skinengine/controls/check_radio.h"
#include "skinengine/controls/combo_box.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/skin_messages.h"
#include "toolkit/bitmap.h"
#include "toolkit/gdi.h"

namespace skinengine {

namespace {

using toolkit::TMessage;

// The window has a border: its client area is smaller than the window in some direction.
bool hasBorder(HWND window, const RECT& rect)
{
    RECT client{};
    GetClientRect(window, &client);
    return client.right < rect.right - rect.left && client.bottom < rect.bottom - rect.top;
}

std::wstring lowerClassName(HWND window)
{
    wchar_t name[100] = {};
    GetClassNameW(window, name, 100);
    std::wstring text(name);
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return text;
}

}  // namespace

// --- TSkinEdit ---------------------------------------------------------------------------------

const toolkit::TClassInfo& TSkinEdit::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinEdit", &TSkinControl::StaticClass());
    return info;
}

void TSkinEdit::findUpDown()
{
    if (FUpDown || !FSkinData || !FSkinData->SkinControls().Contains(xcSpin)) return;
    for (HWND child = GetWindow(FHandle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        std::wstring name = lowerClassName(child);
        if (name != L"msctls_updown32" && name.find(L"spin") == std::wstring::npos &&
            name.find(L"updown") == std::wstring::npos)
            continue;
        FUpDown = new TSkinUpDown(Owner());
        FUpDown->FInEdit = true;
        FUpDown->FreeNotification(this);
        FUpDown->SkinInitHandle(child, FSkinData, FCanvas, FForm);
        return;
    }
}

void TSkinEdit::Notification(toolkit::TComponent* component, toolkit::TOperation operation)
{
    TSkinControl::Notification(component, operation);
    if (operation == toolkit::opRemove && component == FUpDown) FUpDown = nullptr;
}

void TSkinEdit::DrawControl(HDC dc, const RECT& rect)
{
    findUpDown();
    if (!hasBorder(FHandle, rect)) return;
    FrameColour(dc, rect, SkinColourOf(FSkinData, core::ColourSlot::ButtonShadow, toolkit::clBtnShadow));
    RECT inner = rect;
    InflateRect(&inner, -1, -1);
    FrameColour(dc, inner, RGB(255, 255, 255));
    InflateRect(&inner, -1, -1);
    FrameColour(dc, inner, RGB(255, 255, 255));
}

void TSkinEdit::printBorder(HDC given)
{
    toolkit::WindowDc dc(FHandle, given, true);
    RECT window{}, client{};
    if (!dc.get() || !GetWindowRect(FHandle, &window)) return;
    GetClientRect(FHandle, &client);
    RECT rect{0, 0, window.right - window.left, window.bottom - window.top};
    if (client.right + 2 >= rect.right || client.bottom + 2 >= rect.bottom) return;
    RECT inner = rect;
    InflateRect(&inner, -1, -1);
    FrameRect(dc.get(), &inner, static_cast<HBRUSH>(GetCurrentObject(dc.get(), OBJ_BRUSH)));
    FrameColour(dc.get(), rect, SkinColourOf(FSkinData, core::ColourSlot::ButtonShadow, toolkit::clBtnShadow));
}

void TSkinEdit::AfterDefault(TMessage& message)
{
    switch (message.Msg) {
    case WM_PAINT:
        PaintControl(reinterpret_cast<HDC>(message.WParam));
        break;
    case WM_NCPAINT:
        // The system's sunken edge is drawn on its own when only the frame is repainted (focus,
        // enabling); the skin's border goes back over it at once.
        PaintControl(nullptr);
        break;
    case WM_PRINT:
        printBorder(reinterpret_cast<HDC>(message.WParam));
        break;
    case WM_SKINPAINTINTO:
        if (message.LParam == SkinMagic) {
            if (message.WParam) {
                TMessage paint{WM_PAINT, message.WParam, 0, 0};
                if (!CallDefault(paint)) return;
            }
            message.Result = SkinMagic;
        }
        break;
    default:
        TSkinControl::AfterDefault(message);
        break;
    }
}

// --- TSkinUpDown -------------------------------------------------------------------------------

const toolkit::TClassInfo& TSkinUpDown::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinUpDown", &TSkinControl::StaticClass());
    return info;
}

bool TSkinUpDown::Horizontal() const
{
    return FHorizontal == 1 || (WindowLong(FHandle, GWL_STYLE) & UDS_HORZ) != 0;
}

void TSkinUpDown::halves(const RECT& rect, RECT& first, RECT& second) const
{
    first = second = rect;
    if (Horizontal()) {
        first.right = second.left = rect.left + (rect.right - rect.left) / 2;
    } else {
        first.bottom = second.top = rect.top + (rect.bottom - rect.top) / 2;
    }
}

int TSkinUpDown::halfAt(POINT client) const
{
    RECT area{}, first, second;
    GetClientRect(FHandle, &area);
    halves(area, first, second);
    if (PtInRect(&first, client)) return 0;
    if (PtInRect(&second, client)) return 1;
    return -1;
}

int TSkinUpDown::HalfState(int half) const
{
    if (WindowLong(FHandle, GWL_STYLE) & WS_DISABLED) return cbDisabled;
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(FHandle, &cursor);
    if (halfAt(cursor) != half) return cbNormal;
    if (FMouseState & msPressed) return cbPressed;
    if (FMouseState & msHot) return cbHot;
    return cbNormal;
}

bool TSkinUpDown::BeforeDefault(TMessage& message)
{
    switch (message.Msg) {
    case WM_PAINT:
        PaintMessage(message);
        return false;
    case WM_ERASEBKGND:
        if (!FControl) {
            RECT client{};
            GetClientRect(FHandle, &client);
            FillColor(reinterpret_cast<HDC>(message.WParam), client, toolkit::clWhite);
        }
        message.Result = 1;
        return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The native control steps first (and starts repeating); the pressed look follows.
        if (!CallDefault(message)) return false;
        FMouseState |= msPressed;
        PaintControl(nullptr);
        return false;
    case WM_LBUTTONUP:
        FMouseState &= static_cast<std::uint8_t>(~msPressed);
        if (!CallDefault(message)) return false;
        PaintControl(nullptr);
        return false;
    case WM_MOUSEMOVE: {
        // Hot tracking per half: repaint only when the half under the mouse changes.
        POINT point{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
        int half = halfAt(point);
        if (!(FMouseState & msHot)) {
            FMouseState |= msHot;
            RequestMouseLeave(FHandle);
        }
        if (half != FHotHalf) {
            FHotHalf = half;
            PaintControl(nullptr);
        }
        return TSkinControl::BeforeDefault(message);
    }
    case WM_MOUSELEAVE:
    case toolkit::CM_MOUSELEAVE:
        FMouseState &= static_cast<std::uint8_t>(~msHot);
        FHotHalf = -1;
        PaintControl(nullptr);
        return TSkinControl::BeforeDefault(message);
    default:
        return TSkinControl::BeforeDefault(message);
    }
}

void TSkinUpDown::drawHalf(HDC dc, const RECT& half, int k, int state)
{
    const bool horizontal = Horizontal();
    const core::TDataSkinBorder* strip = FSkinData ? (horizontal ? FSkinData->UpDownHorz : FSkinData->UpDownVert).get() : nullptr;
    // Cells 1-4 are the up (left) button's states, 5-8 the down (right) button's.
    constexpr int kCellsPerButton = 4;
    const int cell = state + kCellsPerButton * k;
    if (strip && !strip->Bitmap.empty()) {
        DrawFrameTransparent(dc, half, strip->Frame, cell, strip->Bitmap);
        if (!strip->Bitmap2.empty()) DrawFrameCentred(dc, half, std::max(strip->Frame, 1), cell, strip->Bitmap2);
        return;
    }
    // Without the skin's strips: a framed button and a small arrow in lines.
    const COLORREF pen = SkinColourOf(FSkinData, core::ColourSlot::ButtonDkShadow, toolkit::cl3DDkShadow);
    const bool down = state == cbPressed || state == cbHot;
    const COLORREF face = down ? SkinColourOf(FSkinData, core::ColourSlot::ButtonShadow, toolkit::clBtnShadow)
                               : SkinColourOf(FSkinData, core::ColourSlot::ButtonFace, toolkit::clBtnFace);
    toolkit::GdiObject penObject(CreatePen(PS_SOLID, 1, pen));
    toolkit::GdiObject brushObject(CreateSolidBrush(face));
    toolkit::SelectGuard selectPen(dc, penObject.get());
    toolkit::SelectGuard selectBrush(dc, brushObject.get());
    Rectangle(dc, half.left, half.top, half.right, half.bottom);
    // The arrow: three lines of 5, 3 and 1 pixels, pointing away from the other half.
    const int cx = half.left + (half.right - half.left) / 2;
    const int cy = half.top + (half.bottom - half.top) / 2;
    for (int i = 0; i < 3; ++i) {
        if (horizontal) {
            // Left (k 0) or right (k 1): columns from the base towards the tip.
            const int x = k == 0 ? cx + 1 - i : cx - 1 + i;
            MoveToEx(dc, x, cy - 2 + i, nullptr);
            LineTo(dc, x, cy + 3 - i);
        } else {
            // Up (k 0) or down (k 1), drawn 2 pixels above the middle.
            const int y = k == 0 ? cy - 2 + 2 - i : cy - 2 + i;
            MoveToEx(dc, cx - 2 + i, y, nullptr);
            LineTo(dc, cx + 3 - i, y);
        }
    }
}

void TSkinUpDown::DrawControl(HDC dc, const RECT& given)
{
    RECT rect = given;
    if (FInEdit) {
        RECT client{};
        GetClientRect(FHandle, &client);
        FillColor(dc, client, toolkit::clWhite);
        // Inside an edit the buttons keep 3 pixels from the edit's edges on the top, right and
        // bottom, so the edit's border stays whole.
        constexpr int kInset = 3;
        RECT own{}, edit{};
        HWND parent = GetParent(FHandle);
        if (parent && GetWindowRect(FHandle, &own) && GetWindowRect(parent, &edit)) {
            rect.top += std::max(0L, kInset - (own.top - edit.top));
            rect.right -= std::max(0L, kInset - (edit.right - own.right));
            rect.bottom -= std::max(0L, kInset - (edit.bottom - own.bottom));
        }
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    toolkit::TBitmap buffer(width, height);
    HDC target = buffer.Canvas()->Handle();
    RECT local{0, 0, width, height};
    FillSkinColor(target, local);
    FEnabled = (WindowLong(FHandle, GWL_STYLE) & WS_DISABLED) == 0;
    RECT first, second;
    halves(local, first, second);
    // The cursor is tested in the control's client coordinates; the halves here are relative to
    // the drawn rectangle.
    drawHalf(target, first, 0, HalfState(0));
    drawHalf(target, second, 1, HalfState(1));
    BitBlt(dc, rect.left, rect.top, width, height, target, 0, 0, SRCCOPY);
}

// --- TArrowButton ------------------------------------------------------------------------------

const toolkit::TClassInfo& TArrowButton::StaticClass()
{
    static const toolkit::TClassInfo info("TArrowButton", &TCustomControl::StaticClass());
    return info;
}

TArrowButton::TArrowButton(toolkit::TComponent* owner, TSkinDateTime* skin, HWND picker)
    : TCustomControl(owner), FButtonWidth(GetSystemMetrics(SM_CXHSCROLL)), FSkin(skin), FPicker(picker)
{
    SetParentWindow(picker);
    Place();
}

void TArrowButton::Place()
{
    RECT window{};
    if (!GetWindowRect(FPicker, &window)) return;
    // Client coordinates of a picker with a 2-pixel edge: 2 from the left edge, or the button's
    // width and 4 (both edges) from the right one; the height leaves out both edges.
    const int left = (GetWindowLongW(FPicker, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) ? 2
                                                                                 : window.right - window.left - FButtonWidth - 4;
    const int height = window.bottom - window.top - 4;
    if (Left() != left || Top() != 0 || Width() != FButtonWidth || Height() != height)
        SetBounds(left, 0, FButtonWidth, height);
}

void TArrowButton::Paint()
{
    RECT rect{0, 0, Width(), Height()};
    const TSkinData* skinData = FSkin ? FSkin->FSkinData : nullptr;
    HDC dc = Canvas()->Handle();
    toolkit::GdiObject face(CreateSolidBrush(SkinColourOf(skinData, core::ColourSlot::ButtonFace, toolkit::clBtnFace)));
    FillRect(dc, &rect, static_cast<HBRUSH>(face.get()));
    const core::TDataSkinObject* arrow = skinData ? skinData->ComboArrow.get() : nullptr;
    if (arrow) DrawStripFrameOpaque(dc, rect, arrow->Frame, Hot() ? cbHot : cbNormal, arrow->Bitmap);
}

void TArrowButton::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case toolkit::CM_MOUSEENTER:
    case toolkit::CM_MOUSELEAVE:
        if (IsWindowEnabled(FPicker)) {
            if (message.Msg == toolkit::CM_MOUSEENTER)
                FMouseState |= msHot;
            else
                FMouseState &= static_cast<std::uint8_t>(~msHot);
            Invalidate();
        }
        break;
    case WM_LBUTTONDOWN: {
        // The picker opens its calendar on a click on its own button, which lies under this one.
        const LPARAM at = MAKELPARAM(static_cast<short>(LOWORD(message.LParam)) + Left(),
                                     static_cast<short>(HIWORD(message.LParam)) + Top());
        PostMessageW(FPicker, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(FPicker, WM_LBUTTONUP, 0, at);
        Invalidate();
        return;
    }
    case WM_LBUTTONUP:
        ::SetFocus(FPicker);
        return;
    default:
        break;
    }
    TCustomControl::Dispatch(message);
}

// --- TSkinDateTime -----------------------------------------------------------------------------

const toolkit::TClassInfo& TSkinDateTime::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinDateTime", &TSkinControl::StaticClass());
    return info;
}

void TSkinDateTime::SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor)
{
    if (FInitialized) return;
    TSkinControl::SkinInit(form, skinData, canvas, changeColor);
    if (!FHandle) return;
    FArrow = new TArrowButton(this, this, FHandle);
    // The picker paints around the arrow, never over it.
    SetWindowLongW(FHandle, GWL_STYLE, GetWindowLongW(FHandle, GWL_STYLE) | WS_CLIPCHILDREN);
    FArrow->HandleNeeded();
    ShowWindow(FArrow->Handle(), SW_SHOWNA);
}

void TSkinDateTime::Unskin()
{
    TSkinControl::Unskin();
    // The picker shows its own button again.
    if (FArrow && FArrow->HandleAllocated() && IsWindow(FArrow->Handle())) ShowWindow(FArrow->Handle(), SW_HIDE);
}

// Switched off, the picker shows its own button; on again, the skin's arrow covers it.
void TSkinDateTime::ActiveChanged()
{
    if (FArrow && FArrow->HandleAllocated() && IsWindow(FArrow->Handle())) {
        if (FActive) FArrow->Place();
        ShowWindow(FArrow->Handle(), FActive ? SW_SHOWNA : SW_HIDE);
    }
    TSkinControl::ActiveChanged();
}

void TSkinDateTime::AfterDefault(TMessage& message)
{
    switch (message.Msg) {
    case WM_SIZE:
        if (FArrow) {
            FArrow->Place();
            FArrow->Invalidate();
        }
        break;
    case WM_NCPAINT:
        PaintControl(nullptr);
        break;
    default:
        TSkinControl::AfterDefault(message);
        break;
    }
}

void TSkinDateTime::DrawControl(HDC dc, const RECT& rect)
{
    if (FArrow) FArrow->Place();
    if (!hasBorder(FHandle, rect)) return;
    DrawEditBorder(dc, rect, SkinColourOf(FSkinData, core::ColourSlot::ButtonShadow, toolkit::clBtnShadow));
}

}  // namespace skinengine
