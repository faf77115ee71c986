#pragma once

#include <atomic>

// Where the application frame reaches a subsystem that is built on top of it. Each such subsystem is
// described by a small interface whose operations do nothing by default; the subsystem installs its
// implementation at start-up, and until then (or in a run without it) the empty one answers.
//
//   ServiceSlot<AudioServices>::Get().CreateChannel(1);
template <typename Interface>
class ServiceSlot
{
public:
    static Interface& Get()
    {
        Interface* installed = s_installed.load(std::memory_order_acquire);
        return installed != nullptr ? *installed : Empty();
    }

    // Null puts the empty implementation back. The slot does not own the implementation.
    static void Install(Interface* implementation) { s_installed.store(implementation, std::memory_order_release); }

private:
    static Interface& Empty()
    {
        static Interface empty;
        return empty;
    }

    static inline std::atomic<Interface*> s_installed{nullptr};
};
