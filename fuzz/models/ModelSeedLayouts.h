#pragma once

#include "fuzz/SeedCorpus.h"
#include "tools/modelwriter/ContainerWriter.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Model-file seeds in the two layouts a reader meets: each writer's file in the host layout as "<name>" and
// in the 32-bit big-endian layout as "<name>-32-big", so the fuzzer starts from converted files as well.
//
//   return WriteModelSeedsInBothLayouts(folder, {{"chair", ChairFile}, {"loose", LooseMeshesFile}}) ? 0 : 1;

using ModelSeedWriter = std::vector<std::uint8_t> (*)(const ContainerWriterOptions& options);

inline bool WriteModelSeedsInBothLayouts(const char* folder,
                                         std::initializer_list<std::pair<const char*, ModelSeedWriter>> seeds)
{
    ContainerWriterOptions older;
    older.pointerWidth = modelfile::PointerWidth32;
    older.littleEndian = false;
    bool written = true;
    for (const auto& [suffix, options] : {std::pair<const char*, ContainerWriterOptions>{"", {}}, {"-32-big", older}})
    {
        for (const auto& [name, write] : seeds)
        {
            const std::vector<std::uint8_t> file = write(options);
            written = WriteSeedFile(std::string(folder) + "/" + name + suffix, file.data(), file.size()) && written;
        }
    }
    return written;
}
