/*
 * Formats a message, cut at 511 characters, logs it and writes it to standard error itself if the
 * log does not.
 */
#include "gameflow/save/SaveProblem.h"

#include "foundation/diagnostics/Log.h"

#include <cstdarg>
#include <cstdio>

void ReportSaveProblem(const char* format, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    Log("%s", text);
    if (!IsLogToStandardErrorEnabled())
        std::fputs(text, stderr);
}
