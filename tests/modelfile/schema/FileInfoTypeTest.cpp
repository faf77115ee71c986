/*
 * Checks the member tables that describe the records of a model file, then the conversion of a
 * stored tree to those tables. Record sizes and member order come first, because the byte offsets
 * read in the last test follow from them. That test builds a tree in a different layout, converts
 * it to FileInfoType and reads the result directly from memory.
 */
#include "modelfile/conversion/TreeConversion.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/schema/CurveRecordType.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/UnalignedAccess.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace modelfile;

namespace
{
// "Name:kind[width]" for each member, for a compact comparison of whole definitions.
std::string Describe(const DataTypeMember* definition)
{
    std::string text;
    // The walk stops only at the end marker, so a definition must be closed by an empty member.
    for (const DataTypeMember* member = definition; !member->IsEnd(); member = member->Next())
    {
        text += std::string(text.empty() ? "" : " ") + member->Name() + ":" + std::to_string(member->Type());
        // A width is written only above 1: a single value reads "LODError:10", a matrix of 16
        // reads "InverseWorldTransform:10[16]".
        if (member->ArrayWidth() > 1)
            text += "[" + std::to_string(member->ArrayWidth()) + "]";
    }
    return text;
}
} // namespace

TEST(FileInfoType, RecordSizesFollowFromTheDefinitionsForBothPointerWidths)
{
    const struct
    {
        const DataTypeMember* type;
        std::int32_t size32;
        std::int32_t size64;
    } cases[] = {
        {FileInfoType, 92, 148}, {SkeletonType, 24, 40},   {BoneType, 152, 164},     {MeshType, 44, 76},
        {ModelType, 92, 112},    {TrackGroupType, 132, 164}, {AnimationType, 40, 56},
        {VectorTrackType, 20, 32}, {TransformTrackType, 32, 60},
    };
    for (const auto& row : cases)
    {
        // The records have no padding, so the two sizes differ by 4 bytes per pointer.
        // SkeletonType holds two 32-bit integers and four pointers, two of them in ExtendedData: 2
        // * 4 + 4 * 4 = 24 and 2 * 4 + 4 * 8 = 40.
        EXPECT_EQ(GetTotalObjectSize(row.type, PointerWidth32), row.size32) << Describe(row.type);
        EXPECT_EQ(GetTotalObjectSize(row.type, PointerWidth64), row.size64) << Describe(row.type);
    }
}

TEST(FileInfoType, TheRootAndItsRecordsListTheirMembersInOrder)
{
    EXPECT_EQ(Describe(FileInfoType),
              "ArtToolInfo:2 ExporterInfo:2 FromFileName:8 Textures:4 Materials:4 Skeletons:4 VertexDatas:4 "
              "TriTopologies:4 Meshes:4 Models:4 TrackGroups:4 Animations:4 ExtendedData:5");
    EXPECT_EQ(Describe(BoneType), "Name:8 ParentIndex:19 Transform:9 InverseWorldTransform:10[16] LODError:10 ExtendedData:5");
    EXPECT_EQ(Describe(TrackGroupType),
              "Name:8 VectorTracks:3 TransformTracks:3 TransformLODErrors:3 TextTracks:3 InitialPlacement:9 "
              "AccumulationFlags:19 LoopTranslation:10[3] PeriodicLoop:2 ExtendedData:5");
    EXPECT_EQ(Describe(TextureType),
              "FromFileName:8 TextureType:19 Width:19 Height:19 Encoding:19 SubFormat:19 Layout:1 Images:3 ExtendedData:5");
    EXPECT_EQ(Describe(TriTopologyType),
              "Groups:3 Indices:3 Indices16:3 VertexToVertexMap:3 VertexToTriangleMap:3 SideToNeighborMap:3 "
              "BonesForTriangle:3 TriangleToBoneIndices:3 TriAnnotationSets:3");
    // The indexes follow the order checked above: Skeletons is the sixth member of the root and
    // therefore number 5. Inserting a member before it would shift the number.
    EXPECT_EQ(FileInfoType[5].ReferenceType(), SkeletonType);
    EXPECT_EQ(SkeletonType[1].ReferenceType(), BoneType);
    EXPECT_EQ(MaterialMapType[1].ReferenceType(), MaterialType);
    EXPECT_EQ(AnimationType[4].ReferenceType(), TrackGroupType);
    // Every animated value is an inline curve record whose one variant names the curve format.
    for (const DataTypeMember* curve : {&VectorTrackType[3], &TransformTrackType[2], &TransformTrackType[3],
                                        &TransformTrackType[4]})
    {
        EXPECT_EQ(curve->Type(), InlineMember);
        EXPECT_EQ(curve->ReferenceType(), Curve2Type);
    }
    EXPECT_TRUE(IsCurveRecordTail(Curve2Type[0]));
}

TEST(FileInfoType, StoredRootsLackingMembersReadZeroAndExtraMembersAreDropped)
{
    // An older exporter's root: fewer arrays, an extra member, the skeleton without its LOD type.
    const DataTypeMember storedSkeleton[] = {{StringMember, "Name"}, {ReferenceToArrayMember, "Bones", BoneType}, {}};
    // Members are matched by name, so Skeletons is found although it stands at another place than
    // in FileInfoType. The empty member at the end closes the definition.
    const DataTypeMember storedRoot[] = {{StringMember, "FromFileName"}, {Int32Member, "ExporterPrivate"},
                                         {ArrayOfReferencesMember, "Skeletons", storedSkeleton}, {}};
    TreeBuilder tree;
    unsigned char* root = tree.Add(storedRoot);
    unsigned char* skeleton = tree.Add(storedSkeleton);
    unsigned char* bones = tree.AddArray(BoneType, 2);
    // Values are set by member name through the stored definition, so no offsets of the old layout
    // are needed here.
    tree.SetString(root, storedRoot, "FromFileName", "chair.max");
    tree.SetInt32(root, storedRoot, "ExporterPrivate", 77);
    tree.SetReferenceArray(root, storedRoot, "Skeletons", {skeleton});
    tree.SetArray(skeleton, storedSkeleton, "Bones", bones, 2);
    tree.SetInt32(bones, BoneType, "ParentIndex", -1);

    const std::int32_t size = GetConvertedTreeSize(storedRoot, root, FileInfoType, nullptr);
    // The root takes 148 bytes, the array with its one skeleton pointer 8 and the converted
    // skeleton 40, 196 in all. The bones add nothing because they are not copied. These are the
    // sizes for 64-bit pointers.
    EXPECT_EQ(size, 148 + 8 + 40);
    auto* converted = static_cast<unsigned char*>(ConvertTree(storedRoot, root, FileInfoType, nullptr));
    ASSERT_NE(converted, nullptr);
    // Two references of 8 bytes put FromFileName at 16 and Textures at 24. Each array member takes
    // 12 bytes, a count of 4 and a pointer of 8, so Skeletons, the third, has its count at 24 + 2
    // * 12 = 48 and its pointer at 52.
    EXPECT_EQ(LoadUnaligned<void*>(converted), nullptr);                       // ArtToolInfo
    EXPECT_STREQ(LoadUnaligned<const char*>(converted + 16), "chair.max");     // FromFileName
    EXPECT_EQ(LoadUnaligned<std::int32_t>(converted + 24), 0);                  // Textures
    EXPECT_EQ(LoadUnaligned<std::int32_t>(converted + 48), 1);                  // Skeletons
    // Offset 52 is not a multiple of 8, so the pointer has to be read with an unaligned load.
    auto* skeletons = LoadUnaligned<unsigned char*>(converted + 52);
    auto* convertedSkeleton = LoadUnaligned<unsigned char*>(skeletons);
    // The parts lie one behind the other in a single block: the root at 0, the pointer array at
    // 148, the skeleton at 156.
    EXPECT_EQ(convertedSkeleton, converted + 148 + 8);
    // The bones' type did not change: the array is shared with the source.
    EXPECT_EQ(LoadUnaligned<unsigned char*>(convertedSkeleton + 12), bones);
    // The stored skeleton has no such member, so the converted one must read 0. The offset is 8
    // for Name plus 12 for Bones.
    EXPECT_EQ(LoadUnaligned<std::int32_t>(convertedSkeleton + 20), 0);          // LODType
    // One free covers the root, the pointer array and the skeleton. The shared bones came from the
    // builder and are not part of this block.
    RuntimeFree(TreeConversionSourceFile, __LINE__, converted);
}
