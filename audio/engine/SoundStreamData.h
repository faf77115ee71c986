#pragma once

#include "audio/engine/SoundData.h"

#include <cstdint>

// A sound file streamed from disk. Only its first PREFIX_BYTES stay in memory, so that a stream starts
// without waiting for the disk; the sound library's file callbacks serve reads of that prefix from
// memory and find the data by its on-disk path.
class SoundStreamData : public SoundData
{
public:
    static constexpr std::uint32_t PREFIX_BYTES = 16384;

    explicit SoundStreamData(const String& name) : SoundData(name) {}
    // Leaves the engine's registry, then frees the prefix.
    ~SoundStreamData() override;

    // Stores the path and reads the prefix: the first PREFIX_BYTES of a larger file, else the whole
    // file (into a buffer of its size raised to a multiple of 32 bytes).
    bool Load(const String& path) override;
    void Unload() override;

    const std::uint8_t* GetPrefix() const { return m_prefix; }
    // The bytes read into the prefix, and the size of its buffer.
    std::uint32_t GetPrefixLength() const { return m_prefixLength; }
    std::uint32_t GetPrefixCapacity() const { return m_prefixCapacity; }
    // True when the prefix holds the whole file.
    bool IsWholeFile() const { return m_wholeFile; }
    const String& GetPath() const { return m_path; }

private:
    void FreePrefix();

    std::uint8_t* m_prefix = nullptr;
    std::uint32_t m_prefixLength = 0;
    std::uint32_t m_prefixCapacity = 0;
    bool m_wholeFile = false;
    String m_path;
};
