#pragma once

#include "tests/support/CapturedLog.h"

#include <functional>
#include <string>
#include <thread>

// Work held beside a wait that reports past its limit and keeps waiting. A thread of its own runs hold
// (the constructor returns once it has), waits until a captured message names what the wait is for,
// then runs release. Hold and release run on that one thread, so a lock held there is let go by its
// owner. Should no report ever come, release runs after a generous real-time limit all the same: a wait
// that does not wait then fails its test instead of hanging it.
//
//   HeldUntilReport held(log, "MiniGame::Exit: Init", [] {}, [&] { gate.Release(); });
//   game->Exit();   // reports, keeps waiting, and returns once the gate has opened
class HeldUntilReport
{
public:
    HeldUntilReport(const CapturedLog& log, std::string what, std::function<void()> hold,
                    std::function<void()> release);
    // Waits for the thread (and so for release).
    ~HeldUntilReport();
    HeldUntilReport(const HeldUntilReport&) = delete;
    HeldUntilReport& operator=(const HeldUntilReport&) = delete;

private:
    std::thread m_thread;
};
