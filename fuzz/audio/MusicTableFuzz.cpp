// Feeds arbitrary bytes to the music manager as its music table. Rows may name the two music files of
// the fuzz folder ("[FZ]/music_menu.wav", "[FZ]/music_action.wav"), which then load as tracks; the
// manager is asked for music by name and by group and runs a few frames on the null sound driver.
#include "audio/music/MusicManager.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/audio/SoundFuzzFolder.h"

#include <cstddef>
#include <cstdint>

namespace
{
constexpr std::int32_t kFrames = 4;
constexpr float kFrameTime = 0.25f;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SoundFuzzFolder folder("music", {{"music_menu.wav", {11025, 1}, 300}, {"music_action.wav", {11025, 2}, 200}},
                                  MusicManager::MUSIC_CHANNEL);
    if (size > kFuzzInputLimit)
        return 0;
    const std::string table = folder.WriteTable("Music.csv", data, size);

    MusicManager music;
    music.LoadMusicCsv(table.c_str());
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
