#include "animation/binding/BindingCache.h"

#include "animation/binding/AnimationBinding.h"
#include "animation/binding/BindingConstruction.h"
#include "animation/binding/BindingIndex.h"
#include "animation/records/AnimationRecords.h"
#include "animation/runtime/AnimationRuntimeLock.h"
#include "animation/tracks/TrackClassification.h"
#include "animation/tracks/TrackGroupValidation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <mutex>

namespace anim
{
namespace
{
constexpr const char* BindingCacheSourceFile = "gr2_animation_binding";

using Guard = std::lock_guard<std::recursive_mutex>;

struct BindingCache
{
    BindingIndex index;
    // Oldest and newest idle binding.
    animation_binding* idleOldest = nullptr;
    animation_binding* idleNewest = nullptr;
    std::int32_t capacity = 0;
};

BindingCache& Cache()
{
    static BindingCache cache;
    return cache;
}

void AppendIdle(BindingCache& cache, animation_binding* binding)
{
    binding->PrevIdle = cache.idleNewest;
    binding->NextIdle = nullptr;
    (cache.idleNewest != nullptr ? cache.idleNewest->NextIdle : cache.idleOldest) = binding;
    cache.idleNewest = binding;
}

void UnlinkIdle(BindingCache& cache, animation_binding* binding)
{
    (binding->PrevIdle != nullptr ? binding->PrevIdle->NextIdle : cache.idleOldest) = binding->NextIdle;
    (binding->NextIdle != nullptr ? binding->NextIdle->PrevIdle : cache.idleNewest) = binding->PrevIdle;
    binding->PrevIdle = binding->NextIdle = nullptr;
}

void FreeIdle(BindingCache& cache, animation_binding* binding)
{
    UnlinkIdle(cache, binding);
    cache.index.Remove(binding);
    FreeAnimationBinding(binding);
}

void Trim(BindingCache& cache)
{
    while (cache.index.Count() > cache.capacity && cache.idleNewest != nullptr)
        FreeIdle(cache, cache.idleNewest);
}

// An animation stored without a name is still reported; a null name would be handed to "%s".
const char* AnimationName(const animation_binding& binding)
{
    const char* name = binding.Key.Animation->Name;
    return name != nullptr ? name : "";
}

animation_binding* BindingAt(const BindingCache& cache, std::int32_t position)
{
    return position >= 0 && position < cache.index.Count() ? cache.index.At(position) : nullptr;
}

animation_binding* OfAnimation(const animation* clip, animation_binding* binding)
{
    return binding != nullptr && binding->Key.Animation == clip ? binding : nullptr;
}

} // namespace

animation_binding* AcquireAnimationBinding(const animation_binding_key& key)
{
    Guard guard(AnimationRuntimeLock());
    BindingCache& cache = Cache();
    if (animation_binding* found = cache.index.Find(key))
    {
        if (found->UseCount++ == 0)
            UnlinkIdle(cache, found);
        return found;
    }
    animation_binding* binding = NewAnimationBinding(key);
    if (binding == nullptr)
        return nullptr;
    if (!cache.index.Insert(binding))
    {
        FreeAnimationBinding(binding);
        return nullptr;
    }
    binding->UseCount = 1;
    Trim(cache);
    return binding;
}

animation_binding* AddAnimationBindingUse(animation_binding* binding)
{
    if (binding == nullptr)
        return nullptr;
    Guard guard(AnimationRuntimeLock());
    if (binding->UseCount++ == 0)
        UnlinkIdle(Cache(), binding);
    return binding;
}

void ReleaseAnimationBinding(animation_binding* binding)
{
    // Holders release whatever they hold, also when their acquisition failed (the controlled animation):
    // that null is no misuse, and reporting it would fill the log with failures that did not happen.
    if (binding == nullptr)
        return;
    Guard guard(AnimationRuntimeLock());
    // A release without a use (a caller releasing twice) changes nothing: counting below 0 would put the
    // binding on the idle list a second time and break the list, or free it while its users still hold it.
    if (binding->UseCount <= 0)
    {
        LogParameterCheckFailed(LogOrigin::Animation, BindingCacheSourceFile, __LINE__);
        return;
    }
    if (--binding->UseCount > 0)
        return;
    BindingCache& cache = Cache();
    AppendIdle(cache, binding);
    Trim(cache);
}

std::int32_t GetBindingCacheCapacity()
{
    Guard guard(AnimationRuntimeLock());
    return Cache().capacity;
}

void SetBindingCacheCapacity(std::int32_t capacity)
{
    Guard guard(AnimationRuntimeLock());
    Cache().capacity = capacity;
}

void FlushIdleAnimationBindings()
{
    Guard guard(AnimationRuntimeLock());
    BindingCache& cache = Cache();
    while (cache.idleOldest != nullptr)
        FreeIdle(cache, cache.idleOldest);
}

void FlushAllBindingsForAnimation(const animation* clip)
{
    Guard guard(AnimationRuntimeLock());
    BindingCache& cache = Cache();
    std::int32_t position = cache.index.FirstPositionOf(clip);
    while (animation_binding* binding = OfAnimation(clip, BindingAt(cache, position)))
    {
        if (binding->UseCount == 0)
        {
            FreeIdle(cache, binding);
            continue;
        }
        Log(RuntimeLogType::Error, LogOrigin::Animation, BindingCacheSourceFile, __LINE__,
            "FlushAllBindingsForAnimation() tried to flush an animation still in use (%s)", AnimationName(*binding));
        ++position;
    }
}

void FlushAnimationBinding(animation_binding* binding)
{
    if (binding == nullptr)
        return;
    Guard guard(AnimationRuntimeLock());
    if (binding->UseCount == 0)
    {
        FreeIdle(Cache(), binding);
        return;
    }
    Log(RuntimeLogType::Error, LogOrigin::Animation, BindingCacheSourceFile, __LINE__,
        "FlushAnimationBinding() tried to flush an animation still in use (%s)", AnimationName(*binding));
}

animation_binding* GetFirstBinding()
{
    Guard guard(AnimationRuntimeLock());
    return BindingAt(Cache(), 0);
}

animation_binding* GetNextBinding(const animation_binding* binding)
{
    if (binding == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::Animation, BindingCacheSourceFile, __LINE__);
        return nullptr;
    }
    Guard guard(AnimationRuntimeLock());
    const BindingCache& cache = Cache();
    return BindingAt(cache, cache.index.PositionOf(binding) + 1);
}

animation_binding* GetFirstBindingForAnimation(const animation* clip)
{
    Guard guard(AnimationRuntimeLock());
    const BindingCache& cache = Cache();
    return OfAnimation(clip, BindingAt(cache, cache.index.FirstPositionOf(clip)));
}

animation_binding* GetNextBindingForAnimation(const animation* clip, const animation_binding* binding)
{
    return OfAnimation(clip, GetNextBinding(binding));
}

animation_binding* GetFirstIdleBinding()
{
    Guard guard(AnimationRuntimeLock());
    return Cache().idleOldest;
}

animation_binding* GetNextIdleBinding(const animation_binding* binding)
{
    if (binding == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::Animation, BindingCacheSourceFile, __LINE__);
        return nullptr;
    }
    Guard guard(AnimationRuntimeLock());
    return binding->NextIdle;
}

bool AnimationHasBindingInUse(const animation* clip)
{
    Guard guard(AnimationRuntimeLock());
    for (animation_binding* binding = GetFirstBindingForAnimation(clip); binding != nullptr;
         binding = GetNextBindingForAnimation(clip, binding))
        if (binding->UseCount > 0)
            return true;
    return false;
}

void RemapAnimationBindingPointers(animation_binding* binding, const animation* newAnimation)
{
    // A reloaded animation without the binding's track group, or with one whose track arrays are unsound,
    // is refused like a null binding and the binding is left as it was: its entries would otherwise be
    // pointed at tracks that are not there.
    const track_group* group = binding != nullptr ? TrackGroupAt(newAnimation, binding->Key.TrackGroupIndex) : nullptr;
    if (group == nullptr || !ValidateTrackGroup(*group))
    {
        LogParameterCheckFailed(LogOrigin::Animation, BindingCacheSourceFile, __LINE__);
        return;
    }
    Guard guard(AnimationRuntimeLock());
    BindingIndex& index = Cache().index;
    const std::int32_t position = index.PositionOf(binding);
    binding->Key.Animation = newAnimation;
    for (std::int32_t b = 0; b < binding->BoundTrackCount; ++b)
    {
        bound_track& entry = binding->BoundTracks[b];
        if (entry.Track == nullptr)
            continue;
        // A reloaded group may have lost the entry's track: the index would lead past its tracks, so the
        // bone becomes unbound, sampler included, since a track sampler would be handed no track.
        if (entry.SourceTrackIndex >= group->TransformTrackCount)
        {
            UnbindBoundTrack(entry);
            continue;
        }
        entry.Track = &group->TransformTracks[entry.SourceTrackIndex];
        ClassifyBoundTrack(entry);
    }
    index.Resort(position);
}

void RemapAllAnimationBindingPointers(const animation* oldAnimation, const animation* newAnimation)
{
    Guard guard(AnimationRuntimeLock());
    animation_binding* binding = GetFirstBindingForAnimation(oldAnimation);
    while (binding != nullptr)
    {
        animation_binding* next = GetNextBindingForAnimation(oldAnimation, binding);
        RemapAnimationBindingPointers(binding, newAnimation);
        binding = next;
    }
}

void SetBindingLODErrorScale(animation_binding* binding, float scale)
{
    if (binding == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::Animation, BindingCacheSourceFile, __LINE__);
        return;
    }
    Guard guard(AnimationRuntimeLock());
    const track_group& group = BoundTrackGroup(*binding);
    if (group.TransformLODErrorCount <= 0 || group.TransformLODErrors == nullptr)
        return;
    for (std::int32_t b = 0; b < binding->BoundTrackCount; ++b)
    {
        bound_track& entry = binding->BoundTracks[b];
        // A file may hold fewer errors than tracks; an entry past them keeps its error rather than read
        // beyond the array.
        if (entry.Track == nullptr || entry.SourceTrackIndex >= group.TransformLODErrorCount)
            continue;
        entry.LODError = scale * group.TransformLODErrors[entry.SourceTrackIndex];
        ComputeTrackConstantTransform(*entry.Track, entry.CachedTransform);
    }
}
} // namespace anim
