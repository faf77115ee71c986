#pragma once

#include <cstdint>
#include <vector>

// Section-like sample data for the codec's tests, fuzz seeds and benchmarks, made from a seed: what
// model-file sections hold in their three regions (32-bit values, 16-bit values, bytes).
//
//   SampleSection section = MakeSampleSection(64 * 1024, 7);
//   auto stored = Lz1CompressSection(section.bytes.data(), section.end32, section.end16, section.Size());
enum class SampleKind
{
    Random,
    // Float vertex records of a wavy grid: position, normal and texture coordinates.
    Vertices,
    // 16-bit triangle-list indices over a grid.
    Indices,
    // Curve-like payloads: float knot times and quantised control values.
    Curves,
    // Names and text as a file's strings hold them.
    Text,
};

std::vector<std::uint8_t> MakeSampleBytes(SampleKind kind, std::int32_t size, std::uint32_t seed);

struct SampleSection
{
    std::vector<std::uint8_t> bytes;
    std::int32_t end32 = 0;
    std::int32_t end16 = 0;
    std::int32_t Size() const { return static_cast<std::int32_t>(bytes.size()); }
};

// About half vertex and curve data, a quarter indices and a quarter text, in the three regions.
SampleSection MakeSampleSection(std::int32_t size, std::uint32_t seed);
