// The binding cache: acquiring (and releasing) a cached binding among 100 to 1,000 live bindings against a
// std::map (on the C library's allocator) with the same key order under the same lock, the index's lookups alone against the map's, and
// building a new binding for a 100-bone skeleton.
#include "animation/binding/AnimationBinding.h"
#include "animation/binding/BindingCache.h"
#include "animation/binding/BindingIndex.h"
#include "animation/curves/CurveBuilder.h"
#include "animation/curves/CurveFormat.h"
#include "animation/curves/CurveFormatId.h"
#include "animation/records/AnimationRecords.h"
#include "animation/runtime/AnimationRuntimeLock.h"
#include "bench/CLibraryAllocator.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using namespace anim;

namespace
{
constexpr std::int32_t BoneCount = 100;

struct KeyOrder
{
    bool operator()(const animation_binding_key& a, const animation_binding_key& b) const
    {
        return CompareBindingKeys(a, b) < 0;
    }
};

// A use count per key, ordered as the cache orders its bindings (the cache's index is ordered too).
using UseCounts = std::map<animation_binding_key, std::int32_t, KeyOrder,
                           CLibraryAllocator<std::pair<const animation_binding_key, std::int32_t>>>;

UseCounts MapOf(const std::vector<animation_binding_key>& keys)
{
    UseCounts map;
    for (const animation_binding_key& key : keys)
        map.emplace(key, 0);
    return map;
}

curve2 MakeCurve(std::int32_t format, std::int32_t dimension, const std::vector<float>& knots,
                 const std::vector<float>& controls)
{
    curve_builder* builder =
        BeginCurve(CurveFormatDefinition(format), 1, dimension, static_cast<std::int32_t>(knots.size()));
    PushCurveKnotArray(builder, knots.data());
    PushCurveControlArray(builder, controls.data());
    // The curves live as long as the program.
    return *EndCurve(builder);
}

// A 100-bone chain and one track group animating every bone: moving positions and constant orientations,
// in unsorted order as exporters write them; and animations that share the group.
struct Rig
{
    explicit Rig(std::size_t animationCount)
        : names(BoneCount), bones(BoneCount), tracks(BoneCount), groupPointer(&group), animations(animationCount)
    {
        const curve2 identity = MakeCurve(CurveFormatId::DaIdentity, 3, {}, {});
        const curve2 position = MakeCurve(CurveFormatId::DaK32fC32f, 3, {0, 1}, {0, 0, 0, 1, 2, 3});
        const curve2 orientation = MakeCurve(CurveFormatId::DaK32fC32f, 4, {0}, {0, 0, 0, 1});
        for (std::int32_t b = 0; b < BoneCount; ++b)
        {
            names[b] = "Bone" + std::to_string(b);
            bones[b] = bone{names[b].c_str(), b - 1, IdentityTransform, {}, 0, {}};
            const std::int32_t t = BoneCount - 1 - b;
            tracks[t] = transform_track{names[b].c_str(), 0, orientation, position, identity};
        }
        rig = skeleton{"Rig", BoneCount, bones.data(), 0, {}};
        character = model{"Model", &rig, IdentityTransform, 0, nullptr};
        group = track_group{};
        group.Name = "Body";
        group.TransformTrackCount = BoneCount;
        group.TransformTracks = tracks.data();
        for (animation& clip : animations)
            clip = animation{"Clip", 1, 0, 0, 1, &groupPointer, 0, 0, {}};
    }

    animation_binding_key Key(std::size_t i) const
    {
        animation_binding_key key;
        InitAnimationBindingKey(key, &animations[i], 0);
        key.Model = &character;
        return key;
    }

    // The keys in a shuffled order.
    std::vector<animation_binding_key> ShuffledKeys() const
    {
        std::vector<animation_binding_key> keys;
        for (std::size_t i = 0; i < animations.size(); ++i)
            keys.push_back(Key(i));
        std::uint32_t state = 12345;
        for (std::size_t i = keys.size(); i > 1; --i)
        {
            state = state * 214013u + 2531011u;
            std::swap(keys[i - 1], keys[(state >> 16) % i]);
        }
        return keys;
    }

    std::vector<std::string> names;
    std::vector<bone> bones;
    std::vector<transform_track> tracks;
    skeleton rig{};
    model character{};
    track_group group{};
    track_group* groupPointer;
    std::vector<animation> animations;
};

// Idle bindings (the first acquisition takes the binding off the idle list, the release puts it back), or
// bindings that another user holds.
void AcquireCachedBinding(benchmark::State& state, bool held)
{
    const Rig rig(static_cast<std::size_t>(state.range(0)));
    const std::vector<animation_binding_key> keys = rig.ShuffledKeys();
    SetBindingCacheCapacity(static_cast<std::int32_t>(keys.size()));
    std::vector<animation_binding*> holders;
    for (const animation_binding_key& key : keys)
        holders.push_back(AcquireAnimationBinding(key));
    if (!held)
        for (animation_binding* binding : holders)
            ReleaseAnimationBinding(binding);
    std::size_t next = 0;
    for (auto _ : state)
    {
        animation_binding* binding = AcquireAnimationBinding(keys[next]);
        benchmark::DoNotOptimize(binding);
        ReleaseAnimationBinding(binding);
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
    if (held)
        for (animation_binding* binding : holders)
            ReleaseAnimationBinding(binding);
    SetBindingCacheCapacity(0);
    FlushIdleAnimationBindings();
}

void BM_AcquireIdleBinding(benchmark::State& state)
{
    AcquireCachedBinding(state, false);
}

void BM_AcquireHeldBinding(benchmark::State& state)
{
    AcquireCachedBinding(state, true);
}

// The same acquisitions and releases from a std::map ordered by the same comparison, under the same lock.
void BM_AcquireFromStdMap(benchmark::State& state)
{
    const Rig rig(static_cast<std::size_t>(state.range(0)));
    const std::vector<animation_binding_key> keys = rig.ShuffledKeys();
    UseCounts map = MapOf(keys);
    std::size_t next = 0;
    for (auto _ : state)
    {
        std::int32_t* uses;
        {
            const std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
            uses = &map.find(keys[next])->second;
            ++*uses;
        }
        benchmark::DoNotOptimize(uses);
        {
            const std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
            --*uses;
        }
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
}

// The lookups alone: the cache's index against the std::map.
void BM_FindInBindingIndex(benchmark::State& state)
{
    const Rig rig(static_cast<std::size_t>(state.range(0)));
    const std::vector<animation_binding_key> keys = rig.ShuffledKeys();
    std::vector<animation_binding> bindings(keys.size());
    BindingIndex index;
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        bindings[i].Key = keys[i];
        index.Insert(&bindings[i]);
    }
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(index.Find(keys[next]));
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
    for (const animation_binding& binding : bindings)
        index.Remove(&binding);
}

void BM_FindInStdMap(benchmark::State& state)
{
    const Rig rig(static_cast<std::size_t>(state.range(0)));
    const std::vector<animation_binding_key> keys = rig.ShuffledKeys();
    UseCounts map = MapOf(keys);
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(map.find(keys[next]));
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
}

void BM_BuildBinding100Bones(benchmark::State& state)
{
    const Rig rig(1);
    const animation_binding_key key = rig.Key(0);
    for (auto _ : state)
    {
        animation_binding* binding = AcquireAnimationBinding(key);
        benchmark::DoNotOptimize(binding);
        ReleaseAnimationBinding(binding);
    }
}
} // namespace

BENCHMARK(BM_AcquireIdleBinding)->Arg(100)->Arg(1000);
BENCHMARK(BM_AcquireHeldBinding)->Arg(100)->Arg(1000);
BENCHMARK(BM_AcquireFromStdMap)->Arg(100)->Arg(1000);
BENCHMARK(BM_FindInBindingIndex)->Arg(100)->Arg(1000);
BENCHMARK(BM_FindInStdMap)->Arg(100)->Arg(1000);
BENCHMARK(BM_BuildBinding100Bones)->Unit(benchmark::kMicrosecond);
