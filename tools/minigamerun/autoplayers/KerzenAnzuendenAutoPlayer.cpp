// The candle game's autoplayer: while lighting it puts the pointer where the first-person match covers
// the next wick and holds it there; on the walk it plays each blip as the computer plans it at the game's
// difficulty: a hit at the blip with the computer's chance, else a press one to two tolerances too early
// or too late.
#include "minigames/action/kerzenanzuenden/Flame.h"
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenMiniGame.h"
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenMiniGameInfo.h"
#include "minigames/framework/scenes/Scene.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "ui/hud/HudCandle.h"

#include <algorithm>
#include <array>
#include <random>

namespace
{
constexpr float kCandleAutoScreenMiddleX = 639.5f;
constexpr float kCandleAutoScreenMiddleY = 359.5f;

class KerzenAnzuendenAutoPlayer final : public AutoPlayer
{
public:
    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<KerzenAnzuendenMiniGame*>(&view.game);
        if (game == nullptr || game->GetCurrentPlayer() != view.side)
            return;
        // Through the whole turn the pointer rests on the next wick, as a hand on the mouse would: the
        // match comes to it in one move.
        AimAtWick(*game);
        if (m_aimed)
            input.SetPointer(m_pointerX, m_pointerY);
        const bool walking = IsInState(*game, "MOVE CHARACTER");
        if (walking && !m_walking)
            PlanWalk(*game, view.random);
        m_walking = walking;
        if (walking)
            PlayBlips(*game, view.random, input);
    }

private:
    // The pointer that moves the match's flame onto the wick (the middle of the screen without a
    // cursor sway factor).
    void AimAtWick(const KerzenAnzuendenMiniGame& game)
    {
        const KerzenAnzuendenMiniGameInfo& settings = *game.GetSettings();
        const Candle* candle = game.GetNextCandle();
        const Scene* closeUp = game.GetScene("SCENE_LIGHTING_CLOSEUP");
        if (candle == nullptr || closeUp == nullptr)
            return;
        const Vector3 wick = candle->position + candle->offset;
        const Vector3 middle = KerzenCursorPoint(settings, closeUp->GetCameraPosition(false), game.GetCandlesLit(),
                                                 kCandleAutoScreenMiddleX, kCandleAutoScreenMiddleY, Vector2(0.0f, 0.0f));
        float x = kCandleAutoScreenMiddleX;
        float y = kCandleAutoScreenMiddleY;
        if (settings.cursorSwayFactor.x != 0.0f)
            x -= (wick.x - middle.x) * 1279.0f / (2.0f * settings.cursorSwayFactor.x);
        if (settings.cursorSwayFactor.y != 0.0f)
            y -= (wick.y - settings.matchFlameOffsetY - middle.y) * 719.0f / (2.0f * settings.cursorSwayFactor.y);
        m_pointerX = std::clamp(x, 0.0f, 1279.0f);
        m_pointerY = std::clamp(y, 0.0f, 719.0f);
        m_aimed = true;
    }

    void PlanWalk(const KerzenAnzuendenMiniGame& game, std::mt19937& random)
    {
        m_next = {0, 0};
        for (const KerzenBlipRow row : {KERZEN_ROW_TOP, KERZEN_ROW_BOTTOM})
            Plan(game, row, random);
    }

    void Plan(const KerzenAnzuendenMiniGame& game, KerzenBlipRow row, std::mt19937& random)
    {
        const KerzenBlipRows* rows = game.GetBlipRows();
        const std::vector<float>& blips = rows->GetBlips(row);
        const std::size_t next = m_next[row];
        if (next >= blips.size())
        {
            m_target[row] = KerzenBlipRows::AI_DONE_TARGET;
            return;
        }
        const std::uint32_t miss = game.GetSettings()->aiButtonMiss[static_cast<std::size_t>(game.GetDifficulty())];
        std::uniform_int_distribution<std::uint32_t> percent(0, 99);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const float tolerance = rows->GetTolerance();
        const float blip = blips[next];
        if (percent(random) >= miss)
            m_target[row] = blip;
        else if (percent(random) < 50)
            m_target[row] = blip - tolerance * (1.0f + unit(random));
        else
            m_target[row] = blip + tolerance * (1.0f + unit(random));
    }

    void PlayBlips(const KerzenAnzuendenMiniGame& game, std::mt19937& random, SideInput& input)
    {
        const float position = game.GetHud().GetCandleHud()->GetFlamePosition();
        const std::uint32_t actions[2] = {KerzenAnzuendenMiniGame::ACTION_TOP_BLIP, KerzenAnzuendenMiniGame::ACTION_BOTTOM_BLIP};
        for (const KerzenBlipRow row : {KERZEN_ROW_TOP, KERZEN_ROW_BOTTOM})
        {
            if (position < m_target[row])
                continue;
            input.Press(actions[row]);
            ++m_next[row];
            Plan(game, row, random);
        }
    }

    bool m_aimed = false;
    float m_pointerX = 0.0f;
    float m_pointerY = 0.0f;
    bool m_walking = false;
    std::array<std::size_t, 2> m_next{0, 0};
    std::array<float, 2> m_target{KerzenBlipRows::AI_DONE_TARGET, KerzenBlipRows::AI_DONE_TARGET};
};

const AutoPlayerRegistration kerzenAnzuendenAutoPlayer(
    KerzenAnzuendenMiniGame::NAME, [] { return std::unique_ptr<AutoPlayer>(new KerzenAnzuendenAutoPlayer()); });
} // namespace
