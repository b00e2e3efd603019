// The skin component: its defaults and published properties, the stored skin package read while
// the layout is read, and what Loaded and the property writers do.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "skin_test_support.h"
#include "skinengine/skin_helpers.h"
#include "support/win_test_support.h"
#include "toolkit/streams.h"
#include "toolkit/typinfo.h"

namespace {

using namespace skinengine;
using namespace skintest;
using toolkit::TOwned;

class SkinDataTest : public SkinTest {};

// The property getters read the published defaults by name, so a rename or a reordered default
// shows up here rather than in the engine.
TEST_F(SkinDataTest, DefaultsAndPublishedPropertiesInTheirOrder)
{
    TOwned<TSkinData> data(new TSkinData(nullptr));
    EXPECT_FALSE(data->Active());
    EXPECT_EQ(toolkit::GetOrdProp(data.get(), "DisableTag"), 99);
    // The set properties are read as ordinals and cast to unsigned so that all 32 bits compare as
    // a plain bit pattern.
    EXPECT_EQ(static_cast<std::uint32_t>(toolkit::GetOrdProp(data.get(), "SkinControls")), 0x1FFFFBu);
    EXPECT_EQ(static_cast<std::uint32_t>(toolkit::GetOrdProp(data.get(), "Options")), 0x0448u);
    // The numeric value above and this text form are the same set, so a change to one default must
    // change both expectations.
    EXPECT_EQ(toolkit::GetPropValue(data.get(), "Options"), "[xoPreview,xoToolbarBK,xoCaptionButtonHint]");
    EXPECT_EQ(toolkit::GetStrProp(data.get(), "Version"), "5.40.07.15");
    EXPECT_EQ(toolkit::GetStrProp(data.get(), "SkinStore"), "(none)");
    EXPECT_EQ(toolkit::GetEnumProp(data.get(), "SkinFormtype"), "sfMainform");
    EXPECT_EQ(toolkit::GetEnumProp(data.get(), "MenuUpdate"), "True");
    EXPECT_EQ(toolkit::GetEnumProp(data.get(), "MenuMerge"), "False");
    // With no package loaded, NoSkin stays 1, and it is what later keeps Loaded and SetActive from
    // skinning anything.
    EXPECT_EQ(data->NoSkin, 1);

    // Read-only in effect: writing changes nothing.
    EXPECT_TRUE(toolkit::SetStrProp(data.get(), "Version", "1.0"));
    // SetStrProp reports success for both writes even though the stored values stay as they were.
    EXPECT_TRUE(toolkit::SetStrProp(data.get(), "SkinStore", "(Good)"));
    EXPECT_EQ(toolkit::GetStrProp(data.get(), "Version"), "5.40.07.15");
    EXPECT_EQ(toolkit::GetStrProp(data.get(), "SkinStore"), "(none)");

    std::vector<std::string> names;
    // GetPropList walks the class chain, so the names of base classes come before those declared
    // by TSkinData.
    for (const toolkit::TPropInfo* p : toolkit::GetPropList(&TSkinData::StaticClass())) names.emplace_back(p->Name);
    std::vector<std::string> expected = {"Active", "DisableTag", "SkinControls", "Options", "Skin3rd", "SkinFile",
                                         "SkinStore", "SkinFormtype", "Version", "MenuUpdate", "MenuMerge",
                                         "OnFormSkin", "OnSkinChanged", "OnSkinControl", "OnBeforeSkinForm",
                                         "OnAfterSkinForm"};
    // TComponent's own published properties (Name, Tag) come first.
    ASSERT_GE(names.size(), expected.size());
    // Only the tail of the list is compared, so properties added to a base class do not break the
    // order checked here.
    EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<std::ptrdiff_t>(expected.size()), names.end()), expected);
}

TEST_F(SkinDataTest, DefaultSkin3rdListHas118LinesInItsFixedOrder)
{
    // A fresh component already holds the class-to-look mapping; nothing is loaded to fill it.
    TOwned<TSkinData> data(new TSkinData(nullptr));
    toolkit::TStringList* list = data->Skin3rd();
    // The list holds 118 entries; duplicates are kept rather than merged, which the loop below
    // relies on.
    ASSERT_EQ(list->Count(), 118);
    EXPECT_EQ(list->Strings(0), "TCategoryButtons=scrollbar");
    EXPECT_EQ(list->Strings(7), "TComboboxex=combobox");
    EXPECT_EQ(list->Strings(117), "TOVCDBNUMERICFIELD=Edit");
    for (const char* repeated : {"TDBCheckboxEh=Checkbox", "TLMDFontSizeCombobox=combobox", "TWWDBCombobox=Combobox"}) {
        int count = 0;
        // Each repeated entry must appear exactly twice; the bool from the comparison adds 0 or 1.
        for (int i = 0; i < list->Count(); ++i) count += list->Strings(i) == repeated;
        EXPECT_EQ(count, 2) << repeated;
    }
    // Values looks up by the text before '=' and returns what follows it.
    EXPECT_EQ(list->Values("TRzButton"), "button");
    EXPECT_EQ(list->Values("TLMDCalculatorEdit"), "edit");
}

TEST_F(SkinDataTest, TheStoredPackageIsLoadedWhileTheLayoutIsRead)
{
    // Constructing the test form reads its layout, and that read is what stores and loads the skin
    // package.
    auto form = makeForm();
    TSkinData* data = form->SkinData1;
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->NoSkin, 0);
    EXPECT_EQ(data->SkinName, "Vellumo Light");
    // The package is held as 24102 raw bytes, without the count that precedes it in the layout.
    EXPECT_EQ(data->SkinStream()->Size(), 24102);
    EXPECT_TRUE(data->Active());
    // Loaded keeps xcSystemMenu (the main menu is skinned) and drops xcMenuItem.
    EXPECT_TRUE(data->SkinControls().Contains(xcSystemMenu));
    EXPECT_FALSE(data->SkinControls().Contains(xcMenuItem));
    // The program's own pictures reached the skin through its resources.
    EXPECT_FALSE(data->TrackVert->Bitmap.empty());
    EXPECT_NE(data->MenuImages, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(data->MenuImages.get()), 4);

    // Writing the property back gives the stored form: count, then the same bytes.
    toolkit::TMemoryStream out;
    data->WriteSkinStream(out);
    // 24106 is the 4-byte count plus the 24102 package bytes.
    ASSERT_EQ(out.Size(), 24106);
    std::int32_t count = 0;
    // memcpy reads the little-endian count without assuming the stream memory is aligned for an
    // int32.
    std::memcpy(&count, out.Memory(), 4);
    EXPECT_EQ(count, 24102);
    EXPECT_EQ(std::memcmp(out.Memory() + 4, data->SkinStream()->Memory(), 24102), 0);
}

TEST_F(SkinDataTest, AStoredPackageThatCannotBeReadLeavesThePlainLook)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> stored;
    };
    // Each case is a stored property: a 4-byte count followed by data. One has count 0, one
    // declares 16 bytes but carries only 3, and one has 8 bytes that are not a skin.
    std::vector<Case> cases = {
        {"count 0", {0, 0, 0, 0}},
        {"count past the data", {0x10, 0, 0, 0, 1, 2, 3}},
        {"not a skin file", {8, 0, 0, 0, 'n', 'o', 't', ' ', 's', 'k', 'i', 'n'}},
    };
    for (const Case& c : cases) {
        TOwned<TSkinData> data(new TSkinData(nullptr));
        toolkit::TMemoryStream stream(c.stored);
        // A malformed package must be absorbed by the reader and leave NoSkin set, not raise.
        EXPECT_NO_THROW(data->ReadSkinStream(stream)) << c.name;
        EXPECT_EQ(data->NoSkin, 1) << c.name;
        // Loaded then turns Active off: nothing is ever skinned with it.
        data->SetActive(true);
        data->Loaded();
        EXPECT_FALSE(data->Active()) << c.name;
    }
}

TEST_F(SkinDataTest, SetActiveWithoutASkinStoresTheValueButSchedulesNothing)
{
    TOwned<TSkinData> data(new TSkinData(nullptr));
    // Loaded is run first so that the component is out of its loading state before Active is
    // written.
    data->Loaded();
    TSkinManage* tracker = SkinManager();
    ASSERT_NE(tracker, nullptr);
    data->SetActive(true);
    EXPECT_TRUE(data->Active());
    // With NoSkin set, SetActive leaves no component pending and the scheduling timer stays off.
    EXPECT_EQ(tracker->PendingComponent, nullptr);
    EXPECT_FALSE(tracker->ScheduleTimer->Enabled());
}

TEST_F(SkinDataTest, AskFormSkinLetsTheHandlerDecideElseRefusesCalendarsAndReportWindows)
{
    TOwned<TSkinData> data(new TSkinData(nullptr));
    struct Case {
        const char* className;
        bool fastReport;
        bool expected;
    };
    // Without a handler, SysMonthCal32 is always refused, TfrPreviewForm is refused only when
    // xcFastReport is in SkinControls, and other class names are accepted.
    const Case cases[] = {
        {"SysMonthCal32", false, false}, {"TfrPreviewForm", true, false}, {"TfrPreviewForm", false, true},
        {"TForm1", true, true},
    };
    for (const Case& c : cases) {
        // xcFastReport is added to the default set for the cases that expect report windows to be
        // refused.
        data->SetSkinControls(c.fastReport ? TSkinControlTypes::FromBits(kDefaultSkinControls) + TSkinControlTypes{xcFastReport}
                                           : TSkinControlTypes::FromBits(kDefaultSkinControls));
        bool doSkin = true;
        // A null window is passed, so only the class name and SkinControls decide.
        data->AskFormSkin(nullptr, c.className, doSkin);
        EXPECT_EQ(doSkin, c.expected) << c.className;
    }
    std::string asked;
    // Once a handler is set, its answer overrides the built-in refusal, even for the calendar
    // class.
    data->OnFormSkin = [&](toolkit::TObject*, const std::string& name, bool& doSkin) {
        asked = name;
        doSkin = true;
    };
    bool doSkin = false;
    data->AskFormSkin(reinterpret_cast<HWND>(0x1234), "SysMonthCal32", doSkin);
    EXPECT_TRUE(doSkin);
    EXPECT_EQ(asked, "SysMonthCal32");
    // The queried window is recorded before the handler runs, so a handler can see which window is
    // being asked about.
    EXPECT_EQ(data->QueriedWindow, reinterpret_cast<HWND>(0x1234));
}

TEST_F(SkinDataTest, CaptionHintShowsOnceUntilHiddenAndOnlyWithTheOption)
{
    TOwned<TSkinData> data(new TSkinData(nullptr));
    // A zero-size rectangle is used; the hint window is expected at its top-left corner.
    data->ShowCaptionHint(RECT{200, 200, 200, 200}, L"Close");
    EXPECT_EQ(data->HintShown, 1);
    HWND hint = data->HintWindow.Handle();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(IsWindowVisible(hint));
    RECT r;
    GetWindowRect(hint, &r);
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 200);
    // A second show while HintShown is 1 changes neither the text nor the position.
    data->ShowCaptionHint(RECT{300, 300, 300, 300}, L"Maximize");  // already shown: nothing
    EXPECT_EQ(data->HintWindow.Text(), L"Close");
    data->HideCaptionHint();
    EXPECT_EQ(data->HintShown, 0);
    EXPECT_FALSE(IsWindowVisible(hint));
    data->HideCaptionHint();  // nothing shown: nothing happens
    EXPECT_EQ(data->HintShown, 0);

    // Removing xoCaptionButtonHint makes ShowCaptionHint do nothing at all.
    data->SetOptions(data->Options() - TSkinOptions{xoCaptionButtonHint});
    data->ShowCaptionHint(RECT{200, 200, 200, 200}, L"Close");
    EXPECT_EQ(data->HintShown, 0);
}

TEST_F(SkinDataTest, ControlOfWindowFindsTheToolkitControlThroughTheSharedAtom)
{
    auto form = makePlainForm(100, 100, 200, 150);
    HWND window = form->Handle();
    // The lookup goes through a window property under the shared atom, so windows without it, and
    // a null handle, give nullptr.
    EXPECT_EQ(ControlOfWindow(window), form.get());
    EXPECT_EQ(ControlOfWindow(nullptr), nullptr);
    EXPECT_EQ(ControlOfWindow(GetDesktopWindow()), nullptr);
    wchar_t expected[64];
    // The atom text is "ControlOfs" followed by the module handle and the thread id, each as 8
    // uppercase hex digits.
    swprintf(expected, 64, L"ControlOfs%.8X%.8X", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr))),
             static_cast<unsigned>(GetCurrentThreadId()));
    EXPECT_EQ(ControlAtomText(), expected);
}

TEST_F(SkinDataTest, TheSharedAtomIsDeletedWhenTheProgramEnds)
{
    // This test program, run to show a skinned window and end: the toolkit and the engine added
    // the one atom, and nothing of it may be left in the session's atom table afterwards.
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    // The test executable runs itself with flags that show a skinned window and exit at once.
    std::wstring command = L"\"" + std::wstring(path) + L"\" --show=active --seconds=0";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    // The child gets 20 seconds before the test fails instead of hanging.
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(exitCode, 0u);
    wchar_t name[64];
    // The child's atom name is built the same way as ControlAtomText, but with the child's main
    // thread id.
    swprintf(name, 64, L"ControlOfs%.8X%.8X", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr))),
             static_cast<unsigned>(process.dwThreadId));
    // The window message registered under the same text keeps one reference where messages
    // and atoms share a table (Wine): taking that one away must leave nothing.
    if (ATOM left = GlobalFindAtomW(name)) GlobalDeleteAtom(left);
    EXPECT_EQ(GlobalFindAtomW(name), 0) << "left behind";
    // While a program with a window runs, its atom is there.
    auto form = makePlainForm(100, 100, 200, 150);
    // By contrast, in this process a live form's atom is still registered.
    EXPECT_NE(GlobalFindAtomW(ControlAtomText().c_str()), 0);
}

}  // namespace
