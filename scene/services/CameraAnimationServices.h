#pragma once

#include "foundation/core/ReferenceCounted.h"

#include <memory>

class Matrix4;
class String;

// The camera skeleton and its animation clips as the timeline camera uses them, reached through the
// model side: a cached model file with its model 0 and animation 0, the skeleton's poses and a sampler
// (a model instance with a clock) that blends animation controls into the poses. The program installs
// its implementation over the models subsystem (PcCameraAnimationServices); a program without a model
// side gets the empty one, which has no files, so a timeline has no sampler and adds no clip.
//
//   CameraAnimation::Gr2File* file = ServiceSlot<CameraAnimationServices>::Get().GetFileStub("[CP]/Cameras/Intro.gr2");
//   if (file != nullptr && ServiceSlot<CameraAnimationServices>::Get().EnsureLoaded(*file)) { ... }

// The types are the scene's view of the model side and live in a namespace of their own: the models
// subsystem has concrete classes of the same names, which its implementation wraps.
namespace CameraAnimation
{
// An animation's playback inside a sampler, owned by the sampler.
class AnimationControl
{
public:
    virtual ~AnimationControl() = default;
    virtual void SetWeight(float weight) = 0;
    virtual void SetLoopCount(int count) = 0;
    virtual void SetSpeed(float speed) = 0;
    // Loop count × duration / |speed|; the largest float for endless loops or speed 0.
    virtual float GetTotalDuration() const = 0;
    // Sets the local clock and drops the pending time step.
    virtual void SetLocalClockOffset(float seconds) = 0;
};

// One animation of a file; holds a reference to the file while it lives.
class AnimationData
{
public:
    virtual ~AnimationData() = default;
    virtual float GetDuration() const = 0;
};

class LocalPose
{
public:
    virtual ~LocalPose() = default;
};

class WorldPose
{
public:
    virtual ~WorldPose() = default;
    // Writes bone index's world matrix into matrix (untouched for an index outside the skeleton).
    virtual void GetBoneMatrix(int index, Matrix4& matrix) const = 0;
};

// A model instance with a clock whose controls are sampled into a pair of poses.
class AnimationSampler
{
public:
    virtual ~AnimationSampler() = default;
    virtual float GetClock() const = 0;
    virtual void SetClock(float seconds) = 0;
    // A new control of the animation starting at the current clock with its local clock at 0; the
    // sampler keeps it until RemoveControl.
    virtual AnimationControl* AddControl(const AnimationData& animation) = 0;
    // Unlinks and deletes the control.
    virtual void RemoveControl(AnimationControl* control) = 0;
    // Sets the instance clock and samples all controls into the poses.
    virtual void Sample(LocalPose& local, WorldPose& world) = 0;
};

// A model of a file with its skeleton; holds a reference to the file while it lives.
class ModelData
{
public:
    virtual ~ModelData() = default;
    // The index of the skeleton bone of that name, -1 when absent.
    virtual int FindBoneIndex(const String& name) const = 0;
    virtual std::unique_ptr<LocalPose> CreateLocalPose() const = 0;
    virtual std::unique_ptr<WorldPose> CreateWorldPose() const = 0;
    virtual std::unique_ptr<AnimationSampler> CreateSampler() const = 0;
};

// A record of the model-file cache, shared by count.
class Gr2File : public ReferenceCounted
{
public:
    // Null for an index the file does not have.
    virtual std::unique_ptr<ModelData> GetModel(int index) = 0;
    virtual std::unique_ptr<AnimationData> GetAnimation(int index) = 0;
};
} // namespace CameraAnimation

class CameraAnimationServices
{
public:
    virtual ~CameraAnimationServices() = default;

    // The file record of the path with a count for the caller, made unloaded when new; null when no
    // record can be made.
    virtual CameraAnimation::Gr2File* GetFileStub(const String& /*path*/) { return nullptr; }
    // Loads the record's file unless it is loaded; false when it cannot be read.
    virtual bool EnsureLoaded(CameraAnimation::Gr2File& /*file*/) { return false; }
    // The file record of the path with a count for the caller, loaded on first use, as the model-file
    // cache loads a file by name: null, with the cache's message, when the file does not exist; a file
    // that exists but cannot be read is returned all the same, not loaded.
    virtual CameraAnimation::Gr2File* LoadFile(const String& /*path*/) { return nullptr; }
};
