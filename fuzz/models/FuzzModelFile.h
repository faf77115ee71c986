#pragma once

#include "data/files/FileBlock.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The fuzz input loaded through the model resource manager as the model file "Fuzz.gr2", from a block of
// exactly its size (so the sanitizers see any read outside the file), with the name prefixes stripped.
// The caller releases the file; null when the bytes are no model file.
//
//   if (Gr2File* file = LoadFuzzModelFile(data, size)) { Use(*file); file->Release(); }
inline Gr2File* LoadFuzzModelFile(const std::uint8_t* data, std::size_t size)
{
    Gr2ResourceManager& manager = *Gr2ResourceManager::GetInstance();
    Gr2File* file = manager.GetFileStub("Fuzz.gr2");
    void* block = AllocateFileBlock(static_cast<std::uint32_t>(size));
    if (size > 0)
        std::memcpy(block, data, size);
    if (!manager.LoadFromMemory(block, static_cast<std::int32_t>(size), *file, true))
    {
        file->Release();
        return nullptr;
    }
    file->StripNamePrefixes();
    return file;
}
