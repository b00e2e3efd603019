// Measuring and drawing menu entries in the skin's look.
#include "skinengine/menu_item_paint.h"

#include <algorithm>

#include "core/image/blit.h"
#include "core/image/nine_slice.h"
#include "core/skindata/skin_elements.h"
#include "skinengine/gdi_pixels.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/skin_manage.h"
#include "skinengine/ver_oruz_pop_menu.h"
#include "toolkit/application.h"
#include "toolkit/bitmap.h"
#include "toolkit/gdi.h"
#include "toolkit/image_list.h"
#include "toolkit/menus.h"

namespace skinengine {

namespace {

// The glyph column without an image list, and the least a check mark needs.
constexpr int kGlyphSize = 16;
// The shortcut ends this far from the entry's right edge.
constexpr int kShortCutRightGap = 11;
// The caption starts this far right of the glyph box.
constexpr int kTextGap = 3;

// The skin's colour slot is used unless there is no skin or it is marked NoSkin, when the system
// colour stands in; the result is masked to its low 24 bits for GDI.
COLORREF skinColour(const TSkinData* skin, int slot, int systemIndex)
{
    core::Colour colour = skin && !skin->NoSkin ? skin->Colours[static_cast<std::size_t>(slot)]
                                                : core::systemColourRef(systemIndex);
    return core::resolveColour(colour, windowsSystemColours()) & 0xFFFFFF;
}

// A null result sends every caller to the plain look.
const core::TDataSkinObject* menuItemPicture(const TSkinData* skin)
{
    if (!skin || skin->NoSkin || !skin->MenuItem || skin->MenuItem->Bitmap.empty()) return nullptr;
    return skin->MenuItem.get();
}

int imageCount(HIMAGELIST images) { return images ? ImageList_GetImageCount(images) : 0; }

// Without an image list the glyph is taken as kGlyphSize square.
SIZE imageSize(HIMAGELIST images)
{
    int cx = kGlyphSize;
    int cy = kGlyphSize;
    if (images) ImageList_GetIconSize(images, &cx, &cy);
    return SIZE{cx, cy};
}

// The entry's background: its part of the popup window's painted background, or the skin's Menu
// colour where there is none.
core::Bitmap entryBackground(TSkinData* skin, const RECT& rect, HMENU menu)
{
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // The Menu colour goes down first, so any part the popup's background does not cover keeps it.
    core::Bitmap back(w, h);
    core::fillRect(back.ref(), core::Rect{0, 0, w, h}, skinColour(skin, core::ColourSlot::Menu, COLOR_MENU));
    TSkinManage* tracker = SkinManager();
    if (!tracker || !menu) return back;
    // The menu is handed to the tracker before its popup is looked up.
    tracker->AssignPopupMenuHandle(menu);
    TVerOruzPopMenu* popup = tracker->FindPopupMenu(menu);
    if (!popup || popup->Background.empty()) return back;
    const POINT offset = popup->ClientOffset();
    const int x = rect.left + offset.x;
    // The entry rectangle is moved by the popup's client offset into the background picture's
    // coordinates.
    const int y = rect.top + offset.y;
    // When the entry starts left of or above the picture (x = -3, say), the part that exists is
    // placed 3 pixels in, leaving the Menu colour in the gap.
    core::copyPixels(core::subView(popup->Background.ref(), core::Rect{x, y, x + w, y + h}), back.ref(),
                     std::max(0, -x), std::max(0, -y));
    return back;
}

// The separator: the second cell, its lower part when the cell is taller than the entry, as a
// three-slice (fixed left and right ends, the middle stretched), magenta transparent.
void drawSeparatorCell(const core::TDataSkinObject& picture, const core::BitmapRef& target)
{
    // The picture holds kMenuItemCells cells side by side; too narrow or empty, nothing is drawn.
    const int cellWidth = picture.Bitmap.width() / kMenuItemCells;
    const int cellHeight = picture.Bitmap.height();
    if (cellWidth <= 0 || cellHeight <= 0) return;
    const int rows = std::min(cellHeight, target.height);
    // The second cell, from cellWidth to 2 * cellWidth, bottom rows only: a cell 10 high for an
    // entry 6 high gives source rows 4 to 10.
    core::BitmapRef cell = core::subView(picture.Bitmap.ref(),
                                         core::Rect{cellWidth, cellHeight - rows, 2 * cellWidth, cellHeight});
    core::PieceSource source;
    source.image = cell;
    source.margins = core::Margins{picture.Margins.LeftWidth, 0, picture.Margins.RightWidth, 0};
    core::Bitmap piece = core::buildPieceBitmap(source, target.width, rows);
    // The piece is centred vertically: an entry 8 high and 6 rows give y = 1.
    if (!piece.empty()) core::copyTransparent(piece.ref(), target, 0, (target.height - rows) / 2);
}

void drawItemCell(const core::TDataSkinObject& picture, int cell, const core::BitmapRef& target)
{
    core::ElementFrame frame;
    frame.frames = kMenuItemCells;
    frame.frame = cell;
    frame.tiledCentre = picture.Tile == 1;
    // The chosen cell is built to the entry's full size.
    core::Bitmap piece = core::elementPiece(picture, target.width, target.height, frame);
    if (piece.empty()) return;
    if (picture.Trans == 1)
        core::copyTransparent(piece.ref(), target, 0, 0);
    else
        core::copyPixels(piece.ref(), target, 0, 0);
}

// The plain look of a skin without a MenuItem picture: the selection colour behind a selected
// entry, an etched line for a separator.
void drawPlainCell(const TSkinData* skin, const SkinMenuEntry& entry, bool selected, const core::BitmapRef& target)
{
    const int w = target.width;
    const int h = target.height;
    // A separator is a shadow line at h / 2 - 1 over a highlight line at h / 2, each one pixel
    // short of both sides.
    if (entry.Caption == L"-") {
        core::fillRect(target, core::Rect{1, h / 2 - 1, w - 1, h / 2},
                       skinColour(skin, core::ColourSlot::ButtonShadow, COLOR_BTNSHADOW));
        core::fillRect(target, core::Rect{1, h / 2, w - 1, h / 2 + 1},
                       skinColour(skin, core::ColourSlot::ButtonHilight, COLOR_BTNHIGHLIGHT));
        return;
    }
    // A disabled entry gets no selection colour even when selected.
    if (selected && entry.Enabled)
        core::fillRect(target, core::Rect{0, 0, w, h}, skinColour(skin, core::ColourSlot::Hilight, COLOR_HIGHLIGHT));
}

// The system's check mark (a monochrome picture, the mark black on white) in `colour`, centred in
// the box, the white left as it was.
void drawCheckMark(HDC dc, const RECT& box, COLORREF colour)
{
    constexpr WORD kSystemCheckMark = 32760;  // OBM_CHECK
    toolkit::GdiObject mark(LoadBitmapW(nullptr, MAKEINTRESOURCEW(kSystemCheckMark)));
    BITMAP info{};
    // If the system picture cannot be loaded or read, the frame-control check mark is drawn in the
    // text colour instead.
    if (!mark || !GetObjectW(mark.get(), sizeof info, &info)) {
        RECT r = box;
        COLORREF old = SetTextColor(dc, colour);
        DrawFrameControl(dc, &r, DFC_MENU, DFCS_MENUCHECK);
        SetTextColor(dc, old);
        return;
    }
    toolkit::MemoryDc source(dc);
    toolkit::SelectGuard picture(source.get(), mark.get());
    toolkit::GdiObject brush(CreateSolidBrush(colour));
    toolkit::SelectGuard fill(dc, brush.get());
    // Black text and white background keep the monochrome mark mapped as it is when it is blitted
    // onto a colour DC.
    COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    // A box smaller than the mark gives a negative offset, so the mark hangs over the box evenly.
    const int x = box.left + (box.right - box.left - info.bmWidth) / 2;
    const int y = box.top + (box.bottom - box.top - info.bmHeight) / 2;
    // Where the mark is black the brush goes down, where it is white the target stays.
    constexpr DWORD kBrushWhereSourceBlack = 0x00B8074A;
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source.get(), 0, 0, kBrushWhereSourceBlack);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
}

// A checked image sits on a dither of ButtonFace and ButtonHilight in a sunken box.
void drawCheckedImageBox(const TSkinData* skin, HDC dc, const RECT& box)
{
    const COLORREF face = skinColour(skin, core::ColourSlot::ButtonFace, COLOR_BTNFACE);
    const COLORREF light = skinColour(skin, core::ColourSlot::ButtonHilight, COLOR_BTNHIGHLIGHT);
    // A checkerboard by (x + y) & 1, set pixel by pixel; the sunken edge then goes over its
    // outermost pixels.
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) SetPixelV(dc, x, y, ((x + y) & 1) ? light : face);
    RECT edge = box;
    DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
}

void drawImage(HIMAGELIST images, int index, HDC dc, int x, int y, bool enabled)
{
    if (enabled) {
        ImageList_Draw(images, index, dc, x, y, ILD_TRANSPARENT);
        return;
    }
    // A disabled image is drawn from an icon copy with the disabled state; if no icon comes back
    // nothing is drawn, and the copy is destroyed afterwards.
    HICON icon = ImageList_GetIcon(images, index, ILD_NORMAL);
    if (!icon) return;
    SIZE size = imageSize(images);
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, x, y, size.cx, size.cy, DST_ICON | DSS_DISABLED);
    DestroyIcon(icon);
}

// Mirrors a rectangle of an entry `width` wide about its middle.
RECT mirrored(const RECT& r, int width) { return RECT{width - r.right, r.top, width - r.left, r.bottom}; }

}  // namespace

HFONT ScreenMenuFont()
{
    if (toolkit::Screen) return toolkit::Screen->MenuFont()->Handle();
    // Without a Screen object the stock GUI font is used.
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

SkinMenuEntry EntryOf(toolkit::TMenuItem* item)
{
    SkinMenuEntry entry;
    // A null item gives a default entry.
    if (!item) return entry;
    entry.Caption = item->Caption();
    entry.ShortCut = toolkit::ShortCutToText(item->ShortCut());
    entry.Enabled = item->Enabled();
    entry.Checked = item->Checked();
    entry.ImageIndex = item->ImageIndex();
    // The image handle is set only when the item has an image list.
    if (toolkit::TCustomImageList* images = item->GetImageList()) entry.Images = images->Handle();
    return entry;
}

SkinMenuEntry EntryOf(HMENU menu, UINT position, bool byPosition)
{
    SkinMenuEntry entry;
    wchar_t text[81] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    // If the item cannot be read, a default entry is returned.
    if (!GetMenuItemInfoW(menu, position, byPosition, &info)) return entry;
    // The caption is read into the 81-character buffer, limited to 80.
    GetMenuStringW(menu, position, text, 80, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    std::wstring caption = text;
    auto tab = caption.find(L'\t');
    // Everything after the first tab is the shortcut, and the caption stops before it.
    if (tab != std::wstring::npos) {
        entry.ShortCut = caption.substr(tab + 1);
        caption.resize(tab);
    }
    // An empty caption or a separator type both become "-", the same caption that marks a
    // separator elsewhere.
    entry.Caption = caption.empty() || (info.fType & MFT_SEPARATOR) ? L"-" : caption;
    // Grayed and disabled both count as not enabled.
    entry.Enabled = (info.fState & (MFS_GRAYED | MFS_DISABLED)) == 0;
    entry.Checked = (info.fState & MFS_CHECKED) != 0;
    return entry;
}

int SkinnedExtraWidth(const TSkinData* skin, bool hasImageList, int gap)
{
    const core::TDataSkinObject* picture = menuItemPicture(skin);
    // The gap counts only with an image list: a left edge of 4 and a gap of 6 give 10 with one and
    // 4 + 35 = 39 without.
    int extra = (picture ? picture->Margins.LeftWidth : 0) + gap;
    if (!hasImageList) extra += 35 - gap;
    return extra;
}

SIZE MeasureMenuEntry(const TSkinData* skin, const std::wstring& text)
{
    // Measured on a screen DC in the menu font, single line with tabs expanded.
    toolkit::WindowDc screen;
    toolkit::SelectGuard font(screen.get(), ScreenMenuFont());
    RECT r{0, 0, 0, 0};
    if (!text.empty())
        DrawTextW(screen.get(), text.c_str(), static_cast<int>(text.size()), &r,
                  DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    const core::TDataSkinObject* picture = menuItemPicture(skin);
    // The width adds 26 and the picture's fixed left edge to the text; an empty text is 8 high,
    // any other text 4 more than its height.
    SIZE size{(r.right - r.left) + 26 + (picture ? picture->Margins.LeftWidth : 0),
              text.empty() ? 8 : (r.bottom - r.top) + 4};
    if (!IsWindowsNT()) size.cy += 4;
    return size;
}

void DrawSkinMenuEntry(TSkinData* skin, HDC dc, const RECT& rect, const SkinMenuEntry& entry, bool selected, HMENU menu,
                       bool rightToLeft)
{
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // A null DC or an empty rectangle draws nothing.
    if (!dc || w <= 0 || h <= 0) return;
    const bool separator = entry.Caption == L"-";

    // Everything is drawn into a bitmap the size of the entry and copied to the DC in one blit at
    // the end.
    toolkit::TBitmap canvas(w, h);
    {
        core::Bitmap back = entryBackground(skin, rect, menu);
        core::copyPixels(back.ref(), canvas.Ref(), 0, 0);
        const core::TDataSkinObject* picture = menuItemPicture(skin);
        if (!picture)
            drawPlainCell(skin, entry, selected, canvas.Ref());
        else if (separator)
            drawSeparatorCell(*picture, canvas.Ref());
        else
            drawItemCell(*picture, selected ? kMenuItemSelectedCell : kMenuItemNormalCell, canvas.Ref());
    }
    HDC target = canvas.Canvas()->Handle();
    GdiFlush();

    if (!separator) {
        const core::TDataSkinObject* picture = menuItemPicture(skin);
        const int left = picture ? picture->Margins.LeftWidth : 0;
        // There is an image only when the index lies inside the list's count.
        const bool hasImage = entry.Images && entry.ImageIndex >= 0 && entry.ImageIndex < imageCount(entry.Images);
        SIZE glyph = entry.Images ? imageSize(entry.Images) : SIZE{kGlyphSize, kGlyphSize};
        // A check mark drawn without an image needs a glyph box at least kGlyphSize square.
        if (entry.Checked && !hasImage) glyph = SIZE{std::max<LONG>(glyph.cx, kGlyphSize), std::max<LONG>(glyph.cy, kGlyphSize)};
        // The glyph box: one pixel inside the entry, right of the picture's fixed left edge.
        RECT box{1 + left, 1, 1 + left + glyph.cx, 1 + glyph.cy};
        // For right-to-left the box is mirrored: an entry 100 wide turns 1..17 into 83..99.
        if (rightToLeft) box = mirrored(box, w);
        if (hasImage) {
            // A checked image is drawn over the dithered sunken box.
            if (entry.Checked) drawCheckedImageBox(skin, target, box);
            drawImage(entry.Images, entry.ImageIndex, target, box.left, box.top, entry.Enabled);
        } else if (entry.Checked) {
            drawCheckMark(target, box, skinColour(skin, core::ColourSlot::ButtonText, COLOR_BTNTEXT));
        }

        // Disabled wins over selected, and selected over normal.
        const COLORREF colour = !entry.Enabled ? skinColour(skin, core::ColourSlot::ButtonShadow, COLOR_BTNSHADOW)
                                : selected     ? skinColour(skin, core::ColourSlot::HilightText, COLOR_HIGHLIGHTTEXT)
                                               : skinColour(skin, core::ColourSlot::MenuText, COLOR_MENUTEXT);
        toolkit::SelectGuard font(target, ScreenMenuFont());
        SetBkMode(target, TRANSPARENT);
        SetTextColor(target, colour);
        // The caption from kTextGap right of the glyph box to one pixel before the right edge,
        // centred vertically.
        RECT text{1 + left + glyph.cx + kTextGap, 0, w - 1, h};
        RECT measure = text;
        DrawTextW(target, entry.Caption.c_str(), static_cast<int>(entry.Caption.size()), &measure,
                  DT_CALCRECT | DT_NOCLIP | DT_EXPANDTABS | DT_SINGLELINE);
        const int textHeight = measure.bottom - measure.top;
        // The caption is centred in its own height: an entry 20 high and text 14 high give top 3.
        text.top = (h - textHeight) / 2;
        text.bottom = text.top + textHeight;
        UINT align = 0;
        if (rightToLeft) {
            text = mirrored(text, w);
            // Mirrored captions are right-aligned with right-to-left reading.
            align = DT_RIGHT | DT_RTLREADING;
        }
        DrawTextW(target, entry.Caption.c_str(), static_cast<int>(entry.Caption.size()), &text,
                  DT_EXPANDTABS | DT_SINGLELINE | align);
        if (!entry.ShortCut.empty()) {
            // The shortcut shares the caption's vertical band and ends kShortCutRightGap from the
            // right edge; for right-to-left it is mirrored and left-aligned.
            RECT shortcut{0, text.top, w - kShortCutRightGap, text.bottom};
            UINT side = DT_RIGHT;
            if (rightToLeft) {
                shortcut = mirrored(shortcut, w);
                side = DT_LEFT | DT_RTLREADING;
            }
            // DT_NOPREFIX shows an ampersand in the shortcut as it is, while the caption is drawn
            // without it.
            DrawTextW(target, entry.ShortCut.c_str(), static_cast<int>(entry.ShortCut.size()), &shortcut,
                      DT_SINGLELINE | DT_NOPREFIX | side);
        }
    }
    GdiFlush();
    BitBlt(dc, rect.left, rect.top, w, h, target, 0, 0, SRCCOPY);
}

}  // namespace skinengine
