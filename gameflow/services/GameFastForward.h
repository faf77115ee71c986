#pragma once

#include "scene/services/FastForwardState.h"

// The game's fast-forward flag and clock: a minigame raises the flag while it skips a scene, and the
// Flash interface is not drawn meanwhile; the post-processor's overlay advances the clock every frame
// and reads both. The application makes the one instance at start-up and deletes it at the exit.
//
//   GameFastForward fastForward;
//   ServiceSlot<FastForwardState>::Install(&fastForward);
//   fastForward.Begin();            // a skip starts: Flash drawing off
//   fastForward.End();              // it ends, or the minigame is left: Flash drawing on
class GameFastForward final : public FastForwardState
{
public:
    bool IsActive() const override { return m_active; }
    float GetClock() const override { return m_time; }
    void AddTime(float seconds) override { m_time += seconds; }
    void Begin() override;
    void End() override;

private:
    bool m_active = false;
    float m_time = 0.0f;
};
