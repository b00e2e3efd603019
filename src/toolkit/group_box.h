// TGroupBox: a container that frames its children with an etched line and a caption set into the
// top line, painted by the toolkit (window class "TGroupBox").
#pragma once

#include "toolkit/controls.h"

namespace toolkit {

class TCustomGroupBox : public TCustomControl {
    TOOLKIT_CLASS(TCustomGroupBox)
public:
    explicit TCustomGroupBox(TComponent* owner);

    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    void AlignControls(TControl* control, RECT& rect) override;
};

class TGroupBox : public TCustomGroupBox {
    TOOLKIT_CLASS(TGroupBox)
public:
    explicit TGroupBox(TComponent* owner) : TCustomGroupBox(owner) {}
};

}  // namespace toolkit
