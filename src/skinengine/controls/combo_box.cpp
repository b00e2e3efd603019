// TSkinComBox: attaching to the combo box and its edit part, hot tracking of the button, and the
// ring, flat, built-face and extended drawings; the strip-drawing helpers of the field family.
#include "skinengine/controls/combo_box.h"

#include <algorithm>

#include "core/image/blit.h"
#include "core/image/nine_slice.h"
#include "skinengine/controls/check_radio.h"
#include "skinengine/controls/scroll_bars.h"
#include "skinengine/gdi_pixels.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "toolkit/gdi.h"

namespace skinengine {

namespace {

using toolkit::TMessage;

// Cell `frame` of the strip stretched to the rectangle's size; empty for nothing to draw.
core::Bitmap stretchedCell(const RECT& rect, int frames, int frame, const core::Bitmap& strip)
{
    if (strip.empty() || rect.right <= rect.left || rect.bottom <= rect.top) return {};
    core::Rect cell = core::frameRect(strip.width(), strip.height(), false, frames, frame);
    core::BitmapRef source = core::subView(strip.ref(), cell);
    if (source.empty()) return {};
    core::Bitmap stretched(rect.right - rect.left, rect.bottom - rect.top);
    core::stretchPixels(source, stretched.ref());
    return stretched;
}

}  // namespace

COLORREF SkinColourOf(const TSkinData* skinData, int slot, toolkit::TColor fallback)
{
    return toolkit::ColorToRGB(skinData ? static_cast<toolkit::TColor>(skinData->Colours[slot]) : fallback);
}

void DrawStripFrameOpaque(HDC dc, const RECT& rect, int frames, int frame, const core::Bitmap& strip)
{
    core::Bitmap cell = stretchedCell(rect, frames, frame, strip);
    if (!cell.empty()) drawPixels(dc, cell.ref(), rect.left, rect.top);
}

void FrameColour(HDC dc, const RECT& rect, COLORREF colour)
{
    toolkit::GdiObject brush(CreateSolidBrush(colour));
    if (brush) FrameRect(dc, &rect, static_cast<HBRUSH>(brush.get()));
}

void DrawEditBorder(HDC dc, const RECT& rect, COLORREF outer)
{
    FrameColour(dc, rect, outer);
    RECT inner = rect;
    InflateRect(&inner, -1, -1);
    FrameColour(dc, inner, RGB(255, 255, 255));
}

// --- TSkinComBox -------------------------------------------------------------------------------

const toolkit::TClassInfo& TSkinComBox::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinComBox", &TSkinControl::StaticClass());
    return info;
}

TSkinComBox::TSkinComBox(toolkit::TComponent* owner) : TSkinControl(owner) {}

TSkinComBox::~TSkinComBox() = default;

void TSkinComBox::BeforeDestruction()
{
    *FEditAlive = false;
    FEditHook.Detach();
    // The drop-down list's skin belongs to the control and goes with it.
    if (FListScroll) FListScroll->Free();
    TSkinControl::BeforeDestruction();
}

void TSkinComBox::Notification(toolkit::TComponent* component, toolkit::TOperation operation)
{
    TSkinControl::Notification(component, operation);
    if (operation != toolkit::opRemove) return;
    if (component == FListScroll) FListScroll = nullptr;
    if (component == FDropScroll) FDropScroll = nullptr;
}

void TSkinComBox::skinListScrollBars()
{
    if (!FHandle || !QueryComboBoxInfo(FHandle, &FInfo) || !FInfo.hwndList) return;
    if ((FStyle & 3) != CBS_SIMPLE) {
        if (!(FStyle & CBS_DROPDOWN)) return;
        FDropScroll = new TComboxScrollBar(Owner());
        FDropScroll->FreeNotification(this);
        FDropScroll->SkinInitHandle(FInfo.hwndList, FSkinData, FCanvas, FForm);
        return;
    }
    // A simple combo box's list lies inside it; a list of its own elsewhere is left alone.
    const LONG listStyle = GetWindowLongW(FInfo.hwndList, GWL_STYLE);
    if ((listStyle & WS_POPUP) || !(listStyle & WS_CHILD) || GetParent(FInfo.hwndList) == GetDesktopWindow()) return;
    FListScroll = new TSkinScrollbarH(nullptr);
    FListScroll->FreeNotification(this);
    FListScroll->SkinInitHandle(FInfo.hwndList, FSkinData, FCanvas, FForm);
}

void TSkinComBox::freeListScrollBars()
{
    for (TSkinControl* scroll : {FListScroll, FDropScroll}) {
        if (!scroll) continue;
        // A combo box whose window is going takes its list with it: nothing to give back there.
        if (FState != stWindowGone) scroll->Unskin();
        scroll->Free();
    }
    FListScroll = FDropScroll = nullptr;
}

void TSkinComBox::SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor)
{
    if (FInitialized) return;
    TSkinControl::SkinInit(form, skinData, canvas, changeColor);
    attached();
    skinListScrollBars();
}

void TSkinComBox::SkinInitHandle(HWND handle, TSkinData* skinData, toolkit::TCanvas* canvas, TVerOruzForm* form)
{
    if (FInitialized) return;
    TSkinControl::SkinInitHandle(handle, skinData, canvas, form);
    attached();
}

void TSkinComBox::attached()
{
    if (!FHandle) return;
    FStyle = static_cast<DWORD>(WindowLong(FHandle, GWL_STYLE));
    FEditHandle = GetTopWindow(FHandle);
    // The drop-down list's and the simple list's scroll bars are the scroll-bar skins' business;
    // the simple style's list is remembered for them.
    if ((FStyle & 3) == CBS_SIMPLE) {
        if (QueryComboBoxInfo(FHandle, &FInfo)) FListHandle = FInfo.hwndList;
        return;
    }
    FListHandle = nullptr;
    // A narrow window's edit part paints over the ring when it repaints on its own: it is hooked
    // so that the ring follows. A Unicode edit part is inside the excluded text area.
    if (!FUnicode && FEditHandle)
        FEditHook.Attach(FEditHandle, toolkit::TWndMethod(this, &TSkinComBox::EditPartProc), false);
}

void TSkinComBox::EditPartProc(TMessage& message)
{
    // The combo box may be freed while the edit part handles a message.
    auto alive = FEditAlive;
    FEditHook.CallPrevious(message);
    if (!*alive || !FEditHook.Attached()) return;
    if (message.Msg == WM_PAINT)
        PaintControl(nullptr);
    else
        trackPress(message.Msg);
}

void TSkinComBox::Unskin()
{
    TSkinControl::Unskin();
    FEditHook.Detach();
    freeListScrollBars();
}

void TSkinComBox::AfterDefault(TMessage& message)
{
    switch (message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The native control repaints its focus itself; the paint brings the skin along.
        break;
    case WM_MOUSEMOVE: {
        // The button rectangle is in window coordinates, the point in client coordinates.
        POINT point{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
        RECT window{};
        POINT origin{0, 0};
        if (GetWindowRect(FHandle, &window) && ClientToScreen(FHandle, &origin)) {
            point.x += origin.x - window.left;
            point.y += origin.y - window.top;
        }
        bool enabled = (WindowLong(FHandle, GWL_STYLE) & WS_DISABLED) == 0;
        bool over = PtInRect(&FButtonRect, point) != FALSE;
        if ((FMouseState & msHot) && !over && enabled) {
            FMouseState &= static_cast<std::uint8_t>(~msHot);
            redraw();
        } else if (!(FMouseState & msHot) && over && enabled) {
            FMouseState |= msHot;
            // A bare window hears of the mouse leaving only when it asks.
            if (!FControl) RequestMouseLeave(FHandle);
            redraw();
        }
        break;
    }
    case WM_DRAWITEM:
        redraw();
        break;
    case WM_NCPAINT:
        // The frame is painted first when a window is shown or uncovered; its client area is
        // erased after that. Painting it now would be erased again with no paint to follow, so
        // the skin only asks for a paint that comes in turn.
        RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
        trackPress(message.Msg);
        break;
    case toolkit::CM_MOUSELEAVE:
    case WM_MOUSELEAVE:
        if (FMouseState & msHot) {
            FMouseState &= static_cast<std::uint8_t>(~msHot);
            redraw();
        }
        break;
    default:
        TSkinControl::AfterDefault(message);
        break;
    }
}

void TSkinComBox::trackPress(UINT msg)
{
    // A press on the combo box or on its edit part shows the button pressed until the release.
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK)
        FMouseState |= msPressed;
    else if (msg == WM_LBUTTONUP)
        FMouseState &= static_cast<std::uint8_t>(~msPressed);
    else
        return;
    redraw();
}

void TSkinComBox::redraw()
{
    // The edit part lies inside the combo box, which may erase under it: it is repainted with it.
    if (FHandle) RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

int TSkinComBox::ButtonState() const
{
    if (!FEnabled) return cbDisabled;
    if (FMouseState & msPressed) return cbPressed;
    if (FFocused || (FMouseState & msHot)) return cbHot;
    return cbNormal;
}

void TSkinComBox::DrawControl(HDC dc, const RECT& rect)
{

    const core::TDataSkinBorder* button = FSkinData ? FSkinData->ComboButton.get() : nullptr;
    if (!button || button->Bitmap.empty()) return;
    FStyle = static_cast<DWORD>(WindowLong(FHandle, GWL_STYLE));
    FExStyle = static_cast<DWORD>(WindowLong(FHandle, GWL_EXSTYLE));
    if (QueryComboBoxInfo(FHandle, &FInfo)) {
        FButtonRect = FInfo.rcButton;
        if (FInfo.stateButton & STATE_SYSTEM_INVISIBLE) return;
    }
    // A simple combo box has no button, whether or not the system says so (Wine does not).
    if ((FStyle & 3) == CBS_SIMPLE) return;
    if (button->Style == cbsFlat) {
        drawFlat(dc, rect);
        return;
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HWND focus = GetFocus();
    FFocused = focus && (focus == FHandle || IsChild(FHandle, focus));
    FEnabled = (FStyle & WS_DISABLED) == 0;
    const int state = ButtonState();
    if (FComboEx) {
        drawExtended(dc, width, height, state);
        return;
    }
    if (button->Style == cbsBuiltFace) {
        const core::TDataSkinObject* face = leftButton() ? FSkinData->SunkEdge.get() : button;
        if (!face) return;
        core::Bitmap piece = core::elementPiece(*face, width, height,
                                                core::ElementFrame{face->Frame, state, false, face->Tile == 1});
        if (!piece.empty()) DrawKeyed(dc, piece.ref(), 0, 0, IsWindowsNT());
        return;
    }
    drawRing(dc, width, height, state);
}

void TSkinComBox::drawRing(HDC dc, int width, int height, int state)
{
    const core::TDataSkinBorder* button = FSkinData->ComboButton.get();
    const int b = GetSystemMetrics(SM_CXHSCROLL);
    // The native text area stays: only a 2-pixel ring and the button column are painted. The
    // button column is b + 2 wide (the button and the ring on its outer side); the text area
    // ends 2 pixels short of it.
    RECT text, buttonRect, glyph;
    const core::Bitmap* picture;
    if (leftButton()) {
        text = {b + 4, 2, width - 2, height - 2};
        buttonRect = {0, 0, b + 2, height};
        glyph = {2, 0, b + 2, height};
        picture = &button->Bitmap2;
    } else {
        text = {2, 2, width - b - 4, height - 2};
        buttonRect = {width - b - 2, 0, width, height};
        glyph = {width - b - 2, 0, width - 2, height};
        picture = &button->Bitmap;
    }
    toolkit::SavedDc saved(dc);
    ExcludeClipRect(dc, text.left, text.top, text.right, text.bottom);
    RECT whole{0, 0, width, height};
    if (const core::TDataSkinObject* edge = FSkinData->SunkEdge.get())
        DrawElement(dc, whole, edge->Frame, state, edge);
    else
        // A skin with a button but no border picture: the ring of a skinned edit, so combo boxes
        // and edits side by side still match.
        DrawEditBorder(dc, whole, SkinColourOf(FSkinData, core::ColourSlot::ButtonShadow, toolkit::clBtnShadow));
    DrawFrameTransparent(dc, buttonRect, button->Frame, state, picture->empty() ? button->Bitmap : *picture);
    FButtonRect = buttonRect;
    const core::TDataSkinObject* extra = FSkinData->ExtraImages.get();
    if (extra && !extra->Bitmap.empty()) DrawFrameCentred(dc, glyph, std::max(extra->Frame, 1), state, extra->Bitmap);
}

void TSkinComBox::drawFlat(HDC dc, const RECT& rect)
{
    const core::TDataSkinBorder* button = FSkinData->ComboButton.get();
    HWND focus = GetFocus();
    FFocused = focus && (focus == FHandle || IsChild(FHandle, focus));
    FEnabled = (FStyle & WS_DISABLED) == 0;
    const int state = ButtonState();
    // The flat look paints in the colour the control's text area is painted in: the DC's brush.
    auto brush = static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH));
    RECT inner = rect;
    InflateRect(&inner, -1, -1);
    FrameRect(dc, &inner, brush);
    InflateRect(&inner, -1, -1);
    const int column = GetSystemMetrics(SM_CYVTHUMB);
    RECT columnRect = inner;
    if (leftButton())
        columnRect.right = inner.left + column;
    else
        columnRect.left = inner.right - column;
    FillRect(dc, &columnRect, brush);
    const int frames = std::max(button->Frame, 1);
    const int cellWidth = button->Bitmap.width() / frames;
    RECT buttonRect = inner;
    if (leftButton())
        buttonRect.right = inner.left + cellWidth;
    else
        buttonRect.left = inner.right - cellWidth;
    if (button->Bitmap.height() < column) buttonRect.bottom = buttonRect.top + button->Bitmap.height();
    FrameColour(dc, rect, SkinColourOf(FSkinData, core::ColourSlot::ButtonShadow, toolkit::clBtnShadow));
    FButtonRect = buttonRect;
    DrawFrameTransparent(dc, buttonRect, frames, state, button->Bitmap);
}

void TSkinComBox::drawExtended(HDC dc, int width, int height, int state)
{
    RECT client{};
    GetClientRect(FHandle, &client);
    RECT whole{0, 0, width, height};
    if (client.right < width && client.bottom < height)
        DrawEditBorder(dc, whole, SkinColourOf(FSkinData, core::ColourSlot::ButtonShadow, toolkit::clBtnShadow));
    const core::TDataSkinObject* arrow = FSkinData->ComboArrow.get();
    if (!FEditHandle || !arrow) return;
    RECT part{};
    GetWindowRect(FEditHandle, &part);
    RECT window{};
    GetWindowRect(FHandle, &window);
    OffsetRect(&part, -window.left, -window.top);
    FillSkinColor(dc, part);
    DrawFrameTransparent(dc, part, arrow->Frame, state, arrow->Bitmap);
}

}  // namespace skinengine
