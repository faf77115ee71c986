// The application makes the minigame asset loader on its start-up thread, before any screen, menu or
// minigame can request an asset, and deletes it only after the last one has gone. A test program that
// links this object has it too: before each test a fresh one is published where the test's fixture does
// not publish its own (the fixture is made after this), and after the test, once the fixture is gone, the
// loader this published is taken back, so every test ends as it started. The loader serves each request
// at once on the requester's thread (the inline threading mode), so a test's flow sees its assets loaded
// in the same order on every run. Textures come from the texture manager a test's fixture makes with its
// render device.
#include "foundation/core/ThreadingMode.h"
#include "minigames/framework/assets/AssetLoader.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
template <typename Manager>
class Published
{
public:
    template <typename Make>
    void Publish(Make make)
    {
        if (Manager::GetInstance() != nullptr)
            return;
        m_manager = make();
        Manager::SetInstance(m_manager.get());
    }

    void TakeBack()
    {
        if (m_manager && Manager::GetInstance() == m_manager.get())
            Manager::SetInstance(nullptr);
        m_manager.reset();
    }

private:
    std::unique_ptr<Manager> m_manager;
};

Published<AssetLoader> g_published;

void Publish()
{
    g_published.Publish([] {
        const ScopedThreadingMode inlineServing(ThreadingMode::Inline);
        return std::make_unique<AssetLoader>();
    });
}

// Before and after each test, in the program that runs them.
class EachTest : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { Publish(); }
    void OnTestEnd(const testing::TestInfo&) override { g_published.TakeBack(); }
};

// Around all the tests. A death test's child process (the threadsafe style) hears no test events, so the
// environment publishes the loader for the one test it runs.
class AllTests : public testing::Environment
{
    void SetUp() override { Publish(); }
    void TearDown() override { g_published.TakeBack(); }
};

// Registered before main: GoogleTest's main then runs the tests with the loader in place.
const bool kPublishedAssetLoaderRegistered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new EachTest);
    testing::AddGlobalTestEnvironment(new AllTests);
    return true;
}();
} // namespace
