#pragma once

#include "foundation/core/Singleton.h"

#include <cstdint>

// The engine's frame clock. The main loop calls Update once per frame; shaders read it for animated
// effects.
class TimeInfo : public Singleton<TimeInfo, 4, 0>
{
public:
    // Frame count + 1, step and raw step stored, total += step.
    void Update(float step, float rawStep);
    // Total and frame count to 0 (the caller then calls Update(1, 1)).
    void ResetTotal();
    // Takes the last Update back: total -= step, frame count - 1.
    void UndoUpdate();

    float GetStep() const { return m_step; }
    float GetRawStep() const { return m_rawStep; }
    float GetTotal() const { return m_total; }
    std::uint32_t GetFrameCount() const { return m_frameCount; }

private:
    float m_step = 0.0f;
    float m_rawStep = 0.0f;
    float m_total = 0.0f;
    std::uint32_t m_frameCount = 0;
};
