/*
 * Advances an instance's controls, blends their animations into a local or world pose, and turns
 * their root motion into a new placement. The animation work itself sits behind each binding's
 * callbacks; the code here walks the bindings, checks ranges and chooses the cheapest route to a
 * world pose. The accelerated entry picks between the rest pose, one binding writing directly, and
 * a sparse sampling pass followed by a world-pose build. Clocks are set separately from sampling,
 * so a caller sets them before it samples a frame.
 */
#include "animation/instance/ModelSampling.h"

#include "animation/control/Control.h"
#include "animation/control/ControlClock.h"
#include "animation/control/ControlWeight.h"
#include "animation/instance/ModelInstance.h"
#include "animation/math/Matrix4Math.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/PoseAccumulation.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "animation/records/ModelRecords.h"
#include "animation/skeleton/Skeleton.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace anim
{
namespace
{
constexpr const char* ModelSamplingSourceFile = "gr2_model_instance";
// Total root-motion weight from which the sums are averaged.
constexpr float RootMotionWeightFloor = 0.001f;
constexpr std::size_t ModelSamplingMatrixAlignment = 16;
constexpr float ModelSamplingIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

bool BoneRangeFits(const gr2_model_instance& instance, std::int32_t first, std::int32_t count)
{
    // Subtracting, rather than adding first and count, cannot overflow, because first is already
    // known to lie in 0..CachedBoneCount - 1. With 50 bones and first 40, a count of 10 passes and
    // 11 is refused.
    return first >= 0 && first < instance.CachedBoneCount && count >= 0 &&
           count <= instance.CachedBoneCount - first;
}

gr2_control& ControlOf(const gr2_model_control_binding& binding)
{
    return *binding.ControlLinks.Control;
}

// True when the control drives this binding's instance only.
bool ControlDrivesOneInstance(const gr2_control& control)
{
    // The bindings form a ring through a head that is not itself a binding. An empty ring has the
    // head following itself; a ring of exactly one returns to the head after a single step.
    const ControlBindingLinks& head = GetControlBindingListHead(control);
    return head.Next != &head && head.Next->Next == &head;
}

bool AnswersTrue(bool (*query)(const gr2_model_control_binding&), const gr2_model_control_binding& binding)
{
    // An absent query counts as the answer no, so a binding need not supply every callback.
    return query != nullptr && query(binding);
}

bool CanBuildDirectly(const gr2_model_control_binding& first, const gr2_local_pose& pose)
{
    // A second contributing binding has to be blended with the first, which only the local-pose
    // route does.
    if (NextActiveModelBinding(first) != nullptr)
        return false;
    const gr2_control& control = ControlOf(first);
    if (ControlDrivesOneInstance(control) && first.Callbacks != nullptr &&
        (AnswersTrue(first.Callbacks->IsRetargeted, first) || AnswersTrue(first.Callbacks->IsMirrored, first)))
        return false;
    // A contribution below the pose's own fill threshold also takes the local-pose route.
    return ControlContribution(control) >= pose.FillThreshold;
}

// The rotation by the rotation vector's length about its direction, row-major for column vectors.
void AxisAngleMatrix(const float* rotation, float* r)
{
    const float angle = std::sqrt(rotation[0] * rotation[0] + rotation[1] * rotation[1] + rotation[2] * rotation[2]);
    // The negated test sends a length that is not a number to the identity as well as a zero
    // length, and so keeps both out of the divisions below.
    if (!(angle > 0))
    {
        const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        std::copy(identity, identity + 9, r);
        return;
    }
    const float x = rotation[0] / angle, y = rotation[1] / angle, z = rotation[2] / angle;
    const float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    // Each diagonal term equals c + x * x * t, written as a blend between 1 and c. For the vector
    // (0, 0, pi/2), c is 0 and s and t are 1, so the rows are (0, -1, 0), (1, 0, 0), (0, 0, 1) and
    // the x axis turns onto y.
    const float rows[9] = {x * x + c * (1 - x * x), x * y * t - z * s,       x * z * t + y * s,
                           x * y * t + z * s,       y * y + c * (1 - y * y), y * z * t - x * s,
                           x * z * t - y * s,       y * z * t + x * s,       z * z + c * (1 - z * z)};
    std::copy(rows, rows + 9, r);
}
} // namespace

void SetModelClock(gr2_model_instance* instance, float time)
{
    // Walks all bindings, not just the contributing ones, so a control that is faded out keeps
    // time and is not behind when it contributes again.
    for (gr2_model_control_binding* binding = FirstModelBinding(*instance); binding != nullptr;
         binding = NextModelBinding(*binding))
        AdvanceControlTo(ControlOf(*binding), time);
}

void AccumulateModelAnimationsLODSparse(gr2_model_instance* instance, std::int32_t firstBone, std::int32_t boneCount,
                                        gr2_local_pose* pose, float allowedError, const std::int32_t* sparseBones)
{
    if (!BoneRangeFits(*instance, firstBone, boneCount))
    {
        LogParameterCheckFailed(LogOrigin::Model, ModelSamplingSourceFile, __LINE__);
        return;
    }
    for (gr2_model_control_binding* binding = FirstActiveModelBinding(*instance); binding != nullptr;
         binding = NextActiveModelBinding(*binding))
        if (binding->Callbacks != nullptr && binding->Callbacks->AccumulateLocalPose != nullptr)
            binding->Callbacks->AccumulateLocalPose(*binding, firstBone, boneCount, *pose, allowedError, sparseBones);
}

void SampleModelAnimationsLODSparse(gr2_model_instance* instance, std::int32_t firstBone, std::int32_t boneCount,
                                    gr2_local_pose* pose, float allowedError, const std::int32_t* sparseBones)
{
    // A null pose is refused as the accelerated entry refuses it: the engine's LocalPose keeps a null pose
    // when its allocation failed, and AnimationSampler::SampleLocalPose hands that on here unchecked;
    // accumulating would write through it.
    if (!BoneRangeFits(*instance, firstBone, boneCount) || pose == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::Model, ModelSamplingSourceFile, __LINE__);
        return;
    }
    // The order matters: the pass is opened for the range, the bindings add to it, and closing it
    // completes the pose. All three steps must get the same range and sparse bone list. The range
    // was checked above, so the accumulation cannot refuse it after the pass has been opened.
    BeginLocalPoseAccumulation(*pose, firstBone, boneCount, sparseBones);
    AccumulateModelAnimationsLODSparse(instance, firstBone, boneCount, pose, allowedError, sparseBones);
    EndLocalPoseAccumulationLOD(*pose, firstBone, boneCount, firstBone, boneCount, *instance->CachedSkeleton,
                                allowedError, sparseBones);
}

void SampleModelAnimationsAccelerated(gr2_model_instance* instance, std::int32_t boneCount, const float* offset,
                                      gr2_local_pose* pose, gr2_world_pose* world, float allowedError)
{
    // Checked ahead of every route, because choosing the direct one already reads the pose's fill
    // threshold.
    if (pose == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::Model, ModelSamplingSourceFile, __LINE__);
        return;
    }
    const skeleton& rig = *instance->CachedSkeleton;
    // The list form copies: the packed skeleton's count may lie where no reference to it can bind.
    boneCount = std::min({boneCount, rig.BoneCount});
    // The copy gives the builders a 16-byte aligned matrix whatever the alignment of the caller's
    // pointer, and replaces a null offset with the identity.
    alignas(ModelSamplingMatrixAlignment) float alignedOffset[16];
    std::memcpy(alignedOffset, offset != nullptr ? offset : ModelSamplingIdentityMatrix, sizeof(alignedOffset));
    gr2_model_control_binding* first = FirstActiveModelBinding(*instance);
    if (first == nullptr)
        return ComputeRestWorldPose(rig, 0, boneCount, alignedOffset, *world);
    if (CanBuildDirectly(*first, *pose))
    {
        if (first->Callbacks != nullptr && first->Callbacks->BuildWorldPoseDirect != nullptr)
            first->Callbacks->BuildWorldPoseDirect(*first, boneCount, alignedOffset, *world, allowedError);
        return;
    }
    // Only bones the world pose takes are sampled: bones past the n asked for would cost a pass for nothing
    // and could run past a scratch pose sized for those n.
    const std::int32_t sampled = std::min(GetBoneCountForLOD(&rig, allowedError), boneCount);
    SampleModelAnimationsLODSparse(instance, 0, sampled, pose, allowedError, nullptr);
    // The build still covers boneCount bones, with only the sampled ones valid in the local pose.
    // If 60 are asked for and the allowed error keeps 40, bones 40 to 59 come from the rest
    // transforms.
    ComputeWorldPosePartial(rig, 0, boneCount, 0, sampled, *pose, alignedOffset, *world);
}

void GetModelRootMotionVectors(gr2_model_instance* instance, float seconds, float* translation, float* rotation,
                               bool inverse)
{
    // The callbacks add to these sums, so they must start at zero; with no contributing binding
    // the result is no motion.
    std::fill(translation, translation + 3, 0.0f);
    std::fill(rotation, rotation + 3, 0.0f);
    float totalWeight = 0;
    for (gr2_model_control_binding* binding = FirstActiveModelBinding(*instance); binding != nullptr;
         binding = NextActiveModelBinding(*binding))
        if (binding->Callbacks != nullptr && binding->Callbacks->AccumulateRootMotion != nullptr)
            binding->Callbacks->AccumulateRootMotion(*binding, seconds, totalWeight, translation, rotation, inverse);
    // A total at or near zero would blow the quotient up, so such sums stay undivided. With a
    // total weight of 2, a summed x of 6 becomes 3.
    if (totalWeight > RootMotionWeightFloor)
        for (int k = 0; k < 3; ++k)
        {
            translation[k] /= totalWeight;
            rotation[k] /= totalWeight;
        }
}

void UpdateModelMatrix(gr2_model_instance* instance, float seconds, const float* in, float* out, bool inverse)
{
    float translation[3];
    float rotation[3];
    GetModelRootMotionVectors(instance, seconds, translation, rotation, inverse);
    float r[9];
    AxisAngleMatrix(rotation, r);
    // The rotation is transposed here, from column vectors to the row vectors of the placement,
    // with the translation in the last row. A quarter turn about z has r[3] = 1, so the first row
    // becomes (0, 1, 0, 0).
    const float delta[16] = {r[0], r[3], r[6], 0, r[1], r[4], r[7], 0, r[2], r[5], r[8], 0,
                             translation[0], translation[1], translation[2], 1};
    // With row vectors the left factor applies first, so the motion is taken in the instance's own
    // space and then carried by the placement.
    Mat4AffineProduct(out, delta, in);
}
} // namespace anim
