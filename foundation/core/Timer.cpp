/*
 * Counts frame time towards a duration; Update advances a run begun by Start and ends it through
 * the stop hook, the expired flag and the callback.
 */
#include "foundation/core/Timer.h"

void Timer::Start(float duration, const String& name)
{
    m_elapsed = 0.0f;
    m_expired = false;
    m_running = true;
    m_duration = duration;
    m_name = name;
    OnStart(m_duration, m_name);
}

void Timer::Stop()
{
    OnStop();
    m_elapsed = 0.0f;
    m_running = false;
}

void Timer::Reset()
{
    m_expired = false;
    m_elapsed = 0.0f;
    m_running = false;
    m_duration = 0.0f;
    OnReset();
}

void Timer::Update(float dt)
{
    if (!m_running)
    {
        return;
    }
    m_elapsed = m_elapsed + dt;
    OnUpdate(dt);
    // Strictly greater: reaching the duration exactly does not expire, nor does a NaN.
    if (m_elapsed > m_duration)
    {
        OnStop();
        m_elapsed = 0.0f;
        m_running = false;
        m_expired = true;
        // Called last, once the state is settled, so a callback may Start the timer again without
        // that new run being undone here.
        if (m_callback.IsBound())
        {
            m_callback(m_name);
        }
    }
}

void Timer::SetCallback(const Callback& callback)
{
    m_callback = callback;
}

float Timer::GetElapsed() const
{
    return m_running ? m_elapsed : 0.0f;
}

float Timer::GetRemaining() const
{
    if (!m_running)
    {
        return 0.0f;
    }
    // OnUpdate runs before expiry is handled, so a hook can ask too late: with duration 1 and
    // elapsed 1.25 the difference is -0.25, returned as 0.
    const float remaining = m_duration - m_elapsed;
    return remaining > 0.0f ? remaining : 0.0f;
}

float Timer::GetProgressPercent() const
{
    return m_running && m_duration > 0.0f ? m_elapsed * 100.0f / m_duration : 0.0f;
}

float Timer::GetRemainingPercent() const
{
    return 100.0f - GetProgressPercent();
}
