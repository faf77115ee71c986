#pragma once

#include "foundation/math/Vector2.h"
#include "ui/base/UiBase.h"

#include <cstdint>
#include <span>

// The candle-lighting HUD: a flame that moves along a track, two rows of rhythm blips whose states the
// game sets, and a flame state that flashes for STATE_HOLD_TIME. The movie animates the flame during its
// intro and reports "introductionFinished"; from then on GetFlameOffset tells how far the flame has moved
// from where it rested, which the game uses to steer the match in the scene. Created hidden, without
// "Init".
//
//   HudCandle candle;
//   candle.SetFlameState(2);
//   candle.Update(dt);   // every frame: ends the flash, follows the resting place during the intro
class HudCandle : public UiBase
{
public:
    static constexpr float STATE_HOLD_TIME = 0.35f;

    HudCandle();

    void StartIntro();
    // Puts the flame back, re-reads its resting place and clears the blips.
    void Reset();
    void SetFlamePosition(float position) { SetFloat("flamePosition", position); }
    // 0 where unread.
    float GetFlamePosition() const;
    void SetFlameSpeed(float speed) { SetFloat("flameSpeed", speed); }
    void StopFlame();
    // Places the blips (their positions) and clears their states.
    void SetTopBlips(std::span<const float> positions);
    void SetBottomBlips(std::span<const float> positions);
    void SetTopBlipState(std::uint32_t blip, std::int32_t state) { SetIntElement("blipsTopStates", blip, state); }
    void SetBottomBlipState(std::uint32_t blip, std::int32_t state) { SetIntElement("blipsBottomStates", blip, state); }
    // 0 where unread.
    std::int32_t GetTopBlipState(std::uint32_t blip) const;
    std::int32_t GetBottomBlipState(std::uint32_t blip) const;
    // Flashes the flame in a state; it reaches the movie at once.
    void SetFlameState(std::int32_t state);

    using UiBase::Update;
    void Update(float seconds);
    // The resting place minus where the flame is now, once the intro has finished; (0, 0) before.
    Vector2 GetFlameOffset() const;
    // Whether the movie reported "introductionFinished" since the last StartIntro.
    bool IsIntroFinished() const { return m_introFinished; }

protected:
    bool HandleCallback(const String& message) override;

private:
    void SetBlips(const char* positionsName, const char* statesName, std::span<const float> positions);
    Vector2 ReadFlameCoordinates() const;

    // Seconds since the flame state was set; negative while none is held.
    float m_stateTimer = 0.0f;
    bool m_introFinished = false;
    Vector2 m_restPosition;
};
