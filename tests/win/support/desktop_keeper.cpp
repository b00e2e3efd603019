// Holds Wine's desktop open for a whole test run; scripts/run-ctest.sh starts it before ctest.
//
// The first program that uses the desktop starts Wine's desktop process (explorer.exe /desktop),
// which inherits that program's standard error and ends a second after the last program on the
// desktop has gone. Started by a test, it kept ctest waiting on that test's output for the
// second, and the next test started it again. Started here, with no output to hold, it serves
// every test of the run.
//
// desktop_keeper READY_FILE: creates READY_FILE once the desktop is up, then waits until the
// session's wineserver ends every Wine process.
#include <windows.h>

int main(int argc, char** argv)
{
    GetDesktopWindow();  // attaches this process to the desktop, starting it if needed
    if (argc > 1) {
        HANDLE ready = CreateFileA(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (ready == INVALID_HANDLE_VALUE) return 1;
        CloseHandle(ready);
    }
    Sleep(INFINITE);
}
