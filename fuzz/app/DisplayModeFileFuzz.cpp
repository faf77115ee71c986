// Feeds arbitrary bytes to the launcher as its display-mode file ("ZMK3.ini" in a user folder of its
// own). The mode read is the text's three numbers when they can be a display mode, else all zeros, the
// preselection is a listed mode or none, and a mode read is written back and read again unchanged.
#include "app/DisplayModeFile.h"
#include "app/LauncherModes.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/app/LauncherModes.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr std::size_t kReadLimit = 4096;


bool Same(const StoredDisplayMode& a, const StoredDisplayMode& b)
{
    return a.width == b.width && a.height == b.height && a.refreshRate == b.refreshRate;
}

// A user folder of this process, removed at exit.
class FuzzUserFolder
{
public:
    FuzzUserFolder()
        : m_path(std::filesystem::temp_directory_path() / ("velmora_display_mode_fuzz_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_path);
    }
    ~FuzzUserFolder() { std::filesystem::remove_all(m_path); }

    String Folder() const { return String(m_path.c_str()); }
    void WriteFile(const std::uint8_t* data, std::size_t size) const
    {
        std::ofstream(m_path / "ZMK3.ini", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    std::filesystem::path m_path;
};

std::vector<RenderDevice::DisplayMode> ListedModes()
{
    std::vector<RenderDevice::DisplayMode> modes;
    for (const D3DDISPLAYMODE& mode : FuzzAdapterModes())
        modes.push_back({mode.Width, mode.Height, mode.RefreshRate});
    return modes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzUserFolder user;
    static const std::vector<RenderDevice::DisplayMode> modes = ListedModes();
    user.WriteFile(data, size);
    const StoredDisplayMode read = ReadDisplayModeFile(user.Folder());

    // What the reader sees: the first bytes up to the first zero byte.
    const std::string text(reinterpret_cast<const char*>(data), size < kReadLimit ? size : kReadLimit);
    StoredDisplayMode parsed;
    if (!ParseDisplayModeText(text.c_str(), parsed))
        parsed = StoredDisplayMode();
    FuzzCheck(Same(read, parsed));

    const std::int32_t preselected = FindPreselectedMode(modes, read, 1920, 1080);
    FuzzCheck(preselected >= -1 && preselected < static_cast<std::int32_t>(modes.size()));

    if (!Same(read, StoredDisplayMode{}))
    {
        WriteDisplayModeFile(user.Folder(), read);
        FuzzCheck(Same(ReadDisplayModeFile(user.Folder()), read));
    }
    return 0;
}
