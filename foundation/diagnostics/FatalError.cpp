#include "foundation/diagnostics/FatalError.h"

#include "foundation/diagnostics/Environment.h"
#include "foundation/text/FormatString.h"
#include "platform/windows/MessageBox.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace
{
// Set once at start-up, but read by whichever thread fails: flags and pointers that cross threads are
// atomic here, so that the failing thread sees the callback installed and no data race is left for
// the thread sanitizer to report. An atomic exchange takes no lock.
std::atomic<FatalErrorCallback> g_callback{ShowFatalErrorBox};
} // namespace

void ReportFatalError(const char* format, ...)
{
    char text[FATAL_ERROR_BUFFER_SIZE];
    va_list arguments;
    va_start(arguments, format);
    FormatStringV(text, sizeof(text), format, arguments);
    va_end(arguments);

    if (const FatalErrorCallback callback = g_callback.load())
        callback(text);
    std::fprintf(stderr, "Fatal Error: %s\n", text);
    EndAfterFatalError();
}

void EndAfterFatalError()
{
    std::fflush(nullptr);
    std::_Exit(FATAL_ERROR_EXIT_CODE);
}

FatalErrorCallback SetFatalErrorCallback(FatalErrorCallback callback)
{
    return g_callback.exchange(callback);
}

void ShowFatalErrorBox(const char* text)
{
    const Environment* environment = Singleton<Environment>::GetInstance();
    // An automated run shows no box, but its text still goes to standard error: many fatal errors come
    // from damaged data, whose problems reach standard error even with logging off.
    if (environment != nullptr && environment->HasArgument("--autotest"))
        std::fprintf(stderr, "Fatal Error: %s\n", text);
    else
        MessageBoxA(nullptr, text, "Fatal Error", MB_ICONERROR);
    EndAfterFatalError();
}
