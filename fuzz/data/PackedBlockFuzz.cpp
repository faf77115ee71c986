// Unpacks arbitrary bytes as a packed block. A block either unpacks to exactly the size its header
// gives, into a buffer that holds it, or fails with a null buffer; nothing is allocated for a size the
// packed bytes cannot give.
#include "data/files/DecompressorZLib.h"
#include "data/files/FileBlock.h"
#include "data/files/PackedBlock.h"
#include "fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
constexpr std::size_t kMaximumInput = 1 << 20;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaximumInput)
        return 0;
    // A copy of exactly the input's size, so that any read past it is caught.
    const std::vector<std::uint8_t> block(data, data + size);
    void* buffer = nullptr;
    std::uint32_t unpacked = 0;
    if (UnpackBlock(block.data(), static_cast<std::uint32_t>(block.size()), &buffer, &unpacked))
    {
        FuzzCheck(buffer != nullptr && unpacked <= DecompressorZLib().GetMaximumUnpackedSize(static_cast<std::uint32_t>(size)));
        const auto* bytes = static_cast<const std::uint8_t*>(buffer);
        std::uint32_t sum = 0;
        for (std::uint32_t i = 0; i < unpacked; ++i)
            sum += bytes[i];
        static_cast<void>(sum);
        FreeFileBlock(buffer);
        return 0;
    }
    FuzzCheck(buffer == nullptr);
    return 0;
}
