#pragma once

#include "audio/engine/SoundData.h"

#include <cstdint>

// A sound file held whole in memory, shared by every control that plays it.
class SoundSampleData : public SoundData
{
public:
    explicit SoundSampleData(const String& name) : SoundData(name) {}
    // Leaves the engine's registry, then frees the buffer.
    ~SoundSampleData() override;

    // Reads the whole file into a 32-byte aligned buffer of the DEFAULT heap whose size is raised to a
    // multiple of 32 bytes. A file the sound library would refuse as damaged (a WAVE file cut short,
    // say) is read all the same and named once as a problem with the data.
    bool Load(const String& path) override;
    void Unload() override;

    // The file's bytes (null when not loaded) and how many were read.
    const std::uint8_t* GetBuffer() const { return m_buffer; }
    std::uint32_t GetSize() const { return m_size; }

private:
    void ReportDamage() const;

    std::uint8_t* m_buffer = nullptr;
    std::uint32_t m_size = 0;
};
