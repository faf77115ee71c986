// The button-mashing game's autoplayer: during the minute a side presses and releases its button on
// alternate frames at a rate drawn once per attempt as the host's count is drawn (a normal draw of the
// difficulty's mean and deviation), so it presses about as often as the host would.
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenMiniGame.h"
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenMiniGameInfo.h"
#include "tools/minigamerun/AutoPlayer.h"

#include <cmath>
#include <random>

namespace
{
class KnoepfchenDrueckenAutoPlayer final : public AutoPlayer
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<KnoepfchenDrueckenMiniGame*>(&view.game);
        if (game == nullptr)
            return;
        const bool mashing = IsInState(*game, "BUTTON MASHING") || IsInState(*game, "END COUNTDOWN");
        if (!mashing)
        {
            m_drawn = false;
            return;
        }
        if (!m_drawn)
            DrawRate(*game, view.random);
        if (m_down)
        {
            input.Press(KnoepfchenDrueckenMiniGame::ACTION_BUTTON_UP);
            m_down = false;
            return;
        }
        // Presses come at the drawn rate; a press needs the button up first, so at most every other frame.
        m_credit += m_pressesPerSecond * FRAME;
        if (m_credit >= 1.0f)
        {
            m_credit -= 1.0f;
            input.Press(KnoepfchenDrueckenMiniGame::ACTION_BUTTON_DOWN);
            m_down = true;
        }
    }

private:
    void DrawRate(const KnoepfchenDrueckenMiniGame& game, std::mt19937& random)
    {
        const KnoepfchenDrueckenMiniGameInfo& settings = game.GetSettings();
        const std::int32_t difficulty = game.GetDifficulty();
        std::normal_distribution<float> count(settings.hostCountMean[difficulty],
                                              settings.hostCountMaxDeviation[difficulty] / 3.0f);
        m_pressesPerSecond = std::fmax(count(random), 0.0f) / KnoepfchenDrueckenRules::MASHING_SECONDS;
        m_credit = 0.0f;
        m_down = false;
        m_drawn = true;
    }

    bool m_drawn = false;
    bool m_down = false;
    float m_pressesPerSecond = 0.0f;
    float m_credit = 0.0f;
};

const AutoPlayerRegistration knoepfchenDrueckenAutoPlayer("KnoepfchenDrueckenMiniGame", [] {
    return std::unique_ptr<AutoPlayer>(new KnoepfchenDrueckenAutoPlayer());
});
} // namespace
