// Reads the input as a loaded model-file tree (a section of records and their definitions with the pointer
// slots fixups would set), which the file validators must accept and the tree conversion turns into the
// built-in file root, as files reach the animation runtime. Its skeletons are validated (a refused file
// goes no further); every track group of every animation is bound to every model through the binding
// cache (by names and by naming rules), its entries read and scaled, and released; masks are extracted
// from every skeleton, with and without the parents' weights.
#include "animation/binding/AnimationBinding.h"
#include "animation/binding/BindingCache.h"
#include "animation/masks/TrackMask.h"
#include "animation/masks/TrackMaskSources.h"
#include "animation/records/AnimationRecords.h"
#include "animation/skeleton/Skeleton.h"
#include "animation/skeleton/SkeletonValidation.h"
#include "animation/tracks/TrackLookup.h"
#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/conversion/TreeConversion.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/UnalignedAccess.h"
#include "tests/modelfile/conversion/TreeConversionFuzzInput.h"

#include <vector>

namespace
{
// The records of an array-of-references member of the file root.
template <typename Record>
std::vector<Record*> RootList(void* root, const char* name)
{
    MemberLocation found;
    if (!FindMemberByName(FileInfoType, root, name, &found))
        return {};
    const auto count = LoadUnaligned<std::int32_t>(found.address);
    auto* const* elements = LoadUnaligned<void* const*>(found.address + sizeof(std::int32_t));
    std::vector<Record*> records;
    for (std::int32_t i = 0; elements != nullptr && i < count; ++i)
        if (void* record = ReferenceAt(elements, i))
            records.push_back(static_cast<Record*>(record));
    return records;
}

void ExerciseSkeleton(const skeleton& rig)
{
    GetBoneCountForLOD(&rig, 1.0f);
    if (rig.BoneCount <= 0)
        return;
    std::vector<gr2_transform> world(static_cast<std::size_t>(rig.BoneCount));
    BuildSkeletonWorldTransforms(sizeof(bone), FirstBoneTransform(rig.Bones), sizeof(bone), FirstBoneParentIndex(rig.Bones),
                                 rig.BoneCount, sizeof(gr2_transform), world.data());
    std::int32_t index = 0;
    FindBoneByNameIgnoringCase(&rig, rig.Bones[rig.BoneCount - 1].Name, index);
    VectorTrackKeyForBone(&rig, rig.BoneCount - 1, "Blink");
    track_mask* mask = NewTrackMask(0.5f, rig.BoneCount);
    if (mask == nullptr)
        return;
    ExtractTrackMask(mask, rig.BoneCount, &rig, "UpperBody", 0.25f, true);
    ExtractTrackMask(mask, rig.BoneCount, &rig, "UpperBody", 0.25f, false);
    FreeTrackMask(mask);
}

// Bound by names as they are, or by captures of the names under patterns (names from the file).
void ExerciseBinding(const animation& clip, std::int32_t group, const model& target, const char* pattern)
{
    animation_binding_key key;
    InitAnimationBindingKey(key, &clip, group);
    key.Model = &target;
    key.BoneNamePattern = pattern;
    key.TrackNamePattern = pattern;
    animation_binding* binding = AcquireAnimationBinding(key);
    if (binding == nullptr)
        return;
    SetBindingLODErrorScale(binding, 2.0f);
    float position[3];
    float rotation[3];
    GetRootMotionDeltas(binding, position, rotation);
    for (std::int32_t b = 0; b < binding->BoundTrackCount; ++b)
        BoundTrackClassificationIsCurrent(binding->BoundTracks[b]);
    const track_group& bound = BoundTrackGroup(*binding);
    std::int32_t index = 0;
    FindTextTrackByName(&bound, "Sounds", index);
    FindVectorTrackByName(&bound, "Blink", 0, index);
    ReleaseAnimationBinding(binding);
}

void ExerciseFile(void* root)
{
    if (!ValidateFileSkeletons(root))
        return;
    for (const skeleton* rig : RootList<skeleton>(root, "Skeletons"))
        ExerciseSkeleton(*rig);
    const std::vector<model*> models = RootList<model>(root, "Models");
    for (const animation* clip : RootList<animation>(root, "Animations"))
    {
        std::int32_t index = 0;
        for (const model* target : models)
            FindTrackGroupByName(clip, target->Name, index);
        for (std::int32_t group = 0; group < clip->TrackGroupCount; ++group)
            for (const model* target : models)
                for (const char* pattern : {"*", "?*a*"})
                    ExerciseBinding(*clip, group, *target, pattern);
    }
    FlushIdleAnimationBindings();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    AcceptedFuzzTree tree;
    if (!AcceptTreeConversionFuzzInput(data, size, &tree))
        return 0;
    void* converted = ConvertTree(tree.rootType, tree.root, FileInfoType, nullptr);
    if (converted == nullptr)
        return 0;
    ExerciseFile(converted);
    RuntimeFree(TreeConversionSourceFile, __LINE__, converted);
    return 0;
}
