#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <mutex>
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
    // The instance, created whenever it does not exist: on first use, after an allocation that failed
    // (null until one succeeds) and after process exit destroyed it (a later exit function then gets a
    // new one, destroyed in turn). While the exit function destroys it, it is still the instance.
    static T* GetInstance()
    {
        T* instance = s_instance.load(std::memory_order_acquire);
        return instance != nullptr ? instance : Create();
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    virtual ~Singleton() = default;

private:
    // Never below the type's own alignment (a T that needs more than Alignment would be misplaced) nor
    // below the 16 bytes every allocation on this 64-bit platform has and g++ assumes of operator new.
    static constexpr std::align_val_t InstanceAlignment{std::max({Alignment, alignof(T), std::size_t{__STDCPP_DEFAULT_NEW_ALIGNMENT__}})};

    static T* Create()
    {
        // Worker threads (the loaders, the asset loader) ask for managers too: two threads that both
        // found no instance would each build one, and all but one would be lost with what was stored in
        // them. Only creation is serialised; every later call reads the pointer alone.
        const std::lock_guard<std::mutex> guard(s_creationLock);
        if (T* instance = s_instance.load(std::memory_order_acquire))
            return instance;
        const SingletonCreationScope scope;
        void* memory = ::operator new(sizeof(T), InstanceAlignment, std::nothrow);
        if (memory == nullptr)
            return nullptr;
        T* instance = new (memory) T();
        s_instance.store(instance, std::memory_order_release);
        std::atexit(&Destroy);
        return instance;
    }

    static void Destroy()
    {
        T* instance = s_instance.load(std::memory_order_acquire);
        instance->~T();
        ::operator delete(instance, InstanceAlignment);
        s_instance.store(nullptr, std::memory_order_release);
    }

    static inline std::atomic<T*> s_instance{nullptr};
    // Constant-initialised, so it serves from the first static initialiser to the last exit function.
    static inline constinit std::mutex s_creationLock;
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
