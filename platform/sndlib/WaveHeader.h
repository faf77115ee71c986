#pragma once

#include <cstddef>
#include <cstdint>

// What a RIFF/WAVE header says about the sound after it. A file that is not a WAVE file, or whose
// header cannot be trusted, reads as invalid with length 0.
struct WaveInfo
{
    bool valid = false;
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    // What the format chunk says a second and a frame take, which its other fields fix.
    std::uint32_t bytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    // Where the sample data starts in the file, and its byte count.
    std::uint32_t dataOffset = 0;
    std::uint32_t dataSize = 0;
    // Whole milliseconds of sound.
    std::uint32_t lengthMs = 0;
    // The file starts with the RIFF/WAVE signature.
    bool hasSignature = false;
    // Why an invalid header is not trusted: the rule of the format it breaks. Null for a valid header,
    // for a format the reader does not know (its length is merely unknown) and for a header whose
    // chunks lie beyond the bytes given.
    const char* problem = nullptr;
};

// Format tags the reader accepts: integer PCM, IEEE float and the extensible form of either.
constexpr std::uint16_t WAVE_FORMAT_PCM = 1;
constexpr std::uint16_t WAVE_FORMAT_IEEE_FLOAT = 3;
constexpr std::uint16_t WAVE_FORMAT_EXTENSIBLE = 0xFFFE;

// Reads the header from the first `available` bytes of a file of `fileSize` bytes (the whole file for
// a sample in memory, the first block for a stream). Reads nothing outside the bytes given. Invalid:
// fewer than 12 bytes, no "RIFF"/"WAVE" signature, a chunk that claims more than the file holds, no
// "fmt " or no "data" chunk within the bytes given, an unknown format, a frame of no whole bytes, or a
// byte rate or block alignment other than the channels, rate and sample size give (of PCM or float).
//
//   const WaveInfo info = ReadWaveHeader(bytes, size, size);
WaveInfo ReadWaveHeader(const std::uint8_t* bytes, std::size_t available, std::uint64_t fileSize);
