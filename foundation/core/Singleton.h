#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// Base of the engine's managers: class T derives from Singleton<T, Alignment, Kind>.
//
// Kind 0: the instance is created on first use by GetInstance, aligned to at least Alignment, and
// deleted at process exit. Kind 1: the owner creates and deletes the manager and publishes it with
// SetInstance; GetInstance returns null before creation and after deletion.
template <typename T, std::size_t Alignment = 4, int Kind = 0>
class Singleton;

// While it lives, the calling thread allocates from DEFAULT. A manager created on first use lives until
// the process exits, so neither it nor what its constructor allocates may come from a short-lived heap
// (TEMP, say) that the first thread to ask happens to have chosen.
class SingletonCreationScope
{
public:
    SingletonCreationScope();
    ~SingletonCreationScope();
    SingletonCreationScope(const SingletonCreationScope&) = delete;
    SingletonCreationScope& operator=(const SingletonCreationScope&) = delete;

private:
    bool m_pushed;
};

template <typename T, std::size_t Alignment>
class Singleton<T, Alignment, 0>
{
public:
    // The instance, created on first use; null when its allocation failed or after process exit has
    // destroyed it. Creation happens once even when several threads ask at the same time.
    static T* GetInstance()
    {
        static const bool created = Create();
        static_cast<void>(created);
        return s_instance.load(std::memory_order_acquire);
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    virtual ~Singleton() = default;

private:
    static constexpr std::align_val_t InstanceAlignment{std::max({Alignment, alignof(T), std::size_t{__STDCPP_DEFAULT_NEW_ALIGNMENT__}})};

    static bool Create()
    {
        const SingletonCreationScope scope;
        void* memory = ::operator new(sizeof(T), InstanceAlignment, std::nothrow);
        if (memory != nullptr)
        {
            s_instance.store(new (memory) T(), std::memory_order_release);
            std::atexit(&Destroy);
        }
        return true;
    }

    static void Destroy()
    {
        T* instance = s_instance.exchange(nullptr, std::memory_order_acq_rel);
        instance->~T();
        ::operator delete(instance, InstanceAlignment);
    }

    static inline std::atomic<T*> s_instance{nullptr};
};

template <typename T, std::size_t Alignment>
class Singleton<T, Alignment, 1>
{
public:
    // The instance the owner published, or null.
    static T* GetInstance() { return s_instance.load(std::memory_order_acquire); }

    // Called by the owner after creating the manager (the instance) and before deleting it (null).
    static void SetInstance(T* instance) { s_instance.store(instance, std::memory_order_release); }

private:
    static inline std::atomic<T*> s_instance{nullptr};
};
