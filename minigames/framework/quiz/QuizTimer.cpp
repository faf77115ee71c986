#include "minigames/framework/quiz/QuizTimer.h"

#include "ui/hud/HudPlayer.h"

#include <initializer_list>

void QuizTimer::SetTargets(HudPlayer* target1, HudPlayer* target2)
{
    m_target1 = target1;
    m_target2 = target2;
}

void QuizTimer::OnStart(float duration, const String& /*name*/)
{
    m_lastShownSecond = 0;
    for (HudPlayer* target : {m_target1, m_target2})
    {
        if (target == nullptr)
            continue;
        target->SetMaxCounter(static_cast<std::int32_t>(duration));
        target->SetCounterVisible(true);
        target->SetCounter(0);
    }
}

void QuizTimer::OnStop()
{
    for (HudPlayer* target : {m_target1, m_target2})
        if (target != nullptr)
            target->FadeOutBlip();
}

void QuizTimer::OnUpdate(float /*dt*/)
{
    const std::int32_t second = static_cast<std::int32_t>(GetElapsed());
    if (second == m_lastShownSecond)
        return;
    for (HudPlayer* target : {m_target1, m_target2})
        if (target != nullptr)
            target->SetCounter(second);
    // Both callbacks are optional (a timer may only show the count): an unset one would be called through
    // a null target. Without a final callback the last second ticks like the others.
    if (second >= static_cast<std::int32_t>(GetDuration()) && m_finalCallback.IsBound())
        m_finalCallback();
    else if (m_tickCallback.IsBound())
        m_tickCallback();
    m_lastShownSecond = second;
}
