#include "minigames/quiz/buchstabensalat/BuchstabensalatAi.h"

#include "foundation/core/RandomGenerator.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatMiniGameInfo.h"

#include <vector>

namespace
{
bool BuchstabensalatIsVowel(char letter)
{
    return letter == 'a' || letter == 'e' || letter == 'i' || letter == 'o' || letter == 'u';
}

std::int32_t BuchstabensalatDraw(RandomGenerator& random, const std::vector<std::int32_t>& candidates)
{
    return candidates[static_cast<std::size_t>(random.GetInt(0, static_cast<std::int32_t>(candidates.size())))];
}
} // namespace

BuchstabensalatAi::BuchstabensalatAi(const BuchstabensalatMiniGameInfo& tunables, RandomGenerator& random)
    : m_tunables(tunables), m_random(random)
{
}

bool BuchstabensalatAi::ChooseLetter()
{
    std::vector<std::int32_t> free;
    for (std::size_t letter = 0; letter < m_freeLetters.size(); ++letter)
    {
        if (BuchstabensalatIsVowel(m_freeLetters[letter]))
        {
            m_chosenLetter = static_cast<std::int32_t>(letter);
            return true;
        }
        if (m_freeLetters[letter] != BLANK)
            free.push_back(static_cast<std::int32_t>(letter));
    }
    if (free.empty())
        return false;
    m_chosenLetter = BuchstabensalatDraw(m_random, free);
    return true;
}

bool BuchstabensalatAi::ChoosePosition()
{
    const std::int32_t roll = m_random.GetInt(0, 101);
    const std::size_t chosen = static_cast<std::size_t>(m_chosenLetter);
    const char letter = chosen < m_freeLetters.size() ? m_freeLetters[chosen] : BLANK;
    std::int32_t lettersLeft = 0;
    for (const char free : m_freeLetters)
        lettersLeft += free != BLANK ? 1 : 0;
    std::vector<std::int32_t> wrong;
    if (roll >= m_tunables.GetPlacementProbability(m_difficulty) + m_bonus && lettersLeft > SURE_LETTERS)
        for (std::size_t position = 0; position < m_openPositions.size(); ++position)
            if (m_openPositions[position] != BLANK && m_openPositions[position] != letter)
                wrong.push_back(static_cast<std::int32_t>(position));
    if (!wrong.empty())
        m_chosenPosition = BuchstabensalatDraw(m_random, wrong);
    else
    {
        // The right drop; a letter that no open position holds falls on the first open one.
        m_chosenPosition = FirstOpenPositionOf(letter);
        if (m_chosenPosition < 0)
            m_chosenPosition = static_cast<std::int32_t>(m_openPositions.find_first_not_of(BLANK));
        if (m_chosenPosition < 0)
            return false;
    }
    // The board resolves a wrong drop at the letter's first open right position.
    FillFirstPositionOf(letter);
    if (chosen < m_freeLetters.size())
        m_freeLetters[chosen] = BLANK;
    RaiseBonus();
    return true;
}

bool BuchstabensalatAi::FillPosition(std::int32_t position)
{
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
    RaiseBonus();
}

std::int32_t BuchstabensalatAi::FirstOpenPositionOf(char letter) const
{
    const std::size_t found = m_openPositions.find(letter);
    return letter == BLANK || found == std::string::npos ? -1 : static_cast<std::int32_t>(found);
}

void BuchstabensalatAi::RaiseBonus()
{
    if (m_bonus < BONUS_LIMIT && m_bonus + m_tunables.GetPlacementProbability(m_difficulty) < 100)
        m_bonus += BONUS_STEP;
}
