// TSkinControl: attaching and detaching, the message routing and base reactions, the property
// helpers, and the drawing tools every skinned control shares.
#include "skinengine/controls/skin_control.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "skinengine/gdi_pixels.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/skin_messages.h"
#include "skinengine/ver_oruz_form.h"
#include "toolkit/gdi.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace skinengine {

namespace {

using toolkit::TMessage;

std::string lowerCase(std::string text)
{
    // Lower-cases byte by byte in the C locale sense of std::tolower; the cast to unsigned char
    // keeps bytes above 0x7F from reaching tolower as negative values, so UTF-8 text passes
    // through unchanged except for ASCII letters.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The one type check every property helper below makes before reading: a null object or a name the
// object does not publish both come out as tkUnknown, so no caller needs its own null test.
toolkit::TTypeKind kindOf(toolkit::TObject* object, std::string_view name)
{
    const toolkit::TPropInfo* info = object ? toolkit::GetPropInfo(object, name) : nullptr;
    return info ? info->Kind : toolkit::tkUnknown;
}

// A monochrome mask of the pixels: bit 1 where the pixel is the key colour (transparent), 0 where
// it shows. Rows are padded to 16 bits, as CreateBitmap wants them.
toolkit::GdiObject keyMask(const core::BitmapRef& pixels)
{
    // Row width in bytes rounded up to whole 16-bit words: a width of 20 gives (35 / 16) * 2 = 4
    // bytes, a width of 16 gives 2, a width of 1 still gives 2.
    const int stride = ((pixels.width + 15) / 16) * 2;
    // Starts all zero, so every pixel shows unless the loop below marks it as key colour.
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) * pixels.height, 0);
    // The source may have more than three bytes per pixel; only the first three are compared, and
    // `p` steps by the full pixel size.
    const int bpp = core::bytesPerPixel(pixels.format);
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint8_t* p = pixels.row(y);
        std::uint8_t* out = bits.data() + static_cast<std::ptrdiff_t>(y) * stride;
        // Bits run most significant first within each byte: x = 0 sets 0x80 of byte 0, x = 9 sets
        // 0x40 of byte 1.
        for (int x = 0; x < pixels.width; ++x, p += bpp)
            if (p[0] == 0xFF && p[1] == 0x00 && p[2] == 0xFF) out[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    // An empty GdiObject when CreateBitmap fails; DrawKeyed checks for that and draws nothing.
    return toolkit::GdiObject(CreateBitmap(pixels.width, pixels.height, 1, 1, bits.data()));
}

// The pixels as a 24-bit DIB section.
toolkit::GdiObject dibOf(const core::BitmapRef& pixels)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    // A negative height makes row 0 the top row, so target.row(y) and pixels.row(y) address the
    // same line of the picture.
    info.bmiHeader.biHeight = -pixels.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    toolkit::GdiObject dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Either the section or its bits pointer missing yields an empty object, which DrawKeyed
    // treats as nothing to draw.
    if (!dib || !bits) return toolkit::GdiObject();
    // Wraps the section's bits so they are addressed row by row with the same row() helper as the
    // source.
    core::BitmapRef target{static_cast<std::uint8_t*>(bits), pixels.width, pixels.height,
                           static_cast<std::ptrdiff_t>(core::rowBytes(pixels.width, core::PixelFormat::Bgr24)),
                           core::PixelFormat::Bgr24};
    const int bpp = core::bytesPerPixel(pixels.format);
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint8_t* from = pixels.row(y);
        std::uint8_t* to = target.row(y);
        // Copies the first three bytes of each source pixel; any further byte, such as a fourth
        // channel, is dropped.
        for (int x = 0; x < pixels.width; ++x, from += bpp, to += 3) std::memcpy(to, from, 3);
    }
    return dib;
}

}  // namespace

void DrawKeyed(HDC dc, const core::BitmapRef& pixels, int x, int y, bool maskBlt)
{
    // Both bitmaps are built afresh on every call and freed by their GdiObject owners when the
    // function returns.
    if (!dc || pixels.empty()) return;
    toolkit::GdiObject image = dibOf(pixels);
    toolkit::GdiObject mask = keyMask(pixels);
    if (!image || !mask) return;
    // The memory DC is made from `dc`, and SelectGuard puts its previous bitmap back before the DC
    // goes.
    toolkit::MemoryDc imageDc(dc);
    toolkit::SelectGuard selectImage(imageDc.get(), image.get());
    const int w = pixels.width;
    const int h = pixels.height;
    if (maskBlt) {
        // Mask bit 1 (key colour): keep the destination; 0: copy the picture.
        constexpr DWORD kKeepDestination = 0x00AA0029;
        MaskBlt(dc, x, y, w, h, imageDc.get(), 0, 0, static_cast<HBITMAP>(mask.get()), 0, 0,
                MAKEROP4(kKeepDestination, SRCCOPY));
        return;
    }
    // dest ^ image, then AND the mask (white where transparent, black where the picture shows),
    // then ^ image again: the destination comes back where the mask is white, the picture where
    // it is black. A monochrome source is blitted as background colour for 1, text colour for 0.
    toolkit::MemoryDc maskDc(dc);
    toolkit::SelectGuard selectMask(maskDc.get(), mask.get());
    // White background and black text make the monochrome mask blit as white where a bit is 1 (key
    // colour) and black where it is 0; the DC's previous colours are put back at the end.
    COLORREF background = SetBkColor(dc, RGB(255, 255, 255));
    COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
    // Traced per pixel: where the mask is white, (d ^ i) & 1 ^ i = d; where it is black, (d ^ i) &
    // 0 ^ i = i.
    BitBlt(dc, x, y, w, h, imageDc.get(), 0, 0, SRCINVERT);
    BitBlt(dc, x, y, w, h, maskDc.get(), 0, 0, SRCAND);
    BitBlt(dc, x, y, w, h, imageDc.get(), 0, 0, SRCINVERT);
    SetBkColor(dc, background);
    SetTextColor(dc, text);
}

const toolkit::TClassInfo& TSkinControl::StaticClass()
{
    // Built once on first use, with TComponent's class as its parent.
    static const toolkit::TClassInfo info("TSkinControl", &TComponent::StaticClass());
    return info;
}

TSkinControl::TSkinControl(toolkit::TComponent* owner) : TComponent(owner) {}

TSkinControl::~TSkinControl() = default;

// The alive flag goes false first, so a CallDefault still running further up the stack sees it and
// its caller stops touching this object; both hooks are let go before the form drops the object
// from its list.
void TSkinControl::BeforeDestruction()
{
    *FAlive = false;
    // The owner frees this object before it goes itself, so the control is still there to take
    // its WindowProc back.
    FHook.Detach();
    FSubclass.Detach();
    if (FForm) FForm->RemoveControl(this);
    FForm = nullptr;
    TComponent::BeforeDestruction();
}

// --- attaching ---------------------------------------------------------------------------------

void TSkinControl::SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor)
{
    // Only the first call attaches; Unskin does not clear FInitialized, so a later SkinInit does
    // nothing either.
    if (FInitialized) return;
    FChangeColor = changeColor;
    FSkinData = skinData;
    FForm = form;
    FCanvas = canvas;
    // Null when the owner is not a control; then no hook is installed and no colour is changed.
    FControl = dynamic_cast<toolkit::TControl*>(Owner());
    // Only a windowed control has a handle, so FHandle, and with it FUnicode, stays unset for a
    // graphic control.
    if (auto* windowed = dynamic_cast<toolkit::TWinControl*>(FControl)) FHandle = windowed->Handle();
    FUnicode = FHandle && IsWindowUnicode(FHandle);
    if (FControl) FHookedToolkit = FHook.Attach(FControl, toolkit::TWndMethod(this, &TSkinControl::SkinWndProc));
    if (FForm) FForm->AddControl(this);
    if (changeColor && FControl) {
        // ParentBackground is switched off before the colour is saved and replaced, and Unskin
        // undoes both.
        SwitchParentBackground(true);
        FSavedColor = FControl->Color();
        FControl->SetColor(SkinFaceColor());
    }
    // Variant 1 records that ParentBackground was switched off here.
    if (FParentBackgroundChanged) FVariant = 1;
    if (FControl) FControl->Invalidate();
    FInitialized = true;
    FState = stAttached;
}

void TSkinControl::SkinInitHandle(HWND handle, TSkinData* skinData, toolkit::TCanvas* canvas, TVerOruzForm* form)
{
    if (FInitialized) return;
    FSkinData = skinData;
    FCanvas = canvas;
    FForm = form;
    FHandle = handle;
    FEnabled = true;
    // Unlike SkinInit, a bare handle always starts enabled and in variant 0.
    FVariant = 0;
    if (FForm) FForm->AddControl(this);
    FUnicode = IsWindowUnicode(handle) != FALSE;
    if (IsWindowsNT()) {
        int length = GetWindowTextLengthW(handle);
        // One extra element for the terminator; a negative length counts as zero.
        std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
        int copied = GetWindowTextW(handle, text.data(), length + 1);
        // Trims the string to what was copied, clamped to the reported length: if the text grew
        // shorter between the two calls, copied is the smaller value and trailing NULs go.
        text.resize(static_cast<std::size_t>(std::clamp(copied, 0, std::max(length, 0))));
        FCaption = text;
    } else {
        // Text longer than the fixed buffer is cut to what WM_GETTEXT fits in it.
        char buffer[1000] = {};
        SendMessageA(handle, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
        FCaption = ToWideText(buffer);
    }
    // The subclass is installed with FUnicode, so the previous procedure is later called through
    // the same W or A entry point.
    FSubclass.Attach(handle, toolkit::TWndMethod(this, &TSkinControl::SkinWndProc), FUnicode);
    // Erasing as well makes the first skinned paint cover the whole client area.
    InvalidateRect(handle, nullptr, TRUE);
    FInitialized = true;
    FState = stAttached;
}

bool TSkinControl::HookGraphicControl(toolkit::TControl* control)
{
    FGraphicControl = control;
    // CallDefault routes through FHook whenever this is true, so the result decides which replaced
    // procedure later runs.
    FHookedToolkit = FHook.Attach(control, toolkit::TWndMethod(this, &TSkinControl::SkinWndProc));
    return FHookedToolkit;
}

void TSkinControl::SwitchParentBackground(bool on)
{
    // Nothing changes without a control, or when the skin's options ask for the parent background
    // to be kept.
    if (!FControl || (FSkinData && FSkinData->Options().Contains(xoParentBackGround))) return;
    if (!toolkit::IsPublishedProp(FControl, "ParentBackground")) return;
    if (on) {
        // Remembers whether it was on, so only a property this object switched off is switched
        // back on.
        FParentBackgroundChanged = PropIsTrue(FControl, "ParentBackground");
        if (FParentBackgroundChanged) SetPropText(FControl, "ParentBackground", L"False");
    } else if (FParentBackgroundChanged) {
        SetPropText(FControl, "ParentBackground", L"True");
    }
}

void TSkinControl::Unskin()
{
    // FActive goes false first, so a second call returns here.
    if (!FActive) return;
    FActive = false;
    // After WM_NCDESTROY the control is dying and is not touched; without changeColor there is
    // nothing to give back.
    if (FState == stWindowGone || !FChangeColor || !FControl) return;
    SwitchParentBackground(false);
    FControl->SetColor(FSavedColor);
}

void TSkinControl::SkinChange()
{
    // The face colour is set again only on controls whose colour SkinInit replaced.
    if (FChangeColor && FControl) FControl->SetColor(SkinFaceColor());
    RedrawControl();
}

// --- routing -----------------------------------------------------------------------------------

void TSkinControl::SkinWndProc(TMessage& message)
{
    // Cleared on every message, whatever the message is.
    FInMessage = 0;
    // WM_SKINSTATE is handled entirely here and never reaches the replaced procedure.
    if (message.Msg == WM_SKINSTATE) {
        // Read as signed, so a wParam of -1 or 0 switches skinning off.
        FActive = static_cast<LONG_PTR>(message.WParam) > 0;
        ActiveChanged();
        return;
    }
    if (!FActive) {
        CallDefault(message);
        return;
    }
    // AfterDefault runs only when BeforeDefault did not handle the message and the object survived
    // the replaced procedure.
    if (BeforeDefault(message) && CallDefault(message)) AfterDefault(message);
}

bool TSkinControl::CallDefault(TMessage& message)
{
    // The copy of the shared flag outlives this object, so it can still be read after the object
    // was freed inside the call.
    auto alive = FAlive;
    // Each hook knows the procedure it replaced and calls it the way it was installed (the W or
    // the A entry point), so text in a message reaches it in the form it was sent.
    if (FHookedToolkit)
        FHook.CallPrevious(message);
    else
        FSubclass.CallPrevious(message);
    return *alive;
}

bool TSkinControl::BeforeDefault(TMessage& message)
{
    switch (message.Msg) {
    case WM_NCDESTROY:
        // The state is set before the default runs, so Unskin leaves the control's colour and
        // ParentBackground alone.
        FState = stWindowGone;
        // The default runs here and false is returned, so SkinWndProc does not run it a second
        // time.
        if (CallDefault(message) && FActive) Unskin();
        return false;
    case WM_SKINQUERY:
        // Result 1 tells the sender the window is skinned; the replaced procedure never sees the
        // query.
        message.Result = 1;
        return false;
    default:
        return true;
    }
}

void TSkinControl::AfterDefault(TMessage& message)
{
    switch (message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case toolkit::CM_ENABLEDCHANGED:
        RedrawControl();
        break;
    // wParam carries the paint DC when the sender gave one; PaintControl falls back to the window
    // DC when it is null.
    case WM_PAINT:
        // The control has painted itself; the skin goes over the whole window.
        PaintControl(reinterpret_cast<HDC>(message.WParam));
        break;
    default:
        break;
    }
}

void TSkinControl::ActiveChanged()
{
    // A graphic control is always invalidated, skinned or not; a handle is redrawn with its frame
    // only when skinning went off.
    if (FActive || FGraphicControl)
        RedrawControl();
    else if (FHandle && IsWindow(FHandle))
        // The skinned frame goes too: the platform paints its own border and bars again.
        RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void TSkinControl::RedrawControl()
{
    if (FGraphicControl) {
        FGraphicControl->Invalidate();
    } else if (FHandle) {
        InvalidateRect(FHandle, nullptr, TRUE);
        // Paints at once instead of waiting for the next paint cycle.
        UpdateWindow(FHandle);
    }
}

LONG TSkinControl::WindowLong(HWND handle, int index) const
{
    return FUnicode ? GetWindowLongW(handle, index) : GetWindowLongA(handle, index);
}

// --- painting ----------------------------------------------------------------------------------

void TSkinControl::PaintControl(HDC dc)
{
    RECT window{};
    // Without a handle, or when its rectangle cannot be read, nothing is drawn.
    if (!FHandle || !GetWindowRect(FHandle, &window)) return;
    FWindowRect = window;
    // The screen rectangle becomes a size at the origin: a window at (100,50)-(300,80) gives
    // (0,0)-(200,30).
    RECT rect{0, 0, window.right - window.left, window.bottom - window.top};
    try {
        // A failure to get a DC draws nothing; any exception from DrawControl is swallowed below.
        toolkit::WindowDc target(FHandle, dc, true);
        if (target.get()) DrawControl(target.get(), rect);
    } catch (...) {
        // The window keeps what its own procedure painted.
    }
}

void TSkinControl::DrawControl(HDC, const RECT&) {}

void TSkinControl::PaintMessage(TMessage& message)
{
    toolkit::PaintDc paint(FHandle, message.WParam);
    RECT window{};
    // The paint DC is taken before this check, so it is released even on this early return.
    if (!GetWindowRect(FHandle, &window)) return;
    FWindowRect = window;
    RECT rect{0, 0, window.right - window.left, window.bottom - window.top};
    try {
        DrawControl(paint.get(), rect);
    } catch (...) {
        // As in PaintControl: a failed skin paint leaves the window as it was, it does not take
        // the program down with an error box on every paint.
    }
}

void TSkinControl::EraseMessage(TMessage& message)
{
    auto dc = reinterpret_cast<HDC>(message.WParam);
    // A toolkit control gets its parent's own painting; a bare handle only gets the parent colour
    // over its client area.
    if (PaintedControl()) {
        PaintParentBackground(dc);
    } else if (FHandle) {
        RECT client{};
        GetClientRect(FHandle, &client);
        FillParentColor(dc, client);
    }
    // Result 1 reports the background as erased, whichever branch ran.
    message.Result = 1;
}

void TSkinControl::PaintParentBackground(HDC dc)
{
    toolkit::TControl* control = PaintedControl();
    toolkit::TWinControl* parent = control ? control->Parent() : nullptr;
    if (!dc || !parent) return;
    // SavedDc puts the viewport origin and clip region back when it goes.
    toolkit::SavedDc saved(dc);
    // The parent paints in its own client coordinates: move them so that the control's corner
    // lands on the DC's origin, and let nothing outside the control through.
    OffsetViewportOrgEx(dc, -control->Left(), -control->Top(), nullptr);
    RECT client = control->ClientRect();
    IntersectClipRect(dc, control->Left(), control->Top(), control->Left() + client.right, control->Top() + client.bottom);
    // Erase first and paint second, so the parent's drawing lands over its background, the way it
    // paints itself.
    parent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    parent->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
}

void TSkinControl::FillColor(HDC dc, const RECT& rect, toolkit::TColor color)
{
    // A brush that cannot be made leaves the rectangle unfilled.
    toolkit::GdiObject brush(CreateSolidBrush(toolkit::ColorToRGB(color)));
    if (brush) FillRect(dc, &rect, static_cast<HBRUSH>(brush.get()));
}

void TSkinControl::FillSkinColor(HDC dc, const RECT& rect) { FillColor(dc, rect, SkinFaceColor()); }

void TSkinControl::FillParentColor(HDC dc, const RECT& rect) { FillColor(dc, rect, GetParentColor(SkinFaceColor())); }

toolkit::TColor TSkinControl::GetParentColor(toolkit::TColor fallback)
{
    toolkit::TControl* control = PaintedControl();
    toolkit::TWinControl* parent = control ? control->Parent() : nullptr;
    // Only an integer property counts; any other kind of "Color" gives the fallback.
    if (kindOf(parent, "Color") != toolkit::tkInteger) return fallback;
    return toolkit::GetOrdProp(parent, "Color");
}

toolkit::TColor TSkinControl::SkinFaceColor() const
{
    // Without skin data the system button colours are used.
    return FSkinData ? static_cast<toolkit::TColor>(FSkinData->Colours[core::ColourSlot::ButtonFace]) : toolkit::clBtnFace;
}

toolkit::TColor TSkinControl::SkinTextColor() const
{
    return FSkinData ? static_cast<toolkit::TColor>(FSkinData->Colours[core::ColourSlot::ButtonText]) : toolkit::clBtnText;
}

void TSkinControl::ForwardMouseDown(const TMessage& message)
{
    if (!FControl) return;
    // The short casts keep the sign, so a press left of or above the control gives negative
    // coordinates.
    int x = static_cast<short>(LOWORD(message.LParam));
    int y = static_cast<short>(HIWORD(message.LParam));
    // Coordinates in lParam are 16-bit: a control wider or taller than that gets the cursor's.
    constexpr int kLargestShortCoordinate = 32768;
    // A control wider or taller than this cannot have its coordinates in lParam's 16 bits, so the
    // cursor position is converted to client coordinates instead.
    if (FControl->Width() > kLargestShortCoordinate || FControl->Height() > kLargestShortCoordinate) {
        POINT cursor{};
        GetCursorPos(&cursor);
        cursor = FControl->ScreenToClient(cursor);
        x = cursor.x;
        y = cursor.y;
    }
    // Always reported as the left button; the shift state comes from the key flags in wParam.
    FControl->MouseDown(toolkit::mbLeft, toolkit::KeysToShiftState(message.WParam), x, y);
}

UINT TSkinControl::BiDiFormat(UINT format)
{
    // Compared without regard to case; a missing property gives empty text and the format stays
    // unchanged.
    if (lowerCase(GetEnumText(PaintedControl(), "BiDiMode")) == "bdrighttoleft") format |= DT_RTLREADING;
    return format;
}

void TSkinControl::DrawElement(HDC dc, const RECT& rect, int frameCount, int frameIndex,
                               const core::TDataSkinObject* element)
{
    // An inverted rectangle is refused here; a zero-sized one still goes on to elementPiece.
    if (!element || rect.right < rect.left || rect.bottom < rect.top) return;
    core::Bitmap piece = core::elementPiece(*element, rect.right - rect.left, rect.bottom - rect.top,
                                            core::ElementFrame{frameCount, frameIndex, false, element->Tile == 1});
    if (piece.empty()) return;
    // Trans 1 draws keyed, with MaskBlt on NT and the three-pass way otherwise; any other value
    // copies the pixels.
    if (element->Trans == 1)
        DrawKeyed(dc, piece.ref(), rect.left, rect.top, IsWindowsNT());
    else
        drawPixels(dc, piece.ref(), rect.left, rect.top);
}

void TSkinControl::DrawCaptionCentered(toolkit::TCanvas* canvas, const RECT& rect, toolkit::TAlignment alignment,
                                       std::wstring_view text, bool enabled)
{
    if (!canvas) return;
    UINT format = toolkit::AlignmentTextFlag(alignment) | DT_EXPANDTABS | DT_SINGLELINE;
    canvas->Brush()->SetStyle(toolkit::bsClear);
    canvas->Font()->SetStyle({});
    // Only a disabled caption changes colour; an enabled one keeps the canvas font's current
    // colour.
    if (!enabled) canvas->Font()->SetColor(toolkit::clBtnShadow);
    HDC dc = canvas->Handle();
    SetBkMode(dc, TRANSPARENT);
    // Measured in a rectangle of the target's size at the origin; DT_CALCRECT draws nothing, it
    // only sets the size.
    RECT measured{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    DrawSkinText(dc, text, measured, format | DT_CALCRECT | DT_NOCLIP);
    int width = measured.right - measured.left;
    int height = measured.bottom - measured.top;
    // Only the measured width and height are passed on: a 100 by 20 rectangle with text measuring
    // 40 by 14 centres a 40 by 14 box in it.
    RECT target = CentredIn(rect, width, height);
    DrawSkinText(dc, text, target, format);
}

// --- properties by name ------------------------------------------------------------------------

std::int32_t TSkinControl::GetIntProp(toolkit::TObject* object, std::string_view name)
{
    // A real value of -1 cannot be told apart from a missing property.
    if (kindOf(object, name) != toolkit::tkInteger) return -1;
    return toolkit::GetOrdProp(object, name);
}

std::string TSkinControl::GetEnumText(toolkit::TObject* object, std::string_view name)
{
    if (kindOf(object, name) != toolkit::tkEnumeration) return {};
    return toolkit::GetEnumProp(object, name);
}

std::wstring TSkinControl::GetTextProp(toolkit::TObject* object, std::string_view name)
{
    toolkit::TTypeKind kind = kindOf(object, name);
    // 8-bit and wide string properties are both read through the wide getter.
    if (kind != toolkit::tkWString && kind != toolkit::tkLString) return {};
    return toolkit::GetWideStrProp(object, name);
}

toolkit::TObject* TSkinControl::GetObjectPropOf(toolkit::TObject* object, std::string_view name, toolkit::TClass cls)
{
    if (kindOf(object, name) != toolkit::tkClass) return nullptr;
    toolkit::TObject* value = toolkit::GetObjectProp(object, name);
    // A null `cls` always gives null, even when the property holds an object.
    return value && cls && value->InheritsFrom(cls) ? value : nullptr;
}

void TSkinControl::SetPropText(toolkit::TObject* object, std::string_view name, std::wstring_view value)
{
    // Any other kind is ignored without a word, so the caller gets no sign that nothing was set.
    switch (kindOf(object, name)) {
    case toolkit::tkInteger:
    case toolkit::tkEnumeration:
    case toolkit::tkLString:
    case toolkit::tkWString:
        // Text that does not convert (a bad number, no such member) leaves the property alone.
        toolkit::SetPropValue(object, name, value);
        break;
    default:
        break;
    }
}

bool TSkinControl::PropIsTrue(toolkit::TObject* object, std::string_view name)
{
    // False for a null object or a missing property, since the empty text never equals "true".
    return lowerCase(GetEnumText(object, name)) == "true";
}

}  // namespace skinengine
