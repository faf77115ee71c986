#include "foundation/diagnostics/Log.h"

#include "foundation/diagnostics/DataProblemPaths.h"
#include "foundation/text/FormatString.h"
#include "foundation/text/Utf8ToUtf16.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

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
// A badly damaged data folder (or a fuzzing run) must not flood standard error: past this many distinct
// lines, one more says where the rest is.
constexpr int kDataProblemLines = 50;
// The distinct lines written so far, the closing line included once it is written.
std::atomic<int> g_dataProblemLines{0};
// A file that is read again and again (a model each character loads, a save made after every game)
// would otherwise fill the lines with one problem and hide the next: a line already written is not
// written again. The lines are told apart by a hash of their text; only the written ones are kept.
std::mutex g_dataProblemLock;
std::uint64_t g_writtenLines[kDataProblemLines];
std::atomic<DataProblemPathNamer> g_pathNamer{nullptr};

// The 64-bit FNV-1a hash of the text.
std::uint64_t HashOfLine(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char character : text)
    {
        hash ^= static_cast<unsigned char>(character);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The message on one line: white space inside it folds into single blanks, and none is left at either
// end.
std::string FoldOntoOneLine(const char* message)
{
    std::string line;
    bool pendingBlank = false;
    for (const char* character = message; *character != '\0'; ++character)
    {
        if (std::isspace(static_cast<unsigned char>(*character)))
        {
            pendingBlank = true;
            continue;
        }
        if (pendingBlank && !line.empty())
            line += ' ';
        pendingBlank = false;
        line += *character;
    }
    return line;
}

// Whether a word is a path in the engine's form: it starts with a folder shortcut or holds a "\".
bool IsEnginePath(const std::string& word)
{
    const bool shortcut = word.size() > 2 && word[0] == '[' && word.find(']') != std::string::npos;
    return shortcut || word.find('\\') != std::string::npos;
}

// The line with every word that is a path in the engine's form named by the namer. Words end at blanks,
// quotes and angle brackets; the punctuation a sentence puts before or after a word stays as it is.
std::string NameFiles(const std::string& line)
{
    const DataProblemPathNamer namer = g_pathNamer.load();
    if (namer == nullptr)
        return line;
    constexpr const char* kWordEnds = " '\"<>";
    constexpr const char* kLeadingPunctuation = "(";
    constexpr const char* kTrailingPunctuation = ".,;:!?)";
    std::string named;
    std::size_t position = 0;
    while (position < line.size())
    {
        const std::size_t start = std::min(line.find_first_not_of(kWordEnds, position), line.size());
        named.append(line, position, start - position);
        const std::size_t end = std::min(line.find_first_of(kWordEnds, start), line.size());
        const std::size_t first = std::min(line.find_first_not_of(kLeadingPunctuation, start), end);
        std::size_t last = end;
        while (last > first && std::strchr(kTrailingPunctuation, line[last - 1]) != nullptr)
            --last;
        const std::string word = line.substr(first, last - first);
        named.append(line, start, first - start);
        named += IsEnginePath(word) ? namer(word) : word;
        named.append(line, last, end - last);
        position = end;
    }
    return named;
}

// The line with what is not printable written as "\xNN" (PrintableLength), after its files are named:
// an escape's "\" is no separator of a path.
std::string Printable(const std::string& line)
{
    std::string printable;
    for (const char* character = line.c_str(); *character != '\0';)
    {
        const std::size_t sequence = PrintableLength(character);
        if (sequence == 0)
        {
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\x%02x", static_cast<unsigned char>(*character));
            printable += escape;
            ++character;
            continue;
        }
        printable.append(character, sequence);
        character += sequence;
    }
    return printable;
}

void WriteLine(const std::string& line)
{
    const std::string written = "velmora: " + line + "\n";
    std::fwrite(written.data(), 1, written.size(), stderr);
}

// Writes the message as one line "velmora: ..." unless that line was written before, and no more
// than the cap of distinct lines.
void WriteDataProblemLine(const char* message)
{
    const std::string line = Printable(NameFiles(FoldOntoOneLine(message)));
    const std::uint64_t hash = HashOfLine(line);
    const std::lock_guard<std::mutex> lock(g_dataProblemLock);
    const int written = g_dataProblemLines.load();
    if (written > kDataProblemLines)
        return;
    const std::uint64_t* const begin = g_writtenLines;
    const std::uint64_t* const end = begin + std::min(written, kDataProblemLines);
    if (std::find(begin, end, hash) != end)
        return;
    if (written < kDataProblemLines)
    {
        g_writtenLines[written] = hash;
        WriteLine(line);
    }
    else
    {
        WriteLine("More problems with the data follow; --log shows them all.");
    }
    g_dataProblemLines.store(written + 1);
}
} // namespace

LogSink* SetLogSink(LogSink* sink)
{
    return g_sink.exchange(sink);
}

void SetDataProblemPathNamer(DataProblemPathNamer namer)
{
    g_pathNamer.store(namer);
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
    WriteDataProblemLine(message);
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
