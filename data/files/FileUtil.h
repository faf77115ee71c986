#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

class File;

// File operations the FileSystem does not route itself: folders, the current directory, attributes,
// file times, deleting, searching and whole files. They go to the default device, or, for paths that
// are resolved, to the device that holds the file.
namespace FileUtil
{
String GetCurrentDirectory();
// False for an empty path.
bool SetCurrentDirectory(const String& path);
// One folder each.
bool CreateDirectory(const String& path);
bool DeleteDirectory(const String& path);
// The path is used as it is, without resolving shortcuts.
bool DirectoryExists(const String& path);

bool DeleteFile(const String& path);
// FileAttribute bits.
std::uint32_t GetAttributes(const String& path);
bool SetAttributes(const String& path, std::uint32_t attributes);
// The last write.
DateTime GetFileTime(const String& path);
// FindKind bits; see FileDevice::FindFiles.
void FindFiles(std::vector<String>& paths, const String& path, const String& pattern, bool recursive, int kinds,
               bool keepCase);

// Creates every missing folder of the path. The text after the last separator is a file name and is
// not created, so a folder path ends with a separator. Folders are created by their full paths instead
// of changing into each, since the program never changes the process's working directory: other
// threads (loaders, the save data) open relative paths against it meanwhile.
bool EnsurePathExists(const String& path);

// Replaces the file's content with the lines, CR LF between consecutive lines and none after the last;
// creates missing folders first.
bool WriteLines(const String& fileName, const std::vector<String>& lines);
// Replaces the list with the file's lines, each trimmed of white space; blank lines are dropped. CR and
// LF both end a line.
bool ReadLines(const String& fileName, std::vector<String>& lines);

// Reads the file from its position to its end into a new 32-byte aligned block whose size is a multiple
// of 32 and holds the given number of NULs behind the data (two end UTF-16 text too); *size is the
// number of bytes read. Null when the block cannot be allocated. Free the block with FreeFileBlock.
char* ReadToEnd(File& file, std::uint32_t* size, std::uint32_t terminators = 2);
} // namespace FileUtil
