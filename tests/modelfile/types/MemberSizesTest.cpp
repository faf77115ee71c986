/*
 * Checks the arithmetic over whole definitions: record sizes for each pointer width, the element
 * count and size of single members, whether a record holds pointers, and which swap units it
 * contains. Small constant definitions are shared by the tests and nest in one another,
 * Vector3Type in BoxType in NamedBoxType, so that results have to be carried up through inline
 * members. Calls that ignore a width or lack a type also report it, which one test reads from a
 * captured log.
 */
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/MemberSizes.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

using namespace modelfile;

namespace
{
// The members of the root record of model files, with stand-ins for the types they refer to.
const DataTypeMember AnyRecord[] = {{Int32Member, "Value"}, {}};
// 13 members and the end member. For 32-bit pointers they take 3 * 4 for the two references and
// the string, 9 * 8 for the arrays and 8 for the variant, 92 bytes; for 64-bit pointers 3 * 8 + 9
// * 12 + 16 = 148.
const DataTypeMember FileInfoMembers[] = {
    {ReferenceMember, "ArtToolInfo", AnyRecord},
    {ReferenceMember, "ExporterInfo", AnyRecord},
    {StringMember, "FromFileName"},
    {ArrayOfReferencesMember, "Textures", AnyRecord},
    {ArrayOfReferencesMember, "Materials", AnyRecord},
    {ArrayOfReferencesMember, "Skeletons", AnyRecord},
    {ArrayOfReferencesMember, "VertexDatas", AnyRecord},
    {ArrayOfReferencesMember, "TriTopologies", AnyRecord},
    {ArrayOfReferencesMember, "Meshes", AnyRecord},
    {ArrayOfReferencesMember, "Models", AnyRecord},
    {ArrayOfReferencesMember, "TrackGroups", AnyRecord},
    {ArrayOfReferencesMember, "Animations", AnyRecord},
    {VariantReferenceMember, "ExtendedData"},
    {},
};

const DataTypeMember Vector3Type[] = {{Real32Member, "V", nullptr, 3}, {}};
// 2 * 12 bytes of corners and 3 * 2 bytes of flags make 30, with no padding to a multiple of 4.
const DataTypeMember BoxType[] = {{InlineMember, "Corners", Vector3Type, 2}, {Int16Member, "Flags", nullptr, 3}, {}};
const DataTypeMember NamedBoxType[] = {{StringMember, "Name"}, {InlineMember, "Box", BoxType}, {}};
} // namespace

TEST(MemberSizes, RecordSizesFollowThePointerWidth)
{
    EXPECT_EQ(GetTotalObjectSize(FileInfoMembers, PointerWidth32), 92);
    EXPECT_EQ(GetTotalObjectSize(FileInfoMembers, PointerWidth64), 148);
    // Without a width the host's is used, which gives the 64-bit result.
    EXPECT_EQ(GetTotalObjectSize(FileInfoMembers), 148);
    // Counts the definition's own records, not the object it describes, and includes the end
    // member: 13 + 1 = 14.
    EXPECT_EQ(DefinitionByteCount(FileInfoMembers, PointerWidth32), 14 * 32);
    EXPECT_EQ(DefinitionByteCount(FileInfoMembers), 14 * 44);

    EXPECT_EQ(GetTotalObjectSize(BoxType), 2 * 12 + 6);
    EXPECT_EQ(GetTotalObjectSize(NamedBoxType, PointerWidth32), 4 + 30);
    EXPECT_EQ(GetTotalObjectSize(NamedBoxType), 8 + 30);
    EXPECT_EQ(GetTotalObjectSize(nullptr), 0);
    EXPECT_EQ(DefinitionByteCount(nullptr), 0);
}

TEST(MemberSizes, ElementCountSizeAndByteSizeOfMembers)
{
    CapturedRuntimeLog log;
    EXPECT_EQ(MemberElementCount(BoxType[1]), 3);
    EXPECT_EQ(MemberElementSize(BoxType[1]), 2);
    EXPECT_EQ(MemberByteSize(BoxType[1]), 6);
    EXPECT_EQ(MemberElementCount(BoxType[0]), 2);
    EXPECT_EQ(MemberElementSize(BoxType[0]), 12);
    EXPECT_EQ(MemberByteSize(BoxType[0]), 24);
    // A member given no array width counts as one element.
    EXPECT_EQ(MemberElementCount(FileInfoMembers[2]), 1);
    EXPECT_EQ(MemberElementSize(FileInfoMembers[12], PointerWidth32), 8);
    EXPECT_TRUE(log.Entries().empty());

    const DataTypeMember stringArray{StringMember, "Names", nullptr, 2};
    const DataTypeMember untypedInline{InlineMember, "Lost"};
    EXPECT_EQ(MemberElementCount(stringArray), 1); // pointer members have no array width
    // One host pointer; the width of 2 is left out of the size.
    EXPECT_EQ(MemberByteSize(stringArray), 8);
    EXPECT_EQ(MemberElementSize(untypedInline), 0);
    // Each of the three lookups that use one of these two members leaves one message.
    EXPECT_EQ(log.Messages(), std::vector<std::string>(3, "Parameter check failed. (Verbose logging disabled)"));
}

TEST(MemberSizes, PointerHoldingMembers)
{
    const DataTypeMember plainPair[] = {{Real32Member, "A"}, {UInt8Member, "B", nullptr, 4}, {}};
    const struct
    {
        DataTypeMember member;
        // Strings and variants always count. The other references count only with a type, an
        // inline member goes by the members of its record, and an EmptyReferenceMember does not
        // count even when it has a type.
        bool holdsPointers;
    } cases[] = {
        {{StringMember, "Name"}, true},
        {{VariantReferenceMember, "ExtendedData"}, true},
        {{ReferenceToVariantArrayMember, "Vertices"}, true},
        {{ReferenceMember, "Typed", AnyRecord}, true},
        {{ReferenceMember, "Untyped"}, false},
        {{ReferenceToArrayMember, "Typed", AnyRecord}, true},
        {{ReferenceToArrayMember, "Untyped"}, false},
        {{ArrayOfReferencesMember, "Typed", AnyRecord}, true},
        {{ArrayOfReferencesMember, "Untyped"}, false},
        {{InlineMember, "WithString", NamedBoxType}, true},
        {{InlineMember, "Plain", plainPair}, false},
        {{EmptyReferenceMember, "Empty", AnyRecord}, false},
        {{TransformMember, "Transform"}, false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(MemberHoldsPointers(row.member), row.holdsPointers) << row.member.Name() << " " << row.member.Type();
    EXPECT_TRUE(DefinitionHasPointers(FileInfoMembers));
    EXPECT_FALSE(DefinitionHasPointers(BoxType));
    EXPECT_FALSE(DefinitionHasPointers(nullptr));
}

TEST(MemberSizes, SwapMasksCombineTheMarshallingUnits)
{
    // The units 1, 2 and 4 are separate bits, so combining them loses none: the byte gives 1, the
    // box 4 from its corners and 2 from its flags, 7 together.
    const DataTypeMember bytesAndWords[] = {{UInt8Member, "B"}, {InlineMember, "Box", BoxType}, {}};
    EXPECT_EQ(MemberSwapMask(BoxType[1]), 2);
    EXPECT_EQ(MemberSwapMask(NamedBoxType[1]), 4 | 2);
    EXPECT_EQ(DefinitionSwapMask(Vector3Type), 4);
    EXPECT_EQ(DefinitionSwapMask(bytesAndWords), 1 | 2 | 4);
    // Only the string and the arrays contribute; plain references and the variant have unit 0.
    EXPECT_EQ(DefinitionSwapMask(FileInfoMembers), 4);

    // Mixed means more than one bit is set, so neither an empty mask nor a single unit qualifies.
    EXPECT_FALSE(SwapMaskIsMixed(0));
    EXPECT_FALSE(SwapMaskIsMixed(4));
    EXPECT_TRUE(SwapMaskIsMixed(4 | 2));
    EXPECT_TRUE(SwapMaskIsMixed(4 | 1));
}
