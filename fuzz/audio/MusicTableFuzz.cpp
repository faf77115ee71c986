// Feeds arbitrary bytes to the music manager as its music table. Rows may name the two music files of
// the fuzz folder ("[FZ]/music_menu.wav", "[FZ]/music_action.wav"), which then load as tracks; the
// manager is asked for music by name and by group and runs a few frames on the null sound driver.
#include "audio/engine/SoundEngine.h"
#include "audio/music/MusicManager.h"
#include "data/files/FileSystem.h"
#include "tools/wavwriter/WavWriter.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr std::size_t kMaximumTableBytes = 1u << 16;
constexpr std::int32_t kNullDriver = 0;
constexpr std::int32_t kFrames = 4;
constexpr float kFrameTime = 0.25f;

// The folder behind "[FZ]" with the music files, and the engine with its music channel.
class FuzzFolder
{
public:
    FuzzFolder()
        : m_path(std::filesystem::temp_directory_path() / ("velmora_music_fuzz_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_path);
        WavWriter::WriteFile((m_path / "music_menu.wav").string(), WavWriter::Silence({11025, 1}, 300));
        WavWriter::WriteFile((m_path / "music_action.wav").string(), WavWriter::Silence({11025, 2}, 200));
        FileSystem::GetInstance()->AddShortcut("[FZ]", String((m_path.string() + "/").c_str()));
        SoundEngine::GetInstance()->Initialize(kNullDriver, 1);
        SoundEngine::GetInstance()->CreateChannel(MusicManager::MUSIC_CHANNEL);
    }
    ~FuzzFolder() { std::filesystem::remove_all(m_path); }

    std::string TablePath() const { return (m_path / "Music.csv").string(); }

private:
    std::filesystem::path m_path;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzFolder folder;
    if (size > kMaximumTableBytes)
        return 0;
    std::ofstream(folder.TablePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    MusicManager music;
    music.LoadMusicCsv(folder.TablePath().c_str());
    music.PlayMusic("menu", true);
    for (const MusicManager::MusicGroup& group : music.GetGroups())
    {
        music.PlayMusicGroup(group.name, false);
        for (std::uint32_t track : group.tracks)
        {
            if (track >= music.GetTrackCount())
                __builtin_trap();
        }
    }
    for (std::int32_t frame = 0; frame < kFrames; ++frame)
        music.Update(kFrameTime);
    return 0;
}
