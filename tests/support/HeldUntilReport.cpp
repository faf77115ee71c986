/*
 * Runs hold, a poll of the log and release in turn on one thread, with a promise to tell the
 * constructor that hold is done.
 */
#include "tests/support/HeldUntilReport.h"

#include "tests/support/PollUntil.h"

#include <chrono>
#include <future>

HeldUntilReport::HeldUntilReport(const CapturedLog& log, std::string what, std::function<void()> hold,
                                 std::function<void()> release)
{
    std::promise<void> held;
    std::future<void> holding = held.get_future();
    // The log is captured by reference and must outlive this object; set_value changes the
    // captured promise, hence mutable.
    m_thread = std::thread([&log, what = std::move(what), hold = std::move(hold), release = std::move(release),
                            held = std::move(held)]() mutable {
        hold();
        held.set_value();
        PollUntil([&] { return log.Contains(what); },
                  [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
        release();
    });
    holding.wait();
}

HeldUntilReport::~HeldUntilReport()
{
    m_thread.join();
}
