// Writes the seed corpus of the packed-block fuzz target into the folder named on the command line:
// blocks of each compression type holding text, repeated bytes (a high ratio) and nothing.
#include "data/files/PackedBlock.h"
#include "fuzz/SeedCorpus.h"

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Packs each payload in memory as a header of four 32-bit fields followed by a zlib stream, then
// writes the block to a file named after its seed. This helper stores the fields lowest byte
// first, whatever the byte order of the machine.
void PutUInt32(unsigned char* bytes, std::uint32_t value)
{
    // For example, 100000 is 0x000186A0 and is stored as A0 86 01 00.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The type only goes into the header: the payload is deflated with zlib for every type, so the BZ2
// and Lzma seeds differ from a ZLib block in that field alone.
std::vector<unsigned char> Pack(const std::string& payload, std::uint32_t type)
{
    // Passed to compress2 as the room available, and holds the real stream length afterwards. The
    // resize and the last header field need that second value.
    uLongf packedSize = compressBound(static_cast<uLong>(payload.size()));
    std::vector<unsigned char> block(PACKED_BLOCK_HEADER_SIZE + packedSize);
    compress2(block.data() + PACKED_BLOCK_HEADER_SIZE, &packedSize, reinterpret_cast<const Bytef*>(payload.data()),
              static_cast<uLong>(payload.size()), Z_BEST_COMPRESSION);
    // Cuts off the unused part of the worst-case room, so the block ends with its stream.
    block.resize(PACKED_BLOCK_HEADER_SIZE + packedSize);
    PutUInt32(block.data(), PACKED_BLOCK_MAGIC);
    PutUInt32(block.data() + 4, type);
    PutUInt32(block.data() + 8, static_cast<std::uint32_t>(payload.size()));
    PutUInt32(block.data() + 12, static_cast<std::uint32_t>(packedSize));
    return block;
}
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    struct Seed
    {
        const char* name;
        std::string payload;
        std::uint32_t type;
    };
    const Seed seeds[] = {
        {"text", "a model file's bytes, packed: mesh, mesh, mesh, bones", PackedBlockType::ZLib},
        {"repeated", std::string(100000, 'x'), PackedBlockType::ZLib},
        {"empty", "", PackedBlockType::ZLib},
        {"bz2", "other type", PackedBlockType::BZ2},
        {"lzma", "other type", PackedBlockType::Lzma},
    };
    for (const Seed& seed : seeds)
    {
        const std::vector<unsigned char> block = Pack(seed.payload, seed.type);
        if (!WriteSeedFile(std::string(folder) + "/" + seed.name, block.data(), block.size()))
            return 1;
    }
    return 0;
}
