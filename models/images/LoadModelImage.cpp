#include "models/images/LoadModelImage.h"

#include "data/files/File.h"
#include "data/files/FileBlock.h"
#include "data/files/FileDevice.h"
#include "data/files/FileSystem.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "foundation/text/String.h"
#include "models/images/GimgImporter.h"

#include <memory>

namespace
{
struct FileBlockRelease
{
    void operator()(void* block) const { FreeFileBlock(block); }
};
using FileBlockPointer = std::unique_ptr<void, FileBlockRelease>;

// The size raised to a multiple of the alignment (at least one step, so that an empty file has a
// block too); 0 when that does not fit 32 bits.
std::uint32_t BlockSize(std::uint32_t size, std::uint32_t alignment)
{
    const std::uint64_t steps = (std::uint64_t{size} + alignment - 1) / alignment;
    const std::uint64_t blockSize = (steps == 0 ? 1 : steps) * alignment;
    return blockSize <= UINT32_MAX ? static_cast<std::uint32_t>(blockSize) : 0;
}

std::uint32_t ReadAlignment(const String& path)
{
    const std::int32_t alignment = FileSystem::GetInstance()->GetMinimumAlignment(path);
    return static_cast<std::uint32_t>(alignment > 0 ? alignment : FileDevice::DEFAULT_MINIMUM_ALIGNMENT);
}
} // namespace

bool ModelUtil::LoadModelImage(const String& path, std::vector<MeshGroup*>& meshGroups)
{
    File file;
    if (!file.Open(FileSystem::GetInstance()->ResolvePath(path), FileMode::Read))
        return false;
    // The game's blocks of file bytes are file blocks (FileBlock.h), 32-byte aligned, so that every
    // reader of file bytes frees what it reads the same way; this one has a single owner, here, and goes
    // after the import either way.
    FileBlockPointer block;
    const std::uint32_t size = file.GetSize();
    {
        MemoryHint hint(Memory::DefaultHeapId, Memory::DefaultHeapId);
        const std::uint32_t blockSize = BlockSize(size, ReadAlignment(path));
        if (blockSize != 0)
            block.reset(AllocateFileBlock(blockSize));
    }
    const bool whole = block != nullptr && file.Read(block.get(), size) == size;
    file.Close();
    if (!whole)
    {
        // A model image cut short is a problem with the game's data, and such problems reach standard
        // error even with logging off.
        LogDataProblem("ModelUtil::LoadModelImage: %s could not be read whole\n", path.GetCString());
        return false;
    }
    return GimgImporter::GetInstance()->Import(block.get(), size, meshGroups);
}
