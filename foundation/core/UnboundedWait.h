#pragma once

#include "foundation/core/BoundedWait.h"
#include "foundation/core/Semaphore.h"
#include "platform/windows/KernelObject.h"

#include <cstdint>

// A wait for a thread that still uses what the waiting side frees or reuses next (a minigame's loading
// that its exit tears down, a call on an object that is about to go): giving up there would free
// memory under a running thread, so this wait lasts as long as the other thread needs. Once the wait
// limit (see BoundedWait.h) has passed it reports one line on standard error, naming what it waits for,
// and goes on (the program's rule that no wait passes unseen: a hang shows what it hangs on):
//
//   "MiniGame::Exit: Init: still waiting after 60000 ms"
//
//   UnboundedWait wait("MiniGame::Exit: Init");
//   wait.Until([this] { return GetRunState() != RUN_STATE_INITIALIZING; }, LOADING_POLL_MILLISECONDS);
class UnboundedWait
{
public:
    // The text names what is waited for; it must outlive the wait. The limit is the one in force now.
    explicit UnboundedWait(const char* what);

    // Takes one count of the semaphore (spinning as Semaphore::Wait does before it blocks).
    void For(Semaphore& semaphore, std::int32_t spinMicroseconds = Semaphore::DEFAULT_SPIN_MICROSECONDS);
    // Waits until the object is signalled.
    void For(HANDLE handle);
    // Asks done() until it answers true, sleeping pollMilliseconds on the services clock in between.
    template <typename Done>
    void Until(Done done, std::uint32_t pollMilliseconds = BoundedWait::POLL_MILLISECONDS)
    {
        while (!done())
            SleepBeforeNextLook(pollMilliseconds);
    }

    // For waits that span frames (the caller looks again each frame): reports once the limit has passed.
    void LookedAgain();

private:
    void SleepBeforeNextLook(std::uint32_t milliseconds);
    // The one report of a wait past the limit.
    void Report();

    const char* m_what;
    const WaitDeadline m_deadline;
    bool m_reported = false;
};
