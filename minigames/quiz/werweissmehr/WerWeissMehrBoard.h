#pragma once

#include "foundation/text/String.h"

#include <array>
#include <cstdint>
#include <vector>

class QuizSystem;

// The current row of the answer-picking quiz's question table as the board shows it: the question, the
// name of its recording, the fifteen answer texts in board order and which of them are right (the
// row's first ten) and wrong (its last five). A row is usable only with exactly fifteen answers, none of
// them empty, so that the board always holds ten right and five wrong ones.
struct WerWeissMehrBoard
{
    static constexpr std::int32_t ANSWER_COUNT = 15;
    static constexpr std::int32_t RIGHT_ANSWERS = 10;

    bool usable = false;
    String question;
    String voiceOver;
    std::array<String, ANSWER_COUNT> texts;
    std::vector<std::int32_t> right;
    std::vector<std::int32_t> wrong;
};

WerWeissMehrBoard ReadWerWeissMehrBoard(const QuizSystem& questions);
