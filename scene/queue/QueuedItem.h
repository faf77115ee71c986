#pragma once

#include <cstdint>
#include <span>

class KeyRenderable;

// One item of a render queue with a copy of its sort key beside it, so that sorting reads no item.
struct QueuedItem
{
    std::uint64_t key;
    KeyRenderable* item;
};

// Sorts the items by key, ascending as unsigned numbers, with a byte-wise radix sort through the scratch
// array (at least as long as the items). Bytes that all keys share cost no pass, so a key whose high
// parts (render target, viewport) rarely differ sorts in few passes. Items with equal keys keep their
// order, though callers may not rely on it.
//
//   SortQueuedItems(items, scratch);
void SortQueuedItems(std::span<QueuedItem> items, std::span<QueuedItem> scratch);
