#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Vector3.h"
#include "render/cameras/CameraController.h"

#include <cstdint>

// Flies a camera from input actions: yaw and pitch turn it, three motions move it along its own axes
// and a further action changes the speed. Each motion is read first as a relative value (a mouse
// movement, scaled by 0.005) and, when that is 0, as a rate (a held key or stick, scaled by the frame
// time).
//
// Each subsystem's library depends only on those below it (the project's layout rule, checked by
// scripts/check-layers.sh), and input lies above the renderer: so the controller reads the input
// controller's actions through a delegate that its owner binds to InputController::GetValue (action id,
// player, flags); it is asked for player -1 with flags 0. The delegate must be bound, and comes first
// because the controller is made from it.
class FreeFlyController : public CameraController
{
public:
    using InputSource = Delegate<float, std::uint32_t, std::int32_t, std::int32_t>;

    // Relative actions (mouse) and rate actions (keys, sticks).
    static constexpr std::uint32_t ACTION_YAW = 0x40104000u;
    static constexpr std::uint32_t ACTION_PITCH = 0x40104001u;
    static constexpr std::uint32_t ACTION_MOVE_FORWARD = 0x40104003u;
    static constexpr std::uint32_t ACTION_MOVE_SIDEWAYS = 0x40104004u;
    static constexpr std::uint32_t ACTION_MOVE_UP = 0x40104005u;
    static constexpr std::uint32_t ACTION_SPEED_CHANGE = 0x40104006u;
    static constexpr std::uint32_t ACTION_YAW_RATE = 0x40204000u;
    static constexpr std::uint32_t ACTION_PITCH_RATE = 0x40204001u;
    static constexpr std::uint32_t ACTION_MOVE_FORWARD_RATE = 0x40204003u;
    static constexpr std::uint32_t ACTION_MOVE_SIDEWAYS_RATE = 0x40204004u;
    static constexpr std::uint32_t ACTION_MOVE_UP_RATE = 0x40204005u;

    static constexpr float DefaultSpeed = 200.0f;
    // The speed a change below zero leaves.
    static constexpr float MinimumSpeed = 0.01f;

    explicit FreeFlyController(const InputSource& input) : m_input(input) {}
    ~FreeFlyController() override = default;

    void Update(float dt) override;

    const Vector3& GetPosition() const { return m_position; }
    void SetPosition(const Vector3& position) { m_position = position; }
    const Quaternion& GetOrientation() const { return m_orientation; }
    void SetOrientation(const Quaternion& orientation) { m_orientation = orientation; }
    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

private:
    float ReadAction(std::uint32_t action) const;
    // relative x scale x 0.005, or, when the relative action reads 0, rateFactor x rate x scale x dt.
    float ReadMotion(std::uint32_t relativeAction, std::uint32_t rateAction, float scale, float rateFactor, float dt) const;

    InputSource m_input;
    Vector3 m_position = Vector3::Zero;
    Quaternion m_orientation;
    float m_speed = DefaultSpeed;
};
