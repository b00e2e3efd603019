// TVerOruzForm's skinned controls: the list (adding, removing, freeing the dead ones and all of
// them, telling them of a new skin) and the mapping that gives each child control its skinned
// object at activation (the rows themselves are in control_kinds.cpp).
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "skinengine/controls/control_kinds.h"
#include "skinengine/controls/skin_control.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_messages.h"
#include "skinengine/ver_oruz_form.h"
#include "toolkit/panel.h"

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

// --- control kind mapping ----------------------------------------------------------------------

namespace {

std::string upperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string windowClassLower(HWND window)
{
    wchar_t name[101] = {};
    GetClassNameW(window, name, 101);
    std::string result;
    for (const wchar_t* p = name; *p; ++p)
        result += *p < 0x80 ? static_cast<char>(std::tolower(static_cast<unsigned char>(*p))) : '?';
    return result;
}

}  // namespace

void TVerOruzForm::SkinChildControls()
{
    if (!SkinData) return;
    if (Form)
        SkinFormControls(Form);
    else
        SkinWindowChildren(Window);
}

void TVerOruzForm::SkinFormControls(toolkit::TCustomForm* form)
{
    FreeDeadControls();
    SkinComponents(form);
    std::vector<toolkit::TWinControl*> tabOrder;
    form->GetTabOrderList(tabOrder);
    for (toolkit::TWinControl* control : tabOrder) {
        if (!control->HandleAllocated() || control->Tag() == SkinData->DisableTag()) continue;
        if (control->Perform(WM_SKINQUERY) == 1) continue;
        SkinControl(control, form);
    }
}

void TVerOruzForm::SkinComponents(toolkit::TComponent* owner)
{
    // Skinning may create components (skin objects are owned by their controls, not by owner),
    // so walk a copy.
    std::vector<toolkit::TControl*> controls;
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (auto* control = dynamic_cast<toolkit::TControl*>(owner->Components(i))) controls.push_back(control);
    for (toolkit::TControl* control : controls) SkinControl(control, owner);
    // Owner-drawn popup menus come with the skinned menus.
}

void TVerOruzForm::SkinChildren(toolkit::TControl* control)
{
    auto* windowed = dynamic_cast<toolkit::TWinControl*>(control);
    if (!windowed) return;
    std::vector<toolkit::TControl*> children;
    for (int i = 0; i < windowed->ControlCount(); ++i) children.push_back(windowed->Controls(i));
    for (toolkit::TControl* child : children) SkinControl(child, control);
}

bool TVerOruzForm::ControlSkinned(toolkit::TControl* control)
{
    for (TSkinControl* skin : Controls)
        if (skin->FControl == control || skin->FGraphicControl == control) return true;
    return control->Perform(WM_SKINQUERY) == 1;
}

void TVerOruzForm::AttachSkin(TSkinControl* skin, bool changeColor)
{
    skin->SkinInit(this, SkinData, ControlCanvas.get(), changeColor);
}

void TVerOruzForm::SkinControl(toolkit::TControl* control, toolkit::TComponent* owner)
{
    if (!control || !SkinData) return;
    auto* windowed = dynamic_cast<toolkit::TWinControl*>(control);
    if (control->Tag() == SkinData->DisableTag()) {
        // The buttons of a group that is left alone are left alone too.
        std::string name = control->ClassName();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        bool group = name.find("radiogroup") != std::string::npos || name.find("checkgroup") != std::string::npos;
        if (windowed && group)
            for (int i = 0; i < windowed->ControlCount(); ++i) windowed->Controls(i)->SetTag(SkinData->DisableTag());
        return;
    }
    if (!control->Parent() || ControlSkinned(control)) return;
    const std::string className = upperCase(control->ClassName());
    if (windowed && !windowed->HandleAllocated()) {
        try {
            windowed->HandleNeeded();
        } catch (...) {
            return;  // a control whose window cannot be made stays as it is
        }
        if (!windowed->HandleAllocated()) return;
    }
    if (SkinData->OnSkinControl) {
        toolkit::TComponent* supplied = nullptr;
        SkinData->OnSkinControl(this, SkinData, dynamic_cast<toolkit::TControl*>(owner), control, className, supplied);
        if (supplied) {
            if (auto* skin = dynamic_cast<TSkinControl*>(supplied)) {
                if (std::find(Controls.begin(), Controls.end(), skin) == Controls.end()) {
                    skin->SkinInit(this, SkinData, ControlCanvas.get(), skin->FChangeColor);
                    if (control->InheritsFrom(&toolkit::TCustomPanel::StaticClass())) SkinChildren(control);
                }
            }
            return;
        }
    }
    if (SkinThirdParty(control, className)) return;
    if (className == "TDBCOMBOBOXEH" || className == "TFRDESIGNERPAGE" || className == "TFRPBOX") return;
    KindTarget target{*this, control, className};
    for (const MatchRow& row : ClassRows()) {
        if (!row.matches(target) || !GateOn(SkinData, row.gate)) continue;
        row.action(target);
        return;
    }
}

bool TVerOruzForm::SkinThirdParty(toolkit::TControl* control, const std::string& className)
{
    std::string kind;
    if (!Skin3rdKind(SkinData->Skin3rd(), className, kind)) return false;
    const ControlKind* row = FindControlKind(kind);
    // "nil", a kind the engine does not have, or one whose switch is off: mapped to nothing.
    if (row && GateOn(SkinData, row->gate)) row->action(KindTarget{*this, control, className});
    return true;
}

void TVerOruzForm::SkinWindowChildren(HWND window)
{
    std::vector<HWND> children;
    for (HWND child = GetTopWindow(window); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetWindowLongW(child, GWL_STYLE) & WS_CHILD) children.push_back(child);
    for (HWND child : children) SkinChildWindow(child);
}

void TVerOruzForm::SkinChildWindow(HWND window)
{
    if (!SkinData || !IsWindow(window)) return;
    for (TSkinControl* skin : Controls)
        if (skin->FHandle == window) return;
    KindTarget target{*this, nullptr, windowClassLower(window), window,
                      static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE))};
    for (const MatchRow& row : WindowRows()) {
        if (!row.matches(target) || !GateOn(SkinData, row.gate)) continue;
        row.action(target);
        return;
    }
}

}  // namespace skinengine
