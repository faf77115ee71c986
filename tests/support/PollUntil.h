#pragma once

#include <chrono>
#include <thread>

// Runs frames until a real thread has done its work: `step` once per pass until `ready` answers true.
// How long that takes depends on how busy the machine is, so the only limit is a generous one of real
// time that keeps a broken worker from hanging the test. Answers whether `ready` was reached.
//
//   ASSERT_TRUE(PollUntil([&] { return stage.IsLoaded(); }, [&] { stage.Update(kStageFrame); }));
template <class Ready, class Step>
bool PollUntil(Ready ready, Step step, std::chrono::seconds limit = std::chrono::seconds(60))
{
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!ready())
    {
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        step();
        std::this_thread::yield();
    }
    return true;
}
