#pragma once

#include "foundation/text/String.h"
#include "minigames/framework/quiz/QuizSystem.h"

#include <array>
#include <cstdint>
#include <vector>

// The foreign-words game's rows without HUD, sound or files. A row: column 1 the solution's voice-over,
// columns 4 to 7 the four answers (column 4 right), then per language i (0 to 11) its word's voice-over
// in column 8 + 2i and the word in column 9 + 2i.
namespace FremdsprachenRules
{
inline constexpr std::int32_t LANGUAGE_COUNT = 12;
inline constexpr std::int32_t ANSWER_COUNT = 4;
// Language i's voice-over is in column FIRST_LANGUAGE_COLUMN + 2i.
inline constexpr std::int32_t FIRST_LANGUAGE_COLUMN = 8;
// Answers as the question system reads them: columns 4 to 31.
inline constexpr std::int32_t ROW_ANSWERS = 28;
// The language names are texts 6700 to 6711 of the text sheet.
inline constexpr std::int32_t LANGUAGE_NAME_TEXT = 6700;
} // namespace FremdsprachenRules

struct FremdsprachenQuestion
{
    String solutionVoiceOver;
    // In the row's order.
    std::array<QuizAnswer, FremdsprachenRules::ANSWER_COUNT> answers;
    // Per language index: the word's voice-over file and the word (UTF-8).
    std::array<String, FremdsprachenRules::LANGUAGE_COUNT> voiceOvers;
    std::array<String, FremdsprachenRules::LANGUAGE_COUNT> words;
};

// The current row. Cells missing from a short row read as empty; a language without its word or
// voice-over is logged and stays empty or silent.
FremdsprachenQuestion ReadFremdsprachenQuestion(const QuizSystem& questions);

// 0 to count - 1 in a random order (ShuffleIndices on the engine-wide generator).
std::vector<std::int32_t> ShuffledFremdsprachenOrder(std::int32_t count);
