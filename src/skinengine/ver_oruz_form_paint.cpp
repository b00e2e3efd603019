// TVerOruzForm's drawing: the frame from the four border pieces, the title bar with the caption
// text and the caption buttons, the window region cut from the magenta pixels of the pieces,
// and the small icon.
#include <algorithm>

#include "core/image/blit.h"
#include "core/image/region_runs.h"
#include "skinengine/gdi_pixels.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/skin_manage.h"
#include "skinengine/ver_oruz_form.h"
#include "skinengine/ver_oruz_menu.h"
#include "toolkit/gdi.h"

namespace skinengine {

namespace {

// Resolves a colour against the Windows system colours, so a colour that refers to a system colour
// becomes a plain one.
core::Colour resolved(core::Colour colour) { return core::resolveColour(colour, windowsSystemColours()); }

// Keeps only the low 24 bits, the RGB part a COLORREF uses.
COLORREF toColorRef(core::Colour colour) { return static_cast<COLORREF>(resolved(colour) & 0xFFFFFF); }

}  // namespace

// Returns an empty bitmap when there is no skin data, the size is not positive, the index is not
// one of the four pieces or the skin has no such piece.
core::Bitmap TVerOruzForm::BuildBorderPiece(int index, int width, int height)
{
    if (!SkinData || width <= 0 || height <= 0) return {};
    const core::TDataSkinBorder* piece = nullptr;
    switch (index) {
    case bpLeft: piece = SkinData->LeftBorder.get(); break;
    case bpRight: piece = SkinData->RightBorder.get(); break;
    case bpTop: piece = SkinData->TopBorder.get(); break;
    case bpBottom: piece = SkinData->BottomBorder.get(); break;
    default: break;
    }
    if (!piece) return {};
    core::ElementFrame frame;
    // A frame count below 1 counts as a single frame.
    frame.frames = std::max(1, piece->Frame);
    // The first frame is the active window's, the second the inactive one's.
    frame.frame = (Active || frame.frames == 1) ? 1 : 2;
    // The top and bottom pieces hold their frames one under the other.
    frame.stacked = index == bpTop || index == bpBottom;
    // For the border pieces the Tile field holds the Stretch setting: 1 stretches the centre.
    frame.tiledCentre = piece->Tile != 1;
    return core::elementPiece(*piece, width, height, frame);
}

void TVerOruzForm::DrawBorderPiece(int index, const RECT& rect, HDC dc)
{
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    // A zero width or height is not rejected here, but BuildBorderPiece returns nothing for it, so
    // nothing is drawn.
    if (width < 0 || height < 0) return;
    core::Bitmap piece = BuildBorderPiece(index, width, height);
    if (!piece.empty()) drawPixels(dc, piece.ref(), rect.left, rect.top);
}

void TVerOruzForm::PaintFrame(HDC dc)
{
    // Painting happens only while the form is active or being reskinned. A maximised MDI child and
    // a window without a caption have no skinned frame to paint.
    if (State != wsActive && State != wsReskinning) return;
    if (FrameKind == fkNoCaption || (MdiRole == mrMdiChild && ShowState == ssMaximized)) return;
    if (!SkinData || SkinData->NoSkin || !IsWindow(Window)) return;
    toolkit::WindowDc windowDc(Window, dc, true);
    HDC target = windowDc.get();
    if (!target) return;
    try {
        GetWindowRect(Window, &WindowRect);
        int w = WindowRect.right - WindowRect.left;
        int h = WindowRect.bottom - WindowRect.top;
        FrameWidth = w;
        FrameHeight = h;
        // A minimised window is all title: only the title bar is painted, on a buffer as tall as
        // the window.
        if (IsIconic(Window)) {
            paintTitleBar(target, w, h, true);
        } else {
            // The side and bottom pieces must go first, because paintTitleBar copies the corners
            // they painted back from the same DC.
            DrawBorderPiece(bpLeft, RECT{0, 0, BorderLeft, h}, target);
            DrawBorderPiece(bpRight, RECT{w - BorderRight, 0, w, h}, target);
            DrawBorderPiece(bpBottom, RECT{BorderLeft, h - BorderBottom, w - BorderRight, h}, target);
            paintTitleBar(target, w, h, false);
            // The menu strip lies directly under the title, between the side borders. Without a
            // bar object it is filled with the face brush.
            if (MenuBarHeight > 0) {
                RECT strip{BorderLeft, TitleHeight, w - BorderRight, TitleHeight + MenuBarHeight};
                if (MenuBar)
                    MenuBar->Draw(target, strip);
                else
                    FillRect(target, &strip, SkinData->FaceBrush());
            }
        }
    } catch (...) {
        // A frame that cannot be painted stays as it was.
    }
    // Cleared after each attempt that got a DC, whether or not painting threw.
    HotObject = nullptr;
}

// Composes the whole title in TitleBitmap and copies it to the window in one BitBlt. It does
// nothing when the width or TitleHeight is not positive.
void TVerOruzForm::paintTitleBar(HDC dc, int width, int height, bool minimized)
{
    if (width <= 0 || TitleHeight <= 0) return;
    // For example, a minimised window 24 pixels high with a 20-pixel title gets a 24-row buffer,
    // so the whole window is covered.
    int bufferHeight = minimized ? std::max(height, TitleHeight) : TitleHeight;
    TitleBitmap->SetSize(width, bufferHeight);
    HDC buffer = TitleBitmap->Canvas()->Handle();
    RECT title;
    if (minimized) {
        // A minimised title has no side borders: the buffer starts as button face and the title
        // spans the full width.
        core::fillRect(TitleBitmap->Ref(), core::Rect{0, 0, width, bufferHeight},
                       resolved(SkinData->Colours[core::ColourSlot::ButtonFace]));
        title = RECT{0, 0, width, TitleHeight};
    } else {
        // The side pieces have painted the corners: start from what the window shows.
        BitBlt(buffer, 0, 0, width, TitleHeight, dc, 0, 0, SRCCOPY);
        title = RECT{BorderLeft, 0, width - BorderRight, TitleHeight};
    }
    core::Bitmap top = BuildBorderPiece(bpTop, title.right - title.left, title.bottom - title.top);
    if (!top.empty()) core::copyPixels(top.ref(), TitleBitmap->Ref(), title.left, title.top);

    // The order matters. Caption text sets CaptionTextRect, which the layout uses for buttons
    // placed before or after the text. The background is captured before any button is drawn, so
    // PaintCaptionButton can restore a button's spot without the old picture.
    UpdateButtonVisibility();
    drawCaptionText(buffer, title);
    layoutCaptionButtons(width);
    captureTitleBackground();

    core::BitmapRef pixels = TitleBitmap->Ref();
    for (const auto& button : CaptionButtons) {
        const core::TDataSkinSysButton* element = button->Element();
        // The buttons of a maximised MDI child belong to the menu bar, which draws them.
        if (!element || !button->Visible || !button->HasImage() || element->Visibility == core::bvMdiMaximized) continue;
        if (core::showsWindowIcon(element->Action)) {
            drawCaptionIcon(buffer, button->Rect);
            pixels = TitleBitmap->Ref();
            continue;
        }
        // Cells are numbered from 1 and laid side by side. With a cell width of 18, cell 2 takes
        // columns 18 to 36 of the button bitmap.
        int cell = button->TitleCell(Active != 0);
        int cw = button->CellWidth();
        core::BitmapRef source = core::subView(element->Bitmap.ref(), core::Rect{(cell - 1) * cw, 0, cell * cw, button->CellHeight()});
        core::copyTransparent(source, pixels, button->Rect.left, button->Rect.top);
    }
    BitBlt(dc, 0, 0, width, bufferHeight, buffer, 0, 0, SRCCOPY);
    SetBkMode(dc, OPAQUE);
}

void TVerOruzForm::captureTitleBackground()
{
    // Holds the title with the text but without buttons; PaintCaptionButton reads button
    // backgrounds from it.
    FTitleBack = core::copyOf(TitleBitmap->Ref());
}

void TVerOruzForm::drawCaptionText(HDC dc, const RECT& titleRect)
{
    const core::TDataSkinTitle* title = SkinData->Title.get();
    // Without a title element, every margin, the alignment and the background ends are 0.
    const int textShift = title ? title->Margins.LeftWidth : 0;
    const int textShiftVert = title ? title->Margins.TopHeight : 0;
    const int textRightClip = title ? title->Margins.RightWidth : 0;
    const int alignment = title ? title->TextAlignment : 0;
    const int backLeft = title ? title->TXTBackleft : 0;
    const int backRight = title ? title->TXTBackRight : 0;

    std::wstring text = CaptionPrefix + windowText() + CaptionSuffix;

    // Right-aligned buttons sit at windowWidth - Xcoord, so the largest Xcoord is the width the
    // right-hand buttons take. With buttons at 20, 40 and 60 it is 60.
    RightButtonsWidth = 0;
    for (const auto& button : CaptionButtons) {
        const core::TDataSkinSysButton* element = button->Element();
        if (element && button->Visible && button->HasImage() && element->Align == core::baRight)
            RightButtonsWidth = std::max(RightButtonsWidth, element->Xcoord);
    }

    toolkit::SelectGuard font(dc, CaptionFont->Handle());
    SetBkMode(dc, TRANSPARENT);
    core::Colour colour = SkinData->Colours[Active ? core::ColourSlot::TitleTextActive : core::ColourSlot::TitleTextNoActive];
    SetTextColor(dc, toColorRef(colour));

    RECT r = titleRect;
    // DT_CALCRECT only measures: r keeps its left and top, and right and bottom become the text's
    // extent.
    DrawSkinText(dc, text, r, DT_CALCRECT | DT_NOPREFIX | DT_NOCLIP);
    int textHeight = r.bottom - r.top;
    // The text width counts the background's two ends as well.
    int tw = (r.right - r.left) + backLeft + backRight;
    r.right = r.left + tw;
    int W = titleRect.right - titleRect.left;
    int x = 0;
    if (!RightToLeft) {
        // Alignment 0 places the text at the left margin, 1 centres it and 2 ends it at the right
        // clip. For example, W 300 and tw 100 centred give x 100. Any other value gives 0.
        switch (alignment) {
        case 0: x = textShift; break;
        case 1: x = (W - tw) / 2; break;
        case 2: x = W - textRightClip - tw; break;
        default: x = 0; break;
        }
    } else {
        // Right to left mirrors the choice: alignment 0 ends the text just before the right-hand
        // buttons and 2 starts it at the left margin.
        switch (alignment) {
        case 0: x = W - RightButtonsWidth - tw; break;
        case 1: x = (W - tw - RightButtonsWidth) / 2; break;
        case 2: x = textShift; break;
        default: x = 0; break;
        }
    }
    // For example, a 22-pixel title, 14-pixel text and a top margin of 4 give y = 4 + 2 = 6.
    int y = (TitleHeight - textHeight) / 2 + textShiftVert / 2;
    OffsetRect(&r, x, y);

    if (RightToLeft) {
        // This sets an absolute left edge at the margin; it is not an offset from the title's
        // left.
        if (x < 1) r.left = textShift;
        // Right-to-left text ends at the title's left; 10 pixels keep it off the edge of the
        // buttons the skin places there.
        OffsetRect(&r, 10, 0);
    } else if (Style & WS_POPUP) {
        // A popup window's caption stops 5 pixels before its right-hand buttons, so the ellipsis
        // never touches them (a button strip of 5 pixels or less is no strip).
        int limit = titleRect.right - RightButtonsWidth - 5;
        if (RightButtonsWidth > 5 && limit < r.right) r.right = limit;
    } else {
        // Other windows stop the text at the right clip margin.
        r.right = std::min<LONG>(r.right, titleRect.right - textRightClip);
    }
    // A dialog frame has no icon: the text moves into the icon's place, 16 pixels being the small
    // icon's width.
    if (FrameKind == fkDialog && alignment == 0) r.left -= 16;
    // Includes the background ends; layoutCaptionButtons places text-relative buttons against this
    // rectangle.
    CaptionTextRect = r;

    // The background is drawn only when the title element has a bitmap and the text rectangle has
    // width. It is as tall as the whole title.
    if (title && !title->Bitmap.empty() && r.right > r.left) {
        // The text background: two frames one under the other (active, inactive), its ends as
        // wide as the text's margins.
        const core::Margins margins{backLeft, 0, backRight, 0};
        core::ElementFrame back;
        back.frames = 2;
        back.frame = Active ? 1 : 2;
        back.stacked = true;
        back.tiledCentre = true;
        back.margins = &margins;
        core::Bitmap piece = core::elementPiece(*title, r.right - r.left, titleRect.bottom - titleRect.top, back);
        if (!piece.empty()) core::copyTransparent(piece.ref(), TitleBitmap->Ref(), r.left, titleRect.top);
    }

    // The text itself is drawn inside the background ends and is cut with an ellipsis when too
    // long.
    RECT draw = r;
    draw.left += backLeft;
    draw.right -= backRight;
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (RightToLeft) format |= DT_RIGHT | DT_RTLREADING;
    DrawSkinText(dc, text, draw, format);
    // Finishes the GDI text before the pixel-level copies that follow work on TitleBitmap.
    GdiFlush();
}

// Sets each caption button's rectangle in window coordinates, the title buffer lying at the
// window's origin. A button without an element or image, or a hidden one, gets an empty rectangle.
void TVerOruzForm::layoutCaptionButtons(int windowWidth)
{
    for (const auto& button : CaptionButtons) {
        const core::TDataSkinSysButton* element = button->Element();
        if (!element || !button->Visible || !button->HasImage()) {
            button->Rect = RECT{};
            continue;
        }
        int bw = button->CellWidth();
        int bh = button->CellHeight();
        int x = 0;
        int y = 0;
        switch (element->Align) {
        case core::baLeft: x = element->Xcoord; y = element->Ycoord; break;
        // Xcoord measures from the right edge to the button's left. A 400-pixel window with Xcoord
        // 60 gives x 340.
        case core::baRight: x = windowWidth - element->Xcoord; y = element->Ycoord; break;
        case core::baBeforeText:
        // Xcoord is the gap between the button's right edge and the text.
        case core::baBeforeText2: x = CaptionTextRect.left - bw - element->Xcoord; y = element->Ycoord; break;
        case core::baAfterText:
        case core::baAfterText2: x = CaptionTextRect.right + element->Xcoord; y = element->Ycoord; break;
        case core::baMenuBar: {
            // A button in the menu strip sits at the right, inside the bar's margin, and is
            // centred vertically. A 20-pixel bar and a 14-pixel button give y = TitleHeight + 3.
            int margin = SkinData->MenuBarElement ? SkinData->MenuBarElement->Margins.LeftWidth : 0;
            x = windowWidth - element->Xcoord - BorderRight - margin;
            y = TitleHeight + (MenuBarHeight - bh) / 2;
            break;
        }
        default: break;
        }
        button->Rect = RECT{x, y, x + bw, y + bh};
    }
}

// Prefers the window's small icon at SmallIconSize. Otherwise it uses IconBitmap at that bitmap's
// own size. With neither, nothing is drawn.
void TVerOruzForm::drawCaptionIcon(HDC dc, const RECT& rect)
{
    GdiFlush();
    if (SmallIcon) {
        DrawIconEx(dc, rect.left, rect.top, SmallIcon, SmallIconSize, SmallIconSize, 0, nullptr, DI_NORMAL);
        GdiFlush();
        return;
    }
    if (!IconBitmap->Empty()) {
        // No icon of its own: the prepared bitmap, magenta transparent. Drawn through GDI since
        // the target here is a DC.
        toolkit::TBitmap copy;
        copy.Assign(IconBitmap.get());
        HDC source = copy.Canvas()->Handle();
        TransparentBlt(dc, rect.left, rect.top, copy.Width(), copy.Height(), source, 0, 0, copy.Width(), copy.Height(),
                       RGB(255, 0, 255));
    }
}

// Redraws one button straight onto the window, for example when its state changes, without
// recomposing the title.
void TVerOruzForm::PaintCaptionButton(TWinSysButton* button)
{
    const core::TDataSkinSysButton* element = button ? button->Element() : nullptr;
    if (!element || !button->Visible || !button->HasImage()) return;
    if (State != wsActive && State != wsReskinning) return;
    if (!IsWindow(Window)) return;
    toolkit::WindowDc windowDc(Window, true);
    HDC dc = windowDc.get();
    if (!dc) return;
    try {
        int bw = button->CellWidth();
        int bh = button->CellHeight();
        toolkit::TBitmap cell(bw, bh);
        core::BitmapRef pixels = cell.Ref();
        core::Rect area{button->Rect.left, button->Rect.top, button->Rect.left + bw, button->Rect.top + bh};
        // The background comes from the saved title when the button lies wholly inside it;
        // otherwise it is read back from the window.
        bool inTitle = !FTitleBack.empty() && area.left >= 0 && area.top >= 0 && area.right <= FTitleBack.width() &&
                       area.bottom <= FTitleBack.height();
        if (inTitle)
            core::copyPixels(core::subView(FTitleBack.ref(), area), pixels, 0, 0);
        else
            BitBlt(cell.Canvas()->Handle(), 0, 0, bw, bh, dc, area.left, area.top, SRCCOPY);
        if (core::showsWindowIcon(element->Action)) {
            drawCaptionIcon(cell.Canvas()->Handle(), RECT{0, 0, bw, bh});
        } else {
            // The state cell is numbered from 1, like the title cells.
            int k = button->StateCell();
            core::BitmapRef source = core::subView(element->Bitmap.ref(), core::Rect{(k - 1) * bw, 0, k * bw, bh});
            core::copyTransparent(source, cell.Ref(), 0, 0);
        }
        BitBlt(dc, area.left, area.top, bw, bh, cell.Canvas()->Handle(), 0, 0, SRCCOPY);
    } catch (...) {
        // a button that cannot be drawn keeps its last picture
    }
}

// Sets the window region from the skin's border pieces and records its size, so an unchanged
// window is not recomputed.
void TVerOruzForm::UpdateRegion()
{
    if (State == wsDestroyed || !FrameSkinned || !SkinData || SkinData->NoSkin || !IsWindow(Window)) return;
    RECT r;
    GetWindowRect(Window, &r);
    int w = r.right - r.left;
    int h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    // An MDI child gets a region only in its normal state.
    if (MdiRole == mrMdiChild && ShowState != ssNormal) return;
    // The region is rebuilt only when there is none or the size changed, except that MDI children
    // and reskinning always rebuild.
    if (HasRegion && w == RegionWidth && h == RegionHeight && MdiRole != mrMdiChild && State != wsReskinning) return;

    auto trans = [](const core::TDataSkinBorder* piece) { return piece && piece->Trans == 1; };
    const auto* left = SkinData->LeftBorder.get();
    const auto* right = SkinData->RightBorder.get();
    const auto* top = SkinData->TopBorder.get();
    const auto* bottom = SkinData->BottomBorder.get();
    RegionWidth = w;
    RegionHeight = h;
    toolkit::Region region;
    // Without any transparent piece the region is the full window rectangle.
    if (!trans(left) && !trans(right) && !trans(top) && !trans(bottom)) {
        region = toolkit::Region(RECT{0, 0, w, h});
    } else {
        // It starts from the inner area, the part no border piece covers. The edges are added to
        // it, and if the region cannot be made nothing changes.
        region = toolkit::Region(RECT{BorderLeft, TitleHeight, w - BorderRight, h - BorderBottom});
        if (!region) return;
        auto addRect = [&](int l, int t, int rr, int b) {
            if (rr > l && b > t) region.unite(toolkit::Region(RECT{l, t, rr, b}));
        };
        // A built piece adds only the runs bitmapToRuns finds in it, shifted to where the piece
        // sits. An empty piece adds its whole rectangle.
        auto addPiece = [&](int index, int x, int y, int pw, int ph) {
            core::Bitmap piece = BuildBorderPiece(index, pw, ph);
            if (piece.empty())
                addRect(x, y, x + pw, y + ph);
            else
                region.unite(regionFromRuns(core::bitmapToRuns(piece.ref(), x, y)));
        };
        // A window without a caption keeps only the inner rectangle.
        if (FrameKind != fkNoCaption) {
            if (trans(left) && h > 1)
                addPiece(bpLeft, 0, 0, BorderLeft, h);
            else
                addRect(0, 0, BorderLeft, h);
            if (trans(right) && h > 1)
                addPiece(bpRight, w - BorderRight, 0, BorderRight, h);
            else
                addRect(w - BorderRight, 0, w, h);
            int inner = w - BorderLeft - BorderRight;
            // A piece is cut by its pixels only when it is big enough: the sides need more than 1
            // row, the bottom at least 2, and the top more than 1 row with a positive width.
            if (trans(bottom) && BorderBottom >= 2)
                addPiece(bpBottom, BorderLeft, h - BorderBottom, inner, BorderBottom);
            else
                addRect(BorderLeft, h - BorderBottom, w - BorderRight, h);
            if (trans(top) && TitleHeight > 1 && inner > 0)
                addPiece(bpTop, BorderLeft, 0, inner, TitleHeight);
            else
                addRect(BorderLeft, 0, w - BorderRight, TitleHeight);
        }
    }
    if (!region) return;
    // The window owns the region from here on and frees it when it gets another one.
    HRGN handle = region.get();
    // Only when the window accepts the region does the wrapper let go of the handle. On failure
    // the wrapper still owns it and frees it.
    if (SetWindowRgn(Window, handle, TRUE)) {
        region.release();
        Region = handle;
        HasRegion = 1;
    }
}

// Prepares the small icon picture used when the title shows the window's icon, and records the
// icon found.
void TVerOruzForm::BuildIconBitmap()
{
    if (!IsWindow(Window)) return;
    const int cx = GetSystemMetrics(SM_CXSMICON);
    const int cy = GetSystemMetrics(SM_CYSMICON);
    IconBitmap->SetSize(cx, cy);
    // Starts as the key colour, so pixels the icon does not cover stay see-through.
    core::fillRect(IconBitmap->Ref(), core::Rect{0, 0, cx, cy}, core::kKeyColour);
    // The icon is looked up in this order: the window's small, the window's big, the class's
    // small, then the class's big. SmallIcon is set even when all four are null.
    HICON icon = reinterpret_cast<HICON>(SendMessageW(Window, WM_GETICON, ICON_SMALL, 0));
    if (!icon) icon = reinterpret_cast<HICON>(SendMessageW(Window, WM_GETICON, ICON_BIG, 0));
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(Window, GCLP_HICONSM));
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(Window, GCLP_HICON));
    SmallIcon = icon;
    if (!icon) return;
    // A copy made at the small icon size is drawn and then destroyed. If copying fails, the
    // original is drawn, scaled by DrawIconEx.
    auto copy = static_cast<HICON>(CopyImage(icon, IMAGE_ICON, cx, cy, LR_COPYFROMRESOURCE));
    DrawIconEx(IconBitmap->Canvas()->Handle(), 0, 0, copy ? copy : icon, cx, cy, 0, nullptr, DI_NORMAL);
    if (copy) DestroyIcon(copy);
    GdiFlush();
}

}  // namespace skinengine
