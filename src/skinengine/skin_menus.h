// The owner drawing of a form's toolkit menus by the skin: SkinMainMenus gives the entries of its
// main menus' drop-downs the skinned draw and measure handlers, SkinMenus those of its popup
// menus (forms it owns included). Switching off takes the handlers away again. Items with a draw
// handler of their own keep it.
#pragma once

#include "toolkit/component.h"
#include "toolkit/menus.h"

namespace skinengine {

class TSkinData;

// Main menus of `owner`: OwnerDraw := on; on: every item below the top level (the top level is
// the skinned bar) without a draw handler of its own gets the skinned draw handler and the
// toolkit-measure handler; off: both are cleared. Nothing without xcMenuItem in SkinControls.
void SkinMainMenus(TSkinData* skin, toolkit::TComponent* owner, bool on);
// Popup menus of `owner` and of the forms it owns, except those whose Tag is the component's
// DisableTag and the forms of class "TwwRichEditForm": OwnerDraw := on and, for every item, the
// skinned draw handler and (when none is set) the skinned measure handler; off clears them.
// Nothing without xcPopupMenu in SkinControls.
void SkinMenus(TSkinData* skin, toolkit::TComponent* owner, bool on);
// The item has a draw handler that is not the skin's.
bool HasOwnDrawHandler(const toolkit::TMenuItem* item);

}  // namespace skinengine
