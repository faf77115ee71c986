#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/math/Matrix4.h"
#include "foundation/text/String.h"

#include <cstdint>

// The game state's camera as the menus drive it: named and published, switched between its controller
// modes, flying along camera animation files forwards or backwards, and giving the matrix that projects
// points to the screen. The game state hands in its game camera; this base flies nothing: its
// animations last 0 seconds, the end events run only when an update finds the animation ended, and it
// projects with the identity.
//
//   camera.AddEndEvent(UiCamera::EndEvent(this, &Menu::OnCameraFinished));
//   camera.SetControllerMode(UiCamera::MODE_ANIMATED);
//   camera.PlayAnimation("[CP]/Cameras/Intro_Cam_char_sel_02.gr2", false);
class UiCamera
{
public:
    using EndEvent = Delegate<void>;

    // While the main menu loads; while a camera animation plays.
    static constexpr std::int32_t MODE_MENU = 1;
    static constexpr std::int32_t MODE_ANIMATED = 2;

    virtual ~UiCamera() = default;

    virtual void SetName(const String& /*name*/) {}
    virtual void SetControllerMode(std::int32_t /*mode*/) {}
    virtual void SetPublished(bool /*published*/) {}
    // Plays the animation from its start, or reversed from its end back to its start.
    virtual void PlayAnimation(const String& /*file*/, bool /*reversed*/) {}
    // The running animation's length in seconds.
    virtual float GetAnimationLength() const { return 0.0f; }
    virtual void SetAnimationTime(float /*seconds*/) {}
    // Advances the camera; the end events run when the running animation has ended.
    virtual void Update(float /*dt*/) {}
    // The event runs once when the running animation has ended; then the events are cleared.
    virtual void AddEndEvent(const EndEvent& /*event*/) {}
    virtual void ClearEvents() {}
    // World, view and projection in one: a point (x, y, z, 1) goes to clip space as matrix * point.
    virtual Matrix4 GetWorldViewProjection() const { return Matrix4::Identity; }
};
