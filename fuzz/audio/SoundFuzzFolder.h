#pragma once

#include "audio/engine/SoundEngine.h"
#include "data/files/FileSystem.h"
#include "tools/wavwriter/WavWriter.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

// What the sound fuzz targets share: a temporary folder behind the shortcut "[FZ]" with a few
// recordings, the sound engine on the silent driver with one more channel, and the fuzz input written
// there as a table file. A target keeps one for the whole run.
//
//   static SoundFuzzFolder folder("music", {{"music_menu.wav", {11025, 1}, 300}}, MusicManager::MUSIC_CHANNEL);
//   const std::string table = folder.WriteTable("Music.csv", data, size);
class SoundFuzzFolder
{
public:
    struct Recording
    {
        const char* name;
        WavWriter::Format format;
        std::uint32_t milliseconds;
    };

    SoundFuzzFolder(const char* purpose, std::initializer_list<Recording> recordings, std::int32_t channel)
        : m_path(std::filesystem::temp_directory_path() /
                 ("velmora_" + std::string(purpose) + "_fuzz_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_path);
        for (const Recording& recording : recordings)
            WavWriter::WriteFile((m_path / recording.name).string(),
                                 WavWriter::Silence(recording.format, recording.milliseconds));
        FileSystem::GetInstance()->AddShortcut("[FZ]", String((m_path.string() + "/").c_str()));
        SoundEngine::GetInstance()->Initialize(kSilentDriver, kSpeakerKind);
        SoundEngine::GetInstance()->CreateChannel(channel);
    }
    ~SoundFuzzFolder() { std::filesystem::remove_all(m_path); }

    // Writes the bytes as the file of the name and gives its path.
    std::string WriteTable(const char* name, const std::uint8_t* data, std::size_t size) const
    {
        const std::string path = (m_path / name).string();
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path;
    }

private:
    static constexpr std::int32_t kSilentDriver = 0;
    static constexpr std::int32_t kSpeakerKind = 1;

    std::filesystem::path m_path;
};
