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

// An error or warning about the game's data (a damaged, missing or unreadable file): logged as Log
// does, and with logging to standard error off written there all the same, as one line
// "velmora: <message>" (line ends and runs of blanks inside the message become one blank), so that a
// player sees why something is missing; files in it are named as they lie on disk (DataProblemPaths.h).
// With logging on the log's own line is the one. Standard error gets each distinct line once (a file
// read again and again is named once), the first 50 of a run, and then one saying that --log shows the
// rest.
//   LogDataProblem("Couldn't load text sheet '%s'!", path);
void LogDataProblem(const char* format, ...);
void LogDataProblemV(const char* format, va_list arguments);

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
