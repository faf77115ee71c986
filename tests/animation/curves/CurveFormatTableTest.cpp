/*
 * Checks the table of curve formats against expected names, expected sizes for two pointer widths,
 * and the definitions themselves. Walk adds up member offsets on its own, and its result is
 * compared with what CurveDataShapeFor reports and with the CurveField constants. DefinitionCopy
 * builds altered definitions at new addresses to show which differences change the identified
 * format. The last test sets a curve's Format byte and its definition against each other.
 */
#include "animation/curves/Curve.h"
#include "animation/curves/CurveDataLayout.h"
#include "animation/curves/CurveFormat.h"
#include "animation/curves/CurveIdentification.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/ScalarTypes.h"
#include "tests/support/animation/CurveFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

using curve_fixtures::RawCurve;

namespace
{
// The position in this list is the expected Format byte: DaKeyframes32f is 0, DaIdentity 2,
// D3K16uC16u 10 and D3I1K8uC8u 18. A name inserted in the middle shifts the later ones, so the
// order must follow the table. A list shorter than CurveFormatCount would still compile and leave
// null pointers at its end.
const char* const FormatNames[CurveFormatCount] = {
    "DaKeyframes32f", "DaK32fC32f",  "DaIdentity",   "DaConstant32f", "D3Constant32f", "D4Constant32f", "DaK16uC16u",
    "DaK8uC8u",       "D4nK16uC15u", "D4nK8uC7u",    "D3K16uC16u",    "D3K8uC8u",      "D9I1K16uC16u",  "D9I3K16uC16u",
    "D9I1K8uC8u",     "D9I3K8uC8u",  "D3I1K32fC32f", "D3I1K16uC16u",  "D3I1K8uC8u",
};

// The shape of a definition for a pointer width, walked member by member.
struct WalkedShape
{
    // During the walk this is also the offset of the next member; it is the total once the end
    // member is reached.
    std::int32_t size = 0;
    std::vector<CurveArrayShape> arrays;
    std::map<std::string, std::int32_t> offsets;
};

// Members are packed without padding, each starting where the one before it ended. For DaK32fC32f
// that is 4 bytes of header fields and two arrays of a 4-byte count and a pointer: 4 + 8 + 8 = 20
// bytes with 32-bit pointers, 4 + 12 + 12 = 28 with 64-bit ones.
WalkedShape Walk(const DataTypeMember* definition, std::int32_t pointerWidth)
{
    WalkedShape shape;
    for (const DataTypeMember* member = definition; !member->IsEnd(); member = member->Next())
    {
        // The offset is recorded before the member's own size is added below; swapping the two
        // would give the offset of its end.
        shape.offsets[member->Name()] = shape.size;
        if (member->Type() == ReferenceToArrayMember)
            shape.arrays.push_back({shape.size, GetTotalObjectSize(member->ReferenceType(), pointerWidth)});
        shape.size += MemberByteSize(*member, pointerWidth);
    }
    return shape;
}

// A member-for-member copy of a definition at other addresses, with one member renamed or retyped.
struct DefinitionCopy
{
    std::vector<std::string> names;
    std::vector<DataTypeMember> members;

    DefinitionCopy(const DataTypeMember* source, const std::string& from = "", const std::string& to = "",
                   const DataTypeMember* arrayElementType = nullptr)
    {
        // The names are complete before the first c_str() is taken below. Growing the vector
        // afterwards could move the strings and invalidate the pointers given to the members.
        for (const DataTypeMember* member = source; !member->IsEnd(); member = member->Next())
            names.push_back(member->Name() == from ? to : member->Name());
        std::size_t index = 0;
        for (const DataTypeMember* member = source; !member->IsEnd(); member = member->Next(), ++index)
        {
            // Retyping reaches the array members alone, and every one of them; other members keep
            // their reference type.
            const bool retype = arrayElementType != nullptr && member->Type() == ReferenceToArrayMember;
            members.emplace_back(member->Type(), names[index].c_str(),
                                 retype ? arrayElementType : member->ReferenceType(), member->ArrayWidth());
        }
        // The default-constructed member is the end mark that loops testing IsEnd() stop at.
        // Without it they would run past the vector.
        members.emplace_back();
    }
};
} // namespace

TEST(CurveFormatTable, RowsAreInFormatByteOrderAndIdentifyThemselves)
{
    for (std::int32_t format = 0; format < CurveFormatCount; ++format)
    {
        const CurveFormat& row = *CurveFormatTable[format];
        EXPECT_STREQ(row.Name, FormatNames[format]);
        EXPECT_EQ(CurveFormatDefinition(format), row.DataType);
        EXPECT_EQ(std::string(row.DataType->Name()), std::string("CurveDataHeader_") + FormatNames[format]);
        // Looking up a row's own definition must lead back to its index, so no earlier row may
        // match the same definition.
        EXPECT_EQ(CurveFindFormatFromDefinition(row.DataType), format) << FormatNames[format];
    }
    // Both neighbours of the valid range 0 to CurveFormatCount - 1 answer null.
    EXPECT_EQ(CurveFormatDefinition(-1), nullptr);
    EXPECT_EQ(CurveFormatDefinition(CurveFormatCount), nullptr);
}

// The data of each format, as its definition lays it out for 32-bit pointers (the sizes older files were
// written with) and for the host's 64-bit pointers.
TEST(CurveFormatTable, DataLayoutsFollowFromTheDefinitionsForBothPointerWidths)
{
    // Between the two lists a size grows by 4 bytes for each array the format holds: DaK32fC32f
    // has two and goes from 20 to 28, D3K16uC16u has one and goes from 36 to 40, and DaIdentity
    // has none and stays at 4.
    const std::int32_t sizes32[CurveFormatCount] = {12, 20, 4,  12, 16, 20, 20, 20, 16, 16,
                                                    36, 36, 20, 36, 20, 36, 36, 36, 36};
    const std::int32_t sizes64[CurveFormatCount] = {16, 28, 4,  16, 16, 20, 28, 28, 20, 20,
                                                    40, 40, 24, 40, 24, 40, 40, 40, 40};
    // One constant per field has to serve both pointer widths, so in these packed definitions no
    // pointer may come before any of these fields.
    const std::map<std::string, std::int32_t> fixedFields = {
        {"ControlScales", CurveField::ControlScales},       {"ControlOffsets", CurveField::ControlOffsets},
        {"ControlScale", CurveField::ControlScale},         {"ControlOffset", CurveField::ControlOffset},
        {"OneOverKnotScale", CurveField::OneOverKnotScale},
    };
    for (std::int32_t format = 0; format < CurveFormatCount; ++format)
    {
        for (const std::int32_t width : {PointerWidth32, PointerWidth64})
        {
            SCOPED_TRACE(std::string(FormatNames[format]) + " width " + std::to_string(width));
            const WalkedShape walked = Walk(CurveFormatDefinition(format), width);
            const CurveDataShape shape = CurveDataShapeFor(format, width);
            EXPECT_EQ(walked.size, (width == PointerWidth32 ? sizes32 : sizes64)[format]);
            EXPECT_EQ(shape.size, walked.size);
            for (std::size_t i = 0; i < 2; ++i)
            {
                // A shape has two array slots. One that the definition does not fill is expected
                // to hold offset -1 and element size 0, so DaIdentity expects that in both.
                const CurveArrayShape expected = i < walked.arrays.size() ? walked.arrays[i] : CurveArrayShape{-1, 0};
                EXPECT_EQ(shape.arrays[i].offset, expected.offset);
                EXPECT_EQ(shape.arrays[i].elementSize, expected.elementSize);
            }
            for (const auto& [name, offset] : walked.offsets)
            {
                const auto fixed = fixedFields.find(name);
                // A member without an entry in fixedFields is compared with its own offset and so
                // passes; the check bites for the listed names alone.
                EXPECT_EQ(offset, fixed != fixedFields.end() ? fixed->second : offset) << name;
            }
            // Index 0 is the header member that carries the format's name, so index 1 is whatever
            // follows it, under a name that may differ between formats.
            EXPECT_EQ(walked.offsets.at(CurveFormatDefinition(format)[1].Name()), CurveField::Short);
        }
    }
    EXPECT_EQ(GetTotalObjectSize(Curve2Type, PointerWidth32), 8);
    EXPECT_EQ(GetTotalObjectSize(Curve2Type, PointerWidth64), curve2::Size);
}

TEST(CurveFormatTable, IdentificationComparesStructureAndNames)
{
    // This definition serves as the source because a change of header name alone turns it into
    // D9I3K16uC16u or D3I1K16uC16u: the three share their other members, and the name decides. The
    // 8-bit case needs the element type changed as well.
    const DataTypeMember* d3k = CurveFormatDefinition(CurveFormatId::D3K16uC16u);
    const struct
    {
        const char* what;
        DefinitionCopy definition;
        std::int32_t format;
    } cases[] = {
        {"a copy", DefinitionCopy(d3k), CurveFormatId::D3K16uC16u},
        {"the D9I3 header name", DefinitionCopy(d3k, "CurveDataHeader_D3K16uC16u", "CurveDataHeader_D9I3K16uC16u"),
         CurveFormatId::D9I3K16uC16u},
        {"the D3I1 header name", DefinitionCopy(d3k, "CurveDataHeader_D3K16uC16u", "CurveDataHeader_D3I1K16uC16u"),
         CurveFormatId::D3I1K16uC16u},
        {"8-bit words", DefinitionCopy(d3k, "CurveDataHeader_D3K16uC16u", "CurveDataHeader_D3K8uC8u", UInt8Type),
         CurveFormatId::D3K8uC8u},
        {"a renamed member", DefinitionCopy(d3k, "ControlScales", "ControlScale"), -1},
    };
    for (const auto& row : cases)
    {
        EXPECT_EQ(CurveFindFormatFromDefinition(row.definition.members.data()), row.format) << row.what;
        // Zero is none of the expected results, so a call that wrote nothing would fail the check
        // below.
        std::uint8_t recorded = 0;
        CurveRecordFormat(row.definition.members.data(), &recorded);
        // An unidentified definition is recorded as 255, which lies outside the table's range of 0
        // to 18.
        EXPECT_EQ(recorded, row.format < 0 ? 255 : row.format) << row.what;
    }
    EXPECT_EQ(CurveFindFormatFromDefinition(nullptr), -1);

    RawCurve curve(CurveFormatId::D9I3K8uC8u);
    EXPECT_EQ(CurveFindFormatFromCurve(curve.Curve()), CurveFormatId::D9I3K8uC8u);
}

TEST(CurveFormatTable, FormatIsValidChecksTheFormatByteAndOnRequestTheDefinition)
{
    RawCurve identity(CurveFormatId::DaIdentity);
    // The Format byte still says DaIdentity while the definition belongs to D3Constant32f, so the
    // result depends on whether the definition is checked too.
    RawCurve mismatched(CurveFormatId::DaIdentity);
    mismatched.Definition(CurveFormatDefinition(CurveFormatId::D3Constant32f));
    RawCurve outside(CurveFormatId::DaIdentity);
    // CurveFormatCount is 19, the first value past the last row.
    outside.Field<std::uint8_t>(CurveFormatByteOffset, CurveFormatCount);
    curve2 empty;
    const struct
    {
        const char* what;
        const curve2& curve;
        bool valid;
        bool validWithDefinition;
    } cases[] = {
        {"matching", identity.Curve(), true, true},
        {"another format's definition", mismatched.Curve(), true, false},
        {"Format byte 19", outside.Curve(), false, false},
        {"no data", empty, false, false},
    };
    for (const auto& row : cases)
    {
        EXPECT_EQ(CurveFormatIsValid(row.curve, false), row.valid) << row.what;
        EXPECT_EQ(CurveFormatIsValid(row.curve, true), row.validWithDefinition) << row.what;
    }
}
