#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"

#include <array>
#include <cstdint>

// One motion sample of a controller.
struct MotionSample
{
    bool valid = false;
    Vector3 position;
    Vector3 velocity;
    Vector3 acceleration;
    // x, y, z, w.
    std::array<float, 4> rotation{0.0f, 0.0f, 0.0f, 1.0f};
};

// Keeps, per controller, a ring of the last 512 motion samples for gesture analysis, and the time
// since the last reset. On this platform no controller delivers motion samples, so only the time runs.
class InputUtil : public Singleton<InputUtil>
{
public:
    static constexpr std::int32_t CONTROLLER_COUNT = 4;
    static constexpr std::int32_t HISTORY_LENGTH = 512;

    enum class SampleVector
    {
        Position,
        Velocity,
        Acceleration,
    };

    InputUtil() = default;
    ~InputUtil() override = default;

    // Clears the accumulated time and the active flag.
    void Reset();
    // Accumulates the time and marks the utility active.
    void Update(float dt);
    float GetTime() const { return m_time; }
    bool IsActive() const { return m_active; }

    // Stores the controller's newest sample; a controller outside 0 ... 3 is ignored.
    void AddSample(std::int32_t controller, const MotionSample& sample);
    std::int32_t GetSampleCount(std::int32_t controller) const;
    // The sample of the given age (0 the newest), counted back around the ring; an empty sample for a
    // controller outside 0 ... 3.
    const MotionSample& GetSample(std::int32_t controller, std::int32_t age) const;
    // The entry the given number of places after the newest, counted forward around the ring (the
    // oldest samples once the ring is full).
    const MotionSample& GetSampleAhead(std::int32_t controller, std::int32_t age) const;

    // The sum and the average of one vector of the newest count samples (those stored, at most).
    Vector3 SumOfLast(std::int32_t controller, std::int32_t count, SampleVector vector) const;
    Vector3 AverageOfLast(std::int32_t controller, std::int32_t count, SampleVector vector) const;

    // The signed angle of a 2D direction from the y axis: the arc cosine of the normalised y, negative
    // when x is negative; 0 for a zero direction.
    static float SignedAngle(const Vector2& direction);
    // The components of a vector along (u, v, w), the orthonormal frame built around the reference
    // direction as w.
    static Vector3 ComponentsInFrame(const Vector3& vector, const Vector3& reference);

private:
    struct History
    {
        std::array<MotionSample, HISTORY_LENGTH> samples{};
        std::int32_t writeIndex = 0;
        std::int32_t count = 0;
    };

    static bool IsController(std::int32_t controller) { return controller >= 0 && controller < CONTROLLER_COUNT; }
    const MotionSample& Entry(std::int32_t controller, std::int64_t index) const;

    std::array<History, CONTROLLER_COUNT> m_histories{};
    float m_time = 0.0f;
    bool m_active = false;
};
