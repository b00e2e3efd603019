// The skin preview's fields and containers.
#include "app/gallery/field_kinds.h"

#include <string>

#include "toolkit/combo_box.h"
#include "toolkit/date_time_picker.h"
#include "toolkit/edit.h"
#include "toolkit/group_box.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "toolkit/spin_edit.h"
#include "toolkit/tab_controls.h"
#include "toolkit/up_down.h"

namespace app {

using namespace toolkit;

namespace {

// A combo box with its button on the left, as a right-to-left layout has it.
class LeftButtonComboBox : public TComboBox {
public:
    using TComboBox::TComboBox;

protected:
    // The base parameters come first so their styles are kept, and the left-scrollbar extended
    // style is ORed on top of them.
    void CreateParams(TCreateParams& params) override
    {
        TComboBox::CreateParams(params);
        params.ExStyle |= WS_EX_LEFTSCROLLBAR;
    }
};

// The form is the owner, so the form frees the control. The parent is set before the bounds, so
// the bounds are taken relative to the parent.
template <class T>
T* place(TForm* form, TWinControl* parent, int left, int top, int width, int height)
{
    auto* control = new T(form);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

void heading(TForm* form, int left, int top, const wchar_t* text)
{
    // Headings are all 420 pixels wide and 16 high; the form is both owner and parent.
    auto* label = place<TLabel>(form, form, left, top, 420, 16);
    label->SetCaption(text);
}

// T defaults to TComboBox; LeftButtonComboBox is the only other type passed. Every combo is 130
// wide and gets the same five items with the first selected. The height parameter lets the
// csSimple one be 70 high, while the others keep 24.
template <class T = TComboBox>
T* combo(TForm* form, int left, int top, TComboBoxStyle style, int height = 24)
{
    auto* c = place<T>(form, form, left, top, 130, height);
    c->SetStyle(style);
    for (const char* item : {"1寸 25×35", "2寸 35×53", "5寸 89×127", "6寸 102×152", "7寸 127×178"}) c->Items()->Add(item);
    c->SetItemIndex(0);
    return c;
}

}  // namespace

// Each line pairs a toolkit class name with the engine kind it is skinned as, in the skin's
// Skin3rd list.
void MapFieldKinds(skinengine::TSkinData* skin)
{
    skin->Skin3rd()->Add("TGroupBox=groupbox");
    skin->Skin3rd()->Add("TTabControl=tab");
    skin->Skin3rd()->Add("TPageControl=tab");
    skin->Skin3rd()->Add("TDateTimePicker=datetimepicker");
}

// Controls go in rows at fixed y offsets from 12 to 562, in columns at left, left+140 and
// left+280, all parented to the form.
void AddFieldKinds(TForm* form, int left)
{
    heading(form, left, 12, L"组合框 Combo boxes: list, editable, simple, disabled, button left");
    combo(form, left, 32, csDropDownList);
    combo(form, left + 140, 32, csDropDown);
    combo(form, left + 280, 32, csDropDownList)->SetEnabled(false);
    combo(form, left, 62, csSimple, 70);
    combo<LeftButtonComboBox>(form, left + 140, 62, csDropDownList);

    heading(form, left, 140, L"编辑框 Edits: border, no border, disabled; spin edit, up-downs, date");
    place<TEdit>(form, form, left, 160, 130, 24)->SetText(L"照片 photo.jpg");
    auto* bare = place<TEdit>(form, form, left + 140, 162, 130, 20);
    bare->SetBorderStyle(bsNone);
    bare->SetText(L"无边框 no border");
    auto* disabled = place<TEdit>(form, form, left + 280, 160, 130, 24);
    disabled->SetText(L"禁用 disabled");
    disabled->SetEnabled(false);
    auto* spin = place<TSpinEdit>(form, form, left, 194, 90, 24);
    spin->SetMaxValue(100);
    spin->SetValue(35);
    place<TUpDown>(form, form, left + 100, 192, 18, 28);
    // Built by hand rather than through place, with its orientation set before SetParent and
    // SetBounds.
    auto* lying = new TUpDown(form);
    lying->SetOrientation(udHorizontal);
    lying->SetParent(form);
    lying->SetBounds(left + 128, 196, 36, 18);
    place<TDateTimePicker>(form, form, left + 180, 194, 150, 24);

    heading(form, left, 232, L"面板与分组框 Panels and group boxes: with and without caption");
    place<TPanel>(form, form, left, 252, 120, 60)->SetCaption(L"面板 Panel");
    place<TGroupBox>(form, form, left + 130, 248, 130, 64)->SetCaption(L"分组 Group");
    place<TGroupBox>(form, form, left + 270, 248, 130, 64);

    heading(form, left, 322, L"标签页 Tabs: top, bottom, left, right, with a scroller");
    const TTabPosition sides[] = {tpTop, tpBottom, tpLeft, tpRight};
    for (int i = 0; i < 4; ++i) {
        // i%2 picks the column (0 or 210 pixels right) and i/2 the row (0 or 110 down). For
        // example, i=3 (tpRight) lands at left+210, y 452.
        auto* tabs = place<TTabControl>(form, form, left + (i % 2) * 210, 342 + (i / 2) * 110, 200, 100);
        tabs->SetTabPosition(sides[i]);
        for (const char* caption : {"常规", "Size", "Format"}) tabs->Tabs()->Add(caption);
        // Index 1 selects the second caption, "Size", on each control.
        tabs->SetTabIndex(1);
    }
    // Twelve captions in a 410-pixel control, more than a single row holds side by side.
    auto* scroller = place<TTabControl>(form, form, left, 562, 410, 60);
    for (int i = 1; i <= 12; ++i) scroller->Tabs()->Add("Page " + std::to_string(i));
}

}  // namespace app
