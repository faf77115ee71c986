/*
 * Pins down the edge rules of the integer and float rectangles: which border points count as
 * inside, when two rectangles overlap, what a union spans and how the size divides. The
 * containment and overlap tables hold integer values and are run a second time after conversion to
 * Rectf, so both types must give the same answers. GoogleTest finds the PrintTo overloads by
 * argument-dependent lookup and uses them to show position and size in failure messages.
 */
#include "foundation/math/Rectf.h"
#include "foundation/math/Recti.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

void PrintTo(const Recti& r, std::ostream* stream)
{
    *stream << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

void PrintTo(const Rectf& r, std::ostream* stream)
{
    *stream << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

TEST(Rectangle, ContainsTheLeftAndTopEdgesButNotTheRightAndBottom)
{
    struct Case
    {
        Vector2i point;
        bool inside;
    };
    // With a width of 10 starting at 0, x = 9 is the last integer column inside and x = 10 is
    // already outside.
    const Recti r(0, 0, 10, 10);
    const Rectf f(r);
    for (const Case& c : {Case{{0, 0}, true}, Case{{9, 9}, true}, Case{{10, 5}, false}, Case{{5, 10}, false},
                          Case{{-1, 5}, false}, Case{{5, -1}, false}})
    {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(f.Contains(Vector2(c.point)), c.inside) << c.point.x << ", " << c.point.y;
    }
    EXPECT_TRUE(Rectf(0.0f, 0.0f, 1.0f, 1.0f).Contains(Vector2(0.999f, 0.5f)));
    // A rectangle of zero size holds no point, not even its own corner, because 0 would have to
    // lie below 0 + 0.
    EXPECT_FALSE(Recti(0, 0, 0, 0).Contains(Vector2i(0, 0)));
}

TEST(Rectangle, IntersectionIsInclusiveAtOwnFarEdgesAndStrictAtTheOthers)
{
    struct Case
    {
        Recti a;
        Recti b;
        bool intersects;
    };
    // The relation is not symmetric, so callers cannot swap the operands freely; the touching
    // pairs are listed in both orders for that reason.
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, true},  // b starts exactly at a's right edge
        {{10, 0, 5, 5}, {0, 0, 10, 10}, false}, // a starts exactly at b's right edge
        {{0, 0, 10, 10}, {0, 10, 5, 5}, true},
        {{0, 10, 5, 5}, {0, 0, 10, 10}, false},
        {{0, 0, 10, 10}, {11, 0, 5, 5}, false},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true}, // containment, both ways
        {{2, 2, 3, 3}, {0, 0, 10, 10}, true},
        {{0, 0, 10, 10}, {-5, -5, 5, 5}, false},
        {{-5, -5, 5, 5}, {0, 0, 10, 10}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.a) + " with " + ::testing::PrintToString(c.b));
        EXPECT_EQ(c.a.Intersects(c.b), c.intersects);
        EXPECT_EQ(Rectf(c.a).Intersects(Rectf(c.b)), c.intersects);
    }
}

TEST(Rectangle, UnionCoversBothRectangles)
{
    struct Case
    {
        Rectf a;
        Rectf b;
        Rectf expected;
    };
    // The expected size is the greatest far edge minus the smallest near edge. In the fourth row x
    // runs from -1 to 0.5, giving a width of 1.5, and y from 0 to 3.
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f, 1.0f}, {2.0f, 3.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 3.0f, 4.0f}},
        {{2.0f, 3.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 3.0f, 4.0f}},
        {{0.0f, 0.0f, 10.0f, 10.0f}, {2.0f, 2.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 10.0f, 10.0f}},
        {{-1.0f, 0.5f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.5f, 3.0f}, {-1.0f, 0.0f, 1.5f, 3.0f}},
        // On a tie the other rectangle's value is taken: -0 replaces +0.
        {{0.0f, 0.0f, 1.0f, 1.0f}, {-0.0f, 0.0f, 1.0f, 1.0f}, {-0.0f, 0.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        // Union changes the rectangle it is called on, so a copy is used and c.a stays intact for
        // the failure message.
        Rectf r = c.a;
        r.Union(c.b);
        EXPECT_EQ(r, c.expected) << ::testing::PrintToString(c.a) << " with " << ::testing::PrintToString(c.b);
    }
}

TEST(Rectangle, DividingTheSizeKeepsThePositionAndIgnoresZero)
{
    const Recti r(4, 6, 9, 7);
    // Integer division truncates towards zero: 9 / 2 gives 4 and 7 / 2 gives 3, and a negative
    // divisor only flips the signs.
    EXPECT_EQ(r.DividedSize(2), Recti(4, 6, 4, 3));
    EXPECT_EQ(r.DividedSize(-2), Recti(4, 6, -4, -3));
    EXPECT_EQ(r.DividedSize(0), r);
    // INT_MIN / -1 does not fit in an int and is undefined behaviour as a plain division; the
    // width is expected to stay INT_MIN.
    EXPECT_EQ(Recti(0, 0, INT_MIN, 1).DividedSize(-1), Recti(0, 0, INT_MIN, -1));

    Recti inPlace = r;
    inPlace.DivideSize(0);
    EXPECT_EQ(inPlace, r);
    // The division by zero left the size at 9 by 7, so this one yields 9 / 3 = 3 and 7 / 3 = 2.
    inPlace.DivideSize(3);
    EXPECT_EQ(inPlace, Recti(4, 6, 3, 2));

    const Rectf f(0.5f, 1.5f, 3.0f, 5.0f);
    EXPECT_EQ(f.DividedSize(2.0f), Rectf(0.5f, 1.5f, 1.5f, 2.5f));
    EXPECT_EQ(f.DividedSize(0.0f), f);
    // Negative zero compares equal to zero and must be ignored too.
    EXPECT_EQ(f.DividedSize(-0.0f), f);
    Rectf fInPlace = f;
    fInPlace.DivideSize(0.0f);
    EXPECT_EQ(fInPlace, f);
    fInPlace.DivideSize(0.5f);
    EXPECT_EQ(fInPlace, Rectf(0.5f, 1.5f, 6.0f, 10.0f));
}
