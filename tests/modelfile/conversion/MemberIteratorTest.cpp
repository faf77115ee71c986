/*
 * Checks the member iterator against records that TreeBuilder lays out in memory. A recursive walk
 * enters what each member leads to and collects member names, and the result is compared with a
 * written-out list, so order and repetition both count. The second test feeds the iterator null
 * arguments, a wrong mode and a null reference. Each of these must give an invalid iterator, and
 * the captured log separates misuse, which is reported, from a null reference, which is not.
 */
#include "modelfile/conversion/MemberIterator.h"
#include "modelfile/types/DataTypeMember.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace modelfile;

namespace
{
const DataTypeMember PointType[] = {{Real32Member, "X"}, {Real32Member, "Y"}, {}};
const DataTypeMember TagType[] = {{Int32Member, "Tag"}, {}};
// The position of each entry matters to the tests: one stops at index 5, Tags, and the other takes
// three steps to reach index 3, Tag. A member inserted before them shifts both, and the expected
// name list too.
const DataTypeMember HolderType[] = {{Int32Member, "Count"},
                                     {InlineMember, "Corner", PointType},
                                     {InlineMember, "Pair", PointType, 2},
                                     {ReferenceMember, "Tag", TagType},
                                     {ReferenceToArrayMember, "Points", PointType},
                                     {ArrayOfReferencesMember, "Tags", TagType},
                                     {VariantReferenceMember, "Extra"},
                                     {ReferenceToVariantArrayMember, "Extras"},
                                     {StringMember, "Name"},
                                     {}};

// Names of every member reached from the iterator, depth first, with each element's records entered.
void Walk(MemberIterator iterator, std::vector<std::string>& names)
{
    // The iterator is passed by value, so advancing it here leaves the caller's iterator on the
    // member it was entering.
    for (; IteratorIsValid(iterator); AdvanceIterator(&iterator))
    {
        MemberIterator inner;
        // An array iterator stands on an element, which has no name to record, so the walk goes
        // straight into the element's record. That is why Points yields X, Y, X, Y with no entry
        // between the two points.
        if (iterator.Mode != IterateRecordMembers)
        {
            IterateOverElement(iterator, &inner);
            Walk(inner, names);
            continue;
        }
        names.push_back(iterator.Member->Name());
        if (iterator.Kind == InlineMember || iterator.Kind == ReferenceMember || iterator.Kind == VariantReferenceMember)
            IterateOverSubMembers(iterator, &inner);
        else if (iterator.Kind == ReferenceToArrayMember || iterator.Kind == ArrayOfReferencesMember ||
                 iterator.Kind == ReferenceToVariantArrayMember)
            IterateOverArrayElements(iterator, &inner);
        else
            continue;
        Walk(inner, names);
    }
}
} // namespace

TEST(MemberIterator, WalksRecordsArraysReferencesAndVariants)
{
    TreeBuilder tree;
    unsigned char* holder = tree.Add(HolderType);
    unsigned char* tag = tree.Add(TagType);
    tree.SetReference(holder, HolderType, "Tag", tag);
    tree.SetArray(holder, HolderType, "Points", tree.AddArray(PointType, 2), 2);
    // The same record three times: the iterator does not remember visited records, so the walk
    // must list its Tag member once for each slot.
    tree.SetReferenceArray(holder, HolderType, "Tags", {tag, tag, tag});
    tree.SetVariant(holder, HolderType, "Extra", TagType, tag);
    tree.SetVariantArray(holder, HolderType, "Extras", TagType, tree.AddArray(TagType, 2), 2);

    MemberIterator iterator;
    BeginObjectIteration(HolderType, holder, &iterator);
    std::vector<std::string> names;
    Walk(iterator, names);
    // A name followed by itself is a member and then the record it leads to: the first Tag is the
    // holder's reference, the second the Int32 inside TagType. Pair gives X and Y twice for its
    // two inline elements.
    const std::vector<std::string> expected = {
        "Count", "Corner", "X", "Y", "Pair", "X", "Y", "X", "Y", "Tag", "Tag", "Points", "X", "Y", "X", "Y",
        "Tags",  "Tag",    "Tag", "Tag", "Extra", "Tag", "Extras", "Tag", "Tag", "Name"};
    EXPECT_EQ(names, expected);

    // The slots of an array member: its count and its array pointer inside the record.
    BeginObjectIteration(HolderType, holder, &iterator);
    while (iterator.Member != &HolderType[5])
        AdvanceIterator(&iterator);
    EXPECT_EQ(IteratorCount(iterator), 3);
    EXPECT_EQ(iterator.CountSlot, iterator.Address);
    EXPECT_EQ(IteratorType(iterator), TagType);
    EXPECT_NE(IteratorArray(iterator), nullptr);
}

TEST(MemberIterator, WrongModesAndMissingArgumentsGiveInvalidIterators)
{
    TreeBuilder tree;
    unsigned char* holder = tree.Add(HolderType);
    MemberIterator iterator;
    BeginObjectIteration(nullptr, holder, &iterator);
    EXPECT_FALSE(IteratorIsValid(iterator));
    BeginObjectIteration(HolderType, nullptr, &iterator);
    EXPECT_FALSE(IteratorIsValid(iterator));

    // Capture starts after the null-argument cases, so the exact message list below covers just
    // the calls that follow.
    CapturedRuntimeLog log;
    MemberIterator array;
    BeginArrayIteration(IterateRecordArray, PointType, 2, tree.AddArray(PointType, 2), &array);
    ASSERT_TRUE(IteratorIsValid(array));
    MemberIterator inner;
    IterateOverSubMembers(array, &inner);
    EXPECT_FALSE(IteratorIsValid(inner));
    BeginObjectIteration(HolderType, holder, &iterator);
    IterateOverArrayElements(iterator, &inner); // an Int32 member has no elements
    EXPECT_FALSE(IteratorIsValid(inner));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Illegal iterator type (2) in IterateOverSubMembers",
                                                        "Illegal iterator type (1) in IterateOverSubMembers"}));
    // A null reference leads nowhere, without a message.
    AdvanceIterator(&iterator);
    // Three steps from Count pass Corner and Pair, which is one member despite its two elements,
    // and stop at Tag, which was not set in this holder.
    AdvanceIterator(&iterator);
    AdvanceIterator(&iterator);
    ASSERT_EQ(iterator.Kind, ReferenceMember);
    IterateOverSubMembers(iterator, &inner);
    EXPECT_FALSE(IteratorIsValid(inner));
    EXPECT_EQ(log.Messages().size(), 2u);
}
