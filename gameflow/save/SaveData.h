#pragma once

#include "foundation/core/Singleton.h"
#include "gameflow/save/SaveDataBase.h"

// The save folder's transfers on this platform. The folder is the user folder (GameEnvironment); without
// one (empty) nothing is read or written. Writes replace the file crash-safe (SaveFileWriter.h): a crash
// at any instant leaves the old or the new file whole, and the old file is kept as a backup. A read that
// fails leaves the system's error (GetSystemError), which tells a missing file from one that is there
// but cannot be read.
//
//   SaveData& files = *SaveData::GetInstance();
//   files.StartWrite(image, 65536, "ZMK3.SAV");
class SaveData : public SaveDataBase, public Singleton<SaveData, 4, 0>
{
public:
    SaveData();
    ~SaveData() override = default;

    std::int32_t GetFileSize(const String& name) override;
    void SetFolder(const String& path) override;
    void DoWrite() override;
    void DoRead() override;
    // Removes what a save of the file named by the arguments' data left when it did not end
    // (RemoveInterruptedSave): the start-up prepares the save folder so before its first load.
    void DoPrepare(const PrepareArguments& arguments) override;
};
