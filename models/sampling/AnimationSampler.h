#pragma once

#include "foundation/core/NonCopyable.h"
#include "models/gr2/ModelData.h"

class AnimationControl;
class AnimationData;
class LocalPose;
class Matrix4;
class MirrorSpecification;
class TrackMask;
class WorldPose;
namespace anim
{
struct gr2_model_instance;
} // namespace anim

// Plays any number of animations on one instance of a model: each AnimationControl is one playing
// animation, and sampling blends them by weight into a local pose and builds the world pose. The owner
// advances the sampler's clock by its frame step, samples every frame and hands the world pose to mesh
// deformation. Controls are made by AddControl and owned by the sampler (newest first) until removed.
// A sampler and its controls belong to the thread that animates them.
//
//   AnimationSampler sampler(hero);
//   AnimationControl* walk = sampler.AddControl(walkClip);
//   sampler.SetClock(sampler.GetClock() + frameSeconds);
//   sampler.Sample(*pose, *world);
//   sampler.RemoveControl(walk);   // walk is null now
class AnimationSampler : public NonCopyable
{
public:
    // An instance of the model (holding a reference on its file) at clock 0 without controls.
    explicit AnimationSampler(const ModelData& source);
    virtual ~AnimationSampler();

    float GetClock() const { return m_clock; }
    void SetClock(float clock) { m_clock = clock; }
    // When the running animation (the newest control) ends, in sampler seconds: its GetEndClock, or the
    // clock itself without controls. Timers of scripted scenes wait GetEndTime() - GetClock().
    float GetEndTime() const;
    const ModelData& GetModel() const { return m_model; }
    // Null for a model without a skeleton (then nothing plays or samples).
    anim::gr2_model_instance* GetModelInstance() const { return m_instance; }

    // A new control playing the animation from its beginning now, on the bones the mask lets through and
    // mirrored by the `MirrorSpecification` (either may be null; the control holds a reference on each).
    AnimationControl* AddControl(const AnimationData& animation, TrackMask* mask = nullptr,
                                 MirrorSpecification* mirror = nullptr);
    // Deletes the control and nulls the caller's pointer; a control of another sampler (or null) is left
    // alone, pointer included.
    void RemoveControl(AnimationControl*& control);
    void RemoveAllControls();
    // Newest first.
    AnimationControl* GetFirstControl() const { return m_firstControl; }

    // Brings every control to the sampler's clock, then samples them into the local pose and builds the
    // world pose of all bones in one pass.
    void Sample(LocalPose& pose, WorldPose& world);
    // Samples every bone into the local pose, bringing the controls to the sampler's clock first when
    // asked. ComputeWorldPose then builds the world pose (for callers that change the local pose between).
    void SampleLocalPose(LocalPose& pose, bool setClock);
    void ComputeWorldPose(const LocalPose& pose, WorldPose& world) const;

    // out = the root motion the controls made over the seconds applied to in (in and out may be one
    // matrix); inverse takes it back instead.
    void ApplyRootMotion(float seconds, const Matrix4& in, Matrix4& out, bool inverse) const;

private:
    float m_clock = 0;
    ModelData m_model;
    anim::gr2_model_instance* m_instance;
    AnimationControl* m_firstControl = nullptr;
};
