// Feeds arbitrary bytes to the TGA reader as the whole file.
#include "data/files/File.h"
#include "render/images/TgaReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// An input the reader turns down is an ordinary outcome: it gives a null image and the run simply
// ends.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
    {
        return 0;
    }
    // Declared before the file that is opened on it, so the bytes are destroyed after it.
    std::vector<std::uint8_t> bytes(data, data + size);
    File file;
    if (!file.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), false))
    {
        return 0;
    }
    TgaReader reader;
    const std::unique_ptr<Image> image = reader.Read(file);
    if (image != nullptr)
    {
        // Touch every pixel through the accessors.
        std::uint32_t sum = 0;
        for (std::int32_t y = 0; y < image->GetHeight(); ++y)
        {
            for (std::int32_t x = 0; x < image->GetWidth(); ++x)
            {
                // The unsigned sum may wrap, which is well defined; only the reads behind it
                // matter.
                sum += image->GetColor(x, y).GetPacked();
            }
        }
        static_cast<void>(sum);
    }
    return 0;
}
