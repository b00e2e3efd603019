// Project1: the program's start: the application, its title, the main window, the message loop.
#include <windows.h>

#include "app/main_form.h"
#include "toolkit/application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    using toolkit::Application;
    try {
        Application->Initialize();
        Application->SetTitle(L"Vellumo");
        Application->CreateForm(app::frmMain);
        Application->Run();
    } catch (...) {
        // A window that cannot even be made: say why instead of vanishing.
        Application->HandleException(nullptr);
        return 1;
    }
    return 0;
}
