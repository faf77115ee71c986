#pragma once

#include "foundation/diagnostics/Log.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "tests/support/PollUntil.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

// Holds the asset loader's thread as it begins each load (its "Loading asset" line) while the gate is
// closed, so that the requests wait in the loader's queue, their handles pending, until the test serves
// them. The lines of the test's own thread pass, and every line goes on to the log sink beneath, so a
// test that captures the log makes its CapturedLog before the gate. The gate is open until closed.
class AssetLoadGate final : private LogSink
{
public:
    AssetLoadGate() : m_beneath(SetLogSink(this)) {}
    ~AssetLoadGate() override { SetLogSink(m_beneath); }
    AssetLoadGate(const AssetLoadGate&) = delete;
    AssetLoadGate& operator=(const AssetLoadGate&) = delete;

    void Close()
    {
        ExpectInstalled();
        SetClosed(true);
    }
    void Open() { SetClosed(false); }

    // Lets the loader serve all that is queued (and whatever those loads queue) and waits until it has
    // (real time, with a generous limit that keeps a broken loader from hanging the test), then closes
    // again; returns how many loads it let through.
    std::size_t Serve(const AssetLoader& loader)
    {
        ExpectInstalled();
        const std::size_t before = Served();
        Open();
        EXPECT_TRUE(PollUntil([&loader] { return loader.GetQueueLength() == 0; }, [] {}));
        SetClosed(true);
        return Served() - before;
    }

private:
    // A sink that took the log after the gate gets it back: the failure is the test's only sign.
    void ExpectInstalled()
    {
        LogSink* const installed = SetLogSink(this);
        if (installed == this)
            return;
        SetLogSink(installed);
        ADD_FAILURE() << "the asset load gate is no longer the log sink: a CapturedLog made after the gate "
                         "disabled it";
    }

    void SetClosed(bool closed)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_closed = closed;
        m_letGo.notify_all();
    }

    std::size_t Served()
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        return m_served;
    }

    void Write(const char* message) override
    {
        if (std::this_thread::get_id() != m_testThread && std::string(message).rfind("Loading asset '", 0) == 0)
        {
            std::unique_lock<std::mutex> guard(m_lock);
            m_letGo.wait(guard, [this] { return !m_closed; });
            ++m_served;
        }
        if (m_beneath != nullptr)
            m_beneath->Write(message);
    }

    LogSink* const m_beneath;
    const std::thread::id m_testThread = std::this_thread::get_id();
    std::mutex m_lock;
    std::condition_variable m_letGo;
    bool m_closed = false;
    std::size_t m_served = 0;
};
