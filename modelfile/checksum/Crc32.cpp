#include "modelfile/checksum/Crc32.h"

#include "modelfile/runtime/RuntimeLog.h"

#include <zlib.h>

namespace modelfile
{
namespace
{
constexpr std::uint32_t AllOnes = 0xFFFFFFFFu;
}

void BeginCRC32(std::uint32_t& state)
{
    state = AllOnes;
}

void UpdateCRC32(std::uint32_t& state, std::int64_t byteCount, const void* bytes)
{
    // A negative count would become a huge length for zlib, and missing bytes would be read through null.
    if (byteCount < 0 || (bytes == nullptr && byteCount > 0))
    {
        LogParameterCheckFailed(LogOrigin::DataTypes, "gr2_crc", __LINE__);
        return;
    }
    // zlib answers a null buffer with 0, which would wipe the running value of an empty update.
    if (byteCount == 0)
        return;
    // zlib keeps its running value complemented between calls; ours is the plain register.
    const uLong finished = crc32_z(~state, static_cast<const Bytef*>(bytes), static_cast<z_size_t>(byteCount));
    state = ~static_cast<std::uint32_t>(finished);
}

void EndCRC32(std::uint32_t& state)
{
    state = ~state;
}
} // namespace modelfile
