#include "data/files/FileUtil.h"

#include "data/files/File.h"
#include "data/files/FileBlock.h"
#include "data/files/FileSystem.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/MemoryOperators.h"
#include "foundation/text/PathUtil.h"

#include <cstring>

namespace
{
FileSystem& Files()
{
    return *Singleton<FileSystem>::GetInstance();
}

FileDevice& DefaultDevice()
{
    return *Files().GetDefaultDevice();
}

// The device that holds the resolved path, and the path it knows the file by.
FileDevice& DeviceFor(const String& path, String& resolved)
{
    resolved = Files().ResolvePath(path);
    return *Files().GetDevice(resolved);
}
} // namespace

namespace FileUtil
{
String GetCurrentDirectory()
{
    return DefaultDevice().GetCurrentDirectory();
}

bool SetCurrentDirectory(const String& path)
{
    return !path.IsEmpty() && DefaultDevice().SetCurrentDirectory(path);
}

bool CreateDirectory(const String& path)
{
    return DefaultDevice().CreateDirectory(path);
}

bool DeleteDirectory(const String& path)
{
    return DefaultDevice().DeleteDirectory(path);
}

bool DirectoryExists(const String& path)
{
    return DefaultDevice().DirectoryExists(path);
}

bool DeleteFile(const String& path)
{
    String resolved;
    return DeviceFor(path, resolved).DeleteFile(resolved);
}

std::uint32_t GetAttributes(const String& path)
{
    String resolved;
    return DeviceFor(path, resolved).GetAttributes(resolved);
}

bool SetAttributes(const String& path, std::uint32_t attributes)
{
    String resolved;
    return DeviceFor(path, resolved).SetAttributes(resolved, attributes);
}

DateTime GetFileTime(const String& path)
{
    String resolved;
    return DeviceFor(path, resolved).GetFileTime(resolved);
}

void FindFiles(std::vector<String>& paths, const String& path, const String& pattern, bool recursive, int kinds,
               bool keepCase)
{
    String resolved;
    DeviceFor(path, resolved).FindFiles(paths, resolved, pattern, recursive, kinds, keepCase);
}

bool EnsurePathExists(const String& path)
{
    String drive;
    String file;
    std::vector<String> folders;
    bool absolute = false;
    PathUtil::SplitPath(path, drive, folders, file, absolute);
    FileDevice& device = DefaultDevice();
    String folderPath = drive;
    if (absolute)
        folderPath.Append("/");
    for (const String& folder : folders)
    {
        if (folder.IsEmpty())
            continue;
        folderPath.Append(folder.GetCString());
        if (!device.DirectoryExists(folderPath) && !device.CreateDirectory(folderPath))
        {
            Log("FileUtil::EnsurePathExists: could not create folder %s\n", folder.GetCString());
            return false;
        }
        folderPath.Append("/");
    }
    return true;
}

bool WriteLines(const String& fileName, const std::vector<String>& lines)
{
    const String resolved = Files().ResolvePath(fileName);
    // The folders are made on the file's own drive: here a drive stands for a configured folder, and a
    // path without it starts at the machine's root, not at the drive where the file is opened.
    if (!EnsurePathExists(PathUtil::GetDrive(resolved) + PathUtil::GetDirectory(resolved)))
        return false;
    File file;
    // The file is written anew: shorter contents over a longer old file would keep the old file's tail.
    if (!file.Open(fileName, FileMode::Write | FileMode::Create))
        return false;
    // A line the file did not take fails the whole write: reporting it written would have the caller
    // take a cut file for a saved one.
    bool written = true;
    for (std::size_t i = 0; i < lines.size() && written; ++i)
    {
        if (i > 0)
            written = file.Write("\r\n", 2) == 2;
        const std::uint32_t length = static_cast<std::uint32_t>(lines[i].GetLength());
        written = written && file.Write(lines[i].GetCString(), length) == length;
    }
    file.Close();
    return written;
}

bool ReadLines(const String& fileName, std::vector<String>& lines)
{
    File file;
    if (!file.Open(fileName, FileMode::Read))
        return false;
    const std::uint32_t size = file.GetSize();
    const auto alignment = static_cast<Alignment>(Files().GetMinimumAlignment(fileName));
    // (size + alignment) rounded down to a multiple of the alignment always leaves room for the NUL.
    const std::size_t capacity = (std::size_t{size} + alignment) / alignment * alignment;
    char* text = new (alignment) char[capacity];
    // The aligned form answers null when memory runs out (a damaged size can ask for up to 4 GB): the
    // file is then not read, rather than read through null.
    if (text == nullptr)
    {
        file.Close();
        return false;
    }
    const std::uint32_t read = size > 0 ? file.Read(text, size) : 0;
    text[read] = '\0';
    file.Close();
    lines.clear();
    const char* end = text + read;
    for (const char* start = text; start < end;)
    {
        const char* stop = start;
        while (stop < end && *stop != '\r' && *stop != '\n')
            ++stop;
        String line;
        line.AssignRange(start, stop);
        line.Trim();
        if (!line.IsEmpty())
            lines.push_back(line);
        start = stop + 1;
    }
    delete[] text;
    return true;
}

char* ReadToEnd(File& file, std::uint32_t* size, std::uint32_t terminators)
{
    const std::uint32_t position = file.Tell();
    const std::uint32_t fileSize = file.GetSize();
    const std::uint32_t length = fileSize > position ? fileSize - position : 0;
    std::uint32_t capacity = 0;
    if (length > UINT32_MAX - terminators || !RoundUpToFileBlockSize(length + terminators, &capacity))
        return nullptr;
    char* block = static_cast<char*>(AllocateFileBlock(capacity));
    if (block == nullptr)
        return nullptr;
    *size = length > 0 ? file.Read(block, length) : 0;
    std::memset(block + *size, 0, terminators);
    return block;
}
} // namespace FileUtil
