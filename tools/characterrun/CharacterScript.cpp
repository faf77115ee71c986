/*
 * Turns script text into frame-stamped commands and formats them back for transcripts.
 * ParseCharacterScript walks the text line by line and hands each line that is neither blank nor a
 * comment to ParseLine, which splits it into words and checks them against the Verbs table. The
 * first line that fails ends the parse. Arguments stay text here: they are checked for form, and
 * whoever applies the command converts them.
 */
#include "tools/characterrun/CharacterScript.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace
{
constexpr std::int32_t NoArgument = -1;

struct Verb
{
    const char* name;
    std::size_t argumentCount;
    // The argument that must be a number, and one that must be one of two words.
    std::int32_t numberArgument = NoArgument;
    std::int32_t choiceArgument = NoArgument;
    const char* first = nullptr;
    const char* second = nullptr;
};

// Argument indices count from 0 after the verb and must stay below argumentCount, since ParseLine
// checks only the count before indexing. "register" reads as three arguments, none a number, with
// argument 2 being "loop" or "once". An entry with a choiceArgument needs both words set, because
// they are compared as strings.
constexpr Verb Verbs[] = {
    {"request", 1},
    {"force", 1},
    {"immediate", 1},
    {"transition", 1},
    {"parameter", 3, 2},
    {"event", 2},
    {"register", 3, NoArgument, 2, "loop", "once"},
    {"play", 2, NoArgument, 1, "fade", "cut"},
    {"queue", 2, 1},
    {"mark", 2, 1},
    {"mood", 1, 0},
    {"moodplay", 2, 1},
    {"talk", 0},
    {"silent", 0},
};

const Verb* FindVerb(const std::string& name)
{
    for (const Verb& verb : Verbs)
        if (name == verb.name)
            return &verb;
    return nullptr;
}

bool IsNumber(const std::string& text, bool integer)
{
    // Without this, the conversion of an empty text would stop at its terminator and pass as a
    // number.
    if (text.empty())
        return false;
    char* end = nullptr;
    if (integer)
        static_cast<void>(std::strtol(text.c_str(), &end, 10));
    else
        static_cast<void>(std::strtof(text.c_str(), &end));
    // The conversion must have used up the whole text: "0.5" ends at the terminator, while "5x"
    // stops at the x and is refused.
    return *end == '\0';
}

// The command of one line, or a description of what is wrong with it.
bool ParseLine(const std::string& line, CharacterCommand& command, std::string& problem)
{
    std::istringstream words(line);
    std::string frame;
    // Splitting on whitespace also drops the carriage return of a Windows line ending. A line with
    // only a frame leaves the verb empty and is reported as unknown.
    words >> frame >> command.verb;
    for (std::string argument; words >> argument;)
        command.arguments.push_back(argument);
    if (!IsNumber(frame, true) || std::strtol(frame.c_str(), nullptr, 10) < 0)
    {
        problem = "the frame is no number at or above 0";
        return false;
    }
    command.frame = static_cast<std::int32_t>(std::strtol(frame.c_str(), nullptr, 10));
    const Verb* verb = FindVerb(command.verb);
    if (verb == nullptr)
    {
        problem = "unknown verb '" + command.verb + "'";
        return false;
    }
    if (command.arguments.size() != verb->argumentCount)
    {
        problem = "'" + command.verb + "' takes " + std::to_string(verb->argumentCount) + " arguments";
        return false;
    }
    if (verb->numberArgument != NoArgument &&
        !IsNumber(command.arguments[static_cast<std::size_t>(verb->numberArgument)], false))
    {
        problem = "the value is no number";
        return false;
    }
    if (verb->choiceArgument != NoArgument)
    {
        const std::string& word = command.arguments[static_cast<std::size_t>(verb->choiceArgument)];
        if (word != verb->first && word != verb->second)
        {
            problem = "'" + command.verb + "' takes " + verb->first + " or " + verb->second;
            return false;
        }
    }
    return true;
}
} // namespace

bool ParseCharacterScript(const std::string& text, std::vector<CharacterCommand>& commands, std::string& error)
{
    std::istringstream lines(text);
    std::int32_t number = 0;
    for (std::string line; std::getline(lines, line);)
    {
        // Counted before the skip below, so messages give the line's place in the text, starting
        // at 1.
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
            continue;
        CharacterCommand command;
        std::string problem;
        if (!ParseLine(line, command, problem))
        {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
        commands.push_back(std::move(command));
    }
    return true;
}

std::string TranscriptFrame(std::int32_t frame)
{
    // Room for the longest 32-bit value, 11 characters with its sign. Four digits are a minimum:
    // 42 gives "0042", 12345 stays "12345".
    char text[16];
    std::snprintf(text, sizeof(text), "%04d", frame);
    return text;
}

std::string CommandText(const CharacterCommand& command)
{
    std::string text = command.verb;
    for (const std::string& argument : command.arguments)
        text += " " + argument;
    return text;
}
