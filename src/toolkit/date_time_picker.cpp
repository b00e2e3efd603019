// TDateTimePicker.
#include "toolkit/date_time_picker.h"


#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

constexpr const char* kKindNames[] = {"dtkDate", "dtkTime"};

}  // namespace

// Pairs the enum's type name with kKindNames; the Kind property entry below reads and writes its
// value through it.
const TEnumInfo DateTimeKindInfo{"TDateTimeKind", kKindNames};

const TClassInfo& TDateTimePicker::StaticClass()
{
    // Built once, on the first call. The inherited properties are picked from TWinControl's by
    // name, then Kind and OnChange are appended.
    static const std::vector<TPropInfo> props = [] {
        auto list = TWinControl::Publishable({"Align", "Enabled", "Font", "ParentFont", "TabOrder", "TabStop",
                                              "Visible", "OnEnter", "OnExit"});
        list.insert(list.end(), {
            PropEnum<&TDateTimePicker::Kind, &TDateTimePicker::SetKind>("Kind", DateTimeKindInfo),
            PropEvent<&TDateTimePicker::OnChange>("OnChange"),
        });
        return list;
    }();
    static const TClassInfo info =
        TClassInfo("TDateTimePicker", &TWinControl::StaticClass()).WithProps(props).WithFactory<TDateTimePicker>();
    return info;
}

TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner)
{
    setBoundsFields(0, 0, 186, 21);
    SetTabStop(true);
}

void TDateTimePicker::CreateParams(TCreateParams& params)
{
    // The picker's class comes with the date controls of comctl32, which are not registered by
    // default.
    static const bool registered = [] {
        // The static initializer runs this only once, on the first window creation, before any
        // picker window is made.
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_DATE_CLASSES};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)registered;
    TWinControl::CreateParams(params);
    CreateSubClass(params, DATETIMEPICK_CLASSW);
    params.ExStyle |= WS_EX_CLIENTEDGE;
    // DTS_TIMEFORMAT is a creation style, so changing Kind later means building a new window.
    if (FKind == dtkTime) params.Style |= DTS_TIMEFORMAT;
}

void TDateTimePicker::CreateWnd()
{
    TWinControl::CreateWnd();
    // FHasDateTime stays false until code sets a value or a valid one is read, so a fresh picker
    // keeps the control's own starting value.
    if (FHasDateTime) SendMessageW(FHandle, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&FDateTime));
}

void TDateTimePicker::SetKind(TDateTimeKind value)
{
    if (value == FKind) return;
    // Reads the window's value into FDateTime before RecreateWnd destroys that window, so
    // CreateWnd can put the value back into the new one.
    DateTime();
    FKind = value;
    if (FHandle) RecreateWnd();
}

SYSTEMTIME TDateTimePicker::DateTime()
{
    // The cache is refreshed only while a window exists; otherwise FDateTime is returned as it
    // stands.
    if (FHandle && SendMessageW(FHandle, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&FDateTime)) == GDT_VALID)
        FHasDateTime = true;
    return FDateTime;
}

void TDateTimePicker::SetDateTime(const SYSTEMTIME& value)
{
    FDateTime = value;
    FHasDateTime = true;
    // Without a window, the value waits in FDateTime until CreateWnd sends it.
    if (FHandle) SendMessageW(FHandle, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&FDateTime));
}

void TDateTimePicker::Dispatch(TMessage& message)
{
    if (message.Msg == CN_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(message.LParam);
        if (header && header->code == static_cast<UINT>(DTN_DATETIMECHANGE)) {
            // Refreshes FDateTime first, so an OnChange handler that calls DateTime gets the new
            // value.
            DateTime();
            if (OnChange) OnChange(this);
            // The handled notification does not go on to TWinControl::Dispatch.
            return;
        }
    }
    TWinControl::Dispatch(message);
}

}  // namespace toolkit
