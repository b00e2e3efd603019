// The skinned draw and measure handlers of toolkit menu items, and switching them on and off for
// a form's menus.
#include "skinengine/skin_menus.h"

#include "skinengine/menu_item_paint.h"
#include "skinengine/skin_data.h"
#include "toolkit/canvas.h"
#include "toolkit/forms.h"

namespace skinengine {

namespace {

// Gaps the two measure handlers add after the picture's left edge (each makes 35 in all without
// an image list).
constexpr int kSkinnedMeasureGap = 12;
constexpr int kToolkitMeasureGap = 10;
// skinPopupMenusOf returns as soon as it meets a form of this class, so neither that form's popup
// menus nor those of any form it owns are changed.
constexpr const char* kExcludedFormClass = "TwwRichEditForm";

// Handlers are function objects of their own types, so an item's handler can be told apart from
// one the application set.
struct SkinnedDrawHandler {
    TSkinData* skin;
    // Anything other than a menu item, or a call without a canvas, draws nothing. The parent's
    // HMENU is passed only once its handle exists, otherwise null.
    void operator()(toolkit::TObject* sender, toolkit::TCanvas* canvas, const RECT& rect, bool selected) const
    {
        auto* item = dynamic_cast<toolkit::TMenuItem*>(sender);
        if (!item || !canvas) return;
        toolkit::TMenuItem* parent = item->Parent();
        HMENU menu = parent && parent->HandleAllocated() ? parent->Handle() : nullptr;
        toolkit::TMenu* owner = item->GetParentMenu();
        DrawSkinMenuEntry(skin, canvas->Handle(), rect, EntryOf(item), selected, menu, owner && owner->IsRightToLeft());
    }
};

struct SkinnedMeasureHandler {
    TSkinData* skin;
    int gap;
    // Only the width grows; the height is left as the toolkit measured it.
    void operator()(toolkit::TObject* sender, toolkit::TCanvas*, int& width, int&) const
    {
        auto* item = dynamic_cast<toolkit::TMenuItem*>(sender);
        width += SkinnedExtraWidth(skin, item && item->GetImageList(), gap);
    }
};

// target<T>() is non-null only when the stored callable is exactly that handler type. This is how
// the skin's handlers are told apart from ones the application assigned.
bool hasSkinnedMeasure(const toolkit::TMenuItem* item) { return item->OnMeasureItem.target<SkinnedMeasureHandler>() != nullptr; }
bool hasSkinnedDraw(const toolkit::TMenuItem* item) { return item->OnDrawItem.target<SkinnedDrawHandler>() != nullptr; }

// Switching on replaces a measure handler only when it is empty or already the skin's, so the skin
// and gap are refreshed but an application's handler stays. Switching off clears only the skin's
// own handlers.
void setHandlers(TSkinData* skin, toolkit::TMenuItem* item, bool on, int measureGap)
{
    if (on) {
        if (!HasOwnDrawHandler(item)) item->OnDrawItem = SkinnedDrawHandler{skin};
        if (!item->OnMeasureItem || hasSkinnedMeasure(item)) item->OnMeasureItem = SkinnedMeasureHandler{skin, measureGap};
    } else {
        if (hasSkinnedDraw(item)) item->OnDrawItem = nullptr;
        if (hasSkinnedMeasure(item)) item->OnMeasureItem = nullptr;
    }
}

// Depth-first over the descendants only; `item` itself is never changed. For a main menu, File >
// Open gets handlers on Open but not on File.
void setHandlersBelow(TSkinData* skin, toolkit::TMenuItem* item, bool on, int measureGap)
{
    for (int i = 0; i < item->Count(); ++i) {
        toolkit::TMenuItem* child = item->Items(i);
        setHandlers(skin, child, on, measureGap);
        setHandlersBelow(skin, child, on, measureGap);
    }
}

void skinPopupMenusOf(TSkinData* skin, toolkit::TComponent* owner, bool on, int depth)
{
    constexpr int kDeepest = 16;
    // Owned forms are visited recursively. At most 17 levels are walked: depth 0 to 16.
    if (!owner || depth > kDeepest) return;
    if (owner->ClassName() == kExcludedFormClass) return;
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        toolkit::TComponent* component = owner->Components(i);
        if (dynamic_cast<toolkit::TCustomForm*>(component)) {
            skinPopupMenusOf(skin, component, on, depth + 1);
            continue;
        }
        auto* popup = dynamic_cast<toolkit::TPopupMenu*>(component);
        if (!popup || popup->Tag() == skin->DisableTag()) continue;
        setHandlersBelow(skin, popup->Items(), on, kSkinnedMeasureGap);
        // Last: switching owner drawing fills the Win32 menus again, with the handlers in place.
        popup->SetOwnerDraw(on);
    }
}

}  // namespace

bool HasOwnDrawHandler(const toolkit::TMenuItem* item)
{
    // An advanced draw handler also counts as the item's own, so such items never get the skinned
    // draw handler.
    if (item->OnAdvancedDrawItem) return true;
    return item->OnDrawItem && !hasSkinnedDraw(item);
}

void SkinMainMenus(TSkinData* skin, toolkit::TComponent* owner, bool on)
{
    // Switching off also needs xcMenuItem to be set, or the handlers stay in place.
    if (!skin || !owner || !skin->SkinControls().Contains(xcMenuItem)) return;
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        auto* menu = dynamic_cast<toolkit::TMainMenu*>(owner->Components(i));
        if (!menu) continue;
        toolkit::TMenuItem* root = menu->Items();
        for (int k = 0; k < root->Count(); ++k) setHandlersBelow(skin, root->Items(k), on, kToolkitMeasureGap);
        menu->SetOwnerDraw(on);
    }
}

void SkinMenus(TSkinData* skin, toolkit::TComponent* owner, bool on)
{
    if (!skin || !owner || !skin->SkinControls().Contains(xcPopupMenu)) return;
    skinPopupMenusOf(skin, owner, on, 0);
}

}  // namespace skinengine
