// Reads arbitrary bytes as a model file into caller memory sized from the file's requirements (each
// block exactly as large as asked, so the sanitizers see any write past it), then checks its CRC.
#include "fuzz/modelfile/ContainerFuzzing.h"
#include "modelfile/container/FileChecksum.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "modelfile/container/NoAllocReading.h"
#include "modelfile/readers/ByteReader.h"
#include "modelfile/readers/MemoryReader.h"

#include <memory>
#include <vector>

using namespace modelfile;

namespace
{
const bool g_bounded = ContainerFuzzing::InstallBoundedAllocation();

// Blocks of exactly the asked size, freed together.
class CallerBlocks
{
public:
    void* Block(std::size_t size)
    {
        if (size == 0 || size > ContainerFuzzing::LargestBlock)
            return nullptr;
        m_blocks.emplace_back(new std::uint8_t[size]);
        return m_blocks.back().get();
    }

private:
    std::vector<std::unique_ptr<std::uint8_t[]>> m_blocks;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)g_bounded;
    if (size > 0x7FFFFFFF)
        return 0;
    const auto count = static_cast<std::int32_t>(size);
    ByteReader* reader = OpenMemoryReader(count, data);
    NoAllocRequirements requirements{};
    if (reader != nullptr && GetNoAllocRequirements(reader, &requirements))
    {
        CallerBlocks blocks;
        requirements.FileBlock = blocks.Block(requirements.FileBlockSize);
        for (std::int32_t section = 0; section < requirements.SectionCount; ++section)
            requirements.SectionBuffers[section] = blocks.Block(requirements.SectionSizes[section]);
        requirements.Scratch = blocks.Block(requirements.ScratchSize);
        if (LoadedFile* file = ReadEntireFileFromReaderNoAlloc(reader, &requirements))
        {
            GetFileRoot(file);
            ReleaseFile(file);
        }
    }
    if (reader != nullptr)
        reader->CloseReader(reader);
    CheckFileCrcInMemory(count, data);
    return 0;
}
