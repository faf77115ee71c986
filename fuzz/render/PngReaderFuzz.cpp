// Feeds arbitrary bytes to the PNG reader as the whole file.
#include "data/files/File.h"
#include "render/images/PngReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr std::size_t LARGEST_INPUT = 1u << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > LARGEST_INPUT)
    {
        return 0;
    }
    std::vector<std::uint8_t> bytes(data, data + size);
    File file;
    if (!file.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), false))
    {
        return 0;
    }
    const std::unique_ptr<Image> image = PngReader().Read(file);
    if (image == nullptr)
    {
        return 0;
    }
    // Every pixel the reader delivers must lie in the image's storage.
    std::uint32_t sum = 0;
    for (std::int32_t y = 0; y < image->GetHeight(); ++y)
    {
        for (std::int32_t x = 0; x < image->GetWidth(); ++x)
        {
            sum += image->GetColor(x, y).GetPacked();
        }
    }
    static_cast<void>(sum);
    return 0;
}
