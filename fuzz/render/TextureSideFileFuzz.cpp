// Feeds arbitrary bytes to the texture side-file reader. The first byte chooses a 2D or a cube file;
// the rest is the file.
#include "data/files/File.h"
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
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    File file;
    file.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), false);
    TextureSideFile sideFile;
    if (sideFile.Parse(file, (data[0] & 1) != 0, "fuzz.q7"))
    {
        // Every level the layout accepted lies within the file.
        for (std::uint32_t level = 0; level < sideFile.GetStoredLevelCount(); ++level)
        {
            const std::uint32_t levelSize = sideFile.GetLevelSize(level);
            std::vector<std::uint8_t> levelBytes(levelSize);
            if (levelSize != 0 && file.Read(levelBytes.data(), levelSize) != levelSize)
            {
                __builtin_trap();
            }
        }
    }
    return 0;
}
