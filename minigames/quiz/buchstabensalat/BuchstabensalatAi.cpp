/*
 * Plays the computer's turns in the letter-scramble quiz on two strings, the free letters and the
 * open positions, in which a used entry is overwritten with a blank so that the indices of the
 * others stay put. A turn is ChooseLetter followed by ChoosePosition, which also updates both
 * strings and raises the bonus. FillPosition, FillFirstPositionOf and UseLetter let the caller
 * record other drops, so that the copy keeps step with the board.
 */
#include "minigames/quiz/buchstabensalat/BuchstabensalatAi.h"

#include "foundation/core/RandomGenerator.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatMiniGameInfo.h"

#include <algorithm>
#include <string>

namespace
{
bool BuchstabensalatIsVowel(char letter)
{
    // Lower case only; a capital vowel is treated like a consonant.
    return letter == 'a' || letter == 'e' || letter == 'i' || letter == 'o' || letter == 'u';
}

// Indices drawn with GetInt(0, size) until the character there passes the test; -1 when none does, as
// the drawing would then never end.
template <typename Test>
std::int32_t BuchstabensalatDraw(RandomGenerator& random, const std::string& characters, Test passes)
{
    if (std::none_of(characters.begin(), characters.end(), passes))
        return -1;
    const auto size = static_cast<std::int32_t>(characters.size());
    std::int32_t index = 0;
    do
        index = random.GetInt(0, size);
    while (!passes(characters[static_cast<std::size_t>(index)]));
    return index;
}
} // namespace

BuchstabensalatAi::BuchstabensalatAi(QuizSystem& questions, const BuchstabensalatMiniGameInfo& tunables,
                                     RandomGenerator* random)
    : m_questions(questions), m_tunables(tunables), m_random(random)
{
}

bool BuchstabensalatAi::ChooseLetter()
{
    // Used letters are blanks and so fail the vowel test. A vowel found here costs no random draw.
    const auto vowel = std::find_if(m_freeLetters.begin(), m_freeLetters.end(), BuchstabensalatIsVowel);
    if (vowel != m_freeLetters.end())
    {
        m_chosenLetter = static_cast<std::int32_t>(vowel - m_freeLetters.begin());
        return true;
    }
    const std::int32_t drawn = BuchstabensalatDraw(Random(), m_freeLetters, [](char free) { return free != BLANK; });
    if (drawn < 0)
        return false;
    m_chosenLetter = drawn;
    return true;
}

bool BuchstabensalatAi::ChoosePosition()
{
    // With a probability of 60 and a bonus of 10, rolls 0 to 69 give the right drop and 70 to 100
    // allow a miss.
    const std::int32_t roll = Random().GetInt(0, 101);
    const std::size_t chosen = static_cast<std::size_t>(m_chosenLetter);
    const char letter = chosen < m_freeLetters.size() ? m_freeLetters[chosen] : BLANK;
    std::int32_t lettersLeft = 0;
    // The chosen letter is still counted, as it is blanked only further down; with 2 letters left
    // the drop is therefore right whatever the roll.
    for (const char free : m_freeLetters)
        lettersLeft += free != BLANK ? 1 : 0;
    std::int32_t wrong = -1;
    if (roll >= m_tunables.GetPlacementProbability(m_difficulty) + m_bonus && lettersLeft > SURE_LETTERS)
        wrong = BuchstabensalatDraw(Random(), m_openPositions, [letter](char open) { return open != BLANK && open != letter; });
    if (wrong >= 0)
        m_chosenPosition = wrong;
    else
    {
        // The right drop; a letter that no open position holds falls on the first open one, so that the
        // computer's turn still ends in a drop when its copy has fallen out of step with the board.
        m_chosenPosition = FirstOpenPositionOf(letter);
        if (m_chosenPosition < 0)
            m_chosenPosition = static_cast<std::int32_t>(m_openPositions.find_first_not_of(BLANK));
        if (m_chosenPosition < 0)
            return false;
    }
    // The board resolves a wrong drop at the letter's first open right position.
    FillFirstPositionOf(letter);
    // For "banane" and "nabena" the first vowel is the a at letter 1, and its right position is 1.
    // Afterwards the strings are "b nane" and "n bena"; a miss elsewhere leaves the same two
    // strings.
    if (chosen < m_freeLetters.size())
        m_freeLetters[chosen] = BLANK;
    RaiseBonus();
    return true;
}

bool BuchstabensalatAi::FillPosition(std::int32_t position)
{
    // A position outside the word and one already filled both return false and leave the string as
    // it was.
    if (position < 0 || static_cast<std::size_t>(position) >= m_openPositions.size() ||
        m_openPositions[static_cast<std::size_t>(position)] == BLANK)
        return false;
    m_openPositions[static_cast<std::size_t>(position)] = BLANK;
    return true;
}

bool BuchstabensalatAi::FillFirstPositionOf(char letter)
{
    return letter != BLANK && FillPosition(FirstOpenPositionOf(letter));
}

void BuchstabensalatAi::UseLetter(std::int32_t letter)
{
    if (letter >= 0 && static_cast<std::size_t>(letter) < m_freeLetters.size())
        m_freeLetters[static_cast<std::size_t>(letter)] = BLANK;
    // The bonus rises even when the index was outside the word.
    RaiseBonus();
}

RandomGenerator& BuchstabensalatAi::Random() const
{
    return m_random != nullptr ? *m_random : *g_randomGenerator;
}

std::int32_t BuchstabensalatAi::FirstOpenPositionOf(char letter) const
{
    // Searching for a blank would find a filled position, so a blank letter counts as not found.
    const std::size_t found = m_openPositions.find(letter);
    return letter == BLANK || found == std::string::npos ? -1 : static_cast<std::int32_t>(found);
}

void BuchstabensalatAi::RaiseBonus()
{
    // The limits are tested before the step is added: a probability of 95 lets the bonus go 2, 4,
    // 6 and stop there, at a sum of 101, which no roll reaches.
    if (m_bonus < BONUS_LIMIT && m_bonus + m_tunables.GetPlacementProbability(m_difficulty) < 100)
        m_bonus += BONUS_STEP;
}
