// Caption objects: the mouse operations every non-client object shares, and the caption
// button's cells, hint text and painting.
#include "skinengine/nc_objects.h"

#include <algorithm>

#include "skinengine/skin_data.h"
#include "skinengine/ver_oruz_form.h"

namespace skinengine {

void TNCObject::MouseDown()
{
    if (!Visible) return;
    if (Form->HotObject && Form->HotObject != this) Form->HotObject->MouseLeave();
    Form->HotObject = this;
    State = 2;
    Paint();
}

void TNCObject::MouseUp()
{
    if (!Visible) return;
    State = 3;
    Paint();
}

void TNCObject::MouseMove()
{
    if (!Visible) return;
    if (Form->HotObject == this) return;
    if (Form->HotObject) Form->HotObject->MouseLeave();
    Form->HotObject = this;
    State = 3;
    Paint();
}

void TNCObject::MouseLeave()
{
    // The bookkeeping holds for a button that has just been hidden too; only painting needs it
    // on screen.
    if (Form->HotObject == this) Form->HotObject = nullptr;
    State = 1;
    if (Visible) Paint();
    Form->HintClock = 0;
    if (Form->SkinData) Form->SkinData->HideCaptionHint();
}

core::TDataSkinSysButton* TWinSysButton::Element() const
{
    TSkinData* skin = Form ? Form->SkinData : nullptr;
    if (!skin || ElementIndex < 0 || ElementIndex >= static_cast<int>(skin->SysButtons.size())) return nullptr;
    return skin->SysButtons[static_cast<std::size_t>(ElementIndex)].get();
}

int TWinSysButton::Action() const
{
    const core::TDataSkinSysButton* element = Element();
    return element ? element->Action : -1;
}

bool TWinSysButton::HasImage() const
{
    const core::TDataSkinSysButton* element = Element();
    return element && !element->Bitmap.empty();
}

int TWinSysButton::CellWidth() const
{
    const core::TDataSkinSysButton* element = Element();
    if (!element) return 0;
    return element->Bitmap.width() / std::max(1, element->Frame);
}

int TWinSysButton::CellHeight() const
{
    const core::TDataSkinSysButton* element = Element();
    return element ? element->Bitmap.height() : 0;
}

int TWinSysButton::TitleCell(bool windowActive) const
{
    const core::TDataSkinSysButton* element = Element();
    if (!element || element->Frame < 4) return 1;
    return (windowActive && Enabled) ? 1 : 4;
}

int TWinSysButton::StateCell() const
{
    const core::TDataSkinSysButton* element = Element();
    if (!element) return 1;
    int frames = std::max(1, element->Frame);
    int k = State;
    if (!Enabled) k = frames > 3 ? 4 : 1;
    if (element->Visibility == 100 && State == 3) k = 4;
    // A picture without the cell of this state shows its first one.
    if (k < 1 || k > frames) k = 1;
    return k;
}

std::wstring TWinSysButton::HintText() const { return CaptionHintText(Action()); }

void TWinSysButton::Paint()
{
    if (Form) Form->PaintCaptionButton(this);
}

std::wstring CaptionHintText(int action)
{
    switch (action) {
    case 0:
    case 9:
    case 62: return L"Close";
    case 1:
    case 22: return L"Maximize";
    case 2:
    case 7:
    case 23:
    case 60: return L"Minimize";
    case 8:
    case 61: return L"Restore";
    default: return {};
    }
}

}  // namespace skinengine
