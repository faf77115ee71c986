// Reads the input as a whole model file (allocations bounded as in the other model-file fuzz targets); a
// file the reader accepts has its root taken in the built-in layout (converted when its type tag differs),
// as files reach the animation runtime, and is freed at the end. Its skeletons are validated (a refused file
// goes no further); every track group of every animation is bound to every model through the binding
// cache (by names and by naming rules), its entries read and scaled, and released; masks are extracted
// from every skeleton, with and without the parents' weights.
#include "animation/binding/AnimationBinding.h"
#include "animation/binding/BindingCache.h"
#include "animation/masks/TrackMaskWeights.h"
#include "animation/masks/TrackMaskSources.h"
#include "animation/records/AnimationRecords.h"
#include "animation/records/FileRootLists.h"
#include "animation/skeleton/Skeleton.h"
#include "animation/skeleton/SkeletonValidation.h"
#include "animation/tracks/TrackLookup.h"
#include "fuzz/BoundedAllocation.h"
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"

#include <vector>

using namespace anim;
using namespace modelfile;

namespace
{
const bool g_bounded = FuzzAllocation::InstallBoundedAllocation();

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
    const FileRootList skeletons = GetFileRootList(root, "Skeletons");
    for (std::int32_t s = 0; s < skeletons.count; ++s)
        if (const auto* rig = static_cast<const skeleton*>(skeletons.At(s)))
            ExerciseSkeleton(*rig);
    std::vector<const model*> models;
    const FileRootList modelList = GetFileRootList(root, "Models");
    for (std::int32_t m = 0; m < modelList.count; ++m)
        if (const auto* target = static_cast<const model*>(modelList.At(m)))
            models.push_back(target);
    const FileRootList animations = GetFileRootList(root, "Animations");
    for (std::int32_t a = 0; a < animations.count; ++a)
    {
        const auto* clip = static_cast<const animation*>(animations.At(a));
        if (clip == nullptr)
            continue;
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
    (void)g_bounded;
    if (size > 0x7FFFFFFF)
        return 0;
    LoadedFile* file = ReadEntireFileFromBuffer(static_cast<std::int32_t>(size), data);
    if (file == nullptr)
        return 0;
    if (void* root = GetFileInfo(file))
        ExerciseFile(root);
    ReleaseFile(file);
    return 0;
}
