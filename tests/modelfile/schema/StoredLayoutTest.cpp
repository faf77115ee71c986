// The record layouts that files written for 32-bit pointers store, as the model-file writer's tree
// builder lays them out from the built-in definitions.
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/UnalignedAccess.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace modelfile;

namespace
{
bool HasFixup(const TreeBuilder& tree, std::size_t slot, std::size_t target)
{
    const auto& fixups = tree.Fixups();
    return std::any_of(fixups.begin(), fixups.end(),
                       [&](const TreeBuilder::Fixup& fixup) { return fixup.slot == slot && fixup.target == target; });
}
} // namespace

TEST(StoredLayout, ThirtyTwoBitImagesHoldOffsetsWithFixupsAndPackedRecords)
{
    TreeBuilder tree(4096, PointerWidth32);
    unsigned char* root = tree.Add(FileInfoType);
    unsigned char* skeleton = tree.Add(SkeletonType);
    unsigned char* bones = tree.AddArray(BoneType, 2);
    EXPECT_EQ(skeleton - root, 92);
    EXPECT_EQ(bones - skeleton, 24);
    tree.SetReferenceArray(root, FileInfoType, "Skeletons", {skeleton});
    tree.SetArray(skeleton, SkeletonType, "Bones", bones, 2);
    tree.SetInt32(bones + 152, BoneType, "ParentIndex", 0);
    tree.SetString(bones + 152, BoneType, "Name", "Hand");
    const DataTypeMember* storedBone = tree.AddDefinitionTree(BoneType);
    tree.SetVariant(root, FileInfoType, "ExtendedData", storedBone, bones);

    const auto offset = [&](const unsigned char* at) { return static_cast<std::size_t>(at - tree.Image()); };
    // Skeletons: count at 28, then the pointer array's offset at 32; the array holds the skeleton's offset.
    EXPECT_EQ(LoadUnaligned<std::int32_t>(root + 28), 1);
    const auto pointers = LoadUnaligned<std::uint32_t>(root + 32);
    EXPECT_TRUE(HasFixup(tree, offset(root + 32), pointers));
    EXPECT_EQ(LoadUnaligned<std::uint32_t>(tree.Image() + pointers), offset(skeleton));
    EXPECT_EQ(LoadUnaligned<std::uint32_t>(skeleton + 8), offset(bones));
    EXPECT_EQ(LoadUnaligned<std::int32_t>(bones + 152 + 4), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(tree.Image() + LoadUnaligned<std::uint32_t>(bones + 152)), "Hand");
    // The variant at 84: the stored definition's offset, then the object's.
    EXPECT_EQ(LoadUnaligned<std::uint32_t>(root + 84), offset(reinterpret_cast<const unsigned char*>(storedBone)));
    EXPECT_EQ(LoadUnaligned<std::uint32_t>(root + 88), offset(bones));
    // Stored definitions are 32-byte member records: kind, name, referenced type, array width, zeros.
    const auto* members = reinterpret_cast<const unsigned char*>(storedBone);
    EXPECT_EQ(LoadUnaligned<std::int32_t>(members + 3 * 32), Real32Member);
    EXPECT_STREQ(reinterpret_cast<const char*>(tree.Image() + LoadUnaligned<std::uint32_t>(members + 3 * 32 + 4)),
                 "InverseWorldTransform");
    EXPECT_EQ(LoadUnaligned<std::int32_t>(members + 3 * 32 + 12), 16);
    EXPECT_EQ(LoadUnaligned<std::int32_t>(members + 6 * 32), EndMember);

    // A 32-bit image cannot name anything outside itself.
    EXPECT_THROW(tree.SetReference(root, FileInfoType, "ArtToolInfo", &tree), std::invalid_argument);
}
