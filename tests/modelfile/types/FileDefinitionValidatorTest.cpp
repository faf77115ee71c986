/*
 * Checks that FileDefinitionValidator accepts only definitions whose records, names and referenced
 * types lie inside the given loaded ranges and whose inline records stay finite and affordable to
 * walk. Each test builds records in a DefinitionSection or a vector, hands their memory over as
 * FileDataRange entries, and then validates a root definition. Refusals are read back through a
 * CapturedRuntimeLog that must exist before the call. The later tests turn to the validator's own
 * table: allocation failure, storage supplied by the caller, and growth during a check.
 */
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/FileDefinitionValidator.h"
#include "modelfile/types/MemberSizes.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace modelfile;

namespace
{
// A stand-in for one loaded section: member names, then member records.
struct DefinitionSection
{
    // Names have to lie inside the loaded range as well, so the section carries its own; a string
    // literal would be refused as outside.
    char names[16] = "Name";
    // Untouched records are end members. A definition written at the front is therefore closed by
    // the next record left alone.
    DataTypeMember records[80];

    const char* Name() const { return names; }
    FileDataRange Range() const { return {this, sizeof(*this)}; }
};

// Levels of inline records, each refering to the next: levels - 1 definitions of one inline member, then
// one of an Int32.
void BuildInlineChain(DefinitionSection& section, int levels)
{
    // Each level takes two records, its member at 2 * level and an untouched end member after it.
    // With 33 levels the last member is record 64 and its end member 65, which still fits the 80
    // records.
    for (int level = 0; level + 1 < levels; ++level)
        section.records[2 * level] = {InlineMember, section.Name(), &section.records[2 * level + 2]};
    section.records[2 * (levels - 1)] = {Int32Member, section.Name()};
}

// Has static storage and is never listed as a range, so a reference to it leaves the loaded data
// although the definition itself is well formed.
const DataTypeMember OutsideDefinition[] = {{Int32Member, "Value"}, {}};
} // namespace

TEST(FileDefinitionValidator, AcceptsSoundDefinitionsWithCyclesThroughReferences)
{
    DefinitionSection section;
    // The node takes records 0 to 2 with its end member at 3, the joint 4 and 5 with its end
    // member at 6. The cycle from node to joint and back is allowed because the way back is a
    // reference, which does not embed the record.
    DataTypeMember* node = &section.records[0];
    DataTypeMember* joint = &section.records[4];
    node[0] = {StringMember, section.Name()};
    node[1] = {ReferenceToArrayMember, section.Name(), node};
    // An inline member may go without a name.
    node[2] = {InlineMember, nullptr, joint, 2};
    joint[0] = {TransformMember, section.Name()};
    joint[1] = {ReferenceMember, section.Name(), node};
    const FileDataRange ranges[] = {section.Range()};

    CapturedRuntimeLog log;
    FileDefinitionValidator validator(ranges);
    EXPECT_TRUE(validator.Validate(node));
    EXPECT_TRUE(validator.Validate(joint));
    EXPECT_TRUE(validator.Validate(nullptr));
    EXPECT_TRUE(log.Entries().empty());
    // On a 64-bit host: 8 for the string pointer, 12 for a count and a pointer, and two joints of
    // a 68-byte transform plus an 8-byte pointer, 172 in all.
    EXPECT_EQ(GetTotalObjectSize(node), 8 + 12 + 2 * (68 + 8));

    DefinitionSection deep;
    // Exactly the permitted nesting passes; the table of damaged definitions tries one level more.
    BuildInlineChain(deep, FileDefinitionValidator::MaximumInlineNesting);
    const FileDataRange deepRanges[] = {deep.Range()};
    EXPECT_TRUE(FileDefinitionValidator(deepRanges).Validate(deep.records));
}

TEST(FileDefinitionValidator, RefusesDamagedDefinitionsWithAMessage)
{
    // Passed as a second range in every case, so a name here does start inside the loaded data and
    // fails only because the range ends before a terminator.
    const char unterminated[3] = {'a', 'b', 'c'};
    const struct
    {
        const char* damage;
        std::function<void(DefinitionSection&)> build;
        // The cut end member leaves 16 + 44 + 10 = 70 bytes: the names, the first record and 10
        // bytes of the second. The first record must stay whole so that the refusal comes from the
        // end member.
        std::size_t rangeCut; // bytes cut from the end of the section
        const char* message;
    } cases[] = {
        {"no end member",
         [](DefinitionSection& s) {
             // All 80 records are filled, so the search for an end member arrives at the end of
             // the range.
             for (DataTypeMember& record : s.records)
                 record = {Int32Member, s.Name()};
         },
         0, "Data type definition runs outside the loaded data before its end member"},
        {"end member cut by the section end", [](DefinitionSection& s) { s.records[0] = {Int32Member, s.Name()}; },
         sizeof(DefinitionSection) - offsetof(DefinitionSection, records) - DataTypeMember::Size - 10,
         "Data type definition runs outside the loaded data before its end member"},
        {"referenced type outside", [](DefinitionSection& s) { s.records[0] = {ReferenceMember, s.Name(), OutsideDefinition}; }, 0,
         "Data type definition runs outside the loaded data before its end member"},
        {"unknown kind", [](DefinitionSection& s) { s.records[0] = {MemberKindCount, s.Name()}; }, 0,
         "Data type member has unknown kind 23"},
        {"name outside", [](DefinitionSection& s) { s.records[0] = {Int32Member, "Elsewhere"}; }, 0,
         "Data type member name lies outside the loaded data"},
        {"name without terminator", [&](DefinitionSection& s) { s.records[0] = {Int32Member, unterminated}; }, 0,
         "Data type member name lies outside the loaded data"},
        {"negative width", [](DefinitionSection& s) { s.records[0] = {Int32Member, s.Name(), nullptr, -1}; }, 0,
         "Data type member 'Name' (Int32Member) has array width -1"},
        {"pointer with a width", [](DefinitionSection& s) { s.records[0] = {StringMember, s.Name(), nullptr, 2}; }, 0,
         "Data type member 'Name' (StringMember) has array width 2"},
        {"inline without a type", [](DefinitionSection& s) { s.records[0] = {InlineMember, s.Name()}; }, 0,
         "Inline data type member 'Name' has no record type"},
        {"inline cycle",
         [](DefinitionSection& s) {
             // Two definitions that embed each other would have no finite size, unlike a cycle
             // through references.
             s.records[0] = {InlineMember, s.Name(), &s.records[2]};
             s.records[2] = {InlineMember, s.Name(), &s.records[0]};
         },
         0, "Inline data type members form a cycle"},
        {"nesting too deep",
         [](DefinitionSection& s) { BuildInlineChain(s, FileDefinitionValidator::MaximumInlineNesting + 1); }, 0,
         "Inline data types nest deeper than 32 levels"},
        {"record too large", [](DefinitionSection& s) { s.records[0] = {Int32Member, s.Name(), nullptr, 0x7FFFFFFF}; }, 0,
         "Data type record is larger than 2147483647 bytes"},
        {"walk too long",
         [](DefinitionSection& s) {
             // 524288 one-byte records are far below the size limit, so it is the step count that
             // refuses them. The next case shows why size alone is not enough: its inline record
             // is empty, so even 2147483647 elements add up to 0 bytes.
             s.records[0] = {InlineMember, s.Name(), &s.records[2], 1 << 19};
             s.records[2] = {UInt8Member, s.Name()};
         },
         0, "Walking one data type record takes more than 1048576 steps"},
        {"many elements of an empty record",
         [](DefinitionSection& s) { s.records[0] = {InlineMember, s.Name(), &s.records[2], 0x7FFFFFFF}; }, 0,
         "Walking one data type record takes more than 1048576 steps"},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.damage);
        DefinitionSection section;
        row.build(section);
        const FileDataRange ranges[] = {{&section, sizeof(section) - row.rangeCut}, {unterminated, sizeof(unterminated)}};
        CapturedRuntimeLog log;
        FileDefinitionValidator validator(ranges);
        EXPECT_FALSE(validator.Validate(section.records));
        // One damage gives one message; the callers further up the walk must not add their own.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].type, RuntimeLogType::Error);
        EXPECT_EQ(log.Entries()[0].message, row.message);

        EXPECT_FALSE(validator.Validate(OutsideDefinition + 1)); // a failed validator refuses everything
    }
}

TEST(FileDefinitionValidator, RefusesWhenItsTableCannotBeAllocated)
{
    // The root is just an end member, yet the check still needs its table, so even an empty
    // definition fails without memory.
    DefinitionSection section;
    const FileDataRange ranges[] = {section.Range()};
    RecordingAllocationHooks allocations;
    allocations.RefuseFrom(0);
    CapturedRuntimeLog log;
    EXPECT_FALSE(FileDefinitionValidator(ranges).Validate(section.records));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Out of memory while checking the data types of a file"});
}

// Handed memory of the caller's, the validator keeps what it checks there alone: as many definitions as
// a file may name pass, one more is refused, and nothing is written past that memory or taken elsewhere.
TEST(FileDefinitionValidator, ChecksInTheCallersStorageUpToTheMostDefinitionsAFileMayName)
{
    // 4096, as the expected message spells out.
    constexpr std::int32_t Most = FileDefinitionValidator::MaximumDefinitions;
    constexpr std::size_t GuardBytes = 64;
    constexpr unsigned char Guard = 0xA5;
    const char name[] = "Name";
    for (const std::int32_t definitions : {Most, Most + 1})
    {
        // Definition k: a reference to definition k + 1, then its end member; the last holds a number.
        std::vector<DataTypeMember> records(2 * static_cast<std::size_t>(definitions));
        // The chain links by reference, not inline, so its length is not held to the 32 levels of
        // inline nesting and the definition count is what is tested.
        for (std::size_t k = 0; k + 1 < static_cast<std::size_t>(definitions); ++k)
            records[2 * k] = {ReferenceMember, name, &records[2 * k + 2]};
        records[records.size() - 2] = {Int32Member, name};
        const FileDataRange ranges[] = {{records.data(), records.size() * sizeof(DataTypeMember)}, {name, sizeof(name)}};
        // The guard bytes follow directly after StorageSize() bytes, so a write past the promised
        // size changes one of them.
        std::vector<unsigned char> storage(FileDefinitionValidator::StorageSize() + GuardBytes, Guard);
        RecordingAllocationHooks allocations;
        // A request would fail, and the empty request list below shows that none was even tried.
        allocations.RefuseFrom(0);
        CapturedRuntimeLog log;
        FileDefinitionValidator validator(ranges, storage.data());
        EXPECT_EQ(validator.Validate(records.data()), definitions == Most) << definitions;
        EXPECT_EQ(log.Contains("The file names more than 4096 data types"), definitions != Most) << definitions;
        EXPECT_TRUE(allocations.Requests().empty()) << definitions;
        EXPECT_TRUE(std::all_of(storage.end() - GuardBytes, storage.end(), [](unsigned char b) { return b == Guard; }));
    }
}

// A definition whose members name more types than the validator's first table holds moves the table
// while it is checked; its member records still count as checked definitions afterwards.
TEST(FileDefinitionValidator, KeepsTheBytesOfADefinitionThatOutgrowsItsTable)
{
    // Every record is both a member of the root and the start of a definition. With the end member
    // at record 70, which is an empty definition itself, that makes 71 different starting
    // addresses.
    constexpr int MemberCount = 70;
    DefinitionSection section;
    // Member i refers to the definition that starts at member i + 1: each one a definition of its own.
    for (int i = 0; i < MemberCount; ++i)
        section.records[i] = {ReferenceMember, section.Name(), &section.records[i + 1]};
    const FileDataRange ranges[] = {section.Range()};
    FileDefinitionValidator validator(ranges);
    ASSERT_TRUE(validator.Validate(section.records));
    EXPECT_TRUE(validator.OverlapsDefinitions(&section.records[0], sizeof(DataTypeMember)));
    // Record 71 lies behind the shared end member at 70, so no definition reaches it even though
    // it is inside the loaded range.
    EXPECT_FALSE(validator.OverlapsDefinitions(&section.records[MemberCount + 1], sizeof(DataTypeMember)));
}
