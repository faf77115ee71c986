#include "foundation/diagnostics/Log.h"

#include "foundation/text/FormatString.h"
#include "foundation/text/Utf8ToUtf16.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
std::atomic<LogSink*> g_sink{nullptr};

bool EnvironmentAsksForLog()
{
    const char* value = std::getenv("VELMORA_LOG");
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

std::atomic<bool>& StandardErrorEnabled()
{
    static std::atomic<bool> enabled{EnvironmentAsksForLog()};
    return enabled;
}

// Levels of indentation of the standard-error output, two blanks each.
std::atomic<int> g_indent{0};
constexpr int kMaximumIndent = 32;
// Whether the standard-error output ends with a line end. Many messages come without one; the next
// message then starts a line of its own instead of running on.
std::atomic<bool> g_atLineStart{true};

// The bytes of the printable character the text starts with: 0 for a control character or a byte that
// is not well-formed UTF-8, which a message quoting a damaged file may hold and which standard error
// shows as "\xNN" rather than hand raw to the terminal.
std::size_t PrintableLength(const char* text)
{
    const auto byte = static_cast<unsigned char>(*text);
    return byte < 0x20 || byte == 0x7F ? 0 : WellFormedUtf8Length(text);
}

// Writes the text to standard error, line ends and tabs as they are, what is not printable escaped.
// The caller holds standard error's lock, so that the pieces of one message stay together.
void WritePrintable(const char* text)
{
    const char* run = text;
    const char* character = text;
    while (*character != '\0')
    {
        const std::size_t length = *character == '\n' || *character == '\t' ? 1 : PrintableLength(character);
        if (length > 0)
        {
            character += length;
            continue;
        }
        std::fwrite(run, 1, static_cast<std::size_t>(character - run), stderr);
        std::fprintf(stderr, "\\x%02x", static_cast<unsigned char>(*character));
        run = ++character;
    }
    std::fwrite(run, 1, static_cast<std::size_t>(character - run), stderr);
}

// Writes the message to standard error, or, for a control text, changes the indentation instead.
void WriteToStandardError(const char* message)
{
    if (std::strcmp(message, LOG_INDENT_MORE) == 0)
    {
        int level = g_indent.load();
        while (level < kMaximumIndent && !g_indent.compare_exchange_weak(level, level + 1))
        {
        }
        return;
    }
    if (std::strcmp(message, LOG_INDENT_LESS) == 0)
    {
        int level = g_indent.load();
        while (level > 0 && !g_indent.compare_exchange_weak(level, level - 1))
        {
        }
        return;
    }
    const std::size_t length = std::strlen(message);
    if (length == 0)
        return;
    const bool lineOpen = !g_atLineStart.exchange(message[length - 1] == '\n');
    flockfile(stderr);
    std::fprintf(stderr, "%s%*s", lineOpen ? "\n" : "", 2 * g_indent.load(), "");
    WritePrintable(message);
    funlockfile(stderr);
}

constexpr std::size_t kDataProblemSize = 4096;
// A badly damaged data folder (or a fuzzing run) must not flood standard error: past this many lines,
// one more says where the rest is.
constexpr int kDataProblemLines = 50;
std::atomic<int> g_dataProblemLines{0};

// "velmora: " and the message on one line: white space inside it folds into single blanks, and none
// is left at either end; what is not printable is written as "\xNN" (PrintableLength).
void WriteOneLine(const char* message)
{
    constexpr std::size_t kEscapeSize = 4;
    char line[kDataProblemSize * kEscapeSize + 16] = "velmora: ";
    std::size_t length = std::strlen(line);
    bool pendingBlank = false;
    for (const char* character = message; *character != '\0' && length < sizeof(line) - kEscapeSize - 1;)
    {
        const auto byte = static_cast<unsigned char>(*character);
        if (std::isspace(byte))
        {
            pendingBlank = true;
            ++character;
            continue;
        }
        if (pendingBlank && line[length - 1] != ' ')
            line[length++] = ' ';
        pendingBlank = false;
        const std::size_t sequence = PrintableLength(character);
        if (sequence == 0)
        {
            std::snprintf(line + length, kEscapeSize + 1, "\\x%02x", byte);
            length += kEscapeSize;
            ++character;
            continue;
        }
        for (std::size_t index = 0; index < sequence; ++index)
            line[length++] = *character++;
    }
    line[length++] = '\n';
    std::fwrite(line, 1, length, stderr);
}
} // namespace

LogSink* SetLogSink(LogSink* sink)
{
    return g_sink.exchange(sink);
}

void EnableLogToStandardError(bool enabled)
{
    StandardErrorEnabled().store(enabled);
}

bool IsLogToStandardErrorEnabled()
{
    return StandardErrorEnabled().load();
}

namespace
{
void WriteLogMessage(const char* format, va_list arguments, bool toStandardError)
{
    LogSink* sink = g_sink.load();
    if (sink == nullptr && !toStandardError)
        return;

    char message[16384]; // room for a whole crash report
    FormatStringV(message, sizeof(message), format, arguments);
    if (sink != nullptr)
        sink->Write(message);
    if (toStandardError)
        WriteToStandardError(message);
}
} // namespace

void LogV(const char* format, va_list arguments)
{
    WriteLogMessage(format, arguments, StandardErrorEnabled().load());
}

void LogError(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteLogMessage(format, arguments, true);
    va_end(arguments);
}

void LogDataProblemV(const char* format, va_list arguments)
{
    // Once standard error has had its lines, a problem that no log takes needs no text (a fuzzing run
    // meets one in most inputs).
    if (g_sink.load() == nullptr && !StandardErrorEnabled().load() && g_dataProblemLines.load() > kDataProblemLines)
        return;
    char message[kDataProblemSize];
    FormatStringV(message, sizeof(message), format, arguments);
    Log("%s", message);
    if (StandardErrorEnabled().load())
        return;
    const int line = g_dataProblemLines.fetch_add(1);
    if (line < kDataProblemLines)
        WriteOneLine(message);
    else if (line == kDataProblemLines)
        WriteOneLine("More problems with the data follow; --log shows them all.");
}

void LogDataProblem(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    LogDataProblemV(format, arguments);
    va_end(arguments);
}

void Log(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    LogV(format, arguments);
    va_end(arguments);
}
