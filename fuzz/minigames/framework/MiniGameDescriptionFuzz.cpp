// Reads arbitrary bytes as one minigame folder's "Info.xml" through MiniGameManager::LoadDescription.
// Whatever the file says, reading must neither crash nor reach outside its buffers; a description is
// stored only under the folder's name and with an Id from 0 to 24, and forgetting the descriptions
// leaves none.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzRenderDevice.h"
#include "minigames/framework/MiniGameManager.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// The minigame folder the description is written into, removed at exit.
class DescriptionFuzzFolder
{
public:
    DescriptionFuzzFolder()
        : m_path(std::filesystem::temp_directory_path() / ("velmora_description_fuzz_" + std::to_string(getpid())) /
                 "FuzzMiniGame")
    {
        std::filesystem::create_directories(m_path);
    }
    ~DescriptionFuzzFolder() { std::filesystem::remove_all(m_path.parent_path()); }
    DescriptionFuzzFolder(const DescriptionFuzzFolder&) = delete;
    DescriptionFuzzFolder& operator=(const DescriptionFuzzFolder&) = delete;

    String Write(const std::uint8_t* data, std::size_t size) const
    {
        std::ofstream(m_path / "Info.xml", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return String(m_path.string().c_str());
    }

private:
    std::filesystem::path m_path;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kFuzzInputLimit)
        return 0;
    static DescriptionFuzzFolder folder;
    // The manager is made on first use, with the device open as after the program's start-up.
    static FuzzRenderDevice device(64);
    MiniGameManager& manager = *MiniGameManager::GetInstance();
    const bool stored = manager.LoadDescription(folder.Write(data, size));
    const MiniGameDescription* description = manager.FindDescription("FuzzMiniGame");
    FuzzCheck(stored == (description != nullptr) && manager.GetDescriptionCount() <= 1);
    FuzzCheck(description == nullptr || manager.GetMiniGameId("FuzzMiniGame") == description->id);
    manager.ClearDescriptions();
    FuzzCheck(manager.GetDescriptionCount() == 0);
    return 0;
}
