// The runtime's record structs against the built-in definitions the reader lays file data out by: every
// member the runtime reads must sit where the definition puts it, in the host layout.
#include "animation/masks/TrackMaskType.h"
#include "animation/masks/TrackMaskWeights.h"
#include "animation/motion/PeriodicLoop.h"
#include "animation/records/AnimationRecords.h"
#include "animation/records/MeshRecords.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/MemberSizes.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <gtest/gtest.h>

#include <cstddef>

using namespace anim;
using namespace modelfile;

namespace
{
// One row of the comparison: the definition's member list, the member's name in it, and the offset
// the host compiler gives the matching struct field.
struct MemberPlace
{
    const DataTypeMember* type;
    const char* name;
    std::size_t offset;
};

// Fits only fields that have the same name in the struct and in the definition, because #member
// turns the field's name into the name looked up. PLACE(BoneType, bone, Name) becomes {BoneType,
// "Name", offsetof(bone, Name)}.
#define PLACE(type, record, member) {type, #member, offsetof(record, member)}

// The rows written out by hand are those whose names differ. The definition has one member such as
// "Bones" where the struct has a count field, BoneCount, so the member's place is compared with
// the offset of the count. A field added to a record is not checked until it gets a row here.
const MemberPlace Places[] = {
    PLACE(BoneType, bone, Name),
    PLACE(BoneType, bone, ParentIndex),
    PLACE(BoneType, bone, Transform),
    PLACE(BoneType, bone, InverseWorldTransform),
    PLACE(BoneType, bone, LODError),
    PLACE(BoneType, bone, ExtendedData),
    PLACE(SkeletonType, skeleton, Name),
    {SkeletonType, "Bones", offsetof(skeleton, BoneCount)},
    PLACE(SkeletonType, skeleton, LODType),
    PLACE(SkeletonType, skeleton, ExtendedData),
    PLACE(ModelType, model, Skeleton),
    PLACE(ModelType, model, InitialPlacement),
    {ModelType, "MeshBindings", offsetof(model, MeshBindingCount)},
    PLACE(ModelMeshBindingType, model_mesh_binding, Mesh),
    PLACE(TransformTrackType, transform_track, Flags),
    PLACE(TransformTrackType, transform_track, OrientationCurve),
    PLACE(TransformTrackType, transform_track, PositionCurve),
    PLACE(TransformTrackType, transform_track, ScaleShearCurve),
    PLACE(VectorTrackType, vector_track, TrackKey),
    PLACE(VectorTrackType, vector_track, Dimension),
    PLACE(VectorTrackType, vector_track, ValueCurve),
    PLACE(TextTrackEntryType, text_track_entry, Text),
    {TextTrackType, "Entries", offsetof(text_track, EntryCount)},
    {TrackGroupType, "VectorTracks", offsetof(track_group, VectorTrackCount)},
    {TrackGroupType, "TransformTracks", offsetof(track_group, TransformTrackCount)},
    {TrackGroupType, "TransformLODErrors", offsetof(track_group, TransformLODErrorCount)},
    {TrackGroupType, "TextTracks", offsetof(track_group, TextTrackCount)},
    PLACE(TrackGroupType, track_group, InitialPlacement),
    PLACE(TrackGroupType, track_group, AccumulationFlags),
    PLACE(TrackGroupType, track_group, LoopTranslation),
    PLACE(TrackGroupType, track_group, PeriodicLoop),
    PLACE(TrackGroupType, track_group, ExtendedData),
    PLACE(AnimationType, animation, Oversampling),
    {AnimationType, "TrackGroups", offsetof(animation, TrackGroupCount)},
    PLACE(AnimationType, animation, DefaultLoopCount),
    PLACE(AnimationType, animation, ExtendedData),
    PLACE(BoneBindingType, bone_binding, OBBMin),
    PLACE(BoneBindingType, bone_binding, OBBMax),
    {BoneBindingType, "TriangleIndices", offsetof(bone_binding, TriangleIndexCount)},
    PLACE(MeshType, mesh, PrimaryVertexData),
    {MeshType, "MorphTargets", offsetof(mesh, MorphTargetCount)},
    PLACE(MorphTargetType, morph_target, ScalarName),
    PLACE(MorphTargetType, morph_target, VertexData),
    PLACE(MorphTargetType, morph_target, DataIsDeltas),
    PLACE(MeshType, mesh, PrimaryTopology),
    {MeshType, "MaterialBindings", offsetof(mesh, MaterialBindingCount)},
    {MeshType, "BoneBindings", offsetof(mesh, BoneBindingCount)},
    PLACE(MeshType, mesh, ExtendedData),
    PLACE(TrackMaskType, track_mask, DefaultWeight),
    {TrackMaskType, "BoneWeights", offsetof(track_mask, BoneCount)},
};

#undef PLACE
} // namespace

TEST(RecordLayout, MembersSitWhereTheDefinitionsPutThem)
{
    // One tree takes the records of all rows; each row adds its own, so no row depends on what an
    // earlier one left.
    TreeBuilder tree;
    for (const MemberPlace& place : Places)
    {
        // The record's start is the base for the subtraction below: the member's address less this
        // pointer is its offset in bytes, which is what offsetof gives for the struct.
        unsigned char* record = tree.Add(place.type);
        // EXPECT rather than ASSERT lets the loop go on, so one run reports each member that has
        // moved. The message carries the member's name alone, and a name like ExtendedData stands
        // in several types.
        EXPECT_EQ(static_cast<std::size_t>(tree.MemberAddress(record, place.type, place.name) - record), place.offset)
            << place.name;
    }
}

TEST(RecordLayout, RecordSizesAreTheDefinitionsSizes)
{
    // Offsets alone would not show a member missing at the end of a struct. The size matters as
    // well because stepping through an array of records in C++ advances by sizeof: if that
    // differed from the definition's size, the second element would already be read from the wrong
    // place.
    EXPECT_EQ(sizeof(bone), static_cast<std::size_t>(GetTotalObjectSize(BoneType)));
    EXPECT_EQ(sizeof(skeleton), static_cast<std::size_t>(GetTotalObjectSize(SkeletonType)));
    EXPECT_EQ(sizeof(transform_track), static_cast<std::size_t>(GetTotalObjectSize(TransformTrackType)));
    EXPECT_EQ(sizeof(vector_track), static_cast<std::size_t>(GetTotalObjectSize(VectorTrackType)));
    EXPECT_EQ(sizeof(text_track), static_cast<std::size_t>(GetTotalObjectSize(TextTrackType)));
    EXPECT_EQ(sizeof(text_track_entry), static_cast<std::size_t>(GetTotalObjectSize(TextTrackEntryType)));
    EXPECT_EQ(sizeof(track_group), static_cast<std::size_t>(GetTotalObjectSize(TrackGroupType)));
    EXPECT_EQ(sizeof(animation), static_cast<std::size_t>(GetTotalObjectSize(AnimationType)));
    // PeriodicLoopType has no rows in Places, so its total size is the only thing compared for it.
    EXPECT_EQ(sizeof(periodic_loop), static_cast<std::size_t>(GetTotalObjectSize(PeriodicLoopType)));
    EXPECT_EQ(sizeof(bone_binding), static_cast<std::size_t>(GetTotalObjectSize(BoneBindingType)));
    EXPECT_EQ(sizeof(mesh), static_cast<std::size_t>(GetTotalObjectSize(MeshType)));
    EXPECT_EQ(sizeof(morph_target), static_cast<std::size_t>(GetTotalObjectSize(MorphTargetType)));
    EXPECT_EQ(sizeof(track_mask), static_cast<std::size_t>(GetTotalObjectSize(TrackMaskType)));
    // The model's record goes on behind the members the runtime reads.
    EXPECT_LT(sizeof(model), static_cast<std::size_t>(GetTotalObjectSize(ModelType)));
}
