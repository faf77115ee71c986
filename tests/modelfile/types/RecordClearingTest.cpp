/*
 * Checks that clearing a typed record writes zeros over its plain members and an identity
 * transform over its transform members, whether these stand alone, in a fixed array or inside
 * inline structures. The tests describe a packed record with member tables, fill raw bytes with a
 * non-zero pattern, clear them and then inspect fixed byte offsets and the returned size.
 */
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/RecordClearing.h"
#include "modelfile/types/TransformRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace modelfile;

namespace
{
bool IsIdentity(const unsigned char* bytes)
{
    // Compares all 68 bytes, so a value that is merely equal as a float, such as -0.0f for 0.0f,
    // would not pass.
    return std::memcmp(bytes, &IdentityTransform, sizeof(gr2_transform)) == 0;
}

bool AllZero(const unsigned char* bytes, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}
} // namespace

TEST(RecordClearing, TransformsBecomeIdentityAndEverythingElseZero)
{
    const DataTypeMember jointType[] = {{Real32Member, "Weight", nullptr, 2}, {TransformMember, "Rest"}, {}};
    const DataTypeMember recordType[] = {
        {Int32Member, "Count"},          {TransformMember, "Placement"}, {InlineMember, "Joints", jointType, 2},
        {StringMember, "Name"},          {Int8Member, "Tags", nullptr, 3}, {}};
    const std::int32_t size = GetTotalObjectSize(recordType);
    // The offsets below follow from this sum: Count at 0, Placement at 4, the two 76-byte joints
    // at 72 and 148, Name at 224 and Tags at 232. Name counts 8 bytes as a 64-bit pointer.
    ASSERT_EQ(size, 4 + 68 + 2 * (8 + 68) + 8 + 3);
    // One byte more than the record, to see that clearing stops at its end.
    std::vector<unsigned char> record(static_cast<std::size_t>(size) + 1, 0xAB);
    unsigned char* bytes = record.data();

    EXPECT_EQ(ClearRecord(recordType, bytes), size);
    EXPECT_TRUE(AllZero(bytes, 4));
    EXPECT_TRUE(IsIdentity(bytes + 4));
    EXPECT_TRUE(AllZero(bytes + 72, 8));
    EXPECT_TRUE(IsIdentity(bytes + 80));
    EXPECT_TRUE(AllZero(bytes + 148, 8));
    EXPECT_TRUE(IsIdentity(bytes + 156));
    EXPECT_TRUE(AllZero(bytes + 224, 8 + 3));
    EXPECT_EQ(record.back(), 0xAB);

    std::memset(bytes, 0xCD, record.size());
    EXPECT_EQ(ClearMember(recordType[2], bytes), 2 * 76);
    // The second joint starts at 76 and its Rest follows 8 bytes of Weight, hence 84.
    EXPECT_TRUE(IsIdentity(bytes + 84));
    EXPECT_EQ(bytes[2 * 76], 0xCD);
    // A null type counts as a record without members, so the size is 0.
    EXPECT_EQ(ClearRecord(nullptr, bytes), 0);
}

TEST(RecordClearing, ArraysOfTransformsBecomeIdentityEach)
{
    const DataTypeMember pair{TransformMember, "Pair", nullptr, 2};
    std::vector<unsigned char> bytes(2 * sizeof(gr2_transform), 0xEE);
    EXPECT_EQ(ClearMember(pair, bytes.data()), 136);
    EXPECT_TRUE(IsIdentity(bytes.data()));
    EXPECT_TRUE(IsIdentity(bytes.data() + 68));
}

TEST(RecordClearing, MakeIdentityTransform)
{
    gr2_transform transform;
    std::memset(&transform, 0x7F, sizeof(transform));
    MakeIdentityTransform(transform);
    EXPECT_EQ(transform.Flags, 0u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(transform.Position[i], 0.0f);
    EXPECT_EQ(transform.Orientation[3], 1.0f);
    // Indices 0, 4 and 8 are the diagonal of the 3 by 3 matrix.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(transform.ScaleShear[i], i % 4 == 0 ? 1.0f : 0.0f) << i;
}
