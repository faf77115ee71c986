#include "platform/common/ZeroedAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using Texels = std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>>;

std::uint64_t ZeroedTestResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    std::uint64_t kilobytes = 0;
    while (status >> key)
        if (key == "VmRSS:" && status >> kilobytes)
            return kilobytes * 1024;
    return 0;
}
} // namespace

// A render target of a few megabytes made, drawn into and released again and again (each time the
// menu opens) keeps no memory resident once released, and every new one starts zeroed.
TEST(ZeroedAllocatorTest, ReleasedLargeBuffersGiveTheirMemoryBack)
{
#ifdef VELMORA_SYSTEM_ALLOCATOR
    GTEST_SKIP() << "with the system allocator every buffer comes from the C library, for the memory checkers";
#endif
    constexpr std::size_t kTargetBytes = 8 * 1024 * 1024;
    constexpr std::uint64_t kSlackBytes = 2 * 1024 * 1024;
    const std::uint64_t before = ZeroedTestResidentBytes();
    ASSERT_GT(before, 0u);
    for (int round = 0; round < 3; ++round)
    {
        Texels target(kTargetBytes);
        EXPECT_TRUE(std::all_of(target.begin(), target.end(), [](std::uint8_t texel) { return texel == 0; }))
            << "round " << round;
        std::fill(target.begin(), target.end(), std::uint8_t{0xAB});
    }
    EXPECT_LT(ZeroedTestResidentBytes(), before + kSlackBytes);
}
