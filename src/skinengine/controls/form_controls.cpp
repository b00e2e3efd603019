// TVerOruzForm's list of skinned controls: adding, removing, freeing the dead ones and all of
// them, telling them of a new skin, and the control-skinning step of activation.
#include <algorithm>
#include <vector>

#include "skinengine/controls/skin_control.h"
#include "skinengine/ver_oruz_form.h"

namespace skinengine {

bool TVerOruzForm::AddControl(TSkinControl* control)
{
    if (std::find(Controls.begin(), Controls.end(), control) != Controls.end()) return true;
    Controls.push_back(control);
    return false;
}

void TVerOruzForm::RemoveControl(TSkinControl* control)
{
    Controls.erase(std::remove(Controls.begin(), Controls.end(), control), Controls.end());
}

void TVerOruzForm::FreeDeadControls()
{
    std::vector<TSkinControl*> dead;
    for (TSkinControl* control : Controls)
        if (control->FState == stWindowGone) dead.push_back(control);
    // Each leaves the list as it goes.
    for (TSkinControl* control : dead) control->Free();
}

void TVerOruzForm::FreeAllControls()
{
    // Freeing one control never frees another, but each takes itself off the list: work on a copy.
    std::vector<TSkinControl*> controls = Controls;
    for (TSkinControl* control : controls) {
        // A window being destroyed is not given back anything; nor is a control whose window
        // is already gone.
        if (State != wsDestroying && control->FState != stWindowGone) control->Unskin();
        control->Free();
    }
    Controls.clear();
}

void TVerOruzForm::SkinChangeControls()
{
    std::vector<TSkinControl*> controls = Controls;
    for (TSkinControl* control : controls)
        if (std::find(Controls.begin(), Controls.end(), control) != Controls.end()) control->SkinChange();
}

void TVerOruzForm::SkinChildControls()
{
    // The mapping from control kinds to skinned-control classes comes with the control families.
    FreeDeadControls();
}

}  // namespace skinengine
