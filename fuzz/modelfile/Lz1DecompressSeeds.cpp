// Writes the seed corpus of the Lz1 decompression fuzz target into the folder named on the command line:
// sections and chunks coded by the project's encoder over the sample data kinds, in both byte orders and
// with small windows as well as the usual one.
#include "fuzz/modelfile/Lz1FuzzInput.h"
#include "tools/codec/Lz1Encoder.h"
#include "tools/codec/SampleSections.h"

#include <cstdio>
#include <string>

namespace
{
bool WriteSeed(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

struct Seed
{
    const char* name;
    SampleKind kind;
    std::int32_t size;
    std::uint32_t window;
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const Seed seeds[] = {
        {"random", SampleKind::Random, 600, 0x3FFFF},    {"vertices", SampleKind::Vertices, 4096, 0x3FFFF},
        {"indices", SampleKind::Indices, 3000, 0x3FFFF}, {"curves", SampleKind::Curves, 5000, 1000},
        {"text", SampleKind::Text, 2000, 0x3FFFF},       {"text-window3", SampleKind::Text, 300, 3},
        {"empty", SampleKind::Text, 0, 0x3FFFF},
    };
    bool written = true;
    for (const Seed& seed : seeds)
    {
        const std::vector<std::uint8_t> data = MakeSampleBytes(seed.kind, seed.size, 1);
        Lz1EncoderParameters parameters;
        parameters.window = seed.window;
        const std::int32_t end32 = seed.size / 2 & ~3;
        const std::int32_t end16 = seed.size * 3 / 4 & ~1;
        for (bool reversed : {false, true})
        {
            const std::uint8_t order = reversed ? Lz1FuzzByteReversed : 0;
            const std::string suffix = reversed ? "-reversed" : "";
            const auto section = Lz1CompressSection(data.data(), end32, end16, seed.size, parameters, reversed);
            const auto chunk = Lz1CompressChunk(data.data(), seed.size, parameters, reversed);
            written = written && !section.empty() && !chunk.empty() &&
                      WriteSeed(folder + "/" + seed.name + suffix + ".section",
                                WriteLz1FuzzInput(order, seed.size, end32, end16, section)) &&
                      WriteSeed(folder + "/" + seed.name + suffix + ".chunk",
                                WriteLz1FuzzInput(order | Lz1FuzzChunk, seed.size, 0, 0, chunk));
        }
    }
    const SampleSection section = MakeSampleSection(8192, 2);
    written = written && WriteSeed(folder + "/section.section",
                                   WriteLz1FuzzInput(0, section.Size(), section.end32, section.end16,
                                                     Lz1CompressSection(section.bytes.data(), section.end32,
                                                                        section.end16, section.Size())));
    if (!written)
    {
        std::fprintf(stderr, "could not write the seeds into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
