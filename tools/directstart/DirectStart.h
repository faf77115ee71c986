#pragma once

// The direct start of the test programs: installed, the settings key "Common/GameState/name" picks the
// state the game starts with (a minigame with its players, a developer state that nothing in the game's
// flow pushes), every attribute of "Common/GameState" its parameters. Without a name, or with
// "StartupState", the game starts as always. The start-up state is pushed first, as in the game, and
// replaces itself by the named state in its first update; a name that no state answers ends the run with
// the state factory's fatal error. Never linked into the game's own program.
//
//   int main(int argc, char** argv) { InstallDirectStart(); return RunProgram(argc, argv, ...); }
//
// Call it from main or a test, after static initialisation has registered the game's states.
void InstallDirectStart();
// Restores the game's own "StartupState" (for tests that install the direct start for a while).
void RemoveDirectStart();
