// The skinned menu bar: a window's menu is taken off the window (the system would draw it under
// the skinned title in its own colours) and TVerOruzMenu draws one TMenuBtn per top-level item
// in a strip of MenuBarHeight pixels under the title instead. A click on a button, Alt with its
// accelerator, or moving across the bar while a menu is open shows the item's drop-down with
// TrackPopupMenu (TVerOruzForm::OpenMenu, menu_tracking.cpp); the drop-down windows are skinned
// by TVerOruzPopMenu and their entries drawn by menu_item_paint.h.
//
// The bar belongs to its TVerOruzForm (a component it owns); the form frees it on detach and the
// window gets its menu back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/image/bitmap.h"
#include "skinengine/nc_objects.h"
#include "toolkit/component.h"
#include "toolkit/menus.h"

namespace skinengine {

class TVerOruzMenu;

// One button of the bar: a top-level item of the window's menu.
class TMenuBtn : public TNCObject {
public:
    TMenuBtn(TVerOruzForm* form, TSkinData* skinData, TVerOruzMenu* bar) : TNCObject(form), SkinData(skinData), Bar(bar) {}

    // Repaints the button over the bar's saved background, straight into the window: framed in
    // the ButtonHilight colour while the mouse is over it or it is pressed.
    void Paint() override;

    TSkinData* SkinData;  // not owned
    TVerOruzMenu* Bar;    // not owned: the bar owns its buttons
    int Index = 0;
    std::wstring Caption;
    std::uint8_t ItemEnabled = 1;
    HMENU SubMenu = nullptr;
    UINT Command = 0;
    toolkit::TMenuItem* Item = nullptr;  // the form's item it stands for; null for a plain window
};

class TVerOruzMenu : public toolkit::TComponent {
    TOOLKIT_CLASS(TVerOruzMenu)
public:
    // Owned by the window object.
    TVerOruzMenu(TVerOruzForm* form, TSkinData* skinData);

    // Reads the top-level items of the window's menu into buttons, the form's items taking
    // precedence, and takes the menu off the window.
    void Build();
    // After the MDI frame's menu changed: builds from MenuHandle like Build; buttons whose menu
    // text is empty take caption, state, command and submenu from the form's item of that
    // command. Then lays the buttons out.
    void Rebuild();
    // Every button's rectangle (window coordinates) for the bar's current strip, without drawing.
    void Layout();
    // Paints the bar into `strip` (window coordinates) of the window DC.
    void Draw(HDC dc, const RECT& strip);

    // The button under a point in window coordinates (one with a caption), or null.
    TMenuBtn* ButtonAt(POINT windowPoint) const;
    // The enabled, visible button whose caption has `key` as its accelerator ("&F"), or null.
    TMenuBtn* ButtonWithAccelerator(wchar_t key) const;
    TMenuBtn* Button(int index) const;
    // The strip of the bar for the window's current size, in window coordinates.
    RECT StripRect() const;
    // Draws a button's caption centred in its rectangle of `dc` (accelerator underlined).
    void DrawCaption(HDC dc, const TMenuBtn& button, const RECT& rect) const;

    std::vector<std::unique_ptr<TMenuBtn>> MenuButtons;
    toolkit::TMenu* Menu = nullptr;  // the form's menu; not owned
    RECT BarRect{};                   // the strip as last drawn (window coordinates)
    TSkinData* SkinData;              // not owned
    TVerOruzForm* Form;               // not owned: the owner
    core::Bitmap BarBitmap;           // the bar's background without captions
    int ButtonCount = 0;
    std::uint8_t Drawing = 0;
    HMENU MenuHandle = nullptr;  // the window's menu, kept while it is off the window

protected:
    ~TVerOruzMenu() override = default;

private:
    // The start offset of the first button from the strip's edge (left, or right for a
    // right-to-left menu), for a strip `width` wide.
    int startOffset(int width) const;
    // Lays the buttons out in a strip of that size at `origin` (window coordinates).
    void place(HDC dc, POINT origin, int width, int height);
    bool rightToLeft() const;
    void buildFromHandle(bool onlyEmptyTexts);
};

// The text of a menu caption that Alt with `key` selects: the character after a single '&'.
wchar_t AcceleratorOf(const std::wstring& caption);

}  // namespace skinengine
