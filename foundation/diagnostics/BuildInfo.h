#pragma once

// Build information entries in the environment's library list, each "<module>/<path>".

// The foundation's entries ("D7Oruz"): configuration, version, build time, then the value of each
// build define (Q7_ASSERT, Q7_LOGGING, Q7_PROFILING). A define is registered once; its flag records it.
void RegisterFoundationBuildInfo();

// A module's first three entries: configuration, version, and the build date and time it was compiled
// with (its own __DATE__ and __TIME__). The engine registers its own ("Vantorel") this way.
void RegisterModuleBuildInfo(const char* module, const char* buildDate, const char* buildTime);

