#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/text/String.h"
#include "render/cameras/CameraController.h"

#include <memory>
#include <vector>

namespace CameraAnimation
{
class AnimationControl;
class AnimationData;
class AnimationSampler;
class LocalPose;
class WorldPose;
} // namespace CameraAnimation

// Moves a camera along animation clips laid out on one timeline. Each clip is animation 0 of a camera
// animation file animating one bone of a shared camera skeleton; clips may overlap and then cross-fade
// over the blend time; the timeline's clock slows at its start and end over the ease times; when the last
// clip has ended, the registered end events fire once and are dropped. The result is the bone's world
// transform, left unchanged while no clip plays. The sampler's clock is the timeline's time.
//
//   TimelineCameraController timeline("[CP]/Cameras/CameraSkeleton.gr2", "jCamera");
//   timeline.AddClip("[CP]/Cameras/Game_Intro_Cam.gr2", 0.0f, 1.0f, 1, false);
//   timeline.Update(dt);
//   camera.SetTransform(timeline.GetTransform());
//
// Without the skeleton file the controller has no sampler and no clock: clips, seeks and updates do
// nothing. Without the bone the transform never changes.
class TimelineCameraController : public CameraController
{
public:
    using Callback = Delegate<void, TimelineCameraController*, void*>;
    using NamedCallback = Delegate<void, const String&>;

    TimelineCameraController(const String& skeletonFile, const String& boneName);
    ~TimelineCameraController() override;
    TimelineCameraController(const TimelineCameraController&) = delete;
    TimelineCameraController& operator=(const TimelineCameraController&) = delete;

    void Update(float dt) override;

    // Adds animation 0 of the file as a clip from start for loopCount loops; logs and adds nothing when
    // the file cannot be had.
    void AddClip(const String& file, float start, float weight, int loopCount, bool reversed);
    // Drops every clip; the clock stays where it is.
    void ClearAnimations();
    // Seeks: sets the clock and rebuilds the active clips.
    void SetTime(float seconds);

    void AddEvent(const Callback& callback, void* userValue);
    void AddNamedEvent(const NamedCallback& callback, const String& name);
    void ClearEvents() { m_events.clear(); }

    void SetBlendTime(float seconds) { m_blendTime = seconds; }
    float GetBlendTime() const { return m_blendTime; }
    void SetEaseInTime(float seconds) { m_easeInTime = seconds; }
    float GetEaseInTime() const { return m_easeInTime; }
    void SetEaseOutTime(float seconds) { m_easeOutTime = seconds; }
    float GetEaseOutTime() const { return m_easeOutTime; }
    // The sampler's clock; 0 without a sampler.
    float GetTime() const;
    float GetStartTime() const { return m_startTime; }
    float GetEndTime() const { return m_endTime; }

private:
    struct Clip
    {
        std::unique_ptr<CameraAnimation::AnimationData> animation;
        CameraAnimation::AnimationControl* control = nullptr;
        // The controller's sampler, which holds the control while the clip plays.
        CameraAnimation::AnimationSampler* sampler = nullptr;
        float start = 0.0f;
        float weight = 1.0f;
        int loopCount = 1;
        float length = 0.0f;
        float end = 0.0f;
        bool reversed = false;
    };

    struct Event
    {
        Callback callback;
        NamedCallback namedCallback;
        void* userValue = nullptr;
        String name;
    };

    void Evaluate();
    // Slows dt at the timeline's start and end.
    float EaseFrameTime(float time, float dt) const;
    // Drops clips past their end from the active list; true when one ended.
    bool RetireFinishedClips(float time);
    void StartDueClips(float time);
    void UpdateWeights(float time);
    void FireEndEvents();
    void UpdatePose();
    void StartControl(Clip& clip);
    void StopControl(Clip& clip);

    String m_boneName;
    int m_boneIndex = -1;
    String m_skeletonFile;
    std::unique_ptr<CameraAnimation::LocalPose> m_localPose;
    std::unique_ptr<CameraAnimation::WorldPose> m_worldPose;
    std::unique_ptr<CameraAnimation::AnimationSampler> m_sampler;
    float m_blendTime = 0.5f;
    float m_easeInTime = 0.0f;
    float m_easeOutTime = 0.0f;
    float m_startTime = 0.0f;
    float m_endTime = 0.0f;
    std::vector<std::unique_ptr<Clip>> m_clips;
    std::vector<Clip*> m_activeClips;
    std::size_t m_nextClip = 0;
    std::vector<Event> m_events;
};
