/*
 * Reads save files through the Windows file calls and turns failures into error codes and wording.
 */
#include "gameflow/save/SaveFileRead.h"

#include "platform/windows/FileApi.h"
#include "platform/windows/FolderApi.h"

bool ReadSaveFile(const String& path, void* buffer, std::uint32_t size, std::uint32_t& read, std::uint32_t& error)
{
    read = 0;
    HANDLE file = CreateFileA(path.GetCString(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
    if (file == nullptr)
    {
        error = GetLastError();
        return false;
    }
    OVERLAPPED at{0, 0};
    const bool transferred = ReadFile(file, buffer, size, &read, &at);
    // Reading at the end, as in an empty file, can fail with ERROR_HANDLE_EOF, which counts as no
    // error. Taken before CloseHandle, which could change the last error.
    error = transferred || GetLastError() == ERROR_HANDLE_EOF ? ERROR_SUCCESS : GetLastError();
    CloseHandle(file);
    return true;
}

bool IsFolderInPlaceOf(const String& path)
{
    const std::uint32_t attributes = GetFileAttributesA(path.GetCString());
    // INVALID_FILE_ATTRIBUTES has every bit set, so the directory test alone would take a missing
    // path for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

const char* DescribeSaveFileFailure(std::uint32_t error, bool folderInPlace)
{
    return folderInPlace ? SAVE_FOLDER_IN_PLACE : DescribeFileError(error);
}
