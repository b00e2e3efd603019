// TBitBtn and TSpeedButton.
#include "toolkit/bit_button.h"

#include <algorithm>

#include "core/image/blit.h"
#include "core/image/nine_slice.h"
#include "toolkit/gdi.h"
#include "toolkit/graphics.h"
#include "toolkit/typinfo.h"
#include "toolkit/text.h"

namespace toolkit {

namespace {

constexpr const char* kLayoutNames[] = {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"};
constexpr const char* kKindNames[] = {"bkCustom", "bkOK",    "bkCancel", "bkHelp",   "bkYes", "bkNo",
                                      "bkClose",  "bkAbort", "bkRetry",  "bkIgnore", "bkAll"};

// The glyph's shape embossed: the system highlight one pixel down and right, the shadow over it,
// on the face colour, which is then the transparent colour.
GlyphImage embossed(const core::BitmapRef& glyph, COLORREF key)
{
    GlyphImage out{core::Bitmap(glyph.width + 1, glyph.height + 1), GetSysColor(COLOR_BTNFACE)};
    auto paint = [&](COLORREF colour, int dx, int dy) {
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                const std::uint8_t* p = glyph.pixel(x, y);
                if (RGB(p[2], p[1], p[0]) == key) continue;
                std::uint8_t* q = out.pixels.ref().pixel(x + dx, y + dy);
                q[0] = GetBValue(colour);
                q[1] = GetGValue(colour);
                q[2] = GetRValue(colour);
            }
    };
    core::fillRect(out.pixels.ref(), core::Rect{0, 0, out.pixels.width(), out.pixels.height()},
                   static_cast<core::Colour>(out.key));
    paint(GetSysColor(COLOR_BTNHIGHLIGHT), 1, 1);
    paint(GetSysColor(COLOR_BTNSHADOW), 0, 0);
    return out;
}

}  // namespace

GlyphPlacement PlaceGlyph(SIZE client, SIZE glyph, SIZE text, int layout, int margin, int spacing, bool centred)
{
    const bool across = layout == 0 || layout == 1;  // glyph and text side by side
    // Main axis and cross axis sizes.
    const int c = across ? client.cx : client.cy;
    const int g = across ? glyph.cx : glyph.cy;
    const int t = across ? text.cx : text.cy;
    const int glyphCross = ((across ? client.cy : client.cx) - (across ? glyph.cy : glyph.cx) + 1) / 2;
    const int textCross = ((across ? client.cy : client.cx) - (across ? text.cy : text.cx) + 1) / 2;
    if (text.cx == 0 || glyph.cx == 0) spacing = 0;
    if (margin == -1 || centred) {
        if (spacing == -1) {
            // Equal thirds of the free space: before the glyph, between, after the text.
            margin = (c - (g + t)) / 3;
            spacing = margin;
        } else {
            margin = (c - (g + spacing + t)) / 2;
        }
    } else if (spacing == -1) {
        spacing = ((c - (margin + g)) - t) / 2;
    }
    int glyphMain, textMain;
    if (layout == 1 || layout == 3) {
        glyphMain = c - margin - g;
        textMain = glyphMain - spacing - t;
    } else {
        glyphMain = margin;
        textMain = glyphMain + g + spacing;
    }
    if (across) return GlyphPlacement{POINT{glyphMain, glyphCross}, POINT{textMain, textCross}};
    return GlyphPlacement{POINT{glyphCross, glyphMain}, POINT{textCross, textMain}};
}

GlyphImage StripGlyph(TBitmap* strip, int numGlyphs, int frame)
{
    if (!strip || strip->Empty()) return {};
    numGlyphs = std::max(1, numGlyphs);
    core::BitmapRef pixels = strip->Ref();
    if (pixels.width / numGlyphs <= 0) return {};
    core::BitmapRef cell = core::subView(
        pixels, core::frameRect(pixels.width, pixels.height, false, numGlyphs, frame <= numGlyphs ? frame : 1));
    const std::uint8_t* corner = pixels.pixel(0, pixels.height - 1);
    const COLORREF key = RGB(corner[2], corner[1], corner[0]);
    if (frame == gfDisabled && numGlyphs == 1) return embossed(cell, key);
    return GlyphImage{core::copyOf(cell), key};
}

GlyphImage ListGlyph(TCustomImageList* images, int index, bool disabled)
{
    if (!images || index < 0 || index >= images->Count()) return {};
    // Drawn through its mask on magenta, which then stands for the transparent parts.
    TBitmap image(images->Width(), images->Height());
    HDC dc = image.Canvas()->Handle();
    GdiObject magenta(CreateSolidBrush(core::kKeyColour));
    RECT all{0, 0, images->Width(), images->Height()};
    FillRect(dc, &all, static_cast<HBRUSH>(magenta.get()));
    ImageList_Draw(images->Handle(), index, dc, 0, 0, ILD_NORMAL);
    core::BitmapRef pixels = image.Ref();
    if (disabled) return embossed(pixels, core::kKeyColour);
    return GlyphImage{core::copyOf(pixels), core::kKeyColour};
}

GlyphImage ButtonListGlyph(TCustomImageList* images, int imageIndex, int disabledIndex, bool enabled)
{
    if (enabled) return ListGlyph(images, imageIndex, false);
    if (disabledIndex != -1) return ListGlyph(images, disabledIndex, false);
    return ListGlyph(images, imageIndex, true);
}

const TEnumInfo ButtonLayoutInfo{"TButtonLayout", kLayoutNames};
const TEnumInfo BitBtnKindInfo{"TBitBtnKind", kKindNames};

const TClassInfo& TBitBtn::StaticClass()
{
    static const TPropInfo props[] = {
        PropInt<&TBitBtn::DisabledIndex, &TBitBtn::SetDisabledIndex>("DisabledIndex"),
        PropObj<&TBitBtn::Glyph, &TBitBtn::SetGlyph>("Glyph"),
        PropInt<&TBitBtn::ImageIndex, &TBitBtn::SetImageIndex>("ImageIndex"),
        PropObj<&TBitBtn::Images, &TBitBtn::SetImages>("Images"),
        PropEnum<&TBitBtn::Kind, &TBitBtn::SetKind>("Kind", BitBtnKindInfo),
        PropEnum<&TBitBtn::Layout, &TBitBtn::SetLayout>("Layout", ButtonLayoutInfo),
        PropInt<&TBitBtn::Margin, &TBitBtn::SetMargin>("Margin"),
        PropInt<&TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs>("NumGlyphs"),
        PropInt<&TBitBtn::Spacing, &TBitBtn::SetSpacing>("Spacing"),
    };
    static const TClassInfo info = TClassInfo("TBitBtn", &TButton::StaticClass()).WithProps(props).WithFactory<TBitBtn>();
    return info;
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), FGlyph(std::make_unique<TBitmap>()) {}

TBitBtn::~TBitBtn() { SetImages(nullptr); }

void TBitBtn::CreateParams(TCreateParams& params)
{
    TButton::CreateParams(params);
    params.Style = (params.Style & ~static_cast<DWORD>(0x0F)) | BS_OWNERDRAW;
}

void TBitBtn::SetImages(TCustomImageList* value)
{
    if (value == FImages) return;
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = value;
    if (FImages) FImages->FreeNotification(this);
    Invalidate();
}

void TBitBtn::SetImageIndex(int value)
{
    FImageIndex = std::max(value, -1);
    Invalidate();
}

void TBitBtn::SetDisabledIndex(int value)
{
    FDisabledIndex = std::max(value, -1);
    Invalidate();
}

void TBitBtn::Notification(TComponent* component, TOperation operation)
{
    TButton::Notification(component, operation);
    if (operation == opRemove && component == FImages) {
        FImages = nullptr;
        if (!ComponentState().Contains(csDestroying)) Invalidate();
    }
}

void TBitBtn::Dispatch(TMessage& message)
{
    if (message.Msg == CN_DRAWITEM && message.LParam) {
        drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam));
        message.Result = TRUE;
        return;
    }
    TButton::Dispatch(message);
}

void TBitBtn::drawItem(const DRAWITEMSTRUCT& item)
{
    const RECT& whole = item.rcItem;
    const SIZE size{whole.right - whole.left, whole.bottom - whole.top};
    if (size.cx <= 0 || size.cy <= 0) return;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool enabled = (item.itemState & ODS_DISABLED) == 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;

    // Composed off-screen and copied once, so the face never flickers.
    TBitmap face(size.cx, size.cy);
    HDC dc = face.Canvas()->Handle();
    RECT rect{0, 0, size.cx, size.cy};
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    if (DrawsAsDefault() || focused) {
        FrameRect(dc, &rect, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&rect, -1, -1);
    }
    DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED | DFCS_FLAT : 0));
    if (pressed) FrameRect(dc, &rect, GetSysColorBrush(COLOR_BTNSHADOW));

    const int frame = pressed ? gfPressed : !enabled ? gfDisabled : gfUp;
    GlyphImage glyph = StripGlyph(FGlyph.get(), FNumGlyphs, frame);
    if (glyph.Empty() && FImages) glyph = ButtonListGlyph(FImages, FImageIndex, FDisabledIndex, enabled);
    const SIZE glyphSize = glyph.Empty() ? SIZE{0, 0} : glyph.Size();

    std::wstring caption = Caption();
    SelectGuard font(dc, Font()->Handle());
    RECT area{2, 2, size.cx - 2, size.cy - 2};
    if (FLayout <= blGlyphRight)
        area.right -= glyphSize.cx + 2;
    else
        area.bottom -= glyphSize.cy + 2;
    SIZE text{0, 0};
    if (!caption.empty()) {
        RECT measured = area;
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &measured, DT_CALCRECT | DT_WORDBREAK);
        text = SIZE{measured.right - measured.left, measured.bottom - measured.top};
    }
    GlyphPlacement place = PlaceGlyph(size, glyphSize, text, FLayout, FMargin, FSpacing, false);
    // A pressed face moves its contents one pixel down and right, as the system's buttons do.
    const int shift = pressed ? 1 : 0;
    if (!glyph.Empty()) {
        GdiFlush();
        core::copyTransparent(glyph.pixels.ref(), face.Ref(), place.glyph.x + shift, place.glyph.y + shift,
                              static_cast<core::Colour>(glyph.key));
    }
    if (!caption.empty()) {
        RECT target{place.text.x + shift, place.text.y + shift, place.text.x + shift + text.cx,
                    place.text.y + shift + text.cy};
        SetBkMode(dc, TRANSPARENT);
        const UINT format = DT_WORDBREAK | (FLayout == blGlyphRight ? DT_RIGHT : FLayout >= blGlyphTop ? DT_CENTER : 0);
        if (enabled) {
            SetTextColor(dc, ColorToRGB(Font()->Color()));
            DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &target, format);
        } else {
            // The system's disabled text: highlight one pixel down and right, shadow over it.
            RECT lower = target;
            OffsetRect(&lower, 1, 1);
            SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
            DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &lower, format);
            SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
            DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &target, format);
        }
        if (focused && !(item.itemState & ODS_NOFOCUSRECT)) {
            InflateRect(&target, 2, 2);
            DrawFocusRect(dc, &target);
        }
    }
    BitBlt(item.hDC, whole.left, whole.top, size.cx, size.cy, dc, 0, 0, SRCCOPY);
}

void TBitBtn::SetGlyph(TBitmap* value)
{
    if (value)
        FGlyph->Assign(value);
    else
        FGlyph = std::make_unique<TBitmap>();
    Invalidate();
}

void TBitBtn::SetNumGlyphs(int value)
{
    FNumGlyphs = std::clamp(value, 1, 4);
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout value)
{
    FLayout = value;
    Invalidate();
}

void TBitBtn::SetMargin(int value)
{
    FMargin = std::max(value, -1);
    Invalidate();
}

void TBitBtn::SetSpacing(int value)
{
    FSpacing = std::max(value, -1);
    Invalidate();
}

// --- TSpeedButton --------------------------------------------------------------------------------

const TClassInfo& TSpeedButton::StaticClass()
{
    static const std::vector<TPropInfo> props = [] {
        auto list = TControl::Publishable({"Caption", "Enabled", "Font", "ParentFont", "ParentShowHint", "ShowHint",
                                           "Visible", "OnClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
        list.insert(list.end(), {
            PropBool<&TSpeedButton::Down, &TSpeedButton::SetDown>("Down"),
            PropBool<&TSpeedButton::Flat, &TSpeedButton::SetFlat>("Flat"),
            PropObj<&TSpeedButton::Glyph, &TSpeedButton::SetGlyph>("Glyph"),
            PropInt<&TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex>("GroupIndex"),
            PropEnum<&TSpeedButton::Layout, &TSpeedButton::SetLayout>("Layout", ButtonLayoutInfo),
            PropInt<&TSpeedButton::Margin, &TSpeedButton::SetMargin>("Margin"),
            PropInt<&TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs>("NumGlyphs"),
            PropInt<&TSpeedButton::Spacing, &TSpeedButton::SetSpacing>("Spacing"),
        });
        return list;
    }();
    static const TClassInfo info =
        TClassInfo("TSpeedButton", &TGraphicControl::StaticClass()).WithProps(props).WithFactory<TSpeedButton>();
    return info;
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), FGlyph(std::make_unique<TBitmap>())
{
    FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks};
    setBoundsFields(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetGlyph(TBitmap* value)
{
    if (value)
        FGlyph->Assign(value);
    else
        FGlyph = std::make_unique<TBitmap>();
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int value)
{
    FNumGlyphs = std::clamp(value, 1, 4);
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout value)
{
    FLayout = value;
    Invalidate();
}

void TSpeedButton::SetMargin(int value)
{
    FMargin = std::max(value, -1);
    Invalidate();
}

void TSpeedButton::SetSpacing(int value)
{
    FSpacing = std::max(value, -1);
    Invalidate();
}

void TSpeedButton::SetDown(bool value)
{
    if (value == FDown) return;
    FDown = value;
    if (value && FGroupIndex != 0 && FParent) {
        for (int i = 0; i < FParent->ControlCount(); ++i) {
            auto* other = dynamic_cast<TSpeedButton*>(FParent->Controls(i));
            if (other && other != this && other->FGroupIndex == FGroupIndex) other->SetDown(false);
        }
    }
    Invalidate();
}

void TSpeedButton::SetFlat(bool value)
{
    FFlat = value;
    Invalidate();
}

void TSpeedButton::Click()
{
    if (FGroupIndex != 0) SetDown(true);
    TGraphicControl::Click();
}

void TSpeedButton::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (FEnabled) {
            FPressed = true;
            Invalidate();
        }
        break;
    case WM_LBUTTONUP:
        if (FPressed) {
            FPressed = false;
            Invalidate();
        }
        break;
    default:
        break;
    }
    TGraphicControl::Dispatch(message);
}

void TSpeedButton::Paint()
{
    // The plain look: a raised (or, down and pressed, sunken) edge, the first glyph and the caption.
    TCanvas* canvas = Canvas();
    RECT rect{0, 0, FWidth, FHeight};
    HDC dc = canvas->Handle();
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    if (!FFlat || FDown || FPressed) DrawEdge(dc, &rect, FDown || FPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    int x = 4;
    if (!FGlyph->Empty()) {
        TBitmap first(FGlyph->Width() / FNumGlyphs, FGlyph->Height());
        first.Canvas()->CopyRect(RECT{0, 0, first.Width(), first.Height()}, FGlyph->Canvas(),
                                 RECT{0, 0, first.Width(), first.Height()});
        canvas->Draw(x, (FHeight - first.Height()) / 2, &first);
        x += first.Width() + 4;
    }
    std::wstring caption = Caption();
    if (caption.empty()) return;
    canvas->SetFont(FFont.get());
    canvas->Brush()->SetStyle(bsClear);
    RECT text{x, 0, FWidth - 2, FHeight};
    DrawTextW(canvas->Handle(), caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

}  // namespace toolkit
