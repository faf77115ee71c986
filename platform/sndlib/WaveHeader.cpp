/*
 * Works out from a file's leading bytes whether it holds a playable RIFF/WAVE sound, and how long
 * that sound lasts. ReadWaveHeader walks the chunks until it has met both format and data, then
 * checks the fields against each other before LengthOf divides by the byte rate. A failed read
 * returns a fresh WaveInfo rather than the one being filled, so no half-read fields reach the
 * caller; Signed marks the failures that come after the signature matched.
 */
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

// Reads 16 bytes from body without a check of its own; the caller must have made sure that they
// are there.
void ReadFormat(const std::uint8_t* body, WaveInfo& info)
{
    info.format = ReadUInt16LittleEndian(body);
    info.channels = ReadUInt16LittleEndian(body + 2);
    info.sampleRate = ReadUInt32LittleEndian(body + 4);
    info.bytesPerSecond = ReadUInt32LittleEndian(body + 8);
    info.blockAlign = ReadUInt16LittleEndian(body + 12);
    info.bitsPerSample = ReadUInt16LittleEndian(body + 14);
}

WaveInfo Invalid(const char* problem)
{
    WaveInfo info;
    info.problem = problem;
    return info;
}

// The invalid result of a file that has the RIFF/WAVE signature.
WaveInfo Signed(WaveInfo info)
{
    info.hasSignature = true;
    return info;
}

bool IsKnownFormat(const WaveInfo& info)
{
    return info.format == WAVE_FORMAT_PCM || info.format == WAVE_FORMAT_IEEE_FLOAT || info.format == WAVE_FORMAT_EXTENSIBLE;
}

bool IsPlayable(const WaveInfo& info)
{
    return info.channels > 0 && info.sampleRate > 0 && info.bitsPerSample > 0 && info.bitsPerSample % 8 == 0;
}

// Of a header whose byte rate fits its other fields.
std::uint32_t LengthOf(const WaveInfo& info)
{
    // The product needs 64 bits: 8820000 bytes times 1000 is beyond 32 bits, and at 176400 bytes a
    // second gives 50000 ms.
    const std::uint64_t milliseconds = info.dataSize * kWaveHeaderMillisecondsPerSecond / info.bytesPerSecond;
    // A tiny byte rate can give more milliseconds than 32 bits hold, so the result is capped
    // instead of wrapping.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(milliseconds, UINT32_MAX));
}
} // namespace

WaveInfo ReadWaveHeader(const std::uint8_t* bytes, std::size_t available, std::uint64_t fileSize)
{
    WaveInfo info;
    available = static_cast<std::size_t>(std::min<std::uint64_t>(available, fileSize));
    if (bytes == nullptr || available < kRiffHeaderBytes)
        return Invalid("it is too short for a header");
    if (!IsTag(bytes, "RIFF") || !IsTag(bytes + 8, "WAVE"))
        return Invalid("it has no RIFF/WAVE signature");
    info.hasSignature = true;

    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t offset = kRiffHeaderBytes;
    // Stops as soon as both chunks are known, in either order. The 64-bit offset keeps a large
    // chunk size from wrapping the sums.
    while (!(haveFormat && haveData) && offset + kChunkHeaderBytes <= available)
    {
        const std::uint8_t* chunk = bytes + offset;
        const std::uint32_t size = ReadUInt32LittleEndian(chunk + 4);
        const std::uint64_t body = offset + kChunkHeaderBytes;
        // Measured against fileSize, not available, because a stream's data chunk normally runs
        // past the block given.
        if (body + size > fileSize)
            return Signed(Invalid("a chunk claims more than the file holds (cut short?)"));
        if (IsTag(chunk, "fmt "))
        {
            if (size < kFormatChunkBytes)
                return Signed(Invalid("its format chunk is too short"));
            // The chunk fits the file but not the bytes given, so nothing is proven broken and the
            // problem stays null.
            if (body + kFormatChunkBytes > available)
                return Signed(Invalid(nullptr));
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
    // Chunks beyond the bytes given may still hold what is missing: only a scan to the end knows.
    const bool scannedToEnd = offset + kChunkHeaderBytes > fileSize;
    // With 4096 bytes given of a 100000-byte file and the next chunk at 5000, the walk stops early
    // and the problem stays null.
    if (!haveFormat || !haveData)
        return Signed(Invalid(!scannedToEnd ? nullptr : !haveFormat ? "it has no format chunk" : "it has no data chunk"));
    // A format the reader does not know is no damage: its length is merely unknown.
    if (!IsKnownFormat(info))
        return Signed(WaveInfo());
    // Nonzero channels, rate and whole sample bytes make frameBytes nonzero, which the next check
    // depends on.
    if (!IsPlayable(info))
        return Signed(Invalid("its channels, rate or sample size cannot be played"));
    const std::uint64_t frameBytes = static_cast<std::uint64_t>(info.channels) * (info.bitsPerSample / 8u);
    // Two channels of 16 bits at 44100 Hz need a block of 4 and 176400 bytes a second. Passing
    // this also proves bytesPerSecond nonzero for the division in LengthOf.
    if (info.blockAlign != frameBytes || info.bytesPerSecond != frameBytes * info.sampleRate)
        return Signed(Invalid("its byte rate or block alignment does not fit its channels, rate and sample size"));
    info.lengthMs = LengthOf(info);
    info.valid = true;
    return info;
}
