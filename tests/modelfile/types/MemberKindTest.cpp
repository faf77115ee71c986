/*
 * Pins down the constant facts about member kinds: names, C type names, sizes for both pointer
 * widths and marshalling units, then the layout of the member records and the text written for a
 * member's C type. The kinds are checked row by row against a table, and a captured log separates
 * lookups that answer quietly from those that report a failed parameter check. The last test
 * follows a cursor and a remaining count through successive appends into a small buffer.
 */
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/MemberCType.h"
#include "modelfile/types/MemberKind.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <string>

using namespace modelfile;

TEST(MemberKind, TableOfSizesNamesCTypesAndMarshallingUnits)
{
    const struct
    {
        std::int32_t kind;
        const char* name;
        // Sizes are packed, without padding. A count and a pointer take 4 + 4 = 8 or 4 + 8 = 12
        // bytes; a variant array adds a second pointer and takes 12 or 20.
        std::int32_t size32;
        std::int32_t size64;
        // Not the same as the size: a transform has 68 bytes but unit 4, and a plain reference has
        // unit 0 although it takes 4 or 8 bytes.
        std::int32_t unit;
        const char* cType;
    } cases[] = {
        {EndMember, "EndMember", 0, 0, 0, ""},
        {ReferenceMember, "ReferenceMember", 4, 8, 0, "void *"},
        {ReferenceToArrayMember, "ReferenceToArrayMember", 8, 12, 4, "void *"},
        {ArrayOfReferencesMember, "ArrayOfReferencesMember", 8, 12, 4, "void **"},
        {VariantReferenceMember, "VariantReferenceMember", 8, 16, 0, "void *"},
        {RemovedMember, "__REMOVED", 0, 0, 0, "unsupported"},
        {ReferenceToVariantArrayMember, "ReferenceToVariantArrayMember", 12, 20, 4, "void *"},
        {StringMember, "StringMember", 4, 8, 4, "char *"},
        {TransformMember, "TransformMember", 68, 68, 4, "gr2_transform"},
        {Real32Member, "Real32Member", 4, 4, 4, "gr2_real32"},
        {Int8Member, "Int8Member", 1, 1, 1, "gr2_int8"},
        {UInt8Member, "UInt8Member", 1, 1, 1, "gr2_uint8"},
        {BinormalInt8Member, "BinormalInt8Member", 1, 1, 1, "gr2_int8"},
        {NormalUInt8Member, "NormalUInt8Member", 1, 1, 1, "gr2_uint8"},
        {Int16Member, "Int16Member", 2, 2, 2, "gr2_int16"},
        {UInt16Member, "UInt16Member", 2, 2, 2, "gr2_uint16"},
        {BinormalInt16Member, "BinormalInt16Member", 2, 2, 2, "gr2_int16"},
        {NormalUInt16Member, "NormalUInt16Member", 2, 2, 2, "gr2_uint16"},
        {Int32Member, "Int32Member", 4, 4, 4, "gr2_int32"},
        {UInt32Member, "UInt32Member", 4, 4, 4, "gr2_uint32"},
        {Real16Member, "Real16Member", 2, 2, 2, "gr2_real16"},
        {EmptyReferenceMember, "EmptyReferenceMember", 4, 8, 0, "void *"},
    };
    CapturedRuntimeLog log;
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(MemberKindName(row.kind), row.name);
        EXPECT_STREQ(MemberKindCTypeName(row.kind), row.cType);
        EXPECT_EQ(SizeOfMemberKind(row.kind, PointerWidth32), row.size32);
        EXPECT_EQ(SizeOfMemberKind(row.kind, PointerWidth64), row.size64);
        // A width other than 32 or 64 gives 0 for every kind, even for those without a pointer,
        // and does so without a message.
        EXPECT_EQ(SizeOfMemberKind(row.kind, 16), 0);
        EXPECT_EQ(MemberKindMarshallingUnit(row.kind), row.unit);
    }
    EXPECT_TRUE(log.Entries().empty());
    // The sizes of host records in these tests rely on this, so they hold only on a 64-bit host.
    EXPECT_EQ(HostPointerWidth, PointerWidth64);
}

TEST(MemberKind, InlineAndUnknownKindsHaveNoSizeOfTheirOwn)
{
    CapturedRuntimeLog log;
    // An inline member is as large as the record it refers to, which the kind alone does not tell.
    // Asking is reported, unlike the quiet 0 of EndMember.
    EXPECT_EQ(SizeOfMemberKind(InlineMember, PointerWidth32), 0);
    EXPECT_EQ(SizeOfMemberKind(MemberKindCount, PointerWidth64), 0);
    EXPECT_EQ(log.Messages(), std::vector<std::string>(2, "Parameter check failed. (Verbose logging disabled)"));
    EXPECT_STREQ(MemberKindName(InlineMember), "InlineMember");
    // A known kind without a C type gives an empty string; only numbers outside the range of kinds
    // give null.
    EXPECT_STREQ(MemberKindCTypeName(InlineMember), "");
    EXPECT_EQ(MemberKindName(-1), nullptr);
    EXPECT_EQ(MemberKindCTypeName(MemberKindCount), nullptr);
}

TEST(MemberKind, MemberRecordsAre32And44BytesAndKeepTheirFields)
{
    EXPECT_EQ(MemberRecordSize(PointerWidth32), 32);
    EXPECT_EQ(MemberRecordSize(PointerWidth64), 44);
    EXPECT_EQ(MemberRecordSize(16), 0);
    constexpr MemberRecordLayout narrow = MemberRecordLayoutFor(PointerWidth32);
    constexpr MemberRecordLayout wide = MemberRecordLayoutFor(PointerWidth64);
    EXPECT_EQ(narrow.referenceTypeOffset, 8);
    EXPECT_EQ(narrow.arrayWidthOffset, 12);
    // The fields follow each other directly: kind at 0, name at 4, referenced type at 4 + 8 = 12,
    // array width at 12 + 8 = 20.
    EXPECT_EQ(wide.nameOffset, 4); // 4 modulo 8: pointer fields are unaligned in packed records
    EXPECT_EQ(wide.referenceTypeOffset, 12);
    EXPECT_EQ(wide.arrayWidthOffset, 20);

    DataTypeMember records[3] = {{Real32Member, "Position", nullptr, 3}, {InlineMember, "Child"}, {}};
    records[1].SetReferenceType(records);
    EXPECT_EQ(records[0].Type(), Real32Member);
    EXPECT_STREQ(records[0].Name(), "Position");
    EXPECT_EQ(records[0].ArrayWidth(), 3);
    EXPECT_EQ(records[1].ReferenceType(), records);
    EXPECT_EQ(records[0].Next(), &records[1]);
    EXPECT_TRUE(records[2].IsEnd());
    EXPECT_EQ(records[2].Name(), nullptr);
}

TEST(MemberCType, AppendsWithinTheRemainingSpace)
{
    const DataTypeMember vector3[] = {{Real32Member, "V", nullptr, 3}, {}};
    const struct
    {
        DataTypeMember member;
        // The text can depend on more than the kind. An inline member gives its own name, and a
        // typed reference becomes "struct *" where the table of kinds has "void *"; an array of
        // references stays "void **" even with a type.
        const char* text;
    } cases[] = {
        {{InlineMember, "vector3", vector3}, "vector3"},
        {{ReferenceMember, "Skeleton", vector3}, "struct *"},
        {{ArrayOfReferencesMember, "Meshes", vector3}, "void **"},
        {{Real16Member, "Weight"}, "gr2_real16"},
    };
    for (const auto& row : cases)
    {
        char text[32] = "";
        char* cursor = text;
        // Counts the terminator's byte too, but an append takes off only the characters, since the
        // next append overwrites the terminator.
        std::int32_t remaining = sizeof(text);
        AppendMemberCType(row.member, cursor, remaining);
        EXPECT_STREQ(text, row.text);
        EXPECT_EQ(cursor, text + std::string(row.text).size());
        EXPECT_EQ(remaining, static_cast<std::int32_t>(sizeof(text) - std::string(row.text).size()));
    }

    char text[8] = "#######";
    char* cursor = text;
    // Less than the 8 bytes of the buffer, so the bytes behind the allowed 5 keep their '#' and
    // would show an overrun. Of "gr2_real32" four characters and the terminator fit.
    std::int32_t remaining = 5;
    const DataTypeMember real{Real32Member, "X"};
    AppendMemberCType(real, cursor, remaining);
    EXPECT_STREQ(text, "gr2_");
    EXPECT_EQ(cursor, text + 4);
    EXPECT_EQ(remaining, 1);
    AppendMemberCType(real, cursor, remaining); // only the terminator fits
    EXPECT_EQ(cursor, text + 4);
    EXPECT_EQ(remaining, 1);
    remaining = 0;
    // Replaces the terminator, so that writing even an empty string with no space left would be
    // noticed.
    text[4] = '#';
    AppendMemberCType(real, cursor, remaining); // no space: nothing is written
    EXPECT_EQ(text[4], '#');
    EXPECT_EQ(text[5], '#');
}
