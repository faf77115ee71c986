#pragma once

#include <cstddef>
#include <string>

// The most a file read whole may hold: far more than any settings file or input script, and a bound for
// one that never ends ("/dev/zero", a pipe that keeps writing).
inline constexpr std::size_t WHOLE_FILE_LIMIT = 16 * 1024 * 1024;

// Reads the whole of a file the user named (a script, a settings file) into memory without throwing.
// A folder, a file that cannot be opened, a read that fails and a file of more than WHOLE_FILE_LIMIT
// bytes are refused with the reason, the C library's text ("Is a directory", "Permission denied",
// "No such file or directory") or "larger than 16 MiB"; a pipe is read to its end.
//
//   std::string text;
//   std::string reason;
//   if (!ReadWholeFile(path, text, reason)) report(path + " cannot be read (" + reason + ")");
bool ReadWholeFile(const std::string& path, std::string& text, std::string& reason);
