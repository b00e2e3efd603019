// TCustomComboBox and TComboBox.
#include "toolkit/combo_box.h"

#include <algorithm>
#include <cwchar>

#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

// These are the style names for the published Style property, read through ComboBoxStyleInfo.
constexpr const char* kComboBoxStyleNames[] = {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                                               "csOwnerDrawVariable"};

}  // namespace

const TEnumInfo ComboBoxStyleInfo{"TComboBoxStyle", kComboBoxStyleNames};

const TClassInfo& TCustomComboBox::StaticClass()
{
    static const TClassInfo info = TClassInfo("TCustomComboBox", &TWinControl::StaticClass());
    return info;
}

const TClassInfo& TComboBox::StaticClass()
{
    static const std::vector<TPropInfo> props = [] {
        // The inherited properties are published by name, and the combo box's own properties are
        // appended; the list is built once.
        auto list = TWinControl::Publishable({"BiDiMode", "Color", "Enabled", "Font", "ParentBiDiMode", "ParentColor",
                                              "ParentFont", "ParentShowHint", "ShowHint", "TabOrder", "TabStop",
                                              "Text", "Visible", "OnClick", "OnDblClick", "OnEnter", "OnExit",
                                              "OnKeyDown", "OnKeyPress", "OnKeyUp"});
        list.insert(list.end(), {
            PropBool<&TComboBox::Ctl3D, &TComboBox::SetCtl3D>("Ctl3D"),
            PropInt<&TComboBox::DropDownCount, &TComboBox::SetDropDownCount>("DropDownCount"),
            PropInt<&TComboBox::ItemHeight, &TComboBox::SetItemHeight>("ItemHeight"),
            PropInt<&TComboBox::ItemIndex, &TComboBox::SetItemIndex>("ItemIndex"),
            PropObj<&TComboBox::Items, &TComboBox::SetItems>("Items"),
            PropInt<&TComboBox::MaxLength, &TComboBox::SetMaxLength>("MaxLength"),
            PropBool<&TComboBox::Sorted, &TComboBox::SetSorted>("Sorted"),
            PropEnum<&TComboBox::Style, &TComboBox::SetStyle>("Style", ComboBoxStyleInfo),
            PropEvent<&TComboBox::OnChange>("OnChange"),
            PropEvent<&TComboBox::OnCloseUp>("OnCloseUp"),
            PropEvent<&TComboBox::OnDrawItem>("OnDrawItem"),
            PropEvent<&TComboBox::OnDropDown>("OnDropDown"),
            PropEvent<&TComboBox::OnSelect>("OnSelect"),
        });
        return list;
    }();
    static const TClassInfo info = TClassInfo("TComboBox", &TCustomComboBox::StaticClass()).WithProps(props).WithFactory<TComboBox>();
    return info;
}

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner), FItems(std::make_unique<TItemStrings>(static_cast<TItemStrings::Host&>(*this))), FCanvas(std::make_unique<TControlCanvas>(this))
{
    // The system combo box captures the mouse and reports choices itself.
    FControlStyle = {csSetCaption, csDoubleClicks, csFixedHeight};
    // A new control is 145 by 21; this sets the fields directly rather than going through
    // SetBounds.
    setBoundsFields(0, 0, 145, 21);
    SetTabStop(true);
    // Its own window colour, not the parent's (clWindow is also the colour a control starts
    // with, so setting it alone would leave the control following its parent).
    SetColor(clWindow);
    SetParentColor(false);
}

TCustomComboBox::~TCustomComboBox() = default;

void TCustomComboBox::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    CreateSubClass(params, L"COMBOBOX");
    params.Style |= WS_VSCROLL | CBS_AUTOHSCROLL;
    switch (FStyle) {
    case csDropDown: params.Style |= CBS_DROPDOWN; break;
    case csSimple: params.Style |= CBS_SIMPLE; break;
    case csDropDownList: params.Style |= CBS_DROPDOWNLIST; break;
    // The owner-draw styles are list-only styles, and CBS_HASSTRINGS keeps each entry's text in
    // the window.
    case csOwnerDrawFixed: params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS; break;
    case csOwnerDrawVariable: params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS; break;
    }
    // The window's height includes the dropped-down list; the system keeps the field's own.
    params.Height = FHeight + dropDownExtra();
    // Right-aligned edit text is requested only for the styles that have a separate drop-down
    // list.
    if (FStyle != csSimple && UseRightToLeftAlignment()) params.ExStyle |= WS_EX_RIGHT;
}

int TCustomComboBox::dropDownExtra()
{
    // The entry count is clamped to between 1 and DropDownCount. For example, 3 entries with
    // DropDownCount 8 and an item height of 16 give 16 × 3 + 2 = 50; with no entries, one row is
    // still reserved. csSimple adds nothing.
    if (FStyle == csSimple) return 0;
    int count = std::clamp(FItems->Count(), 1, std::max(FDropDownCount, 1));
    return ItemHeight() * count + 2;
}

void TCustomComboBox::fillWindow()
{
    // Rebuilds the window's list from FItems in order, converting each entry with toWide.
    SendMessageW(FHandle, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < FItems->Count(); ++i) {
        std::wstring text = toWide(FItems->Strings(i));
        SendMessageW(FHandle, CB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void TCustomComboBox::CreateWnd()
{
    // The text is copied before the window exists and set again at the end, because selecting -1
    // through CB_SETCURSEL clears the edit; this keeps typed text for edit styles with no
    // selection.
    std::wstring text = FText;
    TWinControl::CreateWnd();
    SendMessageW(FHandle, CB_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
    if (FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable)
        SendMessageW(FHandle, CB_SETITEMHEIGHT, 0, FItemHeight);
    fillWindow();
    SendMessageW(FHandle, CB_SETCURSEL, static_cast<WPARAM>(FItemIndex), 0);
    if (!IsListStyle() && FItemIndex < 0) SetWindowTextW(FHandle, text.c_str());
}

void TCustomComboBox::DestroyWnd()
{
    if (FHandle) {
        // The selection is read back before the window goes, so a recreated window (for example,
        // from SetStyle) selects the same entry; a negative result becomes -1.
        FItemIndex = static_cast<int>(SendMessageW(FHandle, CB_GETCURSEL, 0, 0));
        if (FItemIndex < 0) FItemIndex = -1;
    }
    TWinControl::DestroyWnd();
}

void TCustomComboBox::Loaded()
{
    TWinControl::Loaded();
    // ItemIndex may have come before Items in the layout.
    int pending = std::exchange(FItemIndex, -1);
    if (pending >= 0) SetItemIndex(pending);
}

std::wstring TCustomComboBox::currentItemText() const
{
    if (FItemIndex < 0 || FItemIndex >= FItems->Count()) return {};
    return toWide(FItems->Strings(FItemIndex));
}

int TCustomComboBox::ItemIndex()
{
    // The window is the authority once it exists; during loading the field holds the pending
    // layout value.
    if (FHandle && !ComponentState().Contains(csLoading)) return static_cast<int>(SendMessageW(FHandle, CB_GETCURSEL, 0, 0));
    return FItemIndex;
}

void TCustomComboBox::SetItemIndex(int value)
{
    if (ComponentState().Contains(csLoading)) {
        FItemIndex = value;
        return;
    }
    // Out-of-range values clear the selection. For example, with 3 entries, 5 becomes -1.
    if (value < 0 || value >= FItems->Count()) value = -1;
    FItemIndex = value;
    if (FHandle) {
        SendMessageW(FHandle, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
        return;
    }
    // Without a window the edit's text follows the choice as the system's would.
    if (!IsListStyle()) FText = currentItemText();
}

void TCustomComboBox::SetStyle(TComboBoxStyle value)
{
    if (value == FStyle) return;
    // The selection is captured from the old window before RecreateWnd destroys it; a list style
    // drops any free text.
    if (FHandle) FItemIndex = ItemIndex();
    FStyle = value;
    if (IsListStyle()) FText.clear();
    RecreateWnd();
}

void TCustomComboBox::SetDropDownCount(int value) { FDropDownCount = std::max(value, 1); }

int TCustomComboBox::ItemHeight()
{
    // The system-drawn styles ask the window for the height; owner-draw styles use FItemHeight;
    // otherwise the font's text height plus 2 is used.
    if (FHandle && FStyle != csOwnerDrawFixed && FStyle != csOwnerDrawVariable) {
        auto height = static_cast<int>(SendMessageW(FHandle, CB_GETITEMHEIGHT, 0, 0));
        if (height > 0) return height;
    }
    if (FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable) return FItemHeight;
    return FontTextHeight(FFont.get()) + 2;
}

void TCustomComboBox::SetItemHeight(int value)
{
    // Non-positive heights are ignored; the window is told only for the owner-draw styles, which
    // measure with this value.
    if (value <= 0) return;
    FItemHeight = value;
    if (FHandle && (FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable)) {
        SendMessageW(FHandle, CB_SETITEMHEIGHT, 0, value);
        Invalidate();
    }
}

void TCustomComboBox::SetMaxLength(int value)
{
    // Negative lengths become 0; the stored value is also sent when the window is created.
    FMaxLength = std::max(value, 0);
    if (FHandle) SendMessageW(FHandle, CB_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
}

bool TCustomComboBox::DroppedDown() { return FHandle && SendMessageW(FHandle, CB_GETDROPPEDSTATE, 0, 0) != 0; }

void TCustomComboBox::SetDroppedDown(bool value)
{
    // Handle() may create the window just to drop it down.
    if (FStyle != csSimple) SendMessageW(Handle(), CB_SHOWDROPDOWN, value ? TRUE : FALSE, 0);
}

void TCustomComboBox::SetBounds(int left, int top, int width, int height)
{
    // With a window, a drop-down style's real height includes the list, so the window is sized
    // directly with dropDownExtra added, and the base is bypassed.
    if (!FHandle || FStyle == csSimple) {
        TWinControl::SetBounds(left, top, width, height);
        return;
    }
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    SetWindowPos(FHandle, nullptr, left, top, std::max(width, 0), std::max(height, 0) + dropDownExtra(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (FAlign != alNone) RequestAlign();
}

void TCustomComboBox::ItemInserted(int index)
{
    if (FHandle) {
        std::wstring text = toWide(FItems->Strings(index));
        SendMessageW(FHandle, CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
    } else if (!ComponentState().Contains(csLoading) && FItemIndex >= index) {
        ++FItemIndex;
    }
}

void TCustomComboBox::ItemDeleted(int index)
{
    if (FHandle) {
        SendMessageW(FHandle, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    } else if (!ComponentState().Contains(csLoading)) {
        // Deleting the selected entry clears the selection; deleting an earlier entry shifts the
        // index down by one.
        if (FItemIndex == index)
            FItemIndex = -1;
        else if (FItemIndex > index)
            --FItemIndex;
    }
}

void TCustomComboBox::ItemsReset()
{
    if (FHandle) {
        fillWindow();
    } else if (!ComponentState().Contains(csLoading)) {
        FItemIndex = -1;
    }
}

void TCustomComboBox::ItemsUpdating(bool updating)
{
    if (!FHandle) return;
    // Redrawing is suspended during a batch of item changes and repainted once the batch ends.
    SendMessageW(FHandle, WM_SETREDRAW, updating ? FALSE : TRUE, 0);
    if (!updating) Invalidate();
}

void TCustomComboBox::Change()
{
    if (OnChange) OnChange(this);
}

void TCustomComboBox::Select()
{
    // With no OnSelect handler, a selection reports as OnChange instead.
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TCustomComboBox::DropDown()
{
    if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp()
{
    if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::DrawItem(int index, const RECT& rect, TOwnerDrawState state)
{
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    // Without a handler, the entry's text is drawn with the control's canvas.
    DrawItemText(*FCanvas, rect, *FItems, index);
}

void TCustomComboBox::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        switch (HIWORD(message.WParam)) {
        case CBN_SELCHANGE: {
            int index = ItemIndex();
            // The field is synced, and the edit text is set now so that Click and Select handlers
            // read the new entry through Text; Click runs before Select.
            FItemIndex = index;
            // The edit shows the new entry only after this notification; Text has it now.
            if (!IsListStyle() && index >= 0) SetWindowTextW(FHandle, currentItemText().c_str());
            Click();
            Select();
            return;
        }
        case CBN_EDITCHANGE: Change(); return;
        case CBN_DROPDOWN: {
            // OnDropDown runs first, so a handler can change Items before the list is sized to the
            // entries.
            DropDown();
            // The list is as long as the entries need, up to DropDownCount.
            SetWindowPos(FHandle, nullptr, 0, 0, FWidth, FHeight + dropDownExtra(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
            return;
        }
        case CBN_CLOSEUP: CloseUp(); return;
        case CBN_DBLCLK: DblClick(); return;
        default: break;
        }
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        // From the combo box's own edit and list: they take the control's colours.
        if (FHandle && GetParent(reinterpret_cast<HWND>(message.LParam)) == FHandle) {
            auto dc = reinterpret_cast<HDC>(message.WParam);
            SetTextColor(dc, ColorToRGB(FFont->Color()));
            SetBkColor(dc, ColorToRGB(FBrush->Color()));
            message.Result = reinterpret_cast<LRESULT>(FBrush->Handle());
            return;
        }
        break;
    case CN_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
        // Every entry is measured as FItemHeight, including those in the variable style.
        if (item) item->itemHeight = static_cast<UINT>(FItemHeight);
        message.Result = TRUE;
        return;
    }
    case CN_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
        if (!item) return;
        TOwnerDrawState state = BeginOwnerDrawItem(*FCanvas, *item, FFont.get(), FColor);
        // itemID goes through INT so that the unsigned value for "no entry" becomes -1.
        DrawItem(static_cast<int>(static_cast<INT>(item->itemID)), item->rcItem, state);
        EndOwnerDrawItem(*FCanvas, *item, state);
        message.Result = TRUE;
        return;
    }
    case WM_SETTEXT:
        // A list-only combo box has no text of its own: the text names the entry to choose.
        if (IsListStyle()) {
            std::wstring text = message.LParam ? reinterpret_cast<const wchar_t*>(message.LParam) : L"";
            int index = -1;
            // An exact wide-text match is tried first, then Items' own IndexOf; with no match, -1
            // clears the selection.
            for (int i = 0; i < FItems->Count() && index < 0; ++i)
                if (toWide(FItems->Strings(i)) == text) index = i;
            if (index < 0) index = FItems->IndexOf(toUtf8(text));
            SetItemIndex(index);
            message.Result = TRUE;
            return;
        }
        break;
    default:
        break;
    }
    TWinControl::Dispatch(message);
}

void TCustomComboBox::DefaultHandler(TMessage& message)
{
    // Without a window, a list style's text is the current entry's text.
    if (!FHandle && IsListStyle() && (message.Msg == WM_GETTEXT || message.Msg == WM_GETTEXTLENGTH)) {
        std::wstring text = currentItemText();
        if (message.Msg == WM_GETTEXTLENGTH) {
            message.Result = static_cast<LRESULT>(text.size());
            return;
        }
        auto* buffer = reinterpret_cast<wchar_t*>(message.LParam);
        std::size_t room = message.WParam;
        if (!buffer || room == 0) {
            message.Result = 0;
            return;
        }
        // The copy is cut to fit with a terminator. For example, "Apple" with room 4 gives "App"
        // and a result of 3.
        std::size_t count = std::min(text.size(), room - 1);
        std::wmemcpy(buffer, text.data(), count);
        buffer[count] = L'\0';
        message.Result = static_cast<LRESULT>(count);
        return;
    }
    TWinControl::DefaultHandler(message);
}

}  // namespace toolkit
