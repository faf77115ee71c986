// Loads arbitrary bytes through the model resource manager as each of the four kinds of model file:
// ".gr2" (a model file), ".gr2z" (a packed block holding one), ".grr" (a raw file-info image) and ".grrz"
// (a packed raw image). Every load either gives the file its file info or fails and leaves the file
// unloaded; damaged packed headers, containers and raw images never crash. The input reaches the manager
// in a block of exactly its size, so the sanitizers see any read past it. The model runtime's blocks are
// bounded as in the container targets, so that sizes taken from damaged headers are refused.
#include "data/files/FileBlock.h"
#include "fuzz/BoundedAllocation.h"
#include "fuzz/FuzzCheck.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
constexpr std::size_t MaximumInput = 1 << 20;
const bool g_bounded = FuzzAllocation::InstallBoundedAllocation();
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > MaximumInput)
        return 0;
    Gr2ResourceManager& manager = *Gr2ResourceManager::GetInstance();
    for (const char* name : {"Fuzz.gr2", "Fuzz.gr2z", "Fuzz.grr", "Fuzz.grrz"})
    {
        Gr2File* file = manager.GetFileStub(name);
        void* block = AllocateFileBlock(static_cast<std::uint32_t>(size));
        if (size > 0)
            std::memcpy(block, data, size);
        const bool loaded = manager.LoadFromMemory(block, static_cast<std::int32_t>(size), *file, true);
        FuzzCheck(loaded == (file->fileInfo != nullptr));
        if (loaded)
        {
            file->StripNamePrefixes();
            FuzzCheck(file->GetModelCount() >= 0 && file->GetMeshCount() >= 0 && file->GetAnimationCount() >= 0);
        }
        file->Release();
    }
    return 0;
}
