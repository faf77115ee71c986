#include "data/files/PackedBlock.h"

#include "data/files/DecompressorZLib.h"
#include "data/files/FileBlock.h"
#include "data/serialization/Factory.h"
#include "platform/common/ByteOrder.h"
#include "foundation/diagnostics/Log.h"

#include <memory>

// Registered here, beside the one user of the registry, so that linking UnpackBlock always brings the
// registration along.
FACTORY_REGISTER(Decompressor, DecompressorZLib);

namespace
{
// The class name of a compression type; null for a type that names no decompressor.
const char* DecompressorName(std::uint32_t type)
{
    switch (type)
    {
    case PackedBlockType::ZLib:
        return "DecompressorZLib";
    case PackedBlockType::BZ2:
        return "DecompressorBZ2";
    case PackedBlockType::Lzma:
        return "DecompressorLzma";
    default:
        return nullptr;
    }
}

// The header comes from a file and is not trusted: each size is checked before it is used, so that a
// damaged block never makes the decompressor read past the block nor has a buffer allocated that its
// bytes cannot fill. Each refusal is logged with the sizes that were wrong, since a problem with the data
// is reported, never passed over (the caller names the file).
bool Inflate(const unsigned char* bytes, std::uint32_t blockSize, void** buffer)
{
    const std::uint32_t type = ReadUInt32LittleEndian(bytes + 4);
    const std::uint32_t unpackedSize = ReadUInt32LittleEndian(bytes + 8);
    const std::uint32_t packedSize = ReadUInt32LittleEndian(bytes + 12);
    if (packedSize > blockSize - PACKED_BLOCK_HEADER_SIZE)
    {
        Log("UnpackBlock: packed size %u exceeds the block of %u bytes\n", packedSize, blockSize);
        return false;
    }
    // A type without a registered decompressor (a damaged or foreign block) fails this unpack only, with no
    // report of an unknown class from the factory: by the program's rule for damaged data (README, the
    // logging paragraph) a problem with a file reaches standard error as one line naming the file, and the
    // game goes on without what is damaged; the caller writes that line, as for every refusal here.
    const char* name = DecompressorName(type);
    std::unique_ptr<Decompressor> decompressor(
        name != nullptr ? Factory::Create(FactoryRegistry<Decompressor>::Get(), String(name), false) : nullptr);
    if (decompressor == nullptr)
    {
        Log("UnpackBlock: no decompressor for compression type %u\n", type);
        return false;
    }
    if (unpackedSize > decompressor->GetMaximumUnpackedSize(packedSize))
    {
        Log("UnpackBlock: unpacked size %u cannot come from %u packed bytes\n", unpackedSize, packedSize);
        return false;
    }
    std::uint32_t capacity = 0;
    if (!RoundUpToFileBlockSize(unpackedSize, &capacity) || (*buffer = AllocateFileBlock(capacity)) == nullptr)
    {
        Log("UnpackBlock: could not allocate %u bytes\n", unpackedSize);
        return false;
    }
    // Fewer bytes than the header gives would hand the caller a buffer whose tail was never written, and
    // more would be cut to the header's size: either way the data is damaged, not a block to load.
    std::uint32_t produced = capacity;
    if (!decompressor->Decompress(bytes + PACKED_BLOCK_HEADER_SIZE, packedSize, *buffer, &produced) ||
        produced != unpackedSize)
    {
        Log("UnpackBlock: damaged data (%u of %u bytes unpacked)\n", produced, unpackedSize);
        return false;
    }
    return true;
}
} // namespace

bool UnpackBlock(const void* block, std::uint32_t blockSize, void** buffer, std::uint32_t* size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(block);
    // A block shorter than its header cannot be one: reading the header would pass its end.
    if (blockSize < PACKED_BLOCK_HEADER_SIZE || ReadUInt32LittleEndian(bytes) != PACKED_BLOCK_MAGIC)
        return false;
    *buffer = nullptr;
    if (!Inflate(bytes, blockSize, buffer))
    {
        FreeFileBlock(*buffer);
        *buffer = nullptr;
        return false;
    }
    *size = ReadUInt32LittleEndian(bytes + 8);
    return true;
}
