// Holds Wine's desktop open for a whole test run (scripts/run-ctest.sh starts it).
//
// Wine starts its desktop process (explorer.exe /desktop) for the first program that uses the
// desktop and ends it a second after the last such program has gone. Test programs run one after
// another, so without a program that stays, each one started the desktop afresh: X11
// connection, fonts, the desktop window, often more time than its cases took.
#include <windows.h>

int main()
{
    GetDesktopWindow();  // attaches this process to the desktop, which then stays
    Sleep(INFINITE);     // until the session's wineserver ends every Wine process
}
