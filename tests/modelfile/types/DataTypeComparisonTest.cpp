#include "modelfile/types/DataTypeComparison.h"
#include "modelfile/types/DataTypeMember.h"
#include "tests/support/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <vector>

namespace
{
// A tree node and its child list that refer to each other, built twice so that the comparison has to
// walk the cycle instead of stopping at equal pointers.
struct NodeTypes
{
    DataTypeMember node[4] = {{StringMember, "Name"}, {ReferenceToArrayMember, "Children"}, {Real32Member, "Weight", nullptr, 2}, {}};
    DataTypeMember children[3] = {{ReferenceMember, "Parent"}, {ArrayOfReferencesMember, "Nodes"}, {}};

    NodeTypes()
    {
        node[1].SetReferenceType(children);
        children[0].SetReferenceType(node);
        children[1].SetReferenceType(node);
    }
};

int CompareIgnoringCase(const char* a, const char* b)
{
    return strcasecmp(a, b);
}

constexpr const char* RemovedKindWarning = "Switchable types no longer supported in Gr2 2.7+";
} // namespace

TEST(DataTypeComparison, DefinitionsThatReferToEachOtherCompareEqual)
{
    const NodeTypes a;
    const NodeTypes b;
    EXPECT_TRUE(DataTypesAreEqual(a.node, b.node));
    EXPECT_TRUE(DataTypesAreEqual(a.children, b.node[1].ReferenceType()));
    EXPECT_TRUE(DataTypesAreEqualIgnoringNames(a.node, b.node));
    EXPECT_TRUE(DataTypesAreEqual(a.node, a.node));
    EXPECT_FALSE(DataTypesAreEqual(a.node, a.children));
    EXPECT_FALSE(DataTypesAreEqual(a.node, nullptr));
    EXPECT_TRUE(DataTypesAreEqual(nullptr, nullptr));

    NodeTypes changed;
    changed.children[1] = {ArrayOfReferencesMember, "Nodes", changed.children}; // deep inside the cycle
    EXPECT_FALSE(DataTypesAreEqual(a.node, changed.node));
    EXPECT_FALSE(DataTypesAreEqualIgnoringNames(changed.node, a.node));
}

TEST(DataTypeComparison, NamesCountOnlyWhereAsked)
{
    const NodeTypes a;
    NodeTypes renamed;
    renamed.children[0] = {ReferenceMember, "parent", renamed.node};
    EXPECT_FALSE(DataTypesAreEqual(a.node, renamed.node));
    EXPECT_TRUE(DataTypesAreEqualIgnoringNames(a.node, renamed.node));
    EXPECT_TRUE(DataTypesAreEqualWithNameCompare(a.node, renamed.node, &CompareIgnoringCase));
}

TEST(DataTypeComparison, KindsWidthsAndLengthsMustAgree)
{
    const DataTypeMember base[] = {{Int32Member, "A"}, {Real32Member, "B", nullptr, 3}, {}};
    const DataTypeMember otherKind[] = {{UInt32Member, "A"}, {Real32Member, "B", nullptr, 3}, {}};
    const DataTypeMember otherWidth[] = {{Int32Member, "A"}, {Real32Member, "B", nullptr, 1}, {}};
    const DataTypeMember shorter[] = {{Int32Member, "A"}, {}};
    for (const DataTypeMember* other : {otherKind, otherWidth, shorter})
    {
        EXPECT_FALSE(DataTypesAreEqualIgnoringNames(base, other));
        EXPECT_FALSE(DataTypesAreEqualIgnoringNames(other, base));
    }
}

TEST(DataTypeComparison, TheExcludedDefinitionNeverCountsAsEqual)
{
    const NodeTypes a;
    const NodeTypes b;
    EXPECT_TRUE(DataTypesAreEqualExcept(a.node, b.node, nullptr));
    EXPECT_FALSE(DataTypesAreEqualExcept(a.node, b.node, b.children));
    EXPECT_FALSE(DataTypesAreEqualExcept(a.node, a.node, a.node));
    EXPECT_TRUE(DataTypesAreEqualExcept(a.node, b.node, a.children)); // only as the second of a pair
}

TEST(DataTypeComparison, TheWithdrawnKindIsReportedAndPassedOver)
{
    const DataTypeMember one[] = {{Int32Member, "Count"}, {}};
    const DataTypeMember two[] = {{Real32Member, "Value"}, {}};
    const DataTypeMember a[] = {{RemovedMember, "Switch", one}, {Int32Member, "Tail"}, {}};
    const DataTypeMember b[] = {{RemovedMember, "Switch", two}, {Int32Member, "Tail"}, {}};
    CapturedRuntimeLog log;
    EXPECT_TRUE(DataTypesAreEqual(a, b));
    EXPECT_EQ(DataTypesMatch(a, b), &a[2]);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].type, RuntimeLogType::Warning);
    EXPECT_EQ(log.Entries()[0].message, RemovedKindWarning);
}

TEST(DataTypeComparison, MatchAnswersTheMemberAfterALeadingPart)
{
    const NodeTypes a;
    const NodeTypes b;
    const DataTypeMember leading[] = {{StringMember, "Other"}, {ReferenceToArrayMember, "Names", b.children}, {}};
    const DataTypeMember differentType[] = {{StringMember, "Name"}, {ReferenceToArrayMember, "Children", b.node}, {}};
    EXPECT_EQ(DataTypesMatch(a.node, leading), &a.node[2]); // names are ignored
    EXPECT_EQ(DataTypesMatch(a.node, b.node), &a.node[3]);
    EXPECT_EQ(DataTypesMatch(leading, a.node), nullptr);
    EXPECT_EQ(DataTypesMatch(a.node, differentType), nullptr);
    EXPECT_EQ(DataTypesMatch(a.node, nullptr), nullptr);
    EXPECT_EQ(DataTypesMatch(nullptr, a.node), nullptr);
}

TEST(DataTypeComparison, ChainsNestedTooDeeplyCompareAsDifferent)
{
    // Two equal chains of distinct definitions, each referring to the next: a shape only damaged file
    // data has at this depth.
    const auto makeChain = [](std::size_t length) {
        std::vector<DataTypeMember> records(2 * length);
        for (std::size_t i = 0; i < length; ++i)
            records[2 * i] = {ReferenceMember, "Next", i + 1 < length ? &records[2 * i + 2] : nullptr};
        return records;
    };
    const std::vector<DataTypeMember> shortA = makeChain(20), shortB = makeChain(20);
    const std::vector<DataTypeMember> longA = makeChain(1000), longB = makeChain(1000);
    CapturedRuntimeLog log;
    EXPECT_TRUE(DataTypesAreEqual(shortA.data(), shortB.data()));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(DataTypesAreEqual(longA.data(), longB.data()));
    EXPECT_TRUE(log.Contains("nest deeper than 128 levels"));
}
