#include "app/CommandLineCheck.h"

#include "app/DisplayModeFile.h"
#include "foundation/text/StringConversions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace
{
constexpr std::string_view kFramesPrefix = "--frames=";
constexpr std::string_view kDisplayModePrefix = "--display-mode=";
constexpr std::string_view kInputScriptPrefix = "--input-script=";
constexpr std::string_view kTranscriptPrefix = "--transcript=";
constexpr std::string_view kSettingsPrefix = "--settings=";

// A file name after the option's prefix; empty refuses.
bool ReadFileOption(std::string_view text, std::string_view prefix, std::string& file, std::string& refusal)
{
    file = std::string(text.substr(prefix.size()));
    if (file.empty())
        refusal = "option '" + std::string(text) + "': a file name must follow '='";
    return !file.empty();
}
constexpr std::string_view kCommandLineSwitches[] = {"--autotest", "--log"};

// A whole number from 1 on and nothing after it.
bool ReadFrameCount(const char* text, std::int32_t& frames)
{
    const char* end = text;
    return ReadInt(text, frames, end) && end != text && *end == '\0' && frames > 0;
}
} // namespace

CommandLineCheck CheckCommandLine(const std::vector<String>& arguments)
{
    CommandLineCheck check;
    for (const String& argument : arguments)
    {
        const std::string_view text(argument.GetCString());
        if (text.starts_with(kFramesPrefix))
        {
            // A later "--frames=" overrides an earlier one, as scripts/run.sh relies on.
            if (!ReadFrameCount(text.data() + kFramesPrefix.size(), check.frames))
                check.refusal = "option '" + std::string(text) + "': the number of frames must be a whole number from 1 on";
        }
        else if (text.starts_with(kDisplayModePrefix))
        {
            StoredDisplayMode mode;
            if (!ParseDisplayModeText(text.data() + kDisplayModePrefix.size(), mode))
                check.refusal = "option '" + std::string(text) + "': the display mode must read WIDTHxHEIGHTxRATE, e.g. 1920x1080x60";
        }
        else if (text.starts_with(kInputScriptPrefix))
            ReadFileOption(text, kInputScriptPrefix, check.inputScript, check.refusal);
        else if (text.starts_with(kTranscriptPrefix))
            ReadFileOption(text, kTranscriptPrefix, check.transcript, check.refusal);
        else if (text.starts_with(kSettingsPrefix))
            ReadFileOption(text, kSettingsPrefix, check.settings, check.refusal);
        else if (std::find(std::begin(kCommandLineSwitches), std::end(kCommandLineSwitches), text) == std::end(kCommandLineSwitches))
            check.warnings.push_back("unknown option '" + std::string(text) + "' ignored");
        if (!check.refusal.empty())
            break;
    }
    if (!check.refusal.empty())
        check.frames = 0;
    return check;
}

bool ReportCommandLine(const CommandLineCheck& check)
{
    for (const std::string& warning : check.warnings)
        std::fprintf(stderr, "velmora: %s\n", warning.c_str());
    if (check.refusal.empty())
        return true;
    std::fprintf(stderr, "velmora: %s\n", check.refusal.c_str());
    return false;
}
