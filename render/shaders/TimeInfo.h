#pragma once

#include "foundation/core/Singleton.h"

#include <cstdint>

// The engine's frame clock: the main loop reports every frame's step (clamped) and the measured
// (raw) step; shaders and counters read them. Written by the main loop only.
class TimeInfo : public Singleton<TimeInfo, 4, 0>
{
public:
    // Counts the frame, stores both steps and adds the step to the total.
    void Update(float step, float rawStep);
    // Total and frame count back to 0 (callers then report a first step).
    void ResetTotal();
    // Takes the last Update back: the step leaves the total and the frame is no longer counted.
    void UndoUpdate();

    float GetStep() const { return m_step; }
    float GetRawStep() const { return m_rawStep; }
    float GetTotal() const { return m_total; }
    std::uint32_t GetFrameCount() const { return m_frameCount; }

private:
    friend class Singleton<TimeInfo, 4, 0>;
    TimeInfo() = default;

    float m_step = 0.0f;
    float m_rawStep = 0.0f;
    float m_total = 0.0f;
    std::uint32_t m_frameCount = 0;
};
