#pragma once

#include <cstdarg>

// The engine's one log function. Callers pass complete lines, most ending in "\n".
// The format is that of FormatString (foundation/text/FormatString.h), engine value conversions included.
//
// The shipped program writes nothing: messages go to the installed sink only. Logging to standard
// error is switched on by the command-line switch "--log" (Environment::SetArguments) or by the
// environment variable VELMORA_LOG set to a non-empty value other than "0". There every message starts
// on a line of its own, also after a message without a line end.
//
// Two control texts indent the standard-error output of the messages that follow by two blanks more or
// less; they reach the sink as they are.
inline constexpr const char* LOG_INDENT_MORE = "\x1B indent+";
inline constexpr const char* LOG_INDENT_LESS = "\x1B indent-";
void Log(const char* format, ...);
void LogV(const char* format, va_list arguments);
// For what a player or tester must see even with logging off (a wait given up): the message goes to
// the sink and, as one line, to standard error whether or not logging to it is on.
void LogError(const char* format, ...);

// Receives every formatted log message. Tests install one to assert on the exact texts.
class LogSink
{
public:
    virtual ~LogSink() = default;
    virtual void Write(const char* message) = 0;
};

// Installs a sink (null removes it) and returns the previous one.
LogSink* SetLogSink(LogSink* sink);

// Sends messages to standard error as well as to the sink.
void EnableLogToStandardError(bool enabled);
bool IsLogToStandardErrorEnabled();
