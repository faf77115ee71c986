// Feeds arbitrary streams to the Lz0 section and chunk decoders, with region ends, expanded size and
// byte-reversal flag from the input (see SectionFuzzInput.h).
#include "fuzz/modelfile/RecyclingAllocationHooks.h"
#include "fuzz/modelfile/SectionFuzzInput.h"
#include "modelfile/compression/Lz0Decompression.h"

using namespace modelfile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SectionFuzzInput input;
    if (!ReadSectionFuzzInput(data, size, &input))
        return 0;
    SectionFuzzBuffers buffers(input, Lz0PaddingSize);
    if (input.Chunk())
        Lz0DecompressChunk(input.ByteReversed(), buffers.storedSize, buffers.stored.data(), input.expandedSize,
                           buffers.expanded.data());
    else
        Lz0Decompress(input.ByteReversed(), buffers.storedSize, buffers.stored.data(), input.end32, input.end16,
                      input.expandedSize, buffers.expanded.data());
    return 0;
}
