// TSpinEdit.
#include "toolkit/spin_edit.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "toolkit/streams.h"
#include "toolkit/typinfo.h"

namespace toolkit {

// Only these TWinControl properties are published by name, plus the four numeric ones. Value is
// read and written through the text, so a stored Value is kept within whatever limits are in force
// when it is set.
const TClassInfo& TSpinEdit::StaticClass()
{
    static const std::vector<TPropInfo> props = [] {
        auto list = TWinControl::Publishable({"Enabled", "Font", "ParentFont", "TabOrder", "TabStop", "Visible",
                                              "OnEnter", "OnExit"});
        list.insert(list.end(), {
            PropInt<&TSpinEdit::Increment, &TSpinEdit::SetIncrement>("Increment"),
            PropInt<&TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue>("MaxValue"),
            PropInt<&TSpinEdit::MinValue, &TSpinEdit::SetMinValue>("MinValue"),
            PropInt<&TSpinEdit::Value, &TSpinEdit::SetValue>("Value"),
        });
        return list;
    }();
    static const TClassInfo info = TClassInfo("TSpinEdit", &TCustomEdit::StaticClass()).WithProps(props).WithFactory<TSpinEdit>();
    return info;
}

TSpinEdit::TSpinEdit(TComponent* owner) : TCustomEdit(owner)
{
    // The control starts at 121 by 22 with the text "0", so Value reads 0 before anything is set.
    setBoundsFields(0, 0, 121, 22);
    SetText(L"0");
}

int TSpinEdit::checked(long long value) const
{
    // When both limits are 0 there are no limits, so only the int range applies. Otherwise a
    // MaxValue below MinValue collapses the range to MinValue: with Min 1 and Max 10, 42 becomes
    // 10; with Min 5 and Max 3, every value becomes 5.
    if (FMinValue == 0 && FMaxValue == 0) return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    return static_cast<int>(std::clamp<long long>(value, FMinValue, std::max(FMinValue, FMaxValue)));
}

int TSpinEdit::Value()
{
    std::wstring text = GetText();
    wchar_t* end = nullptr;
    // wcstoll reads an optional sign and the leading digits and stops at the first other
    // character, so "12abc" gives 12 and "abc" gives 0. Text out of range saturates before
    // checked() clamps it.
    long long value = std::wcstoll(text.c_str(), &end, 10);
    return checked(value);
}

void TSpinEdit::SetValue(int value) { SetText(std::to_wstring(checked(value))); }

void TSpinEdit::CreateWnd()
{
    TCustomEdit::CreateWnd();
    // The up-down window is a child of the edit's own window, so it can only be made after the
    // base has created that window. It has zero size until placeButton sizes it.
    FButton = CreateWindowExW(0, UPDOWN_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, FHandle, nullptr,
                              MainInstance(), nullptr);
    // The buttons only tell which way to step; they keep position 0 in the range -1..1, where
    // either arrow can always move (the system's default range runs backwards, from 100 to 0).
    SendMessageW(FButton, UDM_SETRANGE32, static_cast<WPARAM>(-1), 1);
    SendMessageW(FButton, UDM_SETPOS32, 0, 0);
    placeButton();
}

void TSpinEdit::DestroyWnd()
{
    // Only the handle is forgotten, so placeButton does nothing while no window exists; the child
    // window goes with the edit's window.
    FButton = nullptr;
    TCustomEdit::DestroyWnd();
}

void TSpinEdit::placeButton()
{
    if (!FButton) return;
    RECT client{};
    GetClientRect(FHandle, &client);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    MoveWindow(FButton, client.right - width, 0, width, client.bottom, TRUE);
    // The text stops short of the buttons.
    SendMessageW(FHandle, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, width + 1));
}

void TSpinEdit::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(message.LParam);
        if (header && header->hwndFrom == FButton && header->code == static_cast<UINT>(UDN_DELTAPOS)) {
            // The up arrow asks for +1.
            const auto* change = reinterpret_cast<NMUPDOWN*>(message.LParam);
            // The sum is done in long long, so a step past INT_MAX is clamped rather than
            // overflowing. For example, Value 9 with Increment 5 and limits 0 and 10 gives 10.
            SetValue(checked(static_cast<long long>(Value()) + (change->iDelta > 0 ? FIncrement : -static_cast<long long>(FIncrement))));
            message.Result = 1;  // the buttons keep no position of their own
            return;
        }
        break;
    }
    case WM_SIZE:
        TCustomEdit::Dispatch(message);
        placeButton();
        return;
    default:
        break;
    }
    TCustomEdit::Dispatch(message);
}

}  // namespace toolkit
