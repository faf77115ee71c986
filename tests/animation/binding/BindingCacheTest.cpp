/*
 * Exercises the shared cache of animation bindings through its free functions: key comparison,
 * acquire and release, trimming, flushing, iteration, refusal and use from two threads. Each test
 * builds a small scene from the fixture's records, then acquires bindings by key. Equal keys give
 * back one counted binding, and each acquire or added use is paid back by a release. The last
 * release leaves a binding idle or frees it, depending on the cache capacity, so tests that need
 * idle bindings set the capacity first. Log and allocation recorders are created just before the
 * calls whose messages or blocks are checked.
 */
#include "animation/binding/AnimationBinding.h"
#include "animation/binding/BindingCache.h"
#include "tests/animation/binding/BindingTestSupport.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;

namespace
{
// Three animations over one three-bone model.
struct Scene
{
    // Each animation has a single track group, so index 0 is the one valid group index. The clips
    // differ in the bones they name: Walk has Root and Head, Run has Hand, Jump has Head.
    explicit Scene(AnimationRecordFixture& records)
        : rig(records.Skeleton({{"Root", -1}, {"Head", 0}, {"Hand", 0}})), character(records.Model(rig)),
          walk(records.Animation("Walk", {records.Group("Body", {{"Root"}, {"Head"}})})),
          run(records.Animation("Run", {records.Group("Body", {{"Hand"}})})),
          jump(records.Animation("Jump", {records.Group("Body", {{"Head"}})}))
    {
    }

    // Members are initialised in declaration order, and the model is built from the skeleton, so
    // rig must stay declared above character.
    skeleton* rig;
    model* character;
    animation* walk;
    animation* run;
    animation* jump;
};
} // namespace

TEST_F(BindingCacheTest, KeysOrderFieldByFieldWithPatternsByContent)
{
    const Scene scene(records);
    const animation_binding_key base = KeyFor(scene.walk, scene.character);
    const std::int32_t map[2] = {0, 1};
    // Holds the same text as the base pattern at another address. A comparison by pointer would
    // tell the two apart, while one by content gives 0.
    const std::string star = "*";
    struct Case
    {
        const char* what;
        animation_binding_key key;
        int order; // of base against the key
    };
    // Each case starts from a fresh copy of the base key, so changes do not build up from one case
    // to the next.
    auto with = [&](auto change) {
        animation_binding_key key = base;
        change(key);
        return key;
    };
    // Null sorts before non-null and numbers compare as signed. The combined cases set two fields
    // pulling opposite ways: a null model alone gives 1, but with group 1 against the base's 0 the
    // answer is -1, so the group was decisive.
    const Case cases[] = {
        {"equal", base, 0},
        {"group", with([](animation_binding_key& k) { ++k.TrackGroupIndex; }), -1},
        {"negative group", with([](animation_binding_key& k) { k.TrackGroupIndex = -1; }), 1},
        {"null model", with([](animation_binding_key& k) { k.Model = nullptr; }), 1},
        {"rebase from", with([&](animation_binding_key& k) { k.RebaseFromModel = scene.character; }), -1},
        {"null track pattern", with([](animation_binding_key& k) { k.TrackNamePattern = nullptr; }), 1},
        {"copied track pattern", with([&](animation_binding_key& k) { k.TrackNamePattern = star.c_str(); }), 0},
        {"longer bone pattern", with([](animation_binding_key& k) { k.BoneNamePattern = "**"; }), -1},
        {"map", with([&](animation_binding_key& k) { k.TrackToBoneMap = map; }), -1},
        // The group decides before the model, the model before the patterns.
        {"group before model", with([](animation_binding_key& k) { k.TrackGroupIndex = 1, k.Model = nullptr; }), -1},
        {"model before pattern", with([](animation_binding_key& k) { k.Model = nullptr, k.TrackNamePattern = "a"; }), 1},
    };
    for (const Case& c : cases)
    {
        const int order = CompareBindingKeys(base, c.key);
        // Only the sign is fixed, not the size: an order of -7 becomes 0 - 1 = -1.
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.what;
        // Swapping the arguments must negate the result exactly, size included, or a sorted index
        // could disagree with itself about where a key belongs.
        EXPECT_EQ(CompareBindingKeys(c.key, base), -order) << c.what;
    }
    // A pattern with a high byte orders by the byte as signed: "\x80" before "A".
    animation_binding_key high = base;
    high.BoneNamePattern = "\x80";
    animation_binding_key letter = base;
    letter.BoneNamePattern = "A";
    // As signed bytes this compares -128 with 65. Compared as unsigned, 128 would come after 65
    // and the order would flip.
    EXPECT_LT(CompareBindingKeys(high, letter), 0);
}

TEST_F(BindingCacheTest, EqualKeysShareOneBindingFreedByTheLastRelease)
{
    const Scene scene(records);
    RecordingAllocationHooks allocations;
    const animation_binding_key key = KeyFor(scene.walk, scene.character);
    animation_binding* first = AcquireAnimationBinding(key);
    animation_binding* second = AcquireAnimationBinding(KeyFor(scene.walk, scene.character));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // Two acquires make two uses, and the added use below makes three. Two releases therefore
    // leave the binding in the index, and the third removes it.
    EXPECT_EQ(first->UseCount, 2);
    EXPECT_EQ(AddAnimationBindingUse(first), first);
    EXPECT_EQ(AddAnimationBindingUse(nullptr), nullptr);
    ReleaseAnimationBinding(first);
    ReleaseAnimationBinding(first);
    EXPECT_EQ(GetFirstBinding(), first);
    ReleaseAnimationBinding(second);
    EXPECT_EQ(GetFirstBinding(), nullptr);
    // The binding's own memory and whatever the index took for it must both be returned by the
    // last release.
    EXPECT_EQ(allocations.LiveBlocks(), 0);

    CapturedRuntimeLog log;
    ReleaseAnimationBinding(nullptr);
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(BindingCacheTest, TrimmingFreesTheMostRecentlyReleasedIdleBinding)
{
    const Scene scene(records);
    SetBindingCacheCapacity(2);
    EXPECT_EQ(GetBindingCacheCapacity(), 2);
    animation_binding* b = AcquireAnimationBinding(KeyFor(scene.walk, scene.character));
    animation_binding* c = AcquireAnimationBinding(KeyFor(scene.run, scene.character));
    ReleaseAnimationBinding(b);
    ReleaseAnimationBinding(c);
    // The idle list is in order of release, with the latest at the end.
    EXPECT_EQ(IdleBindings(), (std::vector<animation_binding*>{b, c}));
    animation_binding* d = AcquireAnimationBinding(KeyFor(scene.jump, scene.character));
    // The third binding takes the cache over its capacity of 2. The end of the idle list goes
    // first, so c is freed and b stays.
    EXPECT_EQ(IdleBindings(), std::vector<animation_binding*>{b});
    // Capacity counts bindings in use as well as idle ones: here idle b and the acquired d.
    EXPECT_EQ(LiveBindings(), 2);
    // Acquiring an idle binding takes it off the idle list.
    EXPECT_EQ(AcquireAnimationBinding(KeyFor(scene.walk, scene.character)), b);
    EXPECT_TRUE(IdleBindings().empty());
    ReleaseAnimationBinding(b);
    ReleaseAnimationBinding(d);
}

TEST_F(BindingCacheTest, StarAndNullPatternsBindAlikeAsDifferentEntries)
{
    const Scene scene(records);
    animation_binding_key stars = KeyFor(scene.walk, scene.character);
    animation_binding_key nulls = stars;
    nulls.TrackNamePattern = nulls.BoneNamePattern = nullptr;
    animation_binding* withStars = AcquireAnimationBinding(stars);
    animation_binding* withNulls = AcquireAnimationBinding(nulls);
    // The patterns are part of the key as written, so null and "*" do not share an entry even
    // though they match the same tracks.
    ASSERT_NE(withStars, withNulls);
    EXPECT_EQ(GetFirstBinding(), withNulls); // null sorts before "*"
    for (std::int32_t b = 0; b < scene.rig->BoneCount; ++b)
    {
        EXPECT_EQ(withStars->BoundTracks[b].SourceTrackIndex, withNulls->BoundTracks[b].SourceTrackIndex);
        EXPECT_EQ(withStars->BoundTracks[b].Track, withNulls->BoundTracks[b].Track);
    }
    ReleaseAnimationBinding(withStars);
    ReleaseAnimationBinding(withNulls);
}

TEST_F(BindingCacheTest, FlushesFreeIdleBindingsAndReportThoseInUse)
{
    const Scene scene(records);
    // Room for all four bindings, so that the released ones stay idle until a flush frees them and
    // trimming does not interfere.
    SetBindingCacheCapacity(10);
    animation_binding* inUse = AcquireAnimationBinding(KeyFor(scene.walk, scene.character));
    animation_binding_key other = KeyFor(scene.walk, scene.character);
    other.BoneNamePattern = nullptr;
    ReleaseAnimationBinding(AcquireAnimationBinding(other));
    other.TrackNamePattern = nullptr;
    ReleaseAnimationBinding(AcquireAnimationBinding(other));
    animation_binding* elsewhere = AcquireAnimationBinding(KeyFor(scene.run, scene.character));
    ReleaseAnimationBinding(elsewhere);
    EXPECT_EQ(LiveBindings(), 4);

    CapturedRuntimeLog log;
    // Three bindings belong to Walk. The two idle ones are freed and the one in use is kept and
    // reported once, which leaves it and Run's idle binding.
    FlushAllBindingsForAnimation(scene.walk);
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"FlushAllBindingsForAnimation() tried to flush an animation still in use (Walk)"});
    EXPECT_EQ(LiveBindings(), 2);
    EXPECT_EQ(GetFirstBindingForAnimation(scene.walk), inUse);
    EXPECT_EQ(GetNextBindingForAnimation(scene.walk, inUse), nullptr);

    log.Clear();
    FlushAnimationBinding(inUse);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"FlushAnimationBinding() tried to flush an animation still in use (Walk)"});
    FlushAnimationBinding(nullptr);
    FlushAnimationBinding(elsewhere);
    EXPECT_EQ(LiveBindings(), 1);
    // With capacity to spare, this release only makes the binding idle; the flush after it does
    // the freeing.
    ReleaseAnimationBinding(inUse);
    FlushIdleAnimationBindings();
    EXPECT_EQ(LiveBindings(), 0);
}

TEST_F(BindingCacheTest, IteratesPerAnimationAndTellsWhichAreInUse)
{
    const Scene scene(records);
    SetBindingCacheCapacity(10);
    animation_binding* walking = AcquireAnimationBinding(KeyFor(scene.walk, scene.character));
    animation_binding_key nulls = KeyFor(scene.walk, scene.character);
    nulls.TrackNamePattern = nullptr;
    animation_binding* walkingToo = AcquireAnimationBinding(nulls);
    ReleaseAnimationBinding(AcquireAnimationBinding(KeyFor(scene.run, scene.character)));

    std::vector<animation_binding*> ofWalk;
    for (animation_binding* b = GetFirstBindingForAnimation(scene.walk); b != nullptr;
         b = GetNextBindingForAnimation(scene.walk, b))
        ofWalk.push_back(b);
    // Iteration follows key order, not order of acquisition: the null track pattern sorts before
    // "*", so the later binding comes first.
    EXPECT_EQ(ofWalk, (std::vector<animation_binding*>{walkingToo, walking}));
    EXPECT_EQ(GetFirstBindingForAnimation(scene.jump), nullptr);
    EXPECT_EQ(LiveBindings(), 3);
    EXPECT_TRUE(AnimationHasBindingInUse(scene.walk));
    // Run still has a live binding, but an idle one does not count as in use. Jump has none at
    // all.
    EXPECT_FALSE(AnimationHasBindingInUse(scene.run));
    EXPECT_FALSE(AnimationHasBindingInUse(scene.jump));
    ReleaseAnimationBinding(walking);
    ReleaseAnimationBinding(walkingToo);
    EXPECT_FALSE(AnimationHasBindingInUse(scene.walk));

    CapturedRuntimeLog log;
    EXPECT_EQ(GetNextBinding(nullptr), nullptr);
    EXPECT_EQ(GetNextIdleBinding(nullptr), nullptr);
    // Each of the two calls with null logs one message and answers null.
    EXPECT_EQ(log.Messages(), std::vector<std::string>(2, ParameterCheckFailedMessage));
}

TEST_F(BindingCacheTest, BadKeysAndMissingMemoryAnswerNull)
{
    const Scene scene(records);
    model* withoutSkeleton = records.Model(nullptr);
    CapturedRuntimeLog log;
    EXPECT_EQ(AcquireAnimationBinding(KeyFor(scene.walk, scene.character, 1)), nullptr);
    EXPECT_EQ(AcquireAnimationBinding(KeyFor(scene.walk, scene.character, -1)), nullptr);
    EXPECT_EQ(AcquireAnimationBinding(KeyFor(nullptr, scene.character)), nullptr);
    EXPECT_EQ(AcquireAnimationBinding(KeyFor(scene.walk, withoutSkeleton)), nullptr);
    // One message per refused key, in turn: group index past the end, negative group index, null
    // animation, and a model without a skeleton.
    EXPECT_EQ(log.Messages(), std::vector<std::string>(4, ParameterCheckFailedMessage));
    // A file's group that counts tracks it does not have.
    track_group* hollow = records.Group("Hollow", {});
    // The group was made without tracks, so the count now promises two elements that its array
    // lacks. Acquiring must notice this before reading them.
    hollow->TransformTrackCount = 2;
    log.Clear();
    EXPECT_EQ(AcquireAnimationBinding(KeyFor(records.Animation("Broken", {hollow}), scene.character)), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Track group \"Hollow\" has a track array without its elements"});

    {
        // The scope ends these hooks before the next ones are made, so the later count of requests
        // starts afresh.
        RecordingAllocationHooks allocations;
        allocations.RefuseFrom(0);
        EXPECT_EQ(AcquireAnimationBinding(KeyFor(scene.walk, scene.character)), nullptr);
    }
    // The binding is made, but the index cannot take it.
    RecordingAllocationHooks allocations;
    // Request 0, for the binding, is granted and request 1, for the index, is refused. No live
    // blocks at the end shows that the binding already made was given back.
    allocations.RefuseFrom(1);
    EXPECT_EQ(AcquireAnimationBinding(KeyFor(scene.walk, scene.character)), nullptr);
    EXPECT_EQ(allocations.Requests().size(), 2u);
    EXPECT_EQ(allocations.LiveBlocks(), 0);
}

TEST_F(BindingCacheTest, ThreadsAcquiringAndReleasingLeaveTheCacheConsistent)
{
    const Scene scene(records);
    constexpr int Rounds = 300;
    // Each thread holds its own clip's binding while both compete for Jump's, which may be shared,
    // freed or made anew in any round. Every acquire has its release, so nothing may remain.
    auto work = [&](const animation* clip) {
        for (int i = 0; i < Rounds; ++i)
        {
            animation_binding* mine = AcquireAnimationBinding(KeyFor(clip, scene.character));
            animation_binding* shared = AcquireAnimationBinding(KeyFor(scene.jump, scene.character));
            ReleaseAnimationBinding(shared);
            ReleaseAnimationBinding(mine);
        }
    };
    std::thread loader(work, scene.walk);
    std::thread main(work, scene.run);
    // Both joins come before the count, so it sees the finished state, and before the scene
    // captured by reference goes out of scope.
    loader.join();
    main.join();
    EXPECT_EQ(LiveBindings(), 0);
}
