// Feeds arbitrary streams to the section decompression dispatch, with the compression type (plain, Lz0,
// Lz1 or an unknown one), region ends, expanded size and byte-reversal flag from the input (see
// SectionFuzzInput.h); the stored bytes get the padding the dispatch asks for the type.
#include "fuzz/modelfile/RecyclingAllocationHooks.h"
#include "fuzz/modelfile/SectionFuzzInput.h"
#include "modelfile/compression/SectionDecompression.h"

using namespace modelfile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SectionFuzzInput input;
    if (!ReadSectionFuzzInput(data, size, &input))
        return 0;
    const std::int32_t type = input.CompressionType();
    SectionFuzzBuffers buffers(input, CompressedPaddingSize(type));
    if (input.Chunk())
        DecompressChunkData(type, input.ByteReversed(), buffers.storedSize, buffers.stored.data(), input.expandedSize,
                            buffers.expanded.data());
    else
        DecompressSectionData(type, input.ByteReversed(), buffers.storedSize, buffers.stored.data(), input.end32,
                              input.end16, input.expandedSize, buffers.expanded.data());
    return 0;
}
