#pragma once

#include <cstdint>

struct animation;
struct animation_binding;
struct animation_binding_key;

// The binding cache's ordered index: the live bindings sorted by key (CompareBindingKeys) in one array
// from the runtime's allocator, found by bisection. An array beats a tree here: a lookup touches a few
// cache lines, and insertion and removal move at most the few thousand pointers the live bindings have.
// The array is given back when the last binding leaves.
//
//   if (animation_binding* found = index.Find(key)) ...

class BindingIndex
{
public:
    BindingIndex() = default;
    ~BindingIndex();
    BindingIndex(const BindingIndex&) = delete;
    BindingIndex& operator=(const BindingIndex&) = delete;

    std::int32_t Count() const { return m_count; }
    animation_binding* At(std::int32_t position) const { return m_entries[position]; }

    // The binding with an equal key, or null.
    animation_binding* Find(const animation_binding_key& key) const;
    // The position of the first binding of the animation, or of the first binding after where it would be.
    std::int32_t FirstPositionOf(const animation* clip) const;
    // The binding's position; -1 when it is not in the index.
    std::int32_t PositionOf(const animation_binding* binding) const;

    // False when the array cannot grow.
    bool Insert(animation_binding* binding);
    void Remove(const animation_binding* binding);

private:
    std::int32_t LowerBound(const animation_binding_key& key) const;
    bool Grow();

    animation_binding** m_entries = nullptr;
    std::int32_t m_count = 0;
    std::int32_t m_capacity = 0;
};
