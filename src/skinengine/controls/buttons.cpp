// TSkinButton: the face frame by state, the mouse and space-key behaviour, the caption drawer;
// the bit buttons' glyph placement and drawing.
#include "skinengine/controls/buttons.h"

#include <algorithm>
#include <cctype>

#include "core/image/blit.h"
#include "core/image/nine_slice.h"

#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/ver_oruz_form.h"
#include "toolkit/bitmap.h"
#include "toolkit/gdi.h"
#include "toolkit/scope_exit.h"
#include "toolkit/typinfo.h"

namespace skinengine {

namespace {

using toolkit::TMessage;

// Reads at most 100 characters of the window class into a zeroed buffer, so it always ends. Each
// character is narrowed to a byte and lowered; the result is compared only with the ASCII name
// tbutton.
std::string lowerClassName(HWND window)
{
    wchar_t name[101] = {};
    GetClassNameW(window, name, 101);
    std::string result;
    for (const wchar_t* p = name; *p; ++p) result += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    return result;
}

// rfind starting at position 0 can match only at the very start, so this is a plain prefix test.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Takes a copy and lowers it byte by byte; used to compare enum names case-insensitively.
std::string lowerOf(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

const toolkit::TClassInfo& TSkinButton::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinButton", &TSkinControl::StaticClass());
    return info;
}

// FBitmap is the off-screen face that every draw builds and then copies to the window in one blit.
TSkinButton::TSkinButton(toolkit::TComponent* owner) : TSkinControl(owner), FBitmap(std::make_unique<toolkit::TBitmap>()) {}

void TSkinButton::SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor)
{
    TSkinControl::SkinInit(form, skinData, canvas, changeColor);
    FVariant = 0;
    if (FControl) {
        // Buttons of these libraries take the press themselves: no forwarded mouse-down.
        std::string name = FControl->ClassName();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (startsWith(name, "trz") || startsWith(name, "tel")) FVariant = 1;
        // A control's Tag equal to kTransparentTag makes this button paint over its parent's
        // background. The xoTransparent skin option below turns that on for every button, whatever
        // the tag.
        FTransparent = FControl->Tag() == kTransparentTag;
    }
    if (FSkinData && FSkinData->Options().Contains(xoTransparent)) FTransparent = true;
}

bool TSkinButton::BeforeDefault(TMessage& m)
{
    switch (m.Msg) {
    case WM_PAINT:
        PaintMessage(m);
        return false;
    case WM_ERASEBKGND:
        m.Result = 1;
        return false;
    case WM_TIMER:
        // Any timer message stops timer 1 and is kept from the native button.
        KillTimer(FHandle, 1);
        return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Focus moves first, so the pressed face can also show the focus rectangle.
        if (GetFocus() != FHandle) SetFocus(FHandle);
        FMouseState |= msPressed;
        PaintControl(nullptr);
        // Only variant 0 passes the press on to the control; pressed state and repaint happen for
        // both variants.
        if (FVariant == 0 && FControl) ForwardMouseDown(m);
        return false;
    default:
        return TSkinControl::BeforeDefault(m);
    }
}

void TSkinButton::AfterDefault(TMessage& m)
{
    switch (m.Msg) {
    case WM_SETTEXT:
        PaintControl(nullptr);
        return;
    case WM_KEYDOWN:
        // The space key mirrors the mouse: down shows the pressed face, and up clears it.
        if (m.WParam == VK_SPACE) {
            FMouseState |= msPressed;
            RedrawControl();
        }
        return;
    case WM_KEYUP:
        // The native button raises the click for the space key itself.
        if (m.WParam == VK_SPACE) {
            FMouseState &= static_cast<std::uint8_t>(~msPressed);
            RedrawControl();
        }
        return;
    case WM_MOUSEMOVE:
        if (FEnabled && !(FMouseState & msHot)) {
            FMouseState |= msHot;
            RedrawControl();
        }
        // Asked again at every move, so WM_MOUSELEAVE arrives and clears the hot and pressed bits.
        RequestMouseLeave(FHandle);
        return;
    case WM_LBUTTONUP:
        if (FMouseState & msPressed) {
            FMouseState &= static_cast<std::uint8_t>(~msPressed);
            RedrawControl();
            // A click follows only a press that began on this button. The pressed bit is cleared
            // first, so the redraw shows the raised face.
            Click();
        }
        return;
    case WM_MOUSELEAVE:
        // Leaving while pressed cancels the press: no click follows.
        FMouseState &= static_cast<std::uint8_t>(~(msHot | msPressed));
        RedrawControl();
        return;
    case toolkit::CM_DIALOGKEY:
    case toolkit::CM_FOCUSCHANGED:
        RedrawControl();
        return;
    default:
        TSkinControl::AfterDefault(m);
        return;
    }
}

// With a control attached, its Click runs. A bare window instead posts WM_COMMAND to its parent
// with the id in wParam and a notification code of 0 (BN_CLICKED), and the button's handle in
// lParam.
void TSkinButton::Click()
{
    if (FControl) {
        FControl->Click();
        return;
    }
    HWND parent = GetParent(FHandle);
    if (!parent) return;
    // A toolkit button met as a bare window is found by its handle alone: its id means nothing.
    WPARAM id = lowerClassName(FHandle) == "tbutton" ? 0 : static_cast<WPARAM>(GetDlgCtrlID(FHandle));
    PostMessageW(parent, WM_COMMAND, id, reinterpret_cast<LPARAM>(FHandle));
}

// Only the first "||" becomes a line break. For example, "Save||All" becomes "Save\r\nAll", while
// a second "||" stays as it is.
std::wstring BreakAtBars(std::wstring text)
{
    std::size_t split = text.find(L"||");
    if (split != std::wstring::npos) text.replace(split, 2, L"\r\n");
    return text;
}

// Checks in a fixed order: disabled, then pressed, then hot, then focused or default. For example,
// an enabled button that is both hot and focused gets bfHot.
int TSkinButton::FaceFrame(bool isDefault) const
{
    if (!FEnabled) return bfDisabled;
    if (FMouseState & msPressed) return bfPressed;
    if (FMouseState & msHot) return bfHot;
    if (FFocused || isDefault) return bfFocused;
    return bfNormal;
}

// A toolkit control gives its Caption property. Otherwise the window text is read into a buffer
// one longer for the terminator, then cut to the copied count, which is kept between 0 and the
// reported length.
std::wstring TSkinButton::CaptionText()
{
    if (toolkit::TControl* control = PaintedControl()) return GetTextProp(control, "Caption");
    int length = GetWindowTextLengthW(FHandle);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    int copied = GetWindowTextW(FHandle, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(0, std::min(copied, length))));
    return text;
}

// The base colour is replaced by the skin's normal colour when it has one; hot and pressed frames
// may override it again. A disabled frame always gives clBtnShadow, whatever the skin says.
toolkit::TColor TSkinButton::CaptionColor(int index, toolkit::TColor base) const
{
    const core::TDataSkinButton* buttons = FSkinData ? FSkinData->Buttons.get() : nullptr;
    toolkit::TColor colour = base;
    if (buttons) {
        if (buttons->HasNormalColour2) colour = static_cast<toolkit::TColor>(buttons->NormalColour2);
        if (buttons->HasMouseOverColour2 && index == bfHot) colour = static_cast<toolkit::TColor>(buttons->MouseOverColour2);
        if (buttons->HasPressedColour2 && index == bfPressed) colour = static_cast<toolkit::TColor>(buttons->PressedColour2);
    }
    if (index == bfDisabled) colour = toolkit::clBtnShadow;
    return colour;
}

// Sizes FBitmap to the rectangle, then lays down the parent's background or the skin colour. It
// draws the face frame only for an index above 0, so index 0 leaves the background bare. Both
// callers check Buttons before calling.
HDC TSkinButton::PrepareFace(const RECT& rect, int index)
{
    RECT local{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    FBitmap->SetSize(local.right, local.bottom);
    HDC dc = FBitmap->Canvas()->Handle();
    if (FTransparent)
        PaintParentBackground(dc);
    else
        FillSkinColor(dc, local);
    if (index > 0) DrawElement(dc, local, kButtonFrames, index, FSkinData->Buttons.get());
    return dc;
}

void TSkinButton::DrawControl(HDC dc, const RECT& rect)
{
    const core::TDataSkinButton* buttons = FSkinData ? FSkinData->Buttons.get() : nullptr;
    // With no button strip or an empty rectangle, nothing is drawn at all.
    if (!buttons || buttons->Bitmap.empty() || rect.right <= rect.left || rect.bottom <= rect.top) return;
    FFocused = GetFocus() == FHandle;
    FEnabled = (WindowLong(FHandle, GWL_STYLE) & WS_DISABLED) == 0;
    // A control whose Default property is true gets the focused face even without the focus.
    int index = FaceFrame(PropIsTrue(FControl, "Default"));
    std::wstring caption = CaptionText();

    HDC face = PrepareFace(rect, index);
    RECT local{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    HFONT font = nullptr;
    toolkit::TColor colour;
    if (FControl) {
        auto* controlFont = static_cast<toolkit::TFont*>(GetObjectPropOf(FControl, "Font", &toolkit::TFont::StaticClass()));
        font = controlFont ? controlFont->Handle() : nullptr;
        colour = CaptionColor(index, controlFont ? controlFont->Color() : SkinTextColor());
    } else {
        font = reinterpret_cast<HFONT>(SendMessageW(FHandle, WM_GETFONT, 0, 0));
        colour = CaptionColor(index, SkinTextColor());
    }
    {
        // The guard puts back the face's previous font when this block ends, before the blit.
        toolkit::SelectGuard selectFont(face, font);
        COLORREF previous = SetTextColor(face, toolkit::ColorToRGB(colour));
        DrawButtonCaption(face, local, DT_CENTER, caption);
        SetTextColor(face, previous);
    }
    BitBlt(dc, rect.left, rect.top, local.right, local.bottom, face, 0, 0, SRCCOPY);
}

// The caption is measured inside the face less 2 pixels a side, moved to the origin, then placed.
// For example, on a 75 x 25 face with text measuring 40 x 13: down = (25-13)/2-1 = 5, and a
// centred left = rect.left + (75-40)/2 = rect.left + 17.
void TSkinButton::DrawButtonCaption(HDC dc, const RECT& rect, UINT alignment, const std::wstring& text)
{
    FCaption = BreakAtBars(text);
    // Two pixels of the face stay clear of text on every side.
    RECT area = rect;
    InflateRect(&area, -2, -2);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    RECT measured = area;
    DrawSkinText(dc, FCaption, measured, alignment | DT_EXPANDTABS | DT_WORDBREAK | DT_CALCRECT | DT_NOCLIP);
    OffsetRect(&measured, -measured.left, -measured.top);
    UINT format = BiDiFormat(alignment | DT_EXPANDTABS | DT_WORDBREAK);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // One pixel above the middle: the face's lower edge is its shadow.
    const int down = (height - measured.bottom) / 2 - 1;
    if (alignment & DT_CENTER) {
        OffsetRect(&measured, rect.left + (width - measured.right) / 2, rect.top + down);
    } else {
        OffsetRect(&measured, 0, rect.top + down);
        measured.left = rect.left;
        measured.right = rect.right;
    }
    DrawSkinText(dc, FCaption, measured, format);
    SetBkMode(dc, oldMode);
    if (FFocused && !(FSkinData && FSkinData->Options().Contains(xoNoFocusRect))) {
        // The focus rectangle is drawn 2 pixels outside the text, not around the whole face.
        InflateRect(&measured, 2, 2);
        DrawFocusRect(dc, &measured);
    }
}

// --- bit buttons -------------------------------------------------------------------------------

GlyphPlacement PlaceGlyph(SIZE client, SIZE glyph, SIZE text, int layout, int margin, int spacing, bool centred)
{
    // Layouts follow layoutOf: 0 glyph left, 1 glyph right, 2 glyph top, 3 glyph bottom. The
    // cross-axis position rounds up. For example, a 16-pixel glyph on a 25-pixel face gets
    // (25-16+1)/2 = 5.
    const bool across = layout == 0 || layout == 1;  // glyph and text side by side
    // Main axis and cross axis sizes.
    const int c = across ? client.cx : client.cy;
    const int g = across ? glyph.cx : glyph.cy;
    const int t = across ? text.cx : text.cy;
    const int glyphCross = ((across ? client.cy : client.cx) - (across ? glyph.cy : glyph.cx) + 1) / 2;
    const int textCross = ((across ? client.cy : client.cx) - (across ? text.cy : text.cx) + 1) / 2;
    // Without text or without a glyph there is no gap between them. Widths decide this even for
    // the vertical layouts.
    if (text.cx == 0 || glyph.cx == 0) spacing = 0;
    if (margin == -1 || centred) {
        if (spacing == -1) {
            // Equal thirds of the free space: before the glyph, between, after the text.
            margin = (c - (g + t)) / 3;
            spacing = margin;
        } else {
            // Centres the glyph, gap and text as a block. For example, with spacing 4, margin =
            // (100-60)/2 = 20.
            margin = (c - (g + spacing + t)) / 2;
        }
    } else if (spacing == -1) {
        // With a fixed margin of 4, the gap takes half the rest: ((100-20)-40)/2 = 20.
        spacing = ((c - (margin + g)) - t) / 2;
    }
    int glyphMain, textMain;
    // Glyph-right and glyph-bottom count from the far edge, with the text placed before the glyph.
    if (layout == 1 || layout == 3) {
        glyphMain = c - margin - g;
        textMain = glyphMain - spacing - t;
    } else {
        glyphMain = margin;
        textMain = glyphMain + g + spacing;
    }
    if (across) return GlyphPlacement{POINT{glyphMain, glyphCross}, POINT{textMain, textCross}};
    // For vertical layouts the main and cross values swap, so x is the cross position and y the
    // main one.
    return GlyphPlacement{POINT{glyphCross, glyphMain}, POINT{textCross, textMain}};
}

namespace {

// Compares the Layout enum's name case-insensitively. A missing or unrecognised name gives 0, the
// glyph on the left.
int layoutOf(toolkit::TObject* control)
{
    std::string layout = TSkinControl::GetEnumText(control, "Layout");
    std::transform(layout.begin(), layout.end(), layout.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (layout == "blglyphright") return 1;
    if (layout == "blglyphtop") return 2;
    if (layout == "blglyphbottom") return 3;
    return 0;
}

// The glyph's shape embossed: the system highlight one pixel down and right, the shadow over it,
// on the face colour, which is then the transparent colour.
core::Bitmap disabledGlyph(const core::BitmapRef& glyph, COLORREF key)
{
    // The output is one pixel larger each way to fit the offset highlight. Pixels are read as
    // blue, green, red bytes. Pixels in the key colour are skipped, so only the glyph's shape is
    // painted. The shadow drawn last leaves the highlight visible only along the lower-right
    // edges.
    core::Bitmap out(glyph.width + 1, glyph.height + 1);
    auto paint = [&](COLORREF colour, int dx, int dy) {
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                const std::uint8_t* p = glyph.pixel(x, y);
                if (RGB(p[2], p[1], p[0]) == key) continue;
                std::uint8_t* q = out.ref().pixel(x + dx, y + dy);
                q[0] = GetBValue(colour);
                q[1] = GetGValue(colour);
                q[2] = GetRValue(colour);
            }
    };
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    core::fillRect(out.ref(), core::Rect{0, 0, out.width(), out.height()},
                   static_cast<core::Colour>(face));
    paint(GetSysColor(COLOR_BTNHIGHLIGHT), 1, 1);
    paint(GetSysColor(COLOR_BTNSHADOW), 0, 0);
    return out;
}

}  // namespace

void TSkinButton::DrawGlyphButton(HDC dc, const RECT& rect)
{
    FFocused = GetFocus() == FHandle;
    FEnabled = (WindowLong(FHandle, GWL_STYLE) & WS_DISABLED) == 0;
    // The glyph cell follows pressed, then disabled, then up, while the face frame follows
    // FaceFrame's own order.
    const int glyphFrame = (FMouseState & msPressed) ? gfPressed : !FEnabled ? gfDisabled : gfUp;
    DrawGlyphFace(dc, rect, FaceFrame(PropIsTrue(FControl, "Default")), glyphFrame);
}

void TSkinButton::DrawGlyphFace(HDC dc, const RECT& rect, int index, int glyphFrame)
{
    const core::TDataSkinButton* buttons = FSkinData ? FSkinData->Buttons.get() : nullptr;
    if (!buttons || buttons->Bitmap.empty() || rect.right <= rect.left || rect.bottom <= rect.top) return;
    toolkit::TControl* control = PaintedControl();
    HDC face = PrepareFace(rect, index);
    const RECT local{0, 0, rect.right - rect.left, rect.bottom - rect.top};

    auto* font = static_cast<toolkit::TFont*>(GetObjectPropOf(control, "Font", &toolkit::TFont::StaticClass()));
    // The control's Font when it publishes one; otherwise the window's font.
    toolkit::SelectGuard selectFont(face, font ? font->Handle() : reinterpret_cast<HFONT>(SendMessageW(FHandle, WM_GETFONT, 0, 0)));

    // The glyph strip and the size of one image of it.
    auto* strip = static_cast<toolkit::TBitmap*>(GetObjectPropOf(control, "Glyph", &toolkit::TBitmap::StaticClass()));
    // NumGlyphs is at least 1, and one image is the strip's width divided by it. For example, a 64
    // x 16 strip with 4 glyphs gives 16 x 16 images.
    const int numGlyphs = std::max(1, GetIntProp(control, "NumGlyphs"));
    SIZE glyph{0, 0};
    if (strip && !strip->Empty()) glyph = SIZE{strip->Width() / numGlyphs, strip->Height()};
    const int layout = layoutOf(control);

    FCaption = BreakAtBars(CaptionText());
    // The text may use the face less two pixels a side, less the glyph and two pixels beside it.
    RECT area = local;
    InflateRect(&area, -2, -2);
    // Side-by-side layouts take the glyph from the text's width; stacked layouts take it from the
    // height.
    if (layout <= 1)
        area.right -= glyph.cx + 2;
    else
        area.bottom -= glyph.cy + 2;
    SIZE text{0, 0};
    // An empty caption keeps the text size at 0 x 0, which makes PlaceGlyph drop the spacing.
    if (!FCaption.empty()) {
        RECT measured = area;
        DrawSkinText(face, FCaption, measured, DT_CALCRECT | DT_WORDBREAK);
        text = SIZE{measured.right - measured.left, measured.bottom - measured.top};
    }
    // Alignment taCenter makes PlaceGlyph centre the block even when Margin is set.
    const bool centred = lowerOf(GetEnumText(control, "Alignment")) == "tacenter";
    GlyphPlacement place = PlaceGlyph(SIZE{local.right, local.bottom}, glyph, text, layout, GetIntProp(control, "Margin"),
                                      GetIntProp(control, "Spacing"), centred);

    if (glyph.cx > 0) {
        // A frame the strip has no cell for falls back to the first image.
        const int frame = glyphFrame <= numGlyphs ? glyphFrame : 1;
        core::BitmapRef pixels = strip->Ref();
        core::BitmapRef cell = core::subView(pixels, core::frameRect(pixels.width, pixels.height, false, numGlyphs, frame));
        // The strip's bottom-left pixel is its transparent colour.
        const std::uint8_t* corner = pixels.pixel(0, pixels.height - 1);
        COLORREF key = RGB(corner[2], corner[1], corner[0]);
        core::Bitmap disabled;
        // A strip with a single image has no disabled cell, so an embossed one is built. Its key
        // becomes the button-face colour it was filled with.
        if (glyphFrame == gfDisabled && numGlyphs == 1) {
            disabled = disabledGlyph(cell, key);
            cell = disabled.ref();
            key = GetSysColor(COLOR_BTNFACE);
        }
        // Drawn straight into FBitmap, the bitmap behind the face DC, at the placed position,
        // skipping key-coloured pixels.
        core::copyTransparent(cell, FBitmap->Ref(), place.glyph.x, place.glyph.y, static_cast<core::Colour>(key));
    }
    if (!FCaption.empty()) {
        toolkit::TColor base = font ? font->Color() : SkinTextColor();
        // A disabled glyph state forces the disabled caption colour even when the face index
        // differs, as for a disabled speed button that is down.
        COLORREF previous = SetTextColor(face, toolkit::ColorToRGB(CaptionColor(glyphFrame == gfDisabled ? bfDisabled : index, base)));
        int mode = SetBkMode(face, TRANSPARENT);
        // Text aligns right for glyph-right, centres for the stacked layouts, and aligns left
        // otherwise.
        UINT format = DT_WORDBREAK | (layout == 1 ? DT_RIGHT : layout >= 2 ? DT_CENTER : 0);
        // The text is drawn into exactly the measured size at its placed position, so the focus
        // rectangle hugs it.
        RECT target{place.text.x, place.text.y, place.text.x + text.cx, place.text.y + text.cy};
        DrawSkinText(face, FCaption, target, BiDiFormat(format));
        SetBkMode(face, mode);
        SetTextColor(face, previous);
        if (FFocused && !FSkinData->Options().Contains(xoNoFocusRect)) {
            InflateRect(&target, 2, 2);
            DrawFocusRect(face, &target);
        }
    }
    BitBlt(dc, rect.left, rect.top, local.right, local.bottom, face, 0, 0, SRCCOPY);
}

const toolkit::TClassInfo& TSkinBitButton::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinBitButton", &TSkinButton::StaticClass());
    return info;
}

void TSkinBitButton::DrawControl(HDC dc, const RECT& rect)
{
    // A picture property in place of the glyph (FImageProperty) is another library's; its face
    // and caption are drawn the same way, the picture is left to that library's class.
    DrawGlyphButton(dc, rect);
}

const toolkit::TClassInfo& TSkinMenuButton::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinMenuButton", &TSkinButton::StaticClass());
    return info;
}

void TSkinMenuButton::DrawControl(HDC dc, const RECT& rect) { DrawGlyphButton(dc, rect); }

// --- speed buttons ---------------------------------------------------------------------------------

const toolkit::TClassInfo& TSkinSpeedButton::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinSpeedButton", &TSkinBitButton::StaticClass());
    return info;
}

void TSkinSpeedButton::SkinInitGraphic(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas)
{
    // When the owner is not a control, initialisation stops before FInitialized is set, so a later
    // call can try again.
    if (FInitialized) return;
    FSkinData = skinData;
    FCanvas = canvas;
    auto* control = dynamic_cast<toolkit::TControl*>(Owner());
    if (!control) return;
    HookGraphicControl(control);
    FForm = form;
    if (FForm) FForm->AddControl(this);
    FState = stAttached;
    FInitialized = true;
    // The transparent tag or the skin option makes the face paint over the parent's background.
    FTransparent = control->Tag() == kTransparentTag || (FSkinData && FSkinData->Options().Contains(xoTransparent));
    control->Invalidate();
}

bool TSkinSpeedButton::BeforeDefault(TMessage& m)
{
    switch (m.Msg) {
    case WM_PAINT:
        // wParam is the parent's DC, moved and clipped to the button.
        if (m.WParam) DrawSpeedButton(reinterpret_cast<HDC>(m.WParam));
        // A result of 1 with no default handling keeps the toolkit's own paint from drawing over
        // the skinned face.
        m.Result = 1;
        return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The toolkit's own press logic first (capture, Down of a group), then the pressed face.
        if (!CallDefault(m)) return false;
        FMouseState |= msPressed;
        RedrawControl();
        return false;
    case WM_LBUTTONUP:
        // The button-up reaches the toolkit untouched, so its click logic runs; AfterDefault then
        // clears the pressed face.
        return true;
    default:
        return TSkinControl::BeforeDefault(m);
    }
}

void TSkinSpeedButton::AfterDefault(TMessage& m)
{
    switch (m.Msg) {
    case WM_ENABLE:
    case toolkit::CM_FOCUSCHANGED:
    case toolkit::CM_ENABLEDCHANGED:
        // A speed button takes no focus, and DrawSpeedButton reads Enabled at every paint, so
        // these messages need no repaint here.
        return;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (m.WParam != VK_SPACE) return;
        if (m.Msg == WM_KEYDOWN)
            FMouseState |= msPressed;
        else
            FMouseState &= static_cast<std::uint8_t>(~msPressed);
        RedrawControl();
        return;
    case WM_LBUTTONUP:
        FMouseState &= static_cast<std::uint8_t>(~msPressed);
        RedrawControl();
        return;
    case toolkit::CM_MOUSEENTER:
        FMouseState |= msHot;
        RedrawControl();
        return;
    case toolkit::CM_MOUSELEAVE:
        FMouseState &= static_cast<std::uint8_t>(~(msHot | msPressed));
        // A hidden button is not repainted when the mouse leaves.
        if (PropIsTrue(FGraphicControl, "Visible")) RedrawControl();
        return;
    default:
        TSkinButton::AfterDefault(m);
        return;
    }
}

void TSkinSpeedButton::PaintControl(HDC dc)
{
    if (dc) DrawSpeedButton(dc);
    else RedrawControl();
}

// Down comes before disabled, so a disabled button that is down still shows the pressed face.
int TSkinSpeedButton::SpeedFaceFrame(bool down, bool enabled, std::uint8_t mouse)
{
    if (down) return bfPressed;
    if (!enabled) return bfDisabled;
    if (mouse & msPressed) return bfPressed;
    if (mouse & msHot) return bfHot;
    return bfNormal;
}

void TSkinSpeedButton::DrawSpeedButton(HDC dc)
{
    toolkit::TControl* control = FGraphicControl;
    // FPainting stops a nested call during the same paint. A hidden or zero-sized button is not
    // drawn.
    if (!control || FPainting || !PropIsTrue(control, "Visible")) return;
    if (control->Width() <= 0 || control->Height() <= 0) return;
    FPainting = true;
    // The flag is cleared on every way out of the function, including a caught exception.
    toolkit::ScopeExit done([this] { FPainting = false; });
    try {
        const bool down = PropIsTrue(control, "Down");
        FEnabled = PropIsTrue(control, "Enabled");
        FFocused = false;
        int index = SpeedFaceFrame(down, FEnabled, FMouseState);
        // A flat button shows the face only under the mouse or pressed.
        const bool face = index == bfPressed || index == bfHot || !PropIsTrue(control, "Flat");
        const int glyphFrame = down ? gfDown : (FMouseState & msPressed) ? gfPressed : !FEnabled ? gfDisabled : gfUp;
        // A flat button at rest passes index 0, so PrepareFace lays down only the background and
        // the glyph and caption are drawn on it.
        DrawGlyphFace(dc, RECT{0, 0, control->Width(), control->Height()}, face ? index : 0, glyphFrame);
    } catch (...) {
        // a failed resize or paint ends this paint only
    }
}

}  // namespace skinengine
