/*
 * Runs FileTreeValidator over trees built in memory and checks what it accepts, refuses, logs and
 * allocates. Each test lays out an image with TreeBuilder, gives it as the only loaded range to a
 * FileDefinitionValidator and builds the tree validator on that. Section supplies a valid tree
 * that a test can damage in place, while the last two tests build shapes of their own. The log and
 * the allocation hooks work by scope, so where they are declared decides what they see.
 */
#include "modelfile/conversion/FileTreeValidator.h"
#include "modelfile/types/FileDefinitionValidator.h"
#include "modelfile/types/UnalignedAccess.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

using namespace modelfile;

namespace
{
constexpr std::size_t ValidatedPointerSize = sizeof(void*);

// A section holding a root with a text, an array of records, a self-reference and a variant, all of
// whose definitions lie in the section too.
struct Section
{
    TreeBuilder tree{2048};
    DataTypeMember* itemType;
    DataTypeMember* rootType;
    // With 8-byte pointers the root's packed members are Name at 0, the count of Items at 8 and
    // its pointer at 12, Self at 20, and Extra's definition at 28 with its record at 36, 44 bytes
    // in all. The tests below write to these offsets directly.
    unsigned char* root;
    unsigned char* items;

    Section()
    {
        const DataTypeMember item[] = {{Int32Member, "Id"}, {StringMember, "Label"}, {}};
        itemType = tree.AddDefinition(item);
        const DataTypeMember rootMembers[] = {{StringMember, "Name"}, {ReferenceToArrayMember, "Items"},
                                              {ReferenceMember, "Self"}, {VariantReferenceMember, "Extra"}, {}};
        rootType = tree.AddDefinition(rootMembers);
        // Reference types are set only once the definitions have their place in the image, because
        // Self refers to the very definition that contains it.
        rootType[1].SetReferenceType(itemType);
        rootType[2].SetReferenceType(rootType);
        root = tree.Add(rootType);
        items = tree.AddArray(itemType, 3);
        tree.SetString(root, rootType, "Name", "root");
        tree.SetArray(root, rootType, "Items", items, 3);
        tree.SetReference(root, rootType, "Self", root);
        // An item takes 12 bytes, a 4-byte Id and an 8-byte Label pointer, so this is the second
        // item. The validator therefore reaches one record by two ways, through Items and through
        // Extra.
        tree.SetVariant(root, rootType, "Extra", itemType, items + 12);
        tree.SetString(items + 12, itemType, "Label", "middle");
    }

    bool Validate()
    {
        // The image is the whole of the loaded data, so a pointer to anywhere else counts as
        // outside. The range is read anew on each call.
        const FileDataRange ranges[] = {{tree.Image(), tree.ImageSize()}};
        FileDefinitionValidator definitions(ranges);
        FileTreeValidator validator(definitions);
        return validator.Validate(rootType, root);
    }
};
} // namespace

TEST(FileTreeValidator, AcceptsATreeInsideItsSectionAndRefusesEveryWayOut)
{
    {
        Section section;
        CapturedRuntimeLog log;
        // The undamaged tree must pass without a message, self-reference and shared record
        // included; otherwise the refusals below would prove nothing about the damage.
        EXPECT_TRUE(section.Validate());
        EXPECT_TRUE(log.Entries().empty());
    }
    // Each row spoils one aspect of a valid section and names the message that must follow. The
    // reference row points Self 4 bytes before the end of the image: it starts inside, but the
    // 44-byte root record it stands for would run past the end.
    const struct
    {
        const char* damage;
        std::function<void(Section&)> apply;
        const char* message;
    } cases[] = {
        {"array past the end", [](Section& s) { StoreUnaligned(s.root + ValidatedPointerSize, std::int32_t{1000}); },
         "File array lies outside the loaded data"},
        {"untyped array past the end",
         [](Section& s) {
             // Without an element type there are no element records to walk, yet the array's
             // extent must still be refused.
             s.rootType[1].SetReferenceType(nullptr);
             StoreUnaligned(s.root + ValidatedPointerSize, std::int32_t{100000});
         },
         "File array lies outside the loaded data"},
        {"negative count", [](Section& s) { StoreUnaligned(s.root + ValidatedPointerSize, std::int32_t{-1}); },
         "File array has a negative count"},
        {"count without elements",
         [](Section& s) {
             // The largest 32-bit count goes with a null element pointer, so the missing elements
             // have to be noticed in their own right.
             StoreUnaligned(s.root + ValidatedPointerSize, std::int32_t{0x7FFFFFFF});
             StoreUnaligned(s.root + ValidatedPointerSize + 4, static_cast<unsigned char*>(nullptr));
         },
         "File array has a count but no elements"},
        {"reference out of the section",
         [](Section& s) { StoreUnaligned(s.root + ValidatedPointerSize + 12, s.tree.Image() + s.tree.ImageSize() - 4); },
         "File record lies outside the loaded data"},
        {"unterminated text",
         [](Section& s) {
             // The text begins inside the image, but its three bytes run up to the very end
             // without a terminator, so looking for one must stop at the boundary.
             unsigned char* end = s.tree.Image() + s.tree.ImageSize();
             std::memset(end - 3, 'x', 3);
             StoreUnaligned(s.root, end - 3);
         },
         "File text lies outside the loaded data"},
        {"variant type out of the section",
         [](Section& s) { StoreUnaligned(s.root + 2 * ValidatedPointerSize + 12, s.tree.Image() + s.tree.ImageSize()); },
         "outside the loaded data"},
    };
    for (const auto& row : cases)
    {
        // Damage is written into the image itself, so each row needs a new section. The log starts
        // after the damage and hears only the validation.
        Section section;
        row.apply(section);
        CapturedRuntimeLog log;
        EXPECT_FALSE(section.Validate()) << row.damage;
        EXPECT_TRUE(log.Contains(row.message)) << row.damage;
    }
}

// A caller that installs its own allocation pair serves all the memory the check keeps, and gets it all
// back; a check whose memory is refused at any request fails and says why, taking none elsewhere.
TEST(FileTreeValidator, TakesItsMemoryFromTheRuntimesAllocationPair)
{
    Section section;
    const FileDataRange ranges[] = {{section.tree.Image(), section.tree.ImageSize()}};
    FileDefinitionValidator definitions(ranges);
    // Done before the recording hooks are installed, so memory taken by this check is neither
    // counted nor refused below.
    ASSERT_TRUE(definitions.Validate(section.rootType));
    std::size_t requests = 0;
    {
        RecordingAllocationHooks allocations;
        {
            // The inner scope destroys the validator before the live blocks are counted again: it
            // may hold memory while it exists, but must leave none behind.
            FileTreeValidator validator(definitions);
            EXPECT_TRUE(validator.Validate(section.rootType, section.root));
            EXPECT_GT(allocations.LiveBlocks(), 0);
        }
        EXPECT_EQ(allocations.LiveBlocks(), 0);
        // The number of requests in a successful run sets how many failure points the loop below
        // tries. With 3 requests it would start refusing at 0, 1 and 2.
        requests = allocations.Requests().size();
    }
    for (std::size_t refused = 0; refused < requests; ++refused)
    {
        RecordingAllocationHooks allocations;
        allocations.RefuseFrom(refused);
        CapturedRuntimeLog log;
        {
            FileTreeValidator validator(definitions);
            EXPECT_FALSE(validator.Validate(section.rootType, section.root)) << refused;
        }
        EXPECT_TRUE(log.Contains("Out of memory while checking file records")) << refused;
        // Blocks granted before the refusal must be returned as well, so a check that fails
        // halfway leaves nothing behind.
        EXPECT_EQ(allocations.LiveBlocks(), 0) << refused;
    }
}

// Writing over bytes of the tree is safe only where every record that covers them holds plain values
// there: else a write would change a pointer, a count or a definition that the checks passed.
TEST(FileTreeValidator, TellsWhetherBytesHoldOnlyPlainValues)
{
    Section section;
    // These bytes belong to the image, but no pointer in the tree leads to them. They are added
    // before the range is formed, so that the range's size takes them in.
    unsigned char* loose = section.tree.AddBytes("12345678", 8);
    const FileDataRange ranges[] = {{section.tree.Image(), section.tree.ImageSize()}};
    FileDefinitionValidator definitions(ranges);
    FileTreeValidator validator(definitions);
    // The questions below go to this same validator and rest on the records it met while walking
    // the tree, so the walk has to succeed first.
    ASSERT_TRUE(validator.Validate(section.rootType, section.root));
    constexpr std::size_t ItemSize = 4 + ValidatedPointerSize;
    // Reads the Label pointer of the second item, at 12 + 4 = 16 bytes from the start of the
    // array, to get at the text "middle".
    const char* middle = LoadUnaligned<const char*>(section.items + ItemSize + 4);
    // One byte of something other than a plain value is enough for a refusal: 4 bytes from the
    // start of an item cover just its Id, while 5 also touch the first byte of the Label pointer.
    // Texts and definitions are refused too, though they lie outside the records.
    const struct
    {
        const char* bytes;
        const void* begin;
        std::size_t size;
        bool plain;
    } cases[] = {
        {"the first item's Id", section.items, 4, true},
        {"the Id of the item that is also the variant's record", section.items + ItemSize, 4, true},
        {"bytes nothing holds", loose, 8, true},
        {"an Id and the label pointer after it", section.items + ItemSize, 5, false},
        {"the root's array count", section.root + ValidatedPointerSize, 4, false},
        {"the root's variant type", section.root + 2 * ValidatedPointerSize + 12, 1, false},
        {"a label's text", middle + 2, 1, false},
        {"a member record of a definition", section.itemType + 1, 1, false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(validator.HoldsOnlyPlainValues(row.begin, row.size), row.plain) << row.bytes;
}

// Definitions that nest empty records double the steps of a size computation with each level while their
// records take no bytes: an array of such records would make conversion's lookups run far longer than
// the file's size warrants, so the work they cause is bounded by the loaded data.
TEST(FileTreeValidator, WorkOfRecordsIsBoundedByTheLoadedData)
{
    // Ten levels of doubling reach the empty definition 2^10 = 1024 times for each record. That
    // makes 8192 visits for 8 records and 409600 for 400, while the image grows by only 392 bytes
    // between the two.
    for (const std::int32_t count : {8, 400})
    {
        TreeBuilder tree{4096};
        const DataTypeMember empty[] = {{}};
        DataTypeMember* level = tree.AddDefinition(empty);
        for (int depth = 0; depth < 10; ++depth)
        {
            const DataTypeMember pair[] = {{InlineMember, "A"}, {InlineMember, "B"}, {}};
            DataTypeMember* next = tree.AddDefinition(pair);
            // Both members share the level below, so the definitions grow by one small table per
            // level while the paths through them double.
            next[0].SetReferenceType(level);
            next[1].SetReferenceType(level);
            level = next;
        }
        const DataTypeMember rootMembers[] = {{ReferenceToArrayMember, "Items"}, {}};
        DataTypeMember* rootType = tree.AddDefinition(rootMembers);
        rootType[0].SetReferenceType(level);
        unsigned char* root = tree.Add(rootType);
        const std::vector<unsigned char> storage(static_cast<std::size_t>(count), 0);
        // The array gets real bytes inside the image, one for each record although a record needs
        // none, so a refusal comes from the work and not from the bounds.
        tree.SetArray(root, rootType, "Items", tree.AddBytes(storage.data(), storage.size()), count);

        const FileDataRange ranges[] = {{tree.Image(), tree.ImageSize()}};
        FileDefinitionValidator definitions(ranges);
        FileTreeValidator validator(definitions);
        CapturedRuntimeLog log;
        EXPECT_EQ(validator.Validate(rootType, root), count == 8) << count;
        EXPECT_EQ(log.Contains("File records take more work to convert than the loaded data allows"), count != 8) << count;
    }
}

// Elements whose records hold only arrays without an element type (an older curve's knots, say) are
// still walked: conversion follows those arrays, so a wild count or pointer in them must be refused.
TEST(FileTreeValidator, ChecksUntypedArraysInsideArrayElements)
{
    // Four is the true number of knots stored below. The other count claims far more than the
    // image holds, while the pointer stays valid in both rounds.
    for (const std::int32_t knotCount : {4, 100000})
    {
        TreeBuilder tree{1024};
        // Knots is left without a reference type on purpose. The curve has no text or typed
        // reference either, so this array is the only thing in it that can lead out of the data.
        const DataTypeMember curve[] = {{Int32Member, "Degree"}, {ReferenceToArrayMember, "Knots"}, {}};
        const DataTypeMember* curveType = tree.AddDefinition(curve);
        const DataTypeMember rootMembers[] = {{ReferenceToArrayMember, "Curves"}, {}};
        DataTypeMember* rootType = tree.AddDefinition(rootMembers);
        rootType[0].SetReferenceType(curveType);
        unsigned char* root = tree.Add(rootType);
        unsigned char* curves = tree.AddArray(curveType, 1);
        tree.SetArray(root, rootType, "Curves", curves, 1);
        tree.SetArray(curves, curveType, "Knots", tree.AddValues({0.0f, 1.0f, 2.0f, 3.0f}), knotCount);

        const FileDataRange ranges[] = {{tree.Image(), tree.ImageSize()}};
        FileDefinitionValidator definitions(ranges);
        FileTreeValidator validator(definitions);
        CapturedRuntimeLog log;
        EXPECT_EQ(validator.Validate(rootType, root), knotCount == 4) << knotCount;
        EXPECT_EQ(log.Contains("File array lies outside the loaded data"), knotCount != 4) << knotCount;
    }
}
