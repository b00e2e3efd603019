// Project1: the program's start: the application, its title, the main window (in the skin
// named by "--skin FILE", if any), the message loop.
#include <windows.h>

#include <shellapi.h>

#include "app/main_form.h"
#include "app/skin_option.h"
#include "toolkit/application.h"

namespace {

// A skin file named on the command line replaces the stored skin; one that cannot be used is
// reported and the stored skin stays.
void applySkinArgument()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv) return;
    std::wstring path = app::SkinFileArgument(argc, argv);
    LocalFree(argv);
    if (path.empty() || !app::frmMain) return;
    std::wstring problem = app::UseSkinFile(app::frmMain->SkinData1, path);
    if (!problem.empty()) MessageBoxW(nullptr, app::SkinFileRefused(path, problem).c_str(), L"提示", MB_OK | MB_ICONWARNING);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    using toolkit::Application;
    try {
        Application->Initialize();
        Application->SetTitle(L"Vellumo");
        Application->CreateForm(app::frmMain);
        applySkinArgument();
        Application->Run();
    } catch (...) {
        // A window that cannot even be made: say why instead of vanishing.
        Application->HandleException(nullptr);
        return 1;
    }
    return 0;
}
