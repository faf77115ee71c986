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

// Keeps, per controller, a ring of the last 512 motion samples for gesture analysis, how often each
// slot of the ring was written, and the time since the last reset. Debug plots draw the history as
// coloured bars through the immediate renderer (screen coordinates, with the screen camera current).
// On this platform no controller delivers motion samples, so only the time runs.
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

    // What Draw plots, as bits of the flags (none at the start).
    enum PlotFlags : std::uint32_t
    {
        PLOT_HISTORY = 1u << 0,
        PLOT_COUNTERS = 1u << 1,
    };

    // Where Draw puts the first plot, and the gap between plots.
    static constexpr float PLOT_MARGIN = 10.0f;

    InputUtil() = default;
    ~InputUtil() override = default;

    // Clears the accumulated time and the active flag.
    void Reset();
    // Accumulates the time.
    void Update(float dt);
    float GetTime() const { return m_time; }
    // Never set on this platform, where no controller delivers motion samples.
    bool IsActive() const { return m_active; }
    // The two per-frame steps around the motion samples of a frame. Both are empty on this platform, where
    // no controller delivers samples to take in before the frame or to settle after it.
    void BeginFrame() {}
    void EndFrame() {}

    void SetFlags(std::uint32_t flags) { m_flags = flags; }
    std::uint32_t GetFlags() const { return m_flags; }
    // Multiplies every plotted value.
    void SetScale(float scale) { m_scale = scale; }
    float GetScale() const { return m_scale; }
    // A bar's width in pixels and its pixels per unit of value; (1, 1) at the start.
    void SetBarScale(const Vector2& scale) { m_barScale = scale; }
    const Vector2& GetBarScale() const { return m_barScale; }
    // A plot's width and height in pixels; (100, 50) at the start.
    void SetPlotSize(const Vector2& size) { m_plotSize = size; }
    const Vector2& GetPlotSize() const { return m_plotSize; }

    // The plots the flags ask for, one row per controller with samples: the velocity history, then
    // the counters, side by side from the top left margin.
    void Draw() const;
    // The newest samples that fit (newest at the right), each as three bars from the plot's middle line,
    // up for positive values: x red, y green, z blue.
    void DrawHistoryPlot(std::int32_t controller, SampleVector vector, float x, float y) const;
    // How often the ring slots of the newest samples were written, as white bars up from the bottom.
    void DrawCounterPlot(std::int32_t controller, float x, float y) const;
    // How often the slot of the controller's ring was written; 0 outside the table.
    std::int32_t GetWriteCount(std::int32_t controller, std::int32_t slot) const;

    // Stores the controller's newest sample; a controller outside 0 ... 3 is ignored.
    void AddSample(std::int32_t controller, const MotionSample& sample);
    std::int32_t GetSampleCount(std::int32_t controller) const;
    // The sample of the given age (0 the newest), counted back around the ring; an empty sample for a
    // controller outside 0 ... 3.
    const MotionSample& GetSample(std::int32_t controller, std::int32_t age) const;
    // The entry the given number of places after the newest, counted forward around the ring (the
    // oldest samples once the ring is full).
    const MotionSample& GetSampleAhead(std::int32_t controller, std::int32_t age) const;

    // The sum and the average of one vector of the newest count samples; entries never written count as
    // zero samples.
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

    // Callers pass a player's number; one outside the four histories would index past every table.
    static bool IsController(std::int32_t controller) { return controller >= 0 && controller < CONTROLLER_COUNT; }
    const MotionSample& Entry(std::int32_t controller, std::int64_t index) const;

    // The ring slot of the sample of the given age.
    std::int32_t SlotOf(std::int32_t controller, std::int32_t age) const;
    // How many samples of the newest fit into a plot whose bars take the given number of bar widths.
    std::int32_t VisibleSamples(std::int32_t controller, std::int32_t barsPerSample) const;

    std::array<History, CONTROLLER_COUNT> m_histories{};
    std::array<std::array<std::int32_t, HISTORY_LENGTH>, CONTROLLER_COUNT> m_writeCounts{};
    float m_time = 0.0f;
    Vector2 m_barScale{1.0f, 1.0f};
    Vector2 m_plotSize{100.0f, 50.0f};
    float m_scale = 1.0f;
    std::uint32_t m_flags = 0;
    bool m_active = false;
};
