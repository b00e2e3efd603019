// TCustomUpDown and TUpDown.
#include "toolkit/up_down.h"

#include <algorithm>

#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

// Wraps the system up-down common control around the stored fields. The constructor sizes it like
// a pair of scroll-bar arrows, and CreateParams turns AlignButton, Orientation, ArrowKeys,
// Thousands and Wrap into creation styles. CreateWnd then sends Min, Max, Increment, Position and
// the associate to the new window. Setters for style-backed properties rebuild the window; range,
// step and position setters message a live window, or only store the field when there is none.
// Dispatch turns the reflected UDN_DELTAPOS into OnChanging and the following scroll notification
// into a Position refresh and OnClick, with FLastDelta carrying the step between the two.
constexpr const char* kAlignButtonNames[] = {"udLeft", "udRight"};
constexpr const char* kOrientationNames[] = {"udHorizontal", "udVertical"};

}  // namespace

// The name arrays list the names in the enums' declaration order: udLeft, udRight and
// udHorizontal, udVertical.
const TEnumInfo UDAlignButtonInfo{"TUDAlignButton", kAlignButtonNames};
const TEnumInfo UDOrientationInfo{"TUDOrientation", kOrientationNames};

const TClassInfo& TCustomUpDown::StaticClass()
{
    static const TClassInfo info = TClassInfo("TCustomUpDown", &TWinControl::StaticClass());
    return info;
}

const TClassInfo& TUpDown::StaticClass()
{
    // Built once, on the first call: the inherited names are taken from TWinControl::Publishable
    // (which falls back to TControl for names it lacks), then the up-down's own properties follow.
    static const std::vector<TPropInfo> props = [] {
        auto list = TWinControl::Publishable({"Enabled", "ParentShowHint", "ShowHint", "TabOrder", "TabStop",
                                              "Visible", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove",
                                              "OnMouseUp"});
        list.insert(list.end(), {
            PropEnum<&TUpDown::AlignButton, &TUpDown::SetAlignButton>("AlignButton", UDAlignButtonInfo),
            PropBool<&TUpDown::ArrowKeys, &TUpDown::SetArrowKeys>("ArrowKeys"),
            PropObj<&TUpDown::Associate, &TUpDown::SetAssociate>("Associate"),
            PropInt<&TUpDown::Increment, &TUpDown::SetIncrement>("Increment"),
            PropInt<&TUpDown::Max, &TUpDown::SetMax>("Max"),
            PropInt<&TUpDown::Min, &TUpDown::SetMin>("Min"),
            PropEnum<&TUpDown::Orientation, &TUpDown::SetOrientation>("Orientation", UDOrientationInfo),
            PropInt<&TUpDown::Position, &TUpDown::SetPosition>("Position"),
            PropBool<&TUpDown::Thousands, &TUpDown::SetThousands>("Thousands"),
            PropBool<&TUpDown::Wrap, &TUpDown::SetWrap>("Wrap"),
            PropEvent<&TUpDown::OnChanging>("OnChanging"),
            PropEvent<&TUpDown::OnClick>("OnClick"),
        });
        return list;
    }();
    static const TClassInfo info = TClassInfo("TUpDown", &TCustomUpDown::StaticClass()).WithProps(props).WithFactory<TUpDown>();
    return info;
}

TCustomUpDown::TCustomUpDown(TComponent* owner) : TWinControl(owner)
{
    // The arrows capture the mouse and repeat by themselves.
    FControlStyle = {csDoubleClicks, csFixedWidth};
    // The default size is one vertical scroll-bar arrow wide and two arrows tall; for example,
    // with both metrics at 17 the control is 17 by 34.
    setBoundsFields(0, 0, GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYVSCROLL) * 2);
}

void TCustomUpDown::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    // The copied system class supplies the window procedure that CreateWnd keeps as the default,
    // while the class is still registered under the toolkit's own class name.
    CreateSubClass(params, UPDOWN_CLASSW);
    // With this style the control writes each new position into the buddy window's text.
    params.Style |= UDS_SETBUDDYINT;
    // Exactly one of the two alignment styles is always set.
    params.Style |= FAlignButton == udRight ? UDS_ALIGNRIGHT : UDS_ALIGNLEFT;
    // Vertical is the control's form when UDS_HORZ is absent.
    if (FOrientation == udHorizontal) params.Style |= UDS_HORZ;
    if (FArrowKeys) params.Style |= UDS_ARROWKEYS;
    // The property is positive while the style is negative, so a true Thousands adds nothing here.
    if (!FThousands) params.Style |= UDS_NOTHOUSANDS;
    if (FWrap) params.Style |= UDS_WRAP;
}

void TCustomUpDown::CreateWnd()
{
    TWinControl::CreateWnd();
    // A new window knows nothing of the stored fields, so range, step and position are sent once
    // it exists, with the position after the range it belongs to.
    SendMessageW(FHandle, UDM_SETRANGE32, static_cast<WPARAM>(FMin), static_cast<LPARAM>(FMax));
    // A single acceleration entry with no delay and a step of FIncrement; an Increment of 0 or
    // below is sent as 1, so -5 steps by 1.
    UDACCEL accel{0, static_cast<UINT>(std::max(FIncrement, 1))};
    SendMessageW(FHandle, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    SendMessageW(FHandle, UDM_SETPOS32, 0, static_cast<LPARAM>(FPosition));
    if (FAssociate) attach(FAssociate);
}

void TCustomUpDown::attach(TWinControl* buddy)
{
    // The system narrows the buddy by the arrows' width (and with UDS_ALIGNLEFT moves it); the
    // layout already gave the buddy its width, so the change is undone after a first attach,
    // and the second attach places the arrows beside the buddy as it stands.
    int width = buddy->Width();
    int left = buddy->Left();
    SendMessageW(FHandle, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy->Handle()), 0);
    // Worked example: a buddy 100 wide at left 10 that the system makes 83 wide at left 27 gives
    // deltas of 17 and 17. SetBounds then makes it 117 wide at left -7, so the second attach,
    // taking the same 17, leaves it 100 wide at left 10.
    int deltaWidth = width - buddy->Width();
    int deltaLeft = buddy->Left() - left;
    buddy->SetBounds(left - deltaLeft, buddy->Top(), width + deltaWidth, buddy->Height());
    SendMessageW(FHandle, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy->Handle()), 0);
}

void TCustomUpDown::SetAssociate(TWinControl* value)
{
    // Setting the same associate again does nothing and registers no second free notification.
    if (value == FAssociate) return;
    // The control cannot be its own buddy, so passing itself clears the associate.
    if (value == this) value = nullptr;
    // The old associate no longer needs to tell this control when it is freed.
    if (FAssociate) FAssociate->RemoveFreeNotification(this);
    // The buddy is cleared on the window only when nothing replaces it; a new associate replaces
    // it through attach.
    if (FHandle && FAssociate && !value) SendMessageW(FHandle, UDM_SETBUDDY, 0, 0);
    FAssociate = value;
    if (!FAssociate) return;
    // If the associate is freed first, Notification then drops the pointer.
    FAssociate->FreeNotification(this);
    if (FHandle) {
        attach(FAssociate);
        // The stored position is sent again so the new buddy's text shows it.
        SendMessageW(FHandle, UDM_SETPOS32, 0, static_cast<LPARAM>(FPosition));
    }
}

void TCustomUpDown::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FAssociate) {
        FAssociate = nullptr;
        // While this control is being destroyed, its window goes anyway, so the buddy is cleared
        // only on a window that stays.
        if (FHandle && !ComponentState().Contains(csDestroying)) SendMessageW(FHandle, UDM_SETBUDDY, 0, 0);
    }
}

void TCustomUpDown::SetAlignButton(TUDAlignButton value)
{
    if (value == FAlignButton) return;
    FAlignButton = value;
    // Alignment is a creation style, so the window is rebuilt. Without a window RecreateWnd does
    // nothing, and the next CreateParams reads the field.
    RecreateWnd();
}

void TCustomUpDown::SetArrowKeys(bool value)
{
    if (value == FArrowKeys) return;
    FArrowKeys = value;
    RecreateWnd();
}

void TCustomUpDown::SetIncrement(int value)
{
    if (value == FIncrement) return;
    FIncrement = value;
    if (!FHandle) return;
    // The same clamp as CreateWnd: a step of 0 or below is sent as 1.
    UDACCEL accel{0, static_cast<UINT>(std::max(FIncrement, 1))};
    SendMessageW(FHandle, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
}

void TCustomUpDown::SetMin(int value)
{
    if (value == FMin) return;
    FMin = value;
    // Min and Max are sent as they stand, even when Min is above Max.
    if (FHandle) SendMessageW(FHandle, UDM_SETRANGE32, static_cast<WPARAM>(FMin), static_cast<LPARAM>(FMax));
}

void TCustomUpDown::SetMax(int value)
{
    if (value == FMax) return;
    FMax = value;
    if (FHandle) SendMessageW(FHandle, UDM_SETRANGE32, static_cast<WPARAM>(FMin), static_cast<LPARAM>(FMax));
}

void TCustomUpDown::SetOrientation(TUDOrientation value)
{
    if (value == FOrientation) return;
    FOrientation = value;
    if (FHandle) {
        RecreateWnd();
    } else if (FWidth != 0 && FHeight != 0) {
        // Without a window, width and height are swapped, so 17 by 34 becomes 34 by 17; this is
        // skipped while either side is 0.
        SetBounds(FLeft, FTop, FHeight, FWidth);  // the arrows turn with the control
    }
}

int TCustomUpDown::Position()
{
    // During loading the window is not asked, so a streamed value stays as stored.
    if (FHandle && !ComponentState().Contains(csLoading)) {
        BOOL error = FALSE;
        auto position = static_cast<int>(SendMessageW(FHandle, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)));
        // If the control reports an error, the last stored value is returned unchanged.
        if (!error) FPosition = position;
    }
    return FPosition;
}

void TCustomUpDown::SetPosition(int value)
{
    // Clamping is skipped during loading, because Min and Max may not be streamed yet. With Min 0
    // and Max 100, a value of 150 becomes 100; with Min 10 and Max 0, the bounds are taken as 0 to
    // 10.
    if (!ComponentState().Contains(csLoading)) value = std::clamp(value, std::min(FMin, FMax), std::max(FMin, FMax));
    FPosition = value;
    if (FHandle) SendMessageW(FHandle, UDM_SETPOS32, 0, static_cast<LPARAM>(value));
}

void TCustomUpDown::SetThousands(bool value)
{
    if (value == FThousands) return;
    FThousands = value;
    RecreateWnd();
}

void TCustomUpDown::SetWrap(bool value)
{
    if (value == FWrap) return;
    FWrap = value;
    RecreateWnd();
}

bool TCustomUpDown::CanChange()
{
    // With no handler, every change is allowed.
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    return allow;
}

void TCustomUpDown::Click(TUDBtnType button)
{
    if (OnClick) OnClick(this, button);
}

void TCustomUpDown::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_NOTIFY: {
        // CN_NOTIFY is the parent's WM_NOTIFY reflected to this control by DoControlMsg.
        auto* header = reinterpret_cast<NMHDR*>(message.LParam);
        if (header && header->code == UDN_DELTAPOS) {
            auto* change = reinterpret_cast<NMUPDOWN*>(message.LParam);
            bool allow = CanChange();
            // A refused change records 0, so the scroll notification that follows fires no
            // OnClick.
            FLastDelta = allow ? change->iDelta : 0;
            message.Result = allow ? 0 : 1;  // non-zero keeps the position
            return;
        }
        break;
    }
    case CN_HSCROLL:
    case CN_VSCROLL:
        // Sent after the position moved (SB_THUMBPOSITION), then SB_ENDSCROLL.
        if (LOWORD(message.WParam) == SB_THUMBPOSITION) {
            Position();
            // A positive step means the next arrow, so an iDelta of +1 gives btNext and -1 gives
            // btPrev; the step is then cleared so each step clicks once.
            if (FLastDelta != 0) Click(FLastDelta > 0 ? btNext : btPrev);
            FLastDelta = 0;
        }
        // Both scroll notifications are answered here and never reach the inherited Dispatch.
        message.Result = 0;
        return;
    default:
        break;
    }
    TWinControl::Dispatch(message);
}

}  // namespace toolkit
