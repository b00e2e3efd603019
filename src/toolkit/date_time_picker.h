// TDateTimePicker over the common control SysDateTimePick32: a date (with a drop-down calendar)
// or a time (with arrows), as a SYSTEMTIME, and OnChange when the user changes it.
#pragma once

#include "toolkit/controls.h"

namespace toolkit {

enum TDateTimeKind { dtkDate, dtkTime };
extern const TEnumInfo DateTimeKindInfo;

class TDateTimePicker : public TWinControl {
    TOOLKIT_CLASS(TDateTimePicker)
public:
    explicit TDateTimePicker(TComponent* owner);

    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind value);
    SYSTEMTIME DateTime();
    void SetDateTime(const SYSTEMTIME& value);

    TNotifyEvent OnChange;

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

private:
    TDateTimeKind FKind = dtkDate;
    SYSTEMTIME FDateTime{};
    bool FHasDateTime = false;  // set from code before the window existed
};

}  // namespace toolkit
