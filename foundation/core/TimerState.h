#pragma once

#include "foundation/core/State.h"
#include "foundation/core/Timer.h"

// A state that runs a countdown of its duration from every entry. In the update in which the countdown
// expires the state becomes automatic, so the next StateMachine::Update moves it to its target.
class TimerState final : public State
{
public:
    TimerState(const String& name, const Callback& enter, const UpdateCallback& update, const Callback& exit,
               float duration);

    // Sets the target; the event is ignored.
    void SetTransition(State* target, const String& event) override;
    // Starts the countdown, then enters as every state does.
    void OnEnter() override;
    // Advances the countdown, becoming automatic when it expires, then calls the update callback.
    void OnUpdate(float dt) override;
    // Calls the exit callback, then resets the countdown and the automatic flag.
    void OnExit() override;
    // The target once the countdown has expired, else null; the event is ignored.
    State* NextState(const String& event) override;

    const Timer& GetTimer() const { return m_timer; }

private:
    Timer m_timer;
    State* m_target = nullptr;
    float m_duration;
};
