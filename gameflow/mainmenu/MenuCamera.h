#pragma once

#include "ui/game/UiCamera.h"

#include <vector>

class ZMKCamera;

// The main-menu state's scene camera as the menu drives it: naming, publishing and the controller modes
// go to the game camera, flights play on its timeline, and the end events run from the update that
// finds the flight at its end. A flight whose file gave no animation (or a state without a game
// camera) has ended at once, so the menu never waits for a camera that cannot move.
//
//   MenuCamera camera(dynamic_cast<ZMKCamera*>(state.GetSceneCamera()));
//   MainMenu menu(camera, playQueue);
//   camera.Update(dt);          // each frame, in place of the game camera's own update
class MenuCamera final : public UiCamera
{
public:
    // Not owned; may be null.
    explicit MenuCamera(ZMKCamera* camera) : m_camera(camera) {}

    void SetName(const String& name) override;
    void SetControllerMode(std::int32_t mode) override;
    void SetPublished(bool published) override;
    void PlayAnimation(const String& file, bool reversed) override;
    float GetAnimationLength() const override;
    void SetAnimationTime(float seconds) override;
    void Update(float dt) override;
    void AddEndEvent(const EndEvent& event) override { m_endEvents.push_back(event); }
    void ClearEvents() override { m_endEvents.clear(); }
    Matrix4 GetWorldViewProjection() const override;

    bool IsFlying() const { return m_flying; }
    // The game camera it drives; null in a state without one.
    ZMKCamera* GetGameCamera() const { return m_camera; }

private:
    bool HasFlightEnded() const;

    ZMKCamera* m_camera;
    std::vector<EndEvent> m_endEvents;
    bool m_flying = false;
};
