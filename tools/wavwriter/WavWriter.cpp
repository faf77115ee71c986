/*
 * Builds silent PCM wave files in memory and writes them to disk. Silence and SilenceOfSize each
 * turn their request into a byte count of whole frames and leave the layout to WithDataBytes;
 * WriteFile stores any finished string.
 */
#include "tools/wavwriter/WavWriter.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr std::uint32_t kMillisecondsPerSecond = 1000;
constexpr std::uint32_t kFormatChunkBytes = 16;
constexpr std::uint16_t kFormatPcm = 1;

void PutWord(std::string& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>(value >> 8));
}

void PutDoubleWord(std::string& bytes, std::uint32_t value)
{
    PutWord(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
    PutWord(bytes, static_cast<std::uint16_t>(value >> 16));
}

// Counting 0 channels as 1 keeps the result at 2 or more, so SilenceOfSize never divides by zero.
std::uint32_t FrameBytes(const WavWriter::Format& format)
{
    return std::max<std::uint32_t>(format.channels, 1) * (WavWriter::BITS_PER_SAMPLE / 8u);
}
} // namespace

std::string WavWriter::WithDataBytes(const Format& format, std::uint32_t dataBytes)
{
    std::string bytes;
    bytes.reserve(HEADER_BYTES + dataBytes);
    bytes += "RIFF";
    // The RIFF size leaves out the tag and the size field itself, 8 bytes: with 100 data bytes it
    // is 136 in a file of 144.
    PutDoubleWord(bytes, HEADER_BYTES - 8 + dataBytes);
    bytes += "WAVEfmt ";
    PutDoubleWord(bytes, kFormatChunkBytes);
    PutWord(bytes, kFormatPcm);
    PutWord(bytes, format.channels);
    PutDoubleWord(bytes, format.sampleRate);
    PutDoubleWord(bytes, format.sampleRate * FrameBytes(format));
    PutWord(bytes, static_cast<std::uint16_t>(FrameBytes(format)));
    PutWord(bytes, BITS_PER_SAMPLE);
    bytes += "data";
    PutDoubleWord(bytes, dataBytes);
    bytes.append(dataBytes, '\0');
    return bytes;
}

std::string WavWriter::Silence(const Format& format, std::uint32_t milliseconds)
{
    // The 64-bit product avoids overflow, and the division drops a partial frame: 22050 Hz for 250
    // ms gives 5512 frames, or 11024 bytes in mono.
    const std::uint64_t frames = static_cast<std::uint64_t>(format.sampleRate) * milliseconds / kMillisecondsPerSecond;
    return WithDataBytes(format, static_cast<std::uint32_t>(frames * FrameBytes(format)));
}

std::string WavWriter::SilenceOfSize(const Format& format, std::uint32_t totalBytes)
{
    // The test keeps the unsigned subtraction from wrapping. In mono, 101 total bytes leave 57 for
    // data, cut to 56.
    const std::uint32_t dataBytes = totalBytes > HEADER_BYTES ? totalBytes - HEADER_BYTES : 0;
    return WithDataBytes(format, dataBytes - dataBytes % FrameBytes(format));
}

bool WavWriter::WriteFile(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; its result counts
    // because buffered bytes may fail only then.
    return std::fclose(file) == 0 && written;
}
