#include "animation/binding/BindingConstruction.h"

#include "animation/binding/AnimationBinding.h"
#include "animation/curves/CurveDefinitionMemo.h"
#include "animation/curves/CurveOperations.h"
#include "animation/math/QuaternionMath.h"
#include "animation/memory/AggregatePlan.h"
#include "animation/records/AnimationRecords.h"
#include "animation/tracks/NameComparison.h"
#include "animation/tracks/TrackClassification.h"
#include "animation/tracks/TrackGroupValidation.h"
#include "animation/tracks/TrackLookup.h"
#include "animation/tracks/TrackNameIndex.h"
#include "animation/tracks/WildcardCapture.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <cstdint>
#include <limits>
#include <new>

namespace anim
{
namespace
{
constexpr const char* BindingConstructionSourceFile = "gr2_animation_binding";
constexpr std::int32_t NoTrack = -1;

bool IsTrivialPattern(const char* pattern)
{
    return pattern == nullptr || NamesEqualExactly(pattern, "*");
}

// The transform track that animates the bone under the key's naming rules; -1 when none does.
std::int32_t FindTrackForBone(const animation_binding_key& key, const track_group& group, const TrackNameIndex& tracks,
                              const skeleton& rig, std::int32_t boneIndex)
{
    const char* boneName = rig.Bones[boneIndex].Name;
    std::int32_t track = NoTrack;
    const bool namesAsTheyAre = IsTrivialPattern(key.TrackNamePattern) && IsTrivialPattern(key.BoneNamePattern);
    if (GetNameCompareCallback() != nullptr || (namesAsTheyAre && key.TrackToBoneMap == nullptr))
    {
        tracks.Find(boneName, track);
    }
    else if (key.TrackToBoneMap != nullptr)
    {
        for (std::int32_t t = 0; t < group.TransformTrackCount; ++t)
            if (key.TrackToBoneMap[t] == boneIndex)
                track = t;
    }
    else
    {
        char captured[WildcardCaptureCapacity];
        // A bone whose name does not fit the bone pattern is none that the pattern names, and its failed
        // capture may be unterminated or partial; it stays unbound rather than matching a track by chance.
        if (WildcardCapture(boneName, key.BoneNamePattern, captured))
            FindTrackByRule(&group, captured, key.TrackNamePattern, track);
    }
    return track;
}

std::uint8_t ChooseOrientationMode(const transform_track& track, const curve2& orientation, const bone& restBone)
{
    if ((track.Flags & TrackKeepsOrientationSigns) != 0)
        return BoundOrientationMode::KeptByTrack;
    float first[4] = {0, 0, 0, 1};
    float last[4] = {0, 0, 0, 1};
    if (!CurveIsIdentity(orientation))
    {
        CurveExtractKnotValue(orientation, 0, first, CurveIdentityOrientation);
        CurveExtractKnotValue(orientation, CurveGetKnotCount(orientation) - 1, last, CurveIdentityOrientation);
    }
    const gr2_transform rest = restBone.Transform;
    if (QuatDot(first, last) < 0)
        return BoundOrientationMode::AcrossLoop;
    return QuatDot(rest.Orientation, first) < 0 ? BoundOrientationMode::AgainstRest : BoundOrientationMode::AsStored;
}

// Binds the bone to the track; answers whether the track has keyframed curves.
bool BindBoneToTrack(bound_track& entry, const transform_track& track, std::int32_t trackIndex, const bone& restBone)
{
    entry.SourceTrackIndex = static_cast<std::int16_t>(trackIndex);
    entry.Track = &track;
    entry.LODError = UnsetBoundTrackLODError;
    const TrackCurves curves = ValidatedTrackCurves(track);
    entry.CurveKinds = ClassifyTrackCurveKinds(curves);
    FillCachedTransform(curves, entry.CachedTransform);
    if (CurveIsConstantOrIdentity(curves.position) && CurveIsConstantOrIdentity(curves.orientation) &&
        CurveIsConstantOrIdentity(curves.scaleShear))
        entry.LODError = 0;
    entry.Sampler = ChooseTrackSampler(entry.CurveKinds);
    const bool keyframed = CurveIsKeyframed(curves.position) || CurveIsKeyframed(curves.orientation) ||
                           CurveIsKeyframed(curves.scaleShear);
    if (keyframed)
        entry.OrientationMode = (track.Flags & TrackKeepsOrientationSigns) != 0 ? BoundOrientationMode::KeptByTrack
                                                                                : BoundOrientationMode::AsStored;
    else
        entry.OrientationMode = ChooseOrientationMode(track, curves.orientation, restBone);
    return keyframed;
}

// A group stored without a name is still reported; a null name would be handed to "%s".
const char* GroupName(const track_group& group)
{
    return group.Name != nullptr ? group.Name : "";
}

void AttachRebasing(animation_binding& binding, const track_group& group)
{
    if (binding.Key.RebaseFromModel == binding.Key.RebaseToModel)
        return;
    binding.Rebasing = AcquireRetargeter(binding.Key.RebaseFromModel, binding.Key.RebaseToModel);
    if (binding.Rebasing == nullptr)
        Log(RuntimeLogType::Warning, LogOrigin::Animation, BindingConstructionSourceFile, __LINE__,
            "Out of memory for rebasing track group \"%s\".", GroupName(group));
}

animation_binding* AllocateBinding(std::int32_t boneCount)
{
    AggregatePlan plan;
    const std::size_t recordOffset = plan.Add(1, sizeof(animation_binding), alignof(animation_binding));
    const std::size_t entriesOffset = plan.Add(boneCount, sizeof(bound_track), alignof(bound_track));
    if (plan.Failed())
        return nullptr;
    auto* block = static_cast<unsigned char*>(
        RuntimeAllocate(BindingConstructionSourceFile, __LINE__, plan.Alignment(), plan.Size(), Gr2AllocationLongTerm));
    if (block == nullptr)
        return nullptr;
    auto* binding = new (block + recordOffset) animation_binding{};
    binding->BoundTrackCount = boneCount;
    binding->BoundTracks = boneCount > 0 ? new (block + entriesOffset) bound_track[boneCount]{} : nullptr;
    return binding;
}
} // namespace

void UnbindBoundTrack(bound_track& entry)
{
    entry.SourceTrackIndex = NoTrack;
    entry.OrientationMode = BoundOrientationMode::AsStored;
    entry.Track = nullptr;
    entry.Sampler = UnboundTrackSampler();
    entry.LODError = UnsetBoundTrackLODError;
    ClassifyBoundTrack(entry);
}

void ClassifyBoundTrack(bound_track& entry)
{
    if (entry.Track == nullptr)
    {
        entry.CurveKinds = 0;
        entry.CachedTransform = IdentityTransform;
        return;
    }
    const TrackCurves curves = ValidatedTrackCurves(*entry.Track);
    entry.CurveKinds = ClassifyTrackCurveKinds(curves);
    FillCachedTransform(curves, entry.CachedTransform);
}

animation_binding* NewAnimationBinding(const animation_binding_key& key)
{
    const track_group* group = TrackGroupAt(key.Animation, key.TrackGroupIndex);
    const skeleton* rig = key.Model != nullptr ? key.Model->Skeleton : nullptr;
    // A key naming no track group or no skeleton, or a damaged group whose track arrays are unsound, gives
    // no binding: building one would read tracks and bones that are not there. Callers already handle a
    // null binding, as for a lack of memory.
    if (group == nullptr || rig == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::Animation, BindingConstructionSourceFile, __LINE__);
        return nullptr;
    }
    if (!ValidateTrackGroup(*group))
        return nullptr;
    animation_binding* binding = AllocateBinding(rig->BoneCount);
    if (binding == nullptr)
        return nullptr;
    binding->Key = key;
    // The group's curves share their file's few definitions.
    const CurveDefinitionMemo memo;
    const TrackNameIndex tracks(*group);
    bool keyframedTracks = false;
    for (std::int32_t b = 0; b < rig->BoneCount; ++b)
    {
        bound_track& entry = binding->BoundTracks[b];
        const std::int32_t track = FindTrackForBone(key, *group, tracks, *rig, b);
        // A track index beyond 16 bits cannot be stored with its entry; the bone is then bound to no track,
        // so that no entry holds a track without its index (the level-of-detail errors are read by index).
        if (track > std::numeric_limits<std::int16_t>::max())
            LogParameterCheckFailed(LogOrigin::Animation, BindingConstructionSourceFile, __LINE__);
        if (track < 0 || track > std::numeric_limits<std::int16_t>::max())
            UnbindBoundTrack(entry);
        else
            keyframedTracks |= BindBoneToTrack(entry, group->TransformTracks[track], track, rig->Bones[b]);
    }
    if (keyframedTracks)
        Log(RuntimeLogType::Warning, LogOrigin::Animation, BindingConstructionSourceFile, __LINE__,
            "The track group \"%s\" has keyframed animation tracks, which are meant for preprocessing only.  "
            "They will be ignored during playback.",
            GroupName(*group));
    AttachRebasing(*binding, *group);
    return binding;
}

void FreeAnimationBinding(animation_binding* binding)
{
    ReleaseRetargeter(binding->Rebasing);
    RuntimeFree(BindingConstructionSourceFile, __LINE__, binding);
}
} // namespace anim
