#include "minigames/quiz/common/buzzer/BuzzerQuizAnswers.h"

#include "minigames/framework/quiz/QuizSystem.h"

std::int32_t BuzzerQuizAnswers::FirstRight() const
{
    for (std::int32_t i = 0; i < COUNT; ++i)
        if (correct[static_cast<std::size_t>(i)])
            return i;
    return -1;
}

BuzzerQuizAnswers ReadBuzzerQuizAnswers(const QuizSystem& questions)
{
    BuzzerQuizAnswers answers;
    for (std::int32_t i = 0; i < BuzzerQuizAnswers::COUNT; ++i)
    {
        const QuizAnswer answer = questions.GetAnswer(i);
        answers.texts[static_cast<std::size_t>(i)] = BuzzerQuizCell(answer.text);
        answers.correct[static_cast<std::size_t>(i)] = answer.correct;
    }
    return answers;
}

String BuzzerQuizCell(const char* cell)
{
    return String(cell != nullptr ? cell : "");
}

String BuzzerQuizPictureFile(const String& pictureName)
{
    String name = pictureName;
    name.Trim();
    return String::Format("%s.png", name.GetCString());
}
