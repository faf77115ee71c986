#pragma once

#include <gtest/gtest.h>

#include <string>

// Runs the death tests of its scope in the "threadsafe" style (the child process starts afresh and
// runs only the test), for statements that start threads or run beside threads that other tests
// left hanging; puts the previous style back.
//
//   ScopedThreadsafeDeathTests threadsafe;
//   EXPECT_EXIT(RunTheGame(), ::testing::ExitedWithCode(226), "gave up waiting");
class ScopedThreadsafeDeathTests
{
public:
    ScopedThreadsafeDeathTests() : m_previous(GTEST_FLAG_GET(death_test_style))
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    ~ScopedThreadsafeDeathTests() { GTEST_FLAG_SET(death_test_style, m_previous); }
    ScopedThreadsafeDeathTests(const ScopedThreadsafeDeathTests&) = delete;
    ScopedThreadsafeDeathTests& operator=(const ScopedThreadsafeDeathTests&) = delete;

private:
    const std::string m_previous;
};
