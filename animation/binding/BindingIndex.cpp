#include "animation/binding/BindingIndex.h"

#include "animation/binding/AnimationBinding.h"
#include "modelfile/runtime/RuntimeAllocation.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace
{
constexpr const char* SourceFile = "gr2_animation_binding";
constexpr std::int32_t FirstCapacity = 64;
} // namespace

BindingIndex::~BindingIndex()
{
    RuntimeFree(SourceFile, __LINE__, m_entries);
}

std::int32_t BindingIndex::LowerBound(const animation_binding_key& key) const
{
    const auto found = std::lower_bound(m_entries, m_entries + m_count, key,
                                        [](const animation_binding* binding, const animation_binding_key& wanted) {
                                            return CompareBindingKeys(binding->Key, wanted) < 0;
                                        });
    return static_cast<std::int32_t>(found - m_entries);
}

animation_binding* BindingIndex::Find(const animation_binding_key& key) const
{
    const std::int32_t position = LowerBound(key);
    return position < m_count && CompareBindingKeys(m_entries[position]->Key, key) == 0 ? m_entries[position] : nullptr;
}

std::int32_t BindingIndex::FirstPositionOf(const animation* clip) const
{
    const auto found = std::lower_bound(m_entries, m_entries + m_count, clip,
                                        [](const animation_binding* binding, const animation* wanted) {
                                            return std::less<const animation*>()(binding->Key.Animation, wanted);
                                        });
    return static_cast<std::int32_t>(found - m_entries);
}

std::int32_t BindingIndex::PositionOf(const animation_binding* binding) const
{
    for (std::int32_t position = LowerBound(binding->Key);
         position < m_count && CompareBindingKeys(m_entries[position]->Key, binding->Key) == 0; ++position)
        if (m_entries[position] == binding)
            return position;
    return -1;
}

bool BindingIndex::Grow()
{
    const std::int32_t capacity = m_capacity == 0 ? FirstCapacity : 2 * m_capacity;
    auto** entries = static_cast<animation_binding**>(RuntimeAllocate(
        SourceFile, __LINE__, alignof(animation_binding*), sizeof(animation_binding*) * static_cast<std::size_t>(capacity),
        Gr2AllocationLongTerm));
    if (entries == nullptr)
        return false;
    if (m_count > 0)
        std::memcpy(entries, m_entries, sizeof(animation_binding*) * static_cast<std::size_t>(m_count));
    RuntimeFree(SourceFile, __LINE__, m_entries);
    m_entries = entries;
    m_capacity = capacity;
    return true;
}

bool BindingIndex::Insert(animation_binding* binding)
{
    if (m_count == m_capacity && !Grow())
        return false;
    // Behind any equal keys, so that a binding remapped onto another's key stays findable by position.
    std::int32_t position = LowerBound(binding->Key);
    while (position < m_count && CompareBindingKeys(m_entries[position]->Key, binding->Key) == 0)
        ++position;
    std::memmove(m_entries + position + 1, m_entries + position,
                 sizeof(animation_binding*) * static_cast<std::size_t>(m_count - position));
    m_entries[position] = binding;
    ++m_count;
    return true;
}

void BindingIndex::Remove(const animation_binding* binding)
{
    const std::int32_t position = PositionOf(binding);
    if (position < 0)
        return;
    std::memmove(m_entries + position, m_entries + position + 1,
                 sizeof(animation_binding*) * static_cast<std::size_t>(m_count - position - 1));
    if (--m_count == 0)
    {
        RuntimeFree(SourceFile, __LINE__, m_entries);
        m_entries = nullptr;
        m_capacity = 0;
    }
}
