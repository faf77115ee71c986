/*
 * Decides when the quiz opponent buzzes: planning a round picks the answer number to wait for,
 * each newly shown answer draws a reaction delay, and updates run it down until the buzz is due.
 */
#include "minigames/quiz/werluegt/WerLuegtAi.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/quiz/werluegt/WerLuegtMiniGameInfo.h"
#include "minigames/quiz/werluegt/WerLuegtRound.h"

WerLuegtAi::WerLuegtAi(QuizSystem& questions, WerLuegtMiniGameInfo& tunables) : m_questions(questions), m_tunables(tunables) {}

WerLuegtAi::~WerLuegtAi() = default;

void WerLuegtAi::PlanRound(std::int32_t /*pointsPlayerOne*/, std::int32_t /*pointsPlayerTwo*/)
{
    PlanRound(ReadWerLuegtAnswers(m_questions));
}

void WerLuegtAi::PlanRound(const std::vector<WerLuegtAnswer>& board)
{
    m_reactionDelay = 0.0f;
    // Cleared so that a new round's first answer draws a delay even if its number repeats.
    m_shownAnswer = -1;
    m_plannedAnswer = PlanWerLuegtRound(board, m_tunables, m_difficulty, *g_randomGenerator).plannedNumber;
}

void WerLuegtAi::OnAnswerShown(std::int32_t number)
{
    // Repeated reports of one answer keep the running delay instead of restarting it.
    if (number == m_shownAnswer)
        return;
    m_shownAnswer = number;
    const WerLuegtReactionRange range = GetWerLuegtReactionRange(m_tunables);
    if (range.swapped && !m_toldSwappedRange)
    {
        m_toldSwappedRange = true;
        Log("WerLuegtAi: the maximum reaction time %u lies below the minimum %u; the two are swapped\n",
            m_tunables.maximumReactionTime, m_tunables.minimumReactionTime);
    }
    // A draw of 0.5 in a range of 1 to 3 gives 2.
    m_reactionDelay = g_randomGenerator->GetFloat() * (range.maximum - range.minimum) + range.minimum;
}

void WerLuegtAi::Update(float dt)
{
    m_reactionDelay -= dt;
    if (m_reactionDelay < 0.0f)
        m_reactionDelay = 0.0f;
}

bool WerLuegtAi::ShouldBuzz() const
{
    // The -1 test stops a plan of -1 from matching before an answer shows.
    return m_shownAnswer != -1 && m_shownAnswer == m_plannedAnswer && m_reactionDelay <= 0.0f;
}
