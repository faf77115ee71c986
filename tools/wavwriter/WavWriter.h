#pragma once

#include <cstdint>
#include <string>

// Makes RIFF/WAVE files of 16-bit PCM silence: the sound files of tests, fuzz seeds and sample data.
// The file is the 44-byte canonical header ("RIFF", "WAVE", a 16-byte "fmt " chunk, "data") followed
// by zeroed frames.
//
//   const std::string bytes = WavWriter::Silence({22050, 1}, 250); // a quarter second, mono
//   WavWriter::WriteFile("boom.wav", bytes);
namespace WavWriter
{
constexpr std::uint32_t HEADER_BYTES = 44;
constexpr std::uint16_t BITS_PER_SAMPLE = 16;

struct Format
{
    std::uint32_t sampleRate = 22050;
    std::uint16_t channels = 1;
};

// The whole frames of the given duration.
std::string Silence(const Format& format, std::uint32_t milliseconds);
// A file of exactly totalBytes bytes when the data after the header fills whole frames, else the
// largest whole-frame file below that size; a header alone below HEADER_BYTES.
std::string SilenceOfSize(const Format& format, std::uint32_t totalBytes);
// The file with the given number of data bytes (whole frames or not).
std::string WithDataBytes(const Format& format, std::uint32_t dataBytes);
// False when the file cannot be written completely.
bool WriteFile(const std::string& path, const std::string& bytes);
} // namespace WavWriter
