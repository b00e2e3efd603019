// TCustomLabel and TLabel: windowless text painted by the parent, optionally transparent over
// whatever the parent paints below it, sized to its text when AutoSize is on.
#pragma once

#include "toolkit/control_types.h"
#include "toolkit/controls.h"

namespace toolkit {

enum TTextLayout { tlTop, tlCenter, tlBottom };
extern const TEnumInfo TextLayoutInfo;

class TCustomLabel : public TGraphicControl {
    TOOLKIT_CLASS(TCustomLabel)
public:
    explicit TCustomLabel(TComponent* owner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    // Width and height follow the caption (and the font); with WordWrap only the height.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // A transparent label paints only its text; what the parent painted below stays visible.
    bool Transparent() const { return !FControlStyle.Contains(csOpaque); }
    void SetTransparent(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    // '&' marks an accelerator (underlined; Alt+key focuses FocusControl) unless this is off.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* value);

    void Dispatch(TMessage& message) override;
    void Loaded() override;

protected:
    void Paint() override;
    void Notification(TComponent* component, TOperation operation) override;
    // Resizes the label to its text (AutoSize), keeping the right edge of right-aligned text.
    virtual void AdjustBounds();
    // DrawText of the caption with the label's font and the given flags (DT_CALCRECT measures).
    void DoDrawText(HDC dc, RECT& rect, unsigned flags);
    unsigned TextFlags() const;

private:
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    bool FWordWrap = false;
    TTextLayout FLayout = tlTop;
    bool FShowAccelChar = true;
    TWinControl* FFocusControl = nullptr;  // not owned
};

class TLabel : public TCustomLabel {
    TOOLKIT_CLASS(TLabel)
public:
    explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}
};

}  // namespace toolkit
