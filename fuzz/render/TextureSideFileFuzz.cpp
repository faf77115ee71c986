// Feeds arbitrary bytes to the texture side-file reader. The first byte chooses a 2D or a cube file;
// the rest is the file.
#include "render/textures/TextureSideFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1u << 20))
    {
        return 0;
    }
    // A copy of exactly the file's size, so that any read past it is caught.
    const std::vector<std::uint8_t> file(data + 1, data + size);
    TextureSideFile sideFile;
    if (sideFile.Parse(file.data(), static_cast<std::uint32_t>(file.size()), (data[0] & 1) != 0, "fuzz.q7"))
    {
        std::uint32_t sum = 0;
        for (std::uint32_t level = 0; level < sideFile.GetStoredLevelCount(); ++level)
        {
            const std::uint8_t* bytes = sideFile.GetLevelData(level);
            for (std::uint32_t i = 0; i < sideFile.GetLevelSize(level); ++i)
            {
                sum += bytes[i];
            }
        }
        static_cast<void>(sum);
    }
    return 0;
}
