#pragma once

#include <cstdint>

// Makes a wait that may last for ever visible. A poll loop calls Check between its sleeps; once the
// wait has lasted REPORT_SECONDS on the clock, Check logs "<what>: still waiting after <n> s" and
// does so again after every further REPORT_SECONDS. The wait itself goes on: where a wait must end,
// its caller compares GetSeconds with its own limit.
//
//   WaitWatchdog watchdog("GameStateStack: the loader");
//   while (!loader.IsIdle()) { Sleep(1); watchdog.Check(); }
class WaitWatchdog
{
public:
    static constexpr std::uint32_t REPORT_SECONDS = 5;

    // The text names what is waited for; it must outlive the watchdog.
    explicit WaitWatchdog(const char* what);

    void Check();
    // Whole seconds waited so far.
    std::uint32_t GetSeconds() const;

private:
    const char* m_what;
    std::int64_t m_start = 0;
    std::int64_t m_frequency = 1;
    std::uint32_t m_nextReport = REPORT_SECONDS;
};
