// TCustomListBox and TListBox.
#include "toolkit/list_box.h"

#include <algorithm>

#include "toolkit/exceptions.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

// Listed in TListBoxStyle's order, so each name's position is its enum value; ListBoxStyleInfo
// maps the stored Style property through it.
constexpr const char* kListBoxStyleNames[] = {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable"};

}  // namespace

const TEnumInfo ListBoxStyleInfo{"TListBoxStyle", kListBoxStyleNames};

// Builds a property list in the order `names` gives, so one call can mix inherited and list-box
// properties.
std::vector<TPropInfo> ListBoxPublishable(std::initializer_list<const char*> names)
{
    // Built once on the first call and shared by every later call; each picked entry is copied
    // into the result.
    static const TPropInfo candidates[] = {
        PropEnum<&TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle>("BorderStyle", BorderStyleInfo),
        PropBool<&TCustomListBox::Ctl3D, &TCustomListBox::SetCtl3D>("Ctl3D"),
        PropBool<&TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect>("ExtendedSelect"),
        PropBool<&TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight>("IntegralHeight"),
        PropInt<&TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight>("ItemHeight"),
        PropInt<&TCustomListBox::ItemIndex, &TCustomListBox::SetItemIndex>("ItemIndex"),
        PropObj<&TCustomListBox::Items, &TCustomListBox::SetItems>("Items"),
        PropBool<&TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect>("MultiSelect"),
        PropBool<&TCustomListBox::Sorted, &TCustomListBox::SetSorted>("Sorted"),
        PropEnum<&TCustomListBox::Style, &TCustomListBox::SetStyle>("Style", ListBoxStyleInfo),
        PropInt<&TCustomListBox::TopIndex, &TCustomListBox::SetTopIndex>("TopIndex"),
        PropEvent<&TCustomListBox::OnDrawItem>("OnDrawItem"),
    };
    std::vector<TPropInfo> picked;
    for (const char* name : names) {
        // Names are matched case-insensitively, so "itemheight" finds the ItemHeight entry.
        auto it = std::find_if(std::begin(candidates), std::end(candidates),
                               [name](const TPropInfo& p) { return sameText(p.Name, name); });
        // A name the list box does not define is passed alone to TWinControl::Publishable, and the
        // first entry it returns is used.
        if (it != std::end(candidates))
            picked.push_back(*it);
        else
            picked.push_back(TWinControl::Publishable({name}).front());
    }
    return picked;
}

const TClassInfo& TCustomListBox::StaticClass()
{
    // Registers no properties and no factory; only TListBox below publishes properties and can be
    // created by class name.
    static const TClassInfo info = TClassInfo("TCustomListBox", &TWinControl::StaticClass());
    return info;
}

const TClassInfo& TListBox::StaticClass()
{
    // Built on the first call. For example "OnDrawItem" comes from the list box's own candidates,
    // while "Align" and "OnClick" come from TWinControl.
    static const std::vector<TPropInfo> props = ListBoxPublishable(
        {"Align", "BiDiMode", "BorderStyle", "Color", "Ctl3D", "Enabled", "ExtendedSelect", "Font", "IntegralHeight",
         "ItemHeight", "Items", "MultiSelect", "ParentBiDiMode", "ParentColor", "ParentFont", "ParentShowHint",
         "ShowHint", "Sorted", "Style", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick", "OnDrawItem",
         "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
    static const TClassInfo info = TClassInfo("TListBox", &TCustomListBox::StaticClass()).WithProps(props).WithFactory<TListBox>();
    return info;
}

// FItems gets this control as its host, so every change to Items calls back into ItemInserted,
// ItemDeleted, ItemsReset and ItemsUpdating below.
TCustomListBox::TCustomListBox(TComponent* owner)
    : TWinControl(owner), FItems(std::make_unique<TItemStrings>(static_cast<TItemStrings::Host&>(*this))), FCanvas(std::make_unique<TControlCanvas>(this))
{
    // The system list captures the mouse and reports clicks and double clicks itself.
    FControlStyle = {csSetCaption, csOpaque};
    // The default size is written to the fields directly, before any window exists.
    setBoundsFields(0, 0, 121, 97);
    SetTabStop(true);
    // Its own window colour, not the parent's (clWindow is also the colour a control starts
    // with, so setting it alone would leave the control following its parent).
    SetColor(clWindow);
    SetParentColor(false);
}

TCustomListBox::~TCustomListBox() = default;

void TCustomListBox::CreateParams(TCreateParams& params)
{
    // The base parameters come first; the lines below only add or clear bits on them.
    TWinControl::CreateParams(params);
    CreateSubClass(params, L"LISTBOX");
    // LBS_NOTIFY makes the system send LBN_SELCHANGE and LBN_DBLCLK, which Dispatch turns into
    // Change, Click and DblClick.
    params.Style |= WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_USETABSTOPS;
    if (FMultiSelect) params.Style |= FExtendedSelect ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
    if (!FIntegralHeight) params.Style |= LBS_NOINTEGRALHEIGHT;
    // The owner-drawn styles still keep the strings in the window (LBS_HASSTRINGS), and DrawItem
    // draws each entry from Items.
    if (FStyle == lbOwnerDrawFixed) params.Style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    if (FStyle == lbOwnerDrawVariable) params.Style |= LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS;
    // Scroll bars appear only when needed (the system hides a bar with nothing to scroll).
    params.Style &= ~static_cast<DWORD>(WS_HSCROLL);
    // A single border is a sunken client edge with Ctl3D and a flat line without it; bsNone adds
    // neither.
    if (FBorderStyle == bsSingle) {
        if (FCtl3D)
            params.ExStyle |= WS_EX_CLIENTEDGE;
        else
            params.Style |= WS_BORDER;
    }
}

// Makes the window's entries match Items: everything is cleared, then each string is inserted at
// its own position, in order.
void TCustomListBox::fillWindow()
{
    SendMessageW(FHandle, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < FItems->Count(); ++i) {
        // The wide copy lives until SendMessageW returns, which is as long as the window needs the
        // pointer.
        std::wstring text = toWide(FItems->Strings(i));
        SendMessageW(FHandle, LB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void TCustomListBox::CreateWnd()
{
    // The window must exist before any LB_ message below can be sent.
    TWinControl::CreateWnd();
    // Only owner-drawn lists use the stored height; a standard list keeps the height the system
    // gives it, which ItemHeight reads back.
    if (FStyle != lbStandard) SendMessageW(FHandle, LB_SETITEMHEIGHT, 0, FItemHeight);
    // Entries go in before the selection is restored, because LB_SETSEL and LB_SETCURSEL name
    // entries by position.
    fillWindow();
    if (FMultiSelect) {
        // Items may have grown while there was no window, and the new entries start unselected:
        // three saved flags and five items give two more false flags.
        FSelected.resize(static_cast<std::size_t>(FItems->Count()), false);
        for (int i = 0; i < FItems->Count(); ++i)
            if (FSelected[static_cast<std::size_t>(i)]) SendMessageW(FHandle, LB_SETSEL, TRUE, i);
        // With MultiSelect the current entry is the caret, and it is set without scrolling
        // (FALSE).
        if (FItemIndex >= 0) SendMessageW(FHandle, LB_SETCARETINDEX, static_cast<WPARAM>(FItemIndex), FALSE);
    } else {
        // A stored -1 becomes a very large WPARAM, which the list box takes as no selection.
        SendMessageW(FHandle, LB_SETCURSEL, static_cast<WPARAM>(FItemIndex), 0);
    }
    // Restores the scroll position saved by DestroyWnd or set by SetTopIndex.
    SendMessageW(FHandle, LB_SETTOPINDEX, static_cast<WPARAM>(FTopIndex), 0);
}

void TCustomListBox::DestroyWnd()
{
    // Only a live window has state to save. The saved selection, current entry and top entry let
    // CreateWnd rebuild the same view when RecreateWnd replaces the window.
    if (FHandle) {
        int count = FItems->Count();
        FSelected.assign(static_cast<std::size_t>(count), false);
        for (int i = 0; i < count; ++i)
            FSelected[static_cast<std::size_t>(i)] = SendMessageW(FHandle, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0;
        // Read through ItemIndex while the window still exists, so the caret or current selection
        // is what gets kept.
        FItemIndex = ItemIndex();
        FTopIndex = static_cast<int>(SendMessageW(FHandle, LB_GETTOPINDEX, 0, 0));
    }
    // The base class runs last, after the window has been read.
    TWinControl::DestroyWnd();
}

void TCustomListBox::Loaded()
{
    TWinControl::Loaded();
    // While loading, SetItemIndex only stored the value, because Items may be read after
    // ItemIndex. The pending value is taken out and set again now, so it is checked against the
    // loaded items: a stored 2 with five items selects the third entry, and with one item it
    // becomes -1.
    int pending = std::exchange(FItemIndex, -1);
    if (pending >= 0) SetItemIndex(pending);
}

void TCustomListBox::checkIndex(int index) const
{
    // Used by Selected and SetSelected; an index equal to Count is already out of range.
    if (index < 0 || index >= FItems->Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

int TCustomListBox::ItemIndex()
{
    // Without a window, or while loading, the stored value is the answer.
    if (!FHandle || ComponentState().Contains(csLoading)) return FItemIndex;
    // An empty list has no current entry, whatever the window reports.
    if (FItems->Count() == 0) return -1;
    // With MultiSelect the current entry is the focused one (the caret), not necessarily a
    // selected one.
    UINT msg = FMultiSelect ? LB_GETCARETINDEX : LB_GETCURSEL;
    int index = static_cast<int>(SendMessageW(FHandle, msg, 0, 0));
    // Any negative reply from the window is reported as -1.
    return index < 0 ? -1 : index;
}

void TCustomListBox::SetItemIndex(int value)
{
    // While loading the value is stored unchecked; Loaded applies it once Items is complete.
    if (ComponentState().Contains(csLoading)) {
        FItemIndex = value;
        return;
    }
    // Any value outside the items clears the current entry: with 4 items, both 4 and -2 become -1.
    if (value < 0 || value >= FItems->Count()) value = -1;
    FItemIndex = value;
    if (FHandle) {
        if (FMultiSelect)
            SendMessageW(FHandle, LB_SETCARETINDEX, static_cast<WPARAM>(value), FALSE);
        else
            SendMessageW(FHandle, LB_SETCURSEL, static_cast<WPARAM>(value), 0);
    }
}

bool TCustomListBox::Selected(int index)
{
    checkIndex(index);
    // With a window the system's own flag is the answer, in either selection mode.
    if (FHandle) return SendMessageW(FHandle, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
    // Without a window and without MultiSelect, only the current entry counts as selected.
    if (!FMultiSelect) return index == FItemIndex;
    // FSelected may be shorter than Items; flags past its end read as unselected.
    return static_cast<std::size_t>(index) < FSelected.size() && FSelected[static_cast<std::size_t>(index)];
}

void TCustomListBox::SetSelected(int index, bool value)
{
    checkIndex(index);
    if (FMultiSelect) {
        if (FHandle) {
            SendMessageW(FHandle, LB_SETSEL, value ? TRUE : FALSE, index);
            return;
        }
        // FSelected is grown to the item count first so that the index falls inside it.
        FSelected.resize(static_cast<std::size_t>(FItems->Count()), false);
        FSelected[static_cast<std::size_t>(index)] = value;
        return;
    }
    // In single selection, selecting an entry makes it current; clearing an entry only has an
    // effect when it is the current one.
    if (value)
        SetItemIndex(index);
    else if (ItemIndex() == index)
        SetItemIndex(-1);
}

int TCustomListBox::SelCount()
{
    // Single selection has at most one selected entry, the current one.
    if (!FMultiSelect) return ItemIndex() >= 0 ? 1 : 0;
    if (FHandle) return static_cast<int>(SendMessageW(FHandle, LB_GETSELCOUNT, 0, 0));
    return static_cast<int>(std::count(FSelected.begin(), FSelected.end(), true));
}

void TCustomListBox::ClearSelection()
{
    if (!FMultiSelect) {
        SetItemIndex(-1);
        return;
    }
    // Index -1 with LB_SETSEL applies the change to every entry.
    if (FHandle)
        SendMessageW(FHandle, LB_SETSEL, FALSE, -1);
    else
        FSelected.assign(static_cast<std::size_t>(FItems->Count()), false);
}

void TCustomListBox::SelectAll()
{
    // Only a multi-select list can select more than one entry, so single selection ignores this
    // call.
    if (!FMultiSelect) return;
    if (FHandle)
        SendMessageW(FHandle, LB_SETSEL, TRUE, -1);
    else
        FSelected.assign(static_cast<std::size_t>(FItems->Count()), true);
}

void TCustomListBox::SetMultiSelect(bool value)
{
    if (value == FMultiSelect) return;
    if (FHandle) DestroyHandle();  // keeps the selection in FSelected / FItemIndex
    FMultiSelect = value;
    // Switching to MultiSelect turns the current entry into the only set flag: with FItemIndex 2
    // the flags become false, false, true, then false for the rest.
    if (value) {
        FSelected.assign(static_cast<std::size_t>(FItems->Count()), false);
        if (FItemIndex >= 0) FSelected[static_cast<std::size_t>(FItemIndex)] = true;
    }
    UpdateShowing();
}

void TCustomListBox::SetExtendedSelect(bool value)
{
    if (value == FExtendedSelect) return;
    FExtendedSelect = value;
    // Style bits are read only in CreateParams, so a new window is needed for the change to show;
    // the same holds for Style, IntegralHeight, BorderStyle and Ctl3D below.
    RecreateWnd();
}

void TCustomListBox::SetStyle(TListBoxStyle value)
{
    if (value == FStyle) return;
    FStyle = value;
    RecreateWnd();
}

int TCustomListBox::ItemHeight()
{
    // A standard list reports the height the system uses. An owner-drawn list, a list without a
    // window, or a window reply of 0 or less gives the stored height.
    if (FHandle && FStyle == lbStandard) {
        auto height = static_cast<int>(SendMessageW(FHandle, LB_GETITEMHEIGHT, 0, 0));
        if (height > 0) return height;
    }
    return FItemHeight;
}

void TCustomListBox::SetItemHeight(int value)
{
    // Zero and negative heights are ignored.
    if (value <= 0) return;
    FItemHeight = value;
    // Only owner-drawn lists use the stored height, and only when the window is made, so only they
    // need a new window.
    if (FHandle && FStyle != lbStandard) RecreateWnd();
}

int TCustomListBox::TopIndex()
{
    if (FHandle) return static_cast<int>(SendMessageW(FHandle, LB_GETTOPINDEX, 0, 0));
    return FTopIndex;
}

void TCustomListBox::SetTopIndex(int value)
{
    // Negative values are stored as 0.
    FTopIndex = std::max(value, 0);
    if (FHandle) SendMessageW(FHandle, LB_SETTOPINDEX, static_cast<WPARAM>(FTopIndex), 0);
}

void TCustomListBox::SetIntegralHeight(bool value)
{
    if (value == FIntegralHeight) return;
    FIntegralHeight = value;
    RecreateWnd();
}

void TCustomListBox::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    RecreateWnd();
}

void TCustomListBox::SetCtl3D(bool value)
{
    if (value == FCtl3D) return;
    FCtl3D = value;
    RecreateWnd();
}

int TCustomListBox::ItemAtPos(POINT point, bool existing)
{
    if (!FHandle) return -1;
    RECT client = ClientRect();
    // Points outside the client area never name an entry.
    if (!PtInRect(&client, point)) return -1;
    LRESULT hit = SendMessageW(FHandle, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // The low word of the reply is the entry index and the high word is a flag; a non-zero flag or
    // an index past the end sends the point to the case below.
    int index = LOWORD(hit);
    if (HIWORD(hit) != 0 || index >= FItems->Count()) {
        if (existing) return -1;
        // Below the last entry (LB_ITEMFROMPOINT names the nearest one then).
        RECT last = ItemRect(FItems->Count() - 1);
        // An empty list gives 0 (Count); ItemRect(-1) then returns an all-zero rectangle. With
        // three entries whose last one ends at y 48, a point at y 60 gives 3.
        return FItems->Count() == 0 || point.y >= last.bottom ? FItems->Count() : -1;
    }
    return index;
}

RECT TCustomListBox::ItemRect(int index)
{
    RECT rect{0, 0, 0, 0};
    // Without a window, or for a negative index, the rectangle stays all zero.
    if (FHandle && index >= 0) SendMessageW(FHandle, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

void TCustomListBox::ItemInserted(int index)
{
    // With a window the system list shifts its own selection and indices, so only the new string
    // is passed on.
    if (FHandle) {
        std::wstring text = toWide(FItems->Strings(index));
        SendMessageW(FHandle, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
        return;
    }
    // Without a window the saved state shifts: a false flag opens the new slot when FSelected
    // reaches that far, and a current entry at or after the insert point moves down, so FItemIndex
    // 3 with an insert at 1 becomes 4.
    if (FSelected.size() >= static_cast<std::size_t>(index)) FSelected.insert(FSelected.begin() + index, false);
    // While loading, the stored index refers to the finished list and is left alone.
    if (!ComponentState().Contains(csLoading) && FItemIndex >= index) ++FItemIndex;
}

void TCustomListBox::ItemDeleted(int index)
{
    if (FHandle) {
        SendMessageW(FHandle, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
        return;
    }
    if (static_cast<std::size_t>(index) < FSelected.size()) FSelected.erase(FSelected.begin() + index);
    if (ComponentState().Contains(csLoading)) return;
    // Deleting the current entry clears it; deleting an earlier one moves it up, so FItemIndex 4
    // with a delete at 1 becomes 3.
    if (FItemIndex == index)
        FItemIndex = -1;
    else if (FItemIndex > index)
        --FItemIndex;
}

void TCustomListBox::ItemsReset()
{
    if (FHandle) {
        // After a reset the window is refilled from scratch, and its selection is not restored.
        fillWindow();
        return;
    }
    // Without a window every flag is cleared and sized to the new count.
    FSelected.assign(static_cast<std::size_t>(FItems->Count()), false);
    if (!ComponentState().Contains(csLoading)) FItemIndex = -1;
}

void TCustomListBox::ItemsUpdating(bool updating)
{
    if (!FHandle) return;
    // Redraw stays off while Items changes in a batch; when the batch ends, redraw is turned back
    // on and Invalidate repaints the whole list once.
    SendMessageW(FHandle, WM_SETREDRAW, updating ? FALSE : TRUE, 0);
    if (!updating) Invalidate();
}

void TCustomListBox::DrawItem(int index, const RECT& rect, TOwnerDrawState state)
{
    // OnDrawItem replaces the default drawing entirely.
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    DrawItemText(*FCanvas, rect, *FItems, index);
}

void TCustomListBox::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        switch (HIWORD(message.WParam)) {
        // A selection change from the window calls Change before Click, so descendants update
        // before OnClick runs.
        case LBN_SELCHANGE:
            Change();
            Click();
            return;
        case LBN_DBLCLK:
            DblClick();
            return;
        default:
            break;
        }
        break;
    case CN_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
        // Every entry is given the stored height, in the fixed and the variable owner-drawn style
        // alike.
        if (item) item->itemHeight = static_cast<UINT>(FItemHeight);
        message.Result = TRUE;
        return;
    }
    case CN_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
        if (!item) return;
        // Prepares the canvas with the control's font and colour; EndOwnerDrawItem below closes
        // what this opens.
        TOwnerDrawState state = BeginOwnerDrawItem(*FCanvas, *item, FFont.get(), FColor);
        // The item ID is -1 when there is no entry to draw, such as an empty list with focus, and
        // then only the background is filled.
        if (static_cast<INT>(item->itemID) >= 0)
            DrawItem(static_cast<int>(item->itemID), item->rcItem, state);
        else
            FCanvas->FillRect(item->rcItem);
        EndOwnerDrawItem(*FCanvas, *item, state);
        message.Result = TRUE;
        return;
    }
    default:
        break;
    }
    // Messages not handled above go on to the base class.
    TWinControl::Dispatch(message);
}

}  // namespace toolkit
