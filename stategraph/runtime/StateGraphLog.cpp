#include "stategraph/runtime/StateGraphLog.h"

#include "modelfile/runtime/RuntimeLog.h"

#include <cstdarg>
#include <cstdio>

namespace stategraph
{
void Log(const char* sourceFile, std::int32_t line, std::int32_t priority, const char* format, ...)
{
    char message[MaximumMessageLength];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    modelfile::Log(priority, LogOrigin::StateGraph, sourceFile, line, "%s", message);
}
} // namespace stategraph
