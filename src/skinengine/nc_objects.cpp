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
    State = nsPressed;
    Paint();
}

void TNCObject::MouseUp()
{
    if (!Visible) return;
    State = nsHot;
    Paint();
}

void TNCObject::MouseMove()
{
    if (!Visible) return;
    if (Form->HotObject == this) return;
    if (Form->HotObject) Form->HotObject->MouseLeave();
    Form->HotObject = this;
    State = nsHot;
    Paint();
}

void TNCObject::MouseLeave()
{
    // The bookkeeping holds for a button that has just been hidden too; only painting needs it
    // on screen.
    if (Form->HotObject == this) Form->HotObject = nullptr;
    State = nsNormal;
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
    return element ? element->Action : core::caNone;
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
    if (!element || element->Frame < nsCellInactive) return nsNormal;
    return (windowActive && Enabled) ? nsNormal : nsCellInactive;
}

int TWinSysButton::StateCell() const
{
    const core::TDataSkinSysButton* element = Element();
    if (!element) return nsNormal;
    int frames = std::max(1, element->Frame);
    int k = State;
    if (!Enabled) k = frames >= nsCellInactive ? nsCellInactive : nsNormal;
    // A menu-bar button of a maximised MDI child shows the mouse over it with its fourth cell.
    if (element->Visibility == core::bvMdiMaximized && State == nsHot) k = nsCellInactive;
    // A picture without the cell of this state shows its first one.
    if (k < nsNormal || k > frames) k = nsNormal;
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
    case core::caClose:
    case core::caMdiClose:
    case core::caMdiClose2: return L"Close";
    case core::caMaximize:
    case core::caMaximize2: return L"Maximize";
    case core::caMinimize:
    case core::caMdiMinimize:
    case core::caMinimize2:
    case core::caMdiMinimize2: return L"Minimize";
    case core::caMdiRestore:
    case core::caMdiRestore2: return L"Restore";
    default: return {};
    }
}

}  // namespace skinengine
