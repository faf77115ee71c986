#pragma once

#include "ui/game/UiCamera.h"

#include <vector>

class TimelineCameraController;
class ZMKCamera;

// The screens' camera (UiCamera) over the game camera: modes, animations and end events go to the
// camera and its timeline controller. The camera is not owned and must outlive the adapter.
//
//   MiniGameUiCamera camera(gameCamera);
//   camera.PlayAnimation(String("[CP]/Cameras/Game_Intro_Cam.gr2"), false);
class MiniGameUiCamera final : public UiCamera
{
public:
    explicit MiniGameUiCamera(ZMKCamera& camera) : m_camera(camera) {}

    ZMKCamera& GetCamera() const { return m_camera; }

    void SetName(const String& name) override;
    void SetControllerMode(std::int32_t mode) override;
    void SetPublished(bool published) override;
    void PlayAnimation(const String& file, bool reversed) override;
    float GetAnimationLength() const override;
    void SetAnimationTime(float seconds) override;
    void Update(float dt) override;
    // The controller's events run once the animation has ended (and are then cleared by it).
    void AddEndEvent(const EndEvent& event) override;
    void ClearEvents() override;
    Matrix4 GetWorldViewProjection() const override;

private:
    void OnAnimationEnd(TimelineCameraController* controller, void* index);

    ZMKCamera& m_camera;
    std::vector<EndEvent> m_endEvents;
};
