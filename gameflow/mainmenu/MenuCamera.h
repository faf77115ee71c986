#pragma once

#include "ui/game/UiCamera.h"

#include <vector>

class TimelineCameraController;
class ZMKCamera;

// The main-menu state's scene camera as the menu drives it: naming, publishing and the controller modes
// go to the game camera, and flights play on its timeline. The stage's camera manager advances the game
// camera once a frame; the flight's end events run from the camera's update that lands it (the
// timeline's end event), so the menu hears of the landing in that frame. A flight whose file gave no
// animation (or a state without a game camera) has ended at once, and FinishFlight, which the state calls
// every frame, ends it, so the menu never waits for a camera that cannot move.
//
//   MenuCamera camera(dynamic_cast<ZMKCamera*>(state.GetCamera()));
//   MainMenu menu(camera, playQueue);
//   camera.FinishFlight();      // each frame, before the menu's update
class MenuCamera final : public UiCamera
{
public:
    // Not owned; may be null. The camera goes before this does (the stack destroys a state's cameras
    // before the state).
    explicit MenuCamera(ZMKCamera* camera) : m_camera(camera) {}

    void SetName(const String& name) override;
    void SetControllerMode(std::int32_t mode) override;
    void SetPublished(bool published) override;
    void PlayAnimation(const String& file, bool reversed) override;
    float GetAnimationLength() const override;
    void SetAnimationTime(float seconds) override;
    // Advances the game camera (the menu does so by 0 after a seek), then FinishFlight.
    void Update(float dt) override;
    void AddEndEvent(const EndEvent& event) override { m_endEvents.push_back(event); }
    void ClearEvents() override { m_endEvents.clear(); }
    Matrix4 GetWorldViewProjection() const override;

    // Runs the end events once, when a flight has ended.
    void FinishFlight();
    bool IsFlying() const { return m_flying; }
    // The game camera it drives; null in a state without one.
    ZMKCamera* GetGameCamera() const { return m_camera; }

private:
    bool HasFlightEnded() const;
    void OnTimelineEnd(TimelineCameraController* controller, void* value);

    ZMKCamera* m_camera;
    std::vector<EndEvent> m_endEvents;
    bool m_flying = false;
};
