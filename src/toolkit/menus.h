// Menus: TMenuItem (a tree of entries with captions, shortcuts, check marks, images and events),
// TMenu (the tree's root and its Win32 menu), TMainMenu (a form's menu bar, set as the form's
// Menu) and TPopupMenu (a context menu popped up at a screen point).
//
// Every item has a command number unique in the program; the Win32 entries carry it as their
// id, so WM_COMMAND, WM_MEASUREITEM and WM_DRAWITEM find the item (FindItem(..., fkCommand)).
// An item with sub-items owns the Win32 popup menu behind it (Handle). Any change to an item
// rebuilds its parent's Win32 menu; a main menu then tells its form (CM_MENUCHANGED).
//
// Owner drawing: with the menu's OwnerDraw on (or an image list) every entry is owner-drawn.
// Measuring calls MeasureItem (the default size, then OnMeasureItem to adjust it); drawing calls
// OnAdvancedDrawItem, else OnDrawItem, else the default look. That is the skin engine's hook: it
// switches OwnerDraw on and sets the items' draw and measure events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/component.h"
#include "toolkit/control_types.h"
#include "toolkit/controls.h"
#include "toolkit/exceptions.h"
#include "toolkit/windows_api.h"

namespace toolkit {

class TMenu;
class TCustomImageList;

// A key with Shift (0x2000), Ctrl (0x4000) and Alt (0x8000) in the high bits; 0 is none.
using TShortCut = std::uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;
TShortCut ShortCut(WORD key, TShiftState shift);
// "Ctrl+O", "Shift+F5", "Alt+F4", "Del"; empty for none.
std::wstring ShortCutToText(TShortCut shortCut);
// The reverse of ShortCutToText (ignoring case); 0 when the text names no shortcut.
TShortCut TextToShortCut(std::wstring_view text);

using TMenuDrawItemEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, const RECT& ARect, bool Selected)>;
using TAdvancedMenuDrawItemEvent =
    std::function<void(TObject* Sender, TCanvas* ACanvas, const RECT& ARect, TOwnerDrawState State)>;
using TMenuMeasureItemEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, int& Width, int& Height)>;

enum TMenuBreak { mbNone, mbBreak, mbBarBreak };
enum TFindItemKind { fkCommand, fkHandle, fkShortCut };
extern const TEnumInfo MenuBreakInfo;

// The caption of a separator line.
inline constexpr wchar_t cLineCaption[] = L"-";

class TMenuItem : public TComponent {
    TOOLKIT_CLASS(TMenuItem)
public:
    explicit TMenuItem(TComponent* owner);

    // --- the tree ---
    int Count() const { return static_cast<int>(FItems.size()); }
    // Throws EMenuError for an index out of range.
    TMenuItem* Items(int index) const;
    TMenuItem* Parent() const { return FParent; }
    int IndexOf(const TMenuItem* item) const;
    int MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }
    void SetMenuIndex(int value);
    // Adds or inserts an item that has no parent yet (EMenuError otherwise); not owned by it.
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    void Delete(int index);
    // Frees every sub-item.
    void Clear();
    // The sub-item with that caption (ignoring '&' and case), or null.
    TMenuItem* Find(std::wstring_view caption) const;
    // The menu whose tree this item is in, or null.
    TMenu* GetParentMenu() const;
    // The image list of the menu, or null.
    TCustomImageList* GetImageList() const;

    // --- look ---
    const std::wstring& Caption() const { return FCaption; }
    void SetCaption(const std::wstring& value);
    bool IsLine() const { return FCaption == cLineCaption; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    // A radio item shows a dot when checked; checking it unchecks the radio items of the same
    // GroupIndex among its siblings.
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    // A click toggles Checked before OnClick.
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool value) { FAutoCheck = value; }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value);
    int ShortCutInt() const { return FShortCut; }
    void SetShortCutInt(int value) { SetShortCut(static_cast<TShortCut>(value & 0xFFFF)); }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    const std::wstring& Hint() const { return FHint; }
    void SetHint(const std::wstring& value) { FHint = value; }
    TMenuBreak Break() const { return FBreak; }
    void SetBreak(TMenuBreak value);

    // The number WM_COMMAND carries for this item.
    UINT Command() const { return FCommand; }
    // The Win32 popup menu of the sub-items, made (and filled) when first asked for.
    HMENU Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }

    TNotifyEvent OnClick;
    TMenuDrawItemEvent OnDrawItem;
    TAdvancedMenuDrawItemEvent OnAdvancedDrawItem;
    TMenuMeasureItemEvent OnMeasureItem;

    // AutoCheck, then OnClick.
    virtual void Click();
    // The default size for the canvas's font, then OnMeasureItem.
    virtual void MeasureItem(TCanvas* canvas, int& width, int& height);
    // OnAdvancedDrawItem, else OnDrawItem, else the default look. `topLevel`: an entry of a
    // menu bar.
    virtual void AdvancedDrawItem(TCanvas* canvas, const RECT& rect, TOwnerDrawState state, bool topLevel);
    void DrawItem(TCanvas* canvas, const RECT& rect, bool selected);
    // Draws the default look, whatever events are set.
    void DefaultDrawItem(TCanvas* canvas, const RECT& rect, TOwnerDrawState state, bool topLevel);
    // The item owner-draws in its Win32 menu.
    bool IsOwnerDraw() const;

    void SetParentComponent(TComponent* value) override;
    TComponent* GetParentComponent() override;
    bool HasParent() override { return true; }

protected:
    ~TMenuItem() override;
    void BeforeDestruction() override;

private:
    friend class TMenu;
    // Fills the Win32 menu with the visible sub-items again (when it exists).
    void fill();
    // fill(), then tells the menu.
    void rebuild();
    void changed(bool rebuildParent = true);
    void insertEntry(HMENU menu, UINT position, TMenuItem* item);
    void turnSiblingsOff();

    std::vector<TMenuItem*> FItems;  // not owned: items are components of their owner form
    TMenuItem* FParent = nullptr;   // not owned
    TMenu* FMenu = nullptr;          // not owned: set on the root item only
    std::wstring FCaption;
    std::wstring FHint;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    bool FDefault = false;
    bool FRadioItem = false;
    bool FAutoCheck = false;
    int FGroupIndex = 0;
    TShortCut FShortCut = scNone;
    int FImageIndex = -1;
    TMenuBreak FBreak = mbNone;
    UINT FCommand = 0;
    HMENU FHandle = nullptr;
};

class TMenu : public TComponent {
    TOOLKIT_CLASS(TMenu)
public:
    explicit TMenu(TComponent* owner);

    // The root item: its sub-items are the menu's entries.
    TMenuItem* Items() const { return FItems.get(); }
    // The Win32 menu (a menu bar for TMainMenu, a popup menu for TPopupMenu).
    virtual HMENU Handle() { return FItems->Handle(); }
    bool OwnerDraw() const { return FOwnerDraw; }
    void SetOwnerDraw(bool value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode value);
    bool IsRightToLeft() const { return FBiDiMode != bdLeftToRight; }

    // The item with that command, sub-menu handle or shortcut; null when none.
    TMenuItem* FindItem(UINT value, TFindItemKind kind) const;
    // Clicks the item with that command; false when the menu has none.
    virtual bool DispatchCommand(WORD command);
    // The sub-menu `menu` opens: its item hears a click first (to update its entries).
    virtual bool DispatchPopup(HMENU menu);
    // Clicks the enabled, visible item with that shortcut; false when none.
    bool IsShortCut(WORD key, TShiftState shift);
    // Owner drawing of an entry of this menu; false when the entry is not one of its items.
    bool DispatchMeasureItem(MEASUREITEMSTRUCT& measure);
    bool DispatchDrawItem(const DRAWITEMSTRUCT& draw);

    TNotifyEvent OnChange;

protected:
    ~TMenu() override;
    void Notification(TComponent* component, TOperation operation) override;
    // An item changed; `rebuilt` when the Win32 menu was filled again.
    virtual void MenuChanged(TMenuItem* source, bool rebuilt);
    // The kind of Win32 menu the root has.
    virtual bool IsMenuBar() const { return false; }

private:
    friend class TMenuItem;
    void refillAll();

    TOwned<TMenuItem> FItems;
    bool FOwnerDraw = false;
    TCustomImageList* FImages = nullptr;  // not owned
    TBiDiMode FBiDiMode = bdLeftToRight;
};

class TMainMenu : public TMenu {
    TOOLKIT_CLASS(TMainMenu)
public:
    explicit TMainMenu(TComponent* owner) : TMenu(owner) {}
    bool AutoMerge() const { return FAutoMerge; }
    void SetAutoMerge(bool value) { FAutoMerge = value; }

protected:
    void MenuChanged(TMenuItem* source, bool rebuilt) override;
    bool IsMenuBar() const override { return true; }

private:
    bool FAutoMerge = false;
};

enum TPopupAlignment { paLeft, paRight, paCenter };
extern const TEnumInfo PopupAlignmentInfo;

class TPopupMenu : public TMenu {
    TOOLKIT_CLASS(TPopupMenu)
public:
    explicit TPopupMenu(TComponent* owner);

    // Shows the menu with its corner at the screen point and returns once it is closed; the
    // chosen item's OnClick follows through the message queue.
    virtual void Popup(int x, int y);
    // The component the menu was popped up for (set by whoever pops it up).
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* value) { FPopupComponent = value; }
    POINT PopupPoint() const { return FPopupPoint; }
    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment value) { FAlignment = value; }
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool value) { FAutoPopup = value; }

    TNotifyEvent OnPopup;

    // The hidden window that owns every popped-up menu and receives its messages.
    static HWND PopupListWindow();

protected:
    ~TPopupMenu() override;
    void BeforeDestruction() override;

private:
    TComponent* FPopupComponent = nullptr;  // not owned
    POINT FPopupPoint{-1, -1};
    TPopupAlignment FAlignment = paLeft;
    bool FAutoPopup = true;
};

class EMenuError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace toolkit
