// The skin preview's fields and containers: combo boxes of every style, edits with and without a
// border, up-downs both ways, a spin edit, a date-time picker, panels, group boxes with and
// without a caption, and tab controls on all four sides plus one with a scroller.
#pragma once

#include "skinengine/skin_data.h"
#include "toolkit/forms.h"

namespace app {

// The Skin3rd lines that map the toolkit's group box, tab control and date-time picker to the
// engine's kinds (the class table leaves them to the list).
void MapFieldKinds(skinengine::TSkinData* skin);
// Places the controls in a column `left` pixels from the form's left edge.
void AddFieldKinds(toolkit::TForm* form, int left);

}  // namespace app
