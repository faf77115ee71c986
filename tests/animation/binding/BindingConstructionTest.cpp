/*
 * Binds small hand-built animations to skeletons and checks, bone by bone, which track each entry
 * points at and what it stores about that track: curve kinds, orientation mode, sampling routine,
 * level-of-detail error and first transform. Later tests move live bindings to a reloaded
 * animation and check that the entries follow. The parameterised tests write the same records to
 * file bytes, load them back and expect equal results. The cache, the name comparison and the
 * sampling services are shared between tests, so whatever a test acquires or installs has to be
 * released or put back before it ends.
 */
#include "animation/binding/AnimationBinding.h"
#include "animation/binding/BindingCache.h"
#include "animation/retarget/Retargeter.h"
#include "animation/sampling/TrackSamplers.h"
#include "animation/tracks/NameComparison.h"
#include "tests/animation/binding/BindingTestSupport.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tests/support/animation/AnimationFileFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;

namespace
{
// Given to bones as their rest transform. Its orientation (0, 0, 0, 1) is what a constant track
// orientation is measured against when the sign rule is chosen.
const gr2_transform Rest = IdentityTransform;

// Lists the track index of each entry in bone order, with -1 for a bone that found no track, so a
// whole match can be compared with one expected vector.
std::vector<std::int32_t> SourceTracks(const animation_binding& binding)
{
    std::vector<std::int32_t> tracks;
    for (std::int32_t b = 0; b < binding.BoundTrackCount; ++b)
        tracks.push_back(binding.BoundTracks[b].SourceTrackIndex);
    return tracks;
}

// Gives the float's bit pattern, so that comparisons are exact: 0.0f and -0.0f differ here though
// they compare equal as floats. The copy through memcpy avoids reading a float through an integer
// pointer, which is undefined behaviour.
std::uint32_t Bits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Follows the strcmp convention in which 0 means equal. Differing names give 1 whichever comes
// first, so the result can answer equality but cannot sort.
int CompareIgnoringCase(const char* a, const char* b)
{
    return NamesEqualIgnoringAsciiCase(a, b) ? 0 : 1;
}

// Everything a binding's entry holds, but the track it points at.
void ExpectSameEntries(const animation_binding& actual, const animation_binding& expected, const char* what)
{
    // A failed ASSERT leaves this helper but not the calling test. It has to come before the loop,
    // which indexes both arrays with the count of the first.
    ASSERT_EQ(actual.BoundTrackCount, expected.BoundTrackCount) << what;
    for (std::int32_t b = 0; b < actual.BoundTrackCount; ++b)
    {
        const bound_track& entry = actual.BoundTracks[b];
        const bound_track& other = expected.BoundTracks[b];
        EXPECT_EQ(entry.SourceTrackIndex, other.SourceTrackIndex) << what << " " << b;
        EXPECT_EQ(entry.OrientationMode, other.OrientationMode) << what << " " << b;
        EXPECT_EQ(entry.CurveKinds, other.CurveKinds) << what << " " << b;
        EXPECT_EQ(entry.Sampler, other.Sampler) << what << " " << b;
        EXPECT_EQ(Bits(entry.LODError), Bits(other.LODError)) << what << " " << b;
        // Compares raw bytes, flags included, so a difference in the last bit of a component or in
        // the sign of a zero counts as a mismatch.
        EXPECT_EQ(std::memcmp(&entry.CachedTransform, &other.CachedTransform, sizeof(gr2_transform)), 0) << what << " " << b;
    }
}

// Each test on this fixture runs once per file format. The constructor builds the records and
// serialises them to m_bytes, and the tests load those bytes and compare the outcome with bindings
// made from the records or from another load.
class BindingFiles : public BindingCacheTest, public testing::WithParamInterface<AnimationFileFormat>
{
protected:
    // A rig whose bone names need naming rules to meet the tracks', and a group with tracks of several
    // curve formats (a keyframed one, a quantised orientation, an orientation whose knots change
    // hemisphere), level-of-detail errors and a periodic loop.
    BindingFiles()
        : m_orientations(curve_fixtures::MakeSampleCurve(CurveFormatId::D4nK16uC15u, 4)),
          m_positions(curve_fixtures::MakeSampleCurve(CurveFormatId::D3K16uC16u, 4))
    {
        // Bone indices follow this order: root 0, head 1, left hand 2, tail 3. The expected track
        // lists and the track-to-bone maps rely on it.
        m_rig = records.Skeleton({{"Rig Root", -1}, {"Rig Head", 0}, {"Rig L Hand", 1}, {"Rig Tail", 0}});
        m_model = records.Model(m_rig);
        // The quaternion (0, 0, half, half) has unit length and turns by 90 degrees about z, as
        // sin 45 and cos 45 degrees are both sqrt(0.5).
        const float half = std::sqrt(0.5f);
        // Track indices follow the order of this list, so "rig head" is track 3 and "Anim Tail"
        // track 4. The last list gives one level-of-detail error per track, from 0.5 for track 0
        // to 4 for track 4.
        track_group* body = records.Group(
            "Body",
            {{"Anim Root", records.Position({0, 1, 2}, {0, 0, 0, 5, 5, 5, 1, 2, 3}),
              records.Orientation({0, 2}, {0, 0, 0, 1, 0, 0, half, half})},
             {"Anim Head", records.Curve(CurveFormatId::DaKeyframes32f, 0, 3, {}, {0, 0, 0, 1, 1, 1})},
             {"Anim LHand", m_positions.get(), m_orientations.get()},
             {"rig head", nullptr, records.Orientation({0, 1}, {0, 0, 0, 1, 0, 0, 0.6f, -0.8f})},
             {"Anim Tail", nullptr, records.Orientation({0}, {0, 0, 0, -2}), nullptr, TrackKeepsOrientationSigns}},
            0, {0.5f, 1, 2, 3, 4});
        records.PeriodicLoop(body, {1.5f, 0.5f, 0.25f, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
        m_clip = records.Animation("Wave", {body});
        // Serialising comes last because the bytes must contain the finished group, its periodic
        // loop included. Changes made to the records after this point would not reach the loaded
        // copies.
        m_bytes = WriteAnimationFile(GetParam(), records.FileRoot({m_rig}, {m_model}, {m_clip}));
    }

    // The track list receives raw pointers from these two owners, so they are kept as members for
    // as long as the tests use the records.
    curve_fixtures::CurvePointer m_orientations;
    curve_fixtures::CurvePointer m_positions;
    const skeleton* m_rig;
    const model* m_model;
    const animation* m_clip;
    std::vector<std::uint8_t> m_bytes;
};
} // namespace

TEST_F(BindingCacheTest, BonesFindTracksByNameByMapOrByNamingRules)
{
    const skeleton* rig = records.Skeleton({{"Rig Root", -1}, {"Rig Head", 0}, {"Rig L Hand", 1}});
    const model* character = records.Model(rig);
    const animation* clip =
        records.Animation("Wave", {records.Group("Body", {{"Anim Root"}, {"Anim Head"}, {"Anim LHand"}, {"rig head"}})});
    // Indexed by track, with the bone as value: tracks 0 and 2 both claim bone 2, track 1 claims
    // bone 1 and track 3 claims none. Bone 2 ends up with track 2, the later claim, and bone 0
    // with nothing, although its name would match under the same patterns.
    const std::int32_t map[4] = {2, 1, 2, -1};
    struct Case
    {
        // In the first case "Rig Head" stays unbound beside the track "rig head", so whole names
        // are compared with case. Literal pattern text is not: "rig *" accepts "Rig Root" and
        // captures "Root", which meets "Anim Root". "Rig ? *" joins its captures "L" and "Hand"
        // into "LHand", whereas "rig *" captures "L Hand" and finds no track.
        const char* what;
        const char* bonePattern;
        const char* trackPattern;
        const std::int32_t* trackToBone;
        NameCompareCallback compare;
        // Expected track index for each bone, in skeleton order.
        std::vector<std::int32_t> tracks;
    } cases[] = {
        {"names as they are", "*", nullptr, nullptr, nullptr, {-1, -1, -1}},
        {"captures", "rig *", "Anim *", nullptr, nullptr, {0, 1, -1}},
        {"one character", "Rig ? *", "Anim *", nullptr, nullptr, {-1, -1, 2}},
        {"the last track mapped to a bone", "rig *", "Anim *", map, nullptr, {-1, 1, 2}},
        {"an installed comparison ignores the rules", "rig *", "Anim *", map, &CompareIgnoringCase, {-1, 3, -1}},
    };
    for (const Case& c : cases)
    {
        animation_binding_key key = KeyFor(clip, character);
        key.BoneNamePattern = c.bonePattern;
        key.TrackNamePattern = c.trackPattern;
        key.TrackToBoneMap = c.trackToBone;
        // The callback is global and is consulted while the binding is made. With it installed,
        // "Rig Head" meets "rig head" directly and gets track 3, though the map names track 1 for
        // that bone.
        SetNameCompareCallback(c.compare);
        animation_binding* binding = AcquireAnimationBinding(key);
        // Removed before the first ASSERT, since a failing ASSERT returns at once and would leave
        // the comparison installed for later tests.
        SetNameCompareCallback(nullptr);
        ASSERT_NE(binding, nullptr) << c.what;
        EXPECT_EQ(SourceTracks(*binding), c.tracks) << c.what;
        for (std::int32_t b = 0; b < binding->BoundTrackCount; ++b)
        {
            const std::int32_t track = binding->BoundTracks[b].SourceTrackIndex;
            EXPECT_EQ(binding->BoundTracks[b].Track, track >= 0 ? &ReferenceAt(clip->TrackGroups, 0)->TransformTracks[track] : nullptr);
        }
        ReleaseAnimationBinding(binding);
    }
}

TEST_F(BindingCacheTest, EntriesAreClassifiedWithTheirOrientationSignRule)
{
    const skeleton* rig = records.Skeleton(
        {{"Root", -1, Rest}, {"Flagged", 0, Rest}, {"Flip", 0, Rest}, {"Against", 0, Rest}, {"Keyed", 0, Rest}});
    const curve2* keyframed = records.Curve(CurveFormatId::DaKeyframes32f, 0, 3, {}, {0, 0, 0, 1, 1, 1});
    // Each track is named after one bone and sets up one outcome. "Flip" ends on an orientation
    // whose dot product with its first knot is -0.8, so its sign changes across the loop.
    // "Against" has a single knot whose dot product with the rest orientation is -2, so it opposes
    // the rest pose.
    const track_group* group = records.Group(
        "Body", {
                    {"Root", records.Position({0, 1}, {0, 0, 0, 1, 2, 3}), records.Orientation({0}, {0, 0, 0, 1})},
                    {"Flagged", keyframed, nullptr, nullptr, TrackKeepsOrientationSigns},
                    {"Flip", nullptr, records.Orientation({0, 1}, {0, 0, 0, 1, 0, 0, 0.6f, -0.8f})},
                    {"Against", nullptr, records.Orientation({0}, {0, 0, 0, -2})},
                    {"Keyed", keyframed},
                });
    const animation* clip = records.Animation("Wave", {const_cast<track_group*>(group)});
    // Has to exist before the binding is acquired, because the keyframe warning is raised during
    // binding.
    CapturedRuntimeLog log;
    animation_binding* binding = AcquireAnimationBinding(KeyFor(clip, records.Model(rig)));
    ASSERT_NE(binding, nullptr);
    // The checks below index five entries without looking at the count again.
    ASSERT_EQ(binding->BoundTrackCount, 5);
    // Once per binding, however many tracks are keyframed.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{
                                  "The track group \"Body\" has keyframed animation tracks, which are meant for "
                                  "preprocessing only.  They will be ignored during playback."});
    EXPECT_EQ(log.Entries().at(0).type, RuntimeLogType::Warning);

    const bound_track* entries = binding->BoundTracks;
    const std::uint8_t modes[] = {BoundOrientationMode::AsStored, BoundOrientationMode::KeptByTrack,
                                  BoundOrientationMode::AcrossLoop, BoundOrientationMode::AgainstRest,
                                  BoundOrientationMode::AsStored};
    // Two bits per curve, position in the lowest pair and orientation in the next: 1 for a
    // constant curve, 2 for a keyframed one, 3 for one with several knots. "Root" has a moving
    // position (3) and a constant orientation (1 shifted left by 2 is 4), which gives 0x07. "Flip"
    // has a moving orientation alone, 3 shifted left by 2, which gives 0x0C.
    const std::uint8_t kinds[] = {0x07, 0x02, 0x0C, 0x04, 0x02};
    for (std::int32_t b = 0; b < 5; ++b)
    {
        EXPECT_EQ(entries[b].OrientationMode, modes[b]) << b;
        EXPECT_EQ(entries[b].CurveKinds, kinds[b]) << b;
        EXPECT_EQ(entries[b].Sampler, RecordingSamplingServices::SamplerFor(kinds[b])) << b;
        EXPECT_TRUE(BoundTrackClassificationIsCurrent(entries[b])) << b;
    }
    // One routine is chosen per bound track, even where two tracks share the kinds 0x02.
    EXPECT_EQ(services.Chosen(), 5);
    // Constant tracks cost nothing to drop.
    EXPECT_EQ(Bits(entries[0].LODError), 0x7F0FFFFFu);
    // "Against" has one orientation knot and no other curve, so its error is zero. "Root" moves,
    // and as its group lists no errors it gets the large finite value checked above.
    EXPECT_EQ(entries[3].LODError, 0.0f);
    // The cached transform holds the first knots, the orientation normalised.
    EXPECT_EQ(entries[0].CachedTransform.Flags, HasPosition | HasOrientation);
    EXPECT_EQ(entries[3].CachedTransform.Flags, HasOrientation);
    // The stored knot (0, 0, 0, -2) is divided by its length 2. The sign survives in the cached
    // transform, even though the entry is marked as opposing the rest pose.
    EXPECT_EQ(entries[3].CachedTransform.Orientation[3], -1.0f);
    ReleaseAnimationBinding(binding);
}

TEST_F(BindingCacheTest, UnboundBonesGetTheUnboundRoutineAndTheIdentity)
{
    const skeleton* rig = records.Skeleton({{"Root", -1}, {"Hand", 0}});
    // The group has no track named "Hand", so bone 1 has nothing to bind to.
    const animation* clip = records.Animation("Wave", {records.Group("Body", {{"Root", records.Position({0}, {1, 2, 3})}})});
    animation_binding* binding = AcquireAnimationBinding(KeyFor(clip, records.Model(rig)));
    const bound_track& hand = binding->BoundTracks[1];
    EXPECT_EQ(hand.SourceTrackIndex, -1);
    EXPECT_EQ(hand.Track, nullptr);
    EXPECT_EQ(hand.Sampler, RecordingSamplingServices::Unbound());
    EXPECT_EQ(hand.CurveKinds, 0);
    EXPECT_EQ(Bits(hand.LODError), 0x7F0FFFFFu);
    EXPECT_EQ(std::memcmp(&hand.CachedTransform, &IdentityTransform, sizeof(gr2_transform)), 0);
    EXPECT_TRUE(BoundTrackClassificationIsCurrent(hand));

    // A track whose curves changed since binding is classified as it was.
    transform_track& root = const_cast<transform_track&>(*binding->BoundTracks[0].Track);
    EXPECT_TRUE(BoundTrackClassificationIsCurrent(binding->BoundTracks[0]));
    // Goes from one knot to two, which turns the position from constant (0x01) to moving (0x03).
    // The kinds stored in the entry were worked out at binding time and no longer agree with the
    // track.
    root.PositionCurve = *records.Position({0, 1}, {0, 0, 0, 1, 1, 1});
    EXPECT_FALSE(BoundTrackClassificationIsCurrent(binding->BoundTracks[0]));
    ReleaseAnimationBinding(binding);
}

TEST_F(BindingCacheTest, TrackIndicesBeyondSixteenBitsLeaveTheBoneUnbound)
{
    const curve2* identity = records.Identity();
    std::vector<TrackSpec> tracks;
    // The bound is inclusive, so 32769 tracks are made and the last index is 32768, one more than
    // a signed 16-bit integer can hold.
    for (std::int32_t t = 0; t <= 32768; ++t)
        tracks.push_back({"T" + std::to_string(t), identity, identity, identity});
    const animation* clip = records.Animation("Crowd", {records.Group("Body", tracks)});
    const skeleton* rig = records.Skeleton({{"T32767", -1}, {"T32768", 0}});
    CapturedRuntimeLog log;
    animation_binding* binding = AcquireAnimationBinding(KeyFor(clip, records.Model(rig)));
    // A single message: the bone on track 32767 binds normally and the one on 32768 is refused,
    // while the binding as a whole is still returned.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
    EXPECT_EQ(SourceTracks(*binding), (std::vector<std::int32_t>{32767, -1}));
    EXPECT_EQ(binding->BoundTracks[1].Track, nullptr);
    // The scaling also has to get past the refused bone, whose track pointer is null.
    SetBindingLODErrorScale(binding, 2);
    ReleaseAnimationBinding(binding);
}

TEST_F(BindingCacheTest, DifferentRebaseModelsCarryRetargeting)
{
    const skeleton* rig = records.Skeleton({{"Root", -1}});
    const model* from = records.Model(rig, "From");
    const model* to = records.Model(rig, "To");
    const animation* clip = records.Animation("Wave", {records.Group("Body", {{"Root"}})});
    animation_binding_key key = KeyFor(clip, to);
    // Rebasing needs a retargeter when the two models differ, even if they share a skeleton as
    // these do.
    key.RebaseFromModel = from;
    key.RebaseToModel = to;

    animation_binding* binding = AcquireAnimationBinding(key);
    EXPECT_EQ(binding->Rebasing, services.Retargeter());
    EXPECT_EQ(services.Acquired(), (std::vector<std::pair<const model*, const model*>>{{from, to}}));
    ReleaseAnimationBinding(binding);
    EXPECT_EQ(services.Released(), 1);

    CapturedRuntimeLog log;
    // From here the services return null for a retargeter. The binding is still made, with no
    // rebasing attached, and the failure shows up as the logged message checked further down.
    services.FailRetargeting();
    binding = AcquireAnimationBinding(key);
    EXPECT_EQ(binding->Rebasing, nullptr);
    ReleaseAnimationBinding(binding);
    // The built-in services: the runtime's own routine and its shared retargeter for the pair.
    SamplingServices* recording = InstallSamplingServices(nullptr);
    binding = AcquireAnimationBinding(key);
    ASSERT_NE(binding->Rebasing, nullptr);
    EXPECT_EQ(binding->Rebasing->SourceModel, from);
    EXPECT_EQ(binding->Rebasing->TargetModel, to);
    EXPECT_EQ(binding->BoundTracks[0].Sampler, ChooseBuiltInTrackSampler(binding->BoundTracks[0].CurveKinds));
    // Released while the built-in services are still installed, so that the retargeter goes back
    // to the services that supplied it and the recording ones do not count it.
    ReleaseAnimationBinding(binding);
    InstallSamplingServices(recording);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Out of memory for rebasing track group \"Body\"."});
    // The same models need none.
    key.RebaseFromModel = to;
    binding = AcquireAnimationBinding(key);
    // The two requests are the first one and the one told to fail. The built-in services took
    // theirs unrecorded, and equal models ask for nothing.
    EXPECT_EQ(services.Acquired().size(), 2u);
    ReleaseAnimationBinding(binding);
}

TEST_F(BindingCacheTest, RemappingMovesBindingsToAReloadedAnimation)
{
    const skeleton* rig = records.Skeleton({{"Root", -1}, {"Head", 0}});
    const model* character = records.Model(rig);
    const animation* before = records.Animation("Walk", {records.Group("Body", {{"Head"}, {"Root"}})});
    const animation* after = records.Animation(
        "Walk", {records.Group("Body", {{"Head", records.Position({0}, {4, 5, 6})}, {"Root"}})});
    animation_binding* first = AcquireAnimationBinding(KeyFor(before, character));
    animation_binding_key nulls = KeyFor(before, character);
    // A different bone pattern makes a different key, so this is a second binding on the same
    // animation. It shows that remapping one binding leaves its neighbour alone.
    nulls.BoneNamePattern = nullptr;
    animation_binding* second = AcquireAnimationBinding(nulls);

    RemapAnimationBindingPointers(first, after);
    EXPECT_EQ(first->Key.Animation, after);
    const track_group& group = *ReferenceAt(after->TrackGroups, 0);
    // Bone 0 is "Root", which is track 1 in the group, so the pointers cross over: bone 0 to track
    // 1 and bone 1 to track 0.
    EXPECT_EQ(first->BoundTracks[0].Track, &group.TransformTracks[1]);
    EXPECT_EQ(first->BoundTracks[1].Track, &group.TransformTracks[0]);
    // The old "Head" track had no curves, so the kinds and the cached position must have been
    // worked out again from the new track. One position knot gives 0x01.
    EXPECT_EQ(first->BoundTracks[1].CurveKinds, 0x01);
    EXPECT_EQ(first->BoundTracks[1].CachedTransform.Position[2], 6.0f);
    EXPECT_EQ(GetFirstBindingForAnimation(before), second);
    EXPECT_EQ(GetNextBindingForAnimation(before, second), nullptr);

    RemapAllAnimationBindingPointers(before, after);
    EXPECT_EQ(GetFirstBindingForAnimation(before), nullptr);
    // The remapped binding is found under its new key. This adds a use, which the release below
    // takes back.
    EXPECT_EQ(AcquireAnimationBinding(KeyFor(after, character)), first);
    ReleaseAnimationBinding(first);

    CapturedRuntimeLog log;
    RemapAnimationBindingPointers(nullptr, after);
    // This animation has no track groups, so the group index 0 in the key has nothing to refer to.
    // The call is refused and the binding stays on its earlier animation.
    RemapAnimationBindingPointers(first, records.Animation("Empty", {}));
    EXPECT_EQ(log.Messages(), std::vector<std::string>(2, ParameterCheckFailedMessage));
    EXPECT_EQ(first->Key.Animation, after);
    ReleaseAnimationBinding(first);
    ReleaseAnimationBinding(second);
}

// Out of memory, a remapped binding stays in the cache: found under its new key and freed by the flushes.
TEST_F(BindingCacheTest, RemappingTheOnlyBindingNeedsNoMemory)
{
    const model* character = records.Model(records.Skeleton({{"Root", -1}}));
    const animation* before = records.Animation("Walk", {records.Group("Body", {{"Root"}})});
    const animation* after = records.Animation("Walk", {records.Group("Body", {{"Root"}})});
    animation_binding* binding = AcquireAnimationBinding(KeyFor(before, character));
    {
        // The refusal is limited to this block, so the test framework and the lookups below can
        // allocate again.
        RecordingAllocationHooks allocations;
        allocations.RefuseFrom(0);
        RemapAnimationBindingPointers(binding, after);
    }
    EXPECT_EQ(GetFirstBindingForAnimation(after), binding);
    EXPECT_EQ(AcquireAnimationBinding(KeyFor(after, character)), binding);
    // Two releases, one for the original acquire and one for the lookup just above.
    ReleaseAnimationBinding(binding);
    ReleaseAnimationBinding(binding);
}

// A bone whose track the reloaded group no longer has ends up as a bone that never had one.
TEST_F(BindingCacheTest, RemappingUnbindsBonesWhoseTrackIsGone)
{
    const skeleton* rig = records.Skeleton({{"Root", -1}, {"Head", 0}});
    const model* character = records.Model(rig);
    const curve2* moving = records.Position({0, 1}, {0, 0, 0, 1, 1, 1});
    const animation* before = records.Animation("Walk", {records.Group("Body", {{"Head", moving}, {"Root", moving}})});
    const animation* after = records.Animation("Walk", {records.Group("Body", {{"Head", moving}})});
    // Same contents as the reloaded animation but a separate object, so the fresh binding has a
    // key of its own and cannot turn out to be the remapped one.
    const animation* neverHad = records.Animation("Walk", {records.Group("Body", {{"Head", moving}})});
    animation_binding* remapped = AcquireAnimationBinding(KeyFor(before, character));
    animation_binding* fresh = AcquireAnimationBinding(KeyFor(neverHad, character));
    ASSERT_EQ(SourceTracks(*remapped), (std::vector<std::int32_t>{1, 0}));

    RemapAnimationBindingPointers(remapped, after);
    ExpectSameEntries(*remapped, *fresh, "remapped");
    EXPECT_EQ(remapped->BoundTracks[0].Track, nullptr);
    EXPECT_EQ(remapped->BoundTracks[1].Track, &ReferenceAt(after->TrackGroups, 0)->TransformTracks[0]);
    ReleaseAnimationBinding(remapped);
    ReleaseAnimationBinding(fresh);
}

TEST_F(BindingCacheTest, LevelOfDetailErrorsScaleFromTheGroupsErrors)
{
    const skeleton* rig = records.Skeleton({{"Root", -1}, {"Head", 0}, {"Hand", 0}});
    const model* character = records.Model(rig);
    const curve2* moving = records.Position({0, 1}, {0, 0, 0, 1, 1, 1});
    const animation* clip = records.Animation(
        "Walk", {records.Group("Body", {{"Head", moving}, {"Root", moving}}, 0, {0.5f, 2.0f}),
                 records.Group("Plain", {{"Root", moving}})});
    animation_binding* binding = AcquireAnimationBinding(KeyFor(clip, character));
    SetBindingLODErrorScale(binding, 3);
    // Errors belong to tracks, not bones. "Root" is track 1, so bone 0 gets 2.0 * 3 = 6, and
    // "Head" is track 0, so bone 1 gets 0.5 * 3 = 1.5. "Hand" has no track, and its value is not
    // multiplied.
    EXPECT_EQ(binding->BoundTracks[0].LODError, 6.0f);
    EXPECT_EQ(binding->BoundTracks[1].LODError, 1.5f);
    EXPECT_EQ(Bits(binding->BoundTracks[2].LODError), 0x7F0FFFFFu);
    animation_binding* plain = AcquireAnimationBinding(KeyFor(clip, character, 1));
    SetBindingLODErrorScale(plain, 3);
    // The root is bound here, but its group lists no errors, so scaling leaves the same large
    // value in place.
    EXPECT_EQ(Bits(plain->BoundTracks[0].LODError), 0x7F0FFFFFu);
    ReleaseAnimationBinding(binding);
    ReleaseAnimationBinding(plain);
}

TEST_F(BindingCacheTest, RootMotionDeltasSpanTheFirstBonesTrack)
{
    const skeleton* rig = records.Skeleton({{"Root", -1}, {"Head", 0}});
    const model* character = records.Model(rig);
    const float half = std::sqrt(0.5f);
    const animation* clip = records.Animation(
        "Walk", {records.Group("Body", {{"Root", records.Position({0, 1, 2}, {0, 0, 0, 5, 5, 5, 1, 2, 3}),
                                         records.Orientation({0, 2}, {0, 0, 0, 1, 0, 0, half, half})}}),
                 records.Group("Still", {{"Root", records.Position({0}, {1, 2, 3})}}),
                 records.Group("None", {{"Head"}})});
    struct Case
    {
        std::int32_t group;
        std::vector<float> position;
        std::vector<float> rotation;
    } cases[] = {
        {0, {1, 2, 3}, {0, 0, 1.5707964f}},
        {1, {0, 0, 0}, {0, 0, 0}}, // constant curves do not move
        {2, {0, 0, 0}, {0, 0, 0}}, // nor does a root without a track
    };
    for (const Case& c : cases)
    {
        animation_binding* binding = AcquireAnimationBinding(KeyFor(clip, character, c.group));
        // Starts from 9 so that an expected zero shows the function wrote it.
        float position[3] = {9, 9, 9};
        float rotation[3] = {9, 9, 9};
        GetRootMotionDeltas(binding, position, rotation);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(position[i], c.position[i], 1e-6f) << c.group;
            EXPECT_NEAR(rotation[i], c.rotation[i], 1e-6f) << c.group;
        }
        ReleaseAnimationBinding(binding);
    }
    CapturedRuntimeLog log;
    float out[3];
    GetRootMotionDeltas(nullptr, out, out);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
}

// Binding a track group read from a file to a model read with it gives the entries (matches, curve kinds,
// orientation modes, routines, errors, cached transforms, root motion) and the warnings the records it
// was written from give, whichever way bones find their tracks; the entries point into the loaded group.
TEST_P(BindingFiles, LoadedGroupsBindAsTheirRecords)
{
    LoadedAnimationFile file(m_bytes);
    ASSERT_TRUE(file.Loaded());
    // Tracks 0 and 2 both name bone 2, and the later one wins. Track 3 names none and track 4
    // names the tail, bone 3. Bone 0 is left without a track.
    const std::int32_t map[5] = {2, 1, 2, -1, 3};
    struct Case
    {
        const char* what;
        const char* bonePattern;
        const char* trackPattern;
        const std::int32_t* trackToBone;
        std::vector<std::int32_t> tracks;
    } cases[] = {
        {"names as they are", nullptr, nullptr, nullptr, {-1, -1, -1, -1}},
        {"captures", "rig *", "Anim *", nullptr, {0, 1, -1, 4}},
        {"one character", "Rig ? *", "Anim *", nullptr, {-1, -1, 2, -1}},
        {"a track-to-bone map", "rig *", "Anim *", map, {-1, 1, 2, 4}},
    };
    const track_group& group = *ReferenceAt(file.Animation(0)->TrackGroups, 0);
    for (const Case& c : cases)
    {
        animation_binding_key key = KeyFor(m_clip, m_model);
        key.BoneNamePattern = c.bonePattern;
        key.TrackNamePattern = c.trackPattern;
        key.TrackToBoneMap = c.trackToBone;
        CapturedRuntimeLog writtenLog;
        animation_binding* written = AcquireAnimationBinding(key);
        // The patterns and the map stay as they were, so the two bindings differ in nothing but
        // where their animation and model came from.
        key.Animation = file.Animation(0);
        key.Model = file.Model(0);
        // Started after the first binding was made, so that its warnings are not counted among
        // those of the loaded one.
        CapturedRuntimeLog loadedLog;
        animation_binding* loaded = AcquireAnimationBinding(key);
        ASSERT_NE(loaded, nullptr) << c.what;
        EXPECT_EQ(loadedLog.Messages(), writtenLog.Messages()) << c.what;
        EXPECT_EQ(SourceTracks(*loaded), c.tracks) << c.what;
        ExpectSameEntries(*loaded, *written, c.what);
        for (std::int32_t b = 0; b < loaded->BoundTrackCount; ++b)
        {
            const std::int32_t track = loaded->BoundTracks[b].SourceTrackIndex;
            EXPECT_EQ(loaded->BoundTracks[b].Track, track >= 0 ? &group.TransformTracks[track] : nullptr) << c.what;
        }
        // Scaling both by the same factor and comparing again shows that the loaded group carries
        // the same errors, since the entry comparison includes them bit for bit.
        SetBindingLODErrorScale(written, 3);
        SetBindingLODErrorScale(loaded, 3);
        ExpectSameEntries(*loaded, *written, c.what);
        float moved[2][3];
        float turned[2][3];
        GetRootMotionDeltas(written, moved[0], turned[0]);
        GetRootMotionDeltas(loaded, moved[1], turned[1]);
        // Exact bytes instead of a tolerance: both sides should run the same arithmetic on the
        // same curve data.
        EXPECT_EQ(std::memcmp(moved[0], moved[1], sizeof(moved[0])), 0) << c.what;
        EXPECT_EQ(std::memcmp(turned[0], turned[1], sizeof(turned[0])), 0) << c.what;
        ReleaseAnimationBinding(written);
        ReleaseAnimationBinding(loaded);
    }
}

// A binding made over one load of a file moves to the next load of it (the game reloads animations while
// characters keep their bindings) and stays usable once the first load is gone; flushing the reloaded
// animation frees its idle bindings and reports the one in use.
TEST_P(BindingFiles, BindingsMoveToAReloadedFile)
{
    // Held by pointer so that the first load can be destroyed halfway through the test while the
    // second stays.
    auto first = std::make_unique<LoadedAnimationFile>(m_bytes);
    LoadedAnimationFile second(m_bytes);
    ASSERT_TRUE(first->Loaded() && second.Loaded());
    const animation* before = first->Animation(0);
    const animation* after = second.Animation(0);
    // Lets released bindings wait in the cache as idle ones. At the capacity of 0 that teardown
    // restores, the two plain bindings below would not be kept for the remap and the flush.
    SetBindingCacheCapacity(4);
    animation_binding_key key = KeyFor(before, first->Model(0));
    key.BoneNamePattern = "rig *";
    key.TrackNamePattern = "Anim *";
    animation_binding* binding = AcquireAnimationBinding(key);
    ASSERT_EQ(AcquireAnimationBinding(key), binding);
    EXPECT_EQ(binding->UseCount, 2);
    ReleaseAnimationBinding(binding);
    animation_binding_key plain = KeyFor(before, first->Model(0));
    // Acquired and released at once, which leaves an idle binding on the animation. The null track
    // pattern below makes a second one under another key.
    ReleaseAnimationBinding(AcquireAnimationBinding(plain));
    plain.TrackNamePattern = nullptr;
    ReleaseAnimationBinding(AcquireAnimationBinding(plain));
    // Copied because remapping rewrites the entries in place. The track pointers in the copy
    // dangle once the first load is gone, so the checks below use its indices and values and leave
    // those pointers alone.
    std::vector<bound_track> entries(binding->BoundTracks, binding->BoundTracks + binding->BoundTrackCount);
    EXPECT_TRUE(AnimationHasBindingInUse(before));

    // Must come before the first load is destroyed, because until then the entries point into its
    // tracks.
    RemapAllAnimationBindingPointers(before, after);
    first.reset();
    EXPECT_EQ(GetFirstBindingForAnimation(before), nullptr);
    EXPECT_TRUE(AnimationHasBindingInUse(after));
    EXPECT_EQ(binding->Key.Animation, after);
    const track_group& group = *ReferenceAt(after->TrackGroups, 0);
    for (std::int32_t b = 0; b < binding->BoundTrackCount; ++b)
    {
        const bound_track& entry = binding->BoundTracks[b];
        const bound_track& old = entries[static_cast<std::size_t>(b)];
        EXPECT_EQ(entry.SourceTrackIndex, old.SourceTrackIndex) << b;
        EXPECT_EQ(entry.Track, old.SourceTrackIndex >= 0 ? &group.TransformTracks[old.SourceTrackIndex] : nullptr) << b;
        EXPECT_EQ(entry.CurveKinds, old.CurveKinds) << b;
        EXPECT_EQ(std::memcmp(&entry.CachedTransform, &old.CachedTransform, sizeof(gr2_transform)), 0) << b;
        EXPECT_TRUE(BoundTrackClassificationIsCurrent(entry)) << b;
    }
    // Replacing the animation is enough to find the binding again, as the rest of its key did not
    // change in the move.
    key.Animation = after;
    EXPECT_EQ(AcquireAnimationBinding(key), binding);
    ReleaseAnimationBinding(binding);

    CapturedRuntimeLog log;
    FlushAllBindingsForAnimation(after);
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"FlushAllBindingsForAnimation() tried to flush an animation still in use (Wave)"});
    // The two idle bindings are gone, and the one still held here survives the flush.
    EXPECT_EQ(LiveBindings(), 1);
    ReleaseAnimationBinding(binding);
}

// Runs both parameterised tests for each listed file format and uses the format's name in the test
// name.
INSTANTIATE_TEST_SUITE_P(Formats, BindingFiles, testing::ValuesIn(AnimationFileFormats), AnimationFileFormatName());
