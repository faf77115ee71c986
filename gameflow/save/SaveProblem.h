#pragma once

// Reports a problem with a save file the player should hear about (a file rejected, kept aside or
// replaced by its backup): to the log, and to standard error also while logging is off.
void ReportSaveProblem(const char* format, ...) __attribute__((format(printf, 1, 2)));
