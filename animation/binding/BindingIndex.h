#pragma once

#include "animation/AnimNamespace.h"
#include "animation/binding/AnimationBinding.h"

#include <cstdint>

namespace anim
{
struct animation;

// The binding cache's ordered index: the live bindings sorted by key (CompareBindingKeys) in one block
// from the runtime's allocator, each entry a copy of its binding's key beside the binding, with the keys'
// animations once more in an array of their own. A lookup bisects that compact array (a thousand
// bindings' animations fit in a few cache lines), then halves the bindings of that animation by whole
// keys; insertion and removal move at most the few thousand entries the live bindings have. The block is
// given back when the last binding leaves.
//
// This index gives the key order and the lower-bound search. Unlinking in constant time is the idle
// list's part: acquiring a cached binding takes it out of the middle of that list, whose links (in the
// binding) unlink it at once, and never touches this index. Bindings enter and leave the index only
// when they are built, freed or remapped, each of which already walks all their bones.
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
    animation_binding* At(std::int32_t position) const { return m_entries[position].binding; }

    // The binding with an equal key, or null.
    animation_binding* Find(const animation_binding_key& key) const;
    // The position of the first binding of the animation, or of the first binding after where it would be.
    std::int32_t FirstPositionOf(const animation* clip) const;
    // The binding's position; -1 when it is not in the index.
    std::int32_t PositionOf(const animation_binding* binding) const;

    // False when the array cannot grow.
    bool Insert(animation_binding* binding);
    // Takes the binding out while its key is still the one it was inserted with.
    void Remove(const animation_binding* binding);
    // Moves the entry at the position (taken before its binding's key changed) to where the binding's
    // key now sorts, within the block the index has: a remap never needs memory, so it cannot fail.
    void Resort(std::int32_t position);

private:
    struct Entry
    {
        animation_binding_key key;
        animation_binding* binding;
    };

    std::int32_t LowerBound(const animation_binding_key& key) const;
    bool Grow();
    void Release();
    void Erase(std::int32_t position);
    void Place(animation_binding* binding);

    Entry* m_entries = nullptr;
    const animation** m_animations = nullptr;
    std::int32_t m_count = 0;
    std::int32_t m_capacity = 0;
};
} // namespace anim
