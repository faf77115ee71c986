#pragma once

#include "fuzz/SeedCorpus.h"
#include "fuzz/modelfile/SectionFuzzInput.h"
#include "modelfile/compression/SectionDecompression.h"
#include "tools/codec/Lz0Encoder.h"
#include "tools/codec/Lz1Encoder.h"
#include "tools/codec/SampleSections.h"

#include <initializer_list>
#include <string>
#include <vector>

// The seed corpus of the section decompression fuzz targets, written through the project's encoders:
// sections and chunks of each codec over the sample data kinds, in both byte orders, with small windows
// as well as the usual one; the compression type stands in each seed's flags. A seed program's main:
//
//   int main(int argc, char** argv) { return WriteSectionSeeds(argc, argv, {CompressionType::Lz0}); }
namespace SectionSeedsDetail
{
struct Seed
{
    const char* name;
    SampleKind kind;
    std::int32_t size;
    std::uint32_t window;
};

inline constexpr Seed Seeds[] = {
    {"random", SampleKind::Random, 600, 0x3FFFF},    {"vertices", SampleKind::Vertices, 4096, 0x3FFFF},
    {"indices", SampleKind::Indices, 3000, 0x3FFFF}, {"curves", SampleKind::Curves, 5000, 1000},
    {"text", SampleKind::Text, 2000, 0x3FFFF},       {"text-window3", SampleKind::Text, 300, 3},
    {"empty", SampleKind::Text, 0, 0x3FFFF},
};

// The stored stream of one codec; ends of a chunk are ignored. Plain data is stored as it is.
inline std::vector<std::uint8_t> Code(std::int32_t type, bool chunk, const std::vector<std::uint8_t>& data,
                                      std::int32_t end32, std::int32_t end16, std::uint32_t window, bool reversed)
{
    const std::int32_t size = static_cast<std::int32_t>(data.size());
    if (type == modelfile::CompressionType::Lz0)
        return chunk ? Lz0CompressChunk(data.data(), size, window, reversed)
                     : Lz0CompressSection(data.data(), end32, end16, size, window, reversed);
    if (type == modelfile::CompressionType::Lz1)
    {
        Lz1EncoderParameters parameters;
        parameters.window = window;
        return chunk ? Lz1CompressChunk(data.data(), size, parameters, reversed)
                     : Lz1CompressSection(data.data(), end32, end16, size, parameters, reversed);
    }
    return data;
}

inline bool WriteSeed(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    return WriteSeedFile(path, bytes.data(), bytes.size());
}

inline bool WriteCodecSeeds(const std::string& folder, std::int32_t type)
{
    const std::string prefix = folder + "/type" + std::to_string(type) + "-";
    bool written = true;
    for (const Seed& seed : Seeds)
    {
        const std::vector<std::uint8_t> data = MakeSampleBytes(seed.kind, seed.size, 1);
        const std::int32_t end32 = seed.size / 2 & ~3;
        const std::int32_t end16 = seed.size * 3 / 4 & ~1;
        for (bool reversed : {false, true})
        {
            for (bool chunk : {false, true})
            {
                const std::vector<std::uint8_t> stored = Code(type, chunk, data, end32, end16, seed.window, reversed);
                const auto flags = static_cast<std::uint8_t>((type << SectionFuzzTypeShift) |
                                                             (reversed ? SectionFuzzByteReversed : 0) |
                                                             (chunk ? SectionFuzzChunk : 0));
                const std::string path =
                    prefix + seed.name + (reversed ? "-reversed" : "") + (chunk ? ".chunk" : ".section");
                written = written && (!stored.empty() || data.empty()) &&
                          WriteSeed(path, WriteSectionFuzzInput(flags, seed.size, end32, end16, stored));
            }
        }
    }
    // A section with all three regions of section-like data.
    const SampleSection section = MakeSampleSection(8192, 2);
    const std::uint8_t flags = static_cast<std::uint8_t>(type << SectionFuzzTypeShift);
    const std::vector<std::uint8_t> stored =
        Code(type, false, section.bytes, section.end32, section.end16, 0x3FFFF, false);
    return written && WriteSeed(prefix + "mixed.section",
                                WriteSectionFuzzInput(flags, section.Size(), section.end32, section.end16, stored));
}
} // namespace SectionSeedsDetail

inline int WriteSectionSeeds(int argc, char** argv, std::initializer_list<std::int32_t> types)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    bool written = true;
    for (std::int32_t type : types)
        written = written && SectionSeedsDetail::WriteCodecSeeds(folder, type);
    return written ? 0 : 1;
}
