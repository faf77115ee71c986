/*
 * Feeds scripted camera clips to the code under test through the CameraAnimationServices slot.
 * Tests fill the two maps; loading a path gives a File, which looks that path up again when asked
 * for a model or an animation. The Model makes the poses and the sampler, and the sampler holds
 * one Control per clip added to it. Sample then writes the blended matrix into the world pose. The
 * latest sampler and the count of samples stay on the fake, so a test can inspect both.
 */
#pragma once

#include "foundation/core/ServiceSlot.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector3.h"
#include "foundation/text/String.h"
#include "scene/services/CameraAnimationServices.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Camera animation files without a model runtime: a skeleton file names its bones, a clip file has a
// duration and the bone matrix it poses. The sampler's world pose gives every bone the weighted sum of
// the playing clips' matrices, so a test reads blending straight off the controller's transform.
// Installs itself for its lifetime.
class FakeCameraAnimation : public CameraAnimationServices
{
public:
    // Animation and Control point at the entry in the clips map rather than copy it, so a clip
    // changed later also reaches the controls already playing it.
    struct Clip
    {
        float duration = 1.0f;
        Matrix4 bone = Matrix4::Identity;
    };

    // Records what the controller sets. Neither localClock nor the sampler's clock changes the
    // pose: the result depends on the weight and the clip's matrix alone.
    struct Control : CameraAnimation::AnimationControl
    {
        const Clip* clip = nullptr;
        float weight = 1.0f;
        int loopCount = 1;
        float speed = 1.0f;
        float localClock = 0.0f;

        void SetWeight(float value) override { weight = value; }
        void SetLoopCount(int value) override { loopCount = value; }
        void SetSpeed(float value) override { speed = value; }
        float GetTotalDuration() const override
        {
            // Speed counts by its size, so a reversed clip still has a positive length: 2 loops of
            // 4 seconds at speed -1 last 8 seconds. No loop count or no speed means no end, given
            // as FLT_MAX, and the speed test also keeps the division away from zero.
            return loopCount == 0 || speed == 0.0f ? FLT_MAX : static_cast<float>(loopCount) * clip->duration / std::fabs(speed);
        }
        void SetLocalClockOffset(float seconds) override { localClock = seconds; }
    };

    struct Sampler;

    struct Pose : CameraAnimation::LocalPose, CameraAnimation::WorldPose
    {
        Matrix4 bone = Matrix4::Identity;
        // Stays 0 in a pose from CreateLocalPose, which therefore never hands out a matrix.
        int boneCount = 0;
        void GetBoneMatrix(int index, Matrix4& matrix) const override
        {
            // An index outside the skeleton, such as the -1 of a bone that was not found, leaves
            // the caller's matrix as it was.
            if (index >= 0 && index < boneCount)
            {
                matrix = bone;
            }
        }
    };

    struct Sampler : CameraAnimation::AnimationSampler
    {
        // Set by CreateSampler. Sample counts through it, so the fake has to outlive the sampling.
        FakeCameraAnimation* owner = nullptr;
        float clock = 0.0f;
        std::vector<std::unique_ptr<Control>> controls;

        float GetClock() const override { return clock; }
        void SetClock(float seconds) override { clock = seconds; }
        CameraAnimation::AnimationControl* AddControl(const CameraAnimation::AnimationData& animation) override;
        void RemoveControl(CameraAnimation::AnimationControl* control) override
        {
            // Destroys the control, so the caller's pointer is dead afterwards. A pointer that is
            // not in the list removes nothing.
            std::erase_if(controls, [control](const std::unique_ptr<Control>& c) { return c.get() == control; });
        }
        void Sample(CameraAnimation::LocalPose&, CameraAnimation::WorldPose& world) override
        {
            // The sum starts from zero and is not divided by the total weight: weights of 0.5 and
            // 0.25 give 0.75 of a full pose. With no controls the result is a zero matrix, not the
            // identity.
            Matrix4 sum = Matrix4::Identity * 0.0f;
            for (const std::unique_ptr<Control>& control : controls)
            {
                sum = sum + control->clip->bone * control->weight;
            }
            // The cast relies on the world pose coming from this fake's CreateWorldPose.
            static_cast<Pose&>(world).bone = sum;
            ++owner->samples;
        }
    };

    struct Animation : CameraAnimation::AnimationData
    {
        const Clip* clip = nullptr;
        float GetDuration() const override { return clip->duration; }
    };

    struct Model : CameraAnimation::ModelData
    {
        FakeCameraAnimation* owner = nullptr;
        std::vector<std::string> bones;
        int FindBoneIndex(const String& name) const override
        {
            // Compares text, not pointers, since the list holds std::string. The index is the
            // bone's place in the skeleton's list, and -1 means the name is not there.
            const auto it = std::find(bones.begin(), bones.end(), name.GetCString());
            return it == bones.end() ? -1 : static_cast<int>(it - bones.begin());
        }
        std::unique_ptr<CameraAnimation::LocalPose> CreateLocalPose() const override { return std::make_unique<Pose>(); }
        std::unique_ptr<CameraAnimation::WorldPose> CreateWorldPose() const override
        {
            auto pose = std::make_unique<Pose>();
            pose->boneCount = static_cast<int>(bones.size());
            return pose;
        }
        std::unique_ptr<CameraAnimation::AnimationSampler> CreateSampler() const override
        {
            auto sampler = std::make_unique<Sampler>();
            sampler->owner = owner;
            // The last sampler made wins. This pointer does not own it, so it may be followed only
            // while whoever received the sampler keeps it alive.
            owner->sampler = sampler.get();
            return sampler;
        }
    };

    struct File : CameraAnimation::Gr2File
    {
        FakeCameraAnimation* owner = nullptr;
        std::string path;
        std::unique_ptr<CameraAnimation::ModelData> GetModel(int index) override
        {
            const auto it = owner->skeletons.find(path);
            // Index 0 is the one model a file can have, and a path known only as a clip has none.
            if (index != 0 || it == owner->skeletons.end())
            {
                return nullptr;
            }
            auto model = std::make_unique<Model>();
            model->owner = owner;
            // The bone names are copied, so later changes to the skeletons map do not reach this
            // model.
            model->bones = it->second;
            return model;
        }
        std::unique_ptr<CameraAnimation::AnimationData> GetAnimation(int index) override
        {
            const auto it = owner->clips.find(path);
            if (index != 0 || it == owner->clips.end())
            {
                return nullptr;
            }
            auto animation = std::make_unique<Animation>();
            // The address stays good because std::map does not move its entries when others are
            // added or when this one is assigned a new value.
            animation->clip = &it->second;
            return animation;
        }
    };

    FakeCameraAnimation() { ServiceSlot<CameraAnimationServices>::Install(this); }
    ~FakeCameraAnimation() override { ServiceSlot<CameraAnimationServices>::Install(nullptr); }

    CameraAnimation::Gr2File* GetFileStub(const String& path) override
    {
        // Made for any path, known or not; EnsureLoaded is what tells them apart. The caller
        // receives a bare pointer to a reference-counted object.
        auto* file = new File();
        file->owner = this;
        file->path = path.GetCString();
        return file;
    }
    bool EnsureLoaded(CameraAnimation::Gr2File& file) override
    {
        const std::string& path = static_cast<File&>(file).path;
        return skeletons.count(path) != 0 || clips.count(path) != 0;
    }
    // A file exists when it is a skeleton or a clip.
    CameraAnimation::Gr2File* LoadFile(const String& path) override
    {
        return skeletons.count(path.GetCString()) != 0 || clips.count(path.GetCString()) != 0 ? GetFileStub(path) : nullptr;
    }

    // The control playing the clip of that file; null when none plays.
    Control* ControlOf(const std::string& path) const
    {
        // Needs a living sampler, so a test must first create a controller whose skeleton loads.
        // Clips are matched by address; if one clip plays twice, the control added first is
        // returned. With controls present, a path missing from clips makes at() throw.
        for (const std::unique_ptr<Control>& control : sampler->controls)
        {
            if (control->clip == &clips.at(path))
            {
                return control.get();
            }
        }
        return nullptr;
    }

    std::map<std::string, std::vector<std::string>> skeletons;
    std::map<std::string, Clip> clips;
    Sampler* sampler = nullptr;
    // Counts Sample calls over all samplers of this fake, so a test can prove that no sampling
    // took place.
    int samples = 0;
};

inline CameraAnimation::AnimationControl* FakeCameraAnimation::Sampler::AddControl(const CameraAnimation::AnimationData& animation)
{
    auto control = std::make_unique<Control>();
    control->clip = static_cast<const Animation&>(animation).clip;
    controls.push_back(std::move(control));
    // The pointer survives later additions: the vector may move its unique_ptrs, but the controls
    // stay where they are.
    return controls.back().get();
}
