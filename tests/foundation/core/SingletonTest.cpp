#include "foundation/core/Singleton.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "foundation/memory/TempHeapBlock.h"
#include "foundation/memory/ThreadMemoryContext.h"
#include "tests/foundation/memory/CallbackHeaps.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace
{
class CreatedOnFirstUse : public Singleton<CreatedOnFirstUse, 4, 0>
{
public:
    CreatedOnFirstUse() { ++s_constructions; }

    static inline std::atomic<int> s_constructions{0};
};

// Created only inside the death test's child process, so no other test's instance speaks at exit.
class DestroyedAtExit : public Singleton<DestroyedAtExit, 4, 0>
{
public:
    ~DestroyedAtExit() override { std::fputs("DestroyedAtExit destroyed\n", stderr); }
};

// Created only inside the death test's child process; says when it is built and destroyed.
class UsedAgainAtExit : public Singleton<UsedAgainAtExit, 4, 0>
{
public:
    UsedAgainAtExit() { std::fputs("created\n", stderr); }
    ~UsedAgainAtExit() override { std::fputs("destroyed\n", stderr); }
};

// Created only inside the death test's child process; asks for itself while it is destroyed.
class AskedForWhileDestroyed : public Singleton<AskedForWhileDestroyed, 4, 0>
{
public:
    ~AskedForWhileDestroyed() override
    {
        std::fputs(GetInstance() == this ? "still the instance\n" : "another instance\n", stderr);
    }
};

class FirstAllocationFails : public Singleton<FirstAllocationFails, 4, 0>
{
};

class OverAligned : public Singleton<OverAligned, 64>
{
public:
    alignas(64) unsigned char m_block[64] = {};
};

class SetByOwner : public Singleton<SetByOwner, 4, 1>
{
};

class FirstAskedForUnderATempHint : public Singleton<FirstAskedForUnderATempHint, 4, 0>
{
public:
    std::unique_ptr<char[]> m_buffer{new char[64]};
};
}

TEST(Singleton, FirstUseCreatesOneInstanceEvenWhenThreadsRace)
{
    std::vector<std::thread> threads;
    std::vector<CreatedOnFirstUse*> seen(8, nullptr);
    for (std::size_t thread = 0; thread < seen.size(); ++thread)
    {
        threads.emplace_back([&seen, thread] { seen[thread] = CreatedOnFirstUse::GetInstance(); });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    ASSERT_NE(seen[0], nullptr);
    for (CreatedOnFirstUse* instance : seen)
    {
        EXPECT_EQ(instance, seen[0]);
    }
    EXPECT_EQ(CreatedOnFirstUse::GetInstance(), seen[0]);
    EXPECT_EQ(CreatedOnFirstUse::s_constructions.load(), 1);
}

TEST(Singleton, InstanceHasTheRequestedAlignment)
{
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(OverAligned::GetInstance()) % 64, 0u);
}

// A manager lives until the process exits, so the short-lived heap the first caller happens to use
// must give it nothing: neither the instance nor what its constructor allocates.
TEST(Singleton, FirstUseUnderATempHintStillAllocatesFromDefault)
{
    TempHeapBlock temp(1 << 16);
    MemoryHint hint(Memory::TempHeapId, Memory::DefaultHeapId);
    FirstAskedForUnderATempHint* instance = FirstAskedForUnderATempHint::GetInstance();
    EXPECT_EQ(Memory::GetOwnerHeap(instance), &Memory::GetDefaultHeap());
    EXPECT_EQ(Memory::GetOwnerHeap(instance->m_buffer.get()), &Memory::GetDefaultHeap());

    auto temporary = std::make_unique<char[]>(64);
    EXPECT_EQ(Memory::GetOwnerHeap(temporary.get()), &Memory::GetTempHeap()) << "the caller's hint holds again";
}

TEST(SingletonDeathTest, FirstUseInstanceIsDestroyedAtProcessExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            DestroyedAtExit::GetInstance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "DestroyedAtExit destroyed");
}

// An exit function that runs after the instance was destroyed gets a new one, destroyed after it.
TEST(SingletonDeathTest, UseAfterTheExitDestructionCreatesTheInstanceAgain)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit([] { std::fputs(UsedAgainAtExit::GetInstance() != nullptr ? "asked again: there\n" : "asked again: gone\n", stderr); });
            UsedAgainAtExit::GetInstance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^created\ndestroyed\ncreated\nasked again: there\ndestroyed\n$");
}

// A destructor that reaches its own manager gets the one being destroyed, not a second one built then.
TEST(SingletonDeathTest, TheInstanceIsStillThereWhileTheExitFunctionDestroysIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            AskedForWhileDestroyed::GetInstance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^still the instance\n$");
}

TEST(Singleton, AFailedCreationIsTriedAgainOnTheNextUse)
{
    Memory::SetThreadHeap(Memory::DefaultHeapId, &FullHeap::Allocate, nullptr, nullptr, nullptr, nullptr);
    FirstAllocationFails* failed = FirstAllocationFails::GetInstance();
    Memory::SetThreadHeap(Memory::DefaultHeapId, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(failed, nullptr);
    FirstAllocationFails* created = FirstAllocationFails::GetInstance();
    EXPECT_NE(created, nullptr);
    EXPECT_EQ(FirstAllocationFails::GetInstance(), created);
}

TEST(Singleton, OwnerPublishesAndWithdrawsTheInstance)
{
    EXPECT_EQ(SetByOwner::GetInstance(), nullptr);
    SetByOwner* owned = new SetByOwner;
    SetByOwner::SetInstance(owned);
    EXPECT_EQ(SetByOwner::GetInstance(), owned);
    SetByOwner::SetInstance(nullptr);
    delete owned;
    EXPECT_EQ(SetByOwner::GetInstance(), nullptr);
    static_assert(sizeof(Singleton<SetByOwner, 4, 1>) == 1 && !std::is_polymorphic_v<Singleton<SetByOwner, 4, 1>>);
}
