/*
 * Checks the mapping between a runtime vertex type, an array of DataTypeMember closed by an empty
 * member, and the engine's VertexElementList, in both directions. Sizes, offsets, name suffixes
 * and the log dump of a vertex type are checked beside it. The fixture holds a
 * ConversionTablesScope for the length of a test, since the names and types are mapped through
 * tables. List contents are compared as tuples of plain numbers, in order.
 */
#include "models/gr2/Gr2VertexLayout.h"

#include "foundation/text/String.h"
#include "modelfile/types/DataTypeMember.h"
#include "render/device/VertexElementList.h"
#include "tests/models/gr2/ConversionTablesScope.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <string>
#include <tuple>
#include <vector>

using namespace modelfile;

namespace
{
using ElementTuple = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>;

// Every tuple expected below has this order: usage, type, count, usage index, extra.
std::vector<ElementTuple> Elements(const VertexElementList& list)
{
    std::vector<ElementTuple> elements;
    for (const VertexElement& e : list.GetElements())
        elements.emplace_back(e.usage, e.type, e.count, e.usageIndex, e.extra);
    return elements;
}

// The empty last member is the end mark; the functions get no length and would run past the array
// without it.
const DataTypeMember PlainVertex[] = {
    {Real32Member, "Position", nullptr, 3},
    {Real32Member, "Normal", nullptr, 3},
    {Real32Member, "TextureCoordinates0", nullptr, 2},
    {},
};

class Gr2VertexLayoutTest : public ::testing::Test
{
protected:
    ConversionTablesScope m_tables;
};
} // namespace

TEST_F(Gr2VertexLayoutTest, PlainVertexGivesItsElementsSizeAndOffsets)
{
    VertexElementList list;
    Gr2Conversion::ToVertexElements(list, PlainVertex);
    EXPECT_THAT(Elements(list), ::testing::ElementsAre(ElementTuple{0, 0, 3, 0, 0}, ElementTuple{3, 0, 3, 0, 0},
                                                       ElementTuple{5, 0, 2, 0, 0}));
    EXPECT_EQ(list.GetStride(), 32);
    EXPECT_EQ(Gr2Conversion::GetVertexSize(PlainVertex), 32);
    EXPECT_EQ(Gr2Conversion::GetMemberOffset(PlainVertex, "TextureCoordinates0"), 24);
    EXPECT_EQ(Gr2Conversion::GetMemberOffset(PlainVertex, "Normal"), 12);
    // A missing name answers like the first member.
    EXPECT_EQ(Gr2Conversion::GetMemberOffset(PlainVertex, "Tangent"), 0);
    // Offset 0 alone does not tell a missing name from the first member; FindMember does, by null.
    EXPECT_EQ(Gr2Conversion::FindMember(PlainVertex, "Tangent"), nullptr);
    EXPECT_EQ(Gr2Conversion::FindMember(PlainVertex, "Normal"), &PlainVertex[1]);
}

TEST_F(Gr2VertexLayoutTest, NumberSuffixesTypesAndUnknownNamesMapAsTheTablesSay)
{
    const DataTypeMember mixed[] = {
        {Real32Member, "Position~f1", nullptr, 3},   {NormalUInt8Member, "DiffuseColor1", nullptr, 4},
        {BinormalInt16Member, "Tangent~f7", nullptr, 3}, {Real16Member, "TextureCoordinates3", nullptr, 2},
        {UInt32Member, "Wrinkles", nullptr, 1},      {StringMember, "BoneWeights", nullptr, 1},
        {},
    };
    VertexElementList list;
    Gr2Conversion::ToVertexElements(list, mixed);
    // Digits at the end of a name become the usage index and the number after "~f" becomes extra,
    // so "Tangent~f7" gives 0 and 7. "Wrinkles" falls to usage 0, the same as a position, and the
    // text member to type 0, the same as a float.
    EXPECT_THAT(Elements(list),
                ::testing::ElementsAre(ElementTuple{0, 0, 3, 0, 1}, ElementTuple{10, 1, 4, 1, 0}, ElementTuple{6, 4, 3, 0, 7},
                                       ElementTuple{5, 0, 2, 3, 0}, ElementTuple{0, 5, 1, 0, 0}, ElementTuple{-3, 0, 1, 0, 0}));
    // Sizes come from the member-type table: 12 + 4 + 6 + 4 + 4 + 0 (no size for a text).
    EXPECT_EQ(Gr2Conversion::GetVertexSize(mixed), 30);
    // The suffix does not count in the search: "Tangent" finds "Tangent~f7", after 12 + 4 bytes.
    EXPECT_EQ(Gr2Conversion::GetMemberOffset(mixed, "Tangent"), 16);
    EXPECT_EQ(Gr2Conversion::GetMemberOffset(mixed, "TextureCoordinates3"), 22);
}

TEST_F(Gr2VertexLayoutTest, NameProperAndNumberComeFromTheSuffix)
{
    struct Case
    {
        const char* name;
        bool hasSuffix;
        const char* proper;
        std::int32_t number;
    };
    // A number of 0 can mean no suffix or one without digits, as in "~fx"; only the result of
    // GetNameProper tells them apart.
    for (const Case& c : {Case{"Position~f12", true, "Position", 12}, Case{"Normal", false, "", 0},
                          Case{"Tangent~fx", true, "Tangent", 0}, Case{"~f3", true, "", 3}})
    {
        String proper;
        EXPECT_EQ(Gr2Conversion::GetNameProper(proper, c.name), c.hasSuffix) << c.name;
        EXPECT_STREQ(proper.GetCString(), c.proper) << c.name;
        EXPECT_EQ(Gr2Conversion::GetNameNumber(c.name), c.number) << c.name;
    }
}

TEST_F(Gr2VertexLayoutTest, ElementsMapBackToMemberTypesAndNames)
{
    VertexElementList list;
    // The type doubles as the usage index, so each converted type shows up under a name of its
    // own.
    for (std::int32_t type = 0; type <= 6; ++type)
        list.Add(VertexElement(5, type, 2, type, 0));
    list.Add(VertexElement(3, 0, 3, 0, 0));
    list.Add(VertexElement(-1, 7, 1, 0, 0));
    // Usage 12 gives no name, yet the member stays in the result, with an empty name.
    list.Add(VertexElement(12, 0, 1, 0, 0));
    const auto type = Gr2Conversion::ToGr2VertexType(list);
    std::vector<std::tuple<std::int32_t, std::string, std::int32_t>> members;
    for (const DataTypeMember* m = type.get(); !m->IsEnd(); m = m->Next())
        members.emplace_back(m->Type(), m->Name(), m->ArrayWidth());
    EXPECT_THAT(members, ::testing::ElementsAre(
                             std::make_tuple(10, "TextureCoordinates0", 2), std::make_tuple(12, "TextureCoordinates1", 2),
                             std::make_tuple(11, "TextureCoordinates2", 2), std::make_tuple(16, "TextureCoordinates3", 2),
                             std::make_tuple(15, "TextureCoordinates4", 2), std::make_tuple(20, "TextureCoordinates5", 2),
                             std::make_tuple(19, "TextureCoordinates6", 2), std::make_tuple(10, "Normal", 3),
                             // Usage -1 is shared: the first name in byte order.
                             std::make_tuple(22, "SpecularColor", 1), std::make_tuple(10, "", 1)));
    EXPECT_TRUE(type[list.GetElements().size()].IsEnd());
}

TEST_F(Gr2VertexLayoutTest, DumpLogsEveryMemberIndented)
{
    CapturedLog log;
    Gr2Conversion::DumpVertexType(PlainVertex);
    // The number after the arrow is the member type, and size is the array width, not bytes: 3 for
    // a position of 12 bytes.
    EXPECT_THAT(log.Messages(), ::testing::ElementsAre("Gr2 data type definition:", "\x1B indent+", "Position -> 10 (size=3)\n",
                                                       "Normal -> 10 (size=3)\n", "TextureCoordinates0 -> 10 (size=2)\n",
                                                       "\x1B indent-"));
}
