// The application makes the cast manager early in its start-up, before any data set, settings object or
// minigame exists, and deletes it only after the last one has gone. A test program that links this object
// has it too: before each test a fresh one is published where the test's fixture does not publish its own
// (the fixture is made after this), and after the test, once the fixture is gone, the manager this
// published is taken back with whatever casts are left in it, so every test ends as it started.
#include "data/serialization/CastManager.h"

#include <gtest/gtest.h>

namespace
{
class PublishedCastManager
{
public:
    void Publish()
    {
        if (CastManager::GetInstance() != nullptr)
            return;
        m_manager = new CastManager();
        CastManager::SetInstance(m_manager);
    }

    // The casts leave while the manager is still the instance (their members reach for it), as at the
    // application's tear-down.
    void TakeBack()
    {
        if (m_manager != nullptr && CastManager::GetInstance() == m_manager)
            CastManager::DeleteInstance();
        else
            delete m_manager;
        m_manager = nullptr;
    }

private:
    CastManager* m_manager = nullptr;
};

PublishedCastManager g_published;

// Before and after each test, in the program that runs them.
class EachTest : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { g_published.Publish(); }
    void OnTestEnd(const testing::TestInfo&) override { g_published.TakeBack(); }
};

// Around all the tests. A death test's child process (the threadsafe style) hears no test events, so the
// environment publishes the manager for the one test it runs.
class AllTests : public testing::Environment
{
    void SetUp() override { g_published.Publish(); }
    void TearDown() override { g_published.TakeBack(); }
};

// Registered before main: GoogleTest's main then runs the tests with the manager in place.
const bool kPublishedCastManagerRegistered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new EachTest);
    testing::AddGlobalTestEnvironment(new AllTests);
    return true;
}();
} // namespace
