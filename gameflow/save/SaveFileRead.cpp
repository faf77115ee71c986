#include "gameflow/save/SaveFileRead.h"

#include "platform/windows/FileApi.h"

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
    error = transferred || GetLastError() == ERROR_HANDLE_EOF ? ERROR_SUCCESS : GetLastError();
    CloseHandle(file);
    return true;
}
