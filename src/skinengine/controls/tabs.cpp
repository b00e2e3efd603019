// TSkinTab: preparing the turned pictures, the tab strip drawn lying for side tabs and turned
// once, the page border, and the scroller's skin.
#include "skinengine/controls/tabs.h"

#include <algorithm>

#include "core/image/blit.h"
#include "core/image/nine_slice.h"
#include "core/image/transform.h"
#include "skinengine/controls/edit_updown.h"
#include "skinengine/gdi_pixels.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "toolkit/gdi.h"

namespace skinengine {

using toolkit::TMessage;

namespace {

// Margins given for a picture drawn for tabs on top, turned with the picture: flipped for tabs
// at the bottom, a quarter turn left or right for tabs on the sides (the top edge goes left or
// right), so the fixed corners stay on the picture's corners.
core::Margins turnedMargins(const core::Margins& m, std::uint8_t orientation)
{
    switch (orientation) {
    case toBottom: return {m.left, m.bottom, m.right, m.top};
    case toLeft: return {m.top, m.right, m.bottom, m.left};
    case toRight: return {m.bottom, m.left, m.top, m.right};
    default: return m;
    }
}

}  // namespace

const toolkit::TClassInfo& TSkinTab::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinTab", &TSkinControl::StaticClass());
    return info;
}

TSkinTab::TSkinTab(toolkit::TComponent* owner) : TSkinControl(owner), FStripBitmap(std::make_unique<toolkit::TBitmap>()) {}

TSkinTab::~TSkinTab() = default;

std::uint8_t TSkinTab::OrientationOf(DWORD style)
{
    const bool bottom = (style & TCS_BOTTOM) != 0;  // with TCS_VERTICAL the same bit means right
    const bool vertical = (style & TCS_VERTICAL) != 0;
    if (vertical) return bottom ? toRight : toLeft;
    return bottom ? toBottom : toTop;
}

void TSkinTab::SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor)
{
    if (FInitialized) return;
    TSkinControl::SkinInit(form, skinData, canvas, changeColor);
    attached();
}

void TSkinTab::SkinInitHandle(HWND handle, TSkinData* skinData, toolkit::TCanvas* canvas, TVerOruzForm* form)
{
    if (FInitialized) return;
    TSkinControl::SkinInitHandle(handle, skinData, canvas, form);
    attached();
}

void TSkinTab::attached()
{
    if (!FHandle) return;
    FEnabled = (WindowLong(FHandle, GWL_STYLE) & WS_DISABLED) == 0;
    preparePictures();
    skinScroller();
    FActive = true;
    FUnicodeItems = IsWindowUnicode(FHandle) != FALSE;
}

void TSkinTab::SkinChange()
{
    TSkinControl::SkinChange();
    preparePictures();
    RedrawControl();
}

void TSkinTab::Notification(toolkit::TComponent* component, toolkit::TOperation operation)
{
    TSkinControl::Notification(component, operation);
    if (operation == toolkit::opRemove && component == FUpDown) FUpDown = nullptr;
}

void TSkinTab::skinScroller()
{
    if (FUpDown || !FHandle) return;
    // The tab control makes its scroller only once the tabs no longer fit, so it is looked for
    // again at every paint until there is one.
    HWND scroller = FindWindowExW(FHandle, nullptr, L"msctls_updown32", nullptr);
    if (!scroller) return;
    // Listed and freed by the window object: owned here as well, it would be freed twice when
    // the window object frees all it lists.
    FUpDown = new TSkinUpDown(nullptr);
    FUpDown->FreeNotification(this);
    FUpDown->SkinInitHandle(scroller, FSkinData, FCanvas, FForm);
}

void TSkinTab::preparePictures()
{
    FOrientation = OrientationOf(static_cast<DWORD>(WindowLong(FHandle, GWL_STYLE)));
    FTabBitmap = {};
    FPaneBitmap = {};
    const core::TDataSkinBorder* tabs = FSkinData ? FSkinData->Tabs.get() : nullptr;
    if (!tabs) return;
    FTabBitmap = tabs->Bitmap.converted(core::PixelFormat::Bgr24);
    // Tabs Style 0 carries its pane picture as the second picture; Style 1 uses TabPane.
    if (tabs->Style == 0)
        FPaneBitmap = tabs->Bitmap2.converted(core::PixelFormat::Bgr24);
    else if (tabs->Style == 1 && FSkinData->TabPane)
        FPaneBitmap = FSkinData->TabPane->Bitmap.converted(core::PixelFormat::Bgr24);
    switch (FOrientation) {
    case toBottom:
        if (!FTabBitmap.empty()) core::FlipBitmap(FTabBitmap);
        if (!FPaneBitmap.empty()) core::FlipBitmap(FPaneBitmap);
        break;
    case toLeft:
        if (!FPaneBitmap.empty()) core::RotateLeft(FPaneBitmap);
        break;
    case toRight:
        if (!FPaneBitmap.empty()) core::RotateRight(FPaneBitmap);
        break;
    default:
        break;
    }
}

bool TSkinTab::BeforeDefault(TMessage& message)
{
    // Without the skin's tab picture the control keeps painting itself: the skin would only
    // have the page border to offer and the tabs would be lost.
    const core::TDataSkinBorder* tabs = FSkinData ? FSkinData->Tabs.get() : nullptr;
    if (message.Msg != WM_PAINT || !tabs || tabs->Bitmap.empty()) return TSkinControl::BeforeDefault(message);
    PaintMessage(message);
    return false;
}

void TSkinTab::drawTab(HDC strip, const RECT& tab, int frame, const std::wstring& text, int image, HIMAGELIST images)
{
    const core::TDataSkinBorder* tabs = FSkinData->Tabs.get();
    const int tabWidth = tab.right - tab.left;
    const int tabHeight = tab.bottom - tab.top;
    core::PieceSource source{FTabBitmap.ref(), turnedMargins(tabs->Margins, FOrientation == toBottom ? toBottom : toTop),
                             false, tabs->Tile == 1, tabs->Frame, frame};
    core::Bitmap face = core::buildPieceBitmap(source, tabWidth, tabHeight);
    if (!face.empty()) {
        // The strip's DC may still hold text GDI has not written into the pixels yet.
        GdiFlush();
        if (tabs->Trans == 1)
            core::copyTransparent(face.ref(), FStripBitmap->Ref(), tab.left, tab.top);
        else
            core::copyPixels(face.ref(), FStripBitmap->Ref(), tab.left, tab.top);
    }
    int iconSize = 0;
    int iconHeight = 0;
    if (image != -1 && images) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images, &cx, &cy);
        if (cx < tabWidth) {
            iconSize = cx;
            iconHeight = cy;
        }
    }
    const UINT format = DT_END_ELLIPSIS | DT_EXPANDTABS | DT_WORDBREAK;
    RECT measured{0, 0, std::max(tabWidth - iconSize, 0), tabHeight};
    if (!text.empty())
        DrawSkinText(strip, text, measured, format | DT_CALCRECT | DT_NOCLIP);
    else
        measured = {0, 0, 0, 0};
    const int textWidth = measured.right - measured.left;
    const int textHeight = measured.bottom - measured.top;
    const int x = std::max((tabWidth - textWidth - iconSize) / 2, 1);
    if (iconSize) ImageList_Draw(images, image, strip, tab.left + x, tab.top + (tabHeight - iconHeight) / 2, ILD_TRANSPARENT);
    if (text.empty()) return;
    SetBkMode(strip, TRANSPARENT);
    COLORREF colour = toolkit::ColorToRGB(static_cast<toolkit::TColor>(frame == tfFocused ? tabs->MouseOverColour2 : tabs->NormalColour2));
    if (!FEnabled) colour = GetSysColor(COLOR_BTNSHADOW);
    SetTextColor(strip, colour);
    RECT place{tab.left + x + iconSize, tab.top + (tabHeight - textHeight) / 2, tab.right, tab.bottom};
    toolkit::SavedDc saved(strip);
    IntersectClipRect(strip, tab.left, tab.top, tab.right, tab.bottom);
    DrawSkinText(strip, text, place, BiDiFormat(format));
}

void TSkinTab::DrawControl(HDC dc, const RECT& rect)
{
    skinScroller();
    FEnabled = (WindowLong(FHandle, GWL_STYLE) & WS_DISABLED) == 0;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // The page rectangle: the display area grown by the 4 pixels of the page's own border, its
    // tab side moved 1 pixel towards the page so the focused tab overlaps the border.
    RECT page = rect;
    SendMessageW(FHandle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
    InflateRect(&page, 4, 4);
    switch (FOrientation) {
    case toTop: page.top += 1; break;
    case toBottom: page.bottom -= 1; break;
    case toLeft: page.left += 1; break;
    default: page.right -= 1; break;
    }
    const int count = static_cast<int>(SendMessageW(FHandle, TCM_GETITEMCOUNT, 0, 0));
    const int focused = static_cast<int>(SendMessageW(FHandle, TCM_GETCURFOCUS, 0, 0));
    auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(FHandle, TCM_GETIMAGELIST, 0, 0));
    const core::TDataSkinBorder* tabs = FSkinData ? FSkinData->Tabs.get() : nullptr;
    if (tabs && !tabs->Bitmap.empty()) {
        RECT strip = rect;
        switch (FOrientation) {
        case toTop: strip.bottom = page.top; break;
        case toBottom: strip.top = page.bottom; break;
        case toLeft: strip.right = page.left; break;
        default: strip.left = page.right; break;
        }
        const bool side = FOrientation == toLeft || FOrientation == toRight;
        // Side strips are drawn lying (as if the tabs were on top) and turned at the end.
        const int length = side ? height : width;
        const int depth = side ? strip.right - strip.left : strip.bottom - strip.top;
        if (length > 0 && depth > 0) {
            FStripBitmap->SetSize(length, depth);
            HDC target = FStripBitmap->Canvas()->Handle();
            RECT all{0, 0, length, depth};
            FillParentColor(target, all);
            toolkit::SelectGuard font(target, reinterpret_cast<HFONT>(SendMessageW(FHandle, WM_GETFONT, 0, 0)));
            for (int i = 0; i < count; ++i) {
                wchar_t text[81] = {};
                int image = -1;
                if (FUnicodeItems) {
                    TCITEMW item{};
                    item.mask = TCIF_TEXT | TCIF_IMAGE;
                    item.pszText = text;
                    item.cchTextMax = 81;
                    if (!SendMessageW(FHandle, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item))) continue;
                    image = item.iImage;
                } else {
                    char narrow[81] = {};
                    TCITEMA item{};
                    item.mask = TCIF_TEXT | TCIF_IMAGE;
                    item.pszText = narrow;
                    item.cchTextMax = 81;
                    if (!SendMessageA(FHandle, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item))) continue;
                    image = item.iImage;
                    std::wstring wide = ToWideText(narrow);
                    wide.copy(text, 80);
                }
                RECT r{};
                if (!SendMessageW(FHandle, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r))) continue;
                RECT tab = r;
                switch (FOrientation) {
                case toTop: OffsetRect(&tab, 0, 1); break;
                case toBottom: OffsetRect(&tab, 0, -(page.bottom + 1)); break;
                case toLeft: tab = {length - r.bottom, r.left, length - r.top, r.right}; break;
                default: tab = {r.top - 1, rect.right - r.right, r.bottom - 1, rect.right - r.left}; break;
                }
                drawTab(target, tab, i == focused ? tfFocused : tfNormal, text, image, images);
            }
            GdiFlush();
            core::Bitmap pixels = core::copyOf(FStripBitmap->Ref());
            if (FOrientation == toLeft) core::RotateLeft(pixels);
            if (FOrientation == toRight) core::RotateRight(pixels);
            toolkit::SavedDc saved(dc);
            HWND scroller = FUpDown ? FUpDown->FHandle : nullptr;
            RECT scrollerRect{};
            if (scroller && IsWindowVisible(scroller) && GetWindowRect(scroller, &scrollerRect)) {
                MapWindowPoints(nullptr, FHandle, reinterpret_cast<POINT*>(&scrollerRect), 2);
                ExcludeClipRect(dc, scrollerRect.left, scrollerRect.top, scrollerRect.right, scrollerRect.bottom);
            }
            drawPixels(dc, pixels.ref(), strip.left, strip.top);
        }
    }
    if (FPaneBitmap.empty()) return;
    // The page border: with its own margins from TabPane, or the fixed ones of the pane picture
    // the Tabs element carries (4 on the sides and bottom, 5 at the top where the tabs join).
    core::Margins margins{4, 5, 4, 4};
    if (tabs && tabs->Style != 0 && FSkinData->TabPane) margins = FSkinData->TabPane->Margins;
    core::PieceSource source{FPaneBitmap.ref(), turnedMargins(margins, FOrientation), false, false, 1, 1};
    core::Bitmap pane = core::buildPieceBitmap(source, page.right - page.left, page.bottom - page.top);
    if (!pane.empty()) drawPixels(dc, pane.ref(), page.left, page.top);
}

}  // namespace skinengine
