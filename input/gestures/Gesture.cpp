/*
 * Reads the frame's mouse motion as whole numbers for the gestures and passes their named events
 * to the sink, if one is bound.
 */
#include "input/gestures/Gesture.h"

#include "input/InputController.h"
#include "input/mappers/InputIds.h"

#include <algorithm>

namespace
{
// Motion far beyond any mouse's, which still converts to a 32-bit integer.
constexpr float kMotionLimit = 1.0e9f;

std::int32_t WholeMotion(std::uint32_t id)
{
    const float motion = InputController::GetInstance()->GetValue(id, -1, 0);
    // Clamping comes before the cast because converting a float outside the integer's range is
    // undefined.
    return static_cast<std::int32_t>(std::clamp(motion, -kMotionLimit, kMotionLimit));
}
} // namespace

Gesture::Motion Gesture::ReadMotion()
{
    return {WholeMotion(InputIds::MOUSE_MOTION_X), WholeMotion(InputIds::MOUSE_MOTION_Y)};
}

void Gesture::SendEvent(const String& name) const
{
    if (m_eventSink.IsBound() && !name.IsEmpty())
        m_eventSink(name);
}
