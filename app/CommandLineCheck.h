#pragma once

#include "app/DisplayModeFile.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <optional>
#include <string>
#include <span>

// The program's command line, checked before anything starts. The options are "--frames=N" (N a
// whole number from 1 to 2147483647: the window closes itself after N frames),
// "--display-mode=WIDTHxHEIGHTxRATE" (whole numbers, the width and height from 1 on, the rate from 0
// on; the launcher takes that mode), "--input-script=FILE" (the input script the run plays, see
// platform/input/InputScript.h), "--transcript=FILE" (where the run's transcript goes, see
// foundation/diagnostics/Transcript.h), "--settings=FILE" (settings that override the built-in
// configuration key by key), "--autotest" and "--log". An option whose value does not parse, and any
// other argument ("--bogus", "--frame=100", "--frames 100" without '='), refuses the whole command line:
// the program names the argument and ends with COMMAND_LINE_REFUSED rather than run without a bound or
// a setting the user meant to give.
//
//   const CommandLineCheck check = CheckCommandLine(environment.GetOptions());
//   if (!ReportCommandLine(check)) return COMMAND_LINE_REFUSED;
inline constexpr int COMMAND_LINE_REFUSED = 2;

struct CommandLineCheck
{
    std::int32_t frames = 0;           // 0: no limit
    std::optional<StoredDisplayMode> displayMode;
    std::string displayModeOption;     // the option as given, for messages
    std::string inputScript;           // empty: none
    std::string transcript;            // empty: none
    std::string settings;              // empty: none
    std::string refusal;               // empty when the command line can run
};

// The arguments without the program's name.
CommandLineCheck CheckCommandLine(std::span<const String> arguments);
// Writes the refusal to standard error. False when refused.
bool ReportCommandLine(const CommandLineCheck& check);
