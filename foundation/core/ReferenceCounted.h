#pragma once

#include <atomic>
#include <cstdint>

// Base of objects shared through an intrusive reference count. A new object holds its creator's
// reference (count 1); releasing the last reference deletes the object through its virtual destructor.
//
// The count is atomic: resources are released on loader threads while other threads take references.
// A class deriving from this and from NonCopyable lists ReferenceCounted first.
class ReferenceCounted
{
public:
    ReferenceCounted() = default;
    virtual ~ReferenceCounted() = default;

    // A copy is a new object: it starts with its own creator's reference.
    ReferenceCounted(const ReferenceCounted&) : ReferenceCounted() {}
    // Assigning the contents leaves the references to this object as they are.
    ReferenceCounted& operator=(const ReferenceCounted&) { return *this; }

    void AddReference() { m_referenceCount.fetch_add(1, std::memory_order_relaxed); }

    // Adds a reference unless the last one is already gone (the object is being deleted on another
    // thread); false then. For registries that hand out objects whose holders release them unlocked.
    bool TryAddReference()
    {
        std::int32_t count = m_referenceCount.load(std::memory_order_relaxed);
        while (count > 0)
        {
            if (m_referenceCount.compare_exchange_weak(count, count + 1, std::memory_order_relaxed))
            {
                return true;
            }
        }
        return false;
    }

    // Drops one reference; the object is deleted when this was the last one.
    void Release()
    {
        if (m_referenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        {
            delete this;
        }
    }

    std::int32_t GetReferenceCount() const { return m_referenceCount.load(std::memory_order_relaxed); }

private:
    std::atomic<std::int32_t> m_referenceCount{1};
};
