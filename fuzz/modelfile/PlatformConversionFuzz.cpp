// Reads arbitrary bytes as a model file written for 32-bit pointers, so that every input goes through the
// platform conversion: the input's first 16 bytes are replaced by the 32-bit magic of the byte order its
// first byte picks. A file the reader accepts has its file info taken and walked through the operation
// layer's entries and is released.
#include "fuzz/modelfile/ContainerFuzzing.h"
#include "modelfile/api/Gr2Api.h"
#include "tests/modelfile/container/WalkLoadedFile.h"

#include <cstring>
#include <vector>

using namespace modelfile;

namespace
{
const bool g_bounded = ContainerFuzzing::InstallBoundedAllocation();
constexpr std::size_t MagicBytes = 16;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)g_bounded;
    if (size < MagicBytes || size > 0x7FFFFFFF)
        return 0;
    std::vector<std::uint8_t> bytes(data, data + size);
    std::uint8_t magic[MagicBlockSize];
    Gr2Api::CopyMagicTemplate(PointerWidth32, (data[0] & 1) == 0, magic);
    std::memcpy(bytes.data(), magic, MagicBytes);
    LoadedFile* file = Gr2Api::ReadEntireFileFromBuffer(static_cast<std::int32_t>(bytes.size()), bytes.data());
    if (file == nullptr)
        return 0;
    Gr2Api::GetFileInfo(file);
    WalkAndReleaseLoadedFile(file);
    return 0;
}
