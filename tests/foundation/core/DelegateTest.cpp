/*
 * Binds member and free functions to Delegate objects and checks calls, copies, comparison and
 * hashing. Counter is the usual target because its running total shows whether a call reached the
 * object; Twice and Thrice share one signature, so either fits the same delegate type. A delegate
 * refers to its target and does not copy it, so the target has to outlive the calls.
 */
#include "foundation/core/Delegate.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class Counter
{
public:
    void Add(int amount) { m_total += amount; }
    int Sum(int a, int b, int c, int d, int e) { return m_total + a + b + c + d + e; }
    std::string Greet(const std::string& name) { return "hello " + name; }
    int Total() { return m_total; }

private:
    int m_total = 0;
};

// Member functions of a class with two bases need a this-adjustment in their member pointer.
struct Left
{
    virtual ~Left() = default;
    int left = 1;
};
// As the second base it does not lie at the start of a Both, so a pointer to Both must be moved
// before Value can use it.
struct Right
{
    virtual ~Right() = default;
    int Value() { return right; }
    int right = 2;
};
struct Both : Left, Right
{
};

int Twice(int value)
{
    return value * 2;
}

int Thrice(int value)
{
    return value * 3;
}

using IntToInt = Delegate<int, int, NullType, NullType, NullType, NullType>;
}

TEST(Delegate, CallsBoundMembersAndFunctionsWithUpToFiveArguments)
{
    Counter counter;
    Delegate<void, int> add(&counter, &Counter::Add);
    add(5);
    add(2);
    EXPECT_EQ(counter.Total(), 7);

    Delegate<int, int, int, int, int, int> sum(&counter, &Counter::Sum);
    // The total of 7 from the two calls above plus 15 for the arguments.
    EXPECT_EQ(sum(1, 2, 3, 4, 5), 22);

    Delegate<std::string, const std::string&> greet(&counter, &Counter::Greet);
    EXPECT_EQ(greet("Tamo"), "hello Tamo");

    const IntToInt twice(&Twice);
    EXPECT_EQ(twice(21), 42);

    Both both;
    Delegate<int> value(&both, &Both::Value);
    // Without the adjustment the call would work on the Left part and not find the 2.
    EXPECT_EQ(value(), 2);
}

TEST(Delegate, EmptyDelegatesStayEmptyWhenCopied)
{
    const IntToInt empty;
    EXPECT_FALSE(empty.IsBound());
    const IntToInt copy(empty);
    EXPECT_FALSE(copy.IsBound());
    EXPECT_EQ(copy, empty);

    // Binding a null target gives an empty delegate instead of one that would crash when called.
    EXPECT_FALSE(IntToInt(static_cast<int (*)(int)>(nullptr)).IsBound());
    EXPECT_FALSE((Delegate<void, int>(static_cast<Counter*>(nullptr), &Counter::Add).IsBound()));

    IntToInt bound(&Twice);
    bound = empty;
    EXPECT_FALSE(bound.IsBound());
    EXPECT_EQ(bound, empty); // the storage is zero-filled again
}

TEST(Delegate, CopiesAndAssignmentsCarryTheBinding)
{
    Counter counter;
    Delegate<void, int> add(&counter, &Counter::Add);
    Delegate<void, int> copy(add);
    // The copy is bound to the same counter, so its call shows in the original's total.
    copy(3);
    EXPECT_EQ(counter.Total(), 3);
    EXPECT_EQ(copy, add);

    // Makes source and destination one object: an assignment that cleared itself before copying
    // would lose the binding.
    Delegate<void, int>& self = add;
    add = self;
    ASSERT_TRUE(add.IsBound());
    add(1);
    EXPECT_EQ(counter.Total(), 4);

    IntToInt function(&Twice);
    function = IntToInt(&Thrice);
    EXPECT_EQ(function(2), 6);
}

TEST(Delegate, ComparesAndHashesByBinding)
{
    Counter first;
    Counter second;
    const Delegate<void, int> onFirst(&first, &Counter::Add);
    const Delegate<void, int> againOnFirst(&first, &Counter::Add);
    const Delegate<void, int> onSecond(&second, &Counter::Add);

    EXPECT_EQ(onFirst, againOnFirst);
    EXPECT_EQ(onFirst.Hash(), againOnFirst.Hash());
    EXPECT_NE(onFirst, onSecond);
    EXPECT_NE(onFirst.Hash(), onSecond.Hash());
    // Which one is smaller may depend on where the counters lie in memory, so either order passes.
    EXPECT_TRUE(onFirst < onSecond || onSecond < onFirst);

    EXPECT_EQ(IntToInt(&Twice).Hash(), IntToInt(&Twice).Hash());
    EXPECT_NE(IntToInt(&Twice).Hash(), IntToInt(&Thrice).Hash());
    EXPECT_EQ(IntToInt().Hash(), 0u);
}
