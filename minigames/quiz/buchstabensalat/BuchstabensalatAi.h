#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <string>

class BuchstabensalatMiniGameInfo;
class QuizSystem;
class RandomGenerator;

// The host's hands in the letter-scramble quiz. It keeps its own copy of the round's board: the
// scrambled word's letters still free and the solution's positions still open (a used letter or a
// filled position becomes a blank). It takes the first free vowel (a, e, i, o, u), else a random free
// letter, and drops it on its right position when a roll of 0 to 100 is below the difficulty's
// probability plus a bonus; otherwise, with more than 2 letters left, on a random open position that
// does not hold the letter, and the board then resolves the letter at its first open right position.
// The bonus grows by 2 for every letter used up, whoever placed it, while it is below 20 and the sum
// stays below 100. A random letter or wrong position is drawn again until it fits; one that nothing fits
// is not drawn (the drawing would never end): when every open position holds the letter, the miss
// becomes a right drop.
//
//   BuchstabensalatAi host(quiz, tunables);
//   host.SetSolution("banane"); host.SetLetters("nabena"); host.ResetBonus();
//   host.ChooseLetter(); host.ChoosePosition();   // GetChosenLetter(), GetChosenPosition()
class BuchstabensalatAi : NonCopyable
{
public:
    static constexpr char BLANK = ' ';
    static constexpr std::int32_t BONUS_STEP = 2;
    static constexpr std::int32_t BONUS_LIMIT = 20;
    // More letters than this left allow a wrong drop.
    static constexpr std::int32_t SURE_LETTERS = 2;

    // The question source stays with the host, though it reads no question itself: the game hands it
    // each round's word. Its draws come from the engine-wide generator, or from the one given: a tool
    // that plays a side by the host's rules keeps its draws apart, so that the game's own draws stay
    // those of the run.
    BuchstabensalatAi(QuizSystem& questions, const BuchstabensalatMiniGameInfo& tunables,
                      RandomGenerator* random = nullptr);

    void SetDifficulty(std::int32_t difficulty) { m_difficulty = difficulty; }
    std::int32_t GetDifficulty() const { return m_difficulty; }
    // The word as the game keeps it: one byte for each of the board's letters.
    void SetSolution(const String& solution) { m_openPositions = solution.GetCString(); }
    void SetLetters(const String& scrambled) { m_freeLetters = scrambled.GetCString(); }
    void ResetBonus() { m_bonus = 0; }

    // False (and nothing chosen) when no letter is free.
    bool ChooseLetter();
    // Drops the chosen letter and takes it from the free letters; false when no position is open.
    bool ChoosePosition();
    std::int32_t GetChosenLetter() const { return m_chosenLetter; }
    std::int32_t GetChosenPosition() const { return m_chosenPosition; }

    // False when the position is filled already or outside the word.
    bool FillPosition(std::int32_t position);
    // Fills the first open position that holds the letter's character; false when none does.
    bool FillFirstPositionOf(char letter);
    // Takes the letter from the free letters (a letter outside the word changes nothing) and raises the
    // bonus.
    void UseLetter(std::int32_t letter);

    std::int32_t GetBonus() const { return m_bonus; }
    const std::string& GetOpenPositions() const { return m_openPositions; }
    const std::string& GetFreeLetters() const { return m_freeLetters; }

private:
    RandomGenerator& Random() const;
    std::int32_t FirstOpenPositionOf(char letter) const;
    void RaiseBonus();

    QuizSystem& m_questions;
    const BuchstabensalatMiniGameInfo& m_tunables;
    RandomGenerator* m_random;
    std::int32_t m_difficulty = 1;
    std::int32_t m_chosenLetter = 0;
    std::int32_t m_chosenPosition = 0;
    std::int32_t m_bonus = 0;
    std::string m_openPositions;
    std::string m_freeLetters;
};
