// TSpinEdit: a one-line edit holding a whole number, with a pair of arrow buttons (a system
// up-down window) inside its right edge that step Value by Increment between MinValue and
// MaxValue (no limits when both are 0).
#pragma once

#include "toolkit/edit.h"

namespace toolkit {

class TSpinEdit : public TCustomEdit {
    TOOLKIT_CLASS(TSpinEdit)
public:
    explicit TSpinEdit(TComponent* owner);

    // The number the text shows (0 for text that is no number), kept within the limits.
    int Value();
    void SetValue(int value);
    int MinValue() const { return FMinValue; }
    void SetMinValue(int value) { FMinValue = value; }
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int value) { FMaxValue = value; }
    int Increment() const { return FIncrement; }
    void SetIncrement(int value) { FIncrement = value; }
    HWND Button() const { return FButton; }

    void Dispatch(TMessage& message) override;

protected:
    void CreateWnd() override;
    void DestroyWnd() override;

private:
    int checked(long long value) const;
    void placeButton();

    int FMinValue = 0;
    int FMaxValue = 0;
    int FIncrement = 1;
    HWND FButton = nullptr;  // a child of the edit's window, destroyed with it
};

}  // namespace toolkit
