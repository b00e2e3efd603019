// Which skinned object the field and container kinds get: toolkit classes by their rows, the
// Skin3rd kinds of this family (with their conditions), and plain child windows by class name
// and style.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "skin_test_support.h"
#include "skinengine/controls/combo_box.h"
#include "skinengine/controls/control_kinds.h"
#include "support/win_test_support.h"
#include "toolkit/combo_box.h"
#include "toolkit/date_time_picker.h"
#include "toolkit/edit.h"
#include "toolkit/group_box.h"
#include "toolkit/panel.h"
#include "toolkit/spin_edit.h"
#include "toolkit/tab_controls.h"
#include "toolkit/up_down.h"

namespace {

using namespace skinengine;
using namespace skintest;

class FieldsMappingTest : public SkinnedFormTest {
protected:
    // Sets the inherited addSize in the constructor, so the value is already in place before SetUp
    // and before any test body runs.
    FieldsMappingTest() { addSize = SIZE{120, 60}; }
};

TEST_F(FieldsMappingTest, ToolkitClassesAndKinds)
{
    // One row per control: a factory that adds it, an optional Skin3rd line, the skin class name
    // expected from mapped (empty when the control stays unskinned) and the expected FChangeColor.
    struct Case {
        const char* name;
        const char* skin3rd;  // a line added to Skin3rd first, or null
        std::function<toolkit::TControl*()> make;
        const char* skin;
        bool recoloured;
    };
    // Without a Skin3rd line the group box and the tab control stay unskinned, and with one they
    // map to their kinds. The "edit" kind maps only when the edit has a border: the same line
    // gives an empty name for a bsNone edit.
    const Case cases[] = {
        {"combo box", nullptr, [&] { return add<toolkit::TComboBox>(); }, "TSkinComBox", false},
        {"edit", nullptr, [&] { return add<toolkit::TEdit>(); }, "TSkinEdit", false},
        {"spin edit", nullptr, [&] { return add<toolkit::TSpinEdit>(); }, "TSkinEdit", false},
        {"up-down", nullptr, [&] { return add<toolkit::TUpDown>(); }, "TSkinUpDown", false},
        {"panel", nullptr, [&] { return add<toolkit::TPanel>(); }, "TSkinBox", true},
        {"group box without a line", nullptr, [&] { return add<toolkit::TGroupBox>(); }, "", false},
        {"tab control without a line", nullptr, [&] { return add<toolkit::TTabControl>(); }, "", false},
        {"groupbox kind", "TGroupBox=groupbox", [&] { return add<toolkit::TGroupBox>(); }, "TSkinGroupBox", true},
        {"tab kind", "TTabControl=tab", [&] { return add<toolkit::TTabControl>(); }, "TSkinTab", false},
        {"datetimepicker kind", "TDateTimePicker=datetimepicker", [&] { return add<toolkit::TDateTimePicker>(); },
         "TSkinDateTime", false},
        {"combobox kind", "TEdit=combobox", [&] { return add<toolkit::TEdit>(); }, "TSkinComBox", false},
        {"edit kind with a border", "TMemo=edit", [&] { return add<toolkit::TMemo>(); }, "TSkinEdit", false},
        {"edit kind without a border", "TEdit=edit",
         [&] {
             auto* edit = add<toolkit::TEdit>();
             edit->SetBorderStyle(toolkit::bsNone);
             return edit;
         },
         "", false},
        {"panel kind", "TGroupBox=panel", [&] { return add<toolkit::TGroupBox>(); }, "TSkinBox", true},
        {"container kind", "TGroupBox=container", [&] { return add<toolkit::TGroupBox>(); }, "", false},
    };
    // Each row inserts its line at index 0 before the factory runs, so the line is in the list
    // when the control is created and mapped. Afterwards index 0 is deleted again, so the next row
    // starts from the list as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toolkit::TStringList* lines = form->SkinData1->Skin3rd();
        if (c.skin3rd) lines->Insert(0, c.skin3rd);
        toolkit::TControl* control = c.make();
        // An empty expected name means that no skin was attached, so skinOf returns nothing and
        // the FChangeColor check is skipped.
        EXPECT_EQ(mapped(control), c.skin);
        if (TSkinControl* skin = skinOf(control)) {
            EXPECT_EQ(skin->FChangeColor, c.recoloured);
        }
        if (c.skin3rd) lines->Delete(0);
    }
}

// The two Skin3rd lines stay in the list until the end of the test. The tab control below
// therefore has its kind line and fails only on the missing Tabs picture.
TEST_F(FieldsMappingTest, KindConditions)
{
    // Inserting at index 0 twice leaves the TComboBox line first and the TTabControl line second.
    form->SkinData1->Skin3rd()->Insert(0, "TTabControl=tab");
    form->SkinData1->Skin3rd()->Insert(0, "TComboBox=comboboxex");
    auto* extended = add<toolkit::TComboBox>();
    EXPECT_EQ(mapped(extended), "TSkinComBox");
    // The comboboxex kind maps to the same TSkinComBox class; only FComboEx tells it apart.
    EXPECT_TRUE(static_cast<TSkinComBox*>(skinOf(extended))->FComboEx);

    // A tab kind needs the skin's Tabs picture.
    form->SkinData1->Tabs.reset();
    // The TTabControl=tab line is still present, so the empty name comes from the reset Tabs
    // picture alone.
    EXPECT_EQ(mapped(add<toolkit::TTabControl>()), "");

    // Each kind is gated by its switch.
    form->SkinData1->SetSkinControls(form->SkinData1->SkinControls() - TSkinControlTypes{xcCombo, xcEdit, xcSpin, xcPanel});
    // With the four switches taken out of SkinControls, the combo box, edit, up-down and panel all
    // get an empty name, although each was skinned in ToolkitClassesAndKinds.
    EXPECT_EQ(mapped(add<toolkit::TComboBox>()), "");
    EXPECT_EQ(mapped(add<toolkit::TEdit>()), "");
    EXPECT_EQ(mapped(add<toolkit::TUpDown>()), "");
    EXPECT_EQ(mapped(add<toolkit::TPanel>()), "");
}

// Each window is created with CreateWindowExW as a direct child of the form and handed to
// SkinChildWindow. The skin is then looked up in object->Controls by its handle.
TEST_F(FieldsMappingTest, PlainChildWindowsByClassNameAndStyle)
{
    // Registers the ComboBoxEx, tab and bar classes, so CreateWindowExW can make WC_COMBOBOXEXW,
    // WC_TABCONTROLW and TOOLBARCLASSNAMEW windows. If creation failed, the ASSERT_NE below would
    // stop the test.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_USEREX_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    struct Case {
        const wchar_t* cls;
        DWORD style;
        const char* skin;
        bool onChild;  // the skin goes to the window's first child
    };
    // Style alone decides some rows: a CBS_SIMPLE combo stays unskinned, SBS_SIZEGRIP gets
    // TSkinSizer but not together with WS_TABSTOP, and TCS_OWNERDRAWFIXED keeps a tab control
    // unskinned.
    const Case cases[] = {
        {L"COMBOBOX", CBS_DROPDOWNLIST, "TSkinComBox", false},
        {L"COMBOBOX", CBS_DROPDOWN, "TSkinComBox", false},
        {L"COMBOBOX", CBS_SIMPLE, "", false},
        {WC_COMBOBOXEXW, CBS_DROPDOWNLIST, "TSkinComBox", true},
        {L"SCROLLBAR", SBS_SIZEGRIP, "TSkinSizer", false},
        {L"SCROLLBAR", SBS_VERT, "", false},
        {L"SCROLLBAR", SBS_SIZEGRIP | WS_TABSTOP, "", false},
        {L"#32770", 0, "TSkinBoxH", false},
        {WC_TABCONTROLW, 0, "TSkinTab", false},
        {WC_TABCONTROLW, TCS_OWNERDRAWFIXED, "", false},
        {TOOLBARCLASSNAMEW, 0, "TSkinBoxH", false},
        {L"EDIT", WS_BORDER, "TSkinEdit", false},
        {L"SysTreeView32", 0, "", false},
    };
    for (const Case& c : cases) {
        // Narrows the class name by copying each wide character into a char, which keeps the ASCII
        // class names here readable in the trace.
        SCOPED_TRACE(testing::Message() << std::string(c.cls, c.cls + wcslen(c.cls)) << " style " << std::hex << c.style);
        win_testing::Window child(CreateWindowExW(0, c.cls, L"x", WS_CHILD | c.style, 200, 10, 120, 60, form->Handle(),
                                                  nullptr, GetModuleHandleW(nullptr), nullptr));
        ASSERT_NE(child.get(), nullptr);
        // For the ComboBoxEx row the skin sits on the window's first child, which GetWindow with
        // GW_CHILD returns. The other rows look for the window itself.
        HWND expected = c.onChild ? GetWindow(child.get(), GW_CHILD) : child.get();
        object->SkinChildWindow(child.get());
        // got stays empty when no skin holds the expected handle, which is what the rows expecting
        // "" require.
        std::string got;
        for (TSkinControl* skin : object->Controls)
            if (skin->FHandle == expected) got = skin->ClassName();
        EXPECT_EQ(got, c.skin);
        // Loops over a copy of Controls, so the loop is not disturbed if Free changes that list
        // while the matching skins are released.
        for (TSkinControl* skin : std::vector<TSkinControl*>(object->Controls))
            if (skin->FHandle == expected) skin->Free();
    }
}

}  // namespace
