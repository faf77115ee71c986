#include "gameflow/save/SaveData.h"

#include "app/GameEnvironment.h"
#include "data/files/FileSystem.h"
#include "foundation/diagnostics/Transcript.h"
#include "gameflow/save/SaveFileRead.h"
#include "gameflow/save/SaveFileWriter.h"
#include "gameflow/save/SaveLock.h"
#include "platform/windows/FileErrors.h"

#include <zlib.h>

SaveData::SaveData()
{
    SetFolder(GameEnvironment::GetUserFolder());
}

void SaveData::SetFolder(const String& path)
{
    const SaveLock hold(m_lock);
    m_folder = path;
    if (!m_folder.IsEmpty() && !m_folder.EndsWith("\\") && !m_folder.EndsWith("/"))
        m_folder.Append("\\");
}

std::int32_t SaveData::GetFileSize(const String& name)
{
    const SaveLock hold(m_lock);
    SetResult(RESULT_DONE, 0);
    const String path = m_folder + name;
    FileSystem& fileSystem = *FileSystem::GetInstance();
    if (m_folder.IsEmpty() || !fileSystem.FileExists(path))
    {
        SetResult(RESULT_OPEN_FAILED, 0);
        return 0;
    }
    return static_cast<std::int32_t>(fileSystem.GetFileSize(path));
}

// Without a user folder (see SaveGame::LoadCurrent) a path would be the bare file name, in whatever the
// working directory is: the transfers and the size query then find no file instead.
void SaveData::DoWrite()
{
    if (m_folder.IsEmpty())
    {
        SetResult(RESULT_OPEN_FAILED, 0);
        return;
    }
    std::uint32_t written = 0;
    const SaveFileWriteResult result = WriteSaveFileSafely(m_folder, m_fileName, m_buffer,
                                                           static_cast<std::uint32_t>(m_size), written);
    if (result == SaveFileWriteResult::OpenFailed)
        SetResult(RESULT_OPEN_FAILED, 0);
    else
        SetResult(result == SaveFileWriteResult::Written ? RESULT_DONE : RESULT_SHORT_TRANSFER,
                  static_cast<std::int32_t>(written));
    // The save the player would see written, for the headless run's transcript (Transcript.h).
    if (Transcript::IsOpen())
        Transcript::Record("save %s %u bytes crc32 %08lx%s", m_fileName.GetCString(), written,
                           crc32(crc32(0L, Z_NULL, 0), static_cast<const Bytef*>(m_buffer), written),
                           result == SaveFileWriteResult::Written ? "" : " failed");
}

void SaveData::DoRead()
{
    if (m_folder.IsEmpty())
    {
        SetResult(RESULT_OPEN_FAILED, 0, ERROR_PATH_NOT_FOUND);
        return;
    }
    const std::uint32_t size = static_cast<std::uint32_t>(m_size);
    std::uint32_t read = 0;
    std::uint32_t error = ERROR_SUCCESS;
    if (!ReadSaveFile(m_folder + m_fileName, m_buffer, size, read, error))
    {
        SetResult(RESULT_OPEN_FAILED, 0, error);
        return;
    }
    SetResult(read == size ? RESULT_DONE : RESULT_SHORT_TRANSFER, static_cast<std::int32_t>(read), error);
}

// The save is written through files beside it (the temporary copy, the backup's link and copies), and a
// save cut off by a crash or a power loss leaves them behind. The backup copies get a fresh name each
// time, so nothing would ever replace them and they would pile up in the player's folder with every
// interrupted save; preparing the storage before the first read is where they go, so that between saves
// the folder holds only the save and its backup.
void SaveData::DoPrepare(const PrepareArguments& arguments)
{
    if (!m_folder.IsEmpty())
        RemoveInterruptedSave(m_folder, String(arguments.data));
}
