/*
 * Turns the current quiz row into a clue and a lower-case solution, and deals a solution's letters
 * in shuffled order. A last step swaps the outer letters when either one sits where the solution
 * has it.
 */
#include "minigames/quiz/buchstabensalat/BuchstabensalatWord.h"

#include "foundation/core/ShuffleIndices.h"
#include "minigames/framework/quiz/QuizSystem.h"

#include <numeric>
#include <utility>
#include <vector>

BuchstabensalatWord ReadBuchstabensalatWord(const QuizSystem& questions)
{
    BuchstabensalatWord word;
    const char* clue = questions.GetCurrentQuestion().text;
    word.clue = String(clue != nullptr ? clue : "");
    // A null text becomes an empty word, because std::string must not be assigned from a null
    // pointer.
    const char* solution = questions.GetAnswer(0).text;
    word.solution = solution != nullptr ? solution : "";
    for (char& letter : word.solution)
        if (letter >= 'A' && letter <= 'Z')
            letter = static_cast<char>(letter - 'A' + 'a');
    return word;
}

std::string ScrambleBuchstabensalatWord(const std::string& solution)
{
    std::vector<std::int32_t> order(solution.size());
    std::iota(order.begin(), order.end(), 0);
    ShuffleIndices(order);
    std::string scrambled;
    for (const std::int32_t index : order)
        scrambled += solution[static_cast<std::size_t>(index)];
    SwapBuchstabensalatEnds(solution, scrambled);
    return scrambled;
}

void SwapBuchstabensalatEnds(const std::string& solution, std::string& scrambled)
{
    if (scrambled.empty() || scrambled.size() != solution.size())
        return;
    // With "abc" scrambled to "acb" the first letters match, so the ends swap and give "bca". A
    // one-letter word stays as it is.
    if (scrambled.front() == solution.front() || scrambled.back() == solution.back())
        std::swap(scrambled.front(), scrambled.back());
}
