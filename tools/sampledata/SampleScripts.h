#pragma once

#include <string>

class SampleFolder;

// The two sample input scripts (format: platform/input/InputScript.h), written beside the data folder
// as "scripts/run.txt" and "scripts/show.txt"; the input-script fuzz target's seeds share them.

// The program's own run: through the start-up screens into the main menu and out again.
std::string ProgramRunScript();
// A show of the sample minigames, for the test program that links them.
std::string ShowRunScript();

bool WriteSampleScripts(const SampleFolder& folder);
