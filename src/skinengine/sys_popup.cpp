// The skinned system menu: building, popping up, measuring and drawing its items.
#include "skinengine/sys_popup.h"

#include <algorithm>

#include "skinengine/menu_item_paint.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "toolkit/gdi.h"

namespace skinengine {

namespace {

// The sizes a toolkit menu item gives itself: a separator line, the glyph column and the gaps
// after the text and before the shortcut; the skinned measure handler adds its own gap.
constexpr int kSeparatorWidth = 10;
constexpr int kSeparatorHeight = 5;
constexpr int kGlyphSize = 16;
constexpr int kGlyphGap = 10;
constexpr int kShortCutGap = 15;
constexpr int kSkinnedMeasureGap = 12;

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
        measure.itemWidth = kSeparatorWidth;
        measure.itemHeight = kSeparatorHeight;
        return;
    }
    // As a toolkit menu item measures itself, plus the skinned handler's room.
    toolkit::WindowDc screen;
    toolkit::SelectGuard font(screen.get(), ScreenMenuFont());
    RECT text{0, 0, 0, 0};
    DrawTextW(screen.get(), item->Caption.c_str(), static_cast<int>(item->Caption.size()), &text,
              DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    int width = (text.right - text.left) + kGlyphSize + kGlyphGap;
    if (!item->ShortCut.empty()) {
        RECT shortcut{0, 0, 0, 0};
        DrawTextW(screen.get(), item->ShortCut.c_str(), static_cast<int>(item->ShortCut.size()), &shortcut,
                  DT_CALCRECT | DT_SINGLELINE);
        width += (shortcut.right - shortcut.left) + kShortCutGap;
    }
    width += SkinnedExtraWidth(skinData_, skinData_ && skinData_->MenuImages, kSkinnedMeasureGap);
    measure.itemWidth = static_cast<UINT>(width);
    measure.itemHeight = static_cast<UINT>(std::max<int>(text.bottom - text.top + 4, kGlyphSize + 3));
}

void SysPopupMenu::DrawItem(const DRAWITEMSTRUCT& draw)
{
    const auto* item = reinterpret_cast<const Item*>(draw.itemData);
    if (!item) return;
    SkinMenuEntry entry;
    entry.Caption = item->Caption;
    entry.ShortCut = item->ShortCut;
    entry.Enabled = item->Enabled && !(draw.itemState & (ODS_DISABLED | ODS_GRAYED));
    entry.Checked = item->Checked;
    entry.ImageIndex = item->ImageIndex;
    entry.Images = skinData_ ? skinData_->MenuImages.get() : nullptr;
    DrawSkinMenuEntry(skinData_, draw.hDC, draw.rcItem, entry, (draw.itemState & ODS_SELECTED) != 0, menu_);
}

}  // namespace skinengine
