/*
 * Checks the in-place byte reversal of records described by member tables. Each test fills a
 * buffer with counting bytes, marshals it and compares the result with the permutation written out
 * by hand, so a wrong unit or offset shows directly in the values. Pointer width is passed
 * explicitly where a record holds pointers, since it changes the member sizes.
 */
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/RecordMarshalling.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace modelfile;

namespace
{
// Bytes 0, 1, 2, ... so that every expected result reads as the permutation it is.
std::vector<unsigned char> CountingBytes(std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

std::vector<unsigned char> Marshalled(const DataTypeMember* type, std::int32_t count, std::int32_t pointerWidth)
{
    // The buffer is sized for the same pointer width that the marshalling uses; different widths
    // would make the walk and the buffer disagree.
    std::vector<unsigned char> bytes =
        CountingBytes(static_cast<std::size_t>(count * GetTotalObjectSize(type, pointerWidth)));
    MarshalRecords(type, count, bytes.data(), pointerWidth);
    return bytes;
}

using Bytes = std::vector<unsigned char>;
} // namespace

TEST(RecordMarshalling, EachMemberIsReversedByItsUnit)
{
    const DataTypeMember shorts[] = {{Int16Member, "S", nullptr, 3}, {}};
    EXPECT_EQ(Marshalled(shorts, 1, PointerWidth64), (Bytes{1, 0, 3, 2, 5, 4}));

    const DataTypeMember array[] = {{ReferenceToArrayMember, "Items", shorts}, {}};
    EXPECT_EQ(Marshalled(array, 1, PointerWidth32), (Bytes{3, 2, 1, 0, 7, 6, 5, 4}));
    // The 64-bit form is 12 bytes: a 4-byte count and an 8-byte pointer. The pointer is reversed
    // as two separate 32-bit words, not as one 8-byte unit.
    EXPECT_EQ(Marshalled(array, 1, PointerWidth64), (Bytes{3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8}));

    // Bytes, plain references and variants stay as they are; a string is one 32-bit word.
    const DataTypeMember untouched[] = {{UInt8Member, "B", nullptr, 2}, {ReferenceMember, "R", shorts},
                                        {VariantReferenceMember, "V"}, {StringMember, "Name"}, {}};
    EXPECT_EQ(Marshalled(untouched, 1, PointerWidth32), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 16, 15, 14}));
}

TEST(RecordMarshalling, InlineMembersAreWalkedForEveryElementAndRecord)
{
    const DataTypeMember inner[] = {{UInt16Member, "U"}, {Real32Member, "F"}, {}};
    const DataTypeMember outer[] = {{InlineMember, "Pair", inner, 2}, {UInt8Member, "B"}, {}};
    ASSERT_EQ(GetTotalObjectSize(outer), 13);
    // Each Pair element takes 6 bytes, so U lies at 0 and 6, F at 2 and 8, and B at 12. Nothing is
    // padded, and the second record starts at the odd offset 13.
    const Bytes expectedRecord = {1, 0, 5, 4, 3, 2, 7, 6, 11, 10, 9, 8, 12};
    Bytes expected = expectedRecord;
    for (unsigned char byte : expectedRecord)
        expected.push_back(static_cast<unsigned char>(byte + 13));
    EXPECT_EQ(Marshalled(outer, 2, HostPointerWidth), expected);

    // Reversal is its own inverse, so a second pass restores the original bytes.
    Bytes twice = CountingBytes(26);
    MarshalRecords(outer, 2, twice.data());
    MarshalRecords(outer, 2, twice.data());
    EXPECT_EQ(twice, CountingBytes(26));
}
