#include "app/DisplayModeFile.h"

#include "data/files/File.h"
#include "data/files/FileUtil.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/FormatString.h"
#include "foundation/text/StringConversions.h"
#include "platform/windows/FolderApi.h"
#include "platform/windows/PathTranslation.h"

#include <cstdint>

namespace
{
constexpr const char* kFileName = "ZMK3.ini";
constexpr const char* kFormat = "%dx%dx%d";
constexpr char kSeparator = 'x';
constexpr std::uint32_t kMaximumReadSize = 4096;
} // namespace

bool ParseDisplayModeText(const char* text, StoredDisplayMode& mode)
{
    StoredDisplayMode read;
    const char* end = text;
    if (!ReadInt(end, read.width, end) || *end != kSeparator || !ReadInt(end + 1, read.height, end) ||
        *end != kSeparator || !ReadInt(end + 1, read.refreshRate, end))
        return false;
    mode = read;
    return true;
}

bool IsDisplayMode(const StoredDisplayMode& mode)
{
    return mode.width > 0 && mode.height > 0 && mode.refreshRate >= 0;
}

String GetDisplayModeFilePath(const String& userFolder)
{
    if (userFolder.IsEmpty())
        return String(kFileName);
    return userFolder + "\\" + kFileName;
}

StoredDisplayMode ReadDisplayModeFile(const String& userFolder)
{
    StoredDisplayMode mode;
    File file;
    // Without a user folder there is no file: the working directory (the data folder) is never read or
    // written in its place, so the launcher's fallbacks apply.
    if (userFolder.IsEmpty() || !file.Open(GetDisplayModeFilePath(userFolder), FileMode::Read))
        return mode;
    char text[kMaximumReadSize + 1] = {};
    const std::uint32_t size = file.GetSize() < kMaximumReadSize ? file.GetSize() : kMaximumReadSize;
    file.Read(text, size);
    file.Close();
    if (!ParseDisplayModeText(text, mode) || !IsDisplayMode(mode))
    {
        LogDataProblem("The display-mode file '%s' holds no display mode WIDTHxHEIGHTxRATE; the launcher's default "
                       "applies and replaces it\n",
                       TranslatePath(GetDisplayModeFilePath(userFolder).GetCString()).c_str());
        mode = StoredDisplayMode();
    }
    return mode;
}

void WriteDisplayModeFile(const String& userFolder, const StoredDisplayMode& mode)
{
    char text[64];
    const int length = FormatString(text, sizeof(text), kFormat, mode.width, mode.height, mode.refreshRate);
    if (length <= 0)
        return;
    if (userFolder.IsEmpty())
    {
        Log("The display mode is not stored: there is no user folder\n");
        return;
    }
    FileUtil::EnsurePathExists(userFolder + "\\");

    const String path = GetDisplayModeFilePath(userFolder);
    const String temporaryPath = path + ".tmp";
    File file;
    if (!file.Open(temporaryPath, FileMode::Read | FileMode::Write | FileMode::Create))
        return;
    const std::uint32_t written = file.Write(text, static_cast<std::uint32_t>(length));
    file.Close();
    if (written == static_cast<std::uint32_t>(length))
        CopyFileA(temporaryPath.GetCString(), path.GetCString(), false);
    DeleteFileA(temporaryPath.GetCString());
}
