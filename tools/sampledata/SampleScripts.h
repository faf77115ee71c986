#pragma once

#include <string>

class SampleFolder;

// The sample input scripts (format: platform/input/InputScript.h), written beside the data folder as
// "scripts/run.txt", "scripts/practice.txt", "scripts/show.txt", "scripts/shows.txt" and
// "scripts/sample-shows.txt"; the input-script fuzz target's seeds share them.

// The shows in a row of the runs that play several (tools/memorycurve).
constexpr int TEN_SHOWS = 10;

// The program's own run: through the start-up screens into the main menu, the given number of shows one
// after the other, and out again ("run.txt" plays one, "shows.txt" ten).
std::string ProgramRunScript(int shows);
// The program's second run: practice games of every minigame and a team game, through the menus.
std::string PracticeRunScript();
// Shows of the sample minigames one after the other, for the programs that link them ("show.txt" plays
// one, "sample-shows.txt" ten).
std::string ShowRunScript(int shows);

bool WriteSampleScripts(const SampleFolder& folder);
