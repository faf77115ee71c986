/*
 * Checks that adding an offset to the pointers in a tree image reaches each slot exactly once. The
 * tests assemble records inside a TreeBuilder image, run RebaseTreePointers or its string-mapping
 * variant over it, and read the raw pointer words back. The image itself stays where it is, so
 * after a non-zero offset its pointers lead nowhere until the opposite offset is applied. That is
 * why addresses are noted before a call and slots are found by their byte offset from the root.
 */
#include "modelfile/conversion/TreeRebasing.h"
#include "modelfile/types/UnalignedAccess.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace modelfile;

namespace
{
// Members are packed without padding, so the offsets used below are sums of this size and of
// 4-byte counts and integers.
constexpr std::size_t RebasedPointerSize = sizeof(void*);
// Far from anything, so that a pointer moved by it cannot land in the image by chance.
constexpr std::intptr_t Distance = std::intptr_t{1} << 40;

// With 8-byte pointers a leaf takes 4 + 8 = 12 bytes and its label lies at offset 4. The empty
// entry ends the member list.
const DataTypeMember LeafType[] = {{Int32Member, "Value"}, {StringMember, "Label"}, {}};

// A built-in root over an image holding records of every pointer kind, a record reached twice, a cycle,
// and a variant whose type (a definition with a reference of its own) lies in the image.
struct ImageTree
{
    // With 8-byte pointers the members start at 0, 8, 16, 24, 36 and 48, an array member being a
    // 4-byte count followed by a pointer. The tests use these offsets directly, so reordering the
    // members means changing them as well.
    DataTypeMember rootType[7] = {{StringMember, "Name"},
                                  {ReferenceMember, "First", LeafType},
                                  {ReferenceMember, "Again", LeafType},
                                  {ReferenceToArrayMember, "Leaves", LeafType},
                                  {ArrayOfReferencesMember, "Roots"},
                                  {VariantReferenceMember, "Extra"},
                                  {}};
    TreeBuilder tree{4096};
    unsigned char* root;
    DataTypeMember* extraType;

    ImageTree()
    {
        // Roots holds records of the root's own type, which makes the type recursive. The link is
        // set before the type is handed to the builder.
        rootType[4].SetReferenceType(rootType);
        root = tree.Add(rootType);
        unsigned char* leaf = tree.Add(LeafType);
        unsigned char* leaves = tree.AddArray(LeafType, 2);
        tree.SetString(root, rootType, "Name", "root");
        tree.SetReference(root, rootType, "First", leaf);
        // First and Again share one leaf, so a walk that forgot which records it had visited would
        // move the leaf's label twice.
        tree.SetReference(root, rootType, "Again", leaf);
        tree.SetString(leaf, LeafType, "Label", "leaf");
        // 12 is the size of one leaf, so this labels the second element; the first is left without
        // a label.
        tree.SetString(leaves + 12, LeafType, "Label", "second");
        tree.SetArray(root, rootType, "Leaves", leaves, 2);
        // The first entry leads back to the root and closes the cycle.
        tree.SetReferenceArray(root, rootType, "Roots", {root, nullptr});
        const DataTypeMember extra[] = {{Real32Member, "Weight"}, {ReferenceMember, "Leaf", LeafType}, {}};
        extraType = tree.AddDefinition(extra);
        // Points the definition's reference at a copy of LeafType inside the image, so that the
        // type graph, too, has a pointer to move and a target to follow.
        extraType[1].SetReferenceType(tree.AddDefinition(LeafType));
        // Twelve bytes laid out like the extra type: Weight at 0 and the Leaf pointer at 4, hence
        // the unaligned store. It is the shared leaf again, now reached by a third path.
        unsigned char* extraObject = tree.AddBytes(std::vector<unsigned char>(4 + RebasedPointerSize).data(), 4 + RebasedPointerSize);
        StoreUnaligned(extraObject + 4, leaf);
        tree.SetVariant(root, rootType, "Extra", extraType, extraObject);
    }

    // Returns a copy, so the old contents survive later changes to the image.
    std::vector<unsigned char> Bytes() { return {tree.Image(), tree.Image() + tree.ImageSize()}; }
    bool Rebase(std::intptr_t offset, bool strings)
    {
        return RebaseTreePointers(rootType, root, offset, strings, tree.Image(), tree.ImageSize());
    }
};

std::uintptr_t Word(const unsigned char* at)
{
    return LoadUnaligned<std::uintptr_t>(at);
}
} // namespace

TEST(TreeRebasing, RebasingForthAndBackRestoresEveryPointer)
{
    ImageTree image;
    const std::vector<unsigned char> before = image.Bytes();
    // Noted as numbers because the slots are overwritten in place. Offset 8 is First; 3 * 8 + 24 =
    // 48 skips three pointers and two 12-byte array members to reach Extra.
    const std::uintptr_t first = Word(image.root + RebasedPointerSize);
    const std::uintptr_t variantType = Word(image.root + 3 * RebasedPointerSize + 24);
    const auto typeName = reinterpret_cast<std::uintptr_t>(image.extraType[0].Name());
    const auto typeReference = reinterpret_cast<std::uintptr_t>(image.extraType[1].ReferenceType());

    ASSERT_TRUE(image.Rebase(Distance, true));
    // The old value comes from the same slot in the copy, found by its distance from the image
    // start.
    EXPECT_EQ(Word(image.root), Word(before.data() + (image.root - image.tree.Image())) + Distance);
    EXPECT_EQ(Word(image.root + RebasedPointerSize), first + Distance);
    // The record reached twice, the cycle through the pointer array and the variant's object, its type,
    // the type's names and references: each moved exactly once.
    EXPECT_EQ(Word(image.root + 2 * RebasedPointerSize), first + Distance);
    EXPECT_EQ(Word(image.root + 3 * RebasedPointerSize + 24), variantType + Distance);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(image.extraType[0].Name()), typeName + Distance);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(image.extraType[1].ReferenceType()), typeReference + Distance);

    // On the way out the stored pointers are valid before the offset is added; on the way back
    // they become valid only after it. Restoring every byte needs the walk to cope with both.
    ASSERT_TRUE(image.Rebase(-Distance, true));
    EXPECT_EQ(image.Bytes(), before);
}

TEST(TreeRebasing, StringsMoveOnlyWhenAskedOrAsTheCallbackSays)
{
    ImageTree image;
    const char* name = LoadUnaligned<const char*>(image.root);
    ASSERT_TRUE(image.Rebase(Distance, false));
    EXPECT_EQ(LoadUnaligned<const char*>(image.root), name);
    // Undoes the shift, because the next call uses offset 0 and can only follow pointers that
    // already lead into the image.
    ASSERT_TRUE(image.Rebase(-Distance, false));

    static const char* const Replacement = "replaced";
    std::vector<std::string> seen;
    // The lambda captures nothing, so the list travels through userData. A string slot may be
    // null, which std::string cannot be built from.
    const RebaseStringCallback rename = [](void* userData, const char* old) -> const char* {
        static_cast<std::vector<std::string>*>(userData)->push_back(old != nullptr ? old : "(null)");
        return Replacement;
    };
    // Offset 0 leaves the record pointers as they are, so only the string slots change.
    ASSERT_TRUE(RebaseTreePointersMappingStrings(image.rootType, image.root, 0, rename, &seen, image.tree.Image(),
                                                 image.tree.ImageSize()));
    EXPECT_STREQ(LoadUnaligned<const char*>(image.root), Replacement);
    EXPECT_STREQ(image.extraType[0].Name(), Replacement);
    // Root name, the two leaves' labels (one null) and the leaf reached through the array, then the
    // definition's names: each string slot once.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "leaf"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Weight"), 1);
}

TEST(TreeRebasing, PointersLeadingOutOfTheImageAreNotFollowed)
{
    ImageTree image;
    // An array claiming more leaves than the image holds, and a reference to a record outside it.
    StoreUnaligned(image.root + 3 * RebasedPointerSize, std::int32_t{1000});
    std::vector<unsigned char> outside(64, 0xCD);
    StoreUnaligned(image.root + RebasedPointerSize, outside.data());
    ASSERT_TRUE(image.Rebase(Distance, true));
    EXPECT_EQ(outside, std::vector<unsigned char>(64, 0xCD));
    // The slot itself still moves, although its target is not entered.
    EXPECT_EQ(Word(image.root + RebasedPointerSize), reinterpret_cast<std::uintptr_t>(outside.data()) + Distance);

    CapturedRuntimeLog log;
    EXPECT_FALSE(RebaseTreePointers(nullptr, image.root, 0, true, image.tree.Image(), image.tree.ImageSize()));
    EXPECT_EQ(log.Messages().size(), 1u);
}

// A record reached both as an array element and through a reference, and arrays reached first with
// fewer elements than later: every pointer in them moves exactly once.
TEST(TreeRebasing, EachRecordAndEveryArrayEntryMovesOnce)
{
    // Picked comes before Leaves, so the second leaf is visited alone first and the array must not
    // move it again. FirstOfMore covers one element of the block of which More covers two:
    // remembering only the block's address would skip the second, remembering nothing would move
    // the first twice.
    const DataTypeMember rootType[] = {{ReferenceMember, "Picked", LeafType},
                                       {ReferenceToArrayMember, "Leaves", LeafType},
                                       {ReferenceToArrayMember, "FirstOfMore", LeafType},
                                       {ReferenceToArrayMember, "More", LeafType},
                                       {ArrayOfReferencesMember, "FirstRef", LeafType},
                                       {ArrayOfReferencesMember, "Refs", LeafType},
                                       {}};
    TreeBuilder tree(4096);
    unsigned char* root = tree.Add(rootType);
    unsigned char* leaves = tree.AddArray(LeafType, 2);
    unsigned char* more = tree.AddArray(LeafType, 2);
    unsigned char* single = tree.Add(LeafType);
    unsigned char* only = tree.Add(LeafType);
    const std::size_t stride = 4 + RebasedPointerSize;
    std::vector<unsigned char*> labelled = {leaves, leaves + stride, more, more + stride, single, only};
    for (unsigned char* leaf : labelled)
        tree.SetString(leaf, LeafType, "Label", "leaf");
    tree.SetReference(root, rootType, "Picked", leaves + stride);
    tree.SetArray(root, rootType, "Leaves", leaves, 2);
    tree.SetArray(root, rootType, "FirstOfMore", more, 1);
    tree.SetArray(root, rootType, "More", more, 2);
    tree.SetReferenceArray(root, rootType, "Refs", {single, only});
    unsigned char* firstRef = tree.MemberAddress(root, rootType, "FirstRef");
    unsigned char* refs = tree.MemberAddress(root, rootType, "Refs");
    // Filled by hand to share the pointer block of Refs, so that the block is met first with one
    // entry and then with two.
    StoreUnaligned(firstRef, std::int32_t{1});
    StoreUnaligned(firstRef + 4, LoadUnaligned<void*>(refs + 4));
    // Read before rebasing, since the slot in Refs will move away while the block stays in place.
    auto* pointers = LoadUnaligned<unsigned char*>(refs + 4);

    std::vector<std::uintptr_t> labels;
    for (unsigned char* leaf : labelled)
        labels.push_back(Word(leaf + 4));
    const std::uintptr_t secondRef = Word(pointers + RebasedPointerSize);
    ASSERT_TRUE(RebaseTreePointers(rootType, root, Distance, true, tree.Image(), tree.ImageSize()));
    // A second visit would show up here as a shift of 2 * Distance.
    for (std::size_t index = 0; index < labelled.size(); ++index)
        EXPECT_EQ(Word(labelled[index] + 4), labels[index] + Distance) << "leaf " << index;
    // This entry lies beyond FirstRef's count of 1, so it moves only if the larger count of Refs
    // is honoured.
    EXPECT_EQ(Word(pointers + RebasedPointerSize), secondRef + Distance);
}
