// Every entry of the operation layer's world-pose, pose-cache, mirroring, retargeting, inverse-kinematics,
// mesh, builder and sampling groups answers as the operation it forwards to: each row runs the entry and
// its target on equal inputs and compares what they give and leave behind.
#include "animation/api/Gr2ControlApi.h"
#include "animation/api/Gr2MeshApi.h"
#include "animation/api/Gr2PoseApi.h"
#include "animation/api/Gr2SamplingApi.h"
#include "animation/binding/AnimationBinding.h"
#include "animation/control/ControlClock.h"
#include "animation/controlled/AnimationPlan.h"
#include "animation/controlled/ControlledAnimation.h"
#include "animation/controlled/ControlledAnimationSampling.h"
#include "animation/controlled/ControlledRootMotion.h"
#include "animation/ik/InverseKinematics.h"
#include "animation/ik/LookAt.h"
#include "animation/instance/ModelControlBinding.h"
#include "animation/instance/ModelInstance.h"
#include "animation/masks/TrackMaskWeights.h"
#include "animation/pose/PoseAccumulation.h"
#include "animation/pose/PosePool.h"
#include "animation/records/MeshRecords.h"
#include "animation/retarget/Retargeter.h"
#include "animation/sampling/SampleContext.h"
#include "animation/sampling/TrackSampling.h"
#include "animation/skinning/DeformerEntry.h"
#include "animation/skinning/MeshBinding.h"
#include "animation/skinning/MeshDeformer.h"
#include "animation/skinning/VertexLayouts.h"
#include "animation/spline/SplineWindow.h"
#include "modelfile/api/Gr2Api.h"
#include "modelfile/schema/FileInfoType.h"
#include "tests/animation/skinning/SkinningFixtures.h"
#include "tests/support/animation/ChainSkeletons.h"
#include "tools/modelwriter/MeshTreeWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using animation_fixtures::AnimationRecordFixture;
using animation_fixtures::PosedRig;

// Sizes poses that are filled from the scene's rig, so it has to agree with the number of bones in
// animation_fixtures::LegBones().
constexpr std::int32_t LegBoneCount = 5;
// Accumulation flags of a track group whose root track's change is its root motion.
constexpr std::int32_t RootMotionFlags = 4;
// One member of three floats, 12 bytes a vertex; the empty element ends the list.
const DataTypeMember RuntimeApiVertexType[] = {{Real32Member, "Position", nullptr, 3}, {}};

template <typename Value>
std::vector<unsigned char> BytesOf(const Value* values, std::size_t count)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(values);
    return {bytes, bytes + sizeof(Value) * count};
}

// Puts the world matrices first and the composites, if there are any, after them. A pose with
// composites therefore gives twice the bytes of one without and cannot compare equal to it.
std::vector<unsigned char> WorldBytes(const gr2_world_pose& world)
{
    std::vector<unsigned char> bytes = BytesOf(world.WorldTransforms, static_cast<std::size_t>(world.BoneCount) * WorldMatrixFloats);
    if (world.CompositeTransforms != nullptr)
    {
        const std::vector<unsigned char> composites =
            BytesOf(world.CompositeTransforms, static_cast<std::size_t>(world.BoneCount) * WorldMatrixFloats);
        bytes.insert(bytes.end(), composites.begin(), composites.end());
    }
    return bytes;
}

// Covers the transforms alone; other fields of the pose take no part in the comparison.
std::vector<unsigned char> PoseBytes(const gr2_local_pose& pose)
{
    return BytesOf(pose.Transforms, static_cast<std::size_t>(pose.TransformCount));
}

// Names every bone its own partner.
bool SameName(const char* boneName, char* buffer, std::int32_t size, void*)
{
    // strncpy fills what is left of the size - 1 bytes with zeros, so a shorter name ends up
    // terminated. The size has to be at least 1, or the subtraction would wrap to a huge count.
    std::strncpy(buffer, boneName, static_cast<std::size_t>(size) - 1);
    return true;
}

// A leg skeleton in a model ("Body") with a bent rest pose, a second model of the same bones, a clip
// moving the root forward and bending the knee over one second, an instance of the model, and a mesh skinned to two of its bones.
class RuntimeApiScene
{
public:
    // The initializers draw on m_records, and m_body on m_rig, so they rely on the order in which
    // the members are declared. The second model gets a skeleton of its own built from the same
    // bones, which gives retargeting two distinct models to work between.
    RuntimeApiScene()
        : m_rig(m_records.Skeleton(animation_fixtures::LegBones())), m_body(m_records.Model(m_rig, "Body")),
          m_double(m_records.Model(m_records.Skeleton(animation_fixtures::LegBones()), "Double"))
    {
        // Two knots, at 0 and 1, with three floats each: the root goes from (0, 0, 0) to (0, 0,
        // 2), so its motion shows in the z component alone.
        const curve2* root = m_records.Position({0, 1}, {0, 0, 0, 0, 0, 2});
        const curve2* knee = m_records.Position({0, 1}, {0, -1, 0, 0, -0.5f, 0.5f});
        // The group carries the name of the first model, and its flags make the root track count
        // as root motion.
        m_group = m_records.Group("Body", {{"Root", root}, {"Knee", knee}}, RootMotionFlags);
        m_clip = m_records.Animation("Bend", {m_group}, 1.0f, 1.0f / 30);
        m_instance = InstantiateModel(m_body);
        MeshTreeWriter meshes(m_records.Tree());
        MeshSpec skin;
        skin.name = "Skin";
        skin.vertexType = RuntimeApiVertexType;
        skin.vertexCount = 3;
        // Three vertices of three floats, 36 zero bytes, to match the vertex type and count set
        // above.
        skin.vertices.assign(3 * 3 * sizeof(float), 0);
        skin.indices16 = {0, 1, 2};
        // Two bones make this the mesh that must not count as rigid, and they fix the length of
        // the index arrays compared in the mesh binding row.
        skin.boneNames = {"Hip", "Knee"};
        m_skin = reinterpret_cast<const mesh*>(meshes.Mesh(skin));
        // The same spec is reused, so the vertex type, count and bytes carry over from the first
        // mesh. Only the name, the bones and the indices change.
        skin.name = "Plate";
        skin.boneNames = {"Foot"};
        // The 16-bit list has to be emptied here, since the spec still holds the first mesh's
        // indices; this mesh is the one with 4-byte indices.
        skin.indices16.clear();
        skin.indices32 = {0, 2, 1};
        m_plate = reinterpret_cast<const mesh*>(meshes.Mesh(skin));
    }
    // The body runs before the members are destroyed, so the model and records behind the instance
    // still exist while it is freed.
    ~RuntimeApiScene() { FreeModelInstance(m_instance); }
    // A copy would hold the same instance pointer, and both destructors would free it.
    RuntimeApiScene(const RuntimeApiScene&) = delete;
    RuntimeApiScene& operator=(const RuntimeApiScene&) = delete;

    const skeleton* Rig() const { return m_rig; }
    const model* Body() const { return m_body; }
    const model* Double() const { return m_double; }
    const animation* Clip() const { return m_clip; }
    track_group* Group() const { return m_group; }
    gr2_model_instance* Instance() const { return m_instance; }
    const mesh* Skin() const { return m_skin; }
    const mesh* Plate() const { return m_plate; }
    // Not const, because rows add further groups and curves to the scene's records.
    AnimationRecordFixture& Records() { return m_records; }

    // A pose of the rest transforms with the knee bent, as sampling would leave it.
    gr2_local_pose* BentPose() const
    {
        // The caller owns the pose and gives it back with FreeLocalPose. Each call makes a
        // separate one, so a row can change two equal poses independently.
        gr2_local_pose* pose = NewLocalPose(m_rig->BoneCount);
        BuildRestLocalPose(*m_rig, 0, m_rig->BoneCount, *pose);
        // 0.38268343 and 0.92387953 are the sine and cosine of 22.5 degrees. As the x and w parts
        // of a quaternion they stand for a 45 degree turn about x, as long as the rest pose has
        // zero y and z parts.
        pose->Transforms[2].Transform.Orientation[0] = 0.38268343f;
        pose->Transforms[2].Transform.Orientation[3] = 0.92387953f;
        return pose;
    }

    // The control of the clip on the instance, started at clock 0 (through the targets).
    gr2_control* PlayClip() const
    {
        // The target has to be set while the plan is open; closing turns the plan into the
        // control, and the plan is not touched after that. The caller frees the control.
        animation_plan* plan = OpenAnimationPlan(0.0f, m_clip);
        PlanTargetInstance(plan, 0, m_instance);
        return ClosePlanToControl(plan);
    }

private:
    AnimationRecordFixture m_records;
    skeleton* m_rig;
    model* m_body;
    model* m_double;
    track_group* m_group = nullptr;
    animation* m_clip = nullptr;
    gr2_model_instance* m_instance = nullptr;
    const mesh* m_skin = nullptr;
    const mesh* m_plate = nullptr;
};

struct LayerRow
{
    const char* entry;
    // Gets a scene of its own and returns true when entry and target agree. Rows that need no
    // scene leave the parameter unnamed.
    std::function<bool(RuntimeApiScene&)> answersAsItsTarget;
};

// Runs entry and target on one shared, read-only pose, each into its own world pose, and compares
// all matrices. The composites flag chooses the kind of world pose, so a build that makes no
// composites can be tested on a pose that has no room for them.
bool SameWorldPoseBuild(RuntimeApiScene& scene, bool composites,
                        const std::function<void(const gr2_local_pose&, gr2_world_pose&)>& entry,
                        const std::function<void(const gr2_local_pose&, gr2_world_pose&)>& target)
{
    gr2_local_pose* pose = scene.BentPose();
    gr2_world_pose* a = composites ? MakeWorldPose(LegBoneCount) : MakeWorldPoseWorldOnly(LegBoneCount);
    gr2_world_pose* b = composites ? MakeWorldPose(LegBoneCount) : MakeWorldPoseWorldOnly(LegBoneCount);
    // Matrices a build leaves alone compare equal.
    const std::size_t matrixBytes = sizeof(float) * WorldMatrixFloats * LegBoneCount;
    for (gr2_world_pose* world : {a, b})
    {
        std::memset(world->WorldTransforms, 0, matrixBytes);
        // World-only poses have a null composite array, which must not be cleared.
        if (world->CompositeTransforms != nullptr)
            std::memset(world->CompositeTransforms, 0, matrixBytes);
    }
    entry(*pose, *a);
    target(*pose, *b);
    // The bytes are copied and compared before the poses are destroyed.
    const bool same = WorldBytes(*a) == WorldBytes(*b);
    DestroyWorldPose(a);
    DestroyWorldPose(b);
    FreeLocalPose(pose);
    return same;
}

bool SameMirrorSetup(const gr2_mirror_specification* a, const gr2_mirror_specification* b)
{
    // If either is null, the setups match only when both are.
    if (a == nullptr || b == nullptr)
        return a == b;
    const auto count = static_cast<std::size_t>(a->BoneCount);
    // The counts are compared before the arrays, and && stops at the first mismatch, so arrays of
    // different lengths are not read with the wrong count.
    return a->MirrorAxis == b->MirrorAxis && a->BoneCount == b->BoneCount &&
           BytesOf(a->Remap, count) == BytesOf(b->Remap, count) && BytesOf(a->Flip, count) == BytesOf(b->Flip, count);
}

// The two skinned results of random vertices and matrices.
bool SameDeformation(const std::function<void(const gr2_mesh_deformer*, const std::int32_t*, const float*, std::int32_t,
                                              const void*, void*)>& deform)
{
    // Eight vertices go from a layout with weights and bone indices to one without. Both runs read
    // the same vertices and matrices through the same deformer, so only the call itself can make
    // the outputs differ.
    constexpr std::int32_t count = 8;
    const DataTypeMember* source = vertex_layouts::P_W4_I4_N_Tg_UV;
    const DataTypeMember* destination = vertex_layouts::P_N_Tg_UV;
    gr2_mesh_deformer* deformer = MakeMeshDeformer(source, destination, DeformPositionNormalTangent, 0);
    skinning_fixtures::SkinningBytes vertices(static_cast<std::size_t>(count * GetTotalObjectSize(source)));
    skinning_fixtures::FillRandomVertices(vertices.data(), source, count, 4, 7);
    // Four matrices, the same number that is passed when the vertices are filled.
    skinning_fixtures::SkinningBytes matrices(4 * DeformMatrixBytes);
    skinning_fixtures::FillRandomMatrices(matrices.floats(), 4, 11);
    const auto outputBytes = static_cast<std::size_t>(count * GetTotalObjectSize(destination));
    skinning_fixtures::SkinningBytes a(outputBytes);
    skinning_fixtures::SkinningBytes b(outputBytes);
    deform(deformer, nullptr, matrices.floats(), count, vertices.data(), a.data());
    RunMeshDeformer(deformer, nullptr, matrices.floats(), count, vertices.data(), b.data());
    DestroyMeshDeformer(deformer);
    return std::memcmp(a.data(), b.data(), outputBytes) == 0;
}

// Accumulation of the played clip's track group at 0.5 s into a pose, through the entry or the target.
std::vector<unsigned char> AccumulatedPose(RuntimeApiScene& scene, bool throughEntry)
{
    // Each call plays the clip anew and frees its control at the end, so the next call finds the
    // instance without it and the first binding is again the one just made.
    gr2_control* control = scene.PlayClip();
    // The clock moves before the context is taken, as the context is read from the control's
    // state.
    AdvanceControlTo(*control, 0.5f);
    const controlled_animation& part = *ControlledAnimationOf(*FirstModelBinding(*scene.Instance()));
    const sample_context context = ControlSampleContext(*control, scene.Clip());
    gr2_local_pose* pose = NewLocalPose(LegBoneCount);
    // The accumulation is bracketed by a begin and an end step, both taken straight from the
    // targets. Only the middle step differs between the two ways, so a difference in the bytes
    // comes from there.
    BeginLocalPoseAccumulation(*pose, 0, LegBoneCount, nullptr);
    if (throughEntry)
        Gr2Api::AccumulateBindingIntoPose(&part, &context, 1.0f, scene.Rig(), 0, LegBoneCount, pose, 0.0f, nullptr);
    else
        AccumulateTrackGroupSamples(part, context, 1.0f, *scene.Rig(), 0, LegBoneCount, *pose, 0.0f, nullptr);
    EndLocalPoseAccumulationLOD(*pose, 0, LegBoneCount, 0, LegBoneCount, *scene.Rig(), 0.0f, nullptr);
    // The bytes are copied out because the pose is freed before returning. The control goes last,
    // after the final use of the part found through its binding.
    const std::vector<unsigned char> bytes = PoseBytes(*pose);
    FreeLocalPose(pose);
    Gr2Api::FreeControl(control);
    return bytes;
}

// The root motion of the played clip over [0.25, 0.75] s, through the entry or the target.
std::vector<float> RootMotion(RuntimeApiScene& scene, bool throughEntry)
{
    // No clock is advanced here, since the interval is given by its two ends.
    gr2_control* control = scene.PlayClip();
    const controlled_animation& part = *ControlledAnimationOf(*FirstModelBinding(*scene.Instance()));
    const bound_track& root = part.Binding->BoundTracks[0];
    // Holds all three outputs: a three-float vector at 0, another at 3 and a single float at 6. It
    // starts at zero because the calls accumulate into it.
    std::vector<float> motion(7, 0.0f);
    if (throughEntry)
        Gr2Api::AccumulateTrackGroupMotion(&part, 0.25f, 0.75f, 1.0f, 1.0f, false, &root, root.Track, &motion[6],
                                           &motion[0], &motion[3]);
    else
        AccumulateRootMotionInterval(part, 0.25f, 0.75f, 1.0f, 1.0f, false, root, *root.Track, motion[6], &motion[0],
                                     &motion[3]);
    Gr2Api::FreeControl(control);
    return motion;
}

// Calls qualified with Gr2Api are the entries, and the unqualified ones mostly their targets. The
// row lambdas capture nothing and take their state from the scene passed in, so the table can be
// built once, before any scene exists.
const LayerRow kLayerRows[] = {
    // World poses.
    {"NewWorldPose",
     [](RuntimeApiScene&) {
         gr2_world_pose* a = Gr2Api::NewWorldPose(LegBoneCount);
         gr2_world_pose* b = MakeWorldPose(LegBoneCount);
         // Only the bone count and the presence of composites are compared; the matrices of a new
         // pose are left out.
         const bool same = a->BoneCount == b->BoneCount && (a->CompositeTransforms != nullptr) == (b->CompositeTransforms != nullptr);
         DestroyWorldPose(a);
         DestroyWorldPose(b);
         // Two live poses could not share an address, so equality for a count of -1 means that
         // neither call made one.
         return same && Gr2Api::NewWorldPose(-1) == MakeWorldPose(-1);
     }},
    {"NewWorldPoseNoComposite",
     [](RuntimeApiScene&) {
         gr2_world_pose* a = Gr2Api::NewWorldPoseNoComposite(LegBoneCount);
         // Leaving out the composites is the whole difference from NewWorldPose, so it is checked
         // directly.
         const bool same = a->BoneCount == LegBoneCount && a->CompositeTransforms == nullptr;
         DestroyWorldPose(a);
         return same;
     }},
    {"FreeWorldPose",
     [](RuntimeApiScene&) {
         // There is no result to compare; the row passes if both calls return, the one on null
         // included.
         Gr2Api::FreeWorldPose(MakeWorldPose(LegBoneCount));
         Gr2Api::FreeWorldPose(nullptr);
         return true;
     }},
    {"GetWorldPoseBoneCount",
     [](RuntimeApiScene&) {
         PosedRig leg(animation_fixtures::LegBones());
         return Gr2Api::GetWorldPoseBoneCount(&leg.World()) == WorldPoseBoneTotal(&leg.World());
     }},
    {"GetWorldPose4x4",
     [](RuntimeApiScene&) {
         PosedRig leg(animation_fixtures::LegBones());
         // Compares addresses, not matrix contents. LegBoneCount is one past the last valid index,
         // and the entry must answer it with null.
         return Gr2Api::GetWorldPose4x4(&leg.World(), 3) == WorldMatrixOfBone(&leg.World(), 3) &&
                Gr2Api::GetWorldPose4x4(&leg.World(), LegBoneCount) == nullptr;
     }},
    {"GetWorldPoseComposite4x4Array",
     [](RuntimeApiScene&) {
         PosedRig leg(animation_fixtures::LegBones());
         return Gr2Api::GetWorldPoseComposite4x4Array(&leg.World()) == CompositeMatrixArray(&leg.World());
     }},
    {"BuildWorldPoseRange",
     [](RuntimeApiScene& scene) {
         // An identity matrix whose last row starts with 3, a shift along x. An offset other than
         // identity shows that the entry passes it on.
         const float offset[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0, 1};
         return SameWorldPoseBuild(
             scene, true,
             [&](const gr2_local_pose& pose, gr2_world_pose& world) {
                 Gr2Api::BuildWorldPoseRange(scene.Rig(), 0, LegBoneCount, &pose, offset, &world);
             },
             [&](const gr2_local_pose& pose, gr2_world_pose& world) {
                 ComputeWorldPose(*scene.Rig(), 0, LegBoneCount, pose, offset, world);
             });
     }},
    {"BuildWorldPoseNoComposite",
     [](RuntimeApiScene& scene) {
         return SameWorldPoseBuild(
             scene, false,
             [&](const gr2_local_pose& pose, gr2_world_pose& world) {
                 // The bone range and the second range differ here, so mixing up the two pairs of
                 // arguments would change which matrices are written.
                 Gr2Api::BuildWorldPoseNoComposite(scene.Rig(), 0, LegBoneCount, 0, 3, &pose, nullptr, &world);
             },
             [&](const gr2_local_pose& pose, gr2_world_pose& world) {
                 ComputeWorldMatricesOnly(*scene.Rig(), 0, LegBoneCount, 0, 3, pose, nullptr, world);
             });
     }},
    {"BuildWorldPoseComposites",
     [](RuntimeApiScene& scene) {
         return SameWorldPoseBuild(
             scene, true,
             [&](const gr2_local_pose& pose, gr2_world_pose& world) {
                 // Composites are made from world matrices, so both sides first fill those with
                 // the same target call. Only the composite step then differs, and matrices it
                 // leaves out stay zero on both sides.
                 ComputeWorldMatricesOnly(*scene.Rig(), 0, LegBoneCount, 0, LegBoneCount, pose, nullptr, world);
                 Gr2Api::BuildWorldPoseComposites(scene.Rig(), 1, 3, &world);
             },
             [&](const gr2_local_pose& pose, gr2_world_pose& world) {
                 ComputeWorldMatricesOnly(*scene.Rig(), 0, LegBoneCount, 0, LegBoneCount, pose, nullptr, world);
                 ComputeCompositeMatrices(*scene.Rig(), 1, 3, world);
             });
     }},
    // Pose caches.
    {"NewPoseCache and FreePoseCache",
     [](RuntimeApiScene&) {
         gr2_pose_cache* cache = Gr2Api::NewPoseCache();
         // Recorded before a pose is taken, since taking one changes the cache.
         const bool empty = cache != nullptr && cache->Capacity == 0 && cache->FreeHead == nullptr;
         // The cache is freed while this pose is still in use, so FreePoseCache is also run on a
         // cache that is not empty.
         TakePooledPose(cache, LegBoneCount);
         Gr2Api::FreePoseCache(cache);
         Gr2Api::FreePoseCache(nullptr);
         return empty;
     }},
    {"AcquireCachedLocalPose and ReleaseCachedLocalPose",
     [](RuntimeApiScene&) {
         gr2_pose_cache* cache = MakePosePool();
         gr2_local_pose* first = Gr2Api::AcquireCachedLocalPose(cache, LegBoneCount);
         // A first request for five bones must raise the cache's capacity to exactly five.
         const bool counted = first != nullptr && first->TransformCount == LegBoneCount && cache->Capacity == LegBoneCount;
         Gr2Api::ReleaseCachedLocalPose(cache, first);
         // After its release the five-bone pose has to serve a request for three, which shows that
         // the release put it back and that a smaller request can reuse it.
         const bool reused = TakePooledPose(cache, 3) == first;
         const bool refused = Gr2Api::AcquireCachedLocalPose(cache, -1) == nullptr;
         DestroyPosePool(cache);
         return counted && reused && refused;
     }},
    {"ReleaseAllCachedLocalPoses",
     [](RuntimeApiScene&) {
         gr2_pose_cache* cache = MakePosePool();
         // The returned poses are not kept, since the cache itself tracks them. Releasing all must
         // empty the in-use list and leave poses on the free list.
         TakePooledPose(cache, LegBoneCount);
         TakePooledPose(cache, LegBoneCount);
         Gr2Api::ReleaseAllCachedLocalPoses(cache);
         const bool returned = cache->InUseHead == nullptr && cache->FreeHead != nullptr;
         DestroyPosePool(cache);
         return returned;
     }},
    // Mirroring.
    {"NewMirrorSpecification and FreeMirrorSpecification",
     [](RuntimeApiScene&) {
         gr2_mirror_specification* a = Gr2Api::NewMirrorSpecification(LegBoneCount, MirrorAxisY);
         gr2_mirror_specification* b = MakeMirrorSetup(LegBoneCount, MirrorAxisY);
         // An axis value of 3 is refused with null, which leaves nothing to free.
         const bool same = SameMirrorSetup(a, b) && Gr2Api::NewMirrorSpecification(LegBoneCount, 3) == nullptr;
         Gr2Api::FreeMirrorSpecification(a);
         Gr2Api::FreeMirrorSpecification(nullptr);
         DestroyMirrorSetup(b);
         return same;
     }},
    {"BuildMirrorRemap",
     [](RuntimeApiScene& scene) {
         gr2_mirror_specification* a = MakeMirrorSetup(LegBoneCount, MirrorAxisX);
         gr2_mirror_specification* b = MakeMirrorSetup(LegBoneCount, MirrorAxisX);
         // The operands of && run from left to right, so both setups have been paired by the time
         // their remaps are compared.
         const bool same = Gr2Api::BuildMirrorRemap(a, scene.Rig(), &SameName, nullptr) ==
                               PairMirrorBones(b, scene.Rig(), &SameName, nullptr) &&
                           SameMirrorSetup(a, b);
         DestroyMirrorSetup(a);
         DestroyMirrorSetup(b);
         return same;
     }},
    {"MirrorLocalPose",
     [](RuntimeApiScene& scene) {
         gr2_mirror_specification* mirror = MakeMirrorSetup(LegBoneCount, MirrorAxisX);
         // Pairing fills the remap that the reflection goes by, so it has to come first.
         PairMirrorBones(mirror, scene.Rig(), &SameName, nullptr);
         // Mirroring changes the pose in place, so each side needs its own copy. The mirror setup
         // can be shared.
         gr2_local_pose* a = scene.BentPose();
         gr2_local_pose* b = scene.BentPose();
         const bool same = Gr2Api::MirrorLocalPose(mirror, scene.Rig(), a) == ReflectLocalPose(mirror, scene.Rig(), b) &&
                           PoseBytes(*a) == PoseBytes(*b);
         FreeLocalPose(a);
         FreeLocalPose(b);
         DestroyMirrorSetup(mirror);
         return same;
     }},
    // Retargeting.
    {"NewRetargeter and FreeRetargeter",
     [](RuntimeApiScene& scene) {
         gr2_retargeter* a = Gr2Api::NewRetargeter(scene.Body(), scene.Double());
         gr2_retargeter* b = ObtainRetargeter(scene.Body(), scene.Double());
         // A second request for the same pair of models yields the same object and raises its
         // count to 2. The count is read before either reference is given up.
         const bool shared = a != nullptr && a == b && a->ReferenceCount == 2;
         Gr2Api::FreeRetargeter(a);
         // Each of the two requests holds a reference, so both have to be dropped even though the
         // pointers are equal.
         DropRetargeter(b);
         return shared && Gr2Api::NewRetargeter(nullptr, scene.Double()) == nullptr;
     }},
    {"RetargetLocalPose",
     [](RuntimeApiScene& scene) {
         gr2_retargeter* retargeter = ObtainRetargeter(scene.Body(), scene.Double());
         gr2_local_pose* source = scene.BentPose();
         // The results go to two separate poses, and the comparison covers all their transforms,
         // including any that the range leaves out.
         gr2_local_pose* a = NewLocalPose(LegBoneCount);
         gr2_local_pose* b = NewLocalPose(LegBoneCount);
         const bool same = Gr2Api::RetargetLocalPose(source, a, 1, 3, retargeter) ==
                               RetargetPoseRange(source, b, 1, 3, retargeter) &&
                           PoseBytes(*a) == PoseBytes(*b);
         for (gr2_local_pose* pose : {source, a, b})
             FreeLocalPose(pose);
         DropRetargeter(retargeter);
         return same;
     }},
    // Inverse kinematics.
    {"SolveTwoBoneIK",
     [](RuntimeApiScene&) {
         // The solver writes to the pose and the world pose it is given, so entry and target each
         // work on a rig of their own built from the same bones.
         PosedRig a(animation_fixtures::LegBones());
         PosedRig b(animation_fixtures::LegBones());
         const float target[3] = {0.3f, 0.6f, 0.4f};
         const float side[3] = {1, 0, 0};
         const bool solved = Gr2Api::SolveTwoBoneIK(3, 2, 1, target, side, &a.Rig(), nullptr, &a.Pose(), &a.World(), 0.1f, 0.5f);
         // The two need only give the same answer, whether or not the target was reached; the
         // snapshots then compare what each left in its rig.
         return solved == IKSolveTwoBone(3, 2, 1, target, side, b.Rig(), nullptr, b.Pose(), b.World(), 0.1f, 0.5f) &&
                a.Snapshot() == b.Snapshot();
     }},
    {"SolveAimAt",
     [](RuntimeApiScene&) {
         PosedRig a(animation_fixtures::NeckBones());
         PosedRig b(animation_fixtures::NeckBones());
         // Both rigs are built from the same bones, so the index found in one is valid for the
         // other.
         const std::int32_t head = a.Bone("Head");
         const float origin[3] = {0, 0, 0.1f};
         const float aim[3] = {0, 0, 1};
         const float ear[3] = {0, 1, 0};
         const float ground[3] = {0, 1, 0};
         const float target[3] = {1, 2, 2};
         // The origin, aim, ear, ground and target vectors are all different apart from ear and
         // ground, so most swaps among them would change the result.
         const bool aimed = Gr2Api::SolveAimAt(head, 3, 0, origin, aim, ear, ground, target, &a.Rig(), &a.Pose(),
                                               nullptr, &a.World());
         return aimed == IKLookAt(head, 3, 0, origin, aim, ear, ground, target, b.Rig(), b.Pose(), nullptr, b.World()) &&
                a.Snapshot() == b.Snapshot();
     }},
    // Mesh bindings.
    {"NewMeshBinding, FreeMeshBinding and the binding's accessors",
     [](RuntimeApiScene& scene) {
         gr2_mesh_binding* a = Gr2Api::NewMeshBinding(scene.Skin(), scene.Rig(), scene.Rig());
         // The global qualifier picks the target, which shares its name with the entry.
         gr2_mesh_binding* b = ::NewMeshBinding(scene.Skin(), scene.Rig(), scene.Rig());
         // The skin names two bones, Hip and Knee, so each index array has two elements.
         const std::size_t count = 2;
         const bool same = Gr2Api::GetMeshBindingMesh(a) == BindingMesh(b) &&
                           Gr2Api::GetMeshBindingBoneCount(a) == BindingBoneTotal(b) &&
                           Gr2Api::GetMeshBindingFromSkeleton(a) == BindingFromSkeleton(b) &&
                           Gr2Api::GetMeshBindingToSkeleton(a) == BindingToSkeleton(b) &&
                           BytesOf(Gr2Api::GetMeshBindingFromBoneIndices(a), count) == BytesOf(BindingFromBoneMap(b), count) &&
                           BytesOf(Gr2Api::GetMeshBindingToBoneIndices(a), count) == BytesOf(BindingToBoneMap(b), count);
         Gr2Api::FreeMeshBinding(a);
         Gr2Api::FreeMeshBinding(nullptr);
         DestroyMeshBinding(b);
         return same;
     }},
    // Mesh deformers.
    {"NewMeshDeformer, FreeMeshDeformer and MeshDeformerIsAccelerated",
     [](RuntimeApiScene&) {
         gr2_mesh_deformer* a = Gr2Api::NewMeshDeformer(vertex_layouts::P_W4_I4_N_Tg_UV, vertex_layouts::P_N_Tg_UV,
                                                        DeformPositionNormalTangent, 0);
         gr2_mesh_deformer* b = MakeMeshDeformer(vertex_layouts::P_W4_I4_N_Tg_UV, vertex_layouts::P_N_Tg_UV,
                                                 DeformPositionNormalTangent, 0);
         // Equal routines, tail words and strides mean that both calls settled on the same way to
         // deform.
         const bool same = a != nullptr && a->Row.DeformDirect == b->Row.DeformDirect &&
                           a->Row.DeformIndexed == b->Row.DeformIndexed && a->TailWords == b->TailWords &&
                           a->SourceStride == b->SourceStride && a->DestStride == b->DestStride &&
                           Gr2Api::MeshDeformerIsAccelerated(a) == ::MeshDeformerIsAccelerated(b);
         Gr2Api::FreeMeshDeformer(a);
         Gr2Api::FreeMeshDeformer(nullptr);
         DestroyMeshDeformer(b);
         return same;
     }},
    {"DeformVertices", [](RuntimeApiScene&) { return SameDeformation(&Gr2Api::DeformVertices); }},
    // Mesh accessors.
    {"GetMeshVertexCount and GetMeshVertices",
     [](RuntimeApiScene& scene) {
         const modelfile::MeshVertexArray vertices = modelfile::MeshVertices(scene.Skin());
         // The fixed 3 comes from the scene's mesh spec and keeps two equally wrong counts from
         // passing. The vertices are compared by address.
         return Gr2Api::GetMeshVertexCount(scene.Skin()) == vertices.count && vertices.count == 3 &&
                Gr2Api::GetMeshVertices(scene.Skin()) == vertices.vertices;
     }},
    {"GetMeshIndexCount, GetMeshIndexSize and GetMeshIndices",
     [](RuntimeApiScene& scene) {
         // The two meshes between them cover both index widths.
         for (const mesh* m : {scene.Skin(), scene.Plate()})
             if (Gr2Api::GetMeshIndexCount(m) != modelfile::MeshIndexTotal(m) ||
                 Gr2Api::GetMeshIndexSize(m) != modelfile::MeshIndexWidth(m) ||
                 Gr2Api::GetMeshIndices(m) != modelfile::MeshIndexArray(m))
                 return false;
         // The skin has 16-bit indices and the plate 32-bit ones, hence 2 and 4 bytes.
         return Gr2Api::GetMeshIndexSize(scene.Skin()) == 2 && Gr2Api::GetMeshIndexSize(scene.Plate()) == 4;
     }},
    {"MeshIsRigid",
     [](RuntimeApiScene& scene) { return !Gr2Api::MeshIsRigid(scene.Skin()) && Gr2Api::MeshIsRigid(scene.Plate()); }},
    // The controlled-animation builder.
    {"BeginControlledAnimation, SetTrackGroupTarget and EndControlledAnimation",
     [](RuntimeApiScene& scene) {
         animation_plan* plan = Gr2Api::BeginControlledAnimation(0.5f, scene.Clip());
         // The clip has a single track group, so its plan has a single entry.
         const bool opened = plan != nullptr && plan->StartClock == 0.5f && plan->EntryCount == 1;
         Gr2Api::SetTrackGroupTarget(plan, 0, scene.Instance());
         // Setting the target must fill in the model of the entry's key as well as the instance.
         // The plan is examined before it is closed.
         const bool targeted = plan->Entries[0].TargetInstance == scene.Instance() && plan->Entries[0].Key.Model == scene.Body();
         gr2_control* control = Gr2Api::EndControlledAnimation(plan);
         const bool made = control != nullptr && FirstModelBinding(*scene.Instance()) != nullptr &&
                           Gr2Api::GetControlClock(control) == 0.5f;
         Gr2Api::FreeControl(control);
         // Without a clip there is nothing to plan, and the answer is null.
         return opened && targeted && made && Gr2Api::BeginControlledAnimation(0.0f, nullptr) == nullptr;
     }},
    {"SetTrackGroupTrackMask, SetTrackGroupBoneMask and SetTrackGroupMirrorSpecification",
     [](RuntimeApiScene& scene) {
         track_mask* mask = NewTrackMask(0.5f, 1);
         gr2_mirror_specification* mirror = MakeMirrorSetup(LegBoneCount, MirrorAxisX);
         animation_plan* plan = OpenAnimationPlan(0.0f, scene.Clip());
         Gr2Api::SetTrackGroupTrackMask(plan, 0, mask);
         // The plan has only entry 0, so index 1 is out of range. The call must leave the mask set
         // just before in place.
         Gr2Api::SetTrackGroupTrackMask(plan, 1, nullptr);
         Gr2Api::SetTrackGroupBoneMask(plan, 0, mask);
         PlanTargetInstance(plan, 0, scene.Instance());
         Gr2Api::SetTrackGroupMirrorSpecification(plan, 0, mirror);
         // Read while the plan is still open, as closing it ends its use.
         const bool set = plan->Entries[0].TrackMask == mask && plan->Entries[0].BoneMask == mask &&
                          plan->Entries[0].Mirror == mirror;
         // The control goes first because its plan was given the mirror setup and the mask, which
         // are freed after it.
         Gr2Api::FreeControl(ClosePlanToControl(plan));
         DestroyMirrorSetup(mirror);
         FreeTrackMask(mask);
         return set;
     }},
    // Sampling of a bound track group.
    {"GetTrackGroupAccumulationMode",
     [](RuntimeApiScene& scene) {
         // These are the four combinations of bits 1 and 4, the second of which is
         // RootMotionFlags.
         for (const std::int32_t flags : {0, 1, 4, 5})
         {
             track_group* group = scene.Records().Group("Flags", {}, flags);
             if (Gr2Api::GetTrackGroupAccumulationMode(group) != RootMotionModeOfTrackGroup(*group))
                 return false;
         }
         // A fixed answer for the scene's own group, so that agreement with the target is not the
         // only evidence.
         return Gr2Api::GetTrackGroupAccumulationMode(scene.Group()) == RootMotionMode::SampledRootDelta;
     }},
    {"AccumulateBindingIntoPose",
     [](RuntimeApiScene& scene) {
         // The entry's run ends, and its control is freed, before the target's run begins.
         const std::vector<unsigned char> entry = AccumulatedPose(scene, true);
         return entry == AccumulatedPose(scene, false);
     }},
    {"AccumulateTrackGroupMotion",
     [](RuntimeApiScene& scene) {
         const std::vector<float> entry = RootMotion(scene, true);
         // The weight must come out as exactly 1 and the z motion as nonzero, so two buffers that
         // nobody wrote to would not pass.
         return entry == RootMotion(scene, false) && entry[6] == 1.0f && entry[2] != 0.0f;
     }},
    {"SetContextFrameIndex",
     [](RuntimeApiScene&) {
         // The start, a point between two frames and the end of a one-second clip: at 30 frames a
         // second, 0.51 is frame 15.3.
         for (const float clock : {0.0f, 0.51f, 1.0f})
         {
             sample_context a{clock, 1.0f, 0, 0, -1};
             // Copied before the entry runs, so both start out equal and the target does not see
             // what the entry wrote.
             sample_context b = a;
             Gr2Api::SetContextFrameIndex(&a, clock, 1.0f, 1.0f / 30);
             ComputeSampleFrameIndex(b, clock, 1.0f, 1.0f / 30);
             if (a.FrameIndex != b.FrameIndex)
                 return false;
         }
         return true;
     }},
    {"SampleBSpline",
     [](RuntimeApiScene& scene) {
         // Three knots with three floats each; time 0.7 falls between the second, (1, 2, 3) at
         // 0.5, and the third, (2, 2, 2) at 1.
         const curve2* curve = scene.Records().Position({0, 0.5f, 1}, {0, 0, 0, 1, 2, 3, 2, 2, 2});
         const float fallback[3] = {9, 9, 9};
         float a[3] = {};
         float b[3] = {};
         Gr2Api::SampleBSpline(3, false, false, curve, false, 1.0f, 0.7f, a, fallback);
         SampleCurveSplineAt(3, false, false, *curve, false, 1.0f, 0.7f, b, fallback);
         // Both outputs start at zero and would match if neither call wrote to them; the check for
         // a nonzero first component rules that out.
         return std::memcmp(a, b, sizeof(a)) == 0 && a[0] != 0.0f;
     }},
};

TEST(Gr2RuntimeApiTest, EveryEntryAnswersAsTheOperationItForwardsTo)
{
    for (const LayerRow& row : kLayerRows)
    {
        // Rows play controls, add records and take references, so each gets a new scene and none
        // depends on the rows before it. A failed row prints its entry's name, and the loop goes
        // on to the next.
        RuntimeApiScene scene;
        EXPECT_TRUE(row.answersAsItsTarget(scene)) << row.entry;
    }
}
} // namespace
