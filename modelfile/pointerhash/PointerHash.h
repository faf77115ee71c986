#pragma once

#include <cstddef>
#include <cstdint>

// An ordered map from object addresses to one pointer-sized value each: an AVL tree ordered by the key's
// unsigned address value. Nodes come from large blocks that are only given back by ClearPointerHash or
// DestroyPointerHash, so no allocation happens while free nodes remain. Equal keys may coexist (Add does
// not look for them). All memory comes from the runtime's allocation pair. A map belongs to one user at a
// time.
//
//   PointerHash* copies = CreatePointerHashWithCapacity(0);
//   PointerHashSet(copies, source, copy);
//   void* found = nullptr;
//   if (PointerHashGet(copies, source, &found)) ...
//   DestroyPointerHash(copies);

namespace modelfile
{
// A tree node. The AVL balance (PointerHashLeftHeavy, PointerHashBalanced, PointerHashRightHeavy) sits in
// the two low bits of the right-child link. A free node holds the length of its run of free nodes in key
// and the next run in left. The node is four pointer-sized words, 32 bytes in this 64-bit program rather
// than 16: its key, value and links are pointers, and four of them cannot fit in 16 bytes here.
struct PointerHashNode
{
    std::uintptr_t key;
    void* value;
    PointerHashNode* left;
    std::uintptr_t rightAndBalance;
};
static_assert(sizeof(PointerHashNode) == 4 * sizeof(void*), "a node is four pointer-sized words");

inline constexpr std::uintptr_t PointerHashLeftHeavy = 0;
inline constexpr std::uintptr_t PointerHashBalanced = 1;
inline constexpr std::uintptr_t PointerHashRightHeavy = 2;
inline constexpr std::uintptr_t PointerHashBalanceMask = 3;

inline PointerHashNode* PointerHashRight(const PointerHashNode* node)
{
    return reinterpret_cast<PointerHashNode*>(node->rightAndBalance & ~PointerHashBalanceMask);
}

inline std::uintptr_t PointerHashBalance(const PointerHashNode* node)
{
    return node->rightAndBalance & PointerHashBalanceMask;
}

// A block of nodes: this header, padded to one node, then the nodes; one allocation of
// PointerHashBlockBytes(capacity).
struct PointerHashBlock
{
    PointerHashBlock* next;
    std::uintptr_t capacity;
};

inline constexpr std::int32_t PointerHashDefaultCapacity = 1024;
// Blocks added after the first hold this many nodes.
inline constexpr std::int32_t PointerHashBlockNodes = 1024;

constexpr std::size_t PointerHashBlockBytes(std::size_t capacity)
{
    return sizeof(PointerHashNode) * (capacity + 1);
}

struct PointerHash
{
    // The first run of free nodes.
    PointerHashNode* freeRuns;
    // The entries with the smallest and the largest key; null when the map is empty.
    PointerHashNode* minimum;
    PointerHashNode* maximum;
    PointerHashNode* root;
    PointerHashBlock* blocks;
};

// A map whose first block holds initialCapacity nodes (PointerHashDefaultCapacity for 0). A negative
// capacity fails the parameter check; none when memory cannot be had.
PointerHash* CreatePointerHashWithCapacity(std::int32_t initialCapacity);
PointerHash* CreatePointerHash();
// Release every block and the map; none is ignored.
void DestroyPointerHash(PointerHash* map);
// Releases every block and empties the map; the next insertion adds a block. None is ignored.
void ClearPointerHash(PointerHash* map);

// Inserts an entry without looking for an equal key. False, with "Out of space in pointer hash table"
// and the map unchanged, when no node can be had.
bool PointerHashAdd(PointerHash* map, const void* key, void* value);
// Replaces the value of an entry with the key (the one a lookup finds), else adds one.
bool PointerHashSet(PointerHash* map, const void* key, void* value);
// The value of an entry with the key; false with *value null when there is none.
bool PointerHashGet(const PointerHash* map, const void* key, void** value);
bool PointerHashContains(const PointerHash* map, const void* key);
// Removes the entry a lookup finds; nothing happens when there is none.
void PointerHashRemove(PointerHash* map, const void* key);

// Iteration in increasing key order: a cursor on the smallest entry (none for an empty map), advanced
// until PointerHashIteratorNext answers false. The key and value of a missing or finished cursor fail the
// parameter check and read 0.
struct PointerHashIterator;
PointerHashIterator* BeginPointerHashIteration(const PointerHash* map);
bool PointerHashIteratorNext(PointerHashIterator* iterator);
const void* PointerHashIteratorKey(const PointerHashIterator* iterator);
void* PointerHashIteratorValue(const PointerHashIterator* iterator);
void EndPointerHashIteration(PointerHashIterator* iterator);
} // namespace modelfile
