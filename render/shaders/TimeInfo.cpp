/*
 * Accumulates frame steps; UndoUpdate subtracts the last stored step, so call it once per Update.
 */
#include "render/shaders/TimeInfo.h"

void TimeInfo::Update(float step, float rawStep)
{
    ++m_frameCount;
    m_step = step;
    m_rawStep = rawStep;
    m_total += step;
}

void TimeInfo::ResetTotal()
{
    m_total = 0.0f;
    m_frameCount = 0;
}

void TimeInfo::UndoUpdate()
{
    m_total -= m_step;
    --m_frameCount;
}
