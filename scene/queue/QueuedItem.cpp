/*
 * Sorts queue items by their 64-bit keys, one byte at a time from the lowest up. All byte counts
 * are taken in one walk, then each pass scatters the items between the two arrays, keeping the
 * order of the passes before it. Short lists, or a scratch array that is too small, go to
 * std::sort.
 */
#include "scene/queue/QueuedItem.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace
{
constexpr unsigned kKeyBytes = 8;
constexpr unsigned kByteValues = 256;
constexpr unsigned kBitsPerByte = 8;
// Below this many items a comparison sort is quicker than counting.
constexpr std::size_t kRadixThreshold = 64;

using Histograms = std::array<std::array<std::uint32_t, kByteValues>, kKeyBytes>;

unsigned ByteOf(std::uint64_t key, unsigned byte)
{
    return static_cast<unsigned>(key >> (byte * kBitsPerByte)) & (kByteValues - 1);
}

void CountBytes(std::span<const QueuedItem> items, Histograms& counts)
{
    for (const QueuedItem& item : items)
        for (unsigned byte = 0; byte < kKeyBytes; ++byte)
            ++counts[byte][ByteOf(item.key, byte)];
}

// Moves the items into place by one byte of their keys; the counts become the end offsets.
void Scatter(std::span<const QueuedItem> from, QueuedItem* to, unsigned byte, std::array<std::uint32_t, kByteValues>& counts)
{
    // Turns counts into start offsets: 2, 3, 1 become 0, 2, 5.
    std::uint32_t offset = 0;
    for (std::uint32_t& count : counts)
        offset += std::exchange(count, offset);
    for (const QueuedItem& item : from)
        to[counts[ByteOf(item.key, byte)]++] = item;
}
} // namespace

void SortQueuedItems(std::span<QueuedItem> items, std::span<QueuedItem> scratch)
{
    if (items.size() < kRadixThreshold || scratch.size() < items.size())
    {
        std::sort(items.begin(), items.end(), [](const QueuedItem& left, const QueuedItem& right) { return left.key < right.key; });
        return;
    }
    Histograms counts{};
    CountBytes(items, counts);
    std::span<QueuedItem> from = items;
    std::span<QueuedItem> to = scratch.first(items.size());
    for (unsigned byte = 0; byte < kKeyBytes; ++byte)
    {
        // All items share this byte, so a pass would move nothing. Reordering never changes the
        // counts, so any item can be asked.
        if (counts[byte][ByteOf(items[0].key, byte)] == items.size())
            continue;
        Scatter(from, to.data(), byte, counts[byte]);
        std::swap(from, to);
    }
    // After an odd number of passes the sorted items lie in scratch.
    if (from.data() != items.data())
        std::copy(from.begin(), from.end(), items.begin());
}
