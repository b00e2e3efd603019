// TMenu: class information of the menu base.
#include "toolkit/menus.h"

namespace toolkit {

const TClassInfo& TMenu::StaticClass()
{
    static const TClassInfo info = TClassInfo("TMenu", &TComponent::StaticClass());
    return info;
}

}  // namespace toolkit
