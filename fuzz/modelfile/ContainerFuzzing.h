#pragma once

#include "fuzz/BoundedAllocation.h"
#include "fuzz/SeedCorpus.h"
#include "tools/modelwriter/SampleModelTree.h"

#include <cstddef>
#include <string>

// What the container fuzz targets share: a seed corpus of writer-made files (native, big-endian, Lz0 and
// Lz1 sections, the older magic in both byte orders, an older short header, another type tag, 32-bit
// pointers in both byte orders), and an
// allocation pair that refuses blocks larger than a fuzzed file could sensibly need, so that sizes taken
// from damaged headers exercise the refusal paths instead of exhausting the fuzzer's memory.

namespace ContainerFuzzing
{
using FuzzAllocation::InstallBoundedAllocation;
using FuzzAllocation::LargestBlock;

// Writes the seed files into the folder named on the command line; the process exit code.
inline int WriteSeeds(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    struct Seed
    {
        const char* name;
        std::int32_t width;
        bool littleEndian;
        std::int32_t compression;
        bool olderMagic;
        bool olderHeader;
        std::uint32_t typeTag;
    };
    const Seed seeds[] = {
        {"native", 64, true, 0, false, false, 0x80000037u},     {"big-endian", 64, false, 0, false, false, 0x80000037u},
        {"lz0", 64, true, 1, false, false, 0x80000037u},        {"lz1-big-endian", 64, false, 2, false, false, 0x80000037u},
        {"older-header", 64, true, 0, false, true, 0x80000037u}, {"other-type-tag", 64, true, 0, false, false, 0x80000036u},
        {"older-magic", 32, true, 0, true, false, 0x80000037u}, {"older-magic-reversed", 32, false, 2, true, false, 0x80000037u},
        {"width-32", 32, true, 0, false, false, 0x80000037u},   {"width-32-big-endian-lz1", 32, false, 2, false, false, 0x80000037u},
        {"width-32-lz0", 32, true, 1, false, false, 0x80000037u},
    };
    bool written = true;
    for (const Seed& seed : seeds)
    {
        SampleModelTree sample;
        ContainerWriterOptions options = sample.Options();
        options.pointerWidth = seed.width;
        options.littleEndian = seed.littleEndian;
        options.sectionCompression = {seed.compression, seed.compression, seed.compression};
        options.olderMagic = seed.olderMagic;
        options.olderShortHeader = seed.olderHeader;
        options.typeTag = seed.typeTag;
        const std::vector<std::uint8_t> bytes = WriteContainer(sample.RootType(), sample.Root(), options);
        written = WriteSeedFile(std::string(folder) + "/" + seed.name, bytes.data(), bytes.size()) && written;
    }
    return written ? 0 : 1;
}
} // namespace ContainerFuzzing
