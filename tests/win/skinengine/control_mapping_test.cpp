// Which skinned object a control gets: the toolkit class rows, Skin3rd lines (other libraries'
// classes are stood in for by small classes registered under their names), the switches that
// gate a kind, DisableTag with radio groups, OnSkinControl, and plain child windows by class name
// and style.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "skin_test_support.h"
#include "skinengine/controls/buttons.h"
#include "skinengine/controls/control_kinds.h"
#include "support/win_test_support.h"
#include "toolkit/button_controls.h"
#include "toolkit/edit.h"
#include "toolkit/panel.h"
#include "toolkit/progress_bar.h"
#include "toolkit/radio_group.h"

namespace mapping_test {

// Stand-ins for other libraries' classes: only their names matter to the mapping.
class TRzButton : public toolkit::TButton {
    // TOOLKIT_CLASS supplies the class name the mapping reads; these classes add nothing else.
    TOOLKIT_CLASS(TRzButton)
public:
    using TButton::TButton;
};
class TLMDCHECKBOX : public toolkit::TCheckBox {
    TOOLKIT_CLASS(TLMDCHECKBOX)
public:
    using TCheckBox::TCheckBox;
};
class TMyRadioGroup : public toolkit::TPanel {
    TOOLKIT_CLASS(TMyRadioGroup)
public:
    using TPanel::TPanel;
};
// A check group as another library has one: a group box of check boxes, under a name the
// default Skin3rd list maps to "checkgroup".
class TLMDCheckGroup : public toolkit::TCustomGroupBox {
    TOOLKIT_CLASS(TLMDCheckGroup)
public:
    using TCustomGroupBox::TCustomGroupBox;
};

}  // namespace mapping_test

// The name string and the parent class are all the mapping sees, so each parent matches the real
// base class.
const toolkit::TClassInfo& mapping_test::TLMDCheckGroup::StaticClass()
{
    static const toolkit::TClassInfo info("TLMDCheckGroup", &toolkit::TCustomGroupBox::StaticClass());
    return info;
}
const toolkit::TClassInfo& mapping_test::TRzButton::StaticClass()
{
    static const toolkit::TClassInfo info("TRzButton", &toolkit::TButton::StaticClass());
    return info;
}
const toolkit::TClassInfo& mapping_test::TLMDCHECKBOX::StaticClass()
{
    static const toolkit::TClassInfo info("TLMDCHECKBOX", &toolkit::TCheckBox::StaticClass());
    return info;
}
const toolkit::TClassInfo& mapping_test::TMyRadioGroup::StaticClass()
{
    static const toolkit::TClassInfo info("TMyRadioGroup", &toolkit::TPanel::StaticClass());
    return info;
}

namespace {

using namespace skinengine;
using namespace skintest;
using namespace mapping_test;

// SkinnedFormTest supplies form, object, add, mapped and skinned.
class ControlMappingTest : public SkinnedFormTest {};

TEST_F(ControlMappingTest, ToolkitClassesByTheirRows)
{
    struct Case {
        // Each control is made inside the loop, so every case starts from a fresh control.
        std::function<toolkit::TControl*()> make;
        const char* skin;
    };
    const Case cases[] = {
        {[&] { return add<toolkit::TButton>(); }, "TSkinButton"},
        {[&] { return add<toolkit::TCheckBox>(); }, "TSkinCheckBox"},
        {[&] { return add<toolkit::TRadioButton>(); }, "TSkinRadioButton"},
        {[&] { return add<toolkit::TProgressBar>(); }, "TSkinProgress"},
        {[&] { return add<toolkit::TEdit>(); }, "TSkinEdit"},
        {[&] { return add<TRzButton>(); }, "TSkinButton"},      // through the default Skin3rd line
        {[&] { return add<TLMDCHECKBOX>(); }, "TSkinCheckBox"},  // "TLMDCHECKBOX=Checkbox"
    };
    for (const Case& c : cases) {
        toolkit::TControl* control = c.make();
        EXPECT_EQ(mapped(control), c.skin) << control->ClassName();
        // At most once.
        object->SkinControl(control, form.get());
        int objects = 0;
        // Adds one for each skin whose FControl is this control.
        for (TSkinControl* skin : object->Controls) objects += skin->FControl == control;
        EXPECT_LE(objects, 1) << control->ClassName();
    }
}

TEST_F(ControlMappingTest, PanelChildrenAreSkinnedThroughTheirPanel)
{
    auto* panel = add<toolkit::TPanel>();
    auto* inside = add<toolkit::TButton>(panel);
    // The panel maps to TSkinBox, and its button is skinned through it rather than being passed in
    // on its own.
    EXPECT_EQ(mapped(panel), "TSkinBox");
    EXPECT_EQ(skinned(inside), "TSkinButton");
}

TEST_F(ControlMappingTest, Skin3rdLinesDecideBeforeTheClassRows)
{
    struct Case {
        const char* line;  // added to the component's Skin3rd list
        const char* skin;
    };
    const Case cases[] = {
        {"TRzButton=nil", ""},            // a descendant of TButton kept unskinned
        {"trzbutton=CHECKBOX", "TSkinCheckBox"},  // any case, any kind
        {"TRzButton=nosuchkind", ""},     // an unknown kind maps to nothing
        {"TRzButtonX=nil", "TSkinButton"},  // the whole name, then "=", must match
        {"TRz=nil", "TSkinButton"},
    };
    for (const Case& c : cases) {
        toolkit::TStringList* lines = form->SkinData1->Skin3rd();
        // Putting the line at the head of the list means it is checked before the default lines;
        // Delete(0) then removes it, so each case starts from the default list.
        lines->Insert(0, c.line);
        EXPECT_EQ(mapped(add<TRzButton>()), c.skin) << c.line;
        lines->Delete(0);
    }
    std::string kind;
    // Looks the class name up in the list and returns its kind in lower case ("TPNGBITBTN" gives
    // "pngbitbtn"), or false when no line names the class.
    EXPECT_TRUE(Skin3rdKind(form->SkinData1->Skin3rd(), "TPNGBITBTN", kind));
    EXPECT_EQ(kind, "pngbitbtn");
    EXPECT_FALSE(Skin3rdKind(form->SkinData1->Skin3rd(), "TButton", kind));
}

TEST_F(ControlMappingTest, ASwitchedOffKindLeavesTheControlAlone)
{
    // Takes xcCheckBox out of the set of kinds that get skinned.
    form->SkinData1->SetSkinControls(form->SkinData1->SkinControls() - TSkinControlTypes{xcCheckBox});
    EXPECT_EQ(mapped(add<TLMDCHECKBOX>()), "");  // its Skin3rd kind is off: the class rows are not asked
    EXPECT_EQ(mapped(add<toolkit::TCheckBox>()), "");
    EXPECT_EQ(mapped(add<toolkit::TButton>()), "TSkinButton");
}

TEST_F(ControlMappingTest, DisableTagKeepsAControlAndItsGroupsButtonsUnskinned)
{
    auto* button = add<toolkit::TButton>();
    // A Tag equal to DisableTag keeps the control unskinned.
    button->SetTag(form->SkinData1->DisableTag());
    EXPECT_EQ(mapped(button), "");

    form->SkinData1->Skin3rd()->Add("TMyRadioGroup=radiogroup");
    auto* group = add<TMyRadioGroup>();
    auto* first = add<toolkit::TRadioButton>(group);
    // The tag is set after the button was added. Mapping the group copies DisableTag onto its
    // radio button, which then stays unskinned.
    group->SetTag(form->SkinData1->DisableTag());
    mapped(group);
    EXPECT_EQ(first->Tag(), form->SkinData1->DisableTag());
    EXPECT_EQ(skinned(first), "");

    // The same class without the tag skins its button as usual.
    auto* open = add<TMyRadioGroup>();
    auto* second = add<toolkit::TRadioButton>(open);
    mapped(open);
    EXPECT_EQ(skinned(second), "TSkinRadioButton");
}

TEST_F(ControlMappingTest, GroupKindsSkinTheGroupAndEachOfItsButtons)
{
    // Without this line the toolkit's radio group would not be mapped as "radiogroup".
    form->SkinData1->Skin3rd()->Add("TRadioGroup=radiogroup");
    auto* radios = add<toolkit::TRadioGroup>();
    radios->SetBounds(10, 10, 200, 100);
    for (const char* item : {"一", "two", "three"}) radios->Items()->Add(item);
    EXPECT_EQ(mapped(radios), "TSkinGroupBox");
    // Buttons(i) are the radio buttons the group made for its three items.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(skinned(radios->Buttons(i)), "TSkinRadioButton") << i;

    auto* checks = add<TLMDCheckGroup>();
    auto* box = add<toolkit::TCheckBox>(checks);
    EXPECT_EQ(mapped(checks), "TSkinGroupBox");
    EXPECT_EQ(skinned(box), "TSkinCheckBox");

    // The group's buttons follow the radio-button switch; the group its own.
    form->SkinData1->SetSkinControls(form->SkinData1->SkinControls() - TSkinControlTypes{xcRadioButton});
    auto* plain = add<toolkit::TRadioGroup>();
    plain->Items()->Add("only");
    // The group itself still maps to TSkinGroupBox while radio buttons are switched off.
    EXPECT_EQ(mapped(plain), "TSkinGroupBox");
    EXPECT_EQ(skinned(plain->Buttons(0)), "");
}

TEST_F(ControlMappingTest, OnSkinControlMaySupplyTheObjectOrLeaveTheChoice)
{
    std::string seenClass;
    toolkit::TControl* supplyFor = nullptr;
    // The handler gets the window object as sender and the class name in upper case ("TCHECKBOX").
    // Setting skinned supplies the object to use; leaving it null keeps the built-in choice.
    form->SkinData1->OnSkinControl = [&](toolkit::TComponent* sender, TSkinData*, toolkit::TControl*,
                                         toolkit::TControl* control, const std::string& cls,
                                         toolkit::TComponent*& skinned) {
        EXPECT_EQ(sender, object);
        seenClass = cls;
        if (control == supplyFor) skinned = new TSkinButton(control);
    };
    EXPECT_EQ(mapped(add<toolkit::TCheckBox>()), "TSkinCheckBox");  // nil: the built-in choice
    EXPECT_EQ(seenClass, "TCHECKBOX");
    auto* edit = add<toolkit::TEdit>();
    supplyFor = edit;
    EXPECT_EQ(mapped(edit), "TSkinButton");
    // Cleared because the handler captures locals of this test.
    form->SkinData1->OnSkinControl = nullptr;
}

TEST_F(ControlMappingTest, PlainChildWindowsByClassNameAndStyle)
{
    struct Case {
        const wchar_t* cls;
        DWORD style;
        const char* skin;
    };
    // Push and default-push buttons become buttons, check and 3-state boxes check boxes, auto
    // radio buttons radio buttons. Group boxes, owner-drawn and bitmap push buttons, and the other
    // classes get nothing.
    const Case cases[] = {
        {L"BUTTON", BS_PUSHBUTTON, "TSkinButton"},
        {L"BUTTON", BS_DEFPUSHBUTTON, "TSkinButton"},
        {L"BUTTON", BS_CHECKBOX, "TSkinCheckBox"},
        {L"BUTTON", BS_AUTO3STATE, "TSkinCheckBox"},
        {L"BUTTON", BS_AUTORADIOBUTTON, "TSkinRadioButton"},
        {L"BUTTON", BS_GROUPBOX, ""},
        {L"BUTTON", BS_OWNERDRAW, ""},
        {L"BUTTON", BS_PUSHBUTTON | BS_BITMAP, ""},
        {L"msctls_progress32", 0, ""},
        {L"STATIC", 0, ""},
    };
    for (const Case& c : cases) {
        win_testing::Window child(CreateWindowExW(0, c.cls, L"x", WS_CHILD | c.style, 200, 10, 60, 20, form->Handle(),
                                                  nullptr, GetModuleHandleW(nullptr), nullptr));
        object->SkinChildWindow(child.get());
        std::string got;
        for (TSkinControl* skin : object->Controls)
            if (skin->FHandle == child.get()) got = skin->ClassName();
        EXPECT_EQ(got, c.skin) << "style " << std::hex << c.style;
        // Iterates over a copy, because Free removes entries from Controls.
        for (TSkinControl* skin : std::vector<TSkinControl*>(object->Controls))
            if (skin->FHandle == child.get()) skin->Free();
    }
}

}  // namespace
