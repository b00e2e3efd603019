// TMenu: the part of a menu component a form needs to show it as its menu bar. The menu
// classes themselves (TMainMenu, TPopupMenu, TMenuItem) derive from it.
#pragma once

#include "toolkit/component.h"
#include "toolkit/windows_api.h"

namespace toolkit {

class TMenu : public TComponent {
    TOOLKIT_CLASS(TMenu)
public:
    explicit TMenu(TComponent* owner) : TComponent(owner) {}
    // The Win32 menu, made when first asked for and owned by the menu component.
    virtual HMENU Handle() = 0;
};

}  // namespace toolkit
