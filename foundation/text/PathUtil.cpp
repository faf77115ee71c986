/*
 * Takes paths apart and puts them together as plain text, without asking the file system. The
 * drive, directory and file name functions and RemoveLastFolder go through SplitPath by way of
 * SplitParts, and ComposeFolders writes folders back with "/" whatever separator the input had,
 * while Canonicalize and AddTrailingSeparator write "\". The extension functions share
 * ExtensionDot and leave the text before the dot as it was.
 */
#include "foundation/text/PathUtil.h"

#include "foundation/text/CharacterClass.h"

#include <algorithm>
#include <bit>
#include <string>

namespace
{
bool IsSeparator(char ch)
{
    return ch == '/' || ch == '\\';
}

// The index of the extension's dot, or -1 when the last dot lies before the last separator.
std::int32_t ExtensionDot(const String& path)
{
    const std::int32_t dot = path.FindLastChar('.');
    const std::int32_t separator = std::max(path.FindLastChar('/'), path.FindLastChar('\\'));
    // "a.b/c" has its dot at 1 and its separator at 3, so it has no extension. In ".profile" the
    // dot at 0 counts, so the whole name after it is the extension.
    return dot > separator ? dot : -1;
}

String Join(const std::vector<String>& parts, const char* separator)
{
    String joined("");
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        if (i != 0)
            joined.Append(separator);
        joined.Append(parts[i].GetCString());
    }
    return joined;
}

// The drive, "/" when absolute, and the first count folder names each followed by "/".
String ComposeFolders(const String& drive, bool absolute, const std::vector<String>& folders, std::size_t count)
{
    String result(drive);
    if (absolute)
        result.Append("/");
    for (std::size_t i = 0; i < count; ++i)
    {
        result.Append(folders[i].GetCString());
        result.Append("/");
    }
    return result;
}
// Lets a caller hold the pieces of a path as one const object. SplitPath sets absolute before
// anything reads it, so the member needs no initial value.
struct SplitParts
{
    explicit SplitParts(const String& path) { PathUtil::SplitPath(path, drive, folders, file, absolute); }

    String drive;
    std::vector<String> folders;
    String file;
    bool absolute;
};
} // namespace

namespace PathUtil
{
String GetExtension(const String& path)
{
    const std::int32_t dot = ExtensionDot(path);
    return dot >= 0 ? path.Mid(static_cast<std::uint32_t>(dot + 1)) : String("");
}

String RemoveExtension(const String& path)
{
    const std::int32_t dot = ExtensionDot(path);
    return dot >= 0 ? path.Left(static_cast<std::uint32_t>(dot)) : path;
}

String ReplaceExtension(const String& path, const String& extension)
{
    // The extension comes without its dot: "a.txt" with "png" gives "a.png", with ".png" it would
    // give "a..png".
    String result = RemoveExtension(path);
    result.Append(".");
    result.Append(extension.GetCString());
    return result;
}

String NormalizeSeparators(const String& path, const String& separator)
{
    const char wanted = separator.Compare("\\") == 0 ? '\\' : '/';
    std::string normalized;
    normalized.reserve(static_cast<std::size_t>(path.GetLength()));
    for (const char* in = path.GetCString(); *in != '\0'; ++in)
    {
        // Comparing with the last character written collapses a run without a flag: in "a/\b" the
        // second separator finds the first already there. A pair at the start of the path shrinks
        // to one as well.
        if (!IsSeparator(*in))
            normalized.push_back(*in);
        else if (normalized.empty() || normalized.back() != wanted)
            normalized.push_back(wanted);
    }
    return String(normalized);
}

String AddTrailingSeparator(const String& path)
{
    const std::int32_t length = path.GetLength();
    if (length == 0 || IsSeparator(path.GetCString()[length - 1]))
        return path;
    String result(path);
    result.Append("\\");
    return result;
}

String Canonicalize(const String& path)
{
    const String normalized = NormalizeSeparators(path, "\\");
    if (normalized.FindChar('\\') < 0)
        return normalized;
    std::vector<String> parts;
    String::Split(normalized, "\\", parts);
    // Starts at 1 because the test looks at the part before.
    std::size_t i = 1;
    while (i < parts.size())
    {
        if (parts[i].Compare("..") == 0 && parts[i - 1].Compare("..") != 0)
        {
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i - 1), parts.begin() + static_cast<std::ptrdiff_t>(i + 1));
            // The removal brings two new neighbours together, so the scan steps back to compare
            // them. For "a\b\..\..\c" the first ".." at 2 removes "b", then the second, now at 1,
            // removes "a", leaving "c". The lower bound of 1 keeps parts[i - 1] inside the vector.
            i = std::max<std::size_t>(i - 1, 1);
        }
        else
        {
            ++i;
        }
    }
    return Join(parts, "\\");
}

void SplitPath(const String& path, String& drive, std::vector<String>& folders, String& file, bool& absolute)
{
    // The outputs are cleared before the path is read, so neither drive nor file may be the path
    // object itself.
    drive = "";
    folders.clear();
    file = "";
    absolute = false;

    const char* rest = path.GetCString();
    const std::int32_t colon = path.FindChar(':');
    if (colon >= 0)
    {
        drive.AssignRange(rest, rest + colon + 1);
        rest += colon + 1;
    }
    if (IsSeparator(*rest))
    {
        absolute = true;
        ++rest;
    }
    const char* nameStart = rest;
    // The loop has no end condition because the terminator also closes a name, which must be
    // stored before the break. An empty piece between two separators is kept: "a//b" yields the
    // folders "a" and "" and the file "b".
    for (const char* cursor = rest;; ++cursor)
    {
        if (*cursor != '\0' && !IsSeparator(*cursor))
            continue;
        if (*cursor != '\0' || cursor != nameStart) // a final empty piece is no name (see the header)
        {
            String name("");
            name.AssignRange(nameStart, cursor);
            folders.push_back(std::move(name));
        }
        if (*cursor == '\0')
            break;
        nameStart = cursor + 1;
    }

    const std::int32_t length = path.GetLength();
    const bool endsWithSeparator = length != 0 && IsSeparator(path.GetCString()[length - 1]);
    // The loop stored the file name as the last folder; here it moves to its own output. For
    // "c:/a/b.txt" the names are "a" and "b.txt", and "b.txt" becomes the file. The empty check
    // covers paths such as "" and "c:", which have no names.
    if (!endsWithSeparator && !folders.empty())
    {
        file = std::move(folders.back());
        folders.pop_back();
    }
}

String GetDrive(const String& path)
{
    const SplitParts parts(path);
    return parts.drive;
}

String GetDirectory(const String& path)
{
    const SplitParts parts(path);
    return ComposeFolders(String(""), parts.absolute, parts.folders, parts.folders.size());
}

String GetFileName(const String& path)
{
    const SplitParts parts(path);
    return parts.file;
}

String RemoveLastFolder(const String& path)
{
    const SplitParts parts(path);
    // The size is unsigned, so subtracting 1 from an empty list would wrap round. "c:/a/b/f.txt"
    // keeps one of its two folders and becomes "c:/a/f.txt".
    const std::size_t kept = parts.folders.empty() ? 0 : parts.folders.size() - 1;
    String result = ComposeFolders(parts.drive, parts.absolute, parts.folders, kept);
    result.Append(parts.file.GetCString());
    return result;
}

void AppendPart(String& path, const String& name)
{
    path.Append(name.GetCString());
    path.Append("/");
}

String RemoveLastPart(const String& path)
{
    const std::int32_t last = path.FindLastChar('/');
    // The second search starts just before the last "/", and when that one is at 0 nothing
    // precedes it. For "a/b/c/" the two are found at 5 and 3, and the first 4 characters, "a/b/",
    // remain.
    const std::int32_t secondToLast = last > 0 ? path.FindLastChar('/', last - 1) : -1;
    return secondToLast >= 0 ? path.Left(static_cast<std::uint32_t>(secondToLast + 1)) : String("");
}

std::uint32_t Hash(const String& path)
{
    std::uint32_t hash = 0;
    bool inSeparatorRun = false;
    for (const char* cursor = path.GetCString(); *cursor != '\0'; ++cursor)
    {
        if (IsSeparator(*cursor))
        {
            // A run is mixed in once, at its first separator, and with the same value for both
            // kinds, so "a\/b" and "a/b" hash alike. A trailing separator still counts: "a" gives
            // 0x3080 and "a/" gives 0x185000.
            if (!inSeparatorRun)
                hash = std::rotl(hash ^ 0x20u, 7);
            inSeparatorRun = true;
        }
        else
        {
            // Without the unsigned cast a byte from 0x80 up could be sign-extended and disturb the
            // upper 24 bits. The rotation makes the order of the characters matter.
            hash = std::rotl(hash ^ static_cast<unsigned char>(ToLowerChar(*cursor)), 7);
            inSeparatorRun = false;
        }
    }
    return hash;
}
} // namespace PathUtil
