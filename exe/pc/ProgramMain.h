#pragma once

// The headless program from its command line to its exit status: the command line checked, the
// launcher, one game session and its summary. The entry point of every program built on the game calls
// it with its own compile time as the build time:
//
//   int main(int argc, char** argv) { return RunProgram(argc, argv, __DATE__ " " __TIME__); }
int RunProgram(int argumentCount, char** arguments, const char* buildTime);
