/*
 * Holds a state's callbacks and runs each only when bound, so a state may leave out any of them.
 */
#include "foundation/core/State.h"

#include "foundation/diagnostics/Log.h"

State::State(const String& name, const Callback& enter, const UpdateCallback& update, const Callback& exit,
             bool automatic)
    : m_name(name), m_enter(enter), m_update(update), m_exit(exit), m_automatic(automatic)
{
}

// Drops the transition; a kind that does not override this gains no way out from it.
void State::SetTransition(State* /*target*/, const String& /*event*/)
{
}

void State::OnEnter()
{
    Log("Entering state: %s", m_name.GetCString());
    if (m_enter.IsBound())
    {
        m_enter();
    }
}

void State::OnUpdate(float dt)
{
    if (m_update.IsBound())
    {
        m_update(dt);
    }
}

void State::OnExit()
{
    if (m_exit.IsBound())
    {
        m_exit();
    }
}
