#include "input/gestures/InputUtil.h"

#include "foundation/math/OrthonormalBasis.h"

#include <algorithm>
#include <cmath>

namespace
{
const Vector3& VectorOf(const MotionSample& sample, InputUtil::SampleVector vector)
{
    switch (vector)
    {
    case InputUtil::SampleVector::Velocity:
        return sample.velocity;
    case InputUtil::SampleVector::Acceleration:
        return sample.acceleration;
    default:
        return sample.position;
    }
}
} // namespace

void InputUtil::Reset()
{
    m_time = 0.0f;
    m_active = false;
}

void InputUtil::Update(float dt)
{
    m_time += dt;
    m_active = true;
}

void InputUtil::AddSample(std::int32_t controller, const MotionSample& sample)
{
    if (!IsController(controller))
        return;
    History& history = m_histories[static_cast<std::size_t>(controller)];
    history.writeIndex = (history.writeIndex + 1) % HISTORY_LENGTH;
    history.samples[static_cast<std::size_t>(history.writeIndex)] = sample;
    history.count = std::min(history.count + 1, HISTORY_LENGTH);
}

std::int32_t InputUtil::GetSampleCount(std::int32_t controller) const
{
    return IsController(controller) ? m_histories[static_cast<std::size_t>(controller)].count : 0;
}

const MotionSample& InputUtil::GetSample(std::int32_t controller, std::int32_t age) const
{
    if (!IsController(controller))
        return Entry(controller, 0);
    return Entry(controller, static_cast<std::int64_t>(m_histories[static_cast<std::size_t>(controller)].writeIndex) - age);
}

const MotionSample& InputUtil::GetSampleAhead(std::int32_t controller, std::int32_t age) const
{
    if (!IsController(controller))
        return Entry(controller, 0);
    return Entry(controller, static_cast<std::int64_t>(m_histories[static_cast<std::size_t>(controller)].writeIndex) + age + 1);
}

Vector3 InputUtil::SumOfLast(std::int32_t controller, std::int32_t count, SampleVector vector) const
{
    Vector3 sum;
    const std::int32_t stored = std::min(count, GetSampleCount(controller));
    for (std::int32_t age = 0; age < stored; ++age)
        sum += VectorOf(GetSample(controller, age), vector);
    return sum;
}

Vector3 InputUtil::AverageOfLast(std::int32_t controller, std::int32_t count, SampleVector vector) const
{
    const std::int32_t stored = std::min(count, GetSampleCount(controller));
    return stored > 0 ? SumOfLast(controller, stored, vector) / static_cast<float>(stored) : Vector3();
}

float InputUtil::SignedAngle(const Vector2& direction)
{
    const float length = direction.Length();
    if (length == 0.0f)
        return 0.0f;
    const float angle = std::acos(std::clamp(direction.y / length, -1.0f, 1.0f));
    return direction.x < 0.0f ? -angle : angle;
}

Vector3 InputUtil::ComponentsInFrame(const Vector3& vector, const Vector3& reference)
{
    Vector3 u;
    Vector3 v;
    Vector3 w = reference;
    MakeOrthonormalBasis(u, v, w, false);
    return {vector.Dot(u), vector.Dot(v), vector.Dot(w)};
}

const MotionSample& InputUtil::Entry(std::int32_t controller, std::int64_t index) const
{
    static const MotionSample kEmpty;
    if (!IsController(controller))
        return kEmpty;
    const std::int64_t wrapped = ((index % HISTORY_LENGTH) + HISTORY_LENGTH) % HISTORY_LENGTH;
    return m_histories[static_cast<std::size_t>(controller)].samples[static_cast<std::size_t>(wrapped)];
}
