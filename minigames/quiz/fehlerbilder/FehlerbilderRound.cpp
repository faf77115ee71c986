#include "minigames/quiz/fehlerbilder/FehlerbilderRound.h"

#include "foundation/core/RandomGenerator.h"
#include "minigames/framework/quiz/QuizSystem.h"

#include <cstring>

namespace
{
String FehlerbilderCell(const char* text)
{
    return String(text != nullptr ? text : "");
}

// The draws run inside one frame, and whether they end rests on the generator and on a solution read
// from the question table: an endless loop there would hang the whole game, so the draws are bounded.
// A solution inside the picture always leaves most of it 35 or more away, so this many misses in a row
// do not happen with a working generator; past them the picture's corner farthest from the solution
// stands in.
constexpr std::int32_t kFehlerbilderMaxDraws = 10000;
} // namespace

std::int32_t FehlerbilderPictureDifficulty(const char* cell)
{
    if (cell != nullptr && std::strcmp(cell, "EASY") == 0)
        return 0;
    if (cell != nullptr && std::strcmp(cell, "HARD") == 0)
        return 2;
    return 1;
}

String FehlerbilderSecondPicture(const String& firstPicture)
{
    String second = firstPicture;
    second.Replace(String("FEHLER"), String("FEHLERF"));
    return second;
}

std::int32_t FehlerbilderMarkCoordinate(const char* cell)
{
    // Multiplied in 64 bits: a table value above 4,473,924 times 480 overflows 32 bits, which is
    // undefined and would wrap into a coordinate with the wrong sign or size. The quotient of any 32-bit
    // value fits 32 bits again, since 480 / 1024 shrinks it.
    const std::int64_t table = FehlerbilderCell(cell).ToInt();
    return static_cast<std::int32_t>(table * FehlerbilderRules::MARK_WIDTH / FehlerbilderRules::TABLE_WIDTH);
}

FehlerbilderRound ReadFehlerbilderRound(const QuizSystem& questions)
{
    const QuizQuestion& question = questions.GetCurrentQuestion();
    FehlerbilderRound round;
    round.pictureDifficulty = FehlerbilderPictureDifficulty(question.text);
    // The name is trimmed before ".png" is added, not after: blanks or a carriage return at the cell's
    // end would otherwise stay inside the file name and neither picture would be found.
    String name = FehlerbilderCell(question.text2);
    name.Trim();
    round.firstPicture = String::Format("%s.png", name.GetCString());
    round.secondPicture = FehlerbilderSecondPicture(round.firstPicture);
    round.solution = Vector2i(FehlerbilderMarkCoordinate(questions.GetAnswer(0).text),
                              FehlerbilderMarkCoordinate(questions.GetAnswer(1).text));
    return round;
}

bool IsFehlerbilderMarkCorrect(const Vector2i& solution, const Vector2i& mark)
{
    // Wide, so that marks far outside the picture neither wrap nor count.
    const std::int64_t dx = static_cast<std::int64_t>(mark.x) - solution.x;
    const std::int64_t dy = static_cast<std::int64_t>(mark.y) - solution.y;
    const std::int64_t limit = FehlerbilderRules::HIT_DISTANCE;
    if (dx <= -limit || dx >= limit || dy <= -limit || dy >= limit)
        return false;
    return Vector2i(static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy)).Length() < FehlerbilderRules::HIT_DISTANCE;
}

Vector2i ChooseFehlerbilderAiMark(const Vector2i& solution, std::int32_t hitChance, RandomGenerator& random)
{
    if (random.GetInt(0, 100) < hitChance)
        return solution;
    for (std::int32_t draw = 0; draw < kFehlerbilderMaxDraws; ++draw)
    {
        const std::int32_t x = random.GetIndex(FehlerbilderRules::MARK_WIDTH);
        const std::int32_t y = random.GetIndex(FehlerbilderRules::MARK_HEIGHT);
        const Vector2i mark(x, y);
        if (!IsFehlerbilderMarkCorrect(solution, mark))
            return mark;
    }
    return Vector2i(solution.x < FehlerbilderRules::MARK_WIDTH / 2 ? FehlerbilderRules::MARK_WIDTH - 1 : 0,
                    solution.y < FehlerbilderRules::MARK_HEIGHT / 2 ? FehlerbilderRules::MARK_HEIGHT - 1 : 0);
}
