#include "modelfile/pointerhash/PointerHash.h"

#include "modelfile/pointerhash/PointerHashTree.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

namespace modelfile
{
// In-order walk: the stack holds the nodes whose left subtree is being visited.
struct PointerHashIterator
{
    PointerHashNode* stack[PointerHashMaximumHeight];
    int depth;
    PointerHashNode* current;
};

namespace
{
constexpr const char* PointerHashIterationSourceFile = "gr2_pointer_hash";

void PushLeftPath(PointerHashIterator* iterator, PointerHashNode* node)
{
    for (; node != nullptr; node = node->left)
        iterator->stack[iterator->depth++] = node;
}

void PopCurrent(PointerHashIterator* iterator)
{
    iterator->current = iterator->depth > 0 ? iterator->stack[--iterator->depth] : nullptr;
}

const PointerHashNode* CurrentNode(const PointerHashIterator* iterator)
{
    if (iterator != nullptr && iterator->current != nullptr)
        return iterator->current;
    LogParameterCheckFailed(LogOrigin::PointerHash, PointerHashIterationSourceFile, __LINE__);
    return nullptr;
}
} // namespace

PointerHashIterator* BeginPointerHashIteration(const PointerHash* map)
{
    // A map whose creation failed is as empty as one without entries; reading its root would go through null.
    if (map == nullptr || map->root == nullptr)
        return nullptr;
    auto* iterator = static_cast<PointerHashIterator*>(RuntimeAllocate(
        PointerHashIterationSourceFile, __LINE__, alignof(PointerHashIterator), sizeof(PointerHashIterator), Gr2AllocationTemporary));
    if (iterator == nullptr)
        return nullptr;
    iterator->depth = 0;
    PushLeftPath(iterator, map->root);
    PopCurrent(iterator);
    return iterator;
}

bool PointerHashIteratorNext(PointerHashIterator* iterator)
{
    // An empty map gives no cursor, and a finished one has no entry: stepping on would go through null.
    if (iterator == nullptr || iterator->current == nullptr)
        return false;
    PushLeftPath(iterator, PointerHashRight(iterator->current));
    PopCurrent(iterator);
    return iterator->current != nullptr;
}

const void* PointerHashIteratorKey(const PointerHashIterator* iterator)
{
    const PointerHashNode* node = CurrentNode(iterator);
    return node != nullptr ? reinterpret_cast<const void*>(node->key) : nullptr;
}

void* PointerHashIteratorValue(const PointerHashIterator* iterator)
{
    const PointerHashNode* node = CurrentNode(iterator);
    return node != nullptr ? node->value : nullptr;
}

void EndPointerHashIteration(PointerHashIterator* iterator)
{
    RuntimeFree(PointerHashIterationSourceFile, __LINE__, iterator);
}
} // namespace modelfile
