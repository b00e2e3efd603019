// start_probe.exe PROGRAM CAPTION: starts an installed program the way a double click does and
// checks that it shows its main window: a visible top-level window of that process whose caption
// is CAPTION. Prints the window's client size, closes it with WM_CLOSE as the close box does, and
// waits for the program to end. Exit status 0 when all of that happened within 30 seconds.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
    DWORD process;
    const wchar_t* caption;
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->process || !IsWindowVisible(window) || GetParent(window)) return TRUE;
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    if (std::wstring(text) != search->caption) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: start_probe PROGRAM CAPTION\n");
        return 2;
    }
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[1], command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "start_probe: cannot start the program (error %lu)\n", GetLastError());
        return 1;
    }
    Search search{process.dwProcessId, argv[2], nullptr};
    for (int waited = 0; waited < 30000 && !search.found; waited += 100) {
        if (WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) break;
        EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    }
    int status = 0;
    if (!search.found) {
        std::fprintf(stderr, "start_probe: no main window with the expected caption appeared\n");
        TerminateProcess(process.hProcess, 1);
        status = 1;
    } else {
        RECT client{};
        GetClientRect(search.found, &client);
        std::printf("main window shown, client area %ldx%ld\n", client.right, client.bottom);
        PostMessageW(search.found, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
            std::fprintf(stderr, "start_probe: the program did not end after WM_CLOSE\n");
            TerminateProcess(process.hProcess, 1);
            status = 1;
        }
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}
