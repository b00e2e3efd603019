// The skinned system menu: building, popping up, measuring and drawing its items.
#include "skinengine/sys_popup.h"

#include <algorithm>

#include "core/image/colour.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "toolkit/application.h"
#include "toolkit/gdi.h"

namespace skinengine {

namespace {

constexpr int kGlyphSize = 16;
// Room left of the text for the glyph, and the gaps around it.
constexpr int kTextLeft = 2 + kGlyphSize + 6;
constexpr int kShortCutGap = 24;
constexpr int kRightGap = 11;

COLORREF skinColour(TSkinData* skin, int slot, int systemIndex)
{
    core::Colour colour = skin && !skin->NoSkin ? skin->Colours[static_cast<std::size_t>(slot)]
                                                : core::systemColourRef(systemIndex);
    return core::resolveColour(colour, windowsSystemColours()) & 0xFFFFFF;
}

HFONT menuFont()
{
    if (toolkit::Screen) return toolkit::Screen->MenuFont()->Handle();
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace

SysPopupMenu::SysPopupMenu(TSkinData* skinData) : skinData_(skinData), menu_(CreatePopupMenu()) {}

SysPopupMenu::~SysPopupMenu()
{
    if (menu_) DestroyMenu(menu_);
}

void SysPopupMenu::Add(const Item& item)
{
    if (!menu_) return;
    items_.push_back(std::make_unique<Item>(item));
    Item* stored = items_.back().get();
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_DATA;
    info.fType = MFT_OWNERDRAW;
    if (stored->Caption == L"-") info.fType |= MFT_SEPARATOR;
    info.fState = (stored->Enabled ? MFS_ENABLED : MFS_DISABLED | MFS_GRAYED) | (stored->Checked ? MFS_CHECKED : 0);
    info.wID = static_cast<UINT>(items_.size());  // position + 1: TrackPopupMenu's answer
    info.dwItemData = reinterpret_cast<ULONG_PTR>(stored);
    InsertMenuItemW(menu_, static_cast<UINT>(items_.size() - 1), TRUE, &info);
}

const SysPopupMenu::Item* SysPopupMenu::Popup(HWND owner, POINT screenPoint)
{
    if (!menu_) return nullptr;
    UINT chosen = static_cast<UINT>(TrackPopupMenu(menu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                   screenPoint.x, screenPoint.y, 0, owner, nullptr));
    if (chosen == 0 || chosen > items_.size()) return nullptr;
    return items_[chosen - 1].get();
}

bool SysPopupMenu::Owns(ULONG_PTR itemData) const
{
    return std::any_of(items_.begin(), items_.end(),
                       [itemData](const std::unique_ptr<Item>& item) { return reinterpret_cast<ULONG_PTR>(item.get()) == itemData; });
}

void SysPopupMenu::MeasureItem(MEASUREITEMSTRUCT& measure)
{
    const auto* item = reinterpret_cast<const Item*>(measure.itemData);
    if (!item) return;
    if (item->Caption == L"-") {
        measure.itemWidth = 10;
        measure.itemHeight = 8;
        return;
    }
    toolkit::WindowDc screen;
    toolkit::SelectGuard font(screen.get(), menuFont());
    RECT text{0, 0, 0, 0};
    DrawTextW(screen.get(), item->Caption.c_str(), static_cast<int>(item->Caption.size()), &text,
              DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    int width = kTextLeft + (text.right - text.left) + kRightGap;
    if (!item->ShortCut.empty()) {
        RECT shortcut{0, 0, 0, 0};
        DrawTextW(screen.get(), item->ShortCut.c_str(), static_cast<int>(item->ShortCut.size()), &shortcut,
                  DT_CALCRECT | DT_SINGLELINE);
        width += kShortCutGap + (shortcut.right - shortcut.left);
    }
    measure.itemWidth = static_cast<UINT>(width);
    measure.itemHeight = static_cast<UINT>(std::max<int>(text.bottom - text.top + 6, kGlyphSize + 4));
}

void SysPopupMenu::DrawItem(const DRAWITEMSTRUCT& draw)
{
    const auto* item = reinterpret_cast<const Item*>(draw.itemData);
    if (!item) return;
    HDC dc = draw.hDC;
    RECT r = draw.rcItem;
    bool selected = (draw.itemState & ODS_SELECTED) != 0;
    bool disabled = (draw.itemState & (ODS_DISABLED | ODS_GRAYED)) != 0 || !item->Enabled;

    COLORREF back = selected && !disabled ? skinColour(skinData_, core::ColourSlot::Hilight, COLOR_HIGHLIGHT)
                                          : skinColour(skinData_, core::ColourSlot::Menu, COLOR_MENU);
    toolkit::GdiObject brush(CreateSolidBrush(back));
    FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));

    if (item->Caption == L"-") {
        toolkit::GdiObject pen(CreatePen(PS_SOLID, 1, skinColour(skinData_, core::ColourSlot::ButtonShadow, COLOR_BTNSHADOW)));
        toolkit::SelectGuard selectPen(dc, pen.get());
        int y = (r.top + r.bottom) / 2;
        MoveToEx(dc, r.left + 2, y, nullptr);
        LineTo(dc, r.right - 2, y);
        return;
    }

    int glyphTop = r.top + (r.bottom - r.top - kGlyphSize) / 2;
    if (item->ImageIndex >= 0 && skinData_ && skinData_->MenuImages) {
        ImageList_DrawEx(skinData_->MenuImages.get(), item->ImageIndex, dc, r.left + 2, glyphTop, kGlyphSize, kGlyphSize,
                         CLR_NONE, CLR_NONE, disabled ? ILD_BLEND50 | ILD_TRANSPARENT : ILD_TRANSPARENT);
    } else if (item->Checked) {
        RECT box{r.left + 2, glyphTop, r.left + 2 + kGlyphSize, glyphTop + kGlyphSize};
        DrawFrameControl(dc, &box, DFC_MENU, DFCS_MENUCHECK);
    }

    COLORREF text = disabled ? skinColour(skinData_, core::ColourSlot::ButtonShadow, COLOR_BTNSHADOW)
                    : selected ? skinColour(skinData_, core::ColourSlot::HilightText, COLOR_HIGHLIGHTTEXT)
                               : skinColour(skinData_, core::ColourSlot::MenuText, COLOR_MENUTEXT);
    toolkit::SelectGuard font(dc, menuFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    RECT caption{r.left + kTextLeft, r.top, r.right - kRightGap, r.bottom};
    DrawTextW(dc, item->Caption.c_str(), static_cast<int>(item->Caption.size()), &caption,
              DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS);
    if (!item->ShortCut.empty()) {
        RECT shortcut{r.left + kTextLeft, r.top, r.right - kRightGap, r.bottom};
        DrawTextW(dc, item->ShortCut.c_str(), static_cast<int>(item->ShortCut.size()), &shortcut,
                  DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
}

}  // namespace skinengine
