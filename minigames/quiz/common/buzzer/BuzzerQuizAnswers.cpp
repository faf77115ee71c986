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
    // The name is trimmed before ".png" is added, not after: blanks or a carriage return at the cell's
    // end would otherwise stay inside the file name ("D_B \r.png") and the picture would not be found.
    String name = pictureName;
    name.Trim();
    return String::Format("%s.png", name.GetCString());
}
