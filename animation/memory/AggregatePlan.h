#pragma once

#include "animation/AnimNamespace.h"

#include <cstddef>
#include <cstdint>

namespace anim
{
// Plans one block of memory that holds a record and its arrays: each part is added with its element size,
// count and alignment and gets its byte offset within the block, placed behind the parts before it. Once
// every part is added, the block is allocated with Size() and Alignment() and each part lives at block +
// its offset. A negative count, an alignment that is not a power of two, or a block beyond
// MaximumSize fails the plan; a failed plan stays failed.
//
//   AggregatePlan plan;
//   const std::size_t header = plan.Add(1, sizeof(Header), alignof(Header));
//   const std::size_t values = plan.Add(count, sizeof(float), alignof(float));
//   if (!plan.Failed()) block = RuntimeAllocate(__FILE__, __LINE__, plan.Alignment(), plan.Size(), purpose);
class AggregatePlan
{
public:
    // Sizes are answered as signed 32-bit numbers by the runtime's size operations.
    static constexpr std::size_t MaximumSize = 0x7FFFFFFF;

    // Answers the part's offset (0 once the plan has failed).
    std::size_t Add(std::int64_t count, std::size_t elementSize, std::size_t alignment);

    bool Failed() const { return m_failed; }
    std::size_t Size() const { return m_size; }
    // The largest alignment of any part (1 for an empty plan).
    std::size_t Alignment() const { return m_alignment; }

private:
    std::size_t m_size = 0;
    std::size_t m_alignment = 1;
    bool m_failed = false;
};
} // namespace anim
