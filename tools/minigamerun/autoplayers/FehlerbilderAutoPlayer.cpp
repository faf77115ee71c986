// The spot-the-difference game's autoplayer: it buzzes after a reaction time drawn as the computer
// opponent draws its own, and once it may mark it waits 1 to 4 seconds, as the opponent does, then
// clicks a point on the left picture of the pictures movie with the pointer, the difference at the
// opponent's hit rate or else a point at least 35 pixels away, and clicks the confirm button below the
// pictures. A click is the cursor's release at the pointer.
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/quiz/fehlerbilder/FehlerbilderMiniGame.h"
#include "minigames/quiz/fehlerbilder/FehlerbilderRound.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "world/players/Player.h"

#include <random>

namespace
{
// The pictures movie's left picture and confirm button in the 1280 × 720 reference layout, and the
// cursor's actions.
constexpr float kFehlerbilderAutoPictureLeft = 100.0f;
constexpr float kFehlerbilderAutoPictureTop = 200.0f;
constexpr float kFehlerbilderAutoConfirmX = 640.0f;
constexpr float kFehlerbilderAutoConfirmY = 520.0f;
constexpr std::uint32_t kFehlerbilderAutoCursorRelease = 0x40564005u;

class FehlerbilderAutoPlayer final : public AutoPlayer
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<FehlerbilderMiniGame*>(&view.game);
        if (game == nullptr)
            return;
        if (game->GetRoundsStarted() != m_round)
            NewRound(*game, view.random);
        const bool asking = IsInState(*game, "SHOW PICTURES") || IsInState(*game, "BUZZ COUNTDOWN");
        // While the pictures are asked nobody has buzzed in this round: a buzz moves the game on. (The
        // active player is the last round's until someone buzzes.)
        if (asking)
        {
            m_waited += FRAME;
            if (m_waited >= m_buzzAfter)
                input.Press(Player::ACTION_BUTTON);
            return;
        }
        const bool marking = IsInState(*game, "AWAIT PLACEMENT") || IsInState(*game, "COUNT DOWN");
        if (!marking || game->GetActivePlayer() != &view.player)
            return;
        if (m_step == 0)
        {
            m_markWaited += FRAME;
            if (m_markWaited < m_markAfter)
                return;
            m_mark = ChooseMark(*game, view.random);
        }
        // One frame each: a click on the mark, then one on the confirm button.
        if (m_step == 0)
            Click(input, kFehlerbilderAutoPictureLeft + static_cast<float>(m_mark.x),
                  kFehlerbilderAutoPictureTop + static_cast<float>(m_mark.y));
        else if (m_step == 1)
            Click(input, kFehlerbilderAutoConfirmX, kFehlerbilderAutoConfirmY);
        ++m_step;
    }

private:
    void NewRound(FehlerbilderMiniGame& game, std::mt19937& random)
    {
        m_round = game.GetRoundsStarted();
        const QuizAiSettings& settings = game.GetAi().GetCurrentSettings();
        const float low = static_cast<float>(settings.minBuzzTime);
        const float high = static_cast<float>(settings.maxBuzzTime);
        m_buzzAfter = low + std::uniform_real_distribution<float>(0.0f, 1.0f)(random) * (high - low);
        m_waited = 0.0f;
        m_markWaited = 0.0f;
        m_markAfter = std::uniform_real_distribution<float>(1.0f, 4.0f)(random);
        m_step = 0;
    }

    static Vector2i ChooseMark(const FehlerbilderMiniGame& game, std::mt19937& random)
    {
        const Vector2i solution = game.GetSolution();
        if (std::uniform_int_distribution<std::int32_t>(0, 99)(random) < game.GetAi().GetCurrentSettings().hitChance)
            return solution;
        std::uniform_int_distribution<std::int32_t> x(0, FehlerbilderRules::MARK_WIDTH - 1);
        std::uniform_int_distribution<std::int32_t> y(0, FehlerbilderRules::MARK_HEIGHT - 1);
        for (;;)
        {
            const std::int32_t markX = x(random);
            const Vector2i mark(markX, y(random));
            if (!IsFehlerbilderMarkCorrect(solution, mark))
                return mark;
        }
    }

    static void Click(SideInput& input, float x, float y)
    {
        input.SetPointer(x, y);
        input.Press(kFehlerbilderAutoCursorRelease);
    }

    std::int32_t m_round = -1;
    float m_waited = 0.0f;
    float m_buzzAfter = 0.0f;
    float m_markWaited = 0.0f;
    float m_markAfter = 0.0f;
    std::int32_t m_step = 0;
    Vector2i m_mark;
};

const AutoPlayerRegistration fehlerbilderAutoPlayer("FehlerbilderMiniGame",
                                                    [] { return std::unique_ptr<AutoPlayer>(new FehlerbilderAutoPlayer()); });
} // namespace
