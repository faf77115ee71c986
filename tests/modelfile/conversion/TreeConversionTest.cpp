/*
 * Checks the conversion of a record tree from the type definitions it was stored with to another
 * set, using trees built in memory. A test links source records with TreeBuilder, converts them,
 * and reads the resulting block at computed byte offsets, because the root comes first and the
 * records converted from its references follow it. The size reported by GetConvertedTreeSize is
 * often compared with the same layout, so sizing and writing have to agree on what is shared and
 * what is copied. Further tests cover member lookup and removal and the conversion of single
 * objects, on which no tree is involved.
 */
#include "modelfile/conversion/CurveConversionHooks.h"
#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/conversion/ObjectConversion.h"
#include "modelfile/conversion/TreeConversion.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/schema/CurveRecordType.h"
#include "modelfile/types/ScalarTypes.h"
#include "modelfile/types/TransformRecord.h"
#include "modelfile/types/UnalignedAccess.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using namespace modelfile;

namespace
{
// Records are packed without padding, so offsets are sums of member sizes. An array member is a
// 4-byte count with its pointer directly behind it, at offset 4.
constexpr std::size_t PointerSize = sizeof(void*);

// Deleter that gives the block back to the runtime's own allocator, which the recording hooks
// watch; freeing it another way would upset their count of live blocks.
struct ConvertedTree
{
    void operator()(void* block) const { RuntimeFree(TreeConversionSourceFile, __LINE__, block); }
};
using TreeBlock = std::unique_ptr<unsigned char, ConvertedTree>;

// Takes ownership of the block ConvertTree returns. A failed conversion gives an empty TreeBlock,
// so callers assert on null before they read offsets. Leaving the callback null is what permits
// sharing of equal types with the source.
TreeBlock Convert(const DataTypeMember* sourceType, const void* source, const DataTypeMember* destinationType,
                  VariantTypeCallback callback = nullptr)
{
    return TreeBlock(static_cast<unsigned char*>(ConvertTree(sourceType, source, destinationType, callback)));
}

// Packed records put pointers at offsets such as 4 or 12, where a plain dereference would be
// misaligned.
unsigned char* PointerAt(const unsigned char* at)
{
    return LoadUnaligned<unsigned char*>(at);
}

// A node of the stored layout (without "Weight") and of the built-in one (with it, without "Legacy").
struct NodeTypes
{
    DataTypeMember stored[5] = {{StringMember, "Name"}, {Int16Member, "Legacy"}, {ReferenceMember, "Left"},
                                {ReferenceMember, "Right"}, {}};
    // The lower-case name is deliberate input: it has to match the stored Name. Weight and Place
    // have no stored counterpart and show what a member without a source receives.
    DataTypeMember builtIn[6] = {{StringMember, "name"},     {ReferenceMember, "Left"}, {ReferenceMember, "Right"},
                                 {Real32Member, "Weight"}, {TransformMember, "Place"}, {}};
    // Both node types refer to themselves, so the references are set once the arrays exist. They
    // hold addresses inside this object, so a copy of a NodeTypes would still refer to the
    // original's arrays.
    NodeTypes()
    {
        stored[2].SetReferenceType(stored);
        stored[3].SetReferenceType(stored);
        builtIn[1].SetReferenceType(builtIn);
        builtIn[2].SetReferenceType(builtIn);
    }
};
// Offsets in the built-in node.
constexpr std::size_t LeftOffset = PointerSize;
constexpr std::size_t RightOffset = 2 * PointerSize;
constexpr std::size_t WeightOffset = 3 * PointerSize;
// With 8-byte pointers the offsets are name 0, Left 8, Right 16, Weight 24 and Place 28, the last
// one following the 4-byte Weight.
constexpr std::size_t PlaceOffset = WeightOffset + 4;
} // namespace

// The root reaches one leaf through both Left and Right, and the leaf refers to itself. Two
// records must come out, not three, and the conversion must end in spite of the cycle.
TEST(TreeConversion, SharedRecordsStaySharedCyclesEndAndMissingMembersReadAsZero)
{
    NodeTypes types;
    TreeBuilder tree;
    unsigned char* root = tree.Add(types.stored);
    unsigned char* leaf = tree.Add(types.stored);
    tree.SetString(root, types.stored, "Name", "root");
    tree.SetReference(root, types.stored, "Left", leaf);
    tree.SetReference(root, types.stored, "Right", leaf);
    tree.SetReference(leaf, types.stored, "Left", leaf);
    tree.SetString(leaf, types.stored, "Name", "leaf");

    // Three pointers, a 4-byte Weight and the transform; the stored Legacy takes no room because
    // the built-in type lacks it.
    const std::int32_t nodeSize = 3 * PointerSize + 4 + sizeof(gr2_transform);
    EXPECT_EQ(GetConvertedTreeSize(types.stored, root, types.builtIn, nullptr), 2 * nodeSize);
    // Installed after the sizing call, so the requests listed are those of the conversion alone.
    // It is also declared before the converted block, which is therefore freed while the hooks
    // still exist.
    RecordingAllocationHooks allocations;
    TreeBlock converted = Convert(types.stored, root, types.builtIn);
    ASSERT_NE(converted, nullptr);
    // One block for the result, 4-byte aligned file data; the pointer hashes come and go.
    EXPECT_EQ(allocations.LiveBlocks(), 1);
    // The list also holds the requests for the temporary hashes, so the result's own request is
    // picked out by its address.
    const std::vector<RecordingAllocationHooks::Request> requests = allocations.Requests();
    const auto isBlock = [&](const RecordingAllocationHooks::Request& request) { return request.memory == converted.get(); };
    const auto block = std::find_if(requests.begin(), requests.end(), isBlock);
    ASSERT_NE(block, requests.end());
    EXPECT_EQ(block->alignment, 4u);
    EXPECT_EQ(block->purpose, Gr2AllocationFileData);
    EXPECT_EQ(block->size, static_cast<std::size_t>(2 * nodeSize));
    unsigned char* left = PointerAt(converted.get() + LeftOffset);
    EXPECT_EQ(left, converted.get() + nodeSize);
    EXPECT_EQ(PointerAt(converted.get() + RightOffset), left);
    // The leaf's reference to itself has to lead to the converted leaf; an address in the source
    // tree here would mean the cycle was not remapped.
    EXPECT_EQ(PointerAt(left + LeftOffset), left);
    EXPECT_EQ(PointerAt(left + RightOffset), nullptr);
    // Names are found without regard to case, and the strings are shared with the source.
    EXPECT_STREQ(LoadUnaligned<const char*>(left), "leaf");
    EXPECT_EQ(LoadUnaligned<float>(converted.get() + WeightOffset), 0.0f);
    // A transform without a source is the exception to reading as zero: it becomes the identity.
    EXPECT_EQ(std::memcmp(converted.get() + PlaceOffset, &IdentityTransform, sizeof(gr2_transform)), 0);
}

// The stored and built-in point types differ just in the case of their member names, which still
// counts as equal. Only the root needs converting, as the destination drops Version, and its
// pointers may lead into the source.
TEST(TreeConversion, EqualTypesAreSharedWithTheSourceUnlessAVariantCallbackIsGiven)
{
    const DataTypeMember pointType[] = {{Real32Member, "X"}, {Real32Member, "Y"}, {}};
    const DataTypeMember storedPoint[] = {{Real32Member, "x"}, {Real32Member, "y"}, {}};
    const DataTypeMember sourceType[] = {{Int32Member, "Version"}, {ReferenceToArrayMember, "Points", storedPoint},
                                         {ReferenceMember, "Origin", storedPoint}, {}};
    const DataTypeMember destinationType[] = {{ReferenceToArrayMember, "Points", pointType},
                                              {ReferenceMember, "Origin", pointType}, {}};
    TreeBuilder tree;
    unsigned char* source = tree.Add(sourceType);
    unsigned char* points = tree.AddArray(storedPoint, 3);
    tree.SetArray(source, sourceType, "Points", points, 3);
    // A point is two 4-byte reals, so this is the second element of the array: a reference into
    // the middle of a block that another member also reaches.
    tree.SetReference(source, sourceType, "Origin", points + 8);

    TreeBlock shared = Convert(sourceType, source, destinationType);
    ASSERT_NE(shared, nullptr);
    // The output holds the root alone: with 8-byte pointers, a count (4), the Points pointer (8)
    // and the Origin pointer (8) make 20 bytes. The three points add nothing because they are
    // shared.
    EXPECT_EQ(GetConvertedTreeSize(sourceType, source, destinationType, nullptr), 12 + PointerSize);
    EXPECT_EQ(LoadUnaligned<std::int32_t>(shared.get()), 3);
    EXPECT_EQ(PointerAt(shared.get() + 4), points);
    EXPECT_EQ(PointerAt(shared.get() + 12), points + 8);

    // Returns null for each variant, which keeps its type, and these records contain no variants
    // anyway. The mere presence of a callback is what turns sharing off.
    const VariantTypeCallback keepTypes = [](const DataTypeMember*, const void*) -> const DataTypeMember* { return nullptr; };
    TreeBlock copied = Convert(sourceType, source, destinationType, keepTypes);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(PointerAt(copied.get() + 4), copied.get() + 12 + PointerSize);
    // With 8-byte pointers the root ends at 20 and the three copied points fill 24 bytes, so
    // Origin's copy starts at 44. It is a separate copy, not a pointer to the second copied point
    // at 28.
    EXPECT_EQ(PointerAt(copied.get() + 12), copied.get() + 12 + PointerSize + 3 * 8);
}

TEST(TreeConversion, ArraysOfReferencesGetPointerSizedSlotsAndNullsStayNull)
{
    const DataTypeMember storedItem[] = {{Int16Member, "Id"}, {}};
    const DataTypeMember item[] = {{Int32Member, "Id"}, {}};
    const DataTypeMember sourceType[] = {{ArrayOfReferencesMember, "Items", storedItem}, {}};
    const DataTypeMember destinationType[] = {{ArrayOfReferencesMember, "Items", item}, {}};
    TreeBuilder tree;
    unsigned char* source = tree.Add(sourceType);
    unsigned char* first = tree.Add(storedItem);
    // A negative value shows that widening from Int16 to Int32 keeps the sign.
    StoreUnaligned(first, std::int16_t{-5});
    tree.SetReferenceArray(source, sourceType, "Items", {first, nullptr, first});

    // With 8-byte pointers: 12 bytes for the root, 24 for three slots and 4 for one converted
    // item, 40 in all. The null slot still takes its room, and the item named twice is counted
    // once.
    EXPECT_EQ(GetConvertedTreeSize(sourceType, source, destinationType, nullptr), 12 + 3 * PointerSize + 4);
    TreeBlock converted = Convert(sourceType, source, destinationType);
    ASSERT_NE(converted, nullptr);
    unsigned char* pointers = PointerAt(converted.get() + 4);
    EXPECT_EQ(pointers, converted.get() + 12);
    EXPECT_EQ(PointerAt(pointers + PointerSize), nullptr);
    EXPECT_EQ(PointerAt(pointers), PointerAt(pointers + 2 * PointerSize));
    EXPECT_EQ(LoadUnaligned<std::int32_t>(PointerAt(pointers)), -5);
}

TEST(TreeConversion, AVariantCallbackConvertsVariantObjectsToTheTypeItNames)
{
    // The state-graph loader's use: its token objects are stored in an older layout and converted to its
    // built-in token types, chosen by the callback.
    static const DataTypeMember storedToken[] = {{StringMember, "ClassName"}, {Int16Member, "Priority"}, {}};
    // Static storage lets the callback below name both token types without capturing anything.
    static const DataTypeMember builtInToken[] = {{StringMember, "ClassName"}, {Real32Member, "Priority"},
                                                  {Int32Member, "Flags"}, {}};
    const DataTypeMember characterType[] = {{StringMember, "Name"}, {VariantReferenceMember, "Token"}, {}};
    TreeBuilder tree;
    unsigned char* character = tree.Add(characterType);
    unsigned char* token = tree.Add(storedToken);
    tree.SetString(token, storedToken, "ClassName", "FakeToken");
    StoreUnaligned(tree.MemberAddress(token, storedToken, "Priority"), std::int16_t{3});
    tree.SetVariant(character, characterType, "Token", storedToken, token);

    // A token without an object is still given its built-in type.
    const VariantTypeCallback tokenTypes = [](const DataTypeMember* type, const void* object) -> const DataTypeMember* {
        // Types are recognised by address, and a null result leaves the variant's type as it is.
        if (type != storedToken)
            return nullptr;
        // The null check has to come first, since the class name is read through the object.
        // ClassName is the first member, so its pointer is at the object's own address.
        return object == nullptr || std::strcmp(LoadUnaligned<const char*>(object), "FakeToken") == 0 ? builtInToken
                                                                                                       : nullptr;
    };
    // Source and destination use the same character type, so any difference in the result comes
    // from the callback.
    TreeBlock converted = Convert(characterType, character, characterType, tokenTypes);
    ASSERT_NE(converted, nullptr);
    // A variant is two pointers, the type and then the object. With 8-byte pointers Name is at 0,
    // the type at 8, the object pointer at 16, and the converted token follows the root at 24.
    const unsigned char* variant = converted.get() + PointerSize;
    EXPECT_EQ(LoadUnaligned<const DataTypeMember*>(variant), builtInToken);
    const unsigned char* object = PointerAt(variant + PointerSize);
    EXPECT_EQ(object, converted.get() + 3 * PointerSize);
    EXPECT_STREQ(LoadUnaligned<const char*>(object), "FakeToken");
    EXPECT_EQ(LoadUnaligned<float>(object + PointerSize), 3.0f);

    // Without the callback the variant stays as stored.
    TreeBlock plain = Convert(characterType, character, characterType);
    ASSERT_NE(plain, nullptr);
    // The object pointer is still the source's token, so the source tree must outlive a block
    // converted without a callback.
    EXPECT_EQ(PointerAt(plain.get() + 2 * PointerSize), token);

    TreeBuilder emptyTree;
    unsigned char* empty = emptyTree.Add(characterType);
    emptyTree.SetVariant(empty, characterType, "Token", storedToken, nullptr);
    TreeBlock emptyConverted = Convert(characterType, empty, characterType, tokenTypes);
    ASSERT_NE(emptyConverted, nullptr);
    EXPECT_EQ(LoadUnaligned<const DataTypeMember*>(emptyConverted.get() + PointerSize), builtInToken);
    EXPECT_EQ(PointerAt(emptyConverted.get() + 2 * PointerSize), nullptr);
}

// The program links the animation runtime, whose start-up installs the curve builder: a curve of the
// older layout (degree, knots, controls) becomes a curve record whose data carries its format row.
TEST(TreeConversion, OlderCurvesBecomeCurvesWithTheirFormatRow)
{
    const DataTypeMember olderCurve[] = {{Int32Member, "Degree"}, {ReferenceToArrayMember, "Knots", Real32Type},
                                         {ReferenceToArrayMember, "Controls", Real32Type}, {}};
    const DataTypeMember sourceType[] = {{InlineMember, "ValueCurve", olderCurve}, {}};
    const DataTypeMember destinationType[] = {{InlineMember, "ValueCurve", Curve2Type}, {}};
    TreeBuilder tree;
    unsigned char* source = tree.Add(sourceType);
    unsigned char* curve = tree.MemberAddress(source, sourceType, "ValueCurve");
    tree.SetInt32(curve, olderCurve, "Degree", 1);
    // Two knots and four controls, which is two control values for each knot.
    tree.SetArray(curve, olderCurve, "Knots", tree.AddValues({0.0f, 1.0f}), 2);
    tree.SetArray(curve, olderCurve, "Controls", tree.AddValues({1.0f, 2.0f, 3.0f, 4.0f}), 4);

    TreeBlock converted = Convert(sourceType, source, destinationType);
    ASSERT_NE(converted, nullptr);
    // The converted curve is read as a pair of pointers: the definition of the curve data first,
    // then the data itself.
    const auto* definition = LoadUnaligned<const DataTypeMember*>(converted.get());
    const unsigned char* data = PointerAt(converted.get() + PointerSize);
    ASSERT_NE(definition, nullptr);
    ASSERT_NE(data, nullptr);
    // Starts at a value the checks treat as no row, so a hook that leaves it unwritten fails the
    // first expectation instead of passing by chance.
    std::uint8_t row = 255;
    GetCurveConversionHooks()->recordFormat(definition, &row);
    EXPECT_NE(row, 255);
    // The first byte of the curve data has to name the same row that the hook finds for its
    // definition; a mismatch would mean data and definition describe different formats.
    EXPECT_EQ(data[0], row);
}

TEST(TreeConversion, FailuresFreeEverythingAndSayWhy)
{
    NodeTypes types;
    TreeBuilder tree;
    unsigned char* root = tree.Add(types.stored);
    CapturedRuntimeLog log;
    {
        // The scope ends the refusing hooks before the second half, which has to fail because of
        // its size and not for want of memory.
        RecordingAllocationHooks allocations;
        allocations.RefuseFrom(0);
        EXPECT_EQ(GetConvertedTreeSize(types.stored, root, types.builtIn, nullptr), -1);
        EXPECT_EQ(ConvertTree(types.stored, root, types.builtIn, nullptr), nullptr);
        std::vector<unsigned char> memory(256);
        // The caller supplies the output memory here, yet the call still fails, because the
        // pointer hashes need allocations of their own.
        EXPECT_EQ(ConvertTreeInPlace(types.stored, root, types.builtIn, memory.data(), nullptr), nullptr);
        EXPECT_EQ(allocations.LiveBlocks(), 0);
    }
    EXPECT_TRUE(log.Contains("GetConvertedTreeSize: unable to allocate pointer hash"));
    EXPECT_TRUE(log.Contains("ConvertTreeInPlace: unable to allocate pointer hashes"));

    // A count that would take the output past 2^31 bytes fails the sizing pass instead of wrapping.
    const DataTypeMember big[] = {{Real32Member, "Values", nullptr, 1 << 20}, {}};
    const DataTypeMember holder[] = {{ReferenceToArrayMember, "Items", big}, {}};
    // Int32 here against Real32 in the destination makes the types differ; equal types would be
    // shared and the array would add nothing to the output size.
    const DataTypeMember storedBig[] = {{Int32Member, "Values", nullptr, 1 << 20}, {}};
    const DataTypeMember storedHolder[] = {{ReferenceToArrayMember, "Items", storedBig}, {}};
    unsigned char* source = tree.Add(storedHolder);
    // The holder's own address serves as a non-null array pointer. There are no 4096 elements
    // behind it, so the count alone has to make the sizing fail.
    tree.SetArray(source, storedHolder, "Items", source, 1 << 12);
    // Drops the messages of the first half, so that the check below can match only what this
    // conversion logs.
    log.Clear();
    RecordingAllocationHooks allocations;
    EXPECT_EQ(ConvertTree(storedHolder, source, holder, nullptr), nullptr);
    EXPECT_EQ(allocations.LiveBlocks(), 0);
    EXPECT_TRUE(log.Contains("Parameter check failed"));
}

TEST(MemberLookup, FindIgnoresAsciiCaseAndRemoveClosesTheGap)
{
    // Not const, because removal edits the definition and the record together.
    DataTypeMember type[] = {{Int32Member, "Alpha"}, {Int16Member, "Beta"}, {Int32Member, "Gamma"}, {}};
    // Packed little-endian values: Alpha is 1 at offset 0, Beta is 2 at offset 4 in two bytes, and
    // Gamma is 3 at offset 6.
    unsigned char record[10] = {1, 0, 0, 0, 2, 0, 3, 0, 0, 0};
    MemberLocation found;
    ASSERT_TRUE(FindMemberByName(type, record, "GAMMA", &found));
    EXPECT_EQ(found.member, &type[2]);
    EXPECT_EQ(found.address, record + 6);
    EXPECT_FALSE(FindMemberByName(type, record, "Delta", &found));
    // These two bytes differ by 0x20, just as ASCII upper and lower case do, but lie outside ASCII
    // and so must not be folded together.
    EXPECT_NE(CompareMemberNamesIgnoringAsciiCase("\xC4", "\xE4"), 0);

    EXPECT_TRUE(RemoveNamedMember(type, record, "beta"));
    EXPECT_STREQ(type[1].Name(), "Gamma");
    EXPECT_TRUE(type[2].IsEnd());
    // With Beta's two bytes gone, Gamma's value has moved from offset 6 to 4, in step with its
    // definition moving from index 2 to 1.
    EXPECT_EQ(LoadUnaligned<std::int32_t>(record + 4), 3);
    EXPECT_FALSE(RemoveNamedMember(type, record, "Beta"));
    CapturedRuntimeLog log;
    // Alpha is still in the type, so the failure comes from the null record, and it has to log one
    // message.
    EXPECT_FALSE(RemoveNamedMember(type, nullptr, "Alpha"));
    EXPECT_EQ(log.Messages().size(), 1u);
}

TEST(ObjectConversion, ConvertEmptiesMembersWithoutASourceAndMergeKeepsThem)
{
    const DataTypeMember sourceType[] = {{Int16Member, "A"}, {}};
    const DataTypeMember destinationType[] = {{Int32Member, "A"}, {Int32Member, "B"}, {}};
    const std::int16_t source = 9;
    std::int32_t destination[2] = {-1, -1};
    // Both calls write A, but merging leaves B at its -1 because the source has no B, while the
    // conversion after it sets B to zero.
    MergeObjectWithRemap(sourceType, &source, destinationType, destination, nullptr);
    EXPECT_EQ(destination[0], 9);
    EXPECT_EQ(destination[1], -1);
    ConvertObjectWithRemap(sourceType, &source, destinationType, destination, nullptr);
    EXPECT_EQ(destination[1], 0);

    const MemberConversionCallback doubling = [](const DataTypeMember&, const void* value, const DataTypeMember&,
                                                 void* target) {
        // The product of an Int16 is an int, so four bytes are stored, the full width of the
        // destination's Int32. The source 9 becomes 18.
        StoreUnaligned(target, 2 * LoadUnaligned<std::int16_t>(value));
        return true;
    };
    ConvertObjectWithRemap(sourceType, &source, destinationType, destination, doubling);
    EXPECT_EQ(destination[0], 18);
}

TEST(TreeConversion, SharedPointersToARecordConvertedElsewhereLeadToTheConvertedRecord)
{
    // One stored record reached through a member whose type equals the built-in one (shared) and through
    // one of an older type (converted): both end at the converted record.
    const DataTypeMember valueType[] = {{Int32Member, "Value"}, {}};
    const DataTypeMember equalType[] = {{Int32Member, "value"}, {}};
    const DataTypeMember olderType[] = {{Int16Member, "Value"}, {}};
    const DataTypeMember sourceType[] = {{ReferenceMember, "Second", olderType}, {ReferenceMember, "First", equalType}, {}};
    // First comes before Second here and after it in the source. In destination order the
    // shareable pointer is therefore met before the record has a converted copy, and it must still
    // end at that copy.
    const DataTypeMember destinationType[] = {{ReferenceMember, "First", valueType}, {ReferenceMember, "Second", valueType}, {}};
    TreeBuilder tree;
    unsigned char* source = tree.Add(sourceType);
    unsigned char* record = tree.Add(equalType);
    // The older type reads just the first two bytes of this value, which on a little-endian
    // machine also hold 5, so the result is 5 whichever type the copy is made from.
    StoreUnaligned(record, std::int32_t{5});
    tree.SetReference(source, sourceType, "First", record);
    tree.SetReference(source, sourceType, "Second", record);

    TreeBlock converted = Convert(sourceType, source, destinationType);
    ASSERT_NE(converted, nullptr);
    // The root is two pointers, so the single converted record starts right behind it.
    unsigned char* copy = converted.get() + 2 * PointerSize;
    EXPECT_EQ(PointerAt(converted.get()), copy);
    EXPECT_EQ(PointerAt(converted.get() + PointerSize), copy);
    EXPECT_EQ(LoadUnaligned<std::int32_t>(copy), 5);
}

TEST(TreeConversion, AnArrayReachedAgainWithMoreElementsGetsACopyOfItsOwn)
{
    const DataTypeMember storedValue[] = {{Int16Member, "Value"}, {}};
    const DataTypeMember valueType[] = {{Int32Member, "Value"}, {}};
    const DataTypeMember sourceType[] = {{ReferenceToArrayMember, "Head", storedValue},
                                         {ReferenceToArrayMember, "All", storedValue},
                                         {ReferenceToArrayMember, "Again", storedValue}, {}};
    const DataTypeMember destinationType[] = {{ReferenceToArrayMember, "Head", valueType},
                                              {ReferenceToArrayMember, "All", valueType},
                                              {ReferenceToArrayMember, "Again", valueType}, {}};
    TreeBuilder tree;
    unsigned char* source = tree.Add(sourceType);
    unsigned char* values = tree.AddArray(storedValue, 3);
    for (std::int16_t element = 0; element < 3; ++element)
        StoreUnaligned(values + 2 * element, static_cast<std::int16_t>(element + 7));
    // Head comes first with two of the three elements, so the copy made for it is too short for
    // All, which starts at the same source address. The source values are 7, 8 and 9.
    tree.SetArray(source, sourceType, "Head", values, 2);
    tree.SetArray(source, sourceType, "All", values, 3);
    tree.SetArray(source, sourceType, "Again", values, 3);

    TreeBlock converted = Convert(sourceType, source, destinationType);
    ASSERT_NE(converted, nullptr);
    const std::size_t memberSize = 4 + PointerSize;
    const unsigned char* head = PointerAt(converted.get() + 4);
    const unsigned char* all = PointerAt(converted.get() + memberSize + 4);
    EXPECT_EQ(LoadUnaligned<std::int32_t>(converted.get() + memberSize), 3);
    EXPECT_NE(all, head);
    for (std::int32_t element = 0; element < 3; ++element)
        EXPECT_EQ(LoadUnaligned<std::int32_t>(all + 4 * element), element + 7);
    // A third reference that the larger copy covers shares it.
    EXPECT_EQ(PointerAt(converted.get() + 2 * memberSize + 4), all);
    // With 8-byte pointers: 36 bytes for three array members, 8 for Head's two elements and 12 for
    // All's three, 56 in all. Again adds nothing.
    EXPECT_EQ(GetConvertedTreeSize(sourceType, source, destinationType, nullptr),
              static_cast<std::int32_t>(3 * memberSize + 2 * 4 + 3 * 4));
}

TEST(TreeConversion, EmptyArraysThatNeedConvertingGetAnEmptyArrayInTheOutput)
{
    const DataTypeMember storedValue[] = {{Int16Member, "Value"}, {}};
    const DataTypeMember valueType[] = {{Int32Member, "Value"}, {}};
    const DataTypeMember sourceType[] = {{ReferenceToArrayMember, "Values", storedValue},
                                         {ArrayOfReferencesMember, "Items", storedValue},
                                         {ReferenceToArrayMember, "Absent", storedValue}, {}};
    const DataTypeMember destinationType[] = {{ReferenceToArrayMember, "Values", valueType},
                                              {ArrayOfReferencesMember, "Items", valueType},
                                              {ReferenceToArrayMember, "Absent", valueType}, {}};
    TreeBuilder tree;
    unsigned char* source = tree.Add(sourceType);
    unsigned char* values = tree.AddArray(storedValue, 2);
    // The pointer is set although the count is 0, which tells an empty array from an absent one.
    // Absent is left unset, with a null pointer.
    tree.SetArray(source, sourceType, "Values", values, 0);
    tree.SetArray(source, sourceType, "Items", values, 0);

    const std::int32_t rootSize = static_cast<std::int32_t>(3 * (4 + PointerSize));
    // An array of no elements adds no bytes, so the size is that of the root alone, 36 with 8-byte
    // pointers.
    EXPECT_EQ(GetConvertedTreeSize(sourceType, source, destinationType, nullptr), rootSize);
    TreeBlock converted = Convert(sourceType, source, destinationType);
    ASSERT_NE(converted, nullptr);
    // Both arrays hold count 0 and an array of the converted block (here its end), never the source's;
    // the absent one stays null.
    for (const std::size_t member : {std::size_t{0}, std::size_t{1}})
    {
        const unsigned char* at = converted.get() + member * (4 + PointerSize);
        EXPECT_EQ(LoadUnaligned<std::int32_t>(at), 0) << member;
        // One past the last byte of the block: an address to compare, not to read, with a count of
        // 0 beside it.
        EXPECT_EQ(PointerAt(at + 4), converted.get() + rootSize) << member;
    }
    EXPECT_EQ(PointerAt(converted.get() + 2 * (4 + PointerSize) + 4), nullptr);
}
