#pragma once

#include <string>

class SampleFolder;

// The sample input scripts (format: platform/input/InputScript.h), written beside the data folder as
// "scripts/run.txt", "scripts/practice.txt" and "scripts/show.txt"; the input-script fuzz target's seeds
// share them.

// The program's own run: through the start-up screens into the main menu and out again.
std::string ProgramRunScript();
// The program's second run: practice games of every minigame and a team game, through the menus.
std::string PracticeRunScript();
// A show of the sample minigames, for the test program that links them.
std::string ShowRunScript();

bool WriteSampleScripts(const SampleFolder& folder);
