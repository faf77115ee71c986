/*
 * Checks the functions that compare two data type definitions: equality with names, without them
 * or with a caller's name compare, equality with one excluded definition, and the match of a
 * leading part. The definitions are arrays of member records closed by an empty record, and their
 * reference types are wired into cycles, chains and lattices that a comparison has to follow.
 * Where a comparison also reports something, a CapturedRuntimeLog is set up before the call and
 * its messages are read afterwards.
 */
#include "modelfile/types/DataTypeComparison.h"
#include "modelfile/types/DataTypeMember.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <vector>

using namespace modelfile;

namespace
{
// A tree node and its child list that refer to each other, built twice so that the comparison has to
// walk the cycle instead of stopping at equal pointers.
struct ComparedNodeTypes
{
    DataTypeMember node[4] = {{StringMember, "Name"}, {ReferenceToArrayMember, "Children"}, {Real32Member, "Weight", nullptr, 2}, {}};
    DataTypeMember children[3] = {{ReferenceMember, "Parent"}, {ArrayOfReferencesMember, "Nodes"}, {}};

    ComparedNodeTypes()
    {
        // The references lead into this same object, so two instances share no definition and
        // equal shapes are never equal pointers.
        node[1].SetReferenceType(children);
        children[0].SetReferenceType(node);
        children[1].SetReferenceType(node);
    }
};

int CompareIgnoringCase(const char* a, const char* b)
{
    // Zero means equal, as with strcmp, so "Parent" and "parent" count as the same name.
    return strcasecmp(a, b);
}

constexpr const char* RemovedKindWarning = "Switchable types no longer supported in Gr2 2.7+";
} // namespace

TEST(DataTypeComparison, DefinitionsThatReferToEachOtherCompareEqual)
{
    const ComparedNodeTypes a;
    const ComparedNodeTypes b;
    // True is expected although following the references never reaches an end: node leads to
    // children, and both members there lead back to node.
    EXPECT_TRUE(DataTypesAreEqual(a.node, b.node));
    EXPECT_TRUE(DataTypesAreEqual(a.children, b.node[1].ReferenceType()));
    EXPECT_TRUE(DataTypesAreEqualIgnoringNames(a.node, b.node));
    EXPECT_TRUE(DataTypesAreEqual(a.node, a.node));
    // The first members already differ in kind, StringMember against ReferenceMember.
    EXPECT_FALSE(DataTypesAreEqual(a.node, a.children));
    EXPECT_FALSE(DataTypesAreEqual(a.node, nullptr));
    EXPECT_TRUE(DataTypesAreEqual(nullptr, nullptr));

    ComparedNodeTypes changed;
    // "Nodes" now leads to children instead of node, so the difference shows only after node,
    // children and "Nodes" have been followed: one side then starts with a StringMember, the other
    // with a ReferenceMember. It is a difference of kind, so ignoring names does not hide it.
    changed.children[1] = {ArrayOfReferencesMember, "Nodes", changed.children}; // deep inside the cycle
    EXPECT_FALSE(DataTypesAreEqual(a.node, changed.node));
    EXPECT_FALSE(DataTypesAreEqualIgnoringNames(changed.node, a.node));
}

TEST(DataTypeComparison, NamesCountOnlyWhereAsked)
{
    const ComparedNodeTypes a;
    ComparedNodeTypes renamed;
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
    // Both orders are tried because shorter is a leading part of base: the comparison has to
    // notice the missing member whichever side ends first.
    for (const DataTypeMember* other : {otherKind, otherWidth, shorter})
    {
        EXPECT_FALSE(DataTypesAreEqualIgnoringNames(base, other));
        EXPECT_FALSE(DataTypesAreEqualIgnoringNames(other, base));
    }
}

TEST(DataTypeComparison, TheExcludedDefinitionNeverCountsAsEqual)
{
    const ComparedNodeTypes a;
    const ComparedNodeTypes b;
    EXPECT_TRUE(DataTypesAreEqualExcept(a.node, b.node, nullptr));
    // b.children is not the root here; it is met as the second of a pair when "Children" is
    // followed.
    EXPECT_FALSE(DataTypesAreEqualExcept(a.node, b.node, b.children));
    // The exclusion also wins over identical pointers.
    EXPECT_FALSE(DataTypesAreEqualExcept(a.node, a.node, a.node));
    EXPECT_TRUE(DataTypesAreEqualExcept(a.node, b.node, a.children)); // only as the second of a pair
}

TEST(DataTypeComparison, TheWithdrawnKindIsReportedAndPassedOver)
{
    const DataTypeMember one[] = {{Int32Member, "Count"}, {}};
    const DataTypeMember two[] = {{Real32Member, "Value"}, {}};
    // The two removed members refer to different types, Int32 and Real32, which must not make a
    // and b unequal.
    const DataTypeMember a[] = {{RemovedMember, "Switch", one}, {Int32Member, "Tail"}, {}};
    const DataTypeMember b[] = {{RemovedMember, "Switch", two}, {Int32Member, "Tail"}, {}};
    CapturedRuntimeLog log;
    EXPECT_TRUE(DataTypesAreEqual(a, b));
    // a[2] is the end member, so all of b was matched, the removed member included.
    EXPECT_EQ(DataTypesMatch(a, b), &a[2]);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].type, RuntimeLogType::Warning);
    EXPECT_EQ(log.Entries()[0].message, RemovedKindWarning);
}

TEST(DataTypeComparison, MatchAnswersTheMemberAfterALeadingPart)
{
    const ComparedNodeTypes a;
    const ComparedNodeTypes b;
    const DataTypeMember leading[] = {{StringMember, "Other"}, {ReferenceToArrayMember, "Names", b.children}, {}};
    const DataTypeMember differentType[] = {{StringMember, "Name"}, {ReferenceToArrayMember, "Children", b.node}, {}};
    EXPECT_EQ(DataTypesMatch(a.node, leading), &a.node[2]); // names are ignored
    EXPECT_EQ(DataTypesMatch(a.node, b.node), &a.node[3]);
    // Here the second definition is the longer one, so it cannot be a leading part of the first.
    EXPECT_EQ(DataTypesMatch(leading, a.node), nullptr);
    // Kinds and names agree, but "Children" refers to node instead of children; the referenced
    // types have to match too.
    EXPECT_EQ(DataTypesMatch(a.node, differentType), nullptr);
    EXPECT_EQ(DataTypesMatch(a.node, nullptr), nullptr);
    EXPECT_EQ(DataTypesMatch(nullptr, a.node), nullptr);
}

TEST(DataTypeComparison, ShapesOnlyDamagedDataHasCompareAsDifferent)
{
    // Equal shapes built twice, each level of distinct definitions referring to the next one through
    // every member: a chain of one member per level, or a lattice of two members per level that the
    // comparison walks once per path.
    const auto makeLevels = [](std::size_t levels, std::size_t members) {
        // One extra record per level stays empty and serves as its end member. With 2 members,
        // level 3 starts at record 3 * 3 = 9 and ends with record 11.
        std::vector<DataTypeMember> records(levels * (members + 1));
        for (std::size_t level = 0; level < levels; ++level)
            for (std::size_t member = 0; member < members; ++member)
                records[level * (members + 1) + member] = {
                    ReferenceMember, "Next", level + 1 < levels ? &records[(level + 1) * (members + 1)] : nullptr};
        // The records point into the vector's own buffer. Returning it elides or moves the vector,
        // which keeps that buffer; a copy would still point into the old one.
        return records;
    };
    CapturedRuntimeLog log;
    const std::vector<DataTypeMember> shortA = makeLevels(20, 1), shortB = makeLevels(20, 1);
    // Each level doubles the paths, so 12 levels make 1 + 2 + ... + 2048 = 4095 visits, well below
    // the step limit.
    const std::vector<DataTypeMember> smallA = makeLevels(12, 2), smallB = makeLevels(12, 2);
    EXPECT_TRUE(DataTypesAreEqual(shortA.data(), shortB.data()));
    EXPECT_TRUE(DataTypesAreEqual(smallA.data(), smallB.data()));
    EXPECT_TRUE(log.Entries().empty());

    const std::vector<DataTypeMember> longA = makeLevels(1000, 1), longB = makeLevels(1000, 1);
    EXPECT_FALSE(DataTypesAreEqual(longA.data(), longB.data()));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Data types nest deeper than 128 levels; they are taken as different"});

    log.Clear();
    // 40 levels stay under the nesting limit of 128, but the paths double to about 2^40, so only
    // the step limit can end this walk.
    const std::vector<DataTypeMember> wideA = makeLevels(40, 2), wideB = makeLevels(40, 2);
    EXPECT_FALSE(DataTypesAreEqualIgnoringNames(wideA.data(), wideB.data()));
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"Comparing data types takes more than 1048576 steps; they are taken as different"});
}
