// TCustomUpDown and TUpDown over the common control msctls_updown32: two arrow buttons that
// step Position between Min and Max by Increment, optionally wrapping round, and write it into
// the Associate control (an edit) with the locale's thousands separator unless Thousands is off
// (the control's UDS_SETBUDDYINT: 1000 becomes "1,000" in an English locale).
//
// Attaching keeps the associate's stored width: the system would narrow it by the arrows'
// width, which a layout already allowed for.
#pragma once

#include <functional>

#include "toolkit/controls.h"

namespace toolkit {

enum TUDAlignButton { udLeft, udRight };
enum TUDOrientation { udHorizontal, udVertical };
enum TUDBtnType { btNext, btPrev };
extern const TEnumInfo UDAlignButtonInfo;
extern const TEnumInfo UDOrientationInfo;

// An arrow was clicked (btNext: up or right).
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;
// Before the position changes; clearing AllowChange keeps it.
using TUDChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TCustomUpDown : public TWinControl {
    TOOLKIT_CLASS(TCustomUpDown)
public:
    explicit TCustomUpDown(TComponent* owner);

    TWinControl* Associate() const { return FAssociate; }
    void SetAssociate(TWinControl* value);
    TUDAlignButton AlignButton() const { return FAlignButton; }
    void SetAlignButton(TUDAlignButton value);
    bool ArrowKeys() const { return FArrowKeys; }
    void SetArrowKeys(bool value);
    int Increment() const { return FIncrement; }
    void SetIncrement(int value);
    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    TUDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUDOrientation value);
    // The position as the control has it now (with an associate: the number its text shows).
    int Position();
    void SetPosition(int value);
    bool Thousands() const { return FThousands; }
    void SetThousands(bool value);
    bool Wrap() const { return FWrap; }
    void SetWrap(bool value);

    // Hides TControl's OnClick: the arrow that was clicked comes with it.
    TUDClickEvent OnClick;
    TUDChangingEvent OnChanging;

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Notification(TComponent* component, TOperation operation) override;
    virtual void Click(TUDBtnType button);
    virtual bool CanChange();

private:
    void attach(TWinControl* buddy);

    TWinControl* FAssociate = nullptr;  // not owned
    TUDAlignButton FAlignButton = udRight;
    bool FArrowKeys = true;
    int FIncrement = 1;
    int FMin = 0;
    int FMax = 100;
    TUDOrientation FOrientation = udVertical;
    int FPosition = 0;
    bool FThousands = true;
    bool FWrap = false;
    int FLastDelta = 0;  // the step of the last UDN_DELTAPOS, telling which arrow was used
};

class TUpDown : public TCustomUpDown {
    TOOLKIT_CLASS(TUpDown)
public:
    explicit TUpDown(TComponent* owner) : TCustomUpDown(owner) {}
};

}  // namespace toolkit
