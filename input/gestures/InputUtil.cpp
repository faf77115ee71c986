/*
 * Keeps a ring of recent motion samples for each controller, answers questions about them and
 * plots them as bars. AddSample moves the write index on and stores there, so that index names the
 * newest sample, and readers reach older ones by subtracting an age and wrapping the result into
 * the ring. The sums, averages and plots are built on that lookup. An unknown controller is
 * ignored when adding and reads as an empty sample.
 */
#include "input/gestures/InputUtil.h"

#include "foundation/math/Color32.h"
#include "foundation/math/OrthonormalBasis.h"
#include "render/immediate/ImmediateRect.h"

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
const Color32 kAxisColours[3] = {Color32(255, 0, 0), Color32(0, 255, 0), Color32(0, 0, 255)};
const Color32 kCounterColour(255, 255, 255);
constexpr std::int32_t kAxes = 3;

// The ring slot of an index that may lie before the start or past the end.
std::int32_t WrapSlot(std::int64_t index)
{
    // The remainder of a negative number is not positive in C++, hence the second step: with N
    // slots, index -1 gives -1, then N - 1, the last slot. Index N gives 0.
    return static_cast<std::int32_t>(((index % InputUtil::HISTORY_LENGTH) + InputUtil::HISTORY_LENGTH) %
                                     InputUtil::HISTORY_LENGTH);
}

// A bar of the given height from the base line y: up for positive heights, down for negative ones.
void DrawBar(float x, float y, float width, float height, Color32 colour)
{
    if (height != 0.0f)
        ImmediateDrawColoredRect(x, height > 0.0f ? y - height : y, width, std::abs(height), colour);
}
} // namespace

void InputUtil::Reset()
{
    // Only the clock and the active flag are reset; the histories and write counts stay.
    m_time = 0.0f;
    m_active = false;
}

void InputUtil::Update(float dt)
{
    m_time += dt;
}

void InputUtil::AddSample(std::int32_t controller, const MotionSample& sample)
{
    if (!IsController(controller))
        return;
    History& history = m_histories[static_cast<std::size_t>(controller)];
    history.writeIndex = (history.writeIndex + 1) % HISTORY_LENGTH;
    history.samples[static_cast<std::size_t>(history.writeIndex)] = sample;
    ++m_writeCounts[static_cast<std::size_t>(controller)][static_cast<std::size_t>(history.writeIndex)];
    history.count = std::min(history.count + 1, HISTORY_LENGTH);
}

std::int32_t InputUtil::GetSampleCount(std::int32_t controller) const
{
    return IsController(controller) ? m_histories[static_cast<std::size_t>(controller)].count : 0;
}

// The age is not checked against the sample count: an age of HISTORY_LENGTH wraps round to the
// newest sample again. The reference points into the ring, so a later AddSample can change what it
// shows.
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
    // Age 0 is the slot after the newest, which is the oldest sample once the ring is full. Higher
    // ages move towards newer samples, and HISTORY_LENGTH - 1 reaches the newest.
    return Entry(controller, static_cast<std::int64_t>(m_histories[static_cast<std::size_t>(controller)].writeIndex) + age + 1);
}

Vector3 InputUtil::SumOfLast(std::int32_t controller, std::int32_t count, SampleVector vector) const
{
    Vector3 sum;
    for (std::int32_t age = 0; age < count; ++age)
        sum += VectorOf(GetSample(controller, age), vector);
    return sum;
}

// Divides by the count asked for, not by the number of samples stored.
Vector3 InputUtil::AverageOfLast(std::int32_t controller, std::int32_t count, SampleVector vector) const
{
    // An average of no samples would divide by zero.
    return count > 0 ? SumOfLast(controller, count, vector) / static_cast<float>(count) : Vector3();
}

float InputUtil::SignedAngle(const Vector2& direction)
{
    // A zero direction has no angle and would give 0/0; a normalised y that rounds past ±1 would give the
    // arc cosine of an out-of-range value. Either is NaN, which every later sum would carry on.
    const float length = direction.Length();
    if (length == 0.0f)
        return 0.0f;
    // The angle is measured from the +y axis and takes its sign from x: (0, 1) gives 0, (1, 0)
    // gives pi/2 and (-1, 0) gives -pi/2.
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

std::int32_t InputUtil::GetWriteCount(std::int32_t controller, std::int32_t slot) const
{
    // The slot is a fixed place in the ring, not an age; SlotOf converts one to the other.
    if (!IsController(controller) || slot < 0 || slot >= HISTORY_LENGTH)
        return 0;
    return m_writeCounts[static_cast<std::size_t>(controller)][static_cast<std::size_t>(slot)];
}

void InputUtil::Draw() const
{
    float y = PLOT_MARGIN;
    for (std::int32_t controller = 0; controller < CONTROLLER_COUNT; ++controller)
    {
        // A controller without samples takes no row, so the rows below move up.
        if (GetSampleCount(controller) == 0)
            continue;
        float x = PLOT_MARGIN;
        if ((m_flags & PLOT_HISTORY) != 0)
        {
            DrawHistoryPlot(controller, SampleVector::Velocity, x, y);
            x += m_plotSize.x + PLOT_MARGIN;
        }
        if ((m_flags & PLOT_COUNTERS) != 0)
            DrawCounterPlot(controller, x, y);
        y += m_plotSize.y + PLOT_MARGIN;
    }
}

void InputUtil::DrawHistoryPlot(std::int32_t controller, SampleVector vector, float x, float y) const
{
    const std::int32_t visible = VisibleSamples(controller, kAxes);
    const float limit = m_plotSize.y * 0.5f;
    const float middle = y + limit;
    for (std::int32_t age = 0; age < visible; ++age)
    {
        const Vector3& value = VectorOf(GetSample(controller, age), vector);
        const float components[kAxes] = {value.x, value.y, value.z};
        // The newest sample sits at the right edge and older ones extend to the left. With a plot
        // 100 wide and bars 2 wide, age 0 starts at 94 and age 1 at 88.
        const float sampleX = x + m_plotSize.x - static_cast<float>((age + 1) * kAxes) * m_barScale.x;
        for (std::int32_t axis = 0; axis < kAxes; ++axis)
        {
            const float height = std::clamp(components[axis] * m_barScale.y * m_scale, -limit, limit);
            DrawBar(sampleX + static_cast<float>(axis) * m_barScale.x, middle, m_barScale.x, height, kAxisColours[axis]);
        }
    }
}

void InputUtil::DrawCounterPlot(std::int32_t controller, float x, float y) const
{
    const std::int32_t visible = VisibleSamples(controller, 1);
    for (std::int32_t age = 0; age < visible; ++age)
    {
        const float count = static_cast<float>(GetWriteCount(controller, SlotOf(controller, age)));
        // Counter bars rise from the bottom edge and may use the full height, while the history
        // bars share it between up and down.
        const float height = std::min(count * m_barScale.y * m_scale, m_plotSize.y);
        DrawBar(x + m_plotSize.x - static_cast<float>(age + 1) * m_barScale.x, y + m_plotSize.y, m_barScale.x, height,
                kCounterColour);
    }
}

std::int32_t InputUtil::SlotOf(std::int32_t controller, std::int32_t age) const
{
    // Uses the same mapping as GetSample, so a counter belongs to the sample of that age. The
    // controller must be valid, as it is used as an index directly.
    return WrapSlot(static_cast<std::int64_t>(m_histories[static_cast<std::size_t>(controller)].writeIndex) - age);
}

std::int32_t InputUtil::VisibleSamples(std::int32_t controller, std::int32_t barsPerSample) const
{
    // A bar width set to 0 would divide by zero below; a negative one would count bars backwards.
    if (m_barScale.x <= 0.0f)
        return 0;
    // Truncation drops a sample that would fit only in part: a width of 100 with three bars of 2
    // each gives 16.
    const auto fitting = static_cast<std::int32_t>(m_plotSize.x / (m_barScale.x * static_cast<float>(barsPerSample)));
    return std::clamp(fitting, 0, GetSampleCount(controller));
}

const MotionSample& InputUtil::Entry(std::int32_t controller, std::int64_t index) const
{
    // Static, so that the reference returned for an unknown controller outlives the call.
    static const MotionSample kEmpty;
    if (!IsController(controller))
        return kEmpty;
    return m_histories[static_cast<std::size_t>(controller)].samples[static_cast<std::size_t>(WrapSlot(index))];
}
