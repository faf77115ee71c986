#pragma once

// Build information entries in the environment's library list, each "<module>/<path>".

// The foundation's entries ("D7Oruz"): configuration, version, build time, then the value of each
// build define (Q7_ASSERT, Q7_LOGGING, Q7_PROFILING). A define is registered once; its flag records it.
void RegisterFoundationBuildInfo();

// The engine's entries ("Vantorel"): configuration, version and build time.
void RegisterEngineBuildInfo();

