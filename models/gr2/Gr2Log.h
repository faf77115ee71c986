#pragma once

#include <cstdarg>
#include <cstdint>

// The engine's logs for the model runtime and the model layer: an info, a warning and an error log. All
// three write to the engine log (silent unless logging is switched on). The runtime's own messages
// arrive through LogRuntimeMessage, which the start-up installs as the runtime's log callback. Safe to
// call from any thread.
//
//   Gr2Log(Gr2LogChannel::Warning, "Gr2 file '%s' does not have standard sections!\n", path);

enum class Gr2LogChannel
{
    Info,
    Warning,
    Error,
};

// The format is that of the engine log (FormatString).
void Gr2Log(Gr2LogChannel channel, const char* format, ...);
void Gr2LogV(Gr2LogChannel channel, const char* format, va_list arguments);

// The log a runtime message type goes to: Warning (2) to the warning log, Error (3) to the error log,
// every other type to the info log.
Gr2LogChannel Gr2LogChannelOfMessageType(std::int32_t messageType);

// The runtime's log callback: "%s - %s [%s:%d]" with the origin's name, the message, the source file and
// the line, on the log of the message type. The user data is not used.
void LogRuntimeMessage(std::int32_t messageType, std::int32_t origin, const char* sourceFile, std::int32_t line,
                       const char* message, void* userData);
