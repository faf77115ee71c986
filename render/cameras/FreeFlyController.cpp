/*
 * Integrates input into a free-flying placement. Each Update reads the motions, adjusts the speed,
 * turns and moves its own position and orientation, then writes both to the transform that the
 * owner copies.
 */
#include "render/cameras/FreeFlyController.h"

namespace
{
constexpr float RelativeScale = 0.005f;
constexpr std::int32_t AnyPlayer = -1;
} // namespace

float FreeFlyController::ReadAction(std::uint32_t action) const
{
    return m_input(action, AnyPlayer, 0);
}

float FreeFlyController::ReadMotion(std::uint32_t relativeAction, std::uint32_t rateAction, float scale,
                                    float rateFactor, float dt) const
{
    const float relative = ReadAction(relativeAction);
    // A relative value is already a distance covered, so dt stays out: 10 at speed 200 moves 10 *
    // 200 * 0.005 = 10 units.
    if (relative != 0.0f)
        return relative * scale * RelativeScale;
    return rateFactor * ReadAction(rateAction) * scale * dt;
}

void FreeFlyController::Update(float dt)
{
    // Read before the speed change below, which therefore takes effect from the next Update.
    const float s = m_speed;
    const float yaw = ReadMotion(ACTION_YAW, ACTION_YAW_RATE, 1.0f, 2.0f, dt);
    const float pitch = ReadMotion(ACTION_PITCH, ACTION_PITCH_RATE, 1.0f, 2.0f, dt);
    const float forward = ReadMotion(ACTION_MOVE_FORWARD, ACTION_MOVE_FORWARD_RATE, s, 1.0f, dt);
    const float sideways = ReadMotion(ACTION_MOVE_SIDEWAYS, ACTION_MOVE_SIDEWAYS_RATE, s, 1.0f, dt);
    const float up = ReadMotion(ACTION_MOVE_UP, ACTION_MOVE_UP_RATE, s, 1.0f, dt);

    m_speed += 2.0f * ReadAction(ACTION_SPEED_CHANGE);
    if (m_speed < 0.0f)
        m_speed = MinimumSpeed;

    // Forward motion uses the orientation from before this turn; up and sideways use the new one.
    m_position -= m_orientation.Rotate(Vector3::UnitZ) * forward;

    const Quaternion pitchTurn(Vector3::UnitX, pitch);
    // Expressing the world's +Y in local axes makes the right-hand multiplication below yaw about
    // the world's vertical, while pitch stays about the camera's own X.
    const Quaternion yawTurn(m_orientation.Inverse().Rotate(Vector3::UnitY), yaw);
    m_orientation = m_orientation * (yawTurn * pitchTurn);

    m_position -= m_orientation.Rotate(Vector3::UnitY) * up;
    m_position += m_orientation.Rotate(Vector3::UnitX) * sideways;

    m_transform.SetRotation(m_orientation);
    m_transform.SetPosition(m_position);
}
