// Feeds arbitrary bytes to the sound library's WAVE header reader, as a whole file held in memory and
// as the first block of a longer streamed file. A valid header lies inside the file and names no
// damage.
#include "platform/sndlib/WaveHeader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
constexpr std::size_t kStreamBlock = 4096;
constexpr std::uint64_t kStreamedFileSize = 1u << 20;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An exact-size copy, so that any read past the end is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    const WaveInfo whole = ReadWaveHeader(bytes.data(), bytes.size(), bytes.size());
    if (whole.valid && static_cast<std::uint64_t>(whole.dataOffset) + whole.dataSize > bytes.size())
        __builtin_trap();
    // A header is either trusted or says which rule of the format it breaks, never both.
    if (whole.valid && whole.problem != nullptr)
        __builtin_trap();
    // A stream's first block: the data may lie beyond the bytes given, but never beyond the file.
    const std::size_t block = size < kStreamBlock ? size : kStreamBlock;
    const WaveInfo streamed = ReadWaveHeader(bytes.data(), block, kStreamedFileSize);
    if (streamed.valid && static_cast<std::uint64_t>(streamed.dataOffset) + streamed.dataSize > kStreamedFileSize)
        __builtin_trap();
    return 0;
}
