#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/text/String.h"

// A countdown driven by the frame time passed to Update. It expires on the first update after which
// the elapsed time is strictly greater than the duration, then stops and calls its callback with its
// name. Derived timers drive their displays through the four hooks, which do nothing here.
class Timer
{
public:
    using Callback = Delegate<void, const String&>;

    Timer() = default;
    virtual ~Timer() = default;

    // Starts from 0: clears the expired flag and runs for duration seconds under the given name.
    void Start(float duration, const String& name);
    // Stops without expiring; the expired flag stays as it was.
    void Stop();
    // Stops, clears the expired flag and sets the duration to 0.
    void Reset();
    // Adds dt to the elapsed time of a running timer and expires it once it has passed the duration.
    void Update(float dt);
    void SetCallback(const Callback& callback);

    bool IsRunning() const { return m_running; }
    bool IsExpired() const { return m_expired; }
    float GetDuration() const { return m_duration; }
    // The elapsed time while running, else 0.
    float GetElapsed() const;
    // The time left while running, never below 0; else 0.
    float GetRemaining() const;
    // The elapsed share of the duration in percent while running with a positive duration, else 0.
    float GetProgressPercent() const;
    // 100 minus the progress, so 100 when the timer is not running.
    float GetRemainingPercent() const;

protected:
    virtual void OnReset() {}
    virtual void OnStart(float /*duration*/, const String& /*name*/) {}
    virtual void OnStop() {}
    virtual void OnUpdate(float /*dt*/) {}

private:
    Callback m_callback;
    String m_name;
    float m_elapsed = 0.0f;
    float m_duration = 0.0f;
    bool m_expired = false;
    bool m_running = false;
};
