// "--skin FILE": the argument, and a file the engine cannot read leaving the stored skin.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/skin_option.h"
#include "toolkit/text.h"

namespace {

using namespace app;

// The file may follow --skin as the next argument or after an equals sign; a bare --skin, a lone
// file name or no argument at all gives an empty result.
TEST(AppSkinOption, FindsTheFileAfterTheOption)
{
    struct Case {
        std::vector<const wchar_t*> args;
        const wchar_t* file;
    };
    const Case cases[] = {
        {{L"vellumo.exe", L"--skin", L"dark.skn"}, L"dark.skn"},
        {{L"vellumo.exe", L"--skin=C:\\skins\\暗.skn"}, L"C:\\skins\\暗.skn"},
        {{L"vellumo.exe"}, L""},
        {{L"vellumo.exe", L"--skin"}, L""},
        {{L"vellumo.exe", L"dark.skn"}, L""},
    };
    for (const Case& c : cases) {
        std::vector<wchar_t*> argv;
        // The argument array is built from non-const pointers to match the function's argv
        // parameter.
        for (const wchar_t* a : c.args) argv.push_back(const_cast<wchar_t*>(a));
        EXPECT_EQ(SkinFileArgument(static_cast<int>(argv.size()), argv.data()), c.file);
    }
}

// Tries a missing file, a file of plain text and a folder. Each returns a non-empty message and
// leaves the stored skin name, NoSkin and SkinFile as they were; a real skin package then returns
// an empty message and is recorded.
TEST(AppSkinOption, AFileThatCannotBeReadLeavesTheStoredSkin)
{
    toolkit::TOwned<TfrmMain> form(new TfrmMain(nullptr));
    skinengine::TSkinData* skin = form->SkinData1;
    const std::string stored = skin->SkinName;
    ASSERT_EQ(skin->NoSkin, 0);

    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    std::wstring garbage = std::wstring(folder) + L"vellumo-not-a-skin.skn";
    // The temporary stream is written and closed at the end of the statement, so the file is
    // complete before UseSkinFile reads it.
    std::ofstream(toolkit::toUtf8(garbage), std::ios::binary) << "this is not a skin package at all";
    for (const std::wstring& path : {std::wstring(folder) + L"no-such-skin.skn", garbage, std::wstring(folder)}) {
        EXPECT_FALSE(UseSkinFile(skin, path).empty()) << toolkit::toUtf8(path);
        EXPECT_EQ(skin->NoSkin, 0);
        EXPECT_EQ(skin->SkinName, stored);
        EXPECT_EQ(skin->SkinFile(), "");
    }
    DeleteFileW(garbage.c_str());

    // SKINS_DIR is a build-time path to the skins directory; this package is expected to load and
    // become the current skin file.
    const std::wstring good = toolkit::toWide(SKINS_DIR "/vellumo_light.skn");
    EXPECT_EQ(UseSkinFile(skin, good), L"");
    EXPECT_EQ(skin->NoSkin, 0);
    EXPECT_EQ(skin->SkinFile(), toolkit::toUtf8(good));
}

}  // namespace
