#pragma once

#include "minigames/action/kerzenanzuenden/KerzenAnzuendenRules.h"

#include <cstdint>

class HudCandle;
class HudNumber;
class HudTreeCandle;
class MiniGame;

// The candle game's widgets beside the players' panels, all hidden until a state shows them: the large
// countdown number, the result of candles and times, and the candle bar of a walk (the HUD flame with the
// two blip rows). The game makes them once with its content; the minigame's HUD owns them, the game drives
// them through these.
//
//   hud.Create(game); hud.ShowBlipState(KERZEN_ROW_TOP, 2, KERZEN_BLIP_HIT);
//
// Main thread only.
class KerzenAnzuendenHud
{
public:
    void Create(MiniGame& game);
    // A blip of the row shown waiting, hit, missed or in the window on the candle bar.
    void ShowBlipState(KerzenBlipRow row, std::int32_t blip, KerzenBlipState state) const;

    HudCandle* GetCandleHud() const { return m_candleHud; }
    HudNumber* GetCountdownHud() const { return m_countdownHud; }
    HudTreeCandle* GetResultHud() const { return m_resultHud; }

private:
    HudNumber* m_countdownHud = nullptr;
    HudCandle* m_candleHud = nullptr;
    HudTreeCandle* m_resultHud = nullptr;
};
