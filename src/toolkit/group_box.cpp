// TCustomGroupBox and TGroupBox.
#include "toolkit/group_box.h"

#include "toolkit/canvas.h"
#include "toolkit/graphics.h"
#include "toolkit/typinfo.h"

namespace toolkit {

const TClassInfo& TCustomGroupBox::StaticClass()
{
    static const TClassInfo info("TCustomGroupBox", &TCustomControl::StaticClass());
    return info;
}

const TClassInfo& TGroupBox::StaticClass()
{
    static const std::vector<TPropInfo> props =
        TWinControl::Publishable({"Align", "BiDiMode", "Caption", "Color", "Enabled", "Font", "ParentBackground",
                                  "ParentColor", "ParentFont", "ParentShowHint", "ShowHint", "TabOrder", "TabStop",
                                  "Visible", "OnEnter", "OnExit"});
    static const TClassInfo info =
        TClassInfo("TGroupBox", &TCustomGroupBox::StaticClass()).WithProps(props).WithFactory<TGroupBox>();
    return info;
}

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner)
{
    // The default box is 185 by 105 pixels at the origin.
    FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csParentBackground};
    setBoundsFields(0, 0, 185, 105);
}

// The alignment area loses one caption text height at the top and then 2 pixels on every side
// before the base class places the children.
void TCustomGroupBox::AlignControls(TControl* control, RECT& rect)
{
    // Aligned children stay inside the frame and below the caption line.
    rect.top += Canvas()->TextHeight(L"0");
    InflateRect(&rect, -2, -2);
    TCustomControl::AlignControls(control, rect);
}

// The frame's top edge sits at half the text height, so the caption's middle lies on the line: a
// text height of 13 puts the line at 6. The first DrawTextW, with DT_CALCRECT, only shrinks text
// to the caption's extent. The second paints it opaquely in the box colour, blanking the line
// behind the caption.
void TCustomGroupBox::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    const int textHeight = canvas->TextHeight(L"0");
    RECT frame = ClientRect();
    frame.top += textHeight / 2;
    DrawEdge(canvas->Handle(), &frame, EDGE_ETCHED, BF_RECT);
    std::wstring caption = Caption();
    if (caption.empty()) return;
    // The caption stands 8 pixels in, on the box's colour, cutting the line.
    RECT text{8, 0, 0, textHeight};
    canvas->Brush()->SetColor(Color());
    SetBkMode(canvas->Handle(), OPAQUE);
    SetBkColor(canvas->Handle(), ColorToRGB(Color()));
    DrawTextW(canvas->Handle(), caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE | DT_CALCRECT);
    DrawTextW(canvas->Handle(), caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE);
}

void TCustomGroupBox::Dispatch(TMessage& message)
{
    TCustomControl::Dispatch(message);
    // Repainting follows only after the base class has stored the new text, so Paint draws the new
    // caption.
    if (message.Msg == WM_SETTEXT) Invalidate();
}

}  // namespace toolkit
