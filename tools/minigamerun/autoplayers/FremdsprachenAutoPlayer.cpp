// The foreign-words game's autoplayer: in each language it buzzes after a reaction time drawn as the
// computer opponent draws its own (with the language's numbers), and when it must answer it waits 1 to
// 4 seconds, as the opponent does, then clicks a button of the answers widget: the right answer at the
// opponent's hit rate, else a wrong one it has not given yet.
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/quiz/fremdsprachen/FremdsprachenMiniGame.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "world/players/Player.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{
// Runs as a per-frame state machine: Play first notices a new language or question and has
// NewLanguage draw a fresh buzz delay, then either counts towards the buzz or, once this player is
// the active one, towards the answer. ChooseAnswer picks the button and remembers it in m_given,
// which later picks in the same question consult. Draws come from the view's generator, and time
// is counted in calls to Play.
class FremdsprachenAutoPlayer final : public AutoPlayer
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<FremdsprachenMiniGame*>(&view.game);
        if (game == nullptr)
            return;
        // Packs question and language position into one number so that a change in either is seen:
        // question 3, position 2 gives 302. Dividing by 100 gets the question back as long as
        // positions stay below 100.
        const std::int32_t language = game->GetQuestionsStarted() * 100 + game->GetLanguagePosition();
        if (language != m_language)
            NewLanguage(*game, language, view.random);
        if (IsInState(*game, "NEXT LANGUAGE") && game->GetActivePlayer() == nullptr)
        {
            m_waited += FRAME;
            // Once the delay has passed, the button is pressed on each further frame until the
            // state changes or a player becomes active.
            if (m_waited >= m_buzzAfter)
                input.Press(Player::ACTION_BUTTON);
            return;
        }
        const bool answering = IsInState(*game, "SHOW ANSWERS") || IsInState(*game, "COUNT DOWN");
        if (!answering || game->GetActivePlayer() != &view.player)
            return;
        const bool chance = game->IsSecondChance();
        // The answer delay is drawn once per chance, not per frame; m_asked forces the draw for a
        // question's first answer, when the chance flag may not have changed.
        if (chance != m_chance || !m_asked)
        {
            m_chance = chance;
            m_asked = true;
            m_answered = false;
            m_answerWaited = 0.0f;
            m_answerAfter = std::uniform_real_distribution<float>(1.0f, 4.0f)(view.random);
        }
        m_answerWaited += FRAME;
        if (m_answered || m_answerWaited < m_answerAfter)
            return;
        const std::int32_t answer = ChooseAnswer(*game, view.random);
        // Callback names count from 1, so answer 0 fires "triggerAnswer1". If the call returns
        // false, the next frame chooses again.
        m_answered = input.FireCallback("HudAnswers.swf", "triggerAnswer" + std::to_string(answer + 1));
    }

private:
    void NewLanguage(const FremdsprachenMiniGame& game, std::int32_t language, std::mt19937& random)
    {
        // Given answers carry over between the languages of one question and are dropped only when
        // the question number changes.
        if (language / 100 != m_language / 100)
        {
            m_given.clear();
            m_asked = false;
        }
        m_language = language;
        const QuizAiSettings& settings = game.GetAi().GetCurrentSettings();
        const float low = static_cast<float>(settings.minBuzzTime);
        const float high = static_cast<float>(settings.maxBuzzTime);
        // With limits 2 and 6, a draw of 0.25 gives 3 seconds.
        m_buzzAfter = low + std::uniform_real_distribution<float>(0.0f, 1.0f)(random) * (high - low);
        m_waited = 0.0f;
    }

    std::int32_t ChooseAnswer(const FremdsprachenMiniGame& game, std::mt19937& random)
    {
        const bool hit =
            std::uniform_int_distribution<std::int32_t>(0, 99)(random) < game.GetAi().GetCurrentSettings().hitChance;
        std::vector<std::int32_t> right;
        std::vector<std::int32_t> wrong;
        for (std::int32_t k = 0; k < FremdsprachenRules::ANSWER_COUNT; ++k)
        {
            const bool given = std::find(m_given.begin(), m_given.end(), k) != m_given.end();
            if (game.GetShownAnswers()[static_cast<std::size_t>(k)].correct)
                right.push_back(k);
            else if (!given)
                wrong.push_back(k);
        }
        // The right answer is also the fallback once each wrong one has been given. The empty
        // check matters because size() - 1 would wrap around on an empty pool.
        const std::vector<std::int32_t>& pool = hit || wrong.empty() ? right : wrong;
        const std::int32_t answer =
            pool.empty() ? 0 : pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
        m_given.push_back(answer);
        return answer;
    }

    std::int32_t m_language = -1;
    float m_waited = 0.0f;
    float m_buzzAfter = 0.0f;
    bool m_asked = false;
    bool m_chance = false;
    bool m_answered = false;
    float m_answerWaited = 0.0f;
    float m_answerAfter = 0.0f;
    std::vector<std::int32_t> m_given;
};

const AutoPlayerRegistration fremdsprachenAutoPlayer("FremdsprachenMiniGame",
                                                     [] { return std::unique_ptr<AutoPlayer>(new FremdsprachenAutoPlayer()); });
} // namespace
