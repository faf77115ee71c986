// Reads arbitrary bytes as a quiz's "Questions.csv" through QuizSystem::InitQuestions, then walks the
// questions with NextQuestion and reads every answer. Byte 0 is the answer count (signed; -1 takes every
// column after the first four), byte 1 the last right answer, bit 0 of byte 2 switches the answer shuffle
// off; the rest is the table. Whatever the table holds, nothing reads outside its buffers, the place stays
// within the table, every answer has a text and a number from 1 to the answer count, and the saved place
// is the current one.
#include "foundation/core/RandomGenerator.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzMemoryFile.h"
#include "fuzz/FuzzRenderDevice.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/quiz/QuizSystem.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
// One quiz record in memory, installed as the save data.
class QuizFuzzSaveData final : public MiniGameSaveData
{
public:
    QuizFuzzSaveData() { SetInstance(this); }
    ~QuizFuzzSaveData() override { SetInstance(nullptr); }
    QuizFuzzSaveData(const QuizFuzzSaveData&) = delete;
    QuizFuzzSaveData& operator=(const QuizFuzzSaveData&) = delete;

    std::int32_t GetQuizValueSeed(const String& /*game*/) const override { return seed; }
    std::int32_t GetQuizValueIdx(const String& /*game*/) const override { return index; }
    bool IsQuizAborted(const String& /*game*/) const override { return aborted; }
    void SetQuizValueSeed(const String& /*game*/, std::int32_t value) override { seed = value; }
    void SetQuizValueIdx(const String& /*game*/, std::int32_t value) override { index = value; }
    void SetQuizAborted(const String& /*game*/, bool value) override { aborted = value; }

    std::int32_t seed = 0;
    std::int32_t index = 0;
    bool aborted = false;
};

constexpr std::size_t HEADER_BYTES = 3;
constexpr std::int32_t MAX_STEPS = 40;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < HEADER_BYTES || size > kFuzzInputLimit)
        return 0;
    static FuzzMemoryFile file("Questions.csv");
    static QuizFuzzSaveData save;
    // The manager is made on first use, with the device open as after the program's start-up.
    static FuzzRenderDevice device(64);
    MiniGameManager::GetInstance()->SetCurrentName("FuzzQuizMiniGame");
    g_randomGenerator->SetSeed(1);
    // A saved place from an earlier session, out of range now and then.
    save.seed = data[1];
    save.index = static_cast<std::int8_t>(data[2]) >> 1;
    save.aborted = false;

    QuizSystem quiz;
    quiz.SetMiniGameHost(*MiniGameManager::GetInstance());
    quiz.SetShuffleAnswers((data[2] & 1) == 0);
    quiz.AddQuestionFile(file.Set(data + HEADER_BYTES, size - HEADER_BYTES));
    const std::int32_t answers = static_cast<std::int8_t>(data[0]);
    if (!quiz.InitQuestions(answers, static_cast<std::int8_t>(data[1])))
    {
        FuzzCheck(quiz.GetCurrentQuestion().text == nullptr && quiz.GetAnswerCount() == 0);
        return 0;
    }
    FuzzCheck(quiz.GetAnswerCount() >= 1 && (answers == -1 || quiz.GetAnswerCount() == answers));
    FuzzCheck(save.aborted);
    for (std::int32_t step = 0; step < MAX_STEPS; ++step)
    {
        const QuizQuestion& question = quiz.GetCurrentQuestion();
        FuzzCheck(question.text != nullptr && question.text1 != nullptr && question.text2 != nullptr);
        FuzzCheck(quiz.GetIndex() >= 0);
        for (std::int32_t i = 0; i < quiz.GetAnswerCount(); ++i)
        {
            const QuizAnswer answer = quiz.GetAnswer(i);
            FuzzCheck(answer.text != nullptr && answer.number >= 1 && answer.number <= quiz.GetAnswerCount());
            // Every text is read to its end.
            FuzzCheck(std::strlen(answer.text) + (answer.secondText != nullptr ? std::strlen(answer.secondText) : 0) < size);
        }
        quiz.NextQuestion();
        FuzzCheck(save.index == quiz.GetIndex());
    }
    return 0;
}
