#include "tools/sampledata/AudioData.h"

#include "tools/sampledata/SampleFolder.h"
#include "tools/wavwriter/WavWriter.h"

#include <cstdio>
#include <string>

namespace
{
constexpr WavWriter::Format kEffectFormat{22050, 1};
constexpr WavWriter::Format kMusicFormat{11025, 2};

// A sound name with its number of numbered variants; 0 writes the one unnumbered file.
struct Sound
{
    const char* folder;
    const char* name;
    int variants;
    std::uint32_t milliseconds;
};

constexpr const char* kGuiFolder = "DvdPc/Common/Audio/Sfx/Gui/";
constexpr const char* kMapQuizFolder = "DvdPc/Common/MiniGames/WoLiegtWasMiniGame/AudioSamples/";

constexpr Sound kSounds[] = {
    {kGuiFolder, "sfx_buttonpress", 3, 120},
    {kGuiFolder, "sfx_buttonrollover", 2, 80},
    {kGuiFolder, "sfx_click", 0, 60},
    {kGuiFolder, "sfx_ready", 0, 400},
    {kGuiFolder, "sfx_confirm", 2, 250},
    {kGuiFolder, "sfx_startgame", 0, 900},
    {kGuiFolder, "sfx_popupopen", 0, 300},
    {kGuiFolder, "sfx_popupclose", 0, 300},
    {kGuiFolder, "sfx_presscharacter", 0, 200},
    {kGuiFolder, "sfx_rollovercharacter", 0, 100},
    {kGuiFolder, "sfx_arrows", 0, 90},
    {kGuiFolder, "sfx_unlock", 0, 1200},
    // What every minigame registers from the same folder for its fast-forward and its end.
    {kGuiFolder, "sfx_ffw_start", 0, 500},
    {kGuiFolder, "sfx_ffw_loop", 0, 1000},
    {kGuiFolder, "sfx_minigame_end", 0, 1500},
    // What every quiz minigame registers from there for its buzzers, countdown and answers.
    {kGuiFolder, "sfx_buzzer_player1", 0, 400},
    {kGuiFolder, "sfx_buzzer_player2", 0, 400},
    {kGuiFolder, "sfx_countdown", 0, 200},
    {kGuiFolder, "sfx_countdown_end", 0, 600},
    {kGuiFolder, "sfx_rightanswer", 0, 800},
    {kGuiFolder, "sfx_wronganswer", 0, 800},
    {kGuiFolder, "sfx_reveal_correct_answer", 0, 700},
    {kMapQuizFolder, "sfx_place_pin", 2, 150},
    {kMapQuizFolder, "sfx_pin_result", 0, 700},
};

struct MusicTrack
{
    const char* group;
    const char* file;
    std::uint32_t milliseconds;
};

constexpr const char* kMusicFolder = "DvdPc/Common/Audio/Music/";

// "menu" finds music_menu.wav; the tension group holds two tracks to draw from.
constexpr MusicTrack kTracks[] = {
    {"menu", "music_menu.wav", 4000},
    {"action", "music_action.wav", 3000},
    {"tension", "music_tension_01.wav", 3000},
    {"tension", "music_tension_03.wav", 3000},
    {"minigame_intro", "music_minigame_intro.wav", 2000},
    {"minigame_end", "music_minigame_end.wav", 2000},
};

// Rows end with CR LF; the first row names the columns, every further row is a track, its group and
// its file.
std::string MusicTable()
{
    std::string table = "Group;File\r\n";
    for (const MusicTrack& track : kTracks)
        table += std::string(track.group) + ";[PP]/Common/Audio/Music/" + track.file + "\r\n";
    return table;
}

bool WriteSound(const SampleFolder& folder, const Sound& sound)
{
    const std::string silence = WavWriter::Silence(kEffectFormat, sound.milliseconds);
    const std::string stem = std::string(sound.folder) + sound.name;
    if (sound.variants == 0)
        return folder.WriteText(stem + ".wav", silence);
    for (int number = 1; number <= sound.variants; ++number)
    {
        char suffix[16];
        std::snprintf(suffix, sizeof(suffix), "_%02d.wav", number);
        if (!folder.WriteText(stem + suffix, silence))
            return false;
    }
    return true;
}
} // namespace

bool WriteAudioData(const SampleFolder& folder)
{
    for (const Sound& sound : kSounds)
    {
        if (!WriteSound(folder, sound))
            return false;
    }
    for (const MusicTrack& track : kTracks)
    {
        if (!folder.WriteText(std::string(kMusicFolder) + track.file, WavWriter::Silence(kMusicFormat, track.milliseconds)))
            return false;
    }
    return folder.WriteText(std::string(kMusicFolder) + "Music.csv", MusicTable());
}
