// TRichEdit: a memo over the system's rich edit control (RichEdit20W from riched20.dll, loaded
// on first use), with the memo's Lines, scroll bars and word wrap.
#pragma once

#include "toolkit/edit.h"

namespace toolkit {

class TRichEdit : public TCustomMemo {
    TOOLKIT_CLASS(TRichEdit)
public:
    explicit TRichEdit(TComponent* owner) : TCustomMemo(owner) {}

protected:
    void CreateParams(TCreateParams& params) override;
};

}  // namespace toolkit
