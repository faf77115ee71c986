/*
 * Formats a message on the stack and passes it on at once, so a callback that keeps the text must
 * copy it.
 */
#include "stategraph/runtime/StateGraphLog.h"

#include "animation/api/Gr2AnimationApi.h"

#include <cstdarg>
#include <cstdio>

namespace stategraph
{
void Log(const char* sourceFile, std::int32_t line, std::int32_t priority, const char* format, ...)
{
    const modelfile::RuntimeLogCallback callback = Gr2Api::GetLogCallback();
    if (callback.function == nullptr)
        return;
    char message[MaximumMessageLength];
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf ends the text with a null even when it cuts: 600 characters arrive as 511.
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    callback.function(priority, modelfile::LogOrigin::StateGraph, sourceFile, line, message, callback.userData);
}
} // namespace stategraph
