// --skin: the argument, the check of the file before the component takes it, the message.
#include "app/skin_option.h"

#include <exception>
#include <vector>

#include "core/skindata/skin.h"
#include "skinengine/skin_helpers.h"
#include "toolkit/streams.h"
#include "toolkit/text.h"

namespace app {

std::wstring SkinFileArgument(int argc, wchar_t** argv)
{
    const std::wstring option = L"--skin";
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        if (arg == option && i + 1 < argc) return argv[i + 1];
        if (arg.rfind(option + L"=", 0) == 0) return arg.substr(option.size() + 1);
    }
    return {};
}

std::wstring UseSkinFile(skinengine::TSkinData* skinData, const std::wstring& path)
{
    if (!skinData) return L"the program has no skin component";
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return L"文件不存在 (the file does not exist)";
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return L"这是一个文件夹 (it is a folder)";
    // The component forgets the skin it has as soon as it is given a file name, so the file is
    // tried on a skin of its own first: a bad file must leave the program its stored skin.
    std::wstring problem;
    try {
        toolkit::TOwned<toolkit::TMemoryStream> file(new toolkit::TMemoryStream);
        file->LoadFromFile(toolkit::toUtf8(path));
        core::TSkin probe(core::SkinEnvironment{&skinengine::programResources(), &skinengine::windowsSystemColours(),
                                                GetSystemMetrics(SM_CXHSCROLL),
                                                [&](const std::string& text) { problem = toolkit::toWide(text); }});
        if (!probe.LoadSkin(file->Bytes()) || probe.NoSkin)
            return problem.empty() ? L"不是可用的皮肤文件 (not a skin file)" : problem;
    } catch (const std::exception& error) {
        return toolkit::toWide(error.what());
    }
    skinData->SetSkinFile(toolkit::toUtf8(path));
    if (skinData->NoSkin) return L"不是可用的皮肤文件 (not a skin file)";
    return {};
}

std::wstring SkinFileRefused(const std::wstring& path, const std::wstring& reason)
{
    return L"无法使用皮肤文件“" + path + L"”：" + reason + L"\n将继续使用内置皮肤。";
}

}  // namespace app
