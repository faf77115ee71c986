#pragma once

#include "foundation/math/Quaternion.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "gameflow/devstates/TestDataState.h"

#include <memory>

class SwingGesture;

// A developer state: the test data under a free-flying camera, the swing gesture detector of player 0
// and a block of debug read-outs (which nothing changes after construction) over a grey screen, with a
// red marker and a green pointer square.
class TestState : public TestDataState
{
public:
    static constexpr const char* STATE_NAME = "TestState";
    // The physical screen's diagonal in the pointer mapping (24 inches in millimetres).
    static constexpr float SCREEN_DIAGONAL = 609.6f;

    TestState();
    ~TestState() override;

    String GetName() const override { return STATE_NAME; }
    void Initialize(GameStateParameters& parameters) override;
    void Shutdown() override;
    void Update(float dt, bool isTop) override;
    void Render() override;

    // A pointing device at position with the rotation, aimed at a screen of width x height pixels and
    // aspect: the pixel its ray meets on the screen plane z = 0.
    static Vector2 MapPointer(const Vector3& position, const Quaternion& rotation, float aspect, float width,
                              float height);
    SwingGesture* GetGesture() const { return m_gesture.get(); }
    FreeFlyController* GetController() const override { return m_controller.get(); }

private:
    void OnSwingStart() {}
    void OnSwingEnd() {}

    std::unique_ptr<FreeFlyController> m_controller;
    Vector2 m_marker;
    std::unique_ptr<SwingGesture> m_gesture;
    Vector2 m_pos2d;
    Vector3 m_pos3d;
    Vector2 m_laser;
    std::int32_t m_laserX = 0;
    std::int32_t m_laserY = 0;
    float m_scale = 1.0f;
    std::int32_t m_resolutionWidth = 1280;
    std::int32_t m_resolutionHeight = 720;
};
