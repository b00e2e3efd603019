// Skinned scroll bars: the overlay bar, the skins of toolkit controls and of bare windows with
// scroll bars, and the drop-down list's bar painted into its frame.
#include "skinengine/controls/scroll_bars.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "skinengine/gdi_pixels.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/skin_messages.h"
#include "skinengine/ver_oruz_form.h"
#include "toolkit/gdi.h"
#include "toolkit/typinfo.h"

namespace skinengine {

namespace {

using toolkit::TMessage;

// The first state word of the scroll-bar information.
constexpr DWORD kBarInvisible = STATE_SYSTEM_INVISIBLE;      // 0x8000
constexpr DWORD kBarUnavailable = STATE_SYSTEM_UNAVAILABLE;  // 0x0001: disabled
// The list box's notice that its own thumb tracking ended (LB_ internal, sent by the list box to
// itself when a drag that began in its client area ends).
constexpr UINT kListBoxTrackingEnded = 0x1AE;

// Each byte goes through unsigned char before std::tolower, so bytes above 127 never reach tolower
// as negative values.
std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// With no skin data this falls back to the system button-face colour; either way the toolkit
// colour is turned into a COLORREF for GDI.
COLORREF faceOf(const TSkinData* skinData)
{
    return toolkit::ColorToRGB(skinData ? static_cast<toolkit::TColor>(skinData->Colours[core::ColourSlot::ButtonFace])
                                        : toolkit::clBtnFace);
}

COLORREF shadowOf(const TSkinData* skinData)
{
    return toolkit::ColorToRGB(skinData ? static_cast<toolkit::TColor>(skinData->Colours[core::ColourSlot::ButtonShadow])
                                        : toolkit::clBtnShadow);
}

// The state of a bar for painting, from the scroll-bar information of the bar at the origin.
core::ScrollBarState barState(const SCROLLBARINFO& info, bool vertical, int arrowSize)
{
    // All numbers come from the native bar: the size from its screen rectangle, and the thumb span
    // as offsets from the bar's own top or left edge.
    core::ScrollBarState state;
    state.vertical = vertical;
    state.width = info.rcScrollBar.right - info.rcScrollBar.left;
    state.height = info.rcScrollBar.bottom - info.rcScrollBar.top;
    state.arrowSize = arrowSize;
    // rgstate[0] describes the bar as a whole, so one unavailable bit marks the entire bar as
    // disabled for painting.
    state.enabled = !(info.rgstate[0] & kBarUnavailable);
    state.thumbStart = info.xyThumbTop;
    state.thumbEnd = info.xyThumbBottom;
    return state;
}

// A point's coordinate along the bar's axis.
int along(bool vertical, POINT point) { return vertical ? point.y : point.x; }

}  // namespace

// Without skin data every element is empty. The Scrollbar element is shared by both orientations,
// and only the arrow and thumb elements depend on `vertical`.
core::ScrollBarElements ScrollBarElementsOf(const TSkinData* skinData, bool vertical)
{
    if (!skinData) return {};
    return core::ScrollBarElements{skinData->Scrollbar.get(),
                                   vertical ? skinData->VertScroll.get() : skinData->HorzScroll.get(),
                                   vertical ? skinData->VertScrollThumb.get() : skinData->HorzScrollThumb.get()};
}

// --- TWScrollbar -------------------------------------------------------------------------------

const toolkit::TClassInfo& TWScrollbar::StaticClass()
{
    // Function-local static: it is built once on the first call, and it names TCustomPanel as the
    // parent class.
    static const toolkit::TClassInfo info("TWScrollbar", &toolkit::TCustomPanel::StaticClass());
    return info;
}

TWScrollbar::TWScrollbar(toolkit::TComponent* owner) : TCustomPanel(owner)
{
    // One system metric gives the arrow length for both orientations. HitTest, paint and the drag
    // maths all depend on it.
    FArrowSize = GetSystemMetrics(SM_CXHSCROLL);
    SetBevelOuter(toolkit::bvNone);
    SetTabStop(false);
    // Hidden until UpdatePosition finds the native bar visible.
    SetVisible(false);
}

// FAlive is shared with any buttonDown still inside its modal SendMessage. Clearing it tells that
// call not to touch members once the send returns.
void TWScrollbar::BeforeDestruction()
{
    *FAlive = false;
    TCustomPanel::BeforeDestruction();
}

void TWScrollbar::CreateParams(toolkit::TCreateParams& params)
{
    // The assignment replaces the extended styles set by the base class rather than adding to
    // them.
    TCustomPanel::CreateParams(params);
    // A tool window never shows in the task bar or takes the activation from the form.
    params.ExStyle = WS_EX_TOOLWINDOW;
}

void TWScrollbar::attachTo(TSkinControl* ownerSkin, HWND window, std::uint8_t kind)
{
    FOwnerSkin = ownerSkin;
    FKind = kind;
    // Only sbkVertical gives a vertical bar; any other kind is treated as horizontal.
    FVertical = kind == sbkVertical ? 1 : 0;
    FScrolledWnd = window;
    // A sibling of the scrolled window, so it can lie over the window's frame. A top-level window
    // has no such place: its native bars stay.
    HWND parent = GetParent(window);
    // For a top-level window the overlay keeps no parent, so UpdatePosition finds no ParentWindow
    // and leaves FShown false.
    if (!parent || (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) == 0) return;
    SetParentWindow(parent);
    UpdatePosition(window);
}

void TWScrollbar::AttachToControl(TSkinControl* ownerSkin, toolkit::TWinControl* control, std::uint8_t kind)
{
    // The colour is set before attaching, so the panel's own background already matches the owner
    // skin's face colour.
    SetColor(ownerSkin->GetParentColor(ownerSkin->SkinFaceColor()));
    attachTo(ownerSkin, control->Handle(), kind);
}

void TWScrollbar::AttachToHandle(TSkinControl* ownerSkin, HWND window, std::uint8_t kind)
{
    attachTo(ownerSkin, window, kind);
}

LONG TWScrollbar::objectId() const { return FVertical ? OBJID_VSCROLL : OBJID_HSCROLL; }

bool TWScrollbar::barInfo(SCROLLBARINFO& info) const
{
    // False when no scrolled window is set; otherwise whatever QueryScrollBarInfo reports for the
    // bar chosen by objectId.
    return FScrolledWnd && QueryScrollBarInfo(FScrolledWnd, objectId(), &info);
}

// The native bar's screen rectangle is converted twice. It goes into the scrolled window's client
// coordinates for FBarRect, and into the parent's client coordinates for placing the overlay.
// Example: bar at screen (500,300), client origin (400,200), parent client origin (350,150) gives
// FBarRect at (100,100) and the overlay at (150,150).
void TWScrollbar::UpdatePosition(HWND window)
{
    FScrolledWnd = window;
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    // A missing parent or a failed query only clears FShown; it neither hides nor moves the
    // overlay window.
    if (!ParentWindow() || !barInfo(info)) {
        FShown = false;
        return;
    }
    if (!(GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) || (info.rgstate[0] & kBarInvisible)) {
        HideBar();
        return;
    }
    POINT corner{info.rcScrollBar.left, info.rcScrollBar.top};
    POINT inWindow = corner;
    ::ScreenToClient(window, &inWindow);
    FBarRect = RECT{inWindow.x, inWindow.y, inWindow.x + info.rcScrollBar.right - info.rcScrollBar.left,
                    inWindow.y + info.rcScrollBar.bottom - info.rcScrollBar.top};
    const int width = FBarRect.right - FBarRect.left;
    const int height = FBarRect.bottom - FBarRect.top;
    // FLength is the bar's extent along its axis. HitTest and the thumb drag in paint both use it.
    FLength = FVertical ? height : width;
    // The bar's screen corner is also the screen position of the overlay's client origin. buttonUp
    // adds it to mouse coordinates to get screen points.
    FBarOrigin = corner;
    POINT inParent = corner;
    if (HWND parent = GetParent(window)) ::ScreenToClient(parent, &inParent);
    HWND overlay = Handle();
    // Without a window handle the new geometry is stored but nothing is placed.
    if (!overlay) return;
    // Directly above the scrolled window: after the window that precedes it (the top when none
    // does; nothing to change when that is this overlay already).
    HWND before = GetWindow(window, GW_HWNDPREV);
    UINT flags = SWP_NOACTIVATE | SWP_SHOWWINDOW;
    if (before == overlay) flags |= SWP_NOZORDER;
    SetWindowPos(overlay, before ? before : HWND_TOP, inParent.x, inParent.y, width, height, flags);
    // SetVisible keeps the toolkit's Visible flag in step with the window that SWP_SHOWWINDOW has
    // just shown.
    SetVisible(true);
    FShown = true;
    MoveWindow(overlay, inParent.x, inParent.y, width, height, TRUE);
}

void TWScrollbar::HideBar()
{
    // The window is touched only when a handle exists, so hiding never forces one to be created.
    if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
    FShown = false;
    SetVisible(false);
}

int TWScrollbar::HitTest(POINT point) const
{
    // The thumb span used here is the one recorded by the last paint, so a hit test follows what
    // is on screen, including a thumb being dragged.
    return core::scrollBarPart(along(FVertical != 0, point), FArrowSize, FThumbStart, FThumbEnd, FLength);
}

// ShowRequest passes the low word of a WM_HSCROLL or WM_VSCROLL wParam here as the part to draw.
// Invalidation happens only while the overlay is shown.
void TWScrollbar::SetPart(int part)
{
    FPart = part;
    if (FShown) Invalidate();
}

void TWScrollbar::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_PAINT:
        paint(message);
        return;
    case WM_ERASEBKGND:
        // The paint covers every pixel from an off-screen picture.
        message.Result = 1;
        return;
    case WM_MOUSEMOVE: {
        TCustomPanel::Dispatch(message);
        // Casting each word through short keeps negative coordinates, as under capture when the
        // mouse is left of or above the overlay.
        POINT point{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
        int part = HitTest(point);
        // While a button is held the pressed part stays fixed, even as the mouse moves over other
        // parts.
        if (part != FPart && !FPressed) {
            FPart = part;
            Invalidate();
        }
        // The leave notice is requested again on every move, so WM_MOUSELEAVE keeps arriving to
        // clear the hot part.
        RequestMouseLeave(Handle());
        return;
    }
    case WM_MOUSELEAVE:
        TCustomPanel::Dispatch(message);
        if (!FPressed) {
            FPart = core::sbNoPart;
            Invalidate();
        }
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        TCustomPanel::Dispatch(message);
        // A double click also starts a press, so the second click of a fast pair scrolls like the
        // first.
        buttonDown(message);
        return;
    case WM_LBUTTONUP:
        TCustomPanel::Dispatch(message);
        buttonUp(message);
        return;
    default:
        TCustomPanel::Dispatch(message);
        return;
    }
}

void TWScrollbar::buttonDown(TMessage& message)
{
    // The cursor and native thumb start are recorded here; paint measures the drag against them
    // while the thumb is held.
    GetCursorPos(&FDragCursor);
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    if (barInfo(info)) {
        FDragThumbStart = info.xyThumbTop;
        FBarOrigin = POINT{info.rcScrollBar.left, info.rcScrollBar.top};
    }
    POINT point{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
    FPart = HitTest(point);
    // Client point plus the bar's screen corner gives the screen point that WM_NCLBUTTONDOWN
    // expects.
    POINT screen{point.x + FBarOrigin.x, point.y + FBarOrigin.y};
    FPressed = true;
    Invalidate();
    // Update paints the pressed look now, because the modal tracking that follows may keep this
    // window from getting WM_PAINT until the press ends.
    Update();
    // The capture is let go so the scrolled window's own tracking can take the mouse.
    ReleaseCapture();
    // The platform tracks its own bar inside this call (repeating arrows, paging, dragging the
    // thumb) until the button is released; the window reports each step with WM_VSCROLL or
    // WM_HSCROLL, which the owning skin shows on this overlay.
    auto alive = FAlive;
    SendMessageW(FScrolledWnd, WM_NCLBUTTONDOWN, FVertical ? HTVSCROLL : HTHSCROLL, MAKELPARAM(screen.x, screen.y));
    // The overlay may have been destroyed during the send; a copy of the flag is checked, never
    // the members.
    if (!*alive) return;
    FPressed = false;
    ReleaseCapture();
    Invalidate();
}

void TWScrollbar::buttonUp(TMessage& message)
{
    // The same client-to-screen shift as in buttonDown, using the corner stored there or by
    // UpdatePosition.
    POINT screen{static_cast<short>(LOWORD(message.LParam)) + FBarOrigin.x,
                 static_cast<short>(HIWORD(message.LParam)) + FBarOrigin.y};
    FPressed = false;
    ReleaseCapture();
    // Posted, not sent, so the scrolled window handles the release in its queue after this handler
    // returns.
    PostMessageW(FScrolledWnd, WM_NCLBUTTONUP, FVertical ? HTVSCROLL : HTHSCROLL, MAKELPARAM(screen.x, screen.y));
}

void TWScrollbar::paint(TMessage& message)
{
    toolkit::PaintDc dc(Handle(), message.WParam);
    const TSkinData* skinData = FOwnerSkin ? FOwnerSkin->FSkinData : nullptr;
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    if (!skinData || !skinData->Scrollbar || skinData->Scrollbar->Bitmap.empty() || !barInfo(info) ||
        (info.rgstate[0] & kBarInvisible))
        return;
    const bool vertical = FVertical != 0;
    core::ScrollBarState state = barState(info, vertical, FArrowSize);
    RECT client{};
    GetClientRect(Handle(), &client);
    // Nothing is drawn when the native bar does not fit the overlay's client area, for example
    // before UpdatePosition has resized the overlay.
    if (state.width < 0 || state.height < 0 || state.width > client.right || state.height > client.bottom) return;
    FLength = vertical ? state.height : state.width;
    // While the thumb is dragged it is drawn where the cursor puts it, not where the native bar
    // last reported it. Example: a drag that began with the thumb at 40 and has since moved the
    // cursor 15 pixels down passes 40 and 15 to draggedThumbStart.
    if (FPressed && FPart == core::sbThumb) {
        POINT cursor{};
        GetCursorPos(&cursor);
        const int thumbLength = state.thumbEnd - state.thumbStart;
        state.thumbStart = core::draggedThumbStart(FDragThumbStart, along(vertical, cursor) - along(vertical, FDragCursor),
                                                   FArrowSize, FLength, thumbLength);
        state.thumbEnd = state.thumbStart + thumbLength;
    }
    // The span actually drawn is kept for HitTest.
    FThumbStart = state.thumbStart;
    FThumbEnd = state.thumbEnd;
    state.part = FPart;
    state.pressed = FPressed;
    core::Bitmap bar = core::composeScrollBar(ScrollBarElementsOf(skinData, vertical), faceOf(skinData), state);
    if (!bar.empty()) drawPixels(dc.get(), bar.ref(), 0, 0);
}

// --- the overlays of one window ------------------------------------------------------------------

void TScrollOverlays::Create(TSkinControl* owner)
{
    // Both overlays are owned by the owner skin component; Free releases them earlier.
    FHorzBar = new TWScrollbar(owner);
    FVertBar = new TWScrollbar(owner);
}

void TScrollOverlays::Free()
{
    if (FHorzBar) FHorzBar->Free();
    if (FVertBar) FVertBar->Free();
    // Nulling the pointers makes every later call on this object a no-op for the freed bars.
    FHorzBar = FVertBar = nullptr;
}

void TScrollOverlays::UpdatePositions(HWND window)
{
    if (FHorzBar) FHorzBar->UpdatePosition(window);
    if (FVertBar) FVertBar->UpdatePosition(window);
}

void TScrollOverlays::RepaintShown()
{
    for (TWScrollbar* bar : {FHorzBar, FVertBar})
        if (bar && bar->FShown) bar->Invalidate();
}

void TScrollOverlays::HideAll()
{
    if (FHorzBar) FHorzBar->HideBar();
    if (FVertBar) FVertBar->HideBar();
}

void TScrollOverlays::FollowActive(HWND window, bool active)
{
    if (active)
        UpdatePositions(window);
    else
        HideAll();
}

void TScrollOverlays::SetEnabled(bool enabled)
{
    if (FHorzBar) FHorzBar->SetEnabled(enabled);
    if (FVertBar) FVertBar->SetEnabled(enabled);
}

void TScrollOverlays::ShowRequest(UINT msg, WPARAM wParam)
{
    // Any message other than WM_HSCROLL is routed to the vertical overlay.
    TWScrollbar* bar = msg == WM_HSCROLL ? FHorzBar : FVertBar;
    if (bar) bar->SetPart(LOWORD(wParam));
}

// The overlays are checked against the window's current scroll styles, and then the corner square
// between two shown bars is filled with `face`.
void TScrollOverlays::AfterPaint(HWND window, HDC windowDc, toolkit::TColor face)
{
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const struct {
        TWScrollbar* bar;
        LONG styleBit;
    } bars[] = {{FHorzBar, WS_HSCROLL}, {FVertBar, WS_VSCROLL}};
    for (const auto& b : bars) {
        if (!b.bar) continue;
        const bool hasBar = (style & b.styleBit) != 0;
        // A bar that came or went since the overlay was placed is placed (or hidden) again, so no
        // stale picture stays over a window whose content now fits.
        if (b.bar->FShown != hasBar)
            b.bar->UpdatePosition(window);
        else if (b.bar->FShown)
            b.bar->Invalidate();
    }
    // The corner is painted only with a DC and both overlays shown; otherwise no square lies
    // between them.
    if (!windowDc || !FHorzBar || !FVertBar || !FHorzBar->FShown || !FVertBar->FShown) return;
    // The square between the two bars, in window coordinates: the bars' rectangles are in client
    // coordinates, moved by the frame between the window's corner and its client area.
    RECT windowRect{};
    GetWindowRect(window, &windowRect);
    POINT client{0, 0};
    ClientToScreen(window, &client);
    // dx and dy are the frame widths between the window's corner and its client origin. Example:
    // window at (100,100) with client origin at (102,102) gives 2 and 2, so a vertical bar at
    // client x 180 becomes 182 in the window DC.
    const int dx = client.x - windowRect.left;
    const int dy = client.y - windowRect.top;
    // The square takes its x span from the vertical bar and its y span from the horizontal bar.
    RECT corner{FVertBar->FBarRect.left + dx, FHorzBar->FBarRect.top + dy, FVertBar->FBarRect.right + dx,
                FHorzBar->FBarRect.bottom + dy};
    // The wrapper frees the brush when it goes out of scope.
    toolkit::GdiObject brush(CreateSolidBrush(toolkit::ColorToRGB(face)));
    if (brush) FillRect(windowDc, &corner, static_cast<HBRUSH>(brush.get()));
}

// --- TSkinScrollbar ------------------------------------------------------------------------------

const toolkit::TClassInfo& TSkinScrollbar::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinScrollbar", &TSkinControl::StaticClass());
    return info;
}

void TSkinScrollbar::SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool)
{
    // Owner may not be a control; AttachScrollControl rejects a null or non-windowed one.
    AttachScrollControl(dynamic_cast<toolkit::TControl*>(Owner()), skinData, form, canvas);
}

void TSkinScrollbar::AttachScrollControl(toolkit::TControl* control, TSkinData* skinData, TVerOruzForm* form,
                                         toolkit::TCanvas* canvas)
{
    auto* windowed = dynamic_cast<toolkit::TWinControl*>(control);
    // The guard makes a second attach, a non-windowed control, or a control other than the owner a
    // no-op.
    if (FInitialized || !windowed || control != Owner()) return;
    // Hooks the control's WindowProc and lists this object; the colour stays the control's.
    TSkinControl::SkinInit(form, skinData, canvas, false);

    // The enum text is lowered, so any spelling of bsNone turns the skinned border off.
    FDrawBorder = lowerCase(GetEnumText(control, "BorderStyle")) != "bsnone";
    // An image scroll box draws its own frame; "singlescrollbar" asks for none.
    if (control->ClassName() == "TImageScrollBox" || FVariant == svSingle) FDrawBorder = false;

    // A FixedColor of -1 is left alone. Otherwise the original is saved for Unskin, and the
    // property is set to the skin's face colour.
    if (toolkit::GetPropInfo(control, "FixedColor") && GetIntProp(control, "FixedColor") != -1) {
        FSavedFixedColor = static_cast<toolkit::TColor>(GetIntProp(control, "FixedColor"));
        FFixedColorChanged = true;
        // The property is written as the decimal text of the colour value.
        SetPropText(control, "FixedColor", std::to_wstring(SkinFaceColor()));
    }

    FBars.Create(this);
    FBars.FHorzBar->AttachToControl(this, windowed, sbkHorizontal);
    FBars.FVertBar->AttachToControl(this, windowed, sbkVertical);
    // The overlays start with the control's enabled state, and are hidden when the control is not
    // visible.
    FBars.SetEnabled(control->Enabled());
    if (!control->Visible()) FBars.HideAll();
}

void TSkinScrollbar::drawBorder(HDC dc)
{
    RECT window{};
    if (!dc || !GetWindowRect(FHandle, &window)) return;
    // The rectangle is in window coordinates with its origin at the window's corner. A 200x100
    // window gets a shadow ring at (0,0,200,100) and a face ring at (1,1,199,99).
    RECT rect{0, 0, window.right - window.left, window.bottom - window.top};
    toolkit::GdiObject shadow(CreateSolidBrush(shadowOf(FSkinData)));
    toolkit::GdiObject face(CreateSolidBrush(faceOf(FSkinData)));
    if (shadow) FrameRect(dc, &rect, static_cast<HBRUSH>(shadow.get()));
    InflateRect(&rect, -1, -1);
    if (face) FrameRect(dc, &rect, static_cast<HBRUSH>(face.get()));
}

bool TSkinScrollbar::BeforeDefault(TMessage& message)
{
    // Only the frame paint is handled here; every other message goes through the base class.
    if (message.Msg != WM_NCPAINT) return TSkinControl::BeforeDefault(message);
    // Without a skinned border, true lets the control paint its own frame.
    if (!FDrawBorder) return true;
    if (!CallDefault(message)) return false;
    try {
        toolkit::WindowDc dc(FHandle, true);
        drawBorder(dc.get());
    } catch (...) {
        // The frame stays as the control drew it.
    }
    // The default already ran inside CallDefault, so false keeps it from running a second time.
    return false;
}

void TSkinScrollbar::AfterDefault(TMessage& message)
{
    switch (message.Msg) {
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
        // FScrollFlag is set on each size or move before the overlays are placed again.
        FScrollFlag = 1;
        FBars.UpdatePositions(FHandle);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        FBars.ShowRequest(message.Msg, message.WParam);
        break;
    case WM_MOUSEWHEEL:
        // After a wheel turn the shown overlays repaint, reading the thumb afresh from the native
        // bar.
        FBars.RepaintShown();
        break;
    case toolkit::CM_VISIBLECHANGED:
        // A nonzero WParam means the control became visible.
        if (message.WParam)
            FBars.UpdatePositions(FHandle);
        else
            FBars.HideAll();
        break;
    case toolkit::CM_ENABLEDCHANGED:
        FBars.SetEnabled(FControl->Enabled());
        TSkinControl::AfterDefault(message);
        break;
    case toolkit::CM_RECREATEWND:
        // The control has a new window now; the window object gives it a fresh skin.
        if (FForm && FForm->Window)
            if (auto* windowed = dynamic_cast<toolkit::TWinControl*>(FControl); windowed && windowed->HandleAllocated())
                PostMessageW(FForm->Window, WM_SKINSCROLLBAR, reinterpret_cast<WPARAM>(windowed->Handle()), 0);
        break;
    case WM_SKINPAINTFRAME:
        // Only a request carrying SkinMagic in LParam is answered; returning SkinMagic tells the
        // sender that the frame was drawn.
        if (message.LParam != SkinMagic) break;
        if (message.WParam) drawBorder(reinterpret_cast<HDC>(message.WParam));
        message.Result = SkinMagic;
        break;
    default:
        TSkinControl::AfterDefault(message);
        break;
    }
}

void TSkinScrollbar::DrawControl(HDC dc, const RECT&) { FBars.AfterPaint(FHandle, dc, SkinFaceColor()); }

void TSkinScrollbar::SkinChange()
{
    // FixedColor is rewritten only if this skin changed it on attach, so it now follows the new
    // skin's face colour.
    if (FFixedColorChanged && FControl) SetPropText(FControl, "FixedColor", std::to_wstring(SkinFaceColor()));
    TSkinControl::SkinChange();
    FBars.RepaintShown();
}

void TSkinScrollbar::ActiveChanged()
{
    // Activation places the overlays and deactivation hides them.
    FBars.FollowActive(FHandle, FActive);
    TSkinControl::ActiveChanged();
}

void TSkinScrollbar::Unskin()
{
    if (!FActive) return;
    // Also when the window is gone: a control that gets a new window (CM_RECREATEWND) is skinned
    // again and must find its own colour to save.
    if (FFixedColorChanged && FControl) {
        SetPropText(FControl, "FixedColor", std::to_wstring(FSavedFixedColor));
        FFixedColorChanged = false;
    }
    TSkinControl::Unskin();
    // The overlays are freed and the frame repainted only while the window still exists.
    if (FState != stWindowGone) {
        FBars.Free();
        // The native bars and frame show again.
        RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
    }
}

// --- TSkinScrollbarH -----------------------------------------------------------------------------

const toolkit::TClassInfo& TSkinScrollbarH::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinScrollbarH", &TSkinControl::StaticClass());
    return info;
}

void TSkinScrollbarH::SkinInitHandle(HWND handle, TSkinData* skinData, toolkit::TCanvas* canvas, TVerOruzForm* form)
{
    if (FInitialized) return;
    // FInitialized blocks a second attach of the same skin.
    TSkinControl::SkinInitHandle(handle, skinData, canvas, form);
    FBars.Create(this);
    FBars.FHorzBar->AttachToHandle(this, handle, sbkHorizontal);
    FBars.FVertBar->AttachToHandle(this, handle, sbkVertical);
}

void TSkinScrollbarH::AfterDefault(TMessage& message)
{
    // Before any message is handled, an invisible window loses its vertical overlay; the
    // horizontal one is not touched here.
    if (!IsWindowVisible(FHandle) && FBars.FVertBar) FBars.FVertBar->HideBar();
    switch (message.Msg) {
    case WM_SIZE:
    // A size change or frame repaint can move the native bars, so both overlays are placed again
    // before the base handling.
    case WM_NCPAINT:
        FBars.UpdatePositions(FHandle);
        TSkinControl::AfterDefault(message);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        FBars.ShowRequest(message.Msg, message.WParam);
        break;
    default:
        TSkinControl::AfterDefault(message);
        break;
    }
}

void TSkinScrollbarH::DrawControl(HDC dc, const RECT&) { FBars.AfterPaint(FHandle, dc, SkinFaceColor()); }

void TSkinScrollbarH::ActiveChanged()
{
    FBars.FollowActive(FHandle, FActive);
    TSkinControl::ActiveChanged();
}

void TSkinScrollbarH::Unskin()
{
    if (!FActive) return;
    TSkinControl::Unskin();
    if (FState != stWindowGone) {
        FBars.Free();
        RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
    }
}

// --- TComboxScrollBar ----------------------------------------------------------------------------

const toolkit::TClassInfo& TComboxScrollBar::StaticClass()
{
    static const toolkit::TClassInfo info("TComboxScrollBar", &TSkinControl::StaticClass());
    return info;
}

TComboxScrollBar::TComboxScrollBar(toolkit::TComponent* owner) : TSkinControl(owner)
{
    // Arrow length for the drop-down list's vertical bar, used both in painting and in
    // trackThumb's track maths.
    FArrowSize = GetSystemMetrics(SM_CXHSCROLL);
}

void TComboxScrollBar::BeforeDestruction()
{
    *FAlive = false;
    TSkinControl::BeforeDestruction();
}

void TComboxScrollBar::Unskin()
{
    if (!FActive) return;
    TSkinControl::Unskin();
    // The frame is invalidated so that the native bar paints again once the skin is off.
    if (FState != stWindowGone) RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

bool TComboxScrollBar::BeforeDefault(TMessage& message)
{
    switch (message.Msg) {
    case WM_NCPAINT:
        // The default frame paint runs, and AfterDefault then paints the skinned bar over it.
        return true;
    case WM_NCMOUSEMOVE:
        // The platform would draw its hot bar over the skinned one.
        return message.WParam != HTHSCROLL && message.WParam != HTVSCROLL;
    case WM_NCLBUTTONDOWN:
        // Only a press on the vertical bar's thumb is taken over. trackThumb returns false for
        // arrows and track clicks, which then get the default handling.
        if (message.WParam == HTVSCROLL &&
            trackThumb(POINT{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))}))
            return false;
        return true;
    default:
        return TSkinControl::BeforeDefault(message);
    }
}

void TComboxScrollBar::AfterDefault(TMessage& message)
{
    switch (message.Msg) {
    case WM_NCPAINT:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case kListBoxTrackingEnded:
        // After the native frame paint, a scroll step, or the end of the list box's own tracking,
        // the skinned bar is painted again over what the platform drew.
        PaintControl(nullptr);
        break;
    default:
        TSkinControl::AfterDefault(message);
        break;
    }
}

void TComboxScrollBar::DrawControl(HDC dc, const RECT&)
{
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    // Only the vertical bar is skinned here, and only while the list has skin data and a visible
    // bar.
    if (!FSkinData || !QueryScrollBarInfo(FHandle, OBJID_VSCROLL, &info) || (info.rgstate[0] & kBarInvisible)) return;
    core::ScrollBarState state = barState(info, true, FArrowSize);
    if (state.width <= 0 || state.height <= 0) return;
    // While trackThumb runs, the thumb is drawn pressed no matter where the mouse is.
    if (FTracking) {
        state.part = core::sbThumb;
        state.pressed = true;
    }
    core::Bitmap bar = core::composeScrollBar(ScrollBarElementsOf(FSkinData, true), faceOf(FSkinData), state);
    RECT window{};
    GetWindowRect(FHandle, &window);
    // The bar's screen corner minus the window's corner gives window-DC coordinates. A window at
    // (300,200) with its bar at (480,202) draws at (180,2).
    if (!bar.empty()) drawPixels(dc, bar.ref(), info.rcScrollBar.left - window.left, info.rcScrollBar.top - window.top);
}

bool TComboxScrollBar::trackThumb(POINT screen)
{
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    if (!QueryScrollBarInfo(FHandle, OBJID_VSCROLL, &bar)) return false;
    // The press is measured from the bar's top, the same base as xyThumbTop. A bar top of 202 with
    // a click at y 262 gives 60, which lies inside a thumb spanning 40 to 80.
    const int press = screen.y - bar.rcScrollBar.top;
    if (press < bar.xyThumbTop || press >= bar.xyThumbBottom) return false;

    SCROLLINFO range{};
    range.cbSize = sizeof range;
    range.fMask = SIF_ALL;
    if (!GetScrollInfo(FHandle, SB_VERT, &range)) return false;
    // The track is the bar minus both arrows: a 200-pixel bar with 17-pixel arrows leaves 166.
    const int trackLength = (bar.rcScrollBar.bottom - bar.rcScrollBar.top) - 2 * FArrowSize;
    const int thumbLength = bar.xyThumbBottom - bar.xyThumbTop;
    // The thumb's offset within the track; with the thumb at 40 and 17-pixel arrows this is 23.
    const int startOffset = bar.xyThumbTop - FArrowSize;
    const int page = static_cast<int>(range.nPage);
    int position = range.nPos;

    // The drop-down list usually holds the capture itself (it closes on a click outside): it is
    // given back afterwards rather than released.
    HWND previousCapture = GetCapture();
    SetCapture(FHandle);
    HWND window = FHandle;
    auto alive = FAlive;
    FTracking = true;
    // The pressed thumb is painted before the loop, because FTracking is now set.
    PaintControl(nullptr);
    MSG msg{};
    // The loop ends on WM_QUIT (0) or an error (-1) as well as on the cases below.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_NCMOUSEMOVE || msg.message == WM_MOUSEMOVE) {
            // The move is dispatched first, so the list handles it before the drag is measured.
            DispatchMessageW(&msg);
            if (!*alive || !IsWindow(window)) return true;
            // The offset follows the cursor's vertical travel since the press: 23 plus a 10-pixel
            // move gives 33.
            const int offset = startOffset + (msg.pt.y - screen.y);
            const int now = core::trackedScrollPosition(offset, trackLength, thumbLength, range.nMin, range.nMax, page);
            if (now != position) {
                position = now;
                // SB_THUMBTRACK carries the position in the high word, so only 16 bits of it
                // travel in the message.
                SendMessageW(window, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, position), 0);
                if (!*alive) return true;
            }
            continue;
        }
        if (msg.message == WM_NCLBUTTONUP || msg.message == WM_LBUTTONUP) {
            // The release sends the final position and posts the end of scrolling, then the loop
            // ends.
            SendMessageW(window, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), 0);
            PostMessageW(window, WM_VSCROLL, SB_ENDSCROLL, 0);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        // A list that closed or lost the mouse meanwhile ends the drag.
        if (!*alive || !IsWindow(window)) return true;
        // The drag also ends when another window has taken the capture.
        if (GetCapture() != window) break;
    }
    // The loop does not swallow the program's end.
    if (msg.message == WM_QUIT) PostQuitMessage(static_cast<int>(msg.wParam));
    // If the skin was destroyed meanwhile, no member is touched after the loop.
    if (!*alive) return true;
    FTracking = false;
    // A capture held by another live window before the drag is handed back. If there was none, the
    // capture is released; if it was this window, it is kept.
    if (previousCapture && previousCapture != window && IsWindow(previousCapture))
        SetCapture(previousCapture);
    else if (previousCapture != window)
        ReleaseCapture();
    PaintControl(nullptr);
    return true;
}

// --- WM_SKINSCROLLBAR ------------------------------------------------------------------------------

void ReplaceScrollbarSkin(TVerOruzForm& form, HWND window)
{
    // The handle must belong to a toolkit control; a raw window is ignored.
    toolkit::TWinControl* control = window ? toolkit::FindControl(window) : nullptr;
    if (!control) return;
    TSkinScrollbar* old = nullptr;
    // The skin is searched for in the form's list; if several match, the last one wins.
    for (TSkinControl* skin : form.Controls)
        if (skin->FControl == control) old = dynamic_cast<TSkinScrollbar*>(skin);
    if (!old) return;
    // The variant is copied before the old skin is freed, so the replacement keeps settings such
    // as the no-border single variant.
    const std::int32_t variant = old->FVariant;
    old->Free();
    auto* skin = new TSkinScrollbar(control);
    skin->FVariant = variant;
    // The new skin is attached with the form's current skin data and control canvas, and it
    // creates fresh overlays for the new window.
    skin->AttachScrollControl(control, form.SkinData, &form, form.ControlCanvas.get());
}

}  // namespace skinengine
