/*
 * Checks the life of a reference-counted object: it starts with one reference held by its creator
 * and deletes itself when the last one is released, also when several threads take and drop
 * references at once.
 */
#include "foundation/core/ReferenceCounted.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// Reports its destruction through a pointer to a counter outside the object, which can still be
// read once the object is gone. Copies share that counter.
class Counted : public ReferenceCounted
{
public:
    explicit Counted(int* destroyed) : m_destroyed(destroyed) {}
    ~Counted() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};
}

TEST(ReferenceCounted, StartsWithTheCreatorsReferenceAndDeletesOnTheLastRelease)
{
    int destroyed = 0;
    Counted* counted = new Counted(&destroyed);
    EXPECT_EQ(counted->GetReferenceCount(), 1);

    counted->AddReference();
    EXPECT_EQ(counted->GetReferenceCount(), 2);
    counted->Release();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(counted->GetReferenceCount(), 1);

    counted->Release();
    EXPECT_EQ(destroyed, 1);
}

TEST(ReferenceCounted, ACopyIsANewObjectWithItsOwnReference)
{
    int destroyed = 0;
    // Lives on the stack, so its count must not reach zero through Release, which would delete it.
    Counted original(&destroyed);
    original.AddReference();

    Counted* copy = new Counted(original);
    EXPECT_EQ(copy->GetReferenceCount(), 1);
    *copy = original;
    // Assignment leaves the target's count alone. Had it taken over the 2 from the original, the
    // single Release below would not delete the copy.
    EXPECT_EQ(copy->GetReferenceCount(), 1);
    copy->Release();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(original.GetReferenceCount(), 2);
}

TEST(ReferenceCounted, ReferencesTakenAndReleasedOnManyThreadsDeleteOnce)
{
    int destroyed = 0;
    Counted* counted = new Counted(&destroyed);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread)
    {
        threads.emplace_back([counted] {
            for (int round = 0; round < 10000; ++round)
            {
                // The creator's reference is held throughout, so the count stays at one or more
                // and no thread can trigger the deletion.
                counted->AddReference();
                counted->Release();
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(destroyed, 0);
    counted->Release();
    EXPECT_EQ(destroyed, 1);
}
