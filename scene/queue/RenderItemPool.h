#pragma once

#include "foundation/core/NonCopyable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

// A fixed number of slots for one item type over one block allocated at construction. A free slot's
// first word links to the next free slot; Take constructs an item in a free slot and Give destroys it
// in place and frees the slot. Nothing is allocated after construction.
//
//   RenderItemPool<DefaultRenderable> pool(1024);
//   DefaultRenderable* item = pool.Take();   // null when every slot is in use
//   pool.Give(item);
template <typename T>
class RenderItemPool : public NonCopyable
{
public:
    using Item = T;

    explicit RenderItemPool(std::size_t capacity)
        : m_capacity(capacity),
          m_block(static_cast<std::byte*>(::operator new[](capacity * SLOT_BYTES, std::align_val_t{SLOT_ALIGNMENT})))
    {
        for (std::size_t slot = capacity; slot > 0; --slot)
            Free(SlotAt(slot - 1));
    }

    ~RenderItemPool() override { ::operator delete[](m_block, std::align_val_t{SLOT_ALIGNMENT}); }

    template <typename... Arguments>
    T* Take(Arguments&&... arguments)
    {
        if (m_free == nullptr)
            return nullptr;
        void* slot = m_free;
        m_free = *static_cast<void**>(slot);
        return new (slot) T(std::forward<Arguments>(arguments)...);
    }

    void Give(T* item)
    {
        item->~T();
        Free(item);
    }

    bool Owns(const void* item) const
    {
        const auto* address = static_cast<const std::byte*>(item);
        return address >= m_block && address < m_block + m_capacity * SLOT_BYTES;
    }

private:
    static constexpr std::size_t SLOT_ALIGNMENT = alignof(T) > alignof(void*) ? alignof(T) : alignof(void*);
    static constexpr std::size_t SLOT_BYTES =
        ((sizeof(T) > sizeof(void*) ? sizeof(T) : sizeof(void*)) + SLOT_ALIGNMENT - 1) / SLOT_ALIGNMENT * SLOT_ALIGNMENT;

    void* SlotAt(std::size_t slot) const { return m_block + slot * SLOT_BYTES; }

    void Free(void* slot)
    {
        *static_cast<void**>(slot) = m_free;
        m_free = slot;
    }

    std::size_t m_capacity;
    std::byte* m_block;
    void* m_free = nullptr;
};
