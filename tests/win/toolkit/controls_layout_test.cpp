// The standard controls read from one stored layout: each is found by class name, gets a window
// of a class named like it (a superclass of the system class where there is one), has the
// published properties the layout set and the skin engine reads, and tells of Enabled and
// Visible changes through its WindowProc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_testing.h"
#include "toolkit/button_controls.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/file_controls.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "toolkit/progress_bar.h"
#include "toolkit/streams.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"
#include "toolkit/up_down.h"

using namespace toolkit;
using namespace control_testing;

namespace {

// One of each control. Drive1 names Dir1 before Dir1 appears, and Dir1 names Files1, yet the
// property test expects both links to read back by name.
constexpr char kEveryControl[] = R"(object Form1: TForm
  Left = 40
  Top = 40
  ClientWidth = 420
  ClientHeight = 320
  Caption = 'every control'
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 70
    Height = 20
    AutoSize = False
    Cursor = crHandPoint
    Transparent = True
    Caption = 'hot spot'
    Font.Color = clRed
    Font.Style = [fsBold, fsUnderline]
  end
  object Image1: TImage
    Left = 90
    Top = 8
    Width = 20
    Height = 20
    Stretch = True
  end
  object Edit1: TEdit
    Left = 8
    Top = 34
    Width = 100
    Height = 19
    BorderStyle = bsNone
    Ctl3D = False
    Text = 'flat'
  end
  object Memo1: TMemo
    Left = 8
    Top = 60
    Width = 120
    Height = 50
    ReadOnly = True
    ScrollBars = ssVertical
    Lines.Strings = (
      'one'
      'two')
  end
  object Combo1: TComboBox
    Left = 140
    Top = 8
    Width = 100
    Style = csDropDownList
    ItemIndex = 1
    Items.Strings = (
      'a'
      'b'
      'c')
  end
  object Radio1: TRadioButton
    Left = 140
    Top = 40
    Width = 60
    Height = 17
    Caption = 'r1'
    Checked = True
    Color = clWhite
    Font.Color = clHighlight
  end
  object Check1: TCheckBox
    Left = 140
    Top = 60
    AllowGrayed = True
    State = cbGrayed
    Caption = 'check'
  end
  object Button1: TButton
    Left = 140
    Top = 80
    Caption = 'OK'
    Default = True
    ModalResult = mrOk
  end
  object Progress1: TProgressBar
    Left = 8
    Top = 120
    Width = 120
    Max = 10
    Position = 4
    Step = 1
    Smooth = True
  end
  object Panel1: TPanel
    Left = 250
    Top = 8
    Width = 160
    Height = 60
    BevelInner = bvRaised
    Color = 16764880
    Caption = 'panel'
    ParentBackground = False
    object Edit2: TEdit
      Left = 10
      Top = 10
    end
  end
  object UpDown1: TUpDown
    Left = 108
    Top = 34
    Associate = Edit1
    Min = 1
    Max = 10000
    Position = 100
  end
  object Drive1: TDriveComboBox
    Left = 8
    Top = 150
    Width = 120
    DirList = Dir1
  end
  object Dir1: TDirectoryListBox
    Left = 8
    Top = 180
    Width = 120
    Height = 100
    FileList = Files1
  end
  object Files1: TFileListBox
    Left = 140
    Top = 180
    Width = 120
    Height = 100
    MultiSelect = True
    Mask = '*.jpg;*.bmp'
  end
  object List1: TListBox
    Left = 270
    Top = 180
    Width = 120
    Height = 100
  end
end
)";

struct WindowCase {
    // The layout name of the control.
    const char* name;
    const wchar_t* systemClass;  // the class it superclasses; null for the toolkit's own
};

// Label1 and Image1 are left out because they have no window. Panel1 has no system class, so it is
// only checked for its class name and handle lookup.
const WindowCase kWindowCases[] = {
    {"Edit1", L"EDIT"},           {"Memo1", L"EDIT"},         {"Combo1", L"COMBOBOX"},
    {"Radio1", L"BUTTON"},        {"Check1", L"BUTTON"},      {"Button1", L"BUTTON"},
    {"Progress1", PROGRESS_CLASSW}, {"UpDown1", UPDOWN_CLASSW}, {"Drive1", L"COMBOBOX"},
    {"Dir1", L"LISTBOX"},         {"Files1", L"LISTBOX"},     {"List1", L"LISTBOX"},
    {"Panel1", nullptr},
};

TEST(ToolkitControls, EveryWindowedControlHasAWindowClassNamedLikeItsClass)
{
    LayoutForm form(kEveryControl);
    form.show();
    for (const WindowCase& c : kWindowCases) {
        SCOPED_TRACE(c.name);
        auto* control = form.find<TWinControl>(c.name);
        ASSERT_NE(control, nullptr);
        // Looking the class up by its name must give back the control's own class, so every class
        // here is registered.
        EXPECT_EQ(FindClass(control->ClassName()), control->ClassType());
        ASSERT_TRUE(control->HandleAllocated());
        EXPECT_EQ(windowClassName(control->Handle()), toWide(control->ClassName()));
        // The handle must map back to the same control object.
        EXPECT_EQ(FindControl(control->Handle()), control);
        if (!c.systemClass) continue;
        // A superclass keeps the system class's extra window memory its procedure relies on.
        WNDCLASSEXW system{};
        WNDCLASSEXW ours{};
        // GetClassInfoExW needs cbSize set before the call.
        system.cbSize = ours.cbSize = sizeof system;
        // A null instance finds the system classes; the toolkit's classes are registered under
        // MainInstance().
        ASSERT_TRUE(GetClassInfoExW(nullptr, c.systemClass, &system));
        ASSERT_TRUE(GetClassInfoExW(MainInstance(), toWide(control->ClassName()).c_str(), &ours));
        EXPECT_EQ(ours.cbWndExtra, system.cbWndExtra);
    }
    // Windowless controls: only their registration can be checked.
    for (const char* windowless : {"Label1", "Image1"}) {
        auto* control = form.find<TGraphicControl>(windowless);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(FindClass(control->ClassName()), control->ClassType());
    }
}

struct PropertyCase {
    const char* component;
    const char* property;  // a dotted path goes through object properties (Font.Style)
    // Written as GetPropValue formats it: enums by name, sets in brackets without spaces, colours
    // as decimal numbers, component links by name.
    const char* expected;
};

// What the layout set, and what the skin engine reads, by name.
const PropertyCase kPropertyCases[] = {
    {"Label1", "Transparent", "True"},
    {"Label1", "Cursor", "-21"},
    {"Label1", "Caption", "hot spot"},
    {"Label1", "Font.Style", "[fsBold,fsUnderline]"},
    {"Label1", "Font.Color", "255"},
    {"Edit1", "BorderStyle", "bsNone"},
    {"Edit1", "Ctl3D", "False"},
    {"Edit1", "Text", "flat"},
    {"Memo1", "ScrollBars", "ssVertical"},
    {"Memo1", "ReadOnly", "True"},
    {"Combo1", "ItemIndex", "1"},
    {"Combo1", "Text", "b"},
    {"Combo1", "Style", "csDropDownList"},
    {"Radio1", "Checked", "True"},
    {"Radio1", "Color", "16777215"},
    {"Check1", "State", "cbGrayed"},
    {"Check1", "Checked", "False"},
    {"Button1", "Default", "True"},
    {"Button1", "ModalResult", "1"},
    {"Button1", "Caption", "OK"},
    {"Progress1", "Position", "4"},
    {"Progress1", "Max", "10"},
    {"Progress1", "Smooth", "True"},
    {"Panel1", "ParentBackground", "False"},
    {"Panel1", "BevelInner", "bvRaised"},
    {"Panel1", "BevelOuter", "bvRaised"},
    {"Panel1", "Color", "16764880"},
    {"UpDown1", "Position", "100"},
    {"UpDown1", "Max", "10000"},
    {"UpDown1", "Associate", "Edit1"},
    {"Files1", "Mask", "*.jpg;*.bmp"},
    {"Files1", "MultiSelect", "True"},
    {"Drive1", "DirList", "Dir1"},
    {"Dir1", "FileList", "Files1"},
};

TEST(ToolkitControls, LayoutPropertiesReadBackByName)
{
    LayoutForm form(kEveryControl);
    for (const PropertyCase& c : kPropertyCases) {
        TObject* object = form->FindComponent(c.component);
        std::string path = c.property;
        // Each dot moves one object property deeper: for "Font.Style", the object becomes Label1's
        // Font and the path becomes "Style".
        for (std::size_t dot; (dot = path.find('.')) != std::string::npos; path.erase(0, dot + 1))
            object = GetObjectProp(object, path.substr(0, dot));
        EXPECT_EQ(GetPropValue(object, path), c.expected) << c.component << "." << c.property;
    }
    // Lists read from the layout.
    auto* lines = static_cast<TStrings*>(GetObjectProp(form->FindComponent("Memo1"), "Lines"));
    ASSERT_NE(lines, nullptr);
    // Text ends every line with CR LF, the last one included.
    EXPECT_EQ(lines->Text(), "one\r\ntwo\r\n");
    // The same values hold once the windows exist (they now come from the windows).
    form.show();
    EXPECT_EQ(GetPropValue(form->FindComponent("Combo1"), "Text"), "b");
    EXPECT_EQ(GetPropValue(form->FindComponent("Progress1"), "Position"), "4");
    EXPECT_EQ(windowText(form.find<TMemo>("Memo1")->Handle()), L"one\r\ntwo\r\n");
    // The grayed State reaches the window as BST_INDETERMINATE.
    EXPECT_EQ(SendMessageW(form.find<TCheckBox>("Check1")->Handle(), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
    EXPECT_EQ(SendMessageW(form.find<TRadioButton>("Radio1")->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
}

// Records the messages a control's WindowProc sees, then passes them on.
struct Recorder {
    TControl* control;
    // The WindowProc in place before the recorder.
    TWndMethod previous;
    std::vector<UINT> seen;
    // Static with a void* self, so a TWndMethod can be built from the recorder's address and this
    // function.
    static void record(void* self, TMessage& message)
    {
        auto* r = static_cast<Recorder*>(self);
        r->seen.push_back(message.Msg);
        // Passing every message on keeps the control working normally while it is recorded.
        r->previous(message);
    }
    bool saw(UINT msg) const { return std::find(seen.begin(), seen.end(), msg) != seen.end(); }
};

TEST(ToolkitControls, EnabledAndVisibleChangesReachWindowProcAndWindow)
{
    LayoutForm form(kEveryControl);
    form.show();
    for (const char* name : {"Label1", "Edit1", "Combo1", "Check1", "Button1", "Panel1", "UpDown1", "Files1"}) {
        SCOPED_TRACE(name);
        auto* control = form.find<TControl>(name);
        ASSERT_NE(control, nullptr);
        // Saves the current WindowProc before replacing it, so it can be restored later.
        Recorder recorder{control, control->WindowProc(), {}};
        control->SetWindowProc(TWndMethod(&recorder, &Recorder::record));
        control->SetEnabled(false);
        control->SetVisible(false);
        // Both changes must pass through WindowProc, for windowless Label1 as well as for the
        // windowed controls.
        EXPECT_TRUE(recorder.saw(CM_ENABLEDCHANGED));
        EXPECT_TRUE(recorder.saw(CM_VISIBLECHANGED));
        // For windowed controls, the window itself must also end up disabled and hidden.
        if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
            EXPECT_FALSE(IsWindowEnabled(windowed->Handle()));
            EXPECT_FALSE(IsWindowVisible(windowed->Handle()));
        }
        control->SetVisible(true);
        control->SetEnabled(true);
        // Restores the old procedure before the stack Recorder goes out of scope, since the
        // TWndMethod points at it.
        control->SetWindowProc(recorder.previous);
    }
}

}  // namespace
