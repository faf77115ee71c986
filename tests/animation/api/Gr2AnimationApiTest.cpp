/*
 * Checks that the Gr2Api entries do the same as the operations they forward to. Rows() holds one
 * function per entry or group of entries, which can run either through Gr2Api or directly.
 * Outcomes runs it in a fresh World and turns the results, the number of binding callbacks and the
 * captured log into text, and the first test compares the two texts. Equal texts show agreement,
 * not correctness, so further tests check expected values, refused arguments and logging, and the
 * last one runs a model from creation to release.
 */
#include "animation/api/Gr2AnimationApi.h"
#include "animation/binding/AnimationBinding.h"
#include "animation/binding/BindingCache.h"
#include "animation/control/Control.h"
#include "animation/control/ControlLifetime.h"
#include "animation/instance/ModelInstance.h"
#include "animation/instance/ModelSampling.h"
#include "animation/masks/TrackMaskWeights.h"
#include "animation/masks/TrackMaskSources.h"
#include "animation/pose/PoseAccumulation.h"
#include "animation/pose/PoseBlending.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "animation/skeleton/Skeleton.h"
#include "animation/tracks/TrackLookup.h"
#include "modelfile/checksum/Crc32.h"
#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/schema/FileInfoType.h"
#include "tests/animation/instance/RecordingBindingKind.h"
#include "tests/animation/pose/PoseTestSupport.h"
#include "tests/animation/pose/WorldPoseMatricesTestSupport.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <sstream>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;
using namespace instance_testing;
using namespace pose_testing;

namespace
{
// Position, orientation and scale all differ from an identity transform, so losing any of them
// shows. The quaternion has unit length: 0.6 squared plus 0.8 squared is 1.
const gr2_transform Moved = MakeTransform({1, 2, 3}, {0, 0.6f, 0, 0.8f}, {2, 0, 0, 0, 1, 0, 0, 0, 1});

// Everything an entry may touch, built afresh for each call: a five-bone rig with level of detail (so an
// allowed error other than 0 would fade bones), a model instance driven by one recording binding at half
// weight, two finished poses, a world pose, a mask that differs per bone and an animation with one track group.
class World
{
public:
    // The member initialisers have already created the records, instance, control, poses and mask
    // when this body runs; it connects them and gives them their values.
    World()
    {
        behaviour.sampled = Moved;
        behaviour.translationPerSecond[0] = 3;
        control->BlendWeight = 0.5f;
        // The binding is given the address of behaviour, and its callbacks use that object later.
        // It therefore has to stay in place for as long as the binding exists.
        CreateModelControlBinding(&RecordingBindingKind::Callbacks, control, instance, true, &behaviour);
        BuildRestLocalPose(*rig, 0, 5, *a);
        // Building the rest pose first gives the entries of b their remaining fields; the loop
        // below then replaces just the transforms.
        BuildRestLocalPose(*rig, 0, 5, *b);
        for (std::int32_t i = 0; i < 5; ++i)
            b->Transforms[i].Transform = Moved;
        // The weights become 0, 0.25, 0.5, 0.75 and 1. Bone 0 thus shows the untouched case and
        // bone 4 the full one, and a mix-up of bones changes the result.
        for (std::int32_t i = 0; i < 5; ++i)
            SetTrackMaskBoneWeight(mask, i, 0.25f * static_cast<float>(i));
    }
    // Members are destroyed after this body, so calls and behaviour still exist when freeing the
    // instance reaches the binding's callbacks. The poses belong to smart pointers and need no
    // line here.
    ~World()
    {
        // The FreeModelInstance row frees the instance itself and leaves null here, so this call
        // relies on null being accepted.
        FreeModelInstance(instance);
        DestroyControl(control);
        FreeTrackMask(mask);
    }
    // A copy would free the same instance, control and mask a second time, and its binding would
    // still refer to the behaviour of the first world.
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Members are initialised in the order of their declaration. The records come first because
    // rig, source and clip are made from them, and source must precede the instance; changing the
    // order would use members before they are set.
    AnimationRecordFixture records;
    skeleton* rig = records.Skeleton(FiveBones({0.5f, 0.4f, 0.3f, 0.2f, 0.1f}), 1);
    model* source = records.Model(rig);
    animation* clip = records.Animation("Walk", {records.Group("Model", {{"Spine", records.Position({0}, {1, 2, 3})}})});
    gr2_model_instance* instance = InstantiateModel(source);
    gr2_control* control = MakeControl(0, 1);
    std::vector<std::string> calls;
    // Keeps the address of calls, which is why calls is declared above it. The rows read from
    // calls what the callbacks recorded.
    RecordingBindingKind::Behaviour behaviour{"A", &calls};
    world_pose_testing::WorldPosePointer worldPose{MakeWorldPose(5)};
    PosePointer a = MakePose(5);
    PosePointer b = MakePose(5);
    track_mask* mask = NewTrackMask(1.0f, 5);
};

// What a call left behind, as text: the values it was given to note, then the log.
class Outcome
{
public:
    // The separator keeps neighbouring values apart: without it, 1 and 12 would give the same text
    // as 11 and 2. Floats are written with the stream's default of six significant digits, so
    // results that must agree exactly go through Bytes.
    template <typename Value>
    Outcome& Note(const Value& value)
    {
        m_text << value << ';';
        return *this;
    }

    // Compares bit patterns, so even 0 and -0 differ. The whole range must have been initialised,
    // or two equal runs could give different text.
    Outcome& Bytes(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // The cast to int writes each byte as a number; an unsigned char would go into the stream
        // as a raw character.
        for (std::size_t i = 0; i < size; ++i)
            m_text << static_cast<int>(bytes[i]) << ',';
        m_text << ';';
        return *this;
    }

    // Takes in the full entries of the whole pose, not just the transforms. For an operation on
    // part of the bones this also shows whether the others were left alone.
    Outcome& Pose(const gr2_local_pose& pose)
    {
        return Note(pose.TraversalID).Bytes(pose.Transforms, sizeof(local_pose_entry) * pose.TransformCount);
    }

    // Appends the messages to the text it returns, so it should be called once and last.
    std::string Text(const CapturedRuntimeLog& log)
    {
        for (const std::string& message : log.Messages())
            m_text << message << ';';
        return m_text.str();
    }

private:
    std::ostringstream m_text;
};

struct Row
{
    // Serves as the label in a failure message. Some rows name several entries, because those have
    // to be called together to give a result.
    const char* entry;
    // Runs the entry (true) or the operation it forwards to (false) in the world and notes the outcome.
    std::function<void(World&, Outcome&, bool)> run;
};

// Each run gets its own world because most rows change or free something in it. The log is created
// after the world, so messages from setting up do not count, and the text is complete before
// either is destroyed.
std::string Outcomes(const Row& row, bool throughEntry)
{
    World world;
    CapturedRuntimeLog log;
    Outcome outcome;
    row.run(world, outcome, throughEntry);
    // The number of callbacks shows when an entry sampled a binding more or less often than its
    // operation, even if the numeric result came out equal.
    return outcome.Note(world.calls.size()).Text(log);
}

// The list is built on the first call and then reused. The functions capture nothing: what they
// work on reaches them through the world, so one run cannot influence another through a row.
const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = {
        {"InstantiateModel",
         [](World& w, Outcome& o, bool entry) {
             // Both branches of each such expression must have the same arguments, since a
             // difference between them would be reported as a difference of the entry.
             gr2_model_instance* made = entry ? Gr2Api::InstantiateModel(w.source) : InstantiateModel(w.source);
             o.Note(made->Model == w.source).Note(made->CachedBoneCount);
             entry ? Gr2Api::FreeModelInstance(made) : FreeModelInstance(made);
             model* bare = w.records.Model(nullptr);
             // A model without a skeleton. The returned pointer itself is noted, which gives equal
             // text when both calls return null; addresses of real instances could differ between
             // the runs.
             o.Note(entry ? Gr2Api::InstantiateModel(bare) : InstantiateModel(bare));
         }},
        {"FreeModelInstance",
         [](World& w, Outcome& o, bool entry) {
             entry ? Gr2Api::FreeModelInstance(w.instance) : FreeModelInstance(w.instance);
             // Prevents the destructor of World from freeing the instance again.
             w.instance = nullptr;
             // Needs at least one recorded callback, since back() on an empty vector is undefined.
             // Freeing the instance has to have reached the binding for that.
             o.Note(w.calls.back());
         }},
        {"SetModelClock",
         [](World& w, Outcome& o, bool entry) {
             entry ? Gr2Api::SetModelClock(w.instance, 0.5f) : SetModelClock(w.instance, 0.5f);
             // The clock was set on the instance but is read from the control, so the row shows
             // that the change reaches a control bound to the model.
             o.Note(w.control->PendingClockDelta);
         }},
        {"SampleModelAnimations",
         [](World& w, Outcome& o, bool entry) {
             // The entry has no parameters for the allowed error and the last pointer. Comparing
             // it with a call that passes 0.0f and nullptr fixes the values it has to supply.
             entry ? Gr2Api::SampleModelAnimations(w.instance, 0, 5, w.a.get())
                   : SampleModelAnimationsLODSparse(w.instance, 0, 5, w.a.get(), 0.0f, nullptr);
             o.Pose(*w.a);
         }},
        {"SampleModelAnimationsAccelerated",
         [](World& w, Outcome& o, bool entry) {
             gr2_world_pose* world = w.worldPose.get();
             w.control->BlendWeight = 0.1f;
             entry ? Gr2Api::SampleModelAnimationsAccelerated(w.instance, 5, nullptr, w.a.get(), world)
                   : SampleModelAnimationsAccelerated(w.instance, 5, nullptr, w.a.get(), world, 0.0f);
             // Besides the local pose, the matrices of the five bones are compared, because this
             // operation fills both in one pass.
             o.Pose(*w.a).Bytes(WorldMatrixArray(world), sizeof(float) * WorldMatrixFloats * 5);
         }},
        {"UpdateModelMatrix",
         [](World& w, Outcome& o, bool entry) {
             // The translation 4, 5, 6 stands in elements 12 to 14. The same array is passed
             // twice, as input and as output, so the update has to work in place.
             float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1};
             entry ? Gr2Api::UpdateModelMatrix(w.instance, 0.5f, matrix, matrix, true)
                   : UpdateModelMatrix(w.instance, 0.5f, matrix, matrix, true);
             o.Bytes(matrix, sizeof(matrix));
         }},
        {"NewLocalPose, GetLocalPoseBoneCount, FreeLocalPose",
         [](World&, Outcome& o, bool entry) {
             gr2_local_pose* pose = entry ? Gr2Api::NewLocalPose(3) : NewLocalPose(3);
             // Notes the pose straight after it was made, before anything was written to it. The
             // two runs can agree reliably only if NewLocalPose initialises the entries.
             o.Note(entry ? Gr2Api::GetLocalPoseBoneCount(pose) : GetLocalPoseBoneCount(pose)).Pose(*pose);
             entry ? Gr2Api::FreeLocalPose(pose) : FreeLocalPose(pose);
         }},
        {"GetLocalPoseTransform",
         [](World& w, Outcome& o, bool entry) {
             // A valid index, one below the range and the first one past the end of the five
             // bones.
             for (std::int32_t i : {2, -1, 5})
             {
                 gr2_transform* t = entry ? Gr2Api::GetLocalPoseTransform(w.a.get(), i) : GetLocalPoseTransform(w.a.get(), i);
                 o.Note(t == nullptr ? -1 : t - &w.a->Transforms[0].Transform);
             }
         }},
        {"BuildRestLocalPose",
         [](World& w, Outcome& o, bool entry) {
             // The entries take pointers where the operations take references, here for the
             // skeleton and the pose. The range leaves out part of b, which holds Moved
             // throughout, so a bone reset by mistake stands out against the ones that should keep
             // it.
             entry ? Gr2Api::BuildRestLocalPose(w.rig, 1, 3, w.b.get()) : BuildRestLocalPose(*w.rig, 1, 3, *w.b);
             o.Pose(*w.b);
         }},
        {"BlendLocalPoses",
         [](World& w, Outcome& o, bool entry) {
             PosePointer out = MakePose(5);
             entry ? Gr2Api::BlendLocalPoses(out.get(), w.a.get(), w.b.get(), 0.3f) : BlendLocalPoses(*out, *w.a, *w.b, 0.3f);
             o.Pose(*out);
         }},
        {"BlendLocalPosesAroundRest",
         [](World& w, Outcome& o, bool entry) {
             PosePointer out = MakePose(5);
             entry ? Gr2Api::BlendLocalPosesAroundRest(out.get(), w.a.get(), w.b.get(), 0.3f, w.rig)
                   : BlendLocalPosesAroundRest(*out, *w.a, *w.b, 0.3f, *w.rig);
             o.Pose(*out);
         }},
        {"AddLocalPoseAdditive",
         [](World& w, Outcome& o, bool entry) {
             // Pose b is both the base and the additive pose, with a as the reference. The
             // operation therefore reads from the pose it is writing to, and both paths must cope
             // with that in the same way.
             entry ? Gr2Api::AddLocalPoseAdditive(w.b.get(), w.b.get(), w.a.get(), 1, 3, 0.5f)
                   : AddLocalPoseAdditive(*w.b, *w.b, *w.a, 1, 3, 0.5f);
             o.Pose(*w.b);
         }},
        {"BeginLocalPoseAccumulation, EndLocalPoseAccumulationLOD",
         [](World& w, Outcome& o, bool entry) {
             entry ? Gr2Api::BeginLocalPoseAccumulation(w.a.get(), 0, 5, nullptr)
                   : BeginLocalPoseAccumulation(*w.a, 0, 5, nullptr);
             // The same direct call in both runs; it merely supplies data between begin and end.
             // Bone 1 is the one bone that receives a transform, so the end step also has to deal
             // with bones that received none.
             AccumulateLocalTransform(*w.a, 1, 1, 1.0f, *w.rig, QuaternionModeDirect, Moved);
             // The allowed error 0.35 lies between the rig's values for bone 1 (0.4) and bone 2
             // (0.3), so the bones fall on both sides of the limit.
             entry ? Gr2Api::EndLocalPoseAccumulationLOD(w.a.get(), 0, 5, 0, 5, w.rig, 0.35f, nullptr)
                   : EndLocalPoseAccumulationLOD(*w.a, 0, 5, 0, 5, *w.rig, 0.35f, nullptr);
             o.Pose(*w.a);
         }},
        {"BlendLocalPoseMasked",
         [](World& w, Outcome& o, bool entry) {
             entry ? Gr2Api::BlendLocalPoseMasked(w.a.get(), 0.0f, 1.0f, w.mask, w.b.get())
                   : BlendLocalPoseMasked(*w.a, 0.0f, 1.0f, w.mask, *w.b, nullptr);
             o.Pose(*w.a);
         }},
        {"CopyLocalPose",
         [](World& w, Outcome& o, bool entry) {
             // The source comes first: b is copied into a, and a is what gets noted.
             entry ? Gr2Api::CopyLocalPose(w.b.get(), w.a.get()) : CopyLocalPose(*w.b, *w.a);
             o.Pose(*w.a);
         }},
        {"GetBoneWorldTransform",
         [](World& w, Outcome& o, bool entry) {
             gr2_transform out;
             // The transforms and parent indices are read out of the bone array itself: each
             // pointer leads to a member of the first bone, and the stride of sizeof(bone) takes
             // it to the same member of the next.
             const void* transforms = FirstBoneTransform(w.rig->Bones);
             const void* parents = FirstBoneParentIndex(w.rig->Bones);
             entry ? Gr2Api::GetBoneWorldTransform(sizeof(bone), transforms, sizeof(bone), parents, 3, &out)
                   : GetBoneWorldTransform(sizeof(bone), transforms, sizeof(bone), parents, 3, out);
             o.Bytes(&out, sizeof(out));
         }},
        {"FindBoneByNameIgnoringCase",
         [](World& w, Outcome& o, bool entry) {
             // A value that no lookup gives as an index, so it stays visible in the text when the
             // index was not written.
             std::int32_t index = -7;
             // The second Note takes index by reference and is evaluated after the first call has
             // finished, so it sees what the lookup wrote.
             o.Note(entry ? Gr2Api::FindBoneByNameIgnoringCase(w.rig, "nECK", &index)
                          : FindBoneByNameIgnoringCase(w.rig, "nECK", index))
                 .Note(index);
         }},
        {"GetBoneCountForLOD",
         [](World& w, Outcome& o, bool entry) {
             // 0.4 is exactly the value of bone 1, so the row tests the limit itself, where a
             // comparison with or without equality would give different counts.
             o.Note(entry ? Gr2Api::GetBoneCountForLOD(w.rig, 0.4f) : GetBoneCountForLOD(w.rig, 0.4f));
         }},
        {"NewTrackMask, Set-, GetTrackMaskBoneWeight, InvertTrackMask, CopyTrackMask, FreeTrackMask",
         [](World& w, Outcome& o, bool entry) {
             track_mask* made = entry ? Gr2Api::NewTrackMask(0.5f, 5) : NewTrackMask(0.5f, 5);
             entry ? Gr2Api::SetTrackMaskBoneWeight(made, 2, 0.75f) : SetTrackMaskBoneWeight(made, 2, 0.75f);
             // Index 9 lies outside the mask's five bones. Both paths have to treat it alike and
             // leave the mask usable for the calls that follow.
             entry ? Gr2Api::SetTrackMaskBoneWeight(made, 9, 0.75f) : SetTrackMaskBoneWeight(made, 9, 0.75f);
             entry ? Gr2Api::InvertTrackMask(made) : InvertTrackMask(made);
             o.Note(entry ? Gr2Api::GetTrackMaskBoneWeight(made, 2) : GetTrackMaskBoneWeight(made, 2));
             // The mask of the world is the destination, so its weights are noted next and not
             // those of the new mask.
             o.Note(entry ? Gr2Api::CopyTrackMask(w.mask, made) : CopyTrackMask(w.mask, made));
             o.Bytes(w.mask->BoneWeights, 5 * sizeof(float));
             entry ? Gr2Api::FreeTrackMask(made) : FreeTrackMask(made);
         }},
        {"ExtractTrackMask",
         [](World& w, Outcome& o, bool entry) {
             o.Note(entry ? Gr2Api::ExtractTrackMask(w.mask, 5, w.rig, "UpperBody", 0.5f, true)
                          : ExtractTrackMask(w.mask, 5, w.rig, "UpperBody", 0.5f, true));
             o.Bytes(w.mask->BoneWeights, 5 * sizeof(float));
         }},
        {"BindNamedWeightsToModel",
         [](World& w, Outcome& o, bool entry) {
             // The weights argument is null. The mask starts with a different weight per bone, so
             // the bytes show what this case does to existing values.
             entry ? Gr2Api::BindNamedWeightsToModel(nullptr, w.source, w.mask)
                   : BindNamedWeightsToModel(nullptr, w.source, w.mask);
             o.Bytes(w.mask->BoneWeights, 5 * sizeof(float));
         }},
        {"FindTrackGroupByName, FindVectorTrack, FindTextTrackByName",
         [](World& w, Outcome& o, bool entry) {
             std::int32_t group = -7, vector = -7, text = -7;
             // The group is named "Model" in the clip, so the search for "MODEL" depends on case
             // being ignored.
             o.Note(entry ? Gr2Api::FindTrackGroupByName(w.clip, "MODEL", &group)
                          : FindTrackGroupByName(w.clip, "MODEL", group));
             // Pointer arrays in records may be unaligned, so the element is read with ReferenceAt
             // instead of by index.
             const track_group* found = ReferenceAt(w.clip->TrackGroups, 0);
             o.Note(entry ? Gr2Api::FindVectorTrack(found, "Spine", 1, &vector)
                          : FindVectorTrackByName(found, "Spine", 1, vector));
             o.Note(entry ? Gr2Api::FindTextTrackByName(found, "Spine", &text) : FindTextTrackByName(found, "Spine", text));
             o.Note(group).Note(vector).Note(text);
         }},
        {"AcquireAnimationBinding, GetAnimationBindingTrackGroup, ReleaseAnimationBinding",
         [](World& w, Outcome& o, bool entry) {
             animation_binding_key key;
             InitAnimationBindingKey(key, w.clip, 0);
             key.Model = w.source;
             animation_binding* binding = entry ? Gr2Api::AcquireAnimationBinding(&key) : AcquireAnimationBinding(key);
             o.Note(binding->BoundTrackCount).Note(binding->BoundTracks[1].SourceTrackIndex).Note(binding->UseCount);
             const track_group* group = entry ? Gr2Api::GetAnimationBindingTrackGroup(binding) : &BoundTrackGroup(*binding);
             o.Note(group == ReferenceAt(w.clip->TrackGroups, 0));
             entry ? Gr2Api::ReleaseAnimationBinding(binding) : ReleaseAnimationBinding(binding);
             // The bindings are kept in a list outside the world. One that was not released would
             // still be there for the next run, so both runs note whether the list is empty
             // afterwards.
             o.Note(GetFirstBinding() == nullptr);
         }},
        {"GetLogCallback, SetLogCallback",
         [](World&, Outcome& o, bool entry) {
             // The callback is shared by the whole program and currently belongs to the captured
             // log. It is kept here so that it can be put back below.
             const RuntimeLogCallback before = entry ? Gr2Api::GetLogCallback() : GetLogCallback();
             const RuntimeLogCallback none{};
             entry ? Gr2Api::SetLogCallback(&none) : SetLogCallback(none);
             // Read directly in both runs, so that the setter is checked without relying on the
             // entry that reads.
             o.Note(GetLogCallback().function == nullptr);
             // Must happen before the row ends, or later messages would no longer reach the log
             // that Outcomes reads.
             entry ? Gr2Api::SetLogCallback(&before) : SetLogCallback(before);
             o.Note(GetLogCallback().userData == before.userData);
         }},
        {"FindTypedMember",
         [](World& w, Outcome& o, bool entry) {
             MemberLocation found;
             o.Note(entry ? Gr2Api::FindTypedMember(BoneType, &w.rig->Bones[2], "parentindex", &found)
                          : FindMemberByName(BoneType, &w.rig->Bones[2], "parentindex", &found));
             // The bone has a different address in each world, so the member's offset within the
             // bone is noted instead of the address.
             o.Note(found.address - reinterpret_cast<unsigned char*>(&w.rig->Bones[2]));
         }},
        {"BeginCRC32, UpdateCRC32, EndCRC32",
         [](World&, Outcome& o, bool entry) {
             std::uint32_t crc = 0;
             entry ? Gr2Api::BeginCRC32(&crc) : BeginCRC32(crc);
             // The length 7 covers the letters of the word and leaves out the terminating zero.
             entry ? Gr2Api::UpdateCRC32(&crc, 7, "Velmora") : UpdateCRC32(crc, 7, "Velmora");
             entry ? Gr2Api::EndCRC32(&crc) : EndCRC32(crc);
             o.Note(crc);
         }},
    };
    return rows;
}

TEST(Gr2AnimationApiTest, EveryEntryDoesWhatItsOperationDoes)
{
    for (const Row& row : Rows())
        EXPECT_EQ(Outcomes(row, true), Outcomes(row, false)) << row.entry;
}

// The rig of World has level-of-detail values, so a non-zero allowed error would pull bones away
// from Moved. The control has half weight, but it is the sole contributor, so the expected pose is
// Moved itself and not a point halfway to rest.
TEST(Gr2AnimationApiTest, SamplingEntryNeverFadesByLevelOfDetail)
{
    World world;
    Gr2Api::SampleModelAnimations(world.instance, 0, 5, world.a.get());
    for (std::int32_t i = 0; i < 5; ++i)
        ExpectTransformNear(world.a->Transforms[i].Transform, Moved);
}

TEST(Gr2AnimationApiTest, MaskedBlendEntryLooksMaskWeightsUpByEntry)
{
    World world;
    Gr2Api::BlendLocalPoseMasked(world.a.get(), 0.0f, 1.0f, world.mask, world.b.get());
    // Bone 0 has mask weight 0: it keeps its values and takes on the flags of B.
    gr2_transform kept = RestTransform(*world.rig, 0);
    kept.Flags |= Moved.Flags;
    // The tolerance of 0 demands exact equality: with weight 0, not even rounding may alter the
    // values. Bone 4 has weight 1 and is compared with the usual tolerance.
    ExpectTransformNear(world.a->Transforms[0].Transform, kept, 0);
    ExpectTransformNear(world.a->Transforms[4].Transform, Moved);
}

TEST(Gr2AnimationApiTest, AdditiveEntryRefusesAMissingPose)
{
    World world;
    // A copy of the five entries, because the pose itself is the object that must turn out
    // unchanged.
    const std::vector<local_pose_entry> before(world.b->Transforms, world.b->Transforms + 5);
    gr2_local_pose* const base = world.b.get();
    const gr2_local_pose* const other = world.a.get();
    // Each case leaves out one of the three poses and supplies the other two, so a failure can be
    // traced to a single argument.
    const struct
    {
        const char* missing;
        gr2_local_pose* base;
        const gr2_local_pose* additive;
        const gr2_local_pose* reference;
    } cases[] = {{"base", nullptr, other, other}, {"additive", base, nullptr, other}, {"reference", base, other, nullptr}};
    for (const auto& test : cases)
    {
        // A new log per case, so that exactly one message is expected each time and none is left
        // over from the case before.
        CapturedRuntimeLog log;
        Gr2Api::AddLocalPoseAdditive(test.base, test.additive, test.reference, 0, 5, 0.5f);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage}) << test.missing;
        for (std::int32_t i = 0; i < 5; ++i)
            EXPECT_TRUE(SameBytes(world.b->Transforms[i], before[i])) << test.missing << ' ' << i;
    }
}

TEST(Gr2AnimationApiTest, LogLinePassesAFinishedMessageAsItStands)
{
    CapturedRuntimeLog log;
    // The percent sign is the point: if the message were used as a format string, "% o" would be
    // read as a conversion and the text would change.
    Gr2Api::LogLine(3, 33, "gr2_animation", 42, "100% of 5 tracks");
    const std::vector<CapturedRuntimeLog::Entry> entries = log.Entries();
    // Stops the test here when there is no entry, since entries[0] below would otherwise read from
    // an empty vector.
    ASSERT_EQ(entries.size(), 1u);
    const CapturedRuntimeLog::Entry& entry = entries[0];
    EXPECT_EQ(entry.type, 3);
    EXPECT_EQ(entry.origin, 33);
    EXPECT_EQ(entry.sourceFile, "gr2_animation");
    EXPECT_EQ(entry.line, 42);
    EXPECT_EQ(entry.message, "100% of 5 tracks");
}

TEST(Gr2AnimationApiTest, LogOriginsHaveTheirNames)
{
    const std::pair<std::int32_t, std::string> names[] = {{32, "Skeleton"},  {33, "Animation"}, {47, "TrackMask"},
                                                          {48, "LocalPose"}, {49, "WorldPose"}, {51, "Control"}};
    for (const auto& [origin, name] : names)
        EXPECT_EQ(Gr2Api::GetLogMessageOriginString(origin), name);
}
} // namespace

namespace
{
TEST(Gr2AnimationApiTest, AnimatedModelRunsThroughTheCallingOrder)
{
    AnimationRecordFixture records;
    skeleton* rig = records.Skeleton(FiveBones());
    std::vector<std::string> calls;
    RecordingBindingKind::Behaviour walk{"walk", &calls};
    walk.sampled = Moved;
    // Moves the model along its third axis at 2 units per second; the check of the placement
    // matrix below depends on it.
    walk.translationPerSecond[2] = 2;

    gr2_model_instance* instance = Gr2Api::InstantiateModel(records.Model(rig));
    gr2_control* control = MakeControl(0, 1);
    // The binding has to exist before the clock is set, because SetModelClock reaches the control
    // through it.
    ASSERT_NE(CreateModelControlBinding(&RecordingBindingKind::Callbacks, control, instance,
                                        ControlContributes(*control), &walk),
              nullptr);
    gr2_local_pose* pose = Gr2Api::NewLocalPose(rig->BoneCount);
    Gr2Api::SetModelClock(instance, 0.5f);
    EXPECT_EQ(control->PendingClockDelta, 0.5f);
    Gr2Api::SampleModelAnimations(instance, 0, 5, pose);
    float placement[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Gr2Api::UpdateModelMatrix(instance, 0.5f, placement, placement, false);
    // Releases the binding while both control and instance still exist; this is the "release walk"
    // at the end of the expected calls. Nothing is bound any more when the two are destroyed.
    FreeControlBindings(control);
    DestroyControl(control);
    Gr2Api::FreeModelInstance(instance);

    // The pose is an allocation of its own, so its values can still be read after the instance is
    // gone.
    ExpectTransformNear(*Gr2Api::GetLocalPoseTransform(pose, 3), Moved);
    // Element 14 is the third component of the translation: 2 units per second over 0.5 seconds,
    // starting from 0, gives 1.
    EXPECT_EQ(placement[14], 1.0f);
    // Checks the order as well as the number of callbacks. Setting the clock adds no call of its
    // own: sampling causes "accumulate" and the matrix update causes "root".
    EXPECT_EQ(calls, (std::vector<std::string>{"initialize walk", "accumulate walk", "root walk", "release walk"}));
    Gr2Api::FreeLocalPose(pose);
}
} // namespace
