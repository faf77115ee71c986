/*
 * Keeps retargeters in a sorted doubly linked list threaded through their own Previous and Next
 * fields. Both bound searches walk from the first entry, and Insert uses the upper bound to find
 * the place that keeps the order. Nothing here allocates or frees a record, so callers manage
 * lifetimes and serialise access.
 */
#include "animation/retarget/RetargeterSet.h"

#include "animation/retarget/Retargeter.h"

#include <cstdint>
#include <utility>

namespace anim
{
namespace
{
using PairKey = std::pair<std::uintptr_t, std::uintptr_t>;

// Addresses become integers because < on pointers to unrelated objects has no specified result;
// the pair then compares source first, target second.
PairKey KeyOf(const model* source, const model* target)
{
    return {reinterpret_cast<std::uintptr_t>(source), reinterpret_cast<std::uintptr_t>(target)};
}

PairKey KeyOf(const gr2_retargeter& retargeter)
{
    return KeyOf(retargeter.SourceModel, retargeter.TargetModel);
}
} // namespace

gr2_retargeter* RetargeterSet::Find(const model* source, const model* target) const
{
    gr2_retargeter* found = LowerBound(source, target);
    return found != nullptr && KeyOf(*found) == KeyOf(source, target) ? found : nullptr;
}

gr2_retargeter* RetargeterSet::LowerBound(const model* source, const model* target) const
{
    const PairKey key = KeyOf(source, target);
    gr2_retargeter* entry = m_first;
    while (entry != nullptr && KeyOf(*entry) < key)
        entry = entry->Next;
    return entry;
}

gr2_retargeter* RetargeterSet::UpperBound(const model* source, const model* target) const
{
    const PairKey key = KeyOf(source, target);
    gr2_retargeter* entry = m_first;
    while (entry != nullptr && !(key < KeyOf(*entry)))
        entry = entry->Next;
    return entry;
}

void RetargeterSet::Insert(gr2_retargeter* retargeter)
{
    gr2_retargeter* after = UpperBound(retargeter->SourceModel, retargeter->TargetModel);
    // With nothing after it, the new entry goes behind m_last; in an empty set both neighbours are
    // null and it becomes both ends.
    gr2_retargeter* before = after != nullptr ? after->Previous : m_last;
    retargeter->Previous = before;
    retargeter->Next = after;
    (before != nullptr ? before->Next : m_first) = retargeter;
    (after != nullptr ? after->Previous : m_last) = retargeter;
}

// The retargeter must be linked in this set: one with null links that is not would be taken for
// the sole entry, and both ends would be cleared.
void RetargeterSet::Remove(gr2_retargeter* retargeter)
{
    (retargeter->Previous != nullptr ? retargeter->Previous->Next : m_first) = retargeter->Next;
    (retargeter->Next != nullptr ? retargeter->Next->Previous : m_last) = retargeter->Previous;
    retargeter->Previous = nullptr;
    retargeter->Next = nullptr;
}

gr2_retargeter* RetargeterSet::Successor(const gr2_retargeter* retargeter)
{
    return retargeter->Next;
}

gr2_retargeter* RetargeterSet::Predecessor(const gr2_retargeter* retargeter)
{
    return retargeter->Previous;
}
} // namespace anim
