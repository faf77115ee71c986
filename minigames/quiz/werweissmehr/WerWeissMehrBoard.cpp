/*
 * Turns the quiz system's current question into a board by checking the answer count, then each
 * text, while sorting the answer indices into the right and wrong lists.
 */
#include "minigames/quiz/werweissmehr/WerWeissMehrBoard.h"

#include "minigames/framework/quiz/QuizSystem.h"

WerWeissMehrBoard ReadWerWeissMehrBoard(const QuizSystem& questions)
{
    WerWeissMehrBoard board;
    const QuizQuestion& question = questions.GetCurrentQuestion();
    board.question = question.text != nullptr ? question.text : "";
    board.voiceOver = question.text1 != nullptr ? question.text1 : "";
    board.right.reserve(WerWeissMehrBoard::RIGHT_ANSWERS);
    board.wrong.reserve(WerWeissMehrBoard::ANSWER_COUNT - WerWeissMehrBoard::RIGHT_ANSWERS);
    bool complete = questions.GetAnswerCount() == WerWeissMehrBoard::ANSWER_COUNT;
    for (std::int32_t i = 0; complete && i < WerWeissMehrBoard::ANSWER_COUNT; ++i)
    {
        const QuizAnswer answer = questions.GetAnswer(i);
        complete = answer.text != nullptr && answer.text[0] != '\0';
        if (!complete)
            break;
        board.texts[static_cast<std::size_t>(i)] = answer.text;
        (answer.correct ? board.right : board.wrong).push_back(i);
    }
    // Fifteen answers with ten right ones leave exactly five wrong ones, so the wrong list needs
    // no check of its own.
    board.usable = complete && board.right.size() == static_cast<std::size_t>(WerWeissMehrBoard::RIGHT_ANSWERS);
    if (!board.usable)
    {
        // Texts copied before the row failed stay in the board, so a caller has to go by usable.
        board.right.clear();
        board.wrong.clear();
    }
    return board;
}
