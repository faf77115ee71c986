#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/text/String.h"

// A named state of a StateMachine with optional enter, update and exit callbacks. The kinds differ in
// how they pick their next state. While a state is automatic and current, StateMachine::Update asks
// it for its next state with an empty event name.
class State
{
public:
    using Callback = Delegate<void>;
    // Receives the frame time in seconds.
    using UpdateCallback = Delegate<void, float>;

    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Adds a way out of this state; what the event name means depends on the kind.
    virtual void SetTransition(State* target, const String& event);
    // Logs the entry, then calls the enter callback.
    virtual void OnEnter();
    virtual void OnUpdate(float dt);
    virtual void OnExit();
    // The state to move to on the event, or null to stay.
    virtual State* NextState(const String& event) = 0;

    const String& GetName() const { return m_name; }
    bool IsAutomatic() const { return m_automatic; }

protected:
    State(const String& name, const Callback& enter, const UpdateCallback& update, const Callback& exit,
          bool automatic);

    void SetAutomatic(bool automatic) { m_automatic = automatic; }

private:
    String m_name;
    Callback m_enter;
    UpdateCallback m_update;
    Callback m_exit;
    bool m_automatic;
};
