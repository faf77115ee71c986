#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/core/Timer.h"

#include <cstdint>

class HudPlayer;

// The answer countdown of the quiz minigames: a Timer that shows its whole elapsed seconds as the
// counter of both players' panels (either may be missing), calls the tick callback each time the second
// changes and the final callback (or, without one, the tick callback) when the last whole second is
// reached, and fades the counters out when it stops or expires.
//
//   QuizTimer countdown;
//   countdown.SetTargets(&leftPanel, &rightPanel);
//   countdown.SetTickCallback(Delegate<void>(this, &Game::OnTick));
//   countdown.Start(5.0f, "COUNTDOWN_EXPIRED");
//   ... every frame: countdown.Update(dt);
class QuizTimer : public Timer
{
public:
    using Callback = Delegate<void>;

    QuizTimer() = default;

    void SetTargets(HudPlayer* target1, HudPlayer* target2);
    void SetTickCallback(const Callback& callback) { m_tickCallback = callback; }
    void SetFinalCallback(const Callback& callback) { m_finalCallback = callback; }

protected:
    void OnReset() override {}
    void OnStart(float duration, const String& name) override;
    void OnStop() override;
    void OnUpdate(float dt) override;

private:
    Callback m_tickCallback;
    Callback m_finalCallback;
    HudPlayer* m_target1 = nullptr;
    HudPlayer* m_target2 = nullptr;
    std::int32_t m_lastShownSecond = 0;
};
