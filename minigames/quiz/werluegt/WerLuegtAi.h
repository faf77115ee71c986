#pragma once

#include "foundation/core/NonCopyable.h"

#include <cstdint>
#include <vector>

class QuizSystem;
struct WerLuegtAnswer;
class WerLuegtMiniGameInfo;

// The host's play in the statement quiz. At the start of each round he decides once whether he buzzes
// and on which answer (PlanWerLuegtRound on the current board); every new answer on screen gets a
// reaction delay drawn between the minimum and maximum reaction times, and he buzzes once his answer is
// on screen and its delay has run out. A delay longer than the answer's time means no buzz that round.
//
//   WerLuegtAi ai(quiz, settings);
//   ai.PlanRound(p1, p2);  ai.OnAnswerShown(number);  ai.Update(dt);  if (ai.ShouldBuzz()) ...
class WerLuegtAi : NonCopyable
{
public:
    WerLuegtAi(QuizSystem& questions, WerLuegtMiniGameInfo& tunables);
    ~WerLuegtAi();

    // Called once the round's question is loaded; the points are not used.
    void PlanRound(std::int32_t pointsPlayerOne, std::int32_t pointsPlayerTwo);
    // The same on a given board.
    void PlanRound(const std::vector<WerLuegtAnswer>& board);
    // Called with each answer's number as it comes on screen; the same number again changes nothing.
    void OnAnswerShown(std::int32_t number);
    void Update(float dt);
    bool ShouldBuzz() const;

    void SetDifficulty(std::int32_t difficulty) { m_difficulty = difficulty; }
    std::int32_t GetDifficulty() const { return m_difficulty; }
    std::int32_t GetPlannedAnswer() const { return m_plannedAnswer; }
    std::int32_t GetShownAnswer() const { return m_shownAnswer; }
    float GetReactionDelay() const { return m_reactionDelay; }

private:
    QuizSystem& m_questions;
    WerLuegtMiniGameInfo& m_tunables;
    std::int32_t m_shownAnswer = -1;
    std::int32_t m_plannedAnswer = -1;
    float m_reactionDelay = 0.0f;
    std::int32_t m_difficulty = 1;
    bool m_toldSwappedRange = false;
};
