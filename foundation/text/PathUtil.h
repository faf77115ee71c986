#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

// File paths as 8-bit texts in which both "/" and "\" separate the parts. A drive is the text up to
// and including the first ":"; a path is absolute when, after the drive, it starts with a separator.
namespace PathUtil
{
// The text after the last "." when that dot lies after the last separator, else "".
String GetExtension(const String& path);
// The text before that dot; the path unchanged when there is none.
String RemoveExtension(const String& path);
// RemoveExtension(path) + "." + extension.
String ReplaceExtension(const String& path, const String& extension);
// Every run of separators becomes one separator: "\" when separator is "\", else "/".
String NormalizeSeparators(const String& path, const String& separator);
// path + "\" unless the path is empty or already ends with a separator.
String AddTrailingSeparator(const String& path);
// Normalises to "\" and removes each ".." together with the part before it, unless that part is a
// ".." too. "." parts and leading ".." parts stay.
String Canonicalize(const String& path);

// Splits a path into its drive, its folder names, its file name ("" when the path ends with a
// separator) and whether it is absolute. The outputs are cleared first. The empty text after a final
// separator is no folder name: kept, GetDirectory would end a folder path with two separators and
// RemoveLastFolder would remove that empty name and leave the path as it was.
void SplitPath(const String& path, String& drive, std::vector<String>& folders, String& file, bool& absolute);
String GetDrive(const String& path);
// "/" when absolute, then every folder name followed by "/"; no drive.
String GetDirectory(const String& path);
String GetFileName(const String& path);
// The drive, "/" when absolute, every folder name but the last followed by "/", then the file name.
String RemoveLastFolder(const String& path);

// Slash paths made of parts that each end with "/".
// Appends name and "/".
void AppendPart(String& path, const String& name);
// The path cut just after its second-to-last "/": "a/b/" gives "a/", a path with one "/" gives "".
String RemoveLastPart(const String& path);

// A hash that ignores letter case, the kind of separator and repeated separators.
std::uint32_t Hash(const String& path);
} // namespace PathUtil
