/*
 * Creates the candle game's extra widgets hidden, hands them to the game and passes blip states on
 * to the candle bar. Create must run before ShowBlipState, which uses the candle widget without a
 * null check.
 */
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenHud.h"

#include "minigames/framework/minigame/MiniGame.h"
#include "ui/hud/HudCandle.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudTreeCandle.h"

namespace
{
constexpr std::int32_t kKerzenNumberLarge = 0;
} // namespace

void KerzenAnzuendenHud::Create(MiniGame& game)
{
    m_countdownHud = new HudNumber(kKerzenNumberLarge);
    m_countdownHud->SetVisible(false);
    game.AddHudElement(m_countdownHud);
    m_resultHud = new HudTreeCandle(false);
    m_resultHud->SetVisible(false);
    game.AddHudElement(m_resultHud);
    m_candleHud = new HudCandle();
    m_candleHud->SetVisible(false);
    game.AddHudElement(m_candleHud);
}

void KerzenAnzuendenHud::ShowBlipState(KerzenBlipRow row, std::int32_t blip, KerzenBlipState state) const
{
    // Any row other than the top one goes to the bottom. The index must not be negative, as the
    // cast would turn it into a huge number.
    if (row == KERZEN_ROW_TOP)
        m_candleHud->SetTopBlipState(static_cast<std::uint32_t>(blip), state);
    else
        m_candleHud->SetBottomBlipState(static_cast<std::uint32_t>(blip), state);
}
