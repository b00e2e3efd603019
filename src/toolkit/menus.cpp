// TMenuItem, TMenu, TMainMenu, TPopupMenu, shortcuts and the popup menus' message window.
#include "toolkit/menus.h"

#include <algorithm>
#include <cwctype>

#include "toolkit/application.h"
#include "toolkit/forms.h"
#include "toolkit/gdi.h"
#include "toolkit/image_list.h"
#include "toolkit/streams.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

// Listed in enum order, so each name's position is its value for MenuBreakInfo and
// PopupAlignmentInfo.
constexpr const char* kMenuBreakNames[] = {"mbNone", "mbBreak", "mbBarBreak"};
constexpr const char* kPopupAlignmentNames[] = {"paLeft", "paRight", "paCenter"};

// Command numbers in use; WM_COMMAND carries 16 bits, and 0 means "no command".
std::vector<bool>& commandPool()
{
    static auto* pool = new std::vector<bool>(0x10000, false);  // never destroyed: see win_control.cpp
    return *pool;
}

UINT allocateCommand()
{
    // A linear search from 1 for the first free number, so numbers freed by releaseCommand are
    // used again; 0 is never handed out.
    auto& pool = commandPool();
    for (std::size_t i = 1; i < pool.size(); ++i) {
        if (!pool[i]) {
            pool[i] = true;
            return static_cast<UINT>(i);
        }
    }
    // Reached only when all 65535 usable numbers are held by live items.
    throw EMenuError("Too many menu items");
}

void releaseCommand(UINT command)
{
    // Zero and numbers outside the pool are ignored, so releasing an item's command twice or
    // releasing 0 has no effect.
    if (command > 0 && command < commandPool().size()) commandPool()[command] = false;
}

// The popup menus alive, for the popup list window to hand their messages to.
std::vector<TPopupMenu*>& livePopups()
{
    // TPopupMenu's constructor adds each popup here and its BeforeDestruction removes it.
    static auto* popups = new std::vector<TPopupMenu*>;
    return *popups;
}

struct KeyName {
    WORD key;
    const wchar_t* name;
};
// Names for the keys that are neither letters, digits nor function keys; ShortCutToText and
// TextToShortCut both look them up here.
constexpr KeyName kKeyNames[] = {
    {VK_BACK, L"BkSp"}, {VK_TAB, L"Tab"}, {VK_RETURN, L"Enter"}, {VK_ESCAPE, L"Esc"}, {VK_SPACE, L"Space"},
    {VK_PRIOR, L"PgUp"}, {VK_NEXT, L"PgDn"}, {VK_END, L"End"}, {VK_HOME, L"Home"}, {VK_LEFT, L"Left"},
    {VK_UP, L"Up"}, {VK_RIGHT, L"Right"}, {VK_DOWN, L"Down"}, {VK_INSERT, L"Ins"}, {VK_DELETE, L"Del"},
};

std::wstring keyName(WORD key)
{
    // Letters and digits are their own virtual-key codes, so 'A' is named "A".
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::wstring(1, static_cast<wchar_t>(key));
    // The function keys have consecutive codes: VK_F5 gives "F5".
    if (key >= VK_F1 && key <= VK_F24) return L"F" + std::to_wstring(key - VK_F1 + 1);
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return k.name;
    // An unnamed key gives an empty string, which ShortCutToText turns into an empty shortcut
    // text.
    return {};
}

// The caption without its accelerator marks ("&File" -> "File", "&&" -> "&").
std::wstring stripAccel(std::wstring_view caption)
{
    std::wstring text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != L'&') {
            text += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == L'&') {
            text += L'&';
            ++i;
        }
    }
    return text;
}

// Messages of popped-up menus: commands, owner drawing and sub-menus opening.
LRESULT CALLBACK popupListProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Exceptions are handed to the application's handler rather than leaving the window procedure.
    try {
        // Works on a copy, so a handler that creates or frees a popup does not change the list
        // being walked.
        std::vector<TPopupMenu*> popups = livePopups();
        switch (msg) {
        case WM_COMMAND:
            // A zero lParam and a high word of 0 or 1 mark a command from a menu or an
            // accelerator, not from a control.
            if (lParam == 0 && HIWORD(wParam) <= 1)
                for (TPopupMenu* popup : popups)
                    if (popup->DispatchCommand(LOWORD(wParam))) return 0;
            break;
        case WM_MEASUREITEM: {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (measure && measure->CtlType == ODT_MENU)
                for (TPopupMenu* popup : popups)
                    if (popup->DispatchMeasureItem(*measure)) return TRUE;
            break;
        }
        case WM_DRAWITEM: {
            auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (draw && draw->CtlType == ODT_MENU)
                for (TPopupMenu* popup : popups)
                    if (popup->DispatchDrawItem(*draw)) return TRUE;
            break;
        }
        // A sub-menu about to open is offered to each popup in turn; the first one that knows the
        // handle handles it.
        case WM_INITMENUPOPUP:
            for (TPopupMenu* popup : popups)
                if (popup->DispatchPopup(reinterpret_cast<HMENU>(wParam))) return 0;
            break;
        default:
            break;
        }
    } catch (...) {
        if (Application) Application->HandleException(Application);
        return 0;
    }
    // Messages no popup handled go to the default window procedure.
    return DefWindowProcW(window, msg, wParam, lParam);
}

}  // namespace

const TEnumInfo MenuBreakInfo{"TMenuBreak", kMenuBreakNames};
const TEnumInfo PopupAlignmentInfo{"TPopupAlignment", kPopupAlignmentNames};

// Packs a key and its modifiers into one value: the key stays in the low byte and each modifier
// adds its own flag above it.
TShortCut ShortCut(WORD key, TShiftState shift)
{
    // A key code that does not fit in one byte has no shortcut.
    if (key & 0xFF00) return scNone;
    TShortCut result = key;
    if (shift.Contains(ssShift)) result |= scShift;
    if (shift.Contains(ssCtrl)) result |= scCtrl;
    if (shift.Contains(ssAlt)) result |= scAlt;
    return result;
}

std::wstring ShortCutToText(TShortCut shortCut)
{
    // Only the low byte names the key; the modifier flags become text prefixes in the order Shift,
    // Ctrl, Alt.
    std::wstring name = keyName(static_cast<WORD>(shortCut & 0xFF));
    if (name.empty()) return {};
    std::wstring text;
    if (shortCut & scShift) text += L"Shift+";
    if (shortCut & scCtrl) text += L"Ctrl+";
    if (shortCut & scAlt) text += L"Alt+";
    return text + name;
}

TShortCut TextToShortCut(std::wstring_view text)
{
    // Parses text such as "ctrl+shift+F5" case-insensitively: modifiers are taken off the front in
    // any order, and the rest must be a whole key name.
    TShortCut modifiers = 0;
    // Removes a prefix from `text` only when it matches, so each failed test leaves `text` as it
    // was.
    auto startsWith = [&](std::wstring_view prefix) {
        if (text.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::towlower(text[i]) != std::towlower(prefix[i])) return false;
        text.remove_prefix(prefix.size());
        return true;
    };
    // Repeats until a pass finds no modifier, so "Alt+Ctrl+X" and "Ctrl+Alt+X" give the same
    // result.
    for (bool found = true; found;) {
        found = false;
        if (startsWith(L"Shift+")) modifiers |= scShift, found = true;
        if (startsWith(L"Ctrl+")) modifiers |= scCtrl, found = true;
        if (startsWith(L"Alt+")) modifiers |= scAlt, found = true;
    }
    // Modifiers without a key, as in "Ctrl+", give no shortcut.
    if (text.empty()) return scNone;
    // Tries every one-byte key code and compares its name to the rest of the text; "F5" matches
    // VK_F5 and returns it with the modifiers added.
    for (WORD key = 1; key < 0x100; ++key) {
        std::wstring name = keyName(key);
        if (name.empty() || name.size() != text.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) same = std::towlower(name[i]) == std::towlower(text[i]);
        if (same) return static_cast<TShortCut>(modifiers | key);
    }
    return scNone;
}

// --- TMenuItem ------------------------------------------------------------------------------

const TClassInfo& TMenuItem::StaticClass()
{
    // Built once; the ShortCut property is stored as an integer through ShortCutInt.
    static const TPropInfo props[] = {
        PropBool<&TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck>("AutoCheck"),
        PropEnum<&TMenuItem::Break, &TMenuItem::SetBreak>("Break", MenuBreakInfo),
        PropWStr<&TMenuItem::Caption, &TMenuItem::SetCaption>("Caption"),
        PropBool<&TMenuItem::Checked, &TMenuItem::SetChecked>("Checked"),
        PropBool<&TMenuItem::Default, &TMenuItem::SetDefault>("Default"),
        PropBool<&TMenuItem::Enabled, &TMenuItem::SetEnabled>("Enabled"),
        PropInt<&TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex>("GroupIndex"),
        PropWStr<&TMenuItem::Hint, &TMenuItem::SetHint>("Hint"),
        PropInt<&TMenuItem::ImageIndex, &TMenuItem::SetImageIndex>("ImageIndex"),
        PropBool<&TMenuItem::RadioItem, &TMenuItem::SetRadioItem>("RadioItem"),
        PropInt<&TMenuItem::ShortCutInt, &TMenuItem::SetShortCutInt>("ShortCut"),
        PropBool<&TMenuItem::Visible, &TMenuItem::SetVisible>("Visible"),
        PropEvent<&TMenuItem::OnAdvancedDrawItem>("OnAdvancedDrawItem"),
        PropEvent<&TMenuItem::OnClick>("OnClick"),
        PropEvent<&TMenuItem::OnDrawItem>("OnDrawItem"),
        PropEvent<&TMenuItem::OnMeasureItem>("OnMeasureItem"),
    };
    static const TClassInfo info = TClassInfo("TMenuItem", &TComponent::StaticClass()).WithProps(props).WithFactory<TMenuItem>();
    return info;
}

// Each item takes its own command number on creation, which WM_COMMAND and owner-draw messages
// carry back to find it.
TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), FCommand(allocateCommand()) {}

TMenuItem::~TMenuItem()
{
    // The number is freed so a later item can use it.
    releaseCommand(FCommand);
    if (FHandle) DestroyMenu(FHandle);
}

void TMenuItem::BeforeDestruction()
{
    // Remove, changed, fill and rebuild all return early once csDestroying is set, so detaching
    // the item and its children does not rebuild Win32 menus along the way.
    Destroying();
    // Leaves its parent first, so the parent no longer lists an item that is going away.
    if (FParent) FParent->Remove(this);
    // Sub-items go with their parent, whoever owns them; each leaves this list as it goes.
    while (!FItems.empty()) FItems.back()->Free();
    if (FHandle) {
        // Entries are taken out first: destroying a menu would destroy the sub-menus in it.
        while (GetMenuItemCount(FHandle) > 0) RemoveMenu(FHandle, 0, MF_BYPOSITION);
        DestroyMenu(FHandle);
        FHandle = nullptr;
    }
    TComponent::BeforeDestruction();
}

TMenuItem* TMenuItem::Items(int index) const
{
    // Throws EMenuError for an index outside 0 to Count-1.
    if (index < 0 || index >= Count()) throw EMenuError("Menu index out of range (" + std::to_string(index) + ")");
    return FItems[static_cast<std::size_t>(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

// Inserts `item` as a child at `index`; an index out of range appends it, and a null item does
// nothing.
void TMenuItem::Insert(int index, TMenuItem* item)
{
    if (!item) return;
    // An item can have only one parent at a time; it has to be removed first.
    if (item->FParent) throw EMenuError("Menu inserted twice");
    // Walks up from this item through its parents; finding `item` on that path would make the tree
    // a cycle.
    for (TMenuItem* p = this; p; p = p->FParent)
        if (p == item) throw EMenuError("A menu item cannot hold itself");
    if (index < 0 || index > Count()) index = Count();
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
    // Rebuilds this item's own entry in its parent's menu, since gaining a child can give it a
    // sub-menu.
    changed(true);
    // Then refills this item's own Win32 menu and reports the change to the menu.
    rebuild();
}

void TMenuItem::Remove(TMenuItem* item)
{
    int index = IndexOf(item);
    if (index < 0) return;
    FItems.erase(FItems.begin() + index);
    item->FParent = nullptr;
    // While this item is being destroyed, nothing is rebuilt.
    if (ComponentState().Contains(csDestroying)) return;
    changed(true);
    rebuild();
}

void TMenuItem::Delete(int index) { Remove(Items(index)); }

void TMenuItem::Clear()
{
    while (!FItems.empty()) FItems.back()->Free();
}

// Moves the item among its siblings; an item without a parent does nothing.
void TMenuItem::SetMenuIndex(int value)
{
    if (!FParent) return;
    TMenuItem* parent = FParent;
    int count = parent->Count();
    // Out-of-range positions are clamped: with 3 siblings, 7 becomes 2 and -1 becomes 0.
    value = std::clamp(value, 0, count - 1);
    if (value == MenuIndex()) return;
    parent->FItems.erase(parent->FItems.begin() + MenuIndex());
    parent->FItems.insert(parent->FItems.begin() + value, this);
    // Only the parent's Win32 menu is refilled, since only the order of its entries changed.
    parent->rebuild();
}

TMenuItem* TMenuItem::Find(std::wstring_view caption) const
{
    // Compares without accelerator marks and ignoring case, so "open" finds "&Open".
    std::wstring wanted = upperCase(stripAccel(caption));
    for (TMenuItem* item : FItems)
        if (upperCase(stripAccel(item->FCaption)) == wanted) return item;
    return nullptr;
}

TMenu* TMenuItem::GetParentMenu() const
{
    const TMenuItem* item = this;
    while (item->FParent) item = item->FParent;
    // Only the root item of a TMenu has FMenu set, so a tree not attached to a menu gives null.
    return item->FMenu;
}

TCustomImageList* TMenuItem::GetImageList() const
{
    TMenu* menu = GetParentMenu();
    return menu ? menu->Images() : nullptr;
}

bool TMenuItem::IsOwnerDraw() const
{
    TMenu* menu = GetParentMenu();
    // Entries are owner-drawn when the menu asks for it or has an image list.
    return menu && (menu->OwnerDraw() || menu->Images());
}

// Moves the item under a menu's root item or under another item; a component of any other class
// just detaches it.
void TMenuItem::SetParentComponent(TComponent* value)
{
    if (FParent) FParent->Remove(this);
    if (auto* menu = dynamic_cast<TMenu*>(value))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(value))
        item->Add(this);
}

TComponent* TMenuItem::GetParentComponent()
{
    // Items directly under a menu's root item report the TMenu itself as their parent component.
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

void TMenuItem::changed(bool rebuildParent)
{
    // Nothing is rebuilt while the item is being destroyed.
    if (ComponentState().Contains(csDestroying)) return;
    // Without rebuildParent, or without a parent, nothing is rebuilt.
    if (rebuildParent && FParent) FParent->rebuild();
}

void TMenuItem::SetCaption(const std::wstring& value)
{
    if (value == FCaption) return;
    FCaption = value;
    changed();
}

void TMenuItem::turnSiblingsOff()
{
    if (!FParent) return;
    // Only radio items of the same group are unchecked, and their flags are set directly, with no
    // rebuild of their own.
    for (TMenuItem* sibling : FParent->FItems)
        if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex) sibling->FChecked = false;
}

void TMenuItem::SetChecked(bool value)
{
    if (value == FChecked) return;
    FChecked = value;
    // Checking a radio item unchecks the others in its group: with three radio items in group 1,
    // checking the second unchecks the first and third.
    if (value && FRadioItem) turnSiblingsOff();
    changed();
}

void TMenuItem::SetEnabled(bool value)
{
    if (value == FEnabled) return;
    FEnabled = value;
    changed();
}

void TMenuItem::SetVisible(bool value)
{
    if (value == FVisible) return;
    FVisible = value;
    changed();
}

void TMenuItem::SetDefault(bool value)
{
    if (value == FDefault) return;
    // Clears every sibling, this one included, so at most one item per parent is the default.
    if (value && FParent)
        for (TMenuItem* sibling : FParent->FItems) sibling->FDefault = false;
    FDefault = value;
    changed();
}

void TMenuItem::SetRadioItem(bool value)
{
    if (value == FRadioItem) return;
    FRadioItem = value;
    // An item that is already checked and becomes a radio item takes over its group.
    if (value && FChecked) turnSiblingsOff();
    changed();
}

void TMenuItem::SetGroupIndex(int value)
{
    if (value == FGroupIndex) return;
    FGroupIndex = value;
    // A checked radio item moving to a new group unchecks the radio items already checked there.
    if (FRadioItem && FChecked) turnSiblingsOff();
    changed();
}

void TMenuItem::SetShortCut(TShortCut value)
{
    if (value == FShortCut) return;
    FShortCut = value;
    changed();
}

void TMenuItem::SetImageIndex(int value)
{
    if (value == FImageIndex) return;
    FImageIndex = value;
    changed();
}

void TMenuItem::SetBreak(TMenuBreak value)
{
    if (value == FBreak) return;
    FBreak = value;
    changed();
}

// Creates the Win32 menu on first use and fills it from the children.
HMENU TMenuItem::Handle()
{
    if (!FHandle) {
        // Only the root item of a menu bar gets a bar; every other item gets a popup menu.
        bool bar = !FParent && FMenu && FMenu->IsMenuBar();
        FHandle = bar ? CreateMenu() : CreatePopupMenu();
        if (!FHandle) RaiseLastOSError(bar ? "CreateMenu" : "CreatePopupMenu");
        fill();
    }
    return FHandle;
}

void TMenuItem::insertEntry(HMENU menu, UINT position, TMenuItem* item)
{
    std::wstring text = item->FCaption;
    // The shortcut text follows a tab, which the system lines up on the right; separators show no
    // shortcut.
    if (item->FShortCut != scNone && !item->IsLine()) text += L"\t" + ShortCutToText(item->FShortCut);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    // Every field the entry needs is set at once, so a refill fully replaces any earlier entry.
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU | MIIM_DATA;
    info.fType = 0;
    if (item->IsLine()) info.fType |= MFT_SEPARATOR;
    if (item->IsOwnerDraw()) info.fType |= MFT_OWNERDRAW;
    if (item->FRadioItem) info.fType |= MFT_RADIOCHECK;
    if (item->FBreak == mbBreak) info.fType |= MFT_MENUBREAK;
    if (item->FBreak == mbBarBreak) info.fType |= MFT_MENUBARBREAK;
    if (FMenu && FMenu->IsRightToLeft()) info.fType |= MFT_RIGHTORDER | MFT_RIGHTJUSTIFY;
    info.fState = 0;
    if (item->FChecked) info.fState |= MFS_CHECKED;
    if (!item->FEnabled) info.fState |= MFS_GRAYED;
    if (item->FDefault) info.fState |= MFS_DEFAULT;
    info.wID = item->FCommand;
    // An item with children gets its own popup menu, created here if needed; a childless one has
    // no sub-menu.
    info.hSubMenu = item->Count() > 0 ? item->Handle() : nullptr;
    // The item's pointer travels with the entry in its item data.
    info.dwItemData = reinterpret_cast<ULONG_PTR>(item);
    info.dwTypeData = text.data();
    info.cch = static_cast<UINT>(text.size());
    InsertMenuItemW(menu, position, TRUE, &info);
}

void TMenuItem::fill()
{
    // Nothing happens before a Win32 menu exists; Handle() fills it when it is made.
    if (!FHandle || ComponentState().Contains(csDestroying)) return;
    // RemoveMenu leaves the sub-menus alive: their items own them.
    while (GetMenuItemCount(FHandle) > 0) RemoveMenu(FHandle, 0, MF_BYPOSITION);
    // Positions count only visible items, so hidden ones leave no gap: with three items and the
    // middle one hidden, the third goes in at position 1.
    UINT position = 0;
    for (TMenuItem* item : FItems)
        if (item->FVisible) insertEntry(FHandle, position++, item);
}

void TMenuItem::rebuild()
{
    if (ComponentState().Contains(csDestroying)) return;
    fill();
    // The menu learns of the change, and whether this item had a Win32 menu to refill.
    if (TMenu* menu = GetParentMenu()) menu->MenuChanged(this, FHandle != nullptr);
}

void TMenuItem::Click()
{
    // A disabled item ignores clicks entirely.
    if (!FEnabled) return;
    // AutoCheck flips the check mark before OnClick runs, so the handler sees the new state.
    if (FAutoCheck) SetChecked(!FChecked);
    if (OnClick) OnClick(this);
}

void TMenuItem::MeasureItem(TCanvas* canvas, int& width, int& height)
{
    TMenu* menu = GetParentMenu();
    // Entries directly on a menu bar have no glyph column and no shortcut text.
    bool topLevel = FParent && !FParent->FParent && menu && menu->IsMenuBar();
    TCustomImageList* images = GetImageList();
    int glyphWidth = images ? images->Width() : 16;
    int glyphHeight = images ? images->Height() : 16;
    if (IsLine()) {
        width = 10;
        height = 5;
    } else {
        std::wstring text = stripAccel(FCaption);
        SIZE extent = canvas->TextExtent(text.empty() ? L" " : text);
        // Example with no image list and a caption 30 by 13: the height is max(13 + 4, 16 + 3) =
        // 19 and the width 30 + 16 + 10 = 56.
        height = std::max(static_cast<int>(extent.cy) + 4, topLevel ? 0 : glyphHeight + 3);
        width = extent.cx + (topLevel ? 4 : glyphWidth + 10);
        // The shortcut text adds its width plus 15 to leave room after the tab.
        if (FShortCut != scNone && !topLevel) width += canvas->TextWidth(ShortCutToText(FShortCut)) + 15;
    }
    // OnMeasureItem gets the computed size and may change it.
    if (OnMeasureItem) OnMeasureItem(this, canvas, width, height);
}

// OnAdvancedDrawItem wins over OnDrawItem, which wins over the default drawing; only one of them
// runs.
void TMenuItem::AdvancedDrawItem(TCanvas* canvas, const RECT& rect, TOwnerDrawState state, bool topLevel)
{
    if (OnAdvancedDrawItem) {
        OnAdvancedDrawItem(this, canvas, rect, state);
        return;
    }
    if (OnDrawItem) {
        OnDrawItem(this, canvas, rect, state.Contains(odSelected));
        return;
    }
    DefaultDrawItem(canvas, rect, state, topLevel);
}

// Builds the state from `selected` and the item's own Enabled and Checked, then draws as an entry
// that is not on a bar.
void TMenuItem::DrawItem(TCanvas* canvas, const RECT& rect, bool selected)
{
    TOwnerDrawState state;
    if (selected) state.Include(odSelected);
    if (!FEnabled) state.Include(odDisabled);
    if (FChecked) state.Include(odChecked);
    AdvancedDrawItem(canvas, rect, state, false);
}

void TMenuItem::DefaultDrawItem(TCanvas* canvas, const RECT& rect, TOwnerDrawState state, bool topLevel)
{
    // Separators are never drawn highlighted.
    bool selected = state.Contains(odSelected) && !IsLine();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(selected ? clHighlight : clMenu);
    canvas->FillRect(rect);
    HDC dc = canvas->Handle();
    if (IsLine()) {
        RECT line = rect;
        // The etched line sits near the vertical middle: a 5-pixel-high rectangle puts it 1 pixel
        // below the top.
        line.top += (rect.bottom - rect.top) / 2 - 1;
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    TCustomImageList* images = GetImageList();
    int glyphWidth = topLevel ? 0 : (images ? images->Width() : 16);
    if (!topLevel) {
        int glyphHeight = images ? images->Height() : 16;
        int x = rect.left + 2;
        int y = rect.top + (rect.bottom - rect.top - glyphHeight) / 2;
        // An image from the list, when its index is valid, takes the place of the check mark.
        if (images && FImageIndex >= 0 && FImageIndex < images->Count()) {
            images->Draw(canvas, x, y, FImageIndex, FEnabled);
        } else if (FChecked) {
            RECT box{x, y, x + glyphWidth, y + glyphHeight};
            // The system's check mark (or dot) in the text colour.
            COLORREF oldText = SetTextColor(dc, ColorToRGB(selected ? clHighlightText : clMenuText));
            DrawFrameControl(dc, &box, DFC_MENU, FRadioItem ? DFCS_MENUBULLET : DFCS_MENUCHECK);
            SetTextColor(dc, oldText);
        }
    }
    TColor colour = !FEnabled ? clGrayText : (selected ? clHighlightText : clMenuText);
    RECT textRect = rect;
    // Text starts after the glyph column, or 2 pixels in on a bar.
    textRect.left += topLevel ? 2 : glyphWidth + 8;
    textRect.right -= 6;
    SelectGuard font(dc, canvas->Font()->Handle());
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldText = SetTextColor(dc, ColorToRGB(colour));
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | (topLevel ? DT_CENTER : DT_LEFT);
    // odNoAccel hides the underlined accelerator letter.
    if (state.Contains(odNoAccel)) flags |= DT_HIDEPREFIX;
    DrawTextW(dc, FCaption.c_str(), static_cast<int>(FCaption.size()), &textRect, flags);
    if (FShortCut != scNone && !topLevel) {
        std::wstring shortcut = ShortCutToText(FShortCut);
        // Drawn in the same rectangle as the caption but aligned right; DT_NOPREFIX shows any '&'
        // as it is.
        DrawTextW(dc, shortcut.c_str(), static_cast<int>(shortcut.size()), &textRect,
                  DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
    SetTextColor(dc, oldText);
    SetBkMode(dc, oldMode);
}

// --- TMenu ----------------------------------------------------------------------------------

const TClassInfo& TMenu::StaticClass()
{
    static const TClassInfo info = TClassInfo("TMenu", &TComponent::StaticClass());
    return info;
}

namespace {

// Published by both menu classes.
template <class M>
std::vector<TPropInfo> menuProps()
{
    return {
        PropEnum<&M::BiDiMode, &M::SetBiDiMode>("BiDiMode", BiDiModeInfo),
        PropObj<&M::Images, &M::SetImages>("Images"),
        PropObj<&M::Items>("Items"),
        PropBool<&M::OwnerDraw, &M::SetOwnerDraw>("OwnerDraw"),
        PropEvent<&M::OnChange>("OnChange"),
    };
}

}  // namespace

// The root item has no owner; its FMenu link is what GetParentMenu finds at the top of every tree.
TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(nullptr)) { FItems->FMenu = this; }

TMenu::~TMenu() = default;

// Used when a menu-wide setting changes how entries are inserted (owner drawing, images, reading
// order).
void TMenu::refillAll()
{
    // Every entry may change its type: all Win32 menus of the tree are filled again.
    std::function<void(TMenuItem*)> refill = [&](TMenuItem* item) {
        // Children are filled before their parent, so existing sub-menus are refilled before the
        // parent inserts them again.
        for (TMenuItem* child : item->FItems) refill(child);
        item->fill();
    };
    refill(FItems.get());
    MenuChanged(FItems.get(), FItems->FHandle != nullptr);
}

void TMenu::SetOwnerDraw(bool value)
{
    if (value == FOwnerDraw) return;
    FOwnerDraw = value;
    refillAll();
}

void TMenu::SetImages(TCustomImageList* value)
{
    if (value == FImages) return;
    // The free notification makes Notification clear the pointer if the image list is freed first.
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = value;
    if (FImages) FImages->FreeNotification(this);
    refillAll();
}

void TMenu::SetBiDiMode(TBiDiMode value)
{
    if (value == FBiDiMode) return;
    FBiDiMode = value;
    refillAll();
}

void TMenu::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // A freed image list is forgotten, and the entries are refilled without images unless the menu
    // is being destroyed.
    if (operation == opRemove && component == FImages) {
        FImages = nullptr;
        if (!ComponentState().Contains(csDestroying)) refillAll();
    }
}

void TMenu::MenuChanged(TMenuItem*, bool)
{
    // OnChange fires for every change except while loading or destroying.
    if (OnChange && !ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying)) OnChange(this);
}

TMenuItem* TMenu::FindItem(UINT value, TFindItemKind kind) const
{
    // Searches depth first: each child is tested before its own children, in menu order, and the
    // first match wins.
    std::function<TMenuItem*(TMenuItem*)> search = [&](TMenuItem* item) -> TMenuItem* {
        for (TMenuItem* child : item->FItems) {
            switch (kind) {
            case fkCommand:
                if (child->FCommand == value) return child;
                break;
            case fkHandle:
                // Menu handles are 32-bit values on every Windows.
                if (child->FHandle && static_cast<UINT>(reinterpret_cast<UINT_PTR>(child->FHandle)) == value)
                    return child;
                break;
            case fkShortCut:
                // Items without a shortcut never match, even when scNone is asked for.
                if (child->FShortCut != scNone && child->FShortCut == value) return child;
                break;
            }
            if (TMenuItem* found = search(child)) return found;
        }
        return nullptr;
    };
    return search(FItems.get());
}

bool TMenu::DispatchCommand(WORD command)
{
    TMenuItem* item = FindItem(command, fkCommand);
    if (!item) return false;
    item->Click();
    return true;
}

// The menu's root handle is claimed without a click; a sub-menu's handle clicks its item, so
// OnClick can update the entries before they show.
bool TMenu::DispatchPopup(HMENU menu)
{
    if (FItems->FHandle == menu) return true;
    TMenuItem* item = FindItem(static_cast<UINT>(reinterpret_cast<UINT_PTR>(menu)), fkHandle);
    if (!item) return false;
    item->Click();
    return true;
}

bool TMenu::IsShortCut(WORD key, TShiftState shift)
{
    // Only Shift, Ctrl and Alt are kept from the shift state, so mouse-button states do not spoil
    // the match.
    TShortCut wanted = ShortCut(key, shift * TShiftState{ssShift, ssCtrl, ssAlt});
    if (wanted == scNone) return false;
    TMenuItem* item = FindItem(wanted, fkShortCut);
    // Only the first item found with this shortcut is tried; if it is disabled or hidden the key
    // is not handled.
    if (!item || !item->Enabled() || !item->Visible()) return false;
    item->Click();
    return true;
}

bool TMenu::DispatchMeasureItem(MEASUREITEMSTRUCT& measure)
{
    TMenuItem* item = FindItem(measure.itemID, fkCommand);
    if (!item) return false;
    // Measuring has no device context of its own, so a screen context with the menu font stands in
    // for the canvas.
    WindowDc screen;
    TCanvas canvas;
    int width = static_cast<int>(measure.itemWidth);
    int height = static_cast<int>(measure.itemHeight);
    {
        // The binding is scoped so the canvas lets go of the screen context before the results are
        // written back.
        CanvasBinding binding(canvas, screen.get());
        canvas.SetFont(Screen->MenuFont());
        item->MeasureItem(&canvas, width, height);
    }
    // Negative sizes from the item or OnMeasureItem become 0.
    measure.itemWidth = static_cast<UINT>(std::max(width, 0));
    measure.itemHeight = static_cast<UINT>(std::max(height, 0));
    return true;
}

bool TMenu::DispatchDrawItem(const DRAWITEMSTRUCT& draw)
{
    TMenuItem* item = FindItem(draw.itemID, fkCommand);
    if (!item) return false;
    // The device context's state is saved here and restored when `saved` goes out of scope, after
    // all drawing.
    SavedDc saved(draw.hDC);
    TCanvas canvas;
    CanvasBinding binding(canvas, draw.hDC);
    canvas.SetFont(Screen->MenuFont());
    // Only entries directly under the root of a menu bar are drawn as top-level.
    bool topLevel = IsMenuBar() && item->FParent == FItems.get();
    item->AdvancedDrawItem(&canvas, draw.rcItem, OwnerDrawStateFromItemState(draw.itemState), topLevel);
    return true;
}

// --- TMainMenu ------------------------------------------------------------------------------

const TClassInfo& TMainMenu::StaticClass()
{
    // The shared menu properties come first, then AutoMerge.
    static const std::vector<TPropInfo> props = [] {
        auto list = menuProps<TMainMenu>();
        list.push_back(PropBool<&TMainMenu::AutoMerge, &TMainMenu::SetAutoMerge>("AutoMerge"));
        return list;
    }();
    static const TClassInfo info = TClassInfo("TMainMenu", &TMenu::StaticClass()).WithProps(props).WithFactory<TMainMenu>();
    return info;
}

void TMainMenu::MenuChanged(TMenuItem* source, bool rebuilt)
{
    TMenu::MenuChanged(source, rebuilt);
    // Changes made while loading or destroying do not put the bar up again.
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    // The form showing this menu bar puts it up again (and a skin rebuilds its bar).
    auto* form = dynamic_cast<TCustomForm*>(Owner());
    // Only a form that owns this menu, shows it and has a window is told.
    if (form && form->Menu() == this && form->HandleAllocated()) form->Perform(CM_MENUCHANGED, 0, 0);
}

// --- TPopupMenu -----------------------------------------------------------------------------

const TClassInfo& TPopupMenu::StaticClass()
{
    static const std::vector<TPropInfo> props = [] {
        auto list = menuProps<TPopupMenu>();
        list.insert(list.end(), {
            PropEnum<&TPopupMenu::Alignment, &TPopupMenu::SetAlignment>("Alignment", PopupAlignmentInfo),
            PropBool<&TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup>("AutoPopup"),
            PropEvent<&TPopupMenu::OnPopup>("OnPopup"),
        });
        return list;
    }();
    static const TClassInfo info = TClassInfo("TPopupMenu", &TMenu::StaticClass()).WithProps(props).WithFactory<TPopupMenu>();
    return info;
}

// Registers the popup so the popup list window can hand it messages.
TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) { livePopups().push_back(this); }

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::BeforeDestruction()
{
    auto& popups = livePopups();
    // Unregistered before the base teardown, so popupListProc never reaches a popup that is going
    // away.
    popups.erase(std::remove(popups.begin(), popups.end(), this), popups.end());
    TMenu::BeforeDestruction();
}

HWND TPopupMenu::PopupListWindow()
{
    // Registered and created once, on the first call, and shared by every popup menu as the owner
    // of its tracking.
    static HWND window = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &popupListProc;
        windowClass.hInstance = MainInstance();
        windowClass.lpszClassName = L"TPopupList";
        // A class already registered is not an error, so registration can be attempted more than
        // once.
        if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            RaiseLastOSError("RegisterClassExW");
        // A hidden top-level window: menus need an owner that is not a message-only window.
        HWND created = CreateWindowExW(WS_EX_TOOLWINDOW, L"TPopupList", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                       MainInstance(), nullptr);
        if (!created) RaiseLastOSError("CreateWindowExW");
        return created;
    }();
    return window;
}

void TPopupMenu::Popup(int x, int y)
{
    // The point is kept before OnPopup runs.
    FPopupPoint = POINT{x, y};
    // OnPopup runs before Handle(), so entries it changes are part of the menu shown.
    if (OnPopup) OnPopup(this);
    // TPM_RIGHTBUTTON lets the right mouse button pick entries as well.
    UINT flags = TPM_RIGHTBUTTON;
    switch (FAlignment) {
    case paRight: flags |= TPM_RIGHTALIGN; break;
    case paCenter: flags |= TPM_CENTERALIGN; break;
    default: flags |= TPM_LEFTALIGN; break;
    }
    if (IsRightToLeft()) flags |= TPM_LAYOUTRTL;
    // Commands, drawing and sub-menu messages of the shown menu go to the popup list window, where
    // popupListProc routes them to the live popups.
    TrackPopupMenu(Handle(), flags, x, y, 0, PopupListWindow(), nullptr);
}

}  // namespace toolkit
