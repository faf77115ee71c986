#pragma once

// The way out when the program cannot go on: the message goes to the fatal-error callback, which
// shows it and ends the process with FATAL_ERROR_EXIT_CODE. Until the engine has started, the
// callback is ShowFatalErrorBox; afterwards the fatal-error screen (see FatalErrorScreen.h).

constexpr int FATAL_ERROR_EXIT_CODE = 226;
// The texts are cut to FATAL_ERROR_BUFFER_SIZE - 1 characters.
constexpr int FATAL_ERROR_BUFFER_SIZE = 8192;

using FatalErrorCallback = void (*)(const char* text);

// Formats the message and hands it to the callback. Never returns: when no callback is set, or the
// callback comes back, the message goes to standard error and the process exits with 226. Every
// caller reports because it cannot go on (a text buffer it did not get, a class it cannot create, a
// library of another version), so coming back would have it carry on with what it lacks, through a
// null pointer; and a fatal error always names its message on standard error, as the program's exit
// status 226 promises, box or no box.
// The format is that of FormatString, engine value conversions included.
[[noreturn]] void ReportFatalError(const char* format, ...);

// Ends the process with FATAL_ERROR_EXIT_CODE at once. Standard output and error are flushed, but no
// exit handler or static destructor runs: a fatal error may come from any thread while others still
// use what those would tear down.
[[noreturn]] void EndAfterFatalError();

// Sets the callback (null removes it) and returns the one set before.
FatalErrorCallback SetFatalErrorCallback(FatalErrorCallback callback);

// Shows the "Fatal Error" box with the text, unless the command line holds "--autotest" (automated
// runs must not wait for a click), then exits with 226. Without the box the text goes to standard
// error instead: an automated run ends with 226 all the same, and whoever reads its output must learn
// why, as from any problem the run meets.
[[noreturn]] void ShowFatalErrorBox(const char* text);
