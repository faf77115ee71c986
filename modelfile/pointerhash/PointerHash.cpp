#include "modelfile/pointerhash/PointerHash.h"

#include "modelfile/pointerhash/PointerHashTree.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

namespace modelfile
{
namespace
{
constexpr const char* PointerHashSourceFile = "gr2_pointer_hash";
constexpr std::size_t PointerHashBlockAlignment = 16;

std::uintptr_t KeyOf(const void* key)
{
    return reinterpret_cast<std::uintptr_t>(key);
}

PointerHashNode* FirstNode(PointerHashBlock* block)
{
    return reinterpret_cast<PointerHashNode*>(block) + 1;
}

// Adds a block whose nodes form one free run at the front of the free list.
bool AddBlock(PointerHash* map, std::size_t capacity)
{
    auto* block = static_cast<PointerHashBlock*>(
        RuntimeAllocate(PointerHashSourceFile, __LINE__, PointerHashBlockAlignment, PointerHashBlockBytes(capacity), Gr2AllocationUnknown));
    if (block == nullptr)
        return false;
    block->next = map->blocks;
    block->capacity = capacity;
    map->blocks = block;
    PointerHashNode* run = FirstNode(block);
    run->key = capacity;
    run->left = map->freeRuns;
    map->freeRuns = run;
    return true;
}

// The first node of the first free run; a block is added when none is left.
PointerHashNode* TakeNode(PointerHash* map)
{
    if (map->freeRuns == nullptr && !AddBlock(map, PointerHashBlockNodes))
        return nullptr;
    PointerHashNode* run = map->freeRuns;
    if (run->key == 1)
    {
        map->freeRuns = run->left;
    }
    else
    {
        PointerHashNode* rest = run + 1;
        rest->key = run->key - 1;
        rest->left = run->left;
        map->freeRuns = rest;
    }
    return run;
}

void ReleaseBlocks(PointerHash* map)
{
    for (PointerHashBlock* block = map->blocks; block != nullptr;)
    {
        PointerHashBlock* next = block->next;
        RuntimeFree(PointerHashSourceFile, __LINE__, block);
        block = next;
    }
    *map = PointerHash{};
}

// A map whose creation failed for want of memory comes back as none, and callers may hand it on: every
// operation would otherwise read it through a null pointer.
bool MapGiven(const PointerHash* map)
{
    if (map != nullptr)
        return true;
    LogParameterCheckFailed(LogOrigin::PointerHash, PointerHashSourceFile, __LINE__);
    return false;
}
} // namespace

PointerHash* CreatePointerHashWithCapacity(std::int32_t initialCapacity)
{
    if (initialCapacity < 0)
    {
        LogParameterCheckFailed(LogOrigin::PointerHash, PointerHashSourceFile, __LINE__);
        return nullptr;
    }
    auto* map = static_cast<PointerHash*>(
        RuntimeAllocate(PointerHashSourceFile, __LINE__, alignof(PointerHash), sizeof(PointerHash), Gr2AllocationUnknown));
    if (map == nullptr)
        return nullptr;
    *map = PointerHash{};
    if (!AddBlock(map, initialCapacity != 0 ? static_cast<std::size_t>(initialCapacity) : PointerHashDefaultCapacity))
    {
        RuntimeFree(PointerHashSourceFile, __LINE__, map);
        return nullptr;
    }
    return map;
}

PointerHash* CreatePointerHash()
{
    return CreatePointerHashWithCapacity(PointerHashDefaultCapacity);
}

void DestroyPointerHash(PointerHash* map)
{
    // A map that was never made (creation failed) is released like any other by its owner's clean-up.
    if (map == nullptr)
        return;
    ReleaseBlocks(map);
    RuntimeFree(PointerHashSourceFile, __LINE__, map);
}

void ClearPointerHash(PointerHash* map)
{
    // As in DestroyPointerHash: a map whose creation failed has no blocks to read.
    if (map != nullptr)
        ReleaseBlocks(map);
}

bool PointerHashAdd(PointerHash* map, const void* key, void* value)
{
    if (!MapGiven(map))
        return false;
    PointerHashNode* node = TakeNode(map);
    if (node == nullptr)
    {
        Log(RuntimeLogType::Error, LogOrigin::PointerHash, PointerHashSourceFile, __LINE__,
            "Out of space in pointer hash table");
        return false;
    }
    node->key = KeyOf(key);
    node->value = value;
    InsertPointerHashNode(map, node);
    return true;
}

bool PointerHashSet(PointerHash* map, const void* key, void* value)
{
    if (!MapGiven(map))
        return false;
    if (PointerHashNode* node = FindPointerHashNode(map, KeyOf(key)))
    {
        node->value = value;
        return true;
    }
    return PointerHashAdd(map, key, value);
}

bool PointerHashGet(const PointerHash* map, const void* key, void** value)
{
    const PointerHashNode* node = MapGiven(map) ? FindPointerHashNode(map, KeyOf(key)) : nullptr;
    // A caller that only asks whether the key is there passes no out value: writing it would go through null.
    if (value != nullptr)
        *value = node != nullptr ? node->value : nullptr;
    return node != nullptr;
}

bool PointerHashContains(const PointerHash* map, const void* key)
{
    return MapGiven(map) && FindPointerHashNode(map, KeyOf(key)) != nullptr;
}

void PointerHashRemove(PointerHash* map, const void* key)
{
    if (!MapGiven(map))
        return;
    if (PointerHashNode* node = RemovePointerHashNode(map, KeyOf(key)))
    {
        // Back to the free list as a run of one.
        node->key = 1;
        node->left = map->freeRuns;
        map->freeRuns = node;
    }
}
} // namespace modelfile
