// SysPopupMenu: the skinned system menu of a skinned window, an owner-drawn popup menu (Tag
// 33333) built from the window's system menu, with the skin's menu glyphs for restore, maximise,
// minimise and close. Its items are measured and drawn like every skinned menu entry.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/windows_api.h"

namespace skinengine {

class TSkinData;

class SysPopupMenu {
public:
    static constexpr int kTag = 33333;

    struct Item {
        std::wstring Caption;   // "-" for a separator
        std::wstring ShortCut;  // shown right-aligned
        UINT Tag = 0;           // the system command (or the fixed item's number)
        int ImageIndex = -1;    // glyph of the skin's MenuImages; -1 none
        bool Enabled = true;
        bool Checked = false;
    };

    explicit SysPopupMenu(TSkinData* skinData);
    ~SysPopupMenu();
    SysPopupMenu(const SysPopupMenu&) = delete;
    SysPopupMenu& operator=(const SysPopupMenu&) = delete;

    void Add(const Item& item);
    int Count() const { return static_cast<int>(items_.size()); }
    const Item& Items(int index) const { return *items_[static_cast<std::size_t>(index)]; }
    HMENU Handle() const { return menu_; }
    int Tag() const { return kTag; }

    // Shows the menu at the screen point, owned by `owner` (which receives the measure and draw
    // messages and hands them to MeasureItem / DrawItem), and waits for the choice. The chosen
    // item, or null when the menu was dismissed.
    const Item* Popup(HWND owner, POINT screenPoint);

    // Whether a WM_MEASUREITEM / WM_DRAWITEM item belongs to this menu.
    bool Owns(ULONG_PTR itemData) const;
    void MeasureItem(MEASUREITEMSTRUCT& measure);
    void DrawItem(const DRAWITEMSTRUCT& draw);

private:
    TSkinData* skinData_;  // not owned
    HMENU menu_ = nullptr;
    std::vector<std::unique_ptr<Item>> items_;
};

}  // namespace skinengine
