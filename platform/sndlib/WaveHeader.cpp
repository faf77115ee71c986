#include "platform/sndlib/WaveHeader.h"

#include "platform/common/ByteOrder.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::uint32_t kFormatChunkBytes = 16;
constexpr std::uint64_t kWaveHeaderMillisecondsPerSecond = 1000;

bool IsTag(const std::uint8_t* bytes, const char* tag)
{
    return std::memcmp(bytes, tag, 4) == 0;
}

void ReadFormat(const std::uint8_t* body, WaveInfo& info)
{
    info.format = ReadUInt16LittleEndian(body);
    info.channels = ReadUInt16LittleEndian(body + 2);
    info.sampleRate = ReadUInt32LittleEndian(body + 4);
    info.bitsPerSample = ReadUInt16LittleEndian(body + 14);
}

bool IsPlayable(const WaveInfo& info)
{
    const bool knownFormat = info.format == WAVE_FORMAT_PCM || info.format == WAVE_FORMAT_IEEE_FLOAT ||
                             info.format == WAVE_FORMAT_EXTENSIBLE;
    return knownFormat && info.channels > 0 && info.sampleRate > 0 && info.bitsPerSample > 0 &&
           info.bitsPerSample % 8 == 0;
}

std::uint32_t LengthOf(const WaveInfo& info)
{
    const std::uint64_t bytesPerSecond =
        static_cast<std::uint64_t>(info.sampleRate) * info.channels * (info.bitsPerSample / 8u);
    const std::uint64_t milliseconds = info.dataSize * kWaveHeaderMillisecondsPerSecond / bytesPerSecond;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(milliseconds, UINT32_MAX));
}
} // namespace

WaveInfo ReadWaveHeader(const std::uint8_t* bytes, std::size_t available, std::uint64_t fileSize)
{
    WaveInfo info;
    available = static_cast<std::size_t>(std::min<std::uint64_t>(available, fileSize));
    if (bytes == nullptr || available < kRiffHeaderBytes || !IsTag(bytes, "RIFF") || !IsTag(bytes + 8, "WAVE"))
        return info;

    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t offset = kRiffHeaderBytes;
    while (!(haveFormat && haveData) && offset + kChunkHeaderBytes <= available)
    {
        const std::uint8_t* chunk = bytes + offset;
        const std::uint32_t size = ReadUInt32LittleEndian(chunk + 4);
        const std::uint64_t body = offset + kChunkHeaderBytes;
        if (body + size > fileSize)
            return WaveInfo();
        if (IsTag(chunk, "fmt "))
        {
            if (size < kFormatChunkBytes || body + kFormatChunkBytes > available)
                return WaveInfo();
            ReadFormat(bytes + body, info);
            haveFormat = true;
        }
        else if (IsTag(chunk, "data"))
        {
            info.dataOffset = static_cast<std::uint32_t>(body);
            info.dataSize = size;
            haveData = true;
        }
        // Chunks are padded to an even size.
        offset = body + size + (size & 1u);
    }
    if (!haveFormat || !haveData || !IsPlayable(info))
        return WaveInfo();
    info.lengthMs = LengthOf(info);
    info.valid = true;
    return info;
}
