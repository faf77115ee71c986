#include "models/gr2/Gr2Log.h"

#include "animation/api/Gr2AnimationApi.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/FormatString.h"
#include "modelfile/runtime/RuntimeLog.h"

namespace
{
constexpr std::int32_t LineCapacity = 2048;
} // namespace

void Gr2Log(Gr2LogChannel channel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Gr2LogV(channel, format, arguments);
    va_end(arguments);
}

// The engine has one log: the info, warning and error logs all write to it. The runtime's warnings and
// errors are no damage of a file (the model-file loaders name that on standard error themselves) but
// callers' faults and solvers' refusals during play, so they stay off standard error with logging off.
void Gr2LogV(Gr2LogChannel, const char* format, va_list arguments)
{
    char line[LineCapacity];
    FormatStringV(line, LineCapacity, format, arguments);
    Log("%s", line);
}

Gr2LogChannel Gr2LogChannelOfMessageType(std::int32_t messageType)
{
    if (messageType == modelfile::RuntimeLogType::Warning)
        return Gr2LogChannel::Warning;
    if (messageType == modelfile::RuntimeLogType::Error)
        return Gr2LogChannel::Error;
    return Gr2LogChannel::Info;
}

void LogRuntimeMessage(std::int32_t messageType, std::int32_t origin, const char* sourceFile, std::int32_t line,
                       const char* message, void*)
{
    Gr2Log(Gr2LogChannelOfMessageType(messageType), "%s - %s [%s:%d]", Gr2Api::GetLogMessageOriginString(origin),
           message, sourceFile, line);
}
