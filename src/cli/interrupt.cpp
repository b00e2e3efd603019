// The interrupt handlers: remove the tracked temporary files, then end as the default would.
#include "interrupt.h"

#include <csignal>

#include "core/temp_files.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace cli {

namespace {

#ifdef _WIN32
// Runs on a thread of its own; returning FALSE lets the default handler end the process.
BOOL WINAPI onConsoleEvent(DWORD)
{
    core::removeTempFilesInFlight();
    return FALSE;
}
#else
extern "C" void onSignal(int signal)
{
    core::removeTempFilesInFlight();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

}  // namespace

void removeTempFilesOnInterrupt()
{
#ifdef _WIN32
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
#else
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, onSignal);
#endif
}

}  // namespace cli
