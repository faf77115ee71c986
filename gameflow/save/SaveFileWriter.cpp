#include "gameflow/save/SaveFileWriter.h"

#include "foundation/diagnostics/Log.h"
#include "gameflow/save/SaveFileFormat.h"
#include "platform/windows/DurableFileApi.h"
#include "platform/windows/FileApi.h"
#include "platform/windows/FolderApi.h"

#include <vector>

namespace
{
// Corrupt files kept aside at most; past that the oldest name is not reused and nothing more is kept.
constexpr std::int32_t kMaximumCorruptCopies = 1000;

enum class CurrentFile
{
    Missing,
    Valid,
    Empty,
    Rejected,
    Newer,
};

// What the file now in place holds, checked without logging.
CurrentFile InspectCurrentFile(const String& path)
{
    HANDLE file = CreateFileA(path.GetCString(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
    if (file == nullptr)
        return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND ? CurrentFile::Missing
                                                                                                 : CurrentFile::Rejected;
    std::vector<std::uint8_t> image(SaveFile::FILE_SIZE);
    std::uint32_t read = 0;
    OVERLAPPED at{0, 0};
    const bool complete = ReadFile(file, image.data(), SaveFile::FILE_SIZE, &read, &at) && read == SaveFile::FILE_SIZE;
    CloseHandle(file);
    if (!complete)
        return CurrentFile::Rejected;
    switch (ClassifySaveHeader(image.data(), image.data() + SaveFile::HEADER_SIZE, SaveFile::BODY_SIZE))
    {
    case SaveResult::Success:
        return CurrentFile::Valid;
    case SaveResult::EmptySave:
        return CurrentFile::Empty;
    case SaveResult::VersionMismatch:
        return ReadSaveVersion(image.data()) > SaveFile::VERSION ? CurrentFile::Newer : CurrentFile::Rejected;
    default:
        return CurrentFile::Rejected;
    }
}

bool WriteTemporaryFile(const String& path, const void* image, std::uint32_t size, std::uint32_t& written,
                        SaveFileWriteResult& failure)
{
    HANDLE file = CreateFileA(path.GetCString(), GENERIC_WRITE, 0, CREATE_ALWAYS, 0);
    if (file == nullptr)
    {
        failure = SaveFileWriteResult::OpenFailed;
        return false;
    }
    OVERLAPPED at{0, 0};
    const bool whole = WriteFile(file, image, size, &written, &at) && written == size;
    const bool flushed = whole && FlushFileBuffers(file);
    const bool closed = CloseHandle(file);
    failure = SaveFileWriteResult::Failed;
    return whole && flushed && closed;
}

// Makes the file at path also known as target: a hard link renamed into place, or a copy.
bool KeepAs(const String& path, const String& target)
{
    const String link = target + ".link";
    DeleteFileA(link.GetCString());
    if (CreateHardLinkA(link.GetCString(), path.GetCString(), nullptr))
    {
        if (MoveFileExA(link.GetCString(), target.GetCString(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        DeleteFileA(link.GetCString());
        return false;
    }
    return CopyFileA(path.GetCString(), target.GetCString(), false);
}

// Keeps the file at path under the first free corrupt name; never replaces one.
void KeepAside(const String& folder, const String& name, bool newer)
{
    const String path = folder + name;
    for (std::int32_t number = 1; number <= kMaximumCorruptCopies; ++number)
    {
        const String kept = GetSaveCorruptName(name, number);
        if (CreateHardLinkA((folder + kept).GetCString(), path.GetCString(), nullptr))
        {
            if (newer)
                LogDataProblem("Save game '%s' is of a newer version of the game; it is kept as '%s' and not "
                                  "overwritten\n",
                                  name.GetCString(), kept.GetCString());
            else
                LogDataProblem("Save game '%s' failed its check; it is kept as '%s'\n", name.GetCString(),
                                  kept.GetCString());
            return;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    LogDataProblem("Save game '%s' could not be kept aside before it is replaced\n", name.GetCString());
}
} // namespace

String GetSaveBackupName(const String& name)
{
    return name + ".bak";
}

String GetSaveTemporaryName(const String& name)
{
    return name + ".tmp";
}

String GetSaveCorruptName(const String& name, std::int32_t number)
{
    return number <= 1 ? name + ".corrupt" : String::Format("%s.corrupt%d", name.GetCString(), number);
}

SaveFileWriteResult WriteSaveFileSafely(const String& folder, const String& name, const void* image,
                                        std::uint32_t size, std::uint32_t& written)
{
    written = 0;
    const String path = folder + name;
    const String temporary = folder + GetSaveTemporaryName(name);
    SaveFileWriteResult failure = SaveFileWriteResult::Failed;
    if (!WriteTemporaryFile(temporary, image, size, written, failure))
    {
        Log("SaveData: '%s' could not be written; the old file stays\n", temporary.GetCString());
        DeleteFileA(temporary.GetCString());
        return failure;
    }
    switch (InspectCurrentFile(path))
    {
    case CurrentFile::Valid:
        if (!KeepAs(path, folder + GetSaveBackupName(name)))
            Log("SaveData: no backup of '%s' could be kept\n", path.GetCString());
        break;
    case CurrentFile::Rejected:
        KeepAside(folder, name, false);
        break;
    case CurrentFile::Newer:
        KeepAside(folder, name, true);
        break;
    case CurrentFile::Missing:
    case CurrentFile::Empty:
        break;
    }
    if (!MoveFileExA(temporary.GetCString(), path.GetCString(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        Log("SaveData: '%s' could not be put in place; the old file stays\n", path.GetCString());
        DeleteFileA(temporary.GetCString());
        return SaveFileWriteResult::Failed;
    }
    return SaveFileWriteResult::Written;
}
