/*
 * Checks the program's arguments one by one and gathers their values in a CommandLineCheck. The
 * first argument that is unknown or has a bad value stores a refusal text and ends the loop. That
 * text is the only sign of failure, so a caller must look at it, or call ReportCommandLine, before
 * using the other fields.
 */
#include "app/CommandLineCheck.h"

#include "app/DisplayModeFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace
{
constexpr std::string_view kFramesPrefix = "--frames=";
constexpr std::string_view kDisplayModePrefix = "--display-mode=";
constexpr std::string_view kInputScriptPrefix = "--input-script=";
constexpr std::string_view kTranscriptPrefix = "--transcript=";
constexpr std::string_view kSettingsPrefix = "--settings=";
// Matched whole, unlike the prefixes above, and accepted without leaving a trace in the result.
constexpr std::string_view kCommandLineSwitches[] = {"--autotest", "--log"};
constexpr char kDisplayModeSeparator = 'x';
constexpr std::string_view kOptionList = "--frames=N, --display-mode=WIDTHxHEIGHTxRATE, --input-script=FILE, "
                                         "--transcript=FILE, --settings=FILE, --autotest and --log";

// A file name after the option's prefix; empty refuses.
bool ReadFileOption(std::string_view text, std::string_view prefix, std::string& file, std::string& refusal)
{
    file = std::string(text.substr(prefix.size()));
    if (file.empty())
        refusal = "option '" + std::string(text) + "': a file name must follow '='";
    return !file.empty();
}

// Digits only, at least the minimum and within 32 bits: no sign, no blank, nothing after, and a number
// too large for the program is refused rather than taken as the largest one.
bool ReadWholeNumber(std::string_view text, std::int32_t minimum, std::int32_t& value)
{
    // from_chars would accept a leading minus sign, so the first character must be a digit. The
    // cast keeps a negative char from reaching isdigit, where it is undefined.
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text.front())) == 0)
        return false;
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // "2147483648" fails with a range error, "60x" because parsing stops before the end of the
    // text. In either case the caller's value stays as it was.
    if (error != std::errc() || end != text.data() + text.size() || number < minimum)
        return false;
    value = number;
    return true;
}

// "WIDTHxHEIGHTxRATE" of whole numbers that can be a display mode.
bool ReadDisplayModeOption(std::string_view text, StoredDisplayMode& mode)
{
    const std::size_t first = text.find(kDisplayModeSeparator);
    // Without a first separator the search is skipped, since npos + 1 would wrap to 0 and start
    // again from the front.
    const std::size_t second = first == std::string_view::npos ? first : text.find(kDisplayModeSeparator, first + 1);
    if (second == std::string_view::npos)
        return false;
    // For "1920x1080x60" the separators are at 4 and 9, so the height is the 4 characters from 5.
    // A third separator ends up in the rate's text, which then fails as a number.
    StoredDisplayMode read;
    if (!ReadWholeNumber(text.substr(0, first), 0, read.width) ||
        !ReadWholeNumber(text.substr(first + 1, second - first - 1), 0, read.height) ||
        !ReadWholeNumber(text.substr(second + 1), 0, read.refreshRate) || !IsDisplayMode(read))
        return false;
    mode = read;
    return true;
}
} // namespace

CommandLineCheck CheckCommandLine(std::span<const String> arguments)
{
    CommandLineCheck check;
    for (const String& argument : arguments)
    {
        const std::string_view text(argument.GetCString());
        if (text.starts_with(kFramesPrefix))
        {
            // A later "--frames=" overrides an earlier one, as scripts/run.sh relies on.
            if (!ReadWholeNumber(text.substr(kFramesPrefix.size()), 1, check.frames))
                check.refusal = "option '" + std::string(text) +
                                "': the number of frames must be a whole number from 1 to 2147483647";
        }
        else if (text.starts_with(kDisplayModePrefix))
        {
            StoredDisplayMode mode;
            if (!ReadDisplayModeOption(text.substr(kDisplayModePrefix.size()), mode))
                check.refusal = "option '" + std::string(text) +
                                "': the display mode must read WIDTHxHEIGHTxRATE, whole numbers with a width and height "
                                "from 1 on, e.g. 1920x1080x60";
            // Also reached after a failed parse, with a default mode; the reset after the loop
            // takes it away again.
            check.displayMode = mode;
            check.displayModeOption = std::string(text);
        }
        else if (text.starts_with(kInputScriptPrefix))
            ReadFileOption(text, kInputScriptPrefix, check.inputScript, check.refusal);
        else if (text.starts_with(kTranscriptPrefix))
            ReadFileOption(text, kTranscriptPrefix, check.transcript, check.refusal);
        else if (text.starts_with(kSettingsPrefix))
            ReadFileOption(text, kSettingsPrefix, check.settings, check.refusal);
        else if (std::find(std::begin(kCommandLineSwitches), std::end(kCommandLineSwitches), text) == std::end(kCommandLineSwitches))
            check.refusal = "option '" + std::string(text) + "': no such option; the options are " + std::string(kOptionList);
        // Stopping here keeps a later argument from overwriting the refusal, so the message names
        // the first bad one.
        if (!check.refusal.empty())
            break;
    }
    if (!check.refusal.empty())
    {
        // Undoes what earlier, valid arguments set: "--frames=100 --bogus" must not return 100
        // frames. The file names and the display mode's option text are not cleared.
        check.frames = 0;
        check.displayMode.reset();
    }
    return check;
}

bool ReportCommandLine(const CommandLineCheck& check)
{
    if (check.refusal.empty())
        return true;
    std::fprintf(stderr, "velmora: %s\n", check.refusal.c_str());
    return false;
}
