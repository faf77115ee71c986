/*
 * Keeps bindings sorted by key in two parallel arrays inside one allocation, where the same
 * position in both describes the same binding. Lookup, insertion and removal share one search:
 * LowerBound starts where FirstPositionOf points and narrows by whole keys. Erase and Place shift
 * both arrays together, so positions stay matched. The index owns its block but not the bindings,
 * which it never frees.
 */
#include "animation/binding/BindingIndex.h"

#include "animation/binding/AnimationBinding.h"
#include "animation/memory/AggregatePlan.h"
#include "modelfile/runtime/RuntimeAllocation.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace anim
{
namespace
{
constexpr const char* BindingIndexSourceFile = "gr2_animation_binding";
constexpr std::int32_t FirstCapacity = 64;
} // namespace

BindingIndex::~BindingIndex()
{
    Release();
}

// Starting at FirstPositionOf is sound only while CompareBindingKeys orders by animation first, in
// the order std::less gives the pointers. Answers m_count when every key sorts below the sought
// one.
std::int32_t BindingIndex::LowerBound(const animation_binding_key& key) const
{
    // One animation may drive many models, so its run is halved by whole keys rather than walked.
    const Entry* begin = m_entries + FirstPositionOf(key.Animation);
    const Entry* end = m_entries + m_count;
    const Entry* found = std::lower_bound(begin, end, key, [](const Entry& entry, const animation_binding_key& sought) {
        return CompareBindingKeys(entry.key, sought) < 0;
    });
    return static_cast<std::int32_t>(found - m_entries);
}

animation_binding* BindingIndex::Find(const animation_binding_key& key) const
{
    const std::int32_t position = LowerBound(key);
    return position < m_count && CompareBindingKeys(m_entries[position].key, key) == 0 ? m_entries[position].binding
                                                                                      : nullptr;
}

std::int32_t BindingIndex::FirstPositionOf(const animation* clip) const
{
    // Halving without branches on the outcome.
    if (m_count == 0)
        return 0;
    // Unlike the built-in comparison, std::less gives a total order even for pointers to unrelated
    // objects.
    const std::less<const animation*> less;
    const animation* const* base = m_animations;
    // The answer stays between base and base + remaining. For animations A A B B B and clip B,
    // base goes 0, 1, 1; A sorts below B, so the return adds one and answers 2.
    for (std::int32_t remaining = m_count; remaining > 1;)
    {
        const std::int32_t half = remaining / 2;
        base = less(base[half], clip) ? base + half : base;
        remaining -= half;
    }
    return static_cast<std::int32_t>(base - m_animations) + (less(*base, clip) ? 1 : 0);
}

std::int32_t BindingIndex::PositionOf(const animation_binding* binding) const
{
    // Several entries can share a key, so the run of equal keys is searched for the binding's own
    // address.
    for (std::int32_t position = LowerBound(binding->Key);
         position < m_count && CompareBindingKeys(m_entries[position].key, binding->Key) == 0; ++position)
        if (m_entries[position].binding == binding)
            return position;
    return -1;
}

bool BindingIndex::Grow()
{
    const std::int32_t capacity = m_capacity == 0 ? FirstCapacity : 2 * m_capacity;
    AggregatePlan plan;
    const std::size_t entriesOffset = plan.Add(capacity, sizeof(Entry), alignof(Entry));
    const std::size_t animationsOffset = plan.Add(capacity, sizeof(const animation*), alignof(const animation*));
    auto* block = static_cast<unsigned char*>(
        plan.Failed() ? nullptr : RuntimeAllocate(BindingIndexSourceFile, __LINE__, plan.Alignment(), plan.Size(), Gr2AllocationLongTerm));
    if (block == nullptr)
        return false;
    auto* entries = reinterpret_cast<Entry*>(block + entriesOffset);
    auto* animations = reinterpret_cast<const animation**>(block + animationsOffset);
    if (m_count > 0)
    {
        std::memcpy(entries, m_entries, sizeof(Entry) * static_cast<std::size_t>(m_count));
        std::memcpy(animations, m_animations, sizeof(const animation*) * static_cast<std::size_t>(m_count));
    }
    // The old block goes only after both arrays are copied, and a failed allocation has already
    // returned with it intact. Release leaves m_count alone, so the count still describes the
    // copied entries.
    Release();
    m_entries = entries;
    m_animations = animations;
    m_capacity = capacity;
    return true;
}

void BindingIndex::Release()
{
    // The whole block is freed through m_entries, which must therefore be its start; Grow adds the
    // entries to the plan first for that.
    RuntimeFree(BindingIndexSourceFile, __LINE__, m_entries);
    m_entries = nullptr;
    m_animations = nullptr;
    m_capacity = 0;
}

bool BindingIndex::Insert(animation_binding* binding)
{
    if (m_count == m_capacity && !Grow())
        return false;
    Place(binding);
    return true;
}

void BindingIndex::Remove(const animation_binding* binding)
{
    // The position goes straight to Erase, so the binding must be in the index.
    Erase(PositionOf(binding));
    if (m_count == 0)
        Release();
}

void BindingIndex::Resort(std::int32_t position)
{
    animation_binding* binding = m_entries[position].binding;
    // Erase opens the slot that Place fills again, so no capacity check is needed here, unlike in
    // Insert.
    Erase(position);
    Place(binding);
}

void BindingIndex::Erase(std::int32_t position)
{
    const auto moved = static_cast<std::size_t>(m_count - position - 1);
    std::memmove(m_entries + position, m_entries + position + 1, sizeof(Entry) * moved);
    std::memmove(m_animations + position, m_animations + position + 1, sizeof(const animation*) * moved);
    --m_count;
}

void BindingIndex::Place(animation_binding* binding)
{
    // Behind any equal keys, so that a binding remapped onto another's key stays findable by position.
    std::int32_t position = LowerBound(binding->Key);
    while (position < m_count && CompareBindingKeys(m_entries[position].key, binding->Key) == 0)
        ++position;
    // Needs a free slot at the end: with 5 entries and position 2, the last 3 move up by one.
    const auto moved = static_cast<std::size_t>(m_count - position);
    std::memmove(m_entries + position + 1, m_entries + position, sizeof(Entry) * moved);
    std::memmove(m_animations + position + 1, m_animations + position, sizeof(const animation*) * moved);
    m_entries[position] = {binding->Key, binding};
    m_animations[position] = binding->Key.Animation;
    ++m_count;
}
} // namespace anim
