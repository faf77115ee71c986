/*
 * Pins down the layout arithmetic and the lookups of a vertex element list, without a device.
 * Stride and offsets are sums over the elements in order, lookups go by usage and index, and the
 * list tests share a three-element helper that returns a fresh list on each call.
 */
#include "render/device/VertexElementList.h"

#include <gtest/gtest.h>

namespace
{
VertexElementList PositionColourTexture()
{
    VertexElementList list;
    list.Add(VertexElement(0, 0, 3, 0, 0));  // position, float x 3
    list.Add(VertexElement(10, 1, 4, 0, 0)); // colour, 8-bit x 4
    list.Add(VertexElement(5, 0, 2, 0, 0));  // texture coordinate, float x 2
    return list;
}
} // namespace

TEST(VertexElementTest, ComponentSizesFollowTheType)
{
    const std::int32_t expected[] = {4, 1, 1, 2, 2, 4, 4, 0};
    for (std::int32_t type = 0; type < 8; ++type)
        EXPECT_EQ(VertexElement(0, type, 1, 0, 0).GetComponentSize(), expected[type]) << type;
    EXPECT_EQ(VertexElement().usage, -1);
}

TEST(VertexElementListTest, StrideAndOffsetsFollowTheElements)
{
    VertexElementList list = PositionColourTexture();
    EXPECT_EQ(list.GetStride(), 24);
    EXPECT_EQ(list.GetOffset(0, 0), 0);
    EXPECT_EQ(list.GetOffset(10, 0), 12);
    EXPECT_EQ(list.GetOffset(5, 0), 16);
    // A usage or index that is not in the list gives 0, the same answer as for the first element;
    // Has tells the two apart.
    EXPECT_EQ(list.GetOffset(3, 0), 0);
    EXPECT_EQ(list.GetOffset(5, 1), 0);

    list.RemoveUsage(10);
    EXPECT_EQ(list.GetStride(), 20);
    // Without the 4-byte colour the later element moves up, from 16 to 12.
    EXPECT_EQ(list.GetOffset(5, 0), 12);
    EXPECT_FALSE(list.HasUsage(10));
}

TEST(VertexElementListTest, QueriesMatchUsageAndIndex)
{
    VertexElementList list = PositionColourTexture();
    list.Add(VertexElement(5, 0, 4, 1, 0));
    EXPECT_EQ(list.CountUsage(5), 2);
    EXPECT_TRUE(list.Has(5, 1));
    EXPECT_FALSE(list.Has(10, 1));
    EXPECT_EQ(list.Find(5, 1).count, 4);
    EXPECT_EQ(list.Find(3, 0).usage, 0); // none matches: the first element

    list.RemoveUsage(5, 0);
    EXPECT_EQ(list.CountUsage(5), 1);
    // Only index 0 of usage 5 went; the four floats of index 1 stay and add 16 bytes.
    EXPECT_EQ(list.GetStride(), 12 + 4 + 16);

    // With no first element to fall back on, the answer is a default element.
    EXPECT_EQ(VertexElementList().Find(0, 0).usage, -1);
}

TEST(VertexElementListTest, EqualityIgnoresUsageIndexAndExtra)
{
    VertexElementList other;
    other.Add(VertexElement(0, 0, 3, 2, 7));
    other.Add(VertexElement(10, 1, 4, 1, 0));
    other.Add(VertexElement(5, 0, 2, 3, 9));
    EXPECT_EQ(PositionColourTexture(), other);

    other.RemoveUsage(5);
    // Eight 1-byte components fill the same 8 bytes as two floats, so comparing strides alone
    // would miss this.
    other.Add(VertexElement(5, 2, 8, 0, 0)); // same stride, different type and count
    EXPECT_NE(PositionColourTexture(), other);
    EXPECT_NE(PositionColourTexture(), VertexElementList());
}
