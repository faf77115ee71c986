// Feeds arbitrary bytes to the Flash player stand-in as a whole movie: the header, the inflation of a
// compressed body, the tag walk and the declaration found in the movie, then a player over what was read.
#include "platform/swf/Swf.h"
#include "platform/swf/SwfStandIn.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
void* Allocate(void*, std::size_t size, std::size_t* actualSize)
{
    *actualSize = size;
    return std::malloc(size);
}

void Free(void*, void* block)
{
    std::free(block);
}

bool Initialise()
{
    static const SwfAllocator allocator{nullptr, &Allocate, &Free};
    return SwfInit(&allocator) == SWF_OK;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool initialised = Initialise();
    if (!initialised || size > (1u << 20))
        return 0;
    std::int32_t error = SWF_OK;
    char message[512];
    SwfPlayer* player =
        SwfPlayerCreateFromMemory(data, static_cast<std::uint32_t>(size), 0, &error, message, sizeof(message));
    if (player != nullptr)
    {
        SwfMovieProperties properties{};
        SwfPlayerGetMovieProperties(player, &properties);
        SwfPlayerInitializeAndTickRS(player);
        SwfPlayerDestroy(player);
    }
    SwfStandIn::ClearLogs();
    return 0;
}
