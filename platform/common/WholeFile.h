#pragma once

#include <string>

// Reads the whole of a file the user named (a script, a settings file) into memory without throwing.
// A folder, a file that cannot be opened and a read that fails are refused with the reason, the C
// library's text ("Is a directory", "Permission denied", "No such file or directory"); a pipe is read
// to its end.
//
//   std::string text;
//   std::string reason;
//   if (!ReadWholeFile(path, text, reason)) report(path + " cannot be read (" + reason + ")");
bool ReadWholeFile(const std::string& path, std::string& text, std::string& reason);
