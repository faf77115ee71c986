// Plays the animations of a model file on a fixture character: the input is eight bytes of play settings
// (ControlledAnimationFuzzInput.h), then the file. Every track group of every animation in a file the reader
// accepts is planned onto the character (with the masks, mirroring, error scale and root-motion mode the
// settings ask for) and sampled at two clocks through the local-pose and the world-pose paths, and its root
// motion between them is taken; allocations are bounded as in the other model-file targets.
#include "animation/binding/BindingCache.h"
#include "animation/control/Control.h"
#include "animation/control/ControlBindings.h"
#include "animation/control/ControlClock.h"
#include "animation/control/ControlLifetime.h"
#include "animation/control/ControlWeight.h"
#include "animation/controlled/AnimationPlan.h"
#include "animation/instance/ModelInstance.h"
#include "animation/instance/ModelSampling.h"
#include "animation/masks/TrackMaskWeights.h"
#include "animation/mirror/MirrorSetup.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "animation/records/AnimationRecords.h"
#include "animation/records/FileRootLists.h"
#include "fuzz/BoundedAllocation.h"
#include "fuzz/animation/ControlledAnimationFuzzInput.h"
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <cstring>
#include <string>

using namespace anim;
using namespace modelfile;

using namespace controlled_animation_fuzzing;

namespace
{
// Initialised at namespace scope so that the allocation hooks are in place before the character is
// built or a file is read.
const bool g_bounded = FuzzAllocation::InstallBoundedAllocation();

// Gives the mirror set-up the name of a bone's opposite: "LeftArm" becomes "RightArm" and the
// reverse. Only the first side word found is replaced, and a name without one, such as "Spine",
// comes back unchanged as its own partner.
bool SwapSides(const char* name, char* buffer, std::int32_t size, void*)
{
    std::string partner = name;
    if (const auto left = partner.find("Left"); left != std::string::npos)
        partner.replace(left, 4, "Right");
    else if (const auto right = partner.find("Right"); right != std::string::npos)
        partner.replace(right, 5, "Left");
    std::strncpy(buffer, partner.c_str(), static_cast<std::size_t>(size) - 1);
    return true;
}

// The character every file is played on, with its poses, masks and mirror set-up.
class Character
{
public:
    Character()
    {
        using animation_fixtures::MakeTransform;
        // Parents come before their children, and each Left bone has a Right one for SwapSides to
        // find. The turn on Spine is a unit quaternion (0.36 + 0.64 = 1).
        m_rig = m_records.Skeleton({{"Root", -1, MakeTransform({0, 1, 0}, {0, 0, 0, 1})},
                                    {"Spine", 0, MakeTransform({0, 0.5f, 0}, {0, 0, 0.6f, 0.8f})},
                                    {"LeftArm", 1, MakeTransform({1, 0, 0}, {0, 0, 0, 1})},
                                    {"RightArm", 1, MakeTransform({-1, 0, 0}, {0, 0, 0, 1})},
                                    {"LeftHand", 2, MakeTransform({0.5f, 0, 0}, {0, 0, 0, 1})},
                                    {"RightHand", 3, MakeTransform({-0.5f, 0, 0}, {0, 0, 0, 1})}},
                                   NoSkeletonLOD, "FuzzRig");
        m_model = m_records.Model(m_rig, "Fuzzer");
        m_mirror = MakeMirrorSetup(m_rig->BoneCount, MirrorAxisX);
        PairMirrorBones(m_mirror, m_rig, &SwapSides, nullptr);
        m_boneMask = NewTrackMask(1.0f, m_rig->BoneCount);
        // Index 4 is LeftHand: it alone gets weight 0, while the other five bones keep 1.
        SetTrackMaskBoneWeight(m_boneMask, 4, 0.0f);
        m_trackMask = NewTrackMask(0.5f, 2);
        m_pose = NewLocalPose(m_rig->BoneCount);
        m_world = MakeWorldPose(m_rig->BoneCount);
    }

    ~Character()
    {
        DestroyWorldPose(m_world);
        FreeLocalPose(m_pose);
        FreeTrackMask(m_trackMask);
        FreeTrackMask(m_boneMask);
        DestroyMirrorSetup(m_mirror);
    }

    // Each clip gets a fresh instance and control, so no playback state passes from one clip to
    // the next; only the poses, masks and mirror set-up are reused.
    void Play(const animation& clip, const ControlledAnimationSettings& settings)
    {
        gr2_model_instance* instance = InstantiateModel(m_model);
        // The poses are made once in the constructor but checked here, where a failed allocation
        // ends the play before anything is sampled into them.
        if (instance == nullptr || m_pose == nullptr || m_world == nullptr)
            return FreeModelInstance(instance);
        gr2_control* control = Plan(clip, settings, instance);
        if (control != nullptr)
        {
            ChangeControlPlaybackRate(*control, settings.rate);
            SetControlLoopTotal(*control, (settings.flags & SettingsFlag::Endless) != 0 ? 0 : 2);
            SetControlBlendWeight(*control, settings.weight);
            Sample(instance, settings.firstClock, settings);
            Sample(instance, settings.secondClock, settings);
        }
        FreeModelInstance(instance);
        DestroyControl(control);
    }

private:
    // Points every track group of the clip at the same instance, then turns the plan into a
    // control. The options have to be set between opening and closing the plan. A null result
    // means there is nothing to play, and Play then skips the sampling.
    gr2_control* Plan(const animation& clip, const ControlledAnimationSettings& settings, gr2_model_instance* instance)
    {
        animation_plan* plan = OpenAnimationPlan(0.0f, &clip);
        if (plan == nullptr)
            return nullptr;
        for (std::int32_t group = 0; group < plan->EntryCount; ++group)
        {
            PlanTargetInstance(plan, group, instance);
            // The mask keeps the two mode bits and drops the Endless and Backwards bits above
            // them: flags 0x61 shift to 6, and 6 & 3 gives mode 2.
            PlanRootMotionMode(plan, group, (settings.flags >> SettingsFlag::RootModeShift) & 3);
            PlanLODErrorScale(plan, group, (settings.flags & SettingsFlag::ScaleErrors) != 0, 2.0f);
            if ((settings.flags & SettingsFlag::Mirror) != 0)
                PlanMirror(plan, group, m_mirror);
            if ((settings.flags & SettingsFlag::BoneMask) != 0)
                PlanBoneMask(plan, group, m_boneMask);
            if ((settings.flags & SettingsFlag::TrackMask) != 0)
                PlanTrackMask(plan, group, m_trackMask);
        }
        return ClosePlanToControl(plan);
    }

    // The clock has to be set first, since both sampling calls and the root motion read the
    // instance at its current time. Both paths write to m_pose, so nothing may rely on its
    // contents afterwards.
    void Sample(gr2_model_instance* instance, float clock, const ControlledAnimationSettings& settings)
    {
        SetModelClock(instance, clock);
        const std::int32_t bones = m_rig->BoneCount;
        // Passes 1 and 5 for the six-bone rig, so this path starts after Root, while the next call
        // covers all the bones.
        SampleModelAnimationsLODSparse(instance, 1, bones - 1, m_pose, settings.allowedError, nullptr);
        SampleModelAnimationsAccelerated(instance, bones, nullptr, m_pose, m_world, settings.allowedError);
        float moved[3];
        float turned[3];
        // The elapsed time is zero on the first call and the gap between the clocks on the second:
        // 0.5 and 1.75 give 1.25. It is negative when the second clock is the earlier one.
        GetModelRootMotionVectors(instance, clock - settings.firstClock, moved, turned,
                                  (settings.flags & SettingsFlag::Backwards) != 0);
    }

    // The rig and model are made from these records, so the destructor frees neither; as a member,
    // the records outlast its body.
    animation_fixtures::AnimationRecordFixture m_records;
    skeleton* m_rig = nullptr;
    model* m_model = nullptr;
    gr2_mirror_specification* m_mirror = nullptr;
    track_mask* m_boneMask = nullptr;
    track_mask* m_trackMask = nullptr;
    gr2_local_pose* m_pose = nullptr;
    gr2_world_pose* m_world = nullptr;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)g_bounded;
    // The first test keeps the unsigned subtraction from wrapping on inputs shorter than the
    // settings; the second keeps the file size within the signed 32-bit argument below.
    if (size < SettingsSize || size - SettingsSize > 0x7FFFFFFF)
        return 0;
    // Built on the first input that is long enough and kept for the whole run, so the set-up cost
    // is not paid per input.
    static Character character;
    const ControlledAnimationSettings settings = DecodeControlledAnimationSettings(data);
    LoadedFile* file = ReadEntireFileFromBuffer(static_cast<std::int32_t>(size - SettingsSize), data + SettingsSize);
    if (file == nullptr)
        return 0;
    if (void* root = GetFileInfo(file))
    {
        const FileRootList animations = GetFileRootList(root, "Animations");
        for (std::int32_t a = 0; a < animations.count; ++a)
            if (const auto* clip = static_cast<const animation*>(animations.At(a)))
                character.Play(*clip, settings);
        // Cached bindings are keyed by the address of a clip inside the file, so they must go
        // before the file is released. Play has destroyed its controls by now, which leaves the
        // bindings idle.
        FlushIdleAnimationBindings();
    }
    ReleaseFile(file);
    return 0;
}
