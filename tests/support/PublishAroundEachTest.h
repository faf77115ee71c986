#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>

// Puts a service that the program makes at start-up in place around every test of the test program that
// links the caller, and takes it back after each. A death test's child process (the threadsafe style)
// hears no test events, so an environment also publishes it around all the tests: the child then has it
// for the one test it runs. Called from a namespace-scope initialiser, before main, so that GoogleTest's
// main runs every test with the service in place.
//
//   const bool kRegistered =
//       PublishAroundEachTest([] { g_published.Publish(); }, [] { g_published.TakeBack(); });
inline bool PublishAroundEachTest(std::function<void()> publish, std::function<void()> takeBack)
{
    class EachTest : public testing::EmptyTestEventListener
    {
    public:
        EachTest(std::function<void()> publish, std::function<void()> takeBack)
            : m_publish(std::move(publish)), m_takeBack(std::move(takeBack))
        {
        }

    private:
        void OnTestStart(const testing::TestInfo&) override { m_publish(); }
        void OnTestEnd(const testing::TestInfo&) override { m_takeBack(); }

        std::function<void()> m_publish;
        std::function<void()> m_takeBack;
    };

    class AllTests : public testing::Environment
    {
    public:
        AllTests(std::function<void()> publish, std::function<void()> takeBack)
            : m_publish(std::move(publish)), m_takeBack(std::move(takeBack))
        {
        }

    private:
        void SetUp() override { m_publish(); }
        void TearDown() override { m_takeBack(); }

        std::function<void()> m_publish;
        std::function<void()> m_takeBack;
    };

    testing::UnitTest::GetInstance()->listeners().Append(new EachTest(publish, takeBack));
    testing::AddGlobalTestEnvironment(new AllTests(std::move(publish), std::move(takeBack)));
    return true;
}
